// How a wall takes drawn points, is hit, selected, moved and transformed,
// and how its branches and points are edited (every edit keeps one width per
// branch and sets the openings on the changed wall again).
#include "items/wall/WallItem.h"

#include "items/base/BranchedLine.h"
#include "items/region/DrawnArea.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Beyond a branch's width (hit tests of branches) and beyond the wall's
// Size at the zoom (the cursor), in map units.
constexpr double kWallHitMargin = 5.0;

double CursorZoom(double zoom)
{
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

}  // namespace

// --- Drawn points -------------------------------------------------------------------------

void CWallItem::AddDrawingPoint(const PointF& p)
{
    static const CWallToolSettings fallback;
    const CToolSettings* own = GetToolSettings();
    const CToolSettings& tool = own ? *own : fallback;
    if (!HasPosition()) {
        m_position = p;
        m_recentPoints[0] = p;
        m_recentPointCount = 0;
        return;
    }
    PointF last = m_position;
    if (GetPointCount() == 1) {
        // The branch under way takes the record's Size.
        if (m_widths.empty())
            m_widths.push_back(0);
        m_widths.back() = m_properties.GetSize();
    } else {
        m_path->GetLastPoint(&last);
    }
    if (IsNear(p.X, last.X, drawn_area::kSamePointTolerance) && IsNear(p.Y, last.Y, drawn_area::kSamePointTolerance))
        return;
    if (tool.PenType == CToolSettings::kPenFreehand) {
        if (SmoothFreehandPoint(p, m_path.get()))
            m_basePath->AddLine(last, m_recentPoints[0]);
        InvalidateGeometry();
        return;
    }
    m_basePath->AddLine(last, p);
    AddPenSegment(m_path.get(), last, p, tool, m_viewContext.Random);
    InvalidateGeometry();
}

// --- Hit tests and selection ------------------------------------------------------------------

int CWallItem::HitSubpath(const PointF& p)
{
    FigureList figures = SplitFigures(m_path.get());
    for (size_t i = 0; i < figures.size(); ++i)
        if (IsPointOnPathOutline(figures[i].get(), p, false, WidthAt(i) + kWallHitMargin))
            return static_cast<int>(i);
    return -1;
}

bool CWallItem::HitTestAtCursor(const CViewContext& context)
{
    auto openingHit = [&] {
        for (CItem* opening : Openings())
            if (opening && opening->HitTestAtCursor(context))
                return true;
        return false;
    };
    if (m_selected && context.ShowsHandles())
        return CItem::HitTestAtCursor(CViewContext(context)) || openingHit();
    const PointF cursor = context.CursorPoint;
    if (!IsInBounds(cursor))
        return false;
    const double zoom = CursorZoom(context.GetZoom());
    if (HitTestPathOutline(m_path.get(), cursor, m_properties.GetSize() + kWallHitMargin / zoom))
        return true;
    return openingHit();
}

void CWallItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    // A click picks the wall and the branch under it; deselecting the wall
    // deselects its openings too. A click on an opening selects the
    // opening.
    if (select && !m_selected && HasChildOfTypeAtCursor(int(ItemType::DoorWindow), context))
        Base::SetSelected(select, p, context);
    else if (select)
        SetSelectedBranched(select, p, CViewContext(context));
    else
        Base::SetSelected(select, p, context);
    if (m_widths.size() <= 1)
        m_currentSubpath = -1;
}

// --- Moves and transforms -----------------------------------------------------------------------

void CWallItem::MoveCenterTo(const PointF& p, bool centred)
{
    if (m_path->GetPointCount() == 0)
        return;
    const PointF c = GetCenter(nullptr);
    Gdiplus::Matrix m;
    m.Translate(p.X - c.X, p.Y - c.Y);
    ApplyTransform(m, true, centred, false);
}

RectF CWallItem::DragSelected(const PointF& from, const PointF& to, bool keepRatio, bool dragInProgress, bool quick,
                              bool withChildren, CItem* owner)
{
    const bool openingsDragged = !m_selected && HasSelectedChildren();
    const RectF dirty = Base::DragSelected(from, to, keepRatio, dragInProgress, quick, withChildren, owner);
    // The gaps of the dragged openings moved with them.
    if (openingsDragged && !quick) {
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
        RebuildComposite(false, wxString());
    }
    return dirty;
}

RectF CWallItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    const bool clean = !m_outlineDirty;
    const RectF r = CItem::Transform(m, false);
    // Only a move leaves the outline clean (any other matrix marks it
    // stale): the kept outlines move along.
    if (clean && !m_outlineDirty) {
        for (auto& cache : m_outlineCaches)
            cache->Transform(&m);
        m_outlineCarried = true;
    }
    if (refresh)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return r;
}

// --- Branches and points ------------------------------------------------------------------------

void CWallItem::RemoveCurrentBranch()
{
    const int current = m_currentSubpath;
    if (current < 0 || size_t(current) >= m_widths.size() ||
        !branch_sizes::RemoveFigure(*m_path, m_basePath.get(), size_t(current)))
        return;
    m_widths.erase(m_widths.begin() + current);
    FitWidths();
    RefitBox();
    m_currentSubpath = -1;
    // The openings that no longer lie on the wall go with their branch.
    GraphicsPath outline(Gdiplus::FillModeAlternate);
    AppendOutlineTo(&outline, 1);
    const std::vector<CItem*> openings = Openings();
    for (CItem* opening : openings)
        if (opening && !outline.IsVisible(opening->GetCenter(nullptr)))
            EraseChildAndNotify(opening);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString());
}

bool CWallItem::FitAfter(bool done)
{
    if (!done)
        return false;
    FitWidths();
    RefitOpenings();
    return true;
}

bool CWallItem::DeletePoint(const PointF& p, RectF& dirty, wxString* refusal)
{
    const bool done = Base::DeletePoint(p, dirty, refusal);
    return FitAfter(done);
}

bool CWallItem::AddPoint(const PointF& p)
{
    const bool done = Base::AddPoint(p);
    return FitAfter(done);
}

bool CWallItem::MakeLine(const PointF& p, RectF& dirty)
{
    const bool done = Base::MakeLine(p, dirty);
    return FitAfter(done);
}

bool CWallItem::MakeCurve(const PointF& p)
{
    const bool done = Base::MakeCurve(p);
    return FitAfter(done);
}

bool CWallItem::CreateBranch(const PointF& p)
{
    const bool done = Base::CreateBranch(p);
    return FitAfter(done);
}

bool CWallItem::JoinBranches(const PointF& p, wxString* refusal)
{
    const bool done = Base::JoinBranches(p, refusal);
    return FitAfter(done);
}

RectF CWallItem::DragGrabbedPoint(const PointF& from, const PointF& to, bool dragInProgress)
{
    const RectF dirty = Base::DragGrabbedPoint(from, to, dragInProgress);
    RefitOpenings();
    RebuildComposite(false, wxString());
    return dirty;
}

RectF CWallItem::DragGrabbedSegment(const PointF& from, const PointF& to, bool dragInProgress)
{
    const RectF dirty = Base::DragGrabbedSegment(from, to, dragInProgress);
    RefitOpenings();
    RebuildComposite(false, wxString());
    return dirty;
}
