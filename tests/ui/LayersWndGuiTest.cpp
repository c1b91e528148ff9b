// The layers pane without a main frame: the groups and their order, the
// addresses of tree items, keeping the tree in step through the operations
// the main frame calls, label fitting, and what the pane posts for the
// user's clicks, buttons and drags (read from a replaced event sink).
#include "ui/LayersWnd.h"

#include "document/AtlavantDoc.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/river/RiverItem.h"
#include "records/ItemTypes.h"
#include "render/DataFolders.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/MainFrameEvents.h"
#include "view/ViewEvents.h"

#include "support/GuiTestSupport.h"
#include "support/TestMainFrame.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

namespace {

// Reads what the pane posts to the main frame.
class Recorder : public wxEvtHandler {
public:
    // One event in copied form, because the event itself is gone once it has been handled. value
    // stays 0 for an event that is no command event, and node stays empty for one without a layer
    // node.
    struct Seen {
        wxEventType type;
        int value;
        int id;
        CLayerNode node;
    };
    // Overridden at the entry point, so events of every type are caught without binding each one.
    // Returning true reports the event as handled.
    bool ProcessEvent(wxEvent& event) override
    {
        Seen seen{event.GetEventType(), 0, event.GetId(), CLayerNode()};
        if (auto* command = dynamic_cast<wxCommandEvent*>(&event))
            seen.value = command->GetInt();
        if (auto* layer = dynamic_cast<CLayerNodeEvent*>(&event))
            seen.node = layer->GetNode();
        events.push_back(seen);
        return true;
    }
    // Keeps the order of arrival, which the tests rely on when they look for the last event of a
    // step.
    std::vector<Seen> Of(wxEventType type) const
    {
        std::vector<Seen> out;
        for (const Seen& seen : events)
            if (seen.type == type)
                out.push_back(seen);
        return out;
    }
    std::vector<Seen> events;
};

// Builds a node for an item directly on a landmass. root is the landmass's number, 0 being the
// base. An index of -1 names no item: AddNode then appends, and elsewhere it stands for the group
// or the landmass as a whole.
CLayerNode Node(int type, int root, int index, int visible = 1, const wxString& name = wxString())
{
    CLayerNode node;
    node.SetItemType(type);
    node.SetRootIndex(root);
    node.SetItemIndex(index);
    node.SetVisibleState(visible);
    node.SetName(name);
    return node;
}

// Moves a node one or two steps deeper, for example a wall inside the second closed area:
// level1Type kRoom, level1Index 1. The defaults 0 and -1 mean that there is no second step. The
// node is taken by value, so the caller's own is untouched.
CLayerNode Under(CLayerNode node, int level1Type, int level1Index, int level2Type = 0, int level2Index = -1)
{
    node.SetLevel1Type(level1Type);
    node.SetLevel1Index(level1Index);
    node.SetLevel2Type(level2Type);
    node.SetLevel2Index(level2Index);
    return node;
}

// Nodes and groups carry their types as plain ints, so the enum values are converted once here.
constexpr int kLand = int(ItemType::Landmass);
constexpr int kRiver = int(ItemType::River);
constexpr int kLabel = int(ItemType::Label);
constexpr int kWall = int(ItemType::Wall);
constexpr int kRoom = int(ItemType::ClosedArea);
constexpr int kDoor = int(ItemType::DoorWindow);
constexpr int kFeature = int(ItemType::Feature);

// The first item of a document is its base landmass. The pointer belongs to the document and is
// valid no longer than that.
CParentItem* BaseOf(CAtlavantDoc& doc)
{
    return dynamic_cast<CParentItem*>(doc.GetDocVars().GetItems()[0].get());
}

// A new map whose base landmass holds rivers "River 0", "River 1", ...,
// every third of them hidden.
std::unique_ptr<CAtlavantDoc> MapOfRivers(int count)
{
    auto doc = std::make_unique<CAtlavantDoc>(1);
    doc->OnNewDocument();
    // This is the document's own list, not a copy, so what is pushed here is in the map at once.
    std::vector<CItem*>* rivers = BaseOf(*doc)->GetChildrenOfType(kRiver);
    for (int i = 0; i < count; ++i) {
        auto* river = new CRiverItem();
        river->SetName(wxString::Format(wxS("River %d"), i).ToStdWstring());
        // Shown, shown, hidden and so on. With 300 rivers the last is number 299, and 299 % 3 is
        // 2, so it is hidden; the tests that look at the group's eye depend on that.
        river->SetShown(i % 3 != 2);
        rivers->push_back(river);
    }
    return doc;
}

// Fixture with a pane in a plain frame, where whatever the pane would send to the main frame lands
// in recorder. Tests change the tree through the pane's methods or through events sent to the
// tree, then compare the texts, the eyes and the recorded events.
class LayersWnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        resources = GetResourceFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        // The frame is given a real size and shown, because label fitting and the rows that get
        // painted both depend on the width and height.
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Layers"), wxPoint(40, 40), wxSize(400, 700));
        pane = new CLayersWnd(frame, 11599, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        frame->Show();
        tree = pane->GetTree();
        // The previous sink is kept so that TearDown can put it back; the recorder lives inside
        // the fixture and must not be posted to after it.
        previous = SetEventSinkOverride(&recorder);
        qlmtest::Flush();
    }
    void TearDown() override
    {
        SetResourceFolder(resources);
        SetEventSinkOverride(previous);
        // Destroy() only marks a top-level window for deletion. Processing the pending events
        // carries it out, so the frame does not live on into the next test.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // Canvas with two landmasses ("North", "South"), three rivers on the
    // canvas and a label on the second landmass.
    void Fill()
    {
        // The order matters: a node whose landmass is not in the tree yet adds nothing, so the
        // label on landmass 2 has to come after that landmass.
        pane->AddNode(Node(kLand, 0, -1, 1, wxS("Canvas")), 1);
        pane->AddNode(Node(kLand, 1, -1, 1, wxS("North")), 1);
        pane->AddNode(Node(kLand, 2, -1, 1, wxS("South")), 1);
        for (const wxString name : {wxS("Ash"), wxS("Birch"), wxS("Cedar")})
            pane->AddNode(Node(kRiver, 0, -1, 1, name), 1);
        pane->AddNode(Node(kLabel, 2, -1, 1, wxS("Port")), 1);
        // Opens everything so that the rows are on screen, as the tests that click at a row's
        // rectangle need.
        tree->ExpandAll();
        qlmtest::Settle();
    }
    wxTreeItemId Root() const { return tree->GetRootItem(); }
    wxTreeItemId Group(const wxTreeItemId& parent, int type) const { return pane->FindGroupNode(parent, type); }
    wxTreeItemId Child(const wxTreeItemId& parent, int n) const { return pane->GetNthChild(parent, n); }
    // Lists the direct children in tree order; what lies deeper is not included.
    std::vector<wxString> Texts(const wxTreeItemId& parent) const
    {
        std::vector<wxTreeItemId> children;
        pane->CollectChildren(parent, children);
        std::vector<wxString> texts;
        for (const wxTreeItemId& child : children)
            texts.push_back(tree->GetItemText(child));
        return texts;
    }
    // Goes from a tree item back to its place in the map, the opposite of the lookups above.
    CLayerNode Address(const wxTreeItemId& item) const
    {
        CLayerNode node;
        pane->MakeLayerNode(item, node);
        return node;
    }
    void ClickEye(const wxTreeItemId& item)
    {
        // Sends the event a click on the eye produces, without needing the position of the icon.
        // The pane posts its answer, so the pending events must run before the recorder can be
        // read.
        wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, tree, item);
        tree->GetEventHandler()->ProcessEvent(click);
        wxTheApp->ProcessPendingEvents();
    }
    // A drag is two events: the first names the item picked up, the second the item it is dropped
    // on. Which items move also depends on the selection, so tests set that first.
    void Drag(const wxTreeItemId& item, const wxTreeItemId& onto)
    {
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree, item);
        tree->GetEventHandler()->ProcessEvent(begin);
        wxTreeEvent end(wxEVT_TREE_END_DRAG, tree, onto);
        tree->GetEventHandler()->ProcessEvent(end);
        wxTheApp->ProcessPendingEvents();
    }
    void Select(const wxTreeItemId& item)
    {
        // Clears the old selection first, so that the new item is the only one selected.
        tree->UnselectAll();
        tree->SelectItem(item);
        wxTheApp->ProcessPendingEvents();
    }

    wxFrame* frame = nullptr;
    CLayersWnd* pane = nullptr;
    CCustomTreeCtrl* tree = nullptr;
    Recorder recorder;
    wxEvtHandler* previous = nullptr;
    wxString resources;
};

