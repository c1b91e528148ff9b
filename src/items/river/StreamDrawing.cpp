// What a stream looks like: the tapered outline of its branches, the
// picture in the view and the cache (plain, or with its soft edge through a
// blurred mask), the wireframe while it is edited, the preview while it is
// drawn, and the SVG form.
#include "items/river/StreamItem.h"

#include "items/base/BranchSizes.h"
#include "records/ToolId.h"
#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kFlatness = 0.25;
constexpr uint32_t kWireframeColor = 0xFF000000;
constexpr float kWireframeWidth = 2.0f;

// A dash style the library knows; any other value draws solid.
Gdiplus::DashStyle StreamDash(int style)
{
    return (style >= Gdiplus::DashStyleSolid && style <= Gdiplus::DashStyleDashDotDot)
               ? static_cast<Gdiplus::DashStyle>(style)
               : Gdiplus::DashStyleSolid;
}

// A colour's alpha from an opacity (percent, kept within 0 to 100).
uint32_t WithOpacity(uint32_t color, int opacity)
{
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(opacity, 0, 100) * 255 / 100);
    return (alpha << 24) | (color & 0x00FFFFFFu);
}

std::unique_ptr<Gdiplus::Pen> RoundPen(uint32_t color, double width, int style)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(color), static_cast<Gdiplus::REAL>(width));
    pen->SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    pen->SetDashStyle(StreamDash(style));
    return pen;
}

// Scale by the zoom, then (for the cache) the move by minus the bounds'
// corner in map units.
void SetToDevice(Gdiplus::Matrix& m, double zoom, const RectF* origin)
{
    m.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
    if (origin)
        m.Translate(-origin->X, -origin->Y, Gdiplus::MatrixOrderAppend);
}

bool HasArea(const RectF& r)
{
    return r.Width > 0 && r.Height > 0 && std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) &&
           std::isfinite(r.Height);
}

}  // namespace

// --- The outlines -------------------------------------------------------------------------

void CStreamItem::AppendTaperedBranches(const GraphicsPath& lines, const std::vector<int>* starts,
                                        const std::vector<int>* ends, double grow, GraphicsPath& out,
                                        const RectF* shown) const
{
    FigureList figures = SplitFigures(&lines);
    for (size_t i = 0; i < figures.size(); ++i) {
        GraphicsPath& figure = *figures[i];
        if (figure.GetPointCount() == 0)
            continue;
        const int s = std::clamp(branch_sizes::EntryAt(*starts, i, StartWidthAt(i)), kMinWidth, kMaxWidth);
        const int e = std::clamp(branch_sizes::EntryAt(*ends, i, EndWidthAt(i)), kMinWidth, kMaxWidth);
        if (shown) {
            RectF reach;
            figure.GetBounds(&reach);
            const auto r = static_cast<Gdiplus::REAL>(std::max(s, e) / 2.0 + grow + 1);
            reach.Inflate(r, r);
            if (!reach.IntersectsWith(*shown))
                continue;
        }
        CUtilities::BuildTaperedOutline(&figure, CUtilities::TaperCapRound, CUtilities::TaperCapRound, nullptr,
                                        s + grow, e + grow, 1.0);
        out.AddPath(&figure, false);
    }
}

RectF CStreamItem::BuildOutlines(const GraphicsPath& lines, bool intoCache, double zoom, const RectF& bounds,
                                 const RectF* shown)
{
    m_outlinePath->Reset();
    m_edgeOutlinePath->Reset();
    const bool edge = m_properties.GetOutline().GetShow();
    const bool soft = m_properties.GetSoftEdge().GetShow();
    AppendTaperedBranches(lines, &m_startSizes, &m_endSizes, 0.0, *m_outlinePath, shown);
    if (edge && soft)
        AppendTaperedBranches(lines, &m_startSizes, &m_endSizes, EdgeSize() / 2.0, *m_edgeOutlinePath, shown);
    Gdiplus::Matrix toDevice;
    SetToDevice(toDevice, zoom, intoCache ? &bounds : nullptr);
    m_outlinePath->Transform(&toDevice);
    m_edgeOutlinePath->Transform(&toDevice);
    CUtilities::MergePathFigures(m_outlinePath.get(), ClipperLib::pftPositive, false, kFlatness);
    if (edge && m_edgeOutlinePath->GetPointCount() > 0)
        CUtilities::MergePathFigures(m_edgeOutlinePath.get(), ClipperLib::pftPositive, false, kFlatness);
    return bounds;
}

