// Merging into parent items: the parent's version of merging a whole item,
// the copies of another item's children, and the add-to and subtract-from
// edits of a drawn shape on a child under it.
#include "items/base/ParentItem.h"

#include "records/LayerNode.h"
#include "render/PathInside.h"
#include "render/Utilities.h"

#include <algorithm>
#include <optional>
#include <vector>

using Gdiplus::RectF;

namespace {

// The child types that move with a merged item.
constexpr int kFirstChildType = static_cast<int>(ItemType::Region);
constexpr int kLastChildType = static_cast<int>(ItemType::Link);

// The walk shared by the add-to and subtract-from edits (operation 0 or 2).
RectF MergeDrawnIntoChild(CParentItem& parent, CItem* drawn, int& changedId, int operation)
{
    if (!drawn)
        return RectF(0, 0, 0, 0);
    CViewContext context;
    context.CursorPoint = drawn->GetPosition();
    if (std::vector<CItem*>* candidates = parent.GetChildrenOfType(drawn->GetType())) {
        for (auto it = candidates->rbegin(); it != candidates->rend(); ++it) {
            CItem* child = *it;
            if (!child)
                continue;
            // A boundary is hit by the item base's test, shown or not.
            const bool hit = child->GetType() == static_cast<int>(ItemType::Boundary)
                                 ? child->CItem::HitTestAtCursor(context)
                                 : child->HitTestAtCursor(context) && child->IsShown();
            if (!hit)
                continue;
            const RectF before = child->GetBounds(false);
            child->MergeItem(drawn, operation, nullptr);
            changedId = child->GetId();
            const RectF after = child->GetBounds(false);
            const RectF dirty = operation == 0 ? after : CUtilities::UniteShown(before, after);
            parent.RebuildComposite(false, wxString(), false, dirty);
            return dirty;
        }
    }
    std::vector<CItem*> parents;
    parent.CollectChildParents(parents);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        CItem* child = *it;
        if (!child || child->GetChildCount() == 0 || !child->HitTestAtCursor(context) || !child->IsShown())
            continue;
        CParentItem* inner = CParentItem::AsParent(child);
        const RectF dirty = MergeDrawnIntoChild(*inner, drawn, changedId, operation);
        parent.RebuildComposite(false, wxString(), false, dirty);
        return dirty;
    }
    return RectF(0, 0, 0, 0);
}

}  // namespace

bool CParentItem::MergeItem(CItem* incoming, int operation, void* extra)
{
    if (!CItem::MergeItem(incoming, operation, extra))
        return false;
    // A union or an intersection keeps what lay on both items; what was cut
    // away leaves with the cut. The merge's refit made the composite: it is
    // made again only with children taken in.
    if ((operation == 0 || operation == 1) && TakeOverChildren(incoming))
        RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    return true;
}

bool CParentItem::TakeOverChildren(CItem* source)
{
    if (!source || source == this || source->GetChildCount() == 0)
        return false;
    bool took = false;
    CParentItem* from = AsParent(source);
    for (int type = kFirstChildType; type <= kLastChildType; ++type) {
        const std::vector<CItem*>* children = from->GetChildrenOfType(type);
        std::vector<CItem*>* own = GetChildrenOfType(type);
        if (!children || !own)
            continue;
        for (const CItem* child : *children)
            if (child) {
                CItem* taken = child->Clone();
                own->push_back(taken);
                // As a child read into this parent: an opening takes the
                // walls of the host it now stands in.
                taken->SettleIntoParent(*this);
                took = true;
            }
    }
    return took;
}

RectF CParentItem::AddToChildAt(CItem* drawn, int& changedId)
{
    return MergeDrawnIntoChild(*this, drawn, changedId, 0);
}

RectF CParentItem::SubtractFromChildAt(CItem* drawn, int& changedId)
{
    return MergeDrawnIntoChild(*this, drawn, changedId, 2);
}

