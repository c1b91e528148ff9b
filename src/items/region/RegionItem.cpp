// What the areas drawn like a region share: the records of other types
// whose look they take, and the guide of an outline-less selected area.
#include "items/region/RegionItem.h"

#include "items/cave/CaveItem.h"
#include "items/closedarea/RoomItem.h"
#include "items/corridor/CorridorItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/pool/ZoneItem.h"
#include "map/CanvasProperties.h"

namespace area_look {

namespace {

// The line that shows an outline-less area while it is transformed.
constexpr Gdiplus::ARGB kGuideColor = 0x64000000;
constexpr Gdiplus::REAL kGuideWidth = 2.0f;

}  // namespace

bool TakeForeignLook(const CItemProperties& record, CSolidFillProp& fill, COutlineProp& outline, CSoftEdgeProp& edge,
                     CTextureProp& texture)
{
    // Records with a fill, an outline and a texture of their own.
    auto takeOutlined = [&](const auto& r) {
        fill = r.GetSolidFill();
        outline = r.GetOutline();
        texture = r.GetTexture();
    };
    // Walled dungeon areas: the floor, and the walls' outline.
    auto takeFloor = [&](const auto& r) {
        fill = r.GetFloorFill();
        texture = r.GetFloorTexture();
        outline = r.GetWalls().GetOutline();
    };
    if (const auto* canvas = dynamic_cast<const CCanvasProperties*>(&record)) {
        fill = canvas->GetFill();
        texture = canvas->GetTexture();
    } else if (const auto* landmass = dynamic_cast<const CLandmassProperties*>(&record)) {
        takeOutlined(*landmass);
    } else if (const auto* corridor = dynamic_cast<const CCorridorProperties*>(&record)) {
        takeFloor(*corridor);
    } else if (const auto* room = dynamic_cast<const CRoomProperties*>(&record)) {
        takeFloor(*room);
    } else if (const auto* cave = dynamic_cast<const CCaveProperties*>(&record)) {
        takeOutlined(*cave);
    } else if (const auto* region = dynamic_cast<const CRegionProperties*>(&record)) {
        takeOutlined(*region);
        edge = region->GetSoftEdge();
    } else if (const auto* zone = dynamic_cast<const CZoneProperties*>(&record)) {
        takeOutlined(*zone);
        edge = zone->GetSoftEdge();
    } else {
        return false;
    }
    return true;
}

void DrawSelectionGuide(Gdiplus::Graphics* graphics, const CViewContext& view, bool selected, bool outlineShown,
                        const Gdiplus::GraphicsPath* path, double zoom)
{
    const bool shapePoints =
        view.ToolId == TOOL_EDIT_SHAPE && view.PointsEditSettings.PointSet == TARGET_CONTROL_POINTS;
    if (!graphics || !selected || outlineShown || !(view.ToolId == TOOL_TRANSFORM || shapePoints))
        return;
    const std::unique_ptr<Gdiplus::GraphicsPath> device = drawn_area::DevicePath(path, zoom, Gdiplus::PointF(0, 0));
    Gdiplus::Pen pen(Gdiplus::Color(kGuideColor), kGuideWidth);
    graphics->DrawPath(&pen, device.get());
}

}  // namespace area_look