// --- Drawing --------------------------------------------------------------------------------

void CStreamItem::AddDrawingPreview(Gdiplus::Graphics* graphics, GraphicsPath& lines, std::vector<int>& starts,
                                    std::vector<int>& ends, double zoom)
{
    if (!ends.empty())
        ends.back() = m_properties.GetEndSize();
    const CToolSettings* settings = GetToolSettings();
    const CStreamToolSettings fallback;
    const CToolSettings& tool = settings ? *settings : fallback;
    const GraphicsPath* stroke = GetStrokePath();
    if (stroke && stroke->GetPointCount() > 0) {
        lines.AddPath(stroke, true);
    } else if ((m_drawPoint.X != -1 && m_drawPoint.Y != -1) || !m_strokePoints.empty()) {
        if (GetPointCount() == 1 && !starts.empty())
            starts.back() = m_properties.GetStartSize();
        BuildDrawingPath(graphics, &lines, tool, false, PointF(-1, -1), zoom);
    }
    const bool fixedShape = tool.PenType == CToolSettings::kPenDragShape && tool.FixedSize;
    RectF extent(0, 0, 0, 0);
    if (HasPosition() || fixedShape)
        lines.GetBounds(&extent);
    m_drawnExtent = extent;
}

void CStreamItem::Draw(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    std::vector<int> starts = m_startSizes;
    std::vector<int> ends = m_endSizes;
    std::unique_ptr<GraphicsPath> lines = CItem::CopyPath(m_path.get());
    if (!m_renderCacheSlot)
        AddDrawingPreview(graphics, *lines, starts, ends, zoom);
    if (lines->GetPointCount() == 0)
        return;

    const RectF bounds = GetBounds(false);
    Gdiplus::Matrix toDevice;
    SetToDevice(toDevice, zoom, intoCache ? &bounds : nullptr);
    const CViewContext& context = m_viewContext;
    if (context.Moving || (m_selected && context.ToolId == TOOL_EDIT_SHAPE)) {
        DrawWireframe(graphics, *lines, starts, ends, toDevice);
        return;
    }

    // The lists with the preview's widths build the outlines.
    std::swap(starts, m_startSizes);
    std::swap(ends, m_endSizes);
    // Drawn straight onto a target, only the branches that reach into what
    // it shows (with their edge and soft edge) are built.
    RectF visible;
    RectF shownArea;
    const bool limited = !intoCache && graphics->GetVisibleClipBounds(&visible) == Gdiplus::Ok && HasArea(visible);
    if (limited) {
        const auto reach = static_cast<Gdiplus::REAL>(EdgeSize() + SoftEdgeSize() + 2);
        shownArea = RectF(static_cast<Gdiplus::REAL>(visible.X / zoom), static_cast<Gdiplus::REAL>(visible.Y / zoom),
                          static_cast<Gdiplus::REAL>(visible.Width / zoom),
                          static_cast<Gdiplus::REAL>(visible.Height / zoom));
        shownArea.Inflate(reach, reach);
    }
    BuildOutlines(*lines, intoCache, zoom, bounds, limited ? &shownArea : nullptr);
    std::swap(starts, m_startSizes);
    std::swap(ends, m_endSizes);
    lines->Transform(&toDevice);
    RectF drawn(0, 0, 0, 0);
    lines->GetBounds(&drawn);
    const PointF origin(drawn.X, drawn.Y);
    if (m_properties.GetSoftEdge().GetShow() && (m_renderCacheSlot || !inProgress))
        PaintSoftEdge(graphics, inProgress, intoCache, zoom, bounds, origin);
    else
        PaintPlain(graphics, inProgress, intoCache, zoom, bounds, origin);
}

