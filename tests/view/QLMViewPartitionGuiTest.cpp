// The partition tool on the landmass map: lines drawn across closed items
// cut them in two, a click on an open path splits it, and each cut is one
// step with the layer notices of the new piece.
#include "items/base/Item.h"
#include "items/closedarea/RoomItem.h"
#include "items/corridor/CorridorItem.h"
#include "items/feature/FeatureItem.h"
#include "items/light/LightSourceItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/plot/PartitionItem.h"
#include "items/pool/PoolItem.h"
#include "items/region/RegionItem.h"
#include "items/river/RiverItem.h"
#include "render/Utilities.h"
#include "view/ActionHint.h"
#include "view/ViewEvents.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "view/LandMapTest.h"
#include "view/tools/EditingTools.h"
#include "view/tools/ViewTools.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddChild;

namespace {

class PartitionTest : public qlmtest::LandMapTest {
protected:
    void SetUp() override
    {
        qlmtest::LandMapTest::SetUp();
        Settings()->PenType = CToolSettings::kPenLine;
        Settings()->Following = false;
        UseTool(TOOL_PARTITION, 1);
        land->SetName(L"Isle");
    }
    CToolSettings* Settings() { return m_frame->GetToolSettings(TOOL_PARTITION); }
    CPartitionItem* Line() { return view->GetTools().Partition().GetPartitionItem(); }
    void Press(float x, float y) { view->GetTools().Partition().OnPartitionButtonDown(PointF(x, y)); }
    void Release(float x, float y) { view->GetTools().Partition().OnPartitionButtonUp(PointF(x, y)); }
    // A cut of three clicks: on the outline, inside, on the outline (a click
    // lands a little inside an item, where its bounds hold it).
    void Cut(PointF from, PointF through, PointF to)
    {
        Press(from.X, from.Y);
        Press(through.X, through.Y);
        Press(to.X, to.Y);
    }
    std::vector<CItem*>& Children(CItem& parent, ItemType type)
    {
        return *CParentItem::AsParent(&parent)->GetChildrenOfType(int(type));
    }
    static std::wstring Name(CItem* item) { return item->GetProperties()->GetName().GetName().ToStdWstring(); }
    // The bounds of the item's path (without what it paints beyond it).
    static RectF Bounds(CItem* item)
    {
        RectF r;
        item->GetPath()->GetBounds(&r);
        return r;
    }
    static bool Inside(CItem* item, const PointF& p) { return item->GetPath()->IsVisible(p); }
    CLandmassItem* Top(int i) { return static_cast<CLandmassItem*>(view->GetItemAt(i)); }
};

// ---- closed children ----------------------------------------------------------------------------------

TEST_F(PartitionTest, LinePenCutsARegionInTwoWithOneStepAndOneNode)
{
    auto& region = Child<CRegionItem>(150, 150, 200, 100, L"Forest");
    doc->ResetUndo(50);
    Press(250, 152);  // snapped onto the top edge
    ASSERT_EQ(Line()->Target, &region);
    EXPECT_FLOAT_EQ(Line()->GetPosition().Y, 150);
    Press(250.3f, 150.2f);  // within 0.5 of the start: nothing
    EXPECT_EQ(Line()->GetPointCount(), 1);
    Press(300, 200);  // inside: a point
    EXPECT_EQ(Line()->GetPointCount(), 2);
    EXPECT_EQ(Children(*land, ItemType::Region).size(), 1u);
    Press(250, 249);  // back on the outline: the cut

    const std::vector<CItem*>& regions = Children(*land, ItemType::Region);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0], &region);
    EXPECT_EQ(Name(regions[0]), L"Forest");
    EXPECT_EQ(Name(regions[1]), L"Forest fracture");
    EXPECT_NE(regions[1]->GetId(), region.GetId());
    // The pieces meet along the line and cover the region between them.
    const RectF a = Bounds(regions[0]), b = Bounds(regions[1]);
    EXPECT_NEAR(std::min(a.X, b.X), 150, 0.01);
    EXPECT_NEAR(std::max(a.GetRight(), b.GetRight()), 350, 0.01);
    EXPECT_NEAR(a.Width + b.Width, 200 + 50, 0.01);  // the bend at (300, 200) lies in both boxes
    EXPECT_NEAR(CUtilities::GetPathArea(regions[0]->GetPath()) + CUtilities::GetPathArea(regions[1]->GetPath()),
                200 * 100, 1);
    EXPECT_EQ(Line()->GetPointCount(), 0);
    EXPECT_EQ(Line()->Target, nullptr);

    qlmtest::Flush();
    ASSERT_EQ(m_frame->CountEvents(LayerNodeAddedEvent), 1);
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    const CLayerNode& node = m_frame->nodes[0];
    EXPECT_EQ(node.GetRootIndex(), 1);
    EXPECT_EQ(node.GetItemType(), int(ItemType::Region));
    EXPECT_EQ(node.GetLevel1Index(), -1);
    EXPECT_EQ(node.GetLevel1Type(), 0);
    EXPECT_EQ(node.GetName(), wxS("Forest fracture"));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Partition Region"));

    // Undo gives the one region back; a piece of a piece carries the word
    // twice.
    ASSERT_TRUE(view->StepHistory(true));
    ASSERT_EQ(Children(*Top(1), ItemType::Region).size(), 1u);
    EXPECT_NEAR(Bounds(Children(*Top(1), ItemType::Region)[0]).Width, 200, 0.01);
    ASSERT_TRUE(view->StepHistory(false));
    CItem* piece = Children(*Top(1), ItemType::Region)[1];
    const RectF box = Bounds(piece);
    Cut(PointF(box.X + box.Width / 2, box.Y), PointF(box.X + box.Width / 2, box.Y + 50),
        PointF(box.X + box.Width / 2, box.GetBottom() - 1));
    ASSERT_EQ(Children(*Top(1), ItemType::Region).size(), 3u);
    EXPECT_EQ(Name(Children(*Top(1), ItemType::Region)[2]), L"Forest fracture fracture");
}

