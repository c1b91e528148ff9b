// The map view's selection: the queries over the items' selection (what is
// selected, bounds, centre, groups, locks, types), the transform of the
// selection, guideline hits, the changes of the selection (deselecting,
// groups, box selection, the layers tree) with their notices, and the
// enabling rules of the commands on the selection, through the view's event
// table and through a real Edit menu.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/landmass/LandmassTestItems.h"
#include "map/GuidelineItem.h"
#include "records/LayerNode.h"
#include "support/PictureDifference.h"
#include "support/TestSupport.h"
#include "view/ClipboardCommands.h"
#include "view/ViewCommandIds.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/menu.h>

#include <functional>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddChild;
using qlmtest::THitChild;

namespace {

constexpr int kLandmass = int(ItemType::Landmass);
constexpr int kRegion = int(ItemType::Region);

PointF Far()
{
    const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
    return PointF(far, far);
}

CLayerNode Node(int root, int itemType, int itemIndex)
{
    CLayerNode node = qlmtest::LayerNode(itemType, itemIndex);
    node.SetRootIndex(root);
    return node;
}

// A map of 1000 x 800: the base landmass with a road, a feature, a label and
// a region; two drawn landmasses, the first holding two regions, a river
// and a cave (with a pool and a wall with a door), the second a feature
// set, a city wall with a tower, a light source and stairs.
class SelectionTest : public qlmtest::MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        view = m_frame->NewMap(wxSize(1000, 800));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        base = doc->GetDocVars().GetItems()[0].get();
        road = &AddChild<CRoadItem>(*base, 10, 10, 50, 50);
        feature = &AddChild<CFeatureItem>(*base, 20, 500, 20, 20);
        label = &AddChild<CLabelItem>(*base, 60, 500, 30, 10);
        baseRegion = &AddChild<CRegionItem>(*base, 20, 600, 40, 40);

        land1 = qlmtest::AddLandmass(*doc, 100, 100, 300, 300);
        regionA = &AddChild<CRegionItem>(*land1, 120, 120, 40, 40);
        regionB = &AddChild<CRegionItem>(*land1, 200, 120, 40, 40);
        river = &AddChild<CRiverItem>(*land1, 120, 200, 200, 20);
        cave = &AddChild<CCaveItem>(*land1, 120, 250, 120, 120);
        pool = &AddChild<CPoolItem>(*cave, 130, 260, 20, 20);
        wall = &AddChild<CWallItem>(*cave, 130, 340, 80, 0);
        door = &AddChild<CDoorWinItem>(*wall, 140, 335, 10, 10);

        land2 = qlmtest::AddLandmass(*doc, 500, 100, 300, 300);
        featureSet = &AddChild<CFeatureItem>(*land2, 520, 120, 20, 20);
        featureSet->SetType(CFeatureItem::FEATURE_INSTANCE_SET);
        cityWall = &AddChild<CCityWallItem>(*land2, 520, 300, 200, 0);
        tower = &AddChild<CWallTowerItem>(*cityWall, 530, 295, 10, 10);
        light = &AddChild<CLightSourceItem>(*land2, 600, 200, 10, 10);
        stairs = &AddChild<CStairsItem>(*land2, 650, 200, 20, 20);
        // What the view's activation posted is not ours.
        wxTheApp->ProcessPendingEvents();
        qlmtest::Settle();
        m_frame->ClearEvents();
    }

    CViewContext Context() { return CViewContext(view->GetViewContext()); }
    void Pick(CParentItem& parent, CItem& child) { parent.SelectChild(&child, PointF(0, 0), Context(), false); }
    // A child of a child parent: the child parent is listed by its holder.
    void PickIn(CParentItem& top, CParentItem& holder, CItem& child)
    {
        holder.SelectChild(&child, PointF(0, 0), Context(), false);
        top.AppendSelectedChild(&holder);
    }
    void Whole(CLandmassItem& land)
    {
        CViewContext context = Context();
        context.CursorPoint = Far();
        land.SetSelected(true, Far(), context);
    }
    // A new square region child of parent.
    CItem& Square(CParentItem& parent, float x, float y, float side)
    {
        return AddChild<CRegionItem>(parent, x, y, side, side);
    }
    void MarkBase() { base->CItem::SetSelected(true, PointF(0, 0), Context()); }
    // Where the press dispatcher leaves the pointer before a press handler.
    void PointAt(const PointF& p)
    {
        view->GetViewContext().DownPoint = p;
        view->GetViewContext().CursorPoint = p;
    }
    // The door: in the wall, in the cave, in the first landmass.
    void PickDoor()
    {
        wall->SelectChild(door, PointF(0, 0), Context(), false);
        cave->AppendSelectedChild(wall);
        land1->AppendSelectedChild(cave);
    }

    // Runs the update-UI handler of id: -1 when the view does not handle
    // it, else whether it enables the command.
    int Enabled(int id)
    {
        const State state = Update(id);
        return state.handled ? int(state.enabled) : -1;
    }
    struct State {
        bool handled = false;
        bool enabled = false;
        bool checkSet = false;
        bool checked = false;
    };
    State Update(int id)
    {
        wxUpdateUIEvent event(id);
        State state;
        state.handled = view->ProcessEvent(event);
        state.enabled = event.GetSetEnabled() && event.GetEnabled();
        state.checkSet = event.GetSetChecked();
        state.checked = event.GetChecked();
        return state;
    }

    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CLandmassItem* base = nullptr;
    CLandmassItem* land1 = nullptr;
    CLandmassItem* land2 = nullptr;
    THitChild<CRoadItem>* road = nullptr;
    THitChild<CFeatureItem>* feature = nullptr;
    THitChild<CLabelItem>* label = nullptr;
    THitChild<CRegionItem>* baseRegion = nullptr;
    THitChild<CRegionItem>* regionA = nullptr;
    THitChild<CRegionItem>* regionB = nullptr;
    THitChild<CRiverItem>* river = nullptr;
    THitChild<CCaveItem>* cave = nullptr;
    THitChild<CPoolItem>* pool = nullptr;
    THitChild<CWallItem>* wall = nullptr;
    THitChild<CDoorWinItem>* door = nullptr;
    THitChild<CFeatureItem>* featureSet = nullptr;
    THitChild<CCityWallItem>* cityWall = nullptr;
    THitChild<CWallTowerItem>* tower = nullptr;
    THitChild<CLightSourceItem>* light = nullptr;
    THitChild<CStairsItem>* stairs = nullptr;
};

constexpr int kAllRuleIds[] = {
    wxID_CUT,           ID_CUT_TOOL,        wxID_COPY,          ID_COPY_TOOL,           ID_COPY_PROPERTIES,
    ID_SET_TOOL_PROPERTIES, ID_FLIP_HORIZONTAL, ID_FLIP_VERTICAL, ID_ROTATE_CLOCKWISE, ID_ROTATE_COUNTER_CLOCKWISE,
    ID_ALIGN_LEFT,      ID_ALIGN_RIGHT,     ID_ALIGN_TOP,       ID_ALIGN_BOTTOM,        ID_ALIGN_VERTICAL_CENTERS,
    ID_ALIGN_HORIZONTAL_CENTERS, ID_CENTER_HORIZONTALLY, ID_CENTER_VERTICALLY, ID_CENTER_BOUNDS_HORIZONTALLY,
    ID_CENTER_BOUNDS_VERTICALLY, ID_UNION, ID_INTERSECTION, ID_DIFFERENCE, ID_MOVE_FORWARD, ID_MOVE_BACKWARD,
    ID_SEND_TO_FRONT,   ID_SEND_TO_BACK,    ID_AUTO_ORDER_FEATURES, ID_GROUP,           ID_UNGROUP,
    ID_LOCK_IN_PLACE,   ID_LOCK_PROPERTIES, ID_COLLIGATE_FEATURES, ID_UNCOLLIGATE_FEATURES, ID_RENAME,
    ID_ITEM_NOTES,      ID_RELINK_IMAGE,    ID_REDUCE_POINTS};

}  // namespace

// --- What is selected -------------------------------------------------------

