/*
 * Keeps a parent item's dealings with its children: finding and hit testing them, following the
 * selection into nested parents, moving them with the parent, and reading and writing them. The
 * walks get the children from CollectChildren and GetChildrenOfType, which give nothing here, so
 * they act on what a derived class supplies. Selection queries and locks go through
 * m_selectedChildren, a list of plain pointers that must be kept in step when children are deleted
 * or replaced. A change runs from the parent down, while pictures are remade from the children up,
 * because a composite shows its children as they stand at that moment.
 */
#include "items/base/ParentItem.h"

#include "records/ItemTypes.h"
#include "records/MapArchive.h"
#include <wx/intl.h>
#include "items/base/ItemRegistry.h"
#include "items/base/ParentItemDetail.h"
#include "items/label/LabelProperties.h"
#include "items/link/LinkItem.h"
#include "records/LayerNode.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;

using ParentItemDetail::EntryAt;
using ParentItemDetail::IsType;

namespace {

// The parents that redraw their own cache after their children moved.
bool RedrawsAfterChildren(const CItem* item)
{
    return item && GetItemTypeRow(ItemType(item->GetType())).redrawsAfterChildren;
}

// The answer of the topmost shown child that gives one (light sources are
// never hit), a child parent answering with its own children first.
template <class Ask>
CItem* FirstChildHit(CParentItem& parent, Ask ask)
{
    // The children are expected lowest first, so walking backwards lets the one drawn on top
    // answer first. Null slots are passed over.
    std::vector<CItem*> children;
    parent.CollectChildren(children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CItem* child = *it;
        if (!child || !child->IsShown() || child->GetType() == int(ItemType::LightSource))
            continue;
        if (CItem* hit = ask(*child))
            return hit;
    }
    return nullptr;
}

}  // namespace

// The selection list and the holding cell are not taken over: the list points at the other item's
// children and the cell at the other item itself. If the cell were shared, destroying one item
// would null it for the holders of both.
CParentItem::CParentItem(const CParentItem& other) : CItem(other), m_dragRebuildArea(other.m_dragRebuildArea) {}

// Only the base part is assigned. The selection list, the holding cell and m_dragRebuildArea stay
// this item's own, so children that hold the cell still find this object.
CParentItem& CParentItem::operator=(const CParentItem& other)
{
    if (this != &other)
        CItem::operator=(other);
    return *this;
}

// The cell is shared with the children noted in NoteHeldBy and may outlive this item. Nulling it
// makes them read null instead of a pointer to a destroyed parent.
CParentItem::~CParentItem()
{
    if (m_holdingCell)
        *m_holdingCell = nullptr;
}

// Gives the child a share in a cell that points at the map, not the map's address itself, so the
// map's destructor can tell all holders at once. A type marked floorCache must also be a parent
// type, since the child is cast to one.
void CParentItem::NoteHeldBy(CItem& child, CParentItem& map)
{
    if (!GetItemTypeRow(static_cast<ItemType>(child.GetType())).floorCache)
        return;
    // The cell is made for the first child that needs it and then reused, so one write in the
    // destructor reaches all of them.
    if (!map.m_holdingCell)
        map.m_holdingCell = std::make_shared<CParentItem*>(&map);
    AsParent(&child)->m_heldBy = map.m_holdingCell;
}

void CParentItem::SettleIntoParent(CItem& parent)
{
    if (IsParentType(parent.GetType()))
        NoteHeldBy(*this, *AsParent(&parent));
}

// A total without width or height counts as empty and is replaced, not united. Starting from (0,
// 0, 0, 0), a first rectangle (100, 50, 20, 10) stays as it is; a union would stretch it back to
// the origin as (0, 0, 120, 60).
void CParentItem::AccumulateRect(RectF& total, const RectF& r)
{
    if (total.Width == 0 || total.Height == 0)
        total = r;
    else
        RectF::Union(total, total, r);
}

// Unites all the places where the child may have left pixels: its bounds, its selection box, what
// AddDrawnExtent adds, and its cached picture if it has one. The answer holds for the child's
// present state, so the area it leaves must be measured before the change.
RectF CParentItem::MeasurePictureArea(CItem& child)
{
    RectF r = UnionRects(child.GetBounds(false), child.GetSelectionBoxRect());
    child.AddDrawnExtent(r);
    RectF picture;
    if (child.GetCachedPictureRect(picture))
        r = UnionRects(r, picture);
    return r;
}

