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
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;
// OS/2's info header (BITMAPCOREHEADER).
constexpr uint32_t kCoreHeaderSize = 12;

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

// What the headers of a BMP file say, checked against the file.
struct BmpLayout {
    int32_t width = 0;
    int32_t rows = 0;
    bool topDown = false;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t dataOffset = 0;
    uint32_t infoSize = 0;
    uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
    // The palette's entries as the header counts them (0: as many as the
    // bits can index), and the bytes of each: 3 under OS/2's first header
    // (blue, green, red), else 4 (and one unused).
    uint32_t colours = 0;
    unsigned entryBytes = 4;
    // Pixels through a palette or of 24 bits, not compressed, under one of
    // OS/2's headers.
    bool os2Plain = false;
};

// Whether an info header of that size is the second of OS/2 (from 16 to
// 64 bytes, the fields after the first four optional) rather than one of
// Windows.
bool IsOs2SecondHeader(uint32_t infoSize)
{
    return infoSize >= 16 && infoSize <= 64 && infoSize % 4 == 0 && infoSize != 40 && infoSize != 52 &&
           infoSize != 56;
}

// The file header, the largest info header (124 bytes) and up to four
// masks after a 40-byte one.
constexpr size_t kHeadSize = kFileHeaderSize + 124 + 16;

// Reads and checks the headers of the BMP kinds we decode: 32-bit pixels,
// 16-bit pixels with colour masks, and run-length compressed 8 and 4-bit
// pixels. UnknownImageFormat for any other file.
Status ReadBmpLayout(int fd, off_t fileSize, BmpLayout& layout)
{
    unsigned char head[kHeadSize] = {};
    const off_t headSize = std::min<off_t>(fileSize, off_t(sizeof head));
    if (headSize < kFileHeaderSize + kCoreHeaderSize || !ReadAt(fd, 0, head, static_cast<size_t>(headSize)))
        return UnknownImageFormat;
    if (head[0] != 'B' || head[1] != 'M')
        return UnknownImageFormat;
    layout.dataOffset = U32(head + 10);
    layout.infoSize = U32(head + 14);
    const uint32_t infoSize = layout.infoSize;
    if (infoSize == kCoreHeaderSize) {
        // OS/2's header: sides of 16 bits, rows from the bottom up, no
        // compression; 1, 4 and 8 bits through a palette, or 24.
        layout.width = U16(head + 18);
        layout.rows = U16(head + 20);
        layout.bitCount = U16(head + 24);
        layout.compression = kBiRgb;
        layout.entryBytes = 3;
        layout.os2Plain = true;
        const uint16_t bits = layout.bitCount;
        if (U16(head + 22) != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 24) || layout.width == 0 ||
            layout.rows == 0)
            return UnknownImageFormat;
        if (!Bitmap::IsAllocatable(layout.width, layout.rows))
            return ValueOverflow;
        if (layout.dataOffset < kFileHeaderSize + kCoreHeaderSize || off_t(layout.dataOffset) > fileSize)
            return UnknownImageFormat;
        return Ok;
    }
    // OS/2's second header: the fields of Windows' 40-byte one as far as
    // it goes (the others 0), then fields of its own; pixels through a
    // palette or of 24 bits, plain or run-length compressed.
    const bool os2 = IsOs2SecondHeader(infoSize);
    if (!os2 && headSize < kFileHeaderSize + 40)
        return UnknownImageFormat;
    if (!os2 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124)
        return UnknownImageFormat;
    if (kFileHeaderSize + off_t(infoSize) > headSize)
        return UnknownImageFormat;
    const int32_t width = static_cast<int32_t>(U32(head + 18));
    const int32_t height = static_cast<int32_t>(U32(head + 22));
    const uint16_t planes = U16(head + 26);
    layout.bitCount = U16(head + 28);
    layout.compression = infoSize >= 20 ? U32(head + 30) : kBiRgb;
    layout.colours = infoSize >= 36 ? U32(head + 46) : 0;
    const bool masked = !os2 && (layout.compression == kBiBitfields || layout.compression == kBiAlphaBitfields);
    const uint16_t bits = layout.bitCount;
    layout.os2Plain = os2 && layout.compression == kBiRgb && (bits == 1 || bits == 4 || bits == 8 || bits == 24);
    const bool known = (layout.bitCount == 32 && layout.compression == kBiRgb && !os2) ||
                       (layout.bitCount >= 16 && masked) || (layout.bitCount == 8 && layout.compression == kBiRle8) ||
                       (layout.bitCount == 4 && layout.compression == kBiRle4) || layout.os2Plain;
    if (planes != 1 || !known || (masked && layout.bitCount != 16 && layout.bitCount != 32))
        return UnknownImageFormat;
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return UnknownImageFormat;
    layout.topDown = height < 0;
    // Run-length pixels go from the bottom row up only.
    if (layout.topDown && (layout.compression == kBiRle8 || layout.compression == kBiRle4))
        return UnknownImageFormat;
    layout.width = width;
    layout.rows = layout.topDown ? -height : height;
    if (!Bitmap::IsAllocatable(width, layout.rows))
        return ValueOverflow;
    if (layout.dataOffset < kFileHeaderSize + infoSize || off_t(layout.dataOffset) > fileSize)
        return UnknownImageFormat;

    // The masks: in the info header from the 52-byte one on, else after a
    // 40-byte header (three, or four with an alpha mask).
    if (masked) {
        const off_t at = kFileHeaderSize + 40;
        const int count = infoSize >= 56 || layout.compression == kBiAlphaBitfields ? 4 : 3;
        const off_t end = at + 4 * count;
        // Masks after the info header come before the pixels.
        if (end > headSize || (end > kFileHeaderSize + off_t(infoSize) && off_t(layout.dataOffset) < end))
            return UnknownImageFormat;
        for (int i = 0; i < count; ++i)
            layout.masks[i] = U32(head + at + 4 * i);
    }
    return Ok;
}

