// The mouse input of the map view (the wheel is QLMViewWheel.cpp's, the keys
// QLMViewKeys.cpp's, the release QLMViewRelease.cpp's): each handler
// converts the canvas point to map coordinates, refreshes the view context,
// snaps the point and dispatches on the current tool to the tools'
// routines. Scrolling by pixels lives here too. A double click ends the
// drawing of a pen tool, as a right click does, and with the Select or
// Transform tool opens the link under the pointer.
//
// Snapping, the first rule that applies:
//   press, release and right release: the grid while grid snapping is
//   active for the tool (the snap mode picks grid lines or cell centres,
//   Control bypasses), the cell centre for the link tool and the feature
//   tool when it places features one by one, else the guidelines;
//   hover: the grid by snap mode for the drawing tools, else the guidelines;
//   drag: the drawing tools snap by themselves; the transform tool snaps
//   the moved selection (its grabbed point, its centre or its edges).
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/building/BuildingToolSettings.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "items/stairs/StairsToolSettings.h"
#include "map/MapGrid.h"
#include "document/MapRuler.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/log.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <climits>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kUnset(-1, -1);

// The canvas position of the previous mouse move: one pair for the whole
// program, set by the first move ever handled.
wxPoint g_previousDevice;
bool g_havePreviousDevice = false;

bool IsPanning(const CViewContext& c)
{
    return c.SpaceDown || c.HandMode;
}

bool IsDrawingTool(int tool)
{
    return tool >= TOOL_LANDMASS && tool <= TOOL_WINDROSE;
}

// The records' own fields, with the defaults of a tool that has none.
int PlacementOf(const CToolSettings* s)
{
    const auto* feature = dynamic_cast<const CFeatureToolSettings*>(s);
    return feature ? feature->Placement : CFeatureToolSettings::kSingle;
}

int LabelTypeOf(const CToolSettings* s)
{
    const auto* label = dynamic_cast<const CLabelToolSettings*>(s);
    return label ? label->LabelType : CLabelToolSettings::kHorizontal;
}

int StairsKindOf(const CToolSettings* s)
{
    const auto* stairs = dynamic_cast<const CStairsToolSettings*>(s);
    return stairs ? stairs->StairsKind : CStairsToolSettings::kSegment;
}

bool IsOneClickBuilding(const CToolSettings* s)
{
    const auto* building = dynamic_cast<const CBuildingToolSettings*>(s);
    return building && building->IsPlacedByOneClick();
}

bool IsFixedShape(const CToolSettings* s)
{
    return s && s->PenType == CToolSettings::kPenDragShape && s->FixedSize;
}

bool HasExtent(const RectF& r)
{
    return r.Width != 0 && r.Height != 0;
}

// The ids of the item's selection: its own when selected, and those of its
// selected children.
std::vector<int> SelectedIdsOf(CItem* item)
{
    std::vector<int> ids;
    if (item->IsSelected())
        ids.push_back(item->GetId());
    std::vector<CItem*> children;
    item->CollectChildren(children);
    for (CItem* child : children)
        if (child->IsSelected())
            ids.push_back(child->GetId());
    return ids;
}

// The snapping that the area tools with "Snap to Edge" apply around a press
// or a hover: the point and the item's last point are pushed past the map
// edge; when both moved the pen draws a straight line (unless freehand)
// until Restore puts the remembered pen back.
class CEdgePush {
public:
    CEdgePush(CQLMView& view, CItem* item, CToolSettings* settings, PointF& p, const wxSize& map)
        : m_item(item), m_settings(settings), m_pen(settings ? settings->PenType : kNoPenType)
    {
        if (!settings || !settings->SnapToEdge)
            return;
        bool lastMoved = false;
        bool pointMoved = false;
        const PointF last = item ? item->GetLastPoint() : kUnset;
        view.PushPastMapEdge(last, map.x, map.y, &lastMoved);
        p = view.PushPastMapEdge(p, map.x, map.y, &pointMoved);
        m_both = lastMoved && pointMoved;
        if (m_both && settings->PenType != CToolSettings::kPenFreehand)
            settings->PenType = CToolSettings::kPenLine;
    }
    // The pen type before the push.
    int GetPen() const { return m_pen; }
    void Restore()
    {
        if (!m_both)
            return;
        m_settings->PenType = m_pen;
        if (m_item)
            m_item->ApplyToolSettings(*m_settings);
    }

private:
    CItem* m_item;
    CToolSettings* m_settings;
    int m_pen;
    bool m_both = false;
};

}  // namespace

// ---- preprocessing and snapping --------------------------------------------------------------

void CQLMView::UpdateKeyState(const wxMouseEvent& event)
{
    CViewContext& context = GetViewContext();
    context.ShiftDown = event.ShiftDown();
    context.ControlDown = event.ControlDown();
    context.AltDown = event.AltDown();
    // The keyboard state is read from the X server; elsewhere the canvas's
    // key events tell the space bar's state.
    context.SpaceDown = wxGetDisplayInfo().type == wxDisplayX11 ? wxGetKeyState(WXK_SPACE) : m_spaceKeyDown;
}

