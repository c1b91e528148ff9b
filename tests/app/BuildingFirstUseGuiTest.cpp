// Buildings as a new user draws them, with real input through the program's
// frame: a new map and a landmass, the Building Tool from the palette, a
// dragged box gives a brown gabled building with its ridge and its slope
// away from the light shaded; "Courtyard" in the tool's bar drags a block
// with its hole, "Intersect" with Rotate a turned wing. Undo and redo step
// through them, a flip keeps the outline clockwise from its top-left
// corner, and the map saved in both forms opens again with the same
// outlines, shapes, rotate flags and pixels. In the properties pane a
// selected building takes a Mansard roof with its inner top textured, a
// courtyard offers its own roof styles and its wing depth, and a red fill
// shows on screen, each selection's edits one step undone.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/building/BuildingItem.h"
#include "items/landmass/LandmassItem.h"
#include "ui/MainFrameEvents.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/BuildingPropPanel.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"
#include "ui/toolbars/BuildingToolbar.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/statbox.h>

#include <algorithm>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"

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
    // A control of the panel used as the toolkit reports it.
    static void Send(wxWindow* control, wxEventType type, int value)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetInt(value);
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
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

// A courtyard dragged smaller than its wings keeps the box drawn, its wings
// narrowed so that its court stays open, not roofed over; the next one has
// the tool's wings again.
TEST_F(BuildingFirstUse, ASmallCourtyardKeepsTheBoxDrawnWithItsCourtOpen)
{
    land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);
    PickTool(wxS("Building Tool"));
    auto* bar = dynamic_cast<CBuildingToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    PressToggle(bar, CBuildingToolbar::ID_COURTYARD);
    DragMap(At(-130, -60), At(150, 200));
    ASSERT_TRUE(PumpUntil([&] { return Buildings().size() == 1; }));
    const auto wing = [](CBuildingItem* b) { return dynamic_cast<CBuildingProperties&>(*b->GetProperties()).GetSize(); };
    const int asked = wing(Buildings()[0]);
    ASSERT_GT(asked, 6);

    // A box of about one and a half wings by two.
    const float w = 1.5f * float(asked), h = 2.0f * float(asked);
    const int before = Step();
    DragMap(At(-200, 100), At(-200 + w, 100 + h));
    ASSERT_TRUE(PumpUntil([&] { return Buildings().size() == 2; }));
    EXPECT_EQ(Step(), before + 1);
    CBuildingItem* yard = Buildings()[1];
    const RectF y = Box(yard);
    EXPECT_NEAR(y.Width, w, 2 * Reach()) << "the box grew";
    EXPECT_NEAR(y.Height, h, 2 * Reach()) << "the box grew";
    const int narrowed = wing(yard);
    EXPECT_GT(narrowed, 0);
    EXPECT_LE(narrowed, y.Width / 3 + 1);
    EXPECT_EQ(MapPixelAt(PointF(y.X + y.Width / 2, y.Y + y.Height / 2)), kLandFill) << "the court roofed over";
    EXPECT_NE(MapPixelAt(PointF(y.X + narrowed / 2.0f, y.Y + y.Height / 2)), kLandFill) << "the wing";
    ASSERT_LT(narrowed, asked);

    // The next courtyard of the first one's box has the wings the tool asks
    // for, not the small one's.
    DragMap(At(-130, -60), At(150, 200));
    ASSERT_TRUE(PumpUntil([&] { return Buildings().size() == 3; }));
    EXPECT_EQ(wing(Buildings()[2]), asked);
}

