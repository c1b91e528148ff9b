// The select and transform tools through the view's handlers with map
// points: what a press and a click select, the drag of a landmass by the
// transform tool with its undo step, and the scale factors of a resize by
// the group box's handles.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/landmass/LandmassTestItems.h"
#include "view/ViewEvents.h"

#include <cmath>
#include <limits>
#include <utility>

#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddChild;

namespace {

PointF Far()
{
    const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
    return PointF(far, far);
}

// A map of 1000 x 800 with two landmasses made in code: land (100, 100,
// 300 x 300) and, overlapping its right part, upper (300, 150, 300 x 200).
class TransformToolTest : public qlmtest::MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        view = m_frame->NewMap(wxSize(1000, 800));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        base = doc->GetDocVars().GetItems()[0].get();
        land = qlmtest::AddLandmass(*doc, 100, 100, 300, 300);
        upper = qlmtest::AddLandmass(*doc, 300, 150, 300, 200);
        // The history starts from this map, as after opening it.
        doc->ResetUndo(20);
        wxTheApp->ProcessPendingEvents();
        qlmtest::Settle();
        m_frame->ClearEvents();
    }

    void UseTool(int tool) { view->GetViewContext().ToolId = tool; }
    // Where the press dispatcher leaves the pointer before a press handler.
    void PointAt(const PointF& p)
    {
        CViewContext& context = view->GetViewContext();
        context.DownPoint = p;
        context.CursorPoint = p;
    }
    // A press and a release without a move at p.
    void Click(const PointF& p)
    {
        CViewContext& context = view->GetViewContext();
        PointAt(p);
        context.Moving = false;
        if (context.ToolId == TOOL_TRANSFORM)
            view->BeginTransform(p);
        else
            view->SelectAtPoint(p);
        view->OnSelectToolUp(p);
    }
    // A press at from, moves in steps to to and the release, as the mouse
    // dispatchers hand them over.
    void Drag(const PointF& from, const PointF& to, int steps)
    {
        CViewContext& context = view->GetViewContext();
        PointAt(from);
        context.Moving = false;
        view->BeginTransform(from);
        for (int i = 1; i <= steps; ++i) {
            const PointF p(from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps);
            const bool continuing = context.Moving;
            context.Moving = true;
            context.CursorPoint = p;
            view->DragTransform(p, continuing);
        }
        view->OnSelectToolUp(to);
        context.Moving = false;
    }
    void Whole(CLandmassItem& item)
    {
        CViewContext context(view->GetViewContext());
        context.CursorPoint = Far();
        item.SetSelected(true, Far(), context);
    }
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }

    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CLandmassItem* base = nullptr;
    CLandmassItem* land = nullptr;
    CLandmassItem* upper = nullptr;
};

TEST_F(TransformToolTest, APressOnEmptyMapDeselectsAndPostsZero)
{
    UseTool(TOOL_SELECT);
    Whole(*land);
    ASSERT_TRUE(view->HasSelection());
    PointAt(PointF(900, 700));
    view->SelectAtPoint(PointF(900, 700));
    EXPECT_FALSE(view->HasSelection());
    wxTheApp->ProcessPendingEvents();
    ASSERT_GE(m_frame->CountEvents(SelectionChangedEvent), 1);
    EXPECT_EQ(m_frame->GetEvents().back().value, 0);
}

TEST_F(TransformToolTest, ALightSourceUnderALandmassLeavesThePressToTheLandmass)
{
    UseTool(TOOL_SELECT);
    CItem& light = AddChild<CLightSourceItem>(*base, 150, 150, 10, 10);
    PointAt(PointF(155, 155));
    view->SelectAtPoint(PointF(155, 155));
    EXPECT_TRUE(land->IsSelected());
    EXPECT_FALSE(light.IsSelected());
    EXPECT_FALSE(base->HasSelectedChildren());

    // Any other map child under the pointer wins over the landmass.
    CItem& road = AddChild<CRoadItem>(*base, 140, 300, 40, 40);
    PointAt(PointF(150, 310));
    view->SelectAtPoint(PointF(150, 310));
    EXPECT_FALSE(land->IsSelected());
    EXPECT_TRUE(road.IsSelected());
}

