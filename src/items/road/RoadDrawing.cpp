// What a road looks like: the body of its branches, the picture in the view
// and the cache, the preview while it is drawn, the kept branch outlines
// of the hit tests and the SVG form.
#include "items/road/RoadItem.h"

#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr uint32_t kWorkPenColor = 0xFFFF0000;
constexpr double kFlatness = 0.25;

// A colour's alpha scaled by an opacity (percent, kept within 0 to 100).
uint32_t WithOpacity(uint32_t color, int opacity)
{
    // The colour's own alpha byte is dropped, not multiplied in. The division is in whole numbers:
    // 50 percent gives 50 * 255 / 100 = 127, so 0xFFFF0000 becomes 0x7FFF0000.
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(opacity, 0, 100) * 255 / 100);
    return (alpha << 24) | (color & 0x00FFFFFFu);
}

std::unique_ptr<Gdiplus::Pen> MakePen(uint32_t color, double width, Gdiplus::LineCap cap, Gdiplus::DashCap dashCap,
                                      int style)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(color), static_cast<Gdiplus::REAL>(width));
    pen->SetLineCap(cap, cap, dashCap);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    pen->SetDashStyle(line_pen::KnownDashStyle(style));
    return pen;
}

// Scale by the zoom, then (for the cache) the move by minus the origin.
void SetToDevice(Gdiplus::Matrix& m, double zoom, const RectF* origin)
{
    m.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
    // Append order makes the move act after the scaling, so the origin is subtracted as given, not
    // multiplied by the zoom.
    if (origin)
        m.Translate(-origin->X, -origin->Y, Gdiplus::MatrixOrderAppend);
}

}  // namespace

// --- The body and the kept outlines ---------------------------------------------------------

void CRoadItem::BuildBody(const GraphicsPath& lines, GraphicsPath& body) const
{
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const bool dashed = line_pen::KnownDashStyle(fill.GetStyle()) != Gdiplus::DashStyleSolid;
    // The width of 1 is a placeholder; the loop sets each branch's width before the pen is used.
    const std::unique_ptr<Gdiplus::Pen> pen =
        MakePen(fill.GetColorWithOpacity(), 1.0, Gdiplus::LineCapRound, Gdiplus::DashCapRound, fill.GetStyle());
    FigureList figures = SplitFigures(&lines);
    // The figure's index is also the branch's index in the width list, so an empty figure is
    // skipped without renumbering those after it.
    for (size_t i = 0; i < figures.size(); ++i) {
        GraphicsPath& figure = *figures[i];
        if (figure.GetPointCount() == 0)
            continue;
        pen->SetWidth(static_cast<Gdiplus::REAL>(WidthAt(0, i)));
        // The dash builder appends to the body itself, whereas the solid outline replaces the
        // figure in place and is then added as figures of its own.
        if (dashed) {
            BuildFigureDashOutlines(&figure, pen.get(), &body);
        } else {
            BuildStrokeOutline(&figure, pen.get(), false, kFlatness);
            body.AddPath(&figure, false);
        }
    }
}

bool CRoadItem::BuildBranchOutline(size_t i, GraphicsPath& figure, const GraphicsPath*)
{
    // The fill's dash style is not consulted, so the gaps of a dashed road belong to the outline
    // too. The pen's colour has no effect on the shape.
    const std::unique_ptr<Gdiplus::Pen> pen =
        MakePen(kWorkPenColor, 1.0, Gdiplus::LineCapRound, Gdiplus::DashCapRound, 0);
    pen->SetWidth(static_cast<Gdiplus::REAL>(WidthAt(0, i)));
    BuildStrokeOutline(&figure, pen.get(), false, 0.25);
    return true;
}

// --- Drawing --------------------------------------------------------------------------------

