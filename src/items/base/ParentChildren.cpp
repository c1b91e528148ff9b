// Children arriving and leaving: the stacking of a new feature, dragged
// labels and features that leave their parent, and the layer notices that
// parents hand to the view.
#include "items/base/ParentItem.h"

#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/light/LightSourceItem.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/river/StreamItem.h"
#include "items/stairs/StairsItem.h"
#include "items/walltower/WallTowerItem.h"
#include "records/ItemTypes.h"
#include "records/ToolSettings.h"

#include <algorithm>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// One bubble sort over list that only ever swaps a pair holding item; a
// pair swaps when the left one's key is the greater.
template <class Key>
void SortInto(std::vector<CItem*>& list, CItem* item, Key&& key)
{
    // The passes shrink by one because item can sink only one place to the left per pass, while it
    // can travel as far right as its key takes it in a single pass. With keys 10, 30, 50 and item
    // 20 at the end, the first pass gives 10, 30, 20, 50, the second 10, 20, 30, 50, and the third
    // swaps nothing and ends the loop. Equal keys stay as they are.
    for (size_t n = list.size(); n > 1; --n) {
        bool swapped = false;
        for (size_t k = 0; k + 1 < n; ++k) {
            // Pairs without item are left alone even when their keys are out of order, so the
            // stacking the user already has among the old features survives.
            if (list[k] != item && list[k + 1] != item)
                continue;
            if (key(list[k]) > key(list[k + 1])) {
                std::swap(list[k], list[k + 1]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

}  // namespace

// Puts child into features, whose order is the stacking order: the front of the vector lies
// rearmost. Mode 1 puts it there, mode 0 at the end, and other values work out a place by depth.
// The vector takes the raw pointer, and child must not be in it yet.
void CParentItem::InsertFeatureChild(std::vector<CItem*>& features, CItem* child, int insertMode)
{
    if (insertMode == 1) {
        features.insert(features.begin(), child);
        return;
    }
    if (insertMode == 0) {
        features.push_back(child);
        return;
    }
    // By depth: among the features it overlaps, the new one goes behind
    // those lying further right and further down.
    const RectF bounds = child->GetBounds(true);
    // Holds the overlapped features in their present stacking order. The sorting is done on this
    // copy, so features itself changes by the one insertion at the end.
    std::vector<CItem*> list;
    for (CItem* feature : features)
        if (feature && feature->GetType() == static_cast<int>(ItemType::Feature) &&
            ItemCast<CFeatureItem>(feature)->BoundsOverlap(bounds))
            list.push_back(feature);
    if (list.empty()) {
        features.push_back(child);
        return;
    }
    list.push_back(child);
    // The left edge is sorted first and the bottom edge second, so the bottom has the last word.
    // Take A with X 0 and bottom 50, B with X 100 and bottom 200, and a child with X 40 and bottom
    // 80: the first sort gives A, child, B, the second keeps it, and the child is inserted just
    // before B. With a bottom of 30 the second sort would move it before A as well.
    SortInto(list, child, [](CItem* item) { return item->GetBounds(true).X; });
    SortInto(list, child, [](CItem* item) {
        const RectF b = item->GetBounds(true);
        return b.Y + b.Height;
    });
    const auto at = std::find(list.begin(), list.end(), child);
    // Nothing overlapped lies in front of the child, so it can go to the very end; this also keeps
    // the read of the next element below within the list.
    if (at + 1 == list.end()) {
        features.push_back(child);
        return;
    }
    features.insert(std::find(features.begin(), features.end(), *(at + 1)), child);
}

// --- New children -----------------------------------------------------------------

CItem* CParentItem::NewChildCopy(const CItem& item, const CViewContext& context)
{
    CItem* child = item.Clone();
    // The context is handed over before the copy is deselected or measured, so both work with the
    // view of the new parent.
    child->SetViewState(CViewContext(context));
    // A copy of a selected item carries the selected flag, but this parent does not list it in
    // m_selectedChildren. The flag is cleared so that the two agree.
    if (child->IsSelected())
        child->SetSelected(false, Gdiplus::PointF(0, 0), CViewContext(context));
    return child;
}

// Adds a copy of any item type this parent can hold and returns the new child. When the parent has
// no vector for the type it returns null and leaves dirty untouched. insertMode matters for
// features alone.
CItem* CParentItem::AppendChildCopy(const CItem& item, const CViewContext& context, RectF* dirty, int insertMode,
                                    bool lightGrowth)
{
    std::vector<CItem*>* group = GetChildrenOfType(item.GetType());
    if (!group)
        return nullptr;
    CItem* child = NewChildCopy(item, context);
    if (item.GetType() == static_cast<int>(ItemType::Feature))
        InsertFeatureChild(*group, child, insertMode);
    else
        group->push_back(child);
    RectF area = child->GetBounds(false);
    // The area is widened by the lights before the rebuild, since a new blocker changes what they
    // light beyond its own bounds.
    if (lightGrowth && child->CanBlockLight())
        AddLightSourceBounds(area);
    RebuildComposite(false, wxString(), false, area);
    if (dirty)
        *dirty = area;
    return child;
}

// The shared path for kinds that need neither joining nor stacking. The parent takes over the
// context even when it then refuses the type and returns null.
CItem* CParentItem::AddPlainChild(const CItem& item, const CViewContext& context)
{
    m_viewContext = context;
    std::vector<CItem*>* group = GetChildrenOfType(item.GetType());
    if (!group)
        return nullptr;
    CItem* child = NewChildCopy(item, context);
    group->push_back(child);
    RebuildComposite(false, wxString(), false, const_cast<CItem&>(item).GetBounds(false));
    return child;
}

// --- Linear children joined to their kind ------------------------------------------

void CParentItem::JoinIntoChild(CItem& target, const CItem& item)
{
    // The target runs on into the new line where their ends meet, or takes
    // it as a branch, by its type's join; the copy is the routine's scratch.
    std::unique_ptr<CItem> scratch(item.Clone());
    target.TakeGeometryFrom(*scratch);
}

// Tries to attach item to children that its first or last point touches, and returns whether one
// took it in. At most two children are involved: the first one hit absorbs the item, and a second
// one hit may absorb the first. area is written only when a join happens, and place must name this
// parent, because the notices are built from it.
bool CParentItem::JoinTouchingChildren(const CItem& item, std::vector<CItem*>& children, bool wholeShape,
                                       bool childrenChanged, const CLayerNode& place, RectF& area)
{
    auto& given = const_cast<CItem&>(item);
    const PointF start = given.GetPosition();
    const PointF end = given.GetLastPoint();
    bool joined = false;
    size_t j = 0;
    // The children kept near the ends alone, when the parent's index tells
    // them; else every child.
    std::vector<size_t> places;
    const bool near = FindHitPlaces(item.GetType(), {start, end}, m_viewContext, places);
    const size_t count = near ? places.size() : children.size();
    for (size_t k = 0; k < count; ++k) {
        // k counts through the candidates, while i is the index in children; the removal and the
        // notices below need the latter.
        const size_t i = near ? places[k] : k;
        CItem* existing = children[i];
        // An item whose hit reach holds neither end is passed over without
        // the full test.
        if (!existing || !existing->MayHitAny({start, end}, m_viewContext))
            continue;
        if (!existing->HitTest(start, CViewContext(m_viewContext)) &&
            !existing->HitTest(end, CViewContext(m_viewContext)))
            continue;
        if (!joined) {
            if (wholeShape) {
                std::unique_ptr<CItem> scratch(item.Clone());
                existing->MergeItem(scratch.get(), 0, nullptr);
            } else {
                JoinIntoChild(*existing, item);
            }
            area = existing->GetBounds(false);
            // j remembers who took the item in, so that a second hit can merge with that child,
            // which by now includes the new geometry.
            j = i;
            joined = true;
            continue;
        }
        // The far end lies on a second item: it takes in the first. A
        // refused merge leaves the first join as it is.
        if (existing->MergeItem(children[j], 0, nullptr)) {
            // The removal comes after the merge, which still reads children[j]. With three
            // children, where 0 took the item and 2 then merges 0, index 0 is removed and the
            // survivor moves from 2 to 1, which is why the notice below subtracts one.
            RemoveChildAt(children, j);
            CLayerNode removed(place);
            removed.SetItemType(item.GetType());
            removed.SetItemIndex(static_cast<int>(j));
            AddLayerNotice(LayerNotice::NodeRemoved, removed);
            if (childrenChanged) {
                // The survivor, one place down, holds the other's children:
                // the level below the place names it.
                CLayerNode changed(place);
                if (place.GetLevel1Type() != 0) {
                    changed.SetLevel2Type(item.GetType());
                    changed.SetLevel2Index(static_cast<int>(i) - 1);
                } else {
                    changed.SetLevel1Type(item.GetType());
                    changed.SetLevel1Index(static_cast<int>(i) - 1);
                }
                AddLayerNotice(LayerNotice::ChildrenChanged, changed);
            }
            AccumulateRect(area, existing->GetBounds(false));
        }
        // The search ends at the second hit whether or not the merge was accepted. Going on would
        // also use i and count after the vector has shrunk.
        break;
    }
    return joined;
}

// Adds a line-like item either by joining it to existing children or as a new child. Null is
// returned both when the type is refused and when the item was joined, so null does not mean that
// nothing changed; after a join dirty holds the changed area.
CItem* CParentItem::AddLinearChild(const CItem& item, const CViewContext& context, RectF* dirty, int rootIndex,
                                   int level1Index)
{
    m_viewContext = context;
    std::vector<CItem*>* group = GetChildrenOfType(item.GetType());
    if (!group)
        return nullptr;
    const AddRule& rule = GetItemTypeRow(static_cast<ItemType>(item.GetType())).add;
    const CToolSettings* settings = const_cast<CItem&>(item).GetToolSettings();
    RectF area(0, 0, 0, 0);
    CItem* child = nullptr;
    // The notices of a merge name this parent at level 1.
    CLayerNode place;
    place.SetRootIndex(rootIndex);
    place.SetLevel1Type(GetType());
    place.SetLevel1Index(level1Index);
    // The last condition does the joining as well as testing for it, so it must stay last: it runs
    // only if merging is switched on and there are children to join. If it joins, the block is
    // skipped and no copy is added.
    if (!settings || !settings->Merge || group->empty() ||
        !JoinTouchingChildren(item, *group, settings->PenType == CToolSettings::kPenDragShape, rule.childrenChanged,
                              place, area)) {
        child = NewChildCopy(item, context);
        group->push_back(child);
        area = rule.lightGrowth ? child->GetBounds(false) : const_cast<CItem&>(item).GetBounds(false);
        if (rule.lightGrowth && child->CanBlockLight())
            AddLightSourceBounds(area);
    }
    RebuildComposite(false, wxString(), false, area);
    if (dirty)
        *dirty = area;
    return child;
}

// Null is also the result when a selected label was overwritten, since no child was added then.
// dirty is not filled in.
CItem* CParentItem::AddLabelChild(const CLabelItem& item, const CViewContext& context, RectF* /*dirty*/)
{
    m_viewContext = context;
    std::vector<CItem*>* labels = GetChildrenOfType(static_cast<int>(ItemType::Label));
    if (!labels)
        return nullptr;
    // A selected label is being edited: the new text replaces it.
    for (CItem* existing : *labels) {
        if (!existing || !existing->IsSelected())
            continue;
        auto* target = ItemCast<CLabelItem>(existing);
        *target = item;
        // The box still has to be fitted to the text just assigned, because it serves as the
        // rebuild area two lines down.
        target->UpdateSelectionBox();
        RemoveSelectedChild(existing);
        RebuildComposite(false, wxString(), false, target->GetSelectionBoxRect());
        return nullptr;
    }
    CItem* child = NewChildCopy(item, context);
    labels->push_back(child);
    RebuildComposite(false, wxString(), false, child->GetSelectionBoxRect());
    return child;
}
CItem* CParentItem::AddFeatureChild(const CFeatureItem& item, const CViewContext& context, RectF* dirty,
                                    int insertMode, bool rebuild)
{
    m_viewContext = context;
    std::vector<CItem*>* features = GetChildrenOfType(static_cast<int>(ItemType::Feature));
    if (!features)
        return nullptr;
    CItem* child = NewChildCopy(item, context);
    // Called on a CFeatureItem, GetType gives the kind of feature, not the ItemType that a CItem
    // reports. Kinds other than the single one go to the end whatever insertMode says.
    InsertFeatureChild(*features, child, item.GetType() == CFeatureItem::FEATURE_SINGLE ? insertMode : 0);
    SettleNewFeature(child, const_cast<CFeatureItem&>(item).GetSelectionBoxRect(), dirty, rebuild);
    return child;
}
// Finishes the insertion of a feature. With rebuild false the picture is left as it is, and dirty
// still tells the caller which area needs it.
void CParentItem::SettleNewFeature(CItem* child, RectF box, RectF* dirty, bool rebuild)
{
    // The copy was deselected when it was made; an instance set is selected again here, through
    // the parent, so that it is listed among the selected children too.
    if (child->GetType() == static_cast<int>(ItemType::Feature) &&
        ItemCast<CFeatureItem>(child)->GetType() == CFeatureItem::FEATURE_INSTANCE_SET)
        SelectChild(child, PointF(0, 0), CViewContext(m_viewContext), false);
    if (child->CanBlockLight())
        AddLightSourceBounds(box);
    if (rebuild)
        RebuildComposite(false, wxString(), false, box);
    if (dirty)
        *dirty = box;
}
CItem* CParentItem::AddLinkChild(const CLinkItem& item, const CViewContext& context, RectF* /*dirty*/)
{
    return AddPlainChild(item, context);
}
CItem* CParentItem::AddPoolChild(const CPoolItem& item, const CViewContext& context, RectF* /*dirty*/)
{
    return AddPlainChild(item, context);
}
CItem* CParentItem::AddStructureChild(const CStructureItem& item, const CViewContext& context, RectF* /*dirty*/)
{
    return AddPlainChild(item, context);
}
CItem* CParentItem::AddZoneChild(const CZoneItem& item, const CViewContext& context, RectF* /*dirty*/)
{
    return AddPlainChild(item, context);
}
CItem* CParentItem::AddPathChild(const CPathItem& item, const CViewContext& context, RectF* dirty, int rootIndex,
                                 int level1Index)
{
    return AddLinearChild(item, context, dirty, rootIndex, level1Index);
}
CItem* CParentItem::AddStreamChild(const CStreamItem& item, const CViewContext& context, RectF* dirty, int rootIndex,
                                   int level1Index)
{
    return AddLinearChild(item, context, dirty, rootIndex, level1Index);
}
CItem* CParentItem::AddStairsChild(const CStairsItem& item, const CViewContext& context, RectF* /*dirty*/)
{
    return AddPlainChild(item, context);
}
CItem* CParentItem::AddDoorWinChild(const CDoorWinItem& item, const CViewContext& context, RectF* dirty)
{
    m_viewContext = context;
    // An opening on one of the parent's walls goes into the topmost shown
    // one under its anchor; else the parent itself is its host (a parent
    // without openings of its own leaves it out).
    CItem* child = nullptr;
    // Kept apart from child, because a wall may take the opening and still return null. Testing
    // child instead would then add the opening to this parent as well.
    bool taken = false;
    const Gdiplus::PointF anchor = item.GetAnchor();
    for (ItemType hostType : GetWallHostsOf(static_cast<ItemType>(item.GetType()))) {
        std::vector<CItem*>* walls = GetChildrenOfType(static_cast<int>(hostType));
        if (!walls || taken)
            continue;
        // Later entries lie on top, so the walk runs from the back and the first hit is the
        // topmost wall.
        for (auto it = walls->rbegin(); it != walls->rend(); ++it) {
            CItem* wall = *it;
            if (!wall || !wall->HitTest(anchor, CViewContext(m_viewContext)) || !wall->IsShown())
                continue;
            // The wall runs this same method: it looks for hosts among its own children first and
            // otherwise puts the opening into its own vector.
            child = AsParent(wall)->AddDoorWinChild(item, CViewContext(context), dirty);
            taken = true;
            break;
        }
    }
    if (!taken)
        if (std::vector<CItem*>* openings = GetChildrenOfType(static_cast<int>(ItemType::DoorWindow))) {
            child = NewChildCopy(item, context);
            openings->push_back(child);
            if (auto* opening = dynamic_cast<CDoorWinItem*>(child))
                opening->SetHost(this);
            // A parent's bounds may reach over its own openings.
            m_cachedBounds = RectF(-1, -1, 0, 0);
        }
    const RectF area = GetBounds(false);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString(), false, area);
    if (dirty)
        *dirty = area;
    return child;
}
CItem* CParentItem::AddWallTowerChild(const CWallTowerItem& item, const CViewContext& context, RectF* dirty)
{
    return AppendChildCopy(item, context, dirty, 0);
}
CItem* CParentItem::AddLightSourceChild(const CLightSourceItem& item, const CViewContext& context, RectF* /*dirty*/)
{
    return AddPlainChild(item, context);
}

// Hands over the notices gathered so far and leaves the parent with none, so each is delivered
// once. They should be applied in order, since an index in a later notice already counts the
// removals before it.
std::vector<CParentItem::LayerNotice> CParentItem::TakeLayerNotices()
{
    std::vector<LayerNotice> notices;
    notices.swap(m_layerNotices);
    return notices;
}

// --- Dragged children leaving their parent ----------------------------------------------

bool CParentItem::ReleaseDraggedChild(std::vector<CItem*>* released, const std::vector<CItem*>* topLevel,
                                      CItem* child, int rootIndex, RectF& releasedArea, bool reparent)
{
    releasedArea = RectF(0, 0, 0, 0);
    if (!child)
        return false;
    const RectF box = child->GetSelectionBoxRect();
    // A child whose box no longer meets this parent leaves regardless of reparent. The tests below
    // are for a child that still overlaps it but may belong to something else lying there.
    bool leaves = !IntersectsRect(box);
    if (!leaves && reparent) {
        std::vector<CItem*> parents;
        CollectChildParents(parents);
        // The child itself is left out, because its own box would always claim it.
        for (CItem* parent : parents)
            if (parent && parent != child && parent->IsShown() && parent->IntersectsRect(box)) {
                leaves = true;
                break;
            }
        if (!leaves && IsBaseLandmass() && topLevel) {
            const Gdiplus::PointF centre = child->GetCenter(nullptr);
            // Runs from the top down and stops before index 0, so of three items it tests 2 and
            // then 1. Here the centre must hit the item, where the parents above need only meet
            // the box.
            for (size_t i = topLevel->size(); i-- > 1;) {
                CItem* item = (*topLevel)[i];
                if (item && item->IsShown() && item->HitTest(centre, CViewContext(m_viewContext))) {
                    leaves = true;
                    break;
                }
            }
        }
    }
    if (!leaves)
        return false;

    if (released)
        released->push_back(child);
    if (std::vector<CItem*>* group = GetChildrenOfType(child->GetType())) {
        const auto at = std::find(group->begin(), group->end(), child);
        if (at != group->end()) {
            CLayerNode node;
            node.SetRootIndex(rootIndex);
            // The index is taken before the erase, so it names the place the child had when the
            // notice was made.
            node.SetItemIndex(static_cast<int>(at - group->begin()));
            node.SetItemType(child->GetType());
            AddLayerNotice(LayerNotice::NodeRemoved, node);
            // Only the pointer leaves the vector. The object lives on, as it is used below and now
            // stands in released.
            group->erase(at);
        }
    }
    RemoveSelectedChild(child);
    releasedArea = box;
    return true;
}

void CParentItem::ReleaseDraggedLabelsAndFeatures(std::vector<CItem*>* released, const std::vector<CItem*>* topLevel,
                                                  int rootIndex, RectF& dirty, bool reparent)
{
    static const std::vector<ItemType> kReleased = GetTypesWhere([](const ItemTypeRow& row) { return row.releasedOnDrag; });
    for (ItemType type : kReleased) {
        std::vector<CItem*>* group = GetChildrenOfType(static_cast<int>(type));
        if (!group)
            continue;
        // The index advances only past children that stay. If 1 and 2 both leave, 2 slides into
        // place 1 and is looked at there, and both notices name index 1.
        for (size_t i = 0; i < group->size();) {
            CItem* child = (*group)[i];
            RectF area;
            if (child && child->IsSelected() &&
                ReleaseDraggedChild(released, topLevel, child, rootIndex, area, reparent)) {
                AccumulateRect(dirty, area);
                continue;  // the vector has shrunk: the same index again
            }
            ++i;
        }
    }
}
