// Wall towers as a new user places them, with real input through the
// program's frame: a city wall drawn with its tool; the Wall Tower Tool
// from the palette shows the tower on the wall under the pointer and a
// click stands it there; a click beside the wall is refused with a word; a
// point of the wall dragged with the Edit Shape tool takes it along; Undo
// and Redo step through it all, and the map saved in both forms opens with
// the same towers and pixels.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/citywall/CityWallItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/walltower/WallTowerItem.h"
#include "records/ToolId.h"

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kNoEntryCursor = 19;
constexpr int kDeselectAll = 8029;

class WallTowerFirstUse : public FirstUse {
protected:
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    int Step() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    // The towers of every city wall of the map.
    std::vector<CItem*> Towers()
    {
        std::vector<CItem*> towers;
        for (CItem* wall : ChildrenOfType(ItemType::CityWall))
            if (std::vector<CItem*>* list = CParentItem::AsParent(wall)->GetChildrenOfType(int(ItemType::WallTower)))
                towers.insert(towers.end(), list->begin(), list->end());
        return towers;
    }
    CWallTowerItem* OnlyTower()
    {
        const std::vector<CItem*> towers = Towers();
        return towers.size() == 1 ? dynamic_cast<CWallTowerItem*>(towers.front()) : nullptr;
    }
};

TEST_F(WallTowerFirstUse, ATowerIsPlacedSlidFollowsItsWallAndIsKept)
{
    ASSERT_NE(DrawPentagon(300), nullptr);
    view->Commands().Zoom().ZoomAboutPoint(centre, 1.0);
    unitsPerPixel = 1;
    qlmtest::Settle();

    // A straight city wall, drawn left to right.
    PickTool(wxS("City Wall Tool"));
    ClickMap(At(-150, 0));
    ClickMap(At(150, 0));
    RightClickMap(At(150, 0));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::CityWall).size() == 1; }));

    // Over the wall the tower shows where it would stand: its edge crosses
    // the wall's grey band on either side of it.
    PickTool(wxS("Wall Tower Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_WALL_TOWER);
    HoverMap(At(-50, 60));
    EXPECT_EQ(view->GetViewContext().CursorId, kNoEntryCursor);
    HoverMap(At(-50, 10));
    EXPECT_NE(view->GetViewContext().CursorId, kNoEntryCursor);
    EXPECT_EQ(ShownAt(At(-75, 0), 0xFF828282u), 0xFF828282u) << "the preview's edge across the band";

    const int beforeTower = Step();
    ClickMap(At(-50, 10));
    ASSERT_TRUE(PumpUntil([&] { return OnlyTower() != nullptr; }));
    EXPECT_EQ(Step(), beforeTower + 1);
    CWallTowerItem* tower = OnlyTower();
    EXPECT_NEAR(tower->GetPosition().X, centre.X - 50, Reach());
    EXPECT_NEAR(tower->GetPosition().Y, centre.Y, 0.01);
    EXPECT_DOUBLE_EQ(tower->GetRotation(), 180);

    // Beside the wall: the message, and no tower.
    std::vector<wxString> messages;
    {
        qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
        ClickMap(At(60, 90));
        qlmtest::Settle();
    }
    EXPECT_EQ(messages, std::vector<wxString>{wxS("This item can only be placed on a city wall item.")});
    EXPECT_EQ(Towers().size(), 1u);
    EXPECT_EQ(Step(), beforeTower + 1);

    // A click on the tower selects it; the Transform tool slides it along
    // its wall, one step.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(At(-50, 0));
    ASSERT_TRUE(PumpUntil([&] { return tower->IsSelected(); }));
    EXPECT_FALSE(ChildrenOfType(ItemType::CityWall)[0]->CItem::IsSelected());
    PickTool(wxS("Transform Tool (T)"));
    const int beforeSlide = Step();
    DragMap(At(-50, 0), At(10, 6));
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeSlide + 1; }));
    tower = OnlyTower();
    ASSERT_NE(tower, nullptr);
    EXPECT_NEAR(tower->GetPosition().X, centre.X + 10, 2 * Reach());
    EXPECT_NEAR(tower->GetPosition().Y, centre.Y, 0.01) << "still on the wall";

    // The wall's right end dragged down: the tower stands on the wall's new
    // line, turned with it.
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    ClickMap(At(120, 0));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::CityWall)[0]->IsSelected(); }));
    PickEditShapeToMovePoints();
    const int beforeEdit = Step();
    DragMap(At(150, 0), At(150, 95));
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeEdit + 1; }));
    tower = OnlyTower();
    ASSERT_NE(tower, nullptr);
    const PointF on = tower->GetPosition();
    EXPECT_NEAR(on.X, centre.X + 10, 40);
    EXPECT_NEAR(on.Y - centre.Y, (on.X - (centre.X - 150)) * 95 / 300, 2 * Reach());
    EXPECT_GT(tower->GetRotation(), 180);

    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const std::vector<uint32_t> pixels = MapPicture();
    const PointF kept = tower->GetPosition();

    // Undo takes the edit, the slide and the tower back; Redo makes them
    // again.
    for (int i = 0; i < 3; ++i)
        Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Towers().empty(); }));
    for (int i = 0; i < 3; ++i)
        Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return OnlyTower() != nullptr; }));
    EXPECT_TRUE(OnlyTower()->GetPosition().Equals(kept));

    CheckEachReopenedForm([&](int) {
        CWallTowerItem* reopened = OnlyTower();
        ASSERT_NE(reopened, nullptr);
        EXPECT_TRUE(reopened->GetPosition().Equals(kept));
        EXPECT_TRUE(MapPicture() == pixels) << "the same pixels";
    });
}

}  // namespace
