// A building of a city map.
// The item: its type and geometry kind, its own path and record, copying,
// its record in the archive, the bounds of its path and committing a drawing
// (see items/base/ChildItem.h), its shape kind and the outline it is
// measured by. It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CBuildingProperties : public TChildProperties<CBuildingProperties, ItemType::Building> {};

class CBuildingItem : public TChildItem<CItem, CBuildingItem, CBuildingProperties, ItemType::Building, GEOMETRY_POINT> {
public:
    // The shape kinds of a building (its Type).
    static constexpr int kRectangle = 0;
    static constexpr int kPolygon = 1;
    static constexpr int kEllipse = 2;
    static constexpr int kIntersect = 3;
    static constexpr int kDoubleIntersect = 5;
    static constexpr int kMiterIntersect = 6;
    static constexpr int kDoubleMiter = 7;
    static constexpr int kCourtyard = 8;
    // The wing depth of a courtyard building by default.
    static constexpr int kDefaultWingDepth = 100;

    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, false, CItem::kFinishReduceRange,
                          false);
    }

    int GetShapeType() const { return m_shapeType; }
    void SetShapeType(int type) { m_shapeType = type; }
    // The depth of the wings around a courtyard (map units).
    int GetWingDepth() const { return m_wingDepth; }
    void SetWingDepth(int depth) { m_wingDepth = depth; }

    // Appends the building's outline to out without connecting figures: its
    // drawn path and, for a courtyard, the courtyard ring turned the other
    // way, so that the ring is a hole of the outline.
    void AppendOutlineTo(Gdiplus::GraphicsPath* out);
    // The courtyard ring: the first four points of the drawn path (the outer
    // corners) each moved inwards by the wing depth times scale along both
    // edges (at most half of either side), as one closed figure appended to
    // out, reversed when asked. Nothing for other shapes or fewer corners.
    void AddCourtyardRing(Gdiplus::GraphicsPath* out, bool reverse, double scale);

private:
    int m_shapeType = kRectangle;
    int m_wingDepth = kDefaultWingDepth;
};
