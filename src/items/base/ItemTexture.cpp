// Picture fills of the item base: texture fills of paths and regions and
// picture files drawn within a clip path.
#include "items/base/Item.h"

#include "records/PropertyValues.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "render/gdiplus/PixelConvert.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Gdiplus;

namespace {

constexpr double kSqrt2 = 1.4142135623730951;

// The colour the picture is tinted with: the texture's own colour, or opaque
// black when tinting is off. The blend mode always applies.
ARGB TintColour(bool tint, const CTextureProp& texture)
{
    return tint ? ARGB(texture.GetColor()) : ARGB(0xFF000000u);
}

// The side of the square that covers a shape of that size (in drawing
// units) at any angle: its larger side times sqrt(2). 0 for a shape without
// a usable size.
double DiagonalSquare(double width, double height)
{
    const double side = std::max(double(float(width * kSqrt2)), double(float(height * kSqrt2)));
    return std::isfinite(side) && side > 0 ? side : 0;
}

// A tile side in whole pixels, 0 when the size is not a number or below one
// pixel.
int TileSide(double side)
{
    return std::isfinite(side) && side >= 1 ? static_cast<int>(std::min(side, double(CItem::kMaxTextureTile))) : 0;
}

// A brush of the tile of the whole picture scaled by k (the picture keeps
// it for the next shape). A side is cut (keeping the picture's top-left part
// at the same scale) to the larger of the covering square and the picture's
// own size, and to kMaxTextureTile: a tile never costs more than the shape
// or the picture itself. Null when no bitmap can be made.
std::unique_ptr<TextureBrush> WholePictureBrush(CPicture& picture, double k, double square, ARGB tint, int blendMode,
                                                double opacity, int quality)
{
    const double width = double(float(picture.GetWidth() * k));
    const double height = double(float(picture.GetHeight() * k));
    const int tw = TileSide(std::min(width, std::max(square, picture.GetWidth())));
    const int th = TileSide(std::min(height, std::max(square, picture.GetHeight())));
    if (tw == 0 || th == 0)
        return nullptr;
    if (width < tw + 1 && height < th + 1)
        return picture.MakeTileBrush(tw, th, tw, th, tint, blendMode, opacity, quality);
    return picture.MakeTileBrush(tw, th, width, height, tint, blendMode, opacity, quality);
}

// The texture's picture from the library (any art set), loaded. Null
// without a library; null after paintHint(the broken-link icon's name) when
// the library has no such picture.
template <class PaintHint>
CPicture* FindTexture(CPictureLibrary* library, const CTextureProp& texture, PaintHint paintHint)
{
    if (!library)
        return nullptr;
    CPicture* picture = nullptr;
    if (!library->Lookup(texture.GetName(), texture.GetFolder(), wxString(), picture) || !picture) {
        paintHint(CUtilities::MissingImageHintIcon);
        return nullptr;
    }
    return picture;
}

}  // namespace

