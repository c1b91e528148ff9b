// Drawing pixel buffers into a graphics with our own resampling.
//
// The drawing library's stretched image draws ignore the interpolation mode,
// fade the edges and skip one-axis stretches; its tiling image attributes
// paint beyond the destination; its colour matrices go wrong on premultiplied
// pixels. Art therefore applies its colour matrix to the pixels itself (see
// ColorMatrix.h), and the pixels are resampled here through cairo into a
// bitmap laid out in device space, which the library then draws 1:1 (exact,
// and inside the graphics' clip).
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <cstdint>
#include <vector>

// Draws the source rectangle of premultiplied 32-bit pixels (bytes blue,
// green, red, alpha; stride a multiple of 4) stretched into dest, given in
// the graphics' world coordinates and placed by its transform. Source parts
// beyond the pixels repeat them mirrored, as the tile-flip wrap mode does.
// Nothing is painted outside dest. The interpolation mode of the graphics
// chooses the filter: nearest neighbour, or bilinear (the high-quality modes
// box-filter where the picture shrinks below half its size). Unusable arguments (no pixels, empty or non-finite
// rectangles, a singular transform) draw nothing and give InvalidParameter;
// a dest wholly outside the clip draws nothing and gives Ok.
Gdiplus::Status DrawPixelsStretched(Gdiplus::Graphics& graphics, const unsigned char* pixels, int width, int height,
                                    int stride, const Gdiplus::RectF& dest, const Gdiplus::RectF& source);

// Straight-alpha pixels (bytes blue, green, red, alpha) to premultiplied, in
// place, rounded.
void PremultiplyPixels(unsigned char* pixels, int width, int height, int stride);

// Premultiplied pixels (bytes blue, green, red, alpha) to straight alpha,
// written to out (stride width * 4): a colour byte becomes
// min(255, c * 255 / alpha); fully transparent pixels become 0.
void UnpremultiplyPixels(const unsigned char* pixels, int width, int height, int stride, uint32_t* out);

// Copies the rectangle of a bitmap as straight-alpha 32-bit pixels (stride
// width * 4) into out. False, with out empty, when the bitmap has no image
// or the rectangle does not lie within it.
bool ReadStraightPixels(Gdiplus::Bitmap& bitmap, const Gdiplus::Rect& rect, std::vector<uint32_t>& out);
