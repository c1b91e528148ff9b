// The settings of the shape tool: the pen, shape and path options of the base
// record. The main frame keeps the current record; the shape toolbar
// edits copies of it and every item the tool draws keeps the one it was
// drawn with.
#pragma once

#include "records/ToolSettings.h"

class CShapeToolSettings : public CToolSettings {
public:
    CToolSettings* Clone() const override { return new CShapeToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }
};
