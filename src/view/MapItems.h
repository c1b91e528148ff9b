// The map's items as the view's commands and its tools both find them: the
// top-level items, an item by its id and its parent, the document's
// in-progress item of a type with its record, and the point on an item's
// edge, and whether an item is hit at a point. Each asks the document it is
// handed; a null document holds nothing.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <functional>

class CAtlavantDoc;
class CItem;
class CItemProperties;
class CLandmassItem;
class CViewContext;

// Whether item (when there is one) is hit at p in the view context.
bool ItemAcceptsAt(CItem* item, const Gdiplus::PointF& p, const CViewContext& context);

namespace MapItems {

// The number of top-level items (index 0 the base landmass).
int TopLevelCount(const CAtlavantDoc* doc);
// The top-level item at index (no bounds check; doc must be given).
CLandmassItem* TopLevelAt(const CAtlavantDoc* doc, int index);
// The place of a top-level item, searched from the topmost; -1 when item is
// none.
int FindTopLevelIndex(const CAtlavantDoc* doc, const CItem* item);
// The first item with the id, top-level items in order, each followed by its
// descendants (four levels); null when none.
CItem* FindById(const CAtlavantDoc* doc, int id);
// The item's direct parent; null for a top-level item and an item that is
// not found. The item is only compared, never read.
CItem* FindParent(const CAtlavantDoc* doc, const CItem* item);

// The document's in-progress item of a type and its record (the current
// properties); null for a type without one.
CItem* InProgressItem(const CAtlavantDoc* doc, int itemType);
CItemProperties* InProgressRecord(const CAtlavantDoc* doc, int itemType);
// Runs change on that record (a change the map file keeps marks the map
// modified); whether it changed.
bool ChangeInProgressRecord(CAtlavantDoc* doc, int itemType, const std::function<void(CItemProperties&)>& change);

// The point on the item's edge near p; p itself when no edge is that near.
Gdiplus::PointF SnapOntoEdge(CItem* item, const Gdiplus::PointF& p);

}  // namespace MapItems
