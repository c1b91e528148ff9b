/*
 * Sets up the shared pen-and-shape toolbar base for closed areas, passing it a table built from
 * the item type, tool and title, with event entries from the area macro.
 */
#include "ui/toolbars/RoomToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/choice.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(CRoomToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CRoomToolbar, wxPanel)
    EVT_AREA_PEN_SHAPE_TOOLBAR(CRoomToolbar)
wxEND_EVENT_TABLE()

CRoomToolbar::CRoomToolbar()
    : TPenShapeToolbar(IdsTable(int(ItemType::ClosedArea), TOOL_CLOSED_AREA, L"Room Toolbar"))
{
}

CRoomToolbar::CRoomToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CRoomToolbar()
{
    Create(parent, id, pos, size, style);
}