TEST_F(BuildingFirstUse, ThePanelSetsTheRoofTheCourtyardsDepthAndTheFillEachOneStep)
{
    land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);
    PickTool(wxS("Building Tool"));
    auto* bar = dynamic_cast<CBuildingToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    DragMap(At(-80, -150), At(120, -90));
    PressToggle(bar, CBuildingToolbar::ID_COURTYARD);
    DragMap(At(-130, -60), At(150, 200));
    ASSERT_TRUE(PumpUntil([&] { return Buildings().size() == 2; }));
    CBuildingItem* house = Buildings()[0];
    CBuildingItem* yard = Buildings()[1];
    const RectF h = Box(house);
    const PointF slope(h.X + h.Width / 2, h.Y + 12);

    // The house selected: the panel offers every roof style of a rectangle.
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(slope);
    ASSERT_TRUE(PumpUntil([&] { return house->IsSelected(); }));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Building Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CBuildingPropPanel*>(pane->GetPanel(int(ItemType::Building)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetRoofStyle()->GetCount(), 4u);
    EXPECT_FALSE(panel->GetSizeLabel()->IsShown()) << "no wing depth for a rectangle";

    // Mansard, the texture switched on, its inner top shown and coloured:
    // edits of one selection in a row make one step.
    const std::vector<uint32_t> gabled = MapPicture();
    int step = Step();
    panel->GetRoofStyle()->SetSelection(3);
    Send(panel->GetRoofStyle(), wxEVT_CHOICE, 3);
    ASSERT_TRUE(PumpUntil([&] { return house->CopyProperties().GetRoof().GetType() == CBuildingItem::kMansard; }));
    EXPECT_EQ(Step(), step + 1);
    EXPECT_TRUE(panel->GetInnerBox()->IsShown());
    wxCollapsibleSleak* texture = panel->GetSection(CBuildingPropPanel::Texture);
    texture->SetCheckState(wxCollapsibleSleak::CHECK_CHECKED);
    Send(texture, wxEVT_BUTTON, 0);
    ASSERT_TRUE(PumpUntil([&] { return house->CopyProperties().GetOuterTexture().GetShow(); }));
    ASSERT_TRUE(panel->GetInnerShow()->IsEnabled());
    panel->GetInnerShow()->Set3StateValue(wxCHK_CHECKED);
    Send(panel->GetInnerShow(), wxEVT_CHECKBOX, 1);
    ASSERT_TRUE(PumpUntil([&] { return house->CopyProperties().GetInnerTexture().GetShow(); }));
    // The inner top's colour (the new user's map has no textures of its
    // own yet).
    auto* innerColour = panel->GetColourButton(CBuildingPropPanel::ID_INNER_COLOR);
    innerColour->SetColour(*wxBLUE);
    wxColourPickerEvent blue(innerColour, innerColour->GetId(), *wxBLUE);
    innerColour->GetEventHandler()->ProcessEvent(blue);
    ASSERT_TRUE(PumpUntil([&] { return house->CopyProperties().GetInnerTexture().GetColor() == 0xFF0000FFu; }));
    EXPECT_EQ(Step(), step + 1);
    const CBuildingProperties mansard = house->CopyProperties();
    EXPECT_TRUE(MapPicture() != gabled) << "the roof redrawn";
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Step() == step; }));
    EXPECT_NE(house->CopyProperties().GetRoof().GetType(), CBuildingItem::kMansard);
    EXPECT_FALSE(house->CopyProperties().GetInnerTexture().GetShow());
    EXPECT_TRUE(MapPicture() == gabled);
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return Step() == step + 1; }));
    EXPECT_TRUE(house->CopyProperties() == mansard);

    // The courtyard: its own roof styles and its wing depth.
    const RectF y = Box(yard);
    ClickMap(PointF(y.X + 20, y.Y + y.Height / 2));
    ASSERT_TRUE(PumpUntil([&] { return yard->IsSelected() && !house->IsSelected(); }));
    ASSERT_TRUE(PumpUntil([&] { return panel->GetRoofStyle()->GetCount() == 3; }));
    EXPECT_EQ(panel->GetRoofStyle()->GetString(1), wxS("Simple Hip"));
    wxComboSlider* depth = panel->GetNumberField(CBuildingPropPanel::ID_SIZE);
    ASSERT_TRUE(depth->IsShown());
    const std::vector<uint32_t> deep = MapPicture();
    step = Step();
    depth->SetValue(wxS("60"));
    qlmtest::LeaveField(depth);
    ASSERT_TRUE(PumpUntil([&] { return yard->CopyProperties().GetSize() == 60; }));
    EXPECT_EQ(Step(), step + 1);
    EXPECT_TRUE(MapPicture() != deep) << "the hole redrawn";
    EXPECT_EQ(MapPixelAt(PointF(y.X + y.Width / 2, y.Y + y.Height / 2)), kLandFill) << "still a hole";

    // A red fill on the courtyard's lit slope, and one undo brings the
    // brown back (with the depth: the edits of one selection).
    const PointF lit(y.X + y.Width / 2, y.Y + 8);
    EXPECT_EQ(MapPixelAt(lit), kBuildingFill);
    auto* fill = panel->GetColourButton(CBuildingPropPanel::ID_FILL_COLOR);
    fill->SetColour(*wxRED);
    wxColourPickerEvent red(fill, fill->GetId(), *wxRED);
    fill->GetEventHandler()->ProcessEvent(red);
    ASSERT_TRUE(PumpUntil([&] { return yard->CopyProperties().GetSolidFill().GetColor() == 0xFFFF0000u; }));
    ASSERT_TRUE(PumpUntil([&] { return MapPixelAt(lit) == 0xFFFF0000u; })) << std::hex << MapPixelAt(lit);
    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return MapPixelAt(lit) == kBuildingFill; }));
    Command(kRedo);
    ASSERT_TRUE(PumpUntil([&] { return yard->CopyProperties().GetSolidFill().GetColor() == 0xFFFF0000u; }));

    const std::vector<BuildingState> made = State();
    const std::vector<uint32_t> pixels = MapPicture();
    CheckEachReopenedForm([&](int index) {
        land = dynamic_cast<CLandmassItem*>(view->GetItemAt(index));
        ASSERT_NE(land, nullptr);
        EXPECT_EQ(State(), made);
        EXPECT_TRUE(MapPicture() == pixels) << "the same pixels";
    });
}

