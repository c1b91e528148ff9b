// The selection of children in a parent item: the click, the marquee, the
// layers tree and groups select through here, and the list of selected
// children is kept in step with the children's selected flags. Also the
// answers the view's selection queries and commands walk the list for: the
// selection's shape and group, its place in the z-order, and the types,
// feature arrangements and label types it holds.
#include "items/base/ParentItem.h"

#include "records/ItemTypes.h"
#include "items/base/ParentItemDetail.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/light/LightSourceItem.h"
#include "render/Utilities.h"
#include "records/LayerNode.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using ParentItemDetail::EntryAt;
using ParentItemDetail::HoldsSelection;
using ParentItemDetail::IsType;

namespace {

// Whether the parent handled by the latest click on a parent itself was
// selected already before that click: a second click on a selected parent
// picks (or releases) one of its figures. One flag for the whole program,
// like the click it remembers.
bool s_parentWasSelected = false;

bool PassesTypeFilter(const CViewContext& context, const CItem* item)
{
    const CSelectionToolSettings& filter = context.SelectionSettings;
    return IsTypeInSelectFilter(filter.GetSelectByType(), filter.GetTypeFilter(),
                                static_cast<ItemType>(item->GetType()));
}

bool IsPathItem(const CItem* item)
{
    return item->GetGeometryKind() == GEOMETRY_OPEN || item->GetGeometryKind() == GEOMETRY_CLOSED;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning X
// 0 to 10 and one starting at X 10 fail on 10 < 10.
bool Overlaps(const RectF& a, const RectF& b)
{
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

}  // namespace

// --- Selecting one child ----------------------------------------------------

void CParentItem::SelectChild(CItem* child, const PointF& point, const CViewContext& context, bool keep)
{
    if (!child)
        return;
    // A child that holds a selection counts as listed already and is not appended again, which
    // keeps the list free of duplicates. The click may have released it or its last selected
    // child, and then its entry goes.
    if (HoldsSelection(child)) {
        child->SetSelected(true, point, CViewContext(context));
        if (!HoldsSelection(child))
            RemoveSelectedChild(child);
        return;
    }
    m_selectedChildren.push_back(child);
    child->SetSelected(true, point, CViewContext(context));
    // A child that refused the selection, for instance through the type filter, is taken off
    // again; pop_back relies on it still being the last entry. With keep it stays listed, for a
    // holder whose inner selection is only made afterwards.
    if (!HoldsSelection(child) && !keep)
        m_selectedChildren.pop_back();
    // On the base landmass the time goes to the child, on any other landmass to the landmass
    // itself.
    if (IsType(this, ItemType::Landmass)) {
        if (IsBaseLandmass())
            child->StampSelectionTime();
        else
            StampSelectionTime();
    }
}

// --- SetSelected --------------------------------------------------------------

void CParentItem::SetSelected(bool selected, const PointF& point, const CViewContext& context)
{
    // A hidden parent cannot be selected: a request to select it takes the deselecting path as
    // well.
    if (!selected || !m_show)
        DeselectSelf(selected, context);
    else
        SelectByClick(point, context);
}

void CParentItem::DeselectSelf(bool selected, const CViewContext& context)
{
    // Nothing to undo: the call ends before the new context is stored or anything is redrawn.
    if (m_selected == selected && m_selectedChildren.empty())
        return;
    // Has to be read before m_viewContext is overwritten below, since it compares the stored
    // context with the new one. The same goes for changed and m_selected.
    const bool wasEditShape = m_viewContext.ShowsShapePoints() && !context.ShowsShapePoints();
    const bool changed = m_selected != selected;
    m_selected = false;
    if (IsType(this, ItemType::Landmass))
        StampSelectionTime();
    m_viewContext = context;
    // Fetched before DeselectChildren empties the list; the redraw below still needs to know which
    // child it was.
    CItem* first = GetFirstSelectedChild();
    DeselectChildren(nullptr);

    // What Edit Shape drew of the parent or of its first child goes.
    if ((changed && context.ShowsShapePoints()) || (wasEditShape && changed)) {
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
        RebuildComposite(true, wxString());
    } else if (wasEditShape && first) {
        if (IsType(first, ItemType::River)) {
            RectF area = first->GetBounds(false);
            RefreshWaterAround(area);
            UpdateRenderCache(false, area);
        }
        RebuildComposite(true, wxString());
    } else if (first && context.ShowsShapePoints()) {
        RebuildComposite(true, wxString());
    }
    ClearGrabbed();
}

void CParentItem::LinkWaterChildren()
{
    if (const std::vector<CItem*>* water = GetChildrenOfType(static_cast<int>(ItemType::Water)))
        for (CItem* lake : *water)
            if (lake)
                lake->SetParent(this);
}

// Takes the bounds of a river in area and gives them back grown by the bounds of each lake they
// overlap, so the caller can update its cache over all of it in one go.
void CParentItem::RefreshWaterAround(RectF& area)
{
    const std::vector<CItem*>* water = GetChildrenOfType(static_cast<int>(ItemType::Water));
    if (!water)
        return;
    LinkWaterChildren();
    // The lakes are tested against this copy, not against the growing area. With a river from X 0
    // to 10 and lakes at 8 to 20 and 18 to 30, the second lake is left alone although it overlaps
    // the grown area.
    const RectF river = area;
    for (CItem* lake : *water) {
        if (!lake || !Overlaps(lake->GetBounds(false), river))
            continue;
        lake->SetViewState(CViewContext(m_viewContext));
        lake->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        area = CUtilities::UniteShown(area, lake->GetBounds(false));
    }
}

// Looks for the hit child in two passes, light sources first and then everything else from the
// front, and hands it to SelectHitChild. Without a hit the click falls to the parent itself
// through SelectSelfByClick, unless Alt is held.
void CParentItem::SelectByClick(const PointF& point, const CViewContext& context)
{
    const bool editShape = context.ShowsShapePoints();
    const int target = context.PointsEditSettings.PointSet;

    // With Edit Shape a click on the selected parent that edits its points
    // stays on the parent.
    if (m_selected && editShape && (context.PointsEditSettings.EditMode != 0 || context.ShiftDown)) {
        if (!context.AltDown)
            SelectSelfByClick(point, context);
        return;
    }

    // A cursor at no place (a box taking items whole) hits no child: the
    // walk below would only let go of what children hold, as the parent's
    // own selection does first. A box over thousands of landmasses is spared
    // the look at each one's children.
    if (!std::isfinite(context.CursorPoint.X) || !std::isfinite(context.CursorPoint.Y)) {
        if (!context.AltDown)
            SelectSelfByClick(point, context);
        return;
    }
    // Only the children near the cursor can be hit, and only the listed
    // ones hold selections to let go: the rest are passed over untouched.
    std::vector<CItem*> children;
    CollectChildrenToClick(context.CursorPoint, context, children);
    // With Control or Alt held, a hit on a child that is already selected releases it instead of
    // selecting it.
    const bool toggles = (context.ControlDown || context.AltDown) && context.PicksItems();
    CItem* hit = nullptr;
    int hitType = 0;
    auto takeHit = [&](CItem* child) {
        hit = child;
        if (child->IsSelected() && toggles) {
            // The child is released here and now. The hit type 0 tells SelectHitChild that there
            // is nothing left to select, while hit stays set so that the click does not fall
            // through to the parent.
            child->SetSelected(false, point, CViewContext(context));
            RemoveSelectedChild(child);
            hitType = 0;
        } else {
            hitType = child->GetType();
        }
    };

    // Light sources lie under everything else and are found first.
    if (!editShape) {
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            CItem* child = *it;
            if (!IsType(child, ItemType::LightSource) || !child->IsShown() ||
                !ItemCast<CLightSourceItem>(child)->HitTestCore(CViewContext(context)) ||
                !PassesTypeFilter(context, child))
                continue;
            takeHit(child);
            break;
        }
    }
    if (!hit) {
        // From the front; below the hit child only selections are dropped.
        // A light is picked at its core alone (above): the disc it lights
        // is the floor of whatever it stands on, no hit area of its own.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            CItem* child = *it;
            if (!child || IsType(child, ItemType::LightSource))
                continue;
            // Under Edit Shape only children that can be edited there are looked at: those with
            // children of their own, or open and closed paths while the target is no higher than
            // TARGET_BRANCHES.
            const bool considered =
                !editShape || child->GetChildCount() > 0 || (target <= TARGET_BRANCHES && IsPathItem(child));
            if (!considered)
                continue;
            if (!hit && child->IsShown() && child->HitTestAtCursor(CViewContext(context)) &&
                PassesTypeFilter(context, child)) {
                takeHit(child);
            } else if (child->HasSelectedChildren() && !context.AltDown) {
                // Lets go of this parent's whole list, not just of the child at hand. The loop
                // goes on past the hit for this reason alone.
                DeselectChildren(nullptr);
            }
        }
    }