// Must be called after the change, with the earlier MeasurePictureArea result as before, because
// the new area is measured here. The two areas are listed separately: a child 10 wide moved from x
// 0 to x 500 gives two narrow areas, not one 510 wide. A child that holds a selection or can block
// light may alter more than its own picture, so the caller's changed area is used for it.
void CParentItem::NotePictureAreas(std::vector<RectF>& areas, CItem& child, const RectF& before, const RectF& changed)
{
    if (child.HasSelectedChildren() || child.CanBlockLight()) {
        areas.push_back(changed);
        return;
    }
    areas.push_back(before);
    areas.push_back(MeasurePictureArea(child));
}

bool CParentItem::IsParentType(int type)
{
    return ::IsParentType(type);
}

// The cast itself checks nothing and the assertion is gone in a build with NDEBUG, so callers must
// know the item is of a parent type. Null passes through as null.
CParentItem* CParentItem::AsParent(CItem* item)
{
    assert(!item || IsParentType(item->GetType()));
    return static_cast<CParentItem*>(item);
}

// --- The added operations ---------------------------------------------------

void CParentItem::CollectChildParents(std::vector<CItem*>& /*out*/) {}

void CParentItem::CollectChildParentsHolding(ItemType held, std::vector<CItem*>& out)
{
    // Entries already in the list are the caller's and are not filtered; only those appended by
    // this call are. Null entries among them are kept, so callers still have to test for null.
    const size_t first = out.size();
    CollectChildParents(out);
    out.erase(std::remove_if(out.begin() + std::ptrdiff_t(first), out.end(),
                             [held](CItem* parent) { return parent && !MayHoldWithin(ItemType(parent->GetType()), held); }),
              out.end());
}

// Null means that this parent cannot hold the type, while an empty vector means it can but has
// none now. AcceptsChildType relies on that difference.
std::vector<CItem*>* CParentItem::GetChildrenOfType(int /*type*/)
{
    return nullptr;
}

RectF CParentItem::TranslateByDrag(const PointF& from, const PointF& to)
{
    // A press point that was never set moves nothing: a translation by no
    // number would wreck the outline and every child with it.
    if (!IsFinitePoint(from) || !IsFinitePoint(to))
        return RectF(0, 0, 0, 0);
    const auto m = MakeTranslation(double(to.X) - from.X, double(to.Y) - from.Y);
    // The children move along, but no refresh is asked for, so the pictures have to be brought up
    // to date separately once the drag needs it.
    return ApplyTransform(*m, true, false, false);
}

// --- Queries over the children ----------------------------------------------

void CParentItem::ClearSelectedChildren()
{
    // Empties the list alone; the children's own selected flags stay set, and RebuildSelectedList
    // would list them again.
    m_selectedChildren.clear();
}

// An override must give the children in drawing order, lowest first, since the hit searches walk
// the result backwards. It may include null slots.
void CParentItem::CollectChildren(std::vector<CItem*>& /*out*/) {}

void CParentItem::CollectChildrenToClick(const PointF& /*p*/, const CViewContext& /*context*/,
                                         std::vector<CItem*>& out)
{
    CollectChildren(out);
}

// Counts direct children only, null slots included, so a count above zero does not promise a
// usable child.
int CParentItem::GetChildCount()
{
    std::vector<CItem*> children;
    CollectChildren(children);
    return static_cast<int>(children.size());
}

bool CParentItem::AreChildrenShown()
{
    std::vector<CItem*> children;
    CollectChildren(children);
    for (CItem* child : children) {
        if (!child)
            continue;
        if (!child->IsShown())
            return false;
        if (child->GetChildCount() != 0 && !child->AreChildrenShown())
            return false;
    }
    return true;
}

// The index is the place within the vector of the child's own type, not among all children. 0 is
// also the answer for null, for a type not held and for a child not found, so it does not prove
// that the child is here.
int CParentItem::GetChildIndex(CItem* child)
{
    if (!child)
        return 0;
    const std::vector<CItem*>* vector = GetChildrenOfType(child->GetType());
    if (!vector)
        return 0;
    const auto it = std::find(vector->begin(), vector->end(), child);
    return it == vector->end() ? 0 : static_cast<int>(it - vector->begin());
}

