// The settings of the measure tool: whether a click draws a measuring path
// (Draw Mode) or measures the item under it (Select Mode), whether Draw
// Mode follows the outline of the item under the pointer (Following, of the
// base record), and the unit its labels show. The main frame keeps the
// current record; the measure item, the measure toolbar and every settings
// event the toolbar posts hold copies of it.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CMeasureToolSettings : public CToolSettings {
public:
    // The units of the "Units" choice, by index.
    enum Unit : int {
        kPixels = 0,
        kInches = 1,
        kCentimeters = 2,
        kMillimeters = 3,
        kWorldUnits = 4,
    };

    // The base defaults, then the measure tool's values of the style record
    // (Draw Mode, following outlines, inches).
    CMeasureToolSettings();
    CToolSettings* Clone() const override { return new CMeasureToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // SelectMode, Following and Units from the style record.
    void SetFromStyle(const CStyleRecord& style);

    bool SelectMode = false;  // false Draw Mode, true Select Mode
    int Units = kInches;      // the index of the "Units" choice
};