TEST_F(TransformToolTest, APlainClickOnTheTopOfAStackDeselectsThoseBelow)
{
    UseTool(TOOL_SELECT);
    Whole(*land);
    Whole(*upper);
    Click(PointF(350, 200));  // on both; upper lies above
    EXPECT_TRUE(upper->IsSelected());
    EXPECT_FALSE(land->IsSelected());

    // A Control click adds the one below, a second one takes it away again.
    CViewContext& context = view->GetViewContext();
    context.ControlDown = true;
    Click(PointF(150, 150));
    EXPECT_TRUE(land->IsSelected());
    EXPECT_TRUE(upper->IsSelected());
    Click(PointF(150, 150));
    EXPECT_FALSE(land->IsSelected());
    EXPECT_TRUE(upper->IsSelected());
    context.ControlDown = false;
}

TEST_F(TransformToolTest, AClickOfTheTransformToolRecordsNothing)
{
    UseTool(TOOL_TRANSFORM);
    const int before = Steps();
    Click(PointF(150, 150));
    EXPECT_TRUE(land->IsSelected());
    EXPECT_EQ(Steps(), before);
}

TEST_F(TransformToolTest, DraggingALandmassMovesItAsOneUndoStep)
{
    UseTool(TOOL_SELECT);
    Click(PointF(150, 150));
    ASSERT_TRUE(land->IsSelected());
    const RectF before = land->GetBounds(false);
    CLandmassItem* const object = land;
    const float upperX = upper->GetBounds(false).X;

    UseTool(TOOL_TRANSFORM);
    const int steps = Steps();
    Drag(PointF(150, 150), PointF(200, 180), 4);
    const RectF after = land->GetBounds(false);
    EXPECT_FLOAT_EQ(after.X, before.X + 50);
    EXPECT_FLOAT_EQ(after.Y, before.Y + 30);
    EXPECT_FLOAT_EQ(after.Width, before.Width);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move Landmass"));
    // The other landmass stays where it was.
    EXPECT_FLOAT_EQ(upper->GetBounds(false).X, upperX);

    doc->Undo();
    ASSERT_EQ(doc->GetDocVars().GetItems().size(), 3u);
    CLandmassItem* undone = doc->GetDocVars().GetItems()[1].get();
    EXPECT_EQ(undone, object);
    EXPECT_FLOAT_EQ(undone->GetBounds(false).X, before.X);
    EXPECT_FLOAT_EQ(undone->GetBounds(false).Y, before.Y);
    doc->Redo();
    ASSERT_EQ(doc->GetDocVars().GetItems().size(), 3u);
    CLandmassItem* redone = doc->GetDocVars().GetItems()[1].get();
    EXPECT_FLOAT_EQ(redone->GetBounds(false).X, before.X + 50);
    EXPECT_FLOAT_EQ(redone->GetBounds(false).Y, before.Y + 30);
}

TEST_F(TransformToolTest, AGroupDragMovesEveryLandmassAndTheGroupBox)
{
    UseTool(TOOL_TRANSFORM);
    Whole(*land);
    Whole(*upper);
    view->ResetSelectionBox(view->GetSelectionBounds(false));
    const RectF box = view->GetSelectionBox().GetBounds(0);
    const float landX = land->GetBounds(false).X;
    const float upperY = upper->GetBounds(false).Y;
    const int steps = Steps();
    Drag(PointF(350, 200), PointF(360, 220), 2);
    EXPECT_FLOAT_EQ(land->GetBounds(false).X, landX + 10);
    EXPECT_FLOAT_EQ(upper->GetBounds(false).Y, upperY + 20);
    EXPECT_FLOAT_EQ(view->GetSelectionBox().GetBounds(0).X, box.X + 10);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move Selection"));
}

