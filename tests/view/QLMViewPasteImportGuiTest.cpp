// Where pasted copies land, the outlines an import turns into items, the
// view's settings and layer services and its SVG writing. Run on a view with
// no canvas and no main frame, except where the transfer list of a new map
// is needed.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "library/MapTheme.h"
#include "items/closedarea/RoomItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "items/river/RiverItem.h"
#include "map/ImportPathEntry.h"
#include "records/LayerNode.h"
#include "render/SoftEdge.h"
#include "render/svg/SVGWriter.h"
#include "view/ClipboardCommands.h"
#include "view/ViewCommands.h"
#include "view/ViewHost.h"
#include "MapFrameTest.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddChild;
using qlmtest::THitChild;

namespace {

// Slack for float rounding in placed coordinates. The checks that centre a paste inside a landmass
// through its selected closed area, or through GetCenter(nullptr), allow 0.5 instead.
constexpr float kTolerance = 0.01f;

// Each test gets a fresh 1000 x 700 map whose top-level item 0 is the map item, returned by
// Base(). Land() appends behind it, so the first landmass a test adds has index 1, and several
// tests rely on that number.
class PasteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These tests count on the view finding no host, so one left behind by another test has to
        // stop the run here. A fatal failure in SetUp makes gtest skip the test body, which would
        // otherwise use a null doc and view.
        ASSERT_EQ(GetViewHost(), nullptr);
        doc = qlmtest::NewMap();
        // The settings are copied, changed and set back as a whole. The map item holds its size
        // separately, so it is told as well; the corner and centre checks need both to say 1000 x
        // 700.
        CMapSettings settings = doc->GetDocVars().GetMapSettings();
        settings.Size = wxSize(1000, 700);
        doc->SetMapSettings(settings);
        Base()->SetMapSize(settings.Size);
        view = std::make_unique<CQLMView>();
        view->AttachDocument(doc.get());
    }

    CLandmassItem* Base() { return doc->GetDocVars().GetItems()[0].get(); }
    // Adds a rectangular landmass to the document, with the same outline as path and base path.
    // The raw pointer is taken before the move, since item is null afterwards. It stays valid when
    // the list grows, because only the owning pointers are moved and not the landmass itself.
    CLandmassItem* Land(float x, float y, float w, float h)
    {
        auto item = std::make_unique<CLandmassItem>();
        item->GetPath()->AddRectangle(RectF(x, y, w, h));
        item->GetBasePath()->AddRectangle(RectF(x, y, w, h));
        doc->LendCacheCells(*item, true);
        item->RebuildSelectionBox();
        CLandmassItem* raw = item.get();
        doc->GetDocVars().GetItems().push_back(std::move(item));
        return raw;
    }
    // Makes an item that belongs to no document. PlacePastedItem gets only the raw pointer and the
    // test goes on owning the item, so a placement that kept or deleted it would break these
    // tests.
    template <class T = CRegionItem>
    std::unique_ptr<THitChild<T>> Loose(float x, float y, float w, float h)
    {
        auto item = std::make_unique<THitChild<T>>();
        item->Rect(x, y, w, h);
        return item;
    }
    void Pick(CParentItem& parent, CItem& child)
    {
        parent.SelectChild(&child, PointF(0, 0), CViewContext(view->GetViewContext()), false);
    }
    static RectF Bounds(CItem& item) { return item.GetBounds(false); }
    static PointF Centre(CItem& item)
    {
        const RectF b = Bounds(item);
        return PointF(b.X + b.Width / 2, b.Y + b.Height / 2);
    }
    // Position of the newest undo step. It reads 0 while nothing has been recorded, so 1 after an
    // action means exactly one step was taken.
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }

    // The document is declared before the view so that it is destroyed after it; the view is
    // attached to the document by a raw pointer.
    std::unique_ptr<CAtlavantDoc> doc;
    std::unique_ptr<CQLMView> view;
};

}  // namespace

// ---- placement of pasted items ---------------------------------------------------------

