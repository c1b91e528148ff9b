#include "render/gdiplus/ReducedPicture.h"

#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/GdiPlusImageFiles.h"
#include "render/gdiplus/GdiPlusJpeg.h"
#include "render/gdiplus/JpegErrors.h"
#include "render/gdiplus/PictureSize.h"
#include "render/gdiplus/PixelConvert.h"
#include "render/gdiplus/RegularFile.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <unistd.h>

#include <png.h>
#include <tiffio.h>

namespace Gdiplus {

namespace {

// The most a decoder may hold for one band of rows (a TIFF's strip or tile,
// a JPEG's buffers), and the rows a band of ours holds at most.
constexpr uint64_t kBandBytes = uint64_t(16) << 20;

// Averages the rows of the part into the result as they come, top down.
class Reducer {
public:
    Reducer(uint32_t width, uint32_t height, uint32_t partWidth, uint32_t partHeight, uint32_t factor,
            ReducedPicture& out)
        : m_width(std::min(width, partWidth)),
          m_height(std::min(height, partHeight)),
          m_factor(std::max(factor, 1u)),
          m_out(out)
    {
        out.width = (m_width + m_factor - 1) / m_factor;
        out.height = (m_height + m_factor - 1) / m_factor;
        out.rgba.assign(size_t(out.width) * out.height * 4, 0);
        m_sums.assign(size_t(out.width) * kSums, 0);
    }

    // The rows the part still needs.
    uint32_t RowsLeft() const { return m_height - m_row; }

    // Takes the next row (of at least the part's width), red, green, blue
    // and alpha a pixel.
    void Take(const uint8_t* rgba)
    {
        for (uint32_t x = 0; x < m_width; ++x, rgba += 4) {
            uint64_t* s = &m_sums[size_t(x / m_factor) * kSums];
            const unsigned alpha = rgba[3];
            for (int c = 0; c < 3; ++c) {
                s[c] += uint64_t(rgba[c]) * alpha;
                s[4 + c] += rgba[c];
            }
            s[3] += alpha;
            ++s[7];
        }
        ++m_row;
        if (m_row % m_factor == 0 || m_row == m_height)
            Emit();
    }

private:
    // Per result column: red, green and blue times alpha, alpha, then the
    // plain red, green, blue (for a block wholly transparent) and the count.
    static constexpr size_t kSums = 8;

    void Emit()
    {
        uint8_t* out = &m_out.rgba[size_t((m_row - 1) / m_factor) * m_out.width * 4];
        for (uint32_t x = 0; x < m_out.width; ++x, out += 4) {
            uint64_t* s = &m_sums[size_t(x) * kSums];
            const uint64_t count = s[7], alpha = s[3];
            for (int c = 0; c < 3; ++c)
                out[c] = uint8_t(alpha ? (s[c] + alpha / 2) / alpha : (s[4 + c] + count / 2) / count);
            out[3] = uint8_t((alpha + count / 2) / count);
            std::fill_n(s, kSums, 0);
        }
    }

