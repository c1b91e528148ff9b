// The settings of the line tool: the pen, shape and path options of the base
// record. The main frame keeps the current record; the line toolbar
// edits copies of it and every item the tool draws keeps the one it was
// drawn with.
#pragma once

#include "records/ToolSettings.h"

class CLineToolSettings : public CToolSettings {
public:
    CToolSettings* Clone() const override { return new CLineToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }
};
