// The change event of the colour palette dialog's colour chooser (its
// integer: the colour as 0x00BBGGRR). The chooser is not built yet: nothing
// posts the event.
#pragma once

#include <wx/event.h>

wxDECLARE_EVENT(wxEVT_COLOR_CONTROL_CHANGED, wxCommandEvent);
