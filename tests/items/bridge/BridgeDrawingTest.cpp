// What a bridge looks like: planks across the deck at a quarter of its
// width, none on a piece shorter than that, the shade at both ends, the
// railings broken at the ends, square or round posts, the bare outline of a
// textured deck while plain, nothing beyond the bounds at a sharp turn, the
// preview ending at the pointer at any zoom, and the SVG form.
#include "items/bridge/BridgeItem.h"
#include "items/road/RoadTestItems.h"

#include "render/PictureCanvas.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

using Gdiplus::PointF;
using qlmtest::Canvas;
using qlmtest::RoadBranch;

namespace {

constexpr uint32_t kDeck = 0xFFC08040;
constexpr uint32_t kPost = 0xFF00C000;

CBridgeProperties& Record(CBridgeItem& bridge)
{
    return *static_cast<CBridgeProperties*>(bridge.GetProperties());
}

// A bridge as the map holds it, with its cache cell: a light deck, and
// nothing else until a test shows it.
struct MapBridge {
    explicit MapBridge(std::initializer_list<RoadBranch> branches)
    {
        qlmtest::SetBranchLines(bridge, branches);
        std::vector<int> widths;
        for (const RoadBranch& b : branches)
            widths.push_back(b.width);
        bridge.SetBranchSizes(widths);
        CBridgeProperties& r = Record(bridge);
        r.SetColor(kDeck);
        r.SetPlanksShow(false);
        r.SetRailingShow(false);
        r.SetPostsShow(false);
        r.SetShadowing(false);
        r.SetPostsColor(kPost);
        bridge.AttachRenderCache(&cell);
    }
    ~MapBridge()
    {
        bridge.SetCacheSlots(nullptr, nullptr);
        delete cell;
    }
    void Draw(Canvas& canvas, double zoom = 1.0) { bridge.Draw(&canvas.graphics, false, false, zoom); }
    CBridgeItem bridge;
    Gdiplus::Bitmap* cell = nullptr;
};

bool Dark(const Canvas& c, int x, int y)
{
    return c.Alpha(x, y) > 200 && c.Red(x, y) < 80 && c.Green(x, y) < 80;
}

bool IsDeck(const Canvas& c, int x, int y)
{
    return c.Alpha(x, y) == 255 && c.Red(x, y) == 0xC0 && c.Green(x, y) == 0x80;
}

// The first column of each run of dark pixels along row y, x0 to x1.
std::vector<int> DarkRuns(const Canvas& c, int y, int x0, int x1)
{
    std::vector<int> starts;
    for (int x = x0; x <= x1; ++x)
        if (Dark(c, x, y) && !Dark(c, x - 1, y))
            starts.push_back(x);
    return starts;
}

TEST(BridgeDrawing, PlanksLieAcrossTheDeckEveryQuarterWidthAndNotOnAShorterPiece)
{
    MapBridge map({{{PointF(50, 50), PointF(150, 50)}, 20}});
    Record(map.bridge).SetPlanksShow(true);
    Canvas canvas(200, 100);
    map.Draw(canvas);
    // 2 wide, at 5, 10 ... 95 along the deck: none on its ends.
    const std::vector<int> runs = DarkRuns(canvas, 50, 46, 154);
    ASSERT_EQ(runs.size(), 19u);
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], 54 + 5 * int(i));
    EXPECT_TRUE(Dark(canvas, 55, 42)) << "across the whole deck";
    EXPECT_TRUE(IsDeck(canvas, 57, 50));
    EXPECT_TRUE(IsDeck(canvas, 148, 50));

    // Fixed planks 25 apart; a piece 4 long takes no plank.
    CBridgeProperties fixed = map.bridge.CopyProperties();
    fixed.SetPlanksAutoWidth(false);
    fixed.SetPlanksWidth(25);
    ASSERT_TRUE(map.bridge.ApplyProperties(&fixed));
    Canvas wide(200, 100);
    map.Draw(wide);
    EXPECT_EQ(DarkRuns(wide, 50, 46, 154), (std::vector<int>{74, 99, 124}));

    MapBridge stub({{{PointF(50, 50), PointF(54, 50)}, 20}});
    Record(stub.bridge).SetPlanksShow(true);
    Canvas none(200, 100);
    stub.Draw(none);
    EXPECT_TRUE(IsDeck(none, 52, 50));
    EXPECT_TRUE(DarkRuns(none, 50, 40, 60).empty());

    // A spacing of 0 lays nothing and draws the deck.
    MapBridge zero({{{PointF(50, 50), PointF(150, 50)}, 20}});
    Record(zero.bridge).SetPlanksShow(true);
    Record(zero.bridge).SetPlanksAutoWidth(false);
    Record(zero.bridge).SetPlanksWidth(0);
    Canvas flat(200, 100);
    zero.Draw(flat);
    EXPECT_TRUE(IsDeck(flat, 100, 50));
    EXPECT_TRUE(DarkRuns(flat, 50, 46, 154).empty());
}