TEST_F(SelectionTest, TheBaseLandmassCountsOnlyThroughItsChildren)
{
    EXPECT_EQ(view->GetItemCount(), 3);
    EXPECT_EQ(view->GetItemAt(0), base);
    EXPECT_FALSE(view->HasSelection());
    EXPECT_EQ(view->GetTopSelectedItem(), nullptr);
    EXPECT_EQ(view->GetSelectedItem(), nullptr);

    // Its own flag alone is no selection.
    MarkBase();
    ASSERT_TRUE(base->IsSelected());
    EXPECT_FALSE(view->HasSelection());
    EXPECT_EQ(view->GetSelectedItem(), nullptr);
    EXPECT_EQ(view->GetSelectionBounds(false).Width, 0);
    EXPECT_EQ(view->GetSelectionCenter().X, -1);

    // With a child selected the flag is tested before the children.
    Pick(*base, *feature);
    MarkBase();
    EXPECT_TRUE(view->HasSelection());
    EXPECT_EQ(view->GetTopSelectedItem(), base);
    EXPECT_EQ(view->GetSelectedItem(), base);
    base->SetSelected(false, PointF(0, 0), Context());
    Pick(*base, *feature);
    EXPECT_EQ(view->GetSelectedItem(), feature);
    EXPECT_EQ(view->GetFirstSelectedChild(0), feature);

    // A drawn landmass's selection is found first; its first listed child.
    Pick(*land1, *regionB);
    Pick(*land1, *regionA);
    EXPECT_EQ(view->GetTopSelectedItem(), land1);
    EXPECT_EQ(view->GetSelectedItem(), regionB);
    EXPECT_EQ(view->GetNextSelectedChild(1, regionB), regionA);
}

TEST_F(SelectionTest, SelectionUnitsAndTypes)
{
    struct Case {
        const char* name;
        std::function<void()> select;
        bool multiple;
        int type;
    };
    const Case cases[] = {
        {"nothing", [] {}, false, 0},
        {"one landmass", [&] { Whole(*land1); }, false, kLandmass},
        {"two children of one parent", [&] { Pick(*land1, *regionA), Pick(*land1, *regionB); }, true, kRegion},
        {"a child in each of two parents", [&] { Pick(*land1, *regionA), Pick(*base, *baseRegion); }, true, kRegion},
        {"a river and a road", [&] { Pick(*land1, *river), Pick(*base, *road); }, true, kMixedSelectionType},
        {"a landmass and a region", [&] { Whole(*land2), Pick(*land1, *regionA); }, true, kMixedSelectionType},
        {"two landmasses", [&] { Whole(*land1), Whole(*land2); }, true, kLandmass},
        {"a pool in the cave", [&] { PickIn(*land1, *cave, *pool); }, false, int(ItemType::Pool)},
    };
    for (const Case& test : cases) {
        view->DeselectAll(false, false, nullptr);
        test.select();
        EXPECT_EQ(view->HasMultipleSelection(), test.multiple) << test.name;
        EXPECT_EQ(view->GetSelectionType(), test.type) << test.name;
    }
}

TEST_F(SelectionTest, BoundsAndTheCentreOfTheSelectedArea)
{
    EXPECT_EQ(view->GetSelectionCenter().X, -1);
    EXPECT_EQ(view->GetSelectionCenter().Y, -1);
    CItem& left = Square(*base, 0, 0, 10);
    CItem& right = Square(*base, 20, 0, 10);
    Pick(*base, left);
    PointF centre = view->GetSelectionCenter();
    EXPECT_EQ(centre.X, 5);
    EXPECT_EQ(centre.Y, 5);
    Pick(*base, right);
    centre = view->GetSelectionCenter();
    EXPECT_EQ(centre.X, 15);
    EXPECT_EQ(centre.Y, 5);
    const RectF bounds = view->GetSelectionBounds(true);
    EXPECT_EQ(bounds.X, 0);
    EXPECT_EQ(bounds.GetRight(), 30);

    // Whole units: a square of 3 lies on the units 0, 1 and 2.
    view->DeselectAll(false, false, nullptr);
    Pick(*base, Square(*base, 0, 0, 3));
    EXPECT_EQ(view->GetSelectionCenter().X, 1);

    // A landmass and a child of the other: bounds unite; the shoreline
    // widens the landmass.
    view->DeselectAll(false, false, nullptr);
    Whole(*land1);
    Pick(*land2, *stairs);
    const RectF both = view->GetSelectionBounds(false);
    EXPECT_EQ(both.X, land1->GetSelectionBounds(false).X);
    EXPECT_EQ(both.GetRight(), stairs->GetTotalBounds().GetRight());
    const RectF shore = view->GetSelectionBoundsWithShoreline();
    EXPECT_LE(shore.X, both.X);
}

TEST_F(SelectionTest, TransformSkipsWhatIsLockedInPlaceButNotTheBox)
{
    Whole(*land1);
    land1->SetLockedDirect(true);
    view->ResetSelectionBox(RectF(0, 0, 100, 50));
    Gdiplus::Matrix shift;
    shift.Translate(10, 5);
    const RectF before = land1->GetBounds(false);
    view->TransformSelection(shift, true, false);
    EXPECT_EQ(land1->GetBounds(false).X, before.X);
    EXPECT_EQ(view->GetSelectionBox().GetPoints()[0].X, 10);
    EXPECT_EQ(view->GetSelectionBox().GetPoints()[0].Y, 5);

    // Selected children move, a locked one stays.
    view->DeselectAll(false, false, nullptr);
    Pick(*land1, *regionA);
    Pick(*base, *baseRegion);
    baseRegion->SetLockedDirect(true);
    const RectF a = regionA->GetBounds(false);
    view->TransformSelection(shift, true, false);
    EXPECT_EQ(regionA->GetBounds(false).X, a.X + 10);
    EXPECT_EQ(baseRegion->GetBounds(false).X, 20);
}

TEST_F(SelectionTest, OneGroupLocksAndPropertiesLocks)
{
    struct Case {
        const char* name;
        std::function<void()> select;
        bool oneGroup;
    };
    const Case cases[] = {
        {"landmasses 3 and 3", [&] { land1->SetGroupId(3), land2->SetGroupId(3), Whole(*land1), Whole(*land2); },
         true},
        {"landmasses 3 and -1", [&] { land1->SetGroupId(3), Whole(*land1), Whole(*land2); }, false},
        {"ungrouped", [&] { Whole(*land1), Whole(*land2); }, false},
        // Parents holding children must match the group found so far.
        {"a landmass 3 and children 3",
         [&] { land2->SetGroupId(3), regionA->SetGroupId(3), Whole(*land2), Pick(*land1, *regionA); }, true},
        {"a landmass 3 and children 4",
         [&] { land2->SetGroupId(3), regionA->SetGroupId(4), Whole(*land2), Pick(*land1, *regionA); }, false},
        {"children 4 and base children 3",
         [&] { regionA->SetGroupId(4), road->SetGroupId(3), Pick(*land1, *regionA), Pick(*base, *road); }, false},
        {"children 4 and base children 4",
         [&] { regionA->SetGroupId(4), road->SetGroupId(4), Pick(*land1, *regionA), Pick(*base, *road); }, true},
        {"nothing", [] {}, false},
    };
    for (const Case& test : cases) {
        view->DeselectAll(false, false, nullptr);
        for (CItem* item : {static_cast<CItem*>(land1), static_cast<CItem*>(land2), static_cast<CItem*>(regionA),
                            static_cast<CItem*>(road)})
            item->SetGroupId(-1);
        test.select();
        EXPECT_EQ(view->IsSelectionOneGroup(), test.oneGroup) << test.name;
    }

    view->DeselectAll(false, false, nullptr);
    Pick(*land1, *regionA);
    Pick(*land1, *regionB);
    EXPECT_FALSE(view->IsSelectionLockedInPlace());
    regionB->SetLockedDirect(true);
    EXPECT_TRUE(view->IsSelectionLockedInPlace());
    EXPECT_FALSE(view->IsSelectionPropertiesLocked());
    Whole(*land2);
    land2->CItem::SetLockedProperties(true);
    EXPECT_TRUE(view->IsSelectionPropertiesLocked());
}

