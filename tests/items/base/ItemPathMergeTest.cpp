/*
 * Exercises the edits that change an item's geometry: refreshing after a change, merging in
 * another item, joining a line to a branch, removing a branch and thinning out points. Items are
 * built from two parallel sets of figures, the drawn path and the base path with its control
 * points, and the tests check that both sets and the per-branch size lists stay in step. Where the
 * result depends on shape combination or end joining, a subclass overrides that step with a
 * scripted answer, so that the code around it is tested alone. An attached cache slot lets the
 * tests count redraws, which shows whether an edit refreshed the item or left it untouched.
 */
#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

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

// The string holds one letter for each point: S starts the figure, L is a line to the point.
Figure Line(PointF a, PointF b)
{
    return {{a, b}, "SL"};
}

int FigureCount(const GraphicsPath* path)
{
    // The iterator counts open figures too, which matters here because the branches are not
    // closed.
    return Gdiplus::GraphicsPathIterator(path).GetSubpathCount();
}

// The points of figure k of the path.
Points FigurePoints(const GraphicsPath* path, size_t k)
{
    std::vector<Points> figures;
    CUtilities::SplitPathFigures(path, figures, nullptr);
    // An index past the last figure gives an empty list, so a missing figure fails the comparison
    // instead of reading out of range.
    return k < figures.size() ? figures[k] : Points();
}

// An item with a render-cache slot, so that cache redraws can be counted.
struct Cached {
    // The item is given the address of this pointer, not a bitmap, so the slot must stay in place
    // while the item may draw.
    Gdiplus::Bitmap* slot = nullptr;
    explicit Cached(CItem& item) { item.AttachRenderCache(&slot); }
    // The slot owns whatever bitmap was put there; deleting it while still null does nothing.
    ~Cached() { delete slot; }
};

// --- The refresh ------------------------------------------------------------------------------

TEST(ItemRefit, EachStepRefreshesItsPart)
{
    // The step range is inclusive, and comparing rows shows what each step does. Step 1
    // invalidates, since only ranges starting at 1 do so. The box is refitted within steps 2 to 4.
    // Step 5 draws the cache, as 2-5 draws and 2-4 doesn't, and step 6 composites.
    const struct {
        int first, last;
        bool invalidated, boxRefitted, cacheDrawn, composite;
    } cases[] = {
        {1, 6, true, true, true, true},   {1, 5, true, true, true, false}, {1, 4, true, true, false, false},
        {2, 4, false, true, false, false}, {2, 5, false, true, true, false}, {5, 6, false, false, true, true},
    };
    for (const auto& c : cases) {
        auto item = qlmtest::MakeRectItem(0, 0, 10, 10);
        Cached cache(*item);
        item->SetRect(100, 0, 10, 10);  // the box still shows the old place
        // Seeds a made-up value and, in the next line, a cleared flag, so that an invalidation
        // shows as a change in both. This has to follow SetRect, which changes the geometry
        // itself.
        item->SetCachedBounds(RectF(1, 2, 3, 4));
        item->SetOutlineDirty(false);
        item->RefitAfterGeometryChange(c.first, c.last);
        const auto label = std::to_string(c.first) + "-" + std::to_string(c.last);
        // Invalidated bounds are marked by the rectangle (-1, -1, 0, 0). Comparing with the
        // expected flag also checks the opposite case, where the seeded value must survive.
        EXPECT_EQ(item->GetCachedBounds() == RectF(-1, -1, 0, 0), c.invalidated) << label;
        EXPECT_EQ(item->IsOutlineDirty(), c.invalidated) << label;
        EXPECT_EQ(item->GetSelectionBoxRect() == RectF(100, 0, 10, 10), c.boxRefitted) << label;
        EXPECT_EQ(item->Draws() > 0, c.cacheDrawn) << label;
        EXPECT_EQ(item->Composites() > 0, c.composite) << label;
    }
}

