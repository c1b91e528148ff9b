// The layers pane: the tree of the map's items by type. So far the pane with
// its icon size and colour; the tree comes with the panes subsystem.
#pragma once

#include <wx/panel.h>

class CLayersWnd : public wxPanel {
public:
    CLayersWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The icon size (0 small, 1 medium, 2 large) of the pane's buttons.
    void SetUiSize(int uiSize);
    int GetUiSize() const { return m_uiSize; }
    // The icon colour set (0 "Blue", else "Orange") of the buttons and eyes.
    void SetIconTheme(int color);
    int GetIconTheme() const { return m_color; }
    // Empties the tree; refreshes when asked.
    void ClearTree(bool refresh);

private:
    int m_uiSize = 0;
    int m_color = 0;
};
