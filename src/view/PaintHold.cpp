// Holding the paints of a top-level window until the program is next idle,
// through the toolkit's own freezing of the window's updates on the
// display (the window's contents and sizes go on as usual; only the paints
// wait).
#include "view/PaintHold.h"

#include "view/GtkFunction.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace {

using WidgetWindowFn = void*(void*);
using UpdatesFn = void(void*);

struct HeldWindow {
    const wxWindow* top;
    void* surface;  // the window's own on the display
};

std::vector<HeldWindow>& Held()
{
    static std::vector<HeldWindow> held;
    return held;
}

std::vector<HeldWindow>::iterator FindHeld(const wxWindow* top)
{
    return std::find_if(Held().begin(), Held().end(), [top](const HeldWindow& held) { return held.top == top; });
}

void Release(wxWindow* top, bool thaw);

// Lets go once every window has had the idle time: what their idle
// handlers ask to paint at once (the status bar's new text) would otherwise
// paint the whole window there, before the toolkit lays out the windows
// made while it was held, and the layout would paint it all again. Held
// that long, it is painted once, laid out, with the toolkit's next frame.
void ReleaseOnIdle(wxIdleEvent& event)
{
    event.Skip();
    auto* top = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!top)
        return;
    top->Unbind(wxEVT_IDLE, &ReleaseOnIdle);
    top->CallAfter([top] { Release(top, true); });
}

// A window going away takes its surface with it.
void ForgetOnDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (auto* top = wxDynamicCast(event.GetEventObject(), wxWindow); top && top->IsTopLevel())
        Release(top, false);
}

void Release(wxWindow* top, bool thaw)
{
    const auto held = FindHeld(top);
    if (held == Held().end())
        return;
    void* surface = held->surface;
    Held().erase(held);
    top->Unbind(wxEVT_IDLE, &ReleaseOnIdle);
    top->Unbind(wxEVT_DESTROY, &ForgetOnDestroy);
    if (thaw)
        if (auto* thawUpdates = GtkFunction<UpdatesFn>("gdk_window_thaw_updates"))
            thawUpdates(surface);
}

}  // namespace

void HoldPaintsUntilIdle(wxWindow* window)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || FindHeld(top) != Held().end() || !top->GetHandle())
        return;
    auto* surfaceOf = GtkFunction<WidgetWindowFn>("gtk_widget_get_window");
    auto* freeze = GtkFunction<UpdatesFn>("gdk_window_freeze_updates");
    if (!surfaceOf || !freeze || !GtkFunction<UpdatesFn>("gdk_window_thaw_updates"))
        return;
    void* surface = surfaceOf(top->GetHandle());
    if (!surface)
        return;
    freeze(surface);
    Held().push_back({top, surface});
    top->Bind(wxEVT_IDLE, &ReleaseOnIdle);
    top->Bind(wxEVT_DESTROY, &ForgetOnDestroy);
}

bool ArePaintsHeld(const wxWindow* window)
{
    const wxWindow* top = window ? wxGetTopLevelParent(const_cast<wxWindow*>(window)) : nullptr;
    return top && FindHeld(top) != Held().end();
}
