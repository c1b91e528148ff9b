// How the items of a map's tree hold the document's cache cells, and the
// walk over a parent's children that the document and the undo history use
// to find them.
#pragma once

#include "items/base/ParentItem.h"
#include "records/ItemTypes.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

// How an item of the tree holds cache cells: the base landmass one
// composite cell (its second slot), the other top-level landmasses and the
// parents among the children two, every other child one.
enum class CacheRole { Composite, Pair, Single };

// Calls visit(child, role) for the children of a parent: every child that is
// no parent, by the parent's lists in type order, then each child parent
// followed by its own children.
template <typename Visit>
void VisitChildren(CParentItem& parent, Visit& visit)
{
    std::vector<CItem*> parents;
    parent.CollectChildParents(parents);
    for (int type = 0; type < kItemTypeCount; ++type) {
        const std::vector<CItem*>* list = parent.GetChildrenOfType(type);
        if (!list)
            continue;
        for (CItem* child : *list)
            if (child && std::find(parents.begin(), parents.end(), child) == parents.end())
                visit(*child, CacheRole::Single);
    }
    for (CItem* child : parents) {
        if (!child)
            continue;
        visit(*child, CacheRole::Pair);
        if (auto* nested = dynamic_cast<CParentItem*>(child))
            VisitChildren(*nested, visit);
    }
}

// Calls take with each cell that the children of parent (at every depth)
// hold.
template <typename Take>
void ForEachChildCell(CParentItem& parent, Take&& take)
{
    auto add = [&take](CItem& child, CacheRole) {
        for (Gdiplus::Bitmap** cell : {child.GetRenderCacheSlot(), child.GetRenderCacheSlot2()})
            if (cell)
                take(cell);
    };
    VisitChildren(parent, add);
}

// Adds the cells that the children of parent (at every depth) hold.
inline void CollectChildCells(CParentItem& parent, std::unordered_set<Gdiplus::Bitmap**>& cells)
{
    ForEachChildCell(parent, [&cells](Gdiplus::Bitmap** cell) { cells.insert(cell); });
}

// The same into a list, sorted, each cell once: cheaper to make and to
// compare than the set for a parent of many children.
inline void CollectChildCells(CParentItem& parent, std::vector<Gdiplus::Bitmap**>& cells)
{
    ForEachChildCell(parent, [&cells](Gdiplus::Bitmap** cell) { cells.push_back(cell); });
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}
