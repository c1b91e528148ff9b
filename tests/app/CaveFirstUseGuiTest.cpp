// A new user draws a cave with real pointer input: the Cave Tool picked on
// the palette shows its bar with New pressed and the Fractal pen; six clicks
// round an outline and a click on the start marker make a brown cave with a
// black edge and a shaded rim, in one undo step; Undo takes it away and Redo
// brings it back, and both file forms show the same cave at 100 %. A wall
// drawn in the cave takes the door set on it. The bar's pen, operation and
// boxes reach the tool's record, and Add grows a cave.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/cave/CaveItem.h"
#include "items/wall/WallItem.h"
#include "items/landmass/LandmassItem.h"
#include "records/ToolTable.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/toolbars/CaveToolbar.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kDeselectAll = 8029;

class CaveFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    // The caves of the map, wherever the view put them.
    std::vector<CItem*> Caves()
    {
        std::vector<CItem*> caves;
        for (int i = 0; i < view->GetItemCount(); ++i) {
            CItem* item = view->GetItemAt(i);
            if (item && item->GetType() == int(ItemType::Cave))
                caves.push_back(item);
            if (CParentItem* parent = CParentItem::AsParent(item))
                if (std::vector<CItem*>* list = parent->GetChildrenOfType(int(ItemType::Cave)))
                    caves.insert(caves.end(), list->begin(), list->end());
        }
        return caves;
    }
    CCaveItem* OnlyCave()
    {
        const std::vector<CItem*> caves = Caves();
        return caves.size() == 1 ? dynamic_cast<CCaveItem*>(caves.front()) : nullptr;
    }
    void AtFullSize()
    {
        view->Commands().Zoom().ZoomAboutPoint(centre, 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    wxRect OnScreen(CItem* item) { return view->MapToDeviceRect(DRAW_MAP_AREA, item->GetBounds(false)); }
    // A rough outline of six corners round the centre, clicked and closed on
    // its start with the tool picked.
    std::vector<PointF> ClickOutline()
    {
        std::vector<PointF> outline;
        for (int k = 0; k < 6; ++k) {
            const double a = k * 2 * M_PI / 6;
            const double r = k % 2 ? 90 : 120;
            outline.emplace_back(Gdiplus::REAL(centre.X + r * std::cos(a)),
                                 Gdiplus::REAL(centre.Y + r * std::sin(a)));
        }
        for (const PointF& p : outline)
            ClickMap(p);
        ClickMap(outline.front());
        return outline;
    }
    // The walls the cave holds.
    static std::vector<CItem*> WallsOf(CCaveItem& cave)
    {
        std::vector<CItem*>* walls = cave.GetChildrenOfType(int(ItemType::Wall));
        return walls ? *walls : std::vector<CItem*>();
    }
};

TEST_F(CaveFirstUse, ACaveIsDrawnUndoneRedoneAndKeptInBothFileForms)
{
    CLandmassItem* land = DrawPentagon(250);
    ASSERT_NE(land, nullptr);
    AtFullSize();
    const Shot bare = Take();

    PickTool(wxS("Cave Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_CAVE);
    auto* bar = dynamic_cast<CCaveToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(CCaveToolbar::ID_NEW))->GetValue());
    EXPECT_EQ(dynamic_cast<wxChoice*>(bar->FindWindow(CCaveToolbar::ID_PEN_TYPE))->GetStringSelection(),
              wxS("Fractal"));

    // A rough outline of six corners, closed on its start.
    const int before = Step();
    const std::vector<PointF> outline = ClickOutline();
    ASSERT_TRUE(PumpUntil([&] { return OnlyCave() != nullptr; }));
    EXPECT_EQ(Step(), before + 1);
    CCaveItem* cave = OnlyCave();
    const std::vector<PointF> drawn = cave->GetPath()->GetPoints();
    EXPECT_GT(drawn.size(), outline.size()) << "fractal edges";

    // A brown floor with a black edge and a darker rim where there was land.
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const Shot shown = Take();
    const wxRect area = OnScreen(cave);
    EXPECT_LT(Matching(bare, shown, area), 0.9);
    int black = 0;
    int brown = 0;
    int rim = 0;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x) {
            const qlmtest::Rgb& p = shown.At(x, y);
            black += p.r < 40 && p.g < 40 && p.b < 40;
            brown += std::abs(p.r - 0x80) < 6 && std::abs(p.g - 0x3B) < 6 && p.b < 6;
            rim += p.r > 0x30 && p.r < 0x70 && p.g < 0x30 && p.b < 6;
        }
    EXPECT_GT(black, 300);
    EXPECT_GT(brown, 10000);
    EXPECT_GT(rim, 300);
    const Shot kept = shown;

    Command(kUndo);
    EXPECT_EQ(OnlyCave(), nullptr);
    Command(kRedo);
    ASSERT_NE(OnlyCave(), nullptr);
    EXPECT_EQ(OnlyCave()->GetPath()->GetPoints(), drawn);

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        AtFullSize();
        CCaveItem* reopened = OnlyCave();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetPath()->GetPoints(), drawn);
        const wxRect there = OnScreen(reopened);
        const Shot again = Take();
        EXPECT_GT(Matching(kept, again, area, there.GetTopLeft() - area.GetTopLeft()), 0.98);
    }
}