void CStreamItem::DrawWireframe(Gdiplus::Graphics* graphics, GraphicsPath& lines, const std::vector<int>& starts,
                                const std::vector<int>& ends, const Gdiplus::Matrix& toDevice)
{
    GraphicsPath outline(Gdiplus::FillModeAlternate);
    AppendTaperedBranches(lines, &starts, &ends, 0.0, outline);
    outline.Transform(&toDevice);
    lines.Transform(&toDevice);
    Gdiplus::Pen pen(Gdiplus::Color(kWireframeColor), kWireframeWidth);
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    graphics->DrawPath(&pen, &lines);
    CUtilities::MergePathFigures(&outline, ClipperLib::pftPositive, false, kFlatness);
    graphics->DrawPath(&pen, &outline);
}

void CStreamItem::PaintEdge(Gdiplus::Graphics* graphics, GraphicsPath& shape, bool inProgress, double zoom,
                            const PointF& offset, const Gdiplus::SizeF& size, bool local)
{
    const COutlineProp edge = m_properties.GetOutline();
    const CTextureProp texture = edge.GetTexture();
    const double width = EdgeSize() * zoom;
    if (texture.GetShow() && !inProgress && m_textureLibrary) {
        CSolidFillProp background;
        background.Set(true, edge.GetOpacity(), edge.GetColor(), 0);
        CTextureProp band = texture;
        band.SetOpacity(edge.GetOpacity());
        shape.Reverse();
        DrawTexturedFill(graphics, m_textureLibrary, &shape, nullptr, band, width,
                         std::max(1, texture.GetScale()) / 100.0 * zoom, offset, size, background,
                         m_viewContext.PreviewQuality, false, 0, local, false);
        shape.Reverse();
        return;
    }
    const std::unique_ptr<Gdiplus::Pen> pen =
        RoundPen(WithOpacity(edge.GetColor(), edge.GetOpacity()), width, edge.GetStyle());
    graphics->DrawPath(pen.get(), &shape);
}

void CStreamItem::PaintPlain(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom,
                             const RectF& bounds, const PointF& origin)
{
    GraphicsPath& outline = *m_outlinePath;
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const CTextureProp texture = m_properties.GetTexture();
    const Gdiplus::SizeF size(static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                              static_cast<Gdiplus::REAL>(bounds.Height * zoom));
    if (fill.GetShow()) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(WithOpacity(fill.GetColor(), fill.GetOpacity()))};
        graphics->FillPath(&brush, &outline);
    }
    if (texture.GetShow() && !inProgress && m_textureLibrary) {
        CTextureProp safe = texture;
        safe.SetScale(std::max(1, texture.GetScale()));
        FillWithTexture(true, m_textureLibrary, origin, safe, graphics, zoom, size, &outline, false);
    }
    // A style outside the known ones draws solid, and shows the edge.
    const bool solid = StreamDash(fill.GetStyle()) == Gdiplus::DashStyleSolid;
    const bool edge = (m_properties.GetOutline().GetShow() && solid) || (!m_renderCacheSlot && inProgress);
    if (edge) {
        const PointF corner = intoCache ? PointF(0, 0)
                                        : PointF(static_cast<Gdiplus::REAL>(bounds.X * zoom),
                                                 static_cast<Gdiplus::REAL>(bounds.Y * zoom));
        PaintEdge(graphics, outline, inProgress, zoom, corner, size, intoCache);
    }
}

