// A shape: a closed outline painted with a solid fill, a texture over it and
// an outline pen (its record, items/shape/ShapeProperties.h).
// The user draws it with the shape tool (its own copy of the tool's record,
// items/shape/ShapeToolSettings.h): point by point with the Line or Bezier
// pen until the outline closes, or as a rectangle, ellipse or regular
// polygon dragged out between the press and the pointer. The base path
// keeps the outline's corners (the clicked points, or the corners of the
// dragged box: a rectangle's four, an ellipse's four extreme points, a
// polygon's vertices).
//
// Its record in the archive is the child types' (items/base/ChildItem.h):
// the item path, the base path, the position and the record; the selection
// box is refitted after reading.
#pragma once

#include "items/base/ChildItem.h"
#include "items/shape/ShapeProperties.h"
#include "items/shape/ShapeToolSettings.h"

class CShapeItem : public TChildItem<CItem, CShapeItem, CShapeProperties, ItemType::Shape, GEOMETRY_CLOSED> {
public:
    // Committing the drawing: the texture library and the cache cell given,
    // a new id, the dragged box or the closing segment once, the closed
    // outline thinned with reduce (keeping the base path's points), the
    // selection box and the cache.
    void CompleteCreation(const CCreationContext& context) override;
    // The dragged box from the press (the position) to the pointer (the draw
    // point): the closed figure into the item path, its corners into the
    // base path.
    void RebuildShapeFromCorners() override;

    // The bounds of the path as the shape paints it: stroked with the
    // outline's Size (whether shown or not), unturned when asked, with one
    // pixel of margin on the left and top and two on the right and bottom.
    Gdiplus::RectF GetPathBounds(Gdiplus::GraphicsPath* path, bool unrotated);
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The outline's Size, shown or not.
    double GetStrokeWidth() override;

    // The fill, the texture and the outline at the zoom. Into the cache the
    // shape lies at the cell's origin. The shape being drawn (no cache cell)
    // drawn as a preview shows what is being added towards the pointer, its
    // outline only, and its start marker; a live transform or the Edit Shape
    // tool on the selected shape shows the outline only.
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool intoCache, double zoom) override;
    // One path element: filled, stroked, or both, by the Show flags (a shape
    // with neither shown is stroked); the texture is not written.
    void WriteSvg(CSVGWriter& svg, double scale) override;

    // A shape record: false when it changes nothing or the record is
    // locked; a rename takes the name only; a new outline Size or Show
    // refits the selection box; the cache is redrawn. Any other record is
    // refused.
    bool ApplyProperties(const CItemProperties* properties) override;

private:
    // The shape being drawn: the tool's template, which holds no cache cell.
    bool IsTemplate() const { return GetRenderCacheSlot() == nullptr; }
};