// The pixels of a file with colour masks (32 or 16 bits a pixel) into the
// rows of the bitmap, as ARGB.
bool ReadMaskedPixels(int fd, off_t fileSize, const BmpLayout& layout, const BitmapData& data, bool& hasAlpha)
{
    Channel red, green, blue, alpha;
    if (!red.Set(layout.masks[0]) || !green.Set(layout.masks[1]) || !blue.Set(layout.masks[2]) ||
        !alpha.Set(layout.masks[3]))
        return false;
    const unsigned bytes = layout.bitCount / 8u;
    // Rows are padded to whole 32-bit words.
    const uint64_t rowBytes = (uint64_t(layout.width) * layout.bitCount + 31) / 32 * 4;
    if (uint64_t(layout.dataOffset) + rowBytes * uint64_t(layout.rows) > uint64_t(fileSize))
        return false;
    std::vector<unsigned char> row(static_cast<size_t>(rowBytes));
    uint32_t alphaSeen = 0;
    for (int32_t y = 0; y < layout.rows; ++y) {
        if (!ReadAt(fd, off_t(layout.dataOffset) + off_t(rowBytes) * y, row.data(), row.size()))
            return false;
        const int32_t target = layout.topDown ? y : layout.rows - 1 - y;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(data.Scan0) + ptrdiff_t(target) * data.Stride);
        for (int32_t x = 0; x < layout.width; ++x) {
            const unsigned char* p = row.data() + size_t(bytes) * x;
            const uint32_t word = bytes == 4 ? U32(p) : U16(p);
            const uint32_t a = alpha.IsSet() ? alpha.Get(word) : 255;
            alphaSeen |= a;
            out[x] = a << 24 | red.Get(word) << 16 | green.Get(word) << 8 | blue.Get(word);
        }
    }
    hasAlpha = alpha.IsSet();
    // Writers that set an alpha mask but leave every alpha at 0 mean an
    // opaque picture, not an invisible one.
    if (alpha.IsSet() && alphaSeen == 0) {
        for (int32_t y = 0; y < layout.rows; ++y) {
            auto* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(data.Scan0) + ptrdiff_t(y) * data.Stride);
            for (int32_t x = 0; x < layout.width; ++x)
                out[x] |= 0xFF000000u;
        }
    }
    return true;
}

