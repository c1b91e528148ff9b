// The command core of the map view, run as commands run: on a view with no
// canvas and no main frame, its events read from a replaced event sink. The
// change records, the lookups in the item tree, Select All, adding items
// (the host, the record, the counter, the layer nodes), the registration of
// a new parent's children, the default-name counters and the update that
// fits the scrollable size.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassTestItems.h"
#include "records/LayerNode.h"
#include "view/ItemNames.h"
#include "view/OrderCommands.h"
#include "view/ViewCommands.h"
#include "support/TestSupport.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddChild;
using qlmtest::THitChild;

namespace {

constexpr int kLandmass = int(ItemType::Landmass);
constexpr int kCave = int(ItemType::Cave);
constexpr int kWall = int(ItemType::Wall);
constexpr int kLight = int(ItemType::LightSource);
constexpr int kFeature = int(ItemType::Feature);
constexpr int kPool = int(ItemType::Pool);
constexpr int kDoor = int(ItemType::DoorWindow);

// Keeps what the view posts to the main frame.
class RecordingSink : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override { events.emplace_back(event); }
    int Count(wxEventType type) const
    {
        int n = 0;
        for (const auto& event : events)
            n += event->GetEventType() == type ? 1 : 0;
        return n;
    }
    std::vector<CLayerNode> Nodes() const
    {
        std::vector<CLayerNode> nodes;
        for (const auto& event : events)
            if (event->GetEventType() == LayerNodeAddedEvent)
                nodes.push_back(static_cast<const CLayerNodeEvent&>(*event).GetNode());
        return nodes;
    }
    std::vector<std::unique_ptr<wxEvent>> events;
};

// A landmass that adds what it is handed where the test says: openings into
// a wall of its own, nothing at all (a branch joined to a line of its own),
// or as any landmass does.
class ScriptedLandmass : public CLandmassItem {
public:
    CItem* AddChild(const CItem& item, const CViewContext& context, RectF& dirty, int rootIndex) override
    {
        ++adds;
        if (joinAsBranch) {
            dirty = RectF(5, 6, 7, 8);
            return nullptr;
        }
        if (wall && item.GetType() == kDoor) {
            CItem* child = item.Clone();
            wall->GetChildrenOfType(kDoor)->push_back(child);
            dirty = child->GetBounds(false);
            return child;
        }
        return CLandmassItem::AddChild(item, context, dirty, rootIndex);
    }
    bool joinAsBranch = false;
    CParentItem* wall = nullptr;
    int adds = 0;
};

// A landmass whose selection time the test sets (two clicks within one
// millisecond would stamp the same time).
class TimedLandmass : public CLandmassItem {
public:
    void SelectAt(int64_t time)
    {
        m_selected = true;
        m_selectionTime = time;
    }
};

template <class T>
std::unique_ptr<T> ItemAt(float x, float y, float w = 10, float h = 10)
{
    auto item = std::make_unique<THitChild<T>>();
    item->Rect(x, y, w, h);
    item->SetPosition(PointF(x + w / 2, y + h / 2));
    return item;
}

class ViewCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetViewHost(), nullptr) << "the command core runs without a main frame";
        doc = qlmtest::NewMap();
        CMapSettings settings = doc->GetDocVars().GetMapSettings();
        settings.Size = wxSize(1000, 800);
        doc->SetMapSettings(settings);
        Base()->SetMapSize(settings.Size);
        view = std::make_unique<CQLMView>();
        view->AttachDocument(doc.get());
        m_previousSink = SetEventSinkOverride(&sink);
    }
    void TearDown() override
    {
        SetEventSinkOverride(m_previousSink);
        view.reset();
    }

    CLandmassItem* Base() { return doc->GetDocVars().GetItems()[0].get(); }
    // Appends a top-level landmass of class T holding the rectangle.
    template <class T = CLandmassItem>
    T* Land(float x, float y, float w, float h)
    {
        auto item = std::make_unique<T>();
        item->GetPath()->AddRectangle(RectF(x, y, w, h));
        item->GetBasePath()->AddRectangle(RectF(x, y, w, h));
        doc->LendCacheCells(*item, true);
        item->RebuildSelectionBox();
        T* raw = item.get();
        doc->GetDocVars().GetItems().push_back(std::move(item));
        return raw;
    }
    CViewContext Context() { return CViewContext(view->GetViewContext()); }
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }
    const CUndoRecord& Record() { return doc->GetDocVars().GetUndoRecord(); }
    void Whole(CLandmassItem& land)
    {
        CViewContext context = Context();
        const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
        context.CursorPoint = PointF(far, far);
        land.SetSelected(true, PointF(far, far), context);
    }
    void Pick(CParentItem& parent, CItem& child) { parent.SelectChild(&child, PointF(0, 0), Context(), false); }

    std::unique_ptr<CAtlavantDoc> doc;
    std::unique_ptr<CQLMView> view;
    RecordingSink sink;