TEST_F(SelectionTest, KindsAndShapeEditability)
{
    struct Case {
        const char* name;
        std::function<void()> select;
        int kind;
        bool editable;
    };
    const Case cases[] = {
        {"nothing", [] {}, 0, false},
        {"a landmass", [&] { Whole(*land1); }, 0, true},
        {"a door with a region", [&] { Pick(*land1, *regionA), PickDoor(); }, 2, true},
        {"stairs", [&] { Pick(*land2, *stairs); }, 1, true},
        {"a light source", [&] { Pick(*land2, *light); }, 1, false},
        {"a single feature", [&] { Pick(*base, *feature); }, 1, false},
        {"a horizontal label", [&] { Pick(*base, *label); }, 1, false},
        {"a path label",
         [&] { label->SetLabelType(CLabelItem::LABEL_PATH), Pick(*base, *label); }, 0, true},
        {"a river", [&] { Pick(*land1, *river); }, 0, true},
    };
    for (const Case& test : cases) {
        view->DeselectAll(false, false, nullptr);
        label->SetLabelType(CLabelItem::LABEL_HORIZONTAL);
        test.select();
        EXPECT_EQ(view->GetSelectionKind(), test.kind) << test.name;
        EXPECT_EQ(view->IsSelectionShapeEditable(), test.editable) << test.name;
    }
    // The door inside the wall inside the cave is marked as a door.
    view->DeselectAll(false, false, nullptr);
    PickDoor();
    EXPECT_FALSE(view->HasNoOpeningsOrTowers());
    SelectedTypeFlags flags;
    view->MarkSelectedChildTypes(flags);
    EXPECT_TRUE(flags[size_t(ItemType::DoorWindow)]);
    EXPECT_FALSE(flags[size_t(ItemType::Wall)]);
    EXPECT_FALSE(CQLMView::HasNoStairsOpeningsOrTowers(flags));
}

TEST_F(SelectionTest, GuidelinesAndTheClipboard)
{
    EXPECT_EQ(view->HitTestGuidelines(PointF(5, 5)), -1);
    doc->GetGuidelines().resize(2);
    doc->GetGuidelines()[0].SetPlacement(true, 300);
    doc->GetGuidelines()[1].SetPlacement(false, 200);
    EXPECT_EQ(view->HitTestGuidelines(PointF(301, 50)), 0);
    EXPECT_EQ(view->HitTestGuidelines(PointF(50, 199)), 1);
    EXPECT_EQ(view->HitTestGuidelines(PointF(50, 50)), -1);

    EXPECT_EQ(view->GetClipboardBounds(true).Width, 0);
    std::vector<CItem*>& clipboard = m_frame->GetClipboard();
    clipboard.push_back(regionA->Clone());
    clipboard.push_back(stairs->Clone());
    const RectF bounds = view->GetClipboardBounds(true);
    EXPECT_EQ(bounds.X, 120);
    // The staircase's band reaches beyond its centre line on both sides.
    EXPECT_EQ(bounds.GetRight(), stairs->GetBounds(false).GetRight());
    EXPECT_GT(bounds.GetRight(), 670);
    EXPECT_EQ(view->GetClipboardBounds(false).Width, 0);
    for (CItem* item : clipboard)
        delete item;
    clipboard.clear();
}

// --- Changes of the selection ------------------------------------------------

TEST_F(SelectionTest, DeselectAllSparesOneItemAndTellsTheFrame)
{
    Whole(*land1);
    Pick(*land2, *stairs);
    Pick(*base, *road);
    doc->SetLastEditKind(5);
    view->GetViewContext().PointsEditSettings.EditMode = POINT_EDIT_MOVE;
    auto* points = dynamic_cast<CPointsEditToolSettings*>(m_frame->GetToolSettings(TOOL_EDIT_SHAPE));
    ASSERT_NE(points, nullptr);
    points->EditMode = POINT_EDIT_MOVE;
    view->ResetSelectionBox(RectF(0, 0, 10, 10));
    view->PaintToBuffer();
    ASSERT_EQ(view->GetPendingWork() & PENDING_RENDER, 0u);
    view->DeselectAll(true, true, land2);
    EXPECT_FALSE(land1->IsSelected());
    EXPECT_FALSE(road->IsSelected());
    EXPECT_TRUE(stairs->IsSelected());
    EXPECT_EQ(view->GetTopSelectedItem(), land2);
    EXPECT_FALSE(view->GetSelectionBox().IsValid());
    EXPECT_EQ(doc->GetLastEditKind(), 0);
    EXPECT_EQ(view->GetViewContext().PointsEditSettings.EditMode, POINT_EDIT_SELECT_ITEM);
    EXPECT_EQ(points->EditMode, POINT_EDIT_SELECT_ITEM);
    EXPECT_NE(view->GetPendingWork() & PENDING_RENDER, 0u);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(m_frame->CountEvents(SelectionChangedEvent), 1);
    EXPECT_EQ(m_frame->GetEvents().back().value, 0);

    m_frame->ClearEvents();
    view->DeselectAll(false, false, nullptr);
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(view->HasSelection());
    EXPECT_EQ(m_frame->CountEvents(SelectionChangedEvent), 0);
}

TEST_F(SelectionTest, GroupsOfLandmassesAndOfBaseChildren)
{
    land1->SetGroupId(8);
    land2->SetGroupId(8);
    road->SetGroupId(8);
    feature->SetGroupId(9);
    view->SelectGroup(8, true);
    EXPECT_TRUE(land1->IsSelected() && land2->IsSelected());
    EXPECT_TRUE(road->IsSelected());
    EXPECT_FALSE(feature->IsSelected());
    EXPECT_TRUE(view->GetSelectionBox().IsValid());

    // Deselecting a group deselects its base children too.
    view->SelectGroup(8, false);
    EXPECT_FALSE(land1->IsSelected() || land2->IsSelected());
    EXPECT_FALSE(road->IsSelected());
    EXPECT_FALSE(view->HasSelection());
}

TEST_F(SelectionTest, BoxSelection)
{
    auto box = [&](PointF press, RectF rect, bool control = false) {
        CViewContext& context = view->GetViewContext();
        context.DownPoint = press;
        context.CursorPoint = PointF(rect.GetRight(), rect.GetBottom());
        context.ControlDown = control;
        view->SelectItemsInRect(rect);
        context.ControlDown = false;
    };

    // Over empty map: nothing, still a notice and an overlay redraw.
    Whole(*land1);
    box(PointF(900, 700), RectF(850, 650, 50, 50));
    EXPECT_FALSE(view->HasSelection());
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(m_frame->CountEvents(SelectionChangedEvent), 1);

    // Starting on a landmass over some of its children: only those.
    Whole(*land2);
    Pick(*base, *road);
    box(PointF(110, 110), RectF(110, 110, 60, 60));
    EXPECT_TRUE(regionA->IsSelected());
    EXPECT_FALSE(regionB->IsSelected());
    EXPECT_FALSE(land1->IsSelected() || land2->IsSelected());
    EXPECT_FALSE(road->IsSelected());
    EXPECT_EQ(view->GetTopSelectedItem(), land1);

    // Starting on a landmass over none of its children: the landmass with
    // its group, then every further landmass the box overlaps.
    land1->SetGroupId(2);
    auto* grouped = qlmtest::AddLandmass(*doc, 900, 600, 50, 50, 2);
    box(PointF(390, 390), RectF(390, 390, 20, 5));
    EXPECT_TRUE(land1->IsSelected());
    EXPECT_TRUE(grouped->IsSelected());
    EXPECT_FALSE(land2->IsSelected());
    box(PointF(380, 150), RectF(380, 150, 150, 10));
    EXPECT_TRUE(land1->IsSelected() && land2->IsSelected());
    EXPECT_FALSE(land1->HasSelectedChildren());

    // A hidden landmass does not take the press and is never selected.
    land1->SetShown(false);
    box(PointF(380, 150), RectF(380, 150, 150, 10));
    EXPECT_FALSE(land1->IsSelected());
    EXPECT_TRUE(land2->IsSelected());
    land1->SetShown(true);

    // Control: children of another landmass go after the loop, unless the
    // box selects inside that landmass again.
    view->DeselectAll(false, false, nullptr);
    Pick(*land1, *regionB);
    box(PointF(110, 110), RectF(110, 110, 60, 60), true);
    EXPECT_TRUE(regionA->IsSelected() && regionB->IsSelected());
    box(PointF(950, 50), RectF(950, 50, 10, 10), true);
    EXPECT_FALSE(regionA->IsSelected() || regionB->IsSelected());
}

