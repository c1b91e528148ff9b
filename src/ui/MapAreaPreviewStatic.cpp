/*
 * Draws a fitted map picture with a selection rectangle and turns mouse drags into changes of
 * m_area, which is kept in map pixels. Painting and hit testing both rebuild m_box from m_area and
 * the client size, so the box never has to be kept in step elsewhere. A press fixes m_handle and
 * m_moving, each motion applies the step since m_last, and release or loss of the capture ends the
 * drag. A motion does not redraw; the picture changes when the host hands the area back through
 * SetArea.
 */
#include "ui/MapAreaPreviewStatic.h"

#include <wx/cursor.h>
#include <wx/panel.h>

#include <algorithm>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::REAL;

namespace {

// The cursor of a handle code; HANDLE_NONE gives the move cursor inside the
// rectangle and the arrow elsewhere.
wxStockCursor HandleCursor(int handle, bool inside)
{
    switch (handle) {
    case CSelectionBox::HANDLE_TOP_LEFT:
    case CSelectionBox::HANDLE_BOTTOM_RIGHT: return wxCURSOR_SIZENWSE;
    case CSelectionBox::HANDLE_TOP:
    case CSelectionBox::HANDLE_BOTTOM: return wxCURSOR_SIZENS;
    case CSelectionBox::HANDLE_TOP_RIGHT:
    case CSelectionBox::HANDLE_BOTTOM_LEFT: return wxCURSOR_SIZENESW;
    case CSelectionBox::HANDLE_LEFT:
    case CSelectionBox::HANDLE_RIGHT: return wxCURSOR_SIZEWE;
    default: return inside ? wxCURSOR_SIZING : wxCURSOR_ARROW;
    }
}

bool IsLeftSide(int h)
{
    return h == CSelectionBox::HANDLE_TOP_LEFT || h == CSelectionBox::HANDLE_LEFT ||
           h == CSelectionBox::HANDLE_BOTTOM_LEFT;
}
bool IsRightSide(int h)
{
    return h == CSelectionBox::HANDLE_TOP_RIGHT || h == CSelectionBox::HANDLE_RIGHT ||
           h == CSelectionBox::HANDLE_BOTTOM_RIGHT;
}
bool IsTopSide(int h)
{
    return h == CSelectionBox::HANDLE_TOP_LEFT || h == CSelectionBox::HANDLE_TOP ||
           h == CSelectionBox::HANDLE_TOP_RIGHT;
}
bool IsBottomSide(int h)
{
    return h == CSelectionBox::HANDLE_BOTTOM_LEFT || h == CSelectionBox::HANDLE_BOTTOM ||
           h == CSelectionBox::HANDLE_BOTTOM_RIGHT;
}

// The handle across the vertical axis (left and right swapped), and across
// the horizontal one.
int MirrorX(int h)
{
    // Indexed by the handle code, so the table depends on the numeric order of the CSelectionBox
    // codes. Codes 1, 6 and 8 map to themselves, while 0 and 2, 3 and 4, 5 and 7 change places.
    static const int kMirror[9] = {2, 1, 0, 4, 3, 7, 6, 5, 8};
    return kMirror[std::clamp(h, 0, 8)];
}
int MirrorY(int h)
{
    static const int kMirror[9] = {5, 6, 7, 3, 4, 0, 1, 2, 8};
    return kMirror[std::clamp(h, 0, 8)];
}

// One side resized by a growth g (positive grows). far keeps the opposite
// edge where it is (a left or top handle), else the position stays.
void ResizeSide(int& pos, int& side, double g, int mapSide, int minSide, bool far)
{
    const int before = side;
    const double grown = side * (g + 1.0);
    if (g > 0) {
        if (far) {
            // Growth stops at 0 while the opposite edge holds. With pos 100, side 1000 and g 0.25
            // the side would need 250 more to the left, so it becomes 1100 and pos 0; with pos 400
            // it becomes 1250 and pos 150. Either way pos + side is unchanged.
            if (pos - (grown - before) < 0) {
                side = pos + before;
                pos = 0;
            } else {
                side = int(grown);
                // Moves by the truncated side rather than by grown, so rounding cannot shift the
                // opposite edge.
                pos -= side - before;
            }
        } else {
            // With pos 400, side 1000 and g 0.25 on a map side of 1600 the end would be 1650, so
            // the side is cut to 1200.
            side = pos + grown > mapSide ? mapSide - pos : int(grown);
        }
    } else if (g < 0) {
        // A g of -1 or less makes grown zero or negative; the side then lands on minSide and never
        // turns inside out.
        side = grown > minSide ? int(grown) : minSide;
        if (far)
            pos -= side - before;
    }
}

}  // namespace

