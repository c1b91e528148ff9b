// The options toolbar of the city wall tool, shown in the tool options pane:
// the four drawing modes (the shapes drawn as open outlines), the pens
// Bezier curve and Line with a preview of the pen's stroke, the shape
// options panel (given the map's units) and Merge.
#pragma once

#include "items/citywall/CityWallToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CCityWallToolbar : public TPenShapeToolbar<CCityWallToolSettings>, public TPenPreviewToolbarIds<10100> {
public:
    CCityWallToolbar();
    CCityWallToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CCityWallToolbar);
    wxDECLARE_EVENT_TABLE();
};