int CParentItem::FindChildIndex(CItem* child)
{
    return GetChildIndex(child);
}

CItem* CParentItem::GetChildByNode(const CLayerNode& node)
{
    // A level 1 type of 0 means the item lies directly in this parent. Otherwise the node first
    // names a holder: with level 1 index 2, the third child of that type is asked for the item,
    // using the node taken one level down.
    const int level1Type = node.GetLevel1Type();
    if (level1Type == 0)
        return EntryAt(GetChildrenOfType(node.GetItemType()), node.GetItemIndex());

    CItem* holder = EntryAt(GetChildrenOfType(level1Type), node.GetLevel1Index());
    if (!holder || !IsParentType(holder->GetType()))
        return nullptr;
    return AsParent(holder)->GetChildByNode(ParentItemDetail::OneLevelDown(node));
}

bool CParentItem::AcceptsChildType(int type)
{
    // A vector for the type settles the answer here, even when that answer is no, as for a
    // windrose on a landmass that is not the base one. Child parents are asked only when this
    // parent cannot hold the type at all, and hidden ones do not count.
    if (GetChildrenOfType(type))
        return type == static_cast<int>(ItemType::Windrose) ? IsBaseLandmass() : true;
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    for (CItem* parent : parents)
        if (parent && parent->IsShown() && AsParent(parent)->AcceptsChildType(type))
            return true;
    return false;
}

// --- Queries over the selected-children list --------------------------------

bool CParentItem::HasSelectedChildren()
{
    return !m_selectedChildren.empty();
}

bool CParentItem::HasSelectedGrandchildren()
{
    return false;
}

CItem* CParentItem::GetFirstSelectedChild()
{
    // Follows the first entry down until it reaches one without a selection of its own, so the
    // answer may be a grandchild or deeper.
    if (m_selectedChildren.empty())
        return nullptr;
    CItem* first = m_selectedChildren.front();
    return first->HasSelectedChildren() ? first->GetFirstSelectedChild() : first;
}

CItem* CParentItem::GetLastSelectedChild()
{
    if (m_selectedChildren.empty())
        return nullptr;
    CItem* last = m_selectedChildren.back();
    return last->HasSelectedChildren() ? last->GetLastSelectedChild() : last;
}

CItem* CParentItem::GetNextSelectedChild(CItem* child)
{
    if (m_selectedChildren.empty())
        return nullptr;
    // A single entry may be just the way to a deeper selection, so the question is passed on. If
    // this list holds one room whose list is a and b, the first selected child is a, the next
    // after a is b, and after b comes null.
    if (m_selectedChildren.size() == 1) {
        CItem* only = m_selectedChildren.front();
        return only->HasSelectedChildren() ? only->GetNextSelectedChild(child) : nullptr;
    }
    auto it = std::find(m_selectedChildren.begin(), m_selectedChildren.end(), child);
    if (it == m_selectedChildren.end() || ++it == m_selectedChildren.end())
        return nullptr;
    return *it;
}

int CParentItem::GetSelectedChildrenType()
{
    int common = 0;
    bool first = true;
    // An entry that holds a selection answers with the type of what is selected in it, and a mix
    // found there makes the whole a mix. The first flag keeps the starting 0 from being compared
    // as if it were a type; an empty list gives 0.
    for (CItem* entry : m_selectedChildren) {
        const int type = entry->HasSelectedChildren() ? entry->GetSelectedChildrenType() : entry->GetType();
        if (type == kMixedSelectionType || (!first && type != common))
            return kMixedSelectionType;
        common = type;
        first = false;
    }
    return common;
}

// Folding shapes with this gives the same result in any order. Shapes 1, 2 and 7 go 1 with 2 to 9,
// then 9 with 7 to 7; taken as 1, 7, 2 they also end at 7. A mix of 9 therefore still yields to a
// listed shape that comes later.
int CombineBuildingShapes(int soFar, int next)
{
    if (soFar == next)
        return soFar;
    // The shapes whose roofs offer the fewest styles win: a double
    // intersect, a double miter, an intersect, a miter intersect; any other
    // pair is a mix.
    for (int shape : {5, 7, 3, 6})
        if (soFar == shape || next == shape)
            return shape;
    return 9;
}

