/*
 * Keeps a scaled picture of a map, draws it centred in a pane with a frame around the visible
 * part, and turns clicks and drags on it into navigation events for the top-level window.
 * UpdateMiniMap notes the viewport, the wanted image size and the changed area, then rebuilds at
 * once or starts a timer. RebuildImage renders the whole map, in parts continued by OnIdle where
 * the source offers that, or patches the changed area into the present image. Changes gather in
 * m_dirty until a rebuild covers them, and m_imageVersion tells OnPaint when its cached bitmap is
 * out of date.
 */
#include "ui/MiniMapWnd.h"

#include "render/gdiplus/GdiPlus.h"
#include "ui/ImageThumbnails.h"
#include "view/GdiCanvas.h"
#include "view/ViewEvents.h"
#include "ui/MainFrameEvents.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/time.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTimerId = 1;
// Milliseconds, compared with a strict greater-than: after a direct rebuild at 1000, an update at
// 1200 waits for the timer and one at 1201 rebuilds at once.
constexpr long long kDirectRebuildGap = 200;
constexpr int kDeferredRebuildDelay = 250;

// The clock lives inside a function so that it is constructed on first use, whatever the order of
// static initialisation.
std::function<long long()>& Clock()
{
    static std::function<long long()> clock = [] { return wxGetLocalTimeMillis().GetValue(); };
    return clock;
}

// The time of the last rebuild made directly by an update, shared by every
// pane; set by the first update.
long long g_lastDirectRebuild = -1;

// Cuts toward zero: -2.7 gives -2, where floor would give -3.
int Trunc(double v)
{
    return int(std::trunc(v));
}

}  // namespace

// An empty function brings back the system clock. The last rebuild time is dropped because times
// from two clocks cannot be compared.
void CMiniMapWnd::SetClock(std::function<long long()> clock)
{
    Clock() = clock ? std::move(clock) : [] { return wxGetLocalTimeMillis().GetValue(); };
    g_lastDirectRebuild = -1;
}

// Only the parent is used; the other arguments are ignored.
CMiniMapWnd::CMiniMapWnd(wxWindow* parent, wxWindowID, const wxPoint&, const wxSize&, long, const wxString&)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_timer(this, kTimerId)
{
    // wxAutoBufferedPaintDC requires this style. Together with the empty erase handler it leaves
    // OnPaint to cover the whole pane, without flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CMiniMapWnd::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_TIMER, &CMiniMapWnd::OnTimer, this, kTimerId);
    Bind(wxEVT_LEFT_DOWN, &CMiniMapWnd::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CMiniMapWnd::OnMotion, this);
    Bind(wxEVT_SIZE, &CMiniMapWnd::OnSize, this);
    Bind(wxEVT_IDLE, &CMiniMapWnd::OnIdle, this);
}

CMiniMapWnd::~CMiniMapWnd()
{
    m_timer.Stop();
}

