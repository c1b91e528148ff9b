// Finishing what is drawn: the commit of every in-progress item that holds
// enough points, in a fixed order, through its create routine; the reset of
// every in-progress item; the tool change with its cursor and the selection
// adjusted to the new tool; the label being typed.
#include "view/QLMView.h"
#include "view/tools/PlacementTools.h"
#include "view/tools/ViewTools.h"

#include "document/AtlavantDoc.h"
#include "items/bridge/BridgeItem.h"
#include "items/building/BuildingItem.h"
#include "items/cave/CaveItem.h"
#include "items/citywall/CityWallItem.h"
#include "items/closedarea/RoomItem.h"
#include "items/contour/ContourRegionItem.h"
#include "items/corridor/CorridorItem.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "items/light/LightSourceItem.h"
#include "items/line/LineItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
#include "items/plot/PartitionItem.h"
#include "items/plot/PlotItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/region/BoundaryItem.h"
#include "items/region/RegionItem.h"
#include "items/river/RiverItem.h"
#include "items/river/StreamItem.h"
#include "items/road/RailroadItem.h"
#include "items/road/RoadItem.h"
#include "items/road/SearouteItem.h"
#include "items/shape/ShapeItem.h"
#include "items/shape/WindroseItem.h"
#include "items/stairs/StairsItem.h"
#include "items/stairs/StairsToolSettings.h"
#include "items/wall/WallItem.h"
#include "items/walltower/WallTowerItem.h"
#include "items/water/LakeItem.h"
#include "map/MeasureToolItem.h"
#include "view/MapWindow.h"
#include "view/MessageBoxes.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/intl.h>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// How many points an in-progress item must hold to be committed.
enum class Rule {
    MoreThan2,            // more than 2
    MoreThan1,            // more than 1
    ShapeOr2,             // shape pen: exactly 1; else more than 2
    ShapeOr1,             // shape pen: exactly 1; else more than 1
    Exactly1,             // exactly 1
    Landmass,             // more than 2; exactly 1 with the Ellipse draw shape
    Stairs,               // segment stairs more than 1, spiral and platform exactly 1
    ShapeOnly,            // shape pen and exactly 1
    Host,                 // an opening or a wall tower on its host
};

using CreateRoutine = void (CQLMView::*)(bool, float);

struct FinishRow {
    ItemType type;
    ToolId tool;
    Rule rule;
    bool snap;  // the stroke snaps to the grid before the commit when asked
    CreateRoutine create;
};

