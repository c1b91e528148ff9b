// The options toolbar of the zone tool, shown in the tool options pane: the
// edit operations New, Add and Subtract, the four drawing modes, all five
// pens with the pen options panel (hidden for Freehand), the shape options
// panel (given the map's units), Following and Snap to Edge. The mode
// follows the record's pen type (6 a shape); a new tool draws Bezier curves
// along the edges it follows.
#pragma once

#include "items/pool/ZoneToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CZoneToolbar : public TPenShapeToolbar<CZoneToolSettings> {
public:
    enum : int {
        ID_NEW = 16200,
        ID_ADD,
        ID_SUBTRACT,
        ID_PEN_DRAW,
        ID_RECTANGLE_DRAW,
        ID_ELLIPSE_DRAW,
        ID_POLYGON_DRAW,
        ID_PEN_LABEL,
        ID_PEN_TYPE,
        ID_PEN_PANEL = 16210,
        ID_SHAPE_PANEL,
        ID_FOLLOWING,
        ID_SNAP_TO_EDGE,
    };

    CZoneToolbar();
    CZoneToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CZoneToolbar);
    wxDECLARE_EVENT_TABLE();
};
