// A structure of a dungeon map: a closed block painted with a solid fill, a
// texture over it and an outline (its record, items/opening/StructureProperties.h),
// drawn with the structural tool as every closed figure is
// (items/shape/FigureItem.h): point by point with the Line or Bezier pen, or
// dragged out as a rectangle, an ellipse or a polygon. A new structure keeps
// a copy of the tool's defaults with the Line pen until a tool hands it its
// record.
#pragma once

#include "items/opening/StructureProperties.h"
#include "items/opening/StructureToolSettings.h"
#include "items/shape/FigureItem.h"

class CStructureItem : public TFigureItem<CStructureItem, CStructureProperties, ItemType::Structure> {
public:
    // Taken by the parent's AddStructureChild.
    CItem* AddAsChildOf(CParentItem& parent, const CViewContext& context, Gdiplus::RectF* dirty, int /*rootIndex*/,
                        int /*parentIndex*/) const override
    {
        return parent.AddStructureChild(*this, context, dirty);
    }
    CStructureItem();
    CStructureItem(const CStructureItem& other);
    CStructureItem& operator=(const CStructureItem& other);
    ~CStructureItem() override;

    // A structure record: false when it changes nothing or the record is
    // locked; a rename takes the name only. A shape's record gives its
    // fill, outline and texture, a closed area's or a corridor's its floor
    // fill and texture (whatever the lock). A new outline Size or Show
    // refits the selection box and the cache is redrawn. Any other record
    // is refused.
    bool ApplyProperties(const CItemProperties* properties) override;
};
