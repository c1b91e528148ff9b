/*
 * Writes GDI+ bitmaps as TIFF and PNG, stamps a resolution into finished PNG, JPEG and BMP files,
 * and decodes TIFF and PNG files into new 32-bit ARGB bitmaps. The writers lock the bitmap's
 * pixels, pass them row by row to libtiff or libpng, and unlock them before returning. The
 * stampers patch bytes in place when the field already exists, and otherwise shift the rest of the
 * file to make room. The decoders fill a bitmap from NewLockedBitmap and hand it to the caller
 * only on success. The two checks, IsTiffTheLibraryMisreads and IsPngTheLibraryMisreads, look only
 * at headers and chunks, so they can run before a decoder is chosen.
 */
#include "render/gdiplus/GdiPlusImageFiles.h"

#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/PixelConvert.h"
#include "render/gdiplus/RegularFile.h"

#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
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
    // Only the first message is stored: once the string is non-empty, later ones are dropped. A
    // null user pointer, as the warning handler gets, drops everything.
    if (auto* kept = static_cast<std::string*>(user); kept && kept->empty()) {
        char text[256];
        // vsnprintf cuts a longer message to 255 characters and always ends it with a zero.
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
    // With a descriptor, path serves only as the name libtiff puts in its messages; no file is
    // opened by it.
    TIFF* tiff = fd >= 0 ? TIFFFdOpenExt(fd, path, mode, options) : TIFFOpenExt(path, mode, options);
    // The options can go as soon as the open call returns, whether it succeeded or not, because
    // the TIFF keeps its own copy of the handlers. The error string is still pointed to and must
    // outlive the TIFF.
    TIFFOpenOptionsFree(options);
    return tiff;
}

// Both values must be finite and above zero. One bad value drops the pair, so a file never gets a
// density for one axis only.
bool ResolutionGiven(REAL xdpi, REAL ydpi)
{
    return std::isfinite(xdpi) && std::isfinite(ydpi) && xdpi > 0 && ydpi > 0;
}

// ---- bytes of the files -----------------------------------------------------------------

uint32_t ReadBigEndian32(const unsigned char* p)
{
    // Each byte is widened to uint32_t before the shift; a byte of 0x80 or more shifted by 24 as a
    // plain int would run into the sign bit.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void PutBigEndian32(unsigned char* p, uint32_t value)
{
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
}

// Keeps the low 16 bits only, so callers limit the value to 65535 first.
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
    // Built once, on the first call, and shared by later ones. Entry n is the remainder left after
    // the eight bits of byte n have gone through the polynomial, which lets the loop below take a
    // whole byte at a time.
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
    // The register starts with all bits set and is inverted at the end, as the PNG standard
    // requires; a reader rejects the chunk if either step is left out.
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
    // pread and pwrite may move fewer bytes than asked, so the loop goes on from where the last
    // call stopped. A zero length succeeds without calling io.
    while (length > 0) {
        const ssize_t n = io(buffer, length, at);
        // Zero from pread means the end of the file, so a read past the end fails instead of
        // looping forever.
        if (n <= 0)
            return false;
        buffer += n;
        length -= size_t(n);
        at += n;
    }
    return true;
}

// Uses pread, which leaves the descriptor's own offset where it was.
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
    // The whole tail is held in memory before anything is written, since the inserted bytes
    // overwrite its start. With offset equal to size the tail is empty and the bytes are simply
    // appended.
    std::vector<unsigned char> tail(size_t(size - offset));
    if (!tail.empty() && !ReadAt(fd, tail.data(), tail.size(), offset))
        return Win32Error;
    if (!WriteAt(fd, bytes, count, offset) || (!tail.empty() && !WriteAt(fd, tail.data(), tail.size(), offset + off_t(count))))
        return Win32Error;
    return Ok;
}