    if (!hit) {
        if (!context.AltDown)
            SelectSelfByClick(point, context);
        return;
    }
    // Alt only reaches into a child that holds a selection.
    if (context.AltDown && !hit->HasSelectedChildren())
        return;
    // The type is passed beside the child because it may be 0 for a child that takeHit has just
    // released; the child's own type could not tell that.
    SelectHitChild(hit, hitType, point, context);
}

// Puts the selection on the parent itself: its children are let go, the picked figure is kept,
// changed or reset, and the drag is started. The stored context is replaced only after the old one
// has been compared with the new.
void CParentItem::SelectSelfByClick(const PointF& point, const CViewContext& context)
{
    const bool editShape = context.ShowsShapePoints();
    DeselectChildren(nullptr);
    // The base landmass stands for the map: a click never selects it.
    if (IsBaseLandmass()) {
        // For the base landmass only the composite is refreshed, when Edit Shape was on before or
        // is on now. Neither its flag nor its stored context changes.
        if ((m_viewContext.ShowsShapePoints() || editShape) && !m_selected)
            RebuildComposite(true, wxString());
        return;
    }
    const bool wasSelected = m_selected;
    if (!wasSelected)
        RenewSelectionBox();
    const bool newlySelected = !wasSelected;
    m_dragOperation = DRAG_NONE;

    bool dragOnly = false;
    if (context.PicksItems()) {
        // The flag lags one call behind the selection. The first call selects the parent and
        // leaves the flag false, the second sets it to true, and only from the third on can a
        // figure be kept or picked.
        if (!s_parentWasSelected || !wasSelected) {
            m_currentSubpath = -1;
        } else if (context.LeftDown || context.RightDown) {
            // A press on the selected parent keeps its picked figure.
            m_viewContext = context;
            s_parentWasSelected = true;
            dragOnly = true;
        } else {
            // Hitting the current figure again releases it: with figure 2 current, a hit on 2
            // gives -1 and a hit on 0 gives 0.
            const int figure = HitSubpath(context.CursorPoint);
            m_currentSubpath = figure == m_currentSubpath ? -1 : figure;
        }
    }
    bool leavingEditShape = false;
    if (!dragOnly) {
        // Must be read before the next line replaces the stored context, or the change of tool
        // would go unnoticed.
        leavingEditShape = m_viewContext.ShowsShapePoints() && !editShape;
        m_viewContext = context;
        s_parentWasSelected = wasSelected;
        // A parent that is already selected keeps its flag without being asked again; the tool and
        // the type filter decide over new selections only.
        if (!wasSelected) {
            const int target = context.PointsEditSettings.PointSet;
            if (editShape) {
                if (target <= TARGET_BRANCHES && IsPathItem(this) && !IsType(this, ItemType::LightSource) &&
                    PassesTypeFilter(context, this))
                    m_selected = true;
            } else if ((context.PicksItems() || context.FramesSelection()) &&
                       PassesTypeFilter(context, this)) {
                // A box of the Box Select tool takes the parent whole too.
                m_selected = true;
            }
            if (m_selected && IsType(this, ItemType::Landmass))
                StampSelectionTime();
        }
    }

    // Also reached by a press that only drags, which skipped the block above: a drag of a selected
    // parent starts here.
    if (context.ShowsTransformBox()) {
        BeginDrag(point);
        BeginPointDrag(point);
    } else if (editShape) {
        BeginPointDrag(point);
    }
    // newlySelected says only that the parent was unselected on entry. The rebuild therefore also
    // runs when the type filter kept m_selected false.
    if (newlySelected && (editShape || leavingEditShape)) {
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
        RebuildComposite(true, wxString());
    }
}

