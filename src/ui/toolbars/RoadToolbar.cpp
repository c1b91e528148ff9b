/*
 * Sets up the shared pen-and-shape toolbar base for roads: a positional table of control ids, item
 * type, tool and pens goes to its constructor, and a shared macro supplies the event entries.
 */
#include "ui/toolbars/RoadToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

namespace {

CPenShapeToolbar::Ids RoadToolbarIds()
{
    using B = CRoadToolbar;
    // The fourth entry is 0 because this bar has no pen preview.
    return {B::ID_PEN_DRAW, B::ID_PEN_LABEL, B::ID_PEN_TYPE, 0, B::ID_PEN_PANEL, B::ID_SHAPE_PANEL, B::ID_MERGE,
            B::ID_FOLLOWING, int(ItemType::Road), TOOL_ROAD, L"Road Toolbar",
            CPenShapeToolbar::kAllPens};
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CRoadToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CRoadToolbar, wxPanel)
    EVT_PEN_SHAPE_TOOLBAR(CRoadToolbar)
wxEND_EVENT_TABLE()

CRoadToolbar::CRoadToolbar() : TPenShapeToolbar<CRoadToolSettings>(RoadToolbarIds()) {}

CRoadToolbar::CRoadToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CRoadToolbar()
{
    Create(parent, id, pos, size, style);
}