    const uint32_t m_width, m_height, m_factor;
    uint32_t m_row = 0;
    ReducedPicture& m_out;
    std::vector<uint64_t> m_sums;
};

// ---- PNG ---------------------------------------------------------------------------------

// The reading itself, with nothing that has a destructor between the
// set-up of libpng's jump and the jump (the caller owns the row and the
// reducer).
bool ReadPngRows(FILE* file, png_structp png, png_infop info, uint32_t width, uint32_t height, uint8_t* row,
                 Reducer* reducer)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_image_width(png, info) != width ||
        png_get_image_height(png, info) != height)
        return false;
    // Every depth of grey and RGB to 8-bit RGBA, as the layer's own reader.
    png_set_expand(png);
    png_set_tRNS_to_alpha(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        return false;
    while (reducer->RowsLeft() > 0) {
        png_read_row(png, row, nullptr);
        reducer->Take(row);
    }
    return true;
}

bool ReadPng(int fd, uint32_t width, uint32_t height, Reducer& reducer)
{
    FILE* file = ::OwnStreamFromStart(fd);
    if (!file)
        return false;
    std::vector<uint8_t> row(size_t(width) * 4);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &detail::PngFailed, &detail::PngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool read = info && ReadPngRows(file, png, info, width, height, row.data(), &reducer);
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(file);
    return read;
}

// ---- JPEG --------------------------------------------------------------------------------

// The reading, as for PNG above: width and height are those of the picture
// at the scale 1 / scale, its rows scaled as libjpeg decodes them.
bool ReadJpegRows(FILE* file, unsigned scale, uint32_t width, uint32_t height, uint8_t* row, Reducer* reducer)
{
    jpeg_decompress_struct info = {};
    detail::JpegErrors errors = {};
    info.err = detail::QuietJpegErrors(errors);
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // A progressive file keeps every coefficient of the picture: one that
    // needs more than that fails here rather than taking the memory.
    info.mem->max_memory_to_use = long(kBandBytes);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    info.scale_num = 1;
    info.scale_denom = scale;
    jpeg_start_decompress(&info);
    if (info.output_width != width || info.output_height != height || info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Adobe's programs store CMYK inverted, and say so with their marker.
    const bool inverted = info.saw_Adobe_marker;
    while (reducer->RowsLeft() > 0) {
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
        if (cmyk) {
            for (uint8_t* p = row; p < row + size_t(width) * 4; p += 4) {
                const unsigned k = inverted ? p[3] : 255u - p[3];
                for (int c = 0; c < 3; ++c)
                    p[c] = uint8_t(((inverted ? p[c] : 255u - p[c]) * k + 127) / 255);
                p[3] = 255;
            }
        }
        reducer->Take(row);
    }
    const bool whole = reducer->RowsLeft() == 0;
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    return whole;
}

// ---- TIFF --------------------------------------------------------------------------------

bool ReadTiff(int fd, uint32_t width, uint32_t height, Reducer& reducer)
{
    const bool premultiplied = detail::TiffDecodesPremultiplied(fd);
    TIFF* tiff = detail::OpenTiffOf(fd);
    if (!tiff)
        return false;
    char message[1024];
    TIFFRGBAImage image = {};
    // The rows as they are stored, from the top: the caller turns them.
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    uint32_t band = 0;
    const bool tiled = TIFFIsTiled(tiff);
    if (!TIFFGetFieldDefaulted(tiff, tiled ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP, &band))
        band = 1;
    // libtiff holds a whole strip or tile at once; rows of ours are read a
    // band of strips or tiles at a time.
    const uint64_t held = tiled ? uint64_t(TIFFTileSize64(tiff)) : uint64_t(TIFFStripSize64(tiff));
    const uint64_t rowBytes = uint64_t(width) * 4;
    band = uint32_t(std::clamp<uint64_t>(band, 1, std::max<uint64_t>(1, kBandBytes / rowBytes)));
    bool read = held <= kBandBytes && TIFFRGBAImageOK(tiff, message) && TIFFRGBAImageBegin(&image, tiff, 0, message);
    if (read) {
        image.req_orientation = ORIENTATION_TOPLEFT;
        read = image.width == width && image.height == height;
        std::vector<uint32_t> pixels;
        std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
        if (read)
            pixels.resize(size_t(width) * band);
        for (uint32_t y = 0; read && reducer.RowsLeft() > 0; y += band) {
            const uint32_t rows = std::min(band, height - y);
            image.row_offset = int(y);
            image.col_offset = 0;
            read = TIFFRGBAImageGet(&image, pixels.data(), width, rows) != 0;
            for (uint32_t r = 0; read && r < rows && reducer.RowsLeft() > 0; ++r) {
                const uint32_t* p = &pixels[size_t(r) * width];
                for (uint32_t x = 0; x < width; ++x) {
                    const uint32_t a = TIFFGetA(p[x]);
                    uint8_t* q = &row[size_t(x) * 4];
                    const uint32_t rgb[3] = {TIFFGetR(p[x]), TIFFGetG(p[x]), TIFFGetB(p[x])};
                    for (int c = 0; c < 3; ++c)
                        q[c] = premultiplied && a ? UnpremultiplyChannel(rgb[c], a) : uint8_t(rgb[c]);
                    q[3] = uint8_t(a);
                }
                reducer.Take(row.data());
            }
        }
        TIFFRGBAImageEnd(&image);
    }
    TIFFClose(tiff);
    return read;
}

// ---- whole -------------------------------------------------------------------------------

// A picture the readers above do not read a band at a time (a BMP, a GIF,
// a TIFF of float or 16-bit CMYK samples): decoded whole by the layer's own
// decoders, as the map draws it (turned as its file says), then averaged
// down a band of rows at a time. Only the bitmap and a band are held.
bool ReadWholeReduced(int fd, uint32_t partWidth, uint32_t partHeight, uint32_t factor, ReducedPicture& picture)
{
    const std::string opened = "/proc/self/fd/" + std::to_string(fd);
    Bitmap whole(std::wstring(opened.begin(), opened.end()));
    const uint32_t width = whole.GetWidth(), height = whole.GetHeight();
    if (whole.GetLastStatus() != Ok || width == 0 || height == 0)
        return false;
    Reducer reducer(width, height, partWidth, partHeight, factor, picture);
    const uint64_t rowBytes = uint64_t(width) * 4;
    const uint32_t band = uint32_t(std::clamp<uint64_t>(kBandBytes / rowBytes, 1, height));
    std::vector<uint8_t> pixels(size_t(rowBytes) * band);
    for (uint32_t y = 0; reducer.RowsLeft() > 0; y += band) {
        const uint32_t rows = std::min(band, reducer.RowsLeft());
        if (!ReadStraightPixels(whole, Rect(0, INT(y), INT(width), INT(rows)), pixels.data(), INT(rowBytes)))
            return false;
        for (uint32_t r = 0; r < rows; ++r) {
            uint8_t* row = &pixels[size_t(r) * size_t(rowBytes)];
            // Blue, green, red, alpha in memory; the reducer takes red first.
            for (uint8_t* p = row; p < row + rowBytes; p += 4)
                std::swap(p[0], p[2]);
            reducer.Take(row);
        }
    }
    return true;
}

// ---- orientation -------------------------------------------------------------------------

// The picture turned as an EXIF orientation says, through the decoders'
// own turn (OrientBitmap), then cut to its top-left keepWidth x keepHeight
// pixels; false when the bitmaps cannot be made.
bool OrientReduced(ReducedPicture& picture, int orientation, uint32_t keepWidth, uint32_t keepHeight)
{
    const INT w = INT(picture.width), h = INT(picture.height);
    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap) != Ok || !bitmap)
        return false;
    BitmapData data = {};
    const Rect all(0, 0, w, h);
    if (GdipBitmapLockBits(bitmap, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data) != Ok) {
        GdipDisposeImage(bitmap);
        return false;
    }
    for (INT y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(data.Scan0) + ptrdiff_t(y) * data.Stride);
        const uint8_t* in = &picture.rgba[size_t(y) * size_t(w) * 4];
        for (INT x = 0; x < w; ++x, in += 4)
            out[x] = uint32_t(in[3]) << 24 | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    }
    GdipBitmapUnlockBits(bitmap, &data);
    bool made = detail::OrientBitmap(&bitmap, orientation) == Ok;
    UINT tw = 0, th = 0;
    GdipGetImageWidth(bitmap, &tw);
    GdipGetImageHeight(bitmap, &th);
    const INT kw = INT(std::min<uint32_t>(tw, std::max(keepWidth, 1u)));
    const INT kh = INT(std::min<uint32_t>(th, std::max(keepHeight, 1u)));
    const Rect kept(0, 0, kw, kh);
    made = made && GdipBitmapLockBits(bitmap, &kept, ImageLockModeRead, PixelFormat32bppARGB, &data) == Ok;
    if (made) {
        picture.width = uint32_t(kw);
        picture.height = uint32_t(kh);
        picture.rgba.assign(size_t(kw) * size_t(kh) * 4, 0);
        for (INT y = 0; y < kh; ++y) {
            const auto* in =
                reinterpret_cast<const uint32_t*>(static_cast<unsigned char*>(data.Scan0) + ptrdiff_t(y) * data.Stride);
            uint8_t* out = &picture.rgba[size_t(y) * size_t(kw) * 4];
            for (INT x = 0; x < kw; ++x, out += 4) {
                out[0] = uint8_t(in[x] >> 16);
                out[1] = uint8_t(in[x] >> 8);
                out[2] = uint8_t(in[x]);
                out[3] = uint8_t(in[x] >> 24);
            }
        }
        GdipBitmapUnlockBits(bitmap, &data);
    }
    GdipDisposeImage(bitmap);
    return made;
}