// The commit order.
const FinishRow kFinishRows[] = {
    {ItemType::Landmass, TOOL_LANDMASS, Rule::Landmass, true, &CQLMView::CreateLandmassItem},
    {ItemType::Region, TOOL_REGION, Rule::MoreThan2, true, &CQLMView::CreateRegionItem},
    {ItemType::ContourRegion, TOOL_CONTOUR_REGION, Rule::MoreThan2, true, &CQLMView::CreateContourRegionItem},
    {ItemType::Boundary, TOOL_BOUNDARY, Rule::MoreThan2, true, &CQLMView::CreateBoundaryItem},
    {ItemType::Water, TOOL_WATER, Rule::MoreThan2, true, &CQLMView::CreateLakeItem},
    {ItemType::River, TOOL_RIVER, Rule::ShapeOr1, false, &CQLMView::CreateRiverItem},
    {ItemType::Road, TOOL_ROAD, Rule::ShapeOr1, false, &CQLMView::CreateRoadItem},
    {ItemType::TravelRoute, TOOL_TRAVEL_ROUTE, Rule::MoreThan1, false, &CQLMView::CreateSearouteItem},
    {ItemType::Line, TOOL_LINE, Rule::MoreThan1, false, &CQLMView::CreateLineItem},
    {ItemType::Railroad, TOOL_RAILROAD, Rule::ShapeOr1, false, &CQLMView::CreateRailroadItem},
    {ItemType::Wall, TOOL_WALL, Rule::ShapeOr1, false, &CQLMView::CreateWallItem},
    {ItemType::Stairs, TOOL_STAIRS, Rule::Stairs, false, &CQLMView::CreateStairsItem},
    {ItemType::Corridor, TOOL_CORRIDOR, Rule::MoreThan1, false, &CQLMView::CreateCorridorItem},
    {ItemType::Cave, TOOL_CAVE, Rule::MoreThan2, true, &CQLMView::CreateCaveItem},
    {ItemType::ClosedArea, TOOL_CLOSED_AREA, Rule::ShapeOr2, true, &CQLMView::CreateRoomItem},
    {ItemType::Shape, TOOL_SHAPE, Rule::ShapeOr2, true, &CQLMView::CreateShapeItem},
    {ItemType::LightSource, TOOL_LIGHT_SOURCE, Rule::Exactly1, true, &CQLMView::CreateLightSourceItem},
    {ItemType::Windrose, TOOL_WINDROSE, Rule::Exactly1, true, &CQLMView::CreateWindroseItem},
    {ItemType::Pool, TOOL_POOL, Rule::ShapeOr2, true, &CQLMView::CreatePoolItem},
    {ItemType::Structure, TOOL_STRUCTURE, Rule::ShapeOr2, true, &CQLMView::CreateStructureItem},
    {ItemType::Zone, TOOL_ZONE, Rule::ShapeOr2, true, &CQLMView::CreateZoneItem},
    {ItemType::Path, TOOL_PATH, Rule::ShapeOr1, false, &CQLMView::CreatePathItem},
    {ItemType::Stream, TOOL_STREAM, Rule::ShapeOr1, false, &CQLMView::CreateStreamItem},
    {ItemType::DoorWindow, TOOL_OPENING, Rule::Host, false, &CQLMView::CreateDoorWinItem},
    {ItemType::WallTower, TOOL_WALL_TOWER, Rule::Host, false, &CQLMView::CreateWallTowerItem},
    {ItemType::Feature, TOOL_FEATURE, Rule::MoreThan1, false, &CQLMView::CreateFeatureItem},
    {ItemType::Plot, TOOL_PLOT, Rule::ShapeOr2, true, &CQLMView::CreatePlotItem},
    {ItemType::Building, TOOL_BUILDING, Rule::ShapeOnly, true, &CQLMView::CreateBuildingItem},
    {ItemType::CityWall, TOOL_CITY_WALL, Rule::ShapeOr1, true, &CQLMView::CreateCityWallItem},
    {ItemType::Bridge, TOOL_BRIDGE, Rule::MoreThan1, true, &CQLMView::CreateBridgeItem},
};

// The reset order of the in-progress items after the label being typed, the
// landmass, the region ... (the measure-tool item and the partition item in
// their places).
const ItemType kResetOrder[] = {
    ItemType::Landmass, ItemType::Region,      ItemType::ContourRegion, ItemType::Boundary,  ItemType::Water,
    ItemType::River,    ItemType::MeasureTool, ItemType::Partition,     ItemType::Road,      ItemType::TravelRoute,
    ItemType::Line,     ItemType::Railroad,    ItemType::Feature,       ItemType::Corridor,  ItemType::Cave,
    ItemType::ClosedArea, ItemType::Wall,      ItemType::Pool,          ItemType::Structure, ItemType::Zone,
    ItemType::Path,     ItemType::Stream,      ItemType::DoorWindow,    ItemType::Stairs,    ItemType::Shape,
    ItemType::LightSource, ItemType::Windrose, ItemType::Plot,          ItemType::Building,  ItemType::CityWall,
    ItemType::WallTower, ItemType::Bridge,
};

// Pen type 6 in a record.
bool IsShapePen(const CToolSettings* settings)
{
    return settings && settings->PenType == CToolSettings::kPenDragShape;
}

bool IsSelectTool(int tool)
{
    return tool == TOOL_BOX_SELECT || tool == TOOL_SELECT || tool == TOOL_TRANSFORM;
}

// The least area (square map units) that the corners of an outline drawn
// point by point must enclose to make a landmass.
constexpr double kLeastOutlineArea = 1.0;

