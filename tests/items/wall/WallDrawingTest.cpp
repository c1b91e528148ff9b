// What a wall looks like: an even grey band with a crisp black edge, its
// branches one band without seams, square free ends, columns at the clicked
// points, a soft dark stroke around it, the bare outline while a point is
// dragged, and the cache bitmap at the wall's bounds.
#include "items/wall/WallItem.h"
#include "items/wall/WallTestItems.h"

#include "render/PictureCanvas.h"
#include "records/ToolId.h"

#include <gtest/gtest.h>

#include <memory>

using Gdiplus::PointF;
using qlmtest::Canvas;
using qlmtest::MakeWall;
using qlmtest::WallRecordOf;

namespace {

constexpr Gdiplus::ARGB kGrey = 0xFF808080;
constexpr Gdiplus::ARGB kBlack = 0xFF000000;

// A horizontal wall of width 20 from (20, 50) to (180, 50), drawn at zoom 1.
std::unique_ptr<qlmtest::CTestWall> Straight()
{
    return MakeWall({{PointF(20, 50), PointF(180, 50)}}, {20});
}

TEST(WallDrawing, TheBandIsEvenGreyWithACrispBlackEdgeAndSquareEnds)
{
    auto wall = Straight();
    Canvas canvas(200, 100);
    wall->Draw(&canvas.graphics, false, false, 1.0);
    for (int x : {25, 60, 100, 175})
        for (int y : {44, 50, 56})
            EXPECT_EQ(canvas.At(x, y), kGrey) << x << "," << y;
    // The edge: 2 units of black on the band's boundary (y 40 and 60), then
    // nothing.
    EXPECT_EQ(canvas.At(100, 40), kBlack);
    EXPECT_EQ(canvas.At(100, 59), kBlack);
    EXPECT_EQ(canvas.At(100, 37), 0u);
    EXPECT_EQ(canvas.At(100, 63), 0u);
    // A free end is square: its corners are inked up to the end, nothing
    // lies beyond it.
    EXPECT_EQ(canvas.At(178, 43), kGrey);
    EXPECT_EQ(canvas.At(180, 45), kBlack);
    EXPECT_EQ(canvas.At(183, 50), 0u);
    EXPECT_EQ(canvas.At(17, 50), 0u);
}

TEST(WallDrawing, BranchesMeetingAtAPointAreOneBandWithoutASeam)
{
    auto wall = MakeWall({{PointF(20, 50), PointF(100, 50)}, {PointF(100, 50), PointF(100, 130)}}, {20, 20});
    Canvas canvas(200, 200);
    wall->Draw(&canvas.graphics, false, false, 1.0);
    // Across the joint, inside the corner, no edge is drawn.
    for (int x = 85; x <= 105; ++x)
        EXPECT_EQ(canvas.At(x, 50), kGrey) << x;
    for (int y = 45; y <= 65; ++y)
        EXPECT_EQ(canvas.At(100, y), kGrey) << y;
    // The outer corner is closed.
    EXPECT_EQ(canvas.At(107, 43), kGrey);
}

TEST(WallDrawing, ColumnsStandAtTheClickedPoints)
{
    auto wall = MakeWall({{PointF(30, 60), PointF(100, 60), PointF(170, 60)}}, {10});
    CWallProperties record = WallRecordOf(*wall);
    record.Band().SetShowNotches(true);
    record.Band().SetNotchSize(8);
    ASSERT_TRUE(wall->ApplyProperties(&record));
    Canvas canvas(200, 120);
    wall->Draw(&canvas.graphics, false, false, 1.0);
    // A square of 2 x 8 and the wall with its outline (12 + 2) across, 30,
    // at each point, none between (the band itself is 10 + 2 across).
    for (int x : {30, 100, 170}) {
        EXPECT_NE(canvas.Alpha(x, 47), 0) << x;
        EXPECT_NE(canvas.Alpha(x - 13, 73), 0) << x;
        EXPECT_EQ(canvas.Alpha(x, 40), 0) << x;
    }
    EXPECT_EQ(canvas.Alpha(65, 47), 0);
    EXPECT_NE(canvas.Alpha(65, 56), 0);
}

TEST(WallDrawing, TheStrokeIsASoftDarkHaloAroundTheBand)
{
    auto wall = Straight();
    CWallProperties record = WallRecordOf(*wall);
    CShadowProp stroke = record.GetBand().GetStroke();
    stroke.SetShow(true);
    record.Band().SetStroke(stroke);
    ASSERT_TRUE(wall->ApplyProperties(&record));
    Canvas plain(200, 100);
    Straight()->Draw(&plain.graphics, false, false, 1.0);
    Canvas canvas(200, 100);
    wall->Draw(&canvas.graphics, false, false, 1.0);
    // Outside the edge the halo fades out: some ink near it, less further
    // off, none far away; the band itself is as before.
    const int near = canvas.Alpha(100, 36);
    const int far = canvas.Alpha(100, 32);
    EXPECT_EQ(plain.Alpha(100, 36), 0);
    EXPECT_GT(near, 0);
    EXPECT_LT(near, 255);
    EXPECT_LT(far, near);
    EXPECT_EQ(canvas.Alpha(100, 15), 0);
    EXPECT_LT(canvas.Red(100, 36), 0x40);
    EXPECT_EQ(canvas.At(100, 50), kGrey);
}

TEST(WallDrawing, ShapeEditingShowsTheOutlineAndTheCentreLineOnly)
{
    auto wall = Straight();
    CViewContext context;
    context.ToolId = TOOL_EDIT_SHAPE;
    wall->SetViewState(context);
    wall->MarkSelected(true);
    Canvas canvas(200, 100);
    wall->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_EQ(canvas.At(100, 40), kBlack);
    EXPECT_EQ(canvas.At(100, 50), kBlack);  // the centre line
    EXPECT_EQ(canvas.At(100, 45), 0u);      // no fill
}

TEST(WallDrawing, TheCacheHoldsTheWallAtItsBoundsAndAnEmptyWallDrawsNothing)
{
    auto wall = Straight();
    qlmtest::WallCells cells;
    cells.Lend(*wall);
    wall->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    ASSERT_NE(cells.cache, nullptr);
    const Gdiplus::RectF bounds = wall->GetBounds(false);
    // Band 160 x 20 with its 2-unit edge, 2 more on each side.
    EXPECT_EQ(bounds.X, 16.0f);
    EXPECT_EQ(bounds.Y, 36.0f);
    EXPECT_EQ(int(cells.cache->GetWidth()), int(bounds.Width));
    EXPECT_EQ(qlmtest::PixelAt(*cells.cache, int(100 - bounds.X), int(50 - bounds.Y)), kGrey);
    wall->RebuildComposite(false, wxString());
    ASSERT_NE(cells.composite, nullptr);
    EXPECT_EQ(qlmtest::PixelAt(*cells.composite, int(100 - bounds.X), int(50 - bounds.Y)), kGrey);
    wall->SetCacheSlots(nullptr, nullptr);

    CWallItem empty;
    Canvas canvas(50, 50);
    empty.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(canvas.ClearOutside(0, 0, 0, 0));
    EXPECT_EQ(empty.GetBounds(false).Width, 0.0f);
}

}  // namespace