PointF CQLMView::PointerToMap(const wxPoint& position)
{
    GetViewContext().Scale = GetContentScale();
    return DeviceToMap(PointF(Gdiplus::REAL(position.x), Gdiplus::REAL(position.y)));
}

PointF CQLMView::SnapToGridByMode(const PointF& p, int mode)
{
    if (!m_doc || !m_doc->GetGrid().IsShown() || (mode != SNAP_EDGE && mode != SNAP_CENTER))
        return p;
    // A short-lived grid object with the document's settings.
    CMapGrid grid;
    static_cast<CGridSettings&>(grid) = m_doc->GetGrid().GetSettings();
    const wxSize map = GetMapSettings().Size;
    const bool bypass = GetViewContext().ControlDown;
    return mode == SNAP_EDGE ? grid.SnapToGrid(p, map, bypass) : grid.SnapToCellCenter(p, map, bypass);
}

PointF CQLMView::TakePress(const wxMouseEvent& event)
{
    const PointF p = PointerToMap(event.GetPosition());
    GetViewContext().DownPoint = p;
    // A press ends any run of edits that fold into one undo step.
    if (m_doc)
        m_doc->SetLastEditKind(0);
    UpdateKeyState(event);
    return p;
}

bool CQLMView::IsGridSnapActive()
{
    if ((m_snapMode != SNAP_EDGE && m_snapMode != SNAP_CENTER) || !m_doc || !m_doc->GetGrid().IsShown())
        return false;
    const CViewContext& context = GetViewContext();
    if (context.ToolKind != 1)
        return false;
    const int tool = context.ToolId;
    if (tool == TOOL_LINK || tool == TOOL_WALL_TOWER || tool == TOOL_OPENING)
        return false;
    CToolSettings* settings = m_mainFrame ? m_mainFrame->GetToolSettings(tool) : nullptr;
    if (tool == TOOL_LABEL)
        return LabelTypeOf(settings) == CLabelToolSettings::kCustomPath;
    if (tool == TOOL_FEATURE)
        return PlacementOf(settings) == CFeatureToolSettings::kFillPath;
    return true;
}

bool CQLMView::IsAngleSnapActive(int penType)
{
    if (penType != CToolSettings::kPenBezier && penType != CToolSettings::kPenLine)
        return false;
    return (m_mainFrame && m_mainFrame->GetAngleSnap()) || GetViewContext().ShiftDown;
}

PointF CQLMView::SnapPressPoint(const PointF& p)
{
    if (IsGridSnapActive())
        return SnapToGridByMode(p, m_snapMode);
    const int tool = GetViewContext().ToolId;
    CToolSettings* settings = m_mainFrame ? m_mainFrame->GetToolSettings(tool) : nullptr;
    const bool placesOneByOne =
        tool == TOOL_LINK || (tool == TOOL_FEATURE && PlacementOf(settings) != CFeatureToolSettings::kFillPath);
    if (placesOneByOne && m_doc && m_doc->GetGrid().IsShown() && (m_snapMode == SNAP_EDGE || m_snapMode == SNAP_CENTER))
        return SnapToGridByMode(p, SNAP_CENTER);
    if (m_doc && !m_doc->GetGuidelines().empty()) {
        PointF snapped;
        SnapToGuidelines(snapped, p);
        return snapped;
    }
    return p;
}

PointF CQLMView::SnapHoverPoint(const PointF& p, bool cellCentre)
{
    if (m_doc && m_doc->GetGrid().IsShown() && (m_snapMode == SNAP_EDGE || m_snapMode == SNAP_CENTER))
        return SnapToGridByMode(p, cellCentre ? SNAP_CENTER : m_snapMode);
    if (m_doc && !m_doc->GetGuidelines().empty()) {
        PointF snapped;
        SnapToGuidelines(snapped, p);
        return snapped;
    }
    return p;
}

void CQLMView::FinishAndRestartTool(bool cellCentre)
{
    const CViewContext context = GetViewContext();
    FinishDrawing(context.ToolId, context.ToolKind, true, false, cellCentre);
    DeselectAll(true, false, nullptr);
    if (m_mainFrame)
        PostToMainFrame(ToolChangedEvent, context.ToolId, context.ToolKind);
}

// ---- the left press ----------------------------------------------------------------------------

