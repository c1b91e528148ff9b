// What a travel route looks like: caps at free branch ends only, one
// transparency over crossings, cap shapes that reach past the line at any
// zoom, values read from a file drawn safely, the plain line while edited,
// and the SVG form and covered area.
#include "items/road/SearouteItem.h"
#include "items/road/RoadTestItems.h"
#include "records/ToolId.h"
#include "render/PictureCanvas.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Canvas;
using qlmtest::MakeRoute;
using qlmtest::RouteRecord;

namespace {

struct MapRoute {
    explicit MapRoute(std::unique_ptr<CSearouteItem> item) : route(std::move(item))
    {
        route->AttachRenderCache(&cell);
        // Solid, so that no dash gap falls where the tests look.
        RouteRecord(*route).SetDashStyle(0);
    }
    ~MapRoute()
    {
        route.reset();
        delete cell;
    }
    void Draw(Canvas& canvas, double zoom = 1.0) { route->Draw(&canvas.graphics, false, false, zoom); }
    std::unique_ptr<CSearouteItem> route;
    Gdiplus::Bitmap* cell = nullptr;
};

// Whether an arrowhead shows at the end p of a line 6 wide arriving from
// direction d (a unit vector): 10 units back from p and 4 aside, past the
// line's half width of 3 but inside the arrow's 5 there.
bool ArrowAt(const Canvas& c, PointF p, PointF d, float side)
{
    const PointF n(-d.Y, d.X);
    const int x = int(std::lround(p.X - 10 * d.X + 4 * side * n.X));
    const int y = int(std::lround(p.Y - 10 * d.Y + 4 * side * n.Y));
    return c.Alpha(x, y) > 100;
}

TEST(SearouteDrawing, CapsShowAtFreeBranchEndsOnly)
{
    struct End {
        PointF at;
        PointF direction;  // the way the line arrives there
        float side;        // the side away from any other branch
        bool capped;
    };
    struct Case {
        const char* name;
        std::vector<qlmtest::RoadBranch> branches;
        std::vector<End> ends;
    };
    const Case cases[] = {
        {"a single branch", {{{PointF(40, 100), PointF(160, 100)}}},
         {{PointF(40, 100), PointF(-1, 0), 1, true}, {PointF(160, 100), PointF(1, 0), 1, true}}},
        {"a fork",
         {{{PointF(60, 60), PointF(170, 60)}}, {{PointF(60, 60), PointF(60, 170)}}},
         {{PointF(60, 60), PointF(-1, 0), -1, false},
          {PointF(170, 60), PointF(1, 0), 1, true},
          {PointF(60, 170), PointF(0, 1), 1, true}}},
        {"a branch starting on a corner of another",
         {{{PointF(30, 60), PointF(100, 60), PointF(170, 60)}}, {{PointF(100, 60), PointF(100, 170)}}},
         {{PointF(100, 60), PointF(0, -1), 1, false}, {PointF(100, 170), PointF(0, 1), 1, true}}},
        {"a loop back to its start",
         {{{PointF(40, 40), PointF(160, 40), PointF(160, 160), PointF(40, 40)}}},
         {{PointF(40, 40), PointF(-1, 0), 1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = std::make_unique<CSearouteItem>();
        Gdiplus::GraphicsPath* path = route->GetPath();
        Gdiplus::GraphicsPath* base = route->GetBasePath();
        for (const qlmtest::RoadBranch& b : c.branches) {
            path->StartFigure();
            path->AddLines(b.points.data(), int(b.points.size()));
            base->StartFigure();
            base->AddLines(b.points.data(), int(b.points.size()));
        }
        MapRoute map(std::move(route));
        RouteRecord(*map.route).SetSize(6);
        Canvas canvas(200, 200);
        map.Draw(canvas);
        for (const End& e : c.ends)
            EXPECT_EQ(ArrowAt(canvas, e.at, e.direction, e.side), e.capped) << e.at.X << ", " << e.at.Y;
    }
}

TEST(SearouteDrawing, CrossingBranchesAreEquallyTransparentAtTheCrossing)
{
    MapRoute map(MakeRoute({{{PointF(20, 100), PointF(180, 100)}}, {{PointF(100, 20), PointF(100, 180)}}}));
    RouteRecord(*map.route).SetOpacity(50);
    RouteRecord(*map.route).SetSize(8);
    Canvas canvas(200, 200);
    map.Draw(canvas);
    const int alone = canvas.Alpha(60, 100);
    EXPECT_NEAR(alone, 127, 2);
    EXPECT_NEAR(canvas.Alpha(100, 100), alone, 2);
}

TEST(SearouteDrawing, CapShapesReachPastTheLineAtAnyZoom)
{
    // At zoom 4 an open arrow of CapSize 3 reaches 72 pixels to either side
    // of the line's end.
    MapRoute zoomed(MakeRoute({{{PointF(10, 100), PointF(60, 100)}}}));
    RouteRecord(*zoomed.route).SetEndCap(ROUTE_CAP_OPEN_ARROW);
    RouteRecord(*zoomed.route).SetCapSize(3);
    Canvas canvas(300, 500);
    zoomed.Draw(canvas, 4.0);
    // A point on the arm of the arrow at the end (240, 400), four fifths of
    // the way out.
    bool arm = false;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            arm = arm || canvas.Alpha(125 + dx, 342 + dy) > 100;
    EXPECT_TRUE(arm);

    // So large a route that its whole picture could not be made: the part
    // the target shows is composed, its start cap included.
    MapRoute huge(MakeRoute({{{PointF(0, 0), PointF(1000, 1000)}}}));
    Canvas corner(200, 200);
    huge.Draw(corner, 16.0);
    EXPECT_GT(corner.Alpha(100, 100), 100) << "the line";
    EXPECT_GT(corner.Alpha(39, 102), 100) << "the arrowhead beside the trimmed line";
}

TEST(SearouteDrawing, AZoomedRouteShowsTheSameDashesWhereverTheTargetLooks)
{
    // A dashed route of many points, 800 pixels long at zoom 8.
    std::vector<PointF> points;
    for (int x = 10; x <= 110; ++x)
        points.emplace_back(float(x), 12.0f + float(x % 2));
    auto route = std::make_unique<CSearouteItem>();
    route->GetPath()->AddLines(points.data(), int(points.size()));
    route->GetBasePath()->AddLines(points.data(), int(points.size()));
    MapRoute map(std::move(route));
    RouteRecord(*map.route).SetDashStyle(1);
    Canvas whole(1000, 200);
    map.Draw(whole, 8.0);
    // A window onto its middle only.
    Canvas window(200, 200);
    window.graphics.TranslateTransform(-400, 0);
    map.Draw(window, 8.0);
    // Pixels apart by more than the edge shading differs between two
    // drawings of one line.
    int differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            for (int shift : {0, 8, 16, 24})
                differ += std::abs(int(window.At(x, y) >> shift & 0xFF) - int(whole.At(x + 400, y) >> shift & 0xFF)) > 32;
    EXPECT_EQ(differ, 0);
    EXPECT_GT(window.Alpha(100, 100), 0) << "the route shows in the window";
}

TEST(SearouteDrawing, ValuesReadFromAFileAreDrawnSafely)
{
    MapRoute map(MakeRoute({{{PointF(20, 50), PointF(180, 50)}}}));
    CSearouteProperties& own = RouteRecord(*map.route);
    own.SetSize(-3);
    own.SetOpacity(250);
    own.SetCapSize(0);
    own.SetDashStyle(7);
    own.SetEndCap(9);
    own.SetColor(0xFF0000FF);
    const RectF b = map.route->GetRouteBounds(map.route->GetPath(), false);
    EXPECT_FLOAT_EQ(b.Height, 1) << "Size 1 and no cap margin";
    Canvas canvas(200, 100);
    map.Draw(canvas);
    EXPECT_EQ(canvas.Alpha(100, 50), 255);
    EXPECT_EQ(canvas.Blue(100, 50), 255);
    EXPECT_EQ(canvas.Red(100, 50), 0);
    for (int x = 30; x < 170; ++x)
        ASSERT_GT(canvas.Alpha(x, 50), 0) << "drawn solid, at " << x;
}

TEST(SearouteDrawing, WhileItsShapeIsEditedARouteIsAPlainBlackLine)
{
    MapRoute map(MakeRoute({{{PointF(20, 50), PointF(180, 50)}}}));
    RouteRecord(*map.route).SetSize(12);
    CViewContext context;
    context.ToolId = TOOL_EDIT_SHAPE;
    map.route->SetSelected(true, PointF(100, 50), context);
    Canvas canvas(200, 100);
    map.Draw(canvas);
    EXPECT_EQ(canvas.At(100, 50), 0xFF000000u);
    EXPECT_EQ(canvas.Alpha(100, 54), 0);
}

TEST(SearouteDrawing, TheSvgAndTheCoveredAreaHaveRoundEndsAndNoCaps)
{
    auto route = MakeRoute({{{PointF(20, 50), PointF(180, 50)}}});
    RouteRecord(*route).SetOpacity(50);
    CSVGWriter svg(200, 100);
    route->WriteSvg(svg, 2.0);
    const std::string body = svg.GetBody();
    EXPECT_NE(body.find("stroke-width=\"8\""), std::string::npos) << body;
    EXPECT_NE(body.find("stroke-linecap=\"round\""), std::string::npos) << body;
    EXPECT_NE(body.find("stroke-dasharray"), std::string::npos) << body;

    Gdiplus::GraphicsPath covered;
    route->AppendPathTo(&covered, true);
    EXPECT_TRUE(covered.IsVisible(PointF(100, 51.5f)));
    EXPECT_TRUE(covered.IsVisible(PointF(18.5f, 50))) << "a round end";
    EXPECT_FALSE(covered.IsVisible(PointF(24, 54))) << "no arrowhead";
}

}  // namespace
