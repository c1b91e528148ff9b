// A new user changes a cave through its property panel: a cave drawn with
// the Cave Tool and selected with a click shows the cave panel in the
// properties pane; unticking "Outline" takes the black edge away in one undo
// step, and an Inner Stroke Spread of 40 typed and left widens the shaded
// rim (edits of caves in a row amend that step); Undo gives the cave as
// drawn back, a second Undo takes it away, Redo twice brings the changed
// one, and both file forms show the same pixels.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/cave/CaveItem.h"
#include "items/landmass/LandmassItem.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/CavePropPanel.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"

using namespace qlmtest::firstuse;

namespace {

class CavePanelFirstUse : public FirstUse {
protected:
    int Step() { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    CCaveItem* OnlyCave()
    {
        const std::vector<CItem*> caves = ChildrenOfType(ItemType::Cave);
        return caves.size() == 1 ? dynamic_cast<CCaveItem*>(caves.front()) : nullptr;
    }
    // The map pixels inside the cave: how many are black (its edge: the
    // shading never reaches black), and
    // how many are shaded (neither the floor's brown nor black).
    void Count(const std::vector<Gdiplus::ARGB>& pixels, int& black, int& shaded)
    {
        black = shaded = 0;
        CCaveItem* cave = OnlyCave();
        const Gdiplus::RectF box = cave->GetBounds(false);
        for (int y = int(box.Y); y < int(box.GetBottom()); ++y)
            for (int x = int(box.X); x < int(box.GetRight()); ++x) {
                const PointF p{Gdiplus::REAL(x), Gdiplus::REAL(y)};
                if (!cave->GetPath()->IsVisible(p))
                    continue;
                const Gdiplus::ARGB c = At(pixels, p);
                const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
                const bool dark = r < 4 && g < 4 && b < 4;
                const bool floor = std::abs(r - 0x80) < 4 && std::abs(g - 0x3B) < 4 && b < 4;
                black += dark;
                shaded += !dark && !floor;
            }
    }
};

TEST_F(CavePanelFirstUse, TheOutlineUntickedAndTheRimWidenedInThePanelAreUndoneAndKept)
{
    ASSERT_NE(DrawPentagon(250), nullptr);
    PickTool(wxS("Cave Tool"));
    std::vector<PointF> outline;
    for (int k = 0; k < 6; ++k) {
        const double a = k * 2 * M_PI / 6;
        outline.push_back(FromCentre(Gdiplus::REAL(150 * std::cos(a)), Gdiplus::REAL(150 * std::sin(a))));
    }
    for (const PointF& p : outline)
        ClickMap(p);
    ClickMap(outline.front());
    ASSERT_TRUE(PumpUntil([&] { return OnlyCave() != nullptr; }));
    const std::vector<Gdiplus::ARGB> drawn = Picture();
    int black = 0, shaded = 0;
    Count(drawn, black, shaded);
    ASSERT_GT(black, 200) << "the cave's black edge";

    // Selected with a click, the pane shows the cave's panel.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(centre);
    ASSERT_TRUE(PumpUntil([&] { return OnlyCave()->IsSelected(); }));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Cave Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CCavePropPanel*>(pane->GetPanel(int(ItemType::Cave)));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(pane->GetShownPanel(), panel);

    // "Outline" unticked: the edge goes, in one step.
    wxCollapsibleSleak* section = panel->GetSection(CavePanel::Outline);
    ASSERT_EQ(section->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    const int before = Step();
    qlmtest::ClickSectionBox(panel, section, wxCollapsibleSleak::CHECK_UNCHECKED);
    ASSERT_TRUE(PumpUntil([&] { return Step() == before + 1; }));
    qlmtest::Flush();
    EXPECT_FALSE(OnlyCave()->CopyProperties().GetOutline().GetShow());
    const std::vector<Gdiplus::ARGB> bare = Picture();
    int bareBlack = 0, bareShaded = 0;
    Count(bare, bareBlack, bareShaded);
    EXPECT_LT(bareBlack, black) << "the outline is gone";
    size_t changed = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        changed += drawn[i] != bare[i];
    EXPECT_GT(changed, 1000u) << "along the whole edge";
    EXPECT_EQ(Step(), before + 1) << "one undo step";

    // The Inner Stroke's Spread 40, typed and left: the rim widens.
    wxComboSlider* spread = panel->GetNumberField(CavePanel::InnerSpread);
    ASSERT_EQ(spread->GetValue(), wxS("10 px"));
    spread->SetValue(wxS("40"));
    qlmtest::LeaveField(spread);
    // Sent once the wait ran out; edits of caves in a row amend their step.
    ASSERT_TRUE(PumpUntil([&] { return OnlyCave()->CopyProperties().GetInnerStroke().GetSize() == 40; }));
    qlmtest::Flush();
    EXPECT_FALSE(panel->IsChangePending());
    EXPECT_EQ(spread->GetValue(), wxS("40 px"));
    const std::vector<Gdiplus::ARGB> wide = Picture();
    int wideBlack = 0, wideShaded = 0;
    Count(wide, wideBlack, wideShaded);
    EXPECT_GT(wideShaded, bareShaded * 2) << "the rim shade reaches further in";
    EXPECT_EQ(Step(), before + 1) << "the panel's edits in a row are one step";

    // Undo: the cave as drawn; again: no cave. Redo twice: as changed.
    Command(kUndo);
    ASSERT_NE(OnlyCave(), nullptr);
    EXPECT_TRUE(OnlyCave()->CopyProperties().GetOutline().GetShow());
    EXPECT_EQ(OnlyCave()->CopyProperties().GetInnerStroke().GetSize(), 10);
    EXPECT_TRUE(Picture() == drawn);
    Command(kUndo);
    EXPECT_EQ(OnlyCave(), nullptr);
    Command(kRedo);
    Command(kRedo);
    ASSERT_NE(OnlyCave(), nullptr);
    EXPECT_TRUE(Picture() == wide);

    const CCaveProperties kept = OnlyCave()->CopyProperties();
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(OnlyCave(), nullptr);
        EXPECT_TRUE(OnlyCave()->CopyProperties() == kept);
        EXPECT_TRUE(Picture() == wide) << "the same pixels";
    }
}

}  // namespace
