// What a railroad looks like: where the crossties fall, the rails, the dashed
// street band, the subway's stations, the colour, the bare centre line while
// it is edited, and the SVG form.
#include "items/road/RailroadItem.h"
#include "items/road/RailroadTestItems.h"
#include "render/PictureCanvas.h"
#include "render/svg/SVGWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using qlmtest::Canvas;
using qlmtest::MakeRailroad;
using qlmtest::RecordOf;

namespace {

// The pixel a point falls in on a canvas without smoothing (where the
// library draws shapes half a pixel to the right and down).
int PixelOf(double v)
{
    return int(std::lround(v));
}

bool Inked(const Canvas& canvas, double x, double y)
{
    return canvas.Alpha(PixelOf(x), PixelOf(y)) > 100;
}

bool Clear(const Canvas& canvas, double x, double y)
{
    return canvas.Alpha(PixelOf(x), PixelOf(y)) < 30;
}

// The runs of ink along row y: their centres, left to right.
std::vector<double> RunCentres(const Canvas& canvas, int y)
{
    std::vector<double> centres;
    int start = -1;
    const int w = int(canvas.bitmap.GetWidth());
    for (int x = 0; x <= w; ++x) {
        const bool ink = x < w && canvas.Alpha(x, y) > 100;
        if (ink && start < 0)
            start = x;
        if (!ink && start >= 0) {
            centres.push_back((start + x) / 2.0);
            start = -1;
        }
    }
    return centres;
}

// The lengths of the runs of ink and of the gaps between them along row y,
// between the first and the last ink.
void RunLengths(const Canvas& canvas, int y, std::vector<int>& inks, std::vector<int>& gaps)
{
    const int w = int(canvas.bitmap.GetWidth());
    int run = 0;
    bool ink = false;
    bool started = false;
    for (int x = 0; x < w; ++x) {
        const bool now = canvas.Alpha(x, y) > 100;
        if (now != ink && started)
            (ink ? inks : gaps).push_back(run), run = 0;
        if (now)
            started = true;
        ink = now;
        ++run;
    }
}

// A railroad drawn with DrawTrack at zoom 1 on a canvas without smoothing;
// the record is the railroad's own, set up by the case.
struct Track {
    explicit Track(std::unique_ptr<CRailroadItem> item, int width = 300, int height = 200)
        : railroad(std::move(item)), canvas(width, height)
    {
        canvas.graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    }
    CRailroadProperties& Record() { return RecordOf(*railroad); }
    Canvas& Draw()
    {
        railroad->DrawTrack(&canvas.graphics, railroad->GetPath(), railroad->GetBasePath(), Record(), 1.0);
        return canvas;
    }
    std::unique_ptr<CRailroadItem> railroad;
    Canvas canvas;
};

// A straight track 105 units long at y 50.
std::unique_ptr<CRailroadItem> Straight105()
{
    return MakeRailroad({PointF(20, 50), PointF(125, 50)});
}

// A gentle curve.
std::unique_ptr<CRailroadItem> Curve()
{
    auto railroad = std::make_unique<CRailroadItem>();
    railroad->GetPath()->AddBezier(PointF(20, 150), PointF(100, 150), PointF(200, 60), PointF(280, 60));
    railroad->GetBasePath()->AddLine(PointF(20, 150), PointF(280, 60));
    railroad->SetPosition(PointF(20, 150));
    return railroad;
}

TEST(RailroadDrawing, CrosstiesAreEvenlySpreadWithNoneAtTheEnds)
{
    // AutoSpace: a spacing of 4 x 8 leaves room for two steps, one tie.
    Track autoSpaced(Straight105());
    const std::vector<double> one = RunCentres(autoSpaced.Draw(), 47);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0], 72.5, 1.0);

    // Spacing 10: ten steps of 10.5, nine ties.
    Track spaced(Straight105());
    spaced.Record().SetAutoSpace(false);
    spaced.Record().SetCrossTieSpace(10);
    const std::vector<double> nine = RunCentres(spaced.Draw(), 47);
    ASSERT_EQ(nine.size(), 9u);
    for (size_t k = 0; k < nine.size(); ++k)
        EXPECT_NEAR(nine[k], 20 + 10.5 * double(k + 1), 1.0) << k;

    // Shorter than two steps: no ties.
    Track tooShort(MakeRailroad({PointF(20, 50), PointF(80, 50)}));
    EXPECT_TRUE(RunCentres(tooShort.Draw(), 47).empty());
}

