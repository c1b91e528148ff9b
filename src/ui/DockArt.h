// The frame's docks drawn where a paint has to draw.
//
// The dock manager draws every part of every dock (backgrounds, sashes,
// pane borders, captions, grippers, pane buttons) at each paint of the
// frame, whatever the paint has to redraw; this art, otherwise the
// toolkit's default art, draws at a paint only the parts that meet the
// region being painted. What the screen shows is the same: a paint changes
// nothing outside its region.
//
// A top-level window's own Refresh redraws the whole window, each of its
// children included, whatever part it is given (the map, every pane):
// RefreshFramePart invalidates the part alone, and a pane's caption bar is
// drawn again through it.
#pragma once

#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>

class CDockArt : public wxAuiDefaultDockArt {
public:
    wxAuiDockArt* Clone() override;

    void DrawSash(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) override;
    void DrawBackground(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) override;
    void DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                     wxAuiPaneInfo& pane) override;
    void DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override;
    void DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override;
    void DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                        wxAuiPaneInfo& pane) override;

private:
    // Whether a part drawn on the window's device context in rect (in the
    // context's coordinates) can show: always outside a paint of the
    // window (a drawing on a client context, a button's hover), and during
    // one where it meets the region being painted.
    static bool Shows(const wxDC& dc, const wxWindow* window, const wxRect& rect);
};

// Invalidates that part of the top-level window's client area, and of the
// children under it, alone.
void RefreshFramePart(wxWindow& frame, const wxRect& part);

// The caption bar of a pane docked in the manager's frame drawn again
// (after its caption changed), the frame's layout kept.
void RefreshPaneCaption(wxAuiManager& manager, const wxAuiPaneInfo& pane);
