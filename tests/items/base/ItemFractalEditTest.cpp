/*
 * Checks how an item's fractal edges are made, nested and removed, on two levels. The worker tests
 * hand RefractalizeSegment and ApplyNestedFractalToRange bare point and type lists; these edit the
 * lists in place between the grabbed indices and return the length of the new run, or 0 when they
 * refuse. The command tests go through a whole item, where the segments come from the grab or,
 * without one, from matching the base path's control points against the outline. The grab must
 * therefore be set before a worker is called, and a command has to move its end along with the new
 * points. Random values come from an engine in the item's context, so the expectations rest on
 * counts, ends and types and not on displaced coordinates.
 */
#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestClosedItem;
using qlmtest::CTestOpenItem;
using qlmtest::CTestPathItem;
using qlmtest::PointsOf;

namespace {

using Figure = CTestPathItem::Figure;
using Points = std::vector<PointF>;
using Types = std::vector<BYTE>;

// Fractal settings: factor passes, laid out as lines (tension 0) or as a
// spline, displaced by the segment's length.
CPointsEditToolSettings Fractal(int factor, double tension = 0)
{
    CPointsEditToolSettings settings;
    // The counts in these tests follow from this: an edge gets 2^factor + 1 points, both ends
    // included, so 2 gives 5, 3 gives 9 and 5 gives 33. Laid out as a spline, n points take 3 * (n
    // - 1) + 1 path points, so 9 become 25.
    settings.FractalFactor = factor;
    // A tension of 0.09 still gives lines and 0.1 a spline, so the tests stay well on either side
    // with 0 and 0.5.
    settings.Tension = tension;
    settings.AutoAmplitude = true;
    settings.AutoSegment = false;
    return settings;
}

int CountKind(const Types& types, int kind)
{
    int n = 0;
    // The mask drops flag bits, so a closing line point 0x81 still counts as a line. A figure's
    // first point has type 0 and is no line, which is why an all-line figure of 34 points counts
    // 33.
    for (BYTE t : types)
        n += (t & Gdiplus::PathPointTypePathTypeMask) == kind;
    return n;
}

// An item whose context draws random values from its own engine.
template <class Item>
struct Seeded {
    Item item;
    // A fixed seed makes each run draw the same values, so a check such as "some point is
    // displaced" cannot pass one time and fail the next.
    std::mt19937 random{7};
    template <class... Args>
    explicit Seeded(Args... args) : item(args...)
    {
        // The context holds the engine's address, not a copy, so a Seeded has to stay where it was
        // built for as long as its item draws values.
        item.Context().Random = &random;
    }
};

// --- The workers -----------------------------------------------------------------------------

TEST(ItemFractalWorkers, ANewEdgeReplacesTheInnerPointsOfTheSegment)
{
    Seeded<CTestOpenItem> s;
    Points points{{0, 0}, {30, 20}, {60, -20}, {100, 0}, {120, 0}};
    Types types{0, 1, 1, 1, 1};
    // Start and end are point indices, so 0 to 3 takes in three lines. They become one edge whose
    // baseline runs from (0, 0) to (100, 0).
    s.item.SetGrabbedSegment(0, 3, 0);
    // The returned count includes both ends of the run. Four old points leave and 33 come in, so
    // the list grows from 5 to 5 - 4 + 33 = 34.
    const int m = s.item.RefractalizeSegment(Fractal(5), points, types);
    EXPECT_EQ(m, 33);
    ASSERT_EQ(points.size(), 2u + 31u + 1u) << "X and Y are gone, 31 points came in";
    EXPECT_EQ(points[0], PointF(0, 0));
    EXPECT_EQ(points[32], PointF(100, 0)) << "the old end sits at s + m - 1";
    EXPECT_EQ(points[33], PointF(120, 0));
    EXPECT_EQ(CountKind(types, Gdiplus::PathPointTypeLine), 33);
    // The baseline lies on y = 0, so a Y other than 0 can only come from displacement. The range
    // leaves out both ends, which must not move.
    EXPECT_TRUE(std::any_of(points.begin() + 1, points.begin() + 32, [](const PointF& p) { return p.Y != 0; }))
        << "the new edge is displaced";
}

TEST(ItemFractalWorkers, ASplineEdgeMakesTheEndACurvePointThatKeepsItsCloseFlag)
{
    Seeded<CTestClosedItem> s;
    // The closing stretch of a closed figure: its end carries the close flag.
    Points points{{0, 0}, {100, 0}, {100, 100}, {0, 0}};
    // 0x81 is a line point (1) with the close flag (0x80). The flag sits on the point being
    // replaced, so a rebuild that wrote plain types would open the figure.
    Types types{0, 1, 1, 0x81};
    s.item.SetGrabbedSegment(2, 3, 0);
    const int m = s.item.RefractalizeSegment(Fractal(3, 0.5), points, types);
    ASSERT_GT(m, 2);
    EXPECT_EQ(points.back(), PointF(0, 0));
    EXPECT_EQ(types.back(), BYTE(0x83)) << "a curve point, still closing the figure";
    // Point 2 is both the last of the three kept points and the first of the m new ones, hence the
    // minus 1. With 9 spline points m is 25 and the list holds 27.
    EXPECT_EQ(points.size(), 3u + size_t(m) - 1);
    EXPECT_TRUE(std::all_of(types.begin() + 3, types.end(), [](BYTE t) { return (t & 7) == 3; }));
    // Back to lines: the end becomes a line point again.
    s.item.SetGrabbedSegment(2, 2 + m - 1, 0);
    // The grab now ends at start + m - 1, so this call takes in the whole spline. A grab still
    // ending at index 3 would stop on a curve's handle and be refused.
    s.item.RefractalizeSegment(Fractal(3, 0), points, types);
    EXPECT_EQ(types.back(), BYTE(0x81));
}

TEST(ItemFractalWorkers, AutoSegmentCutsTheEdgeIntoPiecesOfAboutAHundred)
{
    Seeded<CTestOpenItem> s;
    Points points{{0, 0}, {250, 0}};
    Types types{0, 1};
    s.item.SetGrabbedSegment(0, 1, 0);
    CPointsEditToolSettings settings = Fractal(2);
    settings.AutoSegment = true;
    // Three pieces of five points each, sharing their ends: 13 points.
    EXPECT_EQ(s.item.RefractalizeSegment(settings, points, types), 13);
    // The cut positions stay behind in the item's stroke points: three pieces need four of them,
    // 250 / 3 apart, with the true ends first and last.
    EXPECT_EQ(s.item.GetStrokePoints(), (Points{{0, 0}, {250.f / 3, 0}, {500.f / 3, 0}, {250, 0}}));
}

TEST(ItemFractalWorkers, NestingGivesEachLongPieceItsOwnEdge)
{
    Seeded<CTestOpenItem> s;
    // A line of length 4, then one of length 200.
    Points points{{0, 0}, {4, 0}, {204, 0}};
    Types types{0, 1, 1};
    s.item.SetGrabbedSegment(0, 2, 0);
    // The short line keeps its two points, and the long one's edge of 2^5 + 1 = 33 points is
    // counted whole after them: 2 + 33 = 35. All but the very first are line points, hence 34
    // below.
    EXPECT_EQ(s.item.ApplyNestedFractalToRange(Fractal(5), points, types), 35);
    ASSERT_EQ(points.size(), 35u) << "A, B, 32 new line points, C";
    EXPECT_EQ(points[1], PointF(4, 0));
    EXPECT_EQ(points.back(), PointF(204, 0));
    EXPECT_EQ(CountKind(types, Gdiplus::PathPointTypeLine), 34);
}

TEST(ItemFractalWorkers, NestedCurvesStayCurvesAndShortOnesStaySimple)
{
    Seeded<CTestOpenItem> s;
    // A long curve, then one whose ends lie 4 apart.
    Points points{{0, 0}, {30, -40}, {70, -40}, {100, 0}, {101, 2}, {103, 2}, {104, 0}};
    Types types{0, 3, 3, 3, 3, 3, 3};
    s.item.SetGrabbedSegment(0, 6, 0);
    // The run holds two curves that share the point (100, 0). Since the first takes 25 points,
    // that shared point moves from index 3 to index 24.
    const int m = s.item.ApplyNestedFractalToRange(Fractal(3), points, types);
    // 9 points along the long curve as a spline: 25 points; the short one a
    // single curve: 3 more.
    EXPECT_EQ(m, 28);
    EXPECT_EQ(points.size(), 28u);
    EXPECT_EQ(CountKind(types, Gdiplus::PathPointTypeBezier), 27) << "curves stay curves";
    EXPECT_EQ(points[24], PointF(100, 0));
    EXPECT_EQ(points.back(), PointF(104, 0));
}

TEST(ItemFractalWorkers, IndicesThatNameNoRunOfSegmentsChangeNothing)
{
    Seeded<CTestOpenItem> s;
    const Points original{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};
    const Types originalTypes{0, 1, 3, 3, 3};
    // In turn: a negative start, an end before the start, an empty run, an end on a curve's
    // handle, a start on a handle with an end past the list, and an end one past the last index,
    // 4.
    for (auto [start, end] : {std::pair{-1, 2}, {2, 1}, {1, 1}, {1, 3}, {3, 9}, {0, 4 + 1}}) {
        Points points = original;
        Types types = originalTypes;
        s.item.SetGrabbedSegment(start, end, 0);
        EXPECT_EQ(s.item.RefractalizeSegment(Fractal(3), points, types), 0) << start << "-" << end;
        EXPECT_EQ(s.item.ApplyNestedFractalToRange(Fractal(3), points, types), 0) << start << "-" << end;
        EXPECT_EQ(points, original);
    }
    // Across a figure's start.
    Points two{{0, 0}, {10, 0}, {0, 5}, {10, 5}};
    Types twoTypes{0, 1, 0, 1};
    // Index 2 has type 0 and starts a second figure, so 0 to 3 is no single run. The next check
    // passes because 1 to 4 begins on a line point and ends on the curve's end point, with both
    // handles inside.
    EXPECT_FALSE(CItem::IsSegmentRun(twoTypes, 0, 3));
    EXPECT_TRUE(CItem::IsSegmentRun(originalTypes, 1, 4));
}

// --- The commands ----------------------------------------------------------------------------

TEST(ItemFractalCommands, WithoutAGrabEverySegmentBetweenControlPointsIsRebuilt)
{
    struct Case {
        const char* name;
        bool closed;
        Figure figure;
        Figure base;
        // Each rebuilt segment adds three inner points to the control points on the outline. The
        // closed square that repeats its start has 5 + 4 * 3 = 17, and the case with a doubled
        // control point has 3 + 2 * 3 = 9, as the pair of zero length yields no edge.
        size_t points;  // 5 points per rebuilt segment, ends shared
    } cases[] = {
        {"open, 4 control points: 3 segments",
         false,
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, "SLLL"},
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, "SLLL"},
         4 + 3 * 3},
        {"closed, its start again at its end: 3 segments and the closing stretch",
         true,
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, "SLLLLc"},
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, "SLLLc"},
         5 + 4 * 3},
        {"closed, ending on its last control point: no closing stretch",
         true,
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, "SLLLc"},
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, "SLLLc"},
         4 + 3 * 3},
        {"closed, the base also repeating its start: nothing collapses",
         true,
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, "SLLLLc"},
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, "SLLLLc"},
         5 + 4 * 3},
        {"two control points on one spot are skipped",
         false,
         {{{0, 0}, {100, 0}, {100, 100}}, "SLL"},
         {{{0, 0}, {100, 0}, {100, 0}, {100, 100}}, "SLLL"},
         3 + 2 * 3},
    };
    for (const Case& c : cases) {
        Seeded<CTestPathItem> s(c.closed ? GEOMETRY_CLOSED : GEOMETRY_OPEN, ItemType::Region);
        CTestPathItem& item = s.item;
        // The first list is the outline that gets rebuilt, the second the control points that say
        // where its segments begin and end. They may differ in length, as several cases here do.
        item.SetFigures({c.figure}, {c.base});
        RectF dirty(0, 0, 0, 0);
        EXPECT_TRUE(item.ApplyRandomFractal(Fractal(2), dirty)) << c.name;
        EXPECT_EQ(item.GetPath()->GetPointCount(), int(c.points)) << c.name;
        EXPECT_EQ(PointsOf(*item.GetBasePath()), c.base.first) << c.name << ": control points stay";
        // The search goes by position and gives -1 when no point matches, so this fails if a
        // rebuild shifts a control point or drops it from the outline.
        for (const PointF& control : c.base.first)
            EXPECT_NE(CItem::FindAnchorIndex(PointsOf(item.GetPath()).data(), item.GetPath()->GetTypes().data(),
                                             item.GetPath()->GetPointCount(), control),
                      -1)
                << c.name << ": every control point stays on the outline";
        EXPECT_FALSE(item.HasGrabbedSegment()) << c.name;
    }
}

