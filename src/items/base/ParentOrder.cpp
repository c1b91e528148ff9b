// Locks and groups of a parent's selected children, their drawing order
// inside their type vectors, and showing or hiding children from the layers
// tree.
#include "items/base/ParentItem.h"

#include "items/base/ParentItemDetail.h"
#include "records/ItemTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

using Gdiplus::PointF;
using Gdiplus::RectF;
using ParentItemDetail::ChildParentNode;
using ParentItemDetail::EntryAt;
using ParentItemDetail::HoldsSelection;
using ParentItemDetail::IsEmpty;
using ParentItemDetail::IsType;

namespace {

const RectF kNoRect(0, 0, 0, 0);

// A sort key that orders like the strict comparisons of the values, with a
// value that is no number below every other.
float SortKey(float value)
{
    return std::isnan(value) ? -std::numeric_limits<float>::infinity() : value;
}

// Where a child's picture may reach: its cached picture, else its bounds and
// box, a unit to spare for the smoothed edges.
RectF PictureArea(CItem& child)
{
    RectF reach;
    if (!child.GetCachedPictureRect(reach)) {
        reach = child.GetBounds(false);
        const RectF box = child.GetSelectionBoxRect();
        if (IsEmpty(reach))
            reach = box;
        else if (!IsEmpty(box))
            RectF::Union(reach, reach, box);
    }
    reach.Inflate(1, 1);
    return reach;
}

// The areas where features drawn in the order after instead of the order of
// their slots before (from[s]: the slot before of what is now in slot s)
// look otherwise: where two whose pictures meet now lie the other way round.
// Elsewhere each pixel is drawn by the same features in the same order. The
// pictures are sorted into cells of a grid about as large as a picture, so
// that only neighbours are compared. False when that would take too long to
// tell (pictures stacked deep, or no finite places).
bool ReorderedOverlaps(const std::vector<CItem*>& after, const std::vector<size_t>& from, std::vector<RectF>& areas)
{
    const size_t n = after.size();
    std::vector<RectF> reach(n);
    double span = 0;
    size_t counted = 0;
    for (size_t s = 0; s < n; ++s) {
        if (!after[s])
            continue;
        reach[s] = PictureArea(*after[s]);
        const RectF& r = reach[s];
        if (!std::isfinite(r.X) || !std::isfinite(r.Y) || !std::isfinite(r.Width) || !std::isfinite(r.Height))
            return false;
        span += std::max(r.Width, r.Height);
        ++counted;
    }
    if (counted == 0)
        return true;
    const double cell = std::clamp(span / double(counted), 16.0, 4096.0);
    // (cell, slot) for every cell a picture covers; a picture over very many
    // cells is compared with every other instead.
    constexpr int64_t kManyCells = 256;
    std::vector<std::pair<int64_t, uint32_t>> cells;
    std::vector<size_t> large;
    cells.reserve(n * 2);
    auto cellOf = [cell](double v) { return int64_t(std::floor(v / cell)); };
    for (size_t s = 0; s < n; ++s) {
        if (!after[s] || !(reach[s].Width > 0 && reach[s].Height > 0))
            continue;
        const RectF& r = reach[s];
        const int64_t x0 = cellOf(r.X), x1 = cellOf(double(r.X) + r.Width);
        const int64_t y0 = cellOf(r.Y), y1 = cellOf(double(r.Y) + r.Height);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kManyCells || std::abs(x0) > (1 << 24) || std::abs(y0) > (1 << 24) ||
            std::abs(x1) > (1 << 24) || std::abs(y1) > (1 << 24)) {
            large.push_back(s);
            continue;
        }
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x)
                cells.emplace_back((y << 26) + x, uint32_t(s));
    }
    if (large.size() > 64)
        return false;
    std::sort(cells.begin(), cells.end());
    // Pairs compared, at most a few for each picture.
    size_t budget = 64 * n + 4096;
    auto compare = [&](size_t a, size_t b, int64_t here) {
        if (a > b)
            std::swap(a, b);
        if (from[a] == a && from[b] == b)
            return;
        if (from[a] < from[b])
            return;  // still in the same order
        RectF both;
        if (!RectF::Intersect(both, reach[a], reach[b]) || !(both.Width > 0 && both.Height > 0))
            return;
        // A pair meeting in several cells is taken in the cell of the
        // top-left corner of where they meet.
        if (here >= 0 && here != (cellOf(both.Y) << 26) + cellOf(both.X))
            return;
        areas.push_back(both);
    };
    for (size_t i = 0; i < cells.size();) {
        size_t j = i;
        while (j < cells.size() && cells[j].first == cells[i].first)
            ++j;
        const size_t pairs = (j - i) * (j - i - 1) / 2;
        if (pairs > budget)
            return false;
        budget -= pairs;
        for (size_t a = i; a < j; ++a)
            for (size_t b = a + 1; b < j; ++b)
                compare(cells[a].second, cells[b].second, cells[i].first);
        i = j;
    }
    for (size_t k = 0; k < large.size(); ++k) {
        if (n > budget)
            return false;
        budget -= n;
        for (size_t s = 0; s < n; ++s) {
            if (!after[s] || s == large[k])
                continue;
            // Two large pictures meet once.
            if (std::find(large.begin(), large.begin() + std::ptrdiff_t(k), s) != large.begin() + std::ptrdiff_t(k))
                continue;
            compare(large[k], s, -1);
        }
    }
    return true;
}

}  // namespace