namespace {

// The selection cleared as a clear of every item with its children and
// theirs, one by one, leaves it (the view's own clear then only ends it).
void ClearEachItem(CQLMView& view, CAtlavantDoc& doc)
{
    const CViewContext context(view.GetViewContext());
    for (const auto& top : doc.GetDocVars().GetItems()) {
        CItem* item = top.get();
        std::vector<CItem*> children;
        item->CollectChildren(children);
        if (children.empty() && !item->IsSelected() && !item->HasSelectedChildren())
            continue;
        item->SetSelected(false, PointF(), context);
        for (CItem* child : children) {
            std::vector<CItem*> grandchildren;
            child->CollectChildren(grandchildren);
            for (CItem* grandchild : grandchildren)
                grandchild->SetSelected(false, PointF(), context);
            if (!grandchildren.empty())
                child->ClearSelectedChildren();
            child->SetSelected(false, PointF(), context);
        }
        item->ClearSelectedChildren();
    }
    view.ClearAllSelections(false);
}

// What a clear leaves of an item: its selection, and what a selection
// sets of it.
struct ItemState {
    bool selected = false, holds = false;
    int subpath = -1, handle = -1, operation = 0;
    bool grabbed = false;
    bool operator==(const ItemState&) const = default;
};

void CollectBelow(CItem& item, std::vector<CItem*>& out)
{
    out.push_back(&item);
    std::vector<CItem*> children;
    item.CollectChildren(children);
    for (CItem* child : children)
        CollectBelow(*child, out);
}

}  // namespace

TEST_F(SelectionTest, ClearingTheSelectionLeavesEveryItemAsAClearOfEachItemDoes)
{
    // Selections of each kind, made under each tool that selects or edits,
    // cleared by the view and then, made again, by a clear of every item.
    // Every item ends alike: unselected, holding nothing; those that held a
    // selection with the figure, handle, drag and grab the clear of each
    // leaves; the window paints the same and the frame hears the same.
    auto box = [&](RectF rect) {
        view->GetViewContext().DownPoint = PointF(rect.X, rect.Y);
        view->GetViewContext().CursorPoint = PointF(rect.GetRight(), rect.GetBottom());
        view->SelectItemsInRect(rect);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> selections{
        {"picks in the map root and two landmasses",
         [&] {
             Pick(*base, *road);
             Pick(*base, *label);
             Pick(*land1, *regionA);
             Pick(*land2, *stairs);
         }},
        {"a whole landmass and a door in a wall in a cave", [&] {
             Whole(*land2);
             PickDoor();
         }},
        {"a box over some of a landmass's children", [&] { box(RectF(110, 110, 60, 60)); }},
        {"everything", [&] { view->SelectAll(true, false); }},
        {"regions with a picked figure, and a feature", [&] {
             Pick(*land1, *regionA);
             regionA->PickFigure(0);
             Pick(*base, *baseRegion);
             Pick(*base, *feature);
         }},
    };
    std::vector<CItem*> items;
    for (const auto& top : doc->GetDocVars().GetItems())
        CollectBelow(*top, items);
    struct Outcome {
        std::vector<ItemState> states;
        std::vector<Gdiplus::ARGB> pixels;
        size_t events = 0;
        int toolState = -1, lastEditKind = -1;
    };
    auto clear = [&](int tool, const std::function<void()>& select, bool eachItem) {
        view->GetViewContext().ToolId = tool;
        select();
        std::vector<bool> held;
        for (CItem* item : items)
            held.push_back(item->IsSelected() || item->HasSelectedChildren());
        wxTheApp->ProcessPendingEvents();
        m_frame->ClearEvents();
        m_frame->toolState = -1;
        doc->SetLastEditKind(3);
        if (eachItem)
            ClearEachItem(*view, *doc);
        else
            view->ClearAllSelections(false);
        Outcome outcome;
        for (size_t i = 0; i < items.size(); ++i) {
            CItem& item = *items[i];
            ItemState state{item.IsSelected(), item.HasSelectedChildren(), item.GetCurrentSubpath()};
            if (held[i]) {
                state.handle = item.GetActiveHandle();
                state.operation = item.GetDragOperation();
                state.grabbed = item.HasGrabbedPoint() || item.HasGrabbedSegment();
            }
            outcome.states.push_back(state);
        }
        view->GetViewContext().ToolId = TOOL_SELECT;
        outcome.pixels = qlmtest::AllPixels(*view->PaintToBuffer());
        wxTheApp->ProcessPendingEvents();
        outcome.events = m_frame->GetEvents().size();
        outcome.toolState = m_frame->toolState;
        outcome.lastEditKind = doc->GetLastEditKind();
        return outcome;
    };
    auto compare = [&](const char* name, const std::function<void()>& select) {
        for (const int tool : {TOOL_SELECT, TOOL_BOX_SELECT, TOOL_TRANSFORM, TOOL_EDIT_SHAPE}) {
            const Outcome viewCleared = clear(tool, select, false);
            const Outcome eachCleared = clear(tool, select, true);
            for (size_t i = 0; i < items.size(); ++i)
                EXPECT_EQ(viewCleared.states[i], eachCleared.states[i])
                    << name << ", tool " << tool << ": item " << i << " of type " << items[i]->GetType();
            EXPECT_TRUE(viewCleared.pixels == eachCleared.pixels) << name << ", tool " << tool;
            EXPECT_EQ(viewCleared.events, eachCleared.events) << name << ", tool " << tool;
            EXPECT_EQ(viewCleared.toolState, eachCleared.toolState);
            EXPECT_EQ(viewCleared.lastEditKind, eachCleared.lastEditKind);
        }
    };
    for (const auto& [name, select] : selections)
        compare(name, select);

    // Selected children moved and the move undone: the undo clears them and
    // reads the landmass back with new children, which are cleared alike.
    doc->ResetUndo(20);
    view->GetViewContext().ToolId = TOOL_SELECT;
    Pick(*land1, *regionA);
    Pick(*base, *baseRegion);
    regionA->Rect(130, 126, 40, 40);
    baseRegion->Rect(24, 610, 40, 40);
    ASSERT_TRUE(doc->RecordItemUndoAction(kRegion, UNDO_ACTION_MOVE, {base->GetId(), land1->GetId()}, PointF(20, 120),
                                          Gdiplus::SizeF(150, 530)));
    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_FALSE(view->HasSelection());
    const std::vector<CItem*>* regions = doc->GetDocVars().GetItems()[1]->GetChildrenOfType(kRegion);
    ASSERT_TRUE(regions && !regions->empty());
    // The region is where it was before the move.
    RectF was;
    regions->front()->GetPath()->GetBounds(&was);
    EXPECT_EQ(was.X, 120);
    EXPECT_EQ(was.Y, 120);
    items.clear();
    for (const auto& top : doc->GetDocVars().GetItems())
        CollectBelow(*top, items);
    compare("everything after an undo", [&] { view->SelectAll(true, false); });
    compare("a box after an undo", [&] { box(RectF(110, 110, 60, 60)); });
}

// --- The select tool's press and the box-select release -----------------------

TEST_F(SelectionTest, APressOnAGroupMemberSelectsTheWholeGroup)
{
    view->GetViewContext().ToolId = TOOL_SELECT;
    struct Case {
        const char* what;
        std::function<void()> group;
        PointF press;
        std::function<bool()> selected;
    };
    const Case cases[] = {
        {"map children", [&] { baseRegion->SetGroupId(5), feature->SetGroupId(5); }, PointF(40, 620),
         [&] { return baseRegion->IsSelected() && feature->IsSelected() && !road->IsSelected(); }},
        {"landmasses", [&] { land1->SetGroupId(6), land2->SetGroupId(6); }, PointF(350, 150),
         [&] { return land1->IsSelected() && land2->IsSelected() && !land1->HasSelectedChildren(); }},
    };
    for (const Case& c : cases) {
        view->DeselectAll(false, false, nullptr);
        c.group();
        PointAt(c.press);
        view->SelectAtPoint(c.press);
        EXPECT_TRUE(c.selected()) << c.what;
    }
}

TEST_F(SelectionTest, APressOnASelectedLandmassKeepsTheMapChildrenSelectedBesideIt)
{
    // A box took a landmass and a road on the map; pressing on the landmass
    // to drag them keeps both.
    view->GetViewContext().ToolId = TOOL_SELECT;
    Whole(*land1);
    Pick(*base, *road);
    PointAt(PointF(350, 150));
    view->SelectAtPoint(PointF(350, 150));
    EXPECT_TRUE(land1->IsSelected());
    EXPECT_TRUE(road->IsSelected());
    // Children selected in another landmass do start the selection afresh.
    Pick(*land2, *stairs);
    view->SelectAtPoint(PointF(350, 150));
    EXPECT_TRUE(land1->IsSelected());
    EXPECT_FALSE(stairs->IsSelected());
    EXPECT_FALSE(road->IsSelected());
}

TEST_F(SelectionTest, ABoxThatOnlyGrazesAChildsOutlineSelectsIt)
{
    // The map region spans (20, 600) to (60, 640); the box is dragged up and
    // left from empty map and overlaps only its corner.
    CViewContext& context = view->GetViewContext();
    context.ToolId = TOOL_BOX_SELECT;
    struct Case {
        PointF press, release;
        bool taken;
    };
    const Case cases[] = {
        {PointF(80, 660), PointF(58, 638), true},
        {PointF(80, 660), PointF(61, 641), false},
    };
    for (const Case& c : cases) {
        view->DeselectAll(false, false, nullptr);
        m_frame->ClearEvents();
        context.DownPoint = c.press;
        view->OnSelectToolUp(c.release);
        EXPECT_EQ(baseRegion->IsSelected(), c.taken) << c.release.X;
        EXPECT_FALSE(road->IsSelected() || land1->IsSelected());
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(m_frame->CountEvents(SelectionChangedEvent), 1);
        EXPECT_EQ(m_frame->GetEvents().back().value, 0);
    }
}

// The selection box a box select leaves is the one made from the bounds of
// what it selected, measured afresh, through random boxes: from open map
// and from a landmass, with and without Control, over groups, hidden
// landmasses and selections left from before.
TEST_F(SelectionTest, TheBoxLeavesTheSelectionBoxOfTheBoundsOfWhatItSelectedThroughRandomBoxes)
{
    std::vector<CLandmassItem*> lands{land1, land2};
    for (int k = 0; k < 6; ++k)
        lands.push_back(qlmtest::AddLandmass(*doc, 60.0f + 150.0f * float(k), 450.0f + 40.0f * float(k % 3), 60, 50));
    Square(*lands[3], 200, 460, 20);
    std::mt19937 random(126);
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    CViewContext& context = view->GetViewContext();
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Groups, shown flags and a selection from before, at random.
        for (CLandmassItem* land : lands) {
            land->SetGroupId(pick(4) == 0 ? 1 + pick(2) : -1);
            land->SetShown(pick(8) != 0);
        }
        switch (pick(4)) {
        case 0:
            Whole(*lands[size_t(pick(int(lands.size())))]);
            break;
        case 1:
            Pick(*land1, pick(2) == 0 ? *regionA : *regionB);
            break;
        case 2:
            Pick(*base, *road);
            break;
        default:
            break;
        }
        const RectF rect(float(pick(900)), float(pick(700)), float(1 + pick(600)), float(1 + pick(500)));
        // From a corner of the box: open map, a landmass or one of its children.
        const PointF press = pick(2) == 0 ? PointF(rect.X, rect.Y) : PointF(rect.GetRight(), rect.GetBottom());
        context.ToolId = TOOL_BOX_SELECT;
        context.DownPoint = press;
        context.CursorPoint = PointF(rect.GetRight(), rect.GetBottom());
        context.ControlDown = pick(3) == 0;
        view->SelectItemsInRect(rect);
        context.ControlDown = false;

        const RectF bounds = view->GetSelectionBounds(false);
        CSelectionBox expected;
        expected.SetRects(PointF(bounds.X + bounds.Width * 0.5f, bounds.Y + bounds.Height * 0.5f), bounds, bounds, 0);
        const CSelectionBox& held = view->GetSelectionBox();
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(held.GetPoints()[k].X, expected.GetPoints()[k].X) << "point " << k;
            EXPECT_EQ(held.GetPoints()[k].Y, expected.GetPoints()[k].Y) << "point " << k;
        }
        if (testing::Test::HasFailure())
            break;
    }
}

