// The feature library's pictures in the properties pane, as a user browses
// them: a new map, the Feature Tool picked, each art set shown with all its
// categories. The pictures lie in rows that wrap at the grid's width, every
// one within the grid and the pane (none cut at the right, nothing to
// scroll sideways), the first row whole. A picture clicked with the mouse,
// then others reached with the arrow keys (by one picture and by one row),
// Home and End, is each time the one the tool takes, and the one a click on
// the land stamps.
#include <gtest/gtest.h>

#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureProperties.h"
#include "items/landmass/LandmassItem.h"
#include "ui/FeatureImageBrowser.h"
#include "ui/PropertiesWndWx.h"
#include "support/PictureRows.h"
#include "ui/panels/FeaturePropPanel.h"

#include <wx/choice.h>
#include <wx/listbase.h>
#include <wx/uiaction.h>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

class FeatureGridFirstUse : public FeaturePanelFirstUse {
protected:
    // The Feature Tool's panel, shown in the pane with its grid laid out.
    CFeaturePropPanel* FeaturePanel()
    {
        PickTool(wxS("Feature Tool (F)"));
        CPropertiesWndWx* pane = frame->GetPropertiesPane();
        auto* panel = dynamic_cast<CFeaturePropPanel*>(pane->GetPanel(int(ItemType::Feature)));
        // Laid out once the panes have settled: across the pane.
        if (!panel || !PumpUntil([&] {
                return panel->IsShownOnScreen() && panel->GetFeatureGrid()->GetSize().x > pane->GetClientSize().x / 2;
            }))
            return nullptr;
        qlmtest::Flush();
        return panel;
    }
    // A set of the panel with "All Categories", the last category entry.
    static void ShowWholeSet(CFeaturePropPanel* panel, int set)
    {
        qlmtest::Choose(panel, ID_FEATURE_SET, set);
        qlmtest::Choose(panel, ID_FEATURE_CATEGORY, int(panel->GetCategoryChoice()->GetCount()) - 1);
        qlmtest::Flush();
    }
    static wxRect ItemRect(const auto* grid, long item, int code = wxLIST_RECT_BOUNDS)
    {
        wxRect rect;
        EXPECT_TRUE(grid->GetItemRect(item, rect, code)) << item;
        return rect;
    }
    static long Selected(const auto* grid) { return grid->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
    // The catalogue's picture at a grid item of the set shown whole.
    static CFeatureImageRef PictureAt(CFeaturePropPanel* panel, long item)
    {
        CFeatureImageRef ref;
        EXPECT_TRUE(CatalogPictureAt(panel->GetCatalog(), panel->GetSetChoice()->GetSelection(), -1, item, ref));
        return ref;
    }
    static std::vector<CItem*> Features(CLandmassItem* land)
    {
        std::vector<CItem*>* children = land->GetChildrenOfType(int(ItemType::Feature));
        return children ? *children : std::vector<CItem*>();
    }
};

}  // namespace

TEST_F(FeatureGridFirstUse, EverySetsPicturesLieInWholeRowsWithinThePane)
{
    NewMap();
    CFeaturePropPanel* panel = FeaturePanel();
    ASSERT_NE(panel, nullptr);
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    const wxRect paneShown(pane->ClientToScreen(wxPoint(0, 0)), pane->GetClientSize());
    const auto* grid = panel->GetFeatureGrid();
    bool wrapped = false;
    for (int set = 0; set < int(panel->GetSetChoice()->GetCount()); ++set) {
        SCOPED_TRACE(panel->GetSetChoice()->GetString(unsigned(set)));
        ShowWholeSet(panel, set);
        ASSERT_GT(grid->GetItemCount(), 0);
        const wxRect screen = grid->GetScreenRect();
        EXPECT_GE(screen.x, paneShown.x);
        EXPECT_LE(screen.GetRight(), paneShown.GetRight()) << "the grid wider than the pane";
        // The first row whole: a picture with its label, top to bottom.
        const wxRect first = ItemRect(grid, 0);
        EXPECT_GE(first.y, 0);
        EXPECT_LE(first.GetBottom(), grid->GetClientSize().y - 1) << "the first row cut at the bottom";
        const qlmtest::PictureRows rows = qlmtest::PictureRowsOf(*grid);
        EXPECT_EQ(rows.fault, "");
        wrapped = wrapped || rows.rows > 1;
    }
    EXPECT_TRUE(wrapped) << "no set has more pictures than one row holds";
}

TEST_F(FeatureGridFirstUse, APictureClickedAndMovedToByKeysIsTheOneTheToolStamps)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CFeaturePropPanel* panel = FeaturePanel();
    ASSERT_NE(panel, nullptr);
    const int set = panel->GetSetChoice()->FindString(wxS("Cartography"));
    ASSERT_GE(set, 0);
    ShowWholeSet(panel, set);
    auto* grid = panel->GetFeatureGrid();
    const long columns = qlmtest::PictureRowsOf(*grid).perRow;
    ASSERT_GE(columns, 2);
    ASSERT_GT(grid->GetItemCount(), 3 * columns);
    auto* defaults = dynamic_cast<CFeatureProperties*>(view->GetDefaultProperties(int(ItemType::Feature)));
    ASSERT_NE(defaults, nullptr);

    // A real click on the second picture.
    const wxRect picture = ItemRect(grid, 1, wxLIST_RECT_ICON);
    wxUIActionSimulator sim;
    sim.MouseMove(grid->ClientToScreen(picture.GetTopLeft() + picture.GetSize() / 2));
    qlmtest::Flush();
    sim.MouseClick(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return Selected(grid) == 1; }));
    EXPECT_EQ(defaults->Picture(), PictureAt(panel, 1));
    ASSERT_TRUE(PumpUntil([&] { return grid->HasFocus(); }));

    // The keys, and where each leaves the selection: down a row (the grid
    // scrolling it into sight), along it, up again, the last and the first.
    const struct {
        int key;
        long item;
    } steps[] = {{WXK_DOWN, 1 + columns},
                 {WXK_DOWN, 1 + 2 * columns},
                 {WXK_RIGHT, 2 + 2 * columns},
                 {WXK_UP, 2 + columns},
                 {WXK_LEFT, 1 + columns},
                 {WXK_END, grid->GetItemCount() - 1},
                 {WXK_HOME, 0},
                 {WXK_RIGHT, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        sim.Char(step.key);
        ASSERT_TRUE(PumpUntil([&] { return Selected(grid) == step.item; })) << "selected " << Selected(grid);
        EXPECT_EQ(defaults->Picture(), PictureAt(panel, step.item));
        const wxRect cell = ItemRect(grid, step.item);
        EXPECT_TRUE(wxRect(grid->GetClientSize()).Contains(cell))
            << "not in sight: " << cell.y << " to " << cell.GetBottom() << " of " << grid->GetClientSize().y;
    }

    // The tool stamps the picture chosen last.
    const CFeatureImageRef chosen = PictureAt(panel, 1);
    ClickMap(centre);
    ASSERT_TRUE(PumpUntil([&] { return Features(land).size() == 1; }));
    EXPECT_EQ(static_cast<CFeatureItem*>(Features(land).front())->CopyProperties().Picture(), chosen);
}
