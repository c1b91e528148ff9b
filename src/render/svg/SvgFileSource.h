// The bytes of an SVG document file as its readers take them, block by
// block: a plain file as it stands, one compressed with gzip (.svgz, or one
// renamed .svg) as what it inflates to, up to kMaxInflated bytes (a few
// kilobytes may inflate to gigabytes). Only regular files are read: a named
// pipe or a device would block the reading or never end. The drawing of SVG
// art and File > Import read their files through this one source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <zlib.h>

namespace agg::svg {

class CSvgFileSource {
public:
    static constexpr size_t kMaxInflated = size_t(256) << 20;

    enum class Status { Open, CannotOpen, NotRegularFile };

    explicit CSvgFileSource(const std::string& path);
    ~CSvgFileSource();
    CSvgFileSource(const CSvgFileSource&) = delete;
    CSvgFileSource& operator=(const CSvgFileSource&) = delete;

    Status GetStatus() const { return m_status; }
    bool IsCompressed() const { return m_inflated != nullptr; }
    // Fills to with up to room bytes of the document; 0 at its end or on an
    // error.
    size_t Read(char* to, size_t room);
    // About how many bytes the document holds, for progress: the file's size,
    // four times that when compressed.
    uint64_t SizeHint() const { return m_inflated ? m_size * 4 : m_size; }
    // A read failed: the file's, or a compressed file that inflated to
    // nothing at all.
    bool Failed() const { return m_failed; }

private:
    Status m_status = Status::CannotOpen;
    FILE* m_file = nullptr;
    gzFile m_inflated = nullptr;
    uint64_t m_size = 0;
    size_t m_total = 0;
    bool m_failed = false;
};

}  // namespace agg::svg
