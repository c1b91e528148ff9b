// The options toolbar of the partition tool, shown in the tool options pane:
// the "Pen" choice of the five pens with the pen panel (hidden for Freehand),
// and Following, over a partition tool record. Each change posts a copy of
// the record to the main frame (item type Partition); showing a record
// posts nothing. It has no image buttons.
#pragma once

#include "items/plot/PartitionToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

class CPartitionToolbar : public TDrawingToolbar<CPartitionToolSettings> {
public:
    enum : int {
        ID_PARTITION_TOOLBAR = 12299,
        ID_PEN_LABEL,
        ID_PEN_TYPE,
        ID_PEN_PANEL,
        ID_FOLLOWING,
    };

    CPartitionToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
};
