#include "render/gdiplus/GdiPlusImageFiles.h"

#include "render/gdiplus/PixelConvert.h"

#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Gdiplus::detail {

namespace {

// ---- libtiff with handlers of its own --------------------------------------------------

// libtiff's handlers are process-wide, and the toolkit's image handlers
// install ones that show every message in a box: the files opened here
// keep their messages to themselves. The first error is kept when asked.
int KeepMessage(TIFF*, void* user, const char*, const char* format, va_list arguments)
{
    if (auto* kept = static_cast<std::string*>(user); kept && kept->empty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, arguments);
        *kept = text;
    }
    return 1;  // handled: the process-wide handlers hear nothing
}

// Opens path, or the descriptor fd when it is not -1 (which TIFFClose then
// closes), with the handlers above; null when libtiff cannot.
TIFF* OpenQuietTiff(const char* path, const char* mode, int fd, std::string* error)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, &KeepMessage, error);
    TIFFOpenOptionsSetWarningHandlerExtR(options, &KeepMessage, nullptr);
    TIFF* tiff = fd >= 0 ? TIFFFdOpenExt(fd, path, mode, options) : TIFFOpenExt(path, mode, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

bool ResolutionGiven(REAL xdpi, REAL ydpi)
{
    return std::isfinite(xdpi) && std::isfinite(ydpi) && xdpi > 0 && ydpi > 0;
}

// ---- bytes of the files -----------------------------------------------------------------

uint32_t ReadBigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void PutBigEndian32(unsigned char* p, uint32_t value)
{
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
}

void PutBigEndian16(unsigned char* p, unsigned value)
{
    p[0] = static_cast<unsigned char>(value >> 8);
    p[1] = static_cast<unsigned char>(value);
}

void PutLittleEndian32(unsigned char* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The CRC of PNG chunks (ISO 3309, reflected polynomial 0xEDB88320).
uint32_t PngCrc(const unsigned char* data, size_t length)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Runs io (pread or pwrite on a buffer of Byte) until length bytes are
// done; false when it fails or stops short.
template <typename Byte, typename Io>
bool WholeAt(Byte* buffer, size_t length, off_t at, Io io)
{
    while (length > 0) {
        const ssize_t n = io(buffer, length, at);
        if (n <= 0)
            return false;
        buffer += n;
        length -= size_t(n);
        at += n;
    }
    return true;
}

bool ReadAt(int fd, void* buffer, size_t length, off_t at)
{
    return WholeAt(static_cast<char*>(buffer), length, at,
                   [fd](char* p, size_t n, off_t offset) { return pread(fd, p, n, offset); });
}

bool WriteAt(int fd, const void* buffer, size_t length, off_t at)
{
    return WholeAt(static_cast<const char*>(buffer), length, at,
                   [fd](const char* p, size_t n, off_t offset) { return pwrite(fd, p, n, offset); });
}

// The file of size bytes written again with bytes inserted at offset.
Status InsertBytes(int fd, off_t size, off_t offset, const unsigned char* bytes, size_t count)
{
    std::vector<unsigned char> tail(size_t(size - offset));
    if (!tail.empty() && !ReadAt(fd, tail.data(), tail.size(), offset))
        return Win32Error;
    if (!WriteAt(fd, bytes, count, offset) || (!tail.empty() && !WriteAt(fd, tail.data(), tail.size(), offset + off_t(count))))
        return Win32Error;
    return Ok;
}

uint32_t PixelsPerMetre(REAL dpi)
{
    return uint32_t(std::lround(std::min(double(dpi), 1e6) / 0.0254));
}

// ---- the three formats ----------------------------------------------------------------------

Status StampPng(int fd, off_t size, REAL xdpi, REAL ydpi)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char signature[8];
    if (size < 8 || !ReadAt(fd, signature, 8, 0) || std::memcmp(signature, kSignature, 8) != 0)
        return UnknownImageFormat;
    // The chunk: length, type, X and Y pixels per metre, the unit (metre),
    // the CRC of type and data.
    unsigned char chunk[21] = {0, 0, 0, 9, 'p', 'H', 'Y', 's'};
    PutBigEndian32(chunk + 8, PixelsPerMetre(xdpi));
    PutBigEndian32(chunk + 12, PixelsPerMetre(ydpi));
    chunk[16] = 1;
    PutBigEndian32(chunk + 17, PngCrc(chunk + 4, 13));
    for (off_t at = 8; at + 12 <= size;) {
        unsigned char head[8];
        if (!ReadAt(fd, head, 8, at))
            return Win32Error;
        const uint32_t length = ReadBigEndian32(head);
        if (length > uint64_t(size - at - 12))
            return UnknownImageFormat;
        if (std::memcmp(head + 4, "pHYs", 4) == 0 && length == 9)
            return WriteAt(fd, chunk + 8, 13, at + 8) ? Ok : Win32Error;
        // pHYs must come before the image data.
        if (std::memcmp(head + 4, "IDAT", 4) == 0 || std::memcmp(head + 4, "IEND", 4) == 0)
            return InsertBytes(fd, size, at, chunk, sizeof chunk);
        at += 12 + off_t(length);
    }
    return UnknownImageFormat;
}

Status StampJpeg(int fd, off_t size, REAL xdpi, REAL ydpi)
{
    unsigned char head[18] = {};
    if (size < 2 || !ReadAt(fd, head, std::min<size_t>(sizeof head, size_t(size)), 0) || head[0] != 0xFF ||
        head[1] != 0xD8)
        return UnknownImageFormat;
    // Units 1 (dots per inch), then the two densities, as JFIF holds them.
    unsigned char density[5] = {1};
    PutBigEndian16(density + 1, unsigned(std::clamp(std::lround(xdpi), 1L, 65535L)));
    PutBigEndian16(density + 3, unsigned(std::clamp(std::lround(ydpi), 1L, 65535L)));
    const bool jfif = size >= 18 && head[2] == 0xFF && head[3] == 0xE0 && ((head[4] << 8) | head[5]) >= 16 &&
                      std::memcmp(head + 6, "JFIF", 5) == 0;
    if (jfif)
        return WriteAt(fd, density, sizeof density, 13) ? Ok : Win32Error;
    unsigned char segment[18] = {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1};
    std::memcpy(segment + 11, density, sizeof density);
    return InsertBytes(fd, size, 2, segment, sizeof segment);
}

Status StampBmp(int fd, off_t size, REAL xdpi, REAL ydpi)
{
    unsigned char head[18];
    if (size < 54 || !ReadAt(fd, head, sizeof head, 0) || head[0] != 'B' || head[1] != 'M' ||
        (head[14] | head[15] << 8 | head[16] << 16 | uint32_t(head[17]) << 24) < 40)
        return UnknownImageFormat;
    unsigned char metres[8];
    PutLittleEndian32(metres, PixelsPerMetre(xdpi));
    PutLittleEndian32(metres + 4, PixelsPerMetre(ydpi));
    return WriteAt(fd, metres, sizeof metres, 38) ? Ok : Win32Error;
}

}  // namespace