RectF CParentItem::SelectChildrenOutside(const CLayerNode& node, std::vector<CLayerNode>& removed)
{
    DeselectChildren(nullptr);
    std::vector<CItem*> children;
    CollectChildren(children);
    Gdiplus::GraphicsPath own(Gdiplus::FillModeAlternate);
    AppendPathTo(&own, false);
    // An open parent (a wall or city wall) holds what lies on its band:
    // within half its width of its line, or the outline tolerance. A
    // corridor's outline is its outer wall edge, which holds what lies on
    // its floor and walls.
    const bool open = GetGeometryKind() == GEOMETRY_OPEN && m_type != static_cast<int>(ItemType::Corridor);
    const double zoom = m_viewContext.GetZoom() > 0 ? m_viewContext.GetZoom() : 1.0;
    const double reach = std::max(GetStrokeWidth() / 2, 5.0 / zoom);
    // A closed parent's fill is indexed once: there may be thousands of
    // children of many points each, and an outline of thousands of points.
    std::optional<CPathInside> fill;
    if (!open)
        fill.emplace(own);
    const auto inside = [&](const Gdiplus::PointF& p) {
        return open ? HitTestPathOutline(&own, p, reach) : fill->Contains(p);
    };
    CViewContext context(m_viewContext);
    bool any = false;
    for (CItem* child : children) {
        if (!child)
            continue;
        bool outside = false;
        const int kind = child->GetGeometryKind();
        if (kind == 0 || kind == 1) {
            outside = true;
            if (Gdiplus::GraphicsPath* path = child->GetPath()) {
                const int count = path->GetPointCount();
                std::vector<Gdiplus::PointF> points(static_cast<size_t>(count > 0 ? count : 0));
                if (count > 0 && path->GetPathPoints(points.data(), count) == Gdiplus::Ok)
                    for (const Gdiplus::PointF& p : points)
                        if (inside(p)) {
                            outside = false;
                            break;
                        }
            }
        } else {
            outside = GetItemTypeRow(ItemType(child->GetType())).leavesByCentre && !inside(child->GetCenter(nullptr));
        }
        if (outside) {
            child->SetSelected(true, Gdiplus::PointF(0, 0), context);
            any = true;
        }
    }
    RectF dirty(0, 0, 0, 0);
    if (any) {
        // The children selected above join the list the removal walks.
        RebuildSelectedList();
        dirty = RemoveSelectedChildren(node, removed, false);
    }
    RebuildComposite(false, wxString(), false, dirty);
    DeselectChildren(nullptr);
    return dirty;
}

int CParentItem::MergeSelectedChildren(RectF& dirty, int mode, int rootIndex, wxProgressDialog* progress)
{
    dirty = RectF(0, 0, 0, 0);
    if (m_selectedChildren.empty())
        return 0;
    CItem* last = m_selectedChildren.back();
    if (last && last->HasSelectedChildren() && !last->IsSelected()) {
        // The selection lies inside a child parent: it merges there.
        const int type = last->MergeSelectedChildren(dirty, mode, rootIndex, progress);
        RebuildComposite(false, wxString(), false, dirty);
        return type;
    }
    const int type = last ? last->GetType() : 0;
    std::vector<CItem*>* children = GetChildrenOfType(type);
    if (!children) {
        RebuildComposite(false, wxString(), false, dirty);
        return type;
    }
    const auto nextSelected = [children](size_t from) {
        for (size_t i = from; i < children->size(); ++i)
            if ((*children)[i] && (*children)[i]->IsSelected())
                return i;
        return children->size();
    };
    const size_t k = nextSelected(0);
    for (size_t j = nextSelected(k + 1); k < children->size() && j < children->size(); j = nextSelected(k + 1)) {
        CItem* survivor = (*children)[k];
        CItem* other = (*children)[j];
        dirty = UnionRects(survivor->GetBounds(false), other->GetBounds(false));
        if (!survivor->MergeItem(other, mode, progress))
            break;
        survivor->SetGroupId(-1);
        if (mode == 1 && survivor->GetChildCount() > 0)
            if (CParentItem* inner = AsParent(survivor)) {
                CLayerNode node;
                node.SetRootIndex(rootIndex);
                std::vector<CLayerNode> removed;
                inner->SelectChildrenOutside(node, removed);
            }
        RemoveChildAt(*children, j);
        m_selectedChildren.clear();
        Gdiplus::GraphicsPath* path = survivor->GetPath();
        if (!path || path->GetPointCount() <= 0) {
            // The merge left nothing of the survivor.
            RemoveChildAt(*children, k);
            break;
        }
        m_selectedChildren.push_back(survivor);
    }
    RebuildComposite(false, wxString(), false, dirty);
    return type;
}
