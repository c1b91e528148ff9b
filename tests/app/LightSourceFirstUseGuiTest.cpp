// A new user lights a landmass with real pointer input: the Light Source
// Tool picked on the palette shows the light under the pointer before the
// click, and a click inside the landmass makes a warm orange glow there; the light selected, an Angle of 60 and a Rotation of
// 90 typed into its panel turn it into a beam pointing down; a corner handle
// dragged outward with the Transform Tool makes it larger; Undo takes each
// step back; both file forms give the same light and pixels back.
#include <gtest/gtest.h>

#include "items/landmass/LandmassItem.h"
#include "items/light/LightSourceItem.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/LightSourcePropPanel.h"
#include "ui/wxComboSlider.h"
#include "view/QLMView.h"

#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

int Red(Gdiplus::ARGB c) { return int(c >> 16 & 0xFF); }
int Blue(Gdiplus::ARGB c) { return int(c & 0xFF); }

class LightFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    CLightSourceItem* Light()
    {
        const std::vector<CItem*> lights = ChildrenOfType(ItemType::LightSource);
        return lights.size() == 1 ? static_cast<CLightSourceItem*>(lights.front()) : nullptr;
    }
    CLightSourceProperties Record() { return Light()->CopyProperties(); }
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    using FirstUse::At;
    // Warmer than the bare land: more red gained than blue.
    static bool Warmer(Gdiplus::ARGB a, Gdiplus::ARGB b)
    {
        return Red(a) - Red(b) > 10 && Red(a) - Red(b) > Blue(a) - Blue(b) + 10;
    }
    bool Warmer(const std::vector<Gdiplus::ARGB>& now, const std::vector<Gdiplus::ARGB>& bare, const PointF& p)
    {
        return Warmer(At(now, p), At(bare, p));
    }
    // What the window shows at a map point now.
    Gdiplus::ARGB Shown(const PointF& p)
    {
        qlmtest::CScreenPixels screen(view->GetCanvas());
        const wxPoint at = CanvasPoint(p);
        return screen.IsValid() ? Argb(screen.At(at.x, at.y)) : 0;
    }
};

TEST_F(LightFirstUse, ALightIsPlacedTurnedIntoABeamResizedUndoneAndKept)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    const std::vector<Gdiplus::ARGB> bare = Picture();

    PickTool(wxS("Light Source Tool (I)"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_LIGHT_SOURCE);
    const int placed = Step();
    const std::vector<PointF> around = {At(0, 0), At(40, 0), At(0, 40), At(-60, -60)};
    std::vector<Gdiplus::ARGB> shownBare;
    for (const PointF& p : around)
        shownBare.push_back(Shown(p));

    // Before the click the light glows under the pointer, placed nowhere
    // yet; it goes with the pointer.
    HoverMap(centre);
    for (size_t i = 0; i < around.size(); ++i)
        EXPECT_TRUE(PumpUntil([&] { return Warmer(Shown(around[i]), shownBare[i]); }))
            << around[i].X << " " << around[i].Y;
    EXPECT_EQ(Light(), nullptr);
    EXPECT_EQ(Step(), placed);
    HoverMap(At(0, 450));
    EXPECT_TRUE(PumpUntil([&] { return Shown(centre) == shownBare[0]; })) << "erased where it stood";
    EXPECT_EQ(Step(), placed);

    ClickMap(centre);
    ASSERT_TRUE(PumpUntil([&] { return Light() != nullptr; }));
    EXPECT_EQ(Step(), placed + 1);
    EXPECT_NEAR(Light()->GetLightPosition().X, centre.X, Reach());
    const std::vector<Gdiplus::ARGB> glow = Picture();
    for (const PointF& p : around)
        EXPECT_TRUE(Warmer(glow, bare, p)) << p.X << " " << p.Y;

    // Selected, then a beam of 60 degrees turned to point down.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(centre);
    ASSERT_TRUE(PumpUntil([&] { return Light() && Light()->IsSelected(); }));
    auto* panel =
        dynamic_cast<CLightSourcePropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::LightSource)));
    ASSERT_NE(panel, nullptr);
    TypeInto(panel->GetNumberField(CLightSourcePropPanel::ID_ANGLE), "60");
    ASSERT_TRUE(PumpUntil([&] { return Record().GetAngle() == 60.0; }));
    TypeInto(panel->GetNumberField(CLightSourcePropPanel::ID_ROTATION), "90");
    ASSERT_TRUE(PumpUntil([&] { return Record().GetRotation() == 90.0; }));
    const int turned = Step();
    // Nothing selected, so that the picture shows the light alone.
    ClickMap(At(0, 450));
    ASSERT_TRUE(PumpUntil([&] { return !Light()->IsSelected(); }));
    const std::vector<Gdiplus::ARGB> beam = Picture();
    EXPECT_TRUE(Warmer(beam, bare, At(0, 80))) << "below the light";
    EXPECT_FALSE(Warmer(beam, bare, At(0, -80))) << "above it";
    EXPECT_FALSE(Warmer(beam, bare, At(80, 0)));

    // A corner handle dragged outward: the light grows.
    PickTool(wxS("Transform Tool (T)"));
    ClickMap(centre);
    ASSERT_TRUE(PumpUntil([&] { return Light()->IsSelected(); }));
    const Gdiplus::RectF box = Light()->GetSelectionBox().GetBounds(Light()->GetAngle());
    const PointF corner(box.X + box.Width, box.Y + box.Height);
    const PointF inside(corner.X - 2, corner.Y - 2);
    DragMap(inside, PointF(inside.X + 40, inside.Y + 40));
    ASSERT_TRUE(PumpUntil([&] { return Record().GetRadius() > 250.0; }));
    EXPECT_EQ(Step(), turned + 1);
    EXPECT_NEAR(Light()->GetLightPosition().X, centre.X, Reach()) << "the centre stays";

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Light() && Record().GetRadius() == 250.0; }));
    EXPECT_EQ(Record().GetRotation(), 90.0);
    // The panel's edits one after another may share a step.
    int undone = 1;
    while (undone < 4 && Light() && !(Record().GetAngle() == 360.0 && Record().GetRotation() == 0.0)) {
        Command(kUndo);
        ++undone;
        qlmtest::Flush();
    }
    ASSERT_TRUE(Light() && Record().GetAngle() == 360.0 && Record().GetRotation() == 0.0);
    Command(kUndo);
    ++undone;
    ASSERT_TRUE(PumpUntil([&] { return Light() == nullptr; })) << "the placement undone";
    for (int i = 0; i < undone; ++i)
        Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Light() && Record().GetRadius() > 250.0; }));
    const CLightSourceProperties kept = Record();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(At(0, 450));
    const std::vector<Gdiplus::ARGB> shown = Picture();

    CheckEachReopenedForm([&](int) {
        ASSERT_NE(Light(), nullptr);
        EXPECT_EQ(Record().GetAngle(), kept.GetAngle());
        EXPECT_EQ(Record().GetRotation(), kept.GetRotation());
        EXPECT_NEAR(Record().GetRadius(), kept.GetRadius(), 0.01);
        EXPECT_TRUE(Picture() == shown);
    });
}