// Checks the table in both directions: from type to name and place, and from name back to type.
TEST(LayersGroups, NamesAndOrderComeFromOneTable)
{
    EXPECT_EQ(CLayersWnd::GetGroupName(16), wxS("Openings"));
    EXPECT_EQ(CLayersWnd::GetGroupName(2), wxS("Landmasses"));
    EXPECT_EQ(CLayersWnd::GetGroupName(34), wxS("Links"));
    // Numbers without a group of their own, negative ones and ones past the end all give the same
    // name instead of failing.
    for (int type : {0, 1, 31, 35, 36, 37, -4, 99})
        EXPECT_EQ(CLayersWnd::GetGroupName(type), wxS("Invalid")) << type;
    EXPECT_EQ(CLayersWnd::GetGroupOrder(wxS("Walls")), 16);
    EXPECT_EQ(CLayersWnd::GetGroupOrder(wxS("Landmasses")), 0);
    EXPECT_EQ(CLayersWnd::GetGroupOrder(wxS("Windroses")), 31);
    // A name without a group has place -1. The comparison is exact, so walls in lower case is not
    // found either.
    EXPECT_EQ(CLayersWnd::GetGroupOrder(wxS("Invalid")), -1);
    EXPECT_EQ(CLayersWnd::GetGroupOrder(wxS("walls")), -1);
    // Every type with a group finds its way back from its name.
    for (int type = 0; type < kItemTypeCount; ++type) {
        // The name Invalid leads back to type 0, so a type without a group does not survive the
        // round trip; any other must come back as itself.
        const wxString name = CLayersWnd::GetGroupName(type);
        EXPECT_EQ(CLayersWnd::GetGroupType(name), name == wxS("Invalid") ? 0 : type) << type;
    }
}

TEST(LayersGroups, WhatMayBeDroppedWhere)
{
    // The first argument is the type being dropped, the second the type that would receive it.
    EXPECT_TRUE(CLayersWnd::CanContain(kRiver, 1));
    EXPECT_TRUE(CLayersWnd::CanContain(kRoom, kLand));
    for (int refused : {0, 1, kLand, kDoor, int(ItemType::WallTower)})
        EXPECT_FALSE(CLayersWnd::CanContain(refused, kLand)) << refused;
    // A closed area takes walls but neither openings nor rivers, and a river takes nothing, not
    // even a label.
    EXPECT_TRUE(CLayersWnd::CanContain(kWall, kRoom));
    EXPECT_TRUE(CLayersWnd::CanContain(kLabel, int(ItemType::Cave)));
    EXPECT_FALSE(CLayersWnd::CanContain(kDoor, kRoom));
    EXPECT_FALSE(CLayersWnd::CanContain(kRiver, kRoom));
    EXPECT_FALSE(CLayersWnd::CanContain(kLabel, kRiver));
}

TEST_F(LayersWnd, StartsEmptyWithItsButtonsOff)
{
    EXPECT_EQ(pane->CountNodes(), 0);
    EXPECT_FALSE(pane->GetCopyButton()->IsEnabled());
    EXPECT_FALSE(pane->GetPasteButton()->IsEnabled());
    EXPECT_FALSE(pane->GetDeleteButton()->IsEnabled());
    EXPECT_EQ(pane->GetCurrentNode().GetItemType(), 0);
    // Paste does not depend on a selected node: it is switched on from outside, while copy and
    // delete stay off until something is selected.
    pane->EnablePaste(true);
    EXPECT_TRUE(pane->GetPasteButton()->IsEnabled());
}

TEST_F(LayersWnd, ButtonImagesFollowSizeAndSet)
{
    // The middle number picks the colour set and the last one the size: 1 and 2 give Orange with
    // the suffix LG, 0 and 0 give Blue without a suffix. Size 3 has no images and gives an empty
    // name.
    EXPECT_EQ(CLayersWnd::ButtonImageName(wxS("CopyLayer"), 1, 2), wxS("/Dialog Buttons/Orange/CopyLayerLG.png"));
    EXPECT_EQ(CLayersWnd::ButtonImageName(wxS("DeleteItem"), 0, 0), wxS("/Dialog Buttons/Blue/DeleteItem.png"));
    EXPECT_EQ(CLayersWnd::ButtonImageName(wxS("PasteLayer"), 0, 3), wxString());
    pane->SetUiSize(2);
    EXPECT_EQ(pane->GetCopyButton()->GetBitmap().GetWidth(), 32);
    pane->SetUiSize(3);  // no images of that size: the buttons keep theirs
    EXPECT_EQ(pane->GetCopyButton()->GetBitmap().GetWidth(), 32);
    pane->SetUiSize(1);
    // After the refused size 3 a valid size still takes effect, 24 pixels for size 1.
    EXPECT_EQ(pane->GetDeleteButton()->GetBitmap().GetWidth(), 24);
}

TEST_F(LayersWnd, GroupsOfOneParentStandInTheirOrder)
{
    // The root can be found, and is called Canvas, although nothing has been added to the pane.
    const wxTreeItemId root = pane->FindTopLevelNode(0);
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(tree->GetItemText(root), wxS("Canvas"));
    // Created in the wrong order on purpose. Each group is put in by its place in the table, so
    // Landmasses at 0 comes before Walls at 16, and Labels follow.
    for (int type : {kLabel, kLand, kWall})
        pane->CreateGroupNode(type, root);
    EXPECT_EQ(Texts(root), (std::vector<wxString>{wxS("Landmasses"), wxS("Walls"), wxS("Labels")}));
    // A group made on its own, with no item in it, has its eye off.
    EXPECT_EQ(tree->GetCheck(Group(root, kWall)), 0);
}

TEST_F(LayersWnd, TreeItemsNameTheirPlaceInTheMap)
{
    Fill();
    const wxTreeItemId root = Root();
    const wxTreeItemId lands = Group(root, kLand);
    EXPECT_EQ(Texts(root), (std::vector<wxString>{wxS("Landmasses"), wxS("Rivers")}));
    // Landmass n is child n - 1 of the Landmasses group, because the base landmass is the root
    // itself and not one of its rows.
    EXPECT_EQ(pane->FindTopLevelNode(2), Child(lands, 1));
    EXPECT_FALSE(pane->FindTopLevelNode(3).IsOk());
    // Type 0 stands for a row that is no item, which is true of the root and of each group.
    EXPECT_EQ(pane->GetNodeItemType(root), 0);
    EXPECT_EQ(pane->GetNodeItemType(lands), 0);
    EXPECT_EQ(pane->GetNodeItemType(Child(Group(root, kRiver), 1)), kRiver);

    // The level 1 index stands before its type in this struct; keep to that order when adding a
    // row.
    struct Case {
        wxTreeItemId item;
        int root, level1Index, level1Type, itemIndex, type;
    };
    // Closed areas on landmass 1, the second with a wall.
    pane->AddNode(Node(kRoom, 1, -1, 1, wxS("Hall")), 1);
    pane->AddNode(Node(kRoom, 1, -1, 1, wxS("Vault")), 1);
    // The path names landmass 1 and in it the closed area with index 1, which is Vault and not
    // Hall.
    pane->AddNode(Under(Node(kWall, 1, -1, 1, wxS("Wall")), kRoom, 1), 1);
    const wxTreeItemId vault = Child(Group(pane->FindTopLevelNode(1), kRoom), 1);
    const wxTreeItemId wall = Child(Group(vault, kWall), 0);
    ASSERT_TRUE(wall.IsOk());
    // A group has the address its items have, but with item index -1. The wall reads as landmass
    // 1, closed area 1, wall 0. A landmass is told by its root index, so South is 2 while its item
    // index stays 0.
    const Case cases[] = {
        {root, 0, -1, 0, -1, kLand},
        {lands, 1, -1, 0, -1, kLand},
        {Child(lands, 1), 2, -1, 0, 0, kLand},
        {Group(root, kRiver), 0, -1, 0, -1, kRiver},
        {Child(Group(root, kRiver), 2), 0, -1, 0, 2, kRiver},
        {Group(pane->FindTopLevelNode(2), kLabel), 2, -1, 0, -1, kLabel},
        {vault, 1, -1, 0, 1, kRoom},
        {Group(vault, kWall), 1, 1, kRoom, -1, kWall},
        {wall, 1, 1, kRoom, 0, kWall},
    };
    for (const Case& c : cases) {
        const CLayerNode node = Address(c.item);
        SCOPED_TRACE(tree->GetItemText(c.item));
        EXPECT_EQ(node.GetRootIndex(), c.root);
        EXPECT_EQ(node.GetLevel1Index(), c.level1Index);
        EXPECT_EQ(node.GetLevel1Type(), c.level1Type);
        EXPECT_EQ(node.GetItemIndex(), c.itemIndex);
        EXPECT_EQ(node.GetItemType(), c.type);
    }
}

