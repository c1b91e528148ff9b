/*
 * Checks how an item loses points and how two of its branches are joined into one. Depending on
 * the target, a deletion changes the item path with the base path following, changes the base path
 * alone, or changes nothing and just gives an area. A refusal with a reason hands its text back
 * through an optional wxString, and the tests read the frame's messages to confirm that the item
 * shows none itself. The kind of geometry sets how many points must remain. Joining keeps the item
 * path, the base path and both size lists in step.
 */
#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestFrameAccess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestClosedItem;
using qlmtest::CTestFrameAccess;
using qlmtest::CTestOpenItem;
using qlmtest::CTestPathItem;
using qlmtest::PointsOf;

namespace {

using Figure = CTestPathItem::Figure;
using Points = std::vector<PointF>;
using Types = std::vector<BYTE>;
using Messages = std::vector<wxString>;

// A refusal's reason as the list of messages it stands for.
Messages Reasons(const wxString& refusal)
{
    // Turns a refusal that was left empty into no messages at all, so a table row can use an empty
    // list for silence.
    return refusal.empty() ? Messages{} : Messages{refusal};
}

// Selects the shape-edit tool and the set that DeletePoint works on: path points, control points
// or branches.
void SetTarget(CTestPathItem& item, int target)
{
    item.Context().ToolId = TOOL_EDIT_SHAPE;
    item.Context().PointsEditSettings.PointSet = target;
}

// --- Path points --------------------------------------------------------------------------

TEST(ItemDeletePoint, FiguresTooSmallToLoseAPointAreRefusedWithTheReason)
{
    const wxString shape = wxS("Cannot delete point. Shape cannot have less than 3 points.");
    const wxString branch = wxS("Cannot delete point. Branch cannot have less than 2 points.");
    // Minimum sizes are checked on the stored points. A closed figure that repeats its start needs
    // 5 to lose one: 5 - 1 = 4 leaves three corners and the copy. An open branch needs 3, so that
    // two ends remain.
    struct Case {
        const char* name;
        bool closed;
        Figure figure;
        PointF click;
        bool deleted;
        Messages messages;
    } cases[] = {
        {"a triangle that stores its start again at its end counts 4",
         true,
         {{{0, 0}, {100, 0}, {50, 80}, {0, 0}}, "SLLLc"},
         {100, 0},
         false,
         {shape}},
        {"a square stored so counts 5",
         true,
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, "SLLLLc"},
         {100, 0},
         true,
         {}},
        {"an open branch of 2 points", false, {{{0, 0}, {100, 0}}, "SL"}, {100, 0}, false, {branch}},
        {"an open branch of 3 points", false, {{{0, 0}, {50, 10}, {100, 0}}, "SLL"}, {50, 10}, true, {}},
        {"the reason comes before the click is looked at",
         false,
         {{{0, 0}, {100, 0}}, "SL"},
         {300, 300},
         false,
         {branch}},
    };
    for (const Case& c : cases) {
        CTestFrameAccess frame;
        // The geometry kind, not the figure's flags alone, comes from here and chooses between the
        // shape and the branch wording.
        CTestPathItem item(c.closed ? GEOMETRY_CLOSED : GEOMETRY_OPEN, ItemType::Region);
        SetTarget(item, TARGET_PATH_POINTS);
        item.SetFigures({c.figure}, {c.figure});
        const Points before = PointsOf(item.GetPath());
        RectF dirty(0, 0, 0, 0);
        wxString refusal;
        EXPECT_EQ(item.DeletePoint(c.click, dirty, &refusal), c.deleted) << c.name;
        // The reason goes back to the caller; the item itself shows nothing.
        EXPECT_EQ(Reasons(refusal), c.messages) << c.name;
        EXPECT_TRUE(frame.Messages().empty()) << c.name;
        // A refusal must leave the count as it was; a deletion takes away exactly one point.
        EXPECT_EQ(item.GetPath()->GetPointCount(), int(before.size()) - (c.deleted ? 1 : 0)) << c.name;
    }
}

