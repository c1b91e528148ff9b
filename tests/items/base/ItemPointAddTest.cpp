/*
 * Checks how an item gains points, how its segments switch between line and curve, and how its
 * branches are split, created and removed. Each test fills an item with an item path of drawn
 * points and a sparser base path of control points, calls one edit, and compares point lists and
 * type bytes of both. The edits differ in which path they may touch: converting a segment leaves
 * the base path alone, while branch edits change both together. Figures are written as points plus
 * a letter string giving each point's type. Tests that attach a render cache own its bitmap and
 * delete it at the end.
 */
#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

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


// Selects the shape-edit tool and the set of points an edit works on. The set decides what
// AddPoint does with the same item: it refuses under TARGET_BRANCHES, extends the item path under
// TARGET_PATH_POINTS, and extends the base path under TARGET_CONTROL_POINTS.
void SetTarget(CTestPathItem& item, int target)
{
    item.Context().ToolId = TOOL_EDIT_SHAPE;
    item.Context().PointsEditSettings.PointSet = target;
}

// --- Adding points --------------------------------------------------------------------

TEST(ItemPointAdd, APointIsAddedOnlyOnTheOutlineAndNotToBranches)
{
    CTestOpenItem item;
    item.SetStroke(2);
    item.SetFigures({{{{0, 0}, {100, 0}}, "SL"}}, {{{{0, 0}, {100, 0}}, "SL"}});
    // A grab is planted first, so that the refused call below can be seen to clear it.
    item.SetGrabbedPoint(PointF(0, 0));
    SetTarget(item, TARGET_BRANCHES);
    EXPECT_FALSE(item.AddPoint(PointF(50, 0)));
    EXPECT_FALSE(item.HasGrabbedPoint()) << "the grab is cleared even when nothing is added";
    SetTarget(item, TARGET_PATH_POINTS);
    // The right target is not enough: 30 units off the line, the click misses the outline and the
    // path stays at 2 points.
    EXPECT_FALSE(item.AddPoint(PointF(50, 30)));
    EXPECT_EQ(item.GetPath()->GetPointCount(), 2);

    // The click is 1 unit off the line, and the new point is its projection (50, 0) and not the
    // click itself, so the outline keeps its shape.
    EXPECT_TRUE(item.AddPoint(PointF(50, 1)));
    EXPECT_EQ(PointsOf(*item.GetPath()), (Points{{0, 0}, {50, 0}, {100, 0}}));
    EXPECT_EQ(PointsOf(*item.GetBasePath()), (Points{{0, 0}, {100, 0}})) << "the base path keeps its points";
    EXPECT_TRUE(item.IsOutlineDirty());
}

TEST(ItemPointAdd, ADetailPointBecomesAControlPointInItsPlaceAlongTheFigure)
{
    CTestOpenItem item;
    item.SetStroke(2);
    SetTarget(item, TARGET_CONTROL_POINTS);
    // Five drawn points but just the two ends as control points, so the three points between are
    // detail points that can be promoted.
    item.SetFigures({{{{0, 0}, {10, 2}, {20, 0}, {30, 2}, {40, 0}}, "SLLLL"}}, {{{{0, 0}, {40, 0}}, "SL"}});
    // The click lies about 1.1 units from the detail point (30, 2), which is taken as it is; no
    // new path point is made. It must land between (0, 0) and (40, 0), since the base path keeps
    // the order of the item path.
    EXPECT_TRUE(item.AddPoint(PointF(29, 2.5f)));
    EXPECT_EQ(PointsOf(*item.GetBasePath()), (Points{{0, 0}, {30, 2}, {40, 0}}));
    EXPECT_EQ(item.GetBasePath()->GetTypes(), (std::vector<BYTE>{0, 1, 1}));

    // A second promotion of the same point would put a duplicate into the base path, so the call
    // returns false and the count stays at 3.
    EXPECT_FALSE(item.AddPoint(PointF(30, 2))) << "a control point already";
    EXPECT_EQ(item.GetBasePath()->GetPointCount(), 3);

    // Between detail points: a path point first, then it becomes the control point.
    EXPECT_TRUE(item.AddPoint(PointF(15, 1)));
    // (15, 1) is the middle of the segment from (10, 2) to (20, 0), so the item path grows from 5
    // to 6 points before the base path takes the new one.
    EXPECT_EQ(item.GetPath()->GetPointCount(), 6);
    const Points base = PointsOf(*item.GetBasePath());
    // Stops the test here on a wrong size, because base[1] is read next.
    ASSERT_EQ(base.size(), 4u);
    EXPECT_TRUE(qlmtest::PointNear(base[1], PointF(15, 1), 0.01));
}