private:
    wxEvtHandler* m_previousSink = nullptr;
};

}  // namespace

// --- The change records ------------------------------------------------------

TEST_F(ViewCommandsTest, SelectedIdsNameEachSelectedItemOnceAndNothingBelowIt)
{
    CLandmassItem* land = Land(100, 100, 300, 300);
    auto& region = AddChild<CRegionItem>(*land, 120, 120, 20, 20);
    auto& cave = AddChild<CCaveItem>(*land, 200, 200, 100, 100);
    auto& pool = AddChild<CPoolItem>(cave, 210, 210, 10, 10);
    auto& light = AddChild<CLightSourceItem>(*Base(), 600, 600, 10, 10);
    region.SetId(11);
    cave.SetId(12);
    pool.SetId(13);
    light.SetId(14);
    EXPECT_TRUE(view->CollectSelectedItemIds().empty());

    // A selected cave with a selected pool of its own gives the cave only.
    Pick(*Base(), light);
    Pick(*land, region);
    cave.SelectChild(&pool, PointF(0, 0), Context(), false);
    land->AppendSelectedChild(&cave);
    EXPECT_EQ(view->CollectSelectedItemIds(), (std::vector<int32_t>{14, 11, 13}));
    cave.Select();
    EXPECT_EQ(view->CollectSelectedItemIds(), (std::vector<int32_t>{14, 11, 12}));
    std::vector<CItem*> items;
    view->CollectSelectedItems(items);
    EXPECT_EQ(items, (std::vector<CItem*>{&light, &region, &cave}));

    // A selected landmass counts as a whole; the base landmass's own flag
    // never counts.
    Whole(*land);
    Base()->CItem::SetSelected(true, PointF(0, 0), Context());
    EXPECT_EQ(view->CollectSelectedItemIds(), (std::vector<int32_t>{14, land->GetId()}));

    EXPECT_EQ(view->CollectAllItemIds(),
              (std::vector<int32_t>{Base()->GetId(), 14, land->GetId(), 11, 12, 13}));
}

TEST_F(ViewCommandsTest, TheSubjectFollowsTheTopLevelItemsTouched)
{
    CLandmassItem* land1 = Land(100, 100, 200, 200);
    CLandmassItem* land2 = Land(500, 100, 200, 200);
    auto& a = AddChild<CRegionItem>(*land1, 120, 120, 20, 20);
    auto& b = AddChild<CRegionItem>(*land1, 160, 120, 20, 20);
    auto& c = AddChild<CRegionItem>(*land2, 520, 120, 20, 20);

    // Two children of one landmass: the children's type.
    Pick(*land1, a);
    Pick(*land1, b);
    view->RecordChange(CViewChange::OfEntries(UNDO_ACTION_LOCK, 1, CQLMView::GetTouchedType(*land1))
                           .From(CViewChange::Bounds::Empty));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Lock Region"));
    EXPECT_EQ(Record().ItemIds, (std::vector<int32_t>{a.GetId(), b.GetId()}));

    // One child in each of two landmasses: "Selection".
    Pick(*land2, c);
    view->RecordChange(CViewChange::OfEntries(UNDO_ACTION_LOCK, 2, CQLMView::GetTouchedType(*land1))
                           .From(CViewChange::Bounds::Empty));
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Lock Selection"));

    Whole(*land2);
    EXPECT_EQ(CQLMView::GetTouchedType(*land2), kLandmass);
}

TEST_F(ViewCommandsTest, RepeatedEditsOfOneKindAmendOneStepUntilAnotherStepIsRecorded)
{
    const int before = Steps();
    auto canvasEdit = [&](const RectF& r) {
        view->RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_MAP).Rect(r).Repeats(1));
    };
    canvasEdit(RectF(0, 0, 10, 10));
    canvasEdit(RectF(50, 50, 10, 10));
    EXPECT_EQ(Steps(), before + 1);
    // The amended step covers both edits (the first grown by 1).
    EXPECT_EQ(Record().Bounds.GetRight(), 60);
    EXPECT_EQ(Record().Bounds.X, -1);

    // A lock between two edits starts a new step.
    view->RecordChange(CViewChange::OfSubject(UNDO_ACTION_LOCK, UNDO_SUBJECT_SELECTION));
    canvasEdit(RectF(0, 0, 10, 10));
    EXPECT_EQ(Steps(), before + 3);
    EXPECT_EQ(doc->GetLastEditKind(), 1);

    // An edit of another kind is a step of its own.
    view->RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE, kPool).Rect(RectF(0, 0, 1, 1)).Repeats(kPool));
    EXPECT_EQ(Steps(), before + 4);
    EXPECT_EQ(doc->GetLastEditKind(), kPool);
}

