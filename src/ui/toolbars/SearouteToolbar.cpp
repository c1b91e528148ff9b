/*
 * Sets up the shared pen-and-shape toolbar base for travel routes. A positional id table tells the
 * base which controls this bar has, and a short event table connects the pen choice and the two
 * boxes to their handlers.
 */
#include "ui/toolbars/SearouteToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

namespace {

CPenShapeToolbar::Ids SearouteToolbarIds()
{
    using B = CSearouteToolbar;
    // The zeros stand for controls this bar lacks: the draw button and both options panels.
    return {0, B::ID_PEN_LABEL, B::ID_PEN_TYPE, B::ID_PEN_PREVIEW, 0, 0, B::ID_MERGE, B::ID_FOLLOWING,
            int(ItemType::TravelRoute), TOOL_TRAVEL_ROUTE, L"Travel Route Toolbar", CPenShapeToolbar::kLinePens,
            true};
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CSearouteToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CSearouteToolbar, wxPanel)
    EVT_CHOICE(CSearouteToolbar::ID_PEN_TYPE, CSearouteToolbar::OnPenType)
    EVT_CHECKBOX(CSearouteToolbar::ID_MERGE, CSearouteToolbar::OnMerge)
    EVT_CHECKBOX(CSearouteToolbar::ID_FOLLOWING, CSearouteToolbar::OnFollowing)
wxEND_EVENT_TABLE()

CSearouteToolbar::CSearouteToolbar() : TPenShapeToolbar<CSearouteToolSettings>(SearouteToolbarIds()) {}

CSearouteToolbar::CSearouteToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : CSearouteToolbar()
{
    Create(parent, id, pos, size, style);
}
