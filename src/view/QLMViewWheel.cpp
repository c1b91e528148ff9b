// The mouse wheel over the map: by the modifiers held it scrolls, zooms
// about the cursor, or has the chosen tool step what it places (a
// feature's scale and rotation, a fixed shape size, a light's radius and
// angle, or the fractal variant of the drawing in progress). A changed tool
// setting is shown in the tool's option bar through ToolChangedEvent.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "view/MapWindow.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewZoom.h"
#include "view/tools/ViewTools.h"
#include "view/tools/ViewTool.h"


using Gdiplus::PointF;

namespace {

constexpr double kAngleStep = 5.0;

}  // namespace

void CQLMView::PostToolChanged(int tool, const wxString& text)
{
    if (!m_mainFrame)
        return;
    wxCommandEvent event(ToolChangedEvent, 0);
    event.SetInt(tool);
    event.SetExtraLong(1);
    event.SetString(text);
    PostEventToMainFrame(event);
}

int CQLMView::WheelScrollPixels(const wxMouseEvent& event) const
{
    const int step = m_canvas ? m_canvas->GetWheelIncrement() : 0;
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    return int(static_cast<long long>(event.GetWheelRotation()) * step / delta);
}

void CQLMView::OnMouseWheel(wxMouseEvent& event)
{
    const bool control = event.ControlDown();
    const bool shift = event.ShiftDown();
    const bool alt = event.AltDown();
    // Without modifiers a notch scrolls by the canvas's wheel step ("Scroll
    // Rate", in pixels): up and left for a positive turn of the vertical
    // wheel, right for one of the horizontal wheel.
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL) {
        if (control || shift || alt)
            event.Skip();
        else if (const int pixels = WheelScrollPixels(event))
            ScrollBy(pixels, 0);
        return;
    }
    const bool up = event.GetWheelRotation() > 0;
    const PointF p = DeviceToMap(PointF(Gdiplus::REAL(event.GetX()), Gdiplus::REAL(event.GetY())));
    if (!control && !shift && !alt) {
        if (const int pixels = WheelScrollPixels(event))
            ScrollBy(0, -pixels);
    } else if (control && !shift && !alt) {
        if (event.GetWheelRotation() != 0)
            Commands().Zoom().StepZoomAtPointer(p, PointF(Gdiplus::REAL(event.GetX()), Gdiplus::REAL(event.GetY())),
                                                up);
        PostToMainFrame(ZoomChangedEvent);
    } else if (control && shift && !alt) {
        if (m_canvas) {
            wxMouseEvent sideways(event);
            sideways.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
            m_canvas->HandleOnMouseWheel(sideways);
        }
    } else if (shift && !control && !alt) {
        StepToolSizeByWheel(up, p);
    } else if (alt && !control && !shift) {
        StepToolAngleByWheel(up, p);
    }
}

void CQLMView::StepToolSizeByWheel(bool up, const PointF& p)
{
    m_tools->Chosen().StepSizeByWheel(up, p);
}

void CQLMView::StepToolAngleByWheel(bool up, const PointF& p)
{
    m_tools->Chosen().TurnByWheel(up ? kAngleStep : -kAngleStep, p);
}
