// A new user draws a pool and a zone with real pointer input: a new map with
// a landmass, the Pool Tool picked on the palette and a rectangle dragged
// out (blue water inside a grey band); the Zone Tool picked and a Bezier
// outline clicked and closed on its start marker (a soft green area); with
// Subtract set in the frame's record, as the zone's options bar would, a
// triangle cuts a notch out of the zone. Both file forms give the same
// paths, records and pixels back, and Undo takes the notch back.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/uiaction.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"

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
};

int Red(Gdiplus::ARGB c) { return int(c >> 16 & 0xFF); }
int Green(Gdiplus::ARGB c) { return int(c >> 8 & 0xFF); }
int Blue(Gdiplus::ARGB c) { return int(c & 0xFF); }

TEST_F(PoolZoneFirstUse, APoolAndAZoneAreDrawnCutUndoneAndKeptInBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    const std::vector<Gdiplus::ARGB> bare = Picture();
    const auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };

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

}  // namespace