TEST_F(ViewCommandsTest, ChangedAreasGrowForTheHandlesAndGiveTheRecordItsBounds)
{
    view->GetZoomSettings().Zoom = 0.5;
    RectF r(100, 100, 10, 10);
    view->InflateForHandles(r);
    EXPECT_EQ(r.X, 100 - 114);
    EXPECT_EQ(r.Width, 10 + 228);

    view->ResetInvalidRegion(RectF(10, 10, 5, 5));
    view->AddChangedArea(RectF(200, 100, 10, 10), false);
    view->RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE, kPool));
    EXPECT_EQ(Record().Bounds.X, 9);
    EXPECT_EQ(Record().Bounds.GetRight(), 211);
    EXPECT_EQ(Record().Bounds.GetBottom(), 111);

    // A document-wide setting covers the map, with or without a selection.
    view->RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_GRID).From(CViewChange::Bounds::Map));
    EXPECT_EQ(Record().Bounds.Width, 1002);
    EXPECT_EQ(Record().Bounds.Height, 802);
    EXPECT_TRUE(Record().ItemIds.empty());
    EXPECT_EQ(view->GetLastRegionStatus(), Gdiplus::Ok);
}

// --- Lookups -----------------------------------------------------------------

TEST_F(ViewCommandsTest, LookupsSearchFourLevelsOfTheTree)
{
    CLandmassItem* land = Land(100, 100, 300, 300);
    auto& cave = AddChild<CCaveItem>(*land, 120, 120, 200, 200);
    auto& wall = AddChild<CWallItem>(cave, 130, 130, 100, 0);
    auto& door = AddChild<CDoorWinItem>(wall, 140, 125, 10, 10);
    // Deeper than a map ever nests: a wall kept among a wall's openings,
    // with an opening of its own.
    auto* deepWall = new THitChild<CWallItem>();
    wall.GetChildrenOfType(kDoor)->push_back(deepWall);
    auto& deepDoor = AddChild<CDoorWinItem>(*deepWall, 150, 125, 10, 10);
    auto& region = AddChild<CRegionItem>(*Base(), 600, 600, 10, 10);
    // Ids far from those the program's counter has handed out.
    for (auto [item, id] : {std::pair<CItem*, int>{&cave, 900021}, {&wall, 900022}, {&door, 900023},
                            {deepWall, 900024}, {&deepDoor, 900025}, {&region, 900026}})
        item->SetId(id);

    EXPECT_EQ(view->FindItemById(land->GetId()), land);
    EXPECT_EQ(view->FindItemById(900023), &door);
    EXPECT_EQ(view->FindItemById(900024), deepWall);
    EXPECT_EQ(view->FindItemById(900025), nullptr);
    EXPECT_EQ(view->FindItemById(-5), nullptr);

    EXPECT_EQ(view->FindParentItem(land), nullptr);
    EXPECT_EQ(view->FindParentItem(&region), Base());
    EXPECT_EQ(view->FindParentItem(&door), &wall);
    EXPECT_EQ(view->FindParentItem(deepWall), &wall);
    EXPECT_EQ(view->FindParentItem(&deepDoor), nullptr);
    EXPECT_EQ(view->FindOwningLandmass(&door), land);
    EXPECT_EQ(view->FindOwningLandmass(nullptr), nullptr);

    EXPECT_EQ(view->GetTopLevelIndex(land), 1);
    EXPECT_EQ(view->GetTopLevelIndex(&cave), 0);
    EXPECT_EQ(view->GetSiblingsOfType(&cave, kCave), land->GetChildrenOfType(kCave));
    EXPECT_EQ(view->GetSiblingsOfType(&door, kDoor), nullptr);
}

TEST_F(ViewCommandsTest, TheLandmassSelectedFirstIsTheAlignReference)
{
    auto* land1 = Land<TimedLandmass>(100, 100, 100, 100);
    auto* land2 = Land<TimedLandmass>(300, 100, 100, 100);
    auto* land3 = Land<TimedLandmass>(500, 100, 50, 60);
    EXPECT_TRUE(view->GetAlignReferenceBounds().IsEmptyArea());

    auto& light = AddChild<CLightSourceItem>(*Base(), 20, 30, 10, 10);
    light.Select();
    light.StampSelectionTime();
    const int64_t now = light.GetSelectionTime();

    // Landmass 3, then landmass 2.
    land3->SelectAt(now + 1000);
    land2->SelectAt(now + 2000);
    const RectF reference = view->GetAlignReferenceBounds();
    EXPECT_EQ(reference.X, land3->GetBounds(false).X);
    EXPECT_EQ(reference.Width, land3->GetBounds(false).Width);
    (void)land1;

    // A child of the map item selected earlier still is the reference.
    // (A light's bounds reach two units beyond its path.)
    Base()->AppendSelectedChild(&light);
    EXPECT_EQ(view->GetAlignReferenceBounds().X, 18);

    // With only children of the map item selected there is none.
    auto only = std::make_unique<CQLMView>();
    auto alone = qlmtest::NewMap();
    only->AttachDocument(alone.get());
    CLandmassItem* root = alone->GetDocVars().GetItems()[0].get();
    auto& picked = AddChild<CLightSourceItem>(*root, 20, 30, 10, 10);
    picked.Select();
    picked.StampSelectionTime();
    root->AppendSelectedChild(&picked);
    EXPECT_TRUE(only->GetAlignReferenceBounds().IsEmptyArea());
}

