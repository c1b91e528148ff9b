// The options toolbar of the boundary tool, shown in the tool options pane:
// the drawing toolbar's controls alone (New, Add, Subtract, the pen choice
// and pen panel, Following and Snap to Edge), over a boundary tool record.
#pragma once

#include "items/region/BoundaryToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

class CBoundaryToolbar : public TDrawingToolbar<CBoundaryToolSettings> {
public:
    enum : int {
        ID_NEW = 5002,  // the toolkit's New and Add ids
        ID_ADD = 5118,
        ID_SUBTRACT = 9200,
        ID_PEN_TYPE,
        ID_PEN_PANEL,
        ID_FOLLOWING,
        ID_SNAP_TO_EDGE,
    };

    CBoundaryToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
};