TEST_F(LayersWnd, TheRootIsTheBaseLandmassWhateverTheNames)
{
    // A landmass called "Canvas" is an ordinary landmass; one called
    // "Rivers" does not turn its own groups into items.
    pane->AddNode(Node(kLand, 0, -1, 1, wxS("Base")), 1);
    pane->AddNode(Node(kLand, 1, -1, 1, wxS("Canvas")), 1);
    pane->AddNode(Node(kLand, 2, -1, 1, wxS("Rivers")), 1);
    pane->AddNode(Node(kLabel, 2, -1, 1, wxS("Quay")), 1);
    // The base landmass was added under the name Base, yet the root keeps its fixed text.
    EXPECT_EQ(tree->GetItemText(Root()), wxS("Canvas"));
    EXPECT_EQ(Texts(Group(Root(), kLand)), (std::vector<wxString>{wxS("Canvas"), wxS("Rivers")}));
    // This group hangs under the landmass called Rivers. Whether a row is a group or an item has
    // to come from its place in the tree, since the text would mislead here.
    const wxTreeItemId labels = Group(pane->FindTopLevelNode(2), kLabel);
    EXPECT_EQ(pane->GetNodeItemType(labels), 0);
    EXPECT_EQ(Address(labels).GetItemIndex(), -1);
    EXPECT_EQ(pane->GetNodeItemType(Child(labels, 0)), kLabel);
}

TEST_F(LayersWnd, AddedItemsSetTheirGroupsEye)
{
    Fill();
    const wxTreeItemId labels = Group(pane->FindTopLevelNode(2), kLabel);
    EXPECT_EQ(tree->GetCheck(labels), 1);
    pane->AddNode(Node(kLabel, 2, -1, 0, wxS("Hidden")), 1);
    // The group takes over the eye of the item added last, while the eyes of the items before it
    // stay as they are. The next shown label therefore turns it on again.
    EXPECT_EQ(tree->GetCheck(labels), 0);
    EXPECT_EQ(tree->GetCheck(Child(labels, 1)), 0);
    EXPECT_EQ(tree->GetCheck(Child(labels, 0)), 1);
    pane->AddNode(Node(kLabel, 2, -1, 1, wxS("Shown")), 1);
    EXPECT_EQ(tree->GetCheck(labels), 1);
    // A node of a parent that is not in the tree adds nothing.
    const int before = pane->CountNodes();
    pane->AddNode(Node(kLabel, 7, -1, 1, wxS("Nowhere")), 1);
    // Type 0 belongs to no group, so this node is dropped as well.
    pane->AddNode(Node(0, 0, -1, 1, wxS("Nothing")), 1);
    EXPECT_EQ(pane->CountNodes(), before);
}

TEST_F(LayersWnd, FeaturesGoWhereTheirIndexSays)
{
    Fill();
    for (const wxString name : {wxS("a"), wxS("b"), wxS("c"), wxS("d")})
        pane->AddNode(Node(kFeature, 0, -1, 1, name), 1);
    // Index 2 puts it between b and c, giving a, b, third, c, d. The 7 that follows is past the
    // end of those five and appends, and 0 goes to the front.
    pane->AddNode(Node(kFeature, 0, 2, 1, wxS("third")), 1);
    pane->AddNode(Node(kFeature, 0, 7, 1, wxS("last")), 1);
    pane->AddNode(Node(kFeature, 0, 0, 1, wxS("first")), 1);
    EXPECT_EQ(Texts(Group(Root(), kFeature)), (std::vector<wxString>{wxS("first"), wxS("a"), wxS("b"), wxS("third"),
                                                                    wxS("c"), wxS("d"), wxS("last")}));
}

TEST_F(LayersWnd, RemovingTheLastItemRemovesItsGroup)
{
    Fill();
    // Both indices mean the places before the call, so Cedar and Ash go and Birch stays. Removed
    // singly in ascending order, the first removal would shift the rest and index 2 would miss.
    std::vector<CLayerNode> rivers{Node(kRiver, 0, 2), Node(kRiver, 0, 0)};
    pane->RemoveNodes(rivers);
    EXPECT_EQ(Texts(Group(Root(), kRiver)), std::vector<wxString>{wxS("Birch")});
    // Nodes of the root and of its groups are never removed.
    pane->RemoveNode(Node(kRiver, 0, -1));
    pane->RemoveNode(Node(kLand, 0, -1));
    pane->RemoveNodes({Node(kRiver, 0, -1)});
    EXPECT_TRUE(Group(Root(), kRiver).IsOk());
    // Birch has moved up to index 0 by now. With it gone the group is empty and must disappear
    // too.
    pane->RemoveNode(Node(kRiver, 0, 0));
    EXPECT_FALSE(Group(Root(), kRiver).IsOk());
    // The landmasses, the second with its label.
    pane->RemoveNode(Node(kLand, 2, -1));
    // Landmass 1 goes after landmass 2. The other way round South would have become number 1 and
    // the second call would find nothing.
    pane->RemoveNode(Node(kLand, 1, -1));
    EXPECT_FALSE(Group(Root(), kLand).IsOk());
    // The one node left is the root.
    EXPECT_EQ(pane->CountNodes(), 1);
    // A stale node changes nothing.
    pane->RemoveNode(Node(kRiver, 0, 5));
    EXPECT_EQ(pane->CountNodes(), 1);
}

TEST_F(LayersWnd, ChildNodesAreEmptiedAlongTheirPath)
{
    Fill();
    pane->AddNode(Node(kRoom, 1, -1, 1, wxS("Hall")), 1);
    pane->AddNode(Under(Node(kWall, 1, -1, 1, wxS("Wall")), kRoom, 0), 1);
    // This address has a path but no item type or index: the closed area at the end of the path is
    // itself the row to be emptied.
    CLayerNode hall;
    hall.SetRootIndex(1);
    hall.SetLevel1Type(kRoom);
    hall.SetLevel1Index(0);
    pane->RemoveChildNodes(hall);
    const wxTreeItemId room = Child(Group(pane->FindTopLevelNode(1), kRoom), 0);
    ASSERT_TRUE(room.IsOk());
    // The group inside Hall is gone along with its wall, while Hall stays and the rivers elsewhere
    // are untouched.
    EXPECT_EQ(tree->GetChildrenCount(room, false), 0u);
    EXPECT_EQ(Texts(Group(Root(), kRiver)).size(), 3u);
}

TEST_F(LayersWnd, ReorderingRebuildsOneGroup)
{
    Fill();
    const wxTreeItemId rivers = Group(Root(), kRiver);
    // No array and an array with count 0 both leave the group alone, so an empty order cannot wipe
    // its rows.
    pane->ReorderGroup(nullptr, 0);
    EXPECT_EQ(Texts(rivers).size(), 3u);
    // Each entry brings the name and the eye the rebuilt row gets, which is why Ash comes back
    // with its eye off.
    const CLayerNode order[] = {Node(kRiver, 0, 0, 1, wxS("Cedar")), Node(kRiver, 0, 1, 0, wxS("Ash")),
                                Node(kRiver, 0, 2, 1, wxS("Birch"))};
    pane->ReorderGroup(order, 0);
    EXPECT_EQ(Texts(rivers), (std::vector<wxString>{wxS("Ash"), wxS("Birch"), wxS("Cedar")}));
    pane->ReorderGroup(order, 3);
    EXPECT_EQ(Texts(rivers), (std::vector<wxString>{wxS("Cedar"), wxS("Ash"), wxS("Birch")}));
    EXPECT_EQ(tree->GetCheck(Child(rivers, 1)), 0);
    // Landmasses are listed by root index 1 and 2, the way they are addressed everywhere else, and
    // not by item index.
    const CLayerNode lands[] = {Node(kLand, 1, 0, 1, wxS("South")), Node(kLand, 2, 0, 1, wxS("North"))};
    pane->ReorderGroup(lands, 2);
    EXPECT_EQ(Texts(Group(Root(), kLand)), (std::vector<wxString>{wxS("South"), wxS("North")}));
}

