#include "render/gdiplus/GdiPlusBmp.h"

#include "render/gdiplus/GdiPlus.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <vector>
#include <unistd.h>

namespace Gdiplus::detail {

namespace {

// BITMAPFILEHEADER is 14 bytes; the info header follows it.
constexpr off_t kFileHeaderSize = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;

bool ReadAt(int fd, off_t offset, void* to, size_t size)
{
    auto* bytes = static_cast<unsigned char*>(to);
    while (size > 0) {
        const ssize_t n = pread(fd, bytes, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        offset += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

uint32_t U32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t U16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// One colour channel of a pixel word: its mask's bits, scaled to 0-255.
class Channel {
public:
    // False for a mask whose bits are not one run.
    bool Set(uint32_t mask)
    {
        m_mask = mask;
        if (mask == 0)
            return true;
        m_shift = std::countr_zero(mask);
        const uint32_t run = mask >> m_shift;
        if ((run & (run + 1)) != 0)
            return false;
        m_max = run;
        return true;
    }
    bool IsSet() const { return m_mask != 0; }
    uint32_t Get(uint32_t word) const
    {
        if (m_mask == 0)
            return 0;
        const uint32_t v = (word & m_mask) >> m_shift;
        return m_max == 255 ? v : static_cast<uint32_t>((uint64_t(v) * 255 + m_max / 2) / m_max);
    }

private:
    uint32_t m_mask = 0;
    int m_shift = 0;
    uint32_t m_max = 1;
};

}  // namespace

Status DecodeBmp32(int fd, off_t fileSize, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    // The file header, the largest info header (124 bytes) and up to four
    // masks after a 40-byte one.
    unsigned char head[kFileHeaderSize + 124 + 16] = {};
    const off_t headSize = std::min<off_t>(fileSize, off_t(sizeof head));
    if (headSize < kFileHeaderSize + 40 || !ReadAt(fd, 0, head, static_cast<size_t>(headSize)))
        return UnknownImageFormat;
    if (head[0] != 'B' || head[1] != 'M')
        return UnknownImageFormat;
    const uint32_t dataOffset = U32(head + 10);
    const uint32_t infoSize = U32(head + 14);
    if (infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124)
        return UnknownImageFormat;
    if (kFileHeaderSize + off_t(infoSize) > headSize)
        return UnknownImageFormat;
    const int32_t width = static_cast<int32_t>(U32(head + 18));
    const int32_t height = static_cast<int32_t>(U32(head + 22));
    const uint16_t planes = U16(head + 26);
    const uint16_t bitCount = U16(head + 28);
    const uint32_t compression = U32(head + 30);
    if (planes != 1 || bitCount != 32 ||
        (compression != kBiRgb && compression != kBiBitfields && compression != kBiAlphaBitfields))
        return UnknownImageFormat;
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return UnknownImageFormat;
    const bool topDown = height < 0;
    const int32_t rows = topDown ? -height : height;
    if (!Bitmap::IsAllocatable(width, rows))
        return ValueOverflow;

    // The masks: in the info header from the 52-byte one on, else after a
    // 40-byte header (three, or four with an alpha mask).
    uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
    if (compression != kBiRgb) {
        const off_t at = kFileHeaderSize + 40;
        const int count = infoSize >= 56 || compression == kBiAlphaBitfields ? 4 : 3;
        const off_t end = at + 4 * count;
        // Masks after the info header come before the pixels.
        if (end > headSize || (end > kFileHeaderSize + off_t(infoSize) && off_t(dataOffset) < end))
            return UnknownImageFormat;
        for (int i = 0; i < count; ++i)
            masks[i] = U32(head + at + 4 * i);
    }
    Channel red, green, blue, alpha;
    if (!red.Set(masks[0]) || !green.Set(masks[1]) || !blue.Set(masks[2]) || !alpha.Set(masks[3]))
        return UnknownImageFormat;

    const uint64_t rowBytes = uint64_t(width) * 4;
    if (dataOffset < kFileHeaderSize + infoSize || uint64_t(dataOffset) + rowBytes * uint64_t(rows) > uint64_t(fileSize))
        return UnknownImageFormat;

    const PixelFormat format = alpha.IsSet() ? PixelFormat32bppARGB : PixelFormat32bppRGB;
    GpBitmap* made = nullptr;
    Status s = GdipCreateBitmapFromScan0(width, rows, 0, format, nullptr, &made);
    if (s != Ok || !made)
        return s != Ok ? s : OutOfMemory;
    const Rect all(0, 0, width, rows);
    BitmapData data = {};
    s = GdipBitmapLockBits(made, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    if (s != Ok) {
        GdipDisposeImage(made);
        return s;
    }
    std::vector<unsigned char> row(static_cast<size_t>(rowBytes));
    uint32_t alphaSeen = 0;
    bool ok = true;
    for (int32_t y = 0; y < rows && ok; ++y) {
        ok = ReadAt(fd, off_t(dataOffset) + off_t(rowBytes) * y, row.data(), row.size());
        const int32_t target = topDown ? y : rows - 1 - y;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(data.Scan0) + ptrdiff_t(target) * data.Stride);
        for (int32_t x = 0; x < width && ok; ++x) {
            const uint32_t word = U32(row.data() + 4 * x);
            const uint32_t a = alpha.IsSet() ? alpha.Get(word) : 255;
            alphaSeen |= a;
            out[x] = a << 24 | red.Get(word) << 16 | green.Get(word) << 8 | blue.Get(word);
        }
    }
    // Writers that set an alpha mask but leave every alpha at 0 mean an
    // opaque picture, not an invisible one.
    if (ok && alpha.IsSet() && alphaSeen == 0) {
        for (int32_t y = 0; y < rows; ++y) {
            auto* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(data.Scan0) + ptrdiff_t(y) * data.Stride);
            for (int32_t x = 0; x < width; ++x)
                out[x] |= 0xFF000000u;
        }
    }
    s = GdipBitmapUnlockBits(made, &data);
    if (!ok || s != Ok) {
        GdipDisposeImage(made);
        return ok ? s : UnknownImageFormat;
    }
    *bitmap = made;
    return Ok;
}

bool GifFramesFit(int fd, off_t fileSize)
{
    unsigned char head[13];
    if (fileSize < off_t(sizeof head) || !ReadAt(fd, 0, head, sizeof head))
        return true;
    if (head[0] != 'G' || head[1] != 'I' || head[2] != 'F' || head[3] != '8')
        return true;
    // A colour table follows a descriptor whose flags have the top bit set:
    // 3 bytes for each of 2^(n+1) entries.
    const auto tableSize = [](unsigned char flags) { return (flags & 0x80) ? off_t(3) << ((flags & 7) + 1) : 0; };
    off_t at = off_t(sizeof head) + tableSize(head[10]);
    // Skips a run of data sub-blocks (each a length byte and its bytes, the
    // run ended by a length of 0); false when the file ends first.
    const auto skipSubBlocks = [&] {
        unsigned char length = 0;
        do {
            if (at >= fileSize || !ReadAt(fd, at, &length, 1))
                return false;
            at += 1 + length;
        } while (length != 0);
        return true;
    };
    while (at < fileSize) {
        unsigned char introducer = 0;
        if (!ReadAt(fd, at, &introducer, 1))
            return true;
        if (introducer == 0x21) {  // extension: its label, then sub-blocks
            at += 2;
            if (!skipSubBlocks())
                return true;
        } else if (introducer == 0x2C) {  // image: descriptor, table, LZW size, data
            unsigned char image[10];
            if (at + off_t(sizeof image) > fileSize || !ReadAt(fd, at, image, sizeof image))
                return true;
            if (!Bitmap::IsAllocatable(U16(image + 5), U16(image + 7)))
                return false;
            at += off_t(sizeof image) + tableSize(image[9]) + 1;
            if (!skipSubBlocks())
                return true;
        } else {  // the trailer, or bytes the library stops at
            return true;
        }
    }
    return true;
}

}  // namespace Gdiplus::detail
