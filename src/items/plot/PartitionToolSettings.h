// The settings of the partition tool: the pen of the cutting line (by
// default Fractal, with the fractal and curve options of the style record's
// partition pen) and Following, with a whole style record carried along by
// every copy. The main frame keeps the current record; the partition toolbar
// edits copies of it, and the partition line holds one.
#pragma once

#include "records/StyleRecord.h"
#include "records/ToolSettings.h"

class CPartitionToolSettings : public CToolSettings {
public:
    CPartitionToolSettings() { LoadDefaults(Style); }
    CToolSettings* Clone() const override { return new CPartitionToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // The pen type and its fractal and curve options from the style
    // record's partition pen; nothing else changes.
    void LoadDefaults(const CStyleRecord& style) { style.PartitionTool.LoadInto(*this, true); }

    CStyleRecord Style = *CStyleRecord::Factory();
};
