// The walled areas for the tests that hold for both (closed areas and
// corridors): each laid over a rectangle.
#pragma once

#include "items/closedarea/RoomTestItems.h"
#include "items/corridor/CorridorTestItems.h"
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