// A wall drawn inside the cave becomes the cave's, and a door set on it goes
// to the wall; Undo takes the door back, and both file forms show the cave
// with its wall as it was.
TEST_F(CaveFirstUse, AWallDrawnInACaveTakesTheDoorSetOnIt)
{
    ASSERT_NE(DrawPentagon(250), nullptr);
    AtFullSize();
    PickTool(wxS("Cave Tool"));
    ClickOutline();
    ASSERT_TRUE(PumpUntil([&] { return OnlyCave() != nullptr; }));

    PickTool(wxS("Wall Tool"));
    const PointF a(centre.X - 50, centre.Y), b(centre.X + 50, centre.Y);
    ClickMap(a);
    ClickMap(b);
    RightClickMap(b);
    ASSERT_TRUE(PumpUntil([&] { return OnlyCave() && WallsOf(*OnlyCave()).size() == 1; }));
    auto* wall = dynamic_cast<CWallItem*>(WallsOf(*OnlyCave()).front());
    ASSERT_NE(wall, nullptr);
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    const std::vector<uint32_t> walled = MapPicture();

    PickTool(wxS("Opening Tool"));
    const int beforeDoor = Step();
    const int current = view->GetMapDocument()->GetUndoHistory().GetCurrent();
    ClickMap(PointF(centre.X - 20, centre.Y + 2));
    ASSERT_TRUE(PumpUntil([&] { return wall->Openings().size() == 1; }));
    EXPECT_EQ(Step(), beforeDoor + 1);
    std::vector<CItem*>* doorsOfTheCave = OnlyCave()->GetChildrenOfType(int(ItemType::DoorWindow));
    EXPECT_TRUE(!doorsOfTheCave || doorsOfTheCave->empty()) << "the wall holds the door, not the cave";
    PickTool(wxS("Select Tool (V)"));
    Command(kDeselectAll);
    EXPECT_FALSE(MapPicture() == walled) << "the door shows";

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return view->GetMapDocument()->GetUndoHistory().GetCurrent() == current; }));
    ASSERT_NE(OnlyCave(), nullptr);
    ASSERT_EQ(WallsOf(*OnlyCave()).size(), 1u);
    EXPECT_TRUE(dynamic_cast<CWallItem*>(WallsOf(*OnlyCave()).front())->Openings().empty());
    const std::vector<uint32_t> pixels = MapPicture();
    EXPECT_TRUE(pixels == walled) << "undone as it was";

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        AtFullSize();
        ASSERT_NE(OnlyCave(), nullptr);
        EXPECT_EQ(WallsOf(*OnlyCave()).size(), 1u);
        EXPECT_TRUE(MapPicture() == pixels) << "the same pixels";
    }
}

