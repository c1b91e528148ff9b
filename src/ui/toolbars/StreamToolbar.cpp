/*
 * Sets up the shared pen-and-shape toolbar base for streams: the id table goes in through the
 * default constructor, which the second constructor runs before Create, and a shared macro
 * supplies the event entries.
 */
#include "ui/toolbars/StreamToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(CStreamToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CStreamToolbar, wxPanel)
    EVT_PEN_SHAPE_TOOLBAR(CStreamToolbar)
wxEND_EVENT_TABLE()

CStreamToolbar::CStreamToolbar()
    : TPenShapeToolbar(IdsTable(int(ItemType::Stream), TOOL_STREAM, L"Stream Toolbar"))
{
}

CStreamToolbar::CStreamToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CStreamToolbar()
{
    Create(parent, id, pos, size, style);
}