// An inch is 0.0254 m, so 96 dpi gives 3779.53, rounded to 3780, and 300 dpi gives 11811. The cap
// of 1e6 dpi yields about 39.4 million, which keeps the result well inside 32 bits. Callers check
// the value with ResolutionGiven first.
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
    // The CRC covers the 4 type bytes and the 9 data bytes, not the length field, so it can be
    // computed only after both densities and the unit are in place.
    PutBigEndian32(chunk + 17, PngCrc(chunk + 4, 13));
    // Walks the chunks after the 8-byte signature. A chunk takes at least 12 bytes (length, type
    // and CRC), so each step moves forward and the loop ends even on odd input.
    for (off_t at = 8; at + 12 <= size;) {
        unsigned char head[8];
        if (!ReadAt(fd, head, 8, at))
            return Win32Error;
        const uint32_t length = ReadBigEndian32(head);
        // The loop condition keeps size - at - 12 from being negative, so the cast is exact. A
        // chunk said to run past the end of the file is refused before anything is written.
        if (length > uint64_t(size - at - 12))
            return UnknownImageFormat;
        // An existing pHYs is overwritten in place: 13 bytes from its data onward, which are the 9
        // data bytes and the CRC. Its length and type stay as they are, and the file keeps its
        // size.
        if (std::memcmp(head + 4, "pHYs", 4) == 0 && length == 9)
            return WriteAt(fd, chunk + 8, 13, at + 8) ? Ok : Win32Error;
        // pHYs must come before the image data.
        if (std::memcmp(head + 4, "IDAT", 4) == 0 || std::memcmp(head + 4, "IEND", 4) == 0)
            return InsertBytes(fd, size, at, chunk, sizeof chunk);
        // Skips the length, type and CRC fields, 12 bytes, together with the chunk's data.
        at += 12 + off_t(length);
    }
    return UnknownImageFormat;
}

Status StampJpeg(int fd, off_t size, REAL xdpi, REAL ydpi)
{
    // Zeroed so that a file shorter than 18 bytes leaves defined values in the part that was not
    // read.
    unsigned char head[18] = {};
    if (size < 2 || !ReadAt(fd, head, std::min<size_t>(sizeof head, size_t(size)), 0) || head[0] != 0xFF ||
        head[1] != 0xD8)
        return UnknownImageFormat;
    // Units 1 (dots per inch), then the two densities, as JFIF holds them.
    unsigned char density[5] = {1};
    // JFIF densities are 16-bit whole numbers. Rounding could give 0, as 0.4 dpi does, so the
    // result is held between 1 and 65535.
    PutBigEndian16(density + 1, unsigned(std::clamp(std::lround(xdpi), 1L, 65535L)));
    PutBigEndian16(density + 3, unsigned(std::clamp(std::lround(ydpi), 1L, 65535L)));
    // JFIF counts only when its APP0 segment comes directly after the start marker FF D8. The
    // segment length must be at least 16, which covers the fields up to the thumbnail size;
    // comparing 5 bytes includes the zero that ends the name.
    const bool jfif = size >= 18 && head[2] == 0xFF && head[3] == 0xE0 && ((head[4] << 8) | head[5]) >= 16 &&
                      std::memcmp(head + 6, "JFIF", 5) == 0;
    // Offset 13 is the units byte: 2 bytes of start marker, 2 of segment marker, 2 of length, 5 of
    // name and 2 of version come before it.
    if (jfif)
        return WriteAt(fd, density, sizeof density, 13) ? Ok : Win32Error;
    // A complete APP0 segment, version 1.1. The 11 bytes given here and the 5 of density leave two
    // zeros at the end, a thumbnail of 0 by 0. The length of 16 counts itself but not the marker,
    // hence 18 bytes in all.
    unsigned char segment[18] = {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1};
    std::memcpy(segment + 11, density, sizeof density);
    // Offset 2 puts the segment right behind the start marker, where JFIF must stand; whatever
    // followed the marker moves back by 18 bytes.
    return InsertBytes(fd, size, 2, segment, sizeof segment);
}

