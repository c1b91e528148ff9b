// The settings of the opening tool, which has no options of its own: the
// base defaults, kept by each door and window item as the record it was
// placed with.
#pragma once

#include "records/ToolSettings.h"

class CDoorWinToolSettings : public CToolSettings {
public:
    CToolSettings* Clone() const override { return new CDoorWinToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }
};
