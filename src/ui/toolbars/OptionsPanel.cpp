/*
 * Common base work for option panels: creating the window, fitting it, colouring it and sending a
 * changed record to the parent window.
 */
#include "ui/toolbars/OptionsPanel.h"

#include "ui/FieldWidth.h"
#include "ui/MainFrameEvents.h"
#include "ui/toolbars/OptionsToolbar.h"

#include <wx/sizer.h>

COptionsPanel::COptionsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    wxPanel::Create(parent, id, pos, size, style);
}

void COptionsPanel::FitToSizer()
{
    FitFieldsIn(*this);
    if (GetSizer())
        GetSizer()->Fit(this);
}

void COptionsPanel::SetAppTheme(int theme)
{
    ColourToolbar(*this, theme);
}

void COptionsPanel::PostToOwner(const CToolSettings& record)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    CToolSettingsEvent event(ToolSettingsChangedEvent, record, TOOL_NONE);
    // The id and the event object tell the parent which panel sent the record.
    event.SetId(GetId());
    event.SetEventObject(this);
    // wxPostEvent queues a clone, so the local event may go out of scope before the parent handles
    // it.
    wxPostEvent(parent, event);
}