// Run-length compressed pixels of 8 (RLE8) or 4 bits (RLE4) into the rows
// of the bitmap. Runs and literal runs fill the row from where it stands;
// an end of line goes to the next row up, a delta moves right and up, and
// the end of the picture or of the data stops. Pixels no code reaches take
// the palette's first colour; what goes beyond the row or the picture is
// dropped.
bool ReadRunLengthPixels(int fd, off_t fileSize, const BmpLayout& layout, const BitmapData& data)
{
    const bool four = layout.compression == kBiRle4;
    // The palette follows the info header: 4 bytes an entry (blue, green,
    // red, unused), as many as the header says, at most 2^bits.
    const uint32_t maxColours = four ? 16 : 256;
    uint32_t colours = layout.colours;
    if (colours == 0 || colours > maxColours)
        colours = maxColours;
    const off_t paletteAt = kFileHeaderSize + off_t(layout.infoSize);
    colours = static_cast<uint32_t>(std::min<off_t>(colours, (off_t(layout.dataOffset) - paletteAt) / 4));
    std::vector<unsigned char> entries(size_t(colours) * 4);
    if (colours > 0 && !ReadAt(fd, paletteAt, entries.data(), entries.size()))
        return false;
    uint32_t palette[256];
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = i < colours ? 0xFF000000u | uint32_t(entries[4 * i + 2]) << 16 | uint32_t(entries[4 * i + 1]) << 8 |
                                       entries[4 * i]
                                 : 0xFF000000u;

    const auto rowOf = [&](int32_t fromBottom) {
        return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(data.Scan0) +
                                           ptrdiff_t(layout.rows - 1 - fromBottom) * data.Stride);
    };
    for (int32_t y = 0; y < layout.rows; ++y)
        std::fill(rowOf(y), rowOf(y) + layout.width, palette[0]);

    std::vector<unsigned char> code(static_cast<size_t>(fileSize - off_t(layout.dataOffset)));
    if (!code.empty() && !ReadAt(fd, off_t(layout.dataOffset), code.data(), code.size()))
        return false;
    int64_t x = 0;
    int64_t y = 0;
    const auto put = [&](unsigned index) {
        if (x < layout.width && y < layout.rows)
            rowOf(int32_t(y))[x] = palette[index];
        ++x;
    };
    size_t at = 0;
    while (at + 1 < code.size() && y < layout.rows) {
        const unsigned count = code[at], value = code[at + 1];
        at += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count && x < layout.width; ++i)
                put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of the picture
            break;
        } else if (value == 2) {  // delta
            if (at + 1 >= code.size())
                break;
            x += code[at];
            y += code[at + 1];
            at += 2;
        } else {  // a literal run of value pixels, padded to 16 bits
            const size_t bytes = four ? (value + 1) / 2 : value;
            if (at + bytes > code.size())
                break;
            for (unsigned i = 0; i < value; ++i)
                put(four ? (i % 2 ? code[at + i / 2] & 0x0F : code[at + i / 2] >> 4) : code[at + i]);
            at += (bytes + 1) & ~size_t(1);
        }
    }
    return true;
}

}  // namespace

bool IsBmpTheLibraryMisreads(int fd, off_t fileSize)
{
    // Every run-length file is ours, also those DecodeBmp refuses (a
    // top-down one has no sound reading).
    unsigned char head[kFileHeaderSize + 20] = {};
    if (fileSize < off_t(sizeof head) || !ReadAt(fd, 0, head, sizeof head) || head[0] != 'B' || head[1] != 'M')
        return false;
    const uint32_t compression = U32(head + 30);
    if (compression == kBiRle8 || compression == kBiRle4)
        return true;
    BmpLayout layout;
    const Status s = ReadBmpLayout(fd, fileSize, layout);
    return s == ValueOverflow || (s == Ok && layout.bitCount != 32);
}

// The pixels of a plain OS/2 file: palette entries (of three bytes under
// the first header, four under the second: blue, green, red) between the
// header and the pixels, indices past them black.
bool ReadCorePixels(int fd, off_t fileSize, const BmpLayout& layout, const BitmapData& data)
{
    const uint64_t rowBytes = (uint64_t(layout.width) * layout.bitCount + 31) / 32 * 4;
    if (uint64_t(layout.dataOffset) + rowBytes * uint64_t(layout.rows) > uint64_t(fileSize))
        return false;
    std::vector<uint32_t> palette;
    if (layout.bitCount <= 8) {
        const size_t step = layout.entryBytes;
        const off_t paletteAt = kFileHeaderSize + off_t(layout.infoSize);
        size_t entries = std::min<size_t>((layout.dataOffset - paletteAt) / step, size_t(1) << layout.bitCount);
        if (layout.colours > 0)
            entries = std::min<size_t>(entries, layout.colours);
        std::vector<unsigned char> bytes(entries * step);
        if (!bytes.empty() && !ReadAt(fd, paletteAt, bytes.data(), bytes.size()))
            return false;
        palette.assign(size_t(1) << layout.bitCount, 0xFF000000u);
        for (size_t i = 0; i < entries; ++i)
            palette[i] = 0xFF000000u | uint32_t(bytes[i * step + 2]) << 16 | uint32_t(bytes[i * step + 1]) << 8 |
                         bytes[i * step];
    }
    std::vector<unsigned char> row(static_cast<size_t>(rowBytes));
    for (int32_t r = 0; r < layout.rows; ++r) {
        if (!ReadAt(fd, off_t(layout.dataOffset + uint64_t(r) * rowBytes), row.data(), row.size()))
            return false;
        const int32_t target = layout.topDown ? r : layout.rows - 1 - r;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(data.Scan0) + ptrdiff_t(target) * data.Stride);
        for (int32_t x = 0; x < layout.width; ++x) {
            if (layout.bitCount == 24) {
                const unsigned char* p = row.data() + size_t(x) * 3;
                out[x] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
                continue;
            }
            const size_t bit = size_t(x) * layout.bitCount;
            const unsigned index = (row[bit / 8] >> (8 - layout.bitCount - bit % 8)) & ((1u << layout.bitCount) - 1);
            out[x] = palette[index];
        }
    }
    return true;
}