// Two more landmasses side by side whose group box is 200 wide: its right
// handle pulled 50 to the right scales x by 1.25 from the left edge; with
// the toolbar's Lock Proportions on, y too, from the top.
TEST_F(TransformToolTest, TheRightHandleOfAGroupScalesItsWidthAndKeepsTheLeftEdge)
{
    UseTool(TOOL_TRANSFORM);
    CViewContext& context = view->GetViewContext();
    // The outlines, without what drawing adds around them.
    auto outline = [](CItem* item) {
        RectF r;
        item->GetPath()->GetBounds(&r);
        return r;
    };
    for (const bool locked : {false, true}) {
        const float top = locked ? 620.0f : 500.0f;
        view->DeselectAll(false, false, nullptr);
        CLandmassItem* a = qlmtest::AddLandmass(*doc, 100, top, 80, 100);
        CLandmassItem* b = qlmtest::AddLandmass(*doc, 212, top + 20, 80, 60);
        Whole(*a);
        Whole(*b);
        context.SelectionSettings.LockProportions = locked;
        view->ResetSelectionBox(view->GetSelectionBounds(false));
        const RectF box = view->GetSelectionBox().GetBounds(0);
        ASSERT_NEAR(box.Width, 200, 1e-3);
        const RectF a0 = outline(a), b0 = outline(b);
        const PointF right(box.X + box.Width, box.Y + box.Height / 2);
        const int steps = Steps();
        PointAt(right);
        context.Moving = false;
        view->BeginTransform(right);
        EXPECT_EQ(view->GetGrabbedHandle(), 4);
        for (float x : {right.X + 20, right.X + 50}) {
            const bool continuing = context.Moving;
            context.Moving = true;
            view->DragTransform(PointF(x, right.Y), continuing);
        }
        // The box: 250 wide from the same left edge (and top).
        const double sy = locked ? 1.25 : 1.0;
        const RectF scaled = view->GetSelectionBox().GetBounds(0);
        EXPECT_NEAR(scaled.X, box.X, 1e-3) << locked;
        EXPECT_NEAR(scaled.Width, 250, 1e-3) << locked;
        EXPECT_NEAR(scaled.Y, box.Y, 1e-3) << locked;
        EXPECT_NEAR(scaled.Height, box.Height * sy, 1e-3) << locked;
        view->OnSelectToolUp(PointF(right.X + 50, right.Y));
        context.Moving = false;
        context.SelectionSettings.LockProportions = false;

        const RectF a1 = outline(a), b1 = outline(b);
        EXPECT_NEAR(a1.X, box.X + (a0.X - box.X) * 1.25, 1e-3) << locked;
        EXPECT_NEAR(a1.Width, a0.Width * 1.25, 1e-3) << locked;
        EXPECT_NEAR(b1.X, box.X + (b0.X - box.X) * 1.25, 1e-3) << locked;
        EXPECT_NEAR(b1.Width, b0.Width * 1.25, 1e-3) << locked;
        EXPECT_NEAR(a1.Y, box.Y + (a0.Y - box.Y) * sy, 1e-3) << locked;
        EXPECT_NEAR(a1.Height, a0.Height * sy, 1e-3) << locked;
        EXPECT_NEAR(b1.Y, box.Y + (b0.Y - box.Y) * sy, 1e-3) << locked;
        EXPECT_NEAR(b1.Height, b0.Height * sy, 1e-3) << locked;
        EXPECT_EQ(Steps(), steps + 1) << locked;
        EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Scale Selection")) << locked;
    }
}

// The middle of the group box's rotate handle.
PointF RotateHandleOf(CQLMView& view)
{
    return view.GetSelectionBox().GetRotateHandlePos(1.0, view.GetContentScale() / view.GetZoom());
}