TEST_F(ViewCommandsTest, SelectAllNeverTakesTheMapItemAsAWhole)
{
    CLandmassItem* shown = Land(100, 100, 200, 200);
    CLandmassItem* hidden = Land(400, 100, 200, 200);
    hidden->SetShown(false);
    auto& region = AddChild<CRegionItem>(*shown, 120, 120, 20, 20);
    auto& light = AddChild<CLightSourceItem>(*Base(), 700, 700, 10, 10);
    auto& hiddenLight = AddChild<CLightSourceItem>(*Base(), 720, 700, 10, 10);
    hiddenLight.SetShown(false);
    // Only landmasses and regions pass the select-by-type filter.
    CSelectionToolSettings filter;
    filter.SetSelectByType(true);
    filter.SetTypeFilter((uint64_t(1) << 0) | (uint64_t(1) << 1));
    view->SetSelectionToolSettings(filter);

    view->SelectAll(false, true);
    EXPECT_FALSE(Base()->IsSelected());
    EXPECT_TRUE(shown->IsSelected());
    EXPECT_FALSE(hidden->IsSelected());
    EXPECT_FALSE(hidden->HasSelectedChildren());
    // The filter leaves the map item's light out of the selection.
    EXPECT_FALSE(light.IsSelected());
    EXPECT_FALSE(Base()->HasSelectedChildren());
    EXPECT_EQ(view->CollectSelectedItemIds(), (std::vector<int32_t>{shown->GetId()}));
    EXPECT_EQ(sink.Count(SelectionChangedEvent), 1);
    (void)region;

    // With hidden items: the filter is off and every child is listed, the
    // hidden ones too; still never the map item itself.
    view->SelectAll(true, false);
    EXPECT_FALSE(Base()->IsSelected());
    EXPECT_TRUE(light.IsSelected());
    const std::list<CItem*>& listed = Base()->GetSelectedChildList();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &hiddenLight), 1);
    EXPECT_EQ(sink.Count(SelectionChangedEvent), 1);
    const std::vector<int32_t> ids = view->CollectSelectedItemIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), Base()->GetId()), 0);
}

// --- Adding items ------------------------------------------------------------