// The densities exist only in an info header of 40 bytes or more, whose size is the little-endian
// word at byte 14. The fixed 14-byte file header plus 40 gives the smallest size accepted, 54. The
// X density lies 24 bytes into the info header, at byte 38, with Y right after it, so one write of
// 8 bytes sets both.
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
    // Opening with "w" creates the file or empties an existing one, so the lock is taken first: a
    // bitmap that cannot be read leaves an old file untouched.
    TIFF* tiff = OpenQuietTiff(path.c_str(), "w", -1, &error);
    if (!tiff) {
        GdipBitmapUnlockBits(image, &data);
        return Win32Error;
    }
    const int samples = alpha ? 4 : 3;
    // The order matters in places: the predictor tag is known to libtiff only once LZW is chosen,
    // and the strip size below is worked out from the width, sample count and depth set here.
    bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width)) &&
              TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height)) &&
              TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples) && TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
              TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
              TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    // The extra sample is declared as associated alpha, meaning that the colours are
    // premultiplied; the row loop has to deliver them that way.
    if (ok && alpha) {
        const uint16_t extra = EXTRASAMPLE_ASSOCALPHA;
        ok = TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (ok && ResolutionGiven(xdpi, ydpi))
        ok = TIFFSetField(tiff, TIFFTAG_XRESOLUTION, double(xdpi)) &&
             TIFFSetField(tiff, TIFFTAG_YRESOLUTION, double(ydpi)) &&
             TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    // Zero asks libtiff for its own default number of rows per strip.
    ok = ok && TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    std::vector<unsigned char> row(size_t(width) * size_t(samples));
    for (UINT y = 0; ok && y < height; ++y) {
        // The stride is signed, and the product is taken as ptrdiff_t so that a bottom-up bitmap
        // with a negative stride steps backwards from Scan0.
        const auto* p = static_cast<const unsigned char*>(data.Scan0) + ptrdiff_t(y) * data.Stride;
        unsigned char* out = row.data();
        for (UINT x = 0; x < width; ++x, p += 4, out += samples) {
            const unsigned a = p[3];
            // Only straight pixels that are not fully opaque need scaling: PARGB is premultiplied
            // already, and an alpha of 255 changes nothing.
            const bool scale = alpha && !premultiplied && a != 255;
            // Index 2 - c turns the bitmap's blue, green, red order into the file's red, green,
            // blue.
            for (int c = 0; c < 3; ++c)
                out[c] = scale ? PremultiplyChannel(p[2 - c], a) : p[2 - c];
            if (alpha)
                out[3] = static_cast<unsigned char>(a);
        }
        ok = TIFFWriteScanline(tiff, row.data(), y, 0) == 1;
    }
    // TIFFClose reports nothing, so the flush comes first to bring out a failure in writing the
    // last strip or the directory.
    ok = ok && TIFFFlush(tiff) == 1;
    TIFFClose(tiff);
    GdipBitmapUnlockBits(image, &data);
    return ok ? Ok : Win32Error;
}

// libpng does not allow an error handler to return. The jump lands at the setjmp of WritePngRows
// or ReadPngRows, whichever is running.
void PngFailed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Given to libpng in place of its default handler, which would print warnings to stderr.
void PngWarned(png_structp, png_const_charp) {}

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
    // Scratch space for one row of width * 4 bytes, owned by WritePng; used only when
    // premultiplied rows have to be made straight.
    unsigned char* row = nullptr;
    bool resolution = false;
    uint32_t xppm = 0, yppm = 0;
};

bool WritePngRows(png_structp png, png_infop info, const PngJob& job)
{
    // Any libpng error below comes back here as a non-zero value. The caller then destroys the
    // libpng structs and closes the file, so nothing is released here.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, job.file);
    png_set_IHDR(png, info, job.pixels->Width, job.pixels->Height, 8,
                 job.opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    // Has to come before png_write_info, which writes out the chunks that stand ahead of the image
    // data.
    if (job.resolution)
        png_set_pHYs(png, info, job.xppm, job.yppm, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // The bitmap's bytes are blue, green, red, alpha.
    png_set_bgr(png);
    // On writing, this makes libpng skip the fourth byte of each pixel. It must follow
    // png_write_info, or the header would not describe plain RGB.
    if (job.opaque)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    const auto* scan = static_cast<const unsigned char*>(job.pixels->Scan0);
    for (UINT y = 0; y < job.pixels->Height; ++y, scan += job.pixels->Stride) {
        // PNG stores straight colour, so premultiplied rows are converted through job.row first.
        // Opaque ones skip this, because at alpha 255 both forms hold the same bytes.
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
        // ANDing the alpha bytes leaves 255 only if each of them is 255; a single 254 clears the
        // lowest bit for good. Testing once per row keeps the inner loop free of branches and
        // still stops early on a transparent image.
        unsigned char all = 255;
        for (UINT x = 0; x < pixels.Width; ++x)
            all &= scan[size_t(x) * 4 + 3];
        if (all != 255)
            return false;
    }
    return true;
}

}  // namespace

// Accepts only 32-bit ARGB and PARGB and locks the bits in the bitmap's own format, so GDI+ has no
// conversion to do. The row buffer lives here and not in WritePngRows, because libpng's jump would
// pass over its destructor there.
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
    // Stays empty for straight ARGB, whose rows go to libpng directly.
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
        // Reached on success and failure alike. Either struct may be missing if its creation
        // failed, hence the null arguments.
        png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
        // The call stands before && written so that it runs even after a failure; the same goes
        // for fclose, which would otherwise leak the stream. A full disk may show up only in these
        // two calls.
        written = std::fflush(job.file) == 0 && written;
        written = std::fclose(job.file) == 0 && written;
    }
    GdipBitmapUnlockBits(image, &pixels);
    return written ? Ok : Win32Error;
}

// Picks the stamper by MIME type. A type without one, or a resolution that is not given, counts as
// success and leaves the file unopened.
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
    // Only a regular file is stamped, since the stampers rely on a true size and on reads and
    // writes at given offsets.
    const Status s = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? stamp(fd, info.st_size, xdpi, ydpi) : Win32Error;
    // A failed close overrides the stamper's result, because it can be the first sign of a lost
    // write.
    return close(fd) == 0 ? s : Win32Error;
}

