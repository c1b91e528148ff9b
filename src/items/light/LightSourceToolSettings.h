// The settings of the light source tool: the pen, shape and path options of the base
// record. The main frame keeps the current record; the light source toolbar
// edits copies of it and every item the tool draws keeps the one it was
// drawn with.
#pragma once

#include "records/ToolSettings.h"

class CLightSourceToolSettings : public CToolSettings {
public:
    CToolSettings* Clone() const override { return new CLightSourceToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }
};
