// The mini map pane: the whole map scaled down to fit the pane, centred, with
// a black rectangle over the part the active view shows. A click or a drag
// with the left button asks the main frame to show that place.
//
// It keeps a scaled copy of the view's map bitmap and redraws only the part
// that changed, at most every 200 ms: an update that comes sooner starts a
// 250 ms timer instead, and an update of the viewport alone never redraws
// the copy. It keeps no pointer to the view's bitmap: a rebuild that waited
// for the timer asks the source (SetSource) for the view's current bitmap.
#pragma once

#include "items/base/ViewContext.h"

#include <wx/geometry.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

namespace Gdiplus {
class Bitmap;
}

class CMiniMapWnd : public wxPanel {
public:
    // The panel is made with the parent alone (default id, place and size);
    // the other arguments are taken for the frame's sake and not used.
    CMiniMapWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~CMiniMapWnd() override;

    // Takes the view's map bitmap (none empties the pane), the top-left
    // corner and size of the visible part in canvas pixels, a copy of the
    // view context, whether only the viewport moved, and the changed part of
    // the bitmap (empty: the whole).
    void UpdateMiniMap(Gdiplus::Bitmap* bitmap, const wxPoint& corner, const wxSize& visible,
                       const CViewContext& context, bool viewportOnly, const wxRect& changed);
    // Where a rebuild that waited for the timer finds the view's bitmap now
    // (null: none).
    void SetSource(std::function<Gdiplus::Bitmap*()> source) { m_source = std::move(source); }
    // The clock in milliseconds (the local clock unless replaced).
    static void SetClock(std::function<long long()> clock);

    bool HasMap() const { return m_image != nullptr; }
    Gdiplus::Bitmap* GetImage() const { return m_image.get(); }
    double GetScale() const { return m_scale; }
    // Where the scaled image is drawn in the client area.
    wxPoint GetImageOffset() const;
    // The viewport rectangle as it is drawn (client pixels).
    wxRect2DDouble GetViewportRect() const;
    bool IsRebuildPending() const { return m_timer.IsRunning(); }
    // Runs the rebuild the timer waits for at once (as its tick would).
    void RebuildPending();
    // What a click at a client point posts: true, with the point in the
    // image and the extent of the image from there, when it lies on it.
    bool NavigationAt(const wxPoint& client, wxPoint& point, wxSize& extent) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void NavigateTo(const wxPoint& client);
    // Draws the dirty part of bitmap into the scaled image (made anew at the
    // scaled size when its size differs); nothing for a zero side.
    void RebuildImage(Gdiplus::Bitmap* bitmap);

    std::unique_ptr<Gdiplus::Bitmap> m_image;
    wxSize m_paintedSize{0, 0};
    wxRect m_viewport;
    wxSize m_scaledSize{0, 0};
    double m_scale = 1.0;
    // The source as last seen: its size, to tell a new map.
    wxSize m_sourceSize{0, 0};
    const Gdiplus::Bitmap* m_lastSource = nullptr;  // compared only, never used
    // The part of the source to redraw (source pixels); empty: all.
    wxRect m_dirty;
    CViewContext m_context;
    wxTimer m_timer;
    std::function<Gdiplus::Bitmap*()> m_source;
};