// Both branches have 3 points, so the minimum size does not get in the way and the refusals here
// come from the position of the click. Neither of them shows a message.
TEST(ItemDeletePoint, OnlyAPointUnderTheClickAndNoJunctionGoesSilently)
{
    CTestFrameAccess frame;
    CTestOpenItem item;
    SetTarget(item, TARGET_PATH_POINTS);
    // Two branches meeting at (50, 0).
    const Figure first{{{0, 0}, {25, 5}, {50, 0}}, "SLL"};
    const Figure second{{{50, 0}, {75, 5}, {100, 0}}, "SLL"};
    item.SetFigures({first, second}, {first, second});
    item.SetGrabbedPoint(PointF(25, 5));
    RectF dirty(0, 0, 0, 0);
    // The click is 7 units from the point at (25, 5), outside its marker.
    EXPECT_FALSE(item.DeletePoint(PointF(25, 12), dirty)) << "beside the marker";
    EXPECT_FALSE(item.HasGrabbedPoint()) << "the grab is cleared all the same";
    // One unit from (50, 0) is close enough to hit it, but the point is shared by both branches.
    // Removing it would pull them apart.
    EXPECT_FALSE(item.DeletePoint(PointF(50, 1), dirty)) << "where the branches meet";
    EXPECT_TRUE(frame.Messages().empty());
    EXPECT_EQ(item.GetPath()->GetPointCount(), 6);

    EXPECT_TRUE(item.DeletePoint(PointF(26, 4), dirty));
    // Both copies of the junction (50, 0) are still there; the first branch is down to its two
    // ends.
    EXPECT_EQ(PointsOf(item.GetPath()), (Points{{0, 0}, {50, 0}, {50, 0}, {75, 5}, {100, 0}}));
}

// Deleting a path point must not leave a control point where no path point is, and the base path
// must still begin and end where the item path does.
TEST(ItemDeletePoint, TheBasePathFollowsTheItemPath)
{
    // A deleted inner control point simply goes. A deleted end moves to the item path's new end:
    // without (100, 0) the path ends at (60, 0), and so does the base path. If the neighbouring
    // control point is there already, one of the two is dropped, so that no duplicate arises.
    struct Case {
        const char* name;
        Figure figure;
        Figure base;
        PointF click;
        Points items;
        Points bases;
    } cases[] = {
        {"a control point in the middle goes",
         {{{0, 0}, {30, 10}, {60, 0}, {100, 0}}, "SLLL"},
         {{{0, 0}, {30, 10}, {100, 0}}, "SLL"},
         {30, 10},
         {{0, 0}, {60, 0}, {100, 0}},
         {{0, 0}, {100, 0}}},
        {"a detail point leaves the control points",
         {{{0, 0}, {30, 10}, {60, 0}, {100, 0}}, "SLLL"},
         {{{0, 0}, {100, 0}}, "SL"},
         {30, 10},
         {{0, 0}, {60, 0}, {100, 0}},
         {{0, 0}, {100, 0}}},
        {"the start moves onto the new start",
         {{{0, 0}, {30, 10}, {60, 0}, {100, 0}}, "SLLL"},
         {{{0, 0}, {60, 0}, {100, 0}}, "SLL"},
         {0, 0},
         {{30, 10}, {60, 0}, {100, 0}},
         {{30, 10}, {60, 0}, {100, 0}}},
        {"the start moves onto the next control point, which it then replaces",
         {{{0, 0}, {30, 10}, {60, 0}, {100, 0}}, "SLLL"},
         {{{0, 0}, {30, 10}, {100, 0}}, "SLL"},
         {0, 0},
         {{30, 10}, {60, 0}, {100, 0}},
         {{30, 10}, {100, 0}}},
        {"the end moves back onto the point before the gap",
         {{{0, 0}, {30, 10}, {60, 0}, {100, 0}}, "SLLL"},
         {{{0, 0}, {30, 10}, {100, 0}}, "SLL"},
         {100, 0},
         {{0, 0}, {30, 10}, {60, 0}},
         {{0, 0}, {30, 10}, {60, 0}}},
        {"the end goes where the control point before it lies there",
         {{{0, 0}, {30, 10}, {60, 0}, {100, 0}}, "SLLL"},
         {{{0, 0}, {60, 0}, {100, 0}}, "SLL"},
         {100, 0},
         {{0, 0}, {30, 10}, {60, 0}},
         {{0, 0}, {60, 0}}},
    };
    for (const Case& c : cases) {
        CTestOpenItem item;
        item.SetStroke(2);
        SetTarget(item, TARGET_PATH_POINTS);
        item.SetFigures({c.figure}, {c.base});
        Gdiplus::Bitmap* slot = nullptr;
        // The cache has to be attached before the deletion for the redraw to be counted. The
        // bitmap behind the slot is deleted at the end of each round.
        item.AttachRenderCache(&slot);
        RectF dirty(0, 0, 0, 0);
        ASSERT_TRUE(item.DeletePoint(c.click, dirty)) << c.name;
        EXPECT_EQ(PointsOf(item.GetPath()), c.items) << c.name;
        EXPECT_EQ(PointsOf(item.GetBasePath()), c.bases) << c.name;
        EXPECT_GT(item.Draws(), 0) << c.name << ": the cache is redrawn";
        // The path before the deletion, 100 by 10, grown on each side by half the stroke of 2. In
        // the first case what is left is flat, so the height of 12 shows that the old outline is
        // covered.
        EXPECT_EQ(dirty, RectF(-1, -1, 102, 12)) << c.name;
        delete slot;
    }
}

