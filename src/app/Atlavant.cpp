#include "app/Atlavant.h"

#include "render/DataFolders.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/uilocale.h>

bool CWxMyApp::OnInit()
{
    wxDisableAsserts();
    wxLog::SetLogLevel(wxLOG_Warning);
    wxUILocale::UseDefault();
    if (!wxApp::OnInit())
        return false;
    SetVendorName(wxS("Kestrelwyn"));
    SetAppName(wxS("Quillmere"));
    // Images and art sets are staged beside the program in resources/, which
    // serves as both the resource folder and the data root.
    const wxString resources =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + wxS("/resources");
    SetResourceFolder(resources);
    SetDataRoot(resources);
    if (Gdiplus::EnsureStartup() != Gdiplus::Ok) {
        wxMessageBox(_("The drawing library could not be started."), wxS("Quillmere"), wxOK | wxICON_ERROR);
        return false;
    }
    // The main window; the full main frame replaces it.
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition, wxSize(800, 600));
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int CWxMyApp::OnExit()
{
    // The drawing library is deliberately not shut down: its shutdown tears
    // down fontconfig while the toolkit still uses it.
    return wxApp::OnExit();
}
