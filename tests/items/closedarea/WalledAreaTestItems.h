// The walled areas for the tests that hold for both (closed areas and
// corridors): each laid over a rectangle.
#pragma once

#include "items/closedarea/RoomTestItems.h"
#include "items/corridor/CorridorTestItems.h"
#include "items/opening/DoorWinItem.h"
#include "render/PictureCanvas.h"

#include <list>
#include <memory>
#include <type_traits>

namespace qlmtest {

// A room whose outline is the rectangle, or a corridor of one branch
// across its middle as wide as the rectangle is high.
template <class Area>
std::unique_ptr<Area> MakeArea(float x, float y, float w, float h)
{
    if constexpr (std::is_base_of_v<CCorridorItem, Area>) {
        auto corridor = MakeCorridor({{Gdiplus::PointF(x, y + h / 2), Gdiplus::PointF(x + w, y + h / 2)}},
                                     {static_cast<int>(h)});
        if constexpr (std::is_same_v<Area, CCorridorItem>)
            return corridor;
        else {
            auto area = std::make_unique<Area>();
            static_cast<CCorridorItem&>(*area) = *corridor;
            return area;
        }
    } else {
        return MakeRoom<Area>(x, y, w, h);
    }
}

// An open door set into the area's wall near p, fitted on it as the
// Opening Tool fits it; null when no wall takes it.
template <class Area>
CDoorWinItem* AddOpenDoor(Area& area, Gdiplus::PointF p)
{
    CDoorWinItem door;
    door.SetPosition(p);
    CDoorWinProperties record = door.CopyProperties();
    record.SetDoorOpen(true);
    door.ApplyProperties(&record);
    Gdiplus::RectF dirty(0, 0, 0, 0);
    auto* child = dynamic_cast<CDoorWinItem*>(area.AddDoorWinChild(door, CViewContext(), &dirty));
    if (child) {
        const auto own = [&area] {
            if constexpr (std::is_base_of_v<CCorridorItem, Area>)
                return CorridorRecord(area);
            else
                return RoomRecord(area);
        }();
        child->ApplyHostProperties(own.GetWalls(), own.GetInnerStroke(), own.GetOuterStroke());
    }
    return child;
}

// A walled area with its two cache cells (the render cache, the
// composite), and cells for its children's pictures.
template <class Area>
struct TMapArea {
    explicit TMapArea(std::unique_ptr<Area> item) : area(std::move(item))
    {
        area->AttachCacheSlotPair(&render, &composite);
    }
    ~TMapArea()
    {
        area.reset();
        delete render;
        delete composite;
        for (Gdiplus::Bitmap* cell : cells)
            delete cell;
    }
    TMapArea(const TMapArea&) = delete;
    TMapArea& operator=(const TMapArea&) = delete;
    // A new cell for a child's picture.
    Gdiplus::Bitmap** Cell()
    {
        cells.push_back(nullptr);
        return &cells.back();
    }
    // The composite as the map shows it, on a 360 x 300 canvas.
    Canvas& Picture()
    {
        picture = std::make_unique<Canvas>(360, 300);
        area->DrawCached(&picture->graphics);
        return *picture;
    }
    std::unique_ptr<Area> area;
    Gdiplus::Bitmap* render = nullptr;
    Gdiplus::Bitmap* composite = nullptr;
    std::list<Gdiplus::Bitmap*> cells;
    std::unique_ptr<Canvas> picture;
};

}  // namespace qlmtest