// A drawn landmass is large enough to keep: a dragged shape (the shape pen,
// or the single point of the Ellipse draw shape) must have been dragged
// further than a few units both ways; an outline drawn corner by corner
// needs corners that enclose an area (two clicks make none, however long
// the fractal coast between them), unless it followed a coast, whose
// traced corners are the outline's own.
bool IsLandmassLargeEnough(CItem& drawn, const CToolSettings* settings)
{
    if (IsShapePen(settings) || drawn.GetPointCount() == 1)
        return drawn.IsShapeLargeEnough();
    Gdiplus::GraphicsPath* corners = drawn.GetBasePath();
    if (!corners || corners->GetPointCount() == 0)
        corners = drawn.GetPath();
    if (CUtilities::GetPathArea(corners) >= kLeastOutlineArea)
        return true;
    return settings && settings->Following && CUtilities::GetPathArea(drawn.GetPath()) >= kLeastOutlineArea;
}

}  // namespace

namespace {

// Each item class resets itself: the reset of the class that holds the type.
template <class T>
void ResetAs(CItem* item)
{
    ItemCast<T>(item)->Reset();
}

// Empties one in-progress item by its class.
void ResetWorkingItem(CItem* item)
{
    if (!item)
        return;
    switch (static_cast<ItemType>(item->GetType())) {
    case ItemType::Landmass: ItemCast<CLandmassItem>(item)->ResetShape(); break;
    case ItemType::Region: ResetAs<CRegionItem>(item); break;
    case ItemType::ContourRegion: ResetAs<CContourRegionItem>(item); break;
    case ItemType::Boundary: ResetAs<CBoundaryItem>(item); break;
    case ItemType::Water: ResetAs<CLakeItem>(item); break;
    case ItemType::River: ResetAs<CRiverItem>(item); break;
    case ItemType::Road: ResetAs<CRoadItem>(item); break;
    case ItemType::TravelRoute: ResetAs<CSearouteItem>(item); break;
    case ItemType::Line: ResetAs<CLineItem>(item); break;
    case ItemType::Railroad: ResetAs<CRailroadItem>(item); break;
    case ItemType::Feature: ItemCast<CFeatureItem>(item)->ResetShape(false); break;
    case ItemType::Corridor: ResetAs<CCorridorItem>(item); break;
    case ItemType::Cave: ResetAs<CCaveItem>(item); break;
    case ItemType::ClosedArea: ResetAs<CRoomItem>(item); break;
    case ItemType::Wall: ResetAs<CWallItem>(item); break;
    case ItemType::Pool: ResetAs<CPoolItem>(item); break;
    case ItemType::Structure: ResetAs<CStructureItem>(item); break;
    case ItemType::Zone: ResetAs<CZoneItem>(item); break;
    case ItemType::Path: ResetAs<CPathItem>(item); break;
    case ItemType::Stream: ResetAs<CStreamItem>(item); break;
    case ItemType::DoorWindow: ResetAs<CDoorWinItem>(item); break;
    case ItemType::Stairs: ResetAs<CStairsItem>(item); break;
    case ItemType::Shape: ResetAs<CShapeItem>(item); break;
    case ItemType::LightSource: ResetAs<CLightSourceItem>(item); break;
    case ItemType::Windrose: ResetAs<CWindroseItem>(item); break;
    case ItemType::Plot: ResetAs<CPlotItem>(item); break;
    case ItemType::Building: ResetAs<CBuildingItem>(item); break;
    case ItemType::CityWall: ResetAs<CCityWallItem>(item); break;
    case ItemType::WallTower: ResetAs<CWallTowerItem>(item); break;
    case ItemType::Bridge: ResetAs<CBridgeItem>(item); break;
    case ItemType::MeasureTool: static_cast<CMeasureToolItem*>(item)->Reset(); break;
    case ItemType::Partition: static_cast<CPartitionItem*>(item)->Reset(); break;
    default: {
        // The partition item: no drawing left.
        item->SetPosition(PointF(-1, -1));
        if (Gdiplus::GraphicsPath* path = item->GetPath())
            path->Reset();
        break;
    }
    }
}

}  // namespace

