// A new user sets a door into a wall with real pointer input: a wall drawn
// with the Wall Tool; the Opening Tool picked on the palette shows the
// no-entry cursor away from the wall and places a white door in it with one
// click; the Transform tool slides the door along the wall and cannot pull
// it off; the door opened through the view's properties route swings aside
// and the gap shows; Undo and Redo take the steps back and make them again,
// and both file forms show the same map at 100 %.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"
#include "records/ToolId.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kDeselectAll = 8029;
constexpr int kNoEntryCursor = 19;

class OpeningFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    CWallItem* OnlyWall()
    {
        std::vector<CItem*> walls;
        for (int i = 0; i < view->GetItemCount(); ++i)
            if (CParentItem* parent = CParentItem::AsParent(view->GetItemAt(i)))
                if (std::vector<CItem*>* list = parent->GetChildrenOfType(int(ItemType::Wall)))
                    walls.insert(walls.end(), list->begin(), list->end());
        return walls.size() == 1 ? dynamic_cast<CWallItem*>(walls.front()) : nullptr;
    }
    CDoorWinItem* OnlyDoor()
    {
        CWallItem* wall = OnlyWall();
        return wall && wall->Openings().size() == 1 ? dynamic_cast<CDoorWinItem*>(wall->Openings().front())
                                                    : nullptr;
    }
    void AtFullSize()
    {
        view->ZoomAboutPoint(centre, 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    qlmtest::Rgb PixelAt(const Shot& shot, const PointF& p)
    {
        const wxPoint at = CanvasPoint(p);
        return shot.At(at.x, at.y);
    }
    static bool White(const qlmtest::Rgb& p) { return p.r > 240 && p.g > 240 && p.b > 240; }
    static bool Grey(const qlmtest::Rgb& p)
    {
        return std::abs(p.r - 128) < 10 && std::abs(p.g - 128) < 10 && std::abs(p.b - 128) < 10;
    }
};

TEST_F(OpeningFirstUse, ADoorIsPlacedSlidOpenedUndoneAndKeptInBothFileForms)
{
    CLandmassItem* land = DrawPentagon(250);
    ASSERT_NE(land, nullptr);
    AtFullSize();

    // A straight wall 200 units long.
    PickTool(wxS("Wall Tool"));
    const PointF a(centre.X - 100, centre.Y), b(centre.X + 100, centre.Y);
    ClickMap(a);
    ClickMap(b);
    RightClickMap(b);
    ASSERT_TRUE(PumpUntil([&] { return OnlyWall() != nullptr; }));
    CWallItem* wall = OnlyWall();

    // Away from the wall the opening tool shows no entry; over it, none.
    PickTool(wxS("Opening Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_OPENING);
    HoverMap(PointF(centre.X, centre.Y + 80));
    EXPECT_EQ(view->GetViewContext().CursorId, kNoEntryCursor);
    HoverMap(PointF(centre.X - 40, centre.Y + 2));
    EXPECT_NE(view->GetViewContext().CursorId, kNoEntryCursor);
    const int beforeDoor = Step();
    ClickMap(PointF(centre.X - 40, centre.Y + 2));
    ASSERT_TRUE(PumpUntil([&] { return OnlyDoor() != nullptr; }));
    EXPECT_EQ(Step(), beforeDoor + 1);
    CDoorWinItem* door = OnlyDoor();
    EXPECT_NEAR(door->GetAnchor().X, centre.X - 40, Reach());
    EXPECT_NEAR(door->GetAnchor().Y, centre.Y, 0.01);
    // A click off the wall places nothing.
    ClickMap(PointF(centre.X, centre.Y + 80));
    qlmtest::Settle();
    ASSERT_NE(OnlyDoor(), nullptr);

    // The closed door: a white leaf across the grey band (looked at off the
    // band's centre, where the wall draws a dark line of its own).
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const Shot closed = Take();
    EXPECT_TRUE(White(PixelAt(closed, PointF(centre.X - 40, centre.Y + 3))));
    const qlmtest::Rgb band = PixelAt(closed, PointF(centre.X + 50, centre.Y + 3));
    EXPECT_TRUE(Grey(band)) << band.r << "," << band.g << "," << band.b;

    // Selected and dragged with the Transform tool: it slides along the
    // wall, and a pull away from it leaves it on the wall.
    ClickMap(PointF(centre.X - 40, centre.Y));
    ASSERT_TRUE(PumpUntil([&] { return OnlyDoor() && OnlyDoor()->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    const int beforeDrag = Step();
    DragMap(PointF(centre.X - 40, centre.Y), PointF(centre.X + 10, centre.Y + 40));
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeDrag + 1; }));
    door = OnlyDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_NEAR(door->GetAnchor().X, centre.X + 10, Reach());
    EXPECT_NEAR(door->GetAnchor().Y, centre.Y, 0.01);
    const PointF slid = door->GetAnchor();

    // Opened through the view's properties route: the leaf swings aside
    // and the gap in the wall shows the land.
    CDoorWinProperties record = door->CopyProperties();
    record.SetDoorOpen(true);
    const int beforeOpen = Step();
    view->ApplyOpeningProperties(record, {door->GetId()});
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeOpen + 1; }));
    door = OnlyDoor();
    ASSERT_TRUE(door && door->CopyProperties().GetDoorOpen());
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const Shot opened = Take();
    const qlmtest::Rgb gap = PixelAt(opened, PointF(slid.X, slid.Y + 3));
    EXPECT_FALSE(White(gap));
    EXPECT_FALSE(Grey(gap));

    Command(kUndo);
    EXPECT_FALSE(OnlyDoor()->CopyProperties().GetDoorOpen());
    Command(kUndo);
    EXPECT_NEAR(OnlyDoor()->GetAnchor().X, centre.X - 40, Reach());
    Command(kRedo);
    Command(kRedo);
    door = OnlyDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->CopyProperties().GetDoorOpen());
    EXPECT_EQ(door->GetAnchor().X, slid.X);
    Command(kDeselectAll);
    const Shot kept = Take();
    const wxRect keptArea = view->MapToDeviceRect(DRAW_MAP_AREA, wall->GetBounds(false));

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        AtFullSize();
        CDoorWinItem* reopened = OnlyDoor();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetAnchor().X, slid.X);
        EXPECT_TRUE(reopened->CopyProperties().GetDoorOpen());
        const wxRect there = view->MapToDeviceRect(DRAW_MAP_AREA, OnlyWall()->GetBounds(false));
        const Shot again = Take();
        EXPECT_GT(Matching(kept, again, keptArea, there.GetTopLeft() - keptArea.GetTopLeft()), 0.98);
    }
}

}  // namespace