void CItem::FillWithTexture(bool tint, CPictureLibrary* library, const PointF& origin, const CTextureProp& texture,
                            Graphics* g, double scale, SizeF area, GraphicsPath* path, bool pivotOnPath)
{
    CPicture* picture = FindTexture(library, texture, [&](const wxString& hint) {
        CUtilities::DrawMissingImageHintInPath(g, hint, path);
    });
    if (!picture || !g || !path)
        return;

    const double k = texture.GetScale() / 100.0 * scale;
    const double opacity = texture.GetOpacity() / 100.0;
    const ARGB tintColour = TintColour(tint, texture);
    const int blendMode = texture.GetColorBlendMode();
    const int quality = m_viewContext.PreviewQuality;
    const float pw = float(picture->GetWidth());
    const float ph = float(picture->GetHeight());

    // The single tile: the picture already covers the shape's diagonal
    // square, so only that square of it is drawn.
    const float dw = float(area.Width * kSqrt2);
    const float dh = float(area.Height * kSqrt2);
    std::unique_ptr<TextureBrush> brush;
    if (texture.GetAngle() == 0 && dw <= pw * k && dh <= ph * k) {
        const double side = std::min(double(std::max(dw, dh)), double(kMaxTextureTile));
        const int n = TileSide(side);
        if (n == 0 || !(k > 0))
            return;
        Bitmap tile(n, n, PixelFormat32bppPARGB);
        if (tile.GetLastStatus() != Ok || !tile.GetNative())
            return;
        {
            Graphics graphics(&tile);
            CUtilities::SetGraphicsQuality(&graphics, quality);
            graphics.SetClip(RectF(0, 0, REAL(n), REAL(n)));
            picture->DrawSourceRect(graphics, tintColour, blendMode, side, side, side / k, side / k, opacity);
        }
        brush = RepeatingBrush(tile);
    } else {
        brush = WholePictureBrush(*picture, k, DiagonalSquare(area.Width, area.Height), tintColour, blendMode, opacity,
                                  quality);
    }
    if (!brush)
        return;
    PointF centre;
    RectF bounds;
    if (pivotOnPath) {
        centre = GetCenter(path);
        path->GetBounds(&bounds);
    } else {
        centre = GetCenter(nullptr);
        bounds = GetBounds(true);
    }
    const REAL dx = centre.X - bounds.X;
    const REAL dy = centre.Y - bounds.Y;
    Matrix matrix;
    matrix.Translate(dx, dy, MatrixOrderPrepend);
    matrix.Rotate(REAL(texture.GetAngle()), MatrixOrderPrepend);
    matrix.Translate(-dx, -dy, MatrixOrderPrepend);
    matrix.Translate(origin.X, origin.Y, MatrixOrderPrepend);
    brush->SetTransform(&matrix);
    g->FillPath(brush.get(), path);
}

void CItem::FillRegionWithTexture(bool tint, CPictureLibrary* library, const PointF& origin,
                                  const CTextureProp& texture, Graphics* g, double scale, Region* region)
{
    CPicture* picture = FindTexture(library, texture, [&](const wxString& hint) {
        CUtilities::DrawMissingImageHintInRegion(g, hint, region);
    });
    if (!picture || !g || !region)
        return;
    RectF bounds;
    if (region->GetBounds(&bounds, g) != Ok)
        return;
    const double s = texture.GetScale() / 100.0 * scale;
    std::unique_ptr<TextureBrush> brush =
        WholePictureBrush(*picture, s, DiagonalSquare(bounds.Width, bounds.Height), TintColour(tint, texture),
                          texture.GetColorBlendMode(), texture.GetOpacity() / 100.0, m_viewContext.PreviewQuality);
    if (!brush)
        return;
    brush->TranslateTransform(-origin.X, -origin.Y);
    g->FillRegion(brush.get(), region);
}

void CItem::DrawPictureFileClipped(int opacityPercent, const wxString& file, const PointF& position, Graphics* g,
                                   GraphicsPath* clip, double scale)
{
    if (!g || !clip)
        return;
    Bitmap image(file.ToStdWstring());
    if (image.GetLastStatus() != Ok || !image.GetNative() || image.GetWidth() == 0 || image.GetHeight() == 0) {
        CUtilities::DrawMissingImageHintInPath(g, CUtilities::MissingImageHintIcon, clip);
        return;
    }
    const int width = static_cast<int>(image.GetWidth());
    const int height = static_cast<int>(image.GetHeight());
    // A premultiplied copy faded to the opacity, which the layer draws
    // scaled without fading its edges.
    Bitmap faded(width, height, PixelFormat32bppPARGB);
    unsigned char* pixels = faded.GetOwnedScan0();
    if (!pixels || !ReadStraightPixels(image, Rect(0, 0, width, height), pixels, faded.GetOwnedStride()))
        return;
    PremultiplyPixels(pixels, width, height, faded.GetOwnedStride());
    const int opacity = std::clamp(opacityPercent, 0, 100);
    CUtilities::ApplyBitmapOpacity(&faded, (opacity * 255 + 50) / 100, 0, 0, 0, 0);
    const RectF dest(position.X, position.Y, REAL(double(width) * scale), REAL(double(height) * scale));
    const GraphicsState saved = g->Save();
    g->SetClip(clip, CombineModeIntersect);
    g->DrawImage(&faded, dest, 0, 0, REAL(width), REAL(height), UnitPixel);
    g->Restore(saved);
}