Status DecodeBmp(int fd, off_t fileSize, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    BmpLayout layout;
    if (const Status s = ReadBmpLayout(fd, fileSize, layout); s != Ok)
        return s;
    const bool core = layout.os2Plain;
    const bool masked = !core && layout.bitCount >= 16;
    // Checked before anything is allocated: the masks, and that the rows
    // are in the file.
    if (masked) {
        Channel channel;
        for (uint32_t mask : layout.masks)
            if (!channel.Set(mask))
                return UnknownImageFormat;
        const uint64_t rowBytes = (uint64_t(layout.width) * layout.bitCount + 31) / 32 * 4;
        if (uint64_t(layout.dataOffset) + rowBytes * uint64_t(layout.rows) > uint64_t(fileSize))
            return UnknownImageFormat;
    }
    const PixelFormat format = masked && layout.masks[3] != 0 ? PixelFormat32bppARGB : PixelFormat32bppRGB;
    GpBitmap* made = nullptr;
    Status s = GdipCreateBitmapFromScan0(layout.width, layout.rows, 0, format, nullptr, &made);
    if (s != Ok || !made)
        return s != Ok ? s : OutOfMemory;
    const Rect all(0, 0, layout.width, layout.rows);
    BitmapData data = {};
    s = GdipBitmapLockBits(made, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    if (s != Ok) {
        GdipDisposeImage(made);
        return s;
    }
    bool hasAlpha = false;
    const bool ok = core     ? ReadCorePixels(fd, fileSize, layout, data)
                    : masked ? ReadMaskedPixels(fd, fileSize, layout, data, hasAlpha)
                             : ReadRunLengthPixels(fd, fileSize, layout, data);
    s = GdipBitmapUnlockBits(made, &data);
    if (!ok || s != Ok) {
        GdipDisposeImage(made);
        return ok ? s : UnknownImageFormat;
    }
    *bitmap = made;
    return Ok;
}

namespace {

// Hands the descriptor of each image of a GIF file (10 bytes from its
// introducer) to frame, in order, until frame gives false (then false);
// head: the file's header and screen descriptor. True for a file that is
// no GIF and for one whose blocks end early.
template <class Frame>
bool EachGifFrame(int fd, off_t fileSize, unsigned char (&head)[13], Frame frame)
{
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
            if (!frame(image))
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

}  // namespace

bool GifFramesFit(int fd, off_t fileSize)
{
    unsigned char head[13] = {};
    return EachGifFrame(fd, fileSize, head,
                        [](const unsigned char* image) { return Bitmap::IsAllocatable(U16(image + 5), U16(image + 7)); });
}

bool GifFirstFrameUncovered(int fd, off_t fileSize, Rect& frame)
{
    unsigned char head[13] = {};
    bool found = false;
    EachGifFrame(fd, fileSize, head, [&](const unsigned char* image) {
        frame = Rect(U16(image + 1), U16(image + 3), U16(image + 5), U16(image + 7));
        found = true;
        return false;
    });
    const INT width = U16(head + 6), height = U16(head + 8);
    return found && !(head[10] & 0x80) &&
           (frame.X > 0 || frame.Y > 0 || frame.X + frame.Width < width || frame.Y + frame.Height < height);
}

}  // namespace Gdiplus::detail
