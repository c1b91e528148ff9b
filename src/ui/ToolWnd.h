// The tool palette: the pane of the forty drawing and editing tools. So far
// the pane itself, with its sizer and the icon size it is given; the tool
// buttons come with the tool subsystem.
#pragma once

#include <wx/panel.h>

class CToolWnd : public wxPanel {
public:
    CToolWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The icon size (0 small, 1 medium, 2 large) of the tool images.
    void SetUISize(int uiSize);
    int GetUISize() const { return m_uiSize; }
    // Puts the palette's images on its buttons again.
    void UpdateToolImages();
    int GetImageUpdates() const { return m_imageUpdates; }

private:
    int m_uiSize = 0;
    int m_imageUpdates = 0;
};
