// Closed areas as a new user draws and restyles them, with real input
// through the program's frame. On a new map begun on the "Dungeon" page, the
// Closed Area Tool's bar opens on Rectangle Draw and a drag gives a grey room
// with a darker walled, shaded edge; undo takes it away, redo brings it back
// and both file forms keep it. On a new map and a landmass, the Closed Area
// Tool from the palette, Polygon Draw in its toolbar and a drag give a room
// of five sides; selected, 40 typed into the wall's Size and the field left
// widen its wall in one step of the history; ticking the Columns' Show puts
// columns at its corners (amending that step: edits of a record in a row
// make one); undo takes both back and a second undo the room, redo brings
// them again, and the map saved in both forms opens again with the same
// pixels.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/closedarea/RoomItem.h"
#include "items/landmass/LandmassItem.h"
#include "render/Utilities.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/RoomPropPanel.h"
#include "ui/toolbars/RoomToolbar.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"
#include "ui/NewMapDlg.h"

#include <wx/checkbox.h>
#include <wx/notebook.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"

using namespace qlmtest::firstuse;

namespace {

class ClosedAreaFirstUse : public FirstUse {
protected:
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    std::vector<CItem*> Rooms() const
    {
        std::vector<CItem*>* rooms = land ? land->GetChildrenOfType(int(ItemType::ClosedArea)) : nullptr;
        return rooms ? *rooms : std::vector<CItem*>();
    }
    CRoomItem* Room() const { return Rooms().size() == 1 ? static_cast<CRoomItem*>(Rooms()[0]) : nullptr; }
    int Newest() const { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    int Current() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    // The whole map as it renders, every pixel.
    std::vector<uint32_t> Picture()
    {
        qlmtest::Flush();
        view->PaintToBuffer();
        return Pixels(view->RenderMapArea(wxRect(view->GetMapSettings().Size)).get());
    }
    uint32_t At(const std::vector<uint32_t>& picture, const PointF& p) const
    {
        const int width = view->GetMapSettings().Size.x;
        return picture[size_t(std::lround(p.Y)) * size_t(width) + size_t(std::lround(p.X))];
    }
    // The pixels of a square of the map around a point that two pictures
    // show differently.
    int ChangedAround(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const PointF& p, int reach) const
    {
        int changed = 0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const PointF q(p.X + float(dx), p.Y + float(dy));
                changed += At(a, q) != At(b, q);
            }
        return changed;
    }
    static int Brightness(uint32_t c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); }
    CLandmassItem* land = nullptr;
};

TEST_F(ClosedAreaFirstUse, ARoomIsDraggedOnADungeonMapUndoneAndKeptInBothFileForms)
{
    {
        qlmtest::UserHook user(wxID_OK, [](wxDialog* dialog) {
            if (auto* book = dynamic_cast<wxNotebook*>(dialog->FindWindow(CNewMapDlg::ID_NOTEBOOK)))
                book->SetSelection(1);
        });
        NewMap();
    }
    // Rooms go into the map's ground.
    land = dynamic_cast<CLandmassItem*>(view->GetItemAt(0));
    ASSERT_NE(land, nullptr);
    const wxRect free = FreeCanvasRect();
    centre = view->DeviceToMap(PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    const std::vector<uint32_t> bare = Picture();

    PickTool(wxS("Closed Area Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_CLOSED_AREA);
    const int before = Current();
    DragMap(At(-100, -80), At(100, 80));
    ASSERT_TRUE(PumpUntil([&] { return Room() != nullptr; }));
    EXPECT_EQ(Current(), before + 1);
    Gdiplus::RectF box;
    Room()->GetPath()->GetBounds(&box);
    EXPECT_NEAR(box.Width, 200, 2 * Reach());
    EXPECT_NEAR(box.Height, 160, 2 * Reach());

    // A grey floor, and darker along the room's edge: the wall band and the
    // shade inside it.
    const std::vector<uint32_t> made = Picture();
    const uint32_t floor = At(made, centre);
    EXPECT_NE(floor, At(bare, centre));
    const int r = int((floor >> 16) & 0xFF), g = int((floor >> 8) & 0xFF), b = int(floor & 0xFF);
    EXPECT_LT(std::abs(r - g) + std::abs(g - b), 20) << std::hex << floor << " is grey";
    EXPECT_LT(Brightness(At(made, At(0, -80))), Brightness(floor)) << "the wall band";
    EXPECT_LT(Brightness(At(made, At(0, -70))), Brightness(floor)) << "the shade inside the wall";

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Rooms().empty(); }));
    EXPECT_TRUE(Picture() == bare) << "undone, the map is as it was";
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Room() != nullptr; }));
    EXPECT_TRUE(Picture() == made);

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        land = dynamic_cast<CLandmassItem*>(view->GetItemAt(0));
        ASSERT_NE(Room(), nullptr);
        Gdiplus::RectF kept;
        Room()->GetPath()->GetBounds(&kept);
        EXPECT_EQ(kept.X, box.X);
        EXPECT_EQ(kept.Width, box.Width);
        EXPECT_TRUE(Picture() == made) << "the same pixels";
    }
}

