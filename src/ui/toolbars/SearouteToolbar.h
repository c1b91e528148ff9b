// The options toolbar of the travel route tool, shown in the tool options
// pane: one row of the pen choice (Bezier curve, Line, Freehand) with a
// preview of the pen's stroke, hidden for Freehand, and the Merge and
// Following boxes. It has no image buttons and no shape modes.
#pragma once

#include "items/road/SearouteToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CSearouteToolbar : public TPenShapeToolbar<CSearouteToolSettings> {
public:
    enum : int {
        ID_PEN_LABEL = 14300,
        ID_PEN_TYPE,
        ID_PEN_PREVIEW,
        ID_MERGE,
        ID_FOLLOWING,
    };

    CSearouteToolbar();
    CSearouteToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CSearouteToolbar);
    wxDECLARE_EVENT_TABLE();
};
