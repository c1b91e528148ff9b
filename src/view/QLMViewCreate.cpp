// The create routines of the drawing tools: the size check of a shape-pen
// drag, the detour of the Add and Subtract operations, the cache cells of
// the new item, its completion and the common add routine; and the add-to
// and subtract-from edit of a drawn shape.
#include "view/QLMView.h"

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
#include "items/landmass/LandmassItem.h"
#include "items/light/LightSourceItem.h"
#include "items/line/LineItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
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
#include "items/wall/WallItem.h"
#include "items/walltower/WallTowerItem.h"
#include "items/water/LakeItem.h"
#include "view/MapWindow.h"

using Gdiplus::Bitmap;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

template <class T>
T* Working(CQLMView& view, ItemType type)
{
    return ItemCast<T>(view.GetInProgressItem(int(type)));
}

}  // namespace

Bitmap** CQLMView::ReserveCacheSlot()
{
    return m_doc ? m_doc->NewCacheCell() : nullptr;
}

void CQLMView::GiveBackCacheSlot(Bitmap** cell)
{
    if (m_doc && cell)
        m_doc->FreeCacheCell(cell);
}

bool CQLMView::PassesCreateChecks(CItem* item, int toolId, bool shapeCheck, bool dragCheck, bool editOperation,
                                  bool autoReducePoints)
{
    if (!item || !m_doc)
        return false;
    const CToolSettings* settings = GetToolSettingsOf(toolId);
    // The item draws with the tool's current record.
    if (settings)
        item->ApplyToolSettings(*settings);
    const bool shapePen = settings && settings->PenType == CToolSettings::kPenDragShape;
    if ((dragCheck || (shapeCheck && shapePen)) && !item->IsShapeLargeEnough())
        return false;
    if (editOperation && settings && settings->EditOperation != 0) {
        AddToOrSubtractFrom(item, *settings, autoReducePoints);
        return false;
    }
    return true;
}

void CQLMView::CommitNewItem(CItem* item, int slots, const std::function<void(Bitmap**, Bitmap**)>& complete)
{
    Bitmap** first = slots >= 1 ? ReserveCacheSlot() : nullptr;
    Bitmap** second = slots >= 2 ? ReserveCacheSlot() : nullptr;
    complete(first, second);
    CItem* added = AddItem(item, nullptr, false, nullptr);
    if (added) {
        // A parent's copy keeps both of its cells.
        if (item->GetRenderCacheSlot2() && !added->GetRenderCacheSlot2())
            added->SetCacheSlots(item->GetRenderCacheSlot(), item->GetRenderCacheSlot2());
        return;
    }
    // Absorbed into another item: the cells go back, the later one first,
    // after the item has let go of them.
    item->SetCacheSlots(nullptr, nullptr);
    GiveBackCacheSlot(second);
    GiveBackCacheSlot(first);
}

// ---- the create routines -----------------------------------------------------------------------

void CQLMView::CreateLineItem(bool, float)
{
    auto* item = Working<CLineItem>(*this, ItemType::Line);
    if (!PassesCreateChecks(item, TOOL_LINE, false, false, false, false))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(first); });
}

void CQLMView::CreateSearouteItem(bool, float)
{
    auto* item = Working<CSearouteItem>(*this, ItemType::TravelRoute);
    if (!PassesCreateChecks(item, TOOL_TRAVEL_ROUTE, false, false, false, false))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(first); });
}

void CQLMView::CreateStairsItem(bool, float)
{
    auto* item = Working<CStairsItem>(*this, ItemType::Stairs);
    if (!PassesCreateChecks(item, TOOL_STAIRS, false, false, false, false))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(m_textureLibrary, first); });
}

void CQLMView::CreateDoorWinItem(bool, float)
{
    auto* item = Working<CDoorWinItem>(*this, ItemType::DoorWindow);
    if (!PassesCreateChecks(item, TOOL_OPENING, false, false, false, false))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(m_textureLibrary, first); });
}

void CQLMView::CreateWallTowerItem(bool, float)
{
    auto* item = Working<CWallTowerItem>(*this, ItemType::WallTower);
    if (!PassesCreateChecks(item, TOOL_WALL_TOWER, false, false, false, false))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(m_textureLibrary, first); });
}

void CQLMView::CreateBridgeItem(bool, float)
{
    auto* item = Working<CBridgeItem>(*this, ItemType::Bridge);
    if (!PassesCreateChecks(item, TOOL_BRIDGE, false, false, false, false))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(m_textureLibrary, first); });
}

void CQLMView::CreateRailroadItem(bool, float)
{
    auto* item = Working<CRailroadItem>(*this, ItemType::Railroad);
    if (!PassesCreateChecks(item, TOOL_RAILROAD, true, false, false, false))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(first); });
}

void CQLMView::CreatePathItem(bool, float)
{
    auto* item = Working<CPathItem>(*this, ItemType::Path);
    if (!PassesCreateChecks(item, TOOL_PATH, true, false, false, false))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(m_textureLibrary, first); });
}