// A click on any building's inside picks the building, not the landmass it
// stands on, whatever the shape it was drawn in.
TEST_F(BuildingFirstUse, AClickInsideABuildingOfEachShapeSelectsIt)
{
    land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);
    PickTool(wxS("Building Tool"));
    auto* bar = dynamic_cast<CBuildingToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    const struct {
        int button;
        int shape;
    } shapes[] = {
        {CBuildingToolbar::ID_RECTANGLE_DRAW, CBuildingItem::kRectangle},
        {CBuildingToolbar::ID_ELLIPSE_DRAW, CBuildingItem::kEllipse},
        {CBuildingToolbar::ID_POLYGON_DRAW, CBuildingItem::kPolygon},
        {CBuildingToolbar::ID_INTERSECT, CBuildingItem::kIntersect},
        {CBuildingToolbar::ID_DOUBLE_INTERSECT, CBuildingItem::kDoubleIntersect},
        {CBuildingToolbar::ID_MITER_INTERSECT, CBuildingItem::kMiterIntersect},
        {CBuildingToolbar::ID_DOUBLE_MITER, CBuildingItem::kDoubleMiter},
    };
    for (size_t i = 0; i < std::size(shapes); ++i) {
        PressToggle(bar, shapes[i].button);
        const float y = -170 + 60 * float(i);
        DragMap(At(-60, y), At(60, y + 45));
        ASSERT_TRUE(PumpUntil([&] { return Buildings().size() == i + 1; })) << "shape " << shapes[i].shape;
        ASSERT_EQ(Buildings()[i]->GetShapeType(), shapes[i].shape);
    }
    PickTool(wxS("Select Tool (V)"));
    for (size_t i = 0; i < std::size(shapes); ++i) {
        CBuildingItem* building = Buildings()[i];
        const RectF box = Box(building);
        ClickMap(PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
        EXPECT_TRUE(PumpUntil([&] { return building->IsSelected(); })) << "shape " << shapes[i].shape;
        EXPECT_FALSE(land->IsSelected()) << "shape " << shapes[i].shape;
    }
}

}  // namespace
