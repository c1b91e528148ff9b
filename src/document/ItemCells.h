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
    // Looked up once for every child: a map may hold thousands of parents.
    std::vector<CItem*> sorted(parents);
    std::sort(sorted.begin(), sorted.end());
    for (int type = 0; type < kItemTypeCount; ++type) {
        const std::vector<CItem*>* list = parent.GetChildrenOfType(type);
        if (!list)
            continue;
        for (CItem* child : *list)
            if (child && !std::binary_search(sorted.begin(), sorted.end(), child))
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

// Calls visit(child, role) for one child of a parent with the role the walk
// over the parent gives it, then for the child's own children as the walk
// does.
template <typename Visit>
void VisitChild(CParentItem& parent, CItem& child, Visit& visit)
{
    auto* nested = dynamic_cast<CParentItem*>(&child);
    bool holds = false;
    if (nested) {
        std::vector<CItem*> parents;
        parent.CollectChildParents(parents);
        holds = std::find(parents.begin(), parents.end(), &child) != parents.end();
    }
    visit(child, holds ? CacheRole::Pair : CacheRole::Single);
    if (holds)
        VisitChildren(*nested, visit);
}

// Calls take with each cell that one child holds and that its own children
// (at every depth) hold.
template <typename Take>
void ForEachCellOf(CItem& child, Take&& take)
{
    for (Gdiplus::Bitmap** cell : {child.GetRenderCacheSlot(), child.GetRenderCacheSlot2()})
        if (cell)
            take(cell);
    if (auto* nested = dynamic_cast<CParentItem*>(&child))
        ForEachChildCell(*nested, take);
}

// Adds the cells that the children of parent (at every depth) hold.
inline void CollectChildCells(CParentItem& parent, std::unordered_set<Gdiplus::Bitmap**>& cells)
{
    ForEachChildCell(parent, [&cells](Gdiplus::Bitmap** cell) { cells.insert(cell); });
}

// The same into a list, in the walk's order.
inline void CollectChildCells(CParentItem& parent, std::vector<Gdiplus::Bitmap**>& cells)
{
    ForEachChildCell(parent, [&cells](Gdiplus::Bitmap** cell) { cells.push_back(cell); });
}
