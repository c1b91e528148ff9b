// What a city wall looks like: the body of its branches with the fill or
// texture, the roof rim and ridge and the two battlement edges, the thin
// outline while it is dragged or edited, the composite with its towers,
// and the SVG form.
#include "items/citywall/CityWallItem.h"

#include "items/base/ExportLayers.h"
#include "items/citywall/WallEdgeDrawing.h"
#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kFlatness = 0.25;
// Below this drawn width or height nothing is drawn.
constexpr double kMinExtent = 0.0001;
// The outline while dragged: this fraction of the wall's Size.
constexpr float kOutlineFraction = 0.15f;
constexpr Gdiplus::REAL kEdgeMiterLimit = 2.0f;

Gdiplus::REAL Real(double v)
{
    return static_cast<Gdiplus::REAL>(v);
}

}  // namespace

// --- Drawing ------------------------------------------------------------------------------------

void CCityWallItem::Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const CViewContext& context = m_viewContext;
    const bool inProgress = m_renderCacheSlot == nullptr;
    std::vector<int> widths = StartWidths();
    std::unique_ptr<GraphicsPath> lines = CItem::CopyPath(m_path.get());
    const RectF b = GetBounds(false);

    if (inProgress) {
        // The wall being drawn shows the stroke or the segment towards the
        // pointer with it; the branch under way takes the record's width.
        const GraphicsPath* stroke = GetStrokePath();
        if (stroke && stroke->GetPointCount() > 0) {
            lines->AddPath(stroke, true);
        } else if (m_drawPoint.X != -1 && m_drawPoint.Y != -1 && HasPosition()) {
            if (GetPointCount() == 1 && !widths.empty())
                widths.back() = m_properties.GetSize();
            const CToolSettings* settings = GetToolSettings();
            const CCityWallToolSettings fallback;
            BuildDrawingPath(graphics, lines.get(), settings ? *settings : fallback, false, PointF(-1, -1), zoom);
        }
    }
    Gdiplus::Matrix toDevice;
    toDevice.Scale(Real(zoom), Real(zoom));
    if (intoCache)
        toDevice.Translate(-b.X, -b.Y, Gdiplus::MatrixOrderAppend);
    lines->Transform(&toDevice);

    if (inProgress) {
        const CToolSettings* settings = GetToolSettings();
        const bool fixedShape = settings && settings->PenType == CToolSettings::kPenDragShape && settings->FixedSize;
        RectF extent(0, 0, 0, 0);
        if (HasPosition() || fixedShape)
            lines->GetBounds(&extent);
        m_drawnExtent = extent;
    }

    bool outlineOnly = quick && inProgress;
    if (!outlineOnly)
        outlineOnly = context.DrawsAsOutline(m_selected);
    lines->Flatten(nullptr, Real(kFlatness));

    const PointF offset = intoCache ? PointF(0, 0) : PointF(Real(b.X * zoom), Real(b.Y * zoom));
    DrawBody(graphics, *lines, widths, outlineOnly, offset, Gdiplus::SizeF(Real(b.Width * zoom), Real(b.Height * zoom)),
             zoom);

    if (context.ShowsShapePoints() && m_selected) {
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), Real(2 * zoom));
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        graphics->DrawPath(&pen, lines.get());
    }
}

