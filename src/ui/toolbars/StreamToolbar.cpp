#include "ui/toolbars/StreamToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

namespace {

CPenShapeToolbar::Ids StreamToolbarIds()
{
    using B = CStreamToolbar;
    return {B::ID_PEN_DRAW, B::ID_PEN_LABEL, B::ID_PEN_TYPE, B::ID_PEN_PREVIEW, 0, B::ID_SHAPE_PANEL, B::ID_MERGE,
            B::ID_FOLLOWING, int(ItemType::Stream), TOOL_STREAM, L"Stream Toolbar",
            CPenShapeToolbar::kLinePens};
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CStreamToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CStreamToolbar, wxPanel)
    EVT_PEN_SHAPE_TOOLBAR(CStreamToolbar)
wxEND_EVENT_TABLE()

CStreamToolbar::CStreamToolbar() : TPenShapeToolbar<CStreamToolSettings>(StreamToolbarIds()) {}

CStreamToolbar::CStreamToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CStreamToolbar()
{
    Create(parent, id, pos, size, style);
}
