#include "ui/toolbars/PathToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPathToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CPathToolbar, wxPanel)
    EVT_PEN_SHAPE_TOOLBAR(CPathToolbar)
wxEND_EVENT_TABLE()

namespace {

// The shared row with a preview, the pens Bezier curve, Line and Freehand,
// Merge and Following; "Pen Draw" returns to the Line until a pen is shown
// or chosen.
CPenShapeToolbar::Ids PathIds()
{
    CPenShapeToolbar::Ids ids = CPathToolbar::IdsTable(int(ItemType::Path), TOOL_PATH, L"Path Toolbar");
    ids.LineUntilShown = true;
    return ids;
}

}  // namespace

CPathToolbar::CPathToolbar() : TPenShapeToolbar(PathIds()) {}

CPathToolbar::CPathToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CPathToolbar()
{
    Create(parent, id, pos, size, style);
}