void CQLMView::CreateStreamItem(bool, float)
{
    auto* item = Working<CStreamItem>(*this, ItemType::Stream);
    if (!PassesCreateChecks(item, TOOL_STREAM, true, false, false, false))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(m_textureLibrary, first); });
}

void CQLMView::CreateRoadItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CRoadItem>(*this, ItemType::Road);
    if (!PassesCreateChecks(item, TOOL_ROAD, true, false, false, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) {
        item->CompleteCreation(m_textureLibrary, first, autoReducePoints, reduceRange);
    });
}

void CQLMView::CreateRiverItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CRiverItem>(*this, ItemType::River);
    if (!PassesCreateChecks(item, TOOL_RIVER, true, false, false, autoReducePoints))
        return;
    // Its ends on the coast of its land are drawn running on into the sea: the
    // land is its parent while it is finished (a tributary keeps the river it
    // joins), and no longer when it is added, which finds its landmass itself.
    const PointF last = item->GetLastPoint();
    CLandmassItem* land = item->HasParent() ? nullptr : FindRiverContainer(item->GetPosition(), &last, true);
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) {
        if (land)
            item->SetParent(land);
        item->CompleteCreation(m_textureLibrary, first, autoReducePoints, reduceRange);
        if (land)
            item->SetParent(nullptr);
    });
}

void CQLMView::CreateCorridorItem(bool, float)
{
    auto* item = Working<CCorridorItem>(*this, ItemType::Corridor);
    if (!PassesCreateChecks(item, TOOL_CORRIDOR, false, false, false, false))
        return;
    CommitNewItem(item, 2, [&](Bitmap** first, Bitmap** second) {
        item->CompleteCreation(m_featureLibrary, m_textureLibrary, second, first);
    });
}

void CQLMView::CreateCityWallItem(bool autoReducePoints, float)
{
    auto* item = Working<CCityWallItem>(*this, ItemType::CityWall);
    if (!PassesCreateChecks(item, TOOL_CITY_WALL, true, false, false, autoReducePoints))
        return;
    CommitNewItem(item, 2,
                  [&](Bitmap** first, Bitmap** second) { item->CompleteCreation(m_textureLibrary, second, first); });
}

void CQLMView::CreateWallItem(bool autoReducePoints, float)
{
    auto* item = Working<CWallItem>(*this, ItemType::Wall);
    if (!PassesCreateChecks(item, TOOL_WALL, true, false, false, autoReducePoints))
        return;
    CommitNewItem(item, 2,
                  [&](Bitmap** first, Bitmap** second) { item->CompleteCreation(m_textureLibrary, second, first); });
}

void CQLMView::CreateFeatureItem(bool autoReducePoints, float)
{
    auto* item = Working<CFeatureItem>(*this, ItemType::Feature);
    // Only a feature filling a drawn path takes the edit operations.
    const auto* settings = dynamic_cast<const CFeatureToolSettings*>(GetToolSettingsOf(TOOL_FEATURE));
    const bool fillPath = settings && settings->Placement == CFeatureToolSettings::kFillPath;
    if (!PassesCreateChecks(item, TOOL_FEATURE, false, false, fillPath, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(first); });
}

void CQLMView::CreateWindroseItem(bool, float)
{
    auto* item = Working<CWindroseItem>(*this, ItemType::Windrose);
    if (!PassesCreateChecks(item, TOOL_WINDROSE, false, true, false, false))
        return;
    // A windrose draws itself: no cache cell.
    CommitNewItem(item, 0, [&](Bitmap**, Bitmap**) { item->CompleteCreation(nullptr, nullptr); });
}

void CQLMView::CreateLightSourceItem(bool, float)
{
    auto* item = Working<CLightSourceItem>(*this, ItemType::LightSource);
    if (!PassesCreateChecks(item, TOOL_LIGHT_SOURCE, false, true, false, false))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(nullptr, first); });
}

void CQLMView::CreateBoundaryItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CBoundaryItem>(*this, ItemType::Boundary);
    if (!PassesCreateChecks(item, TOOL_BOUNDARY, false, false, true, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) {
        item->CompleteCreation(m_textureLibrary, first, autoReducePoints, IsCellCentreSnap(), reduceRange);
    });
}

void CQLMView::CreateRegionItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CRegionItem>(*this, ItemType::Region);
    if (!PassesCreateChecks(item, TOOL_REGION, false, false, true, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) {
        item->CompleteCreation(m_textureLibrary, first, autoReducePoints, IsCellCentreSnap(), reduceRange);
    });
}

void CQLMView::CreateLakeItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CLakeItem>(*this, ItemType::Water);
    if (!PassesCreateChecks(item, TOOL_WATER, false, false, true, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) {
        item->CompleteCreation(m_textureLibrary, first, autoReducePoints, IsCellCentreSnap(), reduceRange);
    });
}

void CQLMView::CreateContourRegionItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CContourRegionItem>(*this, ItemType::ContourRegion);
    if (!PassesCreateChecks(item, TOOL_CONTOUR_REGION, false, false, true, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) {
        item->CompleteCreation(m_textureLibrary, first, autoReducePoints, IsCellCentreSnap(), reduceRange);
    });
}

