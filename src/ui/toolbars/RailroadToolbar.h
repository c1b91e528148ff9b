// The options toolbar of the railroad tool, shown in the tool options pane:
// the four drawing modes, the pens Bezier curve, Line and Freehand with a
// preview of the pen's stroke, the shape options panel (given the map's
// units), Merge and Following.
#pragma once

#include "items/road/RailroadToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CRailroadToolbar : public TPenShapeToolbar<CRailroadToolSettings>, public TPenPreviewToolbarIds<13400> {
public:
    CRailroadToolbar();
    CRailroadToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CRailroadToolbar);
    wxDECLARE_EVENT_TABLE();
};