void CMiniMapWnd::UpdateMiniMap(const CMiniMapSource& source, const wxPoint& corner, const wxSize& visible,
                                const CViewContext& context, bool viewportOnly, const wxRect& changed)
{
    m_context = context;
    const long long now = Clock()();
    // The first update only starts the count: its gap is 0, so its rebuild goes to the timer.
    if (g_lastDirectRebuild < 0)
        g_lastDirectRebuild = now;
    // Without a map everything drawn or owed is dropped, and m_dirtyWhole makes the next map
    // render in full.
    if (source.IsEmpty()) {
        m_timer.Stop();
        m_build.reset();
        m_image.reset();
        ++m_imageVersion;
        m_lastView = nullptr;
        m_sourceSize = wxSize(0, 0);
        m_dirty = wxRect();
        m_dirtyWhole = true;
        Refresh(false);
        return;
    }
    const wxSize client = GetDeviceClientSize();
    const int width = source.mapSize.x;
    const int height = source.mapSize.y;
    // The smaller ratio fits the map both ways: an 800 x 400 map in 200 x 200 device pixels gets
    // min(0.25, 0.5) = 0.25 and a 200 x 100 image.
    m_scale = std::min(double(client.x) / width, double(client.y) / height);
    // Still includes the view's zoom; GetViewportRect divides it out.
    m_viewport = wxRect(Trunc(corner.x * m_scale), Trunc(corner.y * m_scale), Trunc(visible.x * m_scale),
                        Trunc(visible.y * m_scale));
    // What changed gathers until the next rebuild, also from an update that
    // does not rebuild.
    if (!changed.IsEmpty()) {
        // The union is the box around both areas, so small changes in opposite corners owe the
        // whole map.
        m_dirty = m_dirty.IsEmpty() ? changed : m_dirty.Union(changed);
        // A build in parts may already have passed the changed spot, so it has to start again.
        m_buildStale = m_build != nullptr;
    }
    // An update of the viewport alone leaves a rebuild that waits for the
    // timer waiting: what changed before it is still owed.
    if (!viewportOnly) {
        m_scaledSize = wxSize(Trunc(width * m_scale), Trunc(m_scale * height));
        if (now - g_lastDirectRebuild > kDirectRebuildGap) {
            m_timer.Stop();
            RebuildImage(source);
            g_lastDirectRebuild = now;
        } else {
            // Restarts a timer that is already running. Steady updates still cannot put off the
            // picture for good, since one that comes after the gap rebuilds directly.
            m_timer.StartOnce(kDeferredRebuildDelay);
        }
    }
    Refresh(false);
}

void CMiniMapWnd::RebuildPending()
{
    if (!m_timer.IsRunning())
        return;
    m_timer.Stop();
    // The map is asked for anew, because the source given to UpdateMiniMap is not kept.
    RebuildImage(m_source ? m_source() : CMiniMapSource());
    Refresh(false);
}

void CMiniMapWnd::OnTimer(wxTimerEvent&)
{
    m_timer.Stop();
    RebuildImage(m_source ? m_source() : CMiniMapSource());
    Refresh(false);
}

void CMiniMapWnd::RebuildImage(const CMiniMapSource& source)
{
    // A side can truncate to 0: a 10000 x 10 map at scale 0.02 would be 0.2 pixels high. The
    // present image and the owed area stay.
    if (source.IsEmpty() || m_scaledSize.x <= 0 || m_scaledSize.y <= 0) {
        m_build.reset();
        return;
    }
    // Nothing is rendered while the source is settling. The old image may stay up meanwhile, but
    // only if it shows the same view and map size.
    if (source.settling) {
        m_build.reset();
        if (m_image && (source.view != m_lastView || source.mapSize != m_sourceSize)) {
            m_image.reset();
            ++m_imageVersion;
            m_dirtyWhole = true;
        }
        return;
    }
    // Another view's map, a map of another size or another scale is
    // rendered whole.
    const bool whole = m_dirtyWhole || source.view != m_lastView || source.mapSize != m_sourceSize || !m_image ||
                       int(m_image->GetWidth()) != m_scaledSize.x || int(m_image->GetHeight()) != m_scaledSize.y;
    // An unfinished build returns before the bookkeeping below, so the image is not yet recorded
    // as this view's.
    if (whole && source.renderPart) {
        if (!BuildWholeImage(source))
            return;
    } else if (whole) {
        const wxSize map = source.mapSize;
        m_image = source.render(Gdiplus::RectF(0, 0, Gdiplus::REAL(map.x), Gdiplus::REAL(map.y)), m_scaledSize);
        // RenderChangedArea places pixels by m_scaledSize, so a bitmap of any other size is
        // refused.
        if (m_image && (int(m_image->GetWidth()) != m_scaledSize.x || int(m_image->GetHeight()) != m_scaledSize.y))
            m_image.reset();
        ++m_imageVersion;
    } else if (!RenderChangedArea(source)) {
        // The area stays owed.
        return;
    }
    m_lastView = source.view;
    m_sourceSize = source.mapSize;
    m_dirty = wxRect();
    // Without an image the next rebuild tries the whole again.
    m_dirtyWhole = m_image == nullptr;
}

