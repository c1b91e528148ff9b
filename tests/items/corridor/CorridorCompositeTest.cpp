// The composite picture of a corridor: its children cut at the floor side
// of its walls except where an opening cuts the wall, its columns stopping
// its lights (there, not when the children are drawn straight), a picture
// made anew when the corridor's extent changes size, and a corridor too
// large for a picture of its own.
#include "items/corridor/CorridorItem.h"

#include "items/closedarea/WalledAreaTestItems.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/light/LightSourceItem.h"
#include "items/light/LightSourceTestItems.h"
#include "items/pool/PoolItem.h"
#include "render/PictureCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Canvas;

namespace {

using MapCorridor = qlmtest::TMapArea<CCorridorItem>;

constexpr Gdiplus::ARGB kFloor = 0xFFC0C0C0;
constexpr Gdiplus::ARGB kBlue = 0xFF2288CC;

// A light of radius 100 placed at p, as the Light Source Tool places it.
void AddLight(CCorridorItem& corridor, PointF p)
{
    CLightSourceProperties record;
    record.SetRadius(100);
    qlmtest::List(corridor, ItemType::LightSource).push_back(qlmtest::PlacedLight(p.X, p.Y, record).release());
}

// Lit: brighter than the floor.
bool Lit(const Canvas& c, int x, int y)
{
    return c.At(x, y) != kFloor && c.Red(x, y) > 0xC8;
}

}  // namespace

// A pool across the top wall of a straight corridor (floor 80 wide about
// y = 100, its wall band 15 wide on the floor's edge at y = 60): shown on the
// floor, cut away on the wall and beyond it, except in the gap that an open
// door leaves in the wall.
TEST(CorridorComposite, AChildAcrossTheWallIsCutAtItsInnerEdgeButShowsWhereAnOpenDoorCutsIt)
{
    for (const bool door : {false, true}) {
        SCOPED_TRACE(door ? "an open door on the wall" : "no door");
        MapCorridor map(qlmtest::MakeCorridor({{PointF(20, 100), PointF(320, 100)}}));
        qlmtest::AddPaintedChild<CPoolItem>(*map.area, 40, 20, 260, 80, map.Cell(), kBlue);
        if (door) {
            ASSERT_NE(qlmtest::AddOpenDoor(*map.area, PointF(200, 60)), nullptr);
        }
        map.area->RebuildComposite(false, wxString());
        ASSERT_NE(map.composite, nullptr);
        const Canvas& c = map.Picture();
        EXPECT_EQ(c.At(100, 90), kBlue) << "on the floor";
        EXPECT_NE(c.At(100, 60), kBlue) << "on the wall";
        EXPECT_NE(c.At(100, 40), kBlue) << "beyond the wall";
        EXPECT_EQ(c.At(200, 60) == kBlue, door) << "in the door's gap";
    }
}

// A corridor turning a corner with its columns shown: the column at the
// inner corner reaches into the floor, and in the composite it shades the
// floor behind it from a light; drawn straight, the children's lights are
// stopped by the walls alone.
TEST(CorridorComposite, AColumnCastsAShadowInTheCompositeOnly)
{
    MapCorridor map(qlmtest::MakeCorridor({{PointF(20, 100), PointF(170, 100), PointF(170, 250)}}));
    CCorridorProperties record = qlmtest::CorridorRecord(*map.area);
    CWallBandProp wall = record.GetWalls();
    wall.SetShowNotches(true);
    wall.SetNotchSize(10);
    record.SetWalls(wall);
    ASSERT_TRUE(map.area->ApplyProperties(&record));
    AddLight(*map.area, PointF(100, 115));
    map.area->RebuildComposite(false, wxString());
    ASSERT_NE(map.composite, nullptr);
    const Canvas& c = map.Picture();
    EXPECT_TRUE(Lit(c, 100, 90)) << "beside the light";
    EXPECT_FALSE(Lit(c, 165, 140)) << "behind the column";

    Canvas straight(360, 300);
    map.area->Draw(&straight.graphics, false, false, 1.0);
    map.area->DrawChildren(&straight.graphics, kAllLayers, true, false, 1.0);
    EXPECT_TRUE(Lit(straight, 165, 140)) << "no column in the way";
}

// A light reaching over a new opening widens what the corridor draws: the
// next rebuild makes a picture of the new size; one of the same size is
// repainted in place.
TEST(CorridorComposite, AnOpeningThatWidensTheExtentRemakesThePicture)
{
    MapCorridor map(qlmtest::MakeCorridor({{PointF(120, 100), PointF(320, 100)}}));
    AddLight(*map.area, PointF(140, 100));
    map.area->RebuildComposite(false, wxString());
    ASSERT_NE(map.composite, nullptr);
    const Gdiplus::Bitmap* first = map.composite;
    const auto width = first->GetWidth();
    map.area->RebuildComposite(false, wxString(), false, RectF(150, 80, 20, 20));
    EXPECT_EQ(map.composite, first) << "the same size: repainted in place";

    ASSERT_NE(qlmtest::AddOpenDoor(*map.area, PointF(140, 60)), nullptr);
    map.area->RebuildComposite(false, wxString(), false, RectF(150, 80, 20, 20));
    ASSERT_NE(map.composite, nullptr);
    EXPECT_GT(map.composite->GetWidth(), width) << "the light over the door reaches past the corridor";
    const RectF total = map.area->GetTotalBounds();
    EXPECT_EQ(double(map.composite->GetWidth()), std::ceil(double(total.Width)));
}

TEST(CorridorComposite, ACorridorTooLargeForAPictureIsDrawnWithoutOne)
{
    MapCorridor map(qlmtest::MakeCorridor({{PointF(0, 100), PointF(9000, 100)}, {PointF(100, 100), PointF(100, 9000)}}));
    qlmtest::AddPaintedChild<CPoolItem>(*map.area, 60, 80, 40, 40, map.Cell(), kBlue);
    map.area->RebuildComposite(false, wxString());
    EXPECT_EQ(map.composite, nullptr);
    const Canvas& c = map.Picture();
    EXPECT_EQ(c.At(90, 100), kBlue);
    EXPECT_EQ(c.At(200, 100), kFloor);
}
