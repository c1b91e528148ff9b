#include "items/closedarea/RoomItem.h"

#include "items/base/ChildComposite.h"
#include "items/cave/CaveProperties.h"
#include "items/corridor/CorridorProperties.h"
#include "items/landmass/LandmassProperties.h"
#include "items/opening/StructureProperties.h"
#include "items/pool/ZoneProperties.h"
#include "items/region/RegionProperties.h"
#include "map/CanvasProperties.h"
#include "items/closedarea/RoomToolSettings.h"
#include "items/opening/DoorWinItem.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

CRoomItem::CRoomItem()
{
    CRoomToolSettings tool;
    tool.PenType = CToolSettings::kPenLine;
    ApplyToolSettings(tool);
}

// --- Geometry ------------------------------------------------------------------

RectF CRoomItem::GetPathBounds(const GraphicsPath* path, bool unrotated)
{
    const CWallProperties wall = m_properties.GetWalls();
    std::unique_ptr<GraphicsPath> widened =
        path ? CopyPath(path) : std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    if (widened->GetPointCount() > 0) {
        BuildStrokeOutline(widened.get(), NewMitredPen(wall.GetVisualWidth()).get(), false, 0.25);
        widened->Flatten(nullptr, 0.25f);
        if (unrotated && m_angle != 0.0) {
            Gdiplus::Matrix turn;
            turn.RotateAt(static_cast<Gdiplus::REAL>(-m_angle), GetCenter(m_path.get()));
            widened->Transform(&turn);
        }
    }
    RectF r(0, 0, 0, 0);
    if (widened->GetPointCount() > 0)
        widened->GetBounds(&r);
    return wall_band::FinishAreaBounds(double(r.X) - 1, double(r.Y) - 1, double(r.Width) + 3, double(r.Height) + 3,
                                       wall, m_properties.GetOuterStroke());
}

double CRoomItem::GetStrokeWidth()
{
    double width = m_properties.GetWalls().GetVisualWidth();
    const CShadowProp outer = m_properties.GetOuterStroke();
    if (outer.GetShow())
        width += outer.GetSize();
    return width;
}

bool CRoomItem::HitTestAtCursor(const CViewContext& context)
{
    if (CItem::HitTestAtCursor(CViewContext(context)))
        return true;
    for (CItem* opening : *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)))
        if (opening && opening->HitTestAtCursor(CViewContext(context)))
            return true;
    return false;
}

void CRoomItem::ResetDrawing()
{
    Reset();
    ClearWallPaths();
}

namespace {

// The parts of another area type's record a room takes: the floor's fill
// and texture, the strokes and the wall (or only its outline) where the
// record has them. False for a type a room takes nothing from. The types
// are asked in a fixed order: canvas, landmass, region, corridor, cave,
// structure, wall, zone.
bool TakeLookOf(CRoomProperties& m, const CItemProperties& record)
{
    if (const auto* canvas = dynamic_cast<const CCanvasProperties*>(&record)) {
        m.SetFloorFill(canvas->GetFill());
        m.SetFloorTexture(canvas->GetTexture());
        return true;
    }
    CWallProperties wall = m.GetWalls();
    if (const auto* landmass = dynamic_cast<const CLandmassProperties*>(&record)) {
        m.SetFloorFill(landmass->GetSolidFill());
        m.SetFloorTexture(landmass->GetTexture());
        m.SetInnerStroke(landmass->GetShadow());
        wall.SetOutline(landmass->GetOutline());
    } else if (const auto* region = dynamic_cast<const CRegionProperties*>(&record)) {
        m.SetFloorFill(region->GetSolidFill());
        m.SetFloorTexture(region->GetTexture());
        wall.SetOutline(region->GetOutline());
    } else if (const auto* corridor = dynamic_cast<const CCorridorProperties*>(&record)) {
        m.SetFloorFill(corridor->GetFloorFill());
        m.SetFloorTexture(corridor->GetFloorTexture());
        m.SetInnerStroke(corridor->GetInnerStroke());
        m.SetOuterStroke(corridor->GetOuterStroke());
        wall = corridor->GetWalls();
    } else if (const auto* cave = dynamic_cast<const CCaveProperties*>(&record)) {
        m.SetFloorFill(cave->GetSolidFill());
        m.SetFloorTexture(cave->GetTexture());
        m.SetInnerStroke(cave->GetInnerStroke());
        m.SetOuterStroke(cave->GetOuterStroke());
        wall.SetOutline(cave->GetOutline());
    } else if (const auto* structure = dynamic_cast<const CStructureProperties*>(&record)) {
        m.SetFloorFill(structure->GetSolidFill());
        m.SetFloorTexture(structure->GetTexture());
    } else if (const auto* wallRecord = dynamic_cast<const CWallProperties*>(&record)) {
        // The wall's shadow falls inside the room; the wall itself is taken
        // without it.
        m.SetInnerStroke(wallRecord->GetStroke());
        wall = *wallRecord;
        CShadowProp shadow = wall.GetStroke();
        shadow.SetShow(false);
        wall.SetStroke(shadow);
    } else if (const auto* zone = dynamic_cast<const CZoneProperties*>(&record)) {
        m.SetFloorFill(zone->GetSolidFill());
        m.SetFloorTexture(zone->GetTexture());
        wall.SetOutline(zone->GetOutline());
    } else {
        return false;
    }
    m.SetWalls(wall);
    return true;
}

// What the wall band's geometry is made of differs: the wall's width with
// its outline (shown or not), the outer stroke's Size and Show, the columns'
// size and Show.
bool WallGeometryDiffers(const CRoomProperties& a, const CRoomProperties& b)
{
    const CWallProperties& wa = a.GetWalls();
    const CWallProperties& wb = b.GetWalls();
    const CShadowProp oa = a.GetOuterStroke();
    const CShadowProp ob = b.GetOuterStroke();
    return wa.GetWidthWithOutline() != wb.GetWidthWithOutline() || oa.GetSize() != ob.GetSize() ||
           oa.GetShow() != ob.GetShow() || wa.GetNotchSize() != wb.GetNotchSize() ||
           wa.GetShowNotches() != wb.GetShowNotches();
}

}  // namespace