// ---- groups ------------------------------------------------------------------------------

void CParentItem::GroupSelectedChildren(int groupId)
{
    bool unlockedJoined = false;
    for (CItem* entry : m_selectedChildren) {
        if (entry->HasSelectedChildren() && !entry->IsSelected()) {
            entry->GroupSelectedChildren(groupId);
            continue;
        }
        entry->SetGroupId(groupId);
        // The entry's own flag: a parent's IsLocked answers for its selection.
        if (!entry->CItem::IsLocked())
            unlockedJoined = true;
    }
    if (!unlockedJoined)
        return;
    for (CItem* entry : m_selectedChildren)
        entry->SetLockedDirect(false);
}

void CParentItem::UngroupChildren(int groupId)
{
    std::vector<CItem*> children;
    CollectChildren(children);
    for (CItem* child : children) {
        if (!child)
            continue;
        if (child->GetGroupId() == groupId)
            child->SetGroupId(-1);
        else if (child->GetChildCount() > 0)
            child->UngroupChildren(groupId);
    }
}

// ---- drawing order -----------------------------------------------------------------------

template <class Move>
RectF CParentItem::MoveTopmostSelectedChild(Move&& move, RectF (CItem::*same)())
{
    CItem* first = FirstSelectedEntry();
    if (!first)
        return kNoRect;
    const RectF area = first->GetSelectionBoxRect();
    if (first->HasSelectedChildren() && !first->IsSelected()) {
        (first->*same)();
    } else if (std::vector<CItem*>* vector = GetChildrenOfType(GetSelectedChildrenType());
               vector && !vector->empty()) {
        const auto topmost = std::find_if(vector->rbegin(), vector->rend(),
                                          [](CItem* child) { return child && child->IsSelected(); });
        if (topmost != vector->rend()) {
            const size_t j = size_t(vector->rend() - topmost) - 1;
            CItem* child = (*vector)[j];
            if (move(*vector, j)) {
                RemoveSelectedChild(child);
                m_selectedChildren.push_back(child);
            }
        }
    }
    RefreshComposite(area);
    return area;
}

RectF CParentItem::SendChildToFront()
{
    return MoveTopmostSelectedChild(
        [](std::vector<CItem*>& v, size_t j) {
            if (j + 1 >= v.size())
                return false;
            std::rotate(v.begin() + std::ptrdiff_t(j), v.begin() + std::ptrdiff_t(j) + 1, v.end());
            return true;
        },
        &CItem::SendChildToFront);
}

