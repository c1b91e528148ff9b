#include "view/tools/DrawingTool.h"

#include "document/AtlavantDoc.h"
#include "items/building/BuildingToolSettings.h"
#include "items/stairs/StairsToolSettings.h"
#include "view/ActionHint.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/RedrawQueue.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using Gdiplus::PointF;

namespace {

const PointF kUnset(-1, -1);

// The records' own fields, with the defaults of a tool that has none.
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

void CDrawingTool::SnapAngleOfPen(PointF& p, CItem* item, int pen) const
{
    if (item && m_view.IsAngleSnapActive(pen))
        p = m_view.SnapAngle(p, item->GetLastPoint());
}

void CDrawingTool::Press(PointF& p, const wxMouseEvent&)
{
    if (Hint().GetMode() != HINT_NONE)
        PressAt(p);
}

PointF CDrawingTool::Drag(const PointF& raw, const PointF&)
{
    if (!raw.Equals(Context().CursorPoint))
        DragAt(raw);
    return raw;
}

void CDrawingTool::Hover(const PointF& raw)
{
    HoverAt(m_view.SnapHoverPoint(raw, false));
}

void CDrawingTool::Release(const PointF& p, const PointF&)
{
    const CViewContext& context = Context();
    const int tool = context.ToolId;
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = m_view.GetInProgressItem(GetToolItemType(ToolId(tool)));
    switch (tool) {
    case TOOL_LANDMASS:
        m_view.LandmassButtonUp(p);
        break;
    case TOOL_RIVER:
        m_view.RiverButtonUp(p);
        break;
    case TOOL_STAIRS:
        m_view.StairsButtonUp(p);
        break;
    case TOOL_BUILDING:
        // The release of a building ends its drag unless the press already
        // placed it.
        if (!IsOneClickBuilding(settings))
            m_view.ReleaseDrawingTool(p, item, settings);
        break;
    default:
        if (tool > TOOL_LANDMASS && tool < TOOL_NONE)
            m_view.ReleaseDrawingTool(p, item, settings);
        break;
    }
}

void CDrawingTool::DoubleClick(const PointF&)
{
    if (IsPanning() || m_view.GetCurrentPenType() == kNoPenType || !m_view.IsDrawingInProgress())
        return;
    m_view.ReleaseCanvasCapture();
    m_view.FinishAndRestartTool(true);
    m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
}

bool CDrawingTool::FollowsAlt(bool release) const
{
    // The tools whose hover shows a branch, and the feature tool; the light
    // only on the press.
    switch (Context().ToolId) {
    case TOOL_RIVER:
    case TOOL_ROAD:
    case TOOL_CORRIDOR:
    case TOOL_WALL:
    case TOOL_PATH:
    case TOOL_STREAM:
        return true;
    case TOOL_LIGHT_SOURCE:
        return !release;
    default:
        return false;
    }
}

void CDrawingTool::PressAt(PointF& p)
{
    const CViewContext& context = Context();
    const int tool = context.ToolId;
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = m_view.GetInProgressItem(GetToolItemType(ToolId(tool)));
    const int pen = settings ? settings->PenType : kNoPenType;
    const wxSize map = m_view.GetMapSettings().Size;
    auto angle = [&](int penType) {
        if (item && m_view.IsAngleSnapActive(penType))
            p = m_view.SnapAngle(p, item->GetLastPoint());
    };

    switch (tool) {
    case TOOL_LANDMASS: {
        CEdgePush push(m_view, item, settings, p, map);
        angle(push.GetPen());
        m_view.LandmassToolDown(p);
        push.Restore();
        break;
    }
    case TOOL_REGION:
    case TOOL_BOUNDARY:
    case TOOL_WATER:
    case TOOL_CAVE:
    case TOOL_ZONE:
    case TOOL_CONTOUR_REGION: {
        CEdgePush push(m_view, item, settings, p, map);
        angle(push.GetPen());
        m_view.PressDrawingTool(p, item, settings);
        push.Restore();
        break;
    }
    case TOOL_RIVER:
        angle(pen);
        m_view.RiverToolDown(p);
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
        m_view.PressDrawingTool(p, item, settings);
        break;
    case TOOL_CLOSED_AREA:
    case TOOL_STRUCTURE:
    case TOOL_POOL:
    case TOOL_SHAPE:
    case TOOL_PLOT:
    case TOOL_LIGHT_SOURCE:
        angle(pen);
        m_view.PressDrawingTool(p, item, settings);
        // A fixed-size shape is complete with its one click.
        if (IsFixedShape(settings))
            m_view.FinishAndRestartTool(false);
        break;
    case TOOL_BUILDING:
        m_view.PressDrawingTool(p, item, settings);
        if (IsOneClickBuilding(settings))
            m_view.FinishAndRestartTool(false);
        break;
    case TOOL_STAIRS:
        // Stairs along a path snap their angle whatever the pen.
        if (StairsKindOf(settings) == CStairsToolSettings::kSegment && item &&
            ((Host() && Host()->GetAngleSnap()) || context.ShiftDown))
            p = m_view.SnapAngle(p, item->GetLastPoint());
        m_view.StairsToolDown(p);
        break;
    default:
        break;
    }
}

void CDrawingTool::DragAt(const PointF& p)
{
    const CViewContext& context = Context();
    const int tool = context.ToolId;
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = m_view.GetInProgressItem(GetToolItemType(ToolId(tool)));
    switch (tool) {
    case TOOL_STAIRS:
        if (StairsKindOf(settings) == CStairsToolSettings::kSegment) {
            m_view.DragDrawingTool(p, item, settings, context.ControlDown);
        } else if (item) {
            // Spiral and platform stairs are sized by the drag.
            item->BeginStroke(m_view.SnapHoverPoint(p, false));
            Redraw().Invalidate(item->GetDrawnBounds(true));
            m_view.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
        }
        break;
    default:
        m_view.DragDrawingTool(p, item, settings, context.ControlDown);
        break;
    }
}

void CDrawingTool::HoverAt(const PointF& snapped)
{
    CViewContext& context = Context();
    const int tool = context.ToolId;
    const int itemType = GetToolItemType(ToolId(tool));
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = m_view.GetInProgressItem(itemType);
    CItemProperties* properties = m_view.GetDefaultProperties(itemType);
    const int pen = settings ? settings->PenType : kNoPenType;
    const bool angleAlways = (Host() && Host()->GetAngleSnap()) || context.ShiftDown;
    PointF p = snapped;
    auto angle = [&](int penType) {
        if (item && m_view.IsAngleSnapActive(penType))
            p = m_view.SnapAngle(p, item->GetLastPoint());
    };
    // The pen tools' hover shows the cross, or no entry where a click
    // would add to or subtract from nothing.
    auto hover = [&](CItem* target) {
        m_view.HoverDrawingTool(p, target, settings, properties);
        Context().CursorId = Hint().GetMode() == HINT_NONE ? 19 : 10;
    };

    switch (tool) {
    case TOOL_LANDMASS:
    case TOOL_REGION:
    case TOOL_BOUNDARY:
    case TOOL_WATER:
    case TOOL_CAVE:
    case TOOL_ZONE:
    case TOOL_CONTOUR_REGION: {
        CEdgePush push(m_view, item, settings, p, m_view.GetMapSettings().Size);
        angle(push.GetPen());
        hover(item);
        push.Restore();
        break;
    }
    case TOOL_RIVER:
        if (IsFixedShape(settings)) {
            m_view.HoverFixedSizeShape(p, item, settings, properties);
        } else {
            angle(pen);
            context.CursorId = 10;
            m_view.RiverToolHover(p);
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
            m_view.HoverFixedSizeShape(p, item, settings, properties);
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
            p = m_view.SnapAngle(p, item->GetLastPoint());
        hover(item);
        break;
    case TOOL_BUILDING:
        if (IsFixedShape(settings))
            m_view.HoverFixedSizeShape(p, item, settings, properties);
        else
            hover(item);
        break;
    case TOOL_STAIRS:
        if (item && angleAlways && StairsKindOf(settings) == CStairsToolSettings::kSegment)
            p = m_view.SnapAngle(p, item->GetLastPoint());
        hover(item);
        break;
    default:
        break;
    }
}
