// The size a picture file claims in its header, read before anything is
// decoded: every reader of pictures (the layer's Bitmap, the toolkit's
// readers the thumbnails use) asks it first, so that a small file claiming
// a huge picture is refused before its pixels are allocated. The limit is
// the one of every bitmap, Bitmap::IsAllocatable.
#pragma once

#include "render/gdiplus/GdiPlusTypes.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace Gdiplus {

// The width and height the header of the open file claims, from its start
// (PNG, JPEG, GIF, BMP, TIFF, whatever the file's name says); false for any
// other file or a header cut short. Reads only the header, through pread,
// so the file's position stays.
bool ReadClaimedPictureSize(int fd, off_t size, uint32_t& width, uint32_t& height);

// Whether the open picture file may be decoded: true unless its header
// claims a size that Bitmap::IsAllocatable refuses (a file of no format
// known here is left to its decoder).
bool ClaimedPictureSizeFits(int fd, off_t size);

}  // namespace Gdiplus