TEST(ItemRefit, ReplacingThePathsRefreshesEverything)
{
    CTestOpenItem item;
    Cached cache(item);
    GraphicsPath path, base;
    path.AddLine(PointF(0, 0), PointF(50, 20));
    base.AddLine(PointF(0, 0), PointF(50, 20));
    item.ReplacePaths(&path, &base);
    EXPECT_EQ(PointsOf(item.GetPath()), (Points{{0, 0}, {50, 20}}));
    EXPECT_EQ(PointsOf(item.GetBasePath()), (Points{{0, 0}, {50, 20}}));
    EXPECT_EQ(item.GetSelectionBoxRect(), RectF(0, 0, 50, 20));
    EXPECT_GT(item.Draws(), 0);
    // Exactly one: replacing both paths leads to a single refresh, not one for each path.
    EXPECT_EQ(item.Composites(), 1);
}

// --- Merging --------------------------------------------------------------------------------

// A closed item whose shape combination answers as told: on success it takes
// the second outline in addition to its own.
class CCombiningItem : public CTestClosedItem {
public:
    bool CombineShape(GraphicsPath* path, GraphicsPath* basePath, int operation,
                      wxProgressDialog* progress) override
    {
        // The arguments are recorded before the answer is chosen, so a refused call can be checked
        // as well.
        lastOperation = operation;
        lastProgress = progress;
        if (!combines)
            return false;
        // Without connecting, the added outline remains a figure of its own. The base path gets
        // its counterpart in the same way, which keeps the two paths parallel.
        GetPath()->AddPath(path, false);
        GetBasePath()->AddPath(basePath, false);
        return true;
    }
    bool combines = true;
    int lastOperation = -1;
    wxProgressDialog* lastProgress = nullptr;
};

TEST(ItemMerge, AClosedItemCombinesAndRefreshesOnlyWhenTheCombinationSucceeds)
{
    for (bool combines : {false, true}) {
        CCombiningItem item;
        item.SetRect(0, 0, 10, 10);
        // Gives the box a known state before the merge, so that the refused case can show it
        // unchanged.
        item.RebuildSelectionBox();
        item.combines = combines;
        Cached cache(item);
        auto other = qlmtest::MakeRectItem(5, 5, 10, 10);
        // Only the address matters: it is passed through as an opaque pointer and compared, and
        // the override never reads it.
        int progress = 0;
        EXPECT_EQ(item.MergeItem(other.get(), 2, &progress), combines);
        EXPECT_EQ(item.lastOperation, 2);
        EXPECT_EQ(static_cast<void*>(item.lastProgress), static_cast<void*>(&progress));
        EXPECT_EQ(item.Draws() > 0, combines) << "refreshed only after a combination";
        EXPECT_EQ(item.Composites() > 0, combines);
        // The squares 0 to 10 and 5 to 15 together span 0 to 15.
        EXPECT_EQ(item.GetSelectionBoxRect(), combines ? RectF(0, 0, 15, 15) : RectF(0, 0, 10, 10));
    }
}

TEST(ItemMerge, OpenPathsThatDoNotCrossAreOnlyConcatenated)
{
    CTestOpenItem item;
    // First the figures of the item path, then those of the base path.
    item.SetFigures({Line({0, 0}, {100, 0})}, {Line({0, 0}, {100, 0})});
    item.SetBranchSizes({4});
    item.SetBranchEndSizes({5});
    CTestOpenItem other;
    other.SetFigures({Line({0, 50}, {100, 50})}, {Line({0, 50}, {100, 50})});
    other.SetBranchSizes({6});
    other.SetBranchEndSizes({7});
    Cached cache(item);
    EXPECT_TRUE(item.MergeItem(&other, 0, nullptr));
    EXPECT_EQ(PointsOf(item.GetPath()), (Points{{0, 0}, {100, 0}, {0, 50}, {100, 50}}));
    EXPECT_EQ(FigureCount(item.GetPath()), 2);
    EXPECT_EQ(PointsOf(item.GetBasePath()), (Points{{0, 0}, {100, 0}, {0, 50}, {100, 50}}));
    // Entry k of each size list belongs to figure k, so the incoming sizes are appended in the
    // same order as the incoming figures.
    EXPECT_EQ(item.GetBranchSizes(), (std::vector<int>{4, 6}));
    EXPECT_EQ(item.GetBranchEndSizes(), (std::vector<int>{5, 7}));
    EXPECT_EQ(item.GetSelectionBoxRect(), RectF(0, 0, 100, 50));
    EXPECT_GT(item.Draws(), 0);
}

