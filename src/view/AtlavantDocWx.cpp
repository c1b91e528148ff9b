#include "view/AtlavantDocWx.h"

#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "records/FrameAccess.h"
#include "render/DataFolders.h"
#include "view/MessageBoxes.h"
#include "view/QLMView.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fontenum.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <utility>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CAtlavantDocWx, wxDocument);

const wxString kMapDocTypeName = wxS("Map Doc");
const wxString kMapViewTypeName = wxS("Map View");

namespace {

// A retired map is freed a slice of top-level landmasses at a time, slices
// in one idle round until the round has taken its share of time; a map of
// no more landmasses than a slice goes at once.
constexpr size_t kRetireSlice = 1024;
constexpr std::chrono::milliseconds kRetireRound{20};

std::vector<std::unique_ptr<CAtlavantDoc>>& RetiredMaps()
{
    static std::vector<std::unique_ptr<CAtlavantDoc>> maps;
    return maps;
}

// The application whose idle rounds free the retired maps; null while none
// is held.
wxAppConsole*& RetiringApp()
{
    static wxAppConsole* app = nullptr;
    return app;
}

void ReleaseRetiredSlice(wxIdleEvent& event)
{
    event.Skip();
    auto& maps = RetiredMaps();
    const auto start = std::chrono::steady_clock::now();
    while (!maps.empty()) {
        // The landmasses go from the last, the document with the last slice.
        auto& items = maps.front()->GetDocVars().GetItems();
        if (items.size() > kRetireSlice)
            items.erase(items.end() - kRetireSlice, items.end());
        else
            maps.erase(maps.begin());
        if (std::chrono::steady_clock::now() - start >= kRetireRound)
            break;
    }
    if (!maps.empty()) {
        event.RequestMore();
        return;
    }
    if (wxAppConsole* app = std::exchange(RetiringApp(), nullptr))
        app->Unbind(wxEVT_IDLE, &ReleaseRetiredSlice);
}

ReplacementFontQuestion& FontQuestion()
{
    static ReplacementFontQuestion question;
    return question;
}

}  // namespace

void SetReplacementFontQuestion(ReplacementFontQuestion question)
{
    FontQuestion() = std::move(question);
}

CAtlavantDocWx::CAtlavantDocWx() : m_map(std::make_unique<CAtlavantDoc>())
{
    m_map->SetPrompter(this);
    m_map->SetObserver(this);
}

CAtlavantDocWx::~CAtlavantDocWx()
{
    m_map->SetObserver(nullptr);
    m_map->SetPrompter(nullptr);
    RetireMap(std::move(m_map));
}

void RetireMap(std::unique_ptr<CAtlavantDoc> map)
{
    if (!map || !wxTheApp || map->GetDocVars().GetItems().size() <= kRetireSlice)
        return;
    if (!RetiringApp()) {
        RetiringApp() = wxTheApp;
        wxTheApp->Bind(wxEVT_IDLE, &ReleaseRetiredSlice);
    }
    RetiredMaps().push_back(std::move(map));
}

void ReleaseRetiredMaps()
{
    RetiredMaps().clear();
    if (wxAppConsole* app = std::exchange(RetiringApp(), nullptr))
        app->Unbind(wxEVT_IDLE, &ReleaseRetiredSlice);
}

bool HasRetiredMaps()
{
    return !RetiredMaps().empty();
}

bool CAtlavantDocWx::OnCreate(const wxString& path, long flags)
{
    if ((flags & wxDOC_NEW) || path.empty())
        return wxDocument::OnCreate(path, flags);
    m_viewFlags = flags;
    m_viewPending = true;
    return true;
}

bool CAtlavantDocWx::OnOpenDocument(const wxString& file)
{
    if (!wxDocument::OnOpenDocument(file))
        return false;
    // What ships with the program is read, never written back: the map
    // forgets the file (the binding follows, OnTitleChanged).
    if (IsShippedFile(file)) {
        m_map->SetFilePath(wxString());
        m_map->SetTitle(wxFileName(file).GetName());
    }
    if (!m_viewPending)
        return true;
    m_viewPending = false;
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (!docTemplate || !docTemplate->CreateView(this, m_viewFlags))
        return false;
    UpdateAllViews();
    return true;
}

bool CAtlavantDocWx::OnNewDocument()
{
    if (!wxDocument::OnNewDocument() || !m_map->OnNewDocument())
        return false;
    m_map->SetTitle(GetTitle());
    // The new-map dialog sets the map up before this when it runs; a map made
    // straight through the template starts from the current settings.
    m_map->ResetUndo(GetUndoDepth());
    m_map->SetReady();
    return true;
}

bool CAtlavantDocWx::DoOpenDocument(const wxString& file)
{
    return m_map->Open(file).ok;
}

