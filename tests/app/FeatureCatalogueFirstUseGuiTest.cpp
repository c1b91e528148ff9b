// The symbol library on a large screen, as a new user first sees it: the
// frame filling a 1920 x 1080 screen (as on a first start), a new map, the
// Feature Tool picked. The feature panel's catalogue shows within the
// properties pane, its first row of symbols in sight, without scrolling the
// pane or dragging the sash above it. The test runs on such a screen
// (first_use_on_a_1920x1080x24_screen) and is skipped on smaller ones.
#include <gtest/gtest.h>

#include "ui/PropertiesWndWx.h"
#include "ui/panels/FeaturePropPanel.h"

#include <wx/display.h>
#include <wx/listbase.h>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

using FullHdFirstUse = OwnArtFirstUse;

}  // namespace

TEST_F(FullHdFirstUse, TheFeaturePanelShowsItsCatalogueWithinThePropertiesPane)
{
    const wxRect screen = wxDisplay(0u).GetClientArea();
    if (screen.width < 1920 || screen.height < 1080)
        GTEST_SKIP() << "a screen of 1920 x 1080 is needed, this one is " << screen.width << " x " << screen.height;
    frame->SetSize(screen);
    qlmtest::Flush();
    NewMap();
    ASSERT_NE(view, nullptr);
    PickTool(wxS("Feature Tool (F)"));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Feature Tool Properties"); }));
    auto* panel = dynamic_cast<CFeaturePropPanel*>(pane->GetPanel(int(ItemType::Feature)));
    ASSERT_NE(panel, nullptr);
    CPictureGrid* grid = panel->GetFeatureGrid();
    ASSERT_GT(grid->GetItemCount(), 0);
    // Laid out once the panes have settled: across the pane.
    ASSERT_TRUE(PumpUntil([&] { return grid->GetSize().x > pane->GetClientSize().x / 2; }));
    qlmtest::Flush();
    ASSERT_TRUE(grid->IsShownOnScreen());

    const wxRect shown(pane->ClientToScreen(wxPoint(0, 0)), pane->GetClientSize());
    const wxRect catalogue = grid->GetScreenRect();
    EXPECT_EQ(pane->GetViewStart(), wxPoint(0, 0));
    EXPECT_TRUE(shown.Contains(catalogue)) << "the catalogue " << catalogue.y << " to " << catalogue.GetBottom()
                                           << ", the pane " << shown.y << " to " << shown.GetBottom();
    wxRect first;
    ASSERT_TRUE(grid->GetItemRect(0, first));
    const wxRect symbol(grid->ClientToScreen(first.GetTopLeft()), first.GetSize());
    EXPECT_TRUE(shown.Contains(symbol) && catalogue.Contains(symbol))
        << "the first symbol in sight: " << symbol.x << ", " << symbol.y << ", " << symbol.width << " x " << symbol.height
        << " in " << catalogue.x << ", " << catalogue.y << ", " << catalogue.width << " x " << catalogue.height;
}