TEST_F(ViewCommandsTest, TheHostIsTheMapItemOrTheTopmostShownLandmassUnderTheItem)
{
    CLandmassItem* lower = Land(100, 100, 300, 300);
    CLandmassItem* upper = Land(200, 200, 300, 300);
    CLandmassItem* hidden = Land(600, 100, 200, 200);
    hidden->SetShown(false);
    // A closed area on the map item holds pools under (150, 700).
    auto& room = AddChild<CRoomItem>(*Base(), 100, 650, 200, 100);
    CLandmassItem* underRoom = Land(50, 600, 300, 180);
    AddChild<CPoolItem>(room, 110, 660, 10, 10);

    struct Case {
        const char* what;
        int type;
        PointF at;
        int root;
    };
    const Case cases[] = {
        {"outside every landmass", kLight, PointF(900, 50), 0},
        {"inside a hidden landmass", kLight, PointF(700, 200), 0},
        {"inside one landmass", kLight, PointF(150, 150), 1},
        {"where two landmasses overlap", kLight, PointF(300, 300), 2},
        {"where the map item holds a container", kPool, PointF(150, 700), 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CItem> item;
        if (c.type == kLight)
            item = ItemAt<CLightSourceItem>(c.at.X - 5, c.at.Y - 5);
        else
            item = ItemAt<CPoolItem>(c.at.X - 5, c.at.Y - 5);
        sink.events.clear();
        CItem* child = view->AddItem(item.get(), nullptr, false, nullptr);
        ASSERT_NE(child, nullptr) << c.what;
        EXPECT_EQ(view->GetTopLevelIndex(view->FindOwningLandmass(child)), c.root) << c.what;
        const std::vector<CLayerNode> nodes = sink.Nodes();
        ASSERT_EQ(nodes.size(), 1u) << c.what;
        EXPECT_EQ(nodes[0].GetRootIndex(), c.root) << c.what;
        EXPECT_EQ(nodes[0].GetItemType(), c.type) << c.what;
    }
    (void)lower;
    (void)upper;
    (void)underRoom;

    // A host handed in is taken as it is.
    auto light = ItemAt<CLightSourceItem>(900, 50);
    CItem* child = view->AddItem(light.get(), lower, true, nullptr);
    EXPECT_EQ(view->FindParentItem(child), lower);
}

// The host a new item finds through the view's index of the landmasses is
// the one a walk of every top-level item finds, after each kind of step.
TEST_F(ViewCommandsTest, TheHostFoundThroughTheIndexIsTheOneAWalkOfTheMapFindsAfterEveryStep)
{
    // Steps may read items back into new objects: they are named by place.
    Land(100, 100, 300, 300);
    Land(250, 250, 300, 300);
    Land(600, 100, 250, 250);
    auto at = [&](size_t k) { return doc->GetDocVars().GetItems()[k].get(); };
    ASSERT_TRUE(doc->ResetUndo(20));
    auto walk = [&](const PointF& p) -> CItem* {
        const auto& items = doc->GetDocVars().GetItems();
        for (size_t i = items.size(); i-- > 1;)
            if (CLandmassItem* entry = items[i].get();
                entry->IsShown() && (entry->HitTest(p, Context()) || entry->HitOutline(p)))
                return entry;
        return Base();
    };
    // Each probe is added and taken back again by its own undo.
    auto check = [&](const char* after) {
        for (float x = 75; x < 1000; x += 75)
            for (float y = 75; y < 800; y += 75) {
                const PointF p(x, y);
                CItem* expected = walk(p);
                auto light = ItemAt<CLightSourceItem>(x - 5, y - 5);
                CItem* child = view->AddItem(light.get(), nullptr, false, nullptr);
                ASSERT_NE(child, nullptr) << after;
                EXPECT_EQ(view->FindOwningLandmass(child), expected) << after << " at " << x << ", " << y;
                ASSERT_TRUE(view->StepHistory(true)) << after;
            }
    };
    auto moveLand = [&](CLandmassItem& land, float dx, float dy) {
        const RectF was = land.GetBounds(false);
        Gdiplus::Matrix shift;
        shift.Translate(dx, dy);
        land.ApplyTransform(shift, false, true, false);
        return doc->RecordItemUndoAction(int(ItemType::Landmass), UNDO_ACTION_MOVE, {land.GetId()},
                                         PointF(was.X, was.Y), Gdiplus::SizeF(was.Width + dx, was.Height + dy));
    };
    check("the first look");
    const int32_t added = Land(450, 450, 200, 200)->GetId();
    ASSERT_TRUE(doc->RecordItemUndoAction(int(ItemType::Landmass), UNDO_ACTION_ADD, {added}, PointF(449, 449),
                                          Gdiplus::SizeF(202, 202)));
    check("a landmass added");
    ASSERT_TRUE(moveLand(*at(3), -150, 200));
    check("a landmass moved");
    ASSERT_TRUE(view->StepHistory(true));
    check("the move undone");
    ASSERT_TRUE(moveLand(*at(2), 120, -90));
    ASSERT_TRUE(view->StepHistory(true));
    ASSERT_TRUE(view->StepHistory(false));
    check("a move redone");
    Whole(*at(1));
    view->Commands().Order().ReorderSelection(COrderCommands::OrderMove::ToFront);
    view->DeselectAll(false, false, nullptr);
    check("a landmass brought to the front");
    Whole(*at(1));
    view->DeleteSelection();
    check("a landmass deleted");
    ASSERT_TRUE(view->StepHistory(true));
    check("the deletion undone");
}

TEST_F(ViewCommandsTest, AnAddRecordsOneStepRaisesTheCounterAndReportsTheNode)
{
    CLandmassItem* land = Land(100, 100, 300, 300);
    auto light = ItemAt<CLightSourceItem>(150, 150);
    light->SetName(L"Torch");
    const int before = Steps();
    const int counter = view->Commands().Names().GetNameCounter(kLight, false);

    CItem* child = view->AddItem(light.get(), nullptr, false, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_NE(child, light.get());
    EXPECT_EQ(land->GetChildrenOfType(kLight)->back(), child);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Light Source"));
    EXPECT_TRUE(Record().ItemIds.empty());
    // The step covers the new child's bounds (grown by 1; a light's reach
    // two units beyond its path).
    EXPECT_EQ(Record().Bounds.X, 147);
    EXPECT_EQ(view->Commands().Names().GetNameCounter(kLight, false), counter + 1);
    EXPECT_TRUE(doc->IsModified());
    // The changed area waits for the caller's redraw.
    const RectF invalid = view->GetInvalidBounds();
    EXPECT_TRUE(invalid.Contains(PointF(155, 155)));

    ASSERT_EQ(sink.Nodes().size(), 1u);
    const CLayerNode node = sink.Nodes()[0];
    EXPECT_EQ(node.GetRootIndex(), 1);
    EXPECT_EQ(node.GetLevel1Index(), -1);
    EXPECT_EQ(node.GetItemIndex(), -1);
    EXPECT_EQ(node.GetName(), wxS("Torch"));
    EXPECT_TRUE(node.IsVisible());

    // Quiet, into the caller's vector: no step, no counter, nothing posted.
    sink.events.clear();
    std::vector<CLayerNode> nodes;
    auto feature = ItemAt<CFeatureItem>(160, 160);
    view->AddItem(feature.get(), nullptr, true, &nodes);
    view->AddItem(feature.get(), nullptr, true, &nodes);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(view->Commands().Names().GetNameCounter(kFeature, false), 0);
    EXPECT_TRUE(sink.events.empty());
    ASSERT_EQ(nodes.size(), 2u);
    // A feature's node carries its place among the features.
    EXPECT_EQ(nodes[1].GetItemIndex(), 1);
}

// A child added among many siblings: its step names it, so the history
// writes its record and not every sibling's, and undo and redo take it away
// and bring it back.
TEST_F(ViewCommandsTest, ANewChildsStepNamesItAndWritesOnlyItsRecord)
{
    for (int i = 0; i < 30; ++i)
        AddChild<CRegionItem>(*Base(), float(20 + 30 * i), 600, 10, 10).SetId(100 + i);
    ASSERT_TRUE(doc->ResetUndo(20));
    auto road = ItemAt<CRoadItem>(150, 150, 50, 0);
    road->SetId(500);
    // With the record check (on in the tests) every sibling is written
    // again and compared, and none may differ; without it, only the road is
    // written.
    CItem* child = view->AddItem(road.get(), nullptr, false, nullptr);
    ASSERT_NE(child, nullptr);
    const int32_t id = child->GetId();
    EXPECT_EQ(Record().ItemIds, std::vector<int32_t>{id});
    ASSERT_TRUE(doc->Undo().has_value());
    CUpdateMgr::SetRecordCheck(nullptr);
    child = view->AddItem(road.get(), nullptr, false, nullptr);
    qlmtest::CheckUndoRecords();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(doc->GetUndoHistory().GetLastCaptureChildWrites(), 1u);

    auto roadIds = [&] {
        std::vector<int32_t> ids;
        for (CItem* each : *Base()->GetChildrenOfType(int(ItemType::Road)))
            ids.push_back(each->GetId());
        return ids;
    };
    ASSERT_TRUE(doc->Undo().has_value());
    EXPECT_TRUE(roadIds().empty());
    EXPECT_EQ(Base()->GetChildrenOfType(int(ItemType::Region))->size(), 30u);
    ASSERT_TRUE(doc->Redo().has_value());
    EXPECT_EQ(roadIds(), std::vector<int32_t>{id});
    EXPECT_EQ(Base()->GetChildrenOfType(int(ItemType::Region))->size(), 30u);
}

TEST_F(ViewCommandsTest, AnOpeningRecordsItsIdAndABranchRecordsTheSelection)
{
    auto* land = Land<ScriptedLandmass>(100, 100, 300, 300);
    auto& cave = AddChild<CCaveItem>(*land, 120, 120, 200, 200);
    auto& wall = AddChild<CWallItem>(cave, 130, 130, 100, 0);
    land->wall = &wall;
    auto& picked = AddChild<CRegionItem>(*land, 350, 350, 10, 10);
    picked.SetId(77);
    Pick(*land, picked);

    auto door = ItemAt<CDoorWinItem>(140, 125);
    door->SetId(55);
    CItem* child = view->AddItem(door.get(), land, false, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Record().ItemIds, (std::vector<int32_t>{55}));
    // The opening sits in a wall of a cave: both levels are named.
    const CLayerNode node = sink.Nodes().at(0);
    EXPECT_EQ(node.GetRootIndex(), 1);
    EXPECT_EQ(node.GetLevel1Type(), kCave);
    EXPECT_EQ(node.GetLevel1Index(), 0);
    EXPECT_EQ(node.GetLevel2Type(), kWall);
    EXPECT_EQ(node.GetLevel2Index(), 0);

    // Joined as a branch: "Add Branch " with the selection, no node.
    land->joinAsBranch = true;
    sink.events.clear();
    const int counter = view->Commands().Names().GetNameCounter(int(ItemType::Road), false);
    auto road = ItemAt<CRoadItem>(150, 150, 50, 0);
    EXPECT_EQ(view->AddItem(road.get(), land, false, nullptr), nullptr);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Branch Road"));
    EXPECT_EQ(Record().ItemIds, (std::vector<int32_t>{77}));
    EXPECT_EQ(Record().Bounds.X, 4);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(view->Commands().Names().GetNameCounter(int(ItemType::Road), false), counter);
}

TEST_F(ViewCommandsTest, AWindroseCarriesTheBorderAsTheMapShowsIt)
{
    doc->GetBorder().SetVisible(false);
    doc->GetDocVars().GetBorder().SetLineSize(17);
    auto windrose = ItemAt<CWindroseItem>(500, 400);
    view->AddItem(windrose.get(), nullptr, false, nullptr);
    EXPECT_FALSE(windrose->IsBorderShown());
    EXPECT_EQ(windrose->GetBorder().GetLineSize(), 17);
    EXPECT_EQ(windrose->GetMapSettings().Size, wxSize(1000, 800));
    doc->GetBorder().SetVisible(true);
    view->AddItem(windrose.get(), nullptr, false, nullptr);
    EXPECT_TRUE(windrose->IsBorderShown());
}

TEST_F(ViewCommandsTest, TheChildrenOfANewParentGetCellsIdsAndNodesParentFirst)
{
    // A new landmass holding a cave with two walls (one with a door), a
    // label, a link and two features, taken in as a pasted copy is.
    CLandmassItem* land = Land(100, 100, 400, 400);
    auto& cave = AddChild<CCaveItem>(*land, 120, 120, 200, 200);
    auto& wall1 = AddChild<CWallItem>(cave, 130, 130, 100, 0);
    auto& wall2 = AddChild<CWallItem>(cave, 130, 200, 100, 0);
    AddChild<CDoorWinItem>(wall2, 140, 195, 10, 10);
    auto& label = AddChild<CLabelItem>(*land, 300, 300, 40, 10);
    label.SetText(L"Harbour");
    label.SetName(L"not shown");
    auto& link = AddChild<CLinkItem>(*land, 320, 320, 10, 10);
    link.SetLinkedPath(wxS("/maps/inner/city.qlm"));
    AddChild<CFeatureItem>(*land, 330, 330, 10, 10);
    AddChild<CFeatureItem>(*land, 350, 330, 10, 10);
    const size_t cells = doc->GetCacheCells().GetCellsInUse();
    const int oldIds[] = {cave.GetId(), wall1.GetId(), wall2.GetId()};

    std::vector<CLayerNode> nodes;
    view->TakeInCopiedTree(*land);
    view->ReportChildNodes(land, &nodes);
    EXPECT_TRUE(sink.events.empty());
    ASSERT_EQ(nodes.size(), 8u);
    // Two cells for the cave and each wall, one for every other child.
    EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cells + 2 + 2 + 2 + 1 + 4);
    EXPECT_NE(cave.GetId(), oldIds[0]);
    EXPECT_NE(wall1.GetId(), oldIds[1]);
    EXPECT_NE(wall2.GetId(), wall1.GetId());
    EXPECT_NE(cave.GetRenderCacheSlot2(), nullptr);

    auto find = [&](int type, int level1Type) {
        std::vector<CLayerNode> found;
        for (const CLayerNode& node : nodes)
            if (node.GetItemType() == type && node.GetLevel1Type() == level1Type)
                found.push_back(node);
        return found;
    };
    ASSERT_EQ(find(kCave, 0).size(), 1u);
    EXPECT_EQ(find(kCave, 0)[0].GetRootIndex(), 1);
    const auto walls = find(kWall, kCave);
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0].GetLevel1Index(), 0);
    EXPECT_EQ(walls[0].GetItemIndex(), -1);
    const auto doors = find(kDoor, kCave);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].GetLevel2Type(), kWall);
    EXPECT_EQ(doors[0].GetLevel2Index(), 1);
    // Parent before child.
    const auto index = [&](int type) {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].GetItemType() == type)
                return int(i);
        return -1;
    };
    EXPECT_LT(index(kCave), index(kWall));
    EXPECT_LT(index(kWall), index(kDoor));
    EXPECT_EQ(find(int(ItemType::Label), 0).at(0).GetName(), wxS("Harbour"));
    EXPECT_EQ(find(int(ItemType::Link), 0).at(0).GetName(), wxS("city.qlm"));
    const auto features = find(kFeature, 0);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[1].GetItemIndex(), 1);

    // Without a vector each node is posted on its own.
    view->ReportChildNodes(land, nullptr);
    EXPECT_EQ(sink.Count(LayerNodeAddedEvent), 8);
}