TEST_F(PasteTest, MenuPasteOfSeveralIntoTheMapItemPutsTheirBoundsAtTheCorner)
{
    auto a = Loose(100, 100, 10, 10);
    auto b = Loose(200, 150, 20, 20);
    // The set is the union of both items: x from 100 to 220 and y from 100 to 170. Moving its
    // corner to (0, 0) shifts everything by (-100, -100), so a lands at (0, 0) and b at (100, 50).
    // Placing each item by its own bounds would stack both in the corner.
    const RectF set(100, 100, 120, 70);
    // The third argument picks the kind of placement. In these tests 0 is a paste at the pointer,
    // 1 a paste from the menu, 2 a new map from the selection and 3 an area paste.
    view->Commands().Clipboard().PlacePastedItem(a.get(), Base(), 1, true, PointF(0, 0), set, 1.0);
    view->Commands().Clipboard().PlacePastedItem(b.get(), Base(), 1, true, PointF(0, 0), set, 1.0);
    EXPECT_NEAR(Bounds(*a).X, 0, kTolerance);
    EXPECT_NEAR(Bounds(*a).Y, 0, kTolerance);
    EXPECT_NEAR(Bounds(*b).X, 100, kTolerance);
    EXPECT_NEAR(Bounds(*b).Y, 50, kTolerance);
}

TEST_F(PasteTest, MenuPasteOfOneIntoTheMapItemPutsItAtTheCorner)
{
    auto a = Loose(300, 200, 40, 20);
    // With a single item its own bounds serve as the set, so (300, 200) moves to (0, 0).
    view->Commands().Clipboard().PlacePastedItem(a.get(), Base(), 1, false, PointF(0, 0), Bounds(*a), 1.0);
    EXPECT_NEAR(Bounds(*a).X, 0, kTolerance);
    EXPECT_NEAR(Bounds(*a).Y, 0, kTolerance);
}

TEST_F(PasteTest, PasteAtThePointerCentresOnItOrOnTheAnchorWhileItIsUnset)
{
    CLandmassItem* land = Land(400, 300, 200, 100);
    const PointF landCentre = land->GetCenter(land->GetPath());

    // The pointer lies inside the landmass but away from its middle, so centring on the pointer
    // and centring on the landmass give different results.
    view->GetViewContext().CursorPoint = PointF(450, 320);
    auto a = Loose(10, 10, 20, 20);
    view->Commands().Clipboard().PlacePastedItem(a.get(), land, 0, false, PointF(0, 0), RectF(), 1.0);
    EXPECT_NEAR(Centre(*a).X, 450, kTolerance);
    EXPECT_NEAR(Centre(*a).Y, 320, kTolerance);

    // A cursor of (-1, -1) counts as unset, and the landmass's centre takes its place. The item
    // must not end up centred on (-1, -1).
    view->GetViewContext().CursorPoint = PointF(-1, -1);
    auto b = Loose(10, 10, 20, 20);
    view->Commands().Clipboard().PlacePastedItem(b.get(), land, 0, false, PointF(0, 0), RectF(), 1.0);
    EXPECT_NEAR(Centre(*b).X, landCentre.X, kTolerance);
    EXPECT_NEAR(Centre(*b).Y, landCentre.Y, kTolerance);
}

TEST_F(PasteTest, SeveralPastedAtThePointerKeepTheirPlacesAroundIt)
{
    CLandmassItem* land = Land(0, 0, 1000, 700);
    view->GetViewContext().CursorPoint = PointF(500, 500);
    auto a = Loose(0, 0, 10, 10);
    auto b = Loose(90, 40, 10, 10);
    // Every item moves by pointer minus reference point, here (500 - 50, 500 - 25) = (450, 475).
    // So a goes from (0, 0) to (450, 475) and b from (90, 40) to (540, 515), which keeps their
    // distance of (90, 40).
    const PointF ref(50, 25);  // the centre of the set (0, 0, 100, 50)
    view->Commands().Clipboard().PlacePastedItem(a.get(), land, 0, true, ref, RectF(0, 0, 100, 50), 1.0);
    view->Commands().Clipboard().PlacePastedItem(b.get(), land, 0, true, ref, RectF(0, 0, 100, 50), 1.0);
    EXPECT_NEAR(Bounds(*a).X, 450, kTolerance);
    EXPECT_NEAR(Bounds(*a).Y, 475, kTolerance);
    EXPECT_NEAR(Bounds(*b).X, 540, kTolerance);
    EXPECT_NEAR(Bounds(*b).Y, 515, kTolerance);
}

