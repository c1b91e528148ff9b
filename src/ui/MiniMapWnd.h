// The mini map: the whole map small, with the visible part marked. So far
// the pane; the picture comes with the panes subsystem.
#pragma once

#include <wx/panel.h>

class CMiniMapWnd : public wxPanel {
public:
    // The panel is made with the parent alone (default id, place and size);
    // the other arguments are taken for the frame's sake and not used.
    CMiniMapWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name = wxASCII_STR(wxPanelNameStr));
};