// --- Name counters -----------------------------------------------------------

TEST_F(ViewCommandsTest, CountersContinueAfterTheHighestNumberInUse)
{
    CLandmassItem* land = Land(100, 100, 300, 300);
    land->SetName(L"Landmass 7");
    Land(500, 100, 100, 100)->SetName(L"Landmass 1");
    auto& cave = AddChild<CCaveItem>(*land, 120, 120, 200, 200);
    cave.SetName(L"Cave 3");
    AddChild<CPoolItem>(cave, 130, 130, 10, 10).SetName(L"Pool 12");
    AddChild<CFeatureItem>(*Base(), 10, 10, 10, 10).SetName(L"Group 4");
    AddChild<CFeatureItem>(*Base(), 30, 10, 10, 10).SetName(L"Feature 2");

    view->Commands().Names().RecountNameCounters();
    EXPECT_EQ(view->Commands().Names().GetNameCounter(kLandmass, false), 8);
    EXPECT_EQ(view->Commands().Names().GetNameCounter(kPool, false), 13);
    EXPECT_EQ(view->Commands().Names().GetNameCounter(kFeature, false), 3);
    EXPECT_EQ(view->Commands().Names().GetNameCounter(kFeature, true), 5);
    EXPECT_EQ(view->Commands().Names().GetNameCounter(kCave, false), 4);
    EXPECT_EQ(view->Commands().Names().GetNameCounter(34, false), 0);

    // Nothing changed: every counter one more.
    view->Commands().Names().RecountNameCounters();
    EXPECT_EQ(view->Commands().Names().GetNameCounter(kLandmass, false), 9);
    EXPECT_EQ(view->Commands().Names().GetNameCounter(kFeature, true), 6);
}

