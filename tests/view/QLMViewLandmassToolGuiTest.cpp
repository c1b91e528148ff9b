// The Landmass tool's press and release: the first point and Following, a
// Fill's clicks, closing on the start marker, the automatic end of an Add,
// the mouse held by the Freehand and Bezier pens, and what each release ends.
#include "view/QLMView.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/ViewTools.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "records/LabelStyleSet.h"
#include "items/landmass/LandmassTestItems.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"

#include <string>
#include <vector>

#include "view/LandMapTest.h"

using Gdiplus::PointF;
using qlmtest::Flush;

namespace {

// The map of the tool tests with its landmass, the Landmass tool current.
class LandmassToolTest : public qlmtest::LandMapTest {
protected:
    void SetUp() override
    {
        LandMapTest::SetUp();
        UseTool(TOOL_LANDMASS, 1);
        settings = m_frame->GetToolSettings(TOOL_LANDMASS);
        ASSERT_NE(settings, nullptr);
        settings->PenType = CToolSettings::kPenLine;
        drawing = view->GetInProgressItem(int(ItemType::Landmass));
        ASSERT_NE(drawing, nullptr);
        m_frame->ClearEvents();
    }

    void Click(const PointF& p)
    {
        view->GetTools().Landmass().LandmassToolDown(p);
        view->GetTools().Landmass().LandmassButtonUp(p);
    }
    size_t TopCount() const { return doc->GetDocVars().GetItems().size(); }
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }
    // The drawing ended in one new landmass on top of the before items,
    // with the tool set up again through the main frame (notices 1) or not.
    void ExpectOneLandmassCommitted(size_t before, int notices)
    {
        EXPECT_EQ(TopCount(), before + 1);
        EXPECT_EQ(drawing->GetPointCount(), 0);
        Flush();
        EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), notices);
    }

    CToolSettings* settings = nullptr;
    CItem* drawing = nullptr;
};

TEST_F(LandmassToolTest, FirstPointLandsOnTheCoastWithFollowingButNotInAFill)
{
    struct Case {
        int operation;
        bool following;
        float expectedY;  // the click is at y = 102, the coast at y = 100
    };
    const Case cases[] = {{0, true, 100}, {0, false, 102}, {3, true, 102}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation * 10 + c.following);
        settings->EditOperation = c.operation;
        settings->Following = c.following;
        view->SetSnapTarget(nullptr);
        view->GetTools().Landmass().LandmassToolDown(PointF(200, 102));
        EXPECT_EQ(drawing->GetPointCount(), 1);
        EXPECT_FLOAT_EQ(drawing->GetPosition().X, 200);
        EXPECT_FLOAT_EQ(drawing->GetPosition().Y, c.expectedY);
        // The coast under the new point is the one Following traces next.
        EXPECT_EQ(view->GetSnapTarget(), c.following ? land : nullptr);
        static_cast<CLandmassItem*>(drawing)->ResetShape();
    }
}

TEST_F(LandmassToolTest, FollowingTracesTheCoastAndClosesOnTheStartMarker)
{
    settings->Following = true;
    const size_t before = TopCount();
    view->GetTools().Landmass().LandmassToolDown(PointF(200, 101));
    // Along the same coast, round the corner at (500, 100): the section is
    // traced even where no hover previewed it.
    view->GetTools().Landmass().LandmassToolDown(PointF(499, 200));
    EXPECT_GT(drawing->GetPointCount(), 2);
    EXPECT_EQ(view->GetSnapTarget(), land);
    EXPECT_EQ(TopCount(), before);
    // Inland, then to the start marker: the drawing ends there.
    view->GetTools().Landmass().LandmassToolDown(PointF(350, 250));
    view->GetTools().Landmass().LandmassToolDown(PointF(201, 101));
    ExpectOneLandmassCommitted(before, 1);
    // The coast it traced is its own: the corner at (500, 100).
    Gdiplus::RectF box;
    doc->GetDocVars().GetItems().back()->GetPath()->GetBounds(&box);
    EXPECT_FLOAT_EQ(box.GetRight(), 500);
}

