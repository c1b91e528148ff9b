/*
 * Checks how a press picks a point or segment of an item and how a drag then moves it. The first
 * group covers the role of each point in a figure, the rules by which tool, keys and edit mode
 * decide what is grabbed, and the points shared by figures. The drag tests set a grab by hand or
 * through a helper, apply a step between two positions, and compare both paths. Some also check
 * the log of moved points, or the area to repaint. Point-drag tests must set the grab after the
 * figures, because the grab is a position in them.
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
using qlmtest::kTwoCurves;
using qlmtest::PointsOf;
using qlmtest::PointNear;

namespace {

using Figure = CTestPathItem::Figure;



// The defaults give path points in a mode that is neither adding nor moving, so a test names just
// the settings it depends on.
void SetTool(CTestPathItem& item, int tool, int mode = POINT_EDIT_SELECT_ITEM, int target = TARGET_PATH_POINTS)
{
    item.Context().ToolId = tool;
    item.Context().PointsEditSettings.EditMode = mode;
    item.Context().PointsEditSettings.PointSet = target;
}

// Catches both NaN and infinity, which a division by a length of zero would leave in the points.
bool AllFinite(const std::vector<PointF>& points)
{
    for (const PointF& p : points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
    return true;
}

// Runs the point walk on one figure and returns one role per point, in order.
std::vector<CItem::EditPointRole> RolesOf(const Figure& figure)
{
    GraphicsPath path;
    CTestPathItem::BuildFigures(path, {figure});
    // The copies have to stay alive during the walk below, which is given raw pointers into them.
    const std::vector<PointF> points = path.GetPoints();
    const std::vector<BYTE> types = path.GetTypes();
    std::vector<CItem::EditPointRole> roles;
    for (const auto& step : CItem::WalkEditPoints(points.data(), types.data(), static_cast<int>(points.size())))
        roles.push_back(step.role);
    return roles;
}

// --- Roles of the points --------------------------------------------------------

TEST(ItemPointEdit, EveryPointOfAFigureHasItsRole)
{
    using R = CItem::EditPointRole;
    // Short names let the role lists be read against the point lists: a curve adds H1, H2, A after
    // the point it leaves, so two curves give S and then that group twice.
    const R S = CItem::ROLE_START, L = CItem::ROLE_LINE, A = CItem::ROLE_BEZIER_ANCHOR, H1 = CItem::ROLE_FIRST_HANDLE,
            H2 = CItem::ROLE_SECOND_HANDLE, X = CItem::ROLE_REPEAT;
    // The role list is as long as the point list, as a repeated point still takes a step with
    // ROLE_REPEAT.
    struct Case {
        const char* name;
        Figure figure;
        std::vector<R> roles;
    } cases[] = {
        {"two curves", kTwoCurves, {S, H1, H2, A, H1, H2, A}},
        {"line then curve", {{{0, 0}, {10, 0}, {12, 5}, {18, 5}, {20, 0}}, "SLBBB"}, {S, L, H1, H2, A}},
        // The second handle lies on its anchor: the anchor has no role of its
        // own and the handle after it still leaves that anchor.
        {"handle on its anchor", {{{0, 0}, {10, -10}, {30, 0}, {30, 0}, {40, 10}, {50, 10}, {60, 0}}, "SBBBBBB"},
         {S, H1, H2, X, H1, H2, A}},
        // The closing copy of the first point is a line point with a role.
        {"closed by repetition", {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, "SLLL"}, {S, L, L, L}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RolesOf(c.figure), c.roles) << c.name;
}

// --- What a press grabs -----------------------------------------------------------

TEST(ItemPointEdit, APressGrabsByToolKeysAndMode)
{
    // The one item is used for the whole sequence, so state from one press is still there at the
    // next. The pressed point (50, 0) is in the item path but is no control point.
    CTestOpenItem item;
    item.SetFigures({{{{0, 0}, {50, 0}, {100, 0}}, "SLL"}}, {{{{0, 0}, {100, 0}}, "SL"}});
    const PointF onPoint(50, 0);

    SetTool(item, TOOL_EDIT_SHAPE, POINT_EDIT_ADD_POINT);
    EXPECT_FALSE(item.BeginPointDrag(onPoint)) << "add mode leaves the press to the view";
    EXPECT_FALSE(item.HasGrabbedPoint());

    item.Context().ShiftDown = true;
    EXPECT_TRUE(item.BeginPointDrag(onPoint)) << "shift grabs in any mode";
    EXPECT_EQ(item.GetGrabbedPoint(), onPoint);
    EXPECT_EQ(item.GetDragOperation(), DRAG_POINT);

    // Control or alt: only a branch pick, and only with the branches target.
    item.Context().ShiftDown = false;
    item.Context().ControlDown = true;
    // A hit figure is set before both presses with control down, so the first one picks no branch
    // because of its target and not for want of a figure.
    item.SetHitFigure(0);
    SetTool(item, TOOL_EDIT_SHAPE, POINT_EDIT_MOVE, TARGET_PATH_POINTS);
    EXPECT_FALSE(item.BeginPointDrag(onPoint));
    EXPECT_EQ(item.GetCurrentSubpath(), -1);
    SetTool(item, TOOL_EDIT_SHAPE, POINT_EDIT_MOVE, TARGET_BRANCHES);
    // The press returns false and yet sets the picked branch. False here means that no drag
    // begins, not that nothing happened.
    EXPECT_FALSE(item.BeginPointDrag(onPoint));
    EXPECT_EQ(item.GetCurrentSubpath(), 0);
    // The point grabbed by the shift press earlier is gone by now.
    EXPECT_FALSE(item.HasGrabbedPoint());

    // Another tool grabs only in move mode without control or alt.
    item.Context().ControlDown = false;
    // Without the shape-edit tool the same press depends on the mode: adding points grabs nothing,
    // moving does.
    SetTool(item, TOOL_SELECT, POINT_EDIT_ADD_POINT);
    EXPECT_FALSE(item.BeginPointDrag(onPoint));
    SetTool(item, TOOL_SELECT, POINT_EDIT_MOVE);
    EXPECT_TRUE(item.BeginPointDrag(onPoint));
}

TEST(ItemPointEdit, TheTransformToolGrabsOnlyControlPoints)
{
    CTestOpenItem item;
    item.SetFigures({{{{0, 0}, {50, 0}, {100, 0}}, "SLL"}}, {{{{0, 0}, {100, 0}}, "SL"}});
    SetTool(item, TOOL_TRANSFORM);
    EXPECT_FALSE(item.BeginPointDrag(PointF(50, 0))) << "a path point that is no control point";
    EXPECT_FALSE(item.HasGrabbedSegment()) << "the transform tool never grabs a segment";
    // The press is one unit off in both directions. The grab stores the control point's own
    // position (100, 0) and not that of the press.
    EXPECT_TRUE(item.BeginPointDrag(PointF(101, 1)));
    EXPECT_EQ(item.GetGrabbedPoint(), PointF(100, 0));
}

// The marker is a square of 8 screen pixels, so its size in item units is 8 divided by the zoom.
TEST(ItemPointEdit, AMarkerIsEightScreenPixelsAtEveryZoom)
{
    CTestOpenItem item;
    item.SetFigures({{{{0, 0}, {10, 10}, {40, 10}}, "SLL"}}, {{{{0, 0}, {40, 10}}, "SL"}});
    item.Context().ZoomSettings.Zoom = 2;
    // At zoom 2 the square reaches 2 units to each side. The press is 1.9 away along both axes,
    // which is 2.7 along the diagonal: inside the square, though outside a circle of that radius.
    item.FindEditPoint(0, PointF(11.9f, 11.9f));
    EXPECT_EQ(item.GetGrabbedPoint(), PointF(10, 10));
    // Needed so that the check below is about the second press and not about the grab from the
    // first.
    item.ClearGrabbed();
    item.FindEditPoint(0, PointF(7.9f, 10));
    EXPECT_FALSE(item.HasGrabbedPoint()) << "2.1 units away at zoom 2 is outside the 4 x 4 square";
}

// A handle can be grabbed when it is shown, which depends on what is grabbed already or on a
// setting. The order of the two calls therefore matters.
TEST(ItemPointEdit, OnlyHandlesShownCanBeGrabbed)
{
    CTestOpenItem item;
    item.SetFigures({kTwoCurves}, {{{{0, 0}, {60, 0}}, "SL"}});
    const PointF handle(20, -10);
    item.FindEditPoint(0, handle);
    EXPECT_FALSE(item.HasGrabbedPoint()) << "the handle is hidden while nothing near it is grabbed";

    // (20, -10) is the second handle of the first curve and belongs to the anchor (30, 0).
    // Grabbing the anchor brings the handle up, and the same press that failed before now finds
    // it.
    item.FindEditPoint(0, PointF(30, 0));  // its anchor shows it
    ASSERT_EQ(item.GetGrabbedPoint(), PointF(30, 0));
    item.FindEditPoint(0, handle);
    EXPECT_EQ(item.GetGrabbedPoint(), handle);

    CTestOpenItem all;
    all.SetFigures({kTwoCurves}, {{{{0, 0}, {60, 0}}, "SL"}});
    // With this setting the handle is found at once, with no anchor grabbed first.
    all.Context().PointsEditSettings.ShowAllBezierControls = true;
    all.FindEditPoint(0, handle);
    EXPECT_EQ(all.GetGrabbedPoint(), handle);
}

// A press that misses the points but hits the outline grabs the segment between two of them, kept
// both as indices within the figure and as indices over the whole path.
TEST(ItemPointEdit, APressOnTheOutlineGrabsTheSegmentAndASecondClickDeselectsIt)
{
    CTestOpenItem item;
    item.SetFigures({{{{0, 0}, {10, 0}}, "SL"}, {{{0, 50}, {40, 50}, {80, 50}}, "SLL"}},
                    {{{{0, 0}, {10, 0}}, "SL"}, {{{0, 50}, {80, 50}}, "SL"}});
    SetTool(item, TOOL_EDIT_SHAPE, POINT_EDIT_MOVE);
    EXPECT_TRUE(item.BeginPointDrag(PointF(60, 51)));
    EXPECT_FALSE(item.HasGrabbedPoint());
    EXPECT_EQ(item.GetGrabbedSubpath(), 1);
    // The press at x = 60 falls between (40, 50) and (80, 50), points 1 and 2 of the second
    // figure. The first figure has 2 points, so over the whole path they are 3 and 4.
    EXPECT_EQ(item.GetGrabbedSegmentLocalStart(), 1);
    EXPECT_EQ(item.GetGrabbedSegmentLocalEnd(), 2);
    EXPECT_EQ(item.GetGrabbedSegmentStart(), 3) << "counted over the whole path";
    EXPECT_EQ(item.GetGrabbedSegmentEnd(), 4);

    item.ClearGrabbed();
    item.SelectSegmentAt(PointF(60, 50));
    EXPECT_TRUE(item.HasGrabbedSegment());
    // The same click again takes the selection back, and the subpath returns to -1.
    item.SelectSegmentAt(PointF(60, 50));
    EXPECT_FALSE(item.HasGrabbedSegment());
    EXPECT_EQ(item.GetGrabbedSubpath(), -1);
}

// A failed search also clears the grab made before it. An item without a path must get through
// this without a point to look at.
TEST(ItemPointEdit, NoPathOrAnUnknownKindGrabsNothing)
{
    CTestOpenItem item;
    item.SetGrabbedPoint(PointF(1, 1));
    item.FindEditPoint(0, PointF(0, 0));
    EXPECT_FALSE(item.HasGrabbedPoint());
    item.SetFigures({{{{0, 0}, {10, 0}}, "SL"}}, {{{{0, 0}, {10, 0}}, "SL"}});
    // 7 is no known kind of point set; even a press right on (0, 0) finds neither a point nor a
    // segment.
    item.FindEditPoint(7, PointF(0, 0));
    EXPECT_FALSE(item.HasGrabbedPoint());
    EXPECT_FALSE(item.HasGrabbedSegment());
}

TEST(ItemPointEdit, JunctionsArePointsSharedWithAnotherFigure)
{
    GraphicsPath path;
    CTestPathItem::BuildFigures(path, {{{{0, 0}, {10, 0}}, "SL"}, {{{10, 0}, {10, 10}}, "SL"}});
    std::vector<PointF> points = path.GetPoints();
    std::vector<BYTE> types = path.GetTypes();
    // Indices 1 and 2 both hold (10, 0) but belong to different figures, which is what makes a
    // junction. Indices 0 and 3 are ends that no other figure shares.
    EXPECT_TRUE(CItem::IsJunctionPoint(points.data(), types.data(), 1, 4));
    EXPECT_FALSE(CItem::IsJunctionPoint(points.data(), types.data(), 0, 4));
    EXPECT_FALSE(CItem::IsJunctionPoint(points.data(), types.data(), 3, 4));

    // A closed figure repeating its first point, alone: no junction.
    CTestPathItem::BuildFigures(path, {{{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, "SLLL"}});
    points = path.GetPoints();
    types = path.GetTypes();
    // Points 0 and 3 are equal here, but within the same figure, and that does not count.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(CItem::IsJunctionPoint(points.data(), types.data(), i, 4)) << i;

    CTestOpenItem item;
    // The item path is left empty, so the junctions found must come from the base path.
    item.SetFigures({}, {{{{0, 0}, {10, 0}}, "SL"}, {{{10, 0}, {10, 10}}, "SL"}, {{{10, 10}, {20, 20}}, "SL"}});
    std::vector<PointF> junctions;
    item.CollectJunctionPoints(junctions);
    // A point shared by two figures may be listed from both.
    EXPECT_EQ(junctions, (std::vector<PointF>{{10, 0}, {10, 0}, {10, 10}}));
}

// --- Drags --------------------------------------------------------------------------

TEST(ItemPointDrag, TheDraggedHandleOfTheCurveBeingDrawnIsMirroredThroughItsAnchor)
{
    CTestOpenItem item;
    // Pending point 3 is the anchor of the curve being drawn. Point 1 takes the dragged handle and
    // point 2 its mirror image.
    item.Pending().SetPoint(3, PointF(10, 10));
    item.DragBezierHandle(PointF(14, 7));
    EXPECT_EQ(item.Pending().GetPoint(1), PointF(-1, -1)) << "nothing pending: nothing changes";

    // The start point is what makes a curve count as pending; without it the drag above left point
    // 1 at its unset value (-1, -1).
    item.SetPendingBezierStart(PointF(0, 0));
    item.DragBezierHandle(PointF(14, 7));
    EXPECT_EQ(item.Pending().GetPoint(1), PointF(14, 7));
    // Mirrored through the anchor: 2 * (10, 10) - (14, 7) = (6, 13).
    EXPECT_EQ(item.Pending().GetPoint(2), PointF(6, 13));
}

// Drags g by d in path-point mode on one figure; returns the figure's points.
std::vector<PointF> DragInFigure(CTestOpenItem& item, const Figure& figure, const PointF& g, const PointF& d)
{
    // The base path gets just the first and last point, so the points between are detail and not
    // control points.
    item.SetFigures({figure}, {{{figure.first.front(), figure.first.back()}, "SL"}});
    item.SetGrabbedPoint(g);
    // The positions start at (100, 100), far from the grabbed point, to show that the difference
    // between the two counts and not where they are.
    item.DragGrabbedPoint(PointF(100, 100), PointF(100 + d.X, 100 + d.Y), true);
    return PointsOf(item.GetPath());
}

TEST(ItemPointDrag, AnAnchorTakesItsHandlesAlong)
{
    CTestOpenItem item;
    const std::vector<PointF> moved = DragInFigure(item, kTwoCurves, PointF(30, 0), PointF(5, 0));
    // The handles on both sides of the anchor, (20, -10) and (40, 10), shift by the same 5 units
    // and the bend there keeps its shape. (10, -10) and (50, 10) belong to the outer anchors and
    // stay.
    EXPECT_EQ(moved, (std::vector<PointF>{{0, 0}, {10, -10}, {25, -10}, {35, 0}, {45, 10}, {50, 10}, {60, 0}}));
    EXPECT_EQ(item.GetGrabbedPoint(), PointF(35, 0));
    EXPECT_EQ(item.GetMovedPoints().size(), 6u) << "three points, each old and new";
}

// Runs with and without linking. The dragged handle lands in the same place both times; the
// setting just decides whether the handle across the anchor follows.
TEST(ItemPointDrag, ALinkedHandleTurnsTheOppositeOneByTheSameAngle)
{
    for (bool link : {true, false}) {
        CTestOpenItem item;
        item.Context().PointsEditSettings.LinkBezierControls = link;
        // The second handle (20, -10) turns about its anchor (30, 0) onto (20, 10).
        const std::vector<PointF> moved = DragInFigure(item, kTwoCurves, PointF(20, -10), PointF(0, 20));
        EXPECT_EQ(moved[2], PointF(20, 10));
        if (link)
            EXPECT_TRUE(PointNear(moved[4], PointF(40, -10), 1e-4)) << "turned by a quarter turn, as long";
        else
            EXPECT_EQ(moved[4], PointF(40, 10));
        EXPECT_EQ(moved[3], PointF(30, 0));
    }
}

TEST(ItemPointDrag, AHandleLyingOnItsAnchorMovesWithIt)
{
    CTestOpenItem item;
    const Figure corner{{{0, 0}, {10, -10}, {30, 0}, {30, 0}, {40, 10}, {50, 10}, {60, 0}}, "SBBBBBB"};
    // The grabbed position matches both the handle at index 2 and the anchor at index 3. Both have
    // to move, or the handle would stay behind and bend the curve, and (40, 10) follows as the
    // anchor's other handle.
    const std::vector<PointF> moved = DragInFigure(item, corner, PointF(30, 0), PointF(0, 5));
    EXPECT_EQ(moved, (std::vector<PointF>{{0, 0}, {10, -10}, {30, 5}, {30, 5}, {40, 15}, {50, 10}, {60, 0}}));
}

// The figure has no close flag, so it is closed just as long as its first and last point are
// equal. A drag of one must move the other.
TEST(ItemPointDrag, AFigureClosedByRepetitionStaysClosed)
{
    CTestClosedItem item;
    const Figure square{{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, "SLLL"};
    item.SetFigures({square}, {square});
    item.SetGrabbedPoint(PointF(0, 0));
    item.DragGrabbedPoint(PointF(0, 0), PointF(-2, -3), true);
    const std::vector<PointF> points = PointsOf(item.GetPath());
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points.front(), PointF(-2, -3));
    EXPECT_EQ(points.back(), PointF(-2, -3));
    EXPECT_EQ(PointsOf(item.GetBasePath()).front(), PointF(-2, -3)) << "the equal base point follows";
}

TEST(ItemPointDrag, ALinePointLogsItsOldAndNewPosition)
{
    CTestOpenItem item;
    DragInFigure(item, {{{0, 0}, {10, 0}, {20, 0}}, "SLL"}, PointF(10, 0), PointF(0, 4));
    // The log holds pairs, the old position followed by the new one.
    EXPECT_EQ(item.GetMovedPoints(), (std::vector<PointF>{{10, 0}, {10, 4}}));
}

// A control point drags the detail between it and its neighbours along, while the neighbours
// themselves stay in place.
TEST(ItemPointDrag, AControlPointBendsTheDetailAndKeepsItsNeighbours)
{
    CTestOpenItem item;
    SetTool(item, TOOL_EDIT_SHAPE, POINT_EDIT_MOVE, TARGET_CONTROL_POINTS);
    item.SetFigures({{{{0, 0}, {5, 0}, {10, 0}, {15, 0}, {20, 0}}, "SLLLL"}}, {{{{0, 0}, {10, 0}, {20, 0}}, "SLL"}});
    item.SetGrabbedPoint(PointF(10, 0));
    item.DragGrabbedPoint(PointF(10, 0), PointF(10, 10), true);
    const std::vector<PointF> points = PointsOf(item.GetPath());
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0], PointF(0, 0));
    // (5, 0) was halfway between (0, 0) and (10, 0). The chord now runs to (10, 10), so the same
    // share of it gives (5, 5). The detail on the other side goes from (15, 0) to (15, 5)
    // likewise.
    EXPECT_TRUE(PointNear(points[1], PointF(5, 5), 1e-4)) << "halfway along the new chord";
    EXPECT_EQ(points[2], PointF(10, 10));
    EXPECT_TRUE(PointNear(points[3], PointF(15, 5), 1e-4));
    EXPECT_EQ(points[4], PointF(20, 0));
    EXPECT_EQ(PointsOf(item.GetBasePath()), (std::vector<PointF>{{0, 0}, {10, 10}, {20, 0}}));
    EXPECT_TRUE(item.GetMovedPoints().empty()) << "control-point mode logs nothing";

    // The first control point of an open figure bends only towards the next.
    item.SetGrabbedPoint(PointF(0, 0));
    // There is no control point before the first one of an open figure. The detail at (5, 5)
    // follows the chord from (0, 10) to (10, 10) and becomes (5, 10), and the rest of the path
    // stays.
    item.DragGrabbedPoint(PointF(0, 0), PointF(0, 10), true);
    const std::vector<PointF> again = PointsOf(item.GetPath());
    EXPECT_EQ(again[0], PointF(0, 10));
    EXPECT_EQ(again[2], PointF(10, 10));
    EXPECT_TRUE(PointNear(again[1], PointF(5, 10), 1e-4));
}

TEST(ItemPointDrag, AControlPointOnItsTwinNeverGivesUndefinedPoints)
{
    // The base figure repeats its first control point: the chord from it to
    // its neighbour has no length.
    CTestOpenItem item;
    SetTool(item, TOOL_TRANSFORM);
    item.SetFigures({{{{0, 0}, {5, 5}, {10, 0}}, "SLL"}}, {{{{0, 0}, {0, 0}, {10, 0}}, "SLL"}});
    item.SetGrabbedPoint(PointF(0, 0));
    // Placing the detail by its share of the chord would divide by zero between the twins. The
    // dragged point must still arrive at (3, 4) and the others stay finite.
    item.DragGrabbedPoint(PointF(0, 0), PointF(3, 4), true);
    const std::vector<PointF> points = PointsOf(item.GetPath());
    EXPECT_TRUE(AllFinite(points));
    EXPECT_EQ(points.front(), PointF(3, 4));
    EXPECT_TRUE(AllFinite(PointsOf(item.GetBasePath())));
}

// A line has no inner points to move. The first step therefore turns it into a curve with handles
// at its thirds, 1 and 2 of 3, and does not apply the distance dragged.
TEST(ItemPointDrag, TheFirstStepOnAStraightSegmentMakesItACurve)
{
    CTestOpenItem item;
    SetTool(item, TOOL_EDIT_SHAPE, POINT_EDIT_MOVE);
    item.SetFigures({{{{0, 0}, {3, 0}}, "SL"}}, {{{{0, 0}, {3, 0}}, "SL"}});
    // The arguments are the start and end within the figure, then the figure. The end has to grow
    // from 1 to 3 when the handles are inserted, or the next step would take a handle for the
    // segment's end.
    item.SetGrabbedSegment(0, 1, 0);
    item.DragGrabbedSegment(PointF(1.5f, 0), PointF(1.5f, 2), true);
    EXPECT_EQ(PointsOf(item.GetPath()), (std::vector<PointF>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(item.GetPath()->GetTypes(), (std::vector<BYTE>{0, 3, 3, 3}));
    EXPECT_EQ(item.GetGrabbedSegmentLocalEnd(), 3);
    EXPECT_EQ(item.GetGrabbedSegmentEnd(), 3);
    EXPECT_TRUE(item.GetMovedPoints().empty());

    // The next step moves the two new handles, not the anchors.
    item.DragGrabbedSegment(PointF(1.5f, 0), PointF(1.5f, 2), true);
    // The same step again now lifts both handles by 2, while (0, 0) and (3, 0) stay.
    EXPECT_EQ(PointsOf(item.GetPath()), (std::vector<PointF>{{0, 0}, {1, 2}, {2, 2}, {3, 0}}));
}

TEST(ItemPointDrag, ASegmentDragMovesBasePointsOnItsInnerPoints)
{
    CTestOpenItem item;
    SetTool(item, TOOL_EDIT_SHAPE, POINT_EDIT_MOVE, TARGET_BRANCHES);
    // Inner point 2 repeats the line point 1: its base point belongs to that
    // anchor and stays. Inner point 3 is a plain control point and moves.
    item.SetFigures({{{{0, 0}, {10, 0}, {10, 0}, {20, 0}, {30, 0}}, "SLLLL"}},
                    {{{{0, 0}, {10, 0}, {20, 0}, {30, 0}}, "SLLL"}});
    // Points 1 and 4 are the ends of the segment, 2 and 3 its inner points. With four points it
    // already has something to move, so the first step takes effect.
    item.SetGrabbedSegment(1, 4, 0);
    item.DragGrabbedSegment(PointF(0, 0), PointF(0, 1), true);
    EXPECT_EQ(PointsOf(item.GetBasePath()), (std::vector<PointF>{{0, 0}, {10, 0}, {20, 1}, {30, 0}}));
    // In the item path both inner points move, (10, 0) at index 2 included, although the base
    // point at the same position stays.
    EXPECT_EQ(PointsOf(item.GetPath()), (std::vector<PointF>{{0, 0}, {10, 0}, {10, 1}, {20, 1}, {30, 0}}));
}

TEST(ItemPointDrag, EachStepRedrawsTheCacheAndGivesTheAreaGrownByTheStroke)
{
    // The areas worked out: a path 100 by 10 after the drag, grown by 4 + 5 = 9, gives (-9, -9,
    // 118, 28). For a control point the box comes first, grown by half the stroke to (-2, -2, 104,
    // 14), and then by 9. The segment is still flat after its first step, hence the height of 14 =
    // 2 * (2 + 5).
    struct Case {
        const char* name;
        int target;
        bool segment;
        double stroke;
        RectF dirty;
    } cases[] = {
        // Path points: the path before and after, grown by the stroke + 5.
        {"a path point, stroke 0", TARGET_PATH_POINTS, false, 0, RectF(-5, -5, 110, 20)},
        {"a path point, stroke 4", TARGET_PATH_POINTS, false, 4, RectF(-9, -9, 118, 28)},
        // Control points: the box (the outline grown by half the stroke) instead.
        {"a control point, stroke 4", TARGET_CONTROL_POINTS, false, 4, RectF(-11, -11, 122, 32)},
        // The first step on a straight segment only gives it handles.
        {"a segment, stroke 2", TARGET_PATH_POINTS, true, 2, RectF(-7, -7, 114, 14)},
        {"a segment with the control-points target does nothing", TARGET_CONTROL_POINTS, true, 0,
         RectF(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        CTestOpenItem item;
        SetTool(item, TOOL_EDIT_SHAPE, POINT_EDIT_MOVE, c.target);
        item.SetStroke(c.stroke);
        item.SetFigures({{{{0, 0}, {50, 0}, {100, 0}}, "SLL"}}, {{{{0, 0}, {50, 0}, {100, 0}}, "SLL"}});
        // The box has to match the figures before the drag, as the control-point case takes its
        // area from it.
        item.RebuildSelectionBox();
        Gdiplus::Bitmap* slot = nullptr;
        item.AttachRenderCache(&slot);
        RectF dirty;
        if (c.segment) {
            item.SetGrabbedSegment(0, 1, 0);
            dirty = item.DragGrabbedSegment(PointF(25, 0), PointF(25, 10), true);
        } else {
            item.SetGrabbedPoint(PointF(50, 0));
            dirty = item.DragGrabbedPoint(PointF(50, 0), PointF(50, 10), true);
        }
        EXPECT_TRUE(qlmtest::RectNear(dirty, c.dirty, 0.01)) << c.name << ": " << dirty.X << ", " << dirty.Y << ", "
                                                             << dirty.Width << ", " << dirty.Height;
        // False for the last row alone. There the empty area, the missing redraw and the unset
        // drag flag must all agree.
        const bool changed = !(c.segment && c.target == TARGET_CONTROL_POINTS);
        EXPECT_EQ(item.Draws() > 0, changed) << c.name;
        EXPECT_EQ(item.GetViewState().Moving, changed) << c.name << ": the step sets the drag flag";
        delete slot;
    }
}

TEST(ItemPointDrag, OnlyTheGrabbedFigureOfASegmentDragChanges)
{
    CTestOpenItem item;
    SetTool(item, TOOL_EDIT_SHAPE, POINT_EDIT_MOVE, TARGET_PATH_POINTS);
    const Figure line{{{0, 0}, {30, 0}}, "SL"};
    const Figure other{{{0, 50}, {30, 50}}, "SL"};
    item.SetFigures({line, other}, {line, other});
    // The indices 0 and 1 count within the figure, so the last argument alone separates this
    // segment from the one in the first line.
    item.SetGrabbedSegment(0, 1, 1);
    item.DragGrabbedSegment(PointF(15, 50), PointF(15, 60), true);
    // The first line keeps its two points, and the second gets its handles at 10 and 20 along its
    // length.
    EXPECT_EQ(PointsOf(item.GetPath()), (std::vector<PointF>{{0, 0}, {30, 0}, {0, 50}, {10, 50}, {20, 50}, {30, 50}}));
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(item.GetPath()).GetSubpathCount(), 2);
}

// Figures of the two paths are paired by their order, and the base path may have fewer. The item
// path's second figure has no partner and must still be in the path after the drag.
TEST(ItemPointDrag, FiguresWithoutABasePartnerAreKept)
{
    CTestOpenItem item;
    item.SetFigures({{{{0, 0}, {10, 0}}, "SL"}, {{{0, 20}, {10, 20}}, "SL"}}, {{{{0, 0}, {10, 0}}, "SL"}});
    item.SetGrabbedPoint(PointF(10, 0));
    item.DragGrabbedPoint(PointF(0, 0), PointF(0, 5), true);
    // The grabbed end moves from (10, 0) to (10, 5); the figure at height 20 comes through
    // unchanged.
    EXPECT_EQ(PointsOf(item.GetPath()), (std::vector<PointF>{{0, 0}, {10, 5}, {0, 20}, {10, 20}}));
}

}  // namespace