void CCityWallItem::DrawBody(Gdiplus::Graphics* graphics, const GraphicsPath& lines, const std::vector<int>& widths,
                             bool outlineOnly, const PointF& offset, const Gdiplus::SizeF& size, double zoom)
{
    if (!(size.Width >= kMinExtent) || !(size.Height >= kMinExtent))
        return;
    GraphicsPath body(Gdiplus::FillModeAlternate);
    std::vector<WallFigure> figures;
    BuildBodyOutline(&lines, widths, zoom, &body, figures);

    if (outlineOnly) {
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), Real(m_properties.GetSize() * zoom * kOutlineFraction));
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
        graphics->DrawPath(&pen, &body);
        return;
    }

    OrderBranchesForPainting(figures);
    const CRoofProp roof = m_properties.GetRoof();
    Gdiplus::Pen roofPen(Gdiplus::Color(roof.GetColor()), Real(std::max(0, roof.GetSize()) * zoom));
    roofPen.SetLineJoin(Gdiplus::LineJoinMiter);
    roofPen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    const CTextureProp texture = m_properties.GetTexture();
    const bool textured = texture.GetShow() && m_textureLibrary;
    const CSolidFillStyle background{true, 100, m_properties.GetColor()};
    Gdiplus::SolidBrush brush{Gdiplus::Color(m_properties.GetColor())};
    for (WallFigure& figure : figures) {
        if (textured)
            DrawTexturedFill(graphics, m_textureLibrary, figure.centre.get(), nullptr, texture, figure.size * zoom,
                             texture.GetScale() / 100.0 * zoom, offset, size, background, m_viewContext.PreviewQuality,
                             false, 0, false, false);
        else
            graphics->FillPath(&brush, figure.outline.get());
        if (roof.GetShow()) {
            GraphicsPath rim(Gdiplus::FillModeAlternate);
            rim.AddPath(figure.outline.get(), false);
            MergePathFigures(&rim, ClipperLib::pftPositive, false, kFlatness);
            graphics->DrawPath(&roofPen, &rim);
            graphics->DrawPath(&roofPen, figure.centre.get());
        }
    }

    if (m_properties.GetInnerEdge().GetShow())
        DrawEdge(graphics, body, m_properties.GetInnerEdge(), false, offset, size, zoom);
    if (m_properties.GetOuterEdge().GetShow())
        DrawEdge(graphics, body, m_properties.GetOuterEdge(), true, offset, size, zoom);
}

void CCityWallItem::DrawEdge(Gdiplus::Graphics* graphics, const GraphicsPath& body, const CWallEdgeProp& edge,
                             bool outer, const PointF& offset, const Gdiplus::SizeF& size, double zoom)
{
    // The holes of a ring wall carry the inner edge, the outer borders the
    // outer one; a wall that encloses nothing has no inner edge.
    GraphicsPath line(Gdiplus::FillModeAlternate);
    SelectFiguresByNesting(&body, &line, outer ? NESTING_SOLIDS : NESTING_HOLES);
    if (line.GetPointCount() == 0)
        return;
    DrawWallEdge(graphics, line, edge, false, outer ? &kEdgeMiterLimit : nullptr, m_textureLibrary, offset, size,
                 m_viewContext.PreviewQuality, zoom);
}

// --- The composite and the towers -------------------------------------------------------------

void CCityWallItem::UpdateRenderCache(bool quick, const RectF& clip)
{
    if (m_renderCacheSlot)
        FitWidthLists();
    // The own picture is kept only once the composite is mended from it: a
    // composite made anew has the wall drawn straight into it, the pixels a
    // copy of the picture would give, and a wall as large as the town does
    // not hold its picture twice. Once wanted, the picture is drawn whole.
    if (m_renderCacheSlot && !*m_renderCacheSlot && m_renderCacheSlot2) {
        if (CompositeFitsBounds())
            DrawOwnPicture(quick, RectF(0, 0, 0, 0));
        RebuildComposite(quick, wxString(), false, clip);
        return;
    }
    DrawOwnPicture(quick, clip);
    RebuildComposite(quick, wxString(), false, clip);
}

namespace {

// Whether a picture drawn with its top left corner at the map point drawn
// fits bounds of that corner and size.
bool PictureFits(const Gdiplus::Bitmap* picture, const PointF& drawn, const RectF& bounds)
{
    return picture && drawn.X == bounds.X && drawn.Y == bounds.Y &&
           double(picture->GetWidth()) == std::ceil(double(bounds.Width)) &&
           double(picture->GetHeight()) == std::ceil(double(bounds.Height));
}

}  // namespace

void CCityWallItem::DrawOwnPicture(bool quick, const RectF& clip)
{
    if (!m_renderCacheSlot)
        return;
    const RectF b = GetBounds(false);
    // A picture drawn for other bounds is drawn whole: mended within the
    // clip alone, the rest of it would stay where the old bounds had it.
    CItem::UpdateRenderCache(quick, PictureFits(*m_renderCacheSlot, m_ownDrawnAt, b) ? clip : RectF(0, 0, 0, 0));
    m_ownDrawnAt = *m_renderCacheSlot ? PointF(b.X, b.Y) : kNotDrawn;
}

bool CCityWallItem::CompositeFitsBounds()
{
    return m_renderCacheSlot2 && PictureFits(*m_renderCacheSlot2, m_compositeDrawnAt, GetBounds(false));
}

