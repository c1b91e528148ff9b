// What the layer adds to the library's image encoders and decoders (see
// README.md beside this file): our own TIFF writer, the resolution written
// into the PNG, JPEG and BMP files the library writes, our own PNG writer of
// the pixels with alpha, the TIFF alpha the library's decoder hands out
// premultiplied, and our own readers of the TIFF and PNG files the library
// refuses or misreads. Inside the layer only.
#pragma once

#include "render/gdiplus/GdiPlusFlat.h"

#include <string>

#include <sys/types.h>

struct png_struct_def;
struct tiff;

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

// The straight ARGB bitmap turned as an EXIF or TIFF orientation says (1
// as it is, 2 mirrored, 3 turned half round, 4 upside down mirrored, 5 to 8
// with its rows and columns swapped: 6 turned a quarter clockwise, 8 a
// quarter against the clock, 5 and 7 those mirrored): *bitmap is replaced
// by a new one (32bppARGB, its resolution kept) and the old one disposed
// of. Other values change nothing. A failure leaves *bitmap as it was.
Status OrientBitmap(GpBitmap** bitmap, int orientation);

// The bitmap with every pixel outside keep transparent: *bitmap is
// replaced by a new straight ARGB one (its first frame only) and the old
// one disposed of; a failure leaves it as it was.
Status ClearOutside(GpBitmap** bitmap, const Rect& keep);

// Whether the open file is a TIFF file the library misreads: one whose
// rows and columns are swapped (Orientation 5 to 8; libtiff's RGBA reader,
// which the library decodes with, makes only the flips of 2 to 4), or one
// of samples libtiff's RGBA reader refuses: 32-bit floats (grey or RGB,
// with or without alpha) and 16-bit CMYK.
bool IsTiffTheLibraryMisreads(int fd);
// Decodes such a file into a new straight ARGB bitmap (its alpha still
// premultiplied, as the library's own decoding gives it: the caller makes
// it straight), turned as its orientation says: floats from 0 to 1 (held
// there) and 16-bit samples made 8-bit as ImageMagick does, CMYK made RGB
// as R = (255 - C)(255 - K) / 255. ValueOverflow for a picture too large to
// hold, UnknownImageFormat for a file libtiff cannot read.
Status DecodeTiff(int fd, GpBitmap** bitmap);

// Whether the open file is a grey or RGB PNG file with a transparent colour
// (a tRNS chunk): the library keeps the 1-bit grey and 16-bit colours of
// those opaque.
bool IsPngTheLibraryMisreads(int fd, off_t size);
// Decodes a PNG file through libpng into a new straight ARGB bitmap: every
// depth expanded to 8 bits, the transparent colour compared at the file's
// own depth (then transparent), the samples as stored whatever the gamma,
// the pHYs resolution kept. ValueOverflow for a picture too large to hold,
// UnknownImageFormat for a damaged file.
Status DecodePng(int fd, GpBitmap** bitmap);

// libpng's error and warning functions of the layer's readers and writers:
// a failure jumps back to png_jmpbuf, quietly; warnings go nowhere.
void PngFailed(png_struct_def* png, const char* message);
void PngWarned(png_struct_def* png, const char* message);

// The open TIFF file read by libtiff through a copy of its descriptor (the
// file's offset is moved to its start), its messages kept to itself; null
// for a file that is no TIFF.
tiff* OpenTiffOf(int fd);

}  // namespace Gdiplus::detail
