/*
 * Carries out the auto-save manager's requests with wxWidgets: map documents are picked out of the
 * document manager's list, a copy is opened through that manager and then taken off its recent
 * list, and a repeating timer flags a save as due. BeginRecovery and EndRecovery must be called in
 * pairs.
 */
#include "ui/DataRecoveryHostWx.h"

#include "ui/QuestionDlg.h"
#include "view/AtlavantDocManager.h"

#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/window.h>

void wxTimerRecovery::Notify()
{
    if (m_recovery)
        m_recovery->SetAutoSaveDue(true);
}

CDataRecoveryHostWx::CDataRecoveryHostWx(wxDocManager* manager, wxWindow* frame) : m_manager(manager), m_frame(frame)
{
}

CDataRecoveryHostWx::~CDataRecoveryHostWx()
{
    m_timer.Stop();
}

std::vector<CAtlavantDoc*> CDataRecoveryHostWx::GetDocuments()
{
    std::vector<CAtlavantDoc*> documents;
    if (!m_manager)
        return documents;
    // Documents for which GetMapDocument answers null are left out, so the list never holds a
    // null.
    for (wxDocument* document : m_manager->GetDocumentsVector())
        if (CAtlavantDoc* map = GetMapDocument(document))
            documents.push_back(map);
    return documents;
}

CAtlavantDoc* CDataRecoveryHostWx::OpenDocument(const wxString& path)
{
    if (!m_manager)
        return nullptr;
    wxDocument* document = m_manager->CreateDocument(path, wxDOC_SILENT);
    // The framework lists every file it opened among the recent files; a
    // copy is deleted once the map is saved or closed.
    if (wxFileHistory* history = m_manager->GetFileHistory()) {
        // Counts down because a removal shifts the later entries: once entry 2 goes, the old entry
        // 3 sits at 2 and has been looked at already.
        for (size_t i = history->GetCount(); i-- > 0;)
            if (wxFileName(history->GetHistoryFile(i)).SameAs(wxFileName(path)))
                history->RemoveFileFromHistory(i);
    }
    return GetMapDocument(document);
}

bool CDataRecoveryHostWx::AskRecover(const wxString& message)
{
    CQuestionDlg dialog(nullptr, ID_QUESTION_DLG, _("Quillmere"), wxDefaultPosition, wxSize(400, 300),
                        wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetMessage(message);
    dialog.HideDontAskAgain();
    // Closing or cancelling the dialog counts as No.
    return dialog.ShowModal() == wxID_OK;
}

void CDataRecoveryHostWx::StartTimer(int milliseconds)
{
    m_timer.Start(milliseconds, wxTIMER_CONTINUOUS);
}

void CDataRecoveryHostWx::StopTimer()
{
    m_timer.Stop();
}

void CDataRecoveryHostWx::BeginRecovery()
{
    // Freezing nests in wxWidgets, so a Freeze without its Thaw would leave the frame undrawn.
    if (m_frame)
        m_frame->Freeze();
}

void CDataRecoveryHostWx::EndRecovery()
{
    if (m_frame) {
        m_frame->Thaw();
        m_frame->Refresh();
    }
}