void CCityWallItem::RebuildComposite(bool flag, const wxString&, bool, const RectF& area)
{
    if (!m_renderCacheSlot || !m_renderCacheSlot2)
        return;
    const RectF b = GetBounds(false);
    const double width = std::ceil(double(b.Width));
    const double height = std::ceil(double(b.Height));
    Gdiplus::Bitmap*& composite = *m_renderCacheSlot2;
    const bool kept = CompositeFitsBounds();
    if (!kept) {
        delete composite;
        composite = nullptr;
        if (!Gdiplus::Bitmap::IsAllocatable(width, height))
            return;
        auto created = std::make_unique<Gdiplus::Bitmap>(static_cast<int>(width), static_cast<int>(height),
                                                         Gdiplus::PixelFormat32bppPARGB);
        if (created->GetLastStatus() != Gdiplus::Ok)
            return;
        composite = created.release();
    }
    // A new composite without the own picture: the wall straight into it,
    // as the picture is drawn (see UpdateRenderCache).
    const bool drawnStraight = !kept && !*m_renderCacheSlot;
    if (drawnStraight) {
        Gdiplus::Graphics wall(composite);
        SetGraphicsQuality(&wall, m_viewContext.PreviewQuality);
        wall.SetClip(RectF(0, 0, Real(width), Real(height)), Gdiplus::CombineModeReplace);
        Draw(&wall, flag, true, 1.0);
    } else if (!PictureFits(*m_renderCacheSlot, m_ownDrawnAt, b)) {
        // None yet, or drawn for the bounds before a tower came, went or
        // moved: the wall's outline lies elsewhere in it.
        DrawOwnPicture(flag, RectF(0, 0, 0, 0));
    }
    m_compositeDrawnAt = PointF(b.X, b.Y);

    Gdiplus::Graphics graphics(composite);
    SetGraphicsQuality(&graphics, m_viewContext.PreviewQuality);
    if (kept && area.Width > 0 && area.Height > 0) {
        const double x = std::floor(double(area.X));
        const double y = std::floor(double(area.Y));
        const double right = std::ceil(double(area.X) + area.Width);
        const double bottom = std::ceil(double(area.Y) + area.Height);
        graphics.SetClip(RectF(Real(x - b.X), Real(y - b.Y), Real(right - x), Real(bottom - y)),
                         Gdiplus::CombineModeReplace);
    }
    if (!drawnStraight)
        graphics.Clear(Gdiplus::Color(0x00FFFFFF));
    if (Gdiplus::Bitmap* own = drawnStraight ? nullptr : *m_renderCacheSlot) {
        const Gdiplus::REAL w = Real(own->GetWidth());
        const Gdiplus::REAL h = Real(own->GetHeight());
        graphics.DrawImage(own, RectF(0, 0, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
    }
    graphics.TranslateTransform(-b.X, -b.Y);
    for (CItem* tower : Towers())
        if (tower)
            tower->DrawCached(&graphics);
}

bool CCityWallItem::DrawChildren(Gdiplus::Graphics* graphics, LayerMask layerMask, bool, bool selectedOnly,
                                 double zoom)
{
    if (!graphics || !HasLayer(layerMask, EXPORT_LAYER_WALL_TOWERS))
        return false;
    bool drawn = false;
    for (CItem* tower : Towers()) {
        if (!tower || !tower->IsShown() || (selectedOnly && !tower->IsSelected()))
            continue;
        tower->Draw(graphics, false, false, zoom);
        drawn = true;
    }
    return drawn;
}

bool CCityWallItem::WriteChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool, bool selectedOnly, double scale)
{
    if (!HasLayer(layerMask, EXPORT_LAYER_WALL_TOWERS))
        return false;
    bool written = false;
    for (CItem* tower : Towers()) {
        if (!tower || !tower->IsShown() || (selectedOnly && !tower->IsSelected()))
            continue;
        tower->WriteSvg(svg, scale);
        written = true;
    }
    return written;
}

// --- SVG ------------------------------------------------------------------------------------------

void CCityWallItem::WriteSvg(CSVGWriter& svg, double scale)
{
    Gdiplus::Pen pen(Gdiplus::Color(m_properties.GetColor()), 1.0f);
    pen.SetDashStyle(Gdiplus::DashStyleSolid);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    Gdiplus::Matrix toScale;
    toScale.Scale(Real(scale), Real(scale));
    FigureList figures = SplitFigures(m_path.get());
    for (size_t i = 0; i < figures.size(); ++i) {
        pen.SetWidth(static_cast<Gdiplus::REAL>(WidthAt(0, i) * static_cast<float>(scale)));
        figures[i]->Transform(&toScale);
        svg.WriteStrokedPath(&pen, figures[i].get());
    }
}
