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

// Last: its X11 headers define macros that clash with the names above.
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
