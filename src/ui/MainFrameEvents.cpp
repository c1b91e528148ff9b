/*
 * Defines the event types and the constructors and accessors of the events that carry more than a
 * wxCommandEvent holds. Queuing an event clones it, so what a payload member is decides how long
 * it stays valid: values and shared pointers travel with the clone, while a bare pointer still
 * depends on the sender's object.
 */
#include "ui/MainFrameEvents.h"

wxDEFINE_EVENT(StartupEvent, wxCommandEvent);
wxDEFINE_EVENT(PresetSavedEvent, CPresetSavedEvent);

CPresetSavedEvent::CPresetSavedEvent(ItemType type, const wxString& theme, const wxString& name)
    : wxCommandEvent(PresetSavedEvent, 0), m_type(type), m_theme(theme), m_name(name)
{
    // Handlers that see only a wxCommandEvent can still read the type here.
    SetExtraLong(static_cast<long>(type));
}

wxDEFINE_EVENT(OpenFilesEvent, wxCommandEvent);
wxDEFINE_EVENT(CopyToFolderChoiceEvent, wxCommandEvent);
wxDEFINE_EVENT(ZoomToFitEvent, wxCommandEvent);
wxDEFINE_EVENT(FinishDrawingEvent, wxCommandEvent);
wxDEFINE_EVENT(PointsEditOperationEvent, wxCommandEvent);
wxDEFINE_EVENT(DeselectAllEvent, wxCommandEvent);
wxDEFINE_EVENT(EditItemNoteEvent, wxCommandEvent);
wxDEFINE_EVENT(LayerSelectionRedrawEvent, wxCommandEvent);
wxDEFINE_EVENT(LayerDeleteEvent, wxCommandEvent);
wxDEFINE_EVENT(LayerCopyEvent, wxCommandEvent);
wxDEFINE_EVENT(LayerSelectEvent, CLayerNodeEvent);
wxDEFINE_EVENT(LayerVisibilityToggledEvent, CLayerNodeEvent);
wxDEFINE_EVENT(LayerPasteEvent, CLayerNodeEvent);
wxDEFINE_EVENT(LayerDropEvent, CLayerNodeEvent);
wxDEFINE_EVENT(LayerCenterOnItemEvent, CLayerNodeEvent);
wxDEFINE_EVENT(MiniMapNavigateEvent, CMiniMapNavigateEvent);
wxDEFINE_EVENT(ToolSettingsChangedEvent, CToolSettingsEvent);
wxDEFINE_EVENT(NamePropertiesChangedEvent, CNamePropertiesEvent);
wxDEFINE_EVENT(PresetAppliedEvent, CPresetEvent);
wxDEFINE_EVENT(PresetBookmarkEvent, CPresetEvent);
wxDEFINE_EVENT(TexturePickedEvent, wxCommandEvent);

CMiniMapNavigateEvent::CMiniMapNavigateEvent(const wxPoint& point, const wxSize& size)
    : wxCommandEvent(MiniMapNavigateEvent, 0), m_point(point), m_size(size)
{
}

// The settings are cloned once; copies of the event share that clone, so later changes to the
// sender's record don't reach the handlers.
CToolSettingsEvent::CToolSettingsEvent(wxEventType type, const CToolSettings& settings, ToolId tool)
    : wxCommandEvent(type, 0), m_settings(settings.Clone())
{
    SetInt(int(tool));
}

// Only the pointer is kept, and Clone copies just that, so the record must outlive the handling of
// the event.
CNamePropertiesEvent::CNamePropertiesEvent(const CItemProperties* record)
    : wxCommandEvent(NamePropertiesChangedEvent, 0), m_record(record)
{
}

// A null record is allowed and leaves m_record empty.
CPresetEvent::CPresetEvent(wxEventType type, ItemType itemType, const wxString& path, const CItemProperties* record)
    : wxCommandEvent(type, 0), m_type(itemType), m_path(path), m_record(record ? record->Clone() : nullptr)
{
}

// The preset must live until the handlers have returned, since the event holds only its address.
CPresetEvent CPresetEvent::Lend(wxEventType type, const CPreset& preset, bool remember)
{
    CPresetEvent event(type, ItemType(preset.Type), preset.Path, nullptr);
    event.m_lent = &preset;
    event.SetInt(remember ? 1 : 0);
    return event;
}

CPresetEvent CPresetEvent::Own(wxEventType type, const CPreset& preset)
{
    CPresetEvent event(type, ItemType(preset.Type), preset.Path, nullptr);
    // The copy is shared by all clones of the event and freed with the last one.
    event.m_owned = std::make_shared<const CPreset>(preset);
    return event;
}

// A record given to the constructor comes first. Events from Lend and Own have none, so they
// answer with their preset's properties; with neither, the result is null.
const CItemProperties* CPresetEvent::GetRecord() const
{
    if (m_record)
        return m_record.get();
    const CPreset* preset = GetPreset();
    return preset ? preset->GetProperties() : nullptr;
}