// The Cave Tool's bar as a new user meets it: New pressed, the Fractal pen
// with its panel, both boxes clear; Freehand hides the pen panel and Line
// brings it back; Add stays pressed when clicked again; Snap to Edge ticks;
// the frame's record holds what the bar shows. A cave drawn with Add from
// inside one grows it, and both file forms keep its record and strokes.
TEST_F(CaveFirstUse, TheBarSetsThePenTheOperationAndSnapAndAddGrowsACave)
{
    ASSERT_NE(DrawPentagon(250), nullptr);
    AtFullSize();
    PickTool(wxS("Cave Tool"));
    auto* bar = dynamic_cast<CCaveToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    auto pressed = [&](int id) { return dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(id))->GetValue(); };
    auto* pens = dynamic_cast<wxChoice*>(bar->FindWindow(CCaveToolbar::ID_PEN_TYPE));
    auto* snap = dynamic_cast<wxCheckBox*>(bar->FindWindow(CCaveToolbar::ID_SNAP_TO_EDGE));
    auto* following = dynamic_cast<wxCheckBox*>(bar->FindWindow(CCaveToolbar::ID_FOLLOWING));
    wxWindow* penPanel = bar->FindWindow(CCaveToolbar::ID_PEN_PANEL);
    ASSERT_TRUE(pens && snap && following && penPanel);
    EXPECT_TRUE(pressed(CCaveToolbar::ID_NEW));
    EXPECT_EQ(pens->GetStringSelection(), wxS("Fractal"));
    EXPECT_TRUE(penPanel->IsShown());
    EXPECT_FALSE(snap->GetValue());
    EXPECT_FALSE(following->GetValue());

    const int wide = bar->GetBestSize().x;
    qlmtest::Choose(bar, CCaveToolbar::ID_PEN_TYPE, pens->FindString(wxS("Freehand")));
    qlmtest::Flush();
    EXPECT_FALSE(penPanel->IsShown());
    EXPECT_LT(bar->GetBestSize().x, wide) << "the bar narrows";
    qlmtest::Choose(bar, CCaveToolbar::ID_PEN_TYPE, pens->FindString(wxS("Line")));
    qlmtest::Flush();
    EXPECT_TRUE(penPanel->IsShown());

    PressToggle(bar, CCaveToolbar::ID_ADD);
    PressToggle(bar, CCaveToolbar::ID_ADD);
    EXPECT_TRUE(pressed(CCaveToolbar::ID_ADD)) << "Add stays pressed";
    EXPECT_FALSE(pressed(CCaveToolbar::ID_NEW));
    qlmtest::Tick(bar, CCaveToolbar::ID_SNAP_TO_EDGE, true);
    qlmtest::Flush();
    const CToolSettings* record = frame->GetToolSettings(TOOL_CAVE);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->EditOperation, 1);
    EXPECT_EQ(record->PenType, CToolSettings::kPenLine);
    EXPECT_TRUE(record->SnapToEdge);
    EXPECT_FALSE(record->Following);
    qlmtest::Tick(bar, CCaveToolbar::ID_SNAP_TO_EDGE, false);
    qlmtest::Flush();

    // A first cave, drawn new; then one drawn with Add from inside it.
    PressToggle(bar, CCaveToolbar::ID_NEW);
    ClickOutline();
    ASSERT_TRUE(PumpUntil([&] { return OnlyCave() != nullptr; }));
    const Gdiplus::RectF first = OnlyCave()->GetBounds(false);
    PressToggle(bar, CCaveToolbar::ID_ADD);
    const int before = Step();
    const std::vector<PointF> arm = {PointF(centre.X + 40, centre.Y - 30), PointF(centre.X + 180, centre.Y - 30),
                                     PointF(centre.X + 180, centre.Y + 30), PointF(centre.X + 40, centre.Y + 30)};
    for (const PointF& p : arm)
        ClickMap(p);
    ClickMap(arm.front());
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
    ASSERT_NE(OnlyCave(), nullptr) << "added to the cave, not a second one";
    const Gdiplus::RectF grown = OnlyCave()->GetBounds(false);
    EXPECT_GT(grown.GetRight(), first.GetRight() + 50) << "the cave grows";

    const std::vector<PointF> strokes = OnlyCave()->GetPath()->GetPoints();
    const CCaveProperties kept = *static_cast<CCaveProperties*>(OnlyCave()->GetProperties());
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(OnlyCave(), nullptr);
        EXPECT_EQ(OnlyCave()->GetPath()->GetPoints(), strokes);
        EXPECT_TRUE(*static_cast<CCaveProperties*>(OnlyCave()->GetProperties()) == kept);
    }
}

}  // namespace