void CQLMView::OnLButtonDown(wxMouseEvent& event)
{
    CViewContext& context = GetViewContext();
    context.LeftDown = true;
    PointF p = SnapPressPoint(TakePress(event));

    const int tool = context.ToolId;
    if (context.ToolKind == 1 && !IsPanning(context)) {
        // A press where the hover found nothing to add to or subtract from
        // does nothing.
        if (m_actionHint.GetMode() != HINT_NONE)
            PressDrawingToolByTable(p);
    } else if (tool == TOOL_PAN || IsPanning(context)) {
        if (m_canvas && !m_canvas->HasCapture())
            m_canvas->CaptureMouse();
    } else {
        switch (tool) {
        case TOOL_BOX_SELECT:
            if (m_canvas && !m_canvas->HasCapture())
                m_canvas->CaptureMouse();
            m_redraw.InvalidateEverything();
            break;
        case TOOL_ZOOM:
            m_redraw.InvalidateEverything();
            break;
        case TOOL_SELECT:
        case TOOL_TRANSFORM: {
            const double zoom = GetZoom();
            const wxSize client = m_canvas ? m_canvas->GetClientSize() : wxSize();
            const PointF origin = GetCentringOffset(client, GetContentSize(zoom));
            const PointF device(Gdiplus::REAL(event.GetPosition().x), Gdiplus::REAL(event.GetPosition().y));
            const wxSize map = GetMapSettings().Size;
            const CMapRuler* ruler = GetRuler();
            if (ruler && ruler->IsShown() && CMapRuler::HitTest(zoom, context.Scale, map.x, map.y, origin, device)) {
                AddGuidelineFromRuler(device, origin);
            } else if (GrabGuidelineAt(p)) {
                if (m_canvas && !m_canvas->HasCapture())
                    m_canvas->CaptureMouse();
            } else if (tool == TOOL_SELECT || !HasNoOpeningsOrTowers()) {
                // Openings and wall towers stay on their walls: the
                // transform tool only selects while one is selected.
                SelectAtPoint(p);
            } else {
                BeginTransform(p);
            }
            break;
        }
        case TOOL_EDIT_SHAPE:
            OnEditShapeDown(p);
            break;
        case TOOL_MEASURE:
            MeasureToolDown(p);
            break;
        case TOOL_PARTITION:
            OnPartitionButtonDown(p);
            break;
        default:
            break;
        }
    }
    GetViewContext().DownPoint = p;
    event.Skip();
}

void CQLMView::PressDrawingToolByTable(PointF& p)
{
    const CViewContext& context = GetViewContext();
    const int tool = context.ToolId;
    CToolSettings* settings = m_mainFrame ? m_mainFrame->GetToolSettings(tool) : nullptr;
    CItem* item = GetInProgressItem(GetToolItemType(ToolId(tool)));
    const int pen = settings ? settings->PenType : kNoPenType;
    const wxSize map = GetMapSettings().Size;
    auto angle = [&](int penType) {
        if (item && IsAngleSnapActive(penType))
            p = SnapAngle(p, item->GetLastPoint());
    };

    switch (tool) {
    case TOOL_LANDMASS: {
        CEdgePush push(*this, item, settings, p, map);
        angle(push.GetPen());
        LandmassToolDown(p);
        push.Restore();
        break;
    }
    case TOOL_REGION:
    case TOOL_BOUNDARY:
    case TOOL_WATER:
    case TOOL_CAVE:
    case TOOL_ZONE:
    case TOOL_CONTOUR_REGION: {
        CEdgePush push(*this, item, settings, p, map);
        angle(push.GetPen());
        PressDrawingTool(p, item, settings);
        push.Restore();
        break;
    }
    case TOOL_RIVER:
        angle(pen);
        RiverToolDown(p);
        break;
    case TOOL_ROAD:
    case TOOL_TRAVEL_ROUTE:
    case TOOL_LINE:
    case TOOL_CORRIDOR:
    case TOOL_WALL:
    case TOOL_PATH:
    case TOOL_STREAM:
    case TOOL_RAILROAD:
    case TOOL_CITY_WALL:
    case TOOL_BRIDGE:
        angle(pen);
        PressDrawingTool(p, item, settings);
        break;
    case TOOL_CLOSED_AREA:
    case TOOL_STRUCTURE:
    case TOOL_POOL:
    case TOOL_SHAPE:
    case TOOL_PLOT:
    case TOOL_LIGHT_SOURCE:
        angle(pen);
        PressDrawingTool(p, item, settings);
        // A fixed-size shape is complete with its one click.
        if (IsFixedShape(settings))
            FinishAndRestartTool(false);
        break;
    case TOOL_BUILDING:
        PressDrawingTool(p, item, settings);
        if (IsOneClickBuilding(settings))
            FinishAndRestartTool(false);
        break;
    case TOOL_LABEL:
        if (LabelTypeOf(settings) == CLabelToolSettings::kCustomPath)
            angle(pen);
        OnLabelToolDown(p, context.ShiftDown);
        break;
    case TOOL_LINK:
        OnLinkToolDown(p);
        break;
    case TOOL_FEATURE:
        if (PlacementOf(settings) == CFeatureToolSettings::kAlongPath ||
            PlacementOf(settings) == CFeatureToolSettings::kFillPath)
            angle(pen);
        FeatureToolDown(p, item, settings);
        break;
    case TOOL_STAIRS:
        // Stairs along a path snap their angle whatever the pen.
        if (StairsKindOf(settings) == CStairsToolSettings::kSegment && item &&
            ((m_mainFrame && m_mainFrame->GetAngleSnap()) || context.ShiftDown))
            p = SnapAngle(p, item->GetLastPoint());
        StairsToolDown(p);
        break;
    case TOOL_OPENING:
        PressOpeningTool(p);
        break;
    case TOOL_WALL_TOWER:
        PressWallTowerTool(p);
        break;
    case TOOL_WINDROSE:
        PressWindroseTool(p);
        break;
    default:
        break;
    }
}

