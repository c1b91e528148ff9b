#include "ui/toolbars/StructureToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

namespace {

// New, Add and Subtract, the shared row with a preview and the Bezier curve
// and Line pens, without Merge and Following; the mode by the shape.
CPenShapeToolbar::Ids StructureIds()
{
    CPenShapeToolbar::Ids ids =
        CStructureToolbar::IdsTable(int(ItemType::Structure), TOOL_STRUCTURE, L"Structure Toolbar");
    ids.Merge = 0;
    ids.Following = 0;
    ids.Pens = {CToolSettings::kPenBezier, CToolSettings::kPenLine};
    ids.New = CStructureToolbar::ID_NEW;
    ids.Add = CStructureToolbar::ID_ADD;
    ids.Subtract = CStructureToolbar::ID_SUBTRACT;
    ids.ModeByShape = true;
    return ids;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CStructureToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CStructureToolbar, wxPanel)
    EVT_PEN_SHAPE_OPERATIONS(CStructureToolbar)
    EVT_PEN_SHAPE_TOOLBAR(CStructureToolbar)
wxEND_EVENT_TABLE()

CStructureToolbar::CStructureToolbar() : TPenShapeToolbar(StructureIds()) {}

CStructureToolbar::CStructureToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : CStructureToolbar()
{
    Create(parent, id, pos, size, style);
}
