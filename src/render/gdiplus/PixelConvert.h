// Conversions of 32-bit pixel data (bytes blue, green, red, alpha) between
// straight and premultiplied alpha, and reading a bitmap's pixels. Art applies
// its colour matrix to straight pixels itself and draws the premultiplied
// result through the layer's image draws (scaled draws on our bitmaps go
// through cairo there).
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <cstdint>

// Straight-alpha pixels to premultiplied, in place, rounded.
void PremultiplyPixels(unsigned char* pixels, int width, int height, int stride);

// Premultiplied pixels to straight alpha, written to out (its own stride):
// a colour byte becomes min(255, c * 255 / alpha); fully transparent pixels
// become 0.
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