bool CParentItem::HasChildOfTypeAtCursor(int type, const CViewContext& context)
{
    if (const std::vector<CItem*>* children = GetChildrenOfType(type))
        for (CItem* child : *children)
            if (child && child->IsShown() && child->HitTestAtCursor(context))
                return true;
    return false;
}

int CParentItem::GetSelectedBuildingShape()
{
    // The walk goes through the selections of selected parents; of the
    // other items only buildings have a shape.
    int shape = 0;
    // The starting 0 must not be folded in: combined with a first shape 4 it would give 9, a mix,
    // for a single building. Without any building the result stays 0.
    bool found = false;
    for (CItem* entry = GetFirstSelectedChild(); entry; entry = GetNextSelectedChild(entry)) {
        const int code = IsParentType(entry->GetType()) ? -1 : entry->GetSelectedBuildingShape();
        if (code < 0)
            continue;
        shape = found ? CombineBuildingShapes(shape, code) : code;
        found = true;
    }
    return shape;
}

bool CParentItem::HasSeveralSelectedChildren()
{
    if (m_selectedChildren.size() >= 2)
        return true;
    if (m_selectedChildren.size() == 1)
        return m_selectedChildren.front()->HasSeveralSelectedChildren();
    return false;
}

bool CParentItem::HasMixedSelectedChildren()
{
    if (m_selectedChildren.empty())
        return false;
    const int type = m_selectedChildren.front()->GetType();
    // The first entry that holds a selection answers for the whole list, and the entries after it
    // are not looked at.
    for (CItem* entry : m_selectedChildren) {
        if (entry->HasSelectedChildren())
            return entry->HasMixedSelectedChildren();
        if (entry->GetType() != type)
            return true;
    }
    return false;
}

// --- Locks ------------------------------------------------------------------

void CParentItem::SetLocked(bool locked)
{
    // A selected parent takes the lock itself and its children keep theirs. Otherwise the call
    // goes down the selection, and nested parents decide the same way, so the lock lands on the
    // selected items and not on the parents leading to them.
    if (m_selected) {
        m_locked = locked;
        return;
    }
    for (CItem* entry : m_selectedChildren)
        entry->SetLocked(locked);
}

void CParentItem::SetLockedProperties(bool locked)
{
    if (m_selected) {
        m_lockedProperties = locked;
        return;
    }
    for (CItem* entry : m_selectedChildren)
        entry->SetLockedProperties(locked);
}

bool CParentItem::IsLocked() const
{
    // Answers for the selected children, not for this parent's own lock.
    for (CItem* entry : m_selectedChildren) {
        if (entry->HasSelectedChildren())
            return entry->IsLocked();
        // The base version is called by name because a parent's override asks about its selected
        // children. For an entry without any, the override would say unlocked whatever its own
        // lock is.
        if (entry->CItem::IsLocked())
            return true;
    }
    return false;
}

bool CParentItem::IsLockedProperties() const
{
    for (CItem* entry : m_selectedChildren) {
        if (entry->HasSelectedChildren())
            return entry->IsLockedProperties();
        if (entry->CItem::IsLockedProperties())
            return true;
    }
    return false;
}

// --- Geometry of the children -----------------------------------------------

RectF CParentItem::GetSelectionBounds(bool unrotated)
{
    // For a parent that is not selected, the area is gathered from its selected children, anchored
    // types by their selection box. With nothing selected it is empty.
    if (m_selected)
        return unrotated ? GetOutlineBounds(true) : GetTotalBounds();
    RectF total(0, 0, 0, 0);
    for (CItem* entry : m_selectedChildren) {
        RectF r;
        if (unrotated)
            r = entry->GetOutlineBounds(false);
        else if (GetItemTypeRow(ItemType(entry->GetType())).anchored)
            r = entry->GetSelectionBoxRect();
        else
            r = entry->GetTotalBounds();
        AccumulateRect(total, r);
    }
    return total;
}

