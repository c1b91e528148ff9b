// What a road looks like: joined branches under one outline, overlaps
// filled once, dashes of the body, a body style read from a file that has
// no dashes, the plain line while edited, and the SVG form.
#include "items/road/RoadItem.h"
#include "items/road/RoadTestItems.h"
#include "records/ToolId.h"
#include "render/PictureCanvas.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <memory>

using Gdiplus::PointF;
using qlmtest::Canvas;
using qlmtest::MakeRoad;
using qlmtest::RoadRecord;

namespace {

constexpr uint32_t kBlue = 0xFF0000FF;

// The body opaque blue (or at the opacity given), solid unless a style is
// given, the outline shown in black or hidden.
void Paint(CRoadItem& road, bool outline, int opacity = 100, int style = 0)
{
    CSolidFillProp fill = RoadRecord(road).GetSolidFill();
    fill.SetColor(kBlue);
    fill.SetOpacity(opacity);
    fill.SetStyle(style);
    RoadRecord(road).SetSolidFill(fill);
    COutlineProp line = RoadRecord(road).GetOutline();
    line.SetShow(outline);
    line.SetColor(0xFF000000);
    line.SetOpacity(100);
    line.SetSize(2);
    RoadRecord(road).SetOutline(line);
}

struct MapRoad {
    explicit MapRoad(std::unique_ptr<CRoadItem> item) : road(std::move(item)) { road->AttachRenderCache(&cell); }
    ~MapRoad()
    {
        road.reset();
        delete cell;
    }
    void Draw(Canvas& canvas, double zoom = 1.0) { road->Draw(&canvas.graphics, false, false, zoom); }
    std::unique_ptr<CRoadItem> road;
    Gdiplus::Bitmap* cell = nullptr;
};

bool Dark(const Canvas& c, int x, int y)
{
    return c.Alpha(x, y) > 200 && c.Red(x, y) < 60 && c.Blue(x, y) < 60;
}

bool Blue(const Canvas& c, int x, int y)
{
    return c.Alpha(x, y) > 200 && c.Blue(x, y) > 200 && c.Red(x, y) < 60;
}

TEST(RoadDrawing, JoinedBranchesShowOneOutlineWithoutASeam)
{
    // The end of the first branch lies inside the second's body.
    MapRoad map(MakeRoad({{{PointF(20, 50), PointF(100, 50)}, 20}, {{PointF(100, 50), PointF(100, 140)}, 20}}));
    Paint(*map.road, true);
    Canvas canvas(160, 160);
    map.Draw(canvas);
    EXPECT_TRUE(Dark(canvas, 60, 40)) << "the outline along the first branch";
    EXPECT_TRUE(Dark(canvas, 110, 100)) << "and along the second";
    // Where the first branch's round end would run through the second.
    for (const auto& [x, y] : {std::pair{100, 60}, std::pair{96, 59}, std::pair{104, 59}})
        EXPECT_TRUE(Blue(canvas, x, y)) << x << ", " << y << " " << std::hex << canvas.At(x, y);
}

TEST(RoadDrawing, CrossingBranchesWithoutOutlineAreFilledOnce)
{
    MapRoad map(MakeRoad({{{PointF(10, 80), PointF(150, 80)}, 30}, {{PointF(80, 10), PointF(80, 150)}, 30}}));
    Paint(*map.road, false, 50);
    Canvas canvas(160, 160);
    map.Draw(canvas);
    const int alone = canvas.Alpha(30, 80);
    EXPECT_NEAR(alone, 127, 3);
    EXPECT_NEAR(canvas.Alpha(80, 80), alone, 2) << "no hole and no darker crossing";
}

// The lengths of the runs of covered and uncovered pixels along row y
// between x0 and x1.
std::vector<int> Runs(const Canvas& c, int y, int x0, int x1, bool covered)
{
    std::vector<int> runs;
    int n = 0;
    for (int x = x0; x < x1; ++x) {
        if ((c.Alpha(x, y) > 128) == covered) {
            ++n;
        } else if (n > 0) {
            runs.push_back(n);
            n = 0;
        }
    }
    return runs;
}

TEST(RoadDrawing, ADashedBodyOfWidthTenShowsDashesOfAboutThirtyTwo)
{
    MapRoad map(MakeRoad({{{PointF(10, 30), PointF(390, 30)}, 10}}));
    Paint(*map.road, false, 100, 1);
    Canvas canvas(400, 60);
    map.Draw(canvas);
    const std::vector<int> dashes = Runs(canvas, 30, 0, 400, true);
    const std::vector<int> gaps = Runs(canvas, 30, 12, 400, false);
    ASSERT_GE(dashes.size(), 6u);
    for (size_t i = 0; i + 1 < dashes.size(); ++i)
        EXPECT_NEAR(dashes[i], 32, 3) << i;
    for (size_t i = 0; i + 1 < gaps.size(); ++i)
        EXPECT_NEAR(gaps[i], 10, 3) << i;
}

TEST(RoadDrawing, WidthsAndStylesReadFromAFileAreDrawnSafely)
{
    // A style without a dash pattern draws solid.
    MapRoad map(MakeRoad({{{PointF(10, 30), PointF(190, 30)}, 10}}));
    Paint(*map.road, false, 100, 9);
    Canvas canvas(200, 60);
    map.Draw(canvas);
    EXPECT_EQ(Runs(canvas, 30, 0, 200, true), std::vector<int>{190}) << "one band, no dashes";

    // A width below 1 counts as 1: in the stroke width and the bounds.
    auto thin = MakeRoad({{{PointF(10, 30), PointF(190, 30)}, -7}});
    Paint(*thin, false);
    EXPECT_DOUBLE_EQ(thin->GetStrokeWidth(), 3);
    EXPECT_FLOAT_EQ(thin->GetBounds(false).Height, 4);
}

TEST(RoadDrawing, WhileItsShapeIsEditedOnlyTheCentreLinesShow)
{
    MapRoad map(MakeRoad({{{PointF(10, 30), PointF(190, 30)}, 20}}));
    Paint(*map.road, true);
    CViewContext context;
    context.ToolId = TOOL_EDIT_SHAPE;
    map.road->SetSelected(true, PointF(100, 30), context);
    Canvas canvas(200, 60);
    map.Draw(canvas);
    EXPECT_TRUE(Dark(canvas, 100, 30));
    EXPECT_EQ(canvas.Alpha(100, 35), 0) << "no body";
}

TEST(RoadDrawing, TheCentreLineLiesOverTheOutlineWithFlatEnds)
{
    MapRoad map(MakeRoad({{{PointF(40, 30), PointF(160, 30)}, 20}}));
    Paint(*map.road, true);
    COutlineProp centre = RoadRecord(*map.road).GetCenterLine();
    centre.SetShow(true);
    centre.SetStyle(0);
    centre.SetSize(4);
    centre.SetColor(0xFFFF0000);
    centre.SetOpacity(100);
    RoadRecord(*map.road).SetCenterLine(centre);
    Canvas canvas(200, 60);
    map.Draw(canvas);
    EXPECT_EQ(canvas.Red(100, 30), 255);
    EXPECT_EQ(canvas.Blue(100, 30), 0);
    EXPECT_EQ(canvas.Red(37, 30), 0) << "no round end past the line";
}

TEST(RoadDrawing, TheSvgHoldsOneStrokedPathPerBranchAtItsWidth)
{
    auto road = MakeRoad({{{PointF(0, 0), PointF(50, 0)}, 10}, {{PointF(0, 20), PointF(50, 20)}, 20}});
    CSVGWriter svg(100, 100);
    road->WriteSvg(svg, 2.0);
    const std::string body = svg.GetBody();
    EXPECT_NE(body.find("stroke-width=\"20\""), std::string::npos) << body;
    EXPECT_NE(body.find("stroke-width=\"40\""), std::string::npos) << body;
}

}  // namespace
