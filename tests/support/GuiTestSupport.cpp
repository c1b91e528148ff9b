#include "support/GuiTestSupport.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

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

}  // namespace qlmtest
