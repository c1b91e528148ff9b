// The settings of the partition tool: the pen options of the base record
// and a whole style record, whose plot values the pieces of a partitioned
// item take. The main frame keeps the current record; the partition toolbar
// edits copies of it.
#pragma once

#include "records/StyleRecord.h"
#include "records/ToolSettings.h"

class CPartitionToolSettings : public CToolSettings {
public:
    CToolSettings* Clone() const override { return new CPartitionToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    CStyleRecord Style;
};
