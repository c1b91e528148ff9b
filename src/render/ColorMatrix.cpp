#include "render/ColorMatrix.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

unsigned char ToByte(float v)
{
    if (!(v > 0))
        return 0;
    if (v >= 1)
        return 255;
    return static_cast<unsigned char>(v * 255.0f + 0.5f);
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
            matrix.m[i][i] = std::min(1.0f, c + (1.0f - c) * (1.0f - s));
            break;
        case ColorBlendMode::Additive:
            matrix.m[i][i] = 1.0f;
            matrix.m[4][i] = c * s;
            break;
        case ColorBlendMode::Alpha:
            matrix.m[i][i] = std::min(1.0f, 1.0f - s);
            matrix.m[4][i] = c * s;
            break;
        case ColorBlendMode::Brighten:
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
    // Byte offsets of red, green, blue and alpha within a pixel.
    static const int kOffset[4] = {2, 1, 0, 3};

    bool separable = true;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (i != j && matrix.m[i][j] != 0.0f)
                separable = false;

    if (separable) {
        // Each output channel depends on its own input only: one table each.
        unsigned char table[4][256];
        for (int ch = 0; ch < 4; ++ch)
            for (int v = 0; v < 256; ++v)
                table[ch][v] = ToByte(static_cast<float>(v) / 255.0f * matrix.m[ch][ch] + matrix.m[4][ch]);
        for (int y = 0; y < height; ++y) {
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
            float in[4];
            for (int ch = 0; ch < 4; ++ch)
                in[ch] = static_cast<float>(p[kOffset[ch]]) / 255.0f;
            for (int j = 0; j < 4; ++j) {
                float v = matrix.m[4][j];
                for (int i = 0; i < 4; ++i)
                    v += in[i] * matrix.m[i][j];
                p[kOffset[j]] = ToByte(v);
            }
        }
    }
}
