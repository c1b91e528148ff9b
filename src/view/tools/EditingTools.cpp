#include "view/tools/EditingTools.h"

#include "document/AtlavantDoc.h"
#include "document/MapRuler.h"
#include "items/base/ViewContext.h"
#include "map/MapSettings.h"
#include "view/MapWindow.h"
#include "view/RedrawQueue.h"
#include "view/ViewGesture.h"
#include "view/ViewHost.h"
#include "view/ViewZoom.h"
#include "view/tools/PlacementTools.h"
#include "view/tools/ViewTools.h"

using Gdiplus::PointF;

// ---- the select tools ----------------------------------------------------------------------------

void CSelectTool::Press(PointF& p, const wxMouseEvent& event)
{
    if (m_mode == Mode::Box) {
        CaptureMouse();
        Redraw().InvalidateEverything();
        return;
    }
    const double zoom = GetZoom();
    const PointF origin = m_services.GetCentringOffset();
    const PointF device(Gdiplus::REAL(event.GetPosition().x), Gdiplus::REAL(event.GetPosition().y));
    const wxSize map = GetMapSettings().Size;
    const CMapRuler* ruler = GetRuler();
    if (ruler && ruler->IsShown() && CMapRuler::HitTest(zoom, Context().Scale, map.x, map.y, origin, device)) {
        m_services.AddGuidelineFromRuler(device, origin);
    } else if (m_services.GrabGuidelineAt(p)) {
        CaptureMouse();
    } else if (m_mode == Mode::Select || !m_services.HasNoOpeningsOrTowers()) {
        // Openings and wall towers stay on their walls: the transform tool
        // only selects while one is selected.
        m_services.SelectAtPoint(p);
    } else {
        m_services.BeginTransform(p);
    }
}

bool CSelectTool::HoldsGuideline() const
{
    const int grabbed = Gesture().GetGuideline();
    return Doc() && grabbed >= 0 && size_t(grabbed) < Doc()->GetGuidelines().size();
}

PointF CSelectTool::SnapDrag(const PointF& raw, const PointF& previous, PointF& remembered)
{
    if (m_mode != Mode::Transform)
        return CEditingTool::SnapDrag(raw, previous, remembered);
    bool adjusted = false;
    const PointF p = m_services.SnapMovedSelection(raw, previous, adjusted);
    if (adjusted)
        remembered = p;
    return p;
}

void CSelectTool::DragTo(const PointF& p, const PointF& raw)
{
    CViewContext& context = Context();
    switch (m_mode) {
    case Mode::Transform: {
        const bool continuing = context.Moving;
        context.Moving = true;
        if (HoldsGuideline())
            m_services.DragGuideline(raw);
        else if (!(m_services.IsSelectionShapeEditable() && m_services.GetTools().EditShape().DragSelectedPoints(p, continuing)))
            m_services.DragTransform(p, continuing);
        break;
    }
    case Mode::Select:
        // A drag with the select tool moves a grabbed guideline only.
        if (HoldsGuideline())
            m_services.DragGuideline(raw);
        break;
    case Mode::Box:
        m_services.DragSelectBox(raw);
        break;
    }
}

void CSelectTool::Hover(const PointF& raw)
{
    CViewContext& context = Context();
    switch (m_mode) {
    case Mode::Select:
        m_services.RefreshHoverOutline(raw, true);
        context.CursorId = 0;
        break;
    case Mode::Box:
        context.CursorId = 0;
        break;
    case Mode::Transform:
        if (m_services.HasMultipleSelection() && !m_services.HasNoOpeningsOrTowers()) {
            context.CursorId = 0;
        } else {
            m_services.UpdateTransformHover(raw);
            m_services.RefreshHoverOutline(raw, !m_services.HasMultipleSelection());
        }
        break;
    }
}

void CSelectTool::Release(const PointF& p, const PointF& raw)
{
    if (Gesture().GetGuideline() == -1)
        m_services.OnSelectToolUp(p);
    else
        m_services.DropGuideline(raw);
}

