// The windrose item: its lengths and reach, the rays level by level within
// the sweep, the circles, the hit test, flips, scales and corner resizing,
// a new record, and its archive form in both file forms and in the layout
// of format 0.26.
#include "items/shape/WindroseItem.h"
#include "render/PictureCanvas.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Canvas;

namespace {

// The using declaration makes the handle number public, so a case can choose the handle to resize
// by without first hitting it with a pointer.
struct TestWindrose : CWindroseItem {
    using CItem::m_activeHandle;
};

// The reference is to the item's own record, so a change made through it is in the item at once
// and does not pass through ApplyProperties. The cast is unchecked and relies on the item holding
// a windrose record.
CWindroseProperties& RoseOf(CWindroseItem& rose)
{
    return *static_cast<CWindroseProperties*>(rose.GetProperties());
}

CMapSettings MapOf(int width, int height)
{
    CMapSettings settings;
    settings.Size = wxSize(width, height);
    return settings;
}

// A windrose placed at the point of a map of the size, its record set up
// by the case before it is placed.
std::unique_ptr<TestWindrose> Placed(PointF at, int width, int height,
                                     const std::function<void(CWindroseProperties&)>& setUp = nullptr)
{
    auto rose = std::make_unique<TestWindrose>();
    // The map size and the record come before the point, so whatever the item works out when it is
    // placed already rests on them. On a 400 by 300 map, for example, the map edge reach gives a
    // line length of 500, the diagonal.
    rose->SetMapSize(MapOf(width, height));
    if (setUp)
        setUp(RoseOf(*rose));
    rose->AddDrawingPoint(at);
    rose->CompleteCreation({});
    return rose;
}

void HideCircles(CWindroseProperties& r)
{
    // One hidden outline goes to both circles, so the outer circle also takes over the inner one's
    // size and colour. A case that needs one circle back shows it again after this call.
    COutlineProp line = r.GetInnerCircleOutline();
    line.SetShow(false);
    r.SetInnerCircleOutline(line);
    r.SetOuterCircleOutline(line);
}

// The rays crossing the circle of radius r about c: the runs of ink met
// going once around it.
int RaysAcross(const Canvas& canvas, PointF c, double r)
{
    // A step is a tenth of a degree, which at radius 150 is about 0.26 of a pixel, so no pixel on
    // the way round is jumped over.
    const int steps = 3600;
    int runs = 0;
    bool before = false;
    bool first = false;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * std::numbers::pi * i / steps;
        const int x = int(std::lround(c.X + r * std::cos(a)));
        const int y = int(std::lround(c.Y + r * std::sin(a)));
        const bool ink = canvas.Alpha(x, y) > 100;
        // The first sample is only remembered, since whether a run begins there depends on the
        // last sample, which is not known yet.
        if (i == 0)
            first = ink;
        else if (ink && !before)
            ++runs;
        before = ink;
    }
    // Closes the circle. The east ray lies across angle 0: with ink at steps 3595 to 3599 and 0 to
    // 5 it was counted at 3595 and must not count twice. Only when the last sample is bare does
    // the run at step 0 still need counting. A circle inked all the way round gives 0.
    if (first && !before)
        ++runs;
    return runs;
}

bool Inked(const Canvas& canvas, int x, int y)
{
    // The threshold is the one RaysAcross uses, so the faint pixels at a smoothed edge do not
    // count as ink.
    return canvas.Alpha(x, y) > 100;
}

}  // namespace

// --- Geometry -------------------------------------------------------------------------------