TEST(ItemMerge, CrossingOpenPathsAreCutWhereTheyCross)
{
    // The crossing (50, 0) lies on segments along the axes: it reaches both
    // paths all the same.
    for (double stroke : {0.0, 4.0}) {
        CTestOpenItem item;
        // The crossing is 50 away from each end, far more than either stroke, so it is not moved
        // onto an end.
        item.SetStroke(stroke);
        item.SetFigures({Line({0, 0}, {100, 0})}, {Line({0, 0}, {100, 0})});
        CTestOpenItem other;
        other.SetFigures({Line({50, -50}, {50, 50})}, {Line({50, -50}, {50, 50})});
        EXPECT_TRUE(item.MergeItem(&other, 0, nullptr));
        EXPECT_EQ(FigurePoints(item.GetPath(), 0), (Points{{0, 0}, {50, 0}, {100, 0}})) << stroke;
        // The incoming line is cut too, at the same point, and follows the item's own figure.
        EXPECT_EQ(FigurePoints(item.GetPath(), 1), (Points{{50, -50}, {50, 0}, {50, 50}})) << stroke;
        EXPECT_EQ(FigurePoints(item.GetBasePath(), 0), (Points{{0, 0}, {50, 0}, {100, 0}}))
            << stroke << ": the crossing is a control point";
    }
}

TEST(ItemMerge, ACrossingCloserToAnEndThanItsWidthMovesOntoIt)
{
    // The incoming line crosses 5 from this item's start; the four tests
    // compare strictly.
    const struct {
        std::vector<int> sizes;
        double stroke;
        bool snapped;
    } cases[] = {{{10}, 0, true}, {{5}, 0, false}, {{0}, 0, false}, {{}, 10, true}, {{}, 5, false}};
    // A branch size, where there is one, is the width to compare with; the stroke serves when the
    // list is empty. At distance 5, a width of 10 snaps because 5 < 10, while a width of 5 doesn't
    // because 5 < 5 is false. A size of 0 never snaps.
    for (const auto& c : cases) {
        CTestOpenItem item;
        item.SetStroke(c.stroke);
        item.SetBranchSizes(c.sizes);
        item.SetFigures({Line({0, 0}, {100, 0})}, {Line({0, 0}, {100, 0})});
        CTestOpenItem other;
        other.SetFigures({Line({5, -50}, {5, 50})}, {Line({5, -50}, {5, 50})});
        item.MergeItem(&other, 0, nullptr);
        const Points own = FigurePoints(item.GetPath(), 0);
        // An unsnapped crossing leaves three points with (5, 0) in the middle. A snapped one falls
        // on the start, so no such point appears.
        const bool hasCrossing = own.size() == 3 && own[1] == PointF(5, 0);
        // In the message, -1 stands for an empty size list.
        EXPECT_EQ(hasCrossing, !c.snapped) << (c.sizes.empty() ? -1 : c.sizes[0]) << "/" << c.stroke;
    }
}

