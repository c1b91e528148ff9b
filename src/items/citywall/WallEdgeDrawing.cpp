#include "items/citywall/WallEdgeDrawing.h"

#include "items/citywall/CityWallProperties.h"
#include "render/Utilities.h"

#include <clipper.hpp>

#include <algorithm>

using Gdiplus::GraphicsPath;

namespace {

constexpr double kFlatness = 0.25;
// The odd battlement figures are shaded with this.
constexpr uint32_t kBattlementShade = 0x64000000;
constexpr Gdiplus::REAL kEdgeMiterLimit = 2.0f;
// The battlement figures' points come every unit or so along the edge,
// rounded to a hundredth; those lying this near a straight run of them (in
// device units) are left out before the figures are filled and outlined.
constexpr double kStraightRunTolerance = 0.01;

Gdiplus::REAL Real(double v)
{
    return static_cast<Gdiplus::REAL>(v);
}

// The band's outline with figures of path (stroked width wide, flat ends,
// miter joins, the miter limit when given) united.
void BandOutline(GraphicsPath& path, double width, const Gdiplus::REAL* miterLimit)
{
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFF0000), Real(width));
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    if (miterLimit)
        pen.SetMiterLimit(*miterLimit);
    CUtilities::BuildStrokeOutline(&path, &pen, false, kFlatness);
    CUtilities::MergePathFigures(&path, ClipperLib::pftPositive, false, kFlatness);
}

}  // namespace

void DrawWallEdge(Gdiplus::Graphics* graphics, const GraphicsPath& line, const CWallEdgeProp& edge,
                  bool outlineAlways, const Gdiplus::REAL* simpleMiterLimit, CPictureLibrary* textures,
                  const Gdiplus::PointF& offset, const Gdiplus::SizeF& size, int quality, double zoom)
{
    if (!graphics || line.GetPointCount() == 0)
        return;
    const double width = std::max(0, edge.GetSize()) * zoom;
    Gdiplus::Pen pen(Gdiplus::Color(edge.GetColor()), Real(width));
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetMiterLimit(kEdgeMiterLimit);
    graphics->DrawPath(&pen, &line);

    const CTextureProp texture = edge.GetTexture();
    if (texture.GetShow() && textures)
        CUtilities::DrawTexturedFill(graphics, textures, &line, nullptr, texture, width,
                                     texture.GetScale() / 100.0 * zoom, offset, size,
                                     CSolidFillStyle{true, 100, edge.GetColor()}, quality, false, 0, false, false);

    const int style = edge.GetStyle();
    const bool outlined = outlineAlways || edge.GetShowOutline();
    Gdiplus::Pen outlinePen(Gdiplus::Color(edge.GetOutlineColor()), Real(2 * zoom));
    if (style >= CCityWallProperties::kEdgeWide && style <= CCityWallProperties::kEdgeMix) {
        GraphicsPath battlements(Gdiplus::FillModeAlternate);
        CUtilities::StrokePathToFigures(&line, style, &battlements, width);
        CUtilities::DropPointsOnStraightRuns(&battlements, kStraightRunTolerance);
        Gdiplus::SolidBrush shade{Gdiplus::Color(kBattlementShade)};
        Gdiplus::GraphicsPathIterator pieces(&battlements);
        GraphicsPath piece(Gdiplus::FillModeAlternate);
        Gdiplus::BOOL closed = FALSE;
        for (int k = 0;; ++k) {
            piece.Reset();
            if (pieces.NextSubpath(&piece, &closed) <= 0)
                break;
            if (k % 2 == 0)
                graphics->FillPath(&shade, &piece);
        }
        if (outlined)
            graphics->DrawPath(&outlinePen, &battlements);
    } else if (style == CCityWallProperties::kEdgeSimple && outlined) {
        GraphicsPath band(Gdiplus::FillModeAlternate);
        band.AddPath(&line, false);
        BandOutline(band, width, simpleMiterLimit);
        graphics->DrawPath(&outlinePen, &band);
    }
}
