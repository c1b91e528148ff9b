// The stairs tool's press and release: spiral and platform stairs placed by
// three presses (centre and size, start angle, end angle), their hints, and
// stairs along a path handed to the common pen handlers.
#include "view/QLMView.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/ViewTools.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/stairs/StairsItem.h"
#include "items/stairs/StairsToolSettings.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"

#include <wx/uiaction.h>

#include <numbers>
#include <string>
#include <vector>

#include "view/LandMapTest.h"

using Gdiplus::PointF;
using qlmtest::Flush;

namespace {

constexpr double kPi = std::numbers::pi;

// The stairs tool chosen on a map with one landmass.
class StairsToolTest : public qlmtest::LandMapTest {
protected:
    void SetUp() override
    {
        LandMapTest::SetUp();
        UseTool(TOOL_STAIRS, 1);
        m_frame->ClearEvents();
    }

    CStairsToolSettings& Settings()
    {
        return *dynamic_cast<CStairsToolSettings*>(m_frame->GetToolSettings(TOOL_STAIRS));
    }
    CStairsItem& Stairs() { return *ItemCast<CStairsItem>(view->GetInProgressItem(int(ItemType::Stairs))); }
    size_t StairsOnLand() { return land->GetChildrenOfType(int(ItemType::Stairs))->size(); }
    // The release as the dispatcher hands it on: the capture ends first.
    void Release(const PointF& p)
    {
        if (view->GetCanvas()->HasCapture())
            view->GetCanvas()->ReleaseMouse();
        view->GetTools().Stairs().StairsButtonUp(p);
    }
    void Click(const PointF& p)
    {
        view->GetTools().Stairs().StairsToolDown(p);
        Release(p);
    }
    int HoverHint(const PointF& p)
    {
        view->GetTools().Pen().HoverPen(p, &Stairs(), &Settings(), view->GetDefaultProperties(int(ItemType::Stairs)));
        return view->GetActionHint().GetMode();
    }
};

TEST_F(StairsToolTest, SpiralAndPlatformStairsArePlacedByThreePresses)
{
    for (const int kind : {CStairsToolSettings::kSpiral, CStairsToolSettings::kPlatform}) {
        SCOPED_TRACE(kind);
        Settings().StairsKind = kind;
        const size_t before = StairsOnLand();
        const int newestBefore = doc->GetUndoHistory().GetNewest();
        CStairsItem& stairs = Stairs();

        // Press at the centre, drag and release: centre and size at once.
        view->GetTools().Stairs().StairsToolDown(PointF(300, 200));
        EXPECT_EQ(stairs.GetPlacementState(), CStairsItem::kCentreSet);
        EXPECT_EQ(stairs.GetKind(), kind);
        EXPECT_TRUE(view->GetCanvas()->HasCapture());
        Release(PointF(400, 260));
        EXPECT_EQ(stairs.GetPlacementState(), CStairsItem::kSizeSet);
        EXPECT_FLOAT_EQ(stairs.GetRadiusPoint().X, 400);
        EXPECT_FLOAT_EQ(stairs.GetRadiusPoint().Y, 260);
        EXPECT_EQ(HoverHint(PointF(300, 280)), HINT_SET_START_ANGLE);

        // The second press (straight below the centre) sets the start angle;
        // its release does nothing.
        Click(PointF(300, 280));
        EXPECT_EQ(stairs.GetPlacementState(), CStairsItem::kStartAngleSet);
        EXPECT_NEAR(stairs.GetStartAngle(), -3 * kPi / 2, 1e-9);
        EXPECT_EQ(HoverHint(PointF(380, 200)), HINT_SET_END_ANGLE);
        EXPECT_EQ(StairsOnLand(), before);

        // The third press (straight right) sets the end angle; its release
        // ends the drawing, and the next click starts new stairs.
        view->GetTools().Stairs().StairsToolDown(PointF(380, 200));
        EXPECT_EQ(stairs.GetPlacementState(), CStairsItem::kComplete);
        EXPECT_NEAR(stairs.GetSweepAngle(), 3 * kPi / 2, 1e-9);
        EXPECT_EQ(StairsOnLand(), before);
        Release(PointF(380, 200));
        ASSERT_EQ(StairsOnLand(), before + 1);
        CItem* placed = land->GetChildrenOfType(int(ItemType::Stairs))->back();
        EXPECT_GT(placed->GetPath()->GetPointCount(), 0);
        EXPECT_EQ(Stairs().GetPlacementState(), CStairsItem::kNothingPlaced);
        Flush();
        EXPECT_EQ(m_frame->CountEvents(ToolChangedEvent), 1);
        // One step records the new stairs.
        EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newestBefore + 1);

        m_frame->ClearEvents();
    }
}

