// The colour chooser of the colour palette dialog. For now only its change
// event: the control posts it to its parent, with its id, itself as event
// object and the colour as 0x00BBGGRR in the integer, whenever the user
// presses or drags in it.
#pragma once

#include <wx/event.h>

wxDECLARE_EVENT(wxEVT_COLOR_CONTROL_CHANGED, wxCommandEvent);
