// Program-defined events handled by the main frame that are not the map
// view's (those are in view/ViewEvents.h).
#pragma once

#include <wx/event.h>

// Posted by the main frame to itself when its loading has finished; its
// handler finishes the start (recovery, queued open requests, command-line
// files).
wxDECLARE_EVENT(StartupEvent, wxCommandEvent);