RectF CParentItem::MoveChildForward()
{
    return MoveTopmostSelectedChild(
        [](std::vector<CItem*>& v, size_t j) {
            if (j + 1 >= v.size())
                return false;
            std::swap(v[j], v[j + 1]);
            return true;
        },
        &CItem::MoveChildForward);
}

RectF CParentItem::MoveChildBackward()
{
    return MoveTopmostSelectedChild(
        [](std::vector<CItem*>& v, size_t j) {
            if (j == 0)
                return false;
            std::swap(v[j], v[j - 1]);
            return true;
        },
        &CItem::MoveChildBackward);
}

RectF CParentItem::SendChildToBack()
{
    return MoveTopmostSelectedChild(
        [](std::vector<CItem*>& v, size_t j) {
            if (j == 0)
                return false;
            std::rotate(v.begin(), v.begin() + std::ptrdiff_t(j), v.begin() + std::ptrdiff_t(j) + 1);
            return true;
        },
        &CItem::SendChildToBack);
}

RectF CParentItem::AutoOrderFeatures(std::vector<RectF>* areasOut, std::vector<CItem*>* movedOut)
{
    std::vector<CItem*>* features = GetChildrenOfType(int(ItemType::Feature));
    if (!features)
        return kNoRect;
    // The slots of the selected features, back to front, and the features
    // front to back with the edges they are ordered by.
    struct Entry {
        CItem* feature;
        float left;
        float bottom;
        RectF bounds;
        size_t from;
    };
    std::vector<size_t> slots;
    for (size_t i = 0; i < features->size(); ++i)
        if (CItem* f = (*features)[i]; f && f->IsSelected())
            slots.push_back(i);
    if (slots.size() < 2)
        return kNoRect;
    std::vector<Entry> order;
    order.reserve(slots.size());
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        CItem* f = (*features)[*it];
        const RectF b = f->GetBounds(false);
        order.push_back({f, SortKey(b.X), SortKey(b.Y + b.Height), b, *it});
    }
    // Neighbours change places while the one behind has the greater left
    // edge, then while it has the greater bottom edge: that is a stable sort
    // by the left edges, then one by the bottom edges, the greatest in front.
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.left > b.left; });
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.bottom > b.bottom; });

    RectF moved = kNoRect;
    std::vector<size_t> from(features->size());
    std::iota(from.begin(), from.end(), size_t(0));
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t slot = slots[slots.size() - 1 - k];
        if ((*features)[slot] == order[k].feature)
            continue;
        (*features)[slot] = order[k].feature;
        from[slot] = order[k].from;
        AccumulateRect(moved, order[k].bounds);
        if (movedOut)
            movedOut->push_back(order[k].feature);
    }
    if (IsEmpty(moved))
        return kNoRect;
    std::vector<RectF> areas;
    if (!ReorderedOverlaps(*features, from, areas))
        areas.assign(1, moved);
    RectF dirty = kNoRect;
    for (const RectF& area : areas)
        AccumulateRect(dirty, area);
    if (!areas.empty())
        RebuildCompositeOver(areas, false);
    if (areasOut)
        *areasOut = std::move(areas);
    return dirty;
}

// ---- showing and hiding ------------------------------------------------------------------