// r holds the rectangle inner.
bool Covers(const RectF& r, const RectF& inner)
{
    // Shared edges count as covered, so a rectangle covers itself.
    return r.X <= inner.X && r.Y <= inner.Y && r.X + r.Width >= inner.X + inner.Width &&
           r.Y + r.Height >= inner.Y + inner.Height;
}

TEST(ItemFractalCommands, AGrabbedSegmentStaysGrabbedSpanningItsNewEdge)
{
    Seeded<CTestOpenItem> s;
    CTestOpenItem& item = s.item;
    Gdiplus::Bitmap* slot = nullptr;
    // Updating the render cache without an attached slot draws nothing, so the check on Draws()
    // below depends on this call.
    item.AttachRenderCache(&slot);
    item.SetFigures({{{{0, 0}, {1000, 0}, {1200, 0}}, "SLL"}}, {{{{0, 0}, {1000, 0}, {1200, 0}}, "SLL"}});
    item.SetGrabbedSegment(0, 1, 0);
    item.SetGrabbedPoint(PointF(1000, 0));
    // Taken before the edit because the dirty rectangle must reach over the old outline as well as
    // the new one; otherwise parts of the old edge would stay on screen.
    const RectF before = item.GetBounds(false);
    RectF dirty(0, 0, 0, 0);
    ASSERT_TRUE(item.ApplyRandomFractal(Fractal(2), dirty));
    EXPECT_EQ(item.GetPath()->GetPointCount(), 6);
    EXPECT_EQ(item.GetGrabbedSegmentStart(), 0);
    EXPECT_EQ(item.GetGrabbedSegmentEnd(), 4);
    EXPECT_EQ(item.GetGrabbedSegmentLocalEnd(), 4);
    EXPECT_TRUE(item.HasGrabbedPoint()) << "the grabbed point stays";
    EXPECT_GT(item.Draws(), 0) << "the render cache was redrawn";
    EXPECT_TRUE(Covers(dirty, before));
    EXPECT_TRUE(Covers(dirty, item.GetBounds(false)));

    // Pressed again on the same segment: each of its four pieces of about 250
    // gets an edge of its own, five points after the piece's start.
    ASSERT_TRUE(item.ApplyNestedFractal(Fractal(2), dirty));
    // The grabbed run now holds four edges of five points, 20 in all at indices 0 to 19, and the
    // untouched (1200, 0) follows at index 20.
    EXPECT_EQ(item.GetPath()->GetPointCount(), 21);
    EXPECT_EQ(item.GetGrabbedSegmentEnd(), 19);
    EXPECT_EQ(PointsOf(*item.GetPath())[19], PointF(1000, 0));

    // Remove Fractal: two points, the grab from start to start + 1.
    ASSERT_TRUE(item.RemoveFractal(Fractal(1), dirty));
    // The 18 points between the ends of the run go, 21 - 18 = 3, which brings back the outline
    // from before both fractal commands.
    EXPECT_EQ(PointsOf(*item.GetPath()), (Points{{0, 0}, {1000, 0}, {1200, 0}}));
    EXPECT_EQ(item.GetGrabbedSegmentEnd(), 1);
    EXPECT_EQ(PointsOf(*item.GetBasePath()), (Points{{0, 0}, {1000, 0}, {1200, 0}}));
    delete slot;
}

