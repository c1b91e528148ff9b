// The options toolbar of the contour region tool, shown in the tool options
// pane: the region toolbar's twin, the drawing toolbar's controls alone
// (New, Add, Subtract, the pen choice and pen panel, Following and Snap to
// Edge), over a contour region tool record.
#pragma once

#include "items/contour/ContourRegionToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

class CContourRegionToolbar : public TDrawingToolbar<CContourRegionToolSettings> {
public:
    enum : int {
        ID_NEW = 5002,  // the toolkit's New and Add ids
        ID_ADD = 5118,
        ID_SUBTRACT = 16800,
        ID_PEN_TYPE,
        ID_PEN_PANEL,
        ID_FOLLOWING,
        ID_SNAP_TO_EDGE,
    };

    CContourRegionToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
};
