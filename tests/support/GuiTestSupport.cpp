#include "support/GuiTestSupport.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>

namespace qlmtest {

int DialogAnswerHook::Enter(wxDialog* dialog)
{
    m_titles.push_back(dialog ? dialog->GetTitle() : wxString());
    return m_answer;
}

int PressButton(wxDialog* dialog, int id)
{
    dialog->SetReturnCode(wxID_NONE);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(click);
    return dialog->GetReturnCode();
}

wxString MessageOf(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    return box ? box->GetMessage() : wxString();
}

void Choose(wxWindow* dialog, int id, int selection)
{
    wxChoice* choice = FindChild<wxChoice>(dialog, id);
    ASSERT_NE(choice, nullptr) << id;
    choice->SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetInt(selection);
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
}

void Tick(wxWindow* dialog, int id, bool on)
{
    wxCheckBox* box = FindChild<wxCheckBox>(dialog, id);
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetInt(on);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

void PickRadio(wxWindow* dialog, int id)
{
    auto* button = FindChild<wxRadioButton>(dialog, id);
    ASSERT_TRUE(button && button->IsEnabled()) << id;
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetInt(1);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void LoseFocus(wxWindow* dialog, int id)
{
    wxWindow* field = FindChild<wxWindow>(dialog, id);
    ASSERT_NE(field, nullptr) << id;
    wxFocusEvent event(wxEVT_KILL_FOCUS, id);
    event.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(event);
}

void SendMouse(wxWindow* window, wxEventType type, double x, double y, bool leftDown)
{
    wxMouseEvent event(type);
    event.m_x = int(x);
    event.m_y = int(y);
    event.m_leftDown = leftDown;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

}  // namespace qlmtest