// The orientation the file gives its picture: a JPEG's EXIF segment, a
// TIFF's orientation field; 1 for none.
int StoredOrientation(int fd)
{
    unsigned char head[2] = {};
    if (pread(fd, head, 2, 0) != 2)
        return 1;
    if (head[0] == 0xFF && head[1] == 0xD8)
        return detail::JpegOrientation(fd);
    if (!((head[0] == 'I' && head[1] == 'I') || (head[0] == 'M' && head[1] == 'M')))
        return 1;
    TIFF* tiff = detail::OpenTiffOf(fd);
    if (!tiff)
        return 1;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    TIFFClose(tiff);
    return orientation >= 1 && orientation <= 8 ? int(orientation) : 1;
}

}  // namespace

std::unique_ptr<Bitmap> ReducedBitmap(const ReducedPicture& picture)
{
    if (picture.width == 0 || picture.height == 0)
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>(INT(picture.width), INT(picture.height), PixelFormat32bppPARGB);
    BYTE* pixels = bitmap->GetOwnedScan0();
    if (!pixels)
        return nullptr;
    const INT stride = bitmap->GetOwnedStride();
    for (uint32_t y = 0; y < picture.height; ++y) {
        const uint8_t* in = &picture.rgba[size_t(y) * picture.width * 4];
        BYTE* out = pixels + ptrdiff_t(y) * stride;
        for (uint32_t x = 0; x < picture.width; ++x, in += 4, out += 4) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = in[3];
        }
    }
    PremultiplyPixels(pixels, INT(picture.width), INT(picture.height), stride);
    return bitmap;
}