TEST(ItemFractalCommands, RemovingAFractalSegmentLeavesItsEndsAndALinePoint)
{
    // A fractal edge of 33 line points, and a fractal spline of 31 curve
    // points ending on a point that closes the figure.
    std::vector<PointF> lines{{0, 0}};
    std::vector<BYTE> lineTypes{0};
    for (int k = 1; k <= 32; ++k) {
        lines.push_back(PointF(float(k * 10), float(k % 2)));
        lineTypes.push_back(1);
    }
    std::vector<PointF> spline(lines.begin(), lines.begin() + 31);
    // Curve points come in threes after the start, so 31 points are 1 + 10 * 3, ten whole curves.
    // Another length would leave a curve unfinished.
    std::vector<BYTE> splineTypes(31, 3);
    splineTypes[0] = 0;
    splineTypes[30] = 0x83;
    lines.push_back(PointF(400, 0));
    lineTypes.push_back(1);
    const struct {
        Points points;
        Types types;
        int end;
        Types after;
    } cases[] = {{lines, lineTypes, 32, {0, 1, 1}}, {spline, splineTypes, 30, {0, 0x81}}};
    for (const auto& c : cases) {
        CTestOpenItem item;
        GraphicsPath path(c.points.data(), c.types.data(), int(c.points.size()));
        // Makes sure the path took over every point; with fewer, the grab below would name indices
        // that are not there.
        ASSERT_EQ(path.GetPointCount(), int(c.points.size()));
        item.GetPath()->AddPath(&path, false);
        item.GetBasePath()->AddLine(c.points.front(), c.points[static_cast<size_t>(c.end)]);
        item.SetGrabbedSegment(0, c.end, 0);
        RectF dirty(0, 0, 0, 0);
        ASSERT_TRUE(item.RemoveFractal(Fractal(1), dirty));
        EXPECT_EQ(item.GetPath()->GetTypes(), c.after);
        EXPECT_EQ(PointsOf(*item.GetPath())[1], c.points[static_cast<size_t>(c.end)]);
        EXPECT_EQ(item.GetGrabbedSegmentStart(), 0);
        EXPECT_EQ(item.GetGrabbedSegmentEnd(), 1);
    }
}

