// The base of the items that own child items: the landmass, closed areas,
// caves, corridors, walls (their openings) and city walls (their towers).
// Each concrete parent keeps one vector of child pointers per item type it
// can hold, in z-order (first = back); generic code reaches the children
// through the operations here without knowing the concrete class. The
// selection of children and the remaining operations come with the parent
// items themselves.
#pragma once

#include "items/base/Item.h"

#include <vector>

class CParentItem : public CItem {
public:
    CParentItem() = default;
    CParentItem(const CParentItem&) = default;
    CParentItem& operator=(const CParentItem&) = default;

    // Appends the children that are parents themselves; none here.
    virtual void CollectChildParents(std::vector<CItem*>& out);
    // The parent's own vector of children of a type, or null for a type it
    // cannot hold; null here.
    virtual std::vector<CItem*>* GetChildrenOfType(int type);
};
