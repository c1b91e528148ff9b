// A river of the shipped overland theme drawn with real clicks in the
// program's window, at the zoom a map is drawn at: led out past the coast,
// it ends on the coast; a click the river cannot take is told in the status
// bar, and the clicks after it are taken; the right-click that would have
// ended a river which ended on the coast opens no menu.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/river/RiverItem.h"
#include "render/Utilities.h"
#include "view/QLMView.h"

#include <wx/statusbr.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/FirstUseFixture.h"
#include "app/NewMapAnswer.h"
#include "support/MenuCloser.h"
#include "view/MapWindow.h"

using namespace qlmtest::firstuse;

namespace {

class RiverCoastFirstUse : public OwnArtFirstUse {
protected:
    void SetUp() override
    {
        OwnArtFirstUse::SetUp();
        qlmtest::UserHook user([&](wxDialog* dialog) { return AnswerNewMapWithTheme(dialog, wxS("Cartography")); });
        NewMap();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetMapDocument()->GetTheme().GetName(), wxS("Cartography"));
        PickTool(wxS("Landmass Tool"));
        land = DrawPentagonOnMap(260);
        ASSERT_NE(land, nullptr);
        PickTool(wxS("River Tool"));
        // Straight stretches, so that the river meets the coast as aimed.
        frame->GetToolSettings(TOOL_RIVER)->PenType = CToolSettings::kPenLine;
    }

    std::vector<CItem*> Rivers() const
    {
        std::vector<CItem*>* children = land->GetChildrenOfType(int(ItemType::River));
        return children ? *children : std::vector<CItem*>();
    }
    bool OnCoast(const PointF& p, double within) const
    {
        return CUtilities::HitTestPathOutline(land->GetPath(), p, within);
    }
    // The river's last point (of its clicked course).
    static PointF End(CItem* river)
    {
        PointF end;
        river->GetBasePath()->GetLastPoint(&end);
        return end;
    }
    CLandmassItem* land = nullptr;
};

// A click out in the sea ends the river where its last stretch meets the
// coast; the click on the sea is no refusal and opens no box.
TEST_F(RiverCoastFirstUse, AClickPastTheCoastEndsTheRiverWhereItMeetsTheCoast)
{
    const PointF source(centre.X - 20, centre.Y - 60);
    const PointF sea(centre.X + 40, centre.Y + 330);
    ASSERT_FALSE(land->HitTest(sea, CViewContext(view->GetViewContext())));
    std::vector<wxString> boxes;
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            boxes.push_back(qlmtest::MessageOf(dialog));
            return int(wxID_OK);
        });
        ClickMap(source);
        ClickMap(sea);
        ASSERT_TRUE(PumpUntil([&] { return Rivers().size() == 1; }));
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    CItem* river = Rivers().front();
    const PointF end = End(river);
    EXPECT_TRUE(OnCoast(end, 0.5));
    // On the line from the source to the click.
    const double cross = (sea.X - source.X) * (end.Y - source.Y) - (sea.Y - source.Y) * (end.X - source.X);
    EXPECT_LT(std::fabs(cross) / std::hypot(sea.X - source.X, sea.Y - source.Y), 0.5);
}

// The right-click a river is ended with, given after one ended on the coast
// by itself, opens no menu, and the click after it begins the next river.
TEST_F(RiverCoastFirstUse, AnEndOnTheCoastLeavesTheFinishingRightClickNoMenu)
{
    const PointF source(centre.X - 20, centre.Y - 60);
    const PointF sea(centre.X + 40, centre.Y + 330);
    qlmtest::MenuCloser menus(view->GetCanvas());
    ClickMap(source);
    ClickMap(sea);
    ASSERT_TRUE(PumpUntil([&] { return Rivers().size() == 1; }));
    RightClickMap(sea);
    qlmtest::Settle();
    EXPECT_EQ(menus.opened, 0);
    EXPECT_EQ(Rivers().size(), 1u);
    CItem* next = view->GetInProgressItem(int(ItemType::River));
    ASSERT_NE(next, nullptr);
    ClickMap(PointF(centre.X + 60, centre.Y - 40));
    EXPECT_GT(next->GetPointCount(), 0) << "the click after it began the next river";

    // With that right-click spent, the next one on the map opens the menu.
    PickTool(wxS("Select Tool (V)"));
    RightClickMap(PointF(centre.X + 300, centre.Y - 300));
    EXPECT_TRUE(PumpUntil([&] { return menus.opened == 1; }));
}

// A river begun in the sea and clicked onto the land: the status bar says
// why the point was not taken, no box takes the clicks that follow, and
// the next click in the sea adds its point and a right-click ends it.
TEST_F(RiverCoastFirstUse, ARefusedClickIsToldInTheStatusBarAndTheNextClicksAreTaken)
{
    const PointF offshore(centre.X, centre.Y - 330);
    ASSERT_FALSE(land->HitTest(offshore, CViewContext(view->GetViewContext())));
    std::vector<wxString> boxes;
    qlmtest::UserHook user([&](wxDialog* dialog) {
        boxes.push_back(qlmtest::MessageOf(dialog));
        return int(wxID_OK);
    });
    auto* river = ItemCast<CRiverItem>(view->GetInProgressItem(int(ItemType::River)));
    ASSERT_NE(river, nullptr);
    ClickMap(offshore);
    const int begun = river->GetPointCount();
    ClickMap(centre);
    EXPECT_EQ(river->GetPointCount(), begun);
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(1).StartsWith(wxS("A river stays on the land or in the sea")))
        << frame->GetStatusBar()->GetStatusText(1);
    ClickMap(PointF(centre.X + 200, centre.Y - 380));
    EXPECT_GT(river->GetPointCount(), begun);
    auto* root = static_cast<CLandmassItem*>(view->GetItemAt(0));
    const size_t before = root->GetChildrenOfType(int(ItemType::River))->size();
    RightClickMap(PointF(centre.X + 200, centre.Y - 380));
    ASSERT_TRUE(PumpUntil([&] { return root->GetChildrenOfType(int(ItemType::River))->size() == before + 1; }));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