// Draws one part per call and returns true once the bitmap has moved to m_image. Progress stays in
// m_build between calls; another view, map size or image size, or a change since the start, begins
// it again.
bool CMiniMapWnd::BuildWholeImage(const CMiniMapSource& source)
{
    const wxSize map = source.mapSize;
    if (!m_build || m_buildStale || m_buildView != source.view || m_buildMapSize != map ||
        m_build->size != m_scaledSize) {
        // The whole render covers what changed before it starts.
        m_build = std::make_unique<CMapRenderer::ScaledParts>();
        m_build->area = Gdiplus::RectF(0, 0, Gdiplus::REAL(map.x), Gdiplus::REAL(map.y));
        m_build->size = m_scaledSize;
        m_buildView = source.view;
        m_buildMapSize = map;
        m_buildStale = false;
        m_dirty = wxRect();
        m_partLandmasses = kLandmassesAPart;
        m_build->inParts.childrenAPart = kChildrenAPart;
    }
    const size_t walked = m_build->walked;
    const long long start = Clock()();
    if (!source.renderPart(*m_build, m_partLandmasses)) {
        // The next part as long as the budget at the pace of this one (a
        // part that ended at a landmass drawn over several parts, none
        // walked past, tells nothing of the pace).
        const size_t drawn = m_build->walked > walked ? m_build->walked - walked : 0;
        const long long spent = Clock()() - start;
        // So are the children of a landmass drawn over several parts.
        const auto pace = [spent](size_t done, size_t now, size_t least, size_t most, long long budget) {
            const double paced = spent > 0 ? double(done) * double(budget) / double(spent) : double(most);
            return size_t(std::clamp(paced, double(least), double(std::min(2 * now, most))));
        };
        if (drawn > 0)
            m_partLandmasses = pace(drawn, m_partLandmasses, kLeastLandmassesAPart, kMostLandmassesAPart, kPartBudget);
        if (const size_t children = m_build->inParts.drawn; children > 0)
            m_build->inParts.childrenAPart =
                pace(children, m_build->inParts.childrenAPart, kLeastChildrenAPart, kMostChildrenAPart,
                     kChildrenPartBudget);
        return false;
    }
    // The bitmap may be null; the call still counts as finished, and RebuildImage then leaves
    // m_dirtyWhole set for another try.
    m_image = std::move(m_build->bitmap);
    m_build.reset();
    if (m_image && (int(m_image->GetWidth()) != m_scaledSize.x || int(m_image->GetHeight()) != m_scaledSize.y))
        m_image.reset();
    ++m_imageVersion;
    return true;
}

// Draws at most one part per idle event, so input is handled between parts. RequestMore keeps idle
// events coming until the build is finished or dropped, and only then is the pane refreshed.
void CMiniMapWnd::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_build)
        return;
    const CMiniMapSource source = m_source ? m_source() : CMiniMapSource();
    if (source.IsEmpty()) {
        m_build.reset();
        return;
    }
    RebuildImage(source);
    if (m_build)
        event.RequestMore();
    else
        Refresh(false);
}