bool CRoomItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    CRoomProperties working(m_properties);
    if (const auto* own = dynamic_cast<const CRoomProperties*>(properties)) {
        const CRoomProperties incoming(*own);
        if (m_properties == incoming || CItem::IsLockedProperties())
            return false;
        if (m_properties.DiffersOnlyInName(incoming)) {
            // A new name alone: nothing drawn changes but the composite.
            m_properties = incoming;
            m_properties.SetAllValid();
            RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
            return true;
        }
        working = incoming;
    } else if (!TakeLookOf(working, *properties)) {
        return false;
    }
    const bool geometry = WallGeometryDiffers(m_properties, working);
    if (geometry)
        m_cachedBounds = RectF(-1, -1, 0, 0);
    m_properties = working;
    m_properties.SetAllValid();
    for (CItem* child : *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)))
        if (auto* opening = dynamic_cast<CDoorWinItem*>(child))
            opening->ApplyHostProperties(CWallProperties(m_properties.GetWalls()), m_properties.GetInnerStroke(),
                                         m_properties.GetOuterStroke());
    if (geometry) {
        InvalidateGeometry();
        RebuildSelectionBox();
    }
    // The own picture, and with it the composite, whole.
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return true;
}

// --- Archive -------------------------------------------------------------------

void CRoomItem::SerializeChildLists(CMapArchive& archive, int major, int minor, bool snapshot)
{
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, CRoomProperties::kFullRecordSince)) {
        // Older files: one list per type in the order rooms kept them then,
        // the light sources among them, no wall paths.
        static constexpr ItemType kOlderOrder[] = {
            ItemType::Pool,      ItemType::Wall, ItemType::Structure,   ItemType::Stairs,
            ItemType::DoorWindow, ItemType::Path, ItemType::Stream,     ItemType::Zone,
            ItemType::LightSource, ItemType::Label, ItemType::Feature, ItemType::Link};
        SerializeListsInOrder(archive, major, minor, snapshot, kOlderOrder);
        return;
    }
    SerializeDungeonLists(archive, major, minor, snapshot, [&] {
        if (snapshot)
            ExchangeWallPaths(archive);
    });
}

// --- Committing the drawing ------------------------------------------------------

void CRoomItem::CompleteCreation(const CCreationContext& context)
{
    InvalidateGeometry();
    if (context.symbols)
        m_symbolLibrary = context.symbols;
    if (context.textures)
        m_textureLibrary = context.textures;
    if (context.cacheSlot && context.secondSlot)
        AttachCacheSlotPair(context.cacheSlot, context.secondSlot);
    else if (context.cacheSlot)
        AttachRenderCache(context.cacheSlot);
    else
        m_id = NextId();

    const CToolSettings* tool = GetToolSettings();
    if (tool && tool->PenType == CToolSettings::kPenDragShape) {
        RebuildShapeFromCorners();
    } else if (m_path->GetPointCount() > 0) {
        PointF last;
        m_path->GetLastPoint(&last);
        const bool atStart = IsNear(last.X, m_position.X, 0.5) && IsNear(last.Y, m_position.Y, 0.5);
        if (tool && tool->PenType == CToolSettings::kPenLine && !atStart) {
            if (m_strokePoints.empty()) {
                m_path->AddLine(last, m_position);
            } else {
                m_strokePoints.push_back(m_position);
                m_path->AddLines(m_strokePoints.data(), static_cast<int>(m_strokePoints.size()));
            }
        }
        m_path->CloseFigure();
    }
    m_drawPoint = PointF(-1, -1);
    ClearFractalVariants();
    if (context.reduce) {
        int before = 0;
        int after = 0;
        ReducePathPoints(m_path.get(), m_basePath.get(), before, after, context.reduceRange);
    }
    InvalidateGeometry();
    RebuildSelectionBox();
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
}
