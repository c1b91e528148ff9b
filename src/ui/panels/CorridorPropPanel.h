// The property panel of corridors: the walled area's panel
// (ui/panels/FloorPropPanel.h) over the corridor record, with the
// corridor's width (Size, 10 to 600 px) beside the floor's Color, made by
// name by the properties pane under window id 10199. The width shows only
// while it is every selected corridor's (or the tool's own, in tool mode);
// every click of a section's header box sends the record, and a wall
// outline the corridors differ in has its colour off.
#pragma once

#include "items/corridor/CorridorProperties.h"
#include "ui/panels/FloorPropPanel.h"

enum { ID_CORRIDOR_PANEL = 10199 };

class CCorridorPropPanel : public TFloorPropPanel<CCorridorProperties> {
public:
    CCorridorPropPanel()
    {
        m_everyHeaderSends = true;
        m_mixedOutlineColourOn = false;
    }
    // Made and created at once (the pane makes it in two steps, the
    // texture sources given between them).
    CCorridorPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
        : CCorridorPropPanel()
    {
        Create(parent, id, pos, size, style);
    }
    wxDECLARE_DYNAMIC_CLASS(CCorridorPropPanel);
};
