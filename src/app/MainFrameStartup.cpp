// The main frame's greeting and information dialogs: the start-up dialog
// offered once when the program starts with nothing to open (or with
// nothing that opened of what the command line named), the about box,
// and the rename dialog that the map view's "Rename..." asks for.
#include "app/MainFrameWx.h"

#include "ui/AboutDlg.h"
#include "ui/RelinkImageDlg.h"
#include "ui/RenameDlg.h"
#include "ui/StartupDlg.h"
#include "view/AtlavantDocManager.h"
#include "view/QLMView.h"

#include <wx/filehistory.h>

bool CMainFrameWx::OfferStartupDialog()
{
    if (!m_appSettings.m_showStartup || m_filesGiven || GetActiveView())
        return false;
    // Captioned with the program's name, as its messages are.
    CStartupDlg dialog(m_appSettings.m_appTheme, nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition,
                       wxSize(400, 300), CStartupDlg::kStyle);
    dialog.SetFileHistory(m_docManager ? m_docManager->GetFileHistory() : nullptr);
    if (dialog.ShowModal() != wxID_OK)
        return true;
    switch (dialog.GetChoice()) {
    case STARTUP_NEW_MAP: {
        wxCommandEvent fileNew(wxEVT_MENU, wxID_NEW);
        ProcessWindowEvent(fileNew);
        break;
    }
    case STARTUP_NEW_FROM_TEMPLATE: {
        wxCommandEvent fromTemplate(wxEVT_MENU, 8004);
        OnPostNewMapChoice(fromTemplate);
        break;
    }
    case STARTUP_OPEN_FILE:
        if (m_docManager) {
            wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
            m_docManager->OnFileOpen(open);
        }
        break;
    case STARTUP_OPEN_RECENT:
        if (auto* manager = dynamic_cast<CAtlavantDocManager*>(m_docManager))
            manager->OpenRecentFile(dialog.GetRecentIndex());
        break;
    case STARTUP_OPEN_SAMPLE:
        // File > "Open Sample Map...", once the dialog has gone.
        wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, 8006));
        break;
    default:
        break;
    }
    if (m_appSettings.m_showStartup != dialog.GetShowStartup()) {
        m_appSettings.m_showStartup = dialog.GetShowStartup();
        KeepSettings();
    }
    return true;
}

bool CMainFrameWx::OpenStartupFiles(const std::vector<wxString>& files)
{
    bool opened = false;
    if (m_docManager)
        for (const wxString& file : files)
            opened = m_docManager->CreateDocument(file, wxDOC_SILENT) != nullptr || opened;
    if (!opened) {
        m_filesGiven = false;
        m_noFiles = true;
    }
    return opened;
}

void CMainFrameWx::OnAbout(wxCommandEvent&)
{
    ShowAboutBox(m_appSettings.m_appTheme);
}

bool CMainFrameWx::AskRelinkImage(CFeatureImageRef& ref)
{
    return AskRelinkImageWithDialog(m_appSettings.m_appTheme, ref);
}

bool CMainFrameWx::AskNewName(wxString& name)
{
    return AskNewNameWithDialog(m_appSettings.m_appTheme, name);
}