// The item a line was cutting leaves the map (a delete, an undo): the line
// is dropped, and nothing reads the freed item.
TEST_F(PartitionTest, ALineWhoseTargetLeavesTheMapStartsAfresh)
{
    auto& region = Child<CRegionItem>(150, 150, 200, 100, L"Forest");
    Press(250, 152);
    Press(300, 200);
    ASSERT_EQ(Line()->Target, &region);
    std::vector<CItem*>& regions = Children(*land, ItemType::Region);
    regions.erase(std::find(regions.begin(), regions.end(), &region));
    delete &region;
    EXPECT_EQ(Line()->Target, nullptr);
    EXPECT_FALSE(Line()->HasPosition());
    EXPECT_EQ(Line()->GetPath()->GetPointCount(), 0);
    // The next press starts a new line on what is there.
    auto& other = Child<CRegionItem>(150, 150, 200, 100, L"Heath");
    Press(250, 152);
    EXPECT_EQ(Line()->Target, &other);
}

TEST_F(PartitionTest, ClicksThatDoNotStartOrExtendTheLine)
{
    auto& region = Child<CRegionItem>(150, 150, 200, 100, L"Forest");
    Child<CRegionItem>(400, 150, 50, 50, L"Copse");
    GraphicsPath corners(Gdiplus::FillModeAlternate);
    corners.AddRectangle(RectF(150, 150, 200, 100));
    region.ReplacePaths(&corners, &corners);
    // Far from every outline: no line.
    Press(250, 200);
    EXPECT_EQ(Line()->GetPointCount(), 0);
    Press(20, 20);
    EXPECT_EQ(Line()->GetPointCount(), 0);

    Press(200, 150);
    ASSERT_EQ(Line()->Target, &region);
    // Off the target (in another region, outside everything): ignored.
    Press(420, 170);
    Press(30, 30);
    EXPECT_EQ(Line()->GetPointCount(), 1);
    // Straight back onto the outline: a cut of one straight segment, whose
    // pieces' control points are outline points only: its ends and the two
    // corners on its side.
    Press(200, 249);
    const std::vector<CItem*>& regions = Children(*land, ItemType::Region);
    ASSERT_EQ(regions.size(), 3u);
    for (CItem* piece : {regions[0], regions[2]}) {
        const std::vector<PointF> controls = piece->GetBasePath()->GetPoints();
        EXPECT_EQ(controls.size(), 4u);
        for (const PointF& p : controls)
            EXPECT_TRUE(p.X == 150 || p.X == 200 || p.X == 350) << p.X << ", " << p.Y;
        EXPECT_NEAR(Bounds(piece).Height, 100, 0.01);
    }
    EXPECT_NEAR(Bounds(regions[0]).Width + Bounds(regions[2]).Width, 200, 0.01);
}