bool CAtlavantDocWx::DoSaveDocument(const wxString& file)
{
    return m_map->Save(file).ok;
}

bool CAtlavantDocWx::OnSaveModified()
{
    // A gesture under way on the map ends first, as its release would: its
    // change is recorded before the question whether to save it.
    for (wxView* view : GetViewsVector())
        if (auto* mapView = dynamic_cast<CQLMView*>(view))
            mapView->EndGesture();
    return m_map->OnSaveModified();
}

bool CAtlavantDocWx::OnCloseDocument()
{
    m_map->OnCloseDocument();
    return wxDocument::OnCloseDocument();
}

bool CAtlavantDocWx::IsModified() const
{
    return m_map->IsModified();
}

void CAtlavantDocWx::Modify(bool modified)
{
    m_map->SetModified(modified);
    wxDocument::Modify(modified);
}

void CAtlavantDocWx::ShowMessage(const wxString& text, bool error)
{
    ShowMessageBox(text, error);
}

CDocumentPrompter::SaveChoice CAtlavantDocWx::AskSaveChanges(const wxString& title)
{
    wxMessageDialog dialog(nullptr, wxString::Format(_("Do you want to save the changes to %s?"), title),
                           kMessageCaption, wxYES_NO | wxCANCEL | wxICON_QUESTION);
    dialog.SetYesNoCancelLabels(_("Save"), _("Don't Save"), _("Cancel"));
    switch (dialog.ShowModal()) {
    case wxID_YES:
        return SaveChoice::Save;
    case wxID_NO:
        return SaveChoice::DontSave;
    default:
        return SaveChoice::Cancel;
    }
}

bool CAtlavantDocWx::SaveAs()
{
    wxString path = AskSavePath(m_map->GetTitle());
    if (path.empty())
        return false;
    if (wxFileName(path).GetExt().empty())
        path += wxS(".qlm");
    if (!OnSaveDocument(path))
        return false;
    SetTitle(wxFileNameFromPath(path));
    SetFilename(path, true);
    if (wxDocManager* manager = GetDocumentManager())
        manager->AddFileToHistory(path);
    return true;
}

wxString CAtlavantDocWx::AskSavePath(const wxString& title)
{
    wxFileDialog dialog(nullptr, _("Save As"), GetChooserFolder(m_map->GetFilePath()), title,
                        _("Quillmere Map (*.qlm)|*.qlm|Quillmere Map (XML) (*.qlmx)|*.qlmx"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // An XML map is offered its own form, and its folder's XML maps listed.
    if (wxFileName(m_map->GetFilePath()).GetExt().Lower() == wxS("qlmx"))
        dialog.SetFilterIndex(1);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

wxString CAtlavantDocWx::LocateMissingFile(const wxString& question, const wxString& wildcard)
{
    wxMessageDialog ask(nullptr, question, kMessageCaption, wxYES_NO | wxICON_QUESTION);
    if (ask.ShowModal() != wxID_YES)
        return wxString();
    wxFileDialog dialog(nullptr, wxASCII_STR(wxFileSelectorPromptStr), GetChooserFolder(m_map->GetFilePath()),
                        wxString(), wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

bool CAtlavantDocWx::GetInstalledFaces(std::vector<wxString>& faces)
{
    const wxArrayString names = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    faces.assign(names.begin(), names.end());
    return true;
}

bool CAtlavantDocWx::AskReplacementFont(const wxString& missingFace, const wxString& /*message*/,
                                        wxString& replacement)
{
    const ReplacementFontQuestion& question = FontQuestion();
    return question && question(missingFace, replacement);
}

void CAtlavantDocWx::OnModifiedChanged(CAtlavantDoc& document)
{
    wxDocument::Modify(document.IsModified());
}

void CAtlavantDocWx::OnTitleChanged(CAtlavantDoc& document)
{
    SetTitle(document.GetTitle());
    // The views retitle their tabs.
    const wxString path = document.GetFilePath();
    if (!path.empty()) {
        SetFilename(path, true);
    } else if (GetDocumentSaved()) {
        // The map no longer names the file the framework read it from (an
        // auto-save copy): its next save asks where to go.
        SetDocumentSaved(false);
        SetFilename(wxString(), true);
    }
}

void CreateMapDocTemplates(wxDocManager* manager)
{
    new wxDocTemplate(manager, _("Quillmere Map"), wxS("*.qlm"), wxString(), wxS("qlm"), kMapDocTypeName,
                      kMapViewTypeName, CLASSINFO(CAtlavantDocWx), CLASSINFO(CQLMView));
    new wxDocTemplate(manager, _("Quillmere Map (XML)"), wxS("*.qlmx"), wxString(), wxS("qlmx"), kMapDocTypeName,
                      kMapViewTypeName, CLASSINFO(CAtlavantDocWx), CLASSINFO(CQLMView));
}
