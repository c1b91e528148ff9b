// Property records, themes and feature names handed down through a parent
// to its children.
#include "items/base/ParentItem.h"

#include "items/feature/FeatureProperties.h"
#include "items/label/LabelItem.h"
#include "items/link/LinkItem.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"

#include <algorithm>
#include <cmath>
#include <memory>

using Gdiplus::RectF;

namespace {

// An empty list sets no limit, so every id passes; with ids {4, 9}, id 9 passes and id 5 does not.
bool Listed(const std::vector<int>& ids, int id)
{
    return ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The parent whose own list holds the child: the parent itself, or, for an
// opening or a tower listed in the selection of a parent above its wall,
// that wall (whose look the change reaches, not the whole parent's).
CItem& HolderOf(CParentItem& parent, CItem& child)
{
    // Looks only in the list for the child's own type. The result of AsParent is used without a
    // test, so the lambda may be given parent items only.
    const auto holds = [&child](CItem& item) {
        const std::vector<CItem*>* own = CParentItem::AsParent(&item)->GetChildrenOfType(child.GetType());
        return own && std::find(own->begin(), own->end(), &child) != own->end();
    };
    if (holds(parent))
        return parent;
    std::vector<CItem*> parents;
    parent.CollectChildParents(parents);
    for (CItem* inner : parents)
        if (inner && holds(*inner))
            return *inner;
    // No list holds the child: the parent asked stands in, so the caller gets a valid item in
    // every case.
    return parent;
}

}  // namespace

// Tries the selected entries of this parent first and goes down into its child parents only when
// none of them took the record. The area is written to dirty even on failure, while rename is only
// ever raised, never cleared, so the caller has to set it beforehand.
bool CParentItem::ApplyPropertiesToSelectedChildren(const CItemProperties& record, int type, RectF& dirty,
                                                    bool& rename, const std::vector<int>& ids)
{
    RectF area(0, 0, 0, 0);
    bool changed = false;
    bool doorChanged = false;
    bool riversTouched = false;
    const bool sameType = int(record.GetItemType()) == type;
    LinkWaterChildren();
    // The selected children are few next to all of them: the walk follows
    // the list of the selection.
    const std::vector<CItem*> entries(m_selectedChildren.begin(), m_selectedChildren.end());
    // The walk goes over a copy, so a change of m_selectedChildren while a record is applied
    // cannot invalidate the loop.
    for (CItem* child : entries) {
        if (!child || !child->IsSelected() || child->GetType() != type || child->IsLockedProperties() ||
            !Listed(ids, child->GetId()))
            continue;
        // The comparison has to come before ApplyProperties, while the child still has its old
        // record. One child that differs only in name is enough; the later ones are not compared.
        if (!rename && sameType)
            if (const CItemProperties* own = child->GetProperties())
                rename = own->DiffersOnlyInName(record);
        // Measured once before and once after the record is applied, so the area covers both the
        // place the child leaves and the one it takes when the record changes its size.
        RectF b = ChildPropertyArea(*child);
        if (!child->ApplyProperties(&record))
            continue;
        b = UnionRects(b, ChildPropertyArea(*child));
        if (child->CanBlockLight() && child->IsShown())
            AddLightSourceBounds(b);
        AccumulateRect(area, b);
        NoteChildProperties(*child, b, area, riversTouched);
        changed = true;
        doorChanged = doorChanged || type == int(ItemType::DoorWindow);
    }
    if (!changed) {
        std::vector<CItem*> parents;
        CollectChildParents(parents);
        for (CItem* item : parents) {
            if (!item || !item->HasSelectedChildren())
                continue;
            RectF inner(0, 0, 0, 0);
            // The child parent runs this same method on its own selection and finishes its own
            // refresh; the areas gathered here then let this parent refresh over the same places.
            const bool took =
                AsParent(item)->ApplyPropertiesToSelectedChildren(record, type, inner, rename, ids);
            if (inner.Width > 0 || inner.Height > 0)
                AccumulateRect(area, inner);
            if (!took)
                continue;
            changed = true;
            if (type == int(ItemType::DoorWindow))
                AddLightSourceBounds(area);
        }
    }
    // One refresh for all changed children together. When nothing took the record there is no
    // rebuild, and dirty comes back as the zero rectangle.
    if (changed)
        FinishChildProperties(type, area, doorChanged, riversTouched);
    dirty = area;
    return changed;
}

// The margin grows with the zoom: zoom 2 gives 4 * 2 + 1 = 9. A zoom that is zero, negative or not
// finite counts as 1 and gives 5.
double CParentItem::ZoomedLabelMargin() const
{
    const double zoom = m_viewContext.GetZoom();
    return 4.0 * (std::isfinite(zoom) && zoom > 0 ? zoom : 1.0) + 1.0;
}

// Unlike ApplyPropertiesToSelectedChildren, this walks the whole list of one type, does not go
// down into child parents, and accepts a null rename when the caller has no interest in it.
bool CParentItem::ApplyToListedChildren(const CItemProperties& record, ItemType type, RectF& dirty, bool* rename,
                                        const std::vector<int>& ids)
{
    RectF area(0, 0, 0, 0);
    bool changed = false;
    const std::vector<CItem*>* children = GetChildrenOfType(static_cast<int>(type));
    // Links are measured by their bounds, the others by their box (a
    // label's grown by the parent's margin).
    const bool byBox = type != ItemType::Link;
    const auto margin = static_cast<Gdiplus::REAL>(type == ItemType::Label ? LabelPropertyMargin() : 0.0);
    auto measure = [&](CItem& child) {
        if (!byBox)
            return child.GetBounds(false);
        RectF box = child.GetSelectionBoxRect();
        if (margin != 0)
            box.Inflate(margin, margin);
        return box;
    };
    if (children)
        for (CItem* child : std::vector<CItem*>(*children)) {
            if (!child || !child->IsSelected() || child->IsLockedProperties() || !Listed(ids, child->GetId()))
                continue;
            // The old box is counted before the record is tried, so dirty can cover a child that
            // then refuses it, although the method returns false.
            if (byBox)
                AccumulateRect(area, measure(*child));
            if (rename && !*rename)
                if (const CItemProperties* own = child->GetProperties())
                    *rename = own->DiffersOnlyInName(record);
            if (!child->ApplyProperties(&record))
                continue;
            RectF after = measure(*child);
            if (child->CanBlockLight() && child->IsShown())
                AddLightSourceBounds(after);
            AccumulateRect(area, after);
            changed = true;
        }
    if (changed)
        RebuildComposite(false, wxString(), false, area);
    dirty = area;
    return changed;
}

// A hosted child changes the look of what holds it, so the holder's bounds are joined to the
// child's own box; for other types the box is enough.
RectF CParentItem::ChildPropertyArea(CItem& child)
{
    const RectF box = child.GetSelectionBoxRect();
    const int type = child.GetType();
    if (IsHostedType(type))
        return UnionRects(HolderOf(*this, child).GetBounds(false), box);
    return box;
}

// Does nothing with its arguments. The area and the rivers flag come by reference, so work done
// here could widen the one or raise the other before FinishChildProperties reads them.
void CParentItem::NoteChildProperties(CItem&, const RectF&, RectF&, bool&) {}

// The render cache is brought up to date before the composite is rebuilt, and only when a door or
// window changed.
void CParentItem::FinishChildProperties(int /*type*/, const RectF& area, bool doorChanged, bool riversTouched)
{
    if (doorChanged)
        UpdateRenderCache(false, area);
    RebuildComposite(false, wxString(), riversTouched, area);
}

void CParentItem::ApplyTheme(CMapTheme& theme)
{
    if (!IsBaseLandmass())
        CItem::ApplyTheme(theme);
    LinkWaterChildren();
    // The child types a theme holds records of (those with presets).
    static const std::vector<ItemType> themeTypes =
        GetTypesWhere([](const ItemTypeRow& row) { return row.child && *row.extension; });
    // The type list is built on the first call and shared by all parents afterwards. A parent
    // without a list for one of the types just skips it.
    for (ItemType type : themeTypes) {
        std::vector<CItem*>* children = GetChildrenOfType(int(type));
        if (!children)
            continue;
        for (CItem* child : *children)
            if (child)
                child->ApplyTheme(theme);
    }
    RefreshComposite(RectF(0, 0, 0, 0));
}

bool CParentItem::RenameSelectedFeatures(const CItemProperties& record)
{
    const wxString name = record.GetName().GetName();
    bool renamed = false;
    for (CItem* child : m_selectedChildren) {
        if (!child || child->GetType() != int(ItemType::Feature))
            continue;
        const CItemProperties* own = child->GetProperties();
        // The clone keeps everything but the name as each feature had it; applying the given
        // record directly would overwrite the rest too. A feature without properties is passed
        // over.
        std::unique_ptr<CItemProperties> copy(own ? own->Clone() : nullptr);
        if (!copy)
            continue;
        CNameProp text = copy->GetName();
        text.SetName(name);
        copy->SetName(text);
        child->ApplyProperties(copy.get());
        renamed = true;
    }
    if (renamed)
        return true;
    // Child parents are asked only when no feature was renamed at this level, and the search ends
    // at the first one that renamed something.
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    for (CItem* item : parents)
        if (item && item->HasSelectedChildren() && AsParent(item)->RenameSelectedFeatures(record))
            return true;
    return false;
}
