// The gesture under way in the map view: when a transform, a guideline drag
// and a nudge series begin and end, what a transform press chooses and what
// stays after the release, how a drag's steps and a nudge series' steps
// gather their area, and the zooming flag.
#include "view/ViewGesture.h"

#include "support/TestSupport.h"

using Gdiplus::RectF;
using Kind = CViewGesture::Kind;

TEST(ViewGesture, NothingIsUnderWayAtFirst)
{
    const CViewGesture gesture;
    EXPECT_FALSE(gesture.IsInProgress());
    EXPECT_EQ(gesture.GetKind(), Kind::None);
    EXPECT_EQ(gesture.GetHandle(), CSelectionBox::HANDLE_NONE);
    EXPECT_EQ(gesture.GetGroupDrag(), DRAG_NONE);
    EXPECT_FALSE(gesture.IsRotatingGroup());
    EXPECT_EQ(gesture.GetGuideline(), -1);
    EXPECT_TRUE(qlmtest::RectNear(gesture.GetArea(), RectF(), 0));
    EXPECT_FALSE(gesture.IsZooming());
}

TEST(ViewGesture, AGroupPressChoosesResizeRotateOrMove)
{
    CViewGesture gesture;
    gesture.ChooseGroupDrag(3, true);  // a handle wins over the rotate handle
    EXPECT_EQ(gesture.GetHandle(), 3);
    EXPECT_EQ(gesture.GetGroupDrag(), DRAG_RESIZE);
    EXPECT_FALSE(gesture.IsRotatingGroup());
    gesture.ChooseGroupDrag(CSelectionBox::HANDLE_NONE, true);
    EXPECT_EQ(gesture.GetGroupDrag(), DRAG_ROTATE);
    EXPECT_TRUE(gesture.IsRotatingGroup());
    gesture.ChooseGroupDrag(CSelectionBox::HANDLE_NONE, false);
    EXPECT_EQ(gesture.GetGroupDrag(), DRAG_MOVE);
    EXPECT_EQ(gesture.GetHandle(), CSelectionBox::HANDLE_NONE);
}

TEST(ViewGesture, ATransformRunsFromItsPressToTheEndAndLeavesItsChoices)
{
    CViewGesture gesture;
    gesture.StartArea(RectF(1, 1, 1, 1));
    gesture.BeginTransform();
    EXPECT_TRUE(gesture.IsInProgress());
    EXPECT_EQ(gesture.GetKind(), Kind::Transform);
    EXPECT_TRUE(qlmtest::RectNear(gesture.GetArea(), RectF(), 0));
    gesture.ChooseGroupDrag(5, false);
    gesture.CoverStep(RectF(10, 10, 10, 10), false);
    gesture.End();
    EXPECT_FALSE(gesture.IsInProgress());
    // What the release's commit read stays until a later press chooses again.
    EXPECT_EQ(gesture.GetHandle(), 5);
    EXPECT_EQ(gesture.GetGroupDrag(), DRAG_RESIZE);
    EXPECT_TRUE(qlmtest::RectNear(gesture.GetArea(), RectF(10, 10, 10, 10), 0));
    // A press that chooses nothing (Control on a selection) drags with no
    // handle and moves: nothing of the press before it is reused.
    gesture.BeginTransform();
    EXPECT_EQ(gesture.GetHandle(), CSelectionBox::HANDLE_NONE);
    EXPECT_EQ(gesture.GetGroupDrag(), DRAG_NONE);
    EXPECT_FALSE(gesture.IsRotatingGroup());
    gesture.ChooseHandle(2);
    EXPECT_EQ(gesture.GetHandle(), 2);
}

TEST(ViewGesture, ADragsStepsStartAndWidenTheArea)
{
    CViewGesture gesture;
    gesture.BeginTransform();
    gesture.CoverStep(RectF(10, 10, 10, 10), false);
    gesture.CoverStep(RectF(30, 5, 5, 5), true);
    EXPECT_TRUE(qlmtest::RectNear(gesture.GetArea(), RectF(10, 5, 25, 15), 0));
    // A new first step starts over.
    gesture.CoverStep(RectF(0, 0, 1, 1), false);
    EXPECT_TRUE(qlmtest::RectNear(gesture.GetArea(), RectF(0, 0, 1, 1), 0));
    // An area without extent is replaced by the next step, not united with it.
    gesture.StartArea(RectF(100, 100, 0, 0));
    gesture.WidenArea(RectF(10, 10, 2, 2));
    EXPECT_TRUE(qlmtest::RectNear(gesture.GetArea(), RectF(10, 10, 2, 2), 0));
}

TEST(ViewGesture, AGuidelineIsHeldFromItsGrabToItsRelease)
{
    CViewGesture gesture;
    gesture.GrabGuideline(2);
    EXPECT_EQ(gesture.GetKind(), Kind::Guideline);
    EXPECT_EQ(gesture.GetGuideline(), 2);
    gesture.LetGoGuideline();
    EXPECT_FALSE(gesture.IsInProgress());
    EXPECT_EQ(gesture.GetGuideline(), -1);

    gesture.GrabGuideline(0);
    gesture.End();
    EXPECT_FALSE(gesture.IsInProgress());
    EXPECT_EQ(gesture.GetGuideline(), -1);

    // Letting go of no guideline leaves a transform under way.
    gesture.BeginTransform();
    gesture.LetGoGuideline();
    EXPECT_EQ(gesture.GetKind(), Kind::Transform);
}

TEST(ViewGesture, ANudgeSeriesUnitesItsStepsUntilTheKeyUp)
{
    CViewGesture gesture;
    gesture.Nudge(RectF(10, 10, 5, 5), false);
    EXPECT_EQ(gesture.GetKind(), Kind::Nudge);
    gesture.Nudge(RectF(12, 10, 5, 5), true);
    EXPECT_TRUE(qlmtest::RectNear(gesture.GetArea(), RectF(10, 10, 7, 5), 0));
    EXPECT_TRUE(gesture.EndNudges());
    EXPECT_FALSE(gesture.IsInProgress());
    // The area stays for the step the key-up records.
    EXPECT_TRUE(qlmtest::RectNear(gesture.GetArea(), RectF(10, 10, 7, 5), 0));
    // A key-up without nudges since the last one nudged nothing.
    EXPECT_FALSE(gesture.EndNudges());
}

TEST(ViewGesture, NudgesDuringADragJoinIt)
{
    CViewGesture gesture;
    gesture.BeginTransform();
    gesture.CoverStep(RectF(0, 0, 10, 10), false);
    gesture.Nudge(RectF(20, 20, 5, 5), true);
    EXPECT_EQ(gesture.GetKind(), Kind::Transform);
    EXPECT_TRUE(qlmtest::RectNear(gesture.GetArea(), RectF(0, 0, 25, 25), 0));
    EXPECT_TRUE(gesture.EndNudges());
    EXPECT_EQ(gesture.GetKind(), Kind::Transform);
}

TEST(ViewGesture, ZoomingIsFlaggedWhileItRuns)
{
    CViewGesture gesture;
    gesture.BeginZoom();
    EXPECT_TRUE(gesture.IsZooming());
    EXPECT_FALSE(gesture.IsInProgress());
    gesture.EndZoom();
    EXPECT_FALSE(gesture.IsZooming());
}