// ---- the mouse move ---------------------------------------------------------------------------

void CQLMView::OnMouseMove(wxMouseEvent& event)
{
    NotePointer(event.GetPosition());
    if (PanWithMiddleButton(event)) {
        event.Skip();
        return;
    }
    CViewContext& context = GetViewContext();
    const PointF raw = PointerToMap(event.GetPosition());
    if (event.GetEventType() != wxEVT_MOTION || !event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        // The button went up unheard (outside the window, its event lost):
        // the drag ends here as its release would.
        if (context.LeftDown) {
            UpdateKeyState(event);
            ReleaseLeftButton(raw);
        }
        context.LeftDown = false;
        context.Moving = false;
    }
    UpdateKeyState(event);
    const PointF downPoint = context.DownPoint;
    if (!g_havePreviousDevice) {
        g_previousDevice = event.GetPosition();
        g_havePreviousDevice = true;
    }
    PointF remembered = raw;

    if (context.LeftDown) {
        const int tool = context.ToolId;
        if (context.ToolKind == 1 && !IsPanning(context)) {
            // The drawing tools snap by themselves.
            if (!(raw.Equals(context.CursorPoint)))
                DragDrawingToolByTable(raw);
        } else if (raw.Equals(context.CursorPoint) && !(tool == TOOL_PAN || IsPanning(context))) {
            // A pan is the exception: the scroll of its last step brought
            // the point it left back under the pointer, so the same point
            // there is a move of the pointer all the same.
            if (tool == TOOL_EDIT_SHAPE)
                UpdateEditShapeCursor(raw);
        } else {
            PointF p = raw;
            if (tool == TOOL_TRANSFORM && !IsPanning(context)) {
                const PointF prev = DeviceToMap(
                    PointF(Gdiplus::REAL(g_previousDevice.x), Gdiplus::REAL(g_previousDevice.y)));
                bool adjusted = false;
                p = SnapMovedSelection(raw, prev, adjusted);
                if (adjusted)
                    remembered = p;
            } else if (m_doc && m_doc->GetGrid().IsShown() && m_snapMode == SNAP_EDGE) {
                p = SnapToGridByMode(raw, SNAP_EDGE);
            } else if (m_doc && m_doc->GetGrid().IsShown() && m_snapMode == SNAP_CENTER) {
                p = SnapToGridByMode(raw, SNAP_CENTER);
            } else if (m_doc && !m_doc->GetGuidelines().empty()) {
                SnapToGuidelines(p, raw);
            }
            DragEditingTool(p, raw);
        }
    } else {
        const int tool = context.ToolId;
        CToolSettings* settings = m_mainFrame ? m_mainFrame->GetToolSettings(tool) : nullptr;
        // The link and the features placed one by one go to cell centres in
        // either grid mode; the drawing tools follow the snap mode.
        PointF snapped = raw;
        if (IsDrawingTool(tool)) {
            const bool cell = tool == TOOL_LINK || (tool == TOOL_FEATURE && PlacementOf(settings) <= 4);
            snapped = SnapHoverPoint(raw, cell);
        }
        if (tool == TOOL_PAN || IsPanning(context))
            context.CursorId = 12;
        else if (IsDrawingTool(tool))
            HoverDrawingToolByTable(snapped);
        else
            HoverEditingTool(raw);
    }

    UpdateStatusReadout(raw, downPoint);
    ApplyCursor();
    g_previousDevice = event.GetPosition();
    GetViewContext().CursorPoint = remembered;
    event.Skip();
}

