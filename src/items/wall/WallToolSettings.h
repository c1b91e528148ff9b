// The settings of the wall tool: the pen, shape and path options of the base
// record. The main frame keeps the current record; the wall toolbar
// edits copies of it and every item the tool draws keeps the one it was
// drawn with.
#pragma once

#include "records/ToolSettings.h"

class CWallToolSettings : public CToolSettings {
public:
    CToolSettings* Clone() const override { return new CWallToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }
};