// A box dragged from open map takes the landmasses it reaches whole, with
// Box Select as with the other selecting tools.
TEST_F(SelectionTest, ABoxFromOpenMapSelectsTheLandmassesItReachesWhole)
{
    for (int tool : {TOOL_BOX_SELECT, TOOL_SELECT, TOOL_TRANSFORM}) {
        SCOPED_TRACE(tool);
        CViewContext& context = view->GetViewContext();
        context.ToolId = tool;
        view->DeselectAll(false, false, nullptr);
        context.DownPoint = PointF(50, 50);
        view->SelectItemsInRect(RectF(50, 50, 500, 400));
        EXPECT_TRUE(land1->IsSelected());
        EXPECT_TRUE(land2->IsSelected());
        EXPECT_FALSE(land1->HasSelectedChildren() || land2->HasSelectedChildren());
    }
}

TEST_F(SelectionTest, TheLayersTree)
{
    // Stale roots change nothing.
    Pick(*land1, *regionA);
    for (int root : {-1, 3, 99}) {
        view->SelectLayerItem(Node(root, kRegion, 0));
        view->SelectLayerGroup(Node(root, kRegion, -1));
        EXPECT_TRUE(regionA->IsSelected());
        EXPECT_FALSE(regionB->IsSelected());
    }
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(m_frame->CountEvents(SelectionChangedEvent), 0);

    // A grouped child reports (notice 0); an ungrouped one leaves it to the
    // layers window's redraw request.
    regionB->SetGroupId(6);
    view->SelectLayerItem(Node(1, kRegion, 1));
    EXPECT_TRUE(regionA->IsSelected() && regionB->IsSelected());
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(m_frame->CountEvents(SelectionChangedEvent), 1);
    view->SelectLayerItem(Node(0, int(ItemType::Road), 0));
    EXPECT_TRUE(road->IsSelected());
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(m_frame->CountEvents(SelectionChangedEvent), 1);
    EXPECT_TRUE(view->GetSelectionBox().IsValid());

    // The landmass group: every drawn landmass, never the base.
    view->SelectLayerGroup(Node(0, kLandmass, -1));
    EXPECT_TRUE(land1->IsSelected() && land2->IsSelected());
    EXPECT_FALSE(base->IsSelected() || base->HasSelectedChildren());
    EXPECT_FALSE(regionA->IsSelected());
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(m_frame->GetEvents().back().type, SelectionChangedEvent);
    EXPECT_EQ(m_frame->GetEvents().back().value, 1);

    // A type group of the base landmass brings the groups of its members.
    land2->SetGroupId(4);
    road->SetGroupId(4);
    view->SelectLayerGroup(Node(0, int(ItemType::Road), -1));
    EXPECT_TRUE(road->IsSelected());
    EXPECT_TRUE(land2->IsSelected());
    EXPECT_FALSE(land1->IsSelected());
}

// --- Enabling rules ---------------------------------------------------------