// Moves the selection from the parent to the hit child. The parent gives up its own flag first,
// then the other children are dropped or kept according to keys and buttons, and last the child is
// selected and, under Edit Shape, the picture rebuilt.
void CParentItem::SelectHitChild(CItem* child, int hitType, const PointF& point, const CViewContext& context)
{
    const bool editShape = context.ShowsShapePoints();
    bool parentWasSelected = false;
    // Asked while the old selection flag and the old context are still in place. The cache is
    // updated only after the flag is cleared, so that it is drawn for an unselected parent.
    if (ShapeEdited()) {
        m_selected = false;
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
        parentWasSelected = true;
    } else {
        m_selected = false;
    }
    m_viewContext = context;

    CItem* first = nullptr;
    if (editShape) {
        // The child edited until now is remembered before the list is emptied, because its bounds
        // belong to the area redrawn below.
        first = GetFirstSelectedChild();
        if (!HoldsSelection(child))
            DeselectChildren(nullptr);
    } else {
        const bool keys = context.ControlDown || context.AltDown;
        const bool buttons = context.LeftDown || context.RightDown;
        // A press on a selected child keeps the rest for a drag; Control and
        // Alt add to the selection.
        const bool drop = HoldsSelection(child) ? !keys && !buttons : !keys;
        // An unselected child hit without keys replaces the selection. A press on a selected child
        // keeps the others, and a call without buttons drops them, so releasing the mouse narrows
        // the selection to that child.
        if (drop)
            DeselectChildren(hitType != 0 ? child : nullptr);
    }

    if (hitType != 0) {
        SelectChild(child, point, context, false);
        // GetSelectionHolder looks at the front entry only, so a child with a selection inside
        // must not stand behind others: they are dropped and it becomes the sole entry.
        if (child->HasSelectedChildren() && GetFirstSelectedChild() != child)
            DeselectChildren(child);
        if (editShape) {
            RectF area = parentWasSelected ? GetBounds(false) : child->GetBounds(false);
            if (first)
                area = CUtilities::UniteShown(area, first->GetBounds(false));
            if (IsType(child, ItemType::River)) {
                // Widens the area by the lakes the river overlaps, so it has to run before the
                // cache is updated over that area.
                RefreshWaterAround(area);
                UpdateRenderCache(false, area);
            }
            RebuildComposite(true, wxString());
            // The parent's own parent shows it in its composite.
            if (!IsType(this, ItemType::Landmass) && GetParent())
                GetParent()->RebuildComposite(false, wxString());
        }
    }
    // Control-clicking one member of a group leaves the group selected.
    if (child->IsGrouped() && !child->HasSelectedChildren())
        SelectGroup(child->GetGroupId());
}

