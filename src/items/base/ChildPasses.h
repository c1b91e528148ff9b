// The passes of the dungeon parents (closed areas, caves) over their child
// lists when they draw or write them: a pass names a list's type and its
// export layer, and each child of it is visited by the layer rules, a wall
// with its own children.
#pragma once

#include "items/base/ExportLayers.h"
#include "records/ItemTypes.h"

#include <vector>

// One pass: the list's type and its layer.
struct ChildPass {
    ItemType type;
    ExportLayer layer;
};

// One pass per type of the rows' floor order (floorSlot), each under its
// type's export layer: what the dungeon parents draw on their floor, in
// this order.
const std::vector<ChildPass>& FloorPasses();
// One pass per type of one of the rows' orders (a slot field:
// &ItemTypeRow::childSvgSlot), each under its type's export layer.
std::vector<ChildPass> PassesInOrder(int ItemTypeRow::*slot);
// The passes of the types a walled parent draws over its walls (the row's
// overWalls), each under its export layer.
const std::vector<ChildPass>& OverWallPasses();

// One child of a pass (and, for a wall, its own children) by the layer
// rules: a hidden child is passed over; with its layer off only a wall's
// children are handed on (withWallChildren); with selectedOnly an unselected
// child is skipped, though a wall's selected children are handed on. act
// draws or writes one item, actChildren a wall's children with the
// selectedOnly flag given. Returns whether anything was handed on.
template <class Act, class ActChildren>
bool VisitChild(CItem* child, bool isWall, bool layerOn, bool withWallChildren, bool selectedOnly, Act&& act,
                ActChildren&& actChildren)
{
    if (!child || !child->IsShown())
        return false;
    bool any = false;
    const bool hasChildren = isWall && child->GetChildCount() > 0;
    if (!layerOn) {
        if (isWall && withWallChildren && hasChildren)
            any |= actChildren(child, selectedOnly && !child->IsSelected());
        return any;
    }
    if (!selectedOnly || child->IsSelected()) {
        act(child);
        any = true;
        if (hasChildren)
            any |= actChildren(child, false);
    } else if (hasChildren && child->HasSelectedChildren()) {
        any |= actChildren(child, true);
    }
    return any;
}

// Every child of the passes' lists of parent by VisitChild, in pass order.
template <class Parent, class Passes, class Act, class ActChildren>
bool VisitPasses(Parent& parent, const Passes& passes, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                 Act&& act, ActChildren&& actChildren)
{
    bool any = false;
    for (const ChildPass& p : passes) {
        const std::vector<CItem*>* children = parent.GetChildrenOfType(static_cast<int>(p.type));
        if (!children)
            continue;
        const bool isWall = GetParentKind(static_cast<int>(p.type)) == ParentKind::Wall;
        for (CItem* child : *children)
            any |= VisitChild(child, isWall, HasLayer(layerMask, p.layer), withWallChildren, selectedOnly, act,
                              actChildren);
    }
    return any;
}

// The passes drawn onto graphics at zoom: each child by its Draw, a wall's
// children by its DrawChildren.
template <class Parent, class Passes>
bool DrawPasses(Parent& parent, const Passes& passes, Gdiplus::Graphics* graphics, LayerMask layerMask,
                bool withWallChildren, bool selectedOnly, double zoom)
{
    return VisitPasses(
        parent, passes, layerMask, withWallChildren, selectedOnly,
        [&](CItem* child) { child->Draw(graphics, false, false, zoom); },
        [&](CItem* wall, bool selected) {
            return wall->DrawChildren(graphics, layerMask, withWallChildren, selected, zoom);
        });
}

// The passes written to an SVG export at scale: each child by its WriteSvg,
// a wall's children by its WriteChildrenSvg.
template <class Parent, class Passes, class Svg>
bool WritePasses(Parent& parent, const Passes& passes, Svg& svg, LayerMask layerMask, bool withWallChildren,
                 bool selectedOnly, double scale)
{
    return VisitPasses(
        parent, passes, layerMask, withWallChildren, selectedOnly, [&](CItem* child) { child->WriteSvg(svg, scale); },
        [&](CItem* wall, bool selected) {
            return wall->WriteChildrenSvg(svg, layerMask, withWallChildren, selected, scale);
        });
}