CMapAreaPreviewStatic::CMapAreaPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : CGdiCanvas(parent, id, pos, size, style, wxString::FromAscii(wxPanelNameStr))
{
    m_box.ShowRotateHandle = false;
    Bind(wxEVT_ERASE_BACKGROUND, &CMapAreaPreviewStatic::OnEraseBackground, this);
    Bind(wxEVT_LEFT_DOWN, &CMapAreaPreviewStatic::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CMapAreaPreviewStatic::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CMapAreaPreviewStatic::OnMotion, this);
    Bind(wxEVT_ENTER_WINDOW, &CMapAreaPreviewStatic::OnEnterWindow, this);
    Bind(wxEVT_LEAVE_WINDOW, &CMapAreaPreviewStatic::OnLeaveWindow, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CMapAreaPreviewStatic::OnCaptureLost, this);
}

CMapAreaPreviewStatic::~CMapAreaPreviewStatic()
{
    // wxWidgets must not be left with the capture on a destroyed window.
    if (HasCapture())
        ReleaseMouse();
}

void CMapAreaPreviewStatic::SetMapImage(Gdiplus::Bitmap* image, const wxSize& mapSize)
{
    m_mapSize = mapSize;
    m_picture.SetSource(image, mapSize);
}

void CMapAreaPreviewStatic::SetArea(const CMapArea& area)
{
    m_area = area;
    Refresh(false);
}

double CMapAreaPreviewStatic::GetDisplayScale() const
{
    return FitPicture(GetClientSize(), m_mapSize).scale;
}

Gdiplus::RectF CMapAreaPreviewStatic::GetAreaRect() const
{
    const FittedPlacement placement = FitPicture(GetClientSize(), m_mapSize);
    const double s = placement.scale;
    // Map pixels times the scale plus the picture's offset: with scale 0.1 and a placement at X
    // 20, an area X of 500 lands at 70.
    return Gdiplus::RectF(REAL(m_area.GetX() * s + placement.rect.X), REAL(m_area.GetY() * s + placement.rect.Y),
                          REAL(m_area.GetWidth() * s), REAL(m_area.GetHeight() * s));
}

void CMapAreaPreviewStatic::BuildBox(const wxSize& client)
{
    const FittedPlacement placement = FitPicture(client, m_mapSize);
    if (placement.IsEmpty()) {
        m_box.SetValid(false);
        return;
    }
    m_scale = placement.scale;
    const Gdiplus::RectF r = GetAreaRect();
    const PointF centre(REAL(r.Width * 0.5 + r.X), REAL(r.Height * 0.5 + r.Y));
    m_box.SetRects(centre, r, r, 0.0);
}

int CMapAreaPreviewStatic::HitTest(const PointF& p, bool& inside)
{
    BuildBox(GetClientSize());
    inside = false;
    if (!m_box.IsValid())
        return CSelectionBox::HANDLE_NONE;
    // The handles are sized in window units, which the screen's scale
    // already enlarges.
    inside = m_box.ContainsPoint(p, 0.0);
    return m_box.HitTestHandle(p, 0.0, 1.0, 1.0);
}

void CMapAreaPreviewStatic::Render(Gdiplus::Graphics& graphics, const wxSize& client)
{
    if (!m_picture.GetPicture() || FitPicture(client, m_mapSize).IsEmpty())
        return;
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    // The erase handler does nothing, so this fill is what covers the margins beside the fitted
    // picture.
    graphics.FillRectangle(&white, 0.0f, 0.0f, REAL(client.x), REAL(client.y));
    m_picture.Draw(graphics, client, DevicePixels());
    BuildBox(client);
    if (!m_box.IsValid())
        return;
    const Gdiplus::RectF r = GetAreaRect();
    const PointF centre(REAL(r.Width * 0.5 + r.X), REAL(r.Height * 0.5 + r.Y));
    // The eight segments between the handles, the handle squares and the
    // centre mark; no rotate handle.
    m_box.DrawHandles(&graphics, centre, false, true, false, 1.0, 0.0, 1.0, false, false);
}

void CMapAreaPreviewStatic::OnDrawGdi(Gdiplus::Graphics& graphics, const wxRect&)
{
    Render(graphics, GetClientSize());
}

void CMapAreaPreviewStatic::OnLeftDown(wxMouseEvent& event)
{
    // The capture keeps the motions and the release coming when the mouse leaves the window in
    // mid-drag.
    if (!HasCapture())
        CaptureMouse();
    const PointF p(REAL(event.GetX()), REAL(event.GetY()));
    if (m_last.X == -1.0f && m_last.Y == -1.0f)
        m_last = p;
    bool inside = false;
    m_handle = HitTest(p, inside);
    // Can be set together with a handle; OnMotion then resizes, since it moves the area only for
    // HANDLE_NONE.
    m_moving = inside;
}

void CMapAreaPreviewStatic::EndDrag()
{
    m_handle = CSelectionBox::HANDLE_NONE;
    m_moving = false;
}

void CMapAreaPreviewStatic::OnLeftUp(wxMouseEvent&)
{
    EndDrag();
    if (HasCapture())
        ReleaseMouse();
}

