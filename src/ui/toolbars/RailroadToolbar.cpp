/*
 * Sets up the shared pen toolbar for railroads: the default constructor, which wxWidgets needs to
 * create the class by name, passes the ids table, and the other one delegates to it before calling
 * Create.
 */
#include "ui/toolbars/RailroadToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(CRailroadToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CRailroadToolbar, wxPanel)
    EVT_PEN_SHAPE_TOOLBAR(CRailroadToolbar)
wxEND_EVENT_TABLE()

CRailroadToolbar::CRailroadToolbar()
    : TPenShapeToolbar(IdsTable(int(ItemType::Railroad), TOOL_RAILROAD, L"Railroad Toolbar"))
{
}

CRailroadToolbar::CRailroadToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CRailroadToolbar()
{
    Create(parent, id, pos, size, style);
}
