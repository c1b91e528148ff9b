// Rooms as a new user draws them, with real input through the program's
// frame: a new map begun on the "Dungeon" page, the Closed Area Tool from the
// palette (its bar opens on Rectangle Draw), a drag gives a grey room with a
// darker walled, shaded edge. Undo takes it away and redo brings it back; the
// map saved in both forms opens again with the same room and pixels.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/base/ParentItem.h"
#include "records/ToolId.h"
#include "ui/NewMapDlg.h"

#include <wx/notebook.h>

#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

class ClosedAreaFirstUse : public FirstUse {
protected:
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    // The map's rooms, at the top or inside another item.
    std::vector<CItem*> Rooms() const
    {
        std::vector<CItem*> rooms;
        for (int i = 0; i < view->GetItemCount(); ++i) {
            CItem* item = view->GetItemAt(i);
            if (item->GetType() == int(ItemType::ClosedArea))
                rooms.push_back(item);
            else if (CParentItem* parent = CParentItem::AsParent(item))
                if (std::vector<CItem*>* list = parent->GetChildrenOfType(int(ItemType::ClosedArea)))
                    rooms.insert(rooms.end(), list->begin(), list->end());
        }
        return rooms;
    }
    int Step() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    std::vector<Gdiplus::ARGB> Picture()
    {
        qlmtest::Flush();
        return Pixels(view->RenderMapArea(wxRect(view->GetMapSettings().Size)).get());
    }
    Gdiplus::ARGB PixelAt(const PointF& p)
    {
        const std::unique_ptr<Gdiplus::Bitmap> map = view->RenderMapArea(wxRect(view->GetMapSettings().Size));
        return qlmtest::PixelAt(*map, int(p.X), int(p.Y));
    }
    static int Brightness(Gdiplus::ARGB c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); }
};

TEST_F(ClosedAreaFirstUse, ARoomIsDraggedUndoneAndKeptInBothFileForms)
{
    {
        qlmtest::UserHook user(wxID_OK, [](wxDialog* dialog) {
            if (auto* book = dynamic_cast<wxNotebook*>(dialog->FindWindow(CNewMapDlg::ID_NOTEBOOK)))
                book->SetSelection(1);
        });
        NewMap();
    }
    // The middle of the canvas, where the room is dragged.
    const wxRect free = FreeCanvasRect();
    centre = view->DeviceToMap(PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    const std::vector<Gdiplus::ARGB> bare = Picture();
    const Gdiplus::ARGB ground = PixelAt(centre);

    PickTool(wxS("Closed Area Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_CLOSED_AREA);
    const int before = Step();
    DragMap(At(-100, -80), At(100, 80));
    ASSERT_TRUE(PumpUntil([&] { return Rooms().size() == 1; }));
    EXPECT_EQ(Step(), before + 1);
    Gdiplus::RectF box;
    Rooms()[0]->GetPath()->GetBounds(&box);
    EXPECT_NEAR(box.Width, 200, 2 * Reach());
    EXPECT_NEAR(box.Height, 160, 2 * Reach());

    // A grey floor, and a darker band along the room's edge.
    const Gdiplus::ARGB floor = PixelAt(centre);
    EXPECT_NE(floor, ground);
    const int r = int((floor >> 16) & 0xFF), g = int((floor >> 8) & 0xFF), b = int(floor & 0xFF);
    EXPECT_LT(std::abs(r - g) + std::abs(g - b), 20) << std::hex << floor << " is grey";
    EXPECT_LT(Brightness(PixelAt(At(0, -80))), Brightness(floor)) << "the wall band";
    EXPECT_LT(Brightness(PixelAt(At(0, -70))), Brightness(floor)) << "the shade inside the wall";

    const std::vector<Gdiplus::ARGB> made = Picture();
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Rooms().empty(); }));
    EXPECT_TRUE(Picture() == bare) << "undone, the map is as it was";
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Rooms().size() == 1; }));
    EXPECT_TRUE(Picture() == made);

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(Rooms().size(), 1u);
        Gdiplus::RectF kept;
        Rooms()[0]->GetPath()->GetBounds(&kept);
        EXPECT_EQ(kept.X, box.X);
        EXPECT_EQ(kept.Width, box.Width);
        EXPECT_TRUE(Picture() == made) << "the same pixels";
    }
}

}  // namespace