TEST(BridgeDrawing, TheShadeDarkensBothEndsAndFadesTowardsTheMiddle)
{
    MapBridge map({{{PointF(20, 50), PointF(180, 50)}, 30}});
    Record(map.bridge).SetShadowing(true);
    Canvas canvas(200, 100);
    map.Draw(canvas);
    EXPECT_GE(canvas.Red(100, 50), 0xBD) << "no shade in the middle";
    EXPECT_LT(canvas.Red(22, 50), canvas.Red(60, 50));
    EXPECT_LT(canvas.Red(60, 50), canvas.Red(99, 50));
    EXPECT_LT(canvas.Red(178, 50), canvas.Red(140, 50));
    EXPECT_LT(canvas.Red(140, 50), canvas.Red(101, 50));
    // Black at alpha 100 over the deck at the ends.
    EXPECT_NEAR(canvas.Red(21, 50), 0xC0 * 155 / 255, 6);

    // Whichever way the bridge runs, where the two shades meet in the
    // middle no pixel takes the dark end of the other one.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        SCOPED_TRACE(degrees);
        const double a = degrees * std::numbers::pi / 180;
        const double cx = std::cos(a), cy = std::sin(a);
        MapBridge turned({{{PointF(150.3f, 150.6f), PointF(float(150.3 + 160 * cx), float(150.6 + 160 * cy))}, 30}});
        Record(turned.bridge).SetShadowing(true);
        Canvas shaded(340, 340);
        turned.Draw(shaded);
        int dark = 0;
        for (double along = 78; along <= 82; along += 0.5)
            for (double across = -12; across <= 12; across += 0.5) {
                const int x = int(std::floor(150.3 + along * cx - across * cy));
                const int y = int(std::floor(150.6 + along * cy + across * cx));
                dark += shaded.Red(x, y) < 0xBA;
            }
        EXPECT_EQ(dark, 0);
    }
}

TEST(BridgeDrawing, RailingsRunAlongTheEdgesBrokenAtTheEndsWithPostsOnThem)
{
    for (int shape : {CBridgeProperties::kPostSquare, CBridgeProperties::kPostCircle}) {
        SCOPED_TRACE(shape);
        MapBridge map({{{PointF(50, 50), PointF(150, 50)}, 20}});
        CBridgeProperties& r = Record(map.bridge);
        r.SetRailingShow(true);
        r.SetRailingColor(0xFF000000);
        r.SetPostsShow(true);
        r.SetPostsShape(shape);
        r.SetPostsShowOutline(false);
        Canvas canvas(200, 100);
        map.Draw(canvas);
        EXPECT_TRUE(Dark(canvas, 100, 40)) << "the railing on the edge";
        EXPECT_TRUE(Dark(canvas, 100, 59));
        EXPECT_EQ(canvas.Alpha(48, 50), 0) << "none across the start";
        EXPECT_TRUE(IsDeck(canvas, 51, 50)) << "nor along it";
        EXPECT_TRUE(IsDeck(canvas, 149, 50)) << "nor along the end";
        // Posts 8 across at the four corners, squares or circles.
        EXPECT_EQ(canvas.At(50, 36), kPost) << "a post over the corner";
        EXPECT_EQ(canvas.At(150, 63), kPost);
        const bool corner = canvas.At(46, 36) == kPost;
        EXPECT_EQ(corner, shape == CBridgeProperties::kPostSquare);
        EXPECT_EQ(canvas.At(100, 50), kDeck) << "no post on the deck";
    }
}

// Whichever way a bridge runs (a turn of 15 degrees at a time), its
// railings run along both edges and none crosses the deck.
TEST(BridgeDrawing, TheRailingsRunAlongBothEdgesWhicheverWayTheBridgeRuns)
{
    for (int degrees = 0; degrees < 360; degrees += 15) {
        SCOPED_TRACE(degrees);
        const double a = degrees * std::numbers::pi / 180;
        const double cx = std::cos(a), cy = std::sin(a);
        MapBridge map({{{PointF(150, 150), PointF(float(150 + 100 * cx), float(150 + 100 * cy))}, 30}});
        CBridgeProperties& r = Record(map.bridge);
        r.SetRailingShow(true);
        r.SetRailingColor(0xFF000000);
        Canvas canvas(300, 300);
        map.Draw(canvas);
        // Half way along, from one edge across to the other.
        const auto at = [&](double across) {
            return std::pair<int, int>(int(std::lround(150 + 50 * cx - across * cy)),
                                       int(std::lround(150 + 50 * cy + across * cx)));
        };
        for (double across : {-7.0, 0.0, 7.0}) {
            const auto [x, y] = at(across);
            EXPECT_TRUE(IsDeck(canvas, x, y)) << "the deck " << across << " across";
        }
        for (double edge : {-15.0, 15.0}) {
            const auto [x, y] = at(edge);
            EXPECT_TRUE(Dark(canvas, x, y)) << "the railing " << edge << " across";
        }
    }
}