// Opens the TIFF on a duplicate, so TIFFClose closes the copy and the caller keeps fd open. The
// magic bytes are checked first, for both byte orders, and other data never reaches libtiff. The
// shared file offset is moved, so a caller cannot count on its old position afterwards.
TIFF* OpenTiffOf(int fd)
{
    unsigned char magic[4];
    if (!ReadAt(fd, magic, 4, 0) || (std::memcmp(magic, "II*\0", 4) != 0 && std::memcmp(magic, "MM\0*", 4) != 0))
        return nullptr;
    // The copy shares the file's offset, which libtiff reads the header at.
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return nullptr;
    TIFF* tiff = lseek(copy, 0, SEEK_SET) == 0 ? OpenQuietTiff("image", "r", copy, nullptr) : nullptr;
    // libtiff does not close the descriptor when opening fails, so the copy is closed here.
    if (!tiff)
        close(copy);
    return tiff;
}

// True when the first extra sample is alpha of either kind: libtiff's RGBA reader multiplies
// unassociated alpha into the colours itself, so both come out premultiplied. An extra sample of
// unspecified meaning does not count, nor does a file that cannot be opened.
bool TiffDecodesPremultiplied(int fd)
{
    TIFF* tiff = OpenTiffOf(fd);
    if (!tiff)
        return false;
    uint16_t count = 0;
    const uint16_t* types = nullptr;
    const bool alpha = TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &types) == 1 && count > 0 && types &&
                       (types[0] == EXTRASAMPLE_ASSOCALPHA || types[0] == EXTRASAMPLE_UNASSALPHA);
    TIFFClose(tiff);
    return alpha;
}


namespace {

// A new straight ARGB bitmap of the library, its pixels locked for
// writing; null (with s set) when it cannot be made.
GpBitmap* NewLockedBitmap(UINT width, UINT height, BitmapData& data, Status& s)
{
    if (!Bitmap::IsAllocatable(INT(width), INT(height))) {
        s = ValueOverflow;
        return nullptr;
    }
    GpBitmap* made = nullptr;
    s = GdipCreateBitmapFromScan0(INT(width), INT(height), 0, PixelFormat32bppARGB, nullptr, &made);
    if (s != Ok || !made) {
        if (made)
            GdipDisposeImage(made);
        // Covers the case of Ok with no bitmap, so that a null result always comes with an error
        // status.
        s = s != Ok ? s : OutOfMemory;
        return nullptr;
    }
    const Rect all(0, 0, INT(width), INT(height));
    s = GdipBitmapLockBits(made, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    if (s != Ok) {
        GdipDisposeImage(made);
        return nullptr;
    }
    return made;
}

// Address of row y of bits locked at 32 bits a pixel. The signed multiplication lets a negative
// stride work as well.
uint32_t* Row(const BitmapData& data, UINT y)
{
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(data.Scan0) + ptrdiff_t(y) * data.Stride);
}

}  // namespace

// Turns the stored picture upright for the TIFF orientations 2 to 8; 1 and values out of range
// leave it alone. The result is a new bitmap that replaces the caller's, and the old one is
// disposed of. On failure the caller's pointer and bitmap stay as they were.
Status OrientBitmap(GpBitmap** bitmap, int orientation)
{
    if (orientation < 2 || orientation > 8 || !*bitmap)
        return Ok;
    UINT width = 0, height = 0;
    GdipGetImageWidth(*bitmap, &width);
    GdipGetImageHeight(*bitmap, &height);
    // Orientations 5 to 8 swap rows and columns, so the width, the height and the two resolutions
    // change places too.
    const bool turned = orientation >= 5;
    BitmapData from = {}, to = {};
    const Rect all(0, 0, INT(width), INT(height));
    Status s = GdipBitmapLockBits(*bitmap, &all, ImageLockModeRead, PixelFormat32bppARGB, &from);
    if (s != Ok)
        return s;
    GpBitmap* made = NewLockedBitmap(turned ? height : width, turned ? width : height, to, s);
    if (made) {
        const UINT outWidth = turned ? height : width, outHeight = turned ? width : height;
        for (UINT y = 0; y < outHeight; ++y) {
            uint32_t* out = Row(to, y);
            for (UINT x = 0; x < outWidth; ++x) {
                // The source pixel shown at (x, y).
                UINT sx = x, sy = y;
                // Worked from the target back to the source, so each target pixel is set exactly
                // once. For orientation 6 and a source 3 wide and 2 high, the target is 2 by 3 and
                // its pixel (0, 0) comes from source (0, 1), the bottom left corner: a quarter
                // turn clockwise. The default case is 8, the turn the other way.
                switch (orientation) {
                    case 2: sx = width - 1 - x; break;
                    case 3: sx = width - 1 - x; sy = height - 1 - y; break;
                    case 4: sy = height - 1 - y; break;
                    case 5: sx = y; sy = x; break;
                    case 6: sx = y; sy = height - 1 - x; break;
                    case 7: sx = width - 1 - y; sy = height - 1 - x; break;
                    default: sx = width - 1 - y; sy = x; break;
                }
                out[x] = Row(from, sy)[sx];
            }
        }
        GdipBitmapUnlockBits(made, &to);
    }
    GdipBitmapUnlockBits(*bitmap, &from);
    if (!made)
        return s;
    // Read before the old bitmap is disposed of, since the new one does not carry these values
    // yet.
    REAL dpiX = 0, dpiY = 0;
    GdipGetImageHorizontalResolution(*bitmap, &dpiX);
    GdipGetImageVerticalResolution(*bitmap, &dpiY);
    GdipDisposeImage(*bitmap);
    if (dpiX > 0 && dpiY > 0)
        GdipBitmapSetResolution(made, turned ? dpiY : dpiX, turned ? dpiX : dpiY);
    *bitmap = made;
    return Ok;
}

