// A walk of an item and of everything it holds.
#pragma once

#include "items/base/Item.h"

#include <vector>

// Calls visit(item) on the item, then on each of its children in the order
// CollectChildren gives them, each with what it holds in turn.
template <class Visit>
void VisitItemTree(CItem& item, Visit&& visit)
{
    visit(item);
    if (item.GetChildCount() == 0)
        return;
    std::vector<CItem*> children;
    item.CollectChildren(children);
    for (CItem* child : children)
        if (child)
            VisitItemTree(*child, visit);
}