TEST_F(PasteTest, MenuPasteIntoALandmassCentresOnItsSelectedClosedAreaUnlessTheItemIsOne)
{
    CLandmassItem* land = Land(0, 0, 800, 600);
    // The room's centre is (100 + 30, 100 + 20) = (130, 120), far from the middle of the 800 x 600
    // landmass, so the two possible targets can't be confused.
    auto& room = AddChild<CRoomItem>(*land, 100, 100, 60, 40);
    Pick(*land, room);
    // Without a selected child the paste would have no closed area to centre on, and the checks
    // below would test something else.
    ASSERT_TRUE(land->HasSelectedChildren());

    auto region = Loose(500, 500, 10, 10);
    view->Commands().Clipboard().PlacePastedItem(region.get(), land, 1, false, PointF(0, 0), Bounds(*region), 1.0);
    EXPECT_NEAR(Centre(*region).X, 130, 0.5);
    EXPECT_NEAR(Centre(*region).Y, 120, 0.5);

    // The room is still selected, but a closed area is not centred inside another one: it goes to
    // the middle of the landmass.
    auto other = Loose<CRoomItem>(500, 500, 10, 10);
    view->Commands().Clipboard().PlacePastedItem(other.get(), land, 1, false, PointF(0, 0), Bounds(*other), 1.0);
    const PointF landCentre = land->GetCenter(nullptr);
    EXPECT_NEAR(Centre(*other).X, landCentre.X, 0.5);
    EXPECT_NEAR(Centre(*other).Y, landCentre.Y, 0.5);
}

TEST_F(PasteTest, AnAreaPasteIntoALandmassChangesOnlyThePosition)
{
    CLandmassItem* land = Land(0, 0, 800, 600);
    view->GetViewContext().CursorPoint = PointF(123, 45);
    auto a = Loose(10, 10, 20, 20);
    // The pointer goes into the item's position while its outline stays where it was. The scale of
    // 2.0 is passed to show that this placement leaves the size alone: the width stays 20, not 40.
    view->Commands().Clipboard().PlacePastedItem(a.get(), land, 3, false, PointF(0, 0), RectF(), 2.0);
    EXPECT_NEAR(Bounds(*a).X, 10, kTolerance);
    EXPECT_NEAR(Bounds(*a).Width, 20, kTolerance);
    EXPECT_NEAR(a->GetPosition().X, 123, kTolerance);
    EXPECT_NEAR(a->GetPosition().Y, 45, kTolerance);
}

// ---- imports ----------------------------------------------------------------------------

namespace {

// Builds the parallel lists an import takes: shapes[i] describes the outline paths[i]. The
// outlines are owned here and paths only points to them. Those pointers survive growth of owned,
// since each outline has its own allocation. The set must outlive all use of paths.
struct ImportSet {
    std::vector<CImportPathEntry> shapes;
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> owned;
    std::vector<Gdiplus::GraphicsPath*> paths;
    void Add(const wxString& name, ItemType type, const RectF& r, bool import = true)
    {
        shapes.push_back({name, int(type), true, import});
        owned.push_back(std::make_unique<Gdiplus::GraphicsPath>());
        owned.back()->AddRectangle(r);
        paths.push_back(owned.back().get());
    }
};

}  // namespace

