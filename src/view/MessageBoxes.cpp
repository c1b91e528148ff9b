#include "view/MessageBoxes.h"

#include <wx/msgdlg.h>

const wxString kMessageCaption = wxS("Quillmere");

void ShowMessageBox(const wxString& text, bool error)
{
    wxMessageBox(text, kMessageCaption, wxOK | (error ? wxICON_ERROR : wxICON_INFORMATION));
}