TEST(WindroseItem, LineLengthAndRadiusFollowTheReach)
{
    struct Case {
        int reach;
        bool outerShown;
        double length;
        double radius;
    };
    // The radius is the larger of the line length and the outer circle, and the circle counts only
    // while it is shown. A custom length of 120 gives 250 with the circle shown and 120 with it
    // hidden. The first two reaches give the diagonal of the 400 by 300 map, and a reach of no
    // known kind gives length 0, which leaves the circle's 250.
    const Case cases[] = {
        {CWindroseProperties::kReachMapEdge, true, 500, 500},
        {CWindroseProperties::kReachBorder, true, 500, 500},
        {CWindroseProperties::kReachCustom, true, 120, 250},
        {CWindroseProperties::kReachCustom, false, 120, 120},
        {7, true, 0, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reach " << c.reach << " outer " << c.outerShown);
        auto rose = Placed(PointF(200, 150), 400, 300, [&](CWindroseProperties& r) {
            r.SetLineReach(c.reach);
            r.SetCustomLineLength(120);
            COutlineProp outer = r.GetOuterCircleOutline();
            outer.SetShow(c.outerShown);
            r.SetOuterCircleOutline(outer);
        });
        EXPECT_DOUBLE_EQ(rose->GetLineLength(), c.length);
        EXPECT_DOUBLE_EQ(rose->GetRadius(), c.radius);
        EXPECT_NEAR(qlmtest::BoundsOf(*rose->GetPath()).Width, 2 * c.radius, 0.01) << "the path is the rose's circle";
    }
}

TEST(WindroseItem, TheReachRectangleIsInsideTheShownBorder)
{
    auto rose = Placed(PointF(200, 150), 400, 300);
    CMapBorder border;
    border.SetShowMargin(true);
    border.SetMarginX(20);
    border.SetMarginY(10);
    border.SetShowLine(true);
    border.SetLineSize(6);
    rose->SetDocumentSettings(border, false);
    EXPECT_EQ(rose->GetReachRect(), RectF(0, 0, 400, 300)) << "the border is hidden";
    rose->SetDocumentSettings(border, true);
    // Margin and line width add up on each side: 20 + 6 = 26 across and 10 + 6 = 16 down, so the
    // size is 400 - 52 by 300 - 32.
    EXPECT_EQ(rose->GetReachRect(), RectF(26, 16, 348, 268));
    border.SetShowLine(false);
    rose->SetDocumentSettings(border, true);
    // Without the line its width of 6 drops out, but the rectangle still keeps 2 clear of the
    // margin: 22 and 12, which leaves 400 - 44 by 300 - 24.
    EXPECT_EQ(rose->GetReachRect(), RectF(22, 12, 356, 276));
}

TEST(WindroseItem, TheSweepKeepsTheRaysWithinHalfItsWidthOfTheRotation)
{
    auto rose = Placed(PointF(200, 150), 400, 300, [](CWindroseProperties& r) { r.SetSweepAngle(90); });
    // At rotation 0 a sweep of 90 reaches 45 degrees to either side. Of the four main rays only 0
    // is inside, while of the next four both 45 and 315 lie exactly on a limit. Each call returns
    // the rays of one level alone, not of those below it.
    EXPECT_EQ(rose->GetRayDirections(0), std::vector<double>{0.0});
    EXPECT_EQ(rose->GetRayDirections(1), (std::vector<double>{45.0, 315.0})) << "the limits are in";
    // The record is changed in place and nothing is rebuilt, yet the next calls must see the full
    // sweep, so the directions have to be worked out from the record each time.
    RoseOf(*rose).SetSweepAngle(360);
    size_t all = 0;
    for (int level = 0; level < 4; ++level)
        all += rose->GetRayDirections(level).size();
    // The levels add 4, 4, 8 and 16 rays.
    EXPECT_EQ(all, 32u);
    EXPECT_TRUE(CWindroseItem::IsInSweep(1e300, 0, 0)) << "a sweep of no width is full, whatever the angle";
    // Comparisons with a value that is not a number are false, so such an angle has to come out as
    // outside the sweep and not slip through as inside.
    EXPECT_FALSE(CWindroseItem::IsInSweep(std::nan(""), -1, 1));
}

TEST(WindroseItem, TheStrokeWidthTakesTheDrawnLevelsAndTheCircles)
{
    for (int level : {0, 3}) {
        SCOPED_TRACE(level);
        auto rose = Placed(PointF(200, 150), 400, 300, [&](CWindroseProperties& r) {
            r.SetLevel(level);
            COutlineProp tertiary = r.GetLevelLine(3);
            tertiary.SetSize(9);
            // Hiding the line does not take it out of the width: at level 3 its 9 still counts. At
            // level 0 that line is not among the drawn levels, and the inner circle's 4 is the
            // widest left.
            tertiary.SetShow(false);
            r.SetLevelLine(3, tertiary);
            COutlineProp inner = r.GetInnerCircleOutline();
            inner.SetSize(4);
            r.SetInnerCircleOutline(inner);
        });
        EXPECT_EQ(rose->GetStrokeWidth(), level == 0 ? 4.0 : 9.0);
    }
}

// --- Drawing -------------------------------------------------------------------------------

TEST(WindroseItem, EachLevelAddsItsRays)
{
    struct Case {
        int level;
        int rays;
    };
    // The counts are running totals, as a level draws the rays of the levels below it too. Level 9
    // is past the last one and draws the same 32 rays as level 3.
    for (const Case& c : {Case{0, 4}, Case{1, 8}, Case{2, 16}, Case{3, 32}, Case{9, 32}}) {
        SCOPED_TRACE(c.level);
        auto rose = Placed(PointF(200, 200), 400, 400, [&](CWindroseProperties& r) {
            HideCircles(r);
            r.SetLevel(c.level);
        });
        Canvas canvas(400, 400);
        rose->Draw(&canvas.graphics, false, false, 1.0);
        // At radius 150 neighbouring rays of the full rose are 11.25 degrees or about 29 pixels
        // apart, so their ink cannot run together, and the circle stays within the 400 pixel
        // canvas.
        EXPECT_EQ(RaysAcross(canvas, PointF(200, 200), 150), c.rays);
    }
}

TEST(WindroseItem, RaysStartAtTheInnerCircleOrTheCentre)
{
    for (bool innerShown : {true, false}) {
        SCOPED_TRACE(innerShown);
        auto rose = Placed(PointF(200, 150), 400, 300, [&](CWindroseProperties& r) {
            HideCircles(r);
            COutlineProp inner = r.GetInnerCircleOutline();
            inner.SetShow(innerShown);
            r.SetInnerCircleOutline(inner);
            // Only the four main rays are left, so nothing but the inner circle can ink the
            // diagonal point tested below. That point, 35 across and 35 down, is 49.5 from the
            // centre.
            r.SetLevel(0);
        });
        Canvas canvas(400, 300);
        rose->Draw(&canvas.graphics, false, false, 1.0);
        // This point is 10 from the centre, well inside the inner circle, so it has ink only when
        // the rays begin at the centre. The next one, 60 out, is past the circle and is inked
        // either way.
        EXPECT_EQ(Inked(canvas, 210, 150), !innerShown);
        EXPECT_TRUE(Inked(canvas, 260, 150));
        EXPECT_EQ(Inked(canvas, 200 + 35, 150 + 35), innerShown) << "on the inner circle";
    }
}

TEST(WindroseItem, BorderReachStopsTheRaysInsideTheBorderLine)
{
    CMapBorder border;
    border.SetShowMargin(true);
    border.SetMarginX(20);
    border.SetMarginY(20);
    border.SetShowLine(true);
    border.SetLineSize(6);
    for (int reach : {CWindroseProperties::kReachMapEdge, CWindroseProperties::kReachBorder}) {
        SCOPED_TRACE(reach);
        auto rose = Placed(PointF(200, 150), 400, 300, [&](CWindroseProperties& r) {
            r.SetLineReach(reach);
            r.SetLevel(0);
            COutlineProp inner = r.GetInnerCircleOutline();
            inner.SetShow(false);
            r.SetInnerCircleOutline(inner);
        });
        rose->SetDocumentSettings(border, true);
        Canvas canvas(400, 300);
        rose->Draw(&canvas.graphics, false, false, 1.0);
        const bool toEdge = reach == CWindroseProperties::kReachMapEdge;
        EXPECT_TRUE(Inked(canvas, 370, 150));
        EXPECT_EQ(Inked(canvas, 378, 150), toEdge);
        EXPECT_EQ(Inked(canvas, 396, 150), toEdge);
        EXPECT_EQ(Inked(canvas, 200, 22), toEdge) << "the north ray";
    }
}

// An odd sweep starts its arcs a whole number of degrees before the
// rotation: 45 degrees at rotation 0 run from -22 to 23.
TEST(WindroseItem, AnOddSweepStartsTheArcAtAWholeDegree)
{
    auto rose = Placed(PointF(500, 500), 1000, 1000, [](CWindroseProperties& r) {
        r.SetLineReach(7);  // no rays: the circles alone
        r.SetSweepAngle(45);
        // At radius 400 one degree is about 7 pixels of arc, enough to tell a start at -22 from
        // one at -22.5.
        r.SetOuterCircle(400);
        COutlineProp inner = r.GetInnerCircleOutline();
        inner.SetShow(false);
        r.SetInnerCircleOutline(inner);
    });
    Canvas canvas(1000, 1000);
    rose->Draw(&canvas.graphics, false, false, 1.0);
    // Y grows downwards, so positive degrees run clockwise on the screen from the east.
    auto at = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return Inked(canvas, int(std::lround(500 + 400 * std::cos(a))), int(std::lround(500 + 400 * std::sin(a))));
    };
    EXPECT_TRUE(at(0));
    EXPECT_TRUE(at(22.5));
    // This is 0.7 degrees or about 5 pixels before the start at -22, clear of the line's end. The
    // point at 22.5 is half a degree inside the end at 23.
    EXPECT_FALSE(at(-22.7));
    EXPECT_FALSE(at(30));
}

