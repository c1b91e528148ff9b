// The layers pane in the program's main frame, used as a person would: a
// saved map is opened, its items appear in the tree, clicks in the tree
// select on the map, an eye click and a drag reach the frame, and the tree
// comes back the same when the map is saved and opened again.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/closedarea/RoomItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/path/PathItem.h"
#include "items/region/RegionItem.h"
#include "items/river/RiverItem.h"
#include "items/stairs/StairsItem.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/LayersWnd.h"
#include "ui/PropertiesWndWx.h"
#include "ui/PropertyPanel.h"
#include "ui/MainFrameEvents.h"
#include "view/QLMView.h"
#include "view/ViewEvents.h"

#include "support/GuiTestSupport.h"

#include "app/ProgramFrameTest.h"
#include "support/MenuCloser.h"
#include "support/TreePoints.h"

#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using qlmtest::PumpUntil;
using qlmtest::Settle;

namespace {

// Hands every event on to the frame and counts the layer events on the way.
class Tap : public wxEvtHandler {
public:
    explicit Tap(wxEvtHandler* frame) : m_frame(frame) {}
    bool ProcessEvent(wxEvent& event) override
    {
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        seen.push_back({event.GetEventType(), command ? command->GetInt() : 0});
        return m_frame->ProcessEvent(event);
    }
    int Count(wxEventType type) const
    {
        int n = 0;
        for (const auto& [t, value] : seen)
            n += t == type;
        return n;
    }
    std::vector<std::pair<wxEventType, int>> seen;

private:
    wxEvtHandler* m_frame;
};

class LayersPane : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        ProgramFrameTest::SetUp();
        OpenFrame(wxSize(1100, 800));
        m_path = wxFileName::CreateTempFileName(wxS("qlm-layers"));
        wxRemoveFile(m_path);
        m_path += wxS(".qlm");
    }
    void TearDown() override
    {
        SetEventSinkOverride(nullptr);
        ProgramFrameTest::TearDown();
        wxRemoveFile(m_path);
    }

    // The left button pressed at from, moved to to in six steps and
    // released, each step settled.
    static void DragWithTheMouse(const wxPoint& from, const wxPoint& to)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(from);
        Settle();
        sim.MouseDown();
        Settle();
        for (int i = 1; i <= 6; ++i) {
            sim.MouseMove(from + (to - from) * i / 6);
            Settle();
        }
        sim.MouseUp();
        Settle();
        wxTheApp->ProcessPendingEvents();
        Settle();
    }

    // Two landmasses, three rivers and a two-line label on the canvas.
    void SaveMap()
    {
        auto doc = qlmtest::NewMap();
        qlmtest::AddLandmass(*doc, 100, 100, 300, 200)->SetName(L"Northland");
        qlmtest::AddLandmass(*doc, 500, 100, 300, 200)->SetName(L"Southland");
        auto* base = dynamic_cast<CParentItem*>(doc->GetDocVars().GetItems()[0].get());
        ASSERT_NE(base, nullptr);
        const wchar_t* rivers[] = {L"Amber", L"Brook", L"Cold"};
        for (int i = 0; i < 3; ++i)
            qlmtest::AddChild<CRiverItem>(*base, 50.f + 40 * i, 400, 30, 60).SetName(rivers[i]);
        auto& label = qlmtest::AddChild<CLabelItem>(*base, 600, 500, 40, 20);
        label.SetText(L"Hello\nWorld");
        ASSERT_TRUE(doc->SaveToPath(m_path));
    }
    // The map root holding two rooms, Hall and Crypt, and stairs in the hall
    // (with well, stairs in the crypt too, of one group with the hall's).
    void SaveRooms(bool well = false)
    {
        auto doc = qlmtest::NewMap();
        auto* base = dynamic_cast<CParentItem*>(doc->GetDocVars().GetItems()[0].get());
        ASSERT_NE(base, nullptr);
        auto& hall = qlmtest::AddChild<CRoomItem>(*base, 100, 100, 200, 150);
        hall.SetName(L"Hall");
        auto& crypt = qlmtest::AddChild<CRoomItem>(*base, 400, 100, 200, 150);
        crypt.SetName(L"Crypt");
        auto& steps = qlmtest::AddChild<CStairsItem>(hall, 150, 150, 40, 20);
        steps.SetName(L"Steps");
        if (well) {
            auto& down = qlmtest::AddChild<CStairsItem>(crypt, 450, 150, 40, 20);
            down.SetName(L"Well");
            steps.SetGroupId(7);
            down.SetGroupId(7);
        }
        ASSERT_TRUE(doc->SaveToPath(m_path));
    }
    // How many stairs the room of the name holds on the map root.
    static size_t StairsIn(CQLMView* view, const wchar_t* room)
    {
        auto* base = dynamic_cast<CParentItem*>(view->GetItemAt(0));
        for (CItem* item : *base->GetChildrenOfType(int(ItemType::ClosedArea)))
            if (GetItemLayerName(item) == room)
                return CParentItem::AsParent(item)->GetChildrenOfType(int(ItemType::Stairs))->size();
        return size_t(99);
    }
    // Undo and Redo of a move of the stairs from the hall to the crypt.
    void ExpectUndoAndRedo(CQLMView* view)
    {
        Command(8023);  // Undo
        EXPECT_EQ(StairsIn(view, L"Hall"), 1u);
        EXPECT_EQ(StairsIn(view, L"Crypt"), 0u);
        Command(8024);  // Redo
        EXPECT_EQ(StairsIn(view, L"Hall"), 0u);
        EXPECT_EQ(StairsIn(view, L"Crypt"), 1u);
    }
    // The rows of the rooms of SaveRooms and of their stairs (no well
    // without them), the tree opened.
    struct RoomRows {
        wxTreeItemId hall, crypt, steps, well;
    };
    RoomRows FindRoomRows()
    {
        Tree()->ExpandAll();
        Settle();
        RoomRows rows;
        const wxTreeItemId rooms = Group(int(ItemType::ClosedArea));
        rows.hall = Pane()->GetNthChild(rooms, 0);
        rows.crypt = Pane()->GetNthChild(rooms, 1);
        rows.steps = Pane()->GetNthChild(Pane()->FindGroupNode(rows.hall, int(ItemType::Stairs)), 0);
        rows.well = Pane()->GetNthChild(Pane()->FindGroupNode(rows.crypt, int(ItemType::Stairs)), 0);
        return rows;
    }
    // The listed rows dragged, the drag begun on from and ended on onto, as
    // the tree reports it.
    void DropRows(const wxTreeItemId& from, const wxTreeItemId& onto)
    {
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, Tree(), from);
        Tree()->GetEventHandler()->ProcessEvent(begin);
        wxTreeEvent end(wxEVT_TREE_END_DRAG, Tree(), onto);
        Tree()->GetEventHandler()->ProcessEvent(end);
        wxTheApp->ProcessPendingEvents();
        Settle();
    }
    // The menu command as the menu bar hands it to the frame.
    void Command(int command)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        frame->ProcessWindowEvent(event);
        wxTheApp->ProcessPendingEvents();
        Settle();
    }
    CQLMView* Open()
    {
        wxDocument* document = frame->GetDocumentManager()->CreateDocument(m_path, wxDOC_SILENT);
        if (!document)
            return nullptr;
        PumpUntil([] { return GetActiveView() && GetActiveView()->IsReady(); });
        PumpUntil([this] { return Pane()->CountNodes() > 0; });
        Settle();
        return GetActiveView();
    }
    // The map of SaveMap opened, its rivers' and labels' rows open, its
    // landmasses' closed.
    CQLMView* OpenRiversAndLabels()
    {
        SaveMap();
        CQLMView* view = Open();
        if (!view)
            return nullptr;
        WriteLabel(view);
        Tree()->Collapse(Group(int(ItemType::Landmass)));
        Tree()->Expand(Group(int(ItemType::River)));
        Tree()->Expand(Group(int(ItemType::Label)));
        Settle();
        return view;
    }
    // Labels keep their text outside the file: the opened map's label gets
    // its text, and the frame refills the tree from the map.
    void WriteLabel(CQLMView* view)
    {
        auto* base = dynamic_cast<CParentItem*>(view->GetItemAt(0));
        ASSERT_NE(base, nullptr);
        std::vector<CItem*>* labels = base->GetChildrenOfType(int(ItemType::Label));
        ASSERT_TRUE(labels && labels->size() == 1);
        static_cast<CLabelItem*>(labels->front())->SetText(L"Hello\nWorld");
        wxCommandEvent rebuild(RebuildLayersEvent);
        frame->ProcessWindowEvent(rebuild);
    }
    CLayersWnd* Pane() const { return frame->GetLayersPane(); }
    CCustomTreeCtrl* Tree() const { return Pane()->GetTree(); }
    wxTreeItemId Group(int type) const { return Pane()->FindGroupNode(Tree()->GetRootItem(), type); }
    std::vector<wxString> Texts(const wxTreeItemId& parent) const
    {
        std::vector<wxTreeItemId> children;
        Pane()->CollectChildren(parent, children);
        std::vector<wxString> texts;
        for (const wxTreeItemId& child : children)
            texts.push_back(Tree()->GetItemText(child));
        return texts;
    }
    // Every item's depth, text and eye in pre-order.
    std::vector<wxString> Dump() const
    {
        std::vector<wxString> lines;
        Tree()->WalkPreOrder([&](const wxTreeItemId& item) {
            lines.push_back(wxString::Format(wxS("%d %s %d"), Tree()->GetDepth(item), Tree()->GetItemText(item),
                                             Tree()->GetCheck(item)));
            return true;
        });
        return lines;
    }
    // Which rows are open, the root's own entry aside: the rebuilt tree
    // always shows the canvas.
    std::vector<bool> GroupStates() const
    {
        std::vector<bool> states = Pane()->GetExpandedState();
        states.erase(states.begin());
        return states;
    }
    // A screen point on the item's label, or on its eye.
    wxPoint OnLabel(const wxTreeItemId& item) const { return qlmtest::TreeLabelPoint(Tree(), item); }
    wxPoint OnEye(const wxTreeItemId& item) const { return qlmtest::TreeStateImagePoint(Tree(), item); }
    // Moves the pointer onto the spot the function names (asked again until
    // the pointer is there: the panes may still be settling) and clicks.
    void ClickAt(const std::function<wxPoint()>& spot)
    {
        wxUIActionSimulator sim;
        for (int i = 0; i < 10; ++i) {
            const wxPoint at = spot();
            sim.MouseMove(at);
            Settle();
            if (wxGetMousePosition() == at && spot() == at)
                break;
        }
        sim.MouseClick();
        Settle();
        wxTheApp->ProcessPendingEvents();
        Settle();
    }

    wxString m_path;
    // Items a test took out of the map, kept until the map is closed.
    std::vector<std::unique_ptr<CItem>> m_taken;
};

