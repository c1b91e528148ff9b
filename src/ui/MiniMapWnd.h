// The mini map pane: the whole map scaled down to fit the pane, centred, with
// a black rectangle over the part the active view shows. A click or a drag
// with the left button asks the main frame to show that place. It measures
// and draws in the screen's own pixels (DevicePixels() of them to a window
// unit), so at scale 2 its image has a pixel for each of the screen's.
//
// It keeps its own image of the whole map at its scale, rendered by the view
// (the view itself renders and keeps only about what its window shows): the
// whole image at first and when the view, the map's size or the pane's
// scale changes, after that only the map area that changed. It renders at
// most every 200 ms: an update that comes sooner starts a 250 ms timer
// instead, and an update of the viewport alone renders nothing; a whole
// image of a large map is rendered a part at a time over idle rounds (see
// CMiniMapSource), the image before it shown until it is whole. It keeps no
// hold on the view: a rebuild that waited for the timer asks the source
// (SetSource) for the active view's map as it is then.
#pragma once

#include "items/base/ViewContext.h"
#include "maprender/MapRenderer.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/geometry.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

namespace Gdiplus {
class Bitmap;
struct RectF;
}

// The map the mini map shows: the view it belongs to (compared only, to
// tell another view's map), its size in map units and its render of a map
// area scaled to a bitmap of a size (null when none can be made). Without a
// render or a size it shows nothing. With renderPart too, the whole image is
// rendered by it a part at a time (CMapRenderer::RenderScaledPart), a part
// at an update and at each idle round after, and shown once whole: a map
// changed meanwhile starts it again. While the map is settling (a map just
// opened still painting parts it owes while idle) nothing is rendered:
// what changed gathers for the rebuild after it, and another map than the
// one shown shows nothing until then.
struct CMiniMapSource {
    using Render = std::function<std::unique_ptr<Gdiplus::Bitmap>(const Gdiplus::RectF& area, const wxSize& size)>;
    using RenderPart = std::function<bool(CMapRenderer::ScaledParts& parts, size_t landmasses)>;
    const void* view = nullptr;
    wxSize mapSize{0, 0};
    Render render;
    RenderPart renderPart;
    bool settling = false;
    bool IsEmpty() const { return !render || mapSize.x <= 0 || mapSize.y <= 0; }
};

class CMiniMapWnd : public wxPanel {
public:
    // The panel is made with the parent alone (default id, place and size);
    // the other arguments are taken for the frame's sake and not used.
    CMiniMapWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~CMiniMapWnd() override;

    // Takes the active view's map (empty: the pane shows nothing), the
    // top-left corner and size of the visible part in canvas pixels, a copy
    // of the view context, whether only the viewport moved, and the map area
    // that changed since the last update (map units; empty: none).
    void UpdateMiniMap(const CMiniMapSource& source, const wxPoint& corner, const wxSize& visible,
                       const CViewContext& context, bool viewportOnly, const wxRect& changed);
    // Where a rebuild that waited for the timer finds the active view's map
    // then.
    void SetSource(std::function<CMiniMapSource()> source) { m_source = std::move(source); }
    // The clock in milliseconds (the local clock unless replaced).
    static void SetClock(std::function<long long()> clock);

    bool HasMap() const { return m_image != nullptr; }
    Gdiplus::Bitmap* GetImage() const { return m_image.get(); }
    double GetScale() const { return m_scale; }
    // The screen's pixels to a window unit (2 at scale 2) and the client
    // area in them.
    int DevicePixels() const;
    wxSize GetDeviceClientSize() const;
    // Where the scaled image is drawn in the client area (device pixels).
    wxPoint GetImageOffset() const;
    // The viewport rectangle as it is drawn (device pixels).
    wxRect2DDouble GetViewportRect() const;
    bool IsRebuildPending() const { return m_timer.IsRunning(); }
    // Whether a whole image is being rendered a part at a time.
    bool IsBuilding() const { return m_build != nullptr; }
    // The landmasses the first part of a whole image draws at most. Each
    // part after draws as many as the last drew in kPartBudget
    // milliseconds by the clock (at most twice as many, at least
    // kLeastLandmassesAPart): an idle round lasts about the budget however
    // slow the landmasses' pictures are to draw.
    static constexpr size_t kLandmassesAPart = 128;
    static constexpr size_t kLeastLandmassesAPart = 1;
    static constexpr size_t kMostLandmassesAPart = 8192;
    static constexpr long long kPartBudget = 10;
    // The same for the children of a landmass drawn over several parts
    // (CMapRenderer::LandmassInParts), paced apart from the landmasses and
    // to a longer budget: such a landmass can hold 100,000 of them, and
    // each idle round of the frame costs some milliseconds besides its
    // part (at 10 ms the image took a third longer to make whole).
    static constexpr long long kChildrenPartBudget = 25;
    // At most the renderer's own count: where that many take less than
    // the budget, the parts are the ones it makes by itself.
    static constexpr size_t kChildrenAPart = 64;
    static constexpr size_t kLeastChildrenAPart = 1;
    static constexpr size_t kMostChildrenAPart = CMapRenderer::kChildrenAPart;
    // The landmasses the next part of the whole image under way draws.
    size_t GetLandmassesAPart() const { return m_partLandmasses; }
    // Runs the rebuild the timer waits for at once (as its tick would).
    void RebuildPending();
    // What a click at a client point (device pixels) posts: true, with the point in the
    // image and the extent of the image from there, when it lies on it.
    bool NavigationAt(const wxPoint& client, wxPoint& point, wxSize& extent) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void NavigateTo(const wxPoint& client);
    // Renders the changed map area into the image at its scale, or the whole
    // image anew when the view, the map's size or the scaled size changed;
    // nothing for a zero side.
    void RebuildImage(const CMiniMapSource& source);
    // Renders the changed map area into the image; false when it could not.
    bool RenderChangedArea(const CMiniMapSource& source);
    // Renders the next part of the whole image by the source's renderPart,
    // started anew for another map or scale or after a change; true once
    // the whole is rendered (then in m_image).
    bool BuildWholeImage(const CMiniMapSource& source);

    std::unique_ptr<Gdiplus::Bitmap> m_image;
    // Counts the changes of m_image.
    unsigned m_imageVersion = 0;
    // What the last paint showed, and what it was made of: the frame's
    // paints repeat it until one of these changes.
    struct Shown {
        wxBitmap picture;
        unsigned imageVersion = 0;
        wxSize client;
        wxRect2DDouble viewport;
        wxColour face;
    } m_shown;
    wxSize m_paintedSize{0, 0};
    wxRect m_viewport;
    wxSize m_scaledSize{0, 0};
    double m_scale = 1.0;
    // The map as last rendered: its view and size, to tell another map.
    wxSize m_sourceSize{0, 0};
    const void* m_lastView = nullptr;  // compared only, never used
    // The map area changed since (map units), and whether all of it did.
    wxRect m_dirty;
    bool m_dirtyWhole = true;
    CViewContext m_context;
    // The whole image under way a part at a time, the map it is of, and
    // whether the map changed since it started.
    std::unique_ptr<CMapRenderer::ScaledParts> m_build;
    const void* m_buildView = nullptr;  // compared only, never used
    wxSize m_buildMapSize{0, 0};
    bool m_buildStale = false;
    size_t m_partLandmasses = kLandmassesAPart;
    wxTimer m_timer;
    std::function<CMiniMapSource()> m_source;
};
