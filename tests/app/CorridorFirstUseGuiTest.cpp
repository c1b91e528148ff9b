// A new user draws a corridor on a dungeon map with real pointer input: the
// Dungeon page of the New Map dialog, the Corridor Tool from the palette,
// three clicks and a right click make a grey floor 80 wide between walls; a
// second corridor started on its end joins it (Merge is on) as a second
// branch; Edit Shape drags a point and the walls follow; Undo takes the drag
// back, and both file forms show the same corridor at 100 %. Then the
// corridor's bar and panel: a curved corridor drawn with "Bezier curve",
// widened and given columns in its panel, undone and kept.
#include <gtest/gtest.h>

#include "items/corridor/CorridorItem.h"
#include "records/ToolTable.h"
#include "ui/NewMapDlg.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/CorridorPropPanel.h"
#include "ui/toolbars/CorridorToolbar.h"
#include "ui/wxComboSlider.h"
#include "ui/toolbars/PointsEditToolbar.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <vector>

#include "app/FirstUseFixture.h"
#include "support/MenuCloser.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kDeselectAll = 8029;
constexpr Gdiplus::ARGB kFloor = 0xFFC0C0C0;

class CorridorFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    CCorridorItem* OnlyCorridor()
    {
        const std::vector<CItem*> corridors = ChildrenOfType(ItemType::Corridor);
        return corridors.size() == 1 ? dynamic_cast<CCorridorItem*>(corridors.front()) : nullptr;
    }
    void AtFullSize(const PointF& about)
    {
        view->Commands().Zoom().ZoomAboutPoint(about, 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    // The canvas's middle, shown at 100 %.
    PointF MiddleAtFullSize()
    {
        const wxRect free = FreeCanvasRect();
        const PointF middle =
            view->DeviceToMap(PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
        AtFullSize(middle);
        return middle;
    }
    // A corridor clicked through three points and finished with a right
    // click on the last: one more step.
    void DrawCorridor(const PointF& a, const PointF& b, const PointF& c)
    {
        const int before = Step();
        ClickMap(a);
        ClickMap(b);
        ClickMap(c);
        RightClickMap(c);
        ASSERT_TRUE(PumpUntil([&] { return OnlyCorridor() != nullptr; }));
        EXPECT_EQ(Step(), before + 1);
    }
    // File > New on the dialog's Dungeon page.
    void NewDungeonMap()
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            if (!dynamic_cast<CNewMapDlg*>(dialog))
                return int(wxID_OK);
            dialog->InitDialog();
            auto* pages = dynamic_cast<wxNotebook*>(dialog->FindWindow(CNewMapDlg::ID_NOTEBOOK));
            if (!pages || pages->GetPageCount() < 2 || pages->GetPageText(1) != wxS("Dungeon"))
                return int(wxID_CANCEL);
            pages->SetSelection(1);
            qlmtest::Flush();
            return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
        });
        NewMap();
    }
    wxRect OnScreen(CItem* item) { return view->MapToDeviceRect(DRAW_MAP_AREA, item->GetBounds(false)); }
    // The shown colour at a map point is the floor's grey.
    bool FloorShownAt(const PointF& p) { return ShownAt(p, kFloor) == kFloor; }
    // A pixel of the canvas at a map point is darker than the floor.
    bool DarkerThanFloorAt(const PointF& p)
    {
        bool darker = false;
        PumpUntil([&] {
            qlmtest::CScreenPixels screen(view->GetCanvas());
            const wxPoint at = CanvasPoint(p);
            darker = screen.IsValid() && screen.At(at.x, at.y).r < 0xB0;
            return darker;
        });
        return darker;
    }
};

