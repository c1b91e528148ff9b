// A stand-in for the main frame's event handler in the tests of controls
// that post to it: it keeps a copy of every event sent or queued to it.
// Install it with SetEventSinkOverride.
#pragma once

#include <wx/event.h>

#include <memory>
#include <vector>

namespace qlmtest {

class EventRecorder : public wxEvtHandler {
public:
    bool ProcessEvent(wxEvent& event) override
    {
        events.emplace_back(event.Clone());
        return true;
    }
    void QueueEvent(wxEvent* event) override { events.emplace_back(event); }

    std::vector<std::unique_ptr<wxEvent>> events;
};

}  // namespace qlmtest