TEST_F(SelectionTest, EnablingRules)
{
    struct Case {
        const char* name;
        std::function<void()> select;
        std::map<int, int> expected;  // id: enabled (1) or not (0)
    };
    const Case cases[] = {
        {"nothing",
         [] {},
         {{wxID_CUT, 0}, {wxID_COPY, 0}, {ID_COPY_PROPERTIES, 1}, {ID_SET_TOOL_PROPERTIES, 0}, {ID_GROUP, 0},
          {ID_LOCK_IN_PLACE, 0}, {ID_RENAME, 0}, {ID_MOVE_FORWARD, 0}}},
        {"the base's flag and a child of a landmass",
         [&] { Pick(*land1, *regionA), MarkBase(); },
         {{wxID_CUT, 0}, {ID_CUT_TOOL, 0}, {wxID_COPY, 0}, {ID_CENTER_VERTICALLY, 0}, {ID_UNCOLLIGATE_FEATURES, 0}}},
        {"one wall tower",
         [&] { PickIn(*land2, *cityWall, *tower); },
         {{wxID_CUT, 0}, {wxID_COPY, 0}, {ID_FLIP_HORIZONTAL, 0}, {ID_ROTATE_CLOCKWISE, 0},
          {ID_CENTER_HORIZONTALLY, 0}, {ID_RENAME, 1}, {ID_ITEM_NOTES, 1}, {ID_LOCK_IN_PLACE, 1}}},
        {"an opening first of two",
         [&] { PickDoor(), Pick(*land1, *regionA); },
         {{ID_ALIGN_LEFT, 0}, {ID_ALIGN_BOTTOM, 0}}},
        {"two regions",
         [&] { Pick(*land1, *regionA), Pick(*land1, *regionB); },
         {{ID_ALIGN_TOP, 1}, {ID_UNION, 1}, {ID_INTERSECTION, 1}, {ID_DIFFERENCE, 1}, {ID_GROUP, 1},
          {ID_UNGROUP, 0}, {ID_MOVE_FORWARD, 0}, {ID_COPY_PROPERTIES, 0}, {ID_RENAME, 0}}},
        {"a river and a road",
         [&] { Pick(*land1, *river), Pick(*base, *road); },
         {{ID_UNION, 0}, {ID_INTERSECTION, 0}, {ID_DIFFERENCE, 0}}},
        {"two rivers",
         [&] { Pick(*land1, *river), Pick(*land1, AddChild<CRiverItem>(*land1, 130, 210, 50, 50)); },
         {{ID_UNION, 1}, {ID_INTERSECTION, 0}, {ID_DIFFERENCE, 0}}},
        {"the landmass at index 1",
         [&] { Whole(*land1); },
         {{ID_MOVE_BACKWARD, 0}, {ID_SEND_TO_BACK, 0}, {ID_MOVE_FORWARD, 1}, {ID_SEND_TO_FRONT, 1},
          {ID_REDUCE_POINTS, 1}, {ID_RENAME, 1}, {ID_ITEM_NOTES, 1}}},
        {"the topmost landmass",
         [&] { Whole(*land2); },
         {{ID_MOVE_BACKWARD, 1}, {ID_MOVE_FORWARD, 0}, {ID_SEND_TO_FRONT, 0}}},
        {"the last region",
         [&] { Pick(*land1, *regionB); },
         {{ID_MOVE_FORWARD, 0}, {ID_MOVE_BACKWARD, 1}, {ID_REDUCE_POINTS, 1}}},
        {"two landmasses of one group",
         [&] { land1->SetGroupId(5), land2->SetGroupId(5), Whole(*land1), Whole(*land2); },
         {{ID_GROUP, 0}, {ID_UNGROUP, 1}}},
        {"a feature set",
         [&] { Pick(*land2, *featureSet); },
         {{ID_RELINK_IMAGE, 0}, {ID_UNCOLLIGATE_FEATURES, 1}, {ID_COPY_PROPERTIES, 0},
          {ID_SET_TOOL_PROPERTIES, 0}, {ID_REDUCE_POINTS, 0}}},
        {"a single feature",
         [&] { Pick(*base, *feature); },
         {{ID_RELINK_IMAGE, 1}, {ID_UNCOLLIGATE_FEATURES, 0}, {ID_COPY_PROPERTIES, 1}, {wxID_COPY, 1}}},
        {"a horizontal label",
         [&] { Pick(*base, *label); },
         {{ID_REDUCE_POINTS, 0}, {ID_RENAME, 0}, {ID_ITEM_NOTES, 0}}},
        {"a path label",
         [&] { label->SetLabelType(CLabelItem::LABEL_PATH), Pick(*base, *label); },
         {{ID_REDUCE_POINTS, 1}, {ID_RENAME, 0}, {ID_ITEM_NOTES, 0}}},
        {"three features, the last along a path",
         [&] {
             auto& path = AddChild<CFeatureItem>(*base, 300, 600, 10, 10);
             path.SetType(CFeatureItem::FEATURE_ALONG_PATH);
             Pick(*base, *feature), Pick(*base, AddChild<CFeatureItem>(*base, 100, 600, 10, 10)), Pick(*base, path);
         },
         {{ID_COLLIGATE_FEATURES, 1}, {ID_AUTO_ORDER_FEATURES, 1}}},
        {"a feature and a region",
         [&] { Pick(*base, *feature), Pick(*base, *baseRegion); },
         {{ID_COLLIGATE_FEATURES, 0}, {ID_AUTO_ORDER_FEATURES, 0}}},
        {"two features filling paths",
         [&] {
             for (float x : {300.0f, 340.0f}) {
                 auto& fill = AddChild<CFeatureItem>(*base, x, 600, 10, 10);
                 fill.SetType(CFeatureItem::FEATURE_FILL_PATH);
                 Pick(*base, fill);
             }
         },
         {{ID_UNION, 1}, {ID_INTERSECTION, 1}, {ID_DIFFERENCE, 1}, {ID_COLLIGATE_FEATURES, 0}}},
        {"a feature filling a path and a single one",
         [&] {
             auto& fill = AddChild<CFeatureItem>(*base, 300, 600, 10, 10);
             fill.SetType(CFeatureItem::FEATURE_FILL_PATH);
             Pick(*base, fill), Pick(*base, *feature);
         },
         {{ID_UNION, 0}, {ID_INTERSECTION, 0}}},
    };
    for (const Case& test : cases) {
        view->DeselectAll(false, false, nullptr);
        base->SetSelected(false, PointF(0, 0), Context());
        label->SetLabelType(CLabelItem::LABEL_HORIZONTAL);
        land1->SetGroupId(-1);
        land2->SetGroupId(-1);
        test.select();
        for (const auto& [id, enabled] : test.expected)
            EXPECT_EQ(Enabled(id), enabled) << test.name << ", id " << id;
    }
}

TEST_F(SelectionTest, LockCheckMarksAndTheLabelBeingTyped)
{
    // Without a selection the check mark is left alone.
    EXPECT_FALSE(Update(ID_LOCK_IN_PLACE).checkSet);
    Pick(*land1, *regionA);
    Pick(*land1, *regionB);
    regionB->SetLockedDirect(true);
    State lock = Update(ID_LOCK_IN_PLACE);
    EXPECT_TRUE(lock.enabled && lock.checkSet && lock.checked);
    State properties = Update(ID_LOCK_PROPERTIES);
    EXPECT_TRUE(properties.enabled && properties.checkSet && !properties.checked);

    // A label being typed opens Copy's gate, but the free-item test still
    // needs a selected item.
    view->DeselectAll(false, false, nullptr);
    auto* typed = ItemCast<CLabelItem>(doc->GetWorkingItem(ItemType::Label));
    ASSERT_NE(typed, nullptr);
    typed->BeginTextEdit(true, PointF(0, 0));
    EXPECT_EQ(Enabled(wxID_COPY), 0);
    MarkBase();
    Pick(*base, *road);
    EXPECT_EQ(Enabled(wxID_COPY), 1);
    typed->BeginTextEdit(false, PointF(0, 0));
    EXPECT_EQ(Enabled(wxID_COPY), 0);
}

