/*
 * Configures the shared pen and shape toolbar for plots: PlotIds fills the ids table, the default
 * constructor hands it to the template, and the constructor with a parent then calls Create.
 */
#include "ui/toolbars/PlotToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

namespace {

// The closed shapes' row with Following after the shape panel.
CPenShapeToolbar::Ids PlotIds()
{
    CPenShapeToolbar::Ids ids = CPlotToolbar::IdsTable(int(ItemType::Plot), TOOL_PLOT, L"Plot Toolbar");
    // Has to be the id the event table below routes, or a click on the box would not reach
    // OnFollowing.
    ids.Following = CPlotToolbar::ID_FOLLOWING_CHECK;
    return ids;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CPlotToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CPlotToolbar, wxPanel)
    EVT_AREA_PEN_SHAPE_TOOLBAR(CPlotToolbar)
    EVT_CHECKBOX(CPlotToolbar::ID_FOLLOWING_CHECK, CPlotToolbar::OnFollowing)
wxEND_EVENT_TABLE()

CPlotToolbar::CPlotToolbar() : TPenShapeToolbar(PlotIds()) {}

CPlotToolbar::CPlotToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CPlotToolbar()
{
    Create(parent, id, pos, size, style);
}
