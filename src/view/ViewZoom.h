// The view's zoom: the table of zoom steps, the zoom commands and the zoom
// box, the pinch gesture and the ruler toggle.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CZoomToolSettings;

class CViewZoom : public CViewPart {
public:
    // Binds the part's commands on the view.
    explicit CViewZoom(CQLMView& view);

    // A pinch on the canvas zooms about the map point where it started, from
    // the zoom it started at, held within 0.05 and 20.
    void OnGestureZoom(wxZoomGestureEvent& event);
    // The pinch step itself: start tells a gesture's first event, at the
    // window point position.
    void ZoomByGesture(bool start, const wxPoint& position, double factor);
    // The zoom steps of Zoom In, Zoom Out and the wheel, increasing.
    static constexpr int kZoomStepCount = 54;
    static const double kZoomSteps[kZoomStepCount];
    // The table step after zoom (zoomIn) or before it: a zoom between two
    // steps goes to its neighbour that way; the ends stay; a zoom above the
    // table stays.
    static double NextZoomStep(double zoom, bool zoomIn);
    // The map point at the middle of the visible client area.
    Gdiplus::PointF GetVisibleCenter() const;
    static Gdiplus::PointF VisibleCenterOf(const wxSize& client, const wxPoint& origin, const wxPoint& scroll,
                                           double zoom);
    // After the zoom changed: the virtual size follows, the canvas scrolls
    // c (map units) to its middle as far as the map reaches past the window,
    // everything is repainted in drawMode and the main frame hears of it.
    void RecenterAfterZoom(Gdiplus::PointF c, int drawMode);
    // One table step about point (zoom in with a dragged zoom box: to the
    // box), flagged as zooming while it runs.
    void StepZoom(const Gdiplus::PointF& point, bool zoomIn);
    // One table step that keeps point (map units) under the window point
    // device (Control and the wheel); with a dragged zoom box pending, as
    // StepZoom.
    void StepZoomAtPointer(const Gdiplus::PointF& point, const Gdiplus::PointF& device, bool zoomIn);
    // Zooms to the box from the context's press point to point and returns
    // the point to centre on; a box of at most 20 units each way raises the
    // zoom to the next quarter (below 1) or half. A zoom that would be 0 or
    // below is not taken.
    Gdiplus::PointF ZoomToBox(const Gdiplus::PointF& point);
    // The zoom rounded to thousandths, centred on point; a zoom that rounds
    // to 0 or below changes nothing.
    void ZoomAboutPoint(const Gdiplus::PointF& point, double zoom);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnZoomTo(wxCommandEvent& event);
    void OnActualPixels(wxCommandEvent& event);
    // The whole map in the window; a client of 2 pixels or less changes
    // nothing.
    void OnFitToScreen(wxCommandEvent& event);
    void OnToggleRuler(wxCommandEvent& event);
    void OnUpdateRuler(wxUpdateUIEvent& event);
    // Adopts the zoom tool's record, the zoom included: a new zoom keeps the
    // map point in the middle of the window there (RecenterAfterZoom).
    void SetZoomToolSettings(const CZoomToolSettings& settings);
    // The zoom tool's record as the view keeps it (the zoom in it).
    CZoomToolSettings& GetZoomToolSettings() const;
};
