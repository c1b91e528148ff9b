/*
 * Ties one CDataRecovery object to the application's document manager, timer and dialogs. Start
 * creates it with this object as its host and registers it for global access; until that succeeds,
 * the frame, idle and save entry points do nothing or return false. A timer tick only marks an
 * autosave as due, and the recovery object gets its turn to run from OnIdle.
 */
#include "app/AppRecovery.h"

#include "records/AdvancedSettingsRecord.h"
#include "view/AtlavantDocManager.h"
#include "view/MessageBoxes.h"

#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>

CAppRecovery::CAppRecovery(wxDocManager* manager, Asker asker) : m_manager(manager), m_asker(std::move(asker))
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (m_recovery)
            m_recovery->SetAutoSaveDue(true);
    });
}

CAppRecovery::~CAppRecovery()
{
    // Another object may have been registered since, so the global pointer is cleared only while
    // it still points at this one's.
    if (m_recovery && GetDataRecoveryAccess() == m_recovery.get())
        SetDataRecoveryAccess(nullptr);
    // The recovery object holds a pointer back to this host, so it is destroyed while the timer
    // and manager are still alive.
    m_recovery.reset();
    m_timer.Stop();
}

wxString CAppRecovery::ChooseFolder(const CAdvancedSettingsRecord& advanced, const wxString& defaultFolder)
{
    // The user's folder counts only if it exists now; one that has since been deleted falls back
    // to the default.
    const wxString& path = advanced.GetAutoSavePath();
    if (!advanced.GetUseDefaultSavePath() && !path.empty() && wxDirExists(path))
        return path;
    return defaultFolder;
}

CDataRecovery* CAppRecovery::Start(int interval, const wxString& folder, wxFileConfig* config,
                                   const wxString& configFile)
{
    // A repeated call returns the running object and ignores the new interval, folder and config.
    if (m_recovery)
        return m_recovery.get();
    m_recovery = std::make_unique<CDataRecovery>(CDataRecovery::kAllFeatures | CDataRecovery::FEATURE_BACKGROUND,
                                                 interval, this);
    if (config)
        m_recovery->SetConfig(config, configFile);
    // A failed Init leaves m_recovery null and nothing registered, so Start can be tried again.
    if (!m_recovery->Init(folder)) {
        m_recovery.reset();
        return nullptr;
    }
    SetDataRecoveryAccess(m_recovery.get());
    return m_recovery.get();
}

void CAppRecovery::RecoverAtStart()
{
    if (m_recovery)
        m_recovery->RecoverAtStart();
}

void CAppRecovery::OnFrameClosed()
{
    if (!m_recovery)
        return;
    m_recovery->BeforeDocumentsClose();
    m_recovery->AfterDocumentsClosed();
}

bool CAppRecovery::OnIdle()
{
    return m_recovery && m_recovery->RunIdleStep();
}

bool CAppRecovery::SaveEverythingNow()
{
    return m_recovery && m_recovery->SaveEverythingNow();
}

std::vector<CAtlavantDoc*> CAppRecovery::GetDocuments()
{
    std::vector<CAtlavantDoc*> documents;
    if (m_manager)
        for (wxDocument* document : m_manager->GetDocumentsVector())
            if (CAtlavantDoc* map = GetMapDocument(document))
                documents.push_back(map);
    return documents;
}

int CAppRecovery::CountUnsavedMaps() const
{
    // A map with an unconfirmed edit counts even if it is not marked modified, and one with both
    // counts once.
    int unsaved = 0;
    if (m_manager)
        for (wxList::compatibility_iterator node = m_manager->GetDocuments().GetFirst(); node; node = node->GetNext())
            if (const CAtlavantDoc* map = GetMapDocument(static_cast<wxDocument*>(node->GetData())))
                if (map->IsModified() || map->HasUnconfirmedEdit())
                    ++unsaved;
    return unsaved;
}

CAtlavantDoc* CAppRecovery::OpenDocument(const wxString& path)
{
    return m_manager ? GetMapDocument(m_manager->CreateDocument(path, wxDOC_SILENT)) : nullptr;
}

bool CAppRecovery::AskRecover(const wxString& message)
{
    if (m_asker)
        return m_asker(message);
    return wxMessageBox(message, kMessageCaption, wxYES_NO | wxICON_QUESTION) == wxYES;
}

void CAppRecovery::StartTimer(int milliseconds)
{
    // Zero or a negative interval starts nothing, but does not stop a timer already running.
    if (milliseconds > 0)
        m_timer.Start(milliseconds, wxTIMER_CONTINUOUS);
}

void CAppRecovery::StopTimer()
{
    m_timer.Stop();
}

void CAppRecovery::OnAutoSaveFailed(const wxString& message)
{
    if (m_warner)
        m_warner(message);
}

void CAppRecovery::OnAutoSaveWorking()
{
    // Shares the callback with failures, so the warner must accept an empty message.
    if (m_warner)
        m_warner(wxString());
}