TEST_F(PasteTest, AnImportIntoTheCurrentMapIsOneStepWithLandmassesOnTopAndTheRestInTheMapItem)
{
    ImportSet set;
    set.Add("Isle", ItemType::Landmass, RectF(100, 100, 200, 200));
    set.Add("Lake", ItemType::Water, RectF(500, 100, 50, 50));
    set.Add("Skipped", ItemType::Region, RectF(600, 100, 50, 50), false);
    set.Add("Hall", ItemType::ClosedArea, RectF(700, 300, 80, 60));
    // Both counts are taken before the import, so the checks see only what the import adds and do
    // not depend on what a new map holds.
    const size_t before = doc->GetDocVars().GetItems().size();
    const size_t cellsBefore = doc->GetCacheCells().GetCellCount();

    view->AddImportedItems(set.shapes, set.paths, set.paths, true);

    auto& items = doc->GetDocVars().GetItems();
    // Of the three imported shapes only Isle becomes a top-level item, and it is appended last,
    // which puts it on top. Lake and Hall become children of the map item, so they don't raise
    // this count.
    ASSERT_EQ(items.size(), before + 1);
    EXPECT_EQ(items.back()->GetProperties()->GetName().GetName(), "Isle");
    EXPECT_EQ(Base()->GetChildrenOfType(int(ItemType::Water))->size(), 1u);
    EXPECT_EQ(Base()->GetChildrenOfType(int(ItemType::ClosedArea))->size(), 1u);
    EXPECT_TRUE(Base()->GetChildrenOfType(int(ItemType::Region))->empty()) << "a shape not to import makes nothing";
    // Five cells in all for the three imported shapes. A cell taken before the import flag is
    // looked at would show up as a larger difference.
    EXPECT_EQ(doc->GetCacheCells().GetCellCount() - cellsBefore, 2u + 1u + 2u) << "no cell for the skipped shape";
    // One step covers all three items, so a single undo has to take back the whole import.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Paste Selection"));
}

TEST_F(PasteTest, AnImportIntoANewMapOrOfNothingRecordsNoStep)
{
    ImportSet set;
    set.Add("Isle", ItemType::Landmass, RectF(100, 100, 200, 200));
    // The last argument tells an import into the current map (true) from one into a new map
    // (false). The landmass is still added, giving two top-level items with the map item, but no
    // step is recorded.
    view->AddImportedItems(set.shapes, set.paths, set.paths, false);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(doc->GetDocVars().GetItems().size(), 2u);

    ImportSet none;
    none.Add("Off", ItemType::River, RectF(0, 0, 10, 10), false);
    view->AddImportedItems(none.shapes, none.paths, none.paths, true);
    view->AddImportedItems({}, {}, {}, true);
    EXPECT_EQ(Steps(), 0) << "nothing imported takes no step";

    ImportSet shortLists;
    shortLists.Add("A", ItemType::Water, RectF(0, 0, 10, 10));
    shortLists.Add("B", ItemType::Water, RectF(20, 0, 10, 10));
    // Two shapes now face one outline. Lists of unequal length make the call do nothing at all:
    // even A, which still has its outline, is not made.
    shortLists.paths.pop_back();
    view->AddImportedItems(shortLists.shapes, shortLists.paths, shortLists.paths, true);
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(Base()->GetChildrenOfType(int(ItemType::Water))->empty());
}

// A region narrower than its style's soft edge would be faded away wholly
// (a province on a world map): the import gives it an edge it shows
// through; a wide one keeps the theme's edge.
TEST_F(PasteTest, ImportedRegionsNarrowerThanTheSoftEdgeStillShow)
{
    ImportSet set;
    set.Add("Narrow", ItemType::Region, RectF(100, 100, 30, 12));
    set.Add("Sliver", ItemType::Region, RectF(200, 100, 2, 1));
    set.Add("Wide", ItemType::Region, RectF(300, 100, 400, 400));
    view->AddImportedItems(set.shapes, set.paths, set.paths, true);
    // The edge of the style (the theme's, as the item holds it).
    CRegionItem styled;
    styled.ApplyProperties(doc->GetTheme().GetProperties(ItemType::Region));
    const CSoftEdgeProp themed = styled.CopyProperties().GetSoftEdge();
    // These two checks guard the test itself. If the theme's edge were switched off, or too small
    // to hide a 30 x 12 region, the narrow region would show without any adjustment and the checks
    // below would prove nothing.
    ASSERT_TRUE(themed.GetShow());
    ASSERT_TRUE(SoftEdgePaintsNothing(*set.paths[0], themed.GetSize()))
        << "the narrow region is to be one the theme's edge hides";

    const auto* regions = Base()->GetChildrenOfType(int(ItemType::Region));
    ASSERT_EQ(regions->size(), 3u);
    for (CItem* item : *regions) {
        auto* region = static_cast<CRegionItem*>(item);
        const CSoftEdgeProp edge = region->CopyProperties().GetSoftEdge();
        const std::string name = region->GetProperties()->GetName().GetName().ToStdString();
        SCOPED_TRACE(name);
        // A region may pass in two ways: its edge is off, or the edge is small enough to leave
        // something painted. Sliver, at 2 x 1, is held to this rule alone, so either outcome is
        // accepted for it.
        EXPECT_FALSE(edge.GetShow() && SoftEdgePaintsNothing(*region->GetPath(), edge.GetSize()))
            << "drawn as nothing";
        if (name == "Wide")
            EXPECT_EQ(edge.GetSize(), themed.GetSize());
        // Narrow has to keep a visible edge that is smaller than the theme's; merely switching the
        // edge off is not enough here.
        if (name == "Narrow") {
            EXPECT_TRUE(edge.GetShow());
            EXPECT_LT(edge.GetSize(), themed.GetSize());
        }
    }
}

