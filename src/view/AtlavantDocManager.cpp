/*
 * Funnels new, opened and recent maps into the framework's CreateDocument, with different flags
 * for each route. NewDocument unwraps the resulting document to the map it carries, while the open
 * routes return the framework's document. The New command creates nothing itself: it advances the
 * counter it shares with NewDocument and queues an event. Templates must be registered first,
 * since both new-map routes give up without one.
 */
#include "view/AtlavantDocManager.h"

#include "document/AtlavantDoc.h"
#include "render/DataFolders.h"
#include "view/AtlavantDocWx.h"

#include "view/MessageBoxes.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <vector>

wxDEFINE_EVENT(NewMapChoiceEvent, wxCommandEvent);

// clang-format off
wxBEGIN_EVENT_TABLE(CAtlavantDocManager, wxDocManager)
    EVT_MENU(wxID_NEW, CAtlavantDocManager::OnFileNew)
wxEND_EVENT_TABLE()
// clang-format on

CAtlavantDoc* GetMapDocument(wxDocument* document)
{
    // The cast yields null for a null document as well as for one of another class, so
    // CreateDocument's result can be passed in unchecked. The binding keeps ownership of the map;
    // callers must not delete it.
    auto* binding = dynamic_cast<CAtlavantDocWx*>(document);
    return binding ? &binding->GetMap() : nullptr;
}

CAtlavantDocManager::CAtlavantDocManager() : wxDocManager(0, true) {}

CAtlavantDoc* CAtlavantDocManager::NewDocument()
{
    if (GetTemplates().GetCount() == 0)
        return nullptr;
    // Counted only after the template test, but before creation: a creation that fails still uses
    // up a number.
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
    // wxDOC_SILENT picks the template from the path, with no dialog.
    if (wxFileName::FileExists(path))
        return CreateDocument(path, wxDOC_SILENT);
    OnMRUFileNotExist(static_cast<unsigned>(index), path);
    return nullptr;
}

void CAtlavantDocManager::AddFileToHistory(const wxString& file)
{
    // Without a recovery object, only the shipped-file test filters the history.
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
    // wxPostEvent queues a copy, so the local event may go out of scope; the handler runs later,
    // from the event loop.
    wxPostEvent(m_newMapTarget, request);
}

wxDocTemplate* CAtlavantDocManager::SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path,
                                                       long flags, bool save)
{
    std::vector<wxDocTemplate*> shown;
    wxString every;
    wxString each;
    for (int i = 0; i < noTemplates; ++i) {
        if (!templates[i]->IsVisible())
            continue;
        const wxString filter = templates[i]->GetFileFilter();
        every += (every.empty() ? wxString() : wxString(wxS(";"))) + filter;
        // Each entry starts with its own bar because it is appended to the combined filter. With
        // *.qlm and *.qlmx, every becomes "*.qlm;*.qlmx" and shown holds two templates, in filter
        // order.
        each += wxS("|") + templates[i]->GetDescription() + wxS(" (") + filter + wxS(")|") + filter;
        shown.push_back(templates[i]);
    }
    if (save || shown.size() < 2)
        return wxDocManager::SelectDocumentPath(templates, noTemplates, path, flags, save);
    wxFileDialog dialog(nullptr, _("Open File"), GetLastDirectory(), wxString(),
                        _("Quillmere Maps") + wxS(" (") + every + wxS(")|") + every + each,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    path.clear();
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    const wxString chosen = dialog.GetPath();
    if (chosen.empty())
        return nullptr;
    if (!wxFileExists(chosen)) {
        wxMessageBox(wxString::Format(_("The file %s could not be found."), chosen), kMessageCaption,
                     wxOK | wxICON_EXCLAMATION | wxCENTRE);
        return nullptr;
    }
    // Remembered before the template is known, so even a file that is then refused moves the next
    // dialog to its folder.
    SetLastDirectory(wxPathOnly(chosen));
    path = chosen;
    // Filter 0 is every map; 1 onwards the templates in their order.
    const int filter = dialog.GetFilterIndex();
    // Index 2 means shown[1]. A .qlm name typed under the *.qlmx filter fails the match and falls
    // through to the search by path.
    if (filter >= 1 && size_t(filter) <= shown.size() && shown[size_t(filter) - 1]->FileMatchesTemplate(path))
        return shown[size_t(filter) - 1];
    wxDocTemplate* found = FindTemplateForPath(path);
    if (!found)
        wxMessageBox(wxString::Format(_("%s is not a map file this program reads."), path), kMessageCaption,
                     wxOK | wxICON_EXCLAMATION | wxCENTRE);
    return found;
}
