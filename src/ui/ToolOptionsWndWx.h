// The tool options pane: the options toolbar of the current tool. So far the
// pane with the tool it shows, its icon size and its icon colour; the
// toolbars come with the tool subsystem.
#pragma once

#include <wx/panel.h>

class CToolSettings;

class CToolOptionsWndWx : public wxPanel {
public:
    CToolOptionsWndWx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Shows the toolbar of the tool (kind 0 selection and view tools, 1
    // drawing tools; tool 40 none) with a copy of its settings.
    void ShowToolbar(int kind, int toolId, const CToolSettings* settings);
    int GetShownTool() const { return m_toolId; }
    // The icon size (0 small, 1 medium, 2 large) of the toolbars' buttons.
    void SetIconSize(int uiSize);
    int GetIconSize() const { return m_uiSize; }
    // The icon colour set (0 "Blue", else "Orange") of the toolbars.
    void SetAppColor(int color);
    int GetAppColor() const { return m_color; }

private:
    int m_toolId = 40;
    int m_uiSize = 0;
    int m_color = 0;
};