TEST_F(CorridorFirstUse, ACorridorIsDrawnJoinedEditedUndoneAndKeptInBothFileForms)
{
    NewDungeonMap();
    ASSERT_NE(view, nullptr);
    const PointF middle = MiddleAtFullSize();
    const PointF a(middle.X - 150, middle.Y - 80), b(middle.X + 60, middle.Y - 80), c(middle.X + 60, middle.Y + 80);
    const int before = Step();

    PickTool(wxS("Corridor Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_CORRIDOR);
    DrawCorridor(a, b, c);
    CCorridorItem* corridor = OnlyCorridor();
    EXPECT_EQ(corridor->GetBranchSizes(), std::vector<int>{80});
    ASSERT_EQ(corridor->GetPath()->GetPoints().size(), 3u);

    // The grey floor 80 wide along the centre line, the darker walls on its
    // edges, nothing beyond them.
    const PointF onFirst((a.X + b.X) / 2, a.Y);
    EXPECT_TRUE(FloorShownAt(onFirst));
    EXPECT_TRUE(FloorShownAt(PointF(onFirst.X, onFirst.Y + 20)));
    EXPECT_TRUE(DarkerThanFloorAt(PointF(onFirst.X, onFirst.Y - 40)));
    EXPECT_TRUE(DarkerThanFloorAt(PointF(onFirst.X, onFirst.Y + 40)));
    EXPECT_NE(ShownAt(PointF(onFirst.X, onFirst.Y - 70), kFloor), kFloor);

    // A second corridor from the first one's end: one corridor, two
    // branches, one more step.
    const PointF d(middle.X - 120, middle.Y + 80);
    ClickMap(c);
    ClickMap(d);
    RightClickMap(d);
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 2; }));
    corridor = OnlyCorridor();
    ASSERT_NE(corridor, nullptr);
    EXPECT_EQ(branch_sizes::FigureCount(corridor->GetPath()), 2);
    EXPECT_EQ(corridor->GetBranchSizes(), (std::vector<int>{80, 80}));
    const std::vector<PointF> joined = corridor->GetPath()->GetPoints();
    const PointF onSecond((c.X + d.X) / 2, d.Y);
    EXPECT_TRUE(FloorShownAt(onSecond));

    // Edit Shape, "Edit Point or Segment": the corner at b dragged 40 up;
    // the walls follow it.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(PointF(onFirst.X, onFirst.Y - 40));
    ASSERT_TRUE(PumpUntil([&] { return OnlyCorridor() && OnlyCorridor()->IsSelected(); }));
    PickEditShapeToMovePoints();
    const int editStep = Step();
    DragMap(b, PointF(b.X, b.Y - 40));
    ASSERT_TRUE(PumpUntil([&] { return Step() == editStep + 1; }));
    corridor = OnlyCorridor();
    ASSERT_NE(corridor, nullptr);
    const std::vector<PointF> edited = corridor->GetPath()->GetPoints();
    EXPECT_NE(edited, joined);
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    // The floor and its walls moved up with the corner: where the top wall
    // ran, the floor shows.
    const PointF oldTopWall(b.X - 10, b.Y - 40);
    EXPECT_EQ(ShownAt(oldTopWall, kFloor), kFloor);

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return OnlyCorridor() && OnlyCorridor()->GetPath()->GetPoints() == joined; }));
    EXPECT_TRUE(DarkerThanFloorAt(oldTopWall));
    const Shot kept = Take();
    const wxRect keptArea = OnScreen(OnlyCorridor());

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        AtFullSize(middle);
        CCorridorItem* reopened = OnlyCorridor();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetPath()->GetPoints(), joined);
        EXPECT_EQ(reopened->GetBranchSizes(), (std::vector<int>{80, 80}));
        const wxRect there = OnScreen(reopened);
        const Shot again = Take();
        EXPECT_GT(Matching(kept, again, keptArea, there.GetTopLeft() - keptArea.GetTopLeft()), 0.98);
    }
}

// A corridor whose last click lands on another corridor's point ends there
// by itself (Merge joins the two); the right-click the README ends a
// corridor with, given next, opens no menu, and the click after it starts
// the next corridor.
TEST_F(CorridorFirstUse, AnEndOnAnotherCorridorLeavesTheFinishingRightClickNoMenu)
{
    NewDungeonMap();
    ASSERT_NE(view, nullptr);
    const PointF middle = MiddleAtFullSize();
    PickTool(wxS("Corridor Tool"));
    const PointF a(middle.X - 150, middle.Y - 80), b(middle.X + 60, middle.Y - 80), c(middle.X + 60, middle.Y + 80);
    DrawCorridor(a, b, c);

    qlmtest::MenuCloser menus(view->GetCanvas());
    const int before = Step();
    ClickMap(PointF(middle.X - 150, middle.Y + 160));
    ClickMap(PointF(middle.X - 150, middle.Y + 20));
    ClickMap(a);
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
    RightClickMap(a);
    qlmtest::Settle();
    EXPECT_EQ(menus.opened, 0);
    EXPECT_EQ(Step(), before + 1);
    CItem* next = view->GetInProgressItem(int(ItemType::Corridor));
    ASSERT_NE(next, nullptr);
    ClickMap(PointF(middle.X + 200, middle.Y + 160));
    EXPECT_GT(next->GetPointCount(), 0);

    // With that right-click spent, the next one on the map opens the menu.
    PickTool(wxS("Select Tool (V)"));
    RightClickMap(PointF(middle.X + 200, middle.Y - 160));
    EXPECT_TRUE(PumpUntil([&] { return menus.opened == 1; }));
}

