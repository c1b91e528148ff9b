// Drawing SVG pictures into a graphics of the drawing library.
#include "render/SvgPicture.h"

#include "render/ColorMatrix.h"
#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/PixelConvert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

void CSvgPicture::CapRenderSize(int width, int height, int& bitmapWidth, int& bitmapHeight)
{
    bitmapWidth = std::max(1, width);
    bitmapHeight = std::max(1, height);
    const double w = bitmapWidth;
    const double h = bitmapHeight;
    const double reduce = std::min({1.0, MaxRenderSide / w, MaxRenderSide / h,
                                    std::sqrt(static_cast<double>(MaxRenderPixels) / (w * h))});
    if (reduce >= 1.0)
        return;
    // A hair above the exact product, so that rounding never loses a pixel.
    bitmapWidth = std::clamp(static_cast<int>(std::floor(w * reduce + 1e-6)), 1, MaxRenderSide);
    bitmapHeight = std::clamp(static_cast<int>(std::floor(h * reduce + 1e-6)), 1, MaxRenderSide);
    while (static_cast<long long>(bitmapWidth) * bitmapHeight > MaxRenderPixels) {
        if (bitmapWidth >= bitmapHeight)
            --bitmapWidth;
        else
            --bitmapHeight;
    }
}

void CSvgPicture::RenderRect(Gdiplus::Graphics& graphics, int width, int height, Gdiplus::ARGB tint, int blendMode,
                             double x, double y, double opacity)
{
    if (width <= 0 || height <= 0 || !std::isfinite(x) || !std::isfinite(y))
        return;

    // The bitmap is capped in size; a larger rectangle gets a reduced
    // rendering stretched over it.
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    CapRenderSize(width, height, bitmapWidth, bitmapHeight);

    // Rendered into our own buffer: straight alpha for the render pass and
    // the colour matrix, then premultiplied, so the drawing library draws it
    // as it stands (a premultiplied bitmap over caller memory is drawn 1:1
    // without conversion).
    const size_t count = static_cast<size_t>(bitmapWidth) * static_cast<size_t>(bitmapHeight);
    std::unique_ptr<uint32_t[]> buffer(new (std::nothrow) uint32_t[count]);
    if (!buffer)
        return;
    auto* pixels = reinterpret_cast<unsigned char*>(buffer.get());
    const int stride = bitmapWidth * 4;
    RenderToBuffer(pixels, bitmapWidth, bitmapHeight, stride);

    // Opacity in whole percent, as the colour matrix takes it.
    const double clamped = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
    const int opacityPercent = static_cast<int>(clamped * 100);
    Gdiplus::ColorMatrix matrix;
    if (!BuildColorMatrix(blendMode, tint, opacityPercent, 100, matrix))
        BuildColorMatrix(static_cast<int>(ColorBlendMode::OpacityOnly), tint, opacityPercent, 100, matrix);
    ApplyColorMatrix(matrix, pixels, bitmapWidth, bitmapHeight, stride);
    PremultiplyPixels(pixels, bitmapWidth, bitmapHeight, stride);

    Gdiplus::Bitmap bitmap(bitmapWidth, bitmapHeight, stride, Gdiplus::PixelFormat32bppPARGB, pixels);
    graphics.DrawImage(&bitmap,
                       Gdiplus::RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                      static_cast<float>(height)),
                       0, 0, static_cast<float>(bitmapWidth), static_cast<float>(bitmapHeight), Gdiplus::UnitPixel);
}
