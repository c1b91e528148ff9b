/*
 * Sets up the shared pen-and-shape toolbar base for the shape tool; the second constructor
 * delegates to the default one, so the id table is in place before Create runs.
 */
#include "ui/toolbars/ShapeToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/choice.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(CShapeToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CShapeToolbar, wxPanel)
    EVT_AREA_PEN_SHAPE_TOOLBAR(CShapeToolbar)
wxEND_EVENT_TABLE()

CShapeToolbar::CShapeToolbar() : TPenShapeToolbar(IdsTable(int(ItemType::Shape), TOOL_SHAPE, L"Shape Toolbar")) {}

CShapeToolbar::CShapeToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CShapeToolbar()
{
    Create(parent, id, pos, size, style);
}