// The item path closes by repeating its start, the base path by its flag alone. Both ways must
// survive the loss of a corner.
TEST(ItemDeletePoint, AClosedFigureAndItsControlPointsStayClosed)
{
    CTestClosedItem item;
    SetTarget(item, TARGET_PATH_POINTS);
    // A curve over the top, then three lines, the last one back to the start. The deleted corner
    // (100, 50) lies between two lines, so the curve's handles are not involved.
    const Figure figure{{{0, 0}, {50, -20}, {100, -20}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}, "SBBBLLLc"};
    item.SetFigures({figure}, {{{{0, 0}, {100, 0}, {100, 50}, {0, 50}}, "SLLLc"}});
    RectF dirty(0, 0, 0, 0);
    ASSERT_TRUE(item.DeletePoint(PointF(100, 50), dirty));
    EXPECT_EQ(PointsOf(item.GetPath()), (Points{{0, 0}, {50, -20}, {100, -20}, {100, 0}, {0, 50}, {0, 0}}));
    // 0x81 is a line point with the close flag, still on the last point after the deletion.
    EXPECT_EQ(item.GetPath()->GetTypes().back(), BYTE(0x81));
    EXPECT_EQ(PointsOf(item.GetBasePath()), (Points{{0, 0}, {100, 0}, {0, 50}}));
    EXPECT_EQ(item.GetBasePath()->GetTypes().back(), BYTE(0x81));
}

// --- Control points ---------------------------------------------------------------------------