void CSelectTool::DoubleClick(const PointF& p)
{
    if (m_mode != Mode::Box && Doc())
        m_services.GetTools().Link().OpenLinkAt(p);
}

// ---- edit shape ------------------------------------------------------------------------------------

void CEditShapeTool::Press(PointF& p, const wxMouseEvent&)
{
    OnEditShapeDown(p);
}

void CEditShapeTool::DragInPlace(const PointF& raw)
{
    UpdateEditShapeCursor(raw);
}

void CEditShapeTool::DragTo(const PointF& p, const PointF&)
{
    CViewContext& context = Context();
    if (m_services.IsSelectionShapeEditable() &&
        (context.PointsEditSettings.EditMode == POINT_EDIT_MOVE || context.ShiftDown)) {
        const bool continuing = context.Moving;
        context.Moving = true;
        DragSelectedPoints(p, continuing);
    }
    UpdateEditShapeCursor(p);
}

void CEditShapeTool::Hover(const PointF& raw)
{
    UpdateEditShapeCursor(raw);
}

void CEditShapeTool::Release(const PointF& p, const PointF&)
{
    OnEditShapeUp(p);
}

// ---- partition -------------------------------------------------------------------------------------

void CPartitionTool::Press(PointF& p, const wxMouseEvent&)
{
    OnPartitionButtonDown(p);
}

void CPartitionTool::DragTo(const PointF&, const PointF& raw)
{
    OnPartitionDrag(raw);
}

void CPartitionTool::Hover(const PointF& raw)
{
    PartitionToolHover(raw);
}

void CPartitionTool::Release(const PointF& p, const PointF&)
{
    OnPartitionButtonUp(p);
}

// ---- measure ---------------------------------------------------------------------------------------

void CMeasureTool::Press(PointF& p, const wxMouseEvent&)
{
    MeasureToolDown(p);
}

void CMeasureTool::Hover(const PointF& raw)
{
    MeasureToolHover(raw);
}

// ---- zoom ------------------------------------------------------------------------------------------

void CZoomTool::Press(PointF&, const wxMouseEvent&)
{
    Redraw().InvalidateEverything();
}

void CZoomTool::DragTo(const PointF&, const PointF& raw)
{
    m_services.DragSelectBox(raw);
    m_services.Zoom().GetZoomToolSettings().SetBoxZoom(true);
}

void CZoomTool::Hover(const PointF&)
{
    Context().CursorId = 11;
}

void CZoomTool::Release(const PointF& p, const PointF&)
{
    m_services.Zoom().StepZoom(p, !Context().ControlDown);
}

void CZoomTool::RightRelease(const PointF& p)
{
    m_services.Zoom().StepZoom(p, false);
}

void CZoomTool::Finish(const PointF& p)
{
    m_services.Zoom().StepZoom(p, false);
}

// ---- pan -------------------------------------------------------------------------------------------

void CPanTool::Press(PointF&, const wxMouseEvent&)
{
    CaptureMouse();
}

PointF CPanTool::Drag(const PointF& raw, const PointF&)
{
    m_services.PanByDrag(raw);
    return raw;
}

void CPanTool::Hover(const PointF&)
{
    Context().CursorId = 12;
}

void CPanTool::Release(const PointF& p, const PointF&)
{
    m_services.OnPanUp(p);
}

void CSelectTool::TakeSettings(ToolId, const CToolSettings& settings)
{
    if (const auto* selection = dynamic_cast<const CSelectionToolSettings*>(&settings))
        m_services.ApplySelectionToolSettings(*selection, m_mode == Mode::Transform);
}

void CZoomTool::TakeSettings(ToolId, const CToolSettings& settings)
{
    if (const auto* zoom = dynamic_cast<const CZoomToolSettings*>(&settings))
        m_services.Zoom().SetZoomToolSettings(*zoom);
}

CToolSettings* CSelectTool::ShownSettings(ToolId) const
{
    return Host() ? &Host()->GetSelectionToolSettings() : nullptr;
}

CToolSettings* CZoomTool::ShownSettings(ToolId) const
{
    return &m_services.Zoom().GetZoomToolSettings();
}