TEST_F(LayersPane, AnOpenedMapsHiddenLandmassHasItsEyeShut)
{
    auto doc = qlmtest::NewMap();
    for (const wchar_t* name : {L"Northland", L"Midland", L"Southland"})
        qlmtest::AddLandmass(*doc, 100, 100, 300, 200)->SetName(name);
    doc->GetDocVars().GetItems()[2]->SetShown(false);
    ASSERT_TRUE(doc->SaveToPath(m_path));
    ASSERT_NE(Open(), nullptr);
    const wxTreeItemId group = Group(int(ItemType::Landmass));
    ASSERT_TRUE(group.IsOk());
    EXPECT_EQ(Tree()->GetCheck(group), 1);
    std::vector<wxTreeItemId> lands;
    Pane()->CollectChildren(group, lands);
    std::vector<int> eyes;
    for (const wxTreeItemId& land : lands)
        eyes.push_back(Tree()->GetCheck(land));
    EXPECT_EQ(eyes, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(Texts(group), (std::vector<wxString>{wxS("Northland"), wxS("Midland"), wxS("Southland")}));
}

TEST_F(LayersPane, ShowsTheMapAndSendsWhatTheUserDoes)
{
    SaveMap();
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    WriteLabel(view);
    const wxTreeItemId root = Tree()->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(Tree()->GetItemText(root), wxS("Canvas"));
    EXPECT_EQ(Texts(root), (std::vector<wxString>{wxS("Landmasses"), wxS("Rivers"), wxS("Labels")}));
    EXPECT_EQ(Texts(Group(int(ItemType::Landmass))), (std::vector<wxString>{wxS("Northland"), wxS("Southland")}));
    EXPECT_EQ(Texts(Group(int(ItemType::River))), (std::vector<wxString>{wxS("Amber"), wxS("Brook"), wxS("Cold")}));
    EXPECT_EQ(Texts(Group(int(ItemType::Label))), std::vector<wxString>{wxS("HelloWorld")});
    const std::vector<wxString> opened = Dump();

    Tap tap(frame);
    SetEventSinkOverride(&tap);
    Tree()->ExpandAll();
    Settle();

    // A click on the second river selects exactly it on the map.
    const wxTreeItemId brook = Pane()->GetNthChild(Group(int(ItemType::River)), 1);
    ClickAt([&] { return OnLabel(brook); });
    ASSERT_TRUE(PumpUntil([&] {
        std::vector<CItem*> selected;
        view->CollectSelectedItems(selected);
        return selected.size() == 1;
    }));
    std::vector<CItem*> selected;
    view->CollectSelectedItems(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]->GetType(), int(ItemType::River));
    EXPECT_EQ(GetItemLayerName(selected[0]), wxS("Brook"));

    // Its eye: off, and one toggle for the frame.
    tap.seen.clear();
    ClickAt([&] { return OnEye(brook); });
    EXPECT_TRUE(PumpUntil([&] { return Tree()->GetCheck(brook) == 0; }));
    EXPECT_EQ(tap.Count(LayerVisibilityToggledEvent), 1);

    // Northland dragged onto Southland goes after it, and one drop is posted.
    tap.seen.clear();
    const wxTreeItemId lands = Group(int(ItemType::Landmass));
    const wxPoint from = OnLabel(Pane()->GetNthChild(lands, 0));
    const wxPoint to = OnLabel(Pane()->GetNthChild(lands, 1));
    wxUIActionSimulator().MouseMove(from + wxPoint(0, 1));
    Settle();
    DragWithTheMouse(from, to);
    EXPECT_TRUE(PumpUntil([&] { return tap.Count(LayerDropEvent) == 1; }));
    EXPECT_EQ(Texts(Group(int(ItemType::Landmass))), (std::vector<wxString>{wxS("Southland"), wxS("Northland")}));
    EXPECT_EQ(tap.Count(LayerDropEvent), 1);
    SetEventSinkOverride(nullptr);

    // The map took the hidden river and the new order; saved and opened
    // again, the tree shows it as the user left it.
    const std::vector<wxString> arranged = Dump();
    EXPECT_NE(arranged, opened);
    wxDocument* document = view->GetDocument();
    document->Modify(false);
    ASSERT_TRUE(document->OnSaveDocument(m_path));
    ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    ASSERT_TRUE(PumpUntil([this] { return GetActiveView() == nullptr && Pane()->CountNodes() == 0; }));
    view = Open();
    ASSERT_NE(view, nullptr);
    WriteLabel(view);
    EXPECT_EQ(Dump(), arranged);
}