// Makes a copy in which pixels outside keep are fully transparent, and swaps it in for the
// caller's bitmap. The right and bottom edges are exclusive: X = 2 with Width = 3 keeps columns 2,
// 3 and 4. On failure the caller's bitmap is unchanged.
Status ClearOutside(GpBitmap** bitmap, const Rect& keep)
{
    UINT width = 0, height = 0;
    GdipGetImageWidth(*bitmap, &width);
    GdipGetImageHeight(*bitmap, &height);
    BitmapData from = {}, to = {};
    const Rect all(0, 0, INT(width), INT(height));
    Status s = GdipBitmapLockBits(*bitmap, &all, ImageLockModeRead, PixelFormat32bppARGB, &from);
    if (s != Ok)
        return s;
    GpBitmap* made = NewLockedBitmap(width, height, to, s);
    if (made) {
        for (UINT y = 0; y < height; ++y) {
            const uint32_t* in = Row(from, y);
            uint32_t* out = Row(to, y);
            const bool rowKept = INT(y) >= keep.Y && INT(y) < keep.Y + keep.Height;
            for (UINT x = 0; x < width; ++x)
                out[x] = rowKept && INT(x) >= keep.X && INT(x) < keep.X + keep.Width ? in[x] : 0;
        }
        GdipBitmapUnlockBits(made, &to);
    }
    GdipBitmapUnlockBits(*bitmap, &from);
    if (!made)
        return s;
    GdipDisposeImage(*bitmap);
    *bitmap = made;
    return Ok;
}

namespace {

// A 16-bit (half) float as a float: sign, 5 bits of exponent, 10 of
// fraction.
float HalfToFloat(uint16_t half)
{
    const int exponent = (half >> 10) & 0x1F;
    const int fraction = half & 0x3FF;
    float value;
    // Exponent 0 means zero or a subnormal, without the implied leading bit: fraction 1 is 2^-24.
    // Exponent 31 is infinity, or NaN with a non-zero fraction. For the rest, 0x400 restores the
    // leading bit and 25 is the bias of 15 plus 10 fraction bits: 0x3C00 gives 1024 * 2^-10 = 1.
    if (exponent == 0)
        value = std::ldexp(float(fraction), -24);
    else if (exponent == 31)
        value = fraction ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    else
        value = std::ldexp(float(fraction | 0x400), exponent - 25);
    return half & 0x8000 ? -value : value;
}

// The sample of a row of samples as a byte: 8 or 16 bits, or a 16-, 32- or
// 64-bit float from 0 to 1 (held there), as ImageMagick takes each.
unsigned char SampleByte(const unsigned char* row, size_t index, uint16_t bits, bool floating)
{
    if (floating) {
        double v = 0;
        if (bits == 16) {
            uint16_t half = 0;
            // Copied with memcpy because the row is a plain byte buffer, not an array of the
            // sample's type.
            std::memcpy(&half, row + index * 2, 2);
            v = HalfToFloat(half);
        } else if (bits == 64) {
            std::memcpy(&v, row + index * 8, 8);
        } else {
            float f = 0;
            std::memcpy(&f, row + index * 4, 4);
            v = f;
        }
        // 0.5 becomes 127.5 and rounds to 128. Infinity gives 255; negative infinity and NaN give
        // 0, as v > 0 is false for both. The test for finite values keeps NaN away from lround.
        return std::isfinite(v) ? static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0))
               : v > 0         ? 255
                               : 0;
    }
    if (bits == 16) {
        uint16_t v = 0;
        std::memcpy(&v, row + index * 2, 2);
        // Scales with rounding to nearest: 65535 gives 255 and 32768 gives 128. The largest sum,
        // about 16.7 million, fits easily in 32 bits.
        return static_cast<unsigned char>((unsigned(v) * 255 + 32767) / 65535);
    }
    return row[index];
}