TEST(ItemFractalCommands, WithoutAnEngineTheEdgesLieStraight)
{
    // No engine is set here, so there are no values to displace with and the edge shrinks to its
    // two ends. The inner point (30, 40) goes all the same, as the base path does not name it.
    CTestOpenItem item;
    item.SetFigures({{{{0, 0}, {30, 40}, {100, 0}}, "SLL"}}, {{{{0, 0}, {100, 0}}, "SL"}});
    RectF dirty(0, 0, 0, 0);
    ASSERT_TRUE(item.ApplyRandomFractal(Fractal(3), dirty));
    EXPECT_EQ(PointsOf(*item.GetPath()), (Points{{0, 0}, {100, 0}}));
}

TEST(ItemFractalCommands, DamagedPathsKeepEveryFigure)
{
    // Item path and base path that disagree, as an older or damaged file may
    // hold them: nothing is lost, only what can be matched is edited.
    struct Case {
        const char* name;
        std::vector<Figure> figures;
        // Control points are matched by position and in path order. With (7, 7) off the outline,
        // the segments on both of its sides are left alone, and a base running from (20, 0) back
        // to (0, 0) matches no segment.
        std::vector<Figure> bases;
        int grabStart, grabEnd;  // -1: no grab
        Points expected;
    } cases[] = {
        {"a figure without a base partner is copied through",
         {{{{0, 0}, {5, 5}, {10, 0}}, "SLL"}, {{{0, 50}, {5, 55}, {10, 50}}, "SLL"}},
         {{{{0, 0}, {10, 0}}, "SL"}},
         -1, -1,
         {{0, 0}, {10, 0}, {0, 50}, {5, 55}, {10, 50}}},
        {"a control point off the figure edits no segment next to it",
         {{{{0, 0}, {5, 5}, {10, 0}, {15, 5}, {20, 0}}, "SLLLL"}},
         {{{{0, 0}, {7, 7}, {20, 0}}, "SLL"}},
         -1, -1,
         {{0, 0}, {5, 5}, {10, 0}, {15, 5}, {20, 0}}},
        {"control points in the wrong order are skipped",
         {{{{0, 0}, {5, 5}, {10, 0}, {15, 5}, {20, 0}}, "SLLLL"}},
         {{{{20, 0}, {0, 0}}, "SL"}},
         -1, -1,
         {{0, 0}, {5, 5}, {10, 0}, {15, 5}, {20, 0}}},
        {"a grabbed segment beyond the path",
         {{{{0, 0}, {5, 5}, {10, 0}}, "SLL"}},
         {{{{0, 0}, {10, 0}}, "SL"}},
         1, 7,
         {{0, 0}, {5, 5}, {10, 0}}},
        {"a grabbed segment across two figures",
         {{{{0, 0}, {5, 5}, {10, 0}}, "SLL"}, {{{0, 50}, {10, 50}}, "SL"}},
         {{{{0, 0}, {10, 0}}, "SL"}, {{{0, 50}, {10, 50}}, "SL"}},
         1, 4,
         {{0, 0}, {5, 5}, {10, 0}, {0, 50}, {10, 50}}},
    };
    for (const Case& c : cases) {
        CTestOpenItem item;
        item.SetFigures(c.figures, c.bases);
        if (c.grabStart >= 0)
            item.SetGrabbedSegment(c.grabStart, c.grabEnd, 0);
        RectF dirty(0, 0, 0, 0);
        // Removing needs no random values, so whole point lists can be compared. The command
        // returns true even where nothing could be matched and the path stays as it was.
        EXPECT_TRUE(item.RemoveFractal(Fractal(1), dirty)) << c.name;
        EXPECT_EQ(PointsOf(*item.GetPath()), c.expected) << c.name;
        EXPECT_EQ(Gdiplus::GraphicsPathIterator(item.GetPath()).GetSubpathCount(), int(c.figures.size())) << c.name;
        // Both grabs are unusable: 1 to 7 runs past three points, and 1 to 4 crosses the second
        // figure's start at index 3. A refused edit must not move the grab's end the way a
        // successful one does.
        if (c.grabStart >= 0)
            EXPECT_EQ(item.GetGrabbedSegmentEnd(), c.grabEnd) << c.name << ": the grab stays as it was";
    }
}

}  // namespace