TEST(ItemMerge, ACrossingFoundTwiceIsInsertedOnce)
{
    CTestOpenItem item;
    item.SetFigures({Line({0, 0}, {100, 0})}, {Line({0, 0}, {100, 0})});
    // Both segments of the incoming line meet the item at (50, 0).
    CTestOpenItem other;
    // The base line runs straight along y = -10 and doesn't meet the item, so both hits come from
    // the drawn path, one from each segment that ends at the corner.
    other.SetFigures({{{{40, -10}, {50, 0}, {60, -10}}, "SLL"}}, {{{{40, -10}, {60, -10}}, "SL"}});
    item.MergeItem(&other, 0, nullptr);
    EXPECT_EQ(FigurePoints(item.GetPath(), 0), (Points{{0, 0}, {50, 0}, {100, 0}}));
    // The crossing coincides with the incoming line's own corner, so it must not be doubled there
    // either.
    EXPECT_EQ(FigurePoints(item.GetPath(), 1), (Points{{40, -10}, {50, 0}, {60, -10}}));
}

TEST(ItemMerge, NothingToMergeChangesNothing)
{
    CTestOpenItem empty;
    Cached cache(empty);
    CTestOpenItem alsoEmpty;
    EXPECT_FALSE(empty.MergeItem(&alsoEmpty, 0, nullptr));
    EXPECT_FALSE(empty.MergeItem(nullptr, 0, nullptr));
    // No draw and no new size entry: a merge that returns false must leave the item without a
    // refresh or a half-done change.
    EXPECT_EQ(empty.Draws(), 0);
    EXPECT_TRUE(empty.GetBranchSizes().empty());

    // Into an empty open item, the incoming figures come as they are.
    CTestOpenItem other;
    other.SetFigures({Line({0, 0}, {10, 0})}, {Line({0, 0}, {10, 0})});
    EXPECT_TRUE(empty.MergeItem(&other, 0, nullptr));
    EXPECT_EQ(PointsOf(empty.GetPath()), (Points{{0, 0}, {10, 0}}));
}

// --- Joining ----------------------------------------------------------------------------------

// An open item whose path joins answer as scripted (one answer per call,
// the last repeated): on acceptance the host figure continues into the
// joining figures.
class CJoiningItem : public CTestOpenItem {
public:
    // On refusal this returns before it touches the paths or the two output flags, so the caller's
    // values remain as they were. On acceptance the host paths are changed in place and the
    // joining paths are left alone.
    bool JoinPathEnds(GraphicsPath* host, GraphicsPath* hostBase, GraphicsPath* join, GraphicsPath* joinBase,
                      bool atEnd, bool connect, bool, bool& figuresFirst, bool& reversed) override
    {
        // The length of this list is also the call counter that picks the answer below.
        asked.push_back(atEnd);
        connected = connect;
        // With the answers {false, true}, call 1 reads index 0, call 2 index 1, and call 3 again
        // index 1, since min(3, 2) - 1 = 1. An empty script accepts every call.
        const bool accept = answers.empty() ? true : answers[std::min(asked.size(), answers.size()) - 1];
        if (!accept)
            return false;
        Continue(*host, *join);
        // The base path is extended along with the drawn one, or the two would no longer describe
        // the same figure.
        Continue(*hostBase, *joinBase);
        figuresFirst = answerFiguresFirst;
        reversed = answerReversed;
        return true;
    }
    // The host figure runs on into the points of the joining path.
    static void Continue(GraphicsPath& host, const GraphicsPath& join)
    {
        // Copies of the host's data, since the host itself is emptied below.
        Points points = host.GetPoints();
        std::vector<Gdiplus::BYTE> types = host.GetTypes();
        for (const PointF& p : join.GetPoints()) {
            points.push_back(p);
            // The first joining point is a line point too, not a start. This is what turns host
            // and join into one figure, and the figure counts in the tests rely on it.
            types.push_back(Gdiplus::PathPointTypeLine);
        }
        GraphicsPath joined(points.data(), types.data(), int(points.size()));
        // AddPath appends, so without the reset the host's old points would be in the path twice.
        host.Reset();
        host.AddPath(&joined, false);
    }
    std::vector<bool> answers;
    std::vector<bool> asked;
    bool answerFiguresFirst = false;
    bool answerReversed = false;
    bool connected = false;
};

