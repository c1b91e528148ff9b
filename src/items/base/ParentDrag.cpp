// Mouse drags of a parent item: the view context shared by the subtree, the
// drag steps of the parent or of its selected children, the selection frames
// and the end of a drag.
#include "items/base/ParentItem.h"

#include "records/ItemTypes.h"
#include "items/base/ParentItemDetail.h"
#include "items/water/LakeItem.h"

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using ParentItemDetail::IsType;

namespace {

// The comparison is exact, so the slightest change of the bounds counts as a change.
bool SameRect(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// Fewer children than this are handed every context: the walk costs less
// than the copy a parent would keep.
constexpr size_t kManyChildren = 64;

}  // namespace

// Hands a context to the children, with a shortcut for large parents. If the last context given to
// all of them differs from the new one in the pointer alone, just the selected children are
// updated and the others keep the older pointer. With fewer than kManyChildren no copy is made, so
// the full walk is the rule.
void CParentItem::SetViewState(const CViewContext& context)
{
    // Held another since (taken over alone), it may have handed that one on
    // to some children: all of them are handed this one.
    if (m_handedToAll && m_handedToAll->SameButForPointer(context) &&
        m_handedToAll->SameButForPointer(m_viewContext)) {
        CItem::SetViewState(context);
        for (CItem* child : m_selectedChildren)
            if (child)
                child->SetViewState(m_viewContext);
        return;
    }
    std::vector<CItem*> children;
    CollectChildren(children);
    SetViewStateOf(context, children);
    // Recorded after the call above, once all children have the context; an older record may just
    // have been dropped there.
    if (children.size() >= kManyChildren)
        m_handedToAll = std::make_unique<CViewContext>(m_viewContext);
}

void CParentItem::SetViewStateOf(const CViewContext& context, const std::vector<CItem*>& children)
{
    CItem::SetViewState(context);
    for (CItem* child : children)
        if (child)
            child->SetViewState(m_viewContext);
    // The children left out keep the one handed to all only while this one
    // differs from it by the pointer alone.
    if (m_handedToAll && !m_handedToAll->SameButForPointer(context))
        m_handedToAll.reset();
}

// Updates only the path to what is selected: all of this parent if it is selected itself,
// otherwise the selected children, going down through parents listed merely for a selection inside
// them.
void CParentItem::SetSelectionViewState(const CViewContext& context)
{
    if (m_selected) {
        SetViewState(context);
        return;
    }
    // m_handedToAll is not touched here. SetViewState compares it with m_viewContext as well, so
    // going from A to B this way and back to A leads to a full walk, not to the shortcut.
    CItem::SetViewState(context);
    for (CItem* child : m_selectedChildren) {
        if (!child)
            continue;
        if (!child->IsSelected() && child->HasSelectedChildren())
            AsParent(child)->SetSelectionViewState(context);
        else
            child->SetViewState(context);
    }
}

// One drag step. A selected, unlocked parent moves as a whole, with a current branch blocking it,
// then a grabbed handle, then the rotate handle, then plain movement taking precedence in that
// order. Otherwise the step goes to the selected children, and the union of their changed areas is
// repainted and returned.
RectF CParentItem::DragSelected(const PointF& from, const PointF& to, bool keepRatio, bool dragInProgress, bool quick,
                                bool withChildren, CItem* owner)
{
    if (m_selected && !m_locked) {
        if (m_currentSubpath != -1)
            return RectF(0, 0, 0, 0);
        if (m_activeHandle != kNoHandle)
            return CItem::ResizeByHandle(from, to, keepRatio, dragInProgress, withChildren);
        if (m_rotateHandleHit)
            return RotateByDrag(from, to, dragInProgress);
        return TranslateByDrag(from, to);
    }

    const RectF before = GetBounds(false);
    RectF dirty(0, 0, 0, 0);
    bool riverDragged = false;
    bool labelDragged = false;
    for (CItem* child : m_selectedChildren) {
        if (!child)
            continue;
        // The qualified call reads the base class's answer and the plain one the child's own. When
        // both say locked the child is skipped; when only the base does, the child still gets the
        // step, but none of the follow-up work below.
        const bool lockedFlag = child->CItem::IsLocked();
        if (lockedFlag && child->IsLocked())
            continue;
        if (lockedFlag || IsType(child, ItemType::Link)) {
            AccumulateRect(dirty, child->DragSelected(from, to, keepRatio, dragInProgress, quick, withChildren, owner));
            continue;
        }
        if (GetItemTypeRow(ItemType(child->GetType())).releasedOnDrag)
            labelDragged = true;
        const RectF r = child->DragSelected(from, to, keepRatio, dragInProgress, quick, withChildren, owner);
        AccumulateRect(dirty, r);
        // A quick step leaves out the water work; the child's area has already been added.
        if (quick)
            continue;
        if (IsType(child, ItemType::River)) {
            // A copy, because RefreshWaterAround changes the rectangle it is given, and r should
            // stay the child's own area.
            RectF around = r;
            RefreshWaterAround(around);
            AccumulateRect(dirty, around);
            riverDragged = true;
        } else if (IsType(child, ItemType::Water)) {
            // The mouths are opened again when the drag ends.
            auto* lake = static_cast<CLakeItem*>(child);
            lake->SetParent(this);
            lake->SetViewState(CViewContext(m_viewContext));
            // The flag is held just for this one update and must be reset, or later updates of the
            // lake would leave the shores out as well.
            lake->SkipRiverShores(true);
            lake->UpdateRenderCache(false, RectF(0, 0, 0, 0));
            lake->SkipRiverShores(false);
        }
    }
    if (!SameRect(GetBounds(false), before) || riverDragged) {
        // Moving is switched off around the update, so that the cache is drawn as for a parent at
        // rest, and then restored for the rest of the drag.
        const bool preview = m_viewContext.Moving;
        m_viewContext.Moving = false;
        UpdateRenderCache(false, dirty);
        m_viewContext.Moving = preview;
    }
    if (dirty.Width != 0 && dirty.Height != 0)
        RebuildComposite(false, wxString(), labelDragged && !IsBaseLandmass(), dirty);
    return dirty;
}

// A selected parent shows its own frame and no frames of its children; otherwise each selected
// child draws its own.
void CParentItem::DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom)
{
    if (m_selected) {
        CItem::DrawSelection(graphics, which, 0);
        return;
    }
    for (CItem* child : m_selectedChildren)
        if (child)
            child->DrawSelection(graphics, which, zoom);
}