TEST_F(LayersWnd, RenamingAndShowingFindTheirNode)
{
    Fill();
    pane->RenameNode(Node(kRiver, 0, 1, 1, wxS("Beech")));
    pane->RenameNode(Node(kLand, 2, -1, 1, wxS("Southland")));
    // Renaming the base landmass is ignored, because the root's text is fixed.
    pane->RenameNode(Node(kLand, 0, -1, 1, wxS("Not the root")));
    EXPECT_EQ(Texts(Group(Root(), kRiver))[1], wxS("Beech"));
    EXPECT_EQ(Texts(Group(Root(), kLand))[1], wxS("Southland"));
    EXPECT_EQ(tree->GetItemText(Root()), wxS("Canvas"));

    // Only the first of these names a row. Index -1 means the group, whose eye is left alone, and
    // 9 is past the three rivers.
    pane->SetNodesVisible({Node(kRiver, 0, 2, 0), Node(kRiver, 0, -1, 0), Node(kRiver, 0, 9, 0)});
    const wxTreeItemId rivers = Group(Root(), kRiver);
    EXPECT_EQ(tree->GetCheck(Child(rivers, 2)), 0);
    EXPECT_EQ(tree->GetCheck(Child(rivers, 0)), 1);
    EXPECT_EQ(tree->GetCheck(rivers), 1);  // group eyes stay
    // A landmass hidden from the map hides its items' eyes and asks the
    // map to hide them too.
    recorder.events.clear();
    pane->SetNodesVisible({Node(kLand, 2, -1, 0)});
    wxTheApp->ProcessPendingEvents();
    const wxTreeItemId port = Child(Group(pane->FindTopLevelNode(2), kLabel), 0);
    EXPECT_EQ(tree->GetCheck(port), 0);
    // The landmass itself was hidden by the map, so no toggle goes back for it; the single event
    // is for its label.
    const auto toggles = recorder.Of(LayerVisibilityToggledEvent);
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_EQ(toggles[0].node.GetItemType(), kLabel);
    EXPECT_EQ(toggles[0].node.GetVisibleState(), 0);
}

TEST_F(LayersWnd, SelectingNodesFromTheMapFollowsTheirPaths)
{
    Fill();
    // A node without a type selects nothing, so the buttons stay off.
    pane->SelectNodes({CLayerNode()});
    EXPECT_FALSE(pane->GetCopyButton()->IsEnabled());
    // Index 7 does not exist and is passed over, without spoiling the selection of the other two.
    pane->SelectNodes({Node(kRiver, 0, 0), Node(kRiver, 0, 2), Node(kRiver, 0, 7)});
    const wxTreeItemId rivers = Group(Root(), kRiver);
    EXPECT_EQ(tree->GetSelectedItems(), (std::vector<wxTreeItemId>{Child(rivers, 0), Child(rivers, 2)}));
    EXPECT_TRUE(pane->GetCopyButton()->IsEnabled());
    EXPECT_TRUE(pane->GetDeleteButton()->IsEnabled());
    pane->SelectNodes({Node(kLabel, 2, 0)});
    EXPECT_EQ(pane->GetCurrentNode().GetRootIndex(), 2);
    EXPECT_EQ(pane->GetCurrentNode().GetItemIndex(), 0);
    EXPECT_EQ(pane->GetCurrentNode().GetItemType(), kLabel);
    // If such a selection were posted back, map and pane would answer each other.
    EXPECT_TRUE(recorder.events.empty());  // the map's own selection is not echoed
}

TEST_F(LayersWnd, DeletingItemsLeavesNoStaleSelection)
{
    Fill();
    const wxTreeItemId rivers = Group(Root(), kRiver);
    // A plain click on a river sets the anchor of Shift ranges.
    wxRect rect;
    // The rectangle covers the text alone, so a point two pixels in and halfway down hits the
    // label and not the eye beside it.
    ASSERT_TRUE(tree->GetBoundingRect(Child(rivers, 1), rect, true));
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(rect.GetPosition() + wxPoint(2, rect.height / 2));
    down.SetEventObject(tree);
    // Mouse events are used instead of SelectItem because the anchor is set by the way the tree
    // handles a click.
    tree->GetEventHandler()->ProcessEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(down.GetPosition());
    up.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(up);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(tree->GetAnchorItem(), Child(rivers, 1));
    EXPECT_EQ(tree->GetSelectedItems(), std::vector<wxTreeItemId>{Child(rivers, 1)});

    pane->ClearTree(true);
    // The items are deleted with the tree. An anchor or a selected item left behind would refer to
    // a row that no longer exists, and the next Shift click would use it.
    EXPECT_FALSE(tree->GetAnchorItem().IsOk());
    EXPECT_TRUE(tree->GetSelectedItems().empty());
    EXPECT_EQ(pane->CountNodes(), 0);
    // And once more through a reorder of the group that holds the anchor.
    Fill();
    const wxTreeItemId again = Group(Root(), kRiver);
    Select(Child(again, 0));
    tree->AddToSelection(Child(again, 0));
    const CLayerNode order[] = {Node(kRiver, 0, 0, 1, wxS("Cedar"))};
    // Reordering deletes the old rows and makes new ones, so the ids held by the selection and the
    // anchor become invalid although the group stays.
    pane->ReorderGroup(order, 1);
    EXPECT_TRUE(tree->GetSelectedItems().empty());
    EXPECT_FALSE(tree->GetAnchorItem().IsOk());
}

TEST_F(LayersWnd, LabelsAreFittedToThePane)
{
    const wxString name = wxS("The long and winding river of the marches, north and south!!");
    ASSERT_EQ(name.length(), 60u);
    // Sizes go through FromDIP, so the same share of the name fits on screens of different
    // scaling.
    frame->SetClientSize(pane->FromDIP(wxSize(200, 600)));
    pane->SetSize(pane->FromDIP(wxSize(200, 600)));
    const CLayerNode river = Node(kRiver, 0, 0, 1, name);
    const wxString cut = pane->MakeNodeLabel(river);
    EXPECT_TRUE(cut.EndsWith(wxS("...")));
    EXPECT_LT(cut.length(), name.length());
    // Apart from the three dots the label is an unchanged beginning of the name.
    EXPECT_TRUE(name.StartsWith(cut.Left(cut.length() - 3)));
    pane->SetSize(pane->FromDIP(wxSize(800, 600)));
    EXPECT_EQ(pane->MakeNodeLabel(river), name);
    EXPECT_EQ(pane->MakeNodeLabel(Node(kLabel, 0, 0, 1, wxS("Hello\nWorld"))), wxS("HelloWorld"));
    // No room at all and nothing to measure by give a label all the same.
    pane->SetSize(wxSize(1, 600));
    EXPECT_EQ(pane->MakeNodeLabel(Node(kRiver, 0, 0, 1, wxString())), wxS("..."));
    // Two line breaks leave nothing once they are taken out, so this name ends up like the empty
    // one.
    EXPECT_EQ(pane->MakeNodeLabel(Node(kRiver, 0, 0, 1, wxS("\n\n"))), wxS("..."));
    EXPECT_TRUE(pane->MakeNodeLabel(river).EndsWith(wxS("...")));
}

// A map as it is opened: the base landmass's rivers go in at once with
// their eyes, and only the rows the pane shows are cut to its width.
TEST_F(LayersWnd, AMapFillsInWithItsEyesAndCutsTheRowsShown)
{
    const wxString longName = wxS("The long and winding river of the marches, north and south!!");
    CAtlavantDoc doc(1);
    doc.OnNewDocument();
    auto* base = dynamic_cast<CParentItem*>(doc.GetDocVars().GetItems()[0].get());
    ASSERT_NE(base, nullptr);
    std::vector<CItem*>* rivers = base->GetChildrenOfType(kRiver);
    ASSERT_NE(rivers, nullptr);
    constexpr int kRivers = 300;
    for (int i = 0; i < kRivers; ++i) {
        auto* river = new CRiverItem();
        // Rivers 1, 101 and 201 get the long name: one near the top and two that have to be
        // scrolled to.
        river->SetName((i % 100 == 1 ? longName : wxString::Format(wxS("River %d"), i)).ToStdWstring());
        // Every third hidden, the last one too.
        river->SetShown(i % 3 != 2 && i != kRivers - 1);
        rivers->push_back(river);
    }
    frame->SetClientSize(pane->FromDIP(wxSize(200, 600)));
    pane->SetSize(pane->FromDIP(wxSize(200, 600)));
    pane->AddTopLevelNode(base);
    const wxTreeItemId group = Group(Root(), kRiver);
    ASSERT_TRUE(group.IsOk());
    // All 300 are counted while the group is still closed.
    ASSERT_EQ(tree->GetChildrenCount(group, false), size_t(kRivers));
    std::vector<wxTreeItemId> rows;
    // From here on the tests hold the row ids, which stay the same while rows are scrolled, cut
    // and painted.
    pane->CollectChildren(group, rows);
    for (int i = 0; i < kRivers; ++i)
        EXPECT_EQ(tree->GetCheck(rows[size_t(i)]), (i % 3 != 2 && i != kRivers - 1) ? 1 : 0) << i;
    // The group keeps the eye of its last item, as items added one by one.
    EXPECT_EQ(tree->GetCheck(group), 0);

    tree->Expand(Root());
    // The drawn eye is -1 until a row has been fitted, so the waits below watch for that to
    // change. GetCheck, by contrast, knows the eye from the start.
    tree->Expand(group);
    // Shown near the top once painted: cut, with its eye drawn.
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return tree->GetItemState(rows[1]) != -1; }));
    const wxString shown = tree->GetItemText(rows[1]);
    EXPECT_TRUE(shown.EndsWith(wxS("..."))) << shown;
    EXPECT_TRUE(longName.StartsWith(shown.Left(shown.length() - 3)));
    EXPECT_EQ(tree->GetItemState(rows[1]), 1);
    EXPECT_EQ(tree->GetItemState(rows[2]), 0);
    // Far below the window: cut only once it is scrolled to.
    EXPECT_EQ(tree->GetItemText(rows[201]), longName);
    EXPECT_EQ(tree->GetCheck(rows[201]), 1);
    tree->EnsureVisible(rows[201]);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return tree->GetItemState(rows[201]) != -1; }));
    EXPECT_TRUE(tree->GetItemText(rows[201]).EndsWith(wxS("...")));
    // The address comes from the row's place, so the cut text does not disturb it.
    EXPECT_EQ(Address(rows[201]).GetItemIndex(), 201);

    // An eye changed before its row was shown holds.
    pane->SetNodesVisible({Node(kRiver, 0, 101, 0)});
    EXPECT_EQ(tree->GetCheck(rows[101]), 0);
    tree->EnsureVisible(rows[101]);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return tree->GetItemState(rows[101]) != -1; }));
    EXPECT_EQ(tree->GetItemState(rows[101]), 0);
    EXPECT_TRUE(tree->GetItemText(rows[101]).EndsWith(wxS("...")));
}

