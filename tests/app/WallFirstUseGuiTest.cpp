// A new user draws walls with real pointer input: the Wall Tool picked on
// the palette, three clicks and a right click make a grey wall with a black
// edge; a second wall started on its end joins it (Merge is on) in one undo
// step; the Select tool selects it, the Transform tool drags it, Edit Shape
// drags one of its points; Undo and Redo take the drag back and make it
// again, and both file forms show the same wall at 100 %.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/base/BranchedLine.h"
#include "items/landmass/LandmassItem.h"
#include "items/wall/WallItem.h"
#include "records/ToolTable.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/toolbars/PointsEditToolbar.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/uiaction.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kDeselectAll = 8029;

class WallFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    CWallItem* OnlyWall()
    {
        const std::vector<CItem*> walls = ChildrenOfType(ItemType::Wall);
        return walls.size() == 1 ? dynamic_cast<CWallItem*>(walls.front()) : nullptr;
    }
    void AtFullSize()
    {
        view->Commands().Zoom().ZoomAboutPoint(centre, 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    wxRect OnScreen(CItem* item) { return view->MapToDeviceRect(DRAW_MAP_AREA, item->GetBounds(false)); }
    // A drag with the left button held, in five steps.
    void DragMap(const PointF& from, const PointF& to)
    {
        CMapWindow* canvas = view->GetCanvas();
        wxUIActionSimulator sim;
        HoverMap(from);
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return canvas->HasCapture(); }));
        for (int i = 1; i <= 5; ++i)
            HoverMap(PointF(from.X + (to.X - from.X) * i / 5, from.Y + (to.Y - from.Y) * i / 5));
        sim.MouseUp(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return !canvas->HasCapture(); }));
    }
};

TEST_F(WallFirstUse, AWallIsDrawnJoinedDraggedEditedUndoneAndKeptInBothFileForms)
{
    CLandmassItem* land = DrawPentagon(250);
    ASSERT_NE(land, nullptr);
    AtFullSize();
    const Shot bare = Take();

    PickTool(wxS("Wall Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_WALL);
    const PointF a(centre.X - 100, centre.Y - 60), b(centre.X + 60, centre.Y - 60), c(centre.X + 60, centre.Y + 60);
    const int before = Step();
    ClickMap(a);
    ClickMap(b);
    ClickMap(c);
    RightClickMap(c);
    ASSERT_TRUE(PumpUntil([&] { return OnlyWall() != nullptr; }));
    EXPECT_EQ(Step(), before + 1);
    CWallItem* wall = OnlyWall();
    EXPECT_EQ(wall->GetBranchSizes(), std::vector<int>{12});
    const std::vector<PointF> first = wall->GetPath()->GetPoints();
    ASSERT_EQ(first.size(), 3u);

    // A grey band with a black edge shows where there was land.
    const Shot shown = Take();
    const wxRect area = OnScreen(wall);
    EXPECT_LT(Matching(bare, shown, area), 0.9);
    int black = 0;
    int grey = 0;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x) {
            const qlmtest::Rgb& p = shown.At(x, y);
            black += p.r < 40 && p.g < 40 && p.b < 40;
            grey += std::abs(p.r - 128) < 10 && std::abs(p.g - 128) < 10 && std::abs(p.b - 128) < 10;
        }
    EXPECT_GT(black, 300);
    EXPECT_GT(grey, 1500);

    // A second wall from the first one's end: one wall, one more step.
    const PointF d(centre.X - 80, centre.Y + 60);
    ClickMap(c);
    ClickMap(d);
    RightClickMap(d);
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 2; }));
    wall = OnlyWall();
    ASSERT_NE(wall, nullptr);
    const std::vector<PointF> joined = wall->GetPath()->GetPoints();
    EXPECT_GT(joined.size(), first.size());
    EXPECT_EQ(int(wall->GetBranchSizes().size()), branch_sizes::FigureCount(wall->GetPath()));

    // Selected and dragged 30 right and 20 down with the Transform tool.
    const PointF grip((a.X + b.X) / 2, a.Y);
    PickTool(wxS("Select Tool (V)"));
    ClickMap(grip);
    ASSERT_TRUE(PumpUntil([&] { return wall->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    const int selectedStep = Step();
    DragMap(grip, PointF(grip.X + 30, grip.Y + 20));
    ASSERT_TRUE(PumpUntil([&] { return Step() == selectedStep + 1; }));
    wall = OnlyWall();
    ASSERT_NE(wall, nullptr);
    const std::vector<PointF> moved = wall->GetPath()->GetPoints();
    ASSERT_EQ(moved.size(), joined.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR(moved[i].X, joined[i].X + 30, Reach()) << i;
        EXPECT_NEAR(moved[i].Y, joined[i].Y + 20, Reach()) << i;
    }

    // Edit Shape, "Edit Point or Segment": the corner at b dragged 25 up.
    PickEditShapeToMovePoints();
    ClickMap(PointF(grip.X + 30, grip.Y + 20));
    ASSERT_TRUE(PumpUntil([&] { return OnlyWall() && OnlyWall()->IsSelected(); }));
    const PointF corner(b.X + 30, b.Y + 20);
    const int movedStep = Step();
    DragMap(corner, PointF(corner.X, corner.Y - 25));
    ASSERT_TRUE(PumpUntil([&] { return Step() == movedStep + 1; }));
    wall = OnlyWall();
    ASSERT_NE(wall, nullptr);
    const std::vector<PointF> edited = wall->GetPath()->GetPoints();
    EXPECT_NE(edited, moved);

    Command(kUndo);
    EXPECT_EQ(OnlyWall()->GetPath()->GetPoints(), moved);
    Command(kUndo);
    EXPECT_EQ(OnlyWall()->GetPath()->GetPoints(), joined);
    Command(kRedo);
    Command(kRedo);
    EXPECT_EQ(OnlyWall()->GetPath()->GetPoints(), edited);
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const Shot kept = Take();
    const wxRect keptArea = OnScreen(OnlyWall());

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        AtFullSize();
        CWallItem* reopened = OnlyWall();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetPath()->GetPoints(), edited);
        const wxRect there = OnScreen(reopened);
        const Shot again = Take();
        EXPECT_GT(Matching(kept, again, keptArea, there.GetTopLeft() - keptArea.GetTopLeft()), 0.98);
    }
}

}  // namespace