TEST_F(LandmassToolTest, PressHandsOverTheToolRecordTheContextAndTheLabelStyles)
{
    settings->EditOperation = 2;
    CLabelStyleSet styles = doc->GetDocVars().GetLabelStyles();
    styles.SetOpacity(0, 37);
    doc->GetDocVars().GetLabelStyles() = styles;
    view->GetViewContext().ShiftDown = true;
    view->GetTools().Landmass().LandmassToolDown(PointF(50, 50));
    auto* landmass = static_cast<CLandmassItem*>(drawing);
    EXPECT_EQ(landmass->GetToolSettings()->EditOperation, 2);
    EXPECT_TRUE(landmass->GetViewState().ShiftDown);
    EXPECT_EQ(landmass->GetLabelStyles().GetOpacity(0), 37);
    EXPECT_TRUE(landmass->GetLabelStyles() == styles);
    view->GetViewContext().ShiftDown = false;
}

TEST_F(LandmassToolTest, ClosingOnTheStartMarkerCommitsOneLandmassInOneStep)
{
    // The window is up to date before the drawing.
    view->PaintToBuffer();
    const size_t before = TopCount();
    const int newest = doc->GetUndoHistory().GetNewest();
    for (const PointF& p : {PointF(520, 50), PointF(580, 60), PointF(570, 150), PointF(530, 140)})
        Click(p);
    ASSERT_EQ(drawing->GetPointCount(), 4);
    EXPECT_EQ(TopCount(), before);

    // Within the marker of the first point: no fifth point, the drawing ends.
    Click(PointF(521, 51));
    // Posted, not yet handled.
    EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), 0);
    ExpectOneLandmassCommitted(before, 1);
    ASSERT_EQ(TopCount(), before + 1);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 1);
    // The four corners, closed.
    Gdiplus::RectF box;
    doc->GetDocVars().GetItems().back()->GetPath()->GetBounds(&box);
    EXPECT_FLOAT_EQ(box.X, 520);
    EXPECT_FLOAT_EQ(box.Y, 50);
    EXPECT_FLOAT_EQ(box.GetRight(), 580);
    EXPECT_FLOAT_EQ(box.GetBottom(), 150);
    // The map shows it at once.
    view->PaintToBuffer();
    ASSERT_NE(view->GetMapBitmap(), nullptr);
    const wxPoint origin = view->GetMapBitmapOrigin();
    EXPECT_EQ(qlmtest::PixelAt(*view->GetMapBitmap(), 550 - origin.x, 100 - origin.y), 0xFFC6A26Fu);
}

TEST_F(LandmassToolTest, FractalCoastComesFromTheMapsSeed)
{
    settings->PenType = CToolSettings::kPenFractal;
    const auto drawCoast = [&] {
        doc->SetRandomSeed(38);
        for (const PointF& p : {PointF(520, 50), PointF(580, 60), PointF(570, 150)})
            view->GetTools().Landmass().LandmassToolDown(p);
        std::vector<PointF> points(size_t(drawing->GetPath()->GetPointCount()));
        drawing->GetPath()->GetPathPoints(points.data(), int(points.size()));
        static_cast<CLandmassItem*>(drawing)->ResetShape();
        return points;
    };
    const std::vector<PointF> first = drawCoast();
    // Two fractal edges, not two straight lines.
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(drawCoast(), first);
}