// --- Deselecting --------------------------------------------------------------

void CParentItem::DeselectChildren(CItem* except)
{
    // Releases each listed child except the given one. The list itself is emptied only after the
    // loop, so the entries are still in it while the composite is rebuilt.
    if (m_selectedChildren.empty())
        return;
    const CViewContext stored = m_viewContext;
    bool kept = false;
    // Deselecting an entry never changes this list, only its own.
    for (CItem* entry : m_selectedChildren) {
        if (entry == except) {
            kept = true;
            continue;
        }
        // An entry may be listed only for what is selected inside it. SetSelected(false) lets that
        // go, and since its own shape was not selected the redraw below is skipped.
        if (!entry->IsSelected()) {
            entry->SetSelected(false, PointF(0, 0), CViewContext(stored));
            continue;
        }
        if (entry->HasSelectedChildren())
            entry->DeselectChildren(nullptr);
        entry->SetSelected(false, PointF(0, 0), CViewContext(stored));
        if (stored.ShowsShapePoints()) {
            RectF area = entry->GetBounds(false);
            if (IsType(entry, ItemType::River)) {
                CViewContext released = stored;
                // The river gets the stored context with the left button up, so that it does not
                // take itself to be pressed any more.
                released.LeftDown = false;
                entry->SetViewState(released);
                RefreshWaterAround(area);
                UpdateRenderCache(false, area);
            }
            RebuildComposite(true, wxString());
        }
    }
    m_selectedChildren.clear();
    // The exception comes back only if it was met in the list; passing an unlisted child does not
    // add it.
    if (kept)
        m_selectedChildren.push_back(except);
}