Status WriteTiff(GpImage* image, const std::string& path, REAL xdpi, REAL ydpi)
{
    UINT width = 0, height = 0;
    PixelFormat format = 0;
    GdipGetImageWidth(image, &width);
    GdipGetImageHeight(image, &height);
    GdipGetImagePixelFormat(image, &format);
    if (width == 0 || height == 0)
        return InvalidParameter;
    // A premultiplied bitmap is read in its own format, which is what the
    // file holds; any other in straight ARGB (the library's locks of other
    // alpha formats as PARGB come back wrong), premultiplied below.
    const bool alpha = (format & PixelFormatAlpha) != 0;
    const bool premultiplied = format == PixelFormat32bppPARGB;
    const Rect all(0, 0, INT(width), INT(height));
    BitmapData data = {};
    Status s = GdipBitmapLockBits(image, &all, ImageLockModeRead,
                                  premultiplied ? PixelFormat32bppPARGB : PixelFormat32bppARGB, &data);
    if (s != Ok)
        return s;
    std::string error;
    TIFF* tiff = OpenQuietTiff(path.c_str(), "w", -1, &error);
    if (!tiff) {
        GdipBitmapUnlockBits(image, &data);
        return Win32Error;
    }
    const int samples = alpha ? 4 : 3;
    bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width)) &&
              TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height)) &&
              TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples) && TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
              TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
              TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (ok && alpha) {
        const uint16_t extra = EXTRASAMPLE_ASSOCALPHA;
        ok = TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (ok && ResolutionGiven(xdpi, ydpi))
        ok = TIFFSetField(tiff, TIFFTAG_XRESOLUTION, double(xdpi)) &&
             TIFFSetField(tiff, TIFFTAG_YRESOLUTION, double(ydpi)) &&
             TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    ok = ok && TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    std::vector<unsigned char> row(size_t(width) * size_t(samples));
    for (UINT y = 0; ok && y < height; ++y) {
        const auto* p = static_cast<const unsigned char*>(data.Scan0) + ptrdiff_t(y) * data.Stride;
        unsigned char* out = row.data();
        for (UINT x = 0; x < width; ++x, p += 4, out += samples) {
            const unsigned a = p[3];
            const bool scale = alpha && !premultiplied && a != 255;
            for (int c = 0; c < 3; ++c)
                out[c] = scale ? PremultiplyChannel(p[2 - c], a) : p[2 - c];
            if (alpha)
                out[3] = static_cast<unsigned char>(a);
        }
        ok = TIFFWriteScanline(tiff, row.data(), y, 0) == 1;
    }
    ok = ok && TIFFFlush(tiff) == 1;
    TIFFClose(tiff);
    GdipBitmapUnlockBits(image, &data);
    return ok ? Ok : Win32Error;
}