// The corridor's bar and panel as a new user finds them: "Bezier curve"
// chosen in the Corridor Tool's bar, three clicks and a right click draw a
// curved corridor; selected, 120 typed into the panel's Size widens it after
// the pause in one step of the history, and ticking the Columns' Show puts
// columns at its wall corners (amending that step); undo takes both back, and
// both file forms keep the corridor with the same pixels.
TEST_F(CorridorFirstUse, ABezierCorridorIsWidenedAndGivenColumnsInItsPanel)
{
    {
        qlmtest::UserHook user(wxID_OK, [](wxDialog* dialog) {
            if (auto* book = dynamic_cast<wxNotebook*>(dialog->FindWindow(CNewMapDlg::ID_NOTEBOOK)))
                book->SetSelection(1);
        });
        NewMap();
    }
    ASSERT_NE(view, nullptr);
    const PointF middle = MiddleAtFullSize();
    const PointF a(middle.X - 150, middle.Y + 40), b(middle.X, middle.Y - 60), c(middle.X + 150, middle.Y + 40);

    PickTool(wxS("Corridor Tool"));
    auto* bar = dynamic_cast<CCorridorToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsShownOnScreen());
    qlmtest::Choose(bar, CCorridorToolbar::ID_PEN_TYPE, 1);
    ASSERT_TRUE(PumpUntil([&] { return frame->GetToolSettings(TOOL_CORRIDOR)->PenType == CToolSettings::kPenBezier; }));

    const int before = Step();
    DrawCorridor(a, b, c);
    const std::vector<Gdiplus::ARGB> drawn = Picture();

    // Selected, its panel shows its width.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(b);
    ASSERT_TRUE(PumpUntil([&] { return OnlyCorridor() && OnlyCorridor()->IsSelected(); }));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Corridor Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CCorridorPropPanel*>(pane->GetPanel(int(ItemType::Corridor)));
    ASSERT_NE(panel, nullptr);
    wxComboSlider* size = panel->GetSizeField();
    ASSERT_TRUE(size->IsShownOnScreen());
    EXPECT_EQ(size->GetValue(), wxS("80 px"));

    // 120 typed: after the pause the corridor is 120 wide, one step more.
    size->SetFocus();
    for (const char* typed : {"1", "12", "120"})
        size->SetValue(wxString(typed));
    ASSERT_TRUE(PumpUntil([&] { return OnlyCorridor() && OnlyCorridor()->GetBranchSizes() == std::vector<int>{120}; }));
    qlmtest::Flush();
    EXPECT_EQ(Step(), before + 2) << "one step";
    const std::vector<Gdiplus::ARGB> wide = Picture();
    EXPECT_NE(At(wide, PointF(b.X, b.Y - 50)), At(drawn, PointF(b.X, b.Y - 50))) << "the floor reaches further";

    // Columns ticked: they stand at the wall's corners, the ends' here.
    wxWindow* columns = panel->GetControl(FloorPanel::ColumnsShow);
    ASSERT_TRUE(columns && columns->IsEnabled());
    qlmtest::Tick(panel, columns->GetId(), true);
    auto record = [&] { return *static_cast<CCorridorProperties*>(OnlyCorridor()->GetProperties()); };
    ASSERT_TRUE(PumpUntil([&] { return OnlyCorridor() && record().GetWalls().GetShowNotches(); }));
    EXPECT_EQ(Step(), before + 2) << "edits of the record in a row make one step";
    const std::vector<Gdiplus::ARGB> pillared = Picture();
    auto changedNear = [&](const PointF& p, int reach) {
        int changed = 0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const PointF q(p.X + float(dx), p.Y + float(dy));
                changed += At(wide, q) != At(pillared, q);
            }
        return changed;
    };
    EXPECT_GT(changedNear(a, 90), 0) << "at the first end";
    EXPECT_GT(changedNear(c, 90), 0) << "at the last end";
    EXPECT_EQ(changedNear(b, 4), 0) << "the floor between them";

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return OnlyCorridor() && OnlyCorridor()->GetBranchSizes() == std::vector<int>{80}; }));
    EXPECT_FALSE(record().GetWalls().GetShowNotches());
    EXPECT_TRUE(Picture() == drawn) << "as drawn";

    const std::vector<PointF> centreLine = OnlyCorridor()->GetPath()->GetPoints();
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(OnlyCorridor(), nullptr);
        EXPECT_EQ(OnlyCorridor()->GetPath()->GetPoints(), centreLine);
        EXPECT_TRUE(Picture() == drawn) << "the same pixels";
    }
}

}  // namespace
