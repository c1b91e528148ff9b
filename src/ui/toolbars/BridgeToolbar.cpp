#include "ui/toolbars/BridgeToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

wxIMPLEMENT_DYNAMIC_CLASS(CBridgeToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CBridgeToolbar, wxPanel)
    EVT_CHOICE(CBridgeToolbar::ID_PEN_TYPE, CBridgeToolbar::OnPenType)
    EVT_CHECKBOX(CBridgeToolbar::ID_MERGE, CBridgeToolbar::OnMerge)
wxEND_EVENT_TABLE()

namespace {

// The shared row without drawing modes, pen panel, shape panel or
// Following: the one pen Line, which any other pen shows as and any entry
// chooses.
CPenShapeToolbar::Ids BridgeIds()
{
    using B = CBridgeToolbar;
    CPenShapeToolbar::Ids ids{0,         B::ID_PEN_LABEL, B::ID_PEN_TYPE, B::ID_PEN_PREVIEW, 0, 0,
                              B::ID_MERGE, 0, int(ItemType::Bridge), TOOL_BRIDGE, L"Bridge Toolbar",
                              {CToolSettings::kPenLine}};
    ids.OthersAreLast = true;
    return ids;
}

}  // namespace

CBridgeToolbar::CBridgeToolbar() : TPenShapeToolbar(BridgeIds()) {}

CBridgeToolbar::CBridgeToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CBridgeToolbar()
{
    Create(parent, id, pos, size, style);
}