TEST(WindroseItem, TheHitTestFindsCirclesAndRays)
{
    auto rose = Placed(PointF(200, 150), 400, 300);
    CViewContext context;
    EXPECT_TRUE(rose->HitTest(PointF(200 + 50, 153), context)) << "on the inner circle and the east ray";
    EXPECT_TRUE(rose->HitTest(PointF(200, 150 - 120), context)) << "on the north ray";
    EXPECT_TRUE(rose->HitTest(PointF(200 + 176, 150 + 177), context)) << "on the south-east ray";
    // The point lies at 16.7 degrees, between the rays at 11.25 and 22.5, about 10 pixels from
    // each, and its distance of 104 from the centre keeps it off both circles.
    EXPECT_FALSE(rose->HitTest(PointF(200 + 100, 150 + 30), context)) << "between the rays";
    // The centre, inside the inner circle where the rays begin, picks the
    // rose.
    EXPECT_TRUE(rose->HitTest(PointF(200, 150), context)) << "at the centre";
    EXPECT_TRUE(rose->HitTest(PointF(200 + 20, 150 + 10), context)) << "inside the inner circle";
}

// --- Transforms -------------------------------------------------------------------------------

TEST(WindroseItem, FlipsTurnTheRoseAndMovesKeepIt)
{
    struct Case {
        bool horizontal;
        bool vertical;
        double angle;
    };
    // A horizontal flip mirrors the angle to 180 - 30 = 150, a vertical one to 360 - 30 = 330.
    for (const Case& c : {Case{true, false, 150}, Case{false, true, 330}}) {
        auto rose = Placed(PointF(200, 150), 400, 300);
        rose->Rotate(nullptr, false, false, 30);
        rose->Flip(c.horizontal, c.vertical);
        EXPECT_DOUBLE_EQ(rose->GetAngle(), c.angle);
        const PointF centre = rose->GetCenter(nullptr);
        EXPECT_NEAR(centre.X, 200, 0.01);
        EXPECT_NEAR(centre.Y, 150, 0.01);
    }
    auto moved = Placed(PointF(200, 150), 400, 300);
    moved->Rotate(nullptr, false, false, 30);
    moved->Transform(Gdiplus::Matrix(1, 0, 0, 1, 40, 10), true);
    EXPECT_DOUBLE_EQ(moved->GetAngle(), 30);
    EXPECT_NEAR(moved->GetCenter(nullptr).X, 240, 0.01);
}

