// A new user bridges a river with real pointer input: a new map with a
// landmass and a river across it, the Bridge Tool picked on the palette,
// both banks clicked and the drawing finished make a brown deck with planks,
// railings and posts over the water; a second bridge drawn on from its end
// with Merge on becomes a branch of the first; Undo takes the branch back;
// both file forms give the same bridge and pixels back.
#include <gtest/gtest.h>

#include "items/bridge/BridgeItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/QLMView.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

int Red(Gdiplus::ARGB c) { return int(c >> 16 & 0xFF); }
int Green(Gdiplus::ARGB c) { return int(c >> 8 & 0xFF); }
int Blue(Gdiplus::ARGB c) { return int(c & 0xFF); }

bool Near(Gdiplus::ARGB c, uint32_t rgb, int tolerance)
{
    return std::abs(Red(c) - Red(rgb)) <= tolerance && std::abs(Green(c) - Green(rgb)) <= tolerance &&
           std::abs(Blue(c) - Blue(rgb)) <= tolerance;
}

class BridgeFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    std::vector<CItem*> Bridges() { return ChildrenOfType(ItemType::Bridge); }
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    using FirstUse::At;
};

TEST_F(BridgeFirstUse, ABridgeOverARiverIsBranchedUndoneAndKeptInBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    // A river from inland to the south coast, running down x = 0.
    PickTool(wxS("River Tool"));
    ClickMap(At(0, -100));
    const double south = 90 * M_PI / 180;
    ClickMap(CUtilities::GetNearestPathPoint(
        land->GetPath(), At(float(200 * std::cos(south)), float(200 * std::sin(south)))));
    ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::River).size() == 1; }));
    const std::vector<Gdiplus::ARGB> bare = Picture();

    CToolSettings* tool = frame->GetToolSettings(TOOL_BRIDGE);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->PenType, CToolSettings::kPenLine) << "by default";
    EXPECT_TRUE(tool->Merge) << "by default";
    PickTool(wxS("Bridge Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_BRIDGE);

    // Both banks clicked, the drawing finished.
    const PointF west = At(-80, 40), east = At(80, 40);
    const int before = Step();
    ClickMap(west);
    ClickMap(east);
    RightClickMap(east);
    ASSERT_TRUE(PumpUntil([&] { return Bridges().size() == 1; }));
    EXPECT_EQ(Step(), before + 1);
    CItem* bridge = Bridges().front();
    const std::vector<PointF> drawn = bridge->GetPath()->GetPoints();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[1].X, east.X, Reach());
    EXPECT_EQ(bridge->GetBranchSizes(), std::vector<int>{50});

    // A brown deck with black planks over the water, railings along both
    // edges and brown posts at the corners.
    const std::vector<Gdiplus::ARGB> shown = Picture();
    int deck = 0, planks = 0, changed = 0;
    for (float dx = -60; dx <= 60; dx += 1) {
        const Gdiplus::ARGB p = At(shown, At(dx, 40));
        deck += Near(p, 0x513619, 30);
        planks += Red(p) < 40 && Green(p) < 40 && Blue(p) < 40;
        changed += p != At(bare, At(dx, 40));
    }
    EXPECT_GE(deck, 40) << "brown between the planks";
    EXPECT_GE(planks, 8) << "planks every 12.5 units";
    EXPECT_EQ(changed, 121) << "the deck covers the river and the land";
    for (float dx : {-40.f, 0.f, 40.f})
        for (float dy : {40.f - 25, 40.f + 25}) {
            const Gdiplus::ARGB rail = At(shown, At(dx, dy));
            EXPECT_TRUE(Red(rail) < 40 && Green(rail) < 40 && Blue(rail) < 40) << dx << " " << dy;
        }
    EXPECT_TRUE(Near(At(shown, At(-80, 40 - 25 - 2)), 0x855829, 30)) << std::hex << At(shown, At(-80, 13));
    EXPECT_TRUE(Near(At(shown, At(80, 40 + 25 + 2)), 0x855829, 30));
    EXPECT_EQ(At(shown, At(-86, 40)), At(bare, At(-86, 40))) << "no railing across its end";

    // A second bridge from its end with Merge on: a branch of the first.
    const PointF down = At(78, 120);
    ClickMap(At(78, 40));
    ClickMap(down);
    RightClickMap(down);
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 2; }));
    ASSERT_EQ(Bridges().size(), 1u);
    bridge = Bridges().front();
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(bridge->GetPath()).GetSubpathCount(), 2);
    EXPECT_EQ(bridge->GetBranchSizes(), (std::vector<int>{50, 50}));
    const std::vector<PointF> joined = bridge->GetPath()->GetPoints();
    const std::vector<Gdiplus::ARGB> both = Picture();
    EXPECT_NE(At(both, At(78, 100)), At(shown, At(78, 100)));

    Command(kUndo);
    ASSERT_EQ(Bridges().size(), 1u);
    EXPECT_EQ(Bridges().front()->GetPath()->GetPoints(), drawn);
    EXPECT_TRUE(Picture() == shown);
    Command(kRedo);
    ASSERT_EQ(Bridges().size(), 1u);
    EXPECT_EQ(Bridges().front()->GetPath()->GetPoints(), joined);
    const std::vector<Gdiplus::ARGB> kept = Picture();

    PickTool(wxS("Select Tool (V)"));
    CheckEachReopenedForm([&](int) {
        ASSERT_EQ(Bridges().size(), 1u);
        EXPECT_EQ(Bridges().front()->GetPath()->GetPoints(), joined);
        EXPECT_EQ(Bridges().front()->GetBranchSizes(), (std::vector<int>{50, 50}));
        EXPECT_TRUE(Picture() == kept);
    });
}

}  // namespace
