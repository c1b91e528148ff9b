// The mouse wheel over the map: by the modifiers held it scrolls, zooms
// about the cursor, or steps a setting of the tool in use (a feature's
// scale and rotation, a fixed shape size, a light's radius and angle, or
// the fractal variant of the drawing in progress). A changed tool setting is
// shown in the tool's option bar through ToolChangedEvent.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureToolSettings.h"
#include "view/MapWindow.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "records/ToolTable.h"
#include "view/ViewHost.h"
#include "view/ViewZoom.h"

#include <algorithm>

using Gdiplus::PointF;

namespace {

constexpr double kAngleStep = 5.0;
constexpr double kFixedSizeStep = 10.0;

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

void CQLMView::RedrawInProgressItem(CItem* item, const PointF& p)
{
    if (item)
        m_redraw.Invalidate(item->GetDrawnBounds(true));
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, p);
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
            Commands().Zoom().StepZoom(p, up);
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
    const int tool = GetViewContext().ToolId;
    CToolSettings* settings = m_mainFrame ? m_mainFrame->GetToolSettings(tool) : nullptr;
    const double sign = up ? 1.0 : -1.0;
    if (tool == TOOL_FEATURE) {
        const auto* feature = dynamic_cast<CFeatureToolSettings*>(settings);
        if (GetDefaultProperties(int(ItemType::Feature)) && !(feature && feature->PlacesAlongPath())) {
            if (!ChangeDefaultProperties(int(ItemType::Feature), [up](CItemProperties& r) { r.StepSizeByWheel(up); }))
                return;
            PostToolChanged(tool, wxString());
            TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, p);
            return;
        }
    } else if (HasSizeFields(tool) && settings && settings->FixedSize) {
        const int width = int(settings->FixedWidth + sign * kFixedSizeStep);
        const int height = int(settings->FixedHeight + sign * kFixedSizeStep);
        const bool changed = width != settings->FixedWidth || height != settings->FixedHeight;
        settings->FixedWidth = width;
        settings->FixedHeight = height;
        if (!changed)
            return;
        CItem* item = GetInProgressItem(GetToolItemType(ToolId(tool)));
        if (item)
            item->ApplyToolSettings(*settings);
        PostToolChanged(tool, "1");
        RedrawInProgressItem(item, p);
        return;
    } else if (tool == TOOL_LIGHT_SOURCE) {
        if (!ChangeDefaultProperties(int(ItemType::LightSource), [up](CItemProperties& r) { r.StepSizeByWheel(up); }))
            return;
        CItem* light = GetInProgressItem(int(ItemType::LightSource));
        if (light)
            light->ApplyProperties(GetDefaultProperties(int(ItemType::LightSource)));
        PostToolChanged(tool, wxString());
        RedrawInProgressItem(light, p);
        return;
    }
    StepDrawingFractalVariant(up ? 2 : 0);
}

void CQLMView::StepToolAngleByWheel(bool up, const PointF& p)
{
    const int tool = GetViewContext().ToolId;
    const double step = up ? kAngleStep : -kAngleStep;
    if (tool == TOOL_FEATURE) {
        CItem* feature = GetInProgressItem(int(ItemType::Feature));
        if (!feature)
            return;
        const double old = feature->GetAngle();
        feature->SetAngle(old + step);
        if (feature->GetAngle() == old)
            return;
        PostToolChanged(tool, wxString());
        TriggerScreenUpdate(DRAW_FEATURE_PREVIEW, nullptr, p);
    } else if (tool == TOOL_LIGHT_SOURCE) {
        if (!ChangeDefaultProperties(int(ItemType::LightSource), [step](CItemProperties& r) { r.TurnByWheel(step); }))
            return;
        CItem* light = GetInProgressItem(int(ItemType::LightSource));
        if (light)
            light->ApplyProperties(GetDefaultProperties(int(ItemType::LightSource)));
        PostToolChanged(tool, wxString());
        RedrawInProgressItem(light, p);
    }
}