// Relies on RebuildImage having checked that m_image exists and measures m_scaledSize. Returns
// true also when no pixel is touched; false means that the render failed and m_dirty must be kept.
bool CMiniMapWnd::RenderChangedArea(const CMiniMapSource& source)
{
    const wxSize map = source.mapSize;
    const wxRect dirty = m_dirty.Intersect(wxRect(map));
    if (dirty.IsEmpty())
        return true;
    // The image's whole pixels the changed area touches, and the map area
    // those pixels show at the image's scale, so that they are rendered as
    // a whole render would render them.
    const double sx = double(m_scaledSize.x) / map.x;
    const double sy = double(m_scaledSize.y) / map.y;
    // Rounds outward: at scale 0.25 a change from x 10 to 15 covers 2.5 to 3.75, so pixels 2 up to
    // 4 are redrawn from map units 8 to 16.
    const int left = std::max(0, int(std::floor(dirty.x * sx)));
    const int top = std::max(0, int(std::floor(dirty.y * sy)));
    const int right = std::min(m_scaledSize.x, int(std::ceil((dirty.x + dirty.width) * sx)));
    const int bottom = std::min(m_scaledSize.y, int(std::ceil((dirty.y + dirty.height) * sy)));
    if (right <= left || bottom <= top)
        return true;
    const Gdiplus::RectF area(Gdiplus::REAL(left / sx), Gdiplus::REAL(top / sy), Gdiplus::REAL((right - left) / sx),
                              Gdiplus::REAL((bottom - top) / sy));
    const std::unique_ptr<Gdiplus::Bitmap> part = source.render(area, wxSize(right - left, bottom - top));
    if (!part)
        return false;
    ++m_imageVersion;
    Gdiplus::Graphics g(m_image.get());
    // Replaces the old pixels, alpha included; blending would let the old content show through
    // where the new part is transparent.
    g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    g.DrawImage(part.get(), Gdiplus::RectF(Gdiplus::REAL(left), Gdiplus::REAL(top), Gdiplus::REAL(right - left),
                                           Gdiplus::REAL(bottom - top)),
                0, 0, Gdiplus::REAL(right - left), Gdiplus::REAL(bottom - top), Gdiplus::UnitPixel);
    return true;
}

int CMiniMapWnd::DevicePixels() const
{
    return DevicePixelsOf(*this);
}

// Image, offset and viewport are all measured in device pixels, so a 200 x 150 pane with 2 pixels
// to a unit counts as 400 x 300.
wxSize CMiniMapWnd::GetDeviceClientSize() const
{
    return GetClientSize() * DevicePixels();
}

// Centres the image. The offset turns negative while an image from before the pane shrank is still
// shown.
wxPoint CMiniMapWnd::GetImageOffset() const
{
    if (!m_image)
        return wxPoint(0, 0);
    const wxSize client = GetDeviceClientSize();
    return wxPoint((client.x - int(m_image->GetWidth())) / 2, (client.y - int(m_image->GetHeight())) / 2);
}

// Takes the zoom out and moves the frame onto the centred image: x 100 at zoom 2 lands at 50 plus
// the offset. The size is capped at the image's, the position is not; a zoom of 0 or less counts
// as 1.
wxRect2DDouble CMiniMapWnd::GetViewportRect() const
{
    const double zoom = m_context.GetZoom() > 0 ? m_context.GetZoom() : 1.0;
    const wxPoint offset = GetImageOffset();
    const int imageWidth = m_image ? int(m_image->GetWidth()) : 0;
    const int imageHeight = m_image ? int(m_image->GetHeight()) : 0;
    return wxRect2DDouble(m_viewport.x / zoom + offset.x, m_viewport.y / zoom + offset.y,
                          std::min(Trunc(m_viewport.width / zoom), imageWidth),
                          std::min(Trunc(m_viewport.height / zoom), imageHeight));
}

