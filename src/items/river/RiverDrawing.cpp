// What a river looks like: the tapered band of each branch, the outline
// path kept as its shore region, the picture in the view and the cache, the
// preview while it is drawn, the hit area and the SVG form.
#include "items/river/RiverItem.h"

#include "records/ToolId.h"
#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr uint32_t kWorkPenColor = 0xFFFF0000;
// Inner shorelines lie this far inside half the band's width.
constexpr int kInnerShoreInset = 3;
// A branch wider than this at its start shows its centre line with the
// inner shorelines.
constexpr int kCentreLineFrom = 14;

Gdiplus::DashStyle DashOf(int style)
{
    return (style >= Gdiplus::DashStyleSolid && style <= Gdiplus::DashStyleDashDotDot)
               ? static_cast<Gdiplus::DashStyle>(style)
               : Gdiplus::DashStyleSolid;
}

// A pen with round caps and join.
std::unique_ptr<Gdiplus::Pen> RoundPen(uint32_t color, double width, int dashStyle)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(color), static_cast<Gdiplus::REAL>(width));
    pen->SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    pen->SetDashStyle(DashOf(dashStyle));
    return pen;
}

int CapFor(bool onCoast)
{
    return onCoast ? CUtilities::TaperCapSquare : CUtilities::TaperCapRound;
}

// The union of the figures of a band path.
void MergeBands(GraphicsPath* path, double flatness)
{
    if (path->GetPointCount() > 0)
        CUtilities::MergePathFigures(path, ClipperLib::pftNonZero, false, flatness);
}

}  // namespace

// --- The coast --------------------------------------------------------------------------

CItem* CRiverItem::GetCoastParent() const
{
    return m_hasParent ? m_parent : nullptr;
}

void CRiverItem::TestCoast(CItem* parent, const GraphicsPath* baseFigure, bool& startOnCoast, bool& endOnCoast,
                           double& tolerance)
{
    startOnCoast = false;
    endOnCoast = false;
    tolerance = 1.0;
    if (!parent)
        return;
    tolerance = parent->GetStrokeWidth() + 2.0;
    const GraphicsPath* coast = parent->GetPath();
    if (!coast || coast->GetPointCount() == 0 || !baseFigure || baseFigure->GetPointCount() == 0)
        return;
    const std::vector<PointF> points = baseFigure->GetPoints();
    startOnCoast = HitTestPathOutline(coast, points.front(), tolerance);
    endOnCoast = HitTestPathOutline(coast, points.back(), tolerance);
}

// --- The outline path -----------------------------------------------------------------

void CRiverItem::RebuildOutline()
{
    m_branchOutlines.clear();
    m_outlinePath->Reset();
    CItem* parent = GetCoastParent();
    const COutlineProp outline = m_properties.GetOutline();
    const double h = outline.GetShow() ? outline.GetSize() * 0.5 : 0.0;
    const int fillStyle = m_properties.GetSolidFill().GetStyle();
    const std::unique_ptr<Gdiplus::Pen> pen = RoundPen(kWorkPenColor, 1.0, fillStyle);

    FigureList figures = SplitFigures(m_path.get());
    const FigureList baseFigures = SplitFigures(m_basePath.get());
    const size_t pairs = std::min(figures.size(), baseFigures.size());
    for (size_t i = 0; i < pairs; ++i) {
        GraphicsPath& band = *figures[i];
        // The water inside the banks: narrower than drawn by half the
        // outline and one unit more.
        const double w0 = std::max(1.0, SizeAt(i) - h - 1.0);
        const double w1 = std::max(1.0, EndSizeAt(i) - h - 1.0);
        if (fillStyle != 0) {
            pen->SetWidth(static_cast<Gdiplus::REAL>(w0));
            BuildStrokeOutline(&band, pen.get(), false, 0.25);
        } else {
            bool startOnCoast = false;
            bool endOnCoast = false;
            double tolerance = 1.0;
            TestCoast(parent, baseFigures[i].get(), startOnCoast, endOnCoast, tolerance);
            BuildTaperedOutline(&band, CapFor(startOnCoast), CapFor(endOnCoast), &m_mouthLines, w0, w1, tolerance);
        }
        m_outlinePath->AddPath(&band, false);
        m_branchOutlines.push_back(CItem::CopyPath(&band));
    }
    MergeBands(m_outlinePath.get(), 0.5);
    m_outlineDirty = false;
}

void CRiverItem::GetShoreRegion(GraphicsPath* out)
{
    if (!out || m_path->GetPointCount() == 0)
        return;
    if (m_outlineDirty)
        RebuildOutline();
    out->AddPath(m_outlinePath.get(), false);
}

void CRiverItem::AppendPathTo(GraphicsPath* out, bool)
{
    if (!out)
        return;
    const std::unique_ptr<Gdiplus::Pen> pen =
        RoundPen(kWorkPenColor, 1.0, m_properties.GetSolidFill().GetStyle());
    // The hit area is a band of the start width along each branch.
    std::vector<float> widths;
    const size_t figures = SplitFigures(m_path.get()).size();
    for (size_t i = 0; i < figures; ++i)
        widths.push_back(static_cast<float>(SizeAt(i)));
    WidenBranchesMerged(out, widths, pen.get());
}