void CQLMView::DragDrawingToolByTable(const PointF& p)
{
    const CViewContext& context = GetViewContext();
    const int tool = context.ToolId;
    CToolSettings* settings = m_mainFrame ? m_mainFrame->GetToolSettings(tool) : nullptr;
    CItem* item = GetInProgressItem(GetToolItemType(ToolId(tool)));
    switch (tool) {
    case TOOL_LINK:
    case TOOL_OPENING:
    case TOOL_WINDROSE:
        break;
    case TOOL_LABEL: {
        auto* label = dynamic_cast<CLabelItem*>(item);
        if (!label)
            break;
        // A label that stands for an existing one (it has its cache) edits
        // its text; a new path label is being drawn.
        if (label->GetRenderCacheSlot())
            DragLabelCaret(p);
        else if (LabelTypeOf(settings) == CLabelToolSettings::kCustomPath && !label->IsPathFinished())
            DragDrawingTool(p, label, settings, context.ControlDown);
        break;
    }
    case TOOL_FEATURE:
        switch (PlacementOf(settings)) {
        case CFeatureToolSettings::kSingle:
            StampSingleMove(p);
            break;
        case CFeatureToolSettings::kTile:
            StampTileMove(p);
            break;
        case CFeatureToolSettings::kBrick:
            StampBrickMove(p);
            break;
        case CFeatureToolSettings::kScatter:
            StampScatterMove(p);
            break;
        default:
            if (item && settings && settings->PenType == CToolSettings::kPenBezier) {
                item->DragBezierHandle(p);
                m_redraw.Invalidate(item->GetDrawnBounds(true));
                TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
            }
            break;
        }
        break;
    case TOOL_STAIRS:
        if (StairsKindOf(settings) == CStairsToolSettings::kSegment) {
            DragDrawingTool(p, item, settings, context.ControlDown);
        } else if (item) {
            // Spiral and platform stairs are sized by the drag.
            item->BeginStroke(SnapHoverPoint(p, false));
            m_redraw.Invalidate(item->GetDrawnBounds(true));
            TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
        }
        break;
    default:
        DragDrawingTool(p, item, settings, context.ControlDown);
        break;
    }
}

void CQLMView::DragEditingTool(const PointF& p, const PointF& raw)
{
    CViewContext& context = GetViewContext();
    const int tool = context.ToolId;
    const int grabbed = m_gesture.GetGuideline();
    const bool guideline = m_doc && grabbed >= 0 && size_t(grabbed) < m_doc->GetGuidelines().size();
    if (tool == TOOL_PAN || IsPanning(context)) {
        PanByDrag(raw);
        return;
    }
    switch (tool) {
    case TOOL_TRANSFORM: {
        const bool continuing = context.Moving;
        context.Moving = true;
        if (guideline)
            DragGuideline(raw);
        else if (!(IsSelectionShapeEditable() && DragSelectedPoints(p, continuing)))
            DragTransform(p, continuing);
        break;
    }
    case TOOL_SELECT:
        // A drag with the select tool moves a grabbed guideline only.
        if (guideline)
            DragGuideline(raw);
        break;
    case TOOL_EDIT_SHAPE:
        if (IsSelectionShapeEditable() &&
            (context.PointsEditSettings.EditMode == POINT_EDIT_MOVE || context.ShiftDown)) {
            const bool continuing = context.Moving;
            context.Moving = true;
            DragSelectedPoints(p, continuing);
        }
        UpdateEditShapeCursor(p);
        break;
    case TOOL_BOX_SELECT:
        DragSelectBox(raw);
        break;
    case TOOL_ZOOM:
        DragSelectBox(raw);
        m_zoomSettings.SetBoxZoom(true);
        break;
    case TOOL_PARTITION:
        OnPartitionDrag(raw);
        break;
    default:
        break;
    }
}

