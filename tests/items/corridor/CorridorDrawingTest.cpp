// What a corridor looks like at zoom 1: its grey floor as wide as the
// branch with flat ends, the wall band centred on the floor's edge, one
// floor where branches cross, a walled hole inside a loop, only the floor
// with MergeWalls, and one SVG path per branch.
#include "items/corridor/CorridorItem.h"
#include "items/corridor/CorridorTestItems.h"
#include "render/PictureCanvas.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <memory>

using Gdiplus::PointF;
using qlmtest::Canvas;
using qlmtest::CorridorRecord;
using qlmtest::MakeCorridor;

namespace {

// A corridor with its render cache cell, drawn straight onto a canvas.
struct MapCorridor {
    explicit MapCorridor(std::unique_ptr<CCorridorItem> item) : corridor(std::move(item))
    {
        corridor->AttachRenderCache(&cell);
    }
    ~MapCorridor()
    {
        corridor.reset();
        delete cell;
    }
    void Draw(Canvas& canvas) { corridor->Draw(&canvas.graphics, false, false, 1.0); }
    std::unique_ptr<CCorridorItem> corridor;
    Gdiplus::Bitmap* cell = nullptr;
};

bool Floor(const Canvas& c, int x, int y)
{
    return c.At(x, y) == 0xFFC0C0C0u;
}
// The wall's fill (the factory grey 0x80) or its black outline.
bool Wall(const Canvas& c, int x, int y)
{
    return c.Alpha(x, y) == 255 && c.Red(x, y) <= 0x90;
}
bool Empty(const Canvas& c, int x, int y)
{
    return c.At(x, y) == 0;
}

TEST(CorridorDrawing, AStraightBranchIsAFloorOfItsWidthWithFlatEndsInItsWalls)
{
    MapCorridor map(MakeCorridor({{PointF(50, 100), PointF(250, 100)}}));
    Canvas canvas(300, 200);
    map.Draw(canvas);
    EXPECT_TRUE(Floor(canvas, 150, 100));
    // The floor's edge lies 40 from the centre line, in the middle of the
    // wall band (15 wide, from 32.5 to 47.5).
    for (int y : {60, 140}) {
        EXPECT_TRUE(Wall(canvas, 150, y)) << y;
        EXPECT_TRUE(Wall(canvas, 150, y < 100 ? y - 5 : y + 5)) << y;
        EXPECT_TRUE(Wall(canvas, 150, y < 100 ? y + 5 : y - 5)) << y;
    }
    EXPECT_TRUE(Empty(canvas, 150, 100 - 51));
    EXPECT_TRUE(Empty(canvas, 150, 100 + 51));
    // Flat ends: the wall runs across them, nothing rounds them off.
    EXPECT_TRUE(Wall(canvas, 50, 100));
    EXPECT_TRUE(Wall(canvas, 250, 100));
    EXPECT_TRUE(Empty(canvas, 39, 100));
    EXPECT_TRUE(Empty(canvas, 261, 100));
    EXPECT_TRUE(Wall(canvas, 50, 65)) << "a square corner";
}

TEST(CorridorDrawing, CrossingBranchesShareOneFloorWithoutAWallAcross)
{
    MapCorridor map(MakeCorridor({{PointF(20, 150), PointF(280, 150)}, {PointF(150, 20), PointF(150, 280)}}));
    Canvas canvas(300, 300);
    map.Draw(canvas);
    EXPECT_TRUE(Floor(canvas, 150, 150));
    // Where either branch alone would have its edge, inside the other.
    EXPECT_TRUE(Floor(canvas, 150, 150 - 40));
    EXPECT_TRUE(Floor(canvas, 150 - 40, 150));
    EXPECT_TRUE(Wall(canvas, 100, 110));
    EXPECT_TRUE(Empty(canvas, 60, 60));
}

TEST(CorridorDrawing, ALoopLeavesAWalledHole)
{
    const std::vector<PointF> ring = {PointF(50, 50), PointF(350, 50), PointF(350, 350), PointF(50, 350),
                                      PointF(50, 50)};
    auto corridor = std::make_unique<CCorridorItem>();
    corridor->GetPath()->AddLines(ring.data(), int(ring.size()));
    corridor->GetPath()->CloseFigure();
    corridor->GetBasePath()->AddLines(ring.data(), int(ring.size()));
    corridor->SetPosition(ring.front());
    MapCorridor map(std::move(corridor));
    Canvas canvas(400, 400);
    map.Draw(canvas);
    EXPECT_TRUE(Floor(canvas, 200, 50));
    EXPECT_TRUE(Empty(canvas, 200, 200)) << "the block inside";
    EXPECT_TRUE(Wall(canvas, 200, 90)) << "the hole's wall";
    EXPECT_TRUE(Wall(canvas, 200, 10)) << "the outer wall";
}

// Columns shown: squares (turned with the centre line) reaching 12 beyond
// the wall with its outline each way, 42 across; without the inner
// stroke's shadow, so that the floor keeps its grey up to the walls.
void ShowColumns(CCorridorItem& corridor)
{
    CCorridorProperties record = CorridorRecord(corridor);
    CWallBandProp wall = record.GetWalls();
    wall.SetShowNotches(true);
    wall.SetNotchSize(12);
    wall.SetNotchShape(0);
    record.SetWalls(wall);
    CShadowProp inner = record.GetInnerStroke();
    inner.SetShow(false);
    record.SetInnerStroke(inner);
    qlmtest::ApplyKeepingWidths(corridor, record);
}

TEST(CorridorDrawing, ColumnsStandAtTheWallCornersOfACurvedBranchButNotWhereBranchesMeet)
{
    // An S of two curves, 80 wide: it leaves A downwards, passes B heading
    // right (a smooth joint) and reaches C heading up.
    const PointF a(100, 100), b(250, 300), c(400, 100);
    auto curved = [&] {
        auto corridor = std::make_unique<CCorridorItem>();
        const PointF curve[] = {a, PointF(100, 250), PointF(150, 300), b, PointF(350, 300), PointF(400, 250), c};
        corridor->GetPath()->AddBeziers(curve, 7);
        const PointF anchors[] = {a, b, c};
        corridor->GetBasePath()->AddLines(anchors, 3);
        corridor->SetPosition(a);
        return corridor;
    };
    {
        auto corridor = curved();
        ShowColumns(*corridor);
        MapCorridor map(std::move(corridor));
        Canvas canvas(500, 550);
        map.Draw(canvas);
        // At B the columns stand on the floor's edges across the line,
        // 40 from it: inside the floor short of either wall.
        EXPECT_TRUE(Wall(canvas, 250, 324));
        EXPECT_TRUE(Wall(canvas, 250, 276));
        EXPECT_TRUE(Floor(canvas, 250, 300));
        // At the ends, on the corners of the flat ends, beyond the walls.
        EXPECT_TRUE(Wall(canvas, 45, 100));
        EXPECT_TRUE(Wall(canvas, 455, 100));
        EXPECT_TRUE(Empty(canvas, 250, 370));
    }
    {
        // A branch from B down (B is a junction now) and one that ends on
        // its floor: no column at B, none at that end.
        auto corridor = curved();
        const PointF down[] = {b, PointF(250, 520)};
        const PointF across[] = {PointF(60, 450), PointF(250, 450)};
        for (const auto* branch : {down, across}) {
            corridor->GetPath()->StartFigure();
            corridor->GetPath()->AddLines(branch, 2);
            corridor->GetBasePath()->StartFigure();
            corridor->GetBasePath()->AddLines(branch, 2);
        }
        corridor->SetBranchSizes({80, 80, 80});
        ShowColumns(*corridor);
        MapCorridor map(std::move(corridor));
        Canvas canvas(500, 550);
        map.Draw(canvas);
        EXPECT_TRUE(Floor(canvas, 250, 276)) << "the junction";
        EXPECT_TRUE(Floor(canvas, 250, 422)) << "the end on another branch's floor";
        EXPECT_TRUE(Wall(canvas, 45, 100)) << "the other ends keep theirs";
    }
}

TEST(CorridorDrawing, MergeWallsLeavesTheFloorAloneInTheMapButNotInAPreview)
{
    for (const bool cached : {true, false}) {
        auto corridor = MakeCorridor({{PointF(50, 100), PointF(250, 100)}});
        CorridorRecord(*corridor).SetMergeWalls(true);
        Gdiplus::Bitmap* cell = nullptr;
        if (cached)
            corridor->AttachRenderCache(&cell);
        Canvas canvas(300, 200);
        corridor->Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_TRUE(Floor(canvas, 150, 100)) << cached;
        EXPECT_EQ(Empty(canvas, 150, 100 - 45), cached) << cached;
        corridor.reset();
        delete cell;
    }
}

TEST(CorridorDrawing, SvgIsOneFloorColouredStrokePerBranchAtItsWidth)
{
    auto corridor = MakeCorridor({{PointF(0, 0), PointF(100, 0)}, {PointF(50, 0), PointF(50, 100)}}, {80, 30});
    CSVGWriter svg(200, 200);
    corridor->WriteSvg(svg, 2.0);
    const std::string body = svg.GetBody();
    size_t paths = 0;
    for (size_t at = body.find("<path"); at != std::string::npos; at = body.find("<path", at + 1))
        ++paths;
    EXPECT_EQ(paths, 2u);
    EXPECT_NE(body.find("stroke=\"rgb(192,192,192)\""), std::string::npos) << body;
    EXPECT_NE(body.find("stroke-width=\"160\""), std::string::npos) << body;
    EXPECT_NE(body.find("stroke-width=\"60\""), std::string::npos) << body;
}

}  // namespace
