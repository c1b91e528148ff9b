// What a user does to a property panel's controls, passed on as the toolkit
// passes it: a field left, a section's header box clicked.
#pragma once

#include "ui/wxCollapsibleSleak.h"

#include <wx/dialog.h>
#include <wx/event.h>

#include <vector>

#include "support/GuiTestSupport.h"

namespace qlmtest {

// A message box shown while a field was left: caption, text and parent.
struct ShownMessage {
    wxString title;
    wxString text;
    wxWindow* parent;
};

// The focus leaves the field; every message box shown meanwhile is noted
// and answered with OK.
inline std::vector<ShownMessage> LeaveField(wxWindow* field)
{
    std::vector<ShownMessage> shown;
    UserHook hook([&](wxDialog* dialog) {
        shown.push_back({dialog->GetTitle(), MessageOf(dialog), dialog->GetParent()});
        return int(wxID_OK);
    });
    wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
    event.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(event);
    return shown;
}

// A click on a section's header check box that leaves it in state (the
// box flips before it tells); wasUndetermined: it was undetermined before.
inline void ClickSectionBox(wxWindow* panel, wxCollapsibleSleak* section, int state, int wasUndetermined = 0)
{
    section->SetCheckState(state);
    wxCommandEvent click(wxEVT_BUTTON, section->GetId());
    click.SetInt(wasUndetermined);
    click.SetEventObject(section);
    panel->GetEventHandler()->ProcessEvent(click);
}

}  // namespace qlmtest