void CQLMView::CreatePoolItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CPoolItem>(*this, ItemType::Pool);
    if (!PassesCreateChecks(item, TOOL_POOL, true, false, true, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) {
        item->CompleteCreation(m_textureLibrary, first, autoReducePoints, reduceRange);
    });
}

void CQLMView::CreateStructureItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CStructureItem>(*this, ItemType::Structure);
    if (!PassesCreateChecks(item, TOOL_STRUCTURE, true, false, true, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) {
        item->CompleteCreation(m_textureLibrary, first, autoReducePoints, reduceRange);
    });
}

void CQLMView::CreateShapeItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CShapeItem>(*this, ItemType::Shape);
    if (!PassesCreateChecks(item, TOOL_SHAPE, true, false, true, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) {
        item->CompleteCreation(m_textureLibrary, first, autoReducePoints, reduceRange);
    });
}

void CQLMView::CreatePlotItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CPlotItem>(*this, ItemType::Plot);
    if (!PassesCreateChecks(item, TOOL_PLOT, true, false, true, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) {
        item->CompleteCreation(m_textureLibrary, first, autoReducePoints, reduceRange);
    });
}

void CQLMView::CreateZoneItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CZoneItem>(*this, ItemType::Zone);
    if (!PassesCreateChecks(item, TOOL_ZONE, true, false, true, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) {
        item->CompleteCreation(m_textureLibrary, first, autoReducePoints, IsCellCentreSnap(), reduceRange);
    });
}

void CQLMView::CreateCaveItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CCaveItem>(*this, ItemType::Cave);
    if (!PassesCreateChecks(item, TOOL_CAVE, false, false, true, autoReducePoints))
        return;
    CommitNewItem(item, 2, [&](Bitmap** first, Bitmap** second) {
        item->CompleteCreation(m_featureLibrary, m_textureLibrary, second, first, autoReducePoints, reduceRange,
                               IsCellCentreSnap());
    });
}

void CQLMView::CreateRoomItem(bool autoReducePoints, float reduceRange)
{
    auto* item = Working<CRoomItem>(*this, ItemType::ClosedArea);
    if (!PassesCreateChecks(item, TOOL_CLOSED_AREA, true, false, true, autoReducePoints))
        return;
    CommitNewItem(item, 2, [&](Bitmap** first, Bitmap** second) {
        item->CompleteCreation(m_featureLibrary, m_textureLibrary, second, first, autoReducePoints, reduceRange);
    });
}

void CQLMView::CreateBuildingItem(bool autoReducePoints, float)
{
    auto* item = Working<CBuildingItem>(*this, ItemType::Building);
    if (!PassesCreateChecks(item, TOOL_BUILDING, false, true, true, autoReducePoints))
        return;
    CommitNewItem(item, 1, [&](Bitmap** first, Bitmap**) { item->CompleteCreation(m_textureLibrary, first); });
}

// ---- adding a drawn shape to an item or subtracting it -------------------------------------------

void CQLMView::AddToOrSubtractFrom(CItem* drawn, const CToolSettings& settings, bool autoReducePoints)
{
    if (!drawn || !m_doc || GetItemCount() == 0)
        return;
    if (m_canvas)
        m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));

    // The target: the map root when a shown child of it lies under the
    // drawing's start, else the topmost shown top-level item there.
    const PointF p = drawn->GetPosition();
    const CViewContext context = GetViewContext();
    CLandmassItem* target = nullptr;
    if (Top(0)->FindChildAt(p, CViewContext(context), nullptr, false)) {
        target = Top(0);
    } else {
        for (int i = GetItemCount() - 1; i >= 0 && !target; --i) {
            CLandmassItem* entry = Top(i);
            if ((entry->HitTest(p, CViewContext(context)) || entry->HitOutline(p)) && entry->IsShown())
                target = entry;
        }
        if (!target)
            target = Top(0);
    }

    if (settings.PenType == CToolSettings::kPenDragShape)
        drawn->RebuildShapeFromCorners();

    RectF changed(0, 0, 0, 0);
    const int operation = settings.EditOperation;
    if (operation == 1 || operation == 2) {
        if (Gdiplus::GraphicsPath* path = drawn->GetPath())
            drawn->FinishDrawnFigure(path, settings, autoReducePoints, IsCellCentreSnap(), context.Random);
        int changedId = 0;
        changed = operation == 1 ? target->AddToChildAt(drawn, changedId) : target->SubtractFromChildAt(drawn, changedId);
        std::vector<int32_t> ids;
        if (changedId != 0)
            ids.push_back(changedId);
        RecordChange(CViewChange::OfItemType(operation == 1 ? UNDO_ACTION_ADD_TO : UNDO_ACTION_SUBTRACT_FROM,
                                             drawn->GetType())
                         .Ids(ids)
                         .Rect(changed));
    }
    AddChangedArea(changed, false);
}