TEST_F(TransformToolTest, WithShiftTheGroupTurnsBy15DegreeStepsHeldWithin15)
{
    UseTool(TOOL_TRANSFORM);
    Whole(*land);
    Whole(*upper);
    view->ResetSelectionBox(view->GetSelectionBounds(false));
    const PointF c = view->GetSelectionCenter();
    const PointF handle = RotateHandleOf(*view);
    const double radius = std::hypot(handle.X - c.X, handle.Y - c.Y);
    const double start = std::atan2(handle.Y - c.Y, handle.X - c.X);
    constexpr double kRadiansPerDegree = 3.141592653589793 / 180;
    // The point on the handle's circle swept by the degrees from the press.
    auto swept = [&](double degrees) {
        const double angle = start + degrees * kRadiansPerDegree;
        return PointF(Gdiplus::REAL(c.X + radius * std::cos(angle)), Gdiplus::REAL(c.Y + radius * std::sin(angle)));
    };
    const PointF landCentre = land->GetCenter(nullptr);
    const int steps = Steps();

    CViewContext& context = view->GetViewContext();
    context.ShiftDown = true;
    PointAt(handle);
    context.Moving = false;
    view->BeginTransform(handle);
    auto step = [&](double degrees) {
        const bool continuing = context.Moving;
        context.Moving = true;
        view->DragTransform(swept(degrees), continuing);
    };
    step(14);  // held: the press point stays, so the sweep adds up
    EXPECT_DOUBLE_EQ(view->GetSelectionAngle(), 0);
    EXPECT_EQ(context.DownPoint, handle);
    step(20);  // 20 from the press: one step of 15
    EXPECT_NEAR(view->GetSelectionAngle(), 15, 1e-9);
    EXPECT_EQ(context.DownPoint, swept(20));
    step(34);  // 14 from the last step: held
    EXPECT_NEAR(view->GetSelectionAngle(), 15, 1e-9);
    step(56);  // 36: two steps
    EXPECT_NEAR(view->GetSelectionAngle(), 45, 1e-9);
    // The landmasses turned by 45 degrees about the selection's centre.
    const double turn = 45 * kRadiansPerDegree;
    const PointF centre = land->GetCenter(nullptr);
    EXPECT_NEAR(centre.X, c.X + (landCentre.X - c.X) * std::cos(turn) - (landCentre.Y - c.Y) * std::sin(turn), 0.05);
    EXPECT_NEAR(centre.Y, c.Y + (landCentre.X - c.X) * std::sin(turn) + (landCentre.Y - c.Y) * std::cos(turn), 0.05);

    // Backwards by 35 from there: two steps back.
    const double before = view->GetSelectionAngle();
    context.DownPoint = swept(56);
    EXPECT_TRUE(view->RotateGroupByDrag(swept(21), true));
    EXPECT_NEAR(view->GetSelectionAngle(), before - 30, 1e-9);
    context.DownPoint = swept(21);
    view->OnSelectToolUp(swept(21));
    context.Moving = false;
    context.ShiftDown = false;
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Rotate Selection"));
}

// While the drag moves, the items take the preview flag of the default
// Preview Mode (1): a group turn leaves them drawing simplified until the
// release.
TEST_F(TransformToolTest, AGroupTurnHandsTheItemsThePreviewFlagUntilTheRelease)
{
    UseTool(TOOL_TRANSFORM);
    Whole(*land);
    Whole(*upper);
    view->ResetSelectionBox(view->GetSelectionBounds(false));
    const PointF handle = RotateHandleOf(*view);
    const PointF to(handle.X, handle.Y + 60);
    CViewContext& context = view->GetViewContext();
    PointAt(handle);
    context.Moving = false;
    view->BeginTransform(handle);
    context.Moving = true;
    view->DragTransform(to, false);
    EXPECT_NE(view->GetSelectionAngle(), 0);
    EXPECT_TRUE(land->GetViewState().Moving);
    EXPECT_TRUE(upper->GetViewState().Moving);
    view->OnSelectToolUp(to);
    context.Moving = false;
    EXPECT_FALSE(land->GetViewState().Moving);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Rotate Selection"));
}

