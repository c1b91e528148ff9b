// The settings of the city wall tool: the pen, shape and path options of the base
// record. The main frame keeps the current record; the city wall toolbar
// edits copies of it and every item the tool draws keeps the one it was
// drawn with.
#pragma once

#include "records/ToolSettings.h"

class CCityWallToolSettings : public CToolSettings {
public:
    CToolSettings* Clone() const override { return new CCityWallToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }
};