void CParentItem::TransformChildren(const Gdiplus::Matrix& m, bool refresh, bool placementOnly)
{
    std::vector<CItem*> children;
    CollectChildren(children);
    for (CItem* child : children) {
        if (!child)
            continue;
        child->SetViewState(CViewContext(m_viewContext));
        // A child that redraws after its children is moved without a refresh, because its picture
        // would otherwise be made while its own children still stand in their old places. It is
        // drawn further down, once they have moved.
        if (placementOnly)
            child->TransformPlacement(m, refresh);
        else
            child->Transform(m, RedrawsAfterChildren(child) ? false : refresh);
        // The child's own children get the same matrix here, after the child, so this call must
        // stay the only one that passes it on to them or they would move twice.
        if (child->GetChildCount() != 0)
            child->TransformChildren(m, refresh, placementOnly);
        // The last step: each child's picture drawn whole, never the
        // outline-only look (a free wall would lose its openings' cuts).
        if (refresh) {
            // The child's own picture comes before its composite, which is built on it.
            if (RedrawsAfterChildren(child))
                child->UpdateRenderCache(false, RectF(0, 0, 0, 0));
            child->RebuildComposite(false, wxString());
        }
    }
}

RectF CParentItem::ApplyTransform(const Gdiplus::Matrix& m, bool withChildren, bool refresh, bool placementOnly)
{
    // Without children to move, the base does the whole job, the refresh included.
    if (!withChildren || GetChildCount() == 0)
        return CItem::ApplyTransform(m, withChildren, refresh, placementOnly);
    // The parent's pictures hold its children: they are made once the
    // children stand where the matrix put them.
    const RectF dirty = CItem::ApplyTransform(m, withChildren, false, placementOnly);
    TransformChildren(m, refresh, placementOnly);
    if (refresh) {
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
        RebuildComposite(false, wxString());
    }
    return dirty;
}

RectF CParentItem::ApplyTransformToSelectedChildren(const Gdiplus::Matrix& m, bool refresh, bool placementOnly)
{
    RectF dirty(0, 0, 0, 0);
    // Walks a copy, so a transform that changes the selection list cannot pull an entry from under
    // the loop.
    for (CItem* child : std::vector<CItem*>(m_selectedChildren.begin(), m_selectedChildren.end())) {
        if (!child)
            continue;
        // A child that is not selected but holds a selection is only the way to it: it stays put
        // and its selected children are transformed. For the same reason its own lock does not
        // stop the step; the locks of those children are tested one level down.
        const bool holdsSelection = !child->IsSelected() && child->HasSelectedChildren();
        if (child->CItem::IsLocked() && !holdsSelection)
            continue;
        child->SetViewState(CViewContext(m_viewContext));
        AccumulateRect(dirty, holdsSelection
                                  ? AsParent(child)->ApplyTransformToSelectedChildren(m, refresh, placementOnly)
                                  : child->ApplyTransform(m, true, refresh, placementOnly));
    }
    // Nested calls have already rebuilt the composites below, so this one picks up their new
    // pictures. If all were locked or nothing was selected, the area is empty and the picture is
    // left alone.
    if (dirty.Width != 0 || dirty.Height != 0)
        RebuildComposite(false, wxString(), false, dirty);
    return dirty;
}

int CParentItem::Reproject(CBaseProjection& from, CBaseProjection& to)
{
    int kept = CItem::Reproject(from, to);
    std::vector<CItem*> children;
    CollectChildren(children);
    for (CItem* child : children) {
        if (!child)
            continue;
        child->SetViewState(CViewContext(m_viewContext));
        kept += child->Reproject(from, to);
    }
    return kept;
}

// --- The list and the child vectors -----------------------------------------

void CParentItem::RebuildSelectedList()
{
    // The children's selected flags decide, and the list takes the order of CollectChildren,
    // losing any order made by SwapSelectedWithNext. A child that merely holds selected ones is
    // not listed.
    m_selectedChildren.clear();
    std::vector<CItem*> children;
    CollectChildren(children);
    for (CItem* child : children)
        if (child && child->IsSelected())
            m_selectedChildren.push_back(child);
}

// From a, b, c, swapping a gives b, a, c. The last entry, or a child not in the list, changes
// nothing.
void CParentItem::SwapSelectedWithNext(CItem* child)
{
    auto it = std::find(m_selectedChildren.begin(), m_selectedChildren.end(), child);
    if (it == m_selectedChildren.end())
        return;
    auto next = std::next(it);
    if (next == m_selectedChildren.end())
        return;
    std::iter_swap(it, next);
}