TEST(ItemDeletePoint, ControlPointsGoFromTheBasePathOnly)
{
    const wxString start = wxS("Cannot delete start control point.");
    const wxString ends = wxS("Cannot delete branch control endpoints.");
    // The number of control points is checked before their position: the open path of 2 is clicked
    // on an end, yet gets the message about the count. The rows for first and last points use 4
    // points to get past that check.
    struct Case {
        const char* name;
        bool closed;
        Figure base;
        PointF click;
        bool deleted;
        Messages messages;
    } cases[] = {
        {"an open path of 3 loses its middle", false, {{{0, 0}, {50, 0}, {100, 0}}, "SLL"}, {50, 0}, true, {}},
        {"a closed path of 3",
         true,
         {{{0, 0}, {50, 0}, {100, 0}}, "SLLc"},
         {50, 0},
         false,
         {wxS("Cannot delete point. Shape cannot have less than 3 control points.")}},
        {"an open path of 2",
         false,
         {{{0, 0}, {100, 0}}, "SL"},
         {100, 0},
         false,
         {wxS("Cannot delete point. Shape cannot have less than 2 control points.")}},
        {"the first of an open figure", false, {{{0, 0}, {50, 0}, {100, 0}, {150, 0}}, "SLLL"}, {0, 0}, false, {ends}},
        {"the last of an open figure", false, {{{0, 0}, {50, 0}, {100, 0}, {150, 0}}, "SLLL"}, {150, 0}, false,
         {ends}},
        {"the first of a closed figure", true, {{{0, 0}, {50, 0}, {100, 0}, {150, 0}}, "SLLLc"}, {0, 0}, false,
         {start}},
        {"the last of a closed figure", true, {{{0, 0}, {50, 0}, {100, 0}, {150, 0}}, "SLLLc"}, {150, 0}, false,
         {start}},
        {"beside the marker", false, {{{0, 0}, {50, 0}, {100, 0}}, "SLL"}, {50, 9}, false, {}},
    };
    for (const Case& c : cases) {
        CTestFrameAccess frame;
        // The kind of geometry decides the minimum, 3 when closed and 2 when open, and which
        // message protects the ends.
        CTestPathItem item(c.closed ? GEOMETRY_CLOSED : GEOMETRY_OPEN, ItemType::Region);
        SetTarget(item, TARGET_CONTROL_POINTS);
        // The same item path of 4 points serves all rows, whatever the base path is, so any change
        // to it would show in the count.
        const Figure path{{{0, 0}, {50, 0}, {100, 0}, {150, 0}}, "SLLL"};
        item.SetFigures({path}, {c.base});
        RectF dirty(0, 0, 0, 0);
        wxString refusal;
        EXPECT_EQ(item.DeletePoint(c.click, dirty, &refusal), c.deleted) << c.name;
        // The reason goes back to the caller; the item itself shows nothing.
        EXPECT_EQ(Reasons(refusal), c.messages) << c.name;
        EXPECT_TRUE(frame.Messages().empty()) << c.name;
        EXPECT_EQ(item.GetBasePath()->GetPointCount(), int(c.base.first.size()) - (c.deleted ? 1 : 0)) << c.name;
        EXPECT_EQ(item.GetPath()->GetPointCount(), 4) << c.name << ": the item path keeps its points";
    }
}

// With the branches as target DeletePoint returns false, but it still fills in the area, so a
// caller cannot take false to mean that the area is untouched.
TEST(ItemDeletePoint, TheBranchesTargetDeletesNothingButGivesTheArea)
{
    CTestOpenItem item;
    item.SetStroke(4);
    item.SetExtra(RectF(-20, -20, 10, 10));
    SetTarget(item, TARGET_BRANCHES);
    item.SetFigures({{{{0, 0}, {50, 0}, {100, 0}}, "SLL"}}, {{{{0, 0}, {50, 0}, {100, 0}}, "SLL"}});
    RectF dirty(0, 0, 0, 0);
    EXPECT_FALSE(item.DeletePoint(PointF(50, 0), dirty));
    // The path grown by half the stroke spans (-2, -2) to (102, 2). Joined with the extra area,
    // which starts at (-20, -20), it becomes 122 wide and 22 high.
    EXPECT_EQ(dirty, RectF(-20, -20, 122, 22));
}

// --- Joining branches ----------------------------------------------------------------------------

