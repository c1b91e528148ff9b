// Our own reader of the BMP files the library refuses or misreads (see
// README.md beside this file). Inside the layer only.
#pragma once

#include "render/gdiplus/GdiPlusFlat.h"

#include <sys/types.h>

namespace Gdiplus::detail {

// Decodes a BMP file of 32-bit pixels, of 16-bit pixels with colour masks
// (BI_BITFIELDS or BI_ALPHABITFIELDS, such as ARGB4444 or RGB565), or of
// run-length compressed 8 or 4-bit pixels (RLE8, RLE4; bottom-up only), in
// any of the 40, 52, 56, 108 and 124-byte headers, or of 1, 4, 8 or 24-bit
// pixels under OS/2's 12-byte header (which the library refuses at 1 and 4
// bits), from the open file of
// fileSize bytes into a new bitmap of the library: 32bppARGB when the file
// has an alpha mask, else 32bppRGB. Every offset and size is checked
// against the file before it is used, and the size against
// Bitmap::IsAllocatable before anything is allocated. Returns Ok with
// *bitmap set, or a failure status with *bitmap null (UnknownImageFormat
// for anything that is no such file, ValueOverflow for a picture too large
// to hold).
Status DecodeBmp(int fd, off_t fileSize, GpBitmap** bitmap);

// Whether the file is a BMP that the library decodes wrongly and DecodeBmp
// reads: OS/2 files, run-length compressed pixels (which it decodes as garbage; every
// such file, also those DecodeBmp refuses) and 16-bit pixels with colour
// masks (whose masks it ignores), or one of those too large to hold.
bool IsBmpTheLibraryMisreads(int fd, off_t fileSize);

// Whether every frame a GIF file declares is within Bitmap::IsAllocatable.
// The library allocates and clears a buffer of each frame's declared size
// (up to 65535 x 65535 pixels), whatever the picture's own size, before it
// reads a pixel. True for a file that is no GIF and for a GIF whose blocks
// end early (the library reports those itself).
bool GifFramesFit(int fd, off_t fileSize);

// Whether a GIF file has no global colour table and its first frame leaves
// part of its screen uncovered (the library fills that part with colour 0
// of the frame's own table), with the frame's rectangle on the screen.
bool GifFirstFrameUncovered(int fd, off_t fileSize, Rect& frame);

}  // namespace Gdiplus::detail
