// The property panel of closed areas (rooms): the walled area's panel
// (ui/panels/FloorPropPanel.h) over the closed-area record, made by name by
// the properties pane under window id 14099.
#pragma once

#include "items/closedarea/RoomProperties.h"
#include "ui/panels/FloorPropPanel.h"

enum { ID_ROOM_PANEL = 14099 };

class CRoomPropPanel : public TFloorPropPanel<CRoomProperties> {
public:
    CRoomPropPanel() = default;
    // Made and created at once (the pane makes it in two steps, the
    // texture sources given between them).
    CRoomPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        Create(parent, id, pos, size, style);
    }
    wxDECLARE_DYNAMIC_CLASS(CRoomPropPanel);
};
