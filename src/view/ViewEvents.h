// The event types through which the map view reaches the main frame, and the
// three of the view's own that go to its canvas. The view reaches the main
// frame only through these events, sent to one sink: the event handler of
// the installed view host (see ViewHost.h), or the handler a test put in its
// place (SetEventSinkOverride), which then receives them with or without a
// host. Without either nothing is posted.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "records/LayerNode.h"

#include <wx/event.h>

#include <cstdint>
#include <memory>
#include <vector>

class CItemProperties;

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
// The status bar's field for messages (the menus' help shows there too).
inline constexpr int kStatusMessageField = 1;
// The active view's zoom changed.
wxDECLARE_EVENT(ZoomChangedEvent, wxCommandEvent);
// The active view forgets its press and cursor points.
wxDECLARE_EVENT(ClearContextPointsEvent, wxCommandEvent);
// The tool (int) of a kind (extra long: 1 for the drawing tools) is chosen
// afresh: the frame prepares it again, with a new item in progress. The
// string kToolPickedByKey says that the tool's letter was typed on the map.
wxDECLARE_EVENT(ToolChangedEvent, wxCommandEvent);
inline constexpr const wxChar* kToolPickedByKey = wxS("key");

// Layer events are numbered as they are made (one count for every view, from
// 1; copies keep the number). The map changes before its event is made, so
// a part of the layers tree filled from the map after event n already shows
// the change of every event up to n, and takes none of them again.
uint64_t NextLayerEventSerial();
// The number of the last layer event made (0 before the first).
uint64_t LastLayerEventSerial();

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
    uint64_t GetSerial() const { return m_serial; }

private:
    CLayerNode m_node;
    uint64_t m_serial = NextLayerEventSerial();
};
// A new item entered the document: the layers tree appends its node under
// its type group.
wxDECLARE_EVENT(LayerNodeAddedEvent, CLayerNodeEvent);

// The same, for a new item whose node the tree adds without selecting it.
wxDECLARE_EVENT(LayerNodeAddedQuietEvent, CLayerNodeEvent);
// An item left the document (its node, which the tree removes).
wxDECLARE_EVENT(LayerNodeRemovedEvent, CLayerNodeEvent);
// The children of the parent item at the node changed: the tree rebuilds
// the nodes under it.
wxDECLARE_EVENT(LayerChildrenChangedEvent, CLayerNodeEvent);
// The item at the node moved in the drawing order: the tree is rebuilt.
wxDECLARE_EVENT(LayerOrderChangedEvent, CLayerNodeEvent);
// An item's name changed. int 1: the map changed it (the node carries the
// new name for the tree); int 0: the tree changed it (the view renames the
// item).
wxDECLARE_EVENT(ItemRenamedEvent, CLayerNodeEvent);

// An event that carries several nodes of the layers tree (by value).
class CLayerNodesEvent : public wxCommandEvent {
public:
    explicit CLayerNodesEvent(wxEventType type = wxEVT_NULL, std::vector<CLayerNode> nodes = {})
        : wxCommandEvent(type, 0), m_nodes(std::move(nodes))
    {
    }
    wxEvent* Clone() const override { return new CLayerNodesEvent(*this); }
    const std::vector<CLayerNode>& GetNodes() const { return m_nodes; }
    uint64_t GetSerial() const { return m_serial; }

private:
    std::vector<CLayerNode> m_nodes;
    uint64_t m_serial = NextLayerEventSerial();
};
// Items entered the document (paste, fracture, merge).
wxDECLARE_EVENT(LayerNodesAddedEvent, CLayerNodesEvent);
// Items left the document (delete, cut, parent items).
wxDECLARE_EVENT(LayerNodesRemovedEvent, CLayerNodesEvent);
// The visibility of items changed; each node carries the new state.
wxDECLARE_EVENT(LayerVisibilityChangedEvent, CLayerNodesEvent);
// The layers tree, frozen by a drawing tool, thaws and refreshes.
wxDECLARE_EVENT(LayersThawEvent, wxCommandEvent);
// The view's copy or cut filled its clipboard (int non-zero) or not.
wxDECLARE_EVENT(ClipboardFilledEvent, wxCommandEvent);
// The feature stamping placed a feature: the feature panel picks its next
// image (int: handed on). Sent at once.
wxDECLARE_EVENT(FeatureAdvanceEvent, wxCommandEvent);

// A double click on a link item: the frame opens the linked file. The path
// travels by value; the kind of the file is taken from it when it is opened.
class COpenLinkedFileEvent : public wxCommandEvent {
public:
    explicit COpenLinkedFileEvent(const wxString& path = wxString());
    wxEvent* Clone() const override { return new COpenLinkedFileEvent(*this); }
    const wxString& GetPath() const { return m_path; }

private:
    wxString m_path;
};
wxDECLARE_EVENT(OpenLinkedFileEvent, COpenLinkedFileEvent);

// The number of ItemPropertiesChangedEvent: the change kind (0-3) in bits 30
// and 31, the item type in the low 16 bits. Built and read unsigned, so that
// kinds 2 and 3 come back as 2 and 3.
int MakePropertyChange(unsigned kind, int itemType);
unsigned GetPropertyChangeKind(int change);
int GetPropertyChangeType(int change);

// A properties record for the items with the ids (the selection the sender
// edits). A property panel sends it at once and lends its own record (Lend);
// a sender that posts it hands over a copy, which the event owns (Own): no
// record that its sender may free waits in the queue.
class CItemPropertiesEvent : public wxCommandEvent {
public:
    CItemPropertiesEvent() : wxCommandEvent(wxEVT_NULL, 0) {}
    static CItemPropertiesEvent Lend(unsigned kind, const CItemProperties& record, std::vector<int32_t> ids);
    static CItemPropertiesEvent Own(unsigned kind, std::unique_ptr<CItemProperties> record,
                                    std::vector<int32_t> ids);
    wxEvent* Clone() const override { return new CItemPropertiesEvent(*this); }

    // The record (null for an event made empty).
    const CItemProperties* GetRecord() const { return m_owned ? m_owned.get() : m_lent; }
    bool OwnsRecord() const { return m_owned != nullptr; }
    const std::vector<int32_t>& GetIds() const { return m_ids; }

private:
    const CItemProperties* m_lent = nullptr;
    std::shared_ptr<const CItemProperties> m_owned;
    std::vector<int32_t> m_ids;
};
wxDECLARE_EVENT(ItemPropertiesChangedEvent, CItemPropertiesEvent);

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
