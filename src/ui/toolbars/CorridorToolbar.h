// The options toolbar of the corridor tool, shown in the tool options pane:
// one row of the pen choice (Line, Bezier curve) with a preview of the
// pen's stroke, and Merge. It has no image buttons and no shape modes; a
// pen the choice does not offer leaves the choice as it was (the preview
// shows the record's own pen).
#pragma once

#include "items/corridor/CorridorToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CCorridorToolbar : public TPenShapeToolbar<CCorridorToolSettings> {
public:
    enum : int {
        ID_PEN_LABEL = 10300,
        ID_PEN_TYPE,
        ID_PEN_PREVIEW,
        ID_MERGE,
    };

    CCorridorToolbar();
    CCorridorToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CCorridorToolbar);
    wxDECLARE_EVENT_TABLE();
};