PointF CQLMView::SnapMovedSelection(const PointF& p, const PointF& prev, bool& adjusted)
{
    adjusted = false;
    if (m_gesture.IsRotatingGroup() || !m_doc)
        return p;
    const bool useGrid = m_doc->GetGrid().IsShown() && (m_snapMode == SNAP_EDGE || m_snapMode == SNAP_CENTER);
    if (!useGrid && m_doc->GetGuidelines().empty())
        return p;
    const CViewContext& context = GetViewContext();
    const PointF cursor = context.CursorPoint;
    const PointF d(p.X - cursor.X, p.Y - cursor.Y);
    auto guidelines = [this](const PointF& q) {
        PointF snapped;
        SnapToGuidelines(snapped, q);
        return snapped;
    };
    auto snap = [&](const PointF& q) { return useGrid ? SnapToGridByMode(q, m_snapMode) : guidelines(q); };

    CItem* selected = GetSelectedItem();
    if (selected && selected->HasGrabbedPoint())
        return snap(p);
    if (selected && !HasMultipleSelection()) {
        const int type = selected->GetType();
        if (type == int(ItemType::DoorWindow) || type == int(ItemType::WallTower))
            return p;
        const bool singleFeature = type == int(ItemType::Feature) &&
                                   static_cast<CFeatureItem*>(selected)->GetType() == CFeatureItem::FEATURE_SINGLE;
        if (singleFeature || type == int(ItemType::Link) || type == int(ItemType::Windrose)) {
            // The centre goes to a cell centre in either grid mode.
            const RectF b = selected->GetBounds(false);
            const PointF centre(b.X + b.Width / 2 + d.X, b.Y + b.Height / 2 + d.Y);
            const PointF to = useGrid ? SnapToGridByMode(centre, SNAP_CENTER) : guidelines(centre);
            adjusted = true;
            // The step moves on by what the centre needs to land there.
            return PointF(p.X + (to.X - centre.X), p.Y + (to.Y - centre.Y));
        }
    }
    // The selection's edges: on a grid only a rectangular one.
    if (useGrid && m_doc->GetGrid().GetSettings().Type != GRID_RECTANGLE)
        return p;
    const RectF b = GetSelectionBounds(true);
    const PointF tl(b.X + d.X, b.Y + d.Y);
    const PointF br(b.X + b.Width + d.X, b.Y + b.Height + d.Y);
    const PointF stl = snap(tl);
    const PointF sbr = snap(br);
    const bool byDistance = useGrid && m_snapMode == SNAP_CENTER;
    bool right = false;
    switch (m_gesture.GetHandle()) {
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
        right = byDistance ? std::fabs(tl.X - stl.X) > std::fabs(sbr.X - br.X) : p.X - prev.X > 0;
        break;
    }
    bool bottom = false;
    switch (m_gesture.GetHandle()) {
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
    const Gdiplus::REAL dy = bottom ? sbr.Y - br.Y : stl.Y - tl.Y;
    return PointF(p.X + dx, p.Y + dy);
}

void CQLMView::HoverEditingTool(const PointF& p)
{
    CViewContext& context = GetViewContext();
    switch (context.ToolId) {
    case TOOL_SELECT:
        RefreshHoverOutline(p, true);
        context.CursorId = 0;
        break;
    case TOOL_BOX_SELECT:
        context.CursorId = 0;
        break;
    case TOOL_TRANSFORM:
        if (HasMultipleSelection() && !HasNoOpeningsOrTowers()) {
            context.CursorId = 0;
        } else {
            UpdateTransformHover(p);
            RefreshHoverOutline(p, !HasMultipleSelection());
        }
        break;
    case TOOL_EDIT_SHAPE:
        UpdateEditShapeCursor(p);
        break;
    case TOOL_ZOOM:
        context.CursorId = 11;
        break;
    case TOOL_MEASURE:
        MeasureToolHover(p);
        break;
    case TOOL_PARTITION:
        PartitionToolHover(p);
        break;
    default:
        break;
    }
}

void CQLMView::HoverDrawingToolByTable(const PointF& snapped)
{
    CViewContext& context = GetViewContext();
    const int tool = context.ToolId;
    const int itemType = GetToolItemType(ToolId(tool));
    CToolSettings* settings = m_mainFrame ? m_mainFrame->GetToolSettings(tool) : nullptr;
    CItem* item = GetInProgressItem(itemType);
    CItemProperties* properties = GetDefaultProperties(itemType);
    const int pen = settings ? settings->PenType : kNoPenType;
    const bool angleAlways = (m_mainFrame && m_mainFrame->GetAngleSnap()) || context.ShiftDown;
    PointF p = snapped;
    auto angle = [&](int penType) {
        if (item && IsAngleSnapActive(penType))
            p = SnapAngle(p, item->GetLastPoint());
    };
    // The pen tools' hover shows the cross, or no entry where a click
    // would add to or subtract from nothing.
    auto hover = [&](CItem* target) {
        HoverDrawingTool(p, target, settings, properties);
        GetViewContext().CursorId = m_actionHint.GetMode() == HINT_NONE ? 19 : 10;
    };

    switch (tool) {
    case TOOL_LANDMASS:
    case TOOL_REGION:
    case TOOL_BOUNDARY:
    case TOOL_WATER:
    case TOOL_CAVE:
    case TOOL_ZONE:
    case TOOL_CONTOUR_REGION: {
        CEdgePush push(*this, item, settings, p, GetMapSettings().Size);
        angle(push.GetPen());
        hover(item);
        push.Restore();
        break;
    }
    case TOOL_RIVER:
        if (IsFixedShape(settings)) {
            HoverFixedSizeShape(p, item, settings, properties);
        } else {
            angle(pen);
            context.CursorId = 10;
            RiverToolHover(p);
        }
        break;
    case TOOL_ROAD:
    case TOOL_CLOSED_AREA:
    case TOOL_STRUCTURE:
    case TOOL_WALL:
    case TOOL_POOL:
    case TOOL_PATH:
    case TOOL_STREAM:
    case TOOL_SHAPE:
    case TOOL_RAILROAD:
    case TOOL_PLOT:
    case TOOL_CITY_WALL:
    case TOOL_LIGHT_SOURCE:
        if (IsFixedShape(settings)) {
            HoverFixedSizeShape(p, item, settings, properties);
        } else {
            angle(pen);
            hover(item);
        }
        break;
    case TOOL_TRAVEL_ROUTE:
    case TOOL_LINE:
    case TOOL_CORRIDOR:
        angle(pen);
        hover(item);
        break;
    case TOOL_BRIDGE:
        if (item && angleAlways)
            p = SnapAngle(p, item->GetLastPoint());
        hover(item);
        break;
    case TOOL_BUILDING:
        if (IsFixedShape(settings))
            HoverFixedSizeShape(p, item, settings, properties);
        else
            hover(item);
        break;
    case TOOL_STAIRS:
        if (item && angleAlways && StairsKindOf(settings) == CStairsToolSettings::kSegment)
            p = SnapAngle(p, item->GetLastPoint());
        hover(item);
        break;
    case TOOL_LABEL:
        if (LabelTypeOf(settings) == CLabelToolSettings::kCustomPath)
            angle(pen);
        context.CursorId = 10;
        LabelToolHover(p);
        break;
    case TOOL_LINK:
        LinkToolHover(p);
        break;
    case TOOL_FEATURE:
        if (PlacementOf(settings) == CFeatureToolSettings::kAlongPath ||
            PlacementOf(settings) == CFeatureToolSettings::kFillPath)
            angle(pen);
        HoverFeatureTool(p, item);
        break;
    case TOOL_OPENING:
        OpeningToolHover(p);
        break;
    case TOOL_WALL_TOWER:
        WallTowerToolHover(p);
        break;
    case TOOL_WINDROSE: {
        // The windrose previews with a plain record: only its position
        // matters.
        CToolSettings plain;
        HoverFixedSizeShape(p, item, &plain, properties);
        if (item)
            item->BeginStroke(p);
        break;
    }
    default:
        break;
    }
}

void CQLMView::RefreshHoverOutline(const PointF& p, bool clear)
{
    const RectF rect = UpdateHoverOutline(p);
    if (HasExtent(rect)) {
        m_redraw.Invalidate(rect);
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
        return;
    }
    if (!clear)
        return;
    if (const std::optional<RectF> old = m_actionHint.TakeOutlineBounds()) {
        m_redraw.Invalidate(*old);
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
    }
}

void CQLMView::ScrollBy(int dx, int dy)
{
    if (!m_canvas)
        return;
    int ux = 1;
    int uy = 1;
    m_canvas->GetScrollPixelsPerUnit(&ux, &uy);
    int sx = 0;
    int sy = 0;
    m_canvas->GetViewStart(&sx, &sy);
    // In 64 bits: a step toward a far item may reach the int range.
    const auto target = [](int start, int delta, int unit) {
        return int(std::clamp(static_cast<long long>(start) + delta / std::max(1, unit), 0LL, static_cast<long long>(INT_MAX)));
    };
    m_canvas->Scroll(target(sx, dx, ux), target(sy, dy, uy));
    if (auto* label = dynamic_cast<CLabelItem*>(GetInProgressItem(int(ItemType::Label))); label && label->IsPlaced())
        StartCaretBlink(true);
    const CViewContext& context = GetViewContext();
    // A drawing in progress follows the pointer at once (its rubber band
    // ends under it again); the hover this feeds may not feed another.
    static bool feeding = false;
    if (IsDrawingInProgress() && !IsPanning(context) && !feeding) {
        wxMouseEvent motion = MotionAtPointer();
        feeding = true;
        OnMouseMove(motion);
        feeding = false;
        PostToMainFrame(MiniMapUpdateEvent);
    } else {
        TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kUnset);
    }
}

