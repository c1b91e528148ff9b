// The options toolbar of the pool tool, shown in the tool options pane: the
// edit operations New, Add and Subtract, the four drawing modes, the pens
// Bezier curve and Line with a preview of the pen's stroke, and the shape
// options panel (given the map's units). The mode follows the record's
// DrawShape; a new tool drags out rectangles.
#pragma once

#include "items/pool/PoolToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CPoolToolbar : public TPenShapeToolbar<CPoolToolSettings>, public TAreaPenShapeToolbarIds<13000> {
public:
    CPoolToolbar();
    CPoolToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CPoolToolbar);
    wxDECLARE_EVENT_TABLE();
};
