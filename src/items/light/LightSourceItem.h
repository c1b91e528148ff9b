// A light source: light cast from a point, blocked by the items that block light.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path (see items/base/ChildItem.h)
// and its placement with one click (items/base/PlacedItem.h). It draws
// nothing yet.
#pragma once

#include "items/base/PlacedItem.h"

class CLightSourceProperties : public TChildProperties<CLightSourceProperties, ItemType::LightSource> {
public:
    // The radius of the light and the direction it points in, degrees: the
    // record's two fields beside the shared part. They are not in the
    // archive yet (the record's element holds the shared part only).
    double GetSize() const { return m_size; }
    void SetSize(double size) { m_size = size; }
    double GetAngle() const { return m_angle; }
    void SetAngle(double angle) { m_angle = angle; }

private:
    double m_size = 100.0;
    double m_angle = 0.0;
};

class CLightSourceItem : public TPlacedItem<CLightSourceItem, CLightSourceProperties, ItemType::LightSource> {
public:
    // The hit test of a click selection: the item's own hit test at the
    // context's cursor point (HitTestAtCursor), never the lit area; a light
    // source draws no mark yet.
    bool HitTestCore(const CViewContext& context) { return HitTestAtCursor(context); }
    // The point the light shines from: the centre of the light.
    Gdiplus::PointF GetLightPosition() { return GetCenter(nullptr); }
};
