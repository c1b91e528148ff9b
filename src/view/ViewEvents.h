// The event types through which the map view reaches the main frame, and the
// three of the view's own that go to its canvas. The view reaches the main
// frame only through these events, sent to one sink: the event handler of
// the installed view host (see ViewHost.h), or the handler a test put in its
// place (SetEventSinkOverride), which then receives them with or without a
// host. Without either nothing is posted.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "ui/LayerNode.h"

#include <wx/event.h>

// --- to the main frame (command events, id 0) -----------------------------------------
// The canvas changed its size; the frame repaints the active view once it is
// ready.
wxDECLARE_EVENT(CanvasResizedEvent, wxCommandEvent);
// The mini map redraws from the active view's map bitmap (int 1: only the
// visible area changed).
wxDECLARE_EVENT(MiniMapUpdateEvent, wxCommandEvent);
// A view became active: frame title, current tool and tool options.
wxDECLARE_EVENT(ViewActivatedEvent, wxCommandEvent);
// The layers tree is refilled from the active document.
wxDECLARE_EVENT(RebuildLayersEvent, wxCommandEvent);
// The active document's stored type-group states go to the layers window.
wxDECLARE_EVENT(LayerGroupStateEvent, wxCommandEvent);
// A view finished its first update: the frame shows the full menu bar and
// the panes of a map.
wxDECLARE_EVENT(DocumentUpdatedEvent, wxCommandEvent);
// A view is being destroyed: menus and panes return to the no-document form.
wxDECLARE_EVENT(ViewDestroyedEvent, wxCommandEvent);
// The selection changed (int 0: in the map view, 1: through the layers tree).
wxDECLARE_EVENT(SelectionChangedEvent, wxCommandEvent);
// The shoreline is being updated (int 1) or is done (int 0).
wxDECLARE_EVENT(ShorelineStatusEvent, wxCommandEvent);
// A text for the status bar (the event id is the field).
wxDECLARE_EVENT(StatusTextEvent, wxCommandEvent);
// The active view's zoom changed.
wxDECLARE_EVENT(ZoomChangedEvent, wxCommandEvent);
// The active view forgets its press and cursor points.
wxDECLARE_EVENT(ClearContextPointsEvent, wxCommandEvent);
// The tool (int) of a kind (extra long: 1 for the drawing tools) is chosen
// afresh: the frame prepares it again, with a new item in progress.
wxDECLARE_EVENT(ToolChangedEvent, wxCommandEvent);
// A feature stroke that added its features quietly has ended: the layers
// tree thaws and shows them.
wxDECLARE_EVENT(LayersThawEvent, wxCommandEvent);

// An event that carries a node of the layers tree (by value: the event owns
// its copy, so a queued event that is never handled leaks nothing).
class CLayerNodeEvent : public wxCommandEvent {
public:
    explicit CLayerNodeEvent(wxEventType type = wxEVT_NULL, const CLayerNode& node = CLayerNode())
        : wxCommandEvent(type, 0), m_node(node)
    {
    }
    wxEvent* Clone() const override { return new CLayerNodeEvent(*this); }
    const CLayerNode& GetNode() const { return m_node; }

private:
    CLayerNode m_node;
};
// A new item entered the document: the layers tree appends its node under
// its type group.
wxDECLARE_EVENT(LayerNodeAddedEvent, CLayerNodeEvent);

// --- the view's own, sent to its canvas -----------------------------------------------
// The shoreline worker finished an image (a thread event: the worker posts it).
wxDECLARE_EVENT(ShorelineReadyEvent, wxThreadEvent);
// A right click finishes the drawing in progress at its point (map
// coordinates, carried by value).
class CRightClickFinishEvent : public wxCommandEvent {
public:
    explicit CRightClickFinishEvent(const Gdiplus::PointF& point = Gdiplus::PointF(-1, -1));
    wxEvent* Clone() const override { return new CRightClickFinishEvent(*this); }
    Gdiplus::PointF GetPoint() const { return m_point; }

private:
    Gdiplus::PointF m_point;
};
wxDECLARE_EVENT(RightClickFinishEvent, CRightClickFinishEvent);
// The whole map is redrawn once the events before it are handled (posted by
// the right-button release).
wxDECLARE_EVENT(DeferredRefreshEvent, wxCommandEvent);

// Queues a command event of the type with id 0, the int and the extra long
// on the main frame; nothing without one.
void PostToMainFrame(wxEventType type, int value = 0, long extra = 0);
// Queues a copy of the event on the main frame; nothing without one.
void PostEventToMainFrame(const wxEvent& event);
// The same, handled at once by the main frame's event handler.
void SendToMainFrame(wxCommandEvent& event);
// Puts sink in the place of the host's event handler (tests read what the
// view posts, with or without a main frame); null gives the place back.
// Returns the sink it replaces. Not owned. Main thread only.
wxEvtHandler* SetEventSinkOverride(wxEvtHandler* sink);
// Queues SelectionChangedEvent with the source on the main frame.
void PostSelectionChanged(int source);