// --- The marquee, the layers tree and groups ----------------------------------

bool CParentItem::SelectChildrenInRect(const PointF& /*start*/, bool noCursor, RectF rect)
{
    // The parent gives up its own flag but not its list, so the marquee adds to the children
    // selected before.
    m_selected = false;
    std::vector<CItem*> children;
    CollectChildren(children);
    CViewContext context = m_viewContext;
    if (noCursor) {
        // SelectByClick takes a cursor that is not finite as being at no place, so a child parent
        // in the box is selected itself and none of its children are searched for a hit.
        const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
        context.CursorPoint = PointF(far, far);
        context.DownPoint = PointF(far, far);
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (!child || !child->IsShown() || !child->OverlapsRect(rect.X, rect.Y, rect.Width, rect.Height))
            continue;
        SelectChild(child, PointF(0, 0), context, false);
        // The rest of the group comes along, even members that lie outside the rectangle.
        if (child->IsGrouped())
            SelectGroup(child->GetGroupId());
    }
    // Also true when the rectangle caught nothing but children were selected before.
    return HasSelectedChildren();
}

// The result does not tell whether the node was found: it is true only when the child belongs to a
// group and that group was selected with it.
bool CParentItem::SelectChildByNode(const CLayerNode& node)
{
    if (node.GetLevel2Type() != 0) {
        CItem* holder = EntryAt(GetChildrenOfType(node.GetLevel2Type()), node.GetLevel2Index());
        if (!holder || !IsParentType(holder->GetType()))
            return false;
        m_selected = false;
        // The holder is kept in the list even if nothing in it is selected yet; the call on the
        // holder below makes the selection that justifies the entry.
        SelectChild(holder, PointF(0, 0), CViewContext(m_viewContext), true);
        // Only the item's own type and index are passed down, so the holder looks it up directly
        // in its own lists.
        CLayerNode next;
        next.SetItemIndex(node.GetItemIndex());
        next.SetItemType(node.GetItemType());
        return holder->SelectChildByNode(next);
    }
    CItem* child = EntryAt(GetChildrenOfType(node.GetItemType()), node.GetItemIndex());
    if (!child)
        return false;
    m_selected = false;
    if (IsType(this, ItemType::Landmass))
        StampSelectionTime();
    SelectChild(child, PointF(0, 0), CViewContext(m_viewContext), true);
    if (!child->IsGrouped())
        return false;
    SelectGroup(child->GetGroupId());
    return true;
}

