#include "ui/toolbars/RailroadToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

namespace {

CPenShapeToolbar::Ids RailroadToolbarIds()
{
    using B = CRailroadToolbar;
    return {B::ID_PEN_DRAW, B::ID_PEN_LABEL, B::ID_PEN_TYPE, B::ID_PEN_PREVIEW, 0, B::ID_SHAPE_PANEL, B::ID_MERGE,
            B::ID_FOLLOWING, int(ItemType::Railroad), TOOL_RAILROAD, L"Railroad Toolbar",
            CPenShapeToolbar::kLinePens};
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CRailroadToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CRailroadToolbar, wxPanel)
    EVT_PEN_SHAPE_TOOLBAR(CRailroadToolbar)
wxEND_EVENT_TABLE()

CRailroadToolbar::CRailroadToolbar() : TPenShapeToolbar<CRailroadToolSettings>(RailroadToolbarIds()) {}

CRailroadToolbar::CRailroadToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CRailroadToolbar()
{
    Create(parent, id, pos, size, style);
}
