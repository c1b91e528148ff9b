// A picture of the whole map fitted into the window with a rectangle on it:
// the area of the map that a dialog is about to use (the export area, a new
// map cut from the current one). Dragging inside the rectangle moves it,
// dragging a corner or an edge handle resizes it; the area never leaves the
// map and a drag never makes it narrower or lower than 500 map pixels (or
// the map's side, when that is smaller).
//
// After every motion with the left button held it queues on itself a
// wxEVT_BUTTON command event with its own id, which travels up to the host.
// The host answers by reading GetArea and handing it straight back with
// SetArea, which redraws; it calls SetArea after each change of its own as
// well. Only X, Y, Width and Height of the area are read and written; the
// other fields are carried through.
#pragma once

#include "render/SelectionBox.h"
#include "ui/FittedPicture.h"
#include "ui/MapArea.h"
#include "view/GdiCanvas.h"

class CMapAreaPreviewStatic : public CGdiCanvas {
public:
    // The least side a drag leaves the area, map pixels.
    static constexpr int kMinSide = 500;

    CMapAreaPreviewStatic(wxWindow* parent, wxWindowID id = 9000, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = 0);
    ~CMapAreaPreviewStatic() override;

    // The picture of the whole map (not owned; drawn whole over the map's
    // place, so it may be a smaller copy) and the map's size in pixels. It
    // does not redraw: the host calls SetArea next.
    void SetMapImage(Gdiplus::Bitmap* image, const wxSize& mapSize);
    // Copies the whole record and redraws.
    void SetArea(const CMapArea& area);
    CMapArea GetArea() const { return m_area; }

    // Window pixels per map pixel in the current client area (0 without a
    // map size), and the area's rectangle in window pixels.
    double GetDisplayScale() const;
    Gdiplus::RectF GetAreaRect() const;
    // The handle under the mouse or being dragged (CSelectionBox codes,
    // HANDLE_NONE for none).
    int GetActiveHandle() const { return m_handle; }

    // Everything a paint shows, drawn into graphics over a client area of
    // that size.
    void Render(Gdiplus::Graphics& graphics, const wxSize& client);

protected:
    void OnDrawGdi(Gdiplus::Graphics& graphics, const wxRect& update) override;

private:
    void OnEraseBackground(wxEraseEvent&) {}
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    // The box of the area in the client area of that size.
    void BuildBox(const wxSize& client);
    // The handle under p and whether p lies inside the rectangle.
    int HitTest(const Gdiplus::PointF& p, bool& inside);
    void Resize(const Gdiplus::PointF& mouse, const Gdiplus::PointF& last, double scale);
    void ClampToMap();
    void EndDrag();

    CFittedPicture m_picture;
    CMapArea m_area;
    wxSize m_mapSize{0, 0};
    CSelectionBox m_box;
    double m_scale = 1.0;
    int m_handle = CSelectionBox::HANDLE_NONE;
    Gdiplus::PointF m_last{-1.0f, -1.0f};
    bool m_moving = false;
};