// Names go into the tree without their line breaks, a label's text as
// well as a name kept in an item's record, in runs of many items and of
// items of another type, each with its own eye.
TEST_F(LayersWnd, AMapFillsInEveryNameWithoutItsLineBreaks)
{
    CAtlavantDoc doc(1);
    doc.OnNewDocument();
    auto* base = dynamic_cast<CParentItem*>(doc.GetDocVars().GetItems()[0].get());
    ASSERT_NE(base, nullptr);
    std::vector<CItem*>* rivers = base->GetChildrenOfType(kRiver);
    std::vector<CItem*>* labels = base->GetChildrenOfType(kLabel);
    ASSERT_TRUE(rivers && labels);
    // River 70 is the odd one in the middle of the run; rows 69 and 71 are checked to see that
    // neither its name nor its eye spills over to a neighbour.
    constexpr int kRivers = 130;
    for (int i = 0; i < kRivers; ++i) {
        auto* river = new CRiverItem();
        // The break is dropped without a space in its place: North and fork become Northfork.
        river->SetName(i == 70 ? std::wstring(L"North\nfork") : wxString::Format(wxS("River %d"), i).ToStdWstring());
        river->SetShown(i != 70);
        rivers->push_back(river);
    }
    for (const wchar_t* text : {L"Two\nlines", L"One line"}) {
        auto* label = new CLabelItem();
        // A label has its text set where a river has its name set, and the pane must take the
        // row's text from either.
        label->SetText(text);
        labels->push_back(label);
    }
    pane->AddTopLevelNode(base);
    const wxTreeItemId riverGroup = Group(Root(), kRiver);
    const wxTreeItemId labelGroup = Group(Root(), kLabel);
    ASSERT_TRUE(riverGroup.IsOk() && labelGroup.IsOk());
    ASSERT_EQ(tree->GetChildrenCount(riverGroup, false), size_t(kRivers));
    // Not shown yet: the texts as they went in.
    EXPECT_EQ(tree->GetItemText(Child(riverGroup, 69)), wxS("River 69"));
    EXPECT_EQ(tree->GetItemText(Child(riverGroup, 70)), wxS("Northfork"));
    EXPECT_EQ(tree->GetItemText(Child(riverGroup, 129)), wxS("River 129"));
    EXPECT_EQ(tree->GetCheck(Child(riverGroup, 70)), 0);
    EXPECT_EQ(tree->GetCheck(Child(riverGroup, 71)), 1);
    EXPECT_EQ(tree->GetItemText(Child(labelGroup, 0)), wxS("Twolines"));
    EXPECT_EQ(tree->GetItemText(Child(labelGroup, 1)), wxS("One line"));
    // Two shown labels give a group with its eye on, independent of the rivers added before them.
    EXPECT_EQ(tree->GetCheck(labelGroup), 1);
}

// A narrower pane cuts the names of the rows it shows, and the others once
// they are scrolled to, with their eyes as they were.
TEST_F(LayersWnd, ANarrowedPaneCutsTheRowsShownAndTheOthersOnceScrolledTo)
{
    const wxString longName = wxS("The long and winding river of the marches, north and south!!");
    // The base landmass stands first in the list, as the rivers after it need their parent.
    std::vector<CLayerNode> nodes{Node(kLand, 0, -1, 1)};
    constexpr int kRivers = 300;
    for (int i = 0; i < kRivers; ++i)
        nodes.push_back(Node(kRiver, 0, -1, 1, longName));
    // Wide enough for the whole name, so a cut that appears later comes from the narrowing.
    frame->SetClientSize(pane->FromDIP(wxSize(900, 600)));
    pane->SetSize(pane->FromDIP(wxSize(900, 600)));
    pane->AddNodes(nodes);
    const wxTreeItemId group = Group(Root(), kRiver);
    ASSERT_TRUE(group.IsOk());
    tree->Expand(Root());
    tree->Expand(group);
    std::vector<wxTreeItemId> rows;
    pane->CollectChildren(group, rows);
    ASSERT_EQ(rows.size(), size_t(kRivers));
    EXPECT_EQ(tree->GetItemText(rows[1]), longName);

    pane->SetSize(pane->FromDIP(wxSize(200, 600)));
    pane->RelabelAll();
    // RelabelAll does not cut at once. The rows on screen change when they are next painted, so
    // the test has to let events run.
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return tree->GetItemText(rows[1]) != longName; }));
    EXPECT_TRUE(tree->GetItemText(rows[1]).EndsWith(wxS("...")));
    // Each BeforeLast takes off one of the three dots, and what is left must be the beginning of
    // the name.
    EXPECT_TRUE(longName.StartsWith(tree->GetItemText(rows[1]).BeforeLast('.').BeforeLast('.').BeforeLast('.')));
    // Far below the window: whole until it is scrolled to.
    EXPECT_EQ(tree->GetItemText(rows[250]), longName);
    EXPECT_EQ(tree->GetCheck(rows[250]), 1);
    tree->EnsureVisible(rows[250]);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return tree->GetItemText(rows[250]) != longName; }));
    EXPECT_TRUE(tree->GetItemText(rows[250]).EndsWith(wxS("...")));
    // Cutting the text while scrolling must not reset the eye.
    EXPECT_EQ(tree->GetCheck(rows[250]), 1);
}

// The rows of a group filled in from the map are made when first needed;
// what the map does to the group before then, and what the user does with
// a group never opened, finds them as if they had always been there.
TEST_F(LayersWnd, AnItemSelectedFromTheMapInAGroupNeverOpenedIsSelectedAndShown)
{
    auto doc = MapOfRivers(300);
    pane->AddTopLevelNode(BaseOf(*doc));
    const wxTreeItemId group = Group(Root(), kRiver);
    ASSERT_TRUE(group.IsOk());
    // Fixes the starting point: nothing has opened the group, so its rows have not been needed
    // yet.
    EXPECT_FALSE(tree->IsExpanded(group));
    // Looking up index 250 has to make the rows, select the right one and open the group, so that
    // the row can be scrolled into view.
    pane->SelectNodes({Node(kRiver, 0, 250)});
    const std::vector<wxTreeItemId> selected = tree->GetSelectedItems();
    ASSERT_EQ(selected.size(), 1u);
    const wxTreeItemId row = selected[0];
    EXPECT_TRUE(tree->IsSelected(row));
    EXPECT_EQ(tree->GetItemParent(row), group);
    EXPECT_EQ(tree->GetItemText(row), wxS("River 250"));
    EXPECT_EQ(Address(row).GetItemIndex(), 250);
    EXPECT_EQ(pane->GetCurrentNode().GetItemIndex(), 250);
    EXPECT_TRUE(tree->IsExpanded(group));
    EXPECT_TRUE(qlmtest::PumpUntil([&] { return tree->IsVisible(row); }));
    // The whole group is there once, not the selected row in addition to 300 others.
    EXPECT_EQ(tree->GetChildrenCount(group, false), 300u);
}

