// Blurred shadows along outlines and soft-edge masks of CUtilities.
#include "render/Utilities.h"
#include "render/PathCombine.h"
#include "render/SoftEdge.h"

#include "render/UtilitiesDetail.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Gdiplus;

namespace {

constexpr double kBandFlatness = 0.25;

// The pen whose width, caps and join choose the band of BuildStrokeOutline;
// its colour is never drawn.
std::unique_ptr<Pen> NewBandPen(double width)
{
    auto pen = std::make_unique<Pen>(Color(0xFFFF0000), static_cast<REAL>(width), UnitWorld);
    pen->SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    pen->SetLineJoin(LineJoinRound);
    return pen;
}

}  // namespace

void CUtilities::DrawShadow(Graphics* graphics, const GraphicsPath* path, const GraphicsPath* clipPath,
                            const CShadowStyle& shadow, int mode, const PointF& position, const SizeF& size,
                            double zoom, bool clipToView, const PointF& origin, bool doubleSpread, bool merge)
{
    const double s = shadow.size;
    const double z = zoom;
    if (!graphics || !path || !(s > 0) || !(z > 0) || !std::isfinite(z))
        return;
    const bool outer = mode == ShadowOuter;

    // The area to cover, grown for an outer shadow, and scaled.
    double x = position.X, y = position.Y, w = size.Width, h = size.Height;
    if (outer) {
        const double grow = doubleSpread ? 2 * s : s;
        x -= grow;
        y -= grow;
        w += 2 * grow;
        h += 2 * grow;
    }
    RectF clipBounds;
    graphics->GetClipBounds(&clipBounds);
    const REAL X = static_cast<REAL>(x * z), Y = static_cast<REAL>(y * z);
    const REAL W = static_cast<REAL>(w * z), H = static_cast<REAL>(h * z);

    // With clip to view a scaled area wider than the view is cut to it.
    REAL ox = 0, oy = 0;
    if (clipToView && !(outer && doubleSpread) && W > clipBounds.Width) {
        ox = clipBounds.X - X;
        oy = clipBounds.Y - Y;
    }
    std::unique_ptr<GraphicsPath> band(path->Clone());
    if (!band)
        return;
    REAL extentWidth = W, extentHeight = H;
    if (clipToView) {
        band->Transform(std::make_unique<Matrix>(1.0f, 0.0f, 0.0f, 1.0f, -origin.X, -origin.Y).get());
        if (!(clipBounds.Width > W)) {
            extentWidth = clipBounds.Width;
            extentHeight = clipBounds.Height;
        }
    } else {
        band->Transform(std::make_unique<Matrix>(1.0f, 0.0f, 0.0f, 1.0f, -X, -Y).get());
    }

    // The outline widened to a band s wide (at the scale), half on each side.
    const std::unique_ptr<Pen> pen = NewBandPen(s * z);
    BuildStrokeOutline(band.get(), pen.get(), merge, kBandFlatness);

    const double margin = s * 0.25 * z;
    const double bitmapWidth = std::floor(s * 0.5 * z + extentWidth);
    const double bitmapHeight = std::floor(s * 0.5 * z + extentHeight);
    // Shadows larger than the layer's size guard are not drawn.
    if (!Bitmap::IsAllocatable(bitmapWidth, bitmapHeight) || !(extentWidth > 0) || !(extentHeight > 0))
        return;
    Bitmap bitmap(static_cast<INT>(bitmapWidth), static_cast<INT>(bitmapHeight), PixelFormat32bppPARGB);
    if (!bitmap.GetNative())
        return;
    {
        Graphics g(&bitmap);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        g.TranslateTransform(static_cast<REAL>(margin) - ox, static_cast<REAL>(margin) - oy);
        const int alpha = std::clamp(shadow.opacity * 255 / 100, 0, 255);
        SolidBrush brush(Color(static_cast<BYTE>(alpha), 0, 0, 0));
        g.FillPath(&brush, band.get());
    }
    const Color colour(shadow.color);
    BlurAlpha(&bitmap, static_cast<int>(std::floor(s * 0.5 * z)), colour.GetR(), colour.GetG(), colour.GetB(), true);

    REAL dx = X + ox, dy = Y + oy;
    if (outer && clipToView && doubleSpread)
        dx = dy = 0;

    // The clip path keeps the shadow out of the item (outer) or in it
    // (inner). The library combines path clips badly, so the new clip is
    // worked out here, from the current clip's bounds, and set as a whole.
    GraphicsState saved = 0;
    if (clipPath) {
        saved = graphics->Save();
        GraphicsPath view;
        view.AddRectangle(clipBounds);
        const std::unique_ptr<GraphicsPath> clip =
            CombinePaths(view, *clipPath, outer ? ClipperLib::ctDifference : ClipperLib::ctIntersection);
        graphics->SetClip(clip.get(), CombineModeReplace);
    }
    graphics->DrawImage(&bitmap, RectF(dx, dy, extentWidth, extentHeight), static_cast<REAL>(margin),
                        static_cast<REAL>(margin), extentWidth, extentHeight, UnitPixel);
    if (clipPath)
        graphics->Restore(saved);
}

void CUtilities::ApplySoftEdge(Graphics* graphics, Bitmap* mask, const GraphicsPath* path, bool local,
                               const PointF& offset, double spread)
{
    if (!graphics || !path || !std::isfinite(spread))
        return;
    const double d = std::max(0.0, spread);  // a negative spread counts as none
    std::unique_ptr<GraphicsPath> area(path->Clone());
    if (!area)
        return;
    if (!local) {
        const Matrix move(1, 0, 0, 1, -offset.X, -offset.Y);
        area->Transform(&move);
    }
    // The band along the outline, spread / 2 wide: the area loses a quarter
    // of the spread all round. An area no wider than the band loses all.
    const std::unique_ptr<Pen> pen = NewBandPen(d * 0.5);
    if (!UtilitiesDetail::BandCoversMergedFigures(*area, *pen)) {
        const std::unique_ptr<GraphicsPath> band = UtilitiesDetail::BandToTake(*area, *pen, kBandFlatness);
        const std::unique_ptr<GraphicsPath> inside = CombinePaths(*area, *band, ClipperLib::ctDifference);
        if (inside->GetPointCount() > 0) {
            SolidBrush black(Color(0xFF000000));
            graphics->FillPath(&black, inside.get());
        }
    }
    BlurAlpha(mask, static_cast<int>(std::floor(d * 0.5)), 255, 255, 255, false);
}

bool SoftEdgePaintsNothing(const GraphicsPath& path, double spread)
{
    if (!std::isfinite(spread))
        return false;
    const std::unique_ptr<Pen> pen = NewBandPen(std::max(0.0, spread) * 0.5);
    return UtilitiesDetail::BandCoversMergedFigures(path, *pen);
}