// Keeps the list free of nulls and duplicates. The selection queries call into the entries without
// a null test, so nothing else may be put in.
void CParentItem::AppendSelectedChild(CItem* child)
{
    if (child && std::find(m_selectedChildren.begin(), m_selectedChildren.end(), child) == m_selectedChildren.end())
        m_selectedChildren.push_back(child);
}

void CParentItem::RemoveSelectedChild(CItem* child)
{
    m_selectedChildren.remove(child);
}

// The vector keeps its length, filled with nulls, so a walk meanwhile meets empty slots and not
// deleted children. The selection list is not touched and has to be cleared or rebuilt by the
// caller.
void CParentItem::DeleteChildVector(std::vector<CItem*>& children)
{
    for (CItem*& child : children) {
        delete child;
        child = nullptr;
    }
}

// The source must be a different vector, since the destination's children are deleted first. Null
// slots are copied as null so that indexes stay the same; the clones belong to the destination.
void CParentItem::CloneChildVector(std::vector<CItem*>& destination, const std::vector<CItem*>& source)
{
    DeleteChildVector(destination);
    destination.clear();
    destination.reserve(source.size());
    for (const CItem* child : source)
        destination.push_back(child ? child->Clone() : nullptr);
}

// --- Children in the archive ------------------------------------------------

CItem* CParentItem::NewChild(ItemType type, CPictureLibrary* symbols, CPictureLibrary* textures)
{
    // Ownership passes to the caller as a plain pointer. The child gets its picture libraries
    // before anything is read into it.
    CItem* child = CItemRegistry::Instance().CreateItem(type).release();
    if (!child)
        return nullptr;
    child->TakePictureLibraries(symbols, textures);
    return child;
}

void CParentItem::RemoveChildAt(std::vector<CItem*>& children, size_t index)
{
    if (index >= children.size())
        return;
    // The child leaves both the vector and the selection list before it is deleted, so neither is
    // left with a dangling pointer.
    CItem* child = children[index];
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(index));
    RemoveSelectedChild(child);
    delete child;
}

