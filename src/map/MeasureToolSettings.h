// The settings of the measure tool: whether a click draws a measuring path
// (Draw Mode) or measures the item under it (Select Mode), and the unit its
// label shows. The main frame keeps the current record; the measure toolbar
// edits copies of it.
#pragma once

#include "records/ToolSettings.h"

class CMeasureToolSettings : public CToolSettings {
public:
    CToolSettings* Clone() const override { return new CMeasureToolSettings(*this); }

    bool SelectMode = false;  // false Draw Mode, true Select Mode
    int Units = 0;            // the index of the "Units" choice
};