void CRoadItem::Draw(Gdiplus::Graphics* graphics, bool skipTexture, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const CViewContext& context = m_viewContext;
    const RectF b = GetBounds(false);
    Gdiplus::Matrix toDevice;
    SetToDevice(toDevice, zoom, intoCache ? &b : nullptr);

    if (context.DrawsAsOutline(m_selected)) {
        // While edited: the centre lines only.
        std::unique_ptr<GraphicsPath> lines = CItem::CopyPath(m_path.get());
        // The path is scaled before it is stroked, so the pen stays 2 device units wide at every
        // zoom.
        lines->Transform(&toDevice);
        const std::unique_ptr<Gdiplus::Pen> pen =
            MakePen(0xFF000000, 2.0, Gdiplus::LineCapRound, Gdiplus::DashCapRound, 0);
        graphics->DrawPath(pen.get(), lines.get());
        return;
    }

    const CSolidFillProp fill = m_properties.GetSolidFill();
    const COutlineProp outline = m_properties.GetOutline();
    const COutlineProp centre = m_properties.GetCenterLine();
    const CTextureProp texture = m_properties.GetTexture();
    // Having no render cache slot is what marks the road as still being drawn. This decides both
    // the preview added to the lines and the update of m_drawnExtent.
    const bool inProgress = m_renderCacheSlot == nullptr;

    // The preview is added to a copy, so its points never enter m_path.
    std::unique_ptr<GraphicsPath> lines = CItem::CopyPath(m_path.get());
    if (inProgress) {
        // The road being drawn shows the stroke or the segment towards the
        // pointer with it.
        const GraphicsPath* stroke = GetStrokePath();
        if (stroke && stroke->GetPointCount() > 0) {
            // Connecting joins the stroke to the last figure. It therefore takes that branch's
            // width in BuildBody instead of counting as a further branch.
            lines->AddPath(stroke, true);
        } else if (m_drawPoint.X != -1 && m_drawPoint.Y != -1 && HasPosition()) {
            // Reached only when neither coordinate of the draw point is -1. An item without tool
            // settings falls back to a default record.
            const CToolSettings* settings = GetToolSettings();
            const CRoadToolSettings fallback;
            BuildDrawingPath(graphics, lines.get(), settings ? *settings : fallback, false, PointF(-1, -1), zoom);
        }
    }

    GraphicsPath body(Gdiplus::FillModeAlternate);
    // The body is built in map units and scaled afterwards, so branch widths grow with the zoom:
    // width 8 at zoom 2 is drawn 16 wide. The lines are transformed only after the body has been
    // made from them.
    BuildBody(*lines, body);
    body.Transform(&toDevice);
    lines->Transform(&toDevice);

    if (inProgress) {
        const CToolSettings* settings = GetToolSettings();
        const bool fixedShape =
            settings && settings->PenType == CToolSettings::kPenDragShape && settings->FixedSize;
        // Stays empty until the road has a position, except for a dragged shape of fixed size. The
        // extent is in device units and covers the centre lines, not the width of the band.
        RectF extent(0, 0, 0, 0);
        if (HasPosition() || fixedShape)
            lines->GetBounds(&extent);
        m_drawnExtent = extent;
    }
    // The corner of these bounds is passed on as the texture's position below.
    RectF drawn(0, 0, 0, 0);
    lines->GetBounds(&drawn);

    // A dashed body holds the outlines of its dashes, so it is only flattened and not merged. The
    // body is already in device units here, so the flatness of 0.25 does not vary with the zoom.
    const bool solid = line_pen::KnownDashStyle(fill.GetStyle()) == Gdiplus::DashStyleSolid;
    if (outline.GetShow() && body.GetPointCount() > 0) {
        // Crossing and joining branches have one outline.
        if (solid)
            CUtilities::MergePathFigures(&body, ClipperLib::pftNonZero, false, kFlatness);
        else
            body.Flatten(nullptr, static_cast<Gdiplus::REAL>(kFlatness));
    }
    // Without an outline the branch bodies are not merged and may overlap. The alternate mode set
    // at creation would leave a spot covered by two branches unfilled.
    if (!outline.GetShow())
        body.SetFillMode(Gdiplus::FillModeWinding);
    if (fill.GetShow()) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(WithOpacity(fill.GetColor(), fill.GetOpacity()))};
        graphics->FillPath(&brush, &body);
    }
    if (texture.GetShow() && !skipTexture && m_textureLibrary) {
        FillWithTexture(true, m_textureLibrary, PointF(drawn.X, drawn.Y), texture, graphics, zoom,
                        Gdiplus::SizeF(static_cast<Gdiplus::REAL>(b.Width * zoom),
                                       static_cast<Gdiplus::REAL>(b.Height * zoom)),
                        &body, false);
    }
    if (outline.GetShow()) {
        // The path is already scaled, so the pen must be scaled as well: size 3 at zoom 2 draws 6
        // wide. A negative size counts as 0.
        const std::unique_ptr<Gdiplus::Pen> pen =
            MakePen(WithOpacity(outline.GetColor(), outline.GetOpacity()), std::max(0, outline.GetSize()) * zoom,
                    Gdiplus::LineCapRound, Gdiplus::DashCapRound, outline.GetStyle());
        graphics->DrawPath(pen.get(), &body);
    }
    // Drawn last, so it lies over the fill, texture and outline. Flat caps end it exactly at the
    // path's ends, where round ones would reach half the pen's width further. While the road is
    // being drawn, it follows the preview too.
    if (centre.GetShow()) {
        const std::unique_ptr<Gdiplus::Pen> pen =
            MakePen(WithOpacity(centre.GetColor(), centre.GetOpacity()), std::max(0, centre.GetSize()) * zoom,
                    Gdiplus::LineCapFlat, Gdiplus::DashCapFlat, centre.GetStyle());
        graphics->DrawPath(pen.get(), lines.get());
    }
}

// --- SVG ------------------------------------------------------------------------------------------

void CRoadItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const std::unique_ptr<Gdiplus::Pen> pen =
        MakePen(WithOpacity(fill.GetColor(), fill.GetOpacity()), 1.0, Gdiplus::LineCapRound, Gdiplus::DashCapRound,
                fill.GetStyle());
    Gdiplus::Matrix toScale;
    SetToDevice(toScale, scale, nullptr);
    FigureList figures = SplitFigures(m_path.get());
    for (size_t i = 0; i < figures.size(); ++i) {
        // Width and figure are scaled by the same factor to keep their proportions: width 4 at
        // scale 2.5 is written 10 wide.
        pen->SetWidth(static_cast<Gdiplus::REAL>(WidthAt(0, i) * scale));
        figures[i]->Transform(&toScale);
        svg.WriteStrokedPath(pen.get(), figures[i].get());
    }
}