TEST(WindroseItem, APureScaleSetsTheCustomLength)
{
    auto rose = Placed(PointF(200, 150), 400, 300, [](CWindroseProperties& r) {
        r.SetLineReach(CWindroseProperties::kReachCustom);
        r.SetCustomLineLength(300);
    });
    // The matrix scales about the map's corner and would carry the centre to (400, 300). The rose
    // takes only the factor from it, 300 times 2, and keeps its place.
    const Gdiplus::Matrix twice(2, 0, 0, 2, 0, 0);
    rose->Transform(twice, true);
    EXPECT_NEAR(RoseOf(*rose).GetCustomLineLength(), 600, 1);
    EXPECT_NEAR(rose->GetCenter(nullptr).X, 200, 0.01) << "the rose stays where it was";
}

TEST(WindroseItem, OnlyCornerHandlesResizeAndNeverUnder100)
{
    auto rose = Placed(PointF(400, 400), 800, 800, [](CWindroseProperties& r) {
        r.SetLineReach(CWindroseProperties::kReachCustom);
        r.SetCustomLineLength(300);
        COutlineProp outer = r.GetOuterCircleOutline();
        // With the outer circle hidden the radius is the custom length alone, so the path and the
        // box follow the resizing directly.
        outer.SetShow(false);
        r.SetOuterCircleOutline(outer);
    });
    const RectF box = rose->GetSelectionBox().GetBounds(0);
    const PointF corner(box.X + box.Width, box.Y + box.Height);
    rose->m_activeHandle = 7;
    rose->ResizeByHandle(corner, PointF(corner.X + 60, corner.Y + 60), false, true, false);
    EXPECT_GT(RoseOf(*rose).GetCustomLineLength(), 300);
    rose->m_activeHandle = 7;
    // Dragging the corner onto the rose's centre would leave no length at all, so the length stops
    // at 100, and the path is rebuilt to a width of 200.
    rose->ResizeByHandle(corner, PointF(400, 400), false, true, false);
    EXPECT_DOUBLE_EQ(RoseOf(*rose).GetCustomLineLength(), 100.0);
    EXPECT_NEAR(qlmtest::BoundsOf(*rose->GetPath()).Width, 200, 0.01);

    const double length = RoseOf(*rose).GetCustomLineLength();
    for (int edge : {1, 3, 4, 6}) {
        rose->m_activeHandle = edge;
        rose->ResizeByHandle(PointF(400, 300), PointF(400, 100), false, true, false);
        EXPECT_EQ(RoseOf(*rose).GetCustomLineLength(), length) << "edge handle " << edge;
    }
}

