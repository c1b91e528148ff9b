/*
 * Builds 5 x 5 colour matrices and runs them over 32-bit pixels in place, keeping no state between
 * calls. The builder fills only the diagonal and the constant row, so its matrices take the table
 * path in the straight-alpha pass; a matrix that mixes channels goes through Transform pixel by
 * pixel. The premultiplied pass divides the alpha out, transforms and multiplies the new alpha
 * back in, so it has no use for the tables.
 */
#include "render/ColorMatrix.h"

#include "render/Utilities.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
unsigned char ToByte(float v)
{
    // Written as a negated test so that NaN also gives 0; converting NaN to a byte would be
    // undefined.
    if (!(v > 0))
        return 0;
    if (v >= 1)
        return 255;
    return static_cast<unsigned char>(v * 255.0f + 0.5f);
}

// Byte offsets of red, green, blue and alpha within a pixel.
const int kOffset[4] = {2, 1, 0, 3};

// The row vector in (red, green, blue, alpha in 0-1) times the matrix.
void Transform(const Gdiplus::ColorMatrix& matrix, const float in[4], float out[4])
{
    for (int j = 0; j < 4; ++j) {
        // The constant row starts the sum, as if the input had a fifth component of 1. The fifth
        // column is never read.
        float v = matrix.m[4][j];
        for (int i = 0; i < 4; ++i)
            v += in[i] * matrix.m[i][j];
        out[j] = v;
    }
}

}  // namespace

bool BuildColorMatrix(int blendMode, Gdiplus::ARGB tint, int opacityPercent, int strengthPercent,
                      Gdiplus::ColorMatrix& matrix)
{
    if (blendMode < 0 || blendMode > 4)
        return false;
    const float tintRgb[3] = {static_cast<float>((tint >> 16) & 0xFF) / 255.0f,
                              static_cast<float>((tint >> 8) & 0xFF) / 255.0f, static_cast<float>(tint & 0xFF) / 255.0f};
    const float o = static_cast<float>(opacityPercent / 100.0);
    const float s = static_cast<float>(strengthPercent / 100.0);

    for (auto& row : matrix.m)
        std::fill(std::begin(row), std::end(row), 0.0f);
    matrix.m[4][4] = 1.0f;
    matrix.m[3][3] = o;
    for (int i = 0; i < 3; ++i) {
        const float c = tintRgb[i];
        switch (static_cast<ColorBlendMode>(blendMode)) {
        case ColorBlendMode::Multiply:
            // Strength fades the factor from 1 (no tint) to c: c = 0.2 at strength 50 gives 0.2 +
            // 0.8 * 0.5 = 0.6.
            matrix.m[i][i] = std::min(1.0f, c + (1.0f - c) * (1.0f - s));
            break;
        case ColorBlendMode::Additive:
            matrix.m[i][i] = 1.0f;
            matrix.m[4][i] = c * s;
            break;
        case ColorBlendMode::Alpha:
            // Together with the constant this mixes pixel and tint: a pixel of 0.4, c = 0.8 and s
            // = 0.25 give 0.3 + 0.2 = 0.5.
            matrix.m[i][i] = std::min(1.0f, 1.0f - s);
            matrix.m[4][i] = c * s;
            break;
        case ColorBlendMode::Brighten:
            // Strength plays no part here. A channel of 0.6 gives the factor 1.2, which brightens;
            // results above 1 are cut off when the matrix is applied.
            matrix.m[i][i] = c > 0.5f ? 2 * c : c;
            break;
        case ColorBlendMode::OpacityOnly:
            matrix.m[i][i] = 1.0f;
            break;
        }
    }
    return true;
}

void ApplyColorMatrix(const Gdiplus::ColorMatrix& matrix, unsigned char* pixels, int width, int height, int stride)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4)
        return;
    // Only the mixing terms among the four channels count; a constant row still allows tables,
    // since it adds to each channel by itself.
    bool separable = true;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (i != j && matrix.m[i][j] != 0.0f)
                separable = false;

    if (separable) {
        // Each output channel depends on its own input only: one table each.
        unsigned char table[4][256];
        // Costs 1024 conversions whatever the picture's size. With factor 0.5 and constant 0.2,
        // byte 100 maps to 50 + 51 = 101.
        for (int ch = 0; ch < 4; ++ch)
            for (int v = 0; v < 256; ++v)
                table[ch][v] = ToByte(static_cast<float>(v) / 255.0f * matrix.m[ch][ch] + matrix.m[4][ch]);
        for (int y = 0; y < height; ++y) {
            // Widened before multiplying, so that the offset of a late row does not overflow int.
            unsigned char* p = pixels + static_cast<ptrdiff_t>(y) * stride;
            for (int x = 0; x < width; ++x, p += 4)
                for (int ch = 0; ch < 4; ++ch)
                    p[kOffset[ch]] = table[ch][p[kOffset[ch]]];
        }
        return;
    }

    for (int y = 0; y < height; ++y) {
        unsigned char* p = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, p += 4) {
            float in[4], out[4];
            for (int ch = 0; ch < 4; ++ch)
                in[ch] = static_cast<float>(p[kOffset[ch]]) / 255.0f;
            Transform(matrix, in, out);
            for (int ch = 0; ch < 4; ++ch)
                p[kOffset[ch]] = ToByte(out[ch]);
        }
    }
}

void ApplyColorMatrixPremultiplied(const Gdiplus::ColorMatrix& matrix, unsigned char* pixels, int width, int height,
                                   int stride)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4)
        return;
    // Transparent pixels stay transparent black when the matrix adds no
    // alpha: they cost nothing, which matters on sparse bitmaps (lines over
    // a clear ground).
    const bool clearStaysClear = matrix.m[4][3] == 0;
    for (int y = 0; y < height; ++y) {
        unsigned char* p = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 0 && clearStaysClear) {
                // Colour bytes left over under zero alpha are cleared too, as premultiplied colour
                // may not exceed alpha.
                p[0] = p[1] = p[2] = 0;
                continue;
            }
            float in[4];
            // Zero alpha gets here only when the matrix adds alpha, and must not be divided by.
            // The cap handles colour bytes larger than their alpha.
            for (int ch = 0; ch < 3; ++ch)
                in[ch] = a == 0 ? 0.0f : std::min(1.0f, static_cast<float>(p[kOffset[ch]]) / static_cast<float>(a));
            in[3] = static_cast<float>(a) / 255.0f;
            float out[4];
            Transform(matrix, in, out);
            const unsigned char alpha = ToByte(out[3]);
            for (int ch = 0; ch < 3; ++ch) {
                // NaN is tested first because clamp would let it through. Clamping before the
                // multiplication by the already rounded alpha byte keeps each colour byte at or
                // below alpha.
                const float c = std::isnan(out[ch]) ? 0.0f : std::clamp(out[ch], 0.0f, 1.0f);
                p[kOffset[ch]] = static_cast<unsigned char>(c * static_cast<float>(alpha) + 0.5f);
            }
            p[3] = alpha;
        }
    }
}

bool CUtilities::BuildColorMatrix(int blendMode, Gdiplus::ARGB tint, int opacityPercent, int strengthPercent,
                                  Gdiplus::ColorMatrix& matrix)
{
    // The leading :: selects the free function; without it this member would call itself without
    // end.
    return ::BuildColorMatrix(blendMode, tint, opacityPercent, strengthPercent, matrix);
}