void CStreamItem::PaintSoftEdge(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom,
                                const RectF& bounds, const PointF& origin)
{
    const bool edgeShown = m_properties.GetOutline().GetShow();
    const double spread = SoftEdgeSize() * zoom;
    // The layer: the stream's bounds on the target, within what the target
    // shows and the reach of the blur.
    RectF layer = intoCache ? RectF(0, 0, static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                                    static_cast<Gdiplus::REAL>(bounds.Height * zoom))
                            : RectF(static_cast<Gdiplus::REAL>(bounds.X * zoom),
                                    static_cast<Gdiplus::REAL>(bounds.Y * zoom),
                                    static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                                    static_cast<Gdiplus::REAL>(bounds.Height * zoom));
    RectF visible;
    if (graphics->GetVisibleClipBounds(&visible) == Gdiplus::Ok && HasArea(visible)) {
        const auto reach = static_cast<Gdiplus::REAL>(spread + 2);
        visible.Inflate(reach, reach);
        if (!RectF::Intersect(layer, layer, visible))
            return;
    }
    const double left = std::floor(layer.X);
    const double top = std::floor(layer.Y);
    const double w = std::ceil(double(layer.X) + layer.Width) - left;
    const double h = std::ceil(double(layer.Y) + layer.Height) - top;
    if (!(w >= 1 && h >= 1) || !Gdiplus::Bitmap::IsAllocatable(w, h))
        return;
    const int width = static_cast<int>(w);
    const int height = static_cast<int>(h);
    Gdiplus::Bitmap mask(width, height, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Bitmap colour(width, height, Gdiplus::PixelFormat32bppPARGB);
    if (mask.GetLastStatus() != Gdiplus::Ok || colour.GetLastStatus() != Gdiplus::Ok)
        return;

    // The shapes on the layer.
    const Gdiplus::Matrix toLayer(1, 0, 0, 1, static_cast<Gdiplus::REAL>(-left), static_cast<Gdiplus::REAL>(-top));
    std::unique_ptr<GraphicsPath> fillShape = CItem::CopyPath(m_outlinePath.get());
    fillShape->Transform(&toLayer);
    const GraphicsPath* maskSource =
        edgeShown && m_edgeOutlinePath->GetPointCount() > 0 ? m_edgeOutlinePath.get() : m_outlinePath.get();
    std::unique_ptr<GraphicsPath> maskShape = CItem::CopyPath(maskSource);
    maskShape->Transform(&toLayer);
    const PointF layerOrigin(static_cast<Gdiplus::REAL>(origin.X - left), static_cast<Gdiplus::REAL>(origin.Y - top));
    const Gdiplus::SizeF layerSize(static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));

    // The mask: the shape pulled in by a quarter of the spread, blurred by
    // half of it.
    {
        Gdiplus::Graphics g(&mask);
        ApplySoftEdge(&g, &mask, maskShape.get(), true, PointF(0, 0), spread);
    }
    // The colours over the whole layer, then the edge along the fill shape.
    {
        Gdiplus::Graphics g(&colour);
        SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
        const CSolidFillProp fill = m_properties.GetSolidFill();
        if (fill.GetShow())
            g.Clear(Gdiplus::Color(WithOpacity(fill.GetColor(), fill.GetOpacity())));
        const CTextureProp texture = m_properties.GetTexture();
        if (texture.GetShow() && !inProgress && m_textureLibrary) {
            GraphicsPath whole(Gdiplus::FillModeAlternate);
            whole.AddRectangle(RectF(0, 0, layerSize.Width, layerSize.Height));
            CTextureProp safe = texture;
            safe.SetScale(std::max(1, texture.GetScale()));
            FillWithTexture(true, m_textureLibrary, layerOrigin, safe, &g, zoom, layerSize, &whole, false);
        }
        if (edgeShown)
            PaintEdge(&g, *fillShape, inProgress, zoom, PointF(0, 0), layerSize, true);
    }
    ApplyAlphaMask(&colour, &mask);
    graphics->DrawImage(&colour,
                        RectF(static_cast<Gdiplus::REAL>(left), static_cast<Gdiplus::REAL>(top), layerSize.Width,
                              layerSize.Height),
                        0, 0, layerSize.Width, layerSize.Height, Gdiplus::UnitPixel);
}

// --- SVG ------------------------------------------------------------------------------------------

void CStreamItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const std::unique_ptr<Gdiplus::Pen> pen =
        RoundPen(WithOpacity(fill.GetColor(), fill.GetOpacity()), 1.0, fill.GetStyle());
    Gdiplus::Matrix toScale;
    SetToDevice(toScale, scale, nullptr);
    FigureList figures = SplitFigures(m_path.get());
    for (size_t i = 0; i < figures.size(); ++i) {
        pen->SetWidth(static_cast<Gdiplus::REAL>(StartWidthAt(i) * scale));
        figures[i]->Transform(&toScale);
        svg.WriteStrokedPath(pen.get(), figures[i].get());
    }
}