TEST_F(StairsToolTest, PressAndReleaseAtTheCentreTakeTheStairWidth)
{
    Settings().StairsKind = CStairsToolSettings::kSpiral;
    Click(PointF(300, 200));
    EXPECT_EQ(Stairs().GetPlacementState(), CStairsItem::kSizeSet);
    // The width plus one both ways, so that the ellipse never collapses.
    const int width = Stairs().CopyProperties().GetSize();
    EXPECT_FLOAT_EQ(Stairs().GetRadiusPoint().X, 300 + width + 1);
    EXPECT_FLOAT_EQ(Stairs().GetRadiusPoint().Y, 200 + width + 1);
}

TEST_F(StairsToolTest, OrdinaryStairsInMidPlacementGoToTheCommonHandlers)
{
    Settings().StairsKind = CStairsToolSettings::kSpiral;
    Click(PointF(300, 200));
    ASSERT_EQ(Stairs().GetPlacementState(), CStairsItem::kSizeSet);

    const size_t before = StairsOnLand();
    const int points = Stairs().GetPointCount();
    Settings().StairsKind = CStairsToolSettings::kSegment;
    Click(PointF(350, 250));
    // The pen flow took the click as a point of the path.
    EXPECT_EQ(Stairs().GetPointCount(), points + 1);
    // The placement took no further step, and no hint of it shows.
    EXPECT_EQ(Stairs().GetPlacementState(), CStairsItem::kSizeSet);
    EXPECT_EQ(Stairs().GetKind(), CStairsToolSettings::kSegment);
    EXPECT_NE(HoverHint(PointF(360, 260)), HINT_SET_START_ANGLE);
    EXPECT_EQ(StairsOnLand(), before);
}

TEST_F(StairsToolTest, ASpiralPlacedWithTheMouse)
{
    Settings().StairsKind = CStairsToolSettings::kSpiral;
    CMapWindow* canvas = view->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    const size_t before = StairsOnLand();
    const int newestBefore = doc->GetUndoHistory().GetNewest();
    CStairsItem& stairs = Stairs();

    // The simulated input reaches the canvas through the X server: each
    // step waits until the view has seen it.
    wxUIActionSimulator sim;
    auto moveTo = [&](const wxPoint& p) {
        sim.MouseMove(canvas->ClientToScreen(p));
        Flush();
    };
    moveTo(wxPoint(300, 200));
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return stairs.GetPlacementState() == CStairsItem::kCentreSet; }));
    moveTo(wxPoint(400, 260));
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return stairs.GetPlacementState() == CStairsItem::kSizeSet; }));
    EXPECT_NEAR(stairs.GetRadiusPoint().X, 400, 1);

    moveTo(wxPoint(300, 280));
    EXPECT_EQ(view->GetActionHint().GetMode(), HINT_SET_START_ANGLE);
    sim.MouseClick(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return stairs.GetPlacementState() == CStairsItem::kStartAngleSet; }));
    moveTo(wxPoint(380, 200));
    EXPECT_EQ(view->GetActionHint().GetMode(), HINT_SET_END_ANGLE);
    sim.MouseClick(wxMOUSE_BTN_LEFT);
    qlmtest::PumpUntil([&] { return StairsOnLand() > before; });
    Flush();

    EXPECT_EQ(StairsOnLand(), before + 1);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newestBefore + 1);
    EXPECT_EQ(stairs.GetPlacementState(), CStairsItem::kNothingPlaced);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

}  // namespace
