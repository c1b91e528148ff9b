/*
 * Turns the pointer events of the select, edit-shape, partition, measure, zoom and pan tools into
 * calls on the view's services. SnapDrag works out the map point of a drag step, and DragTo acts
 * on that point or on the raw pointer, whichever the tool follows. The tools hold little state
 * themselves: the grabbed handle and guideline are read from the gesture record, and the Moving
 * flag of the view context tells the first step of a drag from the later ones. Settings records
 * arrive through TakeSettings, which ignores a record of another tool's kind.
 */
#include "view/tools/EditingTools.h"

#include "document/AtlavantDoc.h"
#include "document/MapRuler.h"
#include "items/base/ViewContext.h"
#include "map/GuidelineItem.h"
#include "map/MapGrid.h"
#include "map/MapSettings.h"
#include "records/ItemTypes.h"
#include "view/MapWindow.h"
#include "view/RedrawQueue.h"
#include "view/ViewEvents.h"
#include "view/ViewGesture.h"
#include "view/ViewHost.h"
#include "view/ViewZoom.h"
#include "view/tools/PlacementTools.h"
#include "view/tools/ViewTools.h"

#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

// ---- the band and the guidelines ----------------------------------------------------------------

void CEditingTool::DragSelectBox(const PointF& point) const
{
    // Shared by box select and the zoom tool. The band's far corner is not stored here; it travels
    // with the redraw request.
    Context().CursorId = 0;
    m_services.TriggerScreenUpdate(DRAW_BOX_SELECT, nullptr, point);
}

void CEditingTool::DragGuideline(const PointF& point) const
{
    // The grabbed guideline is an index into the document's list, so it is checked against the
    // list's present size at every step. The negative test has to come before the cast to size_t,
    // which would turn -1 into a huge number.
    const int grabbed = Gesture().GetGuideline();
    CAtlavantDoc* doc = Doc();
    if (!doc || grabbed < 0 || size_t(grabbed) >= doc->GetGuidelines().size())
        return;
    CGuidelineItem& guideline = doc->GetGuidelines()[size_t(grabbed)];
    // A vertical guideline takes only X and a horizontal one only Y: a drag to (120, 45) puts the
    // first at 120 and the second at 45.
    const bool vertical = guideline.GetOrientation();
    guideline.SetPlacement(vertical, vertical ? point.X : point.Y);
    m_services.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kNoPoint);
}

// ---- the select tools ----------------------------------------------------------------------------

