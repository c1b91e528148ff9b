#include "ui/MiniMapWnd.h"

#include "render/gdiplus/GdiPlus.h"
#include "ui/ImageThumbnails.h"
#include "view/ViewEvents.h"
#include "ui/MainFrameEvents.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/time.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTimerId = 1;
constexpr long long kDirectRebuildGap = 200;
constexpr int kDeferredRebuildDelay = 250;

std::function<long long()>& Clock()
{
    static std::function<long long()> clock = [] { return wxGetLocalTimeMillis().GetValue(); };
    return clock;
}

// The time of the last rebuild made directly by an update, shared by every
// pane; set by the first update.
long long g_lastDirectRebuild = -1;

int Trunc(double v)
{
    return int(std::trunc(v));
}

}  // namespace

void CMiniMapWnd::SetClock(std::function<long long()> clock)
{
    Clock() = clock ? std::move(clock) : [] { return wxGetLocalTimeMillis().GetValue(); };
    g_lastDirectRebuild = -1;
}

CMiniMapWnd::CMiniMapWnd(wxWindow* parent, wxWindowID, const wxPoint&, const wxSize&, long, const wxString&)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_timer(this, kTimerId)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CMiniMapWnd::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_TIMER, &CMiniMapWnd::OnTimer, this, kTimerId);
    Bind(wxEVT_LEFT_DOWN, &CMiniMapWnd::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CMiniMapWnd::OnMotion, this);
    Bind(wxEVT_SIZE, &CMiniMapWnd::OnSize, this);
}

CMiniMapWnd::~CMiniMapWnd()
{
    m_timer.Stop();
}

