// A new user draws a room on a dungeon map with real pointer input: the
// Dungeon page of the New Map dialog, the Closed Area Tool from the
// palette, a rectangle dragged on the canvas; the grey room with its walled
// and shaded edges shows, Undo takes it away, and the map saved in both
// file forms and opened again shows the same room.
#include <gtest/gtest.h>

#include "items/closedarea/RoomItem.h"
#include "ui/NewMapDlg.h"

#include <wx/choice.h>
#include <wx/notebook.h>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

constexpr Gdiplus::ARGB kFloor = 0xFFC0C0C0;

class ClosedAreaFirstUse : public FirstUse {
protected:
    std::vector<CItem*>& Rooms()
    {
        return *CParentItem::AsParent(view->GetItemAt(0))->GetChildrenOfType(int(ItemType::ClosedArea));
    }
    // The pointer pressed at a map point, moved in steps to another and
    // released there, as a drag gives it.
    void DragMap(const PointF& from, const PointF& to)
    {
        HoverMap(from);
        wxUIActionSimulator sim;
        sim.MouseDown();
        qlmtest::Flush();
        CMapWindow* canvas = view->GetCanvas();
        for (int k = 1; k <= 8; ++k) {
            const PointF p(from.X + (to.X - from.X) * k / 8, from.Y + (to.Y - from.Y) * k / 8);
            sim.MouseMove(canvas->ClientToScreen(CanvasPoint(p)));
            qlmtest::Flush();
        }
        sim.MouseUp();
        qlmtest::Flush();
    }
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

TEST_F(ClosedAreaFirstUse, ARoomDraggedOnADungeonMapShowsUndoesAndSurvivesTheFiles)
{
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
    ASSERT_NE(view, nullptr);
    const wxRect free = FreeCanvasRect();
    const PointF middle =
        view->DeviceToMap(PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    const PointF corner(middle.X - 200, middle.Y - 150);
    const PointF opposite(middle.X + 200, middle.Y + 150);
    const int before = view->GetMapDocument()->GetUndoHistory().GetNewest();

    PickTool(wxS("Closed Area Tool"));
    DragMap(corner, opposite);
    ASSERT_TRUE(PumpUntil([&] { return Rooms().size() == 1; }));
    auto* room = ItemCast<CRoomItem>(Rooms().front());
    RectF outline;
    room->GetPath()->GetBounds(&outline);
    EXPECT_NEAR(outline.X, corner.X, Reach());
    EXPECT_NEAR(outline.Width, opposite.X - corner.X, 2 * Reach());
    EXPECT_EQ(view->GetMapDocument()->GetUndoHistory().GetNewest(), before + 1);

    // The grey floor, the darker wall on the edge, the inner shadow.
    EXPECT_TRUE(FloorShownAt(middle));
    EXPECT_TRUE(DarkerThanFloorAt(PointF(corner.X, middle.Y)));
    EXPECT_TRUE(DarkerThanFloorAt(PointF(corner.X + 12, middle.Y)));

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Rooms().empty(); }));
    EXPECT_NE(ShownAt(middle, kFloor), kFloor);
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Rooms().size() == 1; }));
    const LandmassRecord drawn = Record(*Rooms().front());

    CheckEachReopenedForm([&](int) {
        ASSERT_EQ(Rooms().size(), 1u);
        const LandmassRecord read = Record(*Rooms().front());
        EXPECT_EQ(read.points, drawn.points);
        EXPECT_TRUE(*static_cast<CRoomProperties*>(read.properties.get()) ==
                    *static_cast<CRoomProperties*>(drawn.properties.get()));
        EXPECT_TRUE(FloorShownAt(middle));
        EXPECT_TRUE(DarkerThanFloorAt(PointF(corner.X, middle.Y)));
    });
}

}  // namespace
