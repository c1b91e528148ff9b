/*
 * Describes the corridor tool's short row of pen choice, preview and Merge to the shared pen
 * toolbar, and routes the two controls' events to the handlers inherited from it.
 */
#include "ui/toolbars/CorridorToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

namespace {

CPenShapeToolbar::Ids CorridorToolbarIds()
{
    using B = CCorridorToolbar;
    // A zero id stands for a part this row goes without, such as the Following box.
    CPenShapeToolbar::Ids ids{0, B::ID_PEN_LABEL, B::ID_PEN_TYPE, B::ID_PEN_PREVIEW, 0, 0, B::ID_MERGE, 0,
                              int(ItemType::Corridor), TOOL_CORRIDOR, L"Corridor Toolbar", {}};
    ids.Pens = {CToolSettings::kPenLine, CToolSettings::kPenBezier};
    return ids;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CCorridorToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CCorridorToolbar, wxPanel)
    EVT_CHOICE(CCorridorToolbar::ID_PEN_TYPE, CCorridorToolbar::OnPenType)
    EVT_CHECKBOX(CCorridorToolbar::ID_MERGE, CCorridorToolbar::OnMerge)
wxEND_EVENT_TABLE()

CCorridorToolbar::CCorridorToolbar() : TPenShapeToolbar<CCorridorToolSettings>(CorridorToolbarIds()) {}

CCorridorToolbar::CCorridorToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : CCorridorToolbar()
{
    // Runs after the delegated constructor, so the ids are already in place when the window is
    // created.
    Create(parent, id, pos, size, style);
}
