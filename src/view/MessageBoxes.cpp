#include "view/MessageBoxes.h"

#include <wx/msgdlg.h>
#include <wx/window.h>

const wxString kMessageCaption = wxS("Quillmere");

void ShowMessageBox(const wxString& text, bool error)
{
    // A box opened from a mouse handler must not find the pointer grabbed
    // by the window under it.
    if (wxWindow* grabbing = wxWindow::GetCapture())
        grabbing->ReleaseMouse();
    wxMessageBox(text, kMessageCaption, wxOK | (error ? wxICON_ERROR : wxICON_INFORMATION));
}