RectF CParentItem::SetShownByNode(const CLayerNode& node, int& groupId)
{
    CItem* measured = nullptr;
    RectF dirty = kNoRect;
    if (node.GetLevel1Type() == 0) {
        CItem* child = EntryAt(GetChildrenOfType(node.GetItemType()), node.GetItemIndex());
        if (!child)
            return kNoRect;
        child->SetShown(node.IsVisible());
        if (child->IsGrouped())
            groupId = child->GetGroupId();
        if (!node.IsVisible()) {
            RemoveSelectedChild(child);
            child->SetSelected(false, PointF(0, 0), CViewContext(m_viewContext));
        }
        measured = child;
    } else {
        CItem* holder = EntryAt(GetChildrenOfType(node.GetLevel1Type()), node.GetLevel1Index());
        if (!holder || !IsParentType(holder->GetType()))
            return kNoRect;
        if (holder->GetChildCount() > 0) {
            dirty = holder->SetShownByNode(ParentItemDetail::OneLevelDown(node), groupId);
            if (!HoldsSelection(holder))
                RemoveSelectedChild(holder);
        }
        measured = holder;
    }
    if (node.GetItemType() != int(ItemType::LightSource) || IsEmpty(dirty)) {
        dirty = measured->GetSelectionBoxRect();
    }
    measured->AddDrawnExtent(dirty);
    if (measured->CanBlockLight())
        AddLightSourceBounds(dirty);
    if (IsType(measured, ItemType::DoorWindow)) {
        const float m = std::max(dirty.Width, dirty.Height);
        dirty = RectF(dirty.X - m, dirty.Y - m, dirty.Width + 2 * m, dirty.Height + 2 * m);
        UpdateRenderCache(false, dirty);
    }
    RefreshComposite(dirty);
    return dirty;
}

RectF CParentItem::SetGroupShown(int groupId, bool show, const CLayerNode& parentNode,
                                 std::vector<CLayerNode>& changed)
{
    RectF dirty = kNoRect;
    if (groupId == -1)
        return dirty;
    static const std::vector<ItemType> childTypes = GetTypesWhere([](const ItemTypeRow& row) { return row.child; });
    for (ItemType childType : childTypes) {
        const int type = int(childType);
        std::vector<CItem*>* vector = GetChildrenOfType(type);
        if (!vector || vector->empty())
            continue;
        for (size_t i = vector->size(); i-- > 0;) {
            CItem* child = (*vector)[i];
            if (!child)
                continue;
            if (child->GetGroupId() == groupId) {
                child->SetShown(show);
                if (!show) {
                    RemoveSelectedChild(child);
                    child->SetSelected(false, PointF(0, 0), CViewContext(m_viewContext));
                }
                CLayerNode node = parentNode;
                node.SetItemType(type);
                node.SetItemIndex(int(i));
                node.SetVisible(show);
                changed.push_back(node);
                AccumulateRect(dirty, child->GetBounds(false));
            } else if (child->GetChildCount() > 0) {
                const CLayerNode inner = ChildParentNode(parentNode, int(i), type);
                const RectF r = child->SetGroupShown(groupId, show, inner, changed);
                if (!HoldsSelection(child))
                    RemoveSelectedChild(child);
                if (!IsEmpty(r))
                    AccumulateRect(dirty, r);
            }
        }
    }
    if (!IsEmpty(dirty))
        RefreshComposite(dirty);
    return dirty;
}

// ---- moves in the layers tree ------------------------------------------------------------

RectF CParentItem::MoveChildInLayer(int fromIndex, int typeCode, int toIndex)
{
    DeselectChildren(nullptr);
    std::vector<CItem*>* vector = GetChildrenOfType(typeCode);
    if (!vector || fromIndex < 0 || size_t(fromIndex) >= vector->size() || toIndex < 0)
        return kNoRect;
    CItem* child = (*vector)[size_t(fromIndex)];
    vector->erase(vector->begin() + fromIndex);
    size_t at = size_t(fromIndex);
    if (size_t(toIndex) >= vector->size())
        at = vector->size();
    else if (fromIndex > toIndex)
        at = size_t(toIndex) + 1;
    else if (fromIndex < toIndex)
        at = size_t(toIndex);
    vector->insert(vector->begin() + std::ptrdiff_t(at), child);
    const RectF area = child ? child->GetBounds(false) : kNoRect;
    RefreshComposite(area);
    return area;
}

bool CParentItem::DetachChild(CItem* child)
{
    std::vector<CItem*>* vector = child ? GetChildrenOfType(child->GetType()) : nullptr;
    if (!vector)
        return false;
    const auto at = std::find(vector->begin(), vector->end(), child);
    if (at == vector->end())
        return false;
    vector->erase(at);
    RemoveSelectedChild(child);
    return true;
}
