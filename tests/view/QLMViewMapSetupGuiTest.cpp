// The map's change of size around an anchor: how far the content moves,
// what is left outside and deleted, and the map-wide settings narrowed to
// the new size. Run on the 600 x 400 map of the drawing tools' fixture.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassProperties.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "library/MapTheme.h"
#include "map/GridSettings.h"
#include "map/MeasureToolItem.h"
#include "map/ProjectionSettings.h"
#include "view/MapSetup.h"
#include "view/MapWindow.h"

#include <limits>
#include <memory>

#include "view/LandMapTest.h"
#include "view/ViewCommands.h"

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
        EXPECT_EQ(CMapSetup::GetResizeOffset(from, grown, c.anchor), c.offset) << c.anchor;
    // Halves of a shrink are truncated toward zero.
    EXPECT_EQ(CMapSetup::GetResizeOffset(wxSize(1000, 1000), wxSize(995, 1000), 1), wxPoint(-2, 0));
    EXPECT_EQ(CMapSetup::GetResizeOffset(wxSize(1000, 1000), wxSize(995, 993), 4), wxPoint(-2, -3));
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
        doc->LendCacheCells(*added, true);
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
        view->Commands().MapSetup().ResizeMap(from, to, anchor);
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

// A map never becomes narrower or lower than a pixel: such a size moves and
// deletes nothing.
TEST_F(ResizeMapTest, ASizeBelowOnePixelChangesNothing)
{
    CLandmassItem* kept = AddLand(100, 100, 50, 50);
    const float x = kept->GetBounds(false).X;
    const int count = TopCount();
    for (const wxSize to : {wxSize(0, 400), wxSize(600, 0), wxSize(-5, -5)}) {
        Resize(to, 4);
        EXPECT_EQ(TopCount(), count) << to.x << " x " << to.y;
        EXPECT_EQ(kept->GetBounds(false).X, x);
    }
}

// Map > Setup's change as the view makes it: a theme taken by the items
// and a new size and resolution, one step that Undo takes back whole and
// Redo brings again, with what the view and the document keep of the
// map's settings outside its state; and a change the document refuses,
// which leaves all of that as it was.
class MapSetupTest : public ResizeMapTest {
protected:
    // The theme of the map under another name, its landmasses of another
    // opacity.
    CMapTheme Ochre() const
    {
        CMapTheme theme(doc->GetTheme());
        theme.SetName(wxS("Ochre"));
        auto* record = static_cast<CLandmassProperties*>(theme.GetProperties(ItemType::Landmass)->Clone());
        record->SetOpacity(37);
        theme.SetProperties(record);
        return theme;
    }
    CMapSettings Larger() const
    {
        CMapSettings settings = view->GetMapSettings();
        settings.Size = wxSize(800, 500);
        settings.Resolution = 2 * settings.Resolution + 1;
        return settings;
    }

    // What the map and the view hold of a state.
    struct State {
        wxSize size;
        double resolution;
        wxString theme;
        float landX;
        int opacity;
        wxSize measured, root, scrolled;
        bool operator==(const State&) const = default;
    };
    State Now()
    {
        const CMapSettings settings = view->GetMapSettings();
        auto* now = dynamic_cast<CLandmassItem*>(view->FindItemById(landId));
        return {settings.Size,
                settings.Resolution,
                doc->GetTheme().GetName(),
                now ? now->GetBounds(false).X : -1,
                now ? now->GetLandmassProperties().GetOpacity() : -1,
                doc->GetMeasureToolItem().GetMapSettings().Size,
                Top(0)->GetMapSize(),
                view->GetCanvas()->GetVirtualSize()};
    }
    void SetUp() override
    {
        ResizeMapTest::SetUp();
        landId = land->GetId();
        // Zoomed in, the map is larger than the window: its scroll area
        // shows its size.
        view->GetZoomSettings().Zoom = 4;
        view->UpdateVirtualSize();
        doc->GetMeasureToolItem().SetMapSettings(view->GetMapSettings());
        ASSERT_TRUE(doc->ResetUndo(50));
    }
    int landId = 0;
};

TEST_F(MapSetupTest, OneStepThatUndoTakesBackWholeAndRedoBringsAgain)
{
    const State before = Now();
    const int newest = doc->GetUndoHistory().GetNewest();
    const CMapTheme theme = Ochre();
    const CMapSettings larger = Larger();
    ASSERT_TRUE(view->Commands().MapSetup().ApplyMapSetup(&theme, true, larger, 4));
    const State after = Now();
    EXPECT_EQ(after.size, wxSize(800, 500));
    EXPECT_EQ(after.resolution, larger.Resolution);
    EXPECT_EQ(after.theme, wxS("Ochre"));
    EXPECT_FLOAT_EQ(after.landX - before.landX, 100);
    EXPECT_EQ(after.opacity, 37);
    EXPECT_EQ(after.measured, after.size);
    EXPECT_EQ(after.root, after.size);
    EXPECT_EQ(after.scrolled, view->GetVirtualSizeFor(view->GetZoom()));
    EXPECT_NE(after.scrolled, before.scrolled);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Map"));

    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(doc->CanUndo());
    ASSERT_TRUE(view->StepHistory(false));
    EXPECT_EQ(Now(), after);

    // The same dialog again changes nothing and records nothing.
    EXPECT_FALSE(view->Commands().MapSetup().ApplyMapSetup(nullptr, false, view->GetMapSettings(), 4));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest + 1);
}

TEST_F(MapSetupTest, ARefusedChangeLeavesTheMapAndWhatTheViewKeepsOfItAsTheyWere)
{
    const State before = Now();
    const int newest = doc->GetUndoHistory().GetNewest();
    // A region of the landmass with a point that is no number: the step
    // cannot be written.
    auto& region = AddChild<CRegionItem>(*land, 150, 150, 40, 40);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    region.GetPath()->AddLine(Gdiplus::PointF(nan, 5), Gdiplus::PointF(5, 5));
    std::vector<wxString> told;
    qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) { told.push_back(qlmtest::MessageOf(dialog)); });
    const CMapTheme theme = Ochre();
    EXPECT_FALSE(view->Commands().MapSetup().ApplyMapSetup(&theme, true, Larger(), 4));
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), newest);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].StartsWith(wxS("The last change could not be recorded for undo"))) << told[0];
}

}  // namespace
