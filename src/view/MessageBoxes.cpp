#include "view/MessageBoxes.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include <cstdio>

const wxString kMessageCaption = wxS("Quillmere");

void WriteMessageToStderr(const wxString& text)
{
    std::fprintf(stderr, "Quillmere: %s\n", static_cast<const char*>(text.utf8_str()));
    std::fflush(stderr);
}

void ShowMessageBox(const wxString& text, bool error)
{
    WriteMessageToStderr(text);
    // A box opened from a mouse handler must not find the pointer grabbed
    // by the window under it.
    if (wxWindow* grabbing = wxWindow::GetCapture())
        grabbing->ReleaseMouse();
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (main && !main->IsShown())
        main = nullptr;
    wxMessageDialog box(main, text, kMessageCaption, wxOK | wxCENTRE | (error ? wxICON_ERROR : wxICON_INFORMATION));
    box.ShowModal();
}