// --- A new record -----------------------------------------------------------------------------

TEST(WindroseItem, ANewRecordRebuildsTheCircleOnlyWhenTheRadiusMayChange)
{
    auto rose = Placed(PointF(200, 150), 400, 300, [](CWindroseProperties& r) {
        r.SetLineReach(CWindroseProperties::kReachCustom);
        r.SetCustomLineLength(100);
    });
    EXPECT_FALSE(rose->ApplyProperties(&RoseOf(*rose)));
    // The changes go into a copy. Made through RoseOf they would already be in the item, and
    // ApplyProperties would find no difference and return false, as it does for the item's own
    // record above.
    CWindroseProperties colour = RoseOf(*rose);
    COutlineProp line = colour.GetLevelLine(0);
    line.SetColor(0xFFFF0000);
    colour.SetLevelLine(0, line);
    const std::vector<PointF> circle = rose->GetPath()->GetPoints();
    EXPECT_TRUE(rose->ApplyProperties(&colour));
    EXPECT_EQ(rose->GetPath()->GetPoints(), circle);

    CWindroseProperties wider = RoseOf(*rose);
    // The outer circle exceeds the custom length of 100 and so sets the radius: the path becomes 2
    // times 320 wide, and the selection box must grow with it.
    wider.SetOuterCircle(320);
    EXPECT_TRUE(rose->ApplyProperties(&wider));
    EXPECT_NEAR(qlmtest::BoundsOf(*rose->GetPath()).Width, 640, 0.01);
    EXPECT_GT(rose->GetSelectionBoxRect().Width, 640);

    // A record of another kind is refused and reported as no change.
    CStandInProperties other(ItemType::Shape);
    EXPECT_FALSE(rose->ApplyProperties(&other));
}

