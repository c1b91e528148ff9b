// An opening's fit on its host: the centre line along the outline, the band
// widths of each depth, split and open leaves, the walk's limits, the paths
// the host takes, the bounds and box, moves along the host, copies, and the
// host link that every later fit relies on.
#include "items/opening/DoorWinItem.h"
#include "items/opening/DoorWinTestItems.h"

#include "items/closedarea/RoomItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::FigureBounds;
using qlmtest::FigureCount;
using qlmtest::FigurePoints;
using qlmtest::FittedOn;
using qlmtest::WallWithOpenings;

namespace {

using Points = std::vector<PointF>;

// A wall line along the x axis, long enough that an opening of the usual length of 60 set at its
// middle meets neither end.
const Points kStraight = {PointF(0, 0), PointF(1000, 0)};

// Sets style, depth and state explicitly. The depth defaults to SameAsWall here, while openings
// placed below without a record come out Wide.
CDoorWinProperties WithStyle(DoorStyle style, DoorDepth depth = DoorDepth::SameAsWall, bool open = false)
{
    CDoorWinProperties record;
    record.SetDoorStyle(style);
    record.SetDoorDepth(depth);
    record.SetDoorOpen(open);
    return record;
}

// Compares in order, so a line running the other way fails. The size check returns from this
// helper only, which keeps the loop within both vectors; the calling test goes on.
void ExpectPoints(const Points& actual, const Points& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].X, expected[i].X, 1e-3) << what << " point " << i;
        EXPECT_NEAR(actual[i].Y, expected[i].Y, 1e-3) << what << " point " << i;
    }
}

TEST(DoorWinItem, TheCentreLineRunsAlongTheOutlineFromItsForwardEnd)
{
    // The anchor is the outline's nearest point to near, and the opening reaches 30 along the
    // outline to either side of it. Its line starts at the end that lies forward in the outline's
    // direction. An end of the outline cuts it short (980 + 30 stops at 1000), while a corner is
    // followed: 20 units to the corner and 10 down the next side give (1000, 10). In the closed
    // figure the walk goes back 10 to the start, passes the repeated point without counting it,
    // and goes 20 up the last side to (0, 20).
    struct Case {
        const char* what;
        std::vector<Points> outline;
        PointF near;
        PointF anchor;
        Points line;
    } cases[] = {
        {"mid wall", {kStraight}, PointF(500, 10), PointF(500, 0), {{530, 0}, {500, 0}, {470, 0}}},
        {"near the end", {kStraight}, PointF(980, 5), PointF(980, 0), {{1000, 0}, {980, 0}, {950, 0}}},
        {"round a corner",
         {{{0, 0}, {1000, 0}, {1000, 500}}},
         PointF(980, 3),
         PointF(980, 0),
         {{1000, 10}, {1000, 0}, {980, 0}, {950, 0}}},
        {"of two walls as near, the earlier",
         {kStraight, {{0, 20}, {1000, 20}}},
         PointF(500, 10),
         PointF(500, 0),
         {{530, 0}, {500, 0}, {470, 0}}},
        {"a closed figure repeating its start is walked across it",
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}},
         PointF(10, -2),
         PointF(10, 0),
         {{40, 0}, {10, 0}, {0, 0}, {0, 20}}},
    };
    for (const Case& c : cases) {
        auto opening = FittedOn(c.outline, c.near, 10);
        EXPECT_NEAR(opening->GetAnchor().X, c.anchor.X, 1e-3) << c.what;
        EXPECT_NEAR(opening->GetAnchor().Y, c.anchor.Y, 1e-3) << c.what;
        // An unsplit opening's path has two figures: 0 is the leaf's band and 1 its centre line.
        ASSERT_EQ(FigureCount(*opening), 2u) << c.what;
        ExpectPoints(FigurePoints(*opening, 1), c.line, c.what);
    }
}