void CMiniMapWnd::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetDeviceClientSize();
    wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBackground(wxBrush(wxColour(face.Red(), face.Green(), face.Blue())));
    dc.Clear();
    if (!m_image || client.x <= 0 || client.y <= 0)
        return;
    const wxRect2DDouble r = GetViewportRect();
    // The composed picture is reused while all of these match. Anything new that affects the
    // drawing must join this comparison and m_shown, or stale pictures stay on screen.
    if (m_shown.picture.IsOk() && m_shown.imageVersion == m_imageVersion && m_shown.client == client &&
        m_shown.viewport == r && m_shown.face == face) {
        m_paintedSize = wxSize(int(m_image->GetWidth()), int(m_image->GetHeight()));
        dc.DrawBitmap(m_shown.picture, 0, 0, false);
        return;
    }
    Gdiplus::Bitmap buffer(client.x, client.y, Gdiplus::PixelFormat32bppPARGB);
    if (buffer.GetLastStatus() != Gdiplus::Ok)
        return;
    m_paintedSize = wxSize(int(m_image->GetWidth()), int(m_image->GetHeight()));
    {
        // The inner block ends the Graphics object, and with it any pending drawing, before the
        // buffer is read.
        Gdiplus::Graphics g(&buffer);
        Gdiplus::SolidBrush background(Gdiplus::Color(255, face.Red(), face.Green(), face.Blue()));
        g.FillRectangle(&background, 0.0f, 0.0f, Gdiplus::REAL(client.x), Gdiplus::REAL(client.y));
        const wxPoint offset = GetImageOffset();
        g.DrawImage(m_image.get(), Gdiplus::REAL(offset.x), Gdiplus::REAL(offset.y));
        // As wide as a window unit, as at scale 1.
        Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), Gdiplus::REAL(DevicePixels()));
        g.DrawRectangle(&pen, Gdiplus::REAL(r.m_x), Gdiplus::REAL(r.m_y), Gdiplus::REAL(r.m_width),
                        Gdiplus::REAL(r.m_height));
    }
    const wxImage image = OpaqueImageOf(buffer);
    if (!image.IsOk())
        return;
    // Shown pixel for pixel: a window unit holds DevicePixels() of them.
    m_shown = {wxBitmap(image, -1, double(DevicePixels())), m_imageVersion, client, r, face};
    dc.DrawBitmap(m_shown.picture, 0, 0, false);
}

// Expects device pixels. Outside the image it returns false and leaves both results unset.
bool CMiniMapWnd::NavigationAt(const wxPoint& client, wxPoint& point, wxSize& extent) const
{
    if (!m_image)
        return false;
    const wxPoint offset = GetImageOffset();
    const int w = int(m_image->GetWidth());
    const int h = int(m_image->GetHeight());
    const int x = client.x - offset.x;
    const int y = client.y - offset.y;
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
    point = wxPoint(x, y);
    // What remains to the right and below, plus one: in a 200 x 100 image the point (50, 20) gives
    // 151 x 81.
    extent = wxSize(w - x + 1, h - y + 1);
    return true;
}

void CMiniMapWnd::NavigateTo(const wxPoint& client)
{
    wxPoint point;
    wxSize extent;
    if (!NavigationAt(client, point, extent))
        return;
    // Queued, so the frame handles it after the mouse handler has returned; the queue owns and
    // deletes the event.
    if (wxWindow* frame = wxGetTopLevelParent(this))
        wxQueueEvent(frame->GetEventHandler(), new CMiniMapNavigateEvent(point, extent));
}

void CMiniMapWnd::OnLeftDown(wxMouseEvent& event)
{
    if (m_image)
        NavigateTo(event.GetPosition() * DevicePixels());
}

void CMiniMapWnd::OnMotion(wxMouseEvent& event)
{
    // A drag with the left button navigates at every move and ends here, even outside the image,
    // where NavigateTo sends nothing. Other motion is passed on.
    if (event.Dragging() && event.LeftIsDown()) {
        NavigateTo(event.GetPosition() * DevicePixels());
        return;
    }
    event.Skip();
}

// The new scale needs the map and viewport that come with UpdateMiniMap, so the frame is sent an
// update event and nothing is rescaled here.
void CMiniMapWnd::OnSize(wxSizeEvent& event)
{
    if (wxWindow* frame = wxGetTopLevelParent(this))
        if (frame != this)
            wxQueueEvent(frame->GetEventHandler(), new wxCommandEvent(MiniMapUpdateEvent, 0));
    event.Skip();
}