// Reading fits the records to the children already held, matched by id, so a child that is still
// there keeps its object. Held 1, 2, 3 against records 1, 3, 4: 1 is read in place, 2 is removed
// so that 3 moves up and is read, and 4 is made new. At turn i, the slots before i are final.
void CParentItem::SerializeChildList(CMapArchive& archive, std::vector<CItem*>& children, ItemType type, int major,
                                     int minor, bool snapshot)
{
    // The hook answers for these children only, not for theirs.
    CChildRecordHook* const hook = archive.GetChildHook();
    auto exchange = [&](CItem& child) {
        archive.SetChildHook(nullptr);
        child.Serialize(archive, major, minor, snapshot);
        archive.SetChildHook(hook);
    };
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<int32_t>(children.size()));
        for (size_t at = 0; at < children.size(); ++at) {
            // No slot may be null when storing, because the count covers every slot and each child
            // is used without a test.
            CItem* child = children[at];
            if (!hook) {
                child->Serialize(archive, major, minor, snapshot);
                continue;
            }
            // A run of children the hook knows to be unchanged goes in at
            // once.
            const size_t left = children.size() - at;
            if (const size_t passed =
                    hook->PassOver(archive, left, left, [&](size_t k) { return children[at + k]->GetId(); });
                passed > 0) {
                // One less than the run, since the loop adds one itself: at 2 with 3 passed, at
                // becomes 4 and the next turn starts at 5.
                at += std::min(passed, left) - 1;
                continue;
            }
            const int32_t id = child->GetId();
            if (hook->TakeChild(archive, id, true))
                continue;
            exchange(*child);
            hook->ChildWritten(archive, id);
        }
        return;
    }

    // The archive refuses a negative count and one that the remaining data
    // (or, in XML, the elements that follow) cannot hold.
    int32_t count = 0;
    if (!archive.ReadCount(count))
        return;
    // The runs of children the hook passed over in place, which stay as
    // they were (what is read or made later lies after them).
    std::vector<std::pair<size_t, size_t>> passedOver;
    for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
        const size_t at = static_cast<size_t>(i);
        if (hook) {
            // A run of children the hook knows to be unchanged is passed
            // over at once.
            const size_t left = static_cast<size_t>(count - i);
            const size_t heldCount = at < children.size() ? std::min(children.size() - at, left) : 0;
            const size_t passed = hook->PassOver(archive, heldCount, left, [&](size_t k) {
                const CItem* child = children[at + k];
                return child ? child->GetId() : -1;
            });
            if (passed > 0) {
                if (!archive.IsOk())
                    return;
                // Held children stay in their slots and the index moves past them. With none held,
                // the records yield no child, so the count shrinks and the index stays: count 10,
                // index 4 and 3 passed leave count 7 and index 4.
                if (heldCount > 0) {
                    const size_t kept = std::min(passed, heldCount);
                    passedOver.emplace_back(at, kept);
                    i += static_cast<int32_t>(kept) - 1;
                } else {
                    count -= static_cast<int32_t>(std::min(passed, left));
                    --i;
                }
                continue;
            }
        }
        int32_t id = -1;
        // Outside a snapshot no id is peeked and it stays -1, so held children are not matched by
        // the record's id.
        if (snapshot && !archive.PeekItemId(id))
            return;
        const bool inPlace = at < children.size() && children[at] && children[at]->GetId() == id;
        // Looks one slot ahead, which covers a single removed child. If two in a row are gone, the
        // record is read into a new object, and the old ones are pushed back and dropped at the
        // end.
        const bool nextInPlace =
            !inPlace && at + 1 < children.size() && children[at + 1] && children[at + 1]->GetId() == id;
        if (hook && hook->TakeChild(archive, id, inPlace || nextInPlace)) {
            if (!archive.IsOk())
                return;
            if (nextInPlace)
                RemoveChildAt(children, at);
            // Without the object (a check read apart) the record was only
            // passed over.
            if (inPlace || nextInPlace)
                continue;
            // No child came of this record, so the count drops and the index is held back;
            // otherwise the slots and the final trim would be off by one.
            --i;
            --count;
            continue;
        }
        if (inPlace) {
            exchange(*children[at]);
            continue;
        }
        if (nextInPlace) {
            RemoveChildAt(children, at);
            exchange(*children[at]);
            continue;
        }
        // The new child stays owned here until it is read whole, so a failed read frees it and the
        // vector never sees it.
        std::unique_ptr<CItem> child(NewChild(type, m_symbolLibrary, m_textureLibrary));
        if (!child) {
            archive.MarkDamaged(_("it holds an item of a type that cannot be read"));
            return;
        }
        exchange(*child);
        if (!archive.IsOk())
            return;
        children.insert(children.begin() + i, child.release());
    }
    // After a failed read the surplus children are not trimmed, because the count cannot be relied
    // on to say which are surplus.
    if (!archive.IsOk())
        return;
    // What lies beyond the count matched no record. The count is the one reduced above for records
    // that left no child.
    while (children.size() > static_cast<size_t>(count))
        RemoveChildAt(children, children.size() - 1);
    // Each child read takes what it keeps of its parent (an opening on a
    // room's walls knows its host again, as when it was placed); those
    // passed over keep what they took.
    size_t next = 0;
    // Settles the gaps between the passed-over runs, which are listed in rising order. With 6
    // children and a run of 2 from slot 1, slot 0 is settled, next jumps to 3, and the last call
    // settles 3 to 5.
    auto settle = [&](size_t upTo) {
        for (upTo = std::min(upTo, children.size()); next < upTo; ++next)
            if (children[next])
                children[next]->SettleIntoParent(*this);
    };
    for (const auto& [first, n] : passedOver) {
        settle(first);
        next = std::max(next, first + n);
    }
    settle(children.size());
}

CItem* CParentItem::HitItem(const PointF& p, int typeCode, CItem* preferred)
{
    // Children lie above their parent, so the parent itself is tested only when none of them is
    // hit.
    if (CItem* hit = FirstChildHit(*this, [&](CItem& child) { return child.HitItem(p, typeCode, preferred); }))
        return hit;
    return CItem::HitItem(p, typeCode, preferred);
}

CItem* CParentItem::HitItemPart(const PointF& p, const PointF& q, int typeCode, int& part)
{
    // The part number is handed through by reference, so it is filled in by whichever item
    // answers, however deep it lies.
    if (CItem* hit = FirstChildHit(*this, [&](CItem& child) { return child.HitItemPart(p, q, typeCode, part); }))
        return hit;
    return CItem::HitItemPart(p, q, typeCode, part);
}
