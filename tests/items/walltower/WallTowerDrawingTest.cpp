// What a wall tower looks like at zoom 1: a grey body in an inked edge band,
// shaded battlements, roof lines and faces shaded away from the light, a
// round tower's dome, and the tower being placed drawn where it would stand.
#include "items/walltower/WallTowerItem.h"
#include "items/walltower/WallTowerTestItems.h"
#include "render/PictureCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using Gdiplus::PointF;
using qlmtest::Canvas;
using qlmtest::MakeCityWall;
using qlmtest::TowerSetup;
using qlmtest::TowerWall;

namespace {

constexpr double kPi = 3.14159265358979323846;

uint32_t Rgb(const Canvas& c, int x, int y)
{
    return c.At(x, y) & 0x00FFFFFFu;
}

void Change(CWallTowerItem& tower, const std::function<void(CWallTowerProperties&)>& change)
{
    CWallTowerProperties record = tower.CopyProperties();
    change(record);
    ASSERT_TRUE(tower.ApplyProperties(&record));
}

void Draw(CWallTowerItem& tower, Canvas& canvas)
{
    tower.Draw(&canvas.graphics, false, false, 1.0);
}

// A horizontal wall through y 100 drawn right to left, so that its towers
// stand unturned; the tower at (150, 100).
struct OneTower {
    explicit OneTower(const TowerSetup& setup = {})
        : map(MakeCityWall({{{PointF(290, 100), PointF(10, 100)}, 50}})), tower(map.Place(PointF(150, 100), setup))
    {
    }
    TowerWall map;
    CWallTowerItem* tower;
};

void Roof(CWallTowerProperties& r, bool shade, uint32_t color = 0xFF000000)
{
    CRoofProp roof = r.GetRoof();
    roof.SetShow(true);
    roof.SetAddShowShade(shade);
    roof.SetShadeAngle(0);
    roof.SetColor(color);
    r.SetRoof(roof);
}

void NoEdge(CWallTowerProperties& r)
{
    CWallEdgeProp edge = r.GetWallEdge();
    edge.SetShow(false);
    r.SetWallEdge(edge);
}

TEST(WallTowerDrawing, ADefaultTowerIsAGreyBodyInAnInkedEdgeBand)
{
    OneTower one;
    ASSERT_NE(one.tower, nullptr);
    Canvas canvas(300, 200);
    Draw(*one.tower, canvas);
    EXPECT_EQ(Rgb(canvas, 150, 100), 0x5A5A5Au) << "the body";
    EXPECT_EQ(Rgb(canvas, 140, 90), 0x5A5A5Au);
    // The 10-wide edge is centred on the outline at y 75; its band's black
    // outline runs along y 70 and y 80.
    EXPECT_EQ(Rgb(canvas, 150, 75), 0x828282u);
    EXPECT_EQ(Rgb(canvas, 175, 100), 0x828282u);
    EXPECT_EQ(canvas.Alpha(150, 70), 255);
    EXPECT_EQ(Rgb(canvas, 150, 70), 0u);
    EXPECT_EQ(Rgb(canvas, 150, 80), 0u);
    EXPECT_EQ(canvas.Alpha(150, 60), 0) << "nothing beyond the edge";
    EXPECT_TRUE(canvas.ClearOutside(118, 68, 183, 133));
}

TEST(WallTowerDrawing, BattlementsDarkenEverySecondMerlon)
{
    const auto dark = [](int style) {
        OneTower one;
        Change(*one.tower, [style](CWallTowerProperties& r) {
            CWallEdgeProp edge = r.GetWallEdge();
            edge.SetStyle(style);
            edge.SetShowOutline(false);
            r.SetWallEdge(edge);
        });
        Canvas canvas(300, 200);
        Draw(*one.tower, canvas);
        int count = 0;
        for (int x = 118; x < 183; ++x)
            for (int y = 68; y < 133; ++y)
                if (canvas.Alpha(x, y) == 255 && canvas.Red(x, y) < 0x60)
                    ++count;
        return count;
    };
    const int simple = dark(CCityWallProperties::kEdgeSimple);
    const int wide = dark(CCityWallProperties::kEdgeWide);
    // The body itself is darker than 0x60: what the battlements add counts.
    EXPECT_GT(wide - simple, 300);
}

TEST(WallTowerDrawing, RoofFacesAwayFromATopLeftLightAreShaded)
{
    OneTower one;
    ASSERT_NE(one.tower, nullptr);
    ASSERT_NEAR(one.tower->GetRotation(), 0, 1e-9);
    Change(*one.tower, [](CWallTowerProperties& r) {
        Roof(r, true);
        NoEdge(r);
    });
    Canvas canvas(300, 200);
    Draw(*one.tower, canvas);
    EXPECT_EQ(Rgb(canvas, 150, 88), 0x5A5A5Au) << "the top face";
    EXPECT_EQ(Rgb(canvas, 138, 100), 0x5A5A5Au) << "the left face";
    EXPECT_LT(canvas.Red(162, 100), 0x50) << "the right face";
    EXPECT_LT(canvas.Red(150, 112), 0x50) << "the bottom face";
    EXPECT_EQ(Rgb(canvas, 125 + 5, 75 + 5), 0u) << "the diagonal";
}

TEST(WallTowerDrawing, PolygonRoofsRunLongDiagonalsOrSpokes)
{
    // Roof lines crossing the circle of half the outer radius: a hexagon's
    // three diagonals cross it six times, a pentagon's five spokes five.
    const auto crossings = [](int sides) {
        OneTower one({.shape = CWallTowerItem::kPolygon, .sides = sides, .size = 100});
        Change(*one.tower, [](CWallTowerProperties& r) {
            Roof(r, false, 0xFFFF0000);
            NoEdge(r);
        });
        Canvas canvas(300, 200);
        Draw(*one.tower, canvas);
        int runs = 0;
        bool inside = false;
        for (int k = 0; k < 720; ++k) {
            const double a = k * kPi / 360;
            const int x = int(std::lround(150 + 25 * std::cos(a)));
            const int y = int(std::lround(100 + 25 * std::sin(a)));
            const bool red = canvas.Red(x, y) > 0xC0 && canvas.Green(x, y) < 0x40;
            if (red && !inside)
                ++runs;
            inside = red;
        }
        return runs;
    };
    EXPECT_EQ(crossings(6), 6);
    EXPECT_EQ(crossings(5), 5);
}

TEST(WallTowerDrawing, AShadedRoundTowerIsDarkerAwayFromTheLight)
{
    OneTower one({.shape = CWallTowerItem::kRound, .size = 60});
    Change(*one.tower, [](CWallTowerProperties& r) {
        Roof(r, true);
        NoEdge(r);
    });
    Canvas canvas(300, 200);
    Draw(*one.tower, canvas);
    EXPECT_GT(canvas.Red(138, 88), canvas.Red(162, 112) + 10) << "lit at the top left";
    EXPECT_GT(canvas.Red(140, 90), canvas.Red(150, 128));
}

TEST(WallTowerDrawing, TheTowerBeingPlacedShowsOnTheWallUnderThePointer)
{
    TowerWall map(MakeCityWall({{{PointF(10, 100), PointF(290, 100)}, 50}}));
    CWallTowerItem working;
    working.SetHost(&map.Wall());
    working.BeginStroke(PointF(60, 130));
    EXPECT_EQ(working.GetPointCount(), 1);
    Canvas canvas(300, 200);
    Draw(working, canvas);
    EXPECT_EQ(Rgb(canvas, 60, 100), 0x5A5A5Au);
    EXPECT_EQ(working.GetPath()->GetPointCount(), 0) << "only the preview";
    const Gdiplus::RectF drawn = working.GetDrawnExtent();
    EXPECT_NEAR(drawn.X, 35, 0.01);
    EXPECT_NEAR(drawn.Width, 50, 0.01);

    // Without a wall under the pointer nothing shows.
    CWallTowerItem alone;
    alone.BeginStroke(PointF(60, 130));
    Canvas empty(300, 200);
    Draw(alone, empty);
    EXPECT_TRUE(empty.ClearOutside(0, 0, 0, 0));
}

}  // namespace
