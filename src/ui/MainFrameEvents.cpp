#include "ui/MainFrameEvents.h"

wxDEFINE_EVENT(StartupEvent, wxCommandEvent);
