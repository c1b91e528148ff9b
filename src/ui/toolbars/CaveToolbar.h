// The options toolbar of the cave tool, shown in the tool options pane: the
// drawing toolbar's controls alone (New, Add, Subtract, the pen choice and
// pen panel, Following and Snap to Edge), over a cave tool record.
#pragma once

#include "items/cave/CaveToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

class CCaveToolbar : public TDrawingToolbar<CCaveToolSettings> {
public:
    enum : int {
        ID_NEW = 5002,  // the toolkit's New and Add ids
        ID_ADD = 5118,
        ID_SUBTRACT = 9900,
        ID_PEN_TYPE,
        ID_PEN_PANEL,
        ID_FOLLOWING,
        ID_SNAP_TO_EDGE,
    };

    CCaveToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
};