// --- Drawing --------------------------------------------------------------------------------

void CRiverItem::Draw(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    m_mouthLines.clear();
    const CViewContext& context = m_viewContext;
    const bool editedShape = context.ToolId == TOOL_EDIT_SHAPE && m_selected;
    const bool docItem = m_renderCacheSlot != nullptr;

    if (context.Moving || editedShape) {
        // While dragged: the centre lines only.
        std::unique_ptr<GraphicsPath> lines = CItem::CopyPath(m_path.get());
        Gdiplus::Matrix toDevice;
        toDevice.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
        if (intoCache) {
            const RectF b = GetBounds(false);
            toDevice.Translate(-b.X, -b.Y, Gdiplus::MatrixOrderAppend);
        }
        lines->Transform(&toDevice);
        const std::unique_ptr<Gdiplus::Pen> pen = RoundPen(0xFF000000, 2.0, 0);
        graphics->DrawPath(pen.get(), lines.get());
    } else {
        CItem* parent = docItem ? GetCoastParent() : nullptr;
        std::vector<int> sizes = m_branchSizes;
        std::vector<int> endSizes = m_branchEndSizes;
        std::unique_ptr<GraphicsPath> drawing = CItem::CopyPath(m_path.get());

        if (!docItem) {
            // The river being drawn: the segment towards the mouse (or the
            // delta it would make there) is shown with it.
            const CRiverToolSettings& tool = GetRiverToolSettings();
            if (!endSizes.empty())
                endSizes.back() = m_properties.GetEndSize();
            const GraphicsPath* stroke = GetStrokePath();
            const bool strokeGoing = (m_drawPoint.X != -1 && m_drawPoint.Y != -1) || !m_strokePoints.empty();
            if (stroke && stroke->GetPointCount() > 0) {
                drawing->AddPath(stroke, true);
            } else if (strokeGoing && HasPosition()) {
                const int count = GetPointCount();
                PointF p = m_position;
                if (count == 1) {
                    if (!sizes.empty())
                        sizes.back() = m_properties.GetSize();
                } else {
                    drawing->GetLastPoint(&p);
                }
                const PointF s = m_drawPoint;
                const GraphicsPath* host = m_hostOutline.get();
                auto onHost = [&](const PointF& q) { return host && HitTestPathOutline(host, q, CoastReach()); };
                bool delta = false;
                if (tool.HasDelta() && host && s.X != -1 && s.Y != -1) {
                    auto dropLast = [&] {
                        if (!sizes.empty())
                            sizes.pop_back();
                        if (!endSizes.empty())
                            endSizes.pop_back();
                    };
                    if (count == 1 && onHost(p)) {
                        dropLast();
                        delta = BuildDelta(host, drawing.get(), nullptr, sizes, endSizes, s, p, true);
                    } else if (count == 1 && onHost(s)) {
                        dropLast();
                        delta = BuildDelta(host, drawing.get(), nullptr, sizes, endSizes, p, s, false);
                    } else if (count > 1 && onHost(s)) {
                        delta = BuildDelta(host, drawing.get(), nullptr, sizes, endSizes, p, s, false);
                    }
                }
                if (!delta)
                    BuildDrawingPath(graphics, drawing.get(), tool, false, p, zoom);
            }
            RectF extent(0, 0, 0, 0);
            if (HasPosition() || (tool.PenType == CToolSettings::kPenDragShape && tool.FixedSize))
                drawing->GetBounds(&extent);
            m_drawnExtent = extent;
        }

        const CSolidFillProp fill = m_properties.GetSolidFill();
        const COutlineProp outline = m_properties.GetOutline();
        const CTextureProp texture = m_properties.GetTexture();
        const bool solid = fill.GetStyle() == 0;
        const bool shorelines = m_properties.GetShowShorelines() && solid;
        const std::unique_ptr<Gdiplus::Pen> dashed = RoundPen(kWorkPenColor, 1.0, fill.GetStyle());

        GraphicsPath bands(Gdiplus::FillModeAlternate);
        GraphicsPath innerShores(Gdiplus::FillModeAlternate);
        GraphicsPath centreLines(Gdiplus::FillModeAlternate);
        FigureList figures = SplitFigures(drawing.get());
        const FigureList baseFigures = docItem ? SplitFigures(m_basePath.get()) : FigureList();
        const size_t count = docItem ? std::min(figures.size(), baseFigures.size()) : figures.size();
        auto entry = [](const std::vector<int>& list, size_t i, int fallback) {
            return i < list.size() ? list[i] : fallback;
        };
        for (size_t i = 0; i < count; ++i) {
            const GraphicsPath& figure = *figures[i];
            const int w0 = entry(sizes, i, m_properties.GetSize());
            const int w1 = entry(endSizes, i, m_properties.GetEndSize());
            std::unique_ptr<GraphicsPath> band = CItem::CopyPath(&figure);
            if (!solid) {
                // Dashed styles draw dashes of the start width.
                dashed->SetWidth(static_cast<Gdiplus::REAL>(w0));
                GraphicsPath dashes(Gdiplus::FillModeAlternate);
                BuildFigureDashOutlines(&figure, dashed.get(), &dashes);
                band = CItem::CopyPath(&dashes);
            } else {
                bool startOnCoast = false;
                bool endOnCoast = false;
                double tolerance = 1.0;
                TestCoast(parent, docItem ? baseFigures[i].get() : nullptr, startOnCoast, endOnCoast, tolerance);
                BuildTaperedOutline(band.get(), CapFor(startOnCoast), CapFor(endOnCoast), &m_mouthLines, w0, w1,
                                    tolerance);
            }
            bands.AddPath(band.get(), false);
            if (shorelines) {
                const int inner0 = w0 * 6 / 12 - kInnerShoreInset;
                const int inner1 = w1 * 6 / 12 - kInnerShoreInset;
                // A band too narrow for shorelines inside it gets none.
                if (inner0 > 0 && inner1 > 0) {
                    std::unique_ptr<GraphicsPath> inner = CItem::CopyPath(&figure);
                    BuildTaperedOutline(inner.get(), CUtilities::TaperCapRound, CUtilities::TaperCapRound, nullptr,
                                        inner0, inner1, 1.0);
                    innerShores.AddPath(inner.get(), false);
                }
                if (w0 > kCentreLineFrom)
                    centreLines.AddPath(&figure, false);
            }
        }

        const RectF b = GetBounds(false);
        Gdiplus::Matrix toDevice;
        toDevice.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
        if (intoCache)
            toDevice.Translate(-b.X, -b.Y, Gdiplus::MatrixOrderAppend);
        for (GraphicsPath* path : {&innerShores, &bands, &centreLines, drawing.get()})
            path->Transform(&toDevice);
        RectF r(0, 0, 0, 0);
        drawing->GetBounds(&r);
        if (outline.GetShow())
            MergeBands(&bands, 0.5);
        if (shorelines)
            MergeBands(&innerShores, 0.5);

        if (fill.GetShow()) {
            if (!outline.GetShow())
                bands.SetFillMode(Gdiplus::FillModeWinding);
            Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
            graphics->FillPath(&brush, &bands);
        }
        if (texture.GetShow() && !inProgress && m_textureLibrary) {
            if (!outline.GetShow())
                bands.SetFillMode(Gdiplus::FillModeWinding);
            FillWithTexture(true, m_textureLibrary, PointF(r.X, r.Y), texture, graphics, zoom,
                            Gdiplus::SizeF(static_cast<Gdiplus::REAL>(b.Width * zoom),
                                           static_cast<Gdiplus::REAL>(b.Height * zoom)),
                            &bands, false);
        }
        // A river drawn with its texture alone shows its outline while drawn.
        const bool textureOnly = inProgress && texture.GetShow() && !fill.GetShow();
        if ((outline.GetShow() && solid) || textureOnly) {
            const std::unique_ptr<Gdiplus::Pen> pen =
                RoundPen(outline.GetColorWithOpacity(), outline.GetSize() * zoom, outline.GetStyle());
            graphics->DrawPath(pen.get(), &bands);
        }
        if (shorelines) {
            const uint32_t alpha =
                static_cast<uint32_t>(std::clamp(m_properties.GetShorelineOpacity(), 0, 100) * 255 / 100);
            const uint32_t color = (alpha << 24) | (m_properties.GetShorelineColor() & 0x00FFFFFFu);
            if (innerShores.GetPointCount() > 0) {
                const std::unique_ptr<Gdiplus::Pen> pen = RoundPen(color, m_properties.GetShorelizeSize(), 0);
                graphics->DrawPath(pen.get(), &innerShores);
            }
            if (centreLines.GetPointCount() > 0) {
                const std::unique_ptr<Gdiplus::Pen> pen = RoundPen(color, 1.0, 0);
                graphics->DrawPath(pen.get(), &centreLines);
            }
        }
    }

    // A full draw of a map river refreshes its outline path; a point being
    // dragged with Edit Shape leaves it until the drag ends.
    const bool pointDrag = context.ToolId == TOOL_EDIT_SHAPE && HasGrabbedPoint() && m_selected;
    if (docItem && !inProgress && !context.Moving && !pointDrag)
        RebuildOutline();
}

// --- SVG ------------------------------------------------------------------------------------

void CRiverItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const std::unique_ptr<Gdiplus::Pen> pen = RoundPen(fill.GetColorWithOpacity(), 1.0, fill.GetStyle());
    Gdiplus::Matrix toScale;
    toScale.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
    FigureList figures = SplitFigures(m_path.get());
    for (size_t i = 0; i < figures.size(); ++i) {
        pen->SetWidth(static_cast<Gdiplus::REAL>(SizeAt(i) * scale));
        figures[i]->Transform(&toScale);
        svg.WriteStrokedPath(pen.get(), figures[i].get());
    }
}