TEST(ItemJoinBranches, TwoBranchesMeetingEndToStartBecomeOne)
{
    CTestFrameAccess frame;
    CTestOpenItem river;
    SetTarget(river, TARGET_BRANCHES);
    const Figure first{{{0, 0}, {100, 0}}, "SL"};
    const Figure second{{{100, 0}, {150, -20}, {170, -20}, {200, 0}}, "SBBB"};
    const Figure third{{{0, 50}, {100, 50}}, "SL"};
    // The third branch takes no part in the join and shows that its points and sizes are carried
    // over. The second is a curve in the item path but a plain line in the base path.
    river.SetFigures({first, second, third}, {first, {{{100, 0}, {200, 0}}, "SL"}, third});
    river.SetBranchSizes({4, 6, 8});
    river.SetBranchEndSizes({1, 2, 3});
    Gdiplus::Bitmap* slot = nullptr;
    river.AttachRenderCache(&slot);

    EXPECT_FALSE(river.JoinBranches(PointF(100, 20))) << "beside the junction";
    // The click is about 2.2 units from (100, 0), where the first branch ends and the second
    // starts.
    EXPECT_TRUE(river.JoinBranches(PointF(102, 1)));
    EXPECT_EQ(PointsOf(river.GetPath()),
              (Points{{0, 0}, {100, 0}, {150, -20}, {170, -20}, {200, 0}, {0, 50}, {100, 50}}));
    // The shared point is kept once, so 2 + 4 points become 5. The second branch's start byte 0
    // goes with its copy; had it stayed, the figure would break in two there.
    EXPECT_EQ(river.GetPath()->GetTypes(), (Types{0, 1, 3, 3, 3, 0, 1}));
    EXPECT_EQ(PointsOf(river.GetBasePath()), (Points{{0, 0}, {100, 0}, {200, 0}, {0, 50}, {100, 50}}));
    // The joined branch keeps the sizes of the first, 4 and 1. The entries of the second, 6 and 2,
    // are removed, or the third branch would take them over.
    EXPECT_EQ(river.GetBranchSizes(), (std::vector<int>{4, 8}));
    EXPECT_EQ(river.GetBranchEndSizes(), (std::vector<int>{1, 3}));
    EXPECT_GT(river.Draws(), 0);
    EXPECT_EQ(river.Composites(), 1);
    EXPECT_TRUE(frame.Messages().empty());

    EXPECT_FALSE(river.JoinBranches(PointF(100, 0))) << "no junction left";
    delete slot;
}

// A join needs one branch that ends at the point and one that starts there. Where two start
// together there is no direction to run through, so the call gives a reason and leaves the path
// alone.
TEST(ItemJoinBranches, ThreeWayJunctionsAreRefused)
{
    CTestFrameAccess frame;
    CTestOpenItem item;
    // Two branches start at (100, 0) and none ends there.
    const Figure a{{{100, 0}, {200, 0}}, "SL"};
    const Figure b{{{100, 0}, {100, 100}}, "SL"};
    item.SetFigures({a, b}, {a, b});
    wxString refusal;
    EXPECT_FALSE(item.JoinBranches(PointF(100, 0), &refusal));
    EXPECT_EQ(refusal, wxS("Cannot join 3-way branches."));
    EXPECT_TRUE(frame.Messages().empty());
    EXPECT_EQ(PointsOf(item.GetPath()), (Points{{100, 0}, {200, 0}, {100, 0}, {100, 100}}));
}

TEST(ItemJoinBranches, ABaseFigureWithoutADrawnOneIsNotJoined)
{
    CTestFrameAccess frame;
    CTestOpenItem item;
    const Figure a{{{0, 0}, {100, 0}}, "SL"};
    const Figure b{{{100, 0}, {200, 0}}, "SL"};
    // The two branches meet in the base path, but the item path has just the first of them.
    // Joining the base path alone would put the figures of the two paths out of step, so neither
    // is changed.
    item.SetFigures({a}, {a, b});
    EXPECT_FALSE(item.JoinBranches(PointF(100, 0)));
    EXPECT_EQ(PointsOf(item.GetPath()), (Points{{0, 0}, {100, 0}}));
    EXPECT_EQ(item.GetBasePath()->GetPointCount(), 4);
}

}  // namespace