void CSelectTool::Press(PointF& p, const wxMouseEvent& event)
{
    // Box mode leaves before the ruler and guideline tests, so a band can start on top of either
    // without grabbing it.
    if (m_mode == Mode::Box) {
        CaptureMouse();
        Redraw().InvalidateEverything();
        return;
    }
    const double zoom = GetZoom();
    const PointF origin = m_services.GetCentringOffset();
    // The ruler is tested with the event's window position, guidelines and items with the map
    // point p. The order of the branches decides who gets a press where they overlap: ruler,
    // guideline, then items.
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

// Looks at where the selection would be after this step and returns p shifted by the correction
// that place needs. A shown grid in a snapping mode wins over the guidelines; with neither, or
// while a group is being turned, p comes back unchanged.
PointF CSelectTool::SnapMovedSelection(const PointF& p, const PointF& prev, bool& adjusted) const
{
    adjusted = false;
    CAtlavantDoc* doc = Doc();
    if (Gesture().IsRotatingGroup() || !doc)
        return p;
    const int mode = SnapMode();
    const bool useGrid = doc->GetGrid().IsShown() && (mode == SNAP_EDGE || mode == SNAP_CENTER);
    if (!useGrid && doc->GetGuidelines().empty())
        return p;
    const CViewContext& context = Context();
    const PointF cursor = context.CursorPoint;
    // The step still to be made. The bounds read below are those before the step, so d is added to
    // get the place to be snapped.
    const PointF d(p.X - cursor.X, p.Y - cursor.Y);
    auto guidelines = [this](const PointF& q) {
        PointF snapped;
        m_services.SnapToGuidelines(snapped, q);
        return snapped;
    };
    auto snap = [&](const PointF& q) { return useGrid ? m_services.SnapToGridByMode(q, mode) : guidelines(q); };

    CItem* selected = m_services.GetSelectedItem();
    // A grabbed point sits under the pointer, so the pointer itself is snapped. adjusted stays
    // false here, and SnapDrag then leaves the remembered point alone.
    if (selected && selected->HasGrabbedPoint())
        return snap(p);
    if (selected && !m_services.HasMultipleSelection()) {
        if (IsHostedType(selected->GetType()))
            return p;
        if (selected->SnapsCentreWhenMoved()) {
            // The centre goes to a cell centre in either grid mode.
            const RectF b = selected->GetBounds(false);
            // With bounds from X 10, 20 wide, and a step of 3 the centre would come to 23. If it
            // snaps to 25 and the pointer is at 53, the result is 55: the step grows from 3 to 5
            // and the centre lands on 25.
            const PointF centre(b.X + b.Width / 2 + d.X, b.Y + b.Height / 2 + d.Y);
            const PointF to = useGrid ? m_services.SnapToGridByMode(centre, SNAP_CENTER) : guidelines(centre);
            adjusted = true;
            // The step moves on by what the centre needs to land there.
            return PointF(p.X + (to.X - centre.X), p.Y + (to.Y - centre.Y));
        }
    }
    // The selection's edges: on a grid only a rectangular one.
    if (useGrid && doc->GetGrid().GetSettings().Type != GRID_RECTANGLE)
        return p;
    const RectF b = m_services.GetSelectionBounds(true);
    const PointF tl(b.X + d.X, b.Y + d.Y);
    const PointF br(b.X + b.Width + d.X, b.Y + b.Height + d.Y);
    const PointF stl = snap(tl);
    const PointF sbr = snap(br);
    const bool byDistance = useGrid && mode == SNAP_CENTER;
    bool right = false;
    // A grabbed handle on the right or left side fixes which edge is snapped. The other values,
    // such as 1 and 6, name no side on this axis and fall to the default, which chooses.
    switch (Gesture().GetHandle()) {
    case 2:
    case 4:
    case 7:
        right = true;
        break;
    case 0:
    case 3:
    case 5:
        right = false;
        break;
    default:
        // In the centre grid mode the edge nearer to its snapped place wins: if the left edge is 6
        // away and the right one 2, the right edge is used. Otherwise the leading edge of the
        // movement wins. A tie or no movement gives the left edge.
        right = byDistance ? std::fabs(tl.X - stl.X) > std::fabs(sbr.X - br.X) : p.X - prev.X > 0;
        break;
    }
    bool bottom = false;
    // The same choice for the vertical axis, where 3 and 4 are the handles without a side.
    switch (Gesture().GetHandle()) {
    case 0:
    case 1:
    case 2:
        bottom = false;
        break;
    case 5:
    case 6:
    case 7:
        bottom = true;
        break;
    default:
        bottom = byDistance ? std::fabs(tl.Y - stl.Y) > std::fabs(sbr.Y - br.Y) : p.Y - prev.Y > 0;
        break;
    }
    adjusted = true;
    // The step moves on by what the deciding edge needs to land on its
    // snapped place (with nothing in reach, by the pointer's own step).
    const Gdiplus::REAL dx = right ? sbr.X - br.X : stl.X - tl.X;
    // Each axis is settled alone, so the selection can land by its right edge and its top edge in
    // one step.
    const Gdiplus::REAL dy = bottom ? sbr.Y - br.Y : stl.Y - tl.Y;
    return PointF(p.X + dx, p.Y + dy);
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
    const PointF p = SnapMovedSelection(raw, previous, adjusted);
    // Written only when the centre or the edges snapped, so the next step is measured from the
    // corrected point.
    if (adjusted)
        remembered = p;
    return p;
}

void CSelectTool::DragTo(const PointF& p, const PointF& raw)
{
    CViewContext& context = Context();
    switch (m_mode) {
    case Mode::Transform: {
        // Read before the flag is set: the first step of a drag passes false and the later ones
        // true, which is how the callees know a drag has begun.
        const bool continuing = context.Moving;
        context.Moving = true;
        if (HoldsGuideline())
            DragGuideline(raw);
        else if (!(m_services.IsSelectionShapeEditable() && m_services.GetTools().EditShape().DragSelectedPoints(p, continuing)))
            m_services.DragTransform(p, continuing);
        break;
    }
    case Mode::Select:
        // A drag with the select tool moves a grabbed guideline only.
        if (HoldsGuideline())
            DragGuideline(raw);
        break;
    case Mode::Box:
        DragSelectBox(raw);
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
        // With several items selected, an opening or tower among them turns off the handle cursors
        // and the hover outline.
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
    // The guideline index decides how the gesture ends; -1 means the press grabbed none and the
    // selection gets the release.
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
    // Points move only in the Move mode or with Shift held; in the other modes a drag just keeps
    // the cursor up to date.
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
    // The cut follows the raw pointer while it is dragged, but its press and release take the
    // point p.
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
    DragSelectBox(raw);
    // Marks the gesture as a band, so that the release zooms to it.
    m_services.Zoom().GetZoomToolSettings().SetBoxZoom(true);
}

void CZoomTool::Hover(const PointF&)
{
    Context().CursorId = 11;
}

void CZoomTool::Release(const PointF& p, const PointF&)
{
    // A click zooms in as a box too small to fit does, by the tool's step
    // from the zoom the view has: through the step table a zoom between
    // its steps (as Fit To Screen leaves) only rose to the next one, 30 %
    // to 33 %, while the same click a pixel off the press rose to 50 %.
    const bool zoomIn = !Context().ControlDown;
    // Set before StepZoom, which has to find the flag in place. Zooming out leaves it as it is.
    if (zoomIn)
        m_services.Zoom().GetZoomToolSettings().SetBoxZoom(true);
    m_services.Zoom().StepZoom(p, zoomIn);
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
    // The raw point goes back unsnapped, so the map scrolls smoothly whatever the grid.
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
    // The second argument is true for the transform tool alone, the one whose angle and size act
    // on the selection.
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
    // Hands out the view's own record and not a copy, so changes made through the pointer take
    // effect at once.
    return &m_services.Zoom().GetZoomToolSettings();
}
