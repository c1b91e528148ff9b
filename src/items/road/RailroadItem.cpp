// The railroad item: its bounds, its hits and committing a drawing.
#include "items/road/RailroadItem.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Whether p lies within distance of the path's centre line.
bool IsWithin(const GraphicsPath* path, const PointF& p, double distance)
{
    // The call takes a stroke width, which spans both sides of the line, so the distance is
    // doubled: 13 tests a stroke 26 wide. A null or empty path, or a distance that is not finite
    // and positive, answers false before the call is reached.
    return path && path->GetPointCount() > 0 && distance > 0 && std::isfinite(distance) &&
           CUtilities::IsPointOnPathStroke(path, p, 2 * distance);
}

}  // namespace

void CRailroadItem::CompleteCreation(const CCreationContext& context)
{
    CompleteLine(nullptr, context.cacheSlot, false, CItem::kFinishReduceRange);
}

// --- Hits -----------------------------------------------------------------------------------

bool CRailroadItem::HitTestAtCursor(const CViewContext& context)
{
    if (m_selected && m_viewContext.ShowsHandles())
        return CItem::HitTestAtCursor(CViewContext(context));
    return IsWithin(m_path.get(), context.CursorPoint, HitTolerance(context));
}

double CRailroadItem::HitTolerance(const CViewContext& context) const
{
    double zoom = context.GetZoom();
    // A zoom that cannot be divided by counts as 1. Only the pixel margin shrinks with the zoom:
    // size 8 at zoom 2 gives 5 / 2 + 8 = 10.5.
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    return kHitPixels / zoom + m_properties.GetSize();
}

bool CRailroadItem::HitsBranch(size_t, GraphicsPath& figure, const PointF& p)
{
    // No zoom enters here, so the margin is a fixed 5 units: size 8 gives 13.
    return IsWithin(&figure, p, m_properties.GetSize() + kHitPixels);
}

// --- Geometry -------------------------------------------------------------------------------

RectF CRailroadItem::GetBounds(bool unrotated)
{
    const RectF outline = GetOutlineBounds(unrotated);
    const double size = m_properties.GetSize();
    const double x = std::trunc(double(outline.X) - size);
    const double y = std::trunc(double(outline.Y) - size);
    // The size is added on both sides, hence twice: an outline at X 20, 30 wide, with size 8
    // becomes X 12, width 46.
    const double w = std::ceil(double(outline.Width) + 2 * size);
    const double h = std::ceil(double(outline.Height) + 2 * size);
    RectF r(static_cast<float>(x), static_cast<float>(y), static_cast<float>(std::max(0.0, w)),
            static_cast<float>(std::max(0.0, h)));
    // Only the turned box is kept; storing an unrotated one would hand the wrong box to readers of
    // the cached bounds.
    if (!unrotated)
        m_cachedBounds = r;
    return r;
}

void CRailroadItem::AppendPathTo(GraphicsPath* out, bool)
{
    if (!out || m_path->GetPointCount() == 0)
        return;
    // The stroke outline replaces the path it is given, so it is built on a copy and m_path stays
    // the centre line.
    std::unique_ptr<GraphicsPath> area = CItem::CopyPath(m_path.get());
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), static_cast<Gdiplus::REAL>(m_properties.GetSize()));
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    CUtilities::BuildStrokeOutline(area.get(), &pen, false, 0.25);
    out->AddPath(area.get(), false);
}

CRailroadItem::CRailroadItem() = default;
CRailroadItem::CRailroadItem(const CRailroadItem& other) = default;
CRailroadItem& CRailroadItem::operator=(const CRailroadItem& other) = default;
CRailroadItem::~CRailroadItem() = default;