TEST_F(ViewCommandsTest, ANameRaisesItsTypesCounterByTheNumberAfterOneSeparator)
{
    struct Case {
        const wchar_t* name;
        int type;
        int counter;
    };
    const Case cases[] = {
        {L"Landmass 5", kLandmass, 5},
        {L"Landmass17", kLandmass, 7},      // the character after the type name is skipped
        {L"Landmass  -3", kLandmass, 0},    // sign and spaces read, nothing higher
        {L"Landmass seven", kLandmass, 0},  // no digits
        {L"landmass 9", kLandmass, 0},      // case-sensitive
        {L"Land", kLandmass, 0},            // shorter than the type name
        {L"Landmass", kLandmass, 0},
        {L"Travel Route 42b", int(ItemType::TravelRoute), 42},
        {L"Group 6", kFeature, 0},  // the group counter, not the feature's
        {L"Group 6", kPool, 0},
        // Names come from files: numbers too large for a counter are ignored.
        {L"Landmass 1000000000", kLandmass, 1000000000},
        {L"Landmass 1000000001", kLandmass, 0},
        {L"Landmass 99999999999999999999999", kLandmass, 0},
    };
    for (const Case& c : cases) {
        CQLMView fresh;
        fresh.Commands().Names().UpdateNameCounter(wxString(c.name), c.type);
        EXPECT_EQ(fresh.Commands().Names().GetNameCounter(c.type, false), c.counter) << wxString(c.name);
    }
    CQLMView groups;
    groups.Commands().Names().UpdateNameCounter(wxS("Group 6"), kFeature);
    EXPECT_EQ(groups.Commands().Names().GetNameCounter(kFeature, true), 6);
    groups.Commands().Names().UpdateNameCounter(wxS("Group 6"), kPool);
    EXPECT_EQ(groups.Commands().Names().GetNameCounter(0, true), 6);
}