TEST_F(LayersWnd, AnEyeClickOnAGroupNeverOpenedSendsEachItemAndItsRowsShowTheEye)
{
    auto doc = MapOfRivers(300);
    pane->AddTopLevelNode(BaseOf(*doc));
    const wxTreeItemId group = Group(Root(), kRiver);
    // The eye of the last river, hidden.
    ASSERT_EQ(tree->GetCheck(group), 0);
    // The group's eye is off, so the click turns it on and every river is sent with state 1,
    // including those that were shown already.
    ClickEye(group);
    const auto toggles = recorder.Of(LayerVisibilityToggledEvent);
    ASSERT_EQ(toggles.size(), 300u);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(toggles[size_t(i)].node.GetItemIndex(), i);
        EXPECT_EQ(toggles[size_t(i)].node.GetVisibleState(), 1);
        // The value 1 marks the last event of a step. Of the 300 it is on number 299, so the whole
        // click counts as one step.
        EXPECT_EQ(toggles[size_t(i)].value, i == 299 ? 1 : 0);
    }
    // The map has not taken the events: the rows show the click, not the map.
    tree->Expand(group);
    // The rows are made now, after the click, while every third river in the document is still
    // hidden. They have to show what was clicked.
    std::vector<wxTreeItemId> rows;
    pane->CollectChildren(group, rows);
    ASSERT_EQ(rows.size(), 300u);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(tree->GetCheck(rows[size_t(i)]), 1) << i;
}

TEST_F(LayersWnd, ARiverDroppedOnAGroupNeverOpenedLandsAfterItsRows)
{
    auto doc = MapOfRivers(300);
    pane->AddTopLevelNode(BaseOf(*doc));
    // The second landmass holds one river, so a single drag empties its group.
    pane->AddNode(Node(kLand, 1, -1, 1, wxS("North")), 1);
    pane->AddNode(Node(kRiver, 1, -1, 1, wxS("Stray")), 1);
    const wxTreeItemId north = pane->FindTopLevelNode(1);
    const wxTreeItemId stray = Child(Group(north, kRiver), 0);
    ASSERT_EQ(tree->GetItemText(stray), wxS("Stray"));
    const wxTreeItemId group = Group(Root(), kRiver);
    ASSERT_FALSE(tree->IsExpanded(group));
    // Dropped on the group row and not on a river, the item goes to the end. With 300 rows there
    // already, Stray becomes index 300.
    Drag(stray, group);
    const std::vector<wxString> texts = Texts(group);
    ASSERT_EQ(texts.size(), 301u);
    EXPECT_EQ(texts[299], wxS("River 299"));
    EXPECT_EQ(texts[300], wxS("Stray"));
    // The last river has left North, so its group went with it.
    EXPECT_FALSE(Group(north, kRiver).IsOk());
}

TEST_F(LayersWnd, AGroupNeverOpenedTakesTheMapsAddsAndRemovalsOnce)
{
    auto doc = MapOfRivers(300);
    CParentItem* base = BaseOf(*doc);
    pane->AddTopLevelNode(base);
    const wxTreeItemId group = Group(Root(), kRiver);
    ASSERT_EQ(tree->GetCheck(group), 0);
    // As the map tells the pane: changed first, then the node.
    std::vector<CItem*>* rivers = base->GetChildrenOfType(kRiver);
    auto* late = new CRiverItem();
    late->SetName(L"Late");
    rivers->push_back(late);
    // The document already holds 301 rivers when this node arrives. The pane must count the new
    // one once, whether it reads the list again or adds the node to what it knew.
    pane->AddNode(Node(kRiver, 0, -1, 1, wxS("Late")), 1);
    // A new river is shown, and the group takes the eye of the last item.
    EXPECT_EQ(tree->GetCheck(group), 1);
    // The list holds plain pointers, so the river is deleted first and its entry erased after
    // that; erase alone would not free it.
    delete (*rivers)[5];
    rivers->erase(rivers->begin() + 5);
    pane->RemoveNode(Node(kRiver, 0, 5));
    // 300 rivers, one added and one removed. River 6 has moved to index 5, and Late stands at the
    // end.
    EXPECT_EQ(tree->GetChildrenCount(group, false), 300u);
    const std::vector<wxString> texts = Texts(group);
    ASSERT_EQ(texts.size(), 300u);
    EXPECT_EQ(texts[4], wxS("River 4"));
    EXPECT_EQ(texts[5], wxS("River 6"));
    EXPECT_EQ(texts[299], wxS("Late"));
    // The last river gone takes the group with it, rows made or not.
    auto doc2 = MapOfRivers(1);
    // The tree is emptied before the second document goes in, so that its base landmass starts a
    // new root.
    pane->ClearTree(false);
    pane->AddTopLevelNode(BaseOf(*doc2));
    std::vector<CItem*>* one = BaseOf(*doc2)->GetChildrenOfType(kRiver);
    delete one->back();
    // The entry is taken out right after the river is deleted, so the pane finds an empty list and
    // no dead pointer when it is told.
    one->clear();
    pane->RemoveNode(Node(kRiver, 0, 0));
    EXPECT_FALSE(Group(Root(), kRiver).IsOk());
}

// The expanded flags count the rows of a group never opened as closed, so
// that they apply to a tree whose rows were all made, and back.
TEST_F(LayersWnd, TheExpandedFlagsOfAGroupNeverOpenedMatchItsRowsMade)
{
    auto doc = MapOfRivers(300);
    CParentItem* base = BaseOf(*doc);
    auto* label = new CLabelItem();
    label->SetText(L"Port");
    base->GetChildrenOfType(kLabel)->push_back(label);
    pane->AddTopLevelNode(base);
    tree->Expand(Root());
    tree->Expand(Group(Root(), kLabel));
    // Taken while the rivers have no rows yet. There is still one flag for each node, or the flags
    // after this group would slip to other rows.
    const std::vector<bool> unmade = pane->GetExpandedState();
    EXPECT_EQ(unmade.size(), size_t(pane->CountNodes()));
    std::vector<wxTreeItemId> rows;
    // Collecting the children makes the rows. The flags must be the same before and after.
    pane->CollectChildren(Group(Root(), kRiver), rows);
    EXPECT_EQ(pane->GetExpandedState(), unmade);

    pane->ClearTree(false);
    pane->AddTopLevelNode(base);
    // The other direction: flags that include the river rows are applied to a fresh tree in which
    // those rows are not made.
    pane->SetExpandedState(unmade);
    EXPECT_TRUE(tree->IsExpanded(Root()));
    EXPECT_TRUE(tree->IsExpanded(Group(Root(), kLabel)));
    EXPECT_FALSE(tree->IsExpanded(Group(Root(), kRiver)));
    EXPECT_EQ(pane->GetExpandedState(), unmade);
}

TEST_F(LayersWnd, AnEyeClickOnAnItemSendsOneToggle)
{
    Fill();
    const wxTreeItemId birch = Child(Group(Root(), kRiver), 1);
    ClickEye(birch);
    EXPECT_EQ(tree->GetCheck(birch), 0);
    const auto toggles = recorder.Of(LayerVisibilityToggledEvent);
    ASSERT_EQ(toggles.size(), 1u);
    // A single item is also the last of its step, hence the 1.
    EXPECT_EQ(toggles[0].value, 1);
    EXPECT_EQ(toggles[0].node.GetItemType(), kRiver);
    EXPECT_EQ(toggles[0].node.GetItemIndex(), 1);
    // The node carries the state after the click, not the one before it.
    EXPECT_EQ(toggles[0].node.GetVisibleState(), 0);
}

