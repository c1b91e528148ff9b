#include "ui/toolbars/ZoneToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

namespace {

// The edit operations, the modes, the five pens with the pen panel, the
// shape panel, Following and Snap to Edge; the mode by the pen type.
CPenShapeToolbar::Ids ZoneIds()
{
    using B = CZoneToolbar;
    CPenShapeToolbar::Ids ids = {B::ID_PEN_DRAW, B::ID_PEN_LABEL,  B::ID_PEN_TYPE,       0,
                                 B::ID_PEN_PANEL, B::ID_SHAPE_PANEL, 0,                  B::ID_FOLLOWING,
                                 int(ItemType::Zone), TOOL_ZONE,   L"Zone Toolbar",     CPenShapeToolbar::kAllPens};
    ids.New = B::ID_NEW;
    ids.Add = B::ID_ADD;
    ids.Subtract = B::ID_SUBTRACT;
    ids.SnapToEdge = B::ID_SNAP_TO_EDGE;
    return ids;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CZoneToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CZoneToolbar, wxPanel)
    EVT_TOOL_SETTINGS_CHANGED(CZoneToolbar::OnPanelSettings)
    EVT_PEN_SHAPE_OPERATIONS(CZoneToolbar)
    EVT_PEN_SHAPE_MODES(CZoneToolbar)
    EVT_CHECKBOX(CZoneToolbar::ID_FOLLOWING, CZoneToolbar::OnFollowing)
wxEND_EVENT_TABLE()

CZoneToolbar::CZoneToolbar() : TPenShapeToolbar(ZoneIds()) {}

CZoneToolbar::CZoneToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CZoneToolbar()
{
    Create(parent, id, pos, size, style);
}