// The tie points along a figure, found as the track finds them, sampled on
// the drawn picture at distance d on either side of the centre line.
TEST(RailroadDrawing, EveryTieStyleOnAStraightAndACurvedTrack)
{
    struct Case {
        RailroadStyleKind style;
        double d;      // a distance where only a tie can be
        bool alternate;  // half ties, first on the + side
    };
    const Case cases[] = {{RR_SINGLE, 2.5, false},
                          {RR_MULTI, 3.4, false},
                          {RR_NARROW_SINGLE, 2.5, true},
                          {RR_NARROW_MULTI, 2.5, true},
                          {RR_LIGHT_STREET, 2.5, false}};
    const std::function<std::unique_ptr<CRailroadItem>()> tracks[] = {
        [] { return MakeRailroad({PointF(20, 50), PointF(280, 50)}); }, Curve};
    for (const auto& make : tracks)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "style " << c.style);
            Track track(make());
            track.Record().SetRailroadStyle(c.style);
            const Canvas& canvas = track.Draw();
            std::vector<PointF> points, normals;
            CUtilities::PlacePointsAlongPath(track.railroad->GetPath(), points, false, &normals, false, 32, 0, false);
            ASSERT_GE(points.size(), 3u);
            for (size_t k = 0; k < points.size(); ++k) {
                SCOPED_TRACE(k);
                const PointF& p = points[k];
                const PointF& n = normals[k];
                const bool plus = !c.alternate || k % 2 == 0;
                const bool minus = !c.alternate || k % 2 == 1;
                EXPECT_EQ(Inked(canvas, p.X + c.d * n.X, p.Y + c.d * n.Y), plus);
                EXPECT_EQ(Inked(canvas, p.X - c.d * n.X, p.Y - c.d * n.Y), minus);
                // Nothing past the track's edge.
                EXPECT_TRUE(Clear(canvas, p.X + 6.5 * n.X, p.Y + 6.5 * n.Y));
            }
        }
}