TEST_F(ClosedAreaFirstUse, ARoomIsDrawnItsWallWidenedAndColumnsPutUpInThePanel)
{
    land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);
    PickTool(wxS("Closed Area Tool"));
    auto* bar = dynamic_cast<CRoomToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(CRoomToolbar::ID_RECTANGLE_DRAW))->GetValue());

    // Polygon Draw and a drag: a room of five sides.
    PressToggle(bar, CRoomToolbar::ID_POLYGON_DRAW);
    const int beforeRoom = Newest();
    DragMap(At(-100, -100), At(100, 100));
    ASSERT_TRUE(PumpUntil([&] { return Room() != nullptr; }));
    EXPECT_EQ(Newest(), beforeRoom + 1);
    // The outline closes on its first corner.
    std::vector<PointF> corners = Room()->GetPath()->GetPoints();
    if (corners.size() > 1 && corners.front().Equals(corners.back()))
        corners.pop_back();
    ASSERT_EQ(corners.size(), 5u);
    Gdiplus::RectF box;
    Room()->GetPath()->GetBounds(&box);
    EXPECT_GT(box.Width, 150);
    const std::vector<uint32_t> drawn = Picture();

    // Selected, its panel shows its wall.
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(At(0, 10));
    ASSERT_TRUE(PumpUntil([&] { return Room() && Room()->IsSelected(); }));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Closed Area Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CRoomPropPanel*>(pane->GetPanel(int(ItemType::ClosedArea)));
    ASSERT_NE(panel, nullptr);
    // The Wall folds away with every update of the map: a click on its
    // header opens it.
    wxCollapsibleSleak* wall = panel->GetSection(FloorPanel::Wall);
    if (wall->IsCollapsed())
        ClickSettled([&] { return wall->ClientToScreen(wxPoint(30, wall->GetHeaderRect().height / 2)); });
    ASSERT_TRUE(PumpUntil([&] { return !wall->IsCollapsed(); }));
    wxComboSlider* size = panel->GetNumberField(FloorPanel::WallSize);
    ASSERT_TRUE(size->IsShownOnScreen());
    EXPECT_EQ(size->GetValue(), wxS("15 px"));

    // 40 typed and the field left: the wall widens, in one step.
    const int beforeSize = Newest();
    size->SetFocus();
    for (const char* typed : {"4", "40"})
        size->SetValue(wxString(typed));
    qlmtest::LeaveField(size);
    EXPECT_EQ(size->GetValue(), wxS("40 px"));
    ASSERT_TRUE(PumpUntil([&] { return Room() && Room()->CopyProperties().GetWalls().GetSize() == 40; }));
    qlmtest::Flush();
    EXPECT_EQ(Newest(), beforeSize + 1) << "one step";
    const std::vector<uint32_t> wide = Picture();
    // Halfway along the first side, 14 units out and in: beyond a 15 px
    // wall, within a 40 px one.
    const PointF mid((corners[0].X + corners[1].X) / 2, (corners[0].Y + corners[1].Y) / 2);
    const PointF inward = CUtilities::GetUnitVector(mid, PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
    for (float reach : {-14.f, 14.f}) {
        const PointF p(mid.X + inward.X * reach, mid.Y + inward.Y * reach);
        EXPECT_NE(At(drawn, p), At(wide, p)) << reach;
        EXPECT_EQ(At(wide, p), At(wide, mid)) << reach << ": the wall's own colour";
    }

    // Columns ticked: they stand at the corners, not along the sides.
    auto* columns = dynamic_cast<wxCheckBox*>(panel->GetControl(FloorPanel::ColumnsShow));
    ASSERT_NE(columns, nullptr);
    ASSERT_TRUE(columns->IsEnabled());
    columns->Set3StateValue(wxCHK_CHECKED);
    wxCommandEvent ticked(wxEVT_CHECKBOX, columns->GetId());
    ticked.SetInt(1);
    ticked.SetEventObject(columns);
    columns->GetEventHandler()->ProcessEvent(ticked);
    ASSERT_TRUE(PumpUntil([&] { return Room() && Room()->CopyProperties().GetWalls().GetShowNotches(); }));
    EXPECT_EQ(Newest(), beforeSize + 1) << "edits of the room's record in a row make one step";
    const std::vector<uint32_t> pillared = Picture();
    for (const PointF& corner : corners)
        EXPECT_GT(ChangedAround(wide, pillared, corner, 24), 0) << corner.X << ", " << corner.Y;
    EXPECT_EQ(ChangedAround(wide, pillared, mid, 4), 0) << "the side between them";

    // Undo takes both edits back, a second undo the room; redo brings them.
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Room() && Room()->CopyProperties().GetWalls().GetSize() == 15; }));
    EXPECT_FALSE(Room()->CopyProperties().GetWalls().GetShowNotches());
    EXPECT_TRUE(Picture() == drawn) << "as drawn";
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Rooms().empty(); }));
    Command(kRedo);
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Room() && Room()->CopyProperties().GetWalls().GetShowNotches(); }));
    EXPECT_EQ(Current(), beforeSize + 1);
    EXPECT_TRUE(Picture() == pillared) << "the wide wall and its columns again";

    const std::vector<uint32_t> pixels = Picture();
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        land = view->GetItemCount() > 1 ? dynamic_cast<CLandmassItem*>(view->GetItemAt(1)) : nullptr;
        ASSERT_NE(land, nullptr);
        ASSERT_NE(Room(), nullptr);
        EXPECT_EQ(Room()->GetPath()->GetPoints().size(), 6u);
        EXPECT_TRUE(Picture() == pixels) << "the same pixels";
    }
}

}  // namespace
