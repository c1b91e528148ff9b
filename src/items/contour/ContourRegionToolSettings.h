// The settings of the contour region tool: the pen, shape and path options of
// the base record, with the region tool's defaults of the style record (the
// fractal pen, Following on). The main frame keeps the current record; the
// contour region toolbar edits copies of it and every item the tool draws
// keeps the one it was drawn with.
#pragma once

#include "items/region/BoundaryToolSettings.h"

class CContourRegionToolSettings : public CToolSettings {
public:
    // The base defaults, then the region tool block of the factory record.
    CContourRegionToolSettings() { LoadDefaults(*CStyleRecord::Factory()); }
    CToolSettings* Clone() const override { return new CContourRegionToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    void LoadDefaults(const CStyleRecord& style) { LoadPenToolDefaults(*this, style.RegionTool); }
};
