// A shape: a closed outline painted with a solid fill, a texture over it and
// an outline pen (its record, items/shape/ShapeProperties.h), drawn with the
// shape tool (its own copy of the tool's record, items/shape/ShapeToolSettings.h)
// as every closed figure is (items/shape/FigureItem.h).
#pragma once

#include "items/shape/FigureItem.h"
#include "items/shape/ShapeProperties.h"
#include "items/shape/ShapeToolSettings.h"

class CShapeItem : public TFigureItem<CShapeItem, CShapeProperties, ItemType::Shape> {
public:
    CShapeItem();
    CShapeItem(const CShapeItem& other);
    CShapeItem& operator=(const CShapeItem& other);
    ~CShapeItem() override;

    // A shape record: false when it changes nothing or the record is
    // locked; a rename takes the name only; a new outline Size or Show
    // refits the selection box; the cache is redrawn. Any other record is
    // refused.
    bool ApplyProperties(const CItemProperties* properties) override { return ApplyOwnRecord(properties); }
};
