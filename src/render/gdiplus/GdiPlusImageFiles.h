// What the layer adds to the library's image encoders and decoders (see
// README.md beside this file): our own TIFF writer, the resolution written
// into the PNG, JPEG and BMP files the library writes, our own PNG writer of
// the pixels with alpha, and the TIFF alpha
// the library's decoder hands out premultiplied. Inside the layer only.
#pragma once

#include "render/gdiplus/GdiPlusFlat.h"

#include <string>

namespace Gdiplus::detail {

// Writes the image as a TIFF file at path (UTF-8): 8-bit RGB, or RGBA with
// associated (premultiplied) alpha when the image's format has alpha, LZW
// with the horizontal predictor, the resolution in pixels per inch when
// both are above 0. libtiff's messages about this file go nowhere else:
// a failure is the result (Win32Error when the file cannot be written).
Status WriteTiff(GpImage* image, const std::string& path, REAL xdpi, REAL ydpi);

// Writes the image, of 32-bit pixels with straight or premultiplied alpha,
// as a PNG file at path (UTF-8) in one pass: what the library's encoder
// writes for it (8-bit RGBA with straight alpha, the sRGB chunks, zlib's
// default level, libpng's adaptive row filters), with the resolution in a
// pHYs chunk when both are above 0. The rows are taken from the image's
// own pixels, one at a time. InvalidParameter for an image of another
// format; Win32Error when the file cannot be written.
Status WritePng(GpImage* image, const std::string& path, REAL xdpi, REAL ydpi);

// Records the resolution (pixels per inch, both above 0) in the PNG, JPEG
// or BMP file at path that the library's encoder of mimeType has just
// written: a pHYs chunk before the first IDAT, the JFIF header's density,
// the BMP header's pixels per metre. A PNG or a JPEG without a JFIF header
// is read whole and written again in place. Other types are left as they
// are. Win32Error when the file cannot be read or written,
// UnknownImageFormat when it is not what the type says.
Status StampResolution(const std::string& path, const std::wstring& mimeType, REAL xdpi, REAL ydpi);

// Whether the library's decoding of the open TIFF file hands its pixels
// out premultiplied: its first extra sample is alpha (associated or not),
// which libtiff's RGBA reader gives premultiplied and the library keeps in
// a straight ARGB bitmap. False for a file that is no TIFF.
bool TiffDecodesPremultiplied(int fd);

}  // namespace Gdiplus::detail