TEST_F(LandmassToolTest, AnAdditionEndsWhenItComesBackIntoTheLandItStartedIn)
{
    struct Case {
        const char* what;
        int pen;
        PointF start;
        PointF last;
        bool ends;
    };
    // Between start and last the stroke goes out over the sea at (550, 200)
    // and (550, 380). The addition that ends is merged into the land, so it
    // comes last.
    const Case cases[] = {
        {"still outside", CToolSettings::kPenFractal, PointF(300, 200), PointF(580, 300), false},
        {"started on the map root only", CToolSettings::kPenLine, PointF(50, 200), PointF(300, 300), false},
        {"back inside", CToolSettings::kPenFractal, PointF(300, 200), PointF(300, 300), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings->EditOperation = 1;
        settings->PenType = c.pen;
        for (const PointF& p : {c.start, PointF(550, 200), PointF(550, 380)})
            Click(p);
        ASSERT_GE(drawing->GetPointCount(), 3);
        const int steps = Steps();
        Click(c.last);
        // An addition that ends is merged into the land in one step and
        // the drawing starts afresh; one that goes on keeps its points.
        EXPECT_EQ(drawing->GetPointCount() == 0, c.ends);
        EXPECT_EQ(Steps(), steps + (c.ends ? 1 : 0));
        static_cast<CLandmassItem*>(drawing)->ResetShape();
    }
}

TEST_F(LandmassToolTest, FreehandAdditionEndsOnItsReleaseInsideTheLand)
{
    settings->EditOperation = 1;
    settings->PenType = CToolSettings::kPenFreehand;
    view->GetTools().Landmass().LandmassToolDown(PointF(300, 200));
    for (const PointF& p : {PointF(400, 180), PointF(480, 170), PointF(540, 190), PointF(560, 240), PointF(560, 300),
                            PointF(550, 360), PointF(520, 385), PointF(470, 390), PointF(420, 385)})
        view->GetTools().Pen().DragPen(p, drawing, settings, false);
    ASSERT_GE(drawing->GetPointCount(), 3);
    const int points = drawing->GetPointCount();
    const int steps = Steps();
    // Released over the sea: the stroke goes on.
    view->GetTools().Landmass().LandmassButtonUp(PointF(420, 385));
    EXPECT_EQ(drawing->GetPointCount(), points);
    EXPECT_EQ(Steps(), steps);
    for (const PointF& p : {PointF(380, 340), PointF(340, 320), PointF(300, 300)})
        view->GetTools().Pen().DragPen(p, drawing, settings, false);
    // Released inside the land: the addition is merged in one step.
    view->GetTools().Landmass().LandmassButtonUp(PointF(300, 300));
    EXPECT_EQ(drawing->GetPointCount(), 0);
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(LandmassToolTest, BezierOutlineEndsOnTheStartMarkerAtItsReleaseWithoutTheToolNotice)
{
    settings->PenType = CToolSettings::kPenBezier;
    const size_t before = TopCount();
    for (const PointF& p : {PointF(520, 50), PointF(580, 60), PointF(570, 150)})
        Click(p);
    // The press on the marker only starts the closing segment; the plain
    // clicks before it did not end the drawing either.
    view->GetTools().Landmass().LandmassToolDown(PointF(521, 51));
    EXPECT_EQ(drawing->GetPointCount(), 3);
    EXPECT_EQ(TopCount(), before);
    view->GetTools().Landmass().LandmassButtonUp(PointF(521, 51));
    ExpectOneLandmassCommitted(before, 0);
}

TEST_F(LandmassToolTest, FreehandAndBezierPensHoldTheMouseFromTheirSecondClick)
{
    CMapWindow* canvas = view->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    struct Case {
        int pen;
        bool held;
    };
    for (const Case& c : {Case{CToolSettings::kPenFractal, false}, Case{CToolSettings::kPenLine, false},
                          Case{CToolSettings::kPenFreehand, true}, Case{CToolSettings::kPenBezier, true},
                          Case{CToolSettings::kPenBezierFractal, true}}) {
        SCOPED_TRACE(c.pen);
        settings->PenType = c.pen;
        view->GetTools().Landmass().LandmassToolDown(PointF(520, 50));
        EXPECT_FALSE(canvas->HasCapture());
        view->GetTools().Landmass().LandmassToolDown(PointF(580, 60));
        EXPECT_EQ(canvas->HasCapture(), c.held);
        if (canvas->HasCapture())
            canvas->ReleaseMouse();
        static_cast<CLandmassItem*>(drawing)->ResetShape();
    }
}

TEST_F(LandmassToolTest, ReleaseEndsADraggedShapeAndAFillSpannedAsAShape)
{
    struct Case {
        const char* what;
        int pen;
        int operation;
        int shape;
        bool ends;
    };
    const Case cases[] = {
        {"shape pen", CToolSettings::kPenDragShape, 0, 0, true},
        {"fill as an ellipse", CToolSettings::kPenFractal, 3, 1, true},
        {"fill drawn with the pen", CToolSettings::kPenFractal, 3, 3, false},
        {"fill drawn with the line pen", CToolSettings::kPenLine, 3, 3, false},
        {"new outline", CToolSettings::kPenLine, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings->PenType = c.pen;
        settings->EditOperation = c.operation;
        settings->DrawShape = c.shape;
        m_frame->ClearEvents();
        view->GetTools().Landmass().LandmassToolDown(PointF(520, 50));
        // A Fill's first click is a point of its outline.
        EXPECT_EQ(drawing->GetPointCount(), 1);
        view->GetTools().Pen().DragPen(PointF(580, 150), drawing, settings, false);
        view->GetTools().Landmass().LandmassButtonUp(PointF(580, 150));
        // What the release ends starts the drawing afresh.
        EXPECT_EQ(drawing->GetPointCount() == 0, c.ends);
        Flush();
        EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), c.ends ? 1 : 0);
        static_cast<CLandmassItem*>(drawing)->ResetShape();
        if (view->GetCanvas()->HasCapture())
            view->GetCanvas()->ReleaseMouse();
    }
}

}  // namespace
