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

#include <optional>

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


// How the press, the hover and the release of a tool go: the common pen
// flow, or the landmass's, the river's or the stairs' own.
enum class Flow { Pen, Landmass, River, Stairs };
// How a tool's next point snaps its angle from the last point: not at all,
// as its pen does (Bezier curve and Line with the Angle Snap toggle or
// Shift), or with every pen (the toggle or Shift; stairs only along a
// path).
enum class AngleSnap { None, ByPen, Always };
// What one click places: nothing, a shape of a fixed size, a building of
// one click.
enum class OneClick { None, FixedShape, Building };
// Whether the hover follows Alt at once: never, on its press, on its press
// and its release.
enum class AltHover { None, Press, Both };

// A tool's row: how its clicks snap, whether "Snap to Edge" pushes its
// points past the map's edges, whether a fixed-size shape previews at its
// size, what one click places and whether the hover follows Alt.
struct DrawingToolRow {
    ToolId tool;
    Flow flow;
    bool pushesPastEdge;
    AngleSnap pressAngle;
    AngleSnap hoverAngle;
    bool fixedSizePreview;
    OneClick oneClick;
    AltHover alt;
};

constexpr DrawingToolRow kDrawingRows[] = {
    {TOOL_LANDMASS, Flow::Landmass, true, AngleSnap::ByPen, AngleSnap::ByPen, false, OneClick::None, AltHover::None},
    {TOOL_REGION, Flow::Pen, true, AngleSnap::ByPen, AngleSnap::ByPen, false, OneClick::None, AltHover::None},
    {TOOL_BOUNDARY, Flow::Pen, true, AngleSnap::ByPen, AngleSnap::ByPen, false, OneClick::None, AltHover::None},
    {TOOL_WATER, Flow::Pen, true, AngleSnap::ByPen, AngleSnap::ByPen, false, OneClick::None, AltHover::None},
    {TOOL_RIVER, Flow::River, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::None, AltHover::Both},
    {TOOL_ROAD, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::None, AltHover::Both},
    {TOOL_TRAVEL_ROUTE, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, false, OneClick::None, AltHover::None},
    {TOOL_LINE, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, false, OneClick::None, AltHover::None},
    {TOOL_CORRIDOR, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, false, OneClick::None, AltHover::Both},
    {TOOL_CLOSED_AREA, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::FixedShape,
     AltHover::None},
    {TOOL_CAVE, Flow::Pen, true, AngleSnap::ByPen, AngleSnap::ByPen, false, OneClick::None, AltHover::None},
    {TOOL_STRUCTURE, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::FixedShape,
     AltHover::None},
    {TOOL_WALL, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::None, AltHover::Both},
    {TOOL_STAIRS, Flow::Stairs, false, AngleSnap::Always, AngleSnap::Always, false, OneClick::None, AltHover::None},
    {TOOL_POOL, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::FixedShape, AltHover::None},
    {TOOL_PATH, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::None, AltHover::Both},
    {TOOL_STREAM, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::None, AltHover::Both},
    {TOOL_ZONE, Flow::Pen, true, AngleSnap::ByPen, AngleSnap::ByPen, false, OneClick::None, AltHover::None},
    {TOOL_SHAPE, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::FixedShape, AltHover::None},
    {TOOL_RAILROAD, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::None, AltHover::None},
    {TOOL_PLOT, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::FixedShape, AltHover::None},
    {TOOL_BUILDING, Flow::Pen, false, AngleSnap::None, AngleSnap::None, true, OneClick::Building, AltHover::None},
    {TOOL_CITY_WALL, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::None, AltHover::None},
    {TOOL_BRIDGE, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::Always, false, OneClick::None, AltHover::None},
    {TOOL_LIGHT_SOURCE, Flow::Pen, false, AngleSnap::ByPen, AngleSnap::ByPen, true, OneClick::FixedShape,
     AltHover::Press},
    {TOOL_CONTOUR_REGION, Flow::Pen, true, AngleSnap::ByPen, AngleSnap::ByPen, false, OneClick::None,
     AltHover::None},
};

// The tools of kind 1 that the placement tools take.
constexpr bool IsPlacementTool(int tool)
{
    return tool == TOOL_LABEL || tool == TOOL_LINK || tool == TOOL_FEATURE || tool == TOOL_OPENING ||
           tool == TOOL_WALL_TOWER || tool == TOOL_WINDROSE;
}

constexpr const DrawingToolRow* FindDrawingRow(int tool)
{
    for (const DrawingToolRow& row : kDrawingRows)
        if (row.tool == tool)
            return &row;
    return nullptr;
}

// Every tool of kind 1 is a placement tool or has one row.
constexpr bool EveryDrawingToolHasOneRow()
{
    for (int tool = TOOL_LANDMASS; tool < TOOL_NONE; ++tool) {
        int rows = 0;
        for (const DrawingToolRow& row : kDrawingRows)
            rows += row.tool == tool ? 1 : 0;
        if (rows != (IsPlacementTool(tool) ? 0 : 1))
            return false;
    }
    return true;
}
static_assert(EveryDrawingToolHasOneRow(), "a drawing tool without its row, or with two");

}  // namespace

bool IsFixedShape(const CToolSettings* s)
{
    return s && s->PenType == CToolSettings::kPenDragShape && s->FixedSize;
}

void CDrawingTool::SnapAngleOfPen(PointF& p, CItem* item, int pen) const
{
    if (item && m_view.IsAngleSnapActive(pen))
        p = m_view.SnapAngle(p, item->GetLastPoint());
}

