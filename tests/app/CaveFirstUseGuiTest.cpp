// A new user draws a cave with real pointer input: the Cave Tool picked on
// the palette shows its bar with New pressed and the Fractal pen; six clicks
// round an outline and a click on the start marker make a brown cave with a
// black edge and a shaded rim, in one undo step; Undo takes it away and Redo
// brings it back, and both file forms show the same cave at 100 %.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/cave/CaveItem.h"
#include "items/landmass/LandmassItem.h"
#include "records/ToolTable.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/toolbars/CaveToolbar.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/choice.h>
#include <wx/tglbtn.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"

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
        view->ZoomAboutPoint(centre, 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    wxRect OnScreen(CItem* item) { return view->MapToDeviceRect(DRAW_MAP_AREA, item->GetBounds(false)); }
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
    std::vector<PointF> outline;
    for (int k = 0; k < 6; ++k) {
        const double a = k * 2 * M_PI / 6;
        const double r = k % 2 ? 90 : 120;
        outline.emplace_back(Gdiplus::REAL(centre.X + r * std::cos(a)), Gdiplus::REAL(centre.Y + r * std::sin(a)));
    }
    const int before = Step();
    for (const PointF& p : outline)
        ClickMap(p);
    ClickMap(outline.front());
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

}  // namespace
