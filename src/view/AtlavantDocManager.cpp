#include "view/AtlavantDocManager.h"

#include "document/AtlavantDoc.h"
#include "render/DataFolders.h"
#include "view/AtlavantDocWx.h"

#include <wx/filename.h>

wxDEFINE_EVENT(NewMapChoiceEvent, wxCommandEvent);

// clang-format off
wxBEGIN_EVENT_TABLE(CAtlavantDocManager, wxDocManager)
    EVT_MENU(wxID_NEW, CAtlavantDocManager::OnFileNew)
wxEND_EVENT_TABLE()
// clang-format on

CAtlavantDoc* GetMapDocument(wxDocument* document)
{
    auto* binding = dynamic_cast<CAtlavantDocWx*>(document);
    return binding ? &binding->GetMap() : nullptr;
}

CAtlavantDocManager::CAtlavantDocManager() : wxDocManager(0, true) {}

CAtlavantDoc* CAtlavantDocManager::NewDocument()
{
    if (GetTemplates().GetCount() == 0)
        return nullptr;
    ++m_newMapCounter;
    return GetMapDocument(CreateDocument(wxString(), wxDOC_NEW));
}

wxDocument* CAtlavantDocManager::OpenDocument(const wxString& path)
{
    return CreateDocument(path, 0);
}

wxDocument* CAtlavantDocManager::OpenRecentFile(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= GetHistoryFilesCount())
        return nullptr;
    const wxString path = GetHistoryFile(static_cast<size_t>(index));
    if (path.empty())
        return nullptr;
    if (wxFileName::FileExists(path))
        return CreateDocument(path, wxDOC_SILENT);
    OnMRUFileNotExist(static_cast<unsigned>(index), path);
    return nullptr;
}

void CAtlavantDocManager::AddFileToHistory(const wxString& file)
{
    const CDataRecoveryAccess* recovery = GetDataRecoveryAccess();
    if (recovery && recovery->IsAutoSaveCopy(file))
        return;
    // A shipped sample opens as a new map: its file is no map of the user's.
    if (IsShippedFile(file))
        return;
    wxDocManager::AddFileToHistory(file);
}

void CAtlavantDocManager::OnFileNew(wxCommandEvent& /*event*/)
{
    if (GetTemplates().GetCount() == 0)
        return;
    ++m_newMapCounter;
    if (!m_newMapTarget)
        return;
    wxCommandEvent request(NewMapChoiceEvent, 0);
    request.SetInt(0);
    request.SetExtraLong(m_newMapCounter);
    wxPostEvent(m_newMapTarget, request);
}
