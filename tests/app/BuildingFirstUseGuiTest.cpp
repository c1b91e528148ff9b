// Buildings as a new user draws them, with real input through the program's
// frame: a new map and a landmass, the Building Tool from the palette, a
// dragged box gives a brown gabled building with its ridge and its slope
// away from the light shaded; "Courtyard" in the tool's bar drags a block
// with its hole, "Intersect" with Rotate a turned wing. Undo and redo step
// through them, a flip keeps the outline clockwise from its top-left
// corner, and the map saved in both forms opens again with the same
// outlines, shapes, rotate flags and pixels.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/building/BuildingItem.h"
#include "items/landmass/LandmassItem.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/toolbars/BuildingToolbar.h"

#include <algorithm>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kFlipHorizontal = 8035;
constexpr Gdiplus::ARGB kBuildingFill = 0xFF6E4414;

struct BuildingState {
    std::vector<PointF> outline;
    int shape;
    bool rotated;
    bool operator==(const BuildingState&) const = default;
};

bool IsDark(Gdiplus::ARGB c)
{
    return ((c >> 16) & 0xFF) < 60 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60;
}

class BuildingFirstUse : public FirstUse {
protected:
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    std::vector<CBuildingItem*> Buildings() const
    {
        std::vector<CBuildingItem*> out;
        if (std::vector<CItem*>* items = land ? land->GetChildrenOfType(int(ItemType::Building)) : nullptr)
            for (CItem* item : *items)
                out.push_back(static_cast<CBuildingItem*>(item));
        return out;
    }
    std::vector<BuildingState> State() const
    {
        std::vector<BuildingState> out;
        for (CBuildingItem* b : Buildings())
            out.push_back({b->GetPath()->GetPoints(), b->GetShapeType(), b->GetBuildingRotate()});
        return out;
    }
    int Step() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    static RectF Box(CItem* item)
    {
        RectF box;
        item->GetPath()->GetBounds(&box);
        return box;
    }
    CLandmassItem* land = nullptr;
};

TEST_F(BuildingFirstUse, BuildingsAreDrawnInTheirShapesFlippedUndoneAndSavedAsTheyShow)
{
    land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);
    PickTool(wxS("Building Tool"));
    auto* bar = dynamic_cast<CBuildingToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);

    // A dragged box: a gabled rectangle lit from the top left.
    const int before = Step();
    DragMap(At(-80, -150), At(120, -90));
    ASSERT_TRUE(PumpUntil([&] { return Buildings().size() == 1; }));
    EXPECT_EQ(Step(), before + 1);
    CBuildingItem* house = Buildings()[0];
    EXPECT_EQ(house->GetShapeType(), CBuildingItem::kRectangle);
    const RectF h = Box(house);
    EXPECT_NEAR(h.Width, 200, 2 * Reach());
    EXPECT_NEAR(h.Height, 60, 2 * Reach());
    const float ridge = h.Y + h.Height / 2;
    const float mid = h.X + h.Width / 2;
    EXPECT_EQ(MapPixelAt(PointF(mid, h.Y + 12)), kBuildingFill) << "the slope towards the light";
    const Gdiplus::ARGB shaded = MapPixelAt(PointF(mid, h.GetBottom() - 12));
    EXPECT_NE(shaded, kBuildingFill);
    EXPECT_LT((shaded >> 16) & 0xFF, (kBuildingFill >> 16) & 0xFF) << "the slope away from it darker";
    EXPECT_TRUE(IsDark(MapPixelAt(PointF(mid, ridge)))) << "the black ridge";

    // Courtyard: a block with its hole, the land showing through.
    PressToggle(bar, CBuildingToolbar::ID_COURTYARD);
    DragMap(At(-130, -60), At(150, 200));
    ASSERT_TRUE(PumpUntil([&] { return Buildings().size() == 2; }));
    CBuildingItem* yard = Buildings()[1];
    EXPECT_EQ(yard->GetShapeType(), CBuildingItem::kCourtyard);
    const RectF y = Box(yard);
    const PointF hole(y.X + y.Width / 2, y.Y + y.Height / 2);
    EXPECT_EQ(MapPixelAt(hole), kLandFill) << "the hole";
    EXPECT_NE(MapPixelAt(PointF(y.X + 30, hole.Y)), kLandFill) << "the wing";

    // Intersect turned with Rotate: the point at the top.
    PressToggle(bar, CBuildingToolbar::ID_INTERSECT);
    PressToggle(bar, CBuildingToolbar::ID_ROTATE);
    DragMap(At(-190, -30), At(-150, 90));
    ASSERT_TRUE(PumpUntil([&] { return Buildings().size() == 3; }));
    CBuildingItem* wing = Buildings()[2];
    EXPECT_EQ(wing->GetShapeType(), CBuildingItem::kIntersect);
    EXPECT_TRUE(wing->GetBuildingRotate());
    const RectF w = Box(wing);
    EXPECT_NEAR(wing->GetPath()->GetPoints()[0].Y, w.Y, 0.5) << "the point first, at the top";
    EXPECT_NE(MapPixelAt(PointF(w.X + w.Width / 2, w.Y + w.Height / 2)), kLandFill);

    // Undo takes the last building away, redo brings it back.
    const std::vector<BuildingState> drawn = State();
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Buildings().size() == 2; }));
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Buildings().size() == 3; }));
    EXPECT_EQ(State(), drawn);

    // The gabled house flipped: still clockwise from its top-left corner,
    // still shaded on the side away from the light.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(PointF(mid, h.Y + 12));
    ASSERT_TRUE(PumpUntil([&] { return Buildings()[0]->IsSelected(); }));
    const int selected = Step();
    Command(kFlipHorizontal);
    ASSERT_TRUE(PumpUntil([&] { return Step() == selected + 1; }));
    const std::vector<PointF> flipped = Buildings()[0]->GetPath()->GetPoints();
    ASSERT_EQ(flipped.size(), 5u);
    EXPECT_NEAR(flipped[0].X, h.X, 1) << "from the top left";
    EXPECT_NEAR(flipped[0].Y, h.Y, 1);
    EXPECT_GT(flipped[1].X, flipped[0].X + 100) << "then along the top";
    EXPECT_EQ(MapPixelAt(PointF(mid, h.Y + 12)), kBuildingFill);
    EXPECT_EQ(MapPixelAt(PointF(mid, h.GetBottom() - 12)), shaded);

    const std::vector<BuildingState> made = State();
    const std::vector<uint32_t> pixels = MapPicture();
    CheckEachReopenedForm([&](int index) {
        land = dynamic_cast<CLandmassItem*>(view->GetItemAt(index));
        ASSERT_NE(land, nullptr);
        EXPECT_EQ(State(), made);
        EXPECT_TRUE(MapPicture() == pixels) << "the same pixels";
    });
}

}  // namespace