// The tags that decide how a TIFF is read. The defaults stand wherever a tag is absent, so a
// missing width or height stays 0, which DecodeTiff refuses.
struct TiffForm {
    uint16_t orientation = ORIENTATION_TOPLEFT;
    uint16_t photometric = 0;
    uint16_t bits = 0;
    uint16_t format = SAMPLEFORMAT_UINT;
    uint16_t samples = 0;
    uint16_t planar = PLANARCONFIG_CONTIG;
    uint32_t width = 0, height = 0;
    // The samples libtiff's RGBA reader cannot read: 16-bit (half), 32-
    // and 64-bit floats, and 16-bit CMYK.
    bool ownSamples() const
    {
        const bool colours =
            photometric == PHOTOMETRIC_RGB || photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_SEPARATED;
        return (format == SAMPLEFORMAT_IEEEFP && (bits == 16 || bits == 32 || bits == 64) && colours) ||
               (photometric == PHOTOMETRIC_SEPARATED && bits == 16 && format == SAMPLEFORMAT_UINT);
    }
};

// The Defaulted calls supply the standard's default for an absent tag. Photometric, width and
// height have none, so the plain call is used and the field keeps its initial value.
TiffForm FormOf(TIFF* tiff)
{
    TiffForm form;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &form.orientation);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &form.photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &form.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &form.format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &form.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &form.planar);
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &form.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &form.height);
    return form;
}


// Float and 16-bit CMYK samples, row by row, into the locked bitmap:
// grey, RGB, with alpha when a fourth (second) sample follows; CMYK as
// R = (255 - C)(255 - K) / 255, as the JPEG reader makes it.
bool ReadOwnSamples(TIFF* tiff, const TiffForm& form, const BitmapData& data)
{
    const bool floating = form.format == SAMPLEFORMAT_IEEEFP;
    const bool cmyk = form.photometric == PHOTOMETRIC_SEPARATED;
    const bool grey = form.photometric == PHOTOMETRIC_MINISBLACK;
    const size_t colours = cmyk ? 4 : grey ? 1 : 3;
    // Works only on interleaved samples, where one scanline holds whole pixels, and needs at least
    // as many samples as there are colours.
    if (form.planar != PLANARCONFIG_CONTIG || form.samples < colours)
        return false;
    // The first sample after the colours is taken as alpha; further ones are skipped. For CMYK,
    // extra samples are ignored and the result is opaque.
    const bool alpha = !cmyk && form.samples > colours;
    const tmsize_t size = TIFFScanlineSize(tiff);
    // Makes sure that a scanline holds every sample the loop reads, so SampleByte stays inside the
    // row. ownSamples allows only 16, 32 or 64 bits here, so the division by 8 is exact.
    if (size <= 0 || uint64_t(size) < uint64_t(form.width) * form.samples * (form.bits / 8))
        return false;
    std::vector<unsigned char> row(static_cast<size_t>(size));
    for (uint32_t y = 0; y < form.height; ++y) {
        if (TIFFReadScanline(tiff, row.data(), y, 0) != 1)
            return false;
        uint32_t* out = Row(data, y);
        for (uint32_t x = 0; x < form.width; ++x) {
            const size_t at = size_t(x) * form.samples;
            auto sample = [&](size_t i) { return unsigned(SampleByte(row.data(), at + i, form.bits, floating)); };
            unsigned r, g, b;
            if (cmyk) {
                // Here k is the light that black lets through, and adding 127 rounds the division.
                // C = 100 and K = 51 give k = 204 and r = (155 * 204 + 127) / 255 = 124.
                const unsigned k = 255 - sample(3);
                r = ((255 - sample(0)) * k + 127) / 255;
                g = ((255 - sample(1)) * k + 127) / 255;
                b = ((255 - sample(2)) * k + 127) / 255;
            } else {
                r = sample(0);
                g = grey ? r : sample(1);
                b = grey ? r : sample(2);
            }
            // Premultiplied, as libtiff's RGBA reader hands alpha out (the
            // caller makes both straight).
            const unsigned a = alpha ? sample(colours) : 255;
            if (a != 255) {
                r = PremultiplyChannel(r, a);
                g = PremultiplyChannel(g, a);
                b = PremultiplyChannel(b, a);
            }
            out[x] = uint32_t(a) << 24 | r << 16 | g << 8 | b;
        }
    }
    return true;
}

}  // namespace