namespace {

// The angle snapping of a row's rule for the item's next point drawn with
// pen; stairs snap whatever the pen, but only along a path.
void SnapAngleByRow(CQLMView& view, CViewHost* host, const DrawingToolRow& row, AngleSnap rule, PointF& p,
                    CItem* item, int pen, const CToolSettings* settings)
{
    if (!item)
        return;
    switch (rule) {
    case AngleSnap::None:
        return;
    case AngleSnap::ByPen:
        if (view.IsAngleSnapActive(pen))
            p = view.SnapAngle(p, item->GetLastPoint());
        return;
    case AngleSnap::Always:
        if (row.flow == Flow::Stairs && StairsKindOf(settings) != CStairsToolSettings::kSegment)
            return;
        if ((host && host->GetAngleSnap()) || view.GetViewContext().ShiftDown)
            p = view.SnapAngle(p, item->GetLastPoint());
        return;
    }
}

}  // namespace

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

void CDrawingTool::PressAt(PointF& p)
{
    const int tool = Context().ToolId;
    const DrawingToolRow* row = FindDrawingRow(tool);
    if (!row)
        return;
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = m_view.GetInProgressItem(GetToolItemType(ToolId(tool)));
    // "Snap to Edge" pushes the points past the edges for the press; the
    // angle snaps by the pen the press began with.
    std::optional<CEdgePush> push;
    int pen = settings ? settings->PenType : kNoPenType;
    if (row->pushesPastEdge) {
        push.emplace(m_view, item, settings, p, m_view.GetMapSettings().Size);
        pen = push->GetPen();
    }
    SnapAngleByRow(m_view, Host(), *row, row->pressAngle, p, item, pen, settings);
    switch (row->flow) {
    case Flow::Landmass:
        m_view.LandmassToolDown(p);
        break;
    case Flow::River:
        m_view.RiverToolDown(p);
        break;
    case Flow::Stairs:
        m_view.StairsToolDown(p);
        break;
    case Flow::Pen:
        m_view.PressDrawingTool(p, item, settings);
        break;
    }
    if (push)
        push->Restore();
    // A fixed-size shape, and a building placed by one click, are complete
    // with their one click.
    if ((row->oneClick == OneClick::FixedShape && IsFixedShape(settings)) ||
        (row->oneClick == OneClick::Building && IsOneClickBuilding(settings)))
        m_view.FinishAndRestartTool(false);
}

void CDrawingTool::DragAt(const PointF& p)
{
    const CViewContext& context = Context();
    const int tool = context.ToolId;
    const DrawingToolRow* row = FindDrawingRow(tool);
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = m_view.GetInProgressItem(GetToolItemType(ToolId(tool)));
    if (row && row->flow == Flow::Stairs && StairsKindOf(settings) != CStairsToolSettings::kSegment) {
        // Spiral and platform stairs are sized by the drag.
        if (item) {
            item->BeginStroke(m_view.SnapHoverPoint(p, false));
            Redraw().Invalidate(item->GetDrawnBounds(true));
            m_view.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
        }
        return;
    }
    m_view.DragDrawingTool(p, item, settings, context.ControlDown);
}

void CDrawingTool::HoverAt(const PointF& snapped)
{
    CViewContext& context = Context();
    const int tool = context.ToolId;
    const DrawingToolRow* row = FindDrawingRow(tool);
    if (!row)
        return;
    const int itemType = GetToolItemType(ToolId(tool));
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = m_view.GetInProgressItem(itemType);
    CItemProperties* properties = m_view.GetDefaultProperties(itemType);
    PointF p = snapped;
    if (row->fixedSizePreview && IsFixedShape(settings)) {
        m_view.HoverFixedSizeShape(p, item, settings, properties);
        return;
    }
    std::optional<CEdgePush> push;
    int pen = settings ? settings->PenType : kNoPenType;
    if (row->pushesPastEdge) {
        push.emplace(m_view, item, settings, p, m_view.GetMapSettings().Size);
        pen = push->GetPen();
    }
    SnapAngleByRow(m_view, Host(), *row, row->hoverAngle, p, item, pen, settings);
    if (row->flow == Flow::River) {
        context.CursorId = 10;
        m_view.RiverToolHover(p);
    } else {
        // The pen tools' hover shows the cross, or no entry where a click
        // would add to or subtract from nothing.
        m_view.HoverDrawingTool(p, item, settings, properties);
        Context().CursorId = Hint().GetMode() == HINT_NONE ? 19 : 10;
    }
    if (push)
        push->Restore();
}

void CDrawingTool::Release(const PointF& p, const PointF&)
{
    const int tool = Context().ToolId;
    const DrawingToolRow* row = FindDrawingRow(tool);
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = m_view.GetInProgressItem(GetToolItemType(ToolId(tool)));
    switch (row ? row->flow : Flow::Pen) {
    case Flow::Landmass:
        m_view.LandmassButtonUp(p);
        break;
    case Flow::River:
        m_view.RiverButtonUp(p);
        break;
    case Flow::Stairs:
        m_view.StairsButtonUp(p);
        break;
    case Flow::Pen:
        // The release of a building ends its drag unless the press already
        // placed it.
        if (!(row && row->oneClick == OneClick::Building && IsOneClickBuilding(settings)) && tool > TOOL_LANDMASS &&
            tool < TOOL_NONE)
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
    // The tools whose hover shows a branch; the light only on the press.
    const DrawingToolRow* row = FindDrawingRow(Context().ToolId);
    return row && (row->alt == AltHover::Both || (row->alt == AltHover::Press && !release));
}