TEST(ItemPointAdd, AHandleStandsForItsAnchor)
{
    CTestOpenItem item;
    SetTarget(item, TARGET_CONTROL_POINTS);
    // Two joined curves: indices 0, 3 and 6 are anchors, the others handles. Handles do not lie on
    // the outline, so they cannot serve as control points.
    item.SetFigures({{{{0, 0}, {10, -10}, {20, -10}, {30, 0}, {40, 10}, {50, 10}, {60, 0}}, "SBBBBBB"}},
                    {{{{0, 0}, {60, 0}}, "SL"}});
    // The click is nearest to (40, 10), the handle that leaves the anchor (30, 0). The anchor goes
    // into the base path in its place.
    EXPECT_TRUE(item.AddControlPoint(PointF(40.5f, 10.5f)));
    EXPECT_EQ(PointsOf(*item.GetBasePath()), (Points{{0, 0}, {30, 0}, {60, 0}}));
}

TEST(ItemPointAdd, OnAClosedFigureAPointAfterTheLastControlPointIsAppendedAndTheFigureStaysClosed)
{
    CTestClosedItem item;
    SetTarget(item, TARGET_CONTROL_POINTS);
    // The trailing c sets the close flag on the last point. The base path lacks the fourth corner,
    // which comes after its last control point, so there is no later control point to insert
    // before.
    item.SetFigures({{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "SLLLc"}}, {{{{0, 0}, {10, 0}, {10, 10}}, "SLLc"}});
    EXPECT_TRUE(item.AddControlPoint(PointF(0, 10)));
    EXPECT_EQ(PointsOf(*item.GetBasePath()), (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // 0x81 is a line point (1) with the close flag (0x80). The flag has to move from (10, 10) to
    // the appended point; left behind, it would close the figure one corner too early.
    EXPECT_EQ(item.GetBasePath()->GetTypes(), (std::vector<BYTE>{0, 1, 1, 0x81}));
}

// --- Lines and curves ---------------------------------------------------------------------

TEST(ItemLineSegments, ACurveUnderTheClickBecomesALine)
{
    // The expected types are raw path bytes: 0 starts a figure, 1 is a line, 3 a Bezier point, and
    // 0x80 is added on a closing point.
    struct Case {
        const char* name;
        Figure figure;
        // For a curve, the click is its point at t = 0.5. In the first case x = (0 + 3 * 1 + 3 * 3
        // + 4) / 8 = 2 and y = (3 * 2 + 3 * 2) / 8 = 1.5.
        PointF click;
        Points points;
        std::vector<BYTE> types;
    } cases[] = {
        {"one curve", {{{0, 0}, {1, 2}, {3, 2}, {4, 0}}, "SBBB"}, {2, 1.5f}, {{0, 0}, {4, 0}}, {0, 1}},
        {"the closing curve keeps the close flag",
         {{{0, 0}, {10, 0}, {12, 5}, {-2, 5}, {0, 0}}, "SLBBBc"},
         {5, 3.75f},
         {{0, 0}, {10, 0}, {0, 0}},
         {0, 1, 0x81}},
        {"a straight segment stays", {{{0, 0}, {10, 0}}, "SL"}, {5, 0}, {{0, 0}, {10, 0}}, {0, 1}},
        {"a line before the curve stays",
         {{{0, 0}, {10, 0}, {12, 4}, {18, 4}, {20, 0}}, "SLBBB"},
         {15, 3},
         {{0, 0}, {10, 0}, {20, 0}},
         {0, 1, 1}},
    };
    for (const Case& c : cases) {
        CTestOpenItem item;
        item.SetStroke(2);
        GraphicsPath figure;
        CTestPathItem::BuildFigures(figure, {c.figure});
        // Works on the figure passed in, while the item supplies the stroke. The result is true
        // for the straight segment too, so it tells that the click hit a segment and not that
        // something changed.
        EXPECT_TRUE(item.MakePathSegmentLine(c.click, figure)) << c.name;
        EXPECT_EQ(figure.GetPoints(), c.points) << c.name;
        EXPECT_EQ(figure.GetTypes(), c.types) << c.name;
    }
}

// Converts a line to a curve and back, which must restore the item path exactly and leave the base
// path as it was throughout.
TEST(ItemLineSegments, MakeLineAndMakeCurveChangeOnlyTheItemPath)
{
    CTestOpenItem item;
    item.SetStroke(2);
    item.SetFigures({{{{0, 0}, {30, 0}}, "SL"}}, {{{{0, 0}, {30, 0}}, "SL"}});
    EXPECT_TRUE(item.MakeCurve(PointF(15, 0)));
    // The handles go at the thirds of the line, 10 and 20 of 30, so the new curve still looks
    // straight.
    EXPECT_EQ(PointsOf(*item.GetPath()), (Points{{0, 0}, {10, 0}, {20, 0}, {30, 0}}));
    EXPECT_FALSE(item.MakeCurve(PointF(15, 0))) << "a curve already";
    RectF dirty(0, 0, 0, 0);
    EXPECT_TRUE(item.MakeLine(PointF(15, 0), dirty));
    EXPECT_EQ(PointsOf(*item.GetPath()), (Points{{0, 0}, {30, 0}}));
    EXPECT_GT(dirty.Width, 0);
    EXPECT_EQ(PointsOf(*item.GetBasePath()), (Points{{0, 0}, {30, 0}}));
    // A click 40 units away hits no segment, which is reported as false.
    EXPECT_FALSE(item.MakeLine(PointF(15, 40), dirty));
}

// A figure is converted when the click is within half the stroke width of it, measured at right
// angles to the segment and not along an axis.
TEST(ItemLineSegments, OnlyAFigureWithinHalfTheStrokeOfTheClickIsChanged)
{
    // From the line y = x, the click (15, 17) is 2 / sqrt(2) = 1.41 away, beyond the limit of 1
    // for stroke 2. (15, 15.5) is 0.35 away and passes, but with stroke 0 the limit is 0 and it
    // fails.
    const struct {
        double stroke;
        PointF click;
        bool converts;
    } cases[] = {
        {2, {15, 17}, false},  // on the outline for the 5-pixel test, not within 1 of the figure
        {2, {15, 15.5f}, true},
        {0, {15, 15}, true},   // exactly on it
        {0, {15, 15.5f}, false},
    };
    for (const auto& c : cases) {
        CTestOpenItem item;
        item.SetStroke(c.stroke);
        item.SetFigures({{{{0, 0}, {30, 30}}, "SL"}}, {{{{0, 0}, {30, 30}}, "SL"}});
        EXPECT_EQ(item.MakeCurve(c.click), c.converts) << c.stroke << " " << c.click.Y;
        // A conversion adds two handles, so 2 points become 4.
        EXPECT_EQ(item.GetPath()->GetPointCount(), c.converts ? 4 : 2);
    }
}

// Two figures lie under the same click. The search must go on after the first one refuses, or a
// line hidden beneath a curve could not be converted.
TEST(ItemLineSegments, AFigureThatRefusesPassesTheClickToTheNext)
{
    CTestOpenItem item;
    item.SetStroke(2);
    // A curve lying on a straight line: the curve cannot become a curve.
    const Figure curve{{{0, 0}, {10, 0}, {20, 0}, {30, 0}}, "SBBB"};
    const Figure line{{{0, 0}, {30, 0}}, "SL"};
    item.SetFigures({curve, line}, {line, line});
    ASSERT_TRUE(item.MakeCurve(PointF(15, 0)));
    // The first four points are the untouched curve; the last four are the line with its new
    // handles.
    EXPECT_EQ(PointsOf(*item.GetPath()), (Points{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {0, 0}, {10, 0}, {20, 0}, {30, 0}}));
    EXPECT_EQ(item.GetPath()->GetTypes(), (std::vector<BYTE>{0, 3, 3, 3, 0, 3, 3, 3}));
}

// Follows one segment through conversion, a drag and straightening, checking the grabbed indices
// and the redraws at each stage.
TEST(ItemLineSegments, TheNewCurveIsGrabbedAndRefreshed)
{
    CTestOpenItem item;
    SetTarget(item, TARGET_PATH_POINTS);
    item.Context().PointsEditSettings.EditMode = POINT_EDIT_MOVE;
    item.SetStroke(6);
    Gdiplus::Bitmap* slot = nullptr;
    item.AttachRenderCache(&slot);
    const Figure far{{{0, 50}, {30, 50}}, "SL"};
    const Figure line{{{0, 0}, {30, 0}}, "SL"};
    // The far figure takes indices 0 and 1, so the converted line starts at index 2 of the whole
    // path and its four points end at 5.
    item.SetFigures({far, line}, {far, line});
    ASSERT_TRUE(item.MakeCurve(PointF(15, 0)));
    EXPECT_EQ(item.GetGrabbedSubpath(), 1);
    EXPECT_EQ(item.GetGrabbedSegmentStart(), 2);
    EXPECT_EQ(item.GetGrabbedSegmentEnd(), 5);
    EXPECT_GT(item.Draws(), 0);
    EXPECT_EQ(item.Composites(), 1);
    // A drag now moves the new curve's handles.
    item.DragGrabbedSegment(PointF(15, 0), PointF(15, 6), true);
    // The drag of (0, 6) moves the two handles; the anchors at indices 2 and 5 belong to the
    // segment's ends and are not its inner points.
    EXPECT_EQ(PointsOf(*item.GetPath())[3], PointF(10, 6));
    EXPECT_EQ(PointsOf(*item.GetPath())[4], PointF(20, 6));

    // Straightening it again: the area covers the item before and after.
    RectF dirty(0, 0, 0, 0);
    // Must be read before MakeLine, as the area to repaint has to cover the bulge that is about to
    // vanish.
    const RectF before = item.GetBounds(false);
    // With both handles at height 6 the curve's middle is at 6 * 3 / 4 = 4.5, hence this click.
    ASSERT_TRUE(item.MakeLine(PointF(15, 4.5f), dirty));
    EXPECT_EQ(PointsOf(*item.GetPath()), (Points{{0, 50}, {30, 50}, {0, 0}, {30, 0}}));
    EXPECT_EQ(dirty, before);
    // The path is down to 4 points, so a kept end index of 5 would point past its end.
    EXPECT_FALSE(item.HasGrabbedSegment());
    EXPECT_EQ(item.Composites(), 2);
    delete slot;
}

TEST(ItemLineSegments, RemovingTheInteriorChecksItsIndices)
{
    Points points{{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    std::vector<BYTE> types{0, 3, 3, 3};
    // Four points have indices 0 to 3: -1 lies before the start, 5 and 9 past the end. Each pair
    // must leave the vectors as they are.
    for (auto [s, e] : {std::pair{-1, 3}, {3, 5}, {2, 9}}) {
        CItem::RemoveSegmentInterior(points, types, s, e);
        EXPECT_EQ(points.size(), 4u);
    }
}

// --- Branches ------------------------------------------------------------------------------

// A river of two branches that do not touch, sizes [4, 6], end sizes [1, 2].
std::unique_ptr<CTestOpenItem> MakeRiver()
{
    auto river = std::make_unique<CTestOpenItem>();
    river->SetStroke(3);
    river->SetFigures({{{{0, 0}, {100, 0}}, "SL"}, {{{0, 50}, {100, 50}}, "SL"}},
                      {{{{0, 0}, {100, 0}}, "SL"}, {{{0, 50}, {100, 50}}, "SL"}});
    // The four sizes and the stroke of 3 are all different, so a result shows which branch, or the
    // fallback, it came from.
    river->SetBranchSizes({4, 6});
    river->SetBranchEndSizes({1, 2});
    return river;
}

// Gathers the eight outputs of SplitAtPoint. a and b take the two sides of the item path, a2 and
// b2 those of the base path, and the vectors the start and end sizes that go with each side.
struct Halves {
    GraphicsPath a, b, a2, b2;
    std::vector<int> sizesA, sizesB, endA, endB;
    void Split(CItem& item, const PointF& p) { item.SplitAtPoint(a, b, a2, b2, sizesA, sizesB, endA, endB, p); }
};

TEST(ItemBranches, SplittingABranchKeepsEachBranchWithItsSizes)
{
    auto river = MakeRiver();
    Halves h;
    h.Split(*river, PointF(40, 0));
    EXPECT_EQ(PointsOf(h.a), (Points{{0, 0}, {40, 0}}));
    // The second side holds the rest of the cut branch first, then the branch that touches neither
    // half. The cut point (40, 0) is in both sides.
    EXPECT_EQ(PointsOf(h.b), (Points{{40, 0}, {100, 0}, {0, 50}, {100, 50}}));
    EXPECT_EQ(PointsOf(h.a2), (Points{{0, 0}, {40, 0}}));
    EXPECT_EQ(PointsOf(h.b2), (Points{{40, 0}, {100, 0}, {0, 50}, {100, 50}}));
    EXPECT_EQ(h.sizesA, (std::vector<int>{4}));
    // The cut branch hands its size 4 to both halves, and the untouched branch brings its own 6.
    EXPECT_EQ(h.sizesB, (std::vector<int>{4, 6}));
    EXPECT_EQ(h.endA, (std::vector<int>{1}));
    EXPECT_EQ(h.endB, (std::vector<int>{1, 2}));
    EXPECT_EQ(river->GetPath()->GetPointCount(), 4) << "the item itself is not changed";

    Halves none;
    // (50, 25) lies 25 units from both branches, so nothing is cut and the outputs stay empty.
    none.Split(*river, PointF(50, 25));
    EXPECT_EQ(none.a.GetPointCount(), 0);
    EXPECT_EQ(none.b.GetPointCount(), 0);
    EXPECT_TRUE(none.sizesA.empty());
}

// Size lists may be shorter than the number of branches; a missing entry is replaced by the stroke
// width and must not be read past the end.
TEST(ItemBranches, ShortSizeListsGiveTheStrokeWidth)
{
    auto river = MakeRiver();
    river->SetBranchSizes({4});  // read from a file that lost an entry
    river->SetBranchEndSizes({});
    Halves h;
    // This cuts the second branch, which has no size of its own, so both halves get the stroke
    // width 3. The first branch follows in the second side with its 4.
    h.Split(*river, PointF(40, 51));
    EXPECT_EQ(h.sizesA, (std::vector<int>{3}));
    EXPECT_EQ(h.sizesB, (std::vector<int>{3, 4}));
    // An empty end-size list is left empty and not filled up.
    EXPECT_TRUE(h.endA.empty());
}

TEST(ItemBranches, OtherBranchesFollowTheHalfTheyTouch)
{
    CTestOpenItem item;
    item.SetStroke(1);
    // X from (0, 0) to (100, 0); Y starts at (20, 0) on X's first half; Z
    // ends at (80, 0) on its second half.
    const Figure x{{{0, 0}, {20, 0}, {80, 0}, {100, 0}}, "SLLL"};
    const Figure y{{{20, 0}, {20, 40}}, "SL"};
    const Figure z{{{80, 40}, {80, 0}}, "SL"};
    item.SetFigures({x, y, z}, {x, y, z});
    Halves h;
    // Cutting X at (50, 0) puts (20, 0) in the first half and (80, 0) in the second. Y touches the
    // first with its start and Z the second with its end, so either end of a branch counts.
    h.Split(item, PointF(50, 0));
    EXPECT_EQ(PointsOf(h.a), (Points{{0, 0}, {20, 0}, {50, 0}, {20, 0}, {20, 40}}));
    EXPECT_EQ(PointsOf(h.b), (Points{{50, 0}, {80, 0}, {100, 0}, {80, 40}, {80, 0}}));
    EXPECT_EQ(PointsOf(h.a2), (Points{{0, 0}, {20, 0}, {50, 0}, {20, 0}, {20, 40}}));
}

// Uses the same split as above but puts all parts back into the item: the first half, the second
// half, then the other branch. The sizes must grow in step, from {4, 6} to {4, 4, 6}.
TEST(ItemBranches, CreateBranchMakesTwoBranchesThatMeetAtThePoint)
{
    auto river = MakeRiver();
    EXPECT_TRUE(river->CreateBranch(PointF(40, 0)));
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(river->GetPath()).GetSubpathCount(), 3);
    EXPECT_EQ(river->GetBranchSizes(), (std::vector<int>{4, 4, 6}));
    EXPECT_EQ(river->GetBranchEndSizes(), (std::vector<int>{1, 1, 2}));
    EXPECT_FALSE(river->CreateBranch(PointF(50, 25)));
}

TEST(ItemBranches, DeleteBranchNeedsAPickedBranchOfSeveral)
{
    CTestOpenItem single;
    single.SetFigures({{{{0, 0}, {100, 0}}, "SL"}}, {{{{0, 0}, {100, 0}}, "SL"}});
    single.SetCurrentSubpath(0);
    // Values that are not zero reveal whether a refused call writes to the area.
    RectF dirty(1, 2, 3, 4);
    EXPECT_FALSE(single.DeleteBranch(PointF(50, 0), dirty));
    EXPECT_EQ(dirty, RectF(1, 2, 3, 4));

    auto river = MakeRiver();
    EXPECT_FALSE(river->DeleteBranch(PointF(50, 0), dirty)) << "no branch picked";
    EXPECT_TRUE(river->HasGrabbedSegment()) << "the press toggled the segment selection";

    // The pick, not the click, decides what goes: (50, 0) lies on branch 0, yet branch 1 is
    // removed.
    river->SetCurrentSubpath(1);
    EXPECT_TRUE(river->DeleteBranch(PointF(50, 0), dirty));
    EXPECT_EQ(PointsOf(*river->GetPath()), (Points{{0, 0}, {100, 0}}));
    EXPECT_EQ(PointsOf(*river->GetBasePath()), (Points{{0, 0}, {100, 0}}));
    // The pick is reset, since index 1 no longer names a branch.
    EXPECT_EQ(river->GetCurrentSubpath(), -1);
    EXPECT_GE(dirty.Height, 50);
}

// A pick that is out of range, 5 with two figures, must not reach past the last figure.
TEST(ItemBranches, APickedBranchBeyondTheFiguresRemovesNothing)
{
    auto river = MakeRiver();
    river->SetCurrentSubpath(5);
    river->RemoveCurrentBranch();
    EXPECT_EQ(river->GetPath()->GetPointCount(), 4);
}

TEST(ItemBranches, RemovingThePickedBranchRefreshesAllButTheKeptBounds)
{
    auto river = MakeRiver();
    Gdiplus::Bitmap* slot = nullptr;
    river->AttachRenderCache(&slot);
    river->SetCachedBounds(RectF(0, 0, 100, 50));
    // Cleared by hand, so that the flag found set later must come from the removal.
    river->SetOutlineDirty(false);
    river->SetCurrentSubpath(1);
    river->RemoveCurrentBranch();
    EXPECT_EQ(PointsOf(*river->GetPath()), (Points{{0, 0}, {100, 0}}));
    EXPECT_EQ(PointsOf(*river->GetBasePath()), (Points{{0, 0}, {100, 0}}));
    EXPECT_EQ(river->GetCurrentSubpath(), -1);
    EXPECT_TRUE(river->IsOutlineDirty());
    EXPECT_EQ(river->GetCachedBounds(), RectF(0, 0, 100, 50)) << "the kept bounds still cover what is left";
    // The remaining line from (0, 0) to (100, 0), grown on each side by half the stroke, 1.5.
    EXPECT_EQ(river->GetSelectionBoxRect(), RectF(-1.5f, -1.5f, 103, 3));
    EXPECT_GT(river->Draws(), 0);
    EXPECT_EQ(river->Composites(), 0);

    // A point item, or none picked: nothing happens.
    CTestPathItem point(GEOMETRY_POINT, ItemType::Label);
    point.SetFigures({{{{0, 0}, {10, 0}}, "SL"}, {{{0, 5}, {10, 5}}, "SL"}}, {});
    // A pick of 0 would be valid here, so it is the point geometry alone that stops the removal.
    // The pick itself is kept.
    point.SetCurrentSubpath(0);
    point.RemoveCurrentBranch();
    EXPECT_EQ(point.GetCurrentSubpath(), 0);
    EXPECT_EQ(point.GetPath()->GetPointCount(), 4);
    delete slot;
}

// Undoes drawing one control point at a time: the last control point goes, and the item path is
// cut back to the one before it, taking the detail in between along.
TEST(ItemBranches, TheLastDrawnPointIsTakenBack)
{
    CTestOpenItem item;
    item.SetFigures({{{{0, 0}, {5, 1}, {10, 0}, {15, 1}, {20, 0}}, "SLLLL"}}, {{{{0, 0}, {10, 0}, {20, 0}}, "SLL"}});
    item.RemoveLastDrawnPoint();
    // (20, 0) goes together with the detail point (15, 1), which leaves both paths ending at (10,
    // 0).
    EXPECT_EQ(PointsOf(*item.GetPath()), (Points{{0, 0}, {5, 1}, {10, 0}}));
    EXPECT_EQ(PointsOf(*item.GetBasePath()), (Points{{0, 0}, {10, 0}}));
    item.RemoveLastDrawnPoint();
    EXPECT_EQ(PointsOf(*item.GetPath()), (Points{{0, 0}}));
    EXPECT_EQ(PointsOf(*item.GetBasePath()), (Points{{0, 0}}));
    item.RemoveLastDrawnPoint();
    EXPECT_EQ(PointsOf(*item.GetBasePath()), (Points{{0, 0}})) << "one control point stays";
}

}  // namespace
