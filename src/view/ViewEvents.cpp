/*
 * Defines the view's event types, the constructors and factories of events with a payload, and the
 * routines that deliver them. Delivery goes through Sink, which picks the override before the
 * host's handler; the Post functions queue a copy, while SendToMainFrame runs the handler before
 * it returns. Layer events draw their serials from one process-wide counter.
 */
#include "view/ViewEvents.h"

#include "records/ItemProperties.h"
#include "view/ViewHost.h"

#include <wx/thread.h>

#include <atomic>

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
wxDEFINE_EVENT(LayerNodeAddedQuietEvent, CLayerNodeEvent);
wxDEFINE_EVENT(LayerNodeRemovedEvent, CLayerNodeEvent);
wxDEFINE_EVENT(LayerChildrenChangedEvent, CLayerNodeEvent);
wxDEFINE_EVENT(LayerOrderChangedEvent, CLayerNodeEvent);
wxDEFINE_EVENT(ItemRenamedEvent, CLayerNodeEvent);
wxDEFINE_EVENT(LayerNodesAddedEvent, CLayerNodesEvent);
wxDEFINE_EVENT(LayerNodesRemovedEvent, CLayerNodesEvent);
wxDEFINE_EVENT(LayerVisibilityChangedEvent, CLayerNodesEvent);
wxDEFINE_EVENT(LayersThawEvent, wxCommandEvent);
wxDEFINE_EVENT(ClipboardFilledEvent, wxCommandEvent);
wxDEFINE_EVENT(FeatureAdvanceEvent, wxCommandEvent);
wxDEFINE_EVENT(OpenLinkedFileEvent, COpenLinkedFileEvent);
wxDEFINE_EVENT(ItemPropertiesChangedEvent, CItemPropertiesEvent);

COpenLinkedFileEvent::COpenLinkedFileEvent(const wxString& path) : wxCommandEvent(OpenLinkedFileEvent, 0), m_path(path)
{
}

namespace {

// Atomic, so that events made on different threads cannot get the same number.
std::atomic<uint64_t> g_layerEvents{0};

}  // namespace

uint64_t NextLayerEventSerial()
{
    // The increment and the read are one atomic step, and the first result is 1. Any layer event
    // constructed takes a number, even one that is never posted.
    return ++g_layerEvents;
}

uint64_t LastLayerEventSerial()
{
    return g_layerEvents;
}

int MakePropertyChange(unsigned kind, int itemType)
{
    // Kind 2 with type 5 gives 0x80000005, a negative int. The masks keep the two fields apart: a
    // kind above 3 loses its higher bits, and so does a type above 65535.
    return static_cast<int>(((kind & 3u) << 30) | (static_cast<unsigned>(itemType) & 0xFFFFu));
}

unsigned GetPropertyChangeKind(int change)
{
    // The cast makes the shift bring in zeros: 0x80000005 gives 2, where a signed shift would give
    // -2.
    return static_cast<unsigned>(change) >> 30;
}

int GetPropertyChangeType(int change)
{
    return static_cast<int>(static_cast<unsigned>(change) & 0xFFFFu);
}

// Only the address of the record is kept, and clones copy that address. The record must therefore
// outlive the event and its copies, which suits SendToMainFrame and not the queue.
CItemPropertiesEvent CItemPropertiesEvent::Lend(unsigned kind, const CItemProperties& record,
                                                std::vector<int32_t> ids)
{
    CItemPropertiesEvent event;
    event.SetEventType(ItemPropertiesChangedEvent);
    event.SetInt(MakePropertyChange(kind, static_cast<int>(record.GetItemType())));
    event.m_lent = &record;
    event.m_ids = std::move(ids);
    return event;
}

CItemPropertiesEvent CItemPropertiesEvent::Own(unsigned kind, std::unique_ptr<CItemProperties> record,
                                               std::vector<int32_t> ids)
{
    CItemPropertiesEvent event;
    event.SetEventType(ItemPropertiesChangedEvent);
    // The type is read before the record is moved from on the next line. A null record gives type
    // 0, and GetRecord then returns null.
    event.SetInt(MakePropertyChange(kind, record ? static_cast<int>(record->GetItemType()) : 0));
    // The unique_ptr becomes a shared_ptr, so the clone made for the queue shares this record and
    // the last copy frees it.
    event.m_owned = std::move(record);
    event.m_ids = std::move(ids);
    return event;
}

namespace {

wxEvtHandler* g_override = nullptr;

// Returns null when there is neither an override nor a host, or when the host has no sink, so
// callers test the result.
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
        // AddPendingEvent queues a clone, so the local event may go out of scope here.
        sink->AddPendingEvent(event);
    }
}

// The clone comes from the event's own Clone, which keeps the payload of a derived class.
void PostEventToMainFrame(const wxEvent& event)
{
    if (wxEvtHandler* sink = Sink())
        sink->AddPendingEvent(event);
}

wxEvtHandler* SetEventSinkOverride(wxEvtHandler* sink)
{
    wxASSERT_MSG(wxIsMainThread(), "the event sink is replaced from a thread other than the main thread");
    wxEvtHandler* previous = g_override;
    // The earlier override is returned so that a caller can put it back afterwards.
    g_override = sink;
    return previous;
}

void SendToMainFrame(wxCommandEvent& event)
{
    // The handler works on the caller's own event, so what it sets there can be read after the
    // call.
    if (wxEvtHandler* sink = Sink())
        sink->ProcessEvent(event);
}

void PostSelectionChanged(int source)
{
    PostToMainFrame(SelectionChangedEvent, source);
}