// A step from a press point that was never set (the context's far point)
// moves, turns and scales nothing, whatever the press grabbed.
TEST_F(TransformToolTest, AStepFromAPressPointNeverSetChangesNothing)
{
    UseTool(TOOL_TRANSFORM);
    Whole(*land);
    Whole(*upper);
    view->ResetSelectionBox(view->GetSelectionBounds(false));
    const RectF box = view->GetSelectionBox().GetBounds(0);
    const RectF landBefore = land->GetBounds(false), upperBefore = upper->GetBounds(false);
    const struct {
        PointF press;
        int handle;
    } cases[] = {
        {PointF(box.X + box.Width, box.Y + box.Height / 2), 4},  // the right handle: a resize
        {PointF(350, 200), CSelectionBox::HANDLE_NONE},           // inside: a move
    };
    CViewContext& context = view->GetViewContext();
    for (const auto& c : cases) {
        PointAt(c.press);
        context.Moving = false;
        view->BeginTransform(c.press);
        ASSERT_EQ(view->GetGrabbedHandle(), c.handle);
        view->ClearContextPoints();
        context.Moving = true;
        view->DragTransform(PointF(c.press.X + 50, c.press.Y + 30), false);
        context.Moving = false;
        for (const auto& [item, before] : {std::pair{land, landBefore}, std::pair{upper, upperBefore}}) {
            const RectF now = item->GetBounds(false);
            EXPECT_EQ(now.X, before.X) << c.handle;
            EXPECT_EQ(now.Y, before.Y) << c.handle;
            EXPECT_EQ(now.Width, before.Width) << c.handle;
            EXPECT_EQ(now.Height, before.Height) << c.handle;
        }
        const RectF group = view->GetSelectionBox().GetBounds(0);
        EXPECT_TRUE(std::isfinite(group.X) && std::isfinite(group.Width)) << c.handle;
    }
}

// The scale table of a resize by the group box's handles.
TEST(TransformScale, HandlesScaleTheirAxesAndAnchorTheOppositeCorner)
{
    struct Case {
        int handle;
        PointF p0, p1;
        bool uniform;
        double sx, sy;
        int anchor;
    };
    const Case cases[] = {
        // Right handle of a 200-wide box by +50: x by 1.25, the left edge stays.
        {4, PointF(200, 50), PointF(250, 50), false, 0.25, 0.0, 0},
        // Uniform: right by 10 % of the width and down by 20 % of the height.
        {4, PointF(200, 50), PointF(220, 70), true, 0.2, 0.2, 0},
        {0, PointF(0, 0), PointF(-20, -10), false, 0.1, 0.1, 2},
        {0, PointF(0, 0), PointF(-40, -10), true, 0.2, 0.2, 2},
        {1, PointF(100, 0), PointF(100, -50), false, 0.0, 0.5, 3},
        {6, PointF(100, 100), PointF(100, 150), false, 0.0, 0.5, 0},
        {3, PointF(0, 50), PointF(20, 50), false, -0.1, 0.0, 1},
        {7, PointF(200, 100), PointF(100, 150), true, -0.5, -0.5, 0},
    };
    for (const Case& c : cases) {
        double sx = 9, sy = 9;
        int anchor = -1;
        CQLMView::GetHandleScale(c.handle, c.p0, c.p1, 200, 100, c.uniform, sx, sy, anchor);
        EXPECT_NEAR(sx, c.sx, 1e-9) << "handle " << c.handle;
        EXPECT_NEAR(sy, c.sy, 1e-9) << "handle " << c.handle;
        EXPECT_EQ(anchor, c.anchor) << "handle " << c.handle;
    }
}

