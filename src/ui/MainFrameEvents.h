// Program-defined events handled by the main frame that are not the map
// view's (those are in view/ViewEvents.h).
#pragma once

#include "library/Preset.h"
#include "records/ItemTypes.h"
#include "records/ItemProperties.h"
#include "records/ToolSettings.h"
#include "view/ViewEvents.h"

#include <wx/gdicmn.h>

#include <wx/event.h>
#include <wx/string.h>

#include <memory>

// Posted by the main frame to itself when its loading has finished; its
// handler finishes the start (recovery, queued open requests, command-line
// files).
wxDECLARE_EVENT(StartupEvent, wxCommandEvent);

// Posted to the main frame when a preset was saved; the preset palette takes
// up the preset of the type (also the extra long), theme and name.
class CPresetSavedEvent : public wxCommandEvent {
public:
    CPresetSavedEvent(ItemType type = ItemType::None, const wxString& theme = wxString(),
                      const wxString& name = wxString());
    wxEvent* Clone() const override { return new CPresetSavedEvent(*this); }

    ItemType GetItemType() const { return m_type; }
    wxString GetThemeName() const { return m_theme; }
    wxString GetPresetName() const { return m_name; }

private:
    ItemType m_type;
    wxString m_theme;
    wxString m_name;
};
wxDECLARE_EVENT(PresetSavedEvent, CPresetSavedEvent);

// --- the panes, toolbars and dialogs to the main frame ---------------------------------
// Posted by the frame itself once the pending events have run: the
// command-line files open, in their order. Its object is the application's
// path list (which outlives the queue); it is read, never changed.
wxDECLARE_EVENT(OpenFilesEvent, wxCommandEvent);
// The answer to the copy-to-folder question: int non-zero copies picked
// files into the art folder, extra long non-zero keeps asking.
wxDECLARE_EVENT(CopyToFolderChoiceEvent, wxCommandEvent);
// The zoom toolbar's "Fit To" button.
wxDECLARE_EVENT(ZoomToFitEvent, wxCommandEvent);
// The drawing toolbars' finish buttons: int and extra long are handed to the
// view's FinishDrawing (tool kind, tool id).
wxDECLARE_EVENT(FinishDrawingEvent, wxCommandEvent);
// The points-edit toolbar: int 0 random fractal, 1 nested fractal, 2 remove
// the fractal; extra long 39.
wxDECLARE_EVENT(PointsEditOperationEvent, wxCommandEvent);
// The tree controls and the layers window: deselect all (int non-zero:
// redraw).
wxDECLARE_EVENT(DeselectAllEvent, wxCommandEvent);
// The notes list: open the note editor on the note at the index (int) of
// the list shown last; extra long 1 for that existing note, 0 for a new
// one.
wxDECLARE_EVENT(EditItemNoteEvent, wxCommandEvent);
// From the layers tree to the map: redraw after the tree changed the
// selection; delete and copy the selection.
wxDECLARE_EVENT(LayerSelectionRedrawEvent, wxCommandEvent);
wxDECLARE_EVENT(LayerDeleteEvent, wxCommandEvent);
wxDECLARE_EVENT(LayerCopyEvent, wxCommandEvent);
// The node's item is chosen in the tree (int 1: a group node, the whole
// layer), its eye is clicked (int 1: the last node of the click), the
// clipboard is pasted at it, it is dropped (the dragged node; int the
// anchor's position, id 1 or other) or the map centres on it. The nodes
// travel by value (view/ViewEvents.h).
wxDECLARE_EVENT(LayerSelectEvent, CLayerNodeEvent);
wxDECLARE_EVENT(LayerVisibilityToggledEvent, CLayerNodeEvent);
wxDECLARE_EVENT(LayerPasteEvent, CLayerNodeEvent);
wxDECLARE_EVENT(LayerDropEvent, CLayerNodeEvent);
wxDECLARE_EVENT(LayerCenterOnItemEvent, CLayerNodeEvent);

// The mini map was clicked or dragged: the point and the mini map's client
// size, by value.
class CMiniMapNavigateEvent : public wxCommandEvent {
public:
    CMiniMapNavigateEvent(const wxPoint& point = wxPoint(), const wxSize& size = wxSize());
    wxEvent* Clone() const override { return new CMiniMapNavigateEvent(*this); }
    wxPoint GetPoint() const { return m_point; }
    wxSize GetClientSize() const { return m_size; }

private:
    wxPoint m_point;
    wxSize m_size;
};
wxDECLARE_EVENT(MiniMapNavigateEvent, CMiniMapNavigateEvent);

// A tool's options toolbar changed its record: a copy of the record (owned
// by the event) and the tool it belongs to (also the event's int).
class CToolSettingsEvent : public wxCommandEvent {
public:
    CToolSettingsEvent() : wxCommandEvent(wxEVT_NULL, 0) {}
    CToolSettingsEvent(wxEventType type, const CToolSettings& settings, ToolId tool);
    wxEvent* Clone() const override { return new CToolSettingsEvent(*this); }
    const CToolSettings* GetSettings() const { return m_settings.get(); }
    ToolId GetTool() const { return ToolId(GetInt()); }

private:
    std::shared_ptr<const CToolSettings> m_settings;
};
wxDECLARE_EVENT(ToolSettingsChangedEvent, CToolSettingsEvent);

// The name-only panel's record (lent: the event is sent at once).
class CNamePropertiesEvent : public wxCommandEvent {
public:
    explicit CNamePropertiesEvent(const CItemProperties* record = nullptr);
    wxEvent* Clone() const override { return new CNamePropertiesEvent(*this); }
    const CItemProperties* GetRecord() const { return m_record; }

private:
    const CItemProperties* m_record;
};
wxDECLARE_EVENT(NamePropertiesChangedEvent, CNamePropertiesEvent);

// A preset of the preset palette: its item type, its file and its
// properties record. PresetAppliedEvent is sent at once and lends the
// palette's own preset (Lend; int non-zero: remember it as recent);
// PresetBookmarkEvent is posted and carries a copy of its own (Own), so
// nothing borrowed waits in the queue. The record-only form serves senders
// without a preset.
class CPresetEvent : public wxCommandEvent {
public:
    CPresetEvent() : wxCommandEvent(wxEVT_NULL, 0) {}
    CPresetEvent(wxEventType type, ItemType itemType, const wxString& path, const CItemProperties* record);
    static CPresetEvent Lend(wxEventType type, const CPreset& preset, bool remember);
    static CPresetEvent Own(wxEventType type, const CPreset& preset);
    wxEvent* Clone() const override { return new CPresetEvent(*this); }
    ItemType GetItemType() const { return m_type; }
    const wxString& GetPath() const { return m_path; }
    const CItemProperties* GetRecord() const;
    // The preset lent or owned; null for the record-only form.
    const CPreset* GetPreset() const { return m_owned ? m_owned.get() : m_lent; }

private:
    ItemType m_type = ItemType::None;
    wxString m_path;
    std::shared_ptr<const CItemProperties> m_record;
    const CPreset* m_lent = nullptr;
    std::shared_ptr<const CPreset> m_owned;
};
wxDECLARE_EVENT(PresetAppliedEvent, CPresetEvent);
wxDECLARE_EVENT(PresetBookmarkEvent, CPresetEvent);

// The texture picker to the window that opened it (the frame never binds
// it): its object is the picker, its int the texture index times 65536 plus
// the texture set (see TexturePickerDlg.h).
wxDECLARE_EVENT(TexturePickedEvent, wxCommandEvent);