void ShownPictureSize(int fd, uint32_t& width, uint32_t& height)
{
    if (StoredOrientation(fd) >= 5)
        std::swap(width, height);
}

bool ReadReducedPicture(int fd, uint32_t partWidth, uint32_t partHeight, uint32_t factor, ReducedPicture& picture)
{
    picture = ReducedPicture();
    off_t size = lseek(fd, 0, SEEK_END);
    uint32_t width = 0, height = 0;
    unsigned char head[3] = {};
    if (size < 3 || pread(fd, head, 3, 0) != 3 || !ReadClaimedPictureSize(fd, size, width, height) || width == 0 ||
        height == 0 || width > uint32_t(Bitmap::kMaxEdge) || height > uint32_t(Bitmap::kMaxEdge))
        return false;
    factor = std::max(factor, 1u);
    // A picture its file turns (a camera's EXIF segment, a TIFF's
    // orientation) is read whole and turned as the full decoders turn it:
    // its top-left part as shown is another corner of it as stored.
    const int orientation = StoredOrientation(fd);
    const bool turned = orientation >= 5;
    const uint32_t shownWidth = turned ? height : width, shownHeight = turned ? width : height;
    const uint32_t shownPartWidth = std::min(partWidth, shownWidth);
    const uint32_t shownPartHeight = std::min(partHeight, shownHeight);
    partWidth = orientation > 1 ? width : shownPartWidth;
    partHeight = orientation > 1 ? height : shownPartHeight;
    bool read = false;
    try {
        if (head[0] == 0x89 && head[1] == 'P') {
            Reducer reducer(width, height, partWidth, partHeight, factor, picture);
            read = ReadPng(fd, width, height, reducer);
        } else if (head[0] == 0xFF && head[1] == 0xD8) {
            // libjpeg scales by 1/2, 1/4 or 1/8 as it decodes; the rest of
            // the factor is averaged.
            unsigned scale = 1;
            while (scale < 8 && scale * 2 <= factor)
                scale *= 2;
            const auto scaled = [scale](uint32_t side) { return (side + scale - 1) / scale; };
            Reducer reducer(scaled(width), scaled(height), scaled(partWidth), scaled(partHeight), factor / scale, picture);
            FILE* file = ::OwnStreamFromStart(fd);
            if (file) {
                std::vector<uint8_t> row(size_t(scaled(width)) * 4);
                read = ReadJpegRows(file, scale, scaled(width), scaled(height), row.data(), &reducer);
                std::fclose(file);
            }
        } else if ((head[0] == 'I' && head[1] == 'I') || (head[0] == 'M' && head[1] == 'M')) {
            Reducer reducer(width, height, partWidth, partHeight, factor, picture);
            read = ReadTiff(fd, width, height, reducer);
        }
        if (!read) {
            // Read whole by the layer's decoders, already turned as shown.
            picture = ReducedPicture();
            read = Bitmap::IsAllocatable(width, height) &&
                   ReadWholeReduced(fd, shownPartWidth, shownPartHeight, factor, picture);
        } else if (orientation > 1) {
            const uint32_t outWidth = turned ? picture.height : picture.width;
            const uint32_t outHeight = turned ? picture.width : picture.height;
            const auto keep = [](uint32_t part, uint32_t out, uint32_t whole) {
                return uint32_t((uint64_t(part) * out + whole - 1) / whole);
            };
            read = OrientReduced(picture, orientation, keep(shownPartWidth, outWidth, shownWidth),
                                 keep(shownPartHeight, outHeight, shownHeight));
        }
    } catch (const std::bad_alloc&) {
        read = false;
    }
    if (!read)
        picture = ReducedPicture();
    return read;
}

}  // namespace Gdiplus