TEST(DoorWinItem, TheLeafBandIsAsThickAsItsDepthAndTheCutBandsAlikeForAll)
{
    // On a host 10 wide the leaf is 9, 12 or 4 thick by its depth, but the cut is 12 for each of
    // them, and 25 on a host of 20. A Gap has no use for its depth: though Narrow, its band is as
    // thick as the cut. The width given here includes the host's outline: 10 makes a Wide leaf of
    // 12, as a wall of 8 with its outline of 2 does further down.
    struct Case {
        DoorStyle style;
        DoorDepth depth;
        double hostWidth;
        double leaf;
        double cut;
    } cases[] = {
        {DoorStyle::Plain, DoorDepth::SameAsWall, 10, 9, 12},  {DoorStyle::Plain, DoorDepth::Wide, 10, 12, 12},
        {DoorStyle::Plain, DoorDepth::Narrow, 10, 4, 12},      {DoorStyle::Plain, DoorDepth::NarrowWithGap, 10, 4, 12},
        {DoorStyle::Gap, DoorDepth::Narrow, 10, 12, 12},       {DoorStyle::Plain, DoorDepth::SameAsWall, 20, 18, 25},
        {DoorStyle::Plain, DoorDepth::Wide, 20, 24, 25},       {DoorStyle::Plain, DoorDepth::Narrow, 20, 9, 25},
    };
    for (const Case& c : cases) {
        auto opening = FittedOn({kStraight}, PointF(500, 3), c.hostWidth, WithStyle(c.style, c.depth));
        // The wall runs along x, so the height of the bounds is the band's thickness and their
        // width is the opening's length.
        const RectF band = FigureBounds(*opening, 0);
        // (An odd pen loses a fifth of a unit to the offset's whole steps.)
        EXPECT_NEAR(band.Height, c.leaf, 0.21) << int(c.depth) << " on " << c.hostWidth;
        EXPECT_NEAR(band.Width, 60, 0.05);
        // The cut is a path of its own, apart from the figures of GetPath.
        RectF cut;
        opening->GetWallCutPath()->GetBounds(&cut);
        EXPECT_NEAR(cut.Height, c.cut, 0.21) << int(c.depth) << " on " << c.hostWidth;
    }
}

TEST(DoorWinItem, AVerticalSplitHasTwoHalfLeaves)
{
    auto opening = FittedOn({kStraight}, PointF(500, 3), 10, WithStyle(DoorStyle::VerticalSplit));
    ASSERT_EQ(FigureCount(*opening), 4u);
    ExpectPoints(FigurePoints(*opening, 1), {{530, 0}, {500, 0}}, "first half");
    ExpectPoints(FigurePoints(*opening, 3), {{500, 0}, {470, 0}}, "second half");
    EXPECT_NEAR(FigureBounds(*opening, 0).Width, 30, 0.05);
    EXPECT_NEAR(FigureBounds(*opening, 2).X, 470, 0.05);
}

TEST(DoorWinItem, AnOpenLeafTurnsFortyFiveDegreesAboutItsHinge)
{
    // Off a straight wall the leaf turns about the forward end (530, 0):
    // its far end (470, 0) moves 60 / sqrt(2) back and up; FlipOpen turns
    // it down, FlipHinge about the other end.
    const double r = 60 / std::sqrt(2.0);
    // With r = 42.43 the free end comes to 530 - 42.43 = 487.57 about the forward hinge, and to
    // 470 + 42.43 = 512.43 about the other. Negative y is up.
    struct Case {
        const char* what;
        bool flipHinge;
        bool flipOpen;
        Points line;
    } cases[] = {
        {"plain", false, false, {{530, 0}, {500, float(-r / 2)}, {float(530 - r), float(-r)}}},
        {"flip open", false, true, {{530, 0}, {500, float(r / 2)}, {float(530 - r), float(r)}}},
        {"flip hinge", true, false, {{float(470 + r), float(-r)}, {500, float(-r / 2)}, {470, 0}}},
    };
    for (const Case& c : cases) {
        CDoorWinProperties record = WithStyle(DoorStyle::Plain, DoorDepth::SameAsWall, true);
        record.SetDoorFlipHinge(c.flipHinge);
        record.SetDoorFlipOpen(c.flipOpen);
        auto opening = FittedOn({kStraight}, PointF(500, 3), 10, record);
        ASSERT_EQ(FigureCount(*opening), 2u) << c.what;
        Points line = FigurePoints(*opening, 1);
        ASSERT_EQ(line.size(), 3u) << c.what;
        // Only the hinge and the free end are compared; the middle points in the table play no
        // part. The size check above makes indexes 0 and 2 valid.
        ExpectPoints({line[0], line[2]}, {c.line[0], c.line[2]}, c.what);
    }
    // Inside a closed outline the leaf swings the other way, into the room.
    const Points room = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    // This outline's first side is the same straight line, but it closes round an area below it,
    // so the free end must now have a positive y, where the unflipped leaf above had a negative
    // one.
    auto inside = FittedOn({room}, PointF(500, 3), 10, WithStyle(DoorStyle::Plain, DoorDepth::SameAsWall, true));
    const Points line = FigurePoints(*inside, 1);
    ASSERT_FALSE(line.empty());
    EXPECT_GT(line.back().Y, 0);
}

