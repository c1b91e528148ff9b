// What the child parents that keep a composite picture of their own share:
// the hand-over of a new child to the adder of its type, and opening the
// composite picture for a rebuild.
#pragma once

#include "items/base/ParentItem.h"

#include <memory>

// Hands a copy of item to parent's adder of its type (paths, streams and
// walls with rootIndex for the notices of a join, features on top); null for
// a type without an adder here.
CItem* AddChildOfType(CParentItem& parent, const CItem& item, const CViewContext& context, Gdiplus::RectF& dirty,
                      int rootIndex);

// The item's composite picture (its second cache cell) of width x height
// pixels standing at (left, top) on the map, made ready for a rebuild over
// area (map units; empty: the whole): a picture of another size is made
// anew and drawn whole. The item's own cache (built first when it has
// none) is drawn at the picture's origin, and the graphics returned draws
// in map units. Null when the item has no cells or the picture cannot be
// made.
std::unique_ptr<Gdiplus::Graphics> OpenComposite(CItem& item, double left, double top, double width, double height,
                                                 const Gdiplus::RectF& area);