TEST_F(PartitionTest, TheHoverSaysWhatTheNextClickDoesOnceTheLineHasBegun)
{
    auto& region = Child<CRegionItem>(150, 150, 200, 100, L"Forest");
    Child<CRegionItem>(400, 150, 50, 50, L"Copse");
    CActionHint& hint = view->GetActionHint();
    view->GetTools().Partition().PartitionToolHover(PointF(250, 151));
    EXPECT_TRUE(hint.GetText().StartsWith(wxS("Click to Start Partitioning"))) << hint.GetText();
    Press(250, 152);
    ASSERT_EQ(Line()->Target, &region);

    struct Case {
        PointF at;
        int mode;
        const wchar_t* text;  // empty: no text
    };
    const Case cases[] = {
        {PointF(250, 200), HINT_CONTINUE_PARTITIONING, L"Click to Continue Partitioning Forest"},
        {PointF(300, 180), HINT_CONTINUE_PARTITIONING, L"Click to Continue Partitioning Forest"},
        {PointF(250, 248), HINT_FINISH_PARTITIONING, L"Click to Finish Partitioning Forest"},
        {PointF(151, 200), HINT_FINISH_PARTITIONING, L"Click to Finish Partitioning Forest"},
        // Off the target, in another region or on bare land: nothing named.
        {PointF(420, 170), HINT_OUTLINE, L""},
        {PointF(100, 100), HINT_OUTLINE, L""},
    };
    for (const Case& c : cases) {
        view->GetTools().Partition().PartitionToolHover(c.at);
        EXPECT_EQ(hint.GetMode(), c.mode) << c.at.X << ", " << c.at.Y;
        if (*c.text)
            EXPECT_EQ(hint.GetText(), wxString(c.text)) << c.at.X << ", " << c.at.Y;
        EXPECT_EQ(view->GetViewContext().CursorId, 0);
    }
    // The hover drew nothing into the line.
    EXPECT_EQ(Line()->GetPointCount(), 1);
}

TEST_F(PartitionTest, PoolInAClosedAreaIsAddressedThroughIt)
{
    Child<CRegionItem>(110, 110, 20, 20, L"Before");
    auto& room = Child<CRoomItem>(150, 150, 200, 150, L"Hall");
    auto& pool = AddChild<CPoolItem>(room, 200, 180, 100, 60);
    pool.SetName(L"Basin");
    pool.SetId(++lastId);
    // Any pen cuts a pool with straight segments.
    Settings()->PenType = CToolSettings::kPenBezier;
    Press(250, 180);
    Press(250, 239);
    const std::vector<CItem*>& pools = Children(room, ItemType::Pool);
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(Name(pools[1]), L"Basin fracture");
    EXPECT_NEAR(Bounds(pools[0]).Width, 50, 0.01);
    EXPECT_NEAR(Bounds(pools[1]).Width, 50, 0.01);
    qlmtest::Flush();
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    EXPECT_EQ(m_frame->nodes[0].GetRootIndex(), 1);
    EXPECT_EQ(m_frame->nodes[0].GetLevel1Type(), int(ItemType::ClosedArea));
    EXPECT_EQ(m_frame->nodes[0].GetLevel1Index(), 0);
    EXPECT_EQ(m_frame->nodes[0].GetItemType(), int(ItemType::Pool));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Partition Pool"));
}

// ---- a top-level landmass -----------------------------------------------------------------------------