// A region drawn on the map root over a landmass far from the map's corner,
// dragged in the tree onto the landmass's row and then back onto the
// canvas's: it is listed under each in turn and stays where it stands on
// the map, its outline point for point, through Undo and Redo too.
TEST_F(LayersPane, ARegionDraggedOntoItsLandmassAndBackStaysWhereItStands)
{
    {
        auto doc = qlmtest::NewMap();
        qlmtest::AddLandmass(*doc, 740, 178, 300, 260)->SetName(L"Northland");
        auto* base = dynamic_cast<CParentItem*>(doc->GetDocVars().GetItems()[0].get());
        ASSERT_NE(base, nullptr);
        qlmtest::AddChild<CRegionItem>(*base, 800, 220, 120, 90).SetName(L"Kingdom");
        ASSERT_TRUE(doc->SaveToPath(m_path));
    }
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    const auto regionsOf = [&](int top) -> std::vector<CItem*>* {
        return CParentItem::AsParent(view->GetItemAt(top))->GetChildrenOfType(int(ItemType::Region));
    };
    const auto outline = [](CItem* item) {
        Gdiplus::GraphicsPath* path = item->GetPath();
        std::vector<Gdiplus::PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), int(points.size()));
        return points;
    };
    ASSERT_EQ(regionsOf(0)->size(), 1u);
    CItem* region = regionsOf(0)->front();
    const std::vector<Gdiplus::PointF> stood = outline(region);
    const Gdiplus::RectF box = region->GetSelectionBoxRect();
    const auto expectInPlace = [&](const char* when) {
        EXPECT_EQ(outline(region), stood) << when;
        EXPECT_TRUE(qlmtest::RectNear(region->GetSelectionBoxRect(), box, 1e-3)) << when;
    };

    Tree()->ExpandAll();
    Settle();
    const wxTreeItemId row = Pane()->GetNthChild(Group(int(ItemType::Region)), 0);
    const wxTreeItemId land = Pane()->GetNthChild(Group(int(ItemType::Landmass)), 0);
    ASSERT_EQ(Tree()->GetItemText(row), wxS("Kingdom"));
    ASSERT_EQ(Tree()->GetItemText(land), wxS("Northland"));
    DropRows(row, land);
    ASSERT_EQ(regionsOf(1)->size(), 1u);
    EXPECT_TRUE(regionsOf(0)->empty());
    ASSERT_EQ(regionsOf(1)->front(), region);
    expectInPlace("under the landmass");
    Command(8023);  // Undo
    ASSERT_EQ(regionsOf(0)->size(), 1u);
    region = regionsOf(0)->front();
    expectInPlace("after Undo");
    Command(8024);  // Redo
    ASSERT_EQ(regionsOf(1)->size(), 1u);
    region = regionsOf(1)->front();
    expectInPlace("after Redo");

    // Back onto the canvas's row.
    Tree()->ExpandAll();
    Settle();
    const wxTreeItemId under =
        Pane()->GetNthChild(Pane()->FindGroupNode(Pane()->GetNthChild(Group(int(ItemType::Landmass)), 0),
                                                  int(ItemType::Region)),
                            0);
    ASSERT_TRUE(under.IsOk());
    DropRows(under, Tree()->GetRootItem());
    ASSERT_EQ(regionsOf(0)->size(), 1u);
    EXPECT_EQ(regionsOf(0)->front(), region);
    expectInPlace("back on the map root");
}

