// The options toolbar of the closed area tool, shown in the tool options
// pane: the edit operations New, Add and Subtract, the four drawing modes,
// the pens Bezier curve and Line with a preview of the pen's stroke, and the
// shape options panel (given the map's units). The mode follows the record's
// DrawShape.
#pragma once

#include "items/closedarea/RoomToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CRoomToolbar : public TPenShapeToolbar<CRoomToolSettings>, public TAreaPenShapeToolbarIds<14200> {
public:
    CRoomToolbar();
    CRoomToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CRoomToolbar);
    wxDECLARE_EVENT_TABLE();
};