// Selects all children of the node's item type in the parent the node leads to; the item index is
// not used.
void CParentItem::SelectLayerByNode(const CLayerNode& node)
{
    // This point is finite, so SelectByClick still walks the children near it, unlike with the
    // infinite cursor of SelectChildrenInRect.
    m_viewContext.CursorPoint = PointF(-1, -1);
    if (node.GetLevel1Type() != 0) {
        CItem* holder = EntryAt(GetChildrenOfType(node.GetLevel1Type()), node.GetLevel1Index());
        if (!holder || !IsParentType(holder->GetType()))
            return;
        SelectChild(holder, PointF(0, 0), CViewContext(m_viewContext), false);
        m_selected = false;
        CLayerNode next;
        // The levels move up by one for the holder. If level 1 names entry 3 of one type and level
        // 2 entry 1 of another, the holder receives that entry 1 as its level 1, and the parent
        // after it finds no level left and selects the items.
        if (node.GetLevel2Type() != 0) {
            next.SetLevel1Index(node.GetLevel2Index());
            next.SetLevel1Type(node.GetLevel2Type());
        }
        next.SetItemType(node.GetItemType());
        holder->SelectLayerByNode(next);
        return;
    }
    std::vector<CItem*>* group = GetChildrenOfType(node.GetItemType());
    if (!group)
        return;
    m_selected = false;
    if (IsType(this, ItemType::Landmass))
        StampSelectionTime();
    // A child's group may hold children of this type group: walk a copy.
    const std::vector<CItem*> members = *group;
    for (CItem* child : members) {
        if (!child)
            continue;
        SelectChild(child, PointF(0, 0), CViewContext(m_viewContext), false);
        if (child->IsGrouped())
            SelectGroup(child->GetGroupId());
    }
}

void CParentItem::SelectGroup(int groupId)
{
    // The id -1 stands for no group; without this test all ungrouped children would match each
    // other.
    if (groupId == -1)
        return;
    std::vector<CItem*> children;
    CollectChildren(children);
    for (CItem* child : children) {
        if (!child)
            continue;
        if (child->GetGroupId() == groupId) {
            SelectChild(child, PointF(0, 0), CViewContext(m_viewContext), false);
        } else if (child->GetChildCount() > 0) {
            // A child parent outside the group is searched for members of its own, and is listed
            // here once it holds one, because the walks over the selection reach inner children
            // only through listed parents.
            child->SelectGroup(groupId);
            if (child->HasSelectedChildren())
                AppendSelectedChild(child);
        }
    }
}

void CParentItem::DeselectGroup(int groupId)
{
    if (groupId == -1)
        return;
    // A copy, since RemoveSelectedChild changes the list during the walk.
    const std::list<CItem*> entries = m_selectedChildren;
    for (CItem* entry : entries) {
        if (entry->IsSelected() && entry->GetGroupId() == groupId) {
            if (entry->HasSelectedChildren())
                entry->DeselectChildren(nullptr);
            entry->SetSelected(false, PointF(0, 0), CViewContext(m_viewContext));
        } else if (entry->HasSelectedChildren()) {
            AsParent(entry)->DeselectGroup(groupId);
        }
        // A parent stays listed as long as anything in it is still selected, for instance a child
        // of another group.
        if (!HoldsSelection(entry))
            RemoveSelectedChild(entry);
    }
}

// --- The shape and the group of the selection ---------------------------------

void CParentItem::AddSelectionShape(Gdiplus::GraphicsPath* out)
{
    // A selected parent gives its own shape and leaves its children out; otherwise the shapes of
    // the listed entries are gathered, each entry deciding the same way.
    if (m_selected) {
        CItem::AddSelectionShape(out);
        return;
    }
    for (CItem* entry : m_selectedChildren)
        entry->AddSelectionShape(out);
}