// After a change of the drawing order the frame rebuilds the one group that
// changed, in the map's new order and with the map's eyes.
TEST_F(LayersPane, AChangeOfOrderRebuildsTheGroupThatChanged)
{
    SaveMap();
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    auto* base = dynamic_cast<CParentItem*>(view->GetItemAt(0));
    ASSERT_NE(base, nullptr);
    std::vector<CItem*>& rivers = *base->GetChildrenOfType(int(ItemType::River));
    std::reverse(rivers.begin(), rivers.end());
    rivers[1]->SetShown(false);
    CLayerNode node;
    node.SetRootIndex(0);
    CLayerNodeEvent riversMoved(LayerOrderChangedEvent, node);
    riversMoved.SetInt(int(ItemType::River));
    frame->ProcessWindowEvent(riversMoved);
    EXPECT_EQ(Texts(Group(int(ItemType::River))), (std::vector<wxString>{wxS("Cold"), wxS("Brook"), wxS("Amber")}));
    EXPECT_EQ(Tree()->GetCheck(Pane()->GetNthChild(Group(int(ItemType::River)), 1)), 0);
    EXPECT_EQ(Texts(Group(int(ItemType::Landmass))), (std::vector<wxString>{wxS("Northland"), wxS("Southland")}));

    // The landmasses' group, from the top-level list.
    view->GetMapDocument()->GetDocVars().GetItems()[1].swap(view->GetMapDocument()->GetDocVars().GetItems()[2]);
    node.SetRootIndex(1);
    CLayerNodeEvent landsMoved(LayerOrderChangedEvent, node);
    landsMoved.SetInt(int(ItemType::Landmass));
    frame->ProcessWindowEvent(landsMoved);
    EXPECT_EQ(Texts(Group(int(ItemType::Landmass))), (std::vector<wxString>{wxS("Southland"), wxS("Northland")}));
    EXPECT_EQ(Texts(Group(int(ItemType::River))), (std::vector<wxString>{wxS("Cold"), wxS("Brook"), wxS("Amber")}));
}

TEST_F(LayersPane, LongNamesAreCutToThePaneAndComeBackWhenItWidens)
{
    SaveMap();
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    // A 60-character name for the first river, through the map's own rename.
    const wxString longName = wxS("The long and winding river of the marches, north and south!!");
    ASSERT_EQ(longName.length(), 60u);
    CLayerNode node;
    node.SetRootIndex(0);
    node.SetItemType(int(ItemType::River));
    node.SetItemIndex(0);
    CItem* river = view->FindLayerNodeItem(node);
    ASSERT_NE(river, nullptr);
    river->SetName(longName.ToStdWstring());

    Pane()->SetSize(Pane()->FromDIP(wxSize(200, 500)));
    wxSizeEvent narrow(Pane()->GetSize());
    Pane()->GetEventHandler()->ProcessEvent(narrow);
    Pane()->RelabelAll();
    node.SetName(longName);
    Pane()->RenameNode(node);
    const wxTreeItemId first = Pane()->GetNthChild(Group(int(ItemType::River)), 0);
    const wxString cut = Tree()->GetItemText(first);
    EXPECT_TRUE(cut.EndsWith(wxS("...")));
    EXPECT_LT(cut.length(), longName.length());

    Pane()->SetSize(Pane()->FromDIP(wxSize(800, 500)));
    wxSizeEvent wide(Pane()->GetSize());
    Pane()->GetEventHandler()->ProcessEvent(wide);
    EXPECT_EQ(Tree()->GetItemText(first), longName);
    EXPECT_EQ(Texts(Group(int(ItemType::River)))[1], wxS("Brook"));
}

TEST_F(LayersPane, ASelectionOnTheMapIsShownInTheTree)
{
    SaveMap();
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    CLayerNode cold;
    cold.SetRootIndex(0);
    cold.SetItemType(int(ItemType::River));
    cold.SetItemIndex(2);
    view->SelectLayerItem(cold);
    PostSelectionChanged(0);
    const wxTreeItemId node = Pane()->GetNthChild(Group(int(ItemType::River)), 2);
    EXPECT_TRUE(PumpUntil([&] { return Tree()->GetSelectedItems() == std::vector<wxTreeItemId>{node}; }));
    EXPECT_TRUE(Tree()->IsSelected(node));
    EXPECT_TRUE(Pane()->GetCopyButton()->IsEnabled());
    // Nothing selected on the map: nothing in the tree.
    view->DeselectAll(false, true, nullptr);
    PostSelectionChanged(0);
    EXPECT_TRUE(PumpUntil([&] { return Tree()->GetSelectedItems().empty(); }));
    EXPECT_FALSE(Pane()->GetCopyButton()->IsEnabled());
}

