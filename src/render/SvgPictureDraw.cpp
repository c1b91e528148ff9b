// Drawing SVG pictures into a graphics of the drawing library.
#include "render/SvgPicture.h"

#include "render/ColorMatrix.h"
#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/PixelConvert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void CSvgPicture::CapRenderSize(int width, int height, int& bitmapWidth, int& bitmapHeight)
{
    using Gdiplus::Bitmap;
    bitmapWidth = std::max(1, width);
    bitmapHeight = std::max(1, height);
    const double w = bitmapWidth;
    const double h = bitmapHeight;
    const double reduce = std::min({1.0, Bitmap::kMaxEdge / w, Bitmap::kMaxEdge / h,
                                    std::sqrt(static_cast<double>(Bitmap::kMaxPixels) / (w * h))});
    if (reduce >= 1.0)
        return;
    // A hair above the exact product, so that rounding never loses a pixel.
    bitmapWidth = std::clamp(static_cast<int>(std::floor(w * reduce + 1e-6)), 1, int(Bitmap::kMaxEdge));
    bitmapHeight = std::clamp(static_cast<int>(std::floor(h * reduce + 1e-6)), 1, int(Bitmap::kMaxEdge));
    while (!Bitmap::IsAllocatable(bitmapWidth, bitmapHeight)) {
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

    // Rendered into the pixels of one of our bitmaps: straight alpha for the
    // render pass and the colour matrix, then premultiplied, so the drawing
    // library draws it as it stands.
    Gdiplus::Bitmap bitmap(bitmapWidth, bitmapHeight, Gdiplus::PixelFormat32bppPARGB);
    unsigned char* pixels = bitmap.GetOwnedScan0();
    if (!pixels)
        return;
    const int stride = bitmap.GetOwnedStride();
    RenderToBuffer(pixels, bitmapWidth, bitmapHeight, stride);

    // Opacity in whole percent, as the colour matrix takes it.
    const double clamped = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
    const int opacityPercent = static_cast<int>(clamped * 100);
    Gdiplus::ColorMatrix matrix;
    if (!BuildColorMatrix(blendMode, tint, opacityPercent, 100, matrix))
        BuildColorMatrix(static_cast<int>(ColorBlendMode::OpacityOnly), tint, opacityPercent, 100, matrix);
    ApplyColorMatrix(matrix, pixels, bitmapWidth, bitmapHeight, stride);
    PremultiplyPixels(pixels, bitmapWidth, bitmapHeight, stride);

    graphics.DrawImage(&bitmap,
                       Gdiplus::RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                      static_cast<float>(height)),
                       0, 0, static_cast<float>(bitmapWidth), static_cast<float>(bitmapHeight), Gdiplus::UnitPixel);
}
