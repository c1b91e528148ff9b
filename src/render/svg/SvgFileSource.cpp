/*
 * Opens a document, looks at its first two bytes for the gzip signature and keeps either a stdio
 * stream or a zlib stream, never both. Read and the destructor pick their path by which one is
 * set.
 */
#include "render/svg/SvgFileSource.h"

#include "render/gdiplus/RegularFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace agg::svg {

CSvgFileSource::CSvgFileSource(const std::string& path)
{
    off_t size = 0;
    FILE* file = OpenRegularFileStream(path, &size);
    if (!file) {
        m_status = errno == EINVAL ? Status::NotRegularFile : Status::CannotOpen;
        return;
    }
    m_size = size > 0 ? uint64_t(size) : 0;
    unsigned char magic[2] = {};
    const bool compressed = std::fread(magic, 1, 2, file) == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
    std::rewind(file);
    if (!compressed) {
        m_file = file;
        m_status = Status::Open;
        return;
    }
    // The duplicate survives fclose and shares the file offset, so inflating starts at the gzip
    // header thanks to the rewind above.
    const int fd = dup(fileno(file));
    std::fclose(file);
    m_inflated = fd >= 0 ? gzdopen(fd, "rb") : nullptr;
    if (!m_inflated) {
        if (fd >= 0)
            close(fd);
        return;
    }
    m_status = Status::Open;
}

CSvgFileSource::~CSvgFileSource()
{
    if (m_file)
        std::fclose(m_file);
    if (m_inflated)
        gzclose(m_inflated);
}

size_t CSvgFileSource::Read(char* to, size_t room)
{
    if (m_file) {
        const size_t n = std::fread(to, 1, room, m_file);
        m_failed = m_failed || std::ferror(m_file) != 0;
        return n;
    }
    if (!m_inflated)
        return 0;
    // Once kMaxInflated bytes are out, room becomes 0 and the document simply ends; the int limit
    // keeps the count within what gzread can return.
    room = std::min({room, kMaxInflated - m_total, size_t(std::numeric_limits<int>::max())});
    size_t n = 0;
    while (n < room) {
        const int got = gzread(m_inflated, to + n, unsigned(room - n));
        if (got <= 0) {
            m_failed = m_failed || (got < 0 && m_total + n == 0);
            break;
        }
        n += size_t(got);
    }
    m_total += n;
    return n;
}

}  // namespace agg::svg