// A click on the row of the item already selected leaves the keyboard in
// the tree (the selection does not change, so the map does not take it):
// the Delete key typed there deletes the item as the pane's Delete button
// does, and Undo brings it back.
TEST_F(LayersPane, TheDeleteKeyTypedInTheTreeDeletesTheSelectedRowsItem)
{
    SaveMap();
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    Tree()->Expand(Group(int(ItemType::River)));
    Settle();
    auto* base = dynamic_cast<CParentItem*>(view->GetItemAt(0));
    ASSERT_NE(base, nullptr);
    const std::vector<CItem*>& rivers = *base->GetChildrenOfType(int(ItemType::River));
    ASSERT_EQ(rivers.size(), 3u);
    CLayerNode brook;
    brook.SetRootIndex(0);
    brook.SetItemType(int(ItemType::River));
    brook.SetItemIndex(1);
    view->SelectLayerItem(brook);
    PostSelectionChanged(0);
    const auto row = [&] { return Pane()->GetNthChild(Group(int(ItemType::River)), 1); };
    ASSERT_TRUE(PumpUntil([&] { return Tree()->GetSelectedItems() == std::vector<wxTreeItemId>{row()}; }));
    ClickAt([&] { return OnLabel(row()); });
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == Tree(); }));
    ASSERT_EQ(Tree()->GetSelectedItems(), std::vector<wxTreeItemId>{row()});

    wxUIActionSimulator sim;
    sim.Char(WXK_DELETE);
    Settle();
    EXPECT_TRUE(PumpUntil([&] { return rivers.size() == 2; }));
    std::vector<wxString> names;
    for (CItem* river : rivers)
        names.push_back(GetItemLayerName(river));
    EXPECT_EQ(names, (std::vector<wxString>{wxS("Amber"), wxS("Cold")}));
    EXPECT_TRUE(PumpUntil([&] { return Texts(Group(int(ItemType::River))).size() == 2; }));
    Command(8023);  // Undo
    EXPECT_EQ(rivers.size(), 3u);
}

// Two rivers united with Edit > Merge Paths > Union: the river left is the
// first, with its name, shown in the properties pane and selected in the
// tree, whose groups stay open as they were.
TEST_F(LayersPane, TwoRiversUnitedLeaveTheFirstNamedSelectedAndItsGroupOpen)
{
    CQLMView* view = OpenRiversAndLabels();
    ASSERT_NE(view, nullptr);
    const std::vector<bool> opened = GroupStates();
    auto* base = dynamic_cast<CParentItem*>(view->GetItemAt(0));
    ASSERT_NE(base, nullptr);
    std::vector<CItem*>& rivers = *base->GetChildrenOfType(int(ItemType::River));
    view->DeselectAll(false, false, nullptr);
    for (CItem* river : {rivers[0], rivers[1]})
        base->SelectChild(river, Gdiplus::PointF(0, 0), CViewContext(view->GetViewContext()), true);
    PostSelectionChanged(0);
    ASSERT_TRUE(PumpUntil([&] { return Tree()->GetSelectedItems().size() == 2; }));
    CPropertyPanel* panel = frame->GetPropertiesPane()->GetPanel(int(ItemType::River));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetNameField(), nullptr);

    Command(8052);  // Union
    ASSERT_EQ(rivers.size(), 2u);
    EXPECT_EQ(GetItemLayerName(rivers[0]), wxS("Amber"));
    EXPECT_TRUE(PumpUntil([&] { return panel->GetNameField()->GetValue() == wxS("Amber"); }))
        << "the Name field reads \"" << panel->GetNameField()->GetValue() << "\"";
    EXPECT_EQ(Texts(Group(int(ItemType::River))), (std::vector<wxString>{wxS("Amber"), wxS("Cold")}));
    const wxTreeItemId amber = Pane()->GetNthChild(Group(int(ItemType::River)), 0);
    EXPECT_TRUE(PumpUntil([&] { return Tree()->GetSelectedItems() == std::vector<wxTreeItemId>{amber}; }));
    EXPECT_TRUE(Tree()->IsExpanded(Group(int(ItemType::River))));
    EXPECT_TRUE(Tree()->IsExpanded(Group(int(ItemType::Label))));
    EXPECT_FALSE(Tree()->IsExpanded(Group(int(ItemType::Landmass))));
    EXPECT_TRUE(Tree()->IsVisible(amber));
    // Undone, both rivers are back and the groups are open as before.
    Command(8023);
    EXPECT_EQ(Texts(Group(int(ItemType::River))), (std::vector<wxString>{wxS("Amber"), wxS("Brook"), wxS("Cold")}));
    EXPECT_EQ(GroupStates(), opened);
}

// A step that rebuilds the tree (its Undo too) leaves open the rows that
// were open, though it keeps no states of its own.
TEST_F(LayersPane, AnUndoThatRebuildsTheTreeLeavesItsRowsOpen)
{
    CQLMView* view = OpenRiversAndLabels();
    ASSERT_NE(view, nullptr);
    const std::vector<bool> opened = GroupStates();
    const wxTreeItemId cold = Pane()->GetNthChild(Group(int(ItemType::River)), 2);
    ClickAt([&] { return OnLabel(cold); });
    ASSERT_TRUE(PumpUntil([&] { return view->HasSelection(); }));
    Command(8063);  // Lock In Place
    ASSERT_TRUE(view->GetMapDocument()->CanUndo());
    Command(8023);  // Undo
    EXPECT_EQ(GroupStates(), opened);
}

