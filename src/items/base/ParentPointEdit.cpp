// The point, branch and fractal edits of a parent: a selected parent edits
// its own outline (the item base's bodies), otherwise the edit goes to one
// of its selected children; then the composite is refreshed. Also the
// removal of the parent's current branch with the children left outside,
// the erasure of one child with its layers notice, and the adoption of an
// item by the innermost child parent that holds it.
#include "items/base/ParentItem.h"

#include <algorithm>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const RectF kNoArea(0, 0, 0, 0);

}  // namespace

CItem* CParentItem::FirstSelectedEntry() const
{
    return m_selectedChildren.empty() ? nullptr : m_selectedChildren.front();
}

CItem* CParentItem::LastSelectedEntry() const
{
    return m_selectedChildren.empty() ? nullptr : m_selectedChildren.back();
}

void CParentItem::RefreshComposite(const RectF& area)
{
    RebuildComposite(false, wxString(), false, area);
}

// --- Point and branch edits ---------------------------------------------------------------

bool CParentItem::DeletePoint(const PointF& p, RectF& dirty, wxString* refusal)
{
    RectF local = kNoArea;
    bool done = false;
    if (IsSelected()) {
        done = CItem::DeletePoint(PointF(p), local, refusal);
        if (done)
            RefreshComposite(kNoArea);
    } else if (CItem* target = FirstSelectedEntry()) {
        done = target->DeletePoint(PointF(p), local, refusal);
        if (done)
            RefreshComposite(local);
    }
    dirty = local;
    return done;
}

bool CParentItem::AddPoint(const PointF& p)
{
    if (IsSelected())
        return CItem::AddPoint(PointF(p));
    CItem* target = FirstSelectedEntry();
    return target && target->AddPoint(PointF(p));
}

bool CParentItem::MakeLine(const PointF& p, RectF& dirty)
{
    bool done = false;
    if (IsSelected()) {
        done = CItem::MakeLine(PointF(p), dirty);
    } else if (HasSelectedChildren()) {
        CItem* target = FirstSelectedEntry();
        done = target && target->MakeLine(PointF(p), dirty);
    } else {
        return false;
    }
    RefreshComposite(kNoArea);
    return done;
}

bool CParentItem::MakeCurve(const PointF& p)
{
    if (IsSelected())
        return CItem::MakeCurve(PointF(p));
    CItem* target = FirstSelectedEntry();
    return target && target->MakeCurve(PointF(p));
}

bool CParentItem::CreateBranch(const PointF& p)
{
    if (IsSelected())
        return CItem::CreateBranch(PointF(p));
    CItem* target = FirstSelectedEntry();
    return target && target->CreateBranch(PointF(p));
}

bool CParentItem::JoinBranches(const PointF& p, wxString* refusal)
{
    if (IsSelected())
        return CItem::JoinBranches(PointF(p), refusal);
    CItem* target = FirstSelectedEntry();
    return target && target->JoinBranches(PointF(p), refusal);
}

bool CParentItem::DeleteBranchAt(const PointF& p, RectF* dirty)
{
    RectF local = kNoArea;
    bool done = false;
    if (IsSelected()) {
        done = CItem::DeleteBranch(PointF(p), local);
        if (done)
            RefreshComposite(kNoArea);
    } else if (CItem* target = FirstSelectedEntry()) {
        done = target->DeleteBranch(PointF(p), local);
        if (done)
            RefreshComposite(local);
    }
    if (dirty)
        *dirty = local;
    return done;
}

// --- Fractal edits and point reduction ------------------------------------------------------

template <class SelfEdit, class ChildEdit>
bool CParentItem::EditSelectionFractal(SelfEdit&& selfEdit, ChildEdit&& childEdit, RectF& dirty)
{
    RectF local = kNoArea;
    bool done = false;
    const bool self = IsSelected();
    if (self)
        done = selfEdit(local);
    else if (CItem* target = LastSelectedEntry())
        done = childEdit(*target, local);
    // Refreshed even when nothing was edited.
    RefreshComposite(self ? kNoArea : local);
    dirty = local;
    return done;
}

bool CParentItem::ApplyRandomFractal(CPointsEditToolSettings settings, RectF& dirty)
{
    return EditSelectionFractal([&](RectF& r) { return CItem::ApplyRandomFractal(settings, r); },
                                [&](CItem& child, RectF& r) { return child.ApplyRandomFractal(settings, r); }, dirty);
}

bool CParentItem::ApplyNestedFractal(CPointsEditToolSettings settings, RectF& dirty)
{
    return EditSelectionFractal([&](RectF& r) { return CItem::ApplyNestedFractal(settings, r); },
                                [&](CItem& child, RectF& r) { return child.ApplyNestedFractal(settings, r); }, dirty);
}