TEST_F(SelectionTest, AnUpdatePassChangesNeitherSelectionDocumentNorView)
{
    Whole(*land2);
    PickIn(*land1, *cave, *pool);
    Pick(*base, *road);
    view->ResetSelectionBox(RectF(5, 5, 50, 50));
    wxTheApp->ProcessPendingEvents();
    m_frame->ClearEvents();

    auto snapshot = [&] {
        std::vector<int> state;
        for (CItem* item : {static_cast<CItem*>(base), static_cast<CItem*>(land1), static_cast<CItem*>(land2),
                            static_cast<CItem*>(road), static_cast<CItem*>(cave), static_cast<CItem*>(pool),
                            static_cast<CItem*>(regionA)}) {
            state.push_back(item->IsSelected());
            state.push_back(item->HasSelectedChildren());
            state.push_back(item->GetGroupId());
            state.push_back(item->GetCurrentSubpath());
        }
        state.push_back(int(land1->GetSelectedChildList().size()));
        state.push_back(doc->IsModified());
        state.push_back(doc->GetLastEditKind());
        state.push_back(view->GetDrawMode());
        state.push_back(int(view->GetPendingWork()));
        state.push_back(view->GetSelectionBox().IsValid());
        state.push_back(int(view->GetSelectionBox().GetPoints()[0].X));
        state.push_back(int(view->GetSelectionAngle()));
        return state;
    };
    const std::vector<int> before = snapshot();
    for (int id : kAllRuleIds)
        EXPECT_NE(Enabled(id), -1) << id;
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(m_frame->GetEvents().empty());
}

TEST_F(SelectionTest, TheEditMenuFollowsTheSelection)
{
    auto* edit = new wxMenu;
    edit->Append(wxID_CUT);
    edit->Append(wxID_COPY);
    edit->Append(ID_GROUP, wxS("Group"));
    edit->Append(ID_UNGROUP, wxS("Ungroup"));
    edit->AppendCheckItem(ID_LOCK_IN_PLACE, wxS("Lock In Place\tCtrl+2"));
    auto* bar = new wxMenuBar;
    bar->Append(edit, wxS("&Edit"));
    m_frame->SetMenuBar(bar);
    view->Activate(true);
    auto refresh = [&] {
        m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        qlmtest::Settle();
    };

    refresh();
    EXPECT_FALSE(edit->IsEnabled(wxID_CUT));
    EXPECT_FALSE(edit->IsEnabled(ID_GROUP));
    EXPECT_FALSE(edit->IsEnabled(ID_LOCK_IN_PLACE));

    Whole(*land1);
    Whole(*land2);
    land2->SetLockedDirect(true);
    refresh();
    EXPECT_TRUE(edit->IsEnabled(wxID_CUT));
    EXPECT_TRUE(edit->IsEnabled(wxID_COPY));
    EXPECT_TRUE(edit->IsEnabled(ID_GROUP));
    EXPECT_FALSE(edit->IsEnabled(ID_UNGROUP));
    EXPECT_TRUE(edit->IsEnabled(ID_LOCK_IN_PLACE));
    EXPECT_TRUE(edit->IsChecked(ID_LOCK_IN_PLACE));

    land1->SetGroupId(1);
    land2->SetGroupId(1);
    land2->SetLockedDirect(false);
    refresh();
    EXPECT_FALSE(edit->IsEnabled(ID_GROUP));
    EXPECT_TRUE(edit->IsEnabled(ID_UNGROUP));
    EXPECT_FALSE(edit->IsChecked(ID_LOCK_IN_PLACE));

    view->DeselectAll(false, false, nullptr);
    PickIn(*land2, *cityWall, *tower);
    refresh();
    EXPECT_FALSE(edit->IsEnabled(wxID_CUT));
    EXPECT_FALSE(edit->IsEnabled(wxID_COPY));
    EXPECT_TRUE(edit->IsEnabled(ID_LOCK_IN_PLACE));
    m_frame->SetMenuBar(nullptr);
    delete bar;
}

// The view answers whether anything is selected, and deselects, without a
// look at the items while nothing was selected since it last saw none: after
// every kind of step its answer is that of a walk of every top-level item.
TEST_F(SelectionTest, WhetherAnythingIsSelectedFollowsEveryKindOfStep)
{
    ASSERT_TRUE(doc->ResetUndo(20));
    auto walk = [&] {
        const auto& items = doc->GetDocVars().GetItems();
        for (const auto& item : items)
            if (item->IsSelected() || item->HasSelectedChildren())
                return true;
        return false;
    };
    // Two selection units or more: selected top-level items, and each one's
    // selected children (one child parent listed counts for what it holds).
    auto several = [&] {
        int units = 0;
        for (const auto& item : doc->GetDocVars().GetItems())
            if (item->IsSelected())
                ++units;
            else if (item->HasSelectedChildren())
                units += item->HasSeveralSelectedChildren() ? 2 : 1;
        return units >= 2;
    };
    auto deselect = [&] { view->DeselectAll(false, false, nullptr); };
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"a whole landmass", [&] { Whole(*land1); }},
        {"and a second one", [&] { Whole(*land2); }},
        {"the first given up", [&] { land1->SetSelected(false, Far(), Context()); }},
        {"everything deselected", deselect},
        {"two children of a landmass", [&] { Pick(*land1, *regionA), Pick(*land1, *regionB); }},
        {"one of them given up", [&] { land1->RemoveSelectedChild(regionB); }},
        {"the other child picked again", [&] { Pick(*land1, *regionB); }},
        {"all but one child deselected", [&] { land1->DeselectChildren(regionA); }},
        {"everything deselected after them", deselect},
        {"a child of a landmass", [&] { Pick(*land1, *regionA); }},
        {"everything deselected again", deselect},
        {"a door in a wall in a cave", [&] { PickDoor(); }},
        {"the selection deleted", [&] { view->DeleteSelection(); }},
        {"the delete undone", [&] { view->StepHistory(true); }},
        {"and redone", [&] { view->StepHistory(false); }},
        {"a box over the first landmass",
         [&] {
             PointAt(PointF(90, 90));
             view->SelectItemsInRect(RectF(90, 90, 330, 330));
         }},
        {"copied and pasted",
         [&] {
             view->Commands().Clipboard().CopySelectionToClipboard();
             deselect();
             view->HasSelection();
             view->Commands().Clipboard().Paste(1, true, false, 1.0);
         }},
        {"the paste undone", [&] { view->StepHistory(true); }},
        {"everything deselected once more", deselect},
        {"a child from the layers pane", [&] { view->SelectLayerItem(Node(2, int(ItemType::Stairs), 0)); }},
        {"everything but the second landmass deselected", [&] { view->DeselectAll(false, false, land2); }},
        {"the landmasses from the layers pane", [&] { view->SelectLayerGroup(Node(0, kLandmass, -1)); }},
        {"a map child by itself", [&] { Pick(*base, *feature); }},
        {"all deselected at last", deselect},
    };
    for (const Step& step : steps) {
        // The view asked first, so that it may hold on to a stale answer.
        view->HasSelection();
        view->HasMultipleSelection();
        step.run();
        EXPECT_EQ(view->HasSelection(), walk()) << step.what;
        EXPECT_EQ(view->HasSelection(), walk()) << step.what << ", asked twice";
        EXPECT_EQ(view->HasMultipleSelection(), several()) << step.what;
        EXPECT_EQ(view->HasMultipleSelection(), several()) << step.what << ", asked twice";
    }
    EXPECT_FALSE(walk());
}

