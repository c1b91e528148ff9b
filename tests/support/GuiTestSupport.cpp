#include "support/GuiTestSupport.h"

#include <wx/dialog.h>

namespace qlmtest {

int DialogAnswerHook::Enter(wxDialog* dialog)
{
    m_titles.push_back(dialog ? dialog->GetTitle() : wxString());
    return m_answer;
}

}  // namespace qlmtest