// A right click on a row makes that row the selection, on the map too,
// before the menu opens: the menu's entries act on it, as in a file manager.
TEST_F(LayersPane, ARightClickedRowIsSelectedBeforeItsMenuOpens)
{
    SaveMap();
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    Tree()->ExpandAll();
    Settle();
    const wxTreeItemId lands = Group(int(ItemType::Landmass));
    const auto selectedNames = [&] {
        std::vector<CItem*> selected;
        view->CollectSelectedItems(selected);
        std::vector<wxString> names;
        for (CItem* item : selected)
            names.push_back(GetItemLayerName(item));
        return names;
    };
    struct Case {
        const char* before;  // the row clicked first, if any
        int row;             // the row right-clicked
        const wchar_t* after;
    };
    const Case cases[] = {{nullptr, 1, L"Southland"}, {"Northland", 1, L"Southland"}, {nullptr, 0, L"Northland"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        view->DeselectAll(false, true, nullptr);
        PostSelectionChanged(0);
        ASSERT_TRUE(PumpUntil([&] { return Tree()->GetSelectedItems().empty(); }));
        if (c.before) {
            ClickAt([&] { return OnLabel(Pane()->GetNthChild(lands, 0)); });
            ASSERT_TRUE(PumpUntil([&] { return selectedNames() == std::vector<wxString>{wxS("Northland")}; }));
        }
        std::vector<wxString> atOpen;
        qlmtest::MenuCloser closer(Pane());
        closer.onOpen = [&] { atOpen = selectedNames(); };
        const wxTreeItemId target = Pane()->GetNthChild(lands, c.row);
        wxUIActionSimulator sim;
        for (int i = 0; i < 10; ++i) {
            const wxPoint at = OnLabel(target);
            sim.MouseMove(at);
            Settle();
            if (wxGetMousePosition() == at)
                break;
        }
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(PumpUntil([&] { return closer.opened == 1; }));
        Settle();
        EXPECT_EQ(atOpen, std::vector<wxString>{c.after});
        // Delete, Copy, Rename and the rest are there for it.
        for (int id : {8030, int(wxID_COPY), 8067})
            EXPECT_NE(std::find(closer.enabledIds.begin(), closer.enabledIds.end(), id), closer.enabledIds.end())
                << id;
        EXPECT_EQ(selectedNames(), std::vector<wxString>{c.after});
    }
}

}  // namespace

// A room dragged onto another landmass in the tree keeps the rows of its
// groups never opened: they are made, once opened, from the room in its new
// place in the map.
TEST_F(LayersPane, ARoomMovedInTheTreeKeepsTheRowsOfItsGroupsNeverOpened)
{
    SaveMap();
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    auto* base = dynamic_cast<CParentItem*>(view->GetItemAt(0));
    ASSERT_NE(base, nullptr);
    auto& room = qlmtest::AddChild<CRoomItem>(*base, 100, 500, 80, 60);
    room.SetName(L"Hall");
    qlmtest::AddChild<CPathItem>(room, 110, 510, 20, 20).SetName(L"Trail");
    wxCommandEvent rebuild(RebuildLayersEvent);
    frame->ProcessWindowEvent(rebuild);
    Settle();
    const wxTreeItemId hall = Pane()->GetNthChild(Group(int(ItemType::ClosedArea)), 0);
    ASSERT_EQ(Tree()->GetItemText(hall), wxS("Hall"));
    ASSERT_TRUE(Pane()->FindGroupNode(hall, int(ItemType::Path)).IsOk());

    DropRows(hall, Pane()->FindTopLevelNode(1));
    auto* northland = dynamic_cast<CParentItem*>(view->GetItemAt(1));
    ASSERT_NE(northland, nullptr);
    ASSERT_EQ(northland->GetChildrenOfType(int(ItemType::ClosedArea))->size(), 1u);
    const wxTreeItemId moved =
        Pane()->GetNthChild(Pane()->FindGroupNode(Pane()->FindTopLevelNode(1), int(ItemType::ClosedArea)), 0);
    ASSERT_TRUE(moved.IsOk());
    EXPECT_EQ(Tree()->GetItemText(moved), wxS("Hall"));
    EXPECT_EQ(Texts(Pane()->FindGroupNode(moved, int(ItemType::Path))), std::vector<wxString>{wxS("Trail")});
}