TEST_F(PartitionTest, LandmassCutKeepsEachChildInThePieceThatHoldsIt)
{
    Child<CRegionItem>(120, 120, 50, 50, L"West");
    Child<CRegionItem>(280, 150, 40, 40, L"Across");
    Child<CRegionItem>(400, 250, 50, 50, L"East");
    auto& light = AddChild<CLightSourceItem>(*land, 420, 120, 10, 10);
    light.SetId(++lastId);
    const int before = view->GetItemCount();
    const int32_t id = land->GetId();
    doc->ResetUndo(50);

    Cut(PointF(300, 100), PointF(300, 225), PointF(300, 349));

    ASSERT_EQ(view->GetItemCount(), before + 1);
    CLandmassItem* kept = Top(1);
    CLandmassItem* added = Top(before);
    EXPECT_EQ(kept, land);
    EXPECT_EQ(kept->GetId(), id);
    EXPECT_EQ(Name(kept), L"Isle");
    EXPECT_EQ(Name(added), L"Isle fracture");
    EXPECT_NEAR(Bounds(kept).Width + Bounds(added).Width, 400, 0.01);
    for (CLandmassItem* piece : {kept, added}) {
        for (CItem* region : Children(*piece, ItemType::Region)) {
            const RectF r = Bounds(region);
            // Each region left in a piece has a corner in it.
            const bool holds = Inside(piece, PointF(r.X + 1, r.Y + 1)) || Inside(piece, PointF(r.GetRight() - 1, r.Y + 1));
            EXPECT_TRUE(holds) << Name(piece) << ": " << Name(region);
        }
        // The light source stays in both.
        EXPECT_EQ(Children(*piece, ItemType::LightSource).size(), 1u);
        EXPECT_EQ(Children(*piece, ItemType::Region).size(), 2u);
    }
    // The copied children have ids of their own.
    EXPECT_NE(Children(*added, ItemType::LightSource)[0]->GetId(), light.GetId());

    qlmtest::Flush();
    ASSERT_EQ(m_frame->batches.size(), 1u);
    const std::vector<CLayerNode>& nodes = m_frame->batches[0];
    ASSERT_EQ(nodes.size(), 5u);  // the landmass and its four copied children
    EXPECT_EQ(nodes[0].GetRootIndex(), before);
    EXPECT_EQ(nodes[0].GetItemType(), int(ItemType::Landmass));
    for (const CLayerNode& node : nodes)
        EXPECT_EQ(node.GetRootIndex(), before);
    // West left the east piece and East the west one.
    ASSERT_EQ(m_frame->removedBatches.size(), 1u);
    EXPECT_EQ(m_frame->removedBatches[0].size(), 2u);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Partition Landmass"));

    ASSERT_TRUE(view->StepHistory(true));
    ASSERT_EQ(view->GetItemCount(), before);
    EXPECT_NEAR(Bounds(Top(1)).Width, 400, 0.01);
    EXPECT_EQ(Children(*Top(1), ItemType::Region).size(), 3u);
    ASSERT_TRUE(view->StepHistory(false));
    EXPECT_EQ(view->GetItemCount(), before + 1);
}