TEST(DoorWinItem, TheWalkEndsOnOutlinesWithoutLengthOrShorterThanTheOpening)
{
    // A closed loop far shorter than the opening, a figure of one repeated
    // point, and an open door on it: each fit ends, with finite points.
    CDoorWinProperties record = WithStyle(DoorStyle::VerticalSplit, DoorDepth::SameAsWall, true);
    // 1000 is far more than the 8 units round the small loop, so the walk would have to circle it
    // many times to use up its length.
    record.SetSize(1000);
    // In the last outline the figure without length lies exactly at the fitted point and the
    // straight wall 5 away, so the nearest figure is one that gives no direction.
    const std::vector<std::vector<Points>> outlines = {
        {{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
        {{{5, 5}, {5, 5}, {5, 5}}},
        {{{5, 5}, {5, 5}}, kStraight},
    };
    for (const auto& outline : outlines) {
        for (DoorStyle style : {DoorStyle::Plain, DoorStyle::VerticalSplit}) {
            record.SetDoorStyle(style);
            // Coming back from this call is part of the test, as a walk that makes no progress
            // would never return.
            auto opening = FittedOn(outline, PointF(5, 5), 10, record);
            for (const PointF& p : opening->GetPath()->GetPoints())
                EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
            // Checked by itself, because the loop over the points proves nothing if the path is
            // empty.
            EXPECT_TRUE(std::isfinite(opening->GetAnchor().X));
        }
    }
}

TEST(DoorWinItem, TheHostTakesGapsLeavesAndLeafCutsByStyleDepthAndState)
{
    // The rows show how the three paths go together. The wall gets a gap when the opening is open,
    // is a Line or a Gap, is NarrowWithGap or lets light through. The leaf is added back into that
    // gap only if it blocks light and the style has a leaf. A leaf cut is for closed leaves alone:
    // a Wide one, or one that lets light through. A closed, light-blocking leaf of the wall's own
    // depth or Narrow gives none of the three.
    struct Case {
        const char* what;
        DoorStyle style;
        DoorDepth depth;
        bool open;
        bool lightBlocking;
        bool gap;
        bool leaf;
        bool leafCut;
    } cases[] = {
        {"open plain", DoorStyle::Plain, DoorDepth::SameAsWall, true, true, true, true, false},
        {"open line", DoorStyle::Line, DoorDepth::SameAsWall, true, true, true, false, false},
        {"open split", DoorStyle::VerticalSplit, DoorDepth::Wide, true, true, true, true, false},
        {"closed line", DoorStyle::Line, DoorDepth::Wide, false, true, true, false, false},
        {"closed gap", DoorStyle::Gap, DoorDepth::SameAsWall, false, true, true, false, false},
        {"closed same as wall", DoorStyle::Plain, DoorDepth::SameAsWall, false, true, false, false, false},
        {"closed wide", DoorStyle::Plain, DoorDepth::Wide, false, true, false, false, true},
        {"closed narrow", DoorStyle::Plain, DoorDepth::Narrow, false, true, false, false, false},
        {"closed narrow with gap", DoorStyle::Bar, DoorDepth::NarrowWithGap, false, true, true, true, false},
        {"letting light through", DoorStyle::Plain, DoorDepth::SameAsWall, false, false, true, false, true},
        {"open, letting light through", DoorStyle::Plain, DoorDepth::SameAsWall, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        CDoorWinProperties record = WithStyle(c.style, c.depth, c.open);
        record.SetLightBlocking(c.lightBlocking);
        auto opening = FittedOn({kStraight}, PointF(500, 3), 10, record);
        // Each path starts empty, so a point count above 0 shows that its call appended something.
        Gdiplus::GraphicsPath gap, leaf, leafCut;
        opening->AppendWallGapPath(&gap);
        opening->AppendLeafPath(&leaf);
        opening->AppendLeafCutPath(&leafCut);
        EXPECT_EQ(gap.GetPointCount() > 0, c.gap) << c.what;
        EXPECT_EQ(leaf.GetPointCount() > 0, c.leaf) << c.what;
        EXPECT_EQ(leafCut.GetPointCount() > 0, c.leafCut) << c.what;
    }
    // A hidden opening gives nothing.
    auto hidden = FittedOn({kStraight}, PointF(500, 3), 10, WithStyle(DoorStyle::Gap));
    // The same opening shown would give a gap, as the closed gap row has it, so the empty path is
    // due to its being hidden.
    hidden->SetShown(false);
    Gdiplus::GraphicsPath none;
    hidden->AppendWallGapPath(&none);
    EXPECT_EQ(none.GetPointCount(), 0);
}

TEST(DoorWinItem, BoundsArePaddedByTheHostsWidthAndTheBoxOnlyMoves)
{
    CDoorWinItem empty;
    CWallBandProp host;
    host.SetSize(8);  // with its outline of 2: 10, a margin of 2.5
    empty.ApplyHostProperties(host, CShadowProp(), CShadowProp());
    // Without any shape the bounds are the margin about the origin. The corner comes in whole
    // units, -2.5 truncated to -2, while the size is the full 5.
    const RectF none = empty.GetBounds(false);
    EXPECT_EQ(none.X, -2);
    EXPECT_EQ(none.Y, -2);
    EXPECT_EQ(none.Width, 5);
    EXPECT_EQ(none.Height, 5);

    auto opening = FittedOn({kStraight}, PointF(500, 3), 10);
    const RectF r = opening->GetBounds(false);
    // Starts as true so that the check below shows the call clearing it.
    bool rotate = true;
    EXPECT_EQ(opening->HitBoxHandle(PointF(r.X, r.Y + 1), rotate), 1);
    EXPECT_FALSE(rotate);
    // The left edge belongs to the box and the right edge does not.
    EXPECT_EQ(opening->HitBoxHandle(PointF(r.X + r.Width, r.Y + 1), rotate), 0);
}

TEST(DoorWinItem, ASplitDoorIsHitOnItsLeavesAndNotBetweenThem)
{
    // Open, the two halves swing away from the wall line, so even a point 2 units off that line
    // near the anchor is on neither of them. The third point is far from both.
    auto opening = FittedOn({kStraight}, PointF(500, 3), 10,
                            WithStyle(DoorStyle::VerticalSplit, DoorDepth::SameAsWall, true));
    CViewContext context;
    struct Case {
        PointF p;
        bool hit;
    } cases[] = {{PointF(500, 30), false}, {PointF(505, 2), false}, {PointF(1000, 0), false}};
    for (const Case& c : cases) {
        context.CursorPoint = c.p;
        EXPECT_EQ(opening->HitTestAtCursor(context), c.hit) << c.p.X << "," << c.p.Y;
    }
    // On each leaf, a little way out from its hinge.
    for (size_t k : {size_t(1), size_t(3)}) {
        // Figures 1 and 3 are the centre lines of the two halves. Weighting the ends 3 to 1 gives
        // a point a quarter of the way along, which lies within the band drawn about that line.
        const Points line = FigurePoints(*opening, k);
        ASSERT_EQ(line.size(), 2u);
        context.CursorPoint = PointF((line[0].X * 3 + line[1].X) / 4, (line[0].Y * 3 + line[1].Y) / 4);
        EXPECT_TRUE(opening->HitTestAtCursor(context)) << k;
    }
}

TEST(DoorWinItem, AnOpeningInAWallSlidesAlongItAndCannotLeaveIt)
{
    WallWithOpenings fixture({PointF(0, 0), PointF(1000, 0)});
    CDoorWinItem* door = fixture.Place(PointF(500, 2));
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->IsFittedOn(fixture.wall));
    ASSERT_EQ(FigureCount(*door), 2u);
    const RectF before = FigureBounds(*door, 0);
    EXPECT_NEAR(before.Height, 12, 0.05);  // Wide on a band of 8 + 2

    // The pull is straight away from the wall. The moved anchor is brought back to the nearest
    // point of the wall, which is where it started.
    door->Drag(PointF(500, 0), PointF(500, 50), false, true);
    EXPECT_NEAR(door->GetAnchor().X, 500, 1e-3);
    EXPECT_NEAR(door->GetAnchor().Y, 0, 1e-3);
    // Along the wall the whole 50 units take effect, and the band is fitted again at the new
    // anchor.
    door->Drag(PointF(500, 0), PointF(550, 0), false, true);
    EXPECT_NEAR(door->GetAnchor().X, 550, 1e-3);
    EXPECT_NEAR(FigureBounds(*door, 0).X, before.X + 50, 0.05);

    // A turn moves the anchor only: the band keeps its size along the wall.
    Gdiplus::Matrix turn;
    // The wall itself is not turned. The anchor would go from (550, 0) to about (476, 275) and has
    // to come back to y = 0, with the band still lying along the wall.
    turn.RotateAt(30, PointF(0, 0));
    door->Transform(turn, true);
    EXPECT_NEAR(door->GetAnchor().Y, 0, 1e-3);
    EXPECT_NEAR(FigureBounds(*door, 0).Width, before.Width, 0.05);
    EXPECT_NEAR(FigureBounds(*door, 0).Height, before.Height, 0.05);

    // MoveCenterTo moves the anchor, not the shape.
    const Points shape = door->GetPath()->GetPoints();
    // No fit follows this call, so position and shape disagree afterwards. Code that moves an
    // opening in this way must have it fitted again before relying on its path.
    door->MoveCenterTo(PointF(100, 100), false);
    EXPECT_EQ(door->GetPosition().X, 100);
    EXPECT_EQ(door->GetPath()->GetPoints(), shape);
}

// The door is cut and drawn as the reference, an opening in a wall of one
// branch width wide.
void ExpectSameCut(CDoorWinItem& door, CDoorWinItem& reference, int width)
{
    // The size without the outline, as the branch's own width is given.
    EXPECT_EQ(door.GetHostWallProperties().GetSize(), width);
    RectF cut;
    RectF expected;
    door.GetWallCutPath()->GetBounds(&cut);
    reference.GetWallCutPath()->GetBounds(&expected);
    // The place is compared as well as the size, so the reference wall must lie on the same
    // coordinates as the branch.
    EXPECT_NEAR(cut.X, expected.X, 0.05);
    EXPECT_NEAR(cut.Y, expected.Y, 0.05);
    EXPECT_NEAR(cut.Width, expected.Width, 0.05);
    EXPECT_NEAR(cut.Height, expected.Height, 0.05);
    const RectF band = FigureBounds(door, 0);
    const RectF expectedBand = FigureBounds(reference, 0);
    EXPECT_NEAR(band.Width, expectedBand.Width, 0.05);
    EXPECT_NEAR(band.Height, expectedBand.Height, 0.05);
}

// A door in a branch of another width than the wall's record is cut, and
// drawn, to that branch's width: the same as in a wall of one branch that
// wide.
TEST(DoorWinItem, AnOpeningInEachBranchTakesThatBranchsWidth)
{
    const std::vector<int> widths = {8, 30, 16};
    WallWithOpenings branched({{PointF(0, 0), PointF(1000, 0)},
                               {PointF(0, 300), PointF(1000, 300)},
                               {PointF(0, 600), PointF(1000, 600)}},
                              widths);
    // Makes sure the wall really holds three different widths; otherwise the comparisons below
    // would prove little.
    ASSERT_EQ(branched.wall.GetBranchSizes(), widths);
    for (size_t i = 0; i < widths.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "branch " << i << ", " << widths[i] << " wide");
        // At 300 apart, even the branch of 30 comes nowhere near its neighbours, so each door has
        // just one branch to belong to.
        const float y = 300.0f * float(i);
        CDoorWinItem* door = branched.Place(PointF(500, y + 1));
        ASSERT_NE(door, nullptr);
        WallWithOpenings alone({PointF(0, y), PointF(1000, y)}, widths[i]);
        CDoorWinItem* reference = alone.Place(PointF(500, y + 1));
        ASSERT_NE(reference, nullptr);
        ExpectSameCut(*door, *reference, widths[i]);
    }

    // A narrow branch running off a wide one: a door on the narrow branch
    // near the junction, within the wide branch's reach, is the narrow
    // branch's.
    WallWithOpenings tee({{PointF(0, 0), PointF(1000, 0)}, {PointF(500, 0), PointF(500, 600)}}, {60, 8});
    // The point is 1 from the narrow branch's centre line and 24 from the wide one's, whose half
    // width of 30 covers it. The nearer line decides, not the band the point falls in. The door
    // has only 24 units back to the junction and is cut short there, and so is its reference,
    // whose wall starts at the same point.
    CDoorWinItem* door = tee.Place(PointF(501, 24));
    ASSERT_NE(door, nullptr);
    WallWithOpenings alone({PointF(500, 0), PointF(500, 600)}, 8);
    CDoorWinItem* reference = alone.Place(PointF(501, 24));
    ASSERT_NE(reference, nullptr);
    ExpectSameCut(*door, *reference, 8);

    // A new look for the wall (its widths left alone) refits every door to
    // its own branch.
    CWallProperties record = tee.wall.CopyProperties();
    CSolidFillProp fill = record.GetBand().GetSolidFill();
    fill.SetColor(0xFF405060u);
    record.Band().SetSolidFill(fill);
    // With the size left valid, the record's single width would go to the branches and their 60
    // and 8 would be lost.
    record.ExcludeSize();
    ASSERT_TRUE(tee.wall.ApplyProperties(&record));
    ASSERT_EQ(tee.wall.GetBranchSizes(), (std::vector<int>{60, 8}));
    // The reference was not touched, so equality means that the refit took the narrow branch's
    // width again and not the record's.
    ExpectSameCut(*door, *reference, 8);
}


TEST(DoorWinItem, AnOpeningKeepsItsShapeWhenItsHostIsEdited)
{
    // The wall is edited with no main frame and no map shown: its openings
    // still know their host and fit on the changed wall.
    WallWithOpenings fixture({PointF(0, 0), PointF(1000, 0)});
    CDoorWinItem* door = fixture.Place(PointF(300, 0));
    ASSERT_NE(door, nullptr);
    CWallProperties record = fixture.wall.CopyProperties();
    // The new width reaches the door through its host link: with the outline the wall is now 22
    // wide, and 1.3 * 22 = 28.6, so the Wide leaf grows from 12 to 26.
    record.SetSize(20);
    ASSERT_TRUE(fixture.wall.ApplyProperties(&record));
    ASSERT_EQ(FigureCount(*door), 2u);
    EXPECT_NEAR(FigureBounds(*door, 0).Height, 26, 0.05);  // Wide on 20 + 2: trunc(28.6 - 2.145)
    // And it still slides.
    door->Drag(PointF(300, 0), PointF(320, 0), false, true);
    EXPECT_NEAR(door->GetAnchor().X, 320, 1e-3);
    EXPECT_EQ(FigureCount(*door), 2u);
}

TEST(DoorWinItem, AClosedAreaIsTheHostOfTheOpeningsItTakes)
{
    CRoomItem room;
    const Points square = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    room.GetPath()->AddLines(square.data(), 4);
    // Closes the figure without repeating its first point, so the last side exists only through
    // the closing flag.
    room.GetPath()->CloseFigure();
    // The tool is never given a host. What the child is fitted on therefore comes from
    // AddDoorWinChild, and the tool's anchor on the top side only says where.
    CDoorWinItem tool;
    tool.MoveCenterTo(PointF(100, 0), false);
    RectF dirty;
    auto* child = dynamic_cast<CDoorWinItem*>(room.AddDoorWinChild(tool, CViewContext(), &dirty));
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsFittedOn(room));
    EXPECT_TRUE(child->FitsOnHost());
}