// Two parallel branches: y = 0 and y = 100, from x = 0 to 100.
void MakeTwoBranches(CJoiningItem& item)
{
    item.SetFigures({Line({0, 0}, {100, 0}), Line({0, 100}, {100, 100})},
                    {Line({0, 0}, {100, 0}), Line({0, 100}, {100, 100})});
}

// Path and base path are the same line, and its position is its start. No sizes are set; a test
// that needs them sets them on the returned item.
std::unique_ptr<CTestOpenItem> Incoming(PointF a, PointF b)
{
    auto line = std::make_unique<CTestOpenItem>();
    line->SetFigures({Line(a, b)}, {Line(a, b)});
    line->SetPosition(a);
    return line;
}

TEST(ItemJoin, OnlyOneEndJoinsTheStartFirst)
{
    // The asked list holds the atEnd flag of each call: false for the incoming start, true for its
    // end. A single false where both ends touch shows that an accepted start ends the search. In
    // the third case the start is 50 away from both branches, so only the end at (80, 100) is
    // tried.
    const struct {
        const char* name;
        PointF a, b;
        std::vector<bool> asked;
    } cases[] = {
        {"both ends on the first branch: the start", {20, 0}, {80, 0}, {false}},
        {"both ends on different branches: the start", {50, 0}, {50, 100}, {false}},
        {"only the end touches", {20, 50}, {80, 100}, {true}},
        {"neither end touches", {20, 50}, {80, 50}, {}},
    };
    for (const auto& c : cases) {
        CJoiningItem item;
        MakeTwoBranches(item);
        auto line = Incoming(c.a, c.b);
        item.JoinLinearItem(line.get(), true);
        EXPECT_EQ(item.asked, c.asked) << c.name;
        // The override sets this only when it is called, so it stays false where no end touches.
        EXPECT_EQ(item.connected, !c.asked.empty()) << c.name << ": the connect flag is handed on";
        // Two branches and one line make three figures; a join fuses two of them and leaves two.
        EXPECT_EQ(FigureCount(item.GetPath()), c.asked.empty() ? 3 : 2) << c.name;
    }
}

TEST(ItemJoin, ADeclinedStartLeavesItsFigureAndTheEndIsTriedFurtherOn)
{
    CJoiningItem item;
    MakeTwoBranches(item);
    // The first answer refuses the start, which lies on the branch y = 0; the second accepts the
    // end, which lies on y = 100.
    item.answers = {false, true};
    auto line = Incoming({50, 0}, {50, 100});
    item.JoinLinearItem(line.get(), true);
    EXPECT_EQ(item.asked, (std::vector<bool>{false, true}));
    EXPECT_EQ(FigurePoints(item.GetPath(), 0), (Points{{0, 0}, {100, 0}})) << "the declining figure stays";
    // The joined figure comes last; the incoming item holds it too.
    EXPECT_EQ(FigurePoints(item.GetPath(), 1), (Points{{0, 100}, {100, 100}, {50, 0}, {50, 100}}));
    EXPECT_EQ(PointsOf(line->GetPath()), (Points{{0, 100}, {100, 100}, {50, 0}, {50, 100}}));
    // The base path shrinks in step: the host's old base figure is gone, and the joined one stands
    // in its place.
    EXPECT_EQ(FigureCount(item.GetBasePath()), 2);
}