void CMiniMapWnd::UpdateMiniMap(Gdiplus::Bitmap* bitmap, const wxPoint& corner, const wxSize& visible,
                                const CViewContext& context, bool viewportOnly, const wxRect& changed)
{
    m_timer.Stop();
    m_context = context;
    const long long now = Clock()();
    if (g_lastDirectRebuild < 0)
        g_lastDirectRebuild = now;
    if (!bitmap) {
        m_image.reset();
        m_lastSource = nullptr;
        m_sourceSize = wxSize(0, 0);
        m_dirty = wxRect();
        Refresh(false);
        return;
    }
    const wxSize client = GetClientSize();
    const int width = int(bitmap->GetWidth());
    const int height = int(bitmap->GetHeight());
    if (width > 0 && height > 0)
        m_scale = std::min(double(client.x) / width, double(client.y) / height);
    m_viewport = wxRect(Trunc(corner.x * m_scale), Trunc(corner.y * m_scale), Trunc(visible.x * m_scale),
                        Trunc(visible.y * m_scale));
    if (!viewportOnly) {
        m_scaledSize = wxSize(Trunc(width * m_scale), Trunc(m_scale * height));
        // Another bitmap, or one of another size, is drawn whole; else the
        // changed parts gather until the next rebuild.
        const wxSize size(width, height);
        if (bitmap != m_lastSource || size != m_sourceSize)
            m_dirty = wxRect();
        else if (!changed.IsEmpty())
            m_dirty = m_dirty.IsEmpty() ? changed : m_dirty.Union(changed);
        m_lastSource = bitmap;
        m_sourceSize = size;
        if (now - g_lastDirectRebuild > kDirectRebuildGap) {
            RebuildImage(bitmap);
            g_lastDirectRebuild = now;
        } else {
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
    RebuildImage(m_source ? m_source() : nullptr);
    Refresh(false);
}

void CMiniMapWnd::OnTimer(wxTimerEvent&)
{
    m_timer.Stop();
    RebuildImage(m_source ? m_source() : nullptr);
    Refresh(false);
}

void CMiniMapWnd::RebuildImage(Gdiplus::Bitmap* bitmap)
{
    if (!bitmap || m_scaledSize.x <= 0 || m_scaledSize.y <= 0)
        return;
    const int width = int(bitmap->GetWidth());
    const int height = int(bitmap->GetHeight());
    if (width <= 0 || height <= 0)
        return;
    // The bitmap the timer found is not the one the update saw: draw it whole.
    wxRect dirty = m_dirty;
    if (bitmap != m_lastSource || wxSize(width, height) != m_sourceSize || dirty.IsEmpty())
        dirty = wxRect(0, 0, width, height);
    dirty.Intersect(wxRect(0, 0, width, height));
    if (!m_image || int(m_image->GetWidth()) != m_scaledSize.x || int(m_image->GetHeight()) != m_scaledSize.y) {
        m_image = std::make_unique<Gdiplus::Bitmap>(m_scaledSize.x, m_scaledSize.y, Gdiplus::PixelFormat32bppPARGB);
        if (m_image->GetLastStatus() != Gdiplus::Ok) {
            m_image.reset();
            return;
        }
        dirty = wxRect(0, 0, width, height);
    }
    const double sx = double(width) / m_scaledSize.x;
    const double sy = double(height) / m_scaledSize.y;
    Gdiplus::Graphics g(m_image.get());
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    g.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
    const Gdiplus::RectF dest(Gdiplus::REAL(dirty.x / sx), Gdiplus::REAL(dirty.y / sy),
                              Gdiplus::REAL(dirty.width / sx), Gdiplus::REAL(dirty.height / sy));
    g.DrawImage(bitmap, dest, Gdiplus::REAL(dirty.x), Gdiplus::REAL(dirty.y), Gdiplus::REAL(dirty.width),
                Gdiplus::REAL(dirty.height), Gdiplus::UnitPixel);
    m_lastSource = bitmap;
    m_sourceSize = wxSize(width, height);
    m_dirty = wxRect();
}

wxPoint CMiniMapWnd::GetImageOffset() const
{
    if (!m_image)
        return wxPoint(0, 0);
    const wxSize client = GetClientSize();
    return wxPoint((client.x - int(m_image->GetWidth())) / 2, (client.y - int(m_image->GetHeight())) / 2);
}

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
    const wxSize client = GetClientSize();
    wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBackground(wxBrush(wxColour(face.Red(), face.Green(), face.Blue())));
    dc.Clear();
    if (!m_image || client.x <= 0 || client.y <= 0)
        return;
    Gdiplus::Bitmap buffer(client.x, client.y, Gdiplus::PixelFormat32bppPARGB);
    if (buffer.GetLastStatus() != Gdiplus::Ok)
        return;
    {
        Gdiplus::Graphics g(&buffer);
        Gdiplus::SolidBrush background(Gdiplus::Color(255, face.Red(), face.Green(), face.Blue()));
        g.FillRectangle(&background, 0.0f, 0.0f, Gdiplus::REAL(client.x), Gdiplus::REAL(client.y));
        const wxPoint offset = GetImageOffset();
        g.DrawImage(m_image.get(), Gdiplus::REAL(offset.x), Gdiplus::REAL(offset.y));
        m_paintedSize = wxSize(int(m_image->GetWidth()), int(m_image->GetHeight()));
        const wxRect2DDouble r = GetViewportRect();
        Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 1.0f);
        g.DrawRectangle(&pen, Gdiplus::REAL(r.m_x), Gdiplus::REAL(r.m_y), Gdiplus::REAL(r.m_width),
                        Gdiplus::REAL(r.m_height));
    }
    DrawBitmapToDC(buffer, dc, 0, 0);
}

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
    extent = wxSize(w - x + 1, h - y + 1);
    return true;
}

void CMiniMapWnd::NavigateTo(const wxPoint& client)
{
    wxPoint point;
    wxSize extent;
    if (!NavigationAt(client, point, extent))
        return;
    if (wxWindow* frame = wxGetTopLevelParent(this))
        wxQueueEvent(frame->GetEventHandler(), new CMiniMapNavigateEvent(point, extent));
}

void CMiniMapWnd::OnLeftDown(wxMouseEvent& event)
{
    if (m_image)
        NavigateTo(event.GetPosition());
}

void CMiniMapWnd::OnMotion(wxMouseEvent& event)
{
    if (event.Dragging() && event.LeftIsDown()) {
        NavigateTo(event.GetPosition());
        return;
    }
    event.Skip();
}

void CMiniMapWnd::OnSize(wxSizeEvent& event)
{
    if (wxWindow* frame = wxGetTopLevelParent(this))
        if (frame != this)
            wxQueueEvent(frame->GetEventHandler(), new wxCommandEvent(MiniMapUpdateEvent, 0));
    event.Skip();
}