// ---- services ---------------------------------------------------------------------------

TEST_F(PasteTest, ALayerNodeThatNamesNoItemKeepsItsOwnName)
{
    CLandmassItem* land = Land(0, 0, 100, 100);
    CNameProp name;
    name.SetName("Isle");
    land->GetProperties()->SetName(name);
    // The document has two top-level items, the map item at 0 and the landmass at 1. So -1 lies
    // before the list, 2 is the first index past its end and 99 is far beyond it.
    for (int root : {-1, 2, 99}) {
        CLayerNode node;
        node.SetRootIndex(root);
        node.SetItemType(int(ItemType::Landmass));
        node.SetName("Own");
        EXPECT_EQ(view->GetLayerNodeName(node), "Own") << root;
    }
    CLayerNode node;
    // Index 1 is the landmass, and its name wins over the one stored in the node.
    node.SetRootIndex(1);
    node.SetItemType(int(ItemType::Landmass));
    node.SetName("Own");
    EXPECT_EQ(view->GetLayerNodeName(node), "Isle");
}

namespace {

// Counts the calls instead of refreshing, so a test can tell whether the view chose this item for
// a given rectangle. The base method is not called.
class CountingLandmass : public CLandmassItem {
public:
    void RefreshIfAffected(const std::vector<int>*, int, int, const RectF&) override { ++refreshed; }
    int refreshed = 0;
};

}  // namespace

TEST_F(PasteTest, RefreshingARectangleSkipsItemsThatOnlyTouchItAndHiddenOnesUnlessAsked)
{
    auto owned = std::make_unique<CountingLandmass>();
    owned->GetPath()->AddRectangle(RectF(100, 100, 100, 100));
    owned->GetBasePath()->AddRectangle(RectF(100, 100, 100, 100));
    CountingLandmass* land = owned.get();
    doc->GetDocVars().GetItems().push_back(std::move(owned));
    // The rectangles are built from the bounds the item reports, not from the 100 x 100 outline,
    // so the edge cases stay exact even if the two differ.
    const RectF b = land->GetBounds(false);

    view->RefreshItemsInRect(false, false, nullptr, 0, 0, RectF(b.X + b.Width, b.Y, 50, 50));
    EXPECT_EQ(land->refreshed, 0) << "a shared edge is no overlap";
    // Moved one unit to the left, the rectangle overlaps the item by a strip one unit wide, and
    // that is enough. The counter is never reset: the checks read 0, 1, 1, 2.
    view->RefreshItemsInRect(false, false, nullptr, 0, 0, RectF(b.X + b.Width - 1, b.Y, 50, 50));
    EXPECT_EQ(land->refreshed, 1);

    land->SetShown(false);
    view->RefreshItemsInRect(false, false, nullptr, 0, 0, RectF(b.X, b.Y, 10, 10));
    EXPECT_EQ(land->refreshed, 1) << "hidden";
    view->RefreshItemsInRect(true, false, nullptr, 0, 0, RectF(b.X, b.Y, 10, 10));
    EXPECT_EQ(land->refreshed, 2) << "hidden, asked for";
}

