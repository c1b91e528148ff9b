// The base of the rows of options that the drawing toolbars embed (the pen
// and shape panels): the window made with no extra style, the toolbar
// colours of a UI theme, and the post of a record to the owning toolbar.
#pragma once

#include <wx/panel.h>

class CToolSettings;

class COptionsPanel : public wxPanel {
public:
    // Colours the panel and its children for a UI theme.
    void SetAppTheme(int theme);

protected:
    COptionsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // The panel takes the size its sizer asks for.
    void FitToSizer();
    // A ToolSettingsChangedEvent with the panel's id and a copy of the
    // record, queued on the owner; nothing without one.
    void PostToOwner(const CToolSettings& record);
};
