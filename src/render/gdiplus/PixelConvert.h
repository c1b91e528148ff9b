// Conversions of 32-bit pixel data (bytes blue, green, red, alpha) between
// straight and premultiplied alpha, and reading a bitmap's pixels. Every
// conversion in the program goes through the two channel helpers below, so
// one rounding rule holds everywhere:
//   premultiplied = c x a / 255, rounded to nearest;
//   straight      = p x 255 / a, rounded to nearest, at most 255; 0 where
//                   a is 0.
// With these, straight -> premultiplied -> straight returns every colour the
// alpha can hold, and premultiplied -> straight -> premultiplied returns every
// premultiplied value unchanged.
//
// Scaling channels by an opacity or a mask is not a conversion: the bitmap
// effects of CUtilities keep their own product, (c x f + 128) >> 8.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <algorithm>
#include <cstdint>

// A straight colour byte c at alpha a, premultiplied.
constexpr uint8_t PremultiplyChannel(unsigned c, unsigned a)
{
    return static_cast<uint8_t>((c * a + 127) / 255);
}

// A premultiplied colour byte p at alpha a, back to straight alpha.
constexpr uint8_t UnpremultiplyChannel(unsigned p, unsigned a)
{
    return a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (p * 255 + a / 2) / a));
}

// Straight-alpha pixels to premultiplied, in place.
void PremultiplyPixels(unsigned char* pixels, int width, int height, int stride);

// Premultiplied pixels to straight alpha, written to out (its own stride; out
// may be pixels itself). Fully transparent pixels become 0.
void UnpremultiplyPixels(const unsigned char* pixels, int width, int height, int stride, unsigned char* out,
                         int outStride);

// Copies the rectangle of a bitmap as straight-alpha pixels into out (width
// x height pixels at outStride). False when the bitmap has no image or the
// rectangle does not lie within it.
bool ReadStraightPixels(Gdiplus::Bitmap& bitmap, const Gdiplus::Rect& rect, unsigned char* out, int outStride);

// Fills out (outWidth x outHeight) with the pixels repeated in both
// directions, every other repeat mirrored, as the tile-flip wrap mode lays
// an image out.
void MirrorPixels(const unsigned char* pixels, int width, int height, int stride, unsigned char* out, int outWidth,
                  int outHeight, int outStride);
