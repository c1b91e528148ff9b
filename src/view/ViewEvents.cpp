#include "view/ViewEvents.h"

#include "view/ViewHost.h"

// The view's own two first, in this order.
wxDEFINE_EVENT(ShorelineReadyEvent, wxThreadEvent);
wxDEFINE_EVENT(RightClickFinishEvent, CRightClickFinishEvent);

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
wxDEFINE_EVENT(ToolChangedEvent, wxCommandEvent);

namespace {

wxEvtHandler* Sink()
{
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

void SendToMainFrame(wxCommandEvent& event)
{
    if (wxEvtHandler* sink = Sink())
        sink->ProcessEvent(event);
}

void PostSelectionChanged(int source)
{
    PostToMainFrame(SelectionChangedEvent, source);
}
