// The smallest property panel: one Name field that renames the selected
// items (a feature instance set). A committed name goes at once to the main
// frame as NamePropertiesChangedEvent, which lends the panel's own record;
// there is no timer. Enter and leaving the field commit the same way, so
// Enter followed by leaving sends once; an empty name is never sent.
#pragma once

#include "records/ItemProperties.h"

#include <wx/panel.h>

class wxFocusEvent;
class wxTextCtrl;

enum {
    ID_NAME_ONLY_PANEL = 8999,
    ID_NAME_ONLY_NAME = 9000,
};

class CNameOnlyPropPanel : public wxPanel {
public:
    CNameOnlyPropPanel();
    CNameOnlyPropPanel(wxWindow* parent, wxWindowID id = ID_NAME_ONLY_PANEL, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_NAME_ONLY_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // A name that differs from the record's is taken and shown; an equal one
    // changes nothing. Sends nothing.
    void SetName(const CNameProp& name);
    // The field shows the record's name, enabled, when it is valid; else it
    // is empty and disabled.
    void UpdateControls();
    // Theme (1 dark): the panel, its children and theirs.
    void SetAppTheme(int theme);

    const CItemProperties& GetProperties() const { return m_properties; }
    wxTextCtrl* GetNameField() const { return m_name; }

    void OnNameEnter(wxCommandEvent& event);
    void OnNameKillFocus();

private:
    void CreateControls();
    void OnKillFocus(wxFocusEvent& event);
    // Takes a non-empty name that differs from the record's and sends it.
    void Commit(const wxString& text);
    void NotifyChanged();

    CItemProperties m_properties;
    wxTextCtrl* m_name = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CNameOnlyPropPanel);
    wxDECLARE_EVENT_TABLE();
};