TEST(DoorWinItem, APlacementFitsOnlyOnAHostWithAnOutline)
{
    CDoorWinItem tool;
    tool.MoveCenterTo(PointF(10, 10), false);
    EXPECT_FALSE(tool.FitsOnHost());  // no host
    CWallItem empty;
    // Having a host is not enough: a wall without points has no outline on which to find a place.
    tool.SetHost(&empty);
    EXPECT_FALSE(tool.FitsOnHost());  // a wall without points
    WallWithOpenings fixture({PointF(0, 0), PointF(100, 0)});
    tool.SetHost(&fixture.wall);
    EXPECT_TRUE(tool.FitsOnHost());
}

TEST(DoorWinItem, ACopyHasTheShapeButNoHost)
{
    WallWithOpenings fixture({PointF(0, 0), PointF(1000, 0)});
    CDoorWinItem* door = fixture.Place(PointF(500, 0));
    ASSERT_NE(door, nullptr);
    // The copy takes band, cut and anchor as they are, with no new fit, which it could not make
    // without a host.
    CDoorWinItem copy(*door);
    EXPECT_FALSE(copy.HasHost());
    EXPECT_EQ(copy.GetPath()->GetPoints(), door->GetPath()->GetPoints());
    EXPECT_EQ(copy.GetWallCutPath()->GetPoints(), door->GetWallCutPath()->GetPoints());
    EXPECT_EQ(copy.GetAnchor().X, door->GetAnchor().X);
    // The inner stroke reads as that of a default record.
    EXPECT_EQ(copy.GetInnerStroke().GetSize(), CShadowProp().GetSize());
}

