// How the items of a map's tree hold the document's cache cells, and the
// walk over a parent's children that the document and the undo history use
// to find them.
#pragma once

#include "items/base/ParentItem.h"
#include "records/ItemTypes.h"
#include "render/SharedEnds.h"

#include <algorithm>
#include <iterator>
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

// Adds to gone, ascending and each once, the cells of held (a parent's
// cells in the walk's order) that kept (the same parent's after a change)
// lacks. The two share most of their length, a change of a few children
// apart: only what lies between their shared beginning and end is sorted
// and compared.
inline void AddCellsGone(const std::vector<Gdiplus::Bitmap**>& held, const std::vector<Gdiplus::Bitmap**>& kept,
                         std::vector<Gdiplus::Bitmap**>& gone)
{
    size_t head = 0, tail = 0;
    FindSharedEnds(held, kept, head, tail);
    auto middle = [head, tail](const std::vector<Gdiplus::Bitmap**>& cells) {
        std::vector<Gdiplus::Bitmap**> part(cells.begin() + std::ptrdiff_t(head),
                                            cells.end() - std::ptrdiff_t(tail));
        std::sort(part.begin(), part.end());
        part.erase(std::unique(part.begin(), part.end()), part.end());
        return part;
    };
    const std::vector<Gdiplus::Bitmap**> was = middle(held), now = middle(kept);
    std::vector<Gdiplus::Bitmap**> missing;
    std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(missing));
    // A cell held twice may lie in the shared parts too.
    const auto keptHead = kept.begin() + std::ptrdiff_t(head), keptTail = kept.end() - std::ptrdiff_t(tail);
    for (Gdiplus::Bitmap** cell : missing)
        if (std::find(kept.begin(), keptHead, cell) == keptHead && std::find(keptTail, kept.end(), cell) == kept.end())
            gone.push_back(cell);
}
