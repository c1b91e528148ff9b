// The options toolbar of the region tool, shown in the tool options pane:
// the drawing toolbar's controls alone (New, Add, Subtract, the pen choice
// and pen panel, Following and Snap to Edge), over a region tool record.
#pragma once

#include "items/region/RegionToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

class CRegionToolbar : public TDrawingToolbar<CRegionToolSettings> {
public:
    enum : int {
        ID_NEW = 5002,  // the toolkit's New and Add ids
        ID_ADD = 5118,
        ID_SUBTRACT = 13600,
        ID_PEN_TYPE,
        ID_PEN_PANEL,
        ID_FOLLOWING,
        ID_SNAP_TO_EDGE,
    };

    CRegionToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
};