bool CParentItem::RemoveFractal(CPointsEditToolSettings settings, RectF& dirty)
{
    return EditSelectionFractal([&](RectF& r) { return CItem::RemoveFractal(settings, r); },
                                [&](CItem& child, RectF& r) { return child.RemoveFractal(settings, r); }, dirty);
}

bool CParentItem::ReducePoints(int& countBefore, int& countAfter, RectF& dirty, double tolerance)
{
    RectF local = kNoArea;
    bool done = false;
    if (IsSelected()) {
        done = CItem::ReducePoints(countBefore, countAfter, local, tolerance);
        if (done)
            RefreshComposite(kNoArea);
    } else if (CItem* target = FirstSelectedEntry()) {
        done = target->ReducePoints(countBefore, countAfter, local, tolerance);
        if (done)
            RefreshComposite(local);
    }
    dirty = local;
    return done;
}

// --- Structure edits ----------------------------------------------------------------------------

void CParentItem::RemoveCurrentBranch()
{
    if (m_currentSubpath < 0)
        return;
    CItem::RemoveCurrentBranch();
    if (m_currentSubpath >= 0)
        return;  // the item base kept the branch (no such figure)

    // The children whose centre the remaining outline no longer holds go
    // with the branch they lay in.
    Gdiplus::GraphicsPath outline(Gdiplus::FillModeAlternate);
    AppendPathTo(&outline, true);
    std::vector<CItem*> children;
    CollectChildren(children);
    for (CItem* child : children)
        if (child && !outline.IsVisible(child->GetCenter(nullptr)))
            EraseChildAndNotify(child);
    RefreshComposite(kNoArea);
}

bool CParentItem::EraseChildAndNotify(CItem* child)
{
    if (!child)
        return false;
    std::vector<CItem*>* group = GetChildrenOfType(child->GetType());
    if (!group)
        return false;
    const auto at = std::find(group->begin(), group->end(), child);
    if (at == group->end())
        return false;
    // The node is relative to this parent: the parent that holds this one
    // (or the view, for a top-level item) fills in the levels above.
    CLayerNode node;
    node.SetItemType(child->GetType());
    node.SetItemIndex(static_cast<int>(at - group->begin()));
    node.SetVisible(child->IsShown());
    AddLayerNotice(LayerNotice::NodeRemoved, node);
    RemoveChildAt(*group, static_cast<size_t>(at - group->begin()));
    return true;
}

void CParentItem::TakeNoticesOf(CParentItem& childParent)
{
    const int index = GetChildIndex(&childParent);
    for (LayerNotice& notice : childParent.TakeLayerNotices()) {
        if (notice.node.GetLevel1Type() == childParent.GetType()) {
            // Named under the child parent already: its place is added.
            if (notice.node.GetLevel1Index() < 0)
                notice.node.SetLevel1Index(index);
            m_layerNotices.push_back(notice);
            continue;
        }
        if (notice.node.GetLevel1Type() != 0) {
            // One level deeper: what named the level below this parent's
            // child moves down a level.
            notice.node.SetLevel2Type(notice.node.GetLevel1Type());
            notice.node.SetLevel2Index(notice.node.GetLevel1Index());
        }
        notice.node.SetLevel1Type(childParent.GetType());
        notice.node.SetLevel1Index(index);
        m_layerNotices.push_back(notice);
    }
}

void CParentItem::AdoptChild(CItem* item)
{
    if (!item)
        return;
    const PointF centre = item->GetCenter(nullptr);
    const RectF box = item->GetSelectionBoxRect();
    std::vector<CItem*> parents;
    // Labels stay with the parent that holds them, as new labels do.
    if (item->GetType() != int(ItemType::Label))
        CollectChildParents(parents);
    CItem* taker = nullptr;
    for (size_t i = parents.size(); i-- > 0;) {
        CItem* parent = parents[i];
        // Walls hold only the items set into them: they never take an item in.
        if (!parent || parent == item || GetParentKind(parent->GetType()) == ParentKind::Wall || !parent->IsShown())
            continue;
        // A child parent that could hold the item nowhere would lose it.
        if (!AsParent(parent)->AcceptsChildType(item->GetType()))
            continue;
        if (parent->HitTest(centre, CViewContext(m_viewContext))) {
            taker = parent;
            break;
        }
    }
    if (taker) {
        taker->AdoptChild(item);
    } else if (std::vector<CItem*>* group = GetChildrenOfType(item->GetType())) {
        item->SetSelected(false, PointF(0, 0), CViewContext(m_viewContext));
        RemoveSelectedChild(item);
        group->push_back(item);
    }
    RefreshComposite(box);
}
