/*
 * Idle work goes to the window itself, then to its children in order, descending only through
 * shown ones; one request for more from anywhere makes the answer true.
 */
#include "ui/ShownIdle.h"

#include <wx/event.h>
#include <wx/window.h>

namespace {

// What the toolkit's SendIdleEvents does for the window itself.
bool WindowIdle(wxWindow& window, wxIdleEvent& event)
{
    window.OnInternalIdle();
    if (wxIdleEvent::GetMode() != wxIDLE_PROCESS_ALL && !window.HasExtraStyle(wxWS_EX_PROCESS_IDLE))
        return false;
    event.SetEventObject(&window);
    window.HandleWindowEvent(event);
    return event.MoreRequested();
}

}  // namespace

bool SendIdleEventsToShown(wxWindow& window, wxIdleEvent& event)
{
    bool more = WindowIdle(window, event);
    for (wxWindow* child : window.GetChildren()) {
        // Asked before the join below, whose short circuit would otherwise skip later children.
        const bool asked = child->IsShown() ? child->SendIdleEvents(event) : WindowIdle(*child, event);
        more = more || asked;
    }
    return more;
}
