// The main frame's linked files and large merges. A link's target is outside
// input: its kind is taken from the path alone; maps open here, PDF files
// and pictures with the desktop's program once the user agreed to the path
// shown, and anything else is refused.
#include "app/MainFrameWx.h"

#include "ui/DesktopOpener.h"
#include "view/AtlavantDocManager.h"
#include "view/MessageBoxes.h"
#include "view/PathCommands.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

namespace {

CQLMView* g_mergeView = nullptr;

enum class LinkKind { Map, Desktop, Refused };

LinkKind KindOfPath(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == wxS("qlm") || extension == wxS("qlmx"))
        return LinkKind::Map;
    static const wchar_t* const kDesktop[] = {L"pdf", L"png", L"jpg", L"jpeg", L"gif", L"bmp", L"tif", L"tiff", L"webp"};
    for (const wchar_t* kind : kDesktop)
        if (extension == kind)
            return LinkKind::Desktop;
    return LinkKind::Refused;
}

}  // namespace

void CMainFrameWx::OpenLinkedFile(const wxString& path)
{
    if (path.empty() || !wxFileExists(path)) {
        ShowMessageBox(_("Linked file is missing"), true);
        return;
    }
    switch (KindOfPath(path)) {
    case LinkKind::Map:
        if (auto* maps = dynamic_cast<CAtlavantDocManager*>(m_docManager))
            maps->OpenDocument(path);
        else if (m_docManager)
            m_docManager->CreateDocument(path, wxDOC_SILENT);
        return;
    case LinkKind::Desktop: {
        if (wxMessageBox(wxString::Format(_("Open this linked file with its program?\n\n%s"), path), kMessageCaption,
                         wxYES_NO | wxICON_QUESTION) != wxYES)
            return;
        // Also said when the desktop's opener ends having found no program.
        const auto unshown = [] { ShowMessageBox(_("Cannot find application to open linked file"), true); };
        if (!CDesktopOpener::OpenFile(path, unshown))
            unshown();
        return;
    }
    case LinkKind::Refused:
        ShowMessageBox(wxString::Format(wxS("%s\n\n%s"), _("Cannot find application to open linked file"), path), true);
        return;
    }
}

CQLMView* CMainFrameWx::GetMergeView()
{
    return g_mergeView;
}

void CMainFrameWx::MergeWithProgress(int mode)
{
    CQLMView* view = GetActiveView();
    if (!view)
        return;
    SetCursor(*wxHOURGLASS_CURSOR);
    {
        wxProgressDialog dialog(kMessageCaption, _("Merging Items...."), 100, nullptr,
                                wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        g_mergeView = view;
        m_mergeMode = mode;
        RunMergeStep(&dialog);
        g_mergeView = nullptr;
    }
    SetCursor(*wxSTANDARD_CURSOR);
}

void CMainFrameWx::RunMergeStep(wxProgressDialog* dialog)
{
    if (!dialog)
        return;
    if (g_mergeView)
        g_mergeView->Commands().Paths().RunMergeRoutine(m_mergeMode, dialog);
    // The finished dialog stays in sight a moment before it goes.
    wxMilliSleep(100);
    dialog->Update(100, wxString());
}
