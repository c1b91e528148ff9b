// How a boundary draws itself, writes its SVG element and answers clicks.
#include "items/region/BoundaryItem.h"

#include "render/svg/SVGWriter.h"

#include <optional>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// How far beyond its stroke width a click still hits the line.
constexpr double kLineReach = 5.0;

}  // namespace

// A hidden outline adds nothing: size 8 gives 8 while shown and 0 while hidden.
double CBoundaryItem::GetGrowth() const
{
    const COutlineProp outline = m_properties.GetOutline();
    return outline.GetShow() ? outline.GetSize() : 0;
}

// Holds both values GetGrowth depends on, so a change that alters the growth also alters the key.
std::pair<bool, int> CBoundaryItem::BoundsKey() const
{
    const COutlineProp outline = m_properties.GetOutline();
    return {outline.GetShow(), outline.GetSize()};
}

void CBoundaryItem::Draw(Gdiplus::Graphics* graphics, bool preview, bool cacheMode, double zoom)
{
    if (!graphics)
        return;
    // A zoom that is NaN, infinite, zero or negative would spoil the pen width and the path, so 1
    // takes its place.
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const COutlineProp outline = m_properties.GetOutline();
    // The width ignores the Show flag: size 4 at zoom 2 gives a pen 8 units wide.
    const std::unique_ptr<Gdiplus::Pen> pen = drawn_area::OutlinePen(outline, outline.GetSize() * zoom);
    const RectF bounds = GetBounds(false);
    const std::unique_ptr<GraphicsPath> path =
        drawn_area::DevicePath(m_path.get(), zoom, cacheMode ? PointF(bounds.X, bounds.Y) : PointF(0, 0));
    RectF shape(0, 0, 0, 0);
    // Measured on the transformed path, so FillShape gets the extent in the same units as the path
    // it fills.
    path->GetBounds(&shape);

    if (!preview) {
        const bool edited = DrawnAsOutline();
        if (edited) {
            // This sets up the same pen that strokes the line below; the fill and shadow are
            // skipped in this state.
            SetupOutlinePen(pen.get(), outline, zoom);
        } else {
            FillShape(graphics, path.get(), shape, zoom);
            // The band along the line, kept inside the outline.
            const CShadowProp shadow = m_properties.GetShadow();
            // The shadow comes after the fill and before the line, so the line lies on top of
            // both.
            if (shadow.GetShow())
                DrawShadow(graphics, path.get(), path.get(), shadow, 0,
                           cacheMode ? PointF(0, 0) : PointF(bounds.X, bounds.Y),
                           Gdiplus::SizeF(bounds.Width, bounds.Height), zoom, false, PointF(0, 0), false, true);
        }
    }
    // The line is stroked in a preview too, and whether or not the outline is shown.
    graphics->DrawPath(pen.get(), path.get());

    // Drawing into the cache, or an item that already has a cache slot, ends here. The rest
    // belongs to an outline still being drawn.
    if (cacheMode || m_renderCacheSlot)
        return;
    AddPendingStretch(graphics, *path, zoom);
    graphics->DrawPath(pen.get(), path.get());
    // A draw point with -1 in either coordinate gets no start marker.
    if (m_drawPoint.X != -1 && m_drawPoint.Y != -1)
        DrawPointMarker(graphics, m_position, zoom);
}

void CBoundaryItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const COutlineProp outline = m_properties.GetOutline();
    Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
    const std::unique_ptr<Gdiplus::Pen> pen = drawn_area::OutlinePen(outline, outline.GetSize());
    const std::unique_ptr<GraphicsPath> path = drawn_area::DevicePath(m_path.get(), scale, PointF(0, 0));
    if (fill.GetShow())
        svg.WriteFilledStrokedPath(&brush, pen.get(), path.get());
    else
        svg.WriteStrokedPath(pen.get(), path.get());
}

bool CBoundaryItem::HitTestAtCursor(const CViewContext& context)
{
    const int ownTool = m_viewContext.ToolId;
    // Two contexts are consulted: the first two conditions use the tool in the item's stored
    // context, the last one the tool in the caller's. When none holds, a stroke width of 4 gives a
    // band of 2 x (4 + 5) = 18, which is 9 on either side of the line.
    if ((m_selected && ownTool != TOOL_SELECT) || (!m_selected && ownTool == TOOL_PARTITION) ||
        context.ToolId == TOOL_BOUNDARY)
        return CItem::HitTestAtCursor(context);
    // The helper's tolerance is a band width: half of it on either side.
    return CUtilities::HitTestPathOutline(m_path.get(), context.CursorPoint, 2 * (GetStrokeWidth() + kLineReach));
}

CBoundaryItem::CBoundaryItem() = default;
CBoundaryItem::CBoundaryItem(const CBoundaryItem& other) = default;
CBoundaryItem& CBoundaryItem::operator=(const CBoundaryItem& other) = default;
CBoundaryItem::~CBoundaryItem() = default;
