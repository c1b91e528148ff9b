// Sizes past the int range in the view's device pixels: a map far larger
// than any file may declare (code can still set one), whose canvas sizes at
// the largest zoom stay positive and inside the int range instead of
// wrapping around, with and without the rulers, while the window says the
// map is too large to display; and an item far outside its map, which the
// view scrolls toward as far as the canvas goes.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/MapRuler.h"
#include "items/landmass/LandmassTestItems.h"
#include "map/MapSettings.h"
#include "records/LayerNode.h"
#include "view/MapWindow.h"

#include <climits>

#include "view/MapFrameTest.h"

namespace {

class HugeMapViewTest : public qlmtest::MapFrameTest {};

TEST_F(HugeMapViewTest, AtTheLargestZoomTheCanvasSizesStayPositiveAndInRange)
{
    m_frame->advanced.SetCenterWhenZoomedOut(true);
    CQLMView* view = m_frame->NewMap(wxSize(400, 300));
    ASSERT_NE(view, nullptr);
    const wxSize sizes[] = {{900000000, 600}, {600, 900000000}, {INT_MAX, INT_MAX}};
    for (const wxSize& size : sizes) {
        for (const bool rulers : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.x << " x " << size.y << (rulers ? " with rulers" : ""));
            CMapSettings settings = view->GetMapSettings();
            settings.Size = size;
            view->GetMapDocument()->SetMapSettings(settings);
            view->GetRuler()->SetShown(rulers);
            view->GetZoomSettings().Zoom = kMaxViewZoom;

            const wxSize content = view->GetContentSize(kMaxViewZoom);
            const wxSize virtualSize = view->GetVirtualSizeFor(kMaxViewZoom);
            EXPECT_GT(content.x, 0);
            EXPECT_GT(content.y, 0);
            EXPECT_GE(virtualSize.x, content.x);
            EXPECT_GE(virtualSize.y, content.y);
            EXPECT_LT(virtualSize.x, INT_MAX / 2);
            EXPECT_LT(virtualSize.y, INT_MAX / 2);

            view->UpdateVirtualSize();
            view->ScrollTo(INT_MAX, INT_MAX);
            const wxSize range = view->GetScrollRange();
            EXPECT_GT(range.x, 0);
            EXPECT_GT(range.y, 0);
            EXPECT_GE(view->GetScrollPosition().x, 0);
            EXPECT_GE(view->GetScrollPosition().y, 0);

            view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
            view->PaintToBuffer();
            EXPECT_TRUE(view->IsMapTooLarge());
        }
    }
}

TEST_F(HugeMapViewTest, CentringOnAnItemFarOutsideTheMapScrollsToTheCanvasEnd)
{
    m_frame->advanced.SetCenterWhenZoomedOut(false);
    CQLMView* view = m_frame->NewMap(wxSize(3000, 2000));
    ASSERT_NE(view, nullptr);
    auto& items = view->GetMapDocument()->GetDocVars().GetItems();
    items.push_back(qlmtest::MakeLandmass(1e9f, 1e9f, 1e4f, 1e4f));
    view->GetZoomSettings().Zoom = kMaxViewZoom;
    view->UpdateVirtualSize();
    view->ScrollTo(100, 100);
    CLayerNode node;
    node.SetRootIndex(int(items.size()) - 1);
    node.SetItemType(int(ItemType::Landmass));
    view->CenterOnLayerNode(node);
    const wxSize range = view->GetScrollRange();
    const wxSize client = view->GetCanvas()->GetClientSize();
    EXPECT_EQ(range, wxSize(60000, 40000));
    EXPECT_EQ(view->GetScrollPosition(), wxPoint(range.x - client.x, range.y - client.y));
    items.pop_back();
}

}  // namespace