TEST(ItemJoin, TheJoinedFigureTakesTheHostsSizesAlong)
{
    // Only the incoming end, at (50, 100), touches, so the host is the second branch with sizes 6
    // and 2, and the line brings 8 and 9. The first branch's 4 and 1 stay in front. In the first
    // row the incoming entry follows the host's; with figuresFirst it goes before it, giving 4, 8,
    // 6.
    const struct {
        bool figuresFirst, reversed;
        std::vector<int> sizes, endSizes;
    } cases[] = {
        {false, false, {4, 6, 8}, {1, 2, 9}},
        {true, false, {4, 8, 6}, {1, 9, 2}},
        {false, true, {4, 6, 9}, {1, 2, 8}},  // reversed: the incoming start and end sizes trade places
    };
    for (const auto& c : cases) {
        CJoiningItem item;
        MakeTwoBranches(item);
        item.SetBranchSizes({4, 6});
        item.SetBranchEndSizes({1, 2});
        item.answerFiguresFirst = c.figuresFirst;
        item.answerReversed = c.reversed;
        auto line = Incoming({50, 150}, {50, 100});
        line->SetBranchSizes({8});
        line->SetBranchEndSizes({9});
        item.JoinLinearItem(line.get(), false);
        EXPECT_EQ(item.GetBranchSizes(), c.sizes) << c.figuresFirst << c.reversed;
        EXPECT_EQ(item.GetBranchEndSizes(), c.endSizes) << c.figuresFirst << c.reversed;
    }
}

TEST(ItemJoin, TheToleranceIsTheBranchWidthAndFiveScreenPixels)
{
    // The width + 5 / zoom + 1, of which the outline test takes half: a start
    // 3.5 units off joins a branch of width 2, not one of width 0.
    for (int width : {0, 2}) {
        CJoiningItem item;
        item.SetFigures({Line({0, 0}, {100, 0})}, {Line({0, 0}, {100, 0})});
        item.SetBranchSizes({width});
        auto line = Incoming({50, 3.5f}, {50, 50});
        item.JoinLinearItem(line.get(), false);
        EXPECT_EQ(item.asked.size(), width == 2 ? 1u : 0u) << width;
    }
}

// --- Damaged paths and lists ------------------------------------------------------------------

TEST(ItemMergeDamaged, MismatchedPathsAndShortListsLoseNoFigure)
{
    // Item paths and base paths that disagree, and size lists shorter than
    // the figures, as older or damaged files hold them.
    struct Case {
        const char* name;
        std::vector<Figure> figures, bases;
        std::vector<int> sizes, endSizes;
    };
    // Three parallel lines, 40 apart, so that a vertical line can cross all of them or start on
    // the middle one alone.
    const Figure a = Line({0, 0}, {100, 0});
    const Figure b = Line({0, 40}, {100, 40});
    const Figure c = Line({0, 80}, {100, 80});
    const Case cases[] = {
        {"an item figure without a base figure", {a, b, c}, {a}, {4, 6, 8}, {1, 2, 3}},
        {"a base figure without an item figure", {a}, {a, b, c}, {4}, {1}},
        {"short size lists", {a, b, c}, {a, b, c}, {4}, {}},
        {"a size of 0 and negative ones", {a, b, c}, {a, b, c}, {0, -3, 0}, {-1}},
        {"no base path at all", {a, b}, {}, {}, {}},
    };
    for (const Case& k : cases) {
        // Merging in a line that crosses every figure.
        {
            CTestOpenItem item;
            // The stroke is the width for branches without a size entry. The crossings are 50 from
            // the ends, so none of the widths used here can pull them onto an end.
            item.SetStroke(3);
            item.SetFigures(k.figures, k.bases);
            item.SetBranchSizes(k.sizes);
            item.SetBranchEndSizes(k.endSizes);
            CTestOpenItem other;
            other.SetFigures({Line({50, -20}, {50, 120})}, {Line({50, -20}, {50, 120})});
            EXPECT_TRUE(item.MergeItem(&other, 0, nullptr)) << k.name;
            // Each path must grow by exactly the one incoming figure, counted by itself. In the
            // first case that is 3 + 1 = 4 item figures but 1 + 1 = 2 base figures.
            EXPECT_EQ(FigureCount(item.GetPath()), int(k.figures.size()) + 1) << k.name;
            EXPECT_EQ(FigureCount(item.GetBasePath()), int(k.bases.size()) + 1) << k.name;
            // Two ends and the crossing make three points, also for a figure that has no base
            // figure or no size.
            for (size_t f = 0; f < k.figures.size(); ++f)
                EXPECT_EQ(FigurePoints(item.GetPath(), f).size(), 3u) << k.name << ": figure " << f << " is cut";
        }
        // Joining a line onto the middle figure.
        {
            CJoiningItem item;
            item.SetFigures(k.figures, k.bases);
            item.SetBranchSizes(k.sizes);
            item.SetBranchEndSizes(k.endSizes);
            auto line = Incoming({50, 40}, {50, 60});
            line->SetBranchSizes({5});
            line->SetBranchEndSizes({5});
            item.JoinLinearItem(line.get(), false);
            // The cases differ in whether a join is offered at all, so the test takes the outcome
            // from the item. The script is empty and accepts, so one call means one join. With
            // three figures the count is then 3 + 1 - 1 = 3, and without a join it is 4.
            const int joined = item.asked.empty() ? 0 : 1;
            EXPECT_EQ(FigureCount(item.GetPath()), int(k.figures.size()) + 1 - joined) << k.name;
            EXPECT_EQ(FigureCount(item.GetBasePath()), int(k.bases.size()) + 1 - joined) << k.name;
        }
        // Removing the picked branch, and joining branches: what is not a
        // pair is kept.
        {
            CTestOpenItem item;
            item.SetFigures(k.figures, k.bases);
            item.SetCurrentSubpath(0);
            item.RemoveCurrentBranch();
            // A branch is removed only as a pair of item figure and base figure. Without a base
            // path, both item figures have to stay.
            const bool pair = !k.figures.empty() && !k.bases.empty();
            EXPECT_EQ(FigureCount(item.GetPath()), int(k.figures.size()) - (pair ? 1 : 0)) << k.name;
            EXPECT_EQ(FigureCount(item.GetBasePath()), int(k.bases.size()) - (pair ? 1 : 0)) << k.name;
        }
    }
}