TEST_F(PasteTest, SelectionSvgWithNothingSelectedWritesNothing)
{
    Land(100, 100, 100, 100);
    CSVGWriter svg(1000, 700);
    // A starting offset other than zero is needed to show that the call sets the offset to (0, 0)
    // even when it writes no body.
    svg.SetOffset(5, 5);
    view->MakeRenderer().WriteSelectionSvg(svg, 1.0);
    EXPECT_TRUE(svg.GetBody().empty());
    EXPECT_EQ(svg.GetOffsetX(), 0);
    EXPECT_EQ(svg.GetOffsetY(), 0);
}

TEST_F(PasteTest, MapSvgWritesOneGroupPerTopLevelItemMovedByTheOrigin)
{
    Land(100, 100, 100, 100);
    Land(300, 300, 50, 50);
    CSVGWriter svg(1000, 700);
    // The offset is the origin negated and scaled: -(10 * 2) = -20 and -(20 * 2) = -40.
    view->MakeRenderer().WriteMapSvg(svg, PointF(10, 20), 2.0);
    EXPECT_EQ(svg.GetOffsetX(), -20);
    EXPECT_EQ(svg.GetOffsetY(), -40);
    const std::string& body = svg.GetBody();
    size_t groups = 0;
    // Counts only group tags without attributes. Each search starts one character past the last
    // hit, so no tag is counted twice. The three expected are the map item and the two landmasses.
    for (size_t at = body.find("<g>"); at != std::string::npos; at = body.find("<g>", at + 1))
        ++groups;
    EXPECT_EQ(groups, 3u);
}

TEST_F(PasteTest, LayersSvgWithoutTheLandmassLayerAndFlagWritesEmptyGroupsForDrawnLandmasses)
{
    Land(100, 100, 100, 100);
    CSVGWriter svg(1000, 700);
    // The mask has every bit set but the lowest, which is the landmass layer. The map item and the
    // landmass each still leave an empty group, yet the result is false: it reports whether
    // content was written, not whether the body has text.
    const bool written = view->MakeRenderer().WriteLayersSvg(svg, ~LayerMask(1), false, 1.0);
    EXPECT_FALSE(written);
    EXPECT_NE(svg.GetBody().find("<g>\n</g>\n<g>\n</g>\n"), std::string::npos);
}

// ---- a new map from the selection (the transfer list is the main frame's) -------------------

class NewMapPasteTest : public qlmtest::MapFrameTest {};

TEST_F(NewMapPasteTest, ANewMapFromTheSelectionCentresTheSetOnTheMap)
{
    CQLMView* view = m_frame->NewMap(wxSize(1000, 700));
    ASSERT_NE(view, nullptr);
    CLandmassItem* base = view->GetMapDocument()->GetDocVars().GetItems()[0].get();
    auto a = std::make_unique<THitChild<CRegionItem>>();
    a->Rect(100, 100, 50, 50);
    auto b = std::make_unique<THitChild<CRegionItem>>();
    b->Rect(250, 150, 50, 50);
    // The transfer list holds raw pointers to items the test owns, so both items must live for as
    // long as they are listed.
    m_frame->GetTransferList() = {a.get(), b.get()};
    // The copies are placed; the transfer list stays as it is.
    std::unique_ptr<CItem> copyA(a->Clone());
    std::unique_ptr<CItem> copyB(b->Clone());
    // The set spans x from 100 to 300 and y from 100 to 200, with its centre at (200, 150). The
    // map's centre is (500, 350), so both copies move by (300, 200).
    view->Commands().Clipboard().PlacePastedItem(copyA.get(), base, 2, true, PointF(0, 0), RectF(100, 100, 200, 100), 1.0);
    view->Commands().Clipboard().PlacePastedItem(copyB.get(), base, 2, true, PointF(0, 0), RectF(100, 100, 200, 100), 1.0);
    // The list is emptied before its items are deleted; otherwise the frame would be left holding
    // dangling pointers.
    m_frame->GetTransferList().clear();
    a = nullptr;
    b = nullptr;
    RectF both = copyA->GetBounds(false);
    RectF::Union(both, both, copyB->GetBounds(false));
    EXPECT_NEAR(both.X + both.Width / 2, 500, kTolerance);
    EXPECT_NEAR(both.Y + both.Height / 2, 350, kTolerance);
}
