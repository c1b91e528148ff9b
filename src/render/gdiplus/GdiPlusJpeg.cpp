#include "render/gdiplus/GdiPlusJpeg.h"

#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/GdiPlusImageFiles.h"
#include "render/gdiplus/JpegErrors.h"
#include "render/gdiplus/RegularFile.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <unistd.h>
#include <vector>


namespace Gdiplus::detail {

namespace {

// The orientation an EXIF segment (APP1, "Exif" and a TIFF structure)
// gives in its first directory, 1 when it gives none.
int ExifOrientation(const jpeg_saved_marker_ptr markers)
{
    for (jpeg_saved_marker_ptr m = markers; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1 || m->data_length < 14 || std::memcmp(m->data, "Exif\0\0", 6) != 0)
            continue;
        const unsigned char* tiff = m->data + 6;
        const size_t length = m->data_length - 6;
        const bool little = tiff[0] == 'I' && tiff[1] == 'I';
        if (!little && !(tiff[0] == 'M' && tiff[1] == 'M'))
            continue;
        auto u16 = [&](size_t at) {
            return at + 2 > length ? 0u : little ? unsigned(tiff[at] | tiff[at + 1] << 8) : unsigned(tiff[at] << 8 | tiff[at + 1]);
        };
        auto u32 = [&](size_t at) { return little ? u16(at) | uint32_t(u16(at + 2)) << 16 : uint32_t(u16(at)) << 16 | u16(at + 2); };
        if (u16(2) != 42)
            continue;
        const size_t directory = u32(4);
        if (directory < 8 || directory + 2 > length)
            continue;
        const unsigned entries = u16(directory);
        for (unsigned i = 0; i < entries; ++i) {
            const size_t at = directory + 2 + size_t(i) * 12;
            if (at + 12 > length)
                break;
            // Orientation, one SHORT.
            if (u16(at) == 0x0112 && u16(at + 2) == 3 && u32(at + 4) == 1) {
                const unsigned value = u16(at + 8);
                return value >= 1 && value <= 8 ? int(value) : 1;
            }
        }
    }
    return 1;
}

unsigned char Channel(unsigned value, unsigned black)
{
    return static_cast<unsigned char>((value * black + 127) / 255);
}

// The decoding itself, with nothing that has a destructor between the
// set-up of the jump and the jump: the caller owns the rows, the locked
// pixels' record and the file.
Status Decode(FILE* file, std::vector<unsigned char>& row, BitmapData& data, GpBitmap** bitmap, int* orientation)
{
    jpeg_decompress_struct info = {};
    JpegErrors errors = {};
    info.err = QuietJpegErrors(errors);
    GpBitmap* volatile made = nullptr;
    volatile bool locked = false;
    if (setjmp(errors.back) != 0) {
        if (locked)
            GdipBitmapUnlockBits(made, &data);
        if (made)
            GdipDisposeImage(made);
        jpeg_destroy_decompress(&info);
        return UnknownImageFormat;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    *orientation = ExifOrientation(info.marker_list);
    if (!Bitmap::IsAllocatable(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return ValueOverflow;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // Colour pixels come straight into the bitmap's rows as its bytes lie
    // (blue, green, red, 255); CMYK ones through a row of their own.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    info.do_fancy_upsampling = TRUE;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width), height = int(info.output_height);
    const int components = info.output_components;
    if (components != 4 || !Bitmap::IsAllocatable(width, height)) {
        jpeg_destroy_decompress(&info);
        return UnknownImageFormat;
    }
    try {
        if (cmyk)
            row.resize(size_t(width) * size_t(components));
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&info);
        return OutOfMemory;
    }
    GpBitmap* target = nullptr;
    // Opaque straight pixels: the library hands out a 32bppARGB bitmap's
    // own memory to write, where it converts that of a 32bppRGB one twice
    // (four times slower for a large picture).
    Status s = GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &target);
    made = target;
    if (s != Ok || !made) {
        if (made)
            GdipDisposeImage(made);
        jpeg_destroy_decompress(&info);
        return s != Ok ? s : OutOfMemory;
    }
    const Rect all(0, 0, width, height);
    s = GdipBitmapLockBits(made, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    if (s != Ok) {
        GdipDisposeImage(made);
        jpeg_destroy_decompress(&info);
        return s;
    }
    locked = true;
    // Adobe's programs store CMYK inverted, and say so with their marker.
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(data.Scan0) + ptrdiff_t(y) * data.Stride);
        JSAMPROW rows[1] = {cmyk ? row.data() : reinterpret_cast<JSAMPROW>(out)};
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
        if (!cmyk)
            continue;
        const unsigned char* p = row.data();
        for (int x = 0; x < width; ++x, p += 4) {
            const unsigned c = inverted ? p[0] : 255u - p[0], m = inverted ? p[1] : 255u - p[1],
                           ye = inverted ? p[2] : 255u - p[2], k = inverted ? p[3] : 255u - p[3];
            out[x] = 0xFF000000u | uint32_t(Channel(c, k)) << 16 | uint32_t(Channel(m, k)) << 8 | Channel(ye, k);
        }
    }
    if (info.output_scanline < info.output_height)
        jpeg_abort_decompress(&info);
    else
        jpeg_finish_decompress(&info);
    locked = false;
    GdipBitmapUnlockBits(made, &data);
    REAL dpiX = 0, dpiY = 0;
    if (info.saw_JFIF_marker && info.X_density > 0 && info.Y_density > 0 &&
        (info.density_unit == 1 || info.density_unit == 2)) {
        const REAL perInch = info.density_unit == 1 ? 1.0f : 2.54f;
        dpiX = REAL(info.X_density) * perInch;
        dpiY = REAL(info.Y_density) * perInch;
    }
    jpeg_destroy_decompress(&info);
    if (dpiX > 0 && dpiY > 0)
        GdipBitmapSetResolution(made, dpiX, dpiY);
    *bitmap = made;
    return Ok;
}

}  // namespace

bool IsJpeg(int fd, off_t fileSize)
{
    unsigned char head[3] = {};
    return fileSize >= 3 && pread(fd, head, 3, 0) == 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

namespace {

// The header's reading for JpegOrientation, nothing with a destructor
// between the set-up of the jump and the jump.
int ReadOrientation(FILE* file)
{
    jpeg_decompress_struct info = {};
    JpegErrors errors = {};
    info.err = QuietJpegErrors(errors);
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_decompress(&info);
        return 1;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    const int orientation = ExifOrientation(info.marker_list);
    jpeg_destroy_decompress(&info);
    return orientation;
}

}  // namespace

int JpegOrientation(int fd)
{
    FILE* file = OwnStreamFromStart(fd);
    if (!file)
        return 1;
    const int orientation = ReadOrientation(file);
    std::fclose(file);
    return orientation;
}

Status DecodeJpeg(int fd, off_t fileSize, GpBitmap** bitmap)
{
    *bitmap = nullptr;
    if (!IsJpeg(fd, fileSize))
        return UnknownImageFormat;
    FILE* file = OwnStreamFromStart(fd);
    if (!file)
        return Win32Error;
    std::vector<unsigned char> row;
    BitmapData data = {};
    int orientation = 1;
    Status s = Decode(file, row, data, bitmap, &orientation);
    std::fclose(file);
    // Turned as the camera's EXIF segment says, as viewers show it.
    if (s == Ok && (s = OrientBitmap(bitmap, orientation)) != Ok) {
        GdipDisposeImage(*bitmap);
        *bitmap = nullptr;
    }
    return s;
}

}  // namespace Gdiplus::detail