// --- Reducing points ------------------------------------------------------------------------------

TEST(ItemReduce, LinePointsNearTheLastKeptOneGoAndControlPointsStay)
{
    CTestOpenItem item;
    item.SetStroke(2);
    Cached cache(item);
    item.SetFigures({{{{0, 0}, {1, 0}, {2, 1}, {50, 0}, {51, 0}, {100, 0}}, "SLLLLL"}},
                    {{{{0, 0}, {50, 0}, {100, 0}}, "SLL"}});
    // Taken before the reduction, because the shape is smaller afterwards.
    const RectF bounds = item.GetBounds(false);
    int before = 0, after = 0;
    RectF dirty(0, 0, 0, 0);
    // The closest points are 1 apart, so a distance of 0.5 removes none. The counts and the
    // rectangle are filled in even so, but the item isn't redrawn.
    EXPECT_FALSE(item.ReducePoints(before, after, dirty, 0.5)) << "nothing that close";
    EXPECT_EQ(before, 6);
    EXPECT_EQ(after, 6);
    EXPECT_EQ(dirty, bounds);
    EXPECT_EQ(item.Draws(), 0);

    EXPECT_TRUE(item.ReducePoints(before, after, dirty, 5));
    // With distance 5, (1, 0) and (2, 1) go because they are 1 and about 2.2 from the kept (0, 0),
    // and (51, 0) goes because it is 1 from (50, 0). The three that stay are the control points of
    // the base path.
    EXPECT_EQ(PointsOf(item.GetPath()), (Points{{0, 0}, {50, 0}, {100, 0}}));
    EXPECT_EQ(after, 3);
    EXPECT_EQ(dirty, bounds) << "both bounds: the point at y = 1 is gone";
    EXPECT_GT(item.Draws(), 0);
    // The cache is redrawn but not composited; the area that changed is handed back in dirty.
    EXPECT_EQ(item.Composites(), 0);
}

}  // namespace
