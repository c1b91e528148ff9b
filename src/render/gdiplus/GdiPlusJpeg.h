// Our own reader of JPEG files (see README.md beside this file): the
// library's decoder takes CMYK and YCCK pixels for RGB ones (false colours)
// and fills in the colours of subsampled files without libjpeg's smooth
// upsampling (blocky colour at sharp edges). Inside the layer only.
#pragma once

#include "render/gdiplus/GdiPlusFlat.h"

#include <sys/types.h>

namespace Gdiplus::detail {

// Whether the open file is a JPEG file (it starts with a start-of-image
// marker and another marker).
bool IsJpeg(int fd, off_t fileSize);

// Decodes the open JPEG file through libjpeg, with its smooth upsampling
// and its accurate inverse transform, into a new bitmap of the library
// (32bppARGB, every pixel opaque). CMYK and YCCK pixels become RGB as the readers built on libjpeg
// make them: R = (255 - C)(255 - K) / 255 and so on, the stored values taken
// as inverted (C = 255 - stored) when the file has an Adobe marker, as
// Adobe's programs write them; grey pixels become grey RGB. The density of
// a JFIF header in dots per inch or centimetre becomes the resolution. A
// file whose data ends early gives what was read, as libjpeg does (the rest
// grey). A picture whose EXIF segment gives an orientation is turned as
// it says (OrientBitmap). The size is checked against Bitmap::IsAllocatable before anything
// is allocated. Returns Ok with *bitmap set, or a failure status with
// *bitmap null (UnknownImageFormat for a file libjpeg refuses, ValueOverflow
// for a picture too large to hold).
Status DecodeJpeg(int fd, off_t fileSize, GpBitmap** bitmap);

// The orientation the EXIF segment of the open JPEG file gives (2 to 8, as
// DecodeJpeg turns the picture), 1 when it gives none or the file cannot
// be read.
int JpegOrientation(int fd);

}  // namespace Gdiplus::detail
