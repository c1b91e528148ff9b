// Wall towers for the tests: a city wall as the map holds it with towers
// placed on it as the wall tower tool commits them (the in-progress tower
// hovering the wall, committed at a point with a cache cell of its own,
// then copied into the wall).
#pragma once

#include "items/citywall/CityWallTestItems.h"
#include "items/walltower/WallTowerItem.h"

#include <deque>
#include <memory>

namespace qlmtest {

struct TowerSetup {
    int shape = CWallTowerItem::kSquare;
    int sides = 5;
    int size = 50;
};

struct TowerWall {
    explicit TowerWall(std::unique_ptr<CCityWallItem> item) : map(std::move(item)) {}
    ~TowerWall()
    {
        map.wall.reset();
        for (Gdiplus::Bitmap* cell : cells)
            delete cell;
    }
    CCityWallItem& Wall() { return *map.wall; }
    // A tower committed at p on the wall.
    CWallTowerItem* Place(const Gdiplus::PointF& p, const TowerSetup& setup = {})
    {
        CWallTowerItem working;
        CWallTowerToolSettings settings;
        settings.DrawShape = setup.shape;
        settings.PolygonSides = setup.sides;
        working.ApplyToolSettings(settings);
        CWallTowerProperties record = working.CopyProperties();
        record.SetSize(setup.size);
        working.ApplyProperties(&record);
        working.SetHost(map.wall.get());
        working.BeginStroke(p);
        cells.push_back(nullptr);
        CCreationContext context;
        context.cacheSlot = &cells.back();
        working.CompleteCreation(context);
        return static_cast<CWallTowerItem*>(map.wall->AddWallTowerChild(working, CViewContext(), nullptr));
    }
    MapCityWall map;
    std::deque<Gdiplus::Bitmap*> cells;
};

}  // namespace qlmtest
