/*
 * Skips the drawing of dock parts that lie outside the current paint, and invalidates single
 * strips of the frame instead of the whole. Each drawing method asks Shows first and hands its
 * arguments unchanged to the default art. RefreshPaneCaption works out a caption bar and
 * RefreshFramePart invalidates it, so that the paint that follows draws just the parts that meet
 * it.
 */
#include "ui/DockArt.h"

#include <wx/dc.h>
#include <wx/region.h>
#include <wx/window.h>

bool CDockArt::Shows(const wxDC& dc, const wxWindow* window, const wxRect& rect)
{
    // In doubt the answer is to draw: a needless drawing costs time, a missing one leaves a hole.
    if (!window || rect.IsEmpty())
        return true;
    // The region is the window's own only while it is being painted (empty
    // otherwise); a mirrored layout mirrors it, and is drawn whole.
    const wxRegion& painting = window->GetUpdateRegion();
    if (painting.IsEmpty() || window->GetLayoutDirection() == wxLayout_RightToLeft)
        return true;
    // Both corners are converted, which also covers a scaled context. GetRight is the last column
    // inside and this constructor includes it: x 10 and width 5 give 14, and unscaled the width
    // comes out as 5 again.
    const wxRect onWindow(wxPoint(dc.LogicalToDeviceX(rect.x), dc.LogicalToDeviceY(rect.y)),
                          wxPoint(dc.LogicalToDeviceX(rect.GetRight()), dc.LogicalToDeviceY(rect.GetBottom())));
    return painting.Contains(onWindow) != wxOutRegion;
}

wxAuiDockArt* CDockArt::Clone()
{
    // A clone must be of this class too, or its drawings would not be filtered.
    return new CDockArt(*this);
}

void CDockArt::DrawSash(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect)
{
    if (Shows(dc, window, rect))
        wxAuiDefaultDockArt::DrawSash(dc, window, orientation, rect);
}

void CDockArt::DrawBackground(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect)
{
    if (Shows(dc, window, rect))
        wxAuiDefaultDockArt::DrawBackground(dc, window, orientation, rect);
}

void CDockArt::DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                           wxAuiPaneInfo& pane)
{
    if (Shows(dc, window, rect))
        wxAuiDefaultDockArt::DrawCaption(dc, window, text, rect, pane);
}

void CDockArt::DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane)
{
    if (Shows(dc, window, rect))
        wxAuiDefaultDockArt::DrawGripper(dc, window, rect, pane);
}

void CDockArt::DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane)
{
    if (Shows(dc, window, rect))
        wxAuiDefaultDockArt::DrawBorder(dc, window, rect, pane);
}

void CDockArt::DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                              wxAuiPaneInfo& pane)
{
    if (Shows(dc, window, rect))
        wxAuiDefaultDockArt::DrawPaneButton(dc, window, button, buttonState, rect, pane);
}

void RefreshFramePart(wxWindow& frame, const wxRect& part)
{
    // The window's own invalidation, which a top-level window's Refresh
    // passes over for the whole.
    if (!part.IsEmpty())
        frame.wxWindow::Refresh(false, &part);
}

void RefreshPaneCaption(wxAuiManager& manager, const wxAuiPaneInfo& pane)
{
    wxWindow* frame = manager.GetManagedWindow();
    // A floating pane's window sits in a frame of its own, where these coordinates would not hold.
    if (!frame || !pane.window || pane.window->GetParent() != frame)
        return;
    // The caption lies just above the pane's window, within the pane's
    // border.
    wxAuiDockArt* art = manager.GetArtProvider();
    const int height = art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    const int border = art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    wxRect bar = pane.window->GetRect();
    bar.Inflate(border, 0);
    // With a caption of 17, a border of 1 and the window at y 100, the bar starts at 81 and is 19
    // high, so it ends at 99.
    bar.y -= height + 2 * border;
    bar.height = height + 2 * border;
    RefreshFramePart(*frame, bar);
}