// ---- the double click ---------------------------------------------------------------------------

void CQLMView::OnLButtonDblClk(wxMouseEvent& event)
{
    const CViewContext& context = GetViewContext();
    if (m_doc && context.ToolKind == 0 && (context.ToolId == TOOL_SELECT || context.ToolId == TOOL_TRANSFORM)) {
        OpenLinkAt(DeviceToMap(PointF(Gdiplus::REAL(event.GetX()), Gdiplus::REAL(event.GetY()))));
    } else if (context.ToolKind == 1 && !IsPanning(context) && GetCurrentPenType() != kNoPenType &&
               IsDrawingInProgress()) {
        // The press before it has put its point down: a line or outline
        // drawn with a pen ends there, as it does on a right click.
        ReleaseCanvasCapture();
        FinishAndRestartTool(true);
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
    }
    event.Skip();
}

// ---- the right button and the context menu ----------------------------------------------------

void CQLMView::OnRButtonDown(wxMouseEvent& event)
{
    wxLogDebug("-----OnRButtonDown-----");
    CViewContext& context = GetViewContext();
    context.RightDown = true;
    const PointF p = TakePress(event);

    const int tool = context.ToolId;
    const bool selects = tool == TOOL_BOX_SELECT || tool == TOOL_SELECT || tool == TOOL_TRANSFORM;
    if (DocVars() && selects && !context.ControlDown && context.ToolKind == 0 && !HasActiveDrawing()) {
        const auto& items = DocVars()->GetItems();
        const CViewContext copy(GetViewContext());
        CItem* hit = nullptr;
        bool othersSelected = false;
        for (size_t i = items.size(); i-- > 1;) {
            CItem* item = items[i].get();
            if (!item)
                continue;
            if (!hit && item->IsShown() && item->HitTest(p, CViewContext(copy)))
                hit = item;
            else if (item->HasSelectedChildren())
                othersSelected = true;
        }
        CLandmassItem* base = items.empty() ? nullptr : Top(0);
        int childType = 0;
        if (base && base->FindChildAt(p, copy, &childType, false))
            hit = base;
        if (!hit) {
            DeselectAll(true, false, nullptr);
        } else {
            const bool hitSelected = hit->IsSelected() || hit->HasSelectedChildren();
            if (!hitSelected || othersSelected)
                DeselectAll(false, false, nullptr);
            if (tool != TOOL_BOX_SELECT) {
                const std::vector<int> before = SelectedIdsOf(hit);
                hit->SetSelected(true, p, CViewContext(copy));
                if (hit->IsGrouped()) {
                    if (hit->HasSelectedChildren())
                        DeselectAll(true, true, hit);
                    else
                        SelectGroup(hit->GetGroupId(), true);
                } else if (hit == base && hit->HasSelectedChildren()) {
                    CItem* last = hit->GetLastSelectedChild();
                    if (last && last->IsGrouped())
                        SelectGroup(last->GetGroupId(), true);
                    else if (before != SelectedIdsOf(hit))
                        DeselectAll(true, true, hit);
                } else if (hit->HasSelectedChildren() && base && base->HasSelectedChildren()) {
                    DeselectAll(true, true, hit);
                }
            }
            // The map itself is never left selected by a right click.
            std::vector<int> ids;
            const CItemProperties* shown = hit == base ? hit->GetSelectionProperties(ids) : nullptr;
            if (shown && shown->GetItemType() == ItemType::Landmass)
                DeselectAll(true, false, nullptr);
            GetViewContext().CursorId = 0;
            if (tool == TOOL_TRANSFORM && HasMultipleSelection()) {
                ResetSelectionBox(GetSelectionBounds(false));
                m_selectionAngle = 0;
            }
        }
    }
    PostSelectionChanged(0);
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kUnset);
    event.Skip();
}