// Gives the one group all selected items share, also across child parents. Entries of groups 5 and
// 5 give 5; groups 5 and 7, or 5 and an ungrouped item, give -1, as does an empty selection.
int CParentItem::GetSelectedGroupId()
{
    int group = -1;
    for (CItem* entry : m_selectedChildren) {
        int id = -1;
        if (entry->IsSelected())
            id = entry->GetGroupId();
        else if (entry->HasSelectedChildren())
            id = AsParent(entry)->GetSelectedGroupId();
        if (id == -1 || (group != -1 && id != group))
            return -1;
        group = id;
    }
    return group;
}

bool CParentItem::AreSelectedChildrenOneGroup()
{
    return GetSelectedGroupId() != -1;
}

// --- The selection in the z-order -----------------------------------------------

CItem* CParentItem::GetSelectionHolder() const
{
    // Only the front entry is looked at, which is why SelectHitChild lets a child with an inner
    // selection stand alone.
    if (m_selectedChildren.empty() || !m_selectedChildren.front()->HasSelectedChildren())
        return nullptr;
    return m_selectedChildren.front();
}

const std::vector<CItem*>* CParentItem::GetSelectionTypeVector()
{
    const std::vector<CItem*>* vector = GetChildrenOfType(GetSelectedChildrenType());
    // An empty list is given back as null, so callers need only one test before they walk it.
    return vector && !vector->empty() ? vector : nullptr;
}

bool CParentItem::IsSelectedChildAtFront()
{
    if (CItem* holder = GetSelectionHolder())
        return holder->IsSelectedChildAtFront();
    const std::vector<CItem*>* vector = GetSelectionTypeVector();
    if (!vector)
        return false;
    // The last element lies in front. The first selected child met from that end decides: in a
    // list A, B, C with A and C selected the answer is true, with only B selected it is false.
    for (auto it = vector->rbegin(); it != vector->rend(); ++it)
        if (*it && (*it)->IsSelected())
            return it == vector->rbegin();
    return false;
}

bool CParentItem::IsSelectedChildAtBack()
{
    if (CItem* holder = GetSelectionHolder())
        return holder->IsSelectedChildAtBack();
    const std::vector<CItem*>* vector = GetSelectionTypeVector();
    if (!vector)
        return false;
    for (auto it = vector->rbegin(); it != vector->rend(); ++it) {
        CItem* child = *it;
        if (!child)
            continue;
        if (child->HasSelectedChildren())
            return child->IsSelectedChildAtBack();
        // This walk starts at the front too, so the selected child nearest the front decides: in
        // A, B, C the answer is true with only A selected, but false with A and B, as B is met
        // first.
        if (child->IsSelected())
            return std::next(it) == vector->rend();
    }
    return false;
}

// --- Walks of the view's selection queries ---------------------------------------

template <class Visit>
bool CParentItem::VisitSelectedLeaves(Visit&& visit)
{
    // Calls visit for each selected item that holds no selection of its own and goes down into
    // those that do. The first false from visit ends the walk at all levels.
    for (CItem* entry : m_selectedChildren) {
        if (entry->HasSelectedChildren()) {
            if (!AsParent(entry)->VisitSelectedLeaves(visit))
                return false;
        } else if (!visit(entry)) {
            return false;
        }
    }
    // An empty selection counts as a completed walk and gives true.
    return true;
}

void CParentItem::MarkSelectedChildTypes(SelectedTypeFlags& flags)
{
    VisitSelectedLeaves([&](CItem* child) {
        const int type = child->GetType();
        // The type serves as an index, so values outside the flags are ignored instead of being
        // written past the end.
        if (type >= 0 && static_cast<size_t>(type) < flags.size())
            flags[static_cast<size_t>(type)] = true;
        return true;
    });
}

void CParentItem::MarkSelectedFeatureKinds(FeatureKindFlags& flags)
{
    VisitSelectedLeaves([&](CItem* child) {
        if (IsType(child, ItemType::Feature)) {
            // After the cast GetType gives the feature's kind, not the item type that the same
            // name gives on the child.
            const int kind = ItemCast<CFeatureItem>(child)->GetType();
            if (kind >= 0 && static_cast<size_t>(kind) < flags.size())
                flags[static_cast<size_t>(kind)] = true;
        }
        return true;
    });
}