TEST(BridgeDrawing, APlainTexturedDeckWithoutPlanksOrRailingShowsOnlyItsOutline)
{
    MapBridge map({{{PointF(50, 50), PointF(150, 50)}, 30}});
    CTextureProp texture = Record(map.bridge).GetTexture();
    texture.SetShow(true);
    Record(map.bridge).SetTexture(texture);
    Record(map.bridge).SetPostsShow(true);
    CViewContext moving;
    moving.Moving = true;
    map.bridge.SetViewState(moving);
    Canvas canvas(200, 100);
    map.Draw(canvas);
    EXPECT_EQ(canvas.Alpha(100, 50), 0) << "unfilled";
    EXPECT_TRUE(Dark(canvas, 100, 35)) << "the black outline";
    EXPECT_TRUE(Dark(canvas, 50, 50));
    EXPECT_EQ(canvas.Alpha(50, 31), 0) << "no post while plain";
}

TEST(BridgeDrawing, ASharpTurnDrawsNothingBeyondTheBounds)
{
    MapBridge map({{{PointF(100, 100), PointF(400, 100), PointF(100, 140)}, 40}});
    CBridgeProperties& r = Record(map.bridge);
    r.SetPlanksShow(true);
    r.SetRailingShow(true);
    r.SetPostsShow(true);
    r.SetShadowing(true);
    Canvas canvas(600, 300);
    map.Draw(canvas);
    const Gdiplus::RectF b = map.bridge.GetBounds(false);
    EXPECT_TRUE(canvas.ClearOutside(int(b.X), int(b.Y), int(b.GetRight()), int(b.GetBottom())));
    EXPECT_GT(canvas.Alpha(250, 110), 0);
}

TEST(BridgeDrawing, TheBridgeBeingDrawnEndsAtThePointerAtEveryZoom)
{
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        CBridgeItem bridge;
        Record(bridge).SetColor(kDeck);
        Record(bridge).SetShadowing(false);
        bridge.AddDrawingPoint(PointF(20, 40));
        bridge.BeginStroke(PointF(120, 40));
        Canvas canvas(300, 120);
        bridge.Draw(&canvas.graphics, true, false, zoom);
        const int end = int(120 * zoom);
        EXPECT_GT(canvas.Alpha(end - 4, int(40 * zoom)), 0);
        EXPECT_EQ(canvas.Alpha(end + 4, int(40 * zoom)), 0);
        EXPECT_EQ(canvas.Alpha(end - 4, int(40 * zoom) - int(25 * zoom) - 6), 0) << "at its width, scaled once";

        // The line pen's piece that turns back is not shown.
        bridge.AddDrawingPoint(PointF(120, 40));
        bridge.BeginStroke(PointF(60, 80));
        Canvas back(300, 200);
        bridge.Draw(&back.graphics, true, false, zoom);
        EXPECT_GT(back.Alpha(int(100 * zoom), int(40 * zoom)), 0);
        EXPECT_EQ(back.Alpha(int(72 * zoom), int(74 * zoom)), 0);
    }
}

TEST(BridgeDrawing, TheSvgHoldsOneGroupWithTheDeckStrokedAtEachBranchsWidth)
{
    CBridgeItem bridge;
    qlmtest::SetBranchLines(bridge, {{{PointF(0, 0), PointF(50, 0)}, 0}, {{PointF(0, 20), PointF(50, 20)}, 0}});
    bridge.SetBranchSizes({10, 30});
    CSVGWriter svg(100, 100);
    bridge.WriteSvg(svg, 2.0);
    const std::string body = svg.GetBody();
    EXPECT_NE(body.find("stroke-width=\"20\""), std::string::npos) << body;
    EXPECT_NE(body.find("stroke-width=\"60\""), std::string::npos) << body;
    EXPECT_NE(body.find("rgb(81,54,25)"), std::string::npos) << body;
    size_t groups = 0;
    for (size_t at = body.find("<g"); at != std::string::npos; at = body.find("<g", at + 1))
        ++groups;
    EXPECT_EQ(groups, 1u) << body;
}

}  // namespace