void CQLMView::OnRButtonUp(wxMouseEvent& event)
{
    CViewContext& context = GetViewContext();
    UpdateKeyState(event);
    context.RightDown = false;
    if (m_doc)
        m_doc->SetLastEditKind(0);
    const PointF raw = PointerToMap(event.GetPosition());
    PointF p = raw;
    if (IsGridSnapActive())
        p = SnapToGridByMode(raw, m_snapMode);
    else if (m_doc && !m_doc->GetGuidelines().empty())
        SnapToGuidelines(p, raw);

    if (context.ToolId == TOOL_ZOOM)
        StepZoom(p, false);
    // The finishing request comes back once the release is handled.
    if (m_canvas && !HasSelection() && HasActiveDrawing())
        m_canvas->GetEventHandler()->AddPendingEvent(CRightClickFinishEvent(p));
    m_gesture.LetGoGuideline();
    event.Skip();
}

void CQLMView::OnRightClickFinish(wxCommandEvent& event)
{
    const auto* finish = dynamic_cast<CRightClickFinishEvent*>(&event);
    const PointF p = finish ? finish->GetPoint() : kUnset;
    const CViewContext context = GetViewContext();
    const int tool = context.ToolId;
    CToolSettings* settings = m_mainFrame ? m_mainFrame->GetToolSettings(tool) : nullptr;

    auto* label = dynamic_cast<CLabelItem*>(GetInProgressItem(int(ItemType::Label)));
    if (tool == TOOL_LABEL && LabelTypeOf(settings) == CLabelToolSettings::kCustomPath && label &&
        !label->IsPathFinished()) {
        // A path of two points or more is ready for its text.
        if (label->GetPointCount() < 2) {
            label->Reset();
        } else {
            label->SetPathFinished(true);
            StartCaretBlink(true);
        }
        m_redraw.Invalidate(label->GetSelectionBoxRect());
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
        return;
    }
    if (tool == TOOL_FEATURE && (PlacementOf(settings) == CFeatureToolSettings::kAlongPath ||
                                 PlacementOf(settings) == CFeatureToolSettings::kFillPath)) {
        RestartCurrentTool();
        return;
    }
    if (tool == TOOL_ZOOM) {
        StepZoom(p, false);
        return;
    }
    FinishDrawing(tool, context.ToolKind, true, false, true);
    DeselectAll(true, false, nullptr);
    if (m_mainFrame)
        PostToMainFrame(ToolChangedEvent, tool, context.ToolKind);
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
}

void CQLMView::OnContextMenu(wxContextMenuEvent& event)
{
    if (!m_mainFrame || !m_canvas)
        return;
    const int tool = GetViewContext().ToolId;
    wxMenu* menu = nullptr;
    if ((tool == TOOL_SELECT || tool == TOOL_TRANSFORM) && IsMouseOverGuideline())
        menu = m_mainFrame->BuildGuidelineContextMenu();
    else if (!HasActiveDrawing() && tool != TOOL_ZOOM && tool != TOOL_PARTITION)
        menu = m_mainFrame->BuildMapContextMenu();
    if (!menu)
        return;
    const wxPoint screen = event.GetPosition();
    const wxPoint at = screen == wxDefaultPosition ? wxDefaultPosition : m_canvas->ScreenToClient(screen);
    m_canvas->PopupMenu(menu, at);
    GetViewContext().RightDown = false;
    delete menu;
}

