// The settings of the zone tool: the pen, shape and path options of the base
// record, with the zone tool's own defaults (the Bezier pen of tension 0.1,
// Following on). The main frame keeps the current record; the zone toolbar
// edits copies of it and every item the tool draws keeps the one it was
// drawn with.
#pragma once

#include "items/region/BoundaryToolSettings.h"

class CZoneToolSettings : public CToolSettings {
public:
    // The base defaults, then the zone tool block of the factory record.
    CZoneToolSettings() { LoadDefaults(*CStyleRecord::Factory()); }
    CToolSettings* Clone() const override { return new CZoneToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // The pen values, then the shape options of the drag and the ratio
    // every tool shares; no other field changes.
    void LoadDefaults(const CStyleRecord& style)
    {
        const CStyleRecord::ZoneToolBlock& block = style.ZoneTool;
        LoadPenToolDefaults(*this, block);
        DrawShape = block.DrawShape;
        FromCenter = block.FromCenter;
        FixedRatio = block.FixedRatio;
        PolygonSides = block.PolygonSides;
        RatioWidth = 1;
        RatioHeight = 1;
    }
};