TEST(DoorWinItem, ACopyOfAWallMovedAsAWholeTakesItsOpeningsAlong)
{
    // A copy is on no map and its openings have no host to fit on again:
    // their shapes and cuts move with their anchors, so they are drawn and
    // hit where they now sit.
    WallWithOpenings fixture({PointF(0, 0), PointF(1000, 0)});
    CDoorWinItem* door = fixture.Place(PointF(500, 0));
    ASSERT_NE(door, nullptr);
    std::unique_ptr<CItem> copy(fixture.wall.Clone());
    // A pure shift by (230, 170), so the anchor goes from (500, 0) to (730, 170).
    Gdiplus::Matrix shift(1, 0, 0, 1, 230, 170);
    copy->ApplyTransform(shift, true, false, false);
    std::vector<CItem*> children;
    // The opening has to be looked up among the copy's own children; door is still the original's
    // and stays in place as the measure for the comparisons.
    copy->CollectChildren(children);
    CDoorWinItem* moved = nullptr;
    for (CItem* child : children)
        if (auto* opening = dynamic_cast<CDoorWinItem*>(child))
            moved = opening;
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->GetAnchor().X, 730, 1e-3);
    EXPECT_NEAR(moved->GetAnchor().Y, 170, 1e-3);
    const RectF was = FigureBounds(*door, 0);
    const RectF now = FigureBounds(*moved, 0);
    EXPECT_NEAR(now.X, was.X + 230, 0.05);
    EXPECT_NEAR(now.Y, was.Y + 170, 0.05);
    RectF cutWas, cutNow;
    // The cut is a separate path and must be shifted too, or the copied wall would be opened at
    // the old place.
    door->GetWallCutPath()->GetBounds(&cutWas);
    moved->GetWallCutPath()->GetBounds(&cutNow);
    EXPECT_NEAR(cutNow.X, cutWas.X + 230, 0.05);
    EXPECT_NEAR(cutNow.Y, cutWas.Y + 170, 0.05);
    CViewContext context;
    context.CursorPoint = PointF(730, 170);
    EXPECT_TRUE(moved->HitTestAtCursor(context));
    // The old place must no longer answer, which would happen if only the anchor had moved and the
    // shape had stayed behind.
    context.CursorPoint = PointF(500, 0);
    EXPECT_FALSE(moved->HitTestAtCursor(context));
}

TEST(DoorWinItem, PropertiesAreTakenOnceAndARenameKeepsTheShape)
{
    WallWithOpenings fixture({PointF(0, 0), PointF(1000, 0)});
    CDoorWinItem* door = fixture.Place(PointF(500, 0));
    ASSERT_NE(door, nullptr);
    CDoorWinProperties record = door->CopyProperties();
    EXPECT_FALSE(door->ApplyProperties(&record));  // nothing new
    // A record of another type is refused, even that of the opening's own host.
    CWallProperties wall;
    EXPECT_FALSE(door->ApplyProperties(&wall));

    // The opening grows about its anchor, and on this long wall there is room for the whole 100.
    record.SetSize(100);
    ASSERT_TRUE(door->ApplyProperties(&record));
    EXPECT_NEAR(FigureBounds(*door, 0).Width, 100, 0.05);
    const Points shape = door->GetPath()->GetPoints();
    CNameProp name;
    name.Set("Gate");
    record.SetName(name);
    // A new name counts as a change, so the result is true, but the points must stay exactly
    // equal, without any tolerance.
    EXPECT_TRUE(door->ApplyProperties(&record));
    EXPECT_EQ(door->GetPath()->GetPoints(), shape);
}

}  // namespace