// The map changes and posts its notice; before the notice is handled,
// something makes the rows of the group, never opened, from the map as it
// is now. The notice then finds its change shown already and the rows hold
// the map's items once each, in order.
TEST_F(LayersPane, ANoticeQueuedBeforeAGroupsRowsAreMadeIsTakenOnce)
{
    SaveMap();
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    auto* base = dynamic_cast<CParentItem*>(view->GetItemAt(0));
    ASSERT_NE(base, nullptr);
    std::vector<CItem*>* rivers = base->GetChildrenOfType(int(ItemType::River));
    ASSERT_TRUE(rivers && rivers->size() == 3);
    const auto riverNode = [](int index, const wxString& name) {
        CLayerNode node;
        node.SetRootIndex(0);
        node.SetItemType(int(ItemType::River));
        node.SetItemIndex(index);
        node.SetVisible(true);
        node.SetName(name);
        return node;
    };
    // The names of the map's rivers, in its order.
    std::vector<wxString> names = {wxS("Amber"), wxS("Brook"), wxS("Cold")};
    // The eyes of the rivers' rows, and those the map's rivers call for.
    const auto eyes = [&] {
        std::vector<wxTreeItemId> rows;
        Pane()->CollectChildren(Group(int(ItemType::River)), rows);
        std::vector<int> states;
        for (const wxTreeItemId& row : rows)
            states.push_back(Tree()->GetCheck(row));
        return states;
    };
    const auto mapEyes = [&] {
        std::vector<int> states;
        for (const CItem* river : *rivers)
            states.push_back(river->IsShown() ? 1 : 0);
        return states;
    };
    enum class Change { Add, Remove, RemoveAmongSeveral, HideThenRemove };
    enum class Make { Expand, SelectFromMap, Walk };
    struct Case {
        const char* name;
        Change change;
        Make make;
    };
    const Case cases[] = {
        {"add, expanded", Change::Add, Make::Expand},
        {"add, selected from the map", Change::Add, Make::SelectFromMap},
        {"add, walked", Change::Add, Make::Walk},
        {"an eye and a name, then a removal before them, expanded", Change::HideThenRemove, Make::Expand},
        {"removal, expanded", Change::Remove, Make::Expand},
        {"removal, selected from the map", Change::Remove, Make::SelectFromMap},
        {"removal in a notice of several, walked", Change::RemoveAmongSeveral, Make::Walk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made again with the group closed, its rows are not made.
        if (const wxTreeItemId open = Group(int(ItemType::River)); open.IsOk())
            Tree()->Collapse(open);
        wxCommandEvent rebuild(RebuildLayersEvent);
        frame->ProcessWindowEvent(rebuild);
        wxTheApp->ProcessPendingEvents();
        const wxTreeItemId group = Group(int(ItemType::River));
        ASSERT_TRUE(group.IsOk());
        ASSERT_TRUE(Tree()->HasUnmadeChildren(group));

        if (c.change == Change::Add) {
            const wxString name = wxString::Format(wxS("Dell %d"), int(rivers->size()));
            qlmtest::AddChild<CRiverItem>(*base, 50, 480, 30, 60).SetName(name.ToStdWstring());
            names.push_back(name);
            PostEventToMainFrame(CLayerNodeEvent(LayerNodeAddedEvent, riverNode(int(rivers->size()) - 1, name)));
        } else {
            if (c.change == Change::HideThenRemove) {
                (*rivers)[2]->SetShown(false);
                CLayerNode hidden = riverNode(2, wxString());
                hidden.SetVisible(false);
                PostEventToMainFrame(CLayerNodesEvent(LayerVisibilityChangedEvent, {hidden}));
                (*rivers)[3]->SetName(L"Dune");
                names[3] = wxS("Dune");
                CLayerNodeEvent renamed(ItemRenamedEvent, riverNode(3, wxS("Dune")));
                renamed.SetInt(1);
                PostEventToMainFrame(renamed);
            }
            m_taken.emplace_back((*rivers)[1]);
            rivers->erase(rivers->begin() + 1);
            names.erase(names.begin() + 1);
            if (c.change == Change::Remove)
                PostEventToMainFrame(CLayerNodeEvent(LayerNodeRemovedEvent, riverNode(1, wxString())));
            else
                PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, {riverNode(1, wxString())}));
        }
        switch (c.make) {
        case Make::Expand:
            Tree()->Expand(group);
            break;
        case Make::SelectFromMap:
            Pane()->SelectNodes({riverNode(0, wxString())});
            break;
        case Make::Walk:
            Texts(group);
            break;
        }
        ASSERT_FALSE(Tree()->HasUnmadeChildren(group));
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(Texts(Group(int(ItemType::River))), names);
        EXPECT_EQ(eyes(), mapEyes());
    }
    // A notice handled after the rows were made (as after idle) still
    // reaches them.
    m_taken.emplace_back(rivers->front());
    rivers->erase(rivers->begin());
    names.erase(names.begin());
    PostEventToMainFrame(CLayerNodeEvent(LayerNodeRemovedEvent, riverNode(0, wxString())));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(Texts(Group(int(ItemType::River))), names);

    // The last river gone before its group's rows are made: the group goes.
    ASSERT_EQ(rivers->size(), 1u);
    wxCommandEvent rebuild(RebuildLayersEvent);
    frame->ProcessWindowEvent(rebuild);
    wxTheApp->ProcessPendingEvents();
    ASSERT_TRUE(Tree()->HasUnmadeChildren(Group(int(ItemType::River))));
    m_taken.emplace_back(rivers->front());
    rivers->clear();
    PostEventToMainFrame(CLayerNodeEvent(LayerNodeRemovedEvent, riverNode(0, wxString())));
    Tree()->Expand(Group(int(ItemType::River)));
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(Group(int(ItemType::River)).IsOk());
}

// Undoing a step that changed what the tree shows rebuilds it with the
// groups opened and closed as they were when the step was taken, not as
// the user left them since.
TEST_F(LayersPane, UndoOfAHiddenRiverOpensTheGroupsAsTheyWereAtTheStep)
{
    SaveMap();
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    WriteLabel(view);
    const auto open = [&](int type, bool expanded) {
        const wxTreeItemId group = Group(type);
        ASSERT_TRUE(group.IsOk());
        if (expanded)
            Tree()->Expand(group);
        else
            Tree()->Collapse(group);
    };
    open(int(ItemType::Landmass), false);
    open(int(ItemType::Label), false);
    open(int(ItemType::River), true);
    Settle();
    const std::vector<bool> atStep = GroupStates();

    const wxTreeItemId brook = Pane()->GetNthChild(Group(int(ItemType::River)), 1);
    ClickAt([&] { return OnEye(brook); });
    ASSERT_TRUE(PumpUntil([&] { return view->GetMapDocument()->CanUndo() != 0; }));

    open(int(ItemType::Landmass), true);
    open(int(ItemType::Label), true);
    open(int(ItemType::River), false);
    Settle();
    ASSERT_NE(GroupStates(), atStep);

    for (const int command : {8023, 8024}) {
        wxCommandEvent step(wxEVT_MENU, command);
        frame->ProcessWindowEvent(step);
        wxTheApp->ProcessPendingEvents();
        Settle();
        EXPECT_EQ(GroupStates(), atStep) << command;
    }
    EXPECT_EQ(Tree()->GetCheck(Pane()->GetNthChild(Group(int(ItemType::River)), 1)), 0);
}

