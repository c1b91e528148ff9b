/*
 * Feeds the shared pen toolbar a table with the line tool's ids, pens and item type, and routes
 * the pen choice and the Merge box to inherited handlers.
 */
#include "ui/toolbars/LineToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statline.h>

namespace {

CPenShapeToolbar::Ids LineToolbarIds()
{
    using B = CLineToolbar;
    return {0, B::ID_PEN_LABEL, B::ID_PEN_TYPE, B::ID_PEN_PREVIEW, 0, 0, B::ID_MERGE, 0, int(ItemType::Line),
            TOOL_LINE, L"Line Toolbar", CPenShapeToolbar::kLinePens, true};
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CLineToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CLineToolbar, wxPanel)
    EVT_CHOICE(CLineToolbar::ID_PEN_TYPE, CLineToolbar::OnPenType)
    EVT_CHECKBOX(CLineToolbar::ID_MERGE, CLineToolbar::OnMerge)
wxEND_EVENT_TABLE()

CLineToolbar::CLineToolbar() : TPenShapeToolbar<CLineToolSettings>(LineToolbarIds()) {}

CLineToolbar::CLineToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CLineToolbar()
{
    // Runs in the body, after the delegated constructor has passed on the ids, so a virtual call
    // from Create already reaches this class's override.
    Create(parent, id, pos, size, style);
}

// The argument is ignored; the record's pen type decides.
void CLineToolbar::ShowPenModeControls(bool)
{
    // The separator goes with the preview.
    if (m_mergeSeparator)
        m_mergeSeparator->Show(GetSettings().PenType != CToolSettings::kPenFreehand);
}
