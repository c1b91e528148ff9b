// A new user draws a staircase with real pointer input: the Stairs Tool
// picked on the palette, three clicks on a landmass and a right click make
// a turning flight (a click that folds back on the last leg is refused), the
// Transform tool drags it, Undo and Redo take the move back and make it
// again, and both file forms show the same staircase at 100 %.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/stairs/StairsItem.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/choice.h>
#include <wx/uiaction.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kDeselectAll = 8029;

class StairsFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    CLandmassItem* Land() { return static_cast<CLandmassItem*>(view->GetItemAt(view->GetItemCount() - 1)); }
    std::vector<CItem*>* Flights() { return Land()->GetChildrenOfType(int(ItemType::Stairs)); }
    // The map at 100 % with its middle where the landmass's centre is.
    void AtFullSize()
    {
        view->ZoomAboutPoint(centre, 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    wxRect OnScreen(CItem* item) { return view->MapToDeviceRect(DRAW_MAP_AREA, item->GetBounds(false)); }
};

TEST_F(StairsFirstUse, ATurningFlightIsDrawnDraggedUndoneAndKeptInBothFileForms)
{
    CLandmassItem* land = DrawPentagon(250);
    ASSERT_NE(land, nullptr);
    AtFullSize();
    const Shot bare = Take();

    PickTool(wxS("Stairs Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_STAIRS);
    const PointF a(centre.X - 100, centre.Y - 60), b(centre.X + 100, centre.Y - 60), c(centre.X + 100, centre.Y + 90);
    const int before = Step();
    ClickMap(a);
    ClickMap(b);
    ClickMap(c);
    CItem* drawing = view->GetInProgressItem(int(ItemType::Stairs));
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetPointCount(), 3);
    // Back up the last leg, a few degrees off it: no such corner.
    ClickMap(PointF(c.X + 10, c.Y - 120));
    EXPECT_EQ(drawing->GetPointCount(), 3);
    RightClickMap(c);
    ASSERT_TRUE(PumpUntil([&] { return Flights() && Flights()->size() == 1; }));
    EXPECT_EQ(Step(), before + 1);
    auto* stairs = dynamic_cast<CStairsItem*>(Flights()->front());
    ASSERT_NE(stairs, nullptr);
    const std::vector<PointF> drawn = stairs->GetPath()->GetPoints();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(drawn[2].X, c.X, Reach());
    EXPECT_NEAR(drawn[2].Y, c.Y, Reach());

    // A grey flight crossed by black treads shows where there was land.
    const Shot shown = Take();
    const wxRect area = OnScreen(stairs);
    EXPECT_LT(Matching(bare, shown, area), 0.8);
    int black = 0;
    int grey = 0;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x) {
            const qlmtest::Rgb& p = shown.At(x, y);
            black += p.r < 60 && p.g < 60 && p.b < 60;
            grey += std::abs(p.r - 192) < 40 && std::abs(p.g - 192) < 40 && std::abs(p.b - 192) < 40;
        }
    EXPECT_GT(black, 200);
    EXPECT_GT(grey, 2000);

    // Selected and dragged 30 right and 20 down with the Transform tool.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(PointF(centre.X, a.Y + 5));
    ASSERT_TRUE(PumpUntil([&] { return stairs->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    const int selectedStep = Step();
    CMapWindow* canvas = view->GetCanvas();
    wxUIActionSimulator sim;
    const PointF grip(centre.X, a.Y + 5);
    HoverMap(grip);
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return canvas->HasCapture(); }));
    for (int i = 1; i <= 5; ++i)
        HoverMap(PointF(grip.X + 6 * i, grip.Y + 4 * i));
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return Step() == selectedStep + 1 && !canvas->HasCapture(); }));
    const std::vector<PointF> moved = stairs->GetPath()->GetPoints();
    ASSERT_EQ(moved.size(), drawn.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR(moved[i].X, drawn[i].X + 30, Reach()) << i;
        EXPECT_NEAR(moved[i].Y, drawn[i].Y + 20, Reach()) << i;
    }

    Command(kUndo);
    EXPECT_EQ(Flights()->front()->GetPath()->GetPoints(), drawn);
    Command(kRedo);
    EXPECT_EQ(Flights()->front()->GetPath()->GetPoints(), moved);
    // Edit > Deselect All: the staircase as a reopened map shows it.
    Command(kDeselectAll);
    const Shot kept = Take();
    const wxRect keptArea = OnScreen(Flights()->front());

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        AtFullSize();
        ASSERT_TRUE(Flights());
        ASSERT_EQ(Flights()->size(), 1u);
        EXPECT_EQ(Flights()->front()->GetPath()->GetPoints(), moved);
        const wxRect reopened = OnScreen(Flights()->front());
        const Shot again = Take();
        EXPECT_GT(Matching(kept, again, keptArea, reopened.GetTopLeft() - keptArea.GetTopLeft()), 0.98);
    }
}

}  // namespace
