// Colour matrices for the tint, blend mode and opacity of art drawing, and
// their application to pixel data. The drawing library's own colour-matrix
// draw gives wrong pixels on premultiplied bitmaps, so art applies its
// matrix here on the pixels and draws the result without image attributes.
#pragma once

#include "render/gdiplus/GdiPlusTypes.h"

// Blend modes of art drawing, stored as their int value: the first three are
// the ones property panels offer, in this order.
enum class ColorBlendMode : int {
    Multiply = 0,     // each channel multiplied by the tint's channel
    Additive = 1,     // the tint added to each pixel
    Alpha = 2,        // every pixel takes the tint colour, keeping its alpha
    Brighten = 3,     // multiplied by the tint with its light channels doubled
    OpacityOnly = 4,  // colours unchanged
};

// Fills the 5 x 5 matrix (rows and columns red, green, blue, alpha,
// constant; a colour is transformed as the row vector times the matrix) for
// a blend mode, a tint (its alpha is not used), an opacity and a strength in
// percent. Element [3][3] is the opacity in every mode. Returns false and
// leaves the matrix as it was for a mode outside 0-4.
bool BuildColorMatrix(int blendMode, Gdiplus::ARGB tint, int opacityPercent, int strengthPercent,
                      Gdiplus::ColorMatrix& matrix);

// Transforms 32-bit pixels with straight (not premultiplied) alpha, bytes in
// the order blue, green, red, alpha, in place; results are clamped to 0-255.
void ApplyColorMatrix(const Gdiplus::ColorMatrix& matrix, unsigned char* pixels, int width, int height, int stride);

// The same on premultiplied pixels (PARGB), as our bitmaps hold them: each
// pixel is taken back to its straight colour, transformed and premultiplied
// again; fully transparent pixels count as transparent black. The library's
// own colour-matrix draw gets translucent premultiplied pixels wrong.
void ApplyColorMatrixPremultiplied(const Gdiplus::ColorMatrix& matrix, unsigned char* pixels, int width, int height,
                                   int stride);