// A landmass with a hole: the hole the line crosses is cut out of both
// pieces; one it does not touch goes with the piece that holds it.
TEST_F(PartitionTest, HolesGoWithTheirPieceOrAreCutOutOfBoth)
{
    struct Case {
        const char* name;
        RectF hole;
        int figuresWest, figuresEast;
    };
    const Case cases[] = {
        {"crossed", RectF(270, 200, 60, 50), 1, 1},
        {"west", RectF(150, 200, 60, 50), 2, 1},
        {"east", RectF(400, 200, 60, 50), 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsPath outline(Gdiplus::FillModeAlternate);
        outline.AddRectangle(RectF(100, 100, 400, 250));
        outline.AddRectangle(c.hole);
        // A landmass of its own on top of the earlier ones.
        auto holed = qlmtest::MakeLandmass(0, 0, 1, 1);
        holed->ReplacePaths(&outline, nullptr);
        holed->SetId(++lastId);
        const int k = view->GetItemCount();
        doc->GetDocVars().GetItems().push_back(std::move(holed));
        Cut(PointF(300, 100), PointF(300, 150), PointF(300, 349));
        ASSERT_EQ(view->GetItemCount(), k + 2);
        CLandmassItem* west = Bounds(Top(k)).X < 200 ? Top(k) : Top(k + 1);
        CLandmassItem* east = west == Top(k) ? Top(k + 1) : Top(k);
        auto figures = [](CItem* item) {
            Gdiplus::GraphicsPathIterator it(item->GetPath());
            return it.GetSubpathCount();
        };
        EXPECT_EQ(figures(west), c.figuresWest);
        EXPECT_EQ(figures(east), c.figuresEast);
        const PointF inHole(c.hole.X + c.hole.Width / 2 + 5, c.hole.Y + c.hole.Height / 2);
        EXPECT_FALSE(Inside(west, inHole) || Inside(east, inHole));
        const double area = CUtilities::GetPathArea(west->GetPath()) + CUtilities::GetPathArea(east->GetPath());
        EXPECT_NEAR(area, 400 * 250 - c.hole.Width * c.hole.Height, 2);
    }
}

// ---- failures change nothing ------------------------------------------------------------------------

// A region whose copy cannot be made.
class CUncopiedRegion : public qlmtest::THitChild<CRegionItem> {
public:
    CItem* Clone() const override { return nullptr; }
};

TEST_F(PartitionTest, APieceThatCannotBeMadeChangesNothing)
{
    auto* region = new CUncopiedRegion();
    region->Rect(150, 150, 200, 100);
    region->SetName(L"Marsh");
    region->SetId(++lastId);
    Children(*land, ItemType::Region).push_back(region);
    const size_t cells = doc->GetCacheCells().GetCellsInUse();
    const wxString undo = doc->GetUndoMenuLabel();

    Press(250, 150);
    Press(250, 200);
    ASSERT_EQ(Line()->GetPointCount(), 2);
    Press(250, 249);
    EXPECT_EQ(Children(*land, ItemType::Region).size(), 1u);
    EXPECT_NEAR(Bounds(region).Width, 200, 0.01);
    EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cells);
    EXPECT_EQ(doc->GetUndoMenuLabel(), undo);
    // The line stays for the user to go on.
    EXPECT_EQ(Line()->Target, region);
    EXPECT_EQ(Line()->GetPointCount(), 3);
    qlmtest::Flush();
    EXPECT_TRUE(m_frame->nodes.empty());
}

// ---- open paths ----------------------------------------------------------------------------------------

TEST_F(PartitionTest, ARiverClickedMidBranchBecomesTwoRivers)
{
    auto& river = Child<CRiverItem>(150, 150, 200, 100, L"Ash");
    river.SetBranchSizes({7});
    river.SetBranchEndSizes({3});
    GraphicsPath line(Gdiplus::FillModeAlternate);
    line.AddLine(150, 150, 350, 250);
    river.ReplacePaths(&line, &line);
    // Drawn with Merge: the second part must not join the first when added.
    river.GetToolSettings()->Merge = true;

    Press(250, 200);
    const std::vector<CItem*>& rivers = Children(*land, ItemType::River);
    ASSERT_EQ(rivers.size(), 2u);
    EXPECT_EQ(rivers[0], &river);
    EXPECT_EQ(Name(rivers[1]), L"Ash fracture");
    EXPECT_EQ(rivers[0]->GetPath()->GetPoints(), (std::vector<PointF>{{150, 150}, {250, 200}}));
    EXPECT_EQ(rivers[1]->GetPath()->GetPoints(), (std::vector<PointF>{{250, 200}, {350, 250}}));
    for (CItem* part : rivers) {
        EXPECT_EQ(part->GetBranchSizes(), std::vector<int>{7});
        EXPECT_EQ(part->GetBranchEndSizes(), std::vector<int>{3});
        EXPECT_EQ(part->GetBasePath()->GetPointCount(), 2);
    }
    EXPECT_FALSE(rivers[1]->GetToolSettings()->Merge);
    EXPECT_EQ(Line()->GetPointCount(), 0);
    qlmtest::Flush();
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    EXPECT_EQ(m_frame->nodes[0].GetItemType(), int(ItemType::River));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Partition River"));

    // At an end there is nothing to split off: the line is cleared and
    // nothing changes.
    Press(350, 250);
    EXPECT_EQ(rivers.size(), 2u);
    EXPECT_EQ(Line()->GetPointCount(), 0);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Partition River"));
}

