// The options toolbar of the railroad tool, shown in the tool options pane:
// the four drawing modes, the pens Bezier curve, Line and Freehand with a
// preview of the pen's stroke, the shape options panel (given the map's
// units), Merge and Following.
#pragma once

#include "items/road/RailroadToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CRailroadToolbar : public TPenShapeToolbar<CRailroadToolSettings> {
public:
    enum : int {
        ID_PEN_DRAW = 13400,
        ID_RECTANGLE_DRAW,
        ID_ELLIPSE_DRAW,
        ID_POLYGON_DRAW,
        ID_PEN_LABEL,
        ID_PEN_TYPE,
        ID_PEN_PREVIEW,
        ID_SHAPE_PANEL,
        ID_MERGE,
        ID_FOLLOWING,
    };

    CRailroadToolbar();
    CRailroadToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CRailroadToolbar);
    wxDECLARE_EVENT_TABLE();
};
