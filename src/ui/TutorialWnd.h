// The tutorial pane: the explanation of the current tool while tutorial mode
// is on. So far the pane and the tool it explains; the texts come with the
// tool subsystem.
#pragma once

#include <wx/panel.h>

class CTutorialWnd : public wxPanel {
public:
    CTutorialWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The tool whose text the pane shows.
    void SetTool(int kind, int toolId);
    int GetToolKind() const { return m_kind; }
    int GetToolId() const { return m_toolId; }

private:
    int m_kind = 0;
    int m_toolId = 40;
};
