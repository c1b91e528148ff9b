#include "view/ViewEvents.h"

#include "view/ViewHost.h"

#include <wx/thread.h>

// The view's own first, in this order.
wxDEFINE_EVENT(ShorelineReadyEvent, wxThreadEvent);
wxDEFINE_EVENT(RightClickFinishEvent, CRightClickFinishEvent);
wxDEFINE_EVENT(DeferredRefreshEvent, wxCommandEvent);

CRightClickFinishEvent::CRightClickFinishEvent(const Gdiplus::PointF& point)
    : wxCommandEvent(RightClickFinishEvent, 0), m_point(point)
{
}

wxDEFINE_EVENT(CanvasResizedEvent, wxCommandEvent);
wxDEFINE_EVENT(MiniMapUpdateEvent, wxCommandEvent);
wxDEFINE_EVENT(ViewActivatedEvent, wxCommandEvent);
wxDEFINE_EVENT(RebuildLayersEvent, wxCommandEvent);
wxDEFINE_EVENT(LayerGroupStateEvent, wxCommandEvent);
wxDEFINE_EVENT(DocumentUpdatedEvent, wxCommandEvent);
wxDEFINE_EVENT(ViewDestroyedEvent, wxCommandEvent);
wxDEFINE_EVENT(SelectionChangedEvent, wxCommandEvent);
wxDEFINE_EVENT(ShorelineStatusEvent, wxCommandEvent);
wxDEFINE_EVENT(StatusTextEvent, wxCommandEvent);
wxDEFINE_EVENT(ZoomChangedEvent, wxCommandEvent);
wxDEFINE_EVENT(ClearContextPointsEvent, wxCommandEvent);
wxDEFINE_EVENT(LayerNodeAddedEvent, CLayerNodeEvent);
wxDEFINE_EVENT(ToolChangedEvent, wxCommandEvent);
wxDEFINE_EVENT(LayersThawEvent, wxCommandEvent);

namespace {

wxEvtHandler* g_override = nullptr;

wxEvtHandler* Sink()
{
    if (g_override)
        return g_override;
    CViewHost* host = GetViewHost();
    return host ? host->GetEventSink() : nullptr;
}

}  // namespace

void PostToMainFrame(wxEventType type, int value, long extra)
{
    if (wxEvtHandler* sink = Sink()) {
        wxCommandEvent event(type, 0);
        event.SetInt(value);
        event.SetExtraLong(extra);
        sink->AddPendingEvent(event);
    }
}

void PostEventToMainFrame(const wxEvent& event)
{
    if (wxEvtHandler* sink = Sink())
        sink->AddPendingEvent(event);
}

wxEvtHandler* SetEventSinkOverride(wxEvtHandler* sink)
{
    wxASSERT_MSG(wxIsMainThread(), "the event sink is replaced from a thread other than the main thread");
    wxEvtHandler* previous = g_override;
    g_override = sink;
    return previous;
}

void SendToMainFrame(wxCommandEvent& event)
{
    if (wxEvtHandler* sink = Sink())
        sink->ProcessEvent(event);
}

void PostSelectionChanged(int source)
{
    PostToMainFrame(SelectionChangedEvent, source);
}
