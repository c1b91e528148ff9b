// Program-defined events handled by the main frame that are not the map
// view's (those are in view/ViewEvents.h).
#pragma once

#include "document/ItemTypes.h"

#include <wx/event.h>
#include <wx/string.h>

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
