#include "ui/toolbars/WallToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

namespace {

// The shared row with a preview, the Bezier curve and Line pens and Merge,
// without Following; the mode by the shape.
CPenShapeToolbar::Ids WallIds()
{
    CPenShapeToolbar::Ids ids = CWallToolbar::IdsTable(int(ItemType::Wall), TOOL_WALL, L"Wall Toolbar");
    ids.Following = 0;
    ids.Pens = {CToolSettings::kPenBezier, CToolSettings::kPenLine};
    ids.ModeByShape = true;
    ids.KeepsOtherPens = true;
    return ids;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CWallToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CWallToolbar, wxPanel)
    EVT_PEN_SHAPE_TOOLBAR(CWallToolbar)
wxEND_EVENT_TABLE()

CWallToolbar::CWallToolbar() : TPenShapeToolbar(WallIds()) {}

CWallToolbar::CWallToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CWallToolbar()
{
    Create(parent, id, pos, size, style);
}
