// The settings of the water tool: the pen, shape and path options of the base
// record. The main frame keeps the current record; the lake toolbar
// edits copies of it and every item the tool draws keeps the one it was
// drawn with.
#pragma once

#include "records/ToolSettings.h"

class CLakeToolSettings : public CToolSettings {
public:
    CToolSettings* Clone() const override { return new CLakeToolSettings(*this); }
};
