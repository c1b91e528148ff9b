// A new user draws a pool and a zone with real pointer input: a new map with
// a landmass, the Pool Tool picked on the palette and a rectangle dragged
// out (blue water inside a grey band); the Zone Tool picked and a Bezier
// outline clicked and closed on its start marker (a soft green area); with
// Subtract set in the frame's record, as the zone's options bar would, a
// triangle cuts a notch out of the zone. Both file forms give the same
// paths, records and pixels back, and Undo takes the notch back. Then the
// same through the tools' bars and panels: an oval pool whose band is
// widened in its panel, a zone grown with Add and its soft rim unticked.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/PoolPropPanel.h"
#include "ui/panels/ZonePropPanel.h"
#include "ui/toolbars/PoolToolbar.h"
#include "ui/toolbars/ZoneToolbar.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/uiaction.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"

using namespace qlmtest::firstuse;

namespace {

class PoolZoneFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    // The items of the type that the map's top-level items hold.
    std::vector<CItem*> Held(ItemType type)
    {
        std::vector<CItem*> all;
        for (int i = 0; i < view->GetItemCount(); ++i)
            if (const std::vector<CItem*>* held =
                    static_cast<CLandmassItem*>(view->GetItemAt(i))->GetChildrenOfType(int(type)))
                all.insert(all.end(), held->begin(), held->end());
        return all;
    }
    // A new map with a landmass, and the picture of its bare land.
    void DrawLand()
    {
        land = DrawPentagon();
        ASSERT_NE(land, nullptr);
        bare = Picture();
    }
    // A map point at an offset from the landmass's centre.
    PointF Off(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }

    CLandmassItem* land = nullptr;
    std::vector<Gdiplus::ARGB> bare;
};

int Red(Gdiplus::ARGB c) { return int(c >> 16 & 0xFF); }
int Green(Gdiplus::ARGB c) { return int(c >> 8 & 0xFF); }
int Blue(Gdiplus::ARGB c) { return int(c & 0xFF); }

TEST_F(PoolZoneFirstUse, APoolAndAZoneAreDrawnCutUndoneAndKeptInBothFileForms)
{
    ASSERT_NO_FATAL_FAILURE(DrawLand());
    const auto at = [&](float dx, float dy) { return Off(dx, dy); };

    // A rectangle pool, dragged out.
    PickTool(wxS("Pool Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_POOL);
    const int before = Step();
    DragMap(at(-120, -100), at(-20, -20));
    ASSERT_TRUE(PumpUntil([&] { return Held(ItemType::Pool).size() == 1; }))
        << view->GetItemCount() << " items, step " << Step() - before << ", last of type "
        << view->GetItemAt(view->GetItemCount() - 1)->GetType();
    EXPECT_EQ(Step(), before + 1);
    const std::vector<PointF> poolPoints = Held(ItemType::Pool).front()->GetPath()->GetPoints();
    const std::vector<Gdiplus::ARGB> withPool = Picture();
    const Gdiplus::ARGB water = At(withPool, at(-70, -60));
    EXPECT_GT(Blue(water), Red(water) + 80) << std::hex << water;
    const Gdiplus::ARGB band = At(withPool, at(-120, -60));
    EXPECT_LT(std::abs(Red(band) - Blue(band)), 30) << "grey: " << std::hex << band;
    EXPECT_EQ(At(withPool, at(-160, -60)), At(bare, at(-160, -60)));

    // A Bezier zone, clicked and closed on its start marker.
    PickTool(wxS("Zone Tool"));
    ASSERT_EQ(frame->GetViewContext().ToolId, TOOL_ZONE);
    const std::vector<PointF> corners = {at(20, -100), at(140, -100), at(140, 60), at(20, 60)};
    for (const PointF& p : corners)
        ClickMap(p);
    ClickMap(corners.front());
    ASSERT_TRUE(PumpUntil([&] { return Held(ItemType::Zone).size() == 1; }));
    EXPECT_EQ(Step(), before + 2);
    const std::vector<PointF> zonePoints = Held(ItemType::Zone).front()->GetPath()->GetPoints();
    const std::vector<Gdiplus::ARGB> withZone = Picture();
    const Gdiplus::ARGB area = At(withZone, at(80, -20));
    EXPECT_NE(area, At(bare, at(80, -20)));
    EXPECT_GT(Green(area), Blue(area)) << std::hex << area;

    // A notch cut out of the zone's right side.
    frame->GetToolSettings(TOOL_ZONE)->EditOperation = 2;
    PickTool(wxS("Select Tool (V)"));
    PickTool(wxS("Zone Tool"));
    for (const PointF& p : {at(110, -40), at(180, -60), at(180, 0)})
        ClickMap(p);
    ClickMap(at(110, -40));
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 3; }));
    ASSERT_EQ(Held(ItemType::Zone).size(), 1u);
    const std::vector<PointF> notched = Held(ItemType::Zone).front()->GetPath()->GetPoints();
    EXPECT_NE(notched, zonePoints);
    EXPECT_FALSE(Held(ItemType::Zone).front()->GetPath()->IsVisible(at(135, -30)));
    const std::vector<Gdiplus::ARGB> cut = Picture();

    PickTool(wxS("Select Tool (V)"));
    Command(kUndo);
    ASSERT_EQ(Held(ItemType::Zone).size(), 1u);
    EXPECT_EQ(Held(ItemType::Zone).front()->GetPath()->GetPoints(), zonePoints);
    Command(kRedo);
    ASSERT_EQ(Held(ItemType::Zone).size(), 1u);
    EXPECT_EQ(Held(ItemType::Zone).front()->GetPath()->GetPoints(), notched);
    const std::vector<Gdiplus::ARGB> kept = Picture();
    EXPECT_TRUE(kept == cut);
    const CPoolProperties poolRecord = static_cast<CPoolItem*>(Held(ItemType::Pool).front())->CopyProperties();
    const CZoneProperties zoneRecord = static_cast<CZoneItem*>(Held(ItemType::Zone).front())->CopyProperties();

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ZoomAsTheTestsDo();
        ASSERT_EQ(Held(ItemType::Pool).size(), 1u);
        ASSERT_EQ(Held(ItemType::Zone).size(), 1u);
        EXPECT_EQ(Held(ItemType::Pool).front()->GetPath()->GetPoints(), poolPoints);
        EXPECT_EQ(Held(ItemType::Zone).front()->GetPath()->GetPoints(), notched);
        EXPECT_TRUE(static_cast<CPoolItem*>(Held(ItemType::Pool).front())->CopyProperties() == poolRecord);
        EXPECT_TRUE(static_cast<CZoneItem*>(Held(ItemType::Zone).front())->CopyProperties() == zoneRecord);
        EXPECT_TRUE(Picture() == kept);
    }
}