// A box, over the whole map or part of it, after nothing, a box, a box over
// another part (with the stacking order changed after it or not), a
// landmass selected or a landmass's children picked, selects
// the landmasses it meets, and the window shows them, as selecting those one
// by one (and the map's own children in the box) does: the same flags, the
// same selection box, the same pixels.
TEST_F(SelectionTest, ABoxSelectsAndShowsWhatSelectingItsLandmassesOneByOneDoes)
{
    for (int k = 0; k < 60; ++k)
        qlmtest::AddLandmass(*doc, 20.0f + float(k % 12) * 80.0f, 430.0f + float(k / 12) * 70.0f, 30, 25)
            ->RebuildSelectionBox();
    view->PaintToBuffer();
    CViewContext& context = view->GetViewContext();
    const auto& items = doc->GetDocVars().GetItems();
    auto box = [&](const RectF& rect) {
        context.ToolId = TOOL_BOX_SELECT;
        context.ControlDown = false;
        context.DownPoint = PointF(rect.GetRight(), rect.Y);
        context.CursorPoint = PointF(rect.X, rect.GetBottom());
        view->SelectItemsInRect(rect);
    };
    const RectF wholeMap(0.5f, 0.5f, 999, 799);
    const RectF lowerPart(150, 480, 500, 150);
    const RectF otherPart(400, 420, 600, 120);
    struct Before {
        const char* what;
        std::function<void()> run;
    };
    const Before befores[] = {
        {"nothing", [] {}},
        {"the whole map boxed", [&] { box(wholeMap); }},
        {"another part boxed", [&] { box(otherPart); }},
        {"a landmass selected", [&] { Whole(*items[40]); }},
        // One the box took (row 0) and one below both boxes (row 4) trade
        // places in the stacking order, no selection changed.
        {"another part boxed, then two landmasses restacked",
         [&] {
             box(otherPart);
             std::swap(doc->GetDocVars().GetItems()[9], doc->GetDocVars().GetItems()[57]);
         }},
        {"children picked", [&] { Pick(*land1, *regionA), Pick(*land1, *regionB); }},
    };
    for (const RectF& rect : {wholeMap, lowerPart}) {
        for (const Before& before : befores) {
            SCOPED_TRACE(testing::Message() << before.what << ", then a box of " << rect.Width << " x " << rect.Height);
            view->DeselectAll(false, false, nullptr);
            before.run();
            box(rect);
            std::vector<bool> selected;
            for (const auto& item : items)
                selected.push_back(item->IsSelected() || item->HasSelectedChildren());
            const RectF boxed = view->GetSelectionBox().GetBounds(0);
            Gdiplus::Bitmap* painted = view->PaintToBuffer();
            ASSERT_NE(painted, nullptr);
            const std::vector<Gdiplus::ARGB> shown = qlmtest::AllPixels(*painted);

            view->DeselectAll(false, false, nullptr);
            for (size_t i = items.size(); i-- > 1;) {
                CLandmassItem& land = *items[i];
                if (land.IsShown() && land.OverlapsRect(rect.X, rect.Y, rect.Width, rect.Height))
                    Whole(land);
            }
            // The map's own children as the box takes them.
            base->SetViewState(Context());
            base->SelectChildrenInRect(context.DownPoint, true, rect);
            view->ResetSelectionBox(view->GetSelectionBounds(false));
            for (size_t i = 0; i < items.size(); ++i)
                EXPECT_EQ(items[i]->IsSelected() || items[i]->HasSelectedChildren(), selected[i]) << "item " << i;
            const RectF one = view->GetSelectionBox().GetBounds(0);
            EXPECT_TRUE(one.Equals(boxed)) << boxed.X << ", " << boxed.Y << ", " << boxed.Width << " x "
                                           << boxed.Height << " against " << one.X << ", " << one.Y << ", "
                                           << one.Width << " x " << one.Height;
            view->TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
            Gdiplus::Bitmap* again = view->PaintToBuffer();
            ASSERT_NE(again, nullptr);
            const std::vector<Gdiplus::ARGB> pixels = qlmtest::AllPixels(*again);
            ASSERT_EQ(pixels.size(), shown.size());
            size_t differing = 0;
            for (size_t i = 0; i < pixels.size(); ++i)
                differing += pixels[i] != shown[i];
            EXPECT_EQ(differing, 0u);
        }
    }
}

// A box over many landmasses selects what a walk over every one of them,
// topmost first, would: the first shown landmass the press hits before any
// is taken, and each one the box meets (with Control, besides those selected
// before); at the end Select All takes every shown one. Between boxes landmasses are moved (with their undo step), hidden,
// added, and the moves undone and redone, with no repaint before the box:
// what the view looks the landmasses up by must follow each change.
TEST_F(SelectionTest, ABoxOverManyLandmassesSelectsWhatAWalkOverAllOfThemSelects)
{
    // Rows of small landmasses below the two with children.
    for (int k = 0; k < 120; ++k)
        qlmtest::AddLandmass(*doc, 20.0f + float(k % 20) * 48.0f, 430.0f + float(k / 20) * 60.0f, 30, 25)
            ->RebuildSelectionBox();
    ASSERT_TRUE(doc->ResetUndo(20));
    view->PaintToBuffer();
    std::mt19937 random(227);
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    auto lands = [&] {
        std::vector<CLandmassItem*> out;
        const auto& items = doc->GetDocVars().GetItems();
        for (size_t i = 3; i < items.size(); ++i)
            out.push_back(items[i].get());
        return out;
    };
    CViewContext& context = view->GetViewContext();
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<CLandmassItem*> all = lands();
        switch (pick(5)) {
        case 0: {
            // A move, recorded as the program records it.
            CLandmassItem* land = all[size_t(pick(int(all.size())))];
            const RectF was = land->GetBounds(false);
            const float dx = float(pick(200) - 100), dy = float(pick(120) - 60);
            Gdiplus::Matrix shift;
            shift.Translate(dx, dy);
            land->ApplyTransform(shift, false, true, false);
            land->RebuildSelectionBox();
            RectF area = was;
            RectF::Union(area, was, land->GetBounds(false));
            ASSERT_TRUE(doc->RecordItemUndoAction(kLandmass, UNDO_ACTION_MOVE, {land->GetId()},
                                                  PointF(area.X, area.Y), Gdiplus::SizeF(area.Width, area.Height)));
            break;
        }
        case 1:
            // Changes made outside the history start it afresh.
            all[size_t(pick(int(all.size())))]->SetShown(pick(2) == 0);
            ASSERT_TRUE(doc->ResetUndo(20));
            break;
        case 2:
            qlmtest::AddLandmass(*doc, float(20 + pick(900)), float(430 + pick(330)), 30, 25)->RebuildSelectionBox();
            ASSERT_TRUE(doc->ResetUndo(20));
            break;
        case 3:
            view->StepHistory(pick(2) == 0);
            break;
        default:
            break;
        }
        all = lands();
        // Boxes below the landmasses with children, from either corner.
        const RectF rect(float(pick(950)), float(420 + pick(330)), float(pick(400)), float(pick(200)));
        const PointF press = pick(2) == 0 ? PointF(rect.X, rect.Y) : PointF(rect.GetRight(), rect.GetBottom());
        context.ToolId = TOOL_BOX_SELECT;
        context.DownPoint = press;
        context.CursorPoint = PointF(rect.GetRight(), rect.GetBottom());
        // Control adds the box to what was selected.
        const bool control = pick(3) == 0;
        // The walk: from the topmost down, the first shown landmass the
        // press hits before any is taken, and every one the box meets.
        std::vector<bool> expected(all.size());
        bool taken = false;
        for (size_t i = all.size(); i-- > 0;) {
            CLandmassItem& land = *all[i];
            expected[i] = control && land.IsSelected();
            if (!land.IsShown())
                continue;
            const bool boxed = (!taken && land.HitTest(press, CViewContext(context))) ||
                               land.OverlapsRect(rect.X, rect.Y, rect.Width, rect.Height);
            taken = taken || boxed;
            expected[i] = expected[i] || boxed;
        }
        context.ControlDown = control;
        view->SelectItemsInRect(rect);
        context.ControlDown = false;
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i]->IsSelected(), expected[i])
                << "landmass " << i << " of " << all.size() << ", box " << rect.X << ", " << rect.Y << ", "
                << rect.Width << " x " << rect.Height << " from " << press.X << ", " << press.Y;
        const auto& items = doc->GetDocVars().GetItems();
        EXPECT_FALSE(items[1]->IsSelected() || items[2]->IsSelected());
        if (testing::Test::HasFailure())
            break;
    }
    // Select All takes every shown landmass but the map's own.
    view->SelectAll(false, false);
    const auto& items = doc->GetDocVars().GetItems();
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i]->IsShown())
            EXPECT_TRUE(items[i]->IsSelected()) << "landmass " << i;
    EXPECT_FALSE(items[0]->IsSelected());
}
