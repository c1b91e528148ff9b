// The railroad item: construction, the points of the drawing tool, bounds,
// hits, its record and the archive.
#include "items/road/RailroadItem.h"

#include "records/MapArchive.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

bool NearBoth(const PointF& a, const PointF& b)
{
    return CUtilities::IsNear(a.X, b.X, 0.5) && CUtilities::IsNear(a.Y, b.Y, 0.5);
}

// Whether p lies within distance of the path's centre line.
bool IsWithin(const GraphicsPath* path, const PointF& p, double distance)
{
    return path && path->GetPointCount() > 0 && distance > 0 && std::isfinite(distance) &&
           CUtilities::IsPointOnPathStroke(path, p, 2 * distance);
}

}  // namespace

CRailroadItem::CRailroadItem()
{
    Base::ApplyToolSettings(CRailroadToolSettings());
}

CRailroadItem::CRailroadItem(const CRailroadItem& other) : Base(other)
{
    m_currentSubpath = other.m_currentSubpath;
}

CRailroadItem& CRailroadItem::operator=(const CRailroadItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        m_currentSubpath = other.m_currentSubpath;
    }
    return *this;
}

// --- Drawing points -------------------------------------------------------------------------

void CRailroadItem::AddDrawingPoint(const PointF& p)
{
    // The line and Bezier pens draw as every item's do; the freehand pen
    // smooths its points into curves.
    const CToolSettings* tool = GetToolSettings();
    if (!HasPosition() || !tool || tool->PenType != CToolSettings::kPenFreehand) {
        CItem::AddDrawingPoint(p);
        return;
    }
    const PointF last = GetLastPoint();
    if (NearBoth(p, last))
        return;
    if (SmoothFreehandPoint(p, m_path.get()))
        m_basePath->AddLine(last, m_recentPoints[0]);
}

void CRailroadItem::CompleteCreation(const CCreationContext& context)
{
    CompleteDrawnItem(nullptr, nullptr, context.cacheSlot, nullptr, false, CItem::kFinishReduceRange, false);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CRailroadItem::Reset()
{
    Base::Reset();
    m_parent = nullptr;
    m_hasParent = false;
}

void CRailroadItem::RebuildForParent(CRailroadItem* other)
{
    if (!other)
        return;
    JoinLinearItem(other, true);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

// --- Selection and hits ---------------------------------------------------------------------

void CRailroadItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    CItem::SetSelectedBranched(select, p, CViewContext(context));
}

bool CRailroadItem::HitTestAtCursor(const CViewContext& context)
{
    if (m_selected && (m_viewContext.ToolId == TOOL_TRANSFORM || m_viewContext.ToolId == TOOL_EDIT_SHAPE))
        return CItem::HitTestAtCursor(CViewContext(context));
    double zoom = context.GetZoom();
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    return IsWithin(m_path.get(), context.CursorPoint, kHitPixels / zoom + m_properties.GetSize());
}

int CRailroadItem::HitSubpath(const PointF& p)
{
    if (Gdiplus::GraphicsPathIterator(m_path.get()).GetSubpathCount() < 2)
        return -1;
    const double reach = m_properties.GetSize() + kHitPixels;
    const FigureList figures = SplitFigures(m_path.get());
    for (size_t i = 0; i < figures.size(); ++i)
        if (IsWithin(figures[i].get(), p, reach))
            return static_cast<int>(i);
    return -1;
}

// --- Geometry -------------------------------------------------------------------------------

RectF CRailroadItem::GetBounds(bool unrotated)
{
    const RectF outline = GetOutlineBounds(unrotated);
    const double size = m_properties.GetSize();
    const double x = std::trunc(double(outline.X) - size);
    const double y = std::trunc(double(outline.Y) - size);
    const double w = std::ceil(double(outline.Width) + 2 * size);
    const double h = std::ceil(double(outline.Height) + 2 * size);
    RectF r(static_cast<float>(x), static_cast<float>(y), static_cast<float>(std::max(0.0, w)),
            static_cast<float>(std::max(0.0, h)));
    if (!unrotated)
        m_cachedBounds = r;
    return r;
}

void CRailroadItem::AppendPathTo(GraphicsPath* out, bool)
{
    if (!out || m_path->GetPointCount() == 0)
        return;
    std::unique_ptr<GraphicsPath> area = CItem::CopyPath(m_path.get());
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), static_cast<Gdiplus::REAL>(m_properties.GetSize()));
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    CUtilities::BuildStrokeOutline(area.get(), &pen, false, 0.25);
    out->AddPath(area.get(), false);
}

// --- The record -----------------------------------------------------------------------------

bool CRailroadItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties || properties->GetItemType() != ItemType::Railroad)
        return false;
    const auto* incoming = dynamic_cast<const CRailroadProperties*>(properties);
    if (!incoming)
        return false;
    const CRailroadProperties work(*incoming);
    if (work == m_properties || IsLockedProperties())
        return false;
    if (m_properties.DiffersOnlyInName(work)) {
        m_properties = work;
        m_properties.SetAllValid();
        return true;
    }
    const bool resized = work.IsValid(CRailroadProperties::kSize) && work.GetSize() != m_properties.GetSize();
    if (resized)
        m_cachedBounds = RectF(-1, -1, 0, 0);
    m_properties = work;
    m_properties.SetAllValid();
    if (resized)
        RebuildSelectionBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return true;
}

void CRailroadItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    archive.BeginItemElement(ItemType::Railroad);
    CItem::Serialize(archive, major, minor, snapshot);
    ExchangePaths(archive);
    m_properties.Serialize(archive);
    if (!archive.IsStoring() && archive.IsOk()) {
        if (m_path->GetPointCount() > 0)
            m_position = m_path->GetPoints().front();
        InvalidateGeometry();
        RebuildSelectionBox();
    }
    archive.EndSection();
}
