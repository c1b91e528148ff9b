/*
 * Sets up the shared area toolbar for pools; the event table chains straight to wxPanel, so the
 * macro has to list the shared handlers here for their events to arrive.
 */
#include "ui/toolbars/PoolToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/choice.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPoolToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CPoolToolbar, wxPanel)
    EVT_AREA_PEN_SHAPE_TOOLBAR(CPoolToolbar)
wxEND_EVENT_TABLE()

CPoolToolbar::CPoolToolbar() : TPenShapeToolbar(IdsTable(int(ItemType::Pool), TOOL_POOL, L"Pool Toolbar")) {}

CPoolToolbar::CPoolToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CPoolToolbar()
{
    Create(parent, id, pos, size, style);
}
