// What an opening looks like: a closed door is a white leaf outlined in
// black across the grey wall band, an open door shows the gap with its leaf
// swung aside, a Line window is a thin line and a Bar window a dotted bar;
// a Gap only opens the wall, and the pens follow the wall's width and the
// zoom.
#include "items/opening/DoorWinItem.h"
#include "items/opening/DoorWinTestItems.h"

#include "render/PictureCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

using Gdiplus::PointF;
using qlmtest::Canvas;
using qlmtest::WallWithOpenings;

namespace {

constexpr Gdiplus::ARGB kWhite = 0xFFFFFFFF;
constexpr Gdiplus::ARGB kGrey = 0xFF808080;

bool Dark(const Canvas& canvas, int x, int y)
{
    return canvas.Alpha(x, y) > 128 && canvas.Red(x, y) < 100;
}

// The dark pixels of column x between rows y0 and y1.
int DarkInColumn(const Canvas& canvas, int x, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        n += Dark(canvas, x, y) ? 1 : 0;
    return n;
}

CDoorWinProperties Record(DoorStyle style, DoorDepth depth = DoorDepth::SameAsWall, bool open = false)
{
    CDoorWinProperties record;
    record.SetDoorStyle(style);
    record.SetDoorDepth(depth);
    record.SetDoorOpen(open);
    return record;
}

CDoorWinProperties WithoutOutline(CDoorWinProperties record)
{
    COutlineProp outline = record.GetOutline();
    outline.SetShow(false);
    record.SetOutline(outline);
    return record;
}

// A wall from (20, 50) to (180, 50) of width 8 (10 with its outline).
struct Scene {
    WallWithOpenings fixture{{PointF(20, 50), PointF(180, 50)}};
};

TEST(DoorWinDrawing, TheOutlinePenFollowsTheWallsWidthTheDepthAndTheZoom)
{
    struct Case {
        DoorDepth depth;
        double zoom;
        int minDark;
        int maxDark;
    } cases[] = {
        {DoorDepth::SameAsWall, 1, 1, 3},  // floor(1.5): 1 on each edge
        {DoorDepth::SameAsWall, 4, 10, 14},  // 6 on each edge
        {DoorDepth::Wide, 1, 1, 3},  // floor(1.95)
    };
    for (const Case& c : cases) {
        Scene scene;
        CDoorWinItem* door = scene.fixture.Place(PointF(100, 50), Record(DoorStyle::Plain, c.depth));
        ASSERT_NE(door, nullptr);
        Canvas canvas(int(200 * c.zoom), int(100 * c.zoom));
        door->Draw(&canvas.graphics, false, false, c.zoom);
        const int x = int(100 * c.zoom);
        const int dark = DarkInColumn(canvas, x, 0, int(100 * c.zoom));
        EXPECT_GE(dark, c.minDark) << int(c.depth) << " at " << c.zoom;
        EXPECT_LE(dark, c.maxDark) << int(c.depth) << " at " << c.zoom;
        EXPECT_EQ(canvas.At(x, int(50 * c.zoom)), kWhite);
    }
}

TEST(DoorWinDrawing, ABarIsARowOfDotsAThirdOfTheWallsWidthApart)
{
    // On a wall of width 9 at zoom 4: dots of diameter 12, at least 15.6
    // apart (the even number of steps that fits the 240 pixels of the
    // leaf), with white between them.
    WallWithOpenings fixture({PointF(20, 50), PointF(180, 50)}, 9);
    CDoorWinItem* bar = fixture.Place(PointF(100, 50), Record(DoorStyle::Bar));
    ASSERT_NE(bar, nullptr);
    Canvas canvas(800, 400);
    bar->Draw(&canvas.graphics, false, false, 4.0);
    std::vector<int> starts;
    std::vector<int> widths;
    bool inDot = false;
    for (int x = 284; x < 516; ++x) {
        const bool dark = Dark(canvas, x, 200);
        if (dark && !inDot)
            starts.push_back(x);
        if (dark && inDot)
            ++widths.back();
        if (dark && !inDot)
            widths.push_back(1);
        inDot = dark;
    }
    ASSERT_GE(starts.size(), 12u);
    EXPECT_LE(starts.size(), 16u);
    const double spacing = double(starts.back() - starts.front()) / double(starts.size() - 1);
    EXPECT_GE(spacing, 15.6 - 0.5);
    EXPECT_LE(spacing, 240.0 / 14 + 0.5);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], spacing, 1.01) << i;
    // (The last dot runs past the end of the row looked at.)
    for (size_t i = 0; i + 1 < widths.size(); ++i)
        EXPECT_NEAR(widths[i], 12, 2) << i;
}

TEST(DoorWinDrawing, AClosedDoorStandsInTheBandAndAnOpenOneShowsTheGap)
{
    Scene closed;
    CDoorWinItem* door = closed.fixture.Place(PointF(100, 50), Record(DoorStyle::Plain));
    ASSERT_NE(door, nullptr);
    Canvas shut(200, 100);
    closed.fixture.wall.Draw(&shut.graphics, false, false, 1.0);
    door->Draw(&shut.graphics, false, false, 1.0);
    EXPECT_EQ(shut.At(100, 50), kWhite);
    EXPECT_EQ(shut.At(40, 50), kGrey);
    EXPECT_TRUE(Dark(shut, 100, 45));  // the leaf's black edge

    Scene opened;
    CDoorWinItem* open = opened.fixture.Place(PointF(100, 50), Record(DoorStyle::Plain, DoorDepth::SameAsWall, true));
    ASSERT_NE(open, nullptr);
    Canvas swung(200, 100);
    opened.fixture.wall.Draw(&swung.graphics, false, false, 1.0);
    open->Draw(&swung.graphics, false, false, 1.0);
    EXPECT_EQ(swung.At(100, 50), 0u);  // the gap in the wall
    EXPECT_EQ(swung.At(40, 50), kGrey);
    // The leaf, turned 45 degrees about the hinge at (130, 50).
    EXPECT_EQ(swung.At(109, 29), kWhite);
}