// Ends a drag for this parent and everything selected in it, and returns the area repainted.
// Without selected children the parent itself was dragged; otherwise each child ends its drag
// first, then labels and features that left are released, and the repaint comes last so that it
// shows the final state.
RectF CParentItem::EndDrag(int tool, uint8_t& operation, std::vector<CItem*>* released,
                           const std::vector<CItem*>* topLevel, int rootIndex, bool reparent)
{
    LinkWaterChildren();
    m_viewContext.ToolId = tool;
    m_viewContext.Moving = false;
    RectF dirty(0, 0, 0, 0);
    if (m_selectedChildren.empty()) {
        // operation works both ways: DRAG_NONE is replaced by the operation remembered from
        // before, and any other value is remembered.
        if (operation == DRAG_NONE)
            operation = m_dragOperation;
        else
            m_dragOperation = operation;
        const bool rebuild = DragReshapes(m_viewContext, operation) || m_pictureOffPlace;
        if (!rebuild)
            return dirty;
        if (m_pictureOffPlace)
            m_outlineDirty = true;
        RefreshIfAffected(nullptr, 42, 40, RectF(0, 0, 0, 0));
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
        RebuildComposite(false, wxString());
        ClearGrabbed();
        dirty = GetSelectionBoxRect();
        AddDrawnExtent(dirty);
        return dirty;
    }

    m_dragOperation = operation;
    if (!DragCarriesChildren(m_viewContext, operation))
        return dirty;
    bool doors = false;
    bool labels = false;
    // A copy of the selection is walked, so the loop does not depend on the list staying unchanged
    // while the children end their drags.
    for (CItem* child : std::vector<CItem*>(m_selectedChildren.begin(), m_selectedChildren.end())) {
        // A locked child is passed over unless the operation includes DRAG_POINT.
        if (!child || (child->IsLocked() && !(operation & DRAG_POINT)))
            continue;
        child->SetViewState(CViewContext(m_viewContext));
        // Hosted children do not end a drag of their own here; this parent's cache is redrawn for
        // them below.
        if (IsHostedType(child->GetType())) {
            AccumulateRect(dirty, child->GetBounds(false));
            doors = true;
            continue;
        }
        // A nested parent gets no top level list, so its children are not tested against the top
        // level items, while released is shared by all levels.
        if (CParentItem* parent = IsParentType(child->GetType()) ? AsParent(child) : nullptr)
            AccumulateRect(dirty, parent->EndDrag(tool, operation, released, nullptr, rootIndex, reparent));
        else
            AccumulateRect(dirty, child->EndDrag(operation));
        if (GetItemTypeRow(ItemType(child->GetType())).releasedOnDrag)
            labels = true;
    }
    // Done after the loop, because releasing a child takes it out of the selection and out of its
    // vector.
    if (labels)
        ReleaseDraggedLabelsAndFeatures(released, topLevel, rootIndex, dirty, reparent);
    if (doors) {
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
        RebuildComposite(false, wxString());
        // The total bounds replace what was gathered, since the whole parent has just been
        // rebuilt.
        dirty = GetTotalBounds();
        AddLightSourceBounds(dirty);
        return dirty;
    }
    if (m_dragRebuildArea.width != 0 && m_dragRebuildArea.height != 0) {
        // What the drag repainted without shadows is repainted with them,
        // with the lights that reach into it.
        const RectF rebuilt(float(m_dragRebuildArea.x), float(m_dragRebuildArea.y), float(m_dragRebuildArea.width),
                            float(m_dragRebuildArea.height));
        AccumulateRect(dirty, rebuilt);
        AddLightSourceBounds(dirty);
    }
    if (dirty.Width != 0 && dirty.Height != 0)
        RebuildComposite(false, wxString(), false, dirty);
    // Cleared so that the next drag does not repaint this area again.
    m_dragRebuildArea = IntRect{};
    return dirty;
}