// A light in a room: the Select Tool's click on the lit floor away from the
// light picks the room, a click at the light's centre the light; the
// Transform Tool's drag on the lit floor moves the room with its light.
TEST_F(LightFirstUse, OnALitFloorAClickPicksTheRoomAndTheLightOnlyAtItsCentre)
{
    CLandmassItem* land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);
    PickTool(wxS("Closed Area Tool"));
    DragMap(At(-200, -120), At(200, 120));
    CItem* room = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<CItem*> rooms = ChildrenOfType(ItemType::ClosedArea);
        room = rooms.size() == 1 ? rooms.front() : nullptr;
        return room != nullptr;
    }));
    const std::vector<CItem*>* held = CParentItem::AsParent(room)->GetChildrenOfType(int(ItemType::LightSource));
    ASSERT_NE(held, nullptr);
    auto light = [&] { return held->size() == 1 ? static_cast<CLightSourceItem*>(held->front()) : nullptr; };
    PickTool(wxS("Light Source Tool (I)"));
    ClickMap(centre);
    ASSERT_TRUE(PumpUntil([&] { return light() != nullptr; })) << "the room holds the light";
    const double radius = light()->CopyProperties().GetRadius();
    // On the floor, well within the light's radius and outside its core.
    const PointF floor = At(float(radius * 0.5), 0);
    ASSERT_LT(radius * 0.5, 190.0);

    PickTool(wxS("Select Tool (V)"));
    ClickMap(floor);
    ASSERT_TRUE(PumpUntil([&] { return room->IsSelected() || light()->IsSelected(); }));
    EXPECT_TRUE(room->IsSelected()) << "the room is picked on its lit floor";
    EXPECT_FALSE(light()->IsSelected());
    ClickMap(At(0, 450));
    ASSERT_TRUE(PumpUntil([&] { return !room->IsSelected(); }));
    ClickMap(centre);
    ASSERT_TRUE(PumpUntil([&] { return light()->IsSelected(); })) << "the light is picked at its centre";
    ClickMap(At(0, 450));
    ASSERT_TRUE(PumpUntil([&] { return !light()->IsSelected(); }));

    PickTool(wxS("Transform Tool (T)"));
    const Gdiplus::RectF before = room->GetBounds(false);
    const int steps = Step();
    DragMap(floor, At(float(radius * 0.5) + 40, 30));
    ASSERT_TRUE(PumpUntil([&] { return Step() == steps + 1; }));
    const Gdiplus::RectF after = room->GetBounds(false);
    EXPECT_NEAR(after.X - before.X, 40, Reach()) << "the room moved";
    EXPECT_NEAR(after.Y - before.Y, 30, Reach());
    ASSERT_NE(light(), nullptr);
    EXPECT_NEAR(light()->GetLightPosition().X, centre.X + 40, Reach()) << "the light went with its room";
    EXPECT_EQ(held->size(), 1u);
}

}  // namespace
