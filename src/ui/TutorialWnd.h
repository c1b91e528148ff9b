// The tutorial pane, for the explanation of the current tool while tutorial
// mode is on. It shows no text yet: it keeps the tool it explains.
#pragma once

#include <wx/panel.h>

class CTutorialWnd : public wxPanel {
public:
    CTutorialWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The tool the pane explains, kept.
    void SetTool(int kind, int toolId);
    int GetToolKind() const { return m_kind; }
    int GetToolId() const { return m_toolId; }

private:
    int m_kind = 0;
    int m_toolId = 40;
};