TEST_F(PartitionTest, SplitPathAtPointDividesFiguresAndSizes)
{
    // Two branches: the second is cut in its middle segment.
    qlmtest::THitChild<CRiverItem> road;
    GraphicsPath path(Gdiplus::FillModeAlternate);
    path.AddLine(0, 0, 100, 0);
    path.StartFigure();
    PointF second[] = {{0, 50}, {100, 50}, {200, 50}, {300, 50}};
    path.AddLines(second, 4);
    GraphicsPath base(Gdiplus::FillModeAlternate);
    base.AddLine(0, 0, 100, 0);
    base.StartFigure();
    base.AddLines(second, 4);
    road.ReplacePaths(&path, &base);
    road.SetBranchSizes({4, 9});
    road.SetBranchEndSizes({2, 5});

    GraphicsPath a, b, c, d;
    std::vector<int> sa, sb, ea, eb;
    road.SplitPathAtPoint(&a, &b, &c, &d, sa, sb, ea, eb, PointF(150, 52));
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(&a).GetSubpathCount(), 2);
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(&b).GetSubpathCount(), 1);
    EXPECT_EQ(sa, (std::vector<int>{4, 9}));
    EXPECT_EQ(sb, std::vector<int>{9});
    EXPECT_EQ(ea, (std::vector<int>{2, 5}));
    EXPECT_EQ(eb, std::vector<int>{5});
    EXPECT_EQ(b.GetPoints().front(), PointF(150, 50));
    EXPECT_EQ(a.GetPoints().back(), PointF(150, 50));
    // The control figure is cut at the same place.
    EXPECT_EQ(c.GetPoints(), (std::vector<PointF>{{0, 0}, {100, 0}, {0, 50}, {100, 50}, {150, 50}}));
    EXPECT_EQ(d.GetPoints(), (std::vector<PointF>{{150, 50}, {200, 50}, {300, 50}}));

    // At the very start of the first branch nothing lies before the point.
    GraphicsPath a2, b2, c2, d2;
    road.SplitPathAtPoint(&a2, &b2, &c2, &d2, sa, sb, ea, eb, PointF(0, 0));
    EXPECT_EQ(a2.GetPointCount(), 0);
    EXPECT_TRUE(sa.empty());
    EXPECT_EQ(sb, (std::vector<int>{4, 9}));
}

TEST_F(PartitionTest, CorridorPiecesKeepOnlyTheDoorsOnThem)
{
    // From (150, 150) to (450, 250), a door near each end.
    auto& corridor = Child<CCorridorItem>(150, 150, 300, 100, L"Passage");
    auto& west = AddChild<CDoorWinItem>(corridor, 195, 162, 10, 10);
    auto& east = AddChild<CDoorWinItem>(corridor, 395, 228, 10, 10);
    west.SetId(++lastId);
    east.SetId(++lastId);

    // A corridor is taken by the edge of its floor, 40 beside its centre
    // line at (300, 200); the cut falls on the centre line there.
    const double along = std::atan2(100.0, 300.0);
    Press(float(300 - 40 * std::sin(along)), float(200 + 40 * std::cos(along)));
    const std::vector<CItem*>& corridors = Children(*land, ItemType::Corridor);
    ASSERT_EQ(corridors.size(), 2u);
    ASSERT_EQ(Children(*corridors[0], ItemType::DoorWindow).size(), 1u);
    ASSERT_EQ(Children(*corridors[1], ItemType::DoorWindow).size(), 1u);
    EXPECT_LT(Children(*corridors[0], ItemType::DoorWindow)[0]->GetCenter(nullptr).X, 300);
    CItem* copied = Children(*corridors[1], ItemType::DoorWindow)[0];
    EXPECT_GT(copied->GetCenter(nullptr).X, 300);
    EXPECT_NE(copied->GetId(), east.GetId());
    qlmtest::Flush();
    ASSERT_EQ(m_frame->batches.size(), 1u);
    EXPECT_EQ(m_frame->batches[0].size(), 3u);  // the corridor and its two copied doors
    ASSERT_EQ(m_frame->removedBatches.size(), 1u);
    EXPECT_EQ(m_frame->removedBatches[0].size(), 2u);
}

}  // namespace
