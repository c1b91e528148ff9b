// Our own reader of 32-bit BMP files, for the ones the library refuses (see
// README.md beside this file). Inside the layer only.
#pragma once

#include "render/gdiplus/GdiPlusFlat.h"

#include <sys/types.h>

namespace Gdiplus::detail {

// Decodes a 32-bit BMP file (any of the 40, 52, 56, 108 and 124-byte
// headers; BI_RGB, BI_BITFIELDS or BI_ALPHABITFIELDS; rows bottom-up or
// top-down) from the open file of fileSize bytes into a new bitmap of the
// library: 32bppARGB when the file has an alpha mask, else 32bppRGB. Every
// offset and size is checked against the file before it is used, and the
// size against Bitmap::IsAllocatable before anything is allocated. Returns
// Ok with *bitmap set, or a failure status with *bitmap null
// (UnknownImageFormat for anything that is no such file, ValueOverflow for a
// picture too large to hold).
Status DecodeBmp32(int fd, off_t fileSize, GpBitmap** bitmap);

// Whether every frame a GIF file declares is within Bitmap::IsAllocatable.
// The library allocates and clears a buffer of each frame's declared size
// (up to 65535 x 65535 pixels), whatever the picture's own size, before it
// reads a pixel. True for a file that is no GIF and for a GIF whose blocks
// end early (the library reports those itself).
bool GifFramesFit(int fd, off_t fileSize);

}  // namespace Gdiplus::detail