// Answers from the tags of the first image without decoding pixels. A file that libtiff cannot
// open gives false.
bool IsTiffTheLibraryMisreads(int fd)
{
    TIFF* tiff = OpenTiffOf(fd);
    if (!tiff)
        return false;
    const TiffForm form = FormOf(tiff);
    // A file whose chain of images libtiff cannot follow counts none: the
    // library then answers Ok with an image that holds no bitmap, and the
    // first look at its size reads through a null pointer. Read here, the
    // first image loads when libtiff can read it, and fails when not.
    const bool uncounted = TIFFNumberOfDirectories(tiff) == 0;
    TIFFClose(tiff);
    // Of the orientations only 5 to 8, those that swap rows and columns, send a file to the reader
    // here.
    return uncounted || form.orientation >= ORIENTATION_LEFTTOP || form.ownSamples();
}

// Decodes the first image into a new bitmap, which the caller then owns; on failure *bitmap is
// null. Colours are passed on as the readers leave them, premultiplied where there is alpha,
// although the bitmap's format is straight ARGB.
Status DecodeTiff(int fd, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    TIFF* tiff = OpenTiffOf(fd);
    if (!tiff)
        return UnknownImageFormat;
    const TiffForm form = FormOf(tiff);
    Status s = Ok;
    BitmapData data = {};
    GpBitmap* made = form.width && form.height ? NewLockedBitmap(form.width, form.height, data, s) : nullptr;
    if (!made) {
        TIFFClose(tiff);
        // With a zero dimension no bitmap was tried and s is still Ok, so the error has to be
        // named here.
        return form.width && form.height ? s : UnknownImageFormat;
    }
    bool read = false;
    if (form.ownSamples()) {
        read = ReadOwnSamples(tiff, form, data);
    } else {
        // libtiff's RGBA reader, its rows as they are stored (the turn is
        // made below), its ABGR words as the bitmap's ARGB.
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        std::vector<uint32_t> raster;
        // Caught here because the TIFF is open and the bitmap locked: an exception leaving the
        // function would skip the clean-up of both.
        try {
            raster.resize(size_t(form.width) * form.height);
        } catch (const std::bad_alloc&) {
            s = OutOfMemory;
        }
        // The last argument, 0, tells libtiff to carry on past damaged strips or tiles, so a
        // partly broken file may still give a picture. ReadOwnSamples, in contrast, gives up at
        // the first row it cannot read.
        read = s == Ok && TIFFReadRGBAImageOriented(tiff, form.width, form.height, raster.data(), ORIENTATION_TOPLEFT, 0) == 1;
        for (uint32_t y = 0; read && y < form.height; ++y) {
            uint32_t* out = Row(data, y);
            for (uint32_t x = 0; x < form.width; ++x) {
                const uint32_t p = raster[size_t(y) * form.width + x];
                out[x] = TIFFGetA(p) << 24 | TIFFGetR(p) << 16 | TIFFGetG(p) << 8 | TIFFGetB(p);
            }
        }
    }
    TIFFClose(tiff);
    GdipBitmapUnlockBits(made, &data);
    if (!read) {
        GdipDisposeImage(made);
        return s != Ok ? s : UnknownImageFormat;
    }
    s = OrientBitmap(&made, form.orientation);
    // OrientBitmap leaves made as it was when it fails, so it is still ours to dispose of.
    if (s != Ok) {
        GdipDisposeImage(made);
        return s;
    }
    *bitmap = made;
    return Ok;
}