bool CParentItem::AreSelectedFeaturesOfKind(int kind)
{
    // Items that are not features do not count against the answer, so a selection without a single
    // feature gives true.
    return VisitSelectedLeaves([&](CItem* child) {
        return !IsType(child, ItemType::Feature) || ItemCast<CFeatureItem>(child)->GetType() == kind;
    });
}

bool CParentItem::AreSelectedLabelsOfType(int type)
{
    // Other items pass as well: the result is true when no label is selected at all.
    return VisitSelectedLeaves([&](CItem* child) {
        return !IsType(child, ItemType::Label) || ItemCast<CLabelItem>(child)->GetLabelType() == type;
    });
}

const std::list<CItem*>& CParentItem::GetExaminedSelection() const
{
    if (CItem* holder = GetSelectionHolder())
        return AsParent(holder)->m_selectedChildren;
    return m_selectedChildren;
}

// --- Select All and the selection as the commands collect it -----------------

void CParentItem::SelectAllChildren(bool includeHidden)
{
    // The list is built anew. SetSelected is called directly here, not through SelectChild, so no
    // selection time is stamped and no duplicate has to be looked for.
    m_selectedChildren.clear();
    CViewContext context = m_viewContext;
    const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
    context.CursorPoint = PointF(far, far);
    context.DownPoint = PointF(far, far);
    std::vector<CItem*> children;
    CollectChildren(children);
    for (CItem* child : children) {
        if (!child || (!includeHidden && !child->IsShown()))
            continue;
        child->SetSelected(true, PointF(0, 0), context);
        // With includeHidden a child is listed whether or not it took the selection, since a
        // hidden child parent turns SetSelected into a deselection.
        if (includeHidden || child->IsSelected() || child->HasSelectedChildren())
            m_selectedChildren.push_back(child);
    }
}

CItem* CParentItem::FindItemAtPoint(const PointF& p, const CViewContext& context)
{
    // The parent's own hit test comes first: a child reaching beyond the parent is not found at a
    // point outside it.
    if (!IsShown() || !HitTest(p, CViewContext(context)))
        return nullptr;
    std::vector<CItem*> children;
    CollectChildren(children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (!child || !child->IsShown())
            continue;
        // A child with children answers for its whole subtree. If it finds nothing the walk goes
        // on to the children behind it.
        if (child->GetChildCount() > 0) {
            if (CItem* found = AsParent(child)->FindItemAtPoint(p, context))
                return found;
        } else if (child->HitTest(p, CViewContext(context))) {
            return child;
        }
    }
    // The point lies in the parent but on none of its shown children, so the parent itself is the
    // innermost item there.
    return this;
}

template <class Visit>
void CParentItem::VisitSelectedUnits(Visit&& visit)
{
    // The base landmass is never selected as a whole (its flag is no
    // selection).
    if (IsSelected() && !IsBaseLandmass()) {
        // A selected parent stands for all it holds, so its children are not visited separately.
        visit(this);
        return;
    }
    for (CItem* entry : m_selectedChildren) {
        // An entry listed only for its inner selection is opened up, while one selected itself is
        // given whole, even if something inside it is selected too.
        if (!entry->IsSelected() && entry->HasSelectedChildren())
            AsParent(entry)->VisitSelectedUnits(visit);
        else
            visit(entry);
    }
}

// Appends to out without clearing it, so the ids of several parents can be gathered in one vector.
void CParentItem::CollectSelectedIds(std::vector<int32_t>& out)
{
    VisitSelectedUnits([&](CItem* item) { out.push_back(item->GetId()); });
}

void CParentItem::CollectSelectedItems(std::vector<CItem*>& out)
{
    VisitSelectedUnits([&](CItem* item) { out.push_back(item); });
}
