// The map's change of size around an anchor: how far the content moves,
// what is left outside and deleted, and the map-wide settings narrowed to
// the new size. Run on the 600 x 400 map of the drawing tools' fixture.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "map/GridSettings.h"
#include "map/ProjectionSettings.h"

#include <memory>

// Last: its X11 headers define macros that clash with the names above.
#include "view/LandMapTest.h"

using Gdiplus::RectF;
using qlmtest::AddChild;

namespace {

TEST(ResizeOffset, EachAnchorMovesByNoneHalfOrAllOfTheChange)
{
    const wxSize from(1000, 800), grown(1200, 1000);
    const struct {
        int anchor;
        wxPoint offset;
    } cases[] = {
        {0, {0, 0}},     {1, {100, 0}},   {2, {200, 0}},    {3, {0, 100}},  {4, {100, 100}},
        {5, {200, 100}}, {6, {0, 200}},   {7, {100, 200}},  {8, {200, 200}},
        // Outside the grid of nine: nothing moves.
        {9, {0, 0}},     {-1, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQLMView::GetResizeOffset(from, grown, c.anchor), c.offset) << c.anchor;
    // Halves of a shrink are truncated toward zero.
    EXPECT_EQ(CQLMView::GetResizeOffset(wxSize(1000, 1000), wxSize(995, 1000), 1), wxPoint(-2, 0));
    EXPECT_EQ(CQLMView::GetResizeOffset(wxSize(1000, 1000), wxSize(995, 993), 4), wxPoint(-2, -3));
}

class ResizeMapTest : public qlmtest::LandMapTest {
protected:
    CLandmassItem* Top(int index) { return doc->GetDocVars().GetItems()[size_t(index)].get(); }
    int TopCount() { return int(doc->GetDocVars().GetItems().size()); }
    CLandmassItem* AddLand(float x, float y, float w, float h)
    {
        auto& items = doc->GetDocVars().GetItems();
        items.push_back(qlmtest::MakeLandmass(x, y, w, h));
        CLandmassItem* added = items.back().get();
        added->AttachCacheSlotPair(doc->NewCacheCell(), doc->NewCacheCell());
        added->SetId(++lastId);
        return added;
    }
    // As Map > Setup does: the settings hold the new size before the resize.
    void Resize(wxSize to, int anchor)
    {
        CMapSettings settings = view->GetMapSettings();
        const wxSize from = settings.Size;
        settings.Size = to;
        doc->SetMapSettings(settings);
        view->ResizeMap(from, to, anchor);
        qlmtest::Flush();
    }
    std::vector<CItem*>& Regions(CLandmassItem& parent)
    {
        return *parent.GetChildrenOfType(int(ItemType::Region));
    }
};

TEST_F(ResizeMapTest, ShrinkingDeletesWhatLiesWhollyOutsideAndKeepsWhatStillMeetsTheMap)
{
    CLandmassItem* beyond = AddLand(420, 20, 100, 60);   // wholly right of x = 400
    CLandmassItem* straddling = AddLand(380, 20, 100, 60);
    CLandmassItem* base = Top(0);
    auto& inside = AddChild<CRegionItem>(*base, 20, 20, 30, 30);
    AddChild<CRegionItem>(*base, 450, 300, 30, 30);       // outside once the map is 400 wide
    auto& onEdge = AddChild<CRegionItem>(*base, 390, 300, 30, 30);
    const int beyondId = beyond->GetId(), straddlingId = straddling->GetId();

    Resize(wxSize(400, 400), 0);

    EXPECT_EQ(view->FindItemById(beyondId), nullptr);
    EXPECT_NE(view->FindItemById(straddlingId), nullptr);
    EXPECT_NE(view->FindItemById(land->GetId()), nullptr);  // (100, 100)-(500, 350) still meets the map
    ASSERT_EQ(Regions(*Top(0)).size(), 2u);
    EXPECT_EQ(Regions(*Top(0))[0], &inside);
    EXPECT_EQ(Regions(*Top(0))[1], &onEdge);
    EXPECT_EQ(Top(0)->GetMapSize(), wxSize(400, 400));
    EXPECT_FALSE(view->HasSelection());
}

TEST_F(ResizeMapTest, ContentMovesByTheAnchorAndALandmassPushedOffTheMapGoes)
{
    CLandmassItem* corner = AddLand(10, 10, 50, 50);
    const int cornerId = corner->GetId();
    const RectF before = land->GetBounds(false);

    // Growing around the centre moves everything by half the change.
    Resize(wxSize(800, 600), 4);
    RectF after = view->FindItemById(land->GetId())->GetBounds(false);
    EXPECT_FLOAT_EQ(after.X - before.X, 100);
    EXPECT_FLOAT_EQ(after.Y - before.Y, 100);
    ASSERT_NE(view->FindItemById(cornerId), nullptr);

    // Shrinking to 200 wide with the right edge kept moves everything 600 to
    // the left: the small landmass at x 110..160 ends wholly left of the map.
    Resize(wxSize(200, 600), 2);
    EXPECT_EQ(view->FindItemById(cornerId), nullptr);
    after = view->FindItemById(land->GetId())->GetBounds(false);
    EXPECT_FLOAT_EQ(after.X - before.X, -500);
}

TEST_F(ResizeMapTest, TheGridAndTheProjectionAreNarrowedToTheNewMapOnly)
{
    CGridSettings grid = doc->GetDocVars().GetGridSettings();
    grid.Width = 600;
    grid.Height = 300;
    view->SetGridSettings(grid, false, false);
    CProjectionSettings projection = doc->GetDocVars().GetProjectionSettings();
    projection.Width = 1500;
    view->SetProjectionSettings(projection, false);

    Resize(wxSize(500, 350), 0);
    EXPECT_EQ(doc->GetDocVars().GetGridSettings().Width, 500);
    EXPECT_EQ(doc->GetDocVars().GetGridSettings().Height, 300);  // lower than the new height: kept
    EXPECT_EQ(doc->GetGrid().Width, 500);
    EXPECT_EQ(doc->GetDocVars().GetProjectionSettings().Width, 500);

    Resize(wxSize(900, 700), 0);
    EXPECT_EQ(doc->GetDocVars().GetGridSettings().Width, 500);
    EXPECT_EQ(doc->GetDocVars().GetProjectionSettings().Width, 500);
}

}  // namespace
