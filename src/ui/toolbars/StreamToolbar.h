// The options toolbar of the stream tool, shown in the tool options pane:
// the four drawing modes, the pens Bezier curve, Line and Freehand with a
// preview of the pen's stroke, the shape options panel, Merge and
// Following (Following is hidden while a shape is drawn).
#pragma once

#include "items/river/StreamToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CStreamToolbar : public TPenShapeToolbar<CStreamToolSettings>, public TPenPreviewToolbarIds<14900> {
public:
    CStreamToolbar();
    CStreamToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CStreamToolbar);
    wxDECLARE_EVENT_TABLE();
};