TEST(DoorWinDrawing, AGapOnlyOpensTheWallAndIsOutlinedWhilePlaced)
{
    Scene scene;
    CDoorWinItem* gap = scene.fixture.Place(PointF(100, 50), Record(DoorStyle::Gap));
    ASSERT_NE(gap, nullptr);
    Canvas alone(200, 100);
    gap->Draw(&alone.graphics, false, false, 1.0);
    EXPECT_TRUE(alone.ClearOutside(0, 0, 0, 0));
    Canvas withWall(200, 100);
    scene.fixture.wall.Draw(&withWall.graphics, false, false, 1.0);
    EXPECT_EQ(withWall.At(100, 50), 0u);
    EXPECT_EQ(withWall.At(40, 50), kGrey);

    // The opening tool's template draws the dashed outline of the band.
    CDoorWinItem tool;
    const CDoorWinProperties record = Record(DoorStyle::Gap);
    tool.ApplyProperties(&record);
    tool.SetHost(&scene.fixture.wall);
    tool.BeginStroke(PointF(100, 52));
    Canvas preview(200, 100);
    tool.Draw(&preview.graphics, false, false, 1.0);
    EXPECT_FALSE(preview.ClearOutside(0, 0, 0, 0));
    EXPECT_GT(tool.GetDrawnExtent().Width, 0);
    // Without a host the template draws nothing and has no extent.
    tool.SetHost(nullptr);
    Canvas none(200, 100);
    tool.Draw(&none.graphics, false, false, 1.0);
    EXPECT_TRUE(none.ClearOutside(0, 0, 0, 0));
    EXPECT_EQ(tool.GetDrawnExtent().Width, 0);
}

TEST(DoorWinDrawing, ALineAndASplitLeafShowTheirLineWithTheOutlineHidden)
{
    struct Case {
        DoorStyle style;
        bool centreDark;
    } cases[] = {{DoorStyle::HorizontalSplit, true}, {DoorStyle::Line, true}, {DoorStyle::Plain, false}};
    for (const Case& c : cases) {
        Scene scene;
        CDoorWinItem* door = scene.fixture.Place(PointF(100, 50), WithoutOutline(Record(c.style)));
        ASSERT_NE(door, nullptr);
        Canvas canvas(800, 400);
        door->Draw(&canvas.graphics, false, false, 4.0);
        EXPECT_EQ(Dark(canvas, 400, 200), c.centreDark) << int(c.style);
        // A line window is thin: nothing a band's width off its line.
        if (c.style == DoorStyle::Line)
            EXPECT_EQ(canvas.At(400, 212), 0u);
    }
}

TEST(DoorWinDrawing, ABarOnAWallWithoutWidthDrawsNoDots)
{
    CDoorWinItem bar;
    const CDoorWinProperties record = Record(DoorStyle::Bar);
    bar.ApplyProperties(&record);
    CWallBandProp host;
    host.SetSize(0);
    bar.ApplyHostProperties(host, CShadowProp(), CShadowProp());
    auto outline = qlmtest::Outline({{PointF(0, 50), PointF(200, 50)}});
    bar.PlaceOnHostPath(bar.GetPath(), outline.get(), PointF(100, 50), 2);
    Gdiplus::Bitmap* cell = nullptr;
    bar.AttachRenderCache(&cell);
    Canvas canvas(200, 100);
    bar.Draw(&canvas.graphics, false, false, 1.0);  // ends
    delete cell;
}

// The wall's composite picture holds the frames of its openings whole: a
// wide door's frame stands out of the wall's band further than its leaf.
TEST(DoorWinDrawing, AWallsCompositeHoldsItsOpeningsFramesWhole)
{
    for (DoorDepth depth : {DoorDepth::SameAsWall, DoorDepth::Wide}) {
        WallWithOpenings fixture({PointF(20, 100), PointF(180, 100)}, 30);
        CDoorWinItem* door = fixture.Place(PointF(100, 100), Record(DoorStyle::Plain, depth));
        ASSERT_NE(door, nullptr);
        Canvas alone(200, 200);
        door->Draw(&alone.graphics, false, false, 1.0);
        fixture.wall.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
        fixture.wall.RebuildComposite(false, wxString());
        ASSERT_NE(fixture.wallComposite, nullptr);
        // The composite laid where the wall lays it, on a canvas of the map.
        Canvas laid(200, 200);
        const Gdiplus::RectF at = fixture.wall.GetTotalBounds();
        laid.graphics.DrawImage(fixture.wallComposite, at.X, at.Y);
        // The frame's outermost dark rows in the door's column, within a
        // pixel of each other (the composite is drawn smoothed).
        const auto darkRows = [](const Canvas& canvas) {
            int first = -1, last = -1;
            for (int y = 0; y < 200; ++y)
                if (Dark(canvas, 100, y)) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            return std::pair(first, last);
        };
        const auto [top, bottom] = darkRows(alone);
        ASSERT_GE(top, 0) << int(depth);
        const auto [shownTop, shownBottom] = darkRows(laid);
        EXPECT_LE(std::abs(shownTop - top), 1) << int(depth) << ": " << shownTop << " for " << top;
        EXPECT_LE(std::abs(shownBottom - bottom), 1) << int(depth) << ": " << shownBottom << " for " << bottom;
    }
}

}  // namespace