TEST(RailroadDrawing, RailsRunAlongTheTrackAndCloseAtItsEnds)
{
    struct Case {
        RailroadStyleKind style;
        std::vector<double> ink;    // offsets across the track that show a line
        std::vector<double> clear;  // and that do not
    };
    const Case cases[] = {{RR_SINGLE, {0}, {-3, 3}},
                          {RR_MULTI, {-2, 2}, {0, -3.5, 3.5}},
                          {RR_LIGHT_STREET, {-4, 4}, {0, -2, 2}},
                          {RR_DARK_STREET, {-4, 4}, {-6.5, 6.5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        Track straight(MakeRailroad({PointF(20, 50), PointF(280, 50)}));
        straight.Record().SetRailroadStyle(c.style);
        const Canvas& canvas = straight.Draw();
        // Between ties (they stand 32.5 apart from x 52.5).
        for (double x : {36.0, 68.0, 260.0}) {
            for (double y : c.ink)
                EXPECT_TRUE(Inked(canvas, x, 50 + y)) << x << ", " << y;
            for (double y : c.clear)
                EXPECT_TRUE(Clear(canvas, x, 50 + y)) << x << ", " << y;
        }
        // Rails along a curve, the whole track width apart.
        if (c.style == RR_LIGHT_STREET || c.style == RR_DARK_STREET) {
            Track curved(Curve());
            curved.Record().SetRailroadStyle(c.style);
            const Canvas& bent = curved.Draw();
            std::vector<PointF> points, normals;
            CUtilities::PlacePointsAlongPath(curved.railroad->GetPath(), points, false, &normals, false, 10, 0.5,
                                             false);
            for (size_t k = 0; k < points.size(); ++k)
                for (double side : {-4.0, 4.0})
                    EXPECT_TRUE(Inked(bent, points[k].X + side * normals[k].X, points[k].Y + side * normals[k].Y))
                        << k << " " << side;
        }
    }
    // Closed across the ends.
    Track street(MakeRailroad({PointF(20, 50), PointF(280, 50)}));
    street.Record().SetRailroadStyle(RR_LIGHT_STREET);
    const Canvas& canvas = street.Draw();
    for (double y : {47.0, 50.0, 53.0})
        EXPECT_TRUE(Inked(canvas, 20, y)) << y;
}

TEST(RailroadDrawing, TheDarkStreetBandIsDashedByTheSpacing)
{
    struct Case {
        bool autoSpace;
        int block;  // map units
    };
    for (const Case& c : {Case{false, 16}, Case{true, 24}}) {
        SCOPED_TRACE(c.block);
        Track street(MakeRailroad({PointF(20, 50), PointF(280, 50)}));
        street.Record().SetRailroadStyle(RR_DARK_STREET);
        street.Record().SetAutoSpace(c.autoSpace);
        street.Record().SetCrossTieSpace(16);
        std::vector<int> inks, gaps;
        RunLengths(street.Draw(), 50, inks, gaps);
        ASSERT_GE(inks.size(), 4u);
        // The inner blocks and gaps (the end rails close the first and last).
        for (size_t k = 1; k + 1 < inks.size(); ++k)
            EXPECT_NEAR(inks[k], c.block, 1) << k;
        for (size_t k = 1; k + 1 < gaps.size(); ++k)
            EXPECT_NEAR(gaps[k], c.block, 1) << k;
    }
}

TEST(RailroadDrawing, TheSubwayLineBreaksInsideItsStations)
{
    Track subway(MakeRailroad({PointF(20, 50), PointF(70, 50), PointF(120, 50)}));
    subway.Record().SetRailroadStyle(RR_SUBWAY);
    const Canvas& canvas = subway.Draw();
    EXPECT_TRUE(Inked(canvas, 45, 50));
    EXPECT_TRUE(Inked(canvas, 45, 53));  // the line is the track's width
    for (double x : {20.0, 70.0, 120.0}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Clear(canvas, x, 50));
        EXPECT_TRUE(Clear(canvas, x, 47.5));
        EXPECT_TRUE(Inked(canvas, x, 44));  // the ring, 6 units out
        EXPECT_TRUE(Inked(canvas, x, 56));
    }

    // A loop: its first and last points are one station, cut out once.
    Track loop(MakeRailroad({PointF(40, 40), PointF(140, 40), PointF(90, 120), PointF(40, 40)}));
    loop.Record().SetRailroadStyle(RR_SUBWAY);
    const Canvas& looped = loop.Draw();
    EXPECT_TRUE(Clear(looped, 40, 40));
    EXPECT_TRUE(Inked(looped, 90, 40));

    // Two stations that overlap: their common part is not cut out.
    Track close(MakeRailroad({PointF(20, 50), PointF(60, 50), PointF(66, 50), PointF(120, 50)}));
    close.Record().SetRailroadStyle(RR_SUBWAY);
    const Canvas& pair = close.Draw();
    EXPECT_TRUE(Inked(pair, 63, 50));
    EXPECT_TRUE(Clear(pair, 56.5, 50));

    // On a curve, stations at its control points.
    Track curved(Curve());
    curved.Record().SetRailroadStyle(RR_SUBWAY);
    const Canvas& bent = curved.Draw();
    EXPECT_TRUE(Clear(bent, 20, 150));
    EXPECT_TRUE(Clear(bent, 280, 60));
    EXPECT_TRUE(Inked(bent, 150, 105));
}

TEST(RailroadDrawing, TheSubwayLeavesTheCallersClipAsItWas)
{
    Track subway(MakeRailroad({PointF(20, 50), PointF(70, 50), PointF(120, 50)}));
    subway.Record().SetRailroadStyle(RR_SUBWAY);
    Gdiplus::Graphics& g = subway.canvas.graphics;
    g.SetClip(Gdiplus::RectF(0, 0, 100, 200), Gdiplus::CombineModeReplace);
    const Canvas& canvas = subway.Draw();
    EXPECT_TRUE(Inked(canvas, 45, 50));
    EXPECT_TRUE(Inked(canvas, 95, 50));
    EXPECT_TRUE(Clear(canvas, 105, 50)) << "the line kept to the caller's clip";
    Gdiplus::RectF after;
    g.GetClipBounds(&after);
    EXPECT_EQ(after, Gdiplus::RectF(0, 0, 100, 200));
}

TEST(RailroadDrawing, ASubwayBeingDrawnShowsStationsAtItsEnds)
{
    CRailroadItem railroad;
    CRailroadToolSettings line;
    line.PenType = CToolSettings::kPenLine;
    railroad.ApplyToolSettings(line);
    RecordOf(railroad).SetRailroadStyle(RR_SUBWAY);
    railroad.AddDrawingPoint(PointF(40, 50));
    railroad.BeginStroke(PointF(140, 50));
    Canvas canvas(200, 100);
    canvas.graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    railroad.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(Inked(canvas, 90, 50));
    for (double x : {40.0, 140.0}) {
        EXPECT_TRUE(Clear(canvas, x, 50)) << x;
        EXPECT_TRUE(Inked(canvas, x, 44)) << x;
    }
}

TEST(RailroadDrawing, ColourAndOpacityAreTheRecordsWithinRange)
{
    struct Case {
        int opacity;
        int alpha;
    };
    for (const Case& c : {Case{100, 255}, Case{50, 127}, Case{300, 255}, Case{-20, 0}}) {
        SCOPED_TRACE(c.opacity);
        Track track(Straight105());
        track.Record().SetOpacity(c.opacity);
        track.Record().SetColor(0xFF3060C0);
        const Canvas& canvas = track.Draw();
        const Gdiplus::ARGB pixel = canvas.At(40, 50);
        EXPECT_EQ(int(pixel >> 24), c.alpha);
        if (c.alpha == 255)
            EXPECT_EQ(pixel & 0xFFFFFF, 0x3060C0u);
    }
}

// Spacings, sizes and styles that make no sense are drawn as the nearest
// that do.
TEST(RailroadDrawing, OddRecordsStillDrawATrack)
{
    // A spacing of 0 ties the track every unit.
    Track dense(Straight105());
    dense.Record().SetAutoSpace(false);
    dense.Record().SetCrossTieSpace(0);
    const Canvas& canvas = dense.Draw();
    int inked = 0;
    for (int x = 25; x < 120; ++x)
        inked += Inked(canvas, x, 47);
    EXPECT_GT(inked, 85);

    // A street band of no width: blocks of the spacing, not of infinity.
    Track thin(MakeRailroad({PointF(20, 50), PointF(280, 50)}));
    thin.Record().SetRailroadStyle(RR_DARK_STREET);
    thin.Record().SetAutoSpace(false);
    thin.Record().SetSize(0);
    std::vector<int> inks, gaps;
    RunLengths(thin.Draw(), 50, inks, gaps);
    ASSERT_GE(inks.size(), 4u);
    for (size_t k = 1; k + 1 < inks.size(); ++k)
        EXPECT_NEAR(inks[k], 16, 1) << k;

    // A style outside the list draws as the first.
    Track first(Straight105());
    Track odd(Straight105());
    odd.Record().SetRailroadStyle(42);
    const Canvas& a = first.Draw();
    const Canvas& b = odd.Draw();
    for (int y = 40; y < 60; ++y)
        for (int x = 10; x < 135; ++x)
            ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << ", " << y;
}

TEST(RailroadDrawing, WhileEditedAnyStyleIsATwoPixelBlackLine)
{
    for (int style = RR_SINGLE; style < RR_STYLE_COUNT; ++style) {
        SCOPED_TRACE(style);
        auto railroad = MakeRailroad({PointF(20, 50), PointF(70, 50), PointF(120, 50)});
        Gdiplus::Bitmap* cell = nullptr;
        railroad->AttachRenderCache(&cell);
        RecordOf(*railroad).SetRailroadStyle(style);
        RecordOf(*railroad).SetColor(0xFFFF0000);
        CViewContext dragging;
        dragging.Moving = true;
        railroad->SetViewState(dragging);
        Canvas canvas(150, 100);
        canvas.graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        railroad->Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_EQ(canvas.At(45, 50), 0xFF000000u);
        EXPECT_EQ(canvas.At(70, 50), 0xFF000000u);
        EXPECT_TRUE(Clear(canvas, 45, 52.5));
        EXPECT_TRUE(Clear(canvas, 45, 47.5));
        EXPECT_TRUE(Clear(canvas, 70, 44));
        delete cell;
    }
}

TEST(RailroadDrawing, TheSvgFormIsOneStrokeOfTheTrackWidth)
{
    struct Case {
        RailroadStyleKind style;
        bool dashed;
    };
    for (const Case& c : {Case{RR_MULTI, true}, Case{RR_SUBWAY, false}, Case{RR_SINGLE, false}}) {
        SCOPED_TRACE(c.style);
        auto railroad = MakeRailroad({PointF(20, 50), PointF(120, 50)});
        RecordOf(*railroad).SetRailroadStyle(c.style);
        CSVGWriter svg(300, 200);
        railroad->WriteSvg(svg, 2.0);
        const std::string& body = svg.GetBody();
        EXPECT_EQ(body.find("<path"), body.rfind("<path")) << body;
        EXPECT_NE(body.find("stroke-width=\"16"), std::string::npos) << body;
        EXPECT_EQ(body.find("stroke-dasharray") != std::string::npos, c.dashed) << body;
    }
}

}  // namespace
