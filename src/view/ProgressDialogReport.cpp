/*
 * Relays a render's progress to a dialog it does not own, which must outlive it.
 */
#include "view/ProgressDialogReport.h"

#include <wx/progdlg.h>

void CProgressDialogReport::Message(const wxString& text)
{
    if (m_dialog && m_show)
        m_dialog->Update(m_dialog->GetValue(), text);
}

bool CProgressDialogReport::Step(int position)
{
    if (!m_dialog)
        return true;
    // The empty text leaves the dialog's message unchanged.
    m_dialog->Update(position, wxEmptyString);
    return !IsStopped();
}

bool CProgressDialogReport::IsStopped() const
{
    return m_dialog && m_dialog->WasSkipped();
}