void CMapAreaPreviewStatic::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone here, so there is nothing to release, unlike in OnLeftUp.
    EndDrag();
}

void CMapAreaPreviewStatic::OnEnterWindow(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}

void CMapAreaPreviewStatic::OnLeaveWindow(wxMouseEvent& event)
{
    // With the position forgotten, the next motion counts as a step of zero instead of a jump from
    // the point where the mouse left.
    m_last = PointF(-1.0f, -1.0f);
    event.Skip();
}

void CMapAreaPreviewStatic::Resize(const PointF& mouse, const PointF& last, double scale)
{
    // The window sides turn a mouse step into a share of the side. An area 600 wide at scale 0.5
    // is 300 on screen, so 75 to the right on a right handle gives gx 0.25 and a width of 750. A
    // zero side keeps its growth at 0, which avoids a division by zero.
    const float wd = float(m_area.GetWidth() * scale), hd = float(m_area.GetHeight() * scale);
    const int h = m_handle;
    double gx = 0, gy = 0;
    if (wd > 0) {
        if (IsLeftSide(h))
            gx = (last.X - mouse.X) / double(wd);
        else if (IsRightSide(h))
            gx = (mouse.X - last.X) / double(wd);
    }
    if (hd > 0) {
        if (IsTopSide(h))
            gy = (last.Y - mouse.Y) / double(hd);
        else if (IsBottomSide(h))
            gy = (mouse.Y - last.Y) / double(hd);
    }
    // A growth of -1 or less: the mouse crossed the opposite side in one
    // step, and the handle is now on that side.
    if (gx <= -1)
        m_handle = MirrorX(m_handle);
    if (gy <= -1)
        m_handle = MirrorY(m_handle);
    const int minWidth = std::min(kMinSide, m_mapSize.x), minHeight = std::min(kMinSide, m_mapSize.y);
    int x = m_area.GetX(), y = m_area.GetY(), w = m_area.GetWidth(), ht = m_area.GetHeight();
    // Reads m_handle again instead of h, because mirroring may just have changed which edge holds
    // still.
    if (IsLeftSide(m_handle) || IsRightSide(m_handle))
        ResizeSide(x, w, gx, m_mapSize.x, minWidth, IsLeftSide(m_handle));
    if (IsTopSide(m_handle) || IsBottomSide(m_handle))
        ResizeSide(y, ht, gy, m_mapSize.y, minHeight, IsTopSide(m_handle));
    m_area.SetX(x);
    m_area.SetY(y);
    m_area.SetWidth(w);
    m_area.SetHeight(ht);
}

void CMapAreaPreviewStatic::ClampToMap()
{
    const auto clamp = [](int pos, int side, int mapSide) {
        if (pos < 0)
            return 0;
        // With a map side of 2000 and a side of 800, pos 1500 becomes 1200. Only the position
        // changes; a side longer than the map ends up at 0.
        if (pos > mapSide - side)
            return std::max(0, mapSide - side);
        return pos;
    };
    m_area.SetX(clamp(m_area.GetX(), m_area.GetWidth(), m_mapSize.x));
    m_area.SetY(clamp(m_area.GetY(), m_area.GetHeight(), m_mapSize.y));
}

void CMapAreaPreviewStatic::OnMotion(wxMouseEvent& event)
{
    const PointF mouse(REAL(event.GetX()), REAL(event.GetY()));
    bool inside = false;
    const int hit = HitTest(mouse, inside);
    const bool anyButton = event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown() ||
                           event.Aux1IsDown() || event.Aux2IsDown();
    // While a button is down the handle from the press stays, even when the mouse slips off it.
    if (!anyButton)
        m_handle = hit;
    SetCursor(wxCursor(HandleCursor(m_handle, inside)));
    if (!event.LeftIsDown()) {
        event.Skip();
        m_last = mouse;
        return;
    }
    const PointF last = m_last.X == -1.0f && m_last.Y == -1.0f ? mouse : m_last;
    const double scale = GetDisplayScale();
    if (scale > 0) {
        if (m_handle == CSelectionBox::HANDLE_NONE) {
            if (m_moving) {
                const float dx = mouse.X - last.X, dy = mouse.Y - last.Y;
                // The window step divided by the scale gives map pixels: 3 units at scale 0.25
                // move the area by 12.
                m_area.SetX(int(m_area.GetX() + dx / scale));
                m_area.SetY(int(m_area.GetY() + dy / scale));
            }
        } else {
            Resize(mouse, last, scale);
        }
        ClampToMap();
    }
    wxCommandEvent* notice = new wxCommandEvent(wxEVT_BUTTON, GetId());
    notice->SetEventObject(this);
    // QueueEvent takes ownership of the heap event and delivers it after this handler has
    // returned, so the host reads the finished area.
    GetEventHandler()->QueueEvent(notice);
    m_last = mouse;
}