TEST_F(LayersWnd, AnEyeClickOnAGroupSendsEachItemAndOneStep)
{
    Fill();
    const wxTreeItemId rivers = Group(Root(), kRiver);
    ClickEye(rivers);
    auto toggles = recorder.Of(LayerVisibilityToggledEvent);
    ASSERT_EQ(toggles.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(toggles[size_t(i)].node.GetItemIndex(), i);
        // The values are 0, 0 and 1, so three events make one step.
        EXPECT_EQ(toggles[size_t(i)].value, i == 2 ? 1 : 0);
        EXPECT_EQ(tree->GetCheck(Child(rivers, i)), 0);
    }
    recorder.events.clear();
    ClickEye(Group(Root(), kLand));
    toggles = recorder.Of(LayerVisibilityToggledEvent);
    // The label of the second landmass, then the layer of landmasses.
    ASSERT_EQ(toggles.size(), 2u);
    // Item index -1 stands for the layer of all landmasses. It comes last and carries the end of
    // the step.
    EXPECT_EQ(toggles[1].node.GetItemType(), kLand);
    EXPECT_EQ(toggles[1].node.GetItemIndex(), -1);
    EXPECT_EQ(toggles[1].value, 1);
    EXPECT_EQ(toggles[0].value, 0);

    // The root sends no node of its own, and one step for the whole click.
    recorder.events.clear();
    // A click on the root reaches the items at all depths, so the checks below look at properties
    // of the whole list and not at an exact sequence.
    ClickEye(Root());
    toggles = recorder.Of(LayerVisibilityToggledEvent);
    int steps = 0;
    bool landLayer = false;
    for (const auto& toggle : toggles) {
        // The values are 0 or 1, so their sum is the number of steps the click makes.
        steps += toggle.value;
        // A landmass with item index -1 is allowed for root index 0 alone, where it stands for the
        // layer. The same node with another root index would be the Landmasses row sent under its
        // own address.
        EXPECT_FALSE(toggle.node.GetItemType() == kLand && toggle.node.GetItemIndex() == -1 &&
                     toggle.node.GetRootIndex() != 0);
        landLayer |= toggle.node.GetItemType() == kLand && toggle.node.GetRootIndex() == 0;
    }
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(toggles.back().value, 1);
    EXPECT_TRUE(landLayer);
}

TEST_F(LayersWnd, SelectingPostsTheNodeToTheMap)
{
    Fill();
    const wxTreeItemId rivers = Group(Root(), kRiver);
    Select(Child(rivers, 1));
    auto selects = recorder.Of(LayerSelectEvent);
    ASSERT_EQ(selects.size(), 1u);
    // Value 0 is a selection of one item; a click on a group comes with 1 instead.
    EXPECT_EQ(selects[0].value, 0);
    EXPECT_EQ(selects[0].node.GetItemIndex(), 1);
    EXPECT_EQ(recorder.Of(LayerSelectionRedrawEvent).size(), 1u);
    EXPECT_TRUE(pane->GetCopyButton()->IsEnabled());

    // A group selects its items instead of itself.
    recorder.events.clear();
    // The tree keeps its own list of selected items besides the selection proper, so the list is
    // emptied before the next case.
    tree->ClearSelectedItems(true);
    Select(rivers);
    selects = recorder.Of(LayerSelectEvent);
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0].value, 1);
    EXPECT_TRUE(recorder.Of(LayerSelectionRedrawEvent).empty());
    // The group row gives up its selection, opens and passes it on to its three rivers.
    EXPECT_FALSE(tree->IsSelected(rivers));
    EXPECT_TRUE(tree->IsExpanded(rivers));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tree->IsSelected(Child(rivers, i)));

    // A hidden item selects nothing.
    recorder.events.clear();
    tree->ClearSelectedItems(true);
    // The eye is switched off directly in the tree, so no toggle is posted and the select event is
    // the only thing to look at.
    tree->SetCheck(Child(rivers, 0), 0);
    Select(Child(rivers, 0));
    selects = recorder.Of(LayerSelectEvent);
    ASSERT_EQ(selects.size(), 1u);
    // The event is still posted, but with an empty node, so the map can drop its old selection.
    // Copy and delete go off as well.
    EXPECT_EQ(selects[0].node.GetItemType(), 0);
    EXPECT_FALSE(pane->GetCopyButton()->IsEnabled());
    EXPECT_FALSE(pane->GetDeleteButton()->IsEnabled());
}

TEST_F(LayersWnd, ButtonsPostOnlyWithANode)
{
    Fill();
    // Sends the click straight to the button's handler, which works on a disabled button too. That
    // way the handler's own check for a node is tested and not just the grey button.
    auto press = [&](wxBitmapButton* button) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        wxTheApp->ProcessPendingEvents();
    };
    press(pane->GetCopyButton());
    press(pane->GetDeleteButton());
    press(pane->GetPasteButton());
    EXPECT_TRUE(recorder.Of(LayerCopyEvent).empty());
    EXPECT_TRUE(recorder.Of(LayerDeleteEvent).empty());
    // Pasting needs no node, so it is posted where copy and delete are not.
    EXPECT_EQ(recorder.Of(LayerPasteEvent).size(), 1u);
    Select(Child(Group(Root(), kRiver), 0));
    press(pane->GetCopyButton());
    // Delete comes last because it clears the selection, and copy would then have nothing to post.
    press(pane->GetDeleteButton());
    EXPECT_EQ(recorder.Of(LayerCopyEvent).size(), 1u);
    EXPECT_EQ(recorder.Of(LayerDeleteEvent).size(), 1u);
    EXPECT_TRUE(tree->GetSelectedItems().empty());
}

TEST_F(LayersWnd, DoubleClickCentresOnItemsOnly)
{
    Fill();
    // Selects the item and then double-clicks inside its text. ASSERT_TRUE in the lambda leaves
    // only the lambda, so a missing rectangle fails the test without ending it.
    auto doubleClick = [&](const wxTreeItemId& item) {
        Select(item);
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        click.SetPosition(rect.GetPosition() + wxPoint(2, rect.height / 2));
        click.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(click);
        wxTheApp->ProcessPendingEvents();
    };
    // A group has no place on the map to centre on, so nothing is posted.
    doubleClick(Group(Root(), kRiver));
    EXPECT_TRUE(recorder.Of(LayerCenterOnItemEvent).empty());
    doubleClick(Child(Group(Root(), kRiver), 2));
    const auto centres = recorder.Of(LayerCenterOnItemEvent);
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_EQ(centres[0].node.GetItemIndex(), 2);
}

TEST_F(LayersWnd, DraggingWithinAGroupPostsOneDropPerItem)
{
    Fill();
    const wxTreeItemId rivers = Group(Root(), kRiver);
    Select(Child(rivers, 0));
    // Dropping on a row puts the dragged one behind it: Ash, Birch, Cedar with Ash on Cedar
    // becomes Birch, Cedar, Ash.
    Drag(Child(rivers, 0), Child(rivers, 2));
    EXPECT_EQ(Texts(rivers), (std::vector<wxString>{wxS("Birch"), wxS("Cedar"), wxS("Ash")}));
    auto drops = recorder.Of(LayerDropEvent);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].node.GetItemIndex(), 0);  // the dragged river
    EXPECT_EQ(drops[0].value, 2);                // after the anchor at 2
    // The event's id is 1 for the last item of a drop and 0 for those before it.
    EXPECT_EQ(drops[0].id, 1);
    EXPECT_FALSE(tree->IsDragging());

    // A landmass dragged after the other.
    recorder.events.clear();
    const wxTreeItemId lands = Group(Root(), kLand);
    Select(Child(lands, 0));
    Drag(Child(lands, 0), Child(lands, 1));
    EXPECT_EQ(Texts(lands), (std::vector<wxString>{wxS("South"), wxS("North")}));
    drops = recorder.Of(LayerDropEvent);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].node.GetRootIndex(), 1);
    // For landmasses the anchor is a root index, so the second landmass is 2 and not 1.
    EXPECT_EQ(drops[0].value, 2);
    // South took its label along.
    EXPECT_TRUE(Group(Child(lands, 0), kLabel).IsOk());
}

TEST_F(LayersWnd, DropsThatCannotBeChangeNothing)
{
    Fill();
    // The door goes onto the canvas, since an opening cannot be dragged onto a landmass and needs
    // a place to start from.
    pane->AddNode(Node(kDoor, 0, -1, 1, wxS("Door")), 1);
    const int before = pane->CountNodes();
    const wxTreeItemId door = Child(Group(Root(), kDoor), 0);
    Select(door);
    Drag(door, pane->FindTopLevelNode(1));  // no openings on a landmass
    const wxTreeItemId river = Child(Group(Root(), kRiver), 0);
    Select(river);
    Drag(river, Group(Root(), kLand));  // a river into the landmasses
    Select(river);
    Drag(river, river);                 // onto itself
    Drag(Root(), Child(Group(Root(), kRiver), 1));  // the root is not dragged
    // Refused drops post nothing, and the unchanged count shows that no row was lost or doubled on
    // the way.
    EXPECT_TRUE(recorder.Of(LayerDropEvent).empty());
    EXPECT_EQ(pane->CountNodes(), before);
    EXPECT_TRUE(Group(Root(), kDoor).IsOk());
}

