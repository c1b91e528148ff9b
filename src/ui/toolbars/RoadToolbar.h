// The options toolbar of the road tool, shown in the tool options pane: the
// four drawing modes, the five pens with the pen options panel, the shape
// options panel, Merge and Following.
#pragma once

#include "items/road/RoadToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CRoadToolbar : public TPenShapeToolbar<CRoadToolSettings> {
public:
    enum : int {
        ID_PEN_DRAW = 14000,
        ID_RECTANGLE_DRAW,
        ID_ELLIPSE_DRAW,
        ID_POLYGON_DRAW,
        ID_PEN_LABEL,
        ID_PEN_TYPE,
        ID_PEN_PANEL,
        ID_SHAPE_PANEL,
        ID_MERGE,
        ID_FOLLOWING,
    };

    CRoadToolbar();
    CRoadToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CRoadToolbar);
    wxDECLARE_EVENT_TABLE();
};
