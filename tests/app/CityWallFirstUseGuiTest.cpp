// City walls as a new user draws them, with real input through the
// program's frame: a new map and a landmass, the City Wall Tool from the
// palette, four clicks and a right click give a grey battlemented wall; an
// Alt-click starts a branch; with Merge a wall drawn on from a wall's end
// joins it in one undo step; Rectangle Draw drags a square ring of wall. Undo and
// redo step through them, and the map saved in both forms opens again with
// the same widths, paths and pixels.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/citywall/CityWallItem.h"
#include "items/landmass/LandmassItem.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/toolbars/CityWallToolbar.h"

#include <wx/uiaction.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

struct WallState {
    std::vector<PointF> points;
    std::vector<int> widths;
    bool operator==(const WallState&) const = default;
};

class CityWallFirstUse : public FirstUse {
protected:
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    std::vector<CItem*> Walls() const
    {
        std::vector<CItem*>* walls = land ? land->GetChildrenOfType(int(ItemType::CityWall)) : nullptr;
        return walls ? *walls : std::vector<CItem*>();
    }
    std::vector<WallState> State() const
    {
        std::vector<WallState> out;
        for (CItem* wall : Walls())
            out.push_back({wall->GetPath()->GetPoints(), wall->GetBranchSizes()});
        return out;
    }
    int Step() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    void AltClickMap(const PointF& p)
    {
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_ALT);
        qlmtest::Flush();
        ClickMap(p);
        sim.KeyUp(WXK_ALT);
        qlmtest::Flush();
    }
    CLandmassItem* land = nullptr;
};

TEST_F(CityWallFirstUse, WallsAreDrawnJoinedUndoneAndSavedAsTheyShow)
{
    land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);
    PickTool(wxS("City Wall Tool"));
    auto* bar = dynamic_cast<CCityWallToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);

    // Four clicks and a right click.
    const int before = Step();
    for (const PointF& p : {At(-150, -100), At(-50, -100), At(50, -100), At(150, -100)})
        ClickMap(p);
    RightClickMap(At(150, -100));
    ASSERT_TRUE(PumpUntil([&] { return Walls().size() == 1; }));
    EXPECT_EQ(Step(), before + 1);
    EXPECT_EQ(Walls()[0]->GetBranchSizes(), std::vector<int>{50});
    EXPECT_EQ(MapPixelAt(At(0, -100)), 0xFF5A5A5Au) << "the grey band";
    EXPECT_EQ(MapPixelAt(At(0, -125)), 0xFF828282u) << "its edge on the border";

    // A second wall with a branch started by Alt.
    for (const PointF& p : {At(-150, 0), At(0, 0)})
        ClickMap(p);
    AltClickMap(At(-75, 0));
    ClickMap(At(-75, 100));
    RightClickMap(At(-75, 100));
    ASSERT_TRUE(PumpUntil([&] { return Walls().size() == 2; }));
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(Walls()[1]->GetPath()).GetSubpathCount(), 2);
    EXPECT_EQ(Walls()[1]->GetBranchSizes(), std::vector<int>({50, 50}));

    // With Merge (on by default) a wall drawn on from the first's end joins
    // it, in one step.
    const int beforeJoin = Step();
    for (const PointF& p : {At(150, -100), At(150, 50)})
        ClickMap(p);
    RightClickMap(At(150, 50));
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeJoin + 1; }));
    EXPECT_EQ(Walls().size(), 2u) << "joined, not added";
    EXPECT_EQ(Walls()[0]->GetBranchSizes().size(),
              size_t(Gdiplus::GraphicsPathIterator(Walls()[0]->GetPath()).GetSubpathCount()));

    // Rectangle Draw drags a square wall.
    PressToggle(bar, CCityWallToolbar::ID_RECTANGLE_DRAW);
    DragMap(At(40, 80), At(130, 170));
    ASSERT_TRUE(PumpUntil([&] { return Walls().size() == 3; }));
    Gdiplus::RectF square;
    Walls()[2]->GetPath()->GetBounds(&square);
    EXPECT_NEAR(square.Width, square.Height, 2 * Reach()) << square.X << " " << square.Y << " " << square.Width;
    EXPECT_NEAR(square.Width, 90, 2 * Reach());
    EXPECT_EQ(MapPixelAt(At(85, 80)), 0xFF5A5A5Au) << "the band along the square's top";
    EXPECT_EQ(MapPixelAt(At(40, 125)), 0xFF5A5A5Au) << "and along its left side, which closes the ring";

    // Undo takes the last wall away, redo brings it back.
    const std::vector<WallState> made = State();
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Walls().size() == 2; })) << Walls().size() << " walls, step " << Step();
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Walls().size() == 3; }));
    EXPECT_EQ(State(), made);

    const std::vector<uint32_t> pixels = MapPicture();
    CheckEachReopenedForm([&](int index) {
        land = dynamic_cast<CLandmassItem*>(view->GetItemAt(index));
        ASSERT_NE(land, nullptr);
        EXPECT_EQ(State(), made);
        EXPECT_TRUE(MapPicture() == pixels) << "the same pixels";
    });
}

}  // namespace