TEST_F(LayersWnd, DraggingSeveralItemsKeepsTheirOrderAndAsksOneStep)
{
    Fill();
    for (const wxString name : {wxS("Dogwood"), wxS("Elm")})
        pane->AddNode(Node(kRiver, 0, -1, 1, name), 1);
    const wxTreeItemId rivers = Group(Root(), kRiver);
    tree->UnselectAll();
    for (int i : {0, 1}) {
        // SelectItem marks the row, while AddToSelection puts it on the list that a drag of
        // several items takes. Both are needed for a multiple selection made from code.
        tree->SelectItem(Child(rivers, i));
        tree->AddToSelection(Child(rivers, i));
    }
    wxTheApp->ProcessPendingEvents();
    // The selecting has posted events of its own; they are dropped so that the drops stand alone.
    recorder.events.clear();
    Drag(Child(rivers, 0), Child(rivers, 4));
    EXPECT_EQ(Texts(rivers),
              (std::vector<wxString>{wxS("Cedar"), wxS("Dogwood"), wxS("Elm"), wxS("Ash"), wxS("Birch")}));
    const auto drops = recorder.Of(LayerDropEvent);
    // One event for each river, with the end of the step on the second. Ash stays ahead of Birch
    // although both land behind Elm.
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].id, 0);
    EXPECT_EQ(drops[1].id, 1);
    for (const auto& drop : drops)
        EXPECT_GE(drop.value, 0);
}

TEST_F(LayersWnd, ItemsThatCannotMoveDoNotShiftWhereTheOthersLand)
{
    // A region, which cannot go among rivers, listed before two rivers that
    // are dropped on the last river.
    Fill();
    pane->AddNode(Node(int(ItemType::Region), 0, -1, 1, wxS("Moor")), 1);
    tree->ExpandAll();
    const wxTreeItemId rivers = Group(Root(), kRiver);
    const wxTreeItemId moor = Child(Group(Root(), int(ItemType::Region)), 0);
    tree->UnselectAll();
    for (const wxTreeItemId& item : {Child(rivers, 0), Child(rivers, 1), moor}) {
        tree->SelectItem(item);
        tree->AddToSelection(item);
    }
    wxTheApp->ProcessPendingEvents();
    // The region was picked last but stands first: the list follows the order of the tree. The
    // drop therefore meets the item it cannot move before the two it can.
    ASSERT_EQ(tree->GetSelectedItems(), (std::vector<wxTreeItemId>{moor, Child(rivers, 0), Child(rivers, 1)}));
    recorder.events.clear();
    Drag(Child(rivers, 0), Child(rivers, 2));
    EXPECT_EQ(Texts(rivers), (std::vector<wxString>{wxS("Cedar"), wxS("Ash"), wxS("Birch")}));
    const auto drops = recorder.Of(LayerDropEvent);
    ASSERT_EQ(drops.size(), 2u);
    // Ash goes behind Cedar at index 2, which leaves Birch, Cedar, Ash. Birch then goes behind
    // Ash, now at index 2 itself, so the value is 2 both times. Counting the refused region would
    // give other numbers.
    EXPECT_EQ(drops[0].value, 2);
    EXPECT_EQ(drops[1].value, 2);
    EXPECT_EQ(drops[1].id, 1);
    // The refused region stays in its own group.
    EXPECT_TRUE(Group(Root(), int(ItemType::Region)).IsOk());
}

TEST_F(LayersWnd, DraggingAGroupMovesAllItsItems)
{
    // Rivers on both landmasses; the first landmass's group is dragged onto
    // a river of the second.
    Fill();
    for (const wxString name : {wxS("North 1"), wxS("North 2"), wxS("North 3")})
        pane->AddNode(Node(kRiver, 1, -1, 1, name), 1);
    pane->AddNode(Node(kRiver, 2, -1, 1, wxS("South 1")), 1);
    const wxTreeItemId northRivers = Group(pane->FindTopLevelNode(1), kRiver);
    const wxTreeItemId southRiver = Child(Group(pane->FindTopLevelNode(2), kRiver), 0);
    tree->UnselectAll();
    tree->ClearSelectedItems(false);
    // Puts the group row itself on the list, without the selection handling that would replace it
    // by its items.
    tree->AddToSelection(northRivers);
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree, Child(northRivers, 0));
    tree->GetEventHandler()->ProcessEvent(begin);
    // The drag started on a river outside the list: that river alone moves.
    EXPECT_EQ(tree->GetDraggedItems(), std::vector<wxTreeItemId>{Child(northRivers, 0)});
    // Ends the first drag without a drop, so the second one starts from the unchanged tree.
    tree->SetDragging(false);
    // A group that is the dragged list moves as a whole.
    tree->AddToSelection(northRivers);
    // Starts the drag by hand. A begin event would put the river it names on the list instead of
    // the group.
    tree->SetDragging(true);
    // The moves to another parent go to the main frame: one step for all.
    struct Host : qlmtest::CTestMainFrame {
        // Notes the index each river has when its move arrives and whether it is the last one of
        // the step. The target must lie on the second landmass for each of them.
        void MoveItemToParent(const CLayerNode& dragged, const CLayerNode& target, bool last) override
        {
            moves.emplace_back(dragged.GetItemIndex(), last);
            EXPECT_EQ(target.GetRootIndex(), 2);
        }
        std::vector<std::pair<int, bool>> moves;
    };
    // Made just before the drop, which is the one moment the pane needs a main frame for.
    auto* host = new Host;
    wxTreeEvent end(wxEVT_TREE_END_DRAG, tree, southRiver);
    tree->GetEventHandler()->ProcessEvent(end);
    wxTheApp->ProcessPendingEvents();
    // Copied out before Destroy(), because the host is gone once the pending events have run.
    const std::vector<std::pair<int, bool>> moves = host->moves;
    host->Destroy();
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(Group(pane->FindTopLevelNode(1), kRiver).IsOk());
    // The rows keep their order behind South 1 although the moves are reported from the back:
    // taking index 2 first leaves 1 and 0 valid for the moves that follow.
    EXPECT_EQ(Texts(Group(pane->FindTopLevelNode(2), kRiver)),
              (std::vector<wxString>{wxS("South 1"), wxS("North 1"), wxS("North 2"), wxS("North 3")}));
    // Last river first, each from the place it has when its move is handled.
    EXPECT_EQ(moves, (std::vector<std::pair<int, bool>>{{2, false}, {1, false}, {0, true}}));
}

TEST_F(LayersWnd, AWallDroppedOnAClosedAreaGoesIntoItsWalls)
{
    Fill();
    pane->AddNode(Node(kRoom, 0, -1, 1, wxS("Hall")), 1);
    pane->AddNode(Node(kWall, 0, -1, 1, wxS("Loose wall")), 1);
    const wxTreeItemId wall = Child(Group(Root(), kWall), 0);
    const wxTreeItemId hall = Child(Group(Root(), kRoom), 0);
    Select(wall);
    recorder.events.clear();
    // The wall is dropped on the area's row and not on a group. Hall has no walls yet, so the
    // group for them has to be made by the drop.
    Drag(wall, hall);
    const wxTreeItemId walls = Group(Child(Group(Root(), kRoom), 0), kWall);
    ASSERT_TRUE(walls.IsOk());
    EXPECT_EQ(Texts(walls), std::vector<wxString>{wxS("Loose wall")});
    // The wall was the only one on the canvas, so the group it came from is gone.
    EXPECT_FALSE(Group(Root(), kWall).IsOk());
    // A change of parent goes to the main frame itself, not as a drop.
    EXPECT_TRUE(recorder.Of(LayerDropEvent).empty());
}

TEST_F(LayersWnd, ExpandedStateRoundTrips)
{
    Fill();
    tree->Expand(Root());
    tree->Expand(Group(Root(), kRiver));
    // Landmasses is closed while Rivers stays open, so the flags contain both values and a mix-up
    // would show.
    tree->Collapse(Group(Root(), kLand));
    const std::vector<bool> saved = pane->GetExpandedState();
    // One flag for each node in tree order: index 0 is the root and index 1 its first group.
    ASSERT_EQ(saved.size(), size_t(pane->CountNodes()));
    EXPECT_TRUE(saved[0]);
    EXPECT_FALSE(saved[1]);  // Landmasses
    tree->CollapseAll();
    // An empty vector opens nothing.
    pane->SetExpandedState({});
    EXPECT_FALSE(tree->IsExpanded(Group(Root(), kRiver)));
    std::vector<bool> longer = saved;
    // Five flags more than there are nodes. The surplus must be ignored, not read as belonging to
    // some row.
    longer.insert(longer.end(), 5, true);
    pane->SetExpandedState(longer);
    EXPECT_EQ(pane->GetExpandedState(), saved);
    // A shorter vector leaves what lies beyond it alone.
    tree->CollapseAll();
    pane->SetExpandedState({true});
    EXPECT_TRUE(tree->IsExpanded(Root()));
    EXPECT_FALSE(tree->IsExpanded(Group(Root(), kRiver)));
}

}  // namespace