// --- The archive ------------------------------------------------------------------------------

TEST(WindroseItem, TheArchiveKeepsThePathTheRecordAndTheRotation)
{
    auto written = Placed(PointF(200, 150), 400, 300, [](CWindroseProperties& r) {
        r.SetSweepAngle(200);
        r.SetLevel(1);
    });
    written->Rotate(nullptr, false, false, 45);
    const std::string xml = qlmtest::WriteXml([&](CMapArchive& ar) { written->Serialize(ar, 0, 27, false); });
    const std::string binary = qlmtest::WriteBinary([&](CMapArchive& ar) { written->Serialize(ar, 0, 27, false); });
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "XML" : "binary");
        CWindroseItem read;
        auto serialize = [&](CMapArchive& ar) { read.Serialize(ar, 0, 27, false); };
        ASSERT_TRUE(form == 0 ? qlmtest::ReadXml(xml, serialize) : qlmtest::ReadBinary(binary, 0, 27, serialize));
        // The map size is set on the reading item from outside the archive. Both items need the
        // same one, as it enters into the ray lengths and the drawings are compared pixel by
        // pixel.
        read.SetMapSize(MapOf(400, 300));
        const RectF readCircle = qlmtest::BoundsOf(*read.GetPath());
        const RectF writtenCircle = qlmtest::BoundsOf(*written->GetPath());
        EXPECT_NEAR(readCircle.X, writtenCircle.X, 0.01);
        EXPECT_NEAR(readCircle.Width, writtenCircle.Width, 0.01);
        EXPECT_EQ(RoseOf(read), RoseOf(*written));
        EXPECT_DOUBLE_EQ(read.GetAngle(), 45.0);
        EXPECT_TRUE(read.GetSelectionBox().IsValid()) << "refitted after reading";
        Canvas a(400, 300);
        Canvas b(400, 300);
        written->Draw(&a.graphics, false, false, 1.0);
        read.Draw(&b.graphics, false, false, 1.0);
        EXPECT_EQ(qlmtest::AllPixels(a.bitmap), qlmtest::AllPixels(b.bitmap));
    }
}

TEST(WindroseItem, AWindroseOfAFormat026MapReadsAsBefore)
{
    auto written = Placed(PointF(200, 150), 400, 300);
    const std::string full = qlmtest::WriteBinary([&](CMapArchive& ar) { written->Serialize(ar, 0, 27, false); });
    // The record's own values, which a 0.26 file does not hold.
    CWindroseProperties values = RoseOf(*written);
    const std::string base = qlmtest::WriteBinary([&](CMapArchive& ar) {
        CStandInProperties standIn(ItemType::Windrose);
        standIn.Serialize(ar);
    });
    const std::string whole = qlmtest::WriteBinary([&](CMapArchive& ar) { values.Serialize(ar); });
    // The sizes are unsigned, so a whole record shorter than the common part would make the
    // subtraction wrap round to a huge count.
    ASSERT_GT(whole.size(), base.size());
    const size_t own = whole.size() - base.size();
    // The cut below is right only if the item's archive ends with exactly these bytes. If anything
    // is ever written after the record's own values, this stops the case before it reads a wrongly
    // cut file.
    ASSERT_EQ(full.substr(full.size() - own), whole.substr(base.size()));
    const std::string old = full.substr(0, full.size() - own);
    CWindroseItem read;
    // Read as format 26, the item must not look for the values that were cut off, and its record
    // keeps what a new one starts with, such as level 3.
    ASSERT_TRUE(qlmtest::ReadBinary(old, 0, 26, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
    EXPECT_EQ(read.GetPath()->GetPoints(), written->GetPath()->GetPoints());
    EXPECT_EQ(RoseOf(read).GetLevel(), 3);
}