namespace {

// What one PNG write works from: nothing here needs its destructor run, so
// that libpng's jump out of a failed call leaves nothing behind.
struct PngJob {
    FILE* file = nullptr;
    const BitmapData* pixels = nullptr;
    bool premultiplied = false;
    // Every pixel opaque: the file holds no alpha channel (a third less to
    // compress and a smaller file), and the fourth byte of each pixel is
    // dropped as filler.
    bool opaque = false;
    unsigned char* row = nullptr;
    bool resolution = false;
    uint32_t xppm = 0, yppm = 0;
};

// libpng's failures end the write quietly; its warnings go nowhere.
void PngFailed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarned(png_structp, png_const_charp) {}

bool WritePngRows(png_structp png, png_infop info, const PngJob& job)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, job.file);
    png_set_IHDR(png, info, job.pixels->Width, job.pixels->Height, 8,
                 job.opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    if (job.resolution)
        png_set_pHYs(png, info, job.xppm, job.yppm, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // The bitmap's bytes are blue, green, red, alpha.
    png_set_bgr(png);
    if (job.opaque)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    const auto* scan = static_cast<const unsigned char*>(job.pixels->Scan0);
    for (UINT y = 0; y < job.pixels->Height; ++y, scan += job.pixels->Stride) {
        if (job.premultiplied && !job.opaque) {
            UnpremultiplyPixels(scan, INT(job.pixels->Width), 1, job.pixels->Stride, job.row,
                                INT(job.pixels->Width) * 4);
            png_write_row(png, job.row);
        } else {
            png_write_row(png, scan);
        }
    }
    png_write_end(png, info);
    return true;
}

// Whether every pixel of the locked bits has full alpha.
bool AllOpaque(const BitmapData& pixels)
{
    const auto* scan = static_cast<const unsigned char*>(pixels.Scan0);
    for (UINT y = 0; y < pixels.Height; ++y, scan += pixels.Stride) {
        unsigned char all = 255;
        for (UINT x = 0; x < pixels.Width; ++x)
            all &= scan[size_t(x) * 4 + 3];
        if (all != 255)
            return false;
    }
    return true;
}

}  // namespace

Status WritePng(GpImage* image, const std::string& path, REAL xdpi, REAL ydpi)
{
    PixelFormat format = 0;
    if (GdipGetImagePixelFormat(image, &format) != Ok ||
        (format != PixelFormat32bppARGB && format != PixelFormat32bppPARGB))
        return InvalidParameter;
    UINT width = 0, height = 0;
    GdipGetImageWidth(image, &width);
    GdipGetImageHeight(image, &height);
    const Rect all(0, 0, INT(width), INT(height));
    BitmapData pixels = {};
    if (Status s = GdipBitmapLockBits(image, &all, ImageLockModeRead, format, &pixels); s != Ok)
        return s;
    std::vector<unsigned char> row(format == PixelFormat32bppPARGB ? size_t(width) * 4 : 0);
    PngJob job;
    job.pixels = &pixels;
    job.premultiplied = format == PixelFormat32bppPARGB;
    job.opaque = AllOpaque(pixels);
    job.row = row.data();
    job.resolution = ResolutionGiven(xdpi, ydpi);
    if (job.resolution) {
        job.xppm = PixelsPerMetre(xdpi);
        job.yppm = PixelsPerMetre(ydpi);
    }
    bool written = false;
    job.file = std::fopen(path.c_str(), "wbe");
    if (job.file) {
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngFailed, &PngWarned);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        written = info && WritePngRows(png, info, job);
        png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
        written = std::fflush(job.file) == 0 && written;
        written = std::fclose(job.file) == 0 && written;
    }
    GdipBitmapUnlockBits(image, &pixels);
    return written ? Ok : Win32Error;
}

Status StampResolution(const std::string& path, const std::wstring& mimeType, REAL xdpi, REAL ydpi)
{
    Status (*stamp)(int, off_t, REAL, REAL) = nullptr;
    if (mimeType == L"image/png")
        stamp = &StampPng;
    else if (mimeType == L"image/jpeg")
        stamp = &StampJpeg;
    else if (mimeType == L"image/bmp")
        stamp = &StampBmp;
    if (!stamp || !ResolutionGiven(xdpi, ydpi))
        return Ok;
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Win32Error;
    struct stat info {};
    const Status s = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? stamp(fd, info.st_size, xdpi, ydpi) : Win32Error;
    return close(fd) == 0 ? s : Win32Error;
}

bool TiffDecodesPremultiplied(int fd)
{
    unsigned char magic[4];
    if (!ReadAt(fd, magic, 4, 0) ||
        (std::memcmp(magic, "II*\0", 4) != 0 && std::memcmp(magic, "MM\0*", 4) != 0))
        return false;
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return false;
    TIFF* tiff = OpenQuietTiff("image", "r", copy, nullptr);
    if (!tiff) {
        close(copy);
        return false;
    }
    uint16_t count = 0;
    const uint16_t* types = nullptr;
    const bool alpha = TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &types) == 1 && count > 0 && types &&
                       (types[0] == EXTRASAMPLE_ASSOCALPHA || types[0] == EXTRASAMPLE_UNASSALPHA);
    TIFFClose(tiff);
    return alpha;
}

}  // namespace Gdiplus::detail
