// How a wall is hit, selected and moved, and how its branches and points are
// edited (every edit keeps one width per branch and sets the openings on the
// changed wall again).
#include "items/wall/WallItem.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

// --- Hit tests and selection ------------------------------------------------------------------

bool CWallItem::HitTestAtCursor(const CViewContext& context)
{
    if (!(m_selected && context.ShowsHandles()) && !IsInBounds(context.CursorPoint))
        return false;
    if (HitsNearLine(context, m_properties.GetSize()))
        return true;
    for (CItem* opening : Openings())
        if (opening && opening->HitTestAtCursor(context))
            return true;
    return false;
}

void CWallItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    // A click picks the wall and the branch under it; deselecting the wall
    // deselects its openings too. A click on an opening selects the
    // opening.
    if (select && !m_selected && HasChildOfTypeAtCursor(int(ItemType::DoorWindow), context))
        CWallParent::SetSelected(select, p, context);
    else if (select)
        Base::SetSelected(select, p, context);
    else
        CWallParent::SetSelected(select, p, context);
    if (StartWidths().size() <= 1)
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

// --- Branches and points ------------------------------------------------------------------------

void CWallItem::RemoveCurrentBranch()
{
    const int before = branch_sizes::FigureCount(m_path.get());
    Base::RemoveCurrentBranch();
    if (branch_sizes::FigureCount(m_path.get()) == before)
        return;
    // The openings that no longer lie on the wall go with their branch.
    GraphicsPath outline(Gdiplus::FillModeAlternate);
    AppendPathTo(&outline, true);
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
    FitWidthLists();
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