CToolSettings* CQLMView::GetToolSettingsOf(int toolId)
{
    return m_mainFrame ? m_mainFrame->GetToolSettings(toolId) : nullptr;
}

bool CQLMView::IsCellCentreSnap()
{
    return m_snapMode == SNAP_CENTER && m_doc && m_doc->GetGrid().IsShown();
}

void CQLMView::ReleaseCanvasCapture()
{
    if (m_canvas && m_canvas->HasCapture())
        m_canvas->ReleaseMouse();
}

void CQLMView::FinishDrawing(int toolId, int toolKind, bool force, bool quiet, bool snapToGrid)
{
    CViewContext& context = GetViewContext();
    // Without a main frame reduction is off, the range its default.
    const bool autoReduce = m_mainFrame ? m_mainFrame->GetAutoReducePoints() : false;
    const float reduceRange =
        float(m_mainFrame ? m_mainFrame->GetAdvancedSettings().GetReducePointsRange()
                          : CAdvancedSettingsRecord::kDefaultReducePointsRange);
    const int oldTool = context.ToolId;
    // Another tool: the gesture of this one ends first, as its release would.
    if (toolId != context.ToolId || toolKind != context.ToolKind)
        EndGesture();

    if (toolId != context.ToolId || toolKind != context.ToolKind || force) {
        // The commit, in the table's order.
        for (const FinishRow& row : kFinishRows) {
            CItem* item = GetInProgressItem(int(row.type));
            if (!item)
                continue;
            const CToolSettings* settings = GetToolSettingsOf(row.tool);
            const bool shape = IsShapePen(settings);
            const int count = item->GetPointCount();
            bool commit = false;
            switch (row.rule) {
            case Rule::MoreThan2: commit = count > 2; break;
            case Rule::MoreThan1: commit = count > 1; break;
            case Rule::ShapeOr2: commit = shape ? count == 1 : count > 2; break;
            case Rule::ShapeOr1: commit = shape ? count == 1 : count > 1; break;
            case Rule::Exactly1: commit = count == 1; break;
            case Rule::ShapeOnly: commit = shape && count == 1; break;
            case Rule::Landmass:
                commit = (count > 2 || (count == 1 && settings && settings->DrawShape == 1)) &&
                         IsLandmassLargeEnough(*item, settings);
                break;
            case Rule::Stairs: {
                const auto* stairs = dynamic_cast<const CStairsToolSettings*>(settings);
                const int kind = stairs ? stairs->StairsKind : CStairsToolSettings::kSegment;
                commit = kind == CStairsToolSettings::kSegment
                             ? count > 1
                             : (kind == CStairsToolSettings::kSpiral || kind == CStairsToolSettings::kPlatform) &&
                                   count == 1;
                break;
            }
            case Rule::Host: {
                const bool opening = row.type == ItemType::DoorWindow;
                const bool placed = opening ? ItemCast<CDoorWinItem>(item)->HasStrokeStart()
                                            : ItemCast<CWallTowerItem>(item)->HasStrokeStart();
                const bool hosted = opening ? ItemCast<CDoorWinItem>(item)->HasHost()
                                            : ItemCast<CWallTowerItem>(item)->HasHost();
                commit = placed && hosted;
                if (placed && !hosted && toolId == row.tool) {
                    ReleaseCanvasCapture();
                    ShowMessageBox(opening ? _("This item can only be placed on a wall.")
                                           : _("This item can only be placed on a city wall item."),
                                   false);
                }
                break;
            }
            }
            if (!commit)
                continue;
            // A feature snaps only while it fills a closed path.
            bool snap = row.snap;
            if (row.type == ItemType::Feature)
                snap = ItemCast<CFeatureItem>(item)->GetType() == CFeatureItem::FEATURE_FILL_PATH;
            if (snapToGrid && snap)
                SnapStrokeToGrid(item);
            (this->*row.create)(autoReduce, reduceRange);
        }

        context.ToolId = toolId;
        context.ToolKind = toolKind;
        m_tools->Label().CommitLabel();
        ResetInProgressItems();

        // The cursor of the new tool.
        int cursor = 0;
        if (toolKind == 0) {
            cursor = toolId == TOOL_PAN ? 12 : toolId == TOOL_MEASURE ? 10 : 0;
        } else if (toolKind == 1) {
            cursor = 10;
            if (toolId == TOOL_LABEL) {
                const auto* label = dynamic_cast<const CLabelToolSettings*>(GetToolSettingsOf(TOOL_LABEL));
                if (!label || label->LabelType == CLabelToolSettings::kHorizontal)
                    cursor = 14;
            } else if (toolId == TOOL_FEATURE) {
                const auto* feature = dynamic_cast<const CFeatureToolSettings*>(GetToolSettingsOf(TOOL_FEATURE));
                if (!feature || feature->Placement <= CFeatureToolSettings::kScatter)
                    cursor = 0;
            } else if (toolId == TOOL_OPENING) {
                cursor = 0;
            }
        }
        context.CursorId = cursor;

        AdjustSelectionToTool(toolId, oldTool);
        // The old tool's hint goes with it, and so does every trace of it
        // on the window.
        const RectF hinted = m_actionHint.Withdraw();
        if (hinted.Width > 0 && hinted.Height > 0)
            m_redraw.Invalidate(hinted);
        // What the commit changed is in the invalid region: the map is
        // rendered there again.
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    }

    if (HasSelection() && !quiet)
        PostSelectionChanged(1);
    m_actionHint.SetOutlineMode();
}