// The record check writes every record afresh, which would hide a record the
// history kept stale: these tests leave the map to the history alone.
struct WithoutRecordCheck {
    WithoutRecordCheck() { CUpdateMgr::SetRecordCheck(nullptr); }
    ~WithoutRecordCheck() { qlmtest::CheckUndoRecords(); }
};

// Stairs dragged in the tree from one room to another, and the move undone:
// the stairs are back in the room they left, and a save writes them there.
// Redone, they are in the other room again.
TEST_F(LayersPane, StairsDraggedToAnotherRoomAreBackInTheirRoomAfterUndo)
{
    SaveRooms();
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    const WithoutRecordCheck unchecked;
    ASSERT_EQ(StairsIn(view, L"Hall"), 1u);
    ASSERT_EQ(StairsIn(view, L"Crypt"), 0u);
    Tree()->ExpandAll();
    Settle();
    const wxTreeItemId rooms = Group(int(ItemType::ClosedArea));
    const wxTreeItemId hall = Pane()->GetNthChild(rooms, 0);
    const wxTreeItemId crypt = Pane()->GetNthChild(rooms, 1);
    ASSERT_EQ(Tree()->GetItemText(hall), wxS("Hall"));
    ASSERT_EQ(Tree()->GetItemText(crypt), wxS("Crypt"));
    const wxTreeItemId steps = Pane()->GetNthChild(Pane()->FindGroupNode(hall, int(ItemType::Stairs)), 0);
    ASSERT_TRUE(steps.IsOk());

    // Picked on the map through its row, then dragged onto the other room.
    ClickAt([&] { return OnLabel(steps); });
    ASSERT_TRUE(PumpUntil([&] {
        std::vector<CItem*> selected;
        view->CollectSelectedItems(selected);
        return selected.size() == 1 && selected[0]->GetType() == int(ItemType::Stairs);
    }));
    const wxPoint from = OnLabel(steps);
    const wxPoint to = OnLabel(crypt);
    DragWithTheMouse(from, to);
    ASSERT_TRUE(PumpUntil([&] { return StairsIn(view, L"Crypt") == 1; }));
    EXPECT_EQ(StairsIn(view, L"Hall"), 0u);

    ExpectUndoAndRedo(view);
    Command(8023);

    // Saved and opened again, the stairs are in the hall.
    wxDocument* document = view->GetDocument();
    ASSERT_TRUE(document->OnSaveDocument(m_path));
    ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    ASSERT_TRUE(PumpUntil([this] { return GetActiveView() == nullptr && Pane()->CountNodes() == 0; }));
    view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(StairsIn(view, L"Hall"), 1u);
    EXPECT_EQ(StairsIn(view, L"Crypt"), 0u);
}

// A row dragged while another item is selected on the map: the step names
// the stairs as well, and Undo puts them back in the hall.
TEST_F(LayersPane, StairsDraggedWhileTheOtherRoomIsSelectedAreBackInTheirRoomAfterUndo)
{
    SaveRooms();
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    const WithoutRecordCheck unchecked;
    const RoomRows rows = FindRoomRows();
    ASSERT_TRUE(rows.steps.IsOk());
    ClickAt([&] { return OnLabel(rows.crypt); });
    ASSERT_TRUE(PumpUntil([&] {
        std::vector<CItem*> selected;
        view->CollectSelectedItems(selected);
        return selected.size() == 1 && selected[0]->GetType() == int(ItemType::ClosedArea);
    }));

    DropRows(rows.steps, rows.crypt);
    ASSERT_EQ(StairsIn(view, L"Crypt"), 1u);
    ASSERT_EQ(StairsIn(view, L"Hall"), 0u);

    ExpectUndoAndRedo(view);
}

// The crypt's stairs picked in the tree pick the hall's of their group too
// (listed first, as the tree lists rows of other parents picked after a
// row), and both rows dragged onto the crypt: the hall's stairs change
// parent, then the crypt's only take their place again, which ends the
// drop. Its one step names both, and Undo puts the hall's stairs back in
// the hall.
TEST_F(LayersPane, RowsOfTwoRoomsDraggedOntoOneOfThemAreOneStepThatUndoTakesBack)
{
    SaveRooms(true);
    CQLMView* view = Open();
    ASSERT_NE(view, nullptr);
    const RoomRows rows = FindRoomRows();
    ASSERT_TRUE(rows.steps.IsOk() && rows.well.IsOk());
    ClickAt([&] { return OnLabel(rows.well); });
    ASSERT_TRUE(PumpUntil([&] {
        std::vector<CItem*> selected;
        view->CollectSelectedItems(selected);
        return selected.size() == 2 &&
               Tree()->GetSelectedItems() == std::vector<wxTreeItemId>{rows.steps, rows.well};
    }));
    const int step = view->GetMapDocument()->GetUndoHistory().GetCurrent();

    DropRows(rows.well, rows.crypt);
    ASSERT_EQ(StairsIn(view, L"Crypt"), 2u);
    ASSERT_EQ(StairsIn(view, L"Hall"), 0u);
    EXPECT_EQ(view->GetMapDocument()->GetUndoHistory().GetCurrent(), step + 1) << "one step";

    Command(8023);  // Undo
    EXPECT_EQ(StairsIn(view, L"Hall"), 1u);
    EXPECT_EQ(StairsIn(view, L"Crypt"), 1u);
    Command(8024);  // Redo
    EXPECT_EQ(StairsIn(view, L"Hall"), 0u);
    EXPECT_EQ(StairsIn(view, L"Crypt"), 2u);
}

