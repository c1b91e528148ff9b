#include "ui/wxColorControl.h"

// Created once, when the program is loaded.
wxDEFINE_EVENT(wxEVT_COLOR_CONTROL_CHANGED, wxCommandEvent);