TEST(TransformScale, ABoxWithoutWidthOrHeightKeepsThatAxis)
{
    double sx = 9, sy = 9;
    int anchor = -1;
    CQLMView::GetHandleScale(7, PointF(0, 0), PointF(30, 40), 0, 100, false, sx, sy, anchor);
    EXPECT_EQ(sx, 0.0);
    EXPECT_NEAR(sy, 0.4, 1e-9);
    CQLMView::GetHandleScale(7, PointF(0, 0), PointF(30, 40), 200, 0, true, sx, sy, anchor);
    EXPECT_TRUE(std::isfinite(sx) && std::isfinite(sy));
    EXPECT_NEAR(sx, 0.15, 1e-9);
}

}  // namespace

namespace {

using TransformToolGuidelines = TransformToolTest;

TEST_F(TransformToolGuidelines, TheLeftRulerIsAsWideAsTheScaleMakesIt)
{
    // At scale 2 the rulers are 40 pixels wide: a press 30 pixels into the
    // left ruler, well below the corner, makes a vertical guideline.
    view->GetViewContext().Scale = 2;
    const PointF origin(0, 0);
    view->AddGuidelineFromRuler(PointF(30, 300), origin);
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    EXPECT_TRUE(doc->GetGuidelines()[0].GetOrientation());
    EXPECT_DOUBLE_EQ(doc->GetGuidelines()[0].GetLinePosition(), 30.0);
    view->GetViewContext().Scale = 1;
}

TEST_F(TransformToolGuidelines, ADropOutsideTheVisibleMapDeletesTheGuideline)
{
    UseTool(TOOL_SELECT);
    view->AddGuidelineFromRuler(PointF(5, 300), PointF(0, 0));
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    // Dragged back onto the ruler, left of the map.
    doc->GetGuidelines()[0].SetPlacement(true, -30);
    view->DropGuideline(PointF(-30, 100));
    EXPECT_TRUE(doc->GetGuidelines().empty());

    view->AddGuidelineFromRuler(PointF(5, 300), PointF(0, 0));
    doc->GetGuidelines()[0].SetPlacement(true, 200);
    view->DropGuideline(PointF(200, 100));
    EXPECT_EQ(doc->GetGuidelines().size(), 1u);
}

}  // namespace

TEST_F(TransformToolTest, ALabelDraggedOffItsLandmassMovesIntoTheOneUnderItAsOneStep)
{
    auto& label = AddChild<CLabelItem>(*land, 130, 130, 20, 20);
    label.SetText(L"Ferry");
    doc->ResetUndo(20);
    UseTool(TOOL_SELECT);
    Click(PointF(140, 140));
    ASSERT_TRUE(label.IsSelected());
    ASSERT_FALSE(land->IsSelected());

    // Onto the part of the upper landmass that the first does not cover.
    UseTool(TOOL_TRANSFORM);
    const int steps = Steps();
    m_frame->ClearEvents();
    Drag(PointF(140, 140), PointF(510, 260), 4);
    const auto* upperLabels = upper->GetChildrenOfType(int(ItemType::Label));
    ASSERT_EQ(upperLabels->size(), 1u);
    EXPECT_TRUE(land->GetChildrenOfType(int(ItemType::Label))->empty());
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Parent of Label"));
    // The layers tree loses the node under the first landmass and gains one
    // under the second.
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(m_frame->removedNodes.size(), 1u);
    EXPECT_EQ(m_frame->removedNodes[0].GetRootIndex(), 1);
    EXPECT_EQ(m_frame->removedNodes[0].GetItemType(), int(ItemType::Label));
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    EXPECT_EQ(m_frame->nodes[0].GetRootIndex(), 2);

    doc->Undo();
    land = doc->GetDocVars().GetItems()[1].get();
    upper = doc->GetDocVars().GetItems()[2].get();
    EXPECT_EQ(land->GetChildrenOfType(int(ItemType::Label))->size(), 1u);
    EXPECT_TRUE(upper->GetChildrenOfType(int(ItemType::Label))->empty());
}
