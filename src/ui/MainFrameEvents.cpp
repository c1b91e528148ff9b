#include "ui/MainFrameEvents.h"

wxDEFINE_EVENT(StartupEvent, wxCommandEvent);
wxDEFINE_EVENT(PresetSavedEvent, CPresetSavedEvent);

CPresetSavedEvent::CPresetSavedEvent(ItemType type, const wxString& theme, const wxString& name)
    : wxCommandEvent(PresetSavedEvent, 0), m_type(type), m_theme(theme), m_name(name)
{
    SetExtraLong(static_cast<long>(type));
}