void CQLMView::AdjustSelectionToTool(int newTool, int oldTool)
{
    if (IsSelectTool(newTool) && IsSelectTool(oldTool)) {
        // The handles of the new tool around the same selection.
        m_selectionAngle = 0;
        ResetSelectionBox(GetSelectionBounds(false));
    } else if (oldTool == TOOL_EDIT_SHAPE) {
        CItem* selected = GetSelectedItem();
        if (selected)
            AddChangedArea(selected->GetSelectionBoxRect(), false);
        if (IsSelectTool(newTool) || newTool == TOOL_EDIT_SHAPE) {
            if (newTool != TOOL_EDIT_SHAPE && selected) {
                // The points editing ends; the selection stays.
                if (CItem* top = GetTopSelectedItem()) {
                    uint8_t operation = uint8_t(newTool);
                    top->EndDrag(operation);
                }
            }
        } else {
            DeselectAll(true, false, nullptr);
        }
    } else if (newTool == TOOL_EDIT_SHAPE) {
        if (HasMultipleSelection()) {
            DeselectAll(true, false, nullptr);
        } else if (CItem* selected = GetSelectedItem()) {
            RectF area = selected->GetSelectionBoxRect();
            InflateForHandles(area);
            AddChangedArea(area, false);
            // The item and its ancestors, innermost first, show their points.
            for (CItem* item = selected; item; item = FindParentItem(item)) {
                item->SetViewState(CViewContext(GetViewContext()));
                item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
                item->RebuildComposite(false, wxString(), false, item->GetBounds(false));
            }
        }
    } else {
        DeselectAll(true, false, nullptr);
    }

    if (HasSelection()) {
        PushViewContextToItems(false);
        InvalidateMapRect(RectF(0, 0, float(GetMapSettings().Size.x), float(GetMapSettings().Size.y)));
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    }
}

void CQLMView::ResetInProgressItems()
{
    if (!m_doc)
        return;
    if (auto* label = ItemCast<CLabelItem>(GetInProgressItem(int(ItemType::Label))))
        label->Reset();
    const bool keepFeatureRotation = m_mainFrame && m_mainFrame->GetAdvancedSettings().GetSaveFeatureToolRotation();
    for (ItemType type : kResetOrder) {
        CItem* item = nullptr;
        if (type == ItemType::MeasureTool)
            item = &m_doc->GetMeasureToolItem();
        else
            item = m_doc->GetWorkingItem(type);
        if (!item)
            continue;
        if (type == ItemType::Feature && keepFeatureRotation) {
            // The feature tool keeps its rotation for the next stamp.
            const double angle = item->GetAngle();
            ResetWorkingItem(item);
            item->SetAngle(angle);
            continue;
        }
        ResetWorkingItem(item);
    }
}