// True for a grey or RGB PNG with a tRNS chunk ahead of its image data. Palette images are not
// counted, and the types with an alpha channel may not have tRNS. A file that is too short, is not
// a PNG or cannot be read gives false.
bool IsPngTheLibraryMisreads(int fd, off_t size)
{
    // The signature, then IHDR: its colour type is byte 25 of the file.
    unsigned char head[33];
    if (size < off_t(sizeof head) || !ReadAt(fd, head, sizeof head, 0) ||
        std::memcmp(head, "\x89PNG\r\n\x1A\n", 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    const unsigned colourType = head[25];
    if (colourType != PNG_COLOR_TYPE_GRAY && colourType != PNG_COLOR_TYPE_RGB)
        return false;
    // A tRNS chunk before the image data: a transparent colour.
    for (off_t at = 33; at + 12 <= size;) {
        unsigned char chunk[8];
        if (!ReadAt(fd, chunk, 8, at))
            return false;
        if (std::memcmp(chunk + 4, "tRNS", 4) == 0)
            return true;
        if (std::memcmp(chunk + 4, "IDAT", 4) == 0)
            return false;
        at += 12 + off_t(ReadBigEndian32(chunk));
    }
    return false;
}

namespace {

// State of one PNG read, kept in DecodePng's frame so that it survives libpng's jump and tells the
// clean-up what exists. The status starts as a failure and becomes Ok only after the last read, so
// a jump from any point in between counts as an unreadable file.
struct PngRead {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    GpBitmap* made = nullptr;
    BitmapData data = {};
    bool locked = false;
    Status status = UnknownImageFormat;
    REAL dpiX = 0, dpiY = 0;
};

// The reading itself, with nothing that has a destructor between the
// set-up of libpng's jump and the jump.
void ReadPngRows(PngRead& job)
{
    // After a jump nothing is undone here; DecodePng releases whatever job shows as made or
    // locked.
    if (setjmp(png_jmpbuf(job.png)))
        return;
    png_init_io(job.png, job.file);
    png_read_info(job.png, job.info);
    const png_uint_32 width = png_get_image_width(job.png, job.info);
    const png_uint_32 height = png_get_image_height(job.png, job.info);
    // PNG sizes are unsigned; limiting them to INT32_MAX first keeps the casts from turning a huge
    // size negative.
    if (!Bitmap::IsAllocatable(INT(std::min<png_uint_32>(width, INT32_MAX)), INT(std::min<png_uint_32>(height, INT32_MAX)))) {
        job.status = ValueOverflow;
        return;
    }
    // Every depth of grey and RGB to 8-bit BGRA, the transparent colour
    // compared at the file's own depth before the samples are cut to 8
    // bits, as libpng's readers do.
    png_set_expand(job.png);
    png_set_tRNS_to_alpha(job.png);
    png_set_strip_16(job.png);
    png_set_gray_to_rgb(job.png);
    png_set_add_alpha(job.png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(job.png);
    // Gives 7 for an interlaced file and 1 otherwise; it has to be asked before
    // png_read_update_info settles the row layout.
    const int passes = png_set_interlace_handling(job.png);
    png_read_update_info(job.png, job.info);
    // Rows are decoded straight into the bitmap, so a row of any other length than 4 bytes a pixel
    // must not get that far.
    if (png_get_rowbytes(job.png, job.info) != size_t(width) * 4)
        return;
    Status s = Ok;
    job.made = NewLockedBitmap(width, height, job.data, s);
    if (!job.made) {
        job.status = s;
        return;
    }
    job.locked = true;
    // Each pass of an interlaced file fills in more pixels of the same rows, so it needs what
    // earlier passes left there; the bitmap itself keeps it.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(job.png, reinterpret_cast<png_bytep>(Row(job.data, y)), nullptr);
    // Reads through to the end of the file, so one cut short after its last row still fails as a
    // whole.
    png_read_end(job.png, nullptr);
    png_uint_32 xppm = 0, yppm = 0;
    int unit = 0;
    // Without a pHYs chunk in metres and with both values set, dpiX and dpiY stay 0 and DecodePng
    // sets no resolution. 3780 pixels per metre give 96.012 dpi.
    if (png_get_pHYs(job.png, job.info, &xppm, &yppm, &unit) && unit == PNG_RESOLUTION_METER && xppm && yppm) {
        job.dpiX = REAL(xppm * 0.0254);
        job.dpiY = REAL(yppm * 0.0254);
    }
    job.status = Ok;
}

}  // namespace

// Owns all that the read creates and releases it in one place, whether ReadPngRows returned
// normally or through libpng's jump. The caller owns the bitmap on success; on failure *bitmap is
// null.
Status DecodePng(int fd, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    PngRead job;
    job.file = OwnStreamFromStart(fd);
    if (!job.file)
        return Win32Error;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngFailed, &PngWarned);
    job.info = job.png ? png_create_info_struct(job.png) : nullptr;
    if (job.info)
        ReadPngRows(job);
    png_destroy_read_struct(job.png ? &job.png : nullptr, job.info ? &job.info : nullptr, nullptr);
    std::fclose(job.file);
    // Unlocked on both paths, before the bitmap is disposed of or its resolution is set.
    if (job.locked)
        GdipBitmapUnlockBits(job.made, &job.data);
    if (job.status != Ok) {
        if (job.made)
            GdipDisposeImage(job.made);
        return job.status;
    }
    if (job.dpiX > 0 && job.dpiY > 0)
        GdipBitmapSetResolution(job.made, job.dpiX, job.dpiY);
    *bitmap = job.made;
    return Ok;
}

}  // namespace Gdiplus::detail