TEST_F(ViewCommandsTest, EveryNamedItemTypeKeepsACounterOfItsOwn)
{
    // Each type's name raises its own counter and no other, up to the last
    // type code.
    CQLMView fresh;
    for (int type = 0; type < kItemTypeCount; ++type) {
        const wxString name = GetItemTypeName(ItemType(type));
        if (!name.empty())
            fresh.Commands().Names().UpdateNameCounter(name + wxString::Format(wxS(" %d"), 100 + type), type);
    }
    for (int type = 0; type < kItemTypeCount; ++type) {
        const bool named = !GetItemTypeName(ItemType(type)).empty();
        EXPECT_EQ(fresh.Commands().Names().GetNameCounter(type, false), named ? 100 + type : 0) << GetItemTypeName(ItemType(type));
    }
    EXPECT_EQ(fresh.Commands().Names().GetNameCounter(kItemTypeCount, false), 0);
}

TEST_F(ViewCommandsTest, ANumberTooLargeForACounterLeavesItAlone)
{
    // The largest int read into the counter would overflow at the recount's
    // step of one.
    CLandmassItem* land = Land(100, 100, 100, 100);
    land->SetName(L"Landmass 2147483647");
    view->Commands().Names().RecountNameCounters();
    EXPECT_EQ(view->Commands().Names().GetNameCounter(kLandmass, false), 1);
}

// --- Updates -----------------------------------------------------------------

TEST_F(ViewCommandsTest, TheFirstUpdateSetsUpOnceAndEveryUpdateGivesTheMapItemTheMapSize)
{
    view->OnUpdate(nullptr, nullptr);
    EXPECT_TRUE(view->IsReady());
    EXPECT_EQ(sink.Count(DocumentUpdatedEvent), 1);
    EXPECT_EQ(sink.Count(RebuildLayersEvent), 1);
    // The frame's menu follows before the layers tree.
    EXPECT_EQ(sink.events[0]->GetEventType(), DocumentUpdatedEvent);

    sink.events.clear();
    CMapSettings settings = doc->GetDocVars().GetMapSettings();
    settings.Size = wxSize(640, 480);
    doc->SetMapSettings(settings);
    view->OnUpdate(nullptr, nullptr);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(Base()->GetMapSize(), wxSize(640, 480));
}
