// Small helpers shared by the files of the parent-item base
// (ParentItem.cpp, ParentSelection.cpp). Not for use elsewhere.
#pragma once

#include "records/ItemTypes.h"
#include "records/LayerNode.h"
#include "items/base/Item.h"

#include <cstddef>
#include <vector>

namespace ParentItemDetail {

inline bool IsType(const CItem* item, ItemType type)
{
    return item && item->GetType() == static_cast<int>(type);
}

// A rectangle without width or height.
inline bool IsEmpty(const Gdiplus::RectF& r)
{
    return r.Width == 0 || r.Height == 0;
}

// A child that is selected itself or holds selected children.
inline bool HoldsSelection(CItem* item)
{
    return item->IsSelected() || item->HasSelectedChildren();
}

// The entry at index of a vector, or null when the vector is missing or the
// index lies outside it.
inline CItem* EntryAt(const std::vector<CItem*>* vector, int index)
{
    if (!vector || index < 0 || static_cast<size_t>(index) >= vector->size())
        return nullptr;
    return (*vector)[static_cast<size_t>(index)];
}

// The node as the child parent its level-1 fields name sees it: the level-2
// fields move up to level 1, the item and its eye stay.
inline CLayerNode OneLevelDown(const CLayerNode& node)
{
    CLayerNode inner;
    if (node.GetLevel2Type() != 0) {
        inner.SetLevel1Index(node.GetLevel2Index());
        inner.SetLevel1Type(node.GetLevel2Type());
    }
    inner.SetItemIndex(node.GetItemIndex());
    inner.SetItemType(node.GetItemType());
    inner.SetVisibleState(node.GetVisibleState());
    return inner;
}

// The address of a child parent at index of type inside the parent at node:
// the first free level takes it.
inline CLayerNode ChildParentNode(const CLayerNode& node, int index, int type)
{
    CLayerNode inner = node;
    if (inner.GetLevel1Type() == 0) {
        inner.SetLevel1Index(index);
        inner.SetLevel1Type(type);
    } else {
        inner.SetLevel2Index(index);
        inner.SetLevel2Type(type);
    }
    inner.SetItemIndex(-1);
    inner.SetItemType(0);
    return inner;
}

}  // namespace ParentItemDetail