// As a new user does it: the options bars and the property panels.
TEST_F(PoolZoneFirstUse, AnOvalPoolWidenedAndAZoneGrownAndSharpenedThroughTheBarsAndPanels)
{
    ASSERT_NO_FATAL_FAILURE(DrawLand());
    const auto at = [&](float dx, float dy) { return Off(dx, dy); };

    // Ellipse Draw in the pool's bar, and an oval dragged out.
    PickTool(wxS("Pool Tool"));
    auto* poolBar = dynamic_cast<CPoolToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(poolBar, nullptr);
    PressToggle(poolBar, CPoolToolbar::ID_ELLIPSE_DRAW);
    const int start = Step();
    DragMap(at(-160, -120), at(-20, -20));
    ASSERT_TRUE(PumpUntil([&] { return Held(ItemType::Pool).size() == 1; }));
    EXPECT_EQ(Step(), start + 1);
    const std::vector<Gdiplus::ARGB> oval = Picture();
    EXPECT_GT(Blue(At(oval, at(-90, -70))), Red(At(oval, at(-90, -70))) + 80) << "water in the middle";
    EXPECT_EQ(At(oval, at(-156, -116)), At(bare, at(-156, -116))) << "the box's corner stays bare";

    // Selected, and its Edge Size raised to 30 in the panel.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(at(-90, -70));
    ASSERT_TRUE(PumpUntil([&] { return Held(ItemType::Pool).front()->IsSelected(); }));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Pool Properties"); }))
        << pane->GetPaneCaption();
    auto* pools = dynamic_cast<CPoolPropPanel*>(pane->GetPanel(int(ItemType::Pool)));
    ASSERT_NE(pools, nullptr);
    wxComboSlider* size = pools->GetNumberField(AreaPanel::OutlineSize);
    const int narrow = static_cast<CPoolItem*>(Held(ItemType::Pool).front())->CopyProperties().GetEdge().GetSize();
    ASSERT_LT(narrow, 20);
    const PointF inner = at(-160 + narrow + 6, -70);
    const int beforeEdge = Step();
    size->SetValue(wxS("30"));
    qlmtest::LeaveField(size);
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeEdge + 1; }));
    qlmtest::Flush();
    EXPECT_EQ(static_cast<CPoolItem*>(Held(ItemType::Pool).front())->CopyProperties().GetEdge().GetSize(), 30);
    const std::vector<Gdiplus::ARGB> wide = Picture();
    EXPECT_NE(At(wide, inner), At(oval, inner)) << "the band reaches further in";
    EXPECT_EQ(Step(), beforeEdge + 1) << "one undo step";

    // A zone, then Add and a triangle drawn across its right edge.
    PickTool(wxS("Zone Tool"));
    auto* zoneBar = dynamic_cast<CZoneToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(zoneBar, nullptr);
    const std::vector<PointF> corners = {at(20, -100), at(140, -100), at(140, 60), at(20, 60)};
    for (const PointF& p : corners)
        ClickMap(p);
    ClickMap(corners.front());
    ASSERT_TRUE(PumpUntil([&] { return Held(ItemType::Zone).size() == 1; }));
    const std::vector<PointF> zonePoints = Held(ItemType::Zone).front()->GetPath()->GetPoints();
    EXPECT_FALSE(Held(ItemType::Zone).front()->GetPath()->IsVisible(at(175, -30)));
    PressToggle(zoneBar, CZoneToolbar::ID_ADD);
    const int beforeAdd = Step();
    for (const PointF& p : {at(110, -40), at(190, -60), at(190, 0)})
        ClickMap(p);
    ClickMap(at(110, -40));
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeAdd + 1; }));
    ASSERT_EQ(Held(ItemType::Zone).size(), 1u) << "grown, not a second zone";
    EXPECT_TRUE(Held(ItemType::Zone).front()->GetPath()->IsVisible(at(175, -30))) << "the zone grew";
    const std::vector<PointF> grown = Held(ItemType::Zone).front()->GetPath()->GetPoints();
    const std::vector<Gdiplus::ARGB> soft = Picture();

    // Its Soft Edge unticked: the rim turns sharp.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(at(60, -20));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Zone Properties"); }))
        << pane->GetPaneCaption();
    auto* zones = dynamic_cast<CZonePropPanel*>(pane->GetPanel(int(ItemType::Zone)));
    ASSERT_NE(zones, nullptr);
    wxCollapsibleSleak* softEdge = zones->GetSection(AreaPanel::SoftEdge);
    ASSERT_EQ(softEdge->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    const int beforeSharp = Step();
    qlmtest::ClickSectionBox(zones, softEdge, wxCollapsibleSleak::CHECK_UNCHECKED);
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeSharp + 1; }));
    qlmtest::Flush();
    EXPECT_FALSE(static_cast<CZoneItem*>(Held(ItemType::Zone).front())->CopyProperties().GetSoftEdge().GetShow());
    const std::vector<Gdiplus::ARGB> sharp = Picture();
    EXPECT_FALSE(sharp == soft) << "the rim changed";
    const CZoneProperties zoneRecord = static_cast<CZoneItem*>(Held(ItemType::Zone).front())->CopyProperties();

    // Undo takes each step back, Redo brings them again.
    PickTool(wxS("Select Tool (V)"));
    Command(kUndo);
    EXPECT_TRUE(Picture() == soft);
    Command(kUndo);
    ASSERT_EQ(Held(ItemType::Zone).size(), 1u);
    EXPECT_EQ(Held(ItemType::Zone).front()->GetPath()->GetPoints(), zonePoints);
    Command(kUndo);
    Command(kUndo);
    EXPECT_EQ(static_cast<CPoolItem*>(Held(ItemType::Pool).front())->CopyProperties().GetEdge().GetSize(), narrow);
    EXPECT_TRUE(Picture() == oval);
    for (int i = 0; i < 4; ++i)
        Command(kRedo);
    ASSERT_EQ(Held(ItemType::Zone).size(), 1u);
    EXPECT_EQ(Held(ItemType::Zone).front()->GetPath()->GetPoints(), grown);
    EXPECT_TRUE(Picture() == sharp);

    CheckEachReopenedForm([&](int) {
        ASSERT_EQ(Held(ItemType::Pool).size(), 1u);
        ASSERT_EQ(Held(ItemType::Zone).size(), 1u);
        EXPECT_EQ(Held(ItemType::Zone).front()->GetPath()->GetPoints(), grown);
        EXPECT_TRUE(static_cast<CZoneItem*>(Held(ItemType::Zone).front())->CopyProperties() == zoneRecord);
        // The same pixels: the repaints of the grown part and of the rim
        // give what a whole rebuild gives.
        EXPECT_TRUE(Picture() == sharp);
    });
}

}  // namespace
