// Cut, Copy, Paste and Delete of the map view, Select All over a rectangle,
// the Delete command's entry, the caret of the label being typed, the zoom
// gesture, the snap choice and the redraw a tool asks of the release. Run on
// a map of 600 x 400 in the test main frame, with one drawn landmass over
// (100, 100)-(500, 350).
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/river/RiverItem.h"
#include "items/road/RoadItem.h"
#include "items/region/RegionItem.h"
#include "map/GuidelineItem.h"
#include "records/LayerNode.h"
#include "view/ClipboardCommands.h"
#include "view/ViewCommandIds.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/timer.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "view/LandMapTest.h"
#include "view/ViewZoom.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddChild;
using qlmtest::THitChild;
using qlmtest::Flush;

namespace {

// Items and layer nodes report their type as an int, so the scoped ItemType value is cast once
// here.
constexpr int kLandmass = int(ItemType::Landmass);

// Index 0 of the document's landmasses is the map item, index 1 the drawn landmass the fixture
// calls land, and AddLand puts further ones behind, from index 2 on. The tests select with Whole
// and Pick, act through Run or a direct call, then compare the document, the frame's clipboard and
// the events the frame recorded. Where a test calls a command directly and then reads what the
// frame recorded, it calls Flush itself, as Run does.
class ClipboardTest : public qlmtest::LandMapTest {
protected:
    // Hands out a copy, so a point changed in it stays local. A test that wants the view to see a
    // cursor or press point writes through view->GetViewContext() instead.
    CViewContext Context() { return CViewContext(view->GetViewContext()); }
    // The number of the newest step, not a count of steps kept, so tests compare it only with a
    // value taken earlier in the same test.
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }
    std::vector<CItem*>& Clipboard() { return m_frame->GetClipboard(); }
    CLandmassItem* Base() { return Top(0); }
    CLandmassItem* Top(int index) { return doc->GetDocVars().GetItems()[size_t(index)].get(); }
    int TopCount() { return int(doc->GetDocVars().GetItems().size()); }

    // A further drawn landmass with cache cells, as the program makes them.
    CLandmassItem* AddLand(float x, float y, float w, float h, const wchar_t* name)
    {
        auto& items = doc->GetDocVars().GetItems();
        // The vector owns the landmass. The raw pointer returned stays good only while the
        // landmass remains in it, so it must not be used after a cut or delete of that landmass.
        items.push_back(qlmtest::MakeLandmass(x, y, w, h));
        CLandmassItem* added = items.back().get();
        doc->LendCacheCells(*added, true);
        added->SetName(name);
        return added;
    }
    // Selects a landmass as a whole.
    void Whole(CLandmassItem& item)
    {
        CViewContext context = Context();
        // Minus infinity lies outside any finite shape, so the selection is made without pointing
        // at a real place on the map or at a child of the landmass.
        const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
        context.CursorPoint = PointF(far, far);
        item.SetSelected(true, PointF(far, far), context);
    }
    // Adds one child to the parent's selection. Picks add up: two calls in a row leave both
    // children selected, also when they lie in different landmasses.
    void Pick(CParentItem& parent, CItem& child) { parent.SelectChild(&child, PointF(0, 0), Context(), false); }
    static std::wstring Name(CItem* item) { return item->GetProperties()->GetName().GetName().ToStdWstring(); }
    // The menu command as the frame hands it to the view.
    void Run(int command)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        // The handler runs inside ProcessEvent. Flush follows so that events sent on to the frame
        // have arrived before the test counts them.
        view->ProcessEvent(event);
        Flush();
    }
    // The label tool's label, placed and being typed with text.
    CLabelItem* TypedLabel(const std::wstring& text)
    {
        // The label is the document's working item, not a child of a landmass, so it appears in
        // none of the child lists the tests check.
        auto* label = static_cast<CLabelItem*>(doc->GetWorkingItem(ItemType::Label));
        label->SetAnchorPoint(PointF(200, 200));
        label->BeginTextEdit(true, PointF(200, 200));
        label->SetText(text);
        // The label tool has to be current for the view to treat the label as being typed. The
        // caret test shows the other side: after a change of tool the next tick ends the blinking.
        UseTool(TOOL_LABEL, 1);
        return label;
    }
};

// A name ending in "Copy" gets a 2. One character after "Copy" is read as a digit and raised by
// one, so 9 becomes 10. Anything else gets " Copy" added, which is why "Forest Copy10", with two
// characters behind the word, starts afresh. The match is case sensitive, and an empty name stays
// empty.
TEST(MakeCopyName, FollowsTheFourRules)
{
    const struct {
        const wchar_t* name;
        const wchar_t* copy;
    } cases[] = {
        {L"Forest", L"Forest Copy"},          {L"Forest Copy", L"Forest Copy2"},
        {L"Forest Copy2", L"Forest Copy3"},   {L"Forest Copy9", L"Forest Copy10"},
        {L"Forest Copy10", L"Forest Copy10 Copy"}, {L"", L""},
        {L"Copy", L"Copy2"},                  {L"A Copyx", L"A Copy1"},
        {L"copy", L"copy Copy"},
    };
    for (const auto& c : cases) {
        std::wstring name = c.name;
        EXPECT_EQ(CClipboardCommands::MakeCopyName(name), c.copy) << std::string(wxString(c.name).utf8_str());
        // The function changes its argument in place as well as returning the new name, so the
        // caller's string has to hold the copy's name afterwards.
        EXPECT_EQ(name, c.copy);
    }
}

TEST_F(ClipboardTest, CopyTakesWholeLandmassesThenSelectedChildrenInTopLevelOrder)
{
    CLandmassItem* other = AddLand(520, 20, 60, 60, L"Isle");
    auto& a = AddChild<CRegionItem>(*other, 530, 30, 10, 10);
    auto& b = AddChild<CRegionItem>(*other, 550, 30, 10, 10);
    AddChild<CRegionItem>(*other, 530, 60, 10, 10);
    a.SetName(L"Fen");
    b.SetName(L"Moor");
    Whole(*land);
    // Moor is picked before Fen, against their order in the landmass, so that the check on the
    // names can tell the two orders apart. The third region stays unselected and must not be
    // copied.
    Pick(*other, b);
    Pick(*other, a);
    // Set beforehand so that the check below proves that a copy clears the mark of an earlier cut.
    m_frame->SetClipboardWasCut(true);
    const int steps = Steps();

    Run(wxID_COPY);

    ASSERT_EQ(Clipboard().size(), 3u);
    EXPECT_EQ(Clipboard()[0]->GetType(), kLandmass);
    // Within a landmass the vector's order, not the order of selecting.
    EXPECT_EQ(Name(Clipboard()[1]), L"Fen");
    EXPECT_EQ(Name(Clipboard()[2]), L"Moor");
    // The copies are apart from the map: no cells, nothing changed.
    for (CItem* copy : Clipboard())
        EXPECT_FALSE(copy->HasCacheSlots());
    EXPECT_EQ(Steps(), steps);
    // The map item, land and Isle: copying adds no landmass to the document.
    EXPECT_EQ(TopCount(), 3);
    EXPECT_FALSE(m_frame->GetClipboardWasCut());
    ASSERT_EQ(m_frame->CountEvents(ClipboardFilledEvent), 1);
}

TEST_F(ClipboardTest, CopiesOfOneGroupShareOneNewGroupId)
{
    auto& a = Child<CRegionItem>(120, 120, 20, 20, L"A");
    auto& b = Child<CRegionItem>(160, 120, 20, 20, L"B");
    auto& loose = Child<CRegionItem>(200, 120, 20, 20, L"C");
    a.SetGroupId(3);
    b.SetGroupId(3);
    // The next free id is well away from the group's own 3, so a copy that kept the old id would
    // show. Both grouped copies take 10, the counter moves once to 11, and the ungrouped one keeps
    // -1.
    doc->SetNextGroupId(10);
    Pick(*land, a);
    Pick(*land, b);
    Pick(*land, loose);

    view->Commands().Clipboard().CopySelectionToClipboard();

    ASSERT_EQ(Clipboard().size(), 3u);
    EXPECT_EQ(Clipboard()[0]->GetGroupId(), 10);
    EXPECT_EQ(Clipboard()[1]->GetGroupId(), 10);
    EXPECT_EQ(Clipboard()[2]->GetGroupId(), -1);
    EXPECT_EQ(doc->GetNextGroupId(), 11);
    EXPECT_EQ(a.GetGroupId(), 3);
}

TEST_F(ClipboardTest, CutRemovesWhatItCopiedAsOneStepNamedByItsType)
{
    auto& river = Child<CRiverItem>(120, 120, 60, 30, L"Swift");
    Pick(*land, river);
    const int steps = Steps();
    Run(wxID_CUT);
    EXPECT_TRUE(m_frame->GetClipboardWasCut());
    ASSERT_EQ(Clipboard().size(), 1u);
    EXPECT_EQ(Name(Clipboard()[0]), L"Swift");
    EXPECT_TRUE(land->GetChildrenOfType(int(ItemType::River))->empty());
    EXPECT_EQ(Steps(), steps + 1);
    // A cut of a single type is named after that type. The river and road further down are of two
    // types, so that step is called "Cut Selection".
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Cut River"));
    EXPECT_FALSE(view->HasSelection());
    ASSERT_EQ(m_frame->removedBatches.size(), 1u);
    ASSERT_EQ(m_frame->removedBatches[0].size(), 1u);
    EXPECT_EQ(m_frame->removedBatches[0][0].GetItemType(), int(ItemType::River));
    // Root index 1 is land, since index 0 is the map item.
    EXPECT_EQ(m_frame->removedBatches[0][0].GetRootIndex(), 1);

    auto& river2 = Child<CRiverItem>(120, 200, 60, 30, L"Slow");
    auto& road = Child<CRoadItem>(300, 200, 60, 30, L"King's Way");
    // The history starts from the map with these two.
    doc->ResetUndo(50);
    Pick(*land, river2);
    Pick(*land, road);
    Run(wxID_CUT);
    EXPECT_EQ(Clipboard().size(), 2u);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Cut Selection"));

    // Undo brings both back.
    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_EQ(land->GetChildrenOfType(int(ItemType::River))->size(), 1u);
    EXPECT_EQ(land->GetChildrenOfType(int(ItemType::Road))->size(), 1u);
}

TEST_F(ClipboardTest, CutLeavesTheOpeningsOfAnUnselectedWallAndTheMapItem)
{
    // A door selected in a wall that is not: neither copied nor removed.
    auto& wall = Child<CWallItem>(150, 150, 100, 0, L"Wall");
    auto& door = AddChild<CDoorWinItem>(wall, 160, 150, 10, 4);
    auto& river = Child<CRiverItem>(120, 220, 60, 30, L"Swift");
    wall.SelectChild(&door, PointF(0, 0), Context(), true);
    // The wall is on the landmass's list of selected children only because a door in it is
    // selected; the wall itself is not. The cut must look at the wall's own state and not just at
    // its place on this list.
    land->AppendSelectedChild(&wall);
    Pick(*land, river);
    // The map item's own flag set, and one of its children selected.
    auto& feature = AddChild<CRegionItem>(*Base(), 10, 10, 20, 20);
    Pick(*Base(), feature);
    // The qualified call goes past any override in the landmass class and runs only the base
    // version, so the test can mark the map item as selected alongside its selected child.
    Base()->CItem::SetSelected(true, PointF(0, 0), Context());
    const int top = TopCount();

    view->Commands().Clipboard().CopySelection(true, true);

    // The region of the map item comes before the river of land because top-level order decides,
    // although the river was picked first.
    ASSERT_EQ(Clipboard().size(), 2u);
    EXPECT_EQ(Clipboard()[0]->GetType(), int(ItemType::Region));
    EXPECT_EQ(Clipboard()[1]->GetType(), int(ItemType::River));
    EXPECT_EQ(wall.GetChildrenOfType(int(ItemType::DoorWindow))->size(), 1u);
    EXPECT_TRUE(land->GetChildrenOfType(int(ItemType::River))->empty());
    EXPECT_TRUE(Base()->GetChildrenOfType(int(ItemType::Region))->empty());
    EXPECT_EQ(TopCount(), top);
    EXPECT_TRUE(Top(0)->IsBaseLandmass());
}

TEST_F(ClipboardTest, CutLandmassIsDestroyedWithItsCellsGivenBack)
{
    CLandmassItem* isle = AddLand(520, 20, 60, 60, L"Isle");
    auto& fen = AddChild<CRegionItem>(*isle, 530, 30, 10, 10);
    doc->LendCacheCells(fen, false);
    // Counted after both the landmass and its region have borrowed their cells, so the drop of 3
    // covers the two together.
    const size_t cells = doc->GetCacheCells().GetCellsInUse();
    Whole(*isle);

    Run(wxID_CUT);

    EXPECT_EQ(TopCount(), 2);
    EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cells - 3);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Cut Landmass"));
    // A cut landmass is reported as a node of its own. The batch of removed children is still
    // sent, but empty: fen went with its landmass and was not selected itself. Deleting two
    // landmasses, further down, puts their nodes into the batch instead.
    ASSERT_EQ(m_frame->removedNodes.size(), 1u);
    EXPECT_EQ(m_frame->removedNodes[0].GetRootIndex(), 2);
    EXPECT_EQ(m_frame->removedNodes[0].GetItemType(), kLandmass);
    ASSERT_EQ(m_frame->removedBatches.size(), 1u);
    EXPECT_TRUE(m_frame->removedBatches[0].empty());
}

TEST_F(ClipboardTest, EachPasteGivesNewNamesAndGroupsButAfterACutTheFirstKeepsTheNames)
{
    auto& a = Child<CRegionItem>(120, 120, 20, 20, L"Fen");
    a.SetGroupId(1);
    doc->SetNextGroupId(5);
    Pick(*land, a);
    Run(wxID_COPY);
    view->DeselectAll(false, false, nullptr);

    // The lambda returns a copy of the child list, so each call sees the latest paste and an
    // earlier result is not altered by a later one.
    auto regions = [&] { return *Base()->GetChildrenOfType(int(ItemType::Region)); };
    Run(wxID_PASTE);
    Run(wxID_PASTE);
    ASSERT_EQ(regions().size(), 2u);
    EXPECT_EQ(Name(regions()[0]), L"Fen Copy");
    // The name moves on with each paste from the same clipboard: Fen gives "Fen Copy", and that
    // gives "Fen Copy2".
    EXPECT_EQ(Name(regions()[1]), L"Fen Copy2");
    EXPECT_NE(regions()[0]->GetGroupId(), regions()[1]->GetGroupId());
    EXPECT_NE(regions()[0]->GetGroupId(), 1);
    EXPECT_NE(regions()[0]->GetId(), regions()[1]->GetId());
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Paste Region"));

    Pick(*land, a);
    // From here on a must not be used, because the cut takes the region off the map. The later
    // checks go through regions().
    Run(wxID_CUT);
    Run(wxID_PASTE);
    ASSERT_EQ(regions().size(), 3u);
    EXPECT_EQ(Name(regions()[2]), L"Fen");
    // The layers pane's paste is no paste after a cut.
    view->Commands().Clipboard().PasteFromLayers();
    Flush();
    ASSERT_EQ(regions().size(), 4u);
    // The paste that kept the name Fen counts too: the following name is "Fen Copy2" and not "Fen
    // Copy".
    EXPECT_EQ(Name(regions()[3]), L"Fen Copy2");
}

TEST_F(ClipboardTest, MenuPasteOfALandmassPutsItsCornerAtTheOriginAndCtrlVCentresItOnThePointer)
{
    land->SetName(L"Main");
    Whole(*land);
    Run(wxID_COPY);
    const int steps = Steps();

    view->Commands().Clipboard().PasteByCommand(false, PointF(-1, -1));
    Flush();
    ASSERT_EQ(TopCount(), 3);
    CLandmassItem* first = Top(2);
    EXPECT_EQ(first->GetBounds(false).X, 0);
    EXPECT_EQ(first->GetBounds(false).Y, 0);
    EXPECT_EQ(Name(first), L"Main Copy");
    EXPECT_EQ(Name(land), L"Main");
    EXPECT_NE(first->GetId(), land->GetId());
    // A pasted landmass gets cache cells, whereas the copies waiting on the clipboard have none.
    EXPECT_TRUE(first->HasCacheSlots());
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Paste Landmass"));
    ASSERT_FALSE(m_frame->batches.empty());
    EXPECT_EQ(m_frame->batches.back().size(), 1u);

    // Ctrl+V outside the map pastes nothing; inside it centres the copy.
    view->Commands().Clipboard().PasteByCommand(true, PointF(700, 50));
    EXPECT_EQ(TopCount(), 3);
    EXPECT_EQ(Steps(), steps + 1);
    view->Commands().Clipboard().PasteByCommand(true, PointF(300, 200));
    ASSERT_EQ(TopCount(), 4);
    // The landmass is 400 x 250, so centring it on (300, 200) puts its corner near (100, 75).
    const RectF b = Top(3)->GetBounds(false);
    EXPECT_NEAR(b.X + b.Width / 2, 300, 1);
    EXPECT_NEAR(b.Y + b.Height / 2, 200, 1);
}

TEST_F(ClipboardTest, SeveralItemsPastedAtThePointerKeepTheirPlacesAroundIt)
{
    auto& a = Child<CRegionItem>(120, 120, 20, 20, L"A");
    auto& b = Child<CRegionItem>(200, 160, 20, 20, L"B");
    Pick(*land, a);
    Pick(*land, b);
    Run(wxID_COPY);
    view->DeselectAll(false, false, nullptr);
    // Written to the view's own context, since the paste command reads the pointer from there and
    // the event carries no position.
    view->GetViewContext().CursorPoint = PointF(300, 300);

    Run(ID_PASTE_TOOL);

    // Pasted over the land, with nothing selected: the copies belong to it.
    EXPECT_TRUE(Base()->GetChildrenOfType(int(ItemType::Region))->empty());
    const auto& regions = *land->GetChildrenOfType(int(ItemType::Region));
    ASSERT_EQ(regions.size(), 4u);
    // A and B are the first two children and the pasted copies follow them in the same order.
    const std::vector<CItem*> pasted(regions.begin() + 2, regions.end());
    RectF both;
    RectF::Union(both, pasted[0]->GetBounds(false), pasted[1]->GetBounds(false));
    EXPECT_NEAR(both.X + both.Width / 2, 300, 1);
    EXPECT_NEAR(both.Y + both.Height / 2, 300, 1);
    // Together A and B span (120, 120)-(220, 180) with the centre at (170, 150). Moving that to
    // (300, 300) shifts both by (130, 150), to x = 250 and x = 330, so they stay 80 apart.
    EXPECT_NEAR(pasted[1]->GetBounds(false).X - pasted[0]->GetBounds(false).X, 80, 0.5);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Paste Selection"));
}

TEST_F(ClipboardTest, DeleteWhileTypingALabelTakesTheCharacterAtTheCaretAndRecordsNothing)
{
    auto& region = Child<CRegionItem>(120, 120, 20, 20, L"Fen");
    // A region is selected as well, to show that the label being typed comes first: Delete takes
    // the "a" after the caret and leaves the region alone.
    Pick(*land, region);
    CLabelItem* label = TypedLabel(L"abc");
    label->HandleEditKey(313, false);  // Home
    const int steps = Steps();

    Run(ID_DELETE);

    EXPECT_EQ(label->GetText(), L"bc");
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(land->GetChildrenOfType(int(ItemType::Region))->size(), 1u);
}

TEST_F(ClipboardTest, DeletingTwoLandmassesIsOneStepWithTheirNodesHigherIndexFirst)
{
    CLandmassItem* isle = AddLand(520, 20, 60, 60, L"Isle");
    doc->ResetUndo(50);
    Whole(*land);
    Whole(*isle);
    const size_t cells = doc->GetCacheCells().GetCellsInUse();

    view->DeleteFromLayers();
    Flush();

    EXPECT_EQ(TopCount(), 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Delete Selection"));
    EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cells - 2);
    ASSERT_EQ(m_frame->removedBatches.size(), 1u);
    const auto& nodes = m_frame->removedBatches[0];
    ASSERT_EQ(nodes.size(), 2u);
    // Going from the higher index to the lower keeps the remaining index valid: taking out 2 does
    // not move 1, while taking out 1 first would turn 2 into 1.
    EXPECT_EQ(nodes[0].GetRootIndex(), 2);
    EXPECT_EQ(nodes[1].GetRootIndex(), 1);
    for (const CLayerNode& node : nodes) {
        EXPECT_EQ(node.GetItemType(), kLandmass);
        // An item index of -1 means the node stands for the landmass itself and not for a child in
        // it.
        EXPECT_EQ(node.GetItemIndex(), -1);
    }
    // Undo brings both back.
    ASSERT_TRUE(view->StepHistory(true));
    // Only the count is read, because land and isle point to the objects the delete took off the
    // map.
    EXPECT_EQ(TopCount(), 3);
}

TEST_F(ClipboardTest, DeleteTakesSelectedChildrenButNeverTheMapItem)
{
    auto& fen = AddChild<CRegionItem>(*Base(), 10, 10, 20, 20);
    Pick(*Base(), fen);
    // With the map item flagged as selected, a delete that went by the flag alone would take it
    // too. Only its selected region may go.
    Base()->CItem::SetSelected(true, PointF(0, 0), Context());

    Run(ID_DELETE);

    ASSERT_EQ(TopCount(), 2);
    EXPECT_TRUE(Top(0)->IsBaseLandmass());
    EXPECT_TRUE(Base()->GetChildrenOfType(int(ItemType::Region))->empty());
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Delete Region"));
}

TEST_F(ClipboardTest, DeleteWithNothingSelectedTakesTheGuidelineUnderTheRightPress)
{
    doc->GetGuidelines().resize(2);
    // A guideline placed with true runs down the map at x = 300, one placed with false across it
    // at y = 50. The press at (300, 200) meets the first; the later one at (10, 300) meets
    // neither.
    doc->GetGuidelines()[0].SetPlacement(true, 300);
    doc->GetGuidelines()[1].SetPlacement(false, 50);
    const int steps = Steps();
    view->GetViewContext().DownPoint = PointF(300, 200);
    Run(ID_DELETE);
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    EXPECT_EQ(doc->GetGuidelines()[0].GetLinePosition(), 50);
    view->GetViewContext().DownPoint = PointF(10, 300);
    Run(ID_DELETE);
    EXPECT_EQ(doc->GetGuidelines().size(), 1u);
    // Removing a guideline is not recorded as an undo step.
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(m_frame->removedBatches.empty());
}

TEST_F(ClipboardTest, TheDeleteEntrySaysWhatDeleteWouldTake)
{
    auto update = [&](const PointF& p) {
        wxUpdateUIEvent event(ID_DELETE);
        // A marker text, to show that the entry is left as it was when there is nothing to delete.
        event.SetText(wxS("unchanged"));
        view->UpdateDeleteCommand(event, p);
        return std::make_pair(event.GetEnabled(), event.GetText());
    };
    doc->GetGuidelines().resize(1);
    doc->GetGuidelines()[0].SetPlacement(true, 300);
    EXPECT_EQ(update(PointF(300, 50)), std::make_pair(true, wxString(wxS("Delete\tDelete"))));
    EXPECT_FALSE(update(PointF(20, 50)).first);
    EXPECT_EQ(update(PointF(20, 50)).second, wxS("unchanged"));
    auto& river = Child<CRiverItem>(120, 120, 60, 30, L"Swift");
    Pick(*land, river);
    // The same point found nothing before. A selection enables the entry wherever the press was.
    EXPECT_EQ(update(PointF(20, 50)), std::make_pair(true, wxString(wxS("Delete\tDelete"))));
}

TEST_F(ClipboardTest, SelectAllOverTheMapTakesShownLandmassesWholeAndGroupsButNeverTheMapItem)
{
    CLandmassItem* hidden = AddLand(520, 20, 60, 60, L"Hidden");
    hidden->SetShown(false);
    auto& f1 = AddChild<CRegionItem>(*Base(), 10, 10, 20, 20);
    auto& f2 = AddChild<CRegionItem>(*Base(), 150, 20, 20, 20);
    f1.SetGroupId(4);
    f2.SetGroupId(4);
    // Clears what the setup caused, so that exactly one selection event is left to count, however
    // many items the rectangle takes.
    m_frame->ClearEvents();

    view->SelectItemsInRect(PointF(0, 0), Gdiplus::SizeF(600, 400));
    Flush();

    EXPECT_TRUE(land->IsSelected());
    EXPECT_FALSE(hidden->IsSelected());
    EXPECT_FALSE(Base()->IsSelected());
    EXPECT_TRUE(f1.IsSelected());
    EXPECT_TRUE(f2.IsSelected());
    EXPECT_EQ(m_frame->CountEvents(SelectionChangedEvent), 1);

    // A rectangle that misses the landmass's outline leaves it out; the
    // group comes with the child inside.
    view->SelectItemsInRect(PointF(0, 0), Gdiplus::SizeF(90, 90));
    EXPECT_FALSE(land->IsSelected());
    EXPECT_TRUE(f1.IsSelected());
    EXPECT_TRUE(f2.IsSelected());

    // The outline decides, not its bounds: a rectangle in the empty corner
    // of a triangle's bounds leaves the triangle out.
    auto& items = doc->GetDocVars().GetItems();
    items.push_back(std::make_unique<CLandmassItem>());
    CLandmassItem* triangle = items.back().get();
    const PointF corners[] = {PointF(20, 150), PointF(90, 150), PointF(20, 390)};
    triangle->GetPath()->AddPolygon(corners, 3);
    // The path was filled by hand, so the selection box has to be rebuilt to match it.
    triangle->RebuildSelectionBox();
    // At y = 350 the slanting side is at x = 31.7 and moves further left below that, so a
    // rectangle starting at x = 70 misses the triangle. The next one starts at x = 22 and overlaps
    // it; overlap is enough, the triangle need not fit inside.
    view->SelectItemsInRect(PointF(70, 350), Gdiplus::SizeF(15, 30));
    EXPECT_FALSE(triangle->IsSelected());
    view->SelectItemsInRect(PointF(22, 350), Gdiplus::SizeF(10, 30));
    EXPECT_TRUE(triangle->IsSelected());
}

TEST_F(ClipboardTest, SelectAllWhileALabelIsPlacedSelectsItsTextInstead)
{
    CLabelItem* label = TypedLabel(L"abc");
    // Home puts the caret at 0, so finding it at 3, the end of "abc", shows that the text was
    // selected by the call.
    label->HandleEditKey(313, false);
    view->SelectItemsInRect(PointF(0, 0), Gdiplus::SizeF(600, 400));
    EXPECT_FALSE(land->IsSelected());
    EXPECT_EQ(label->GetCaretPosition(), 3);
    EXPECT_TRUE(view->IsCaretBlinking());
    EXPECT_TRUE(label->IsCaretVisible());
}

TEST_F(ClipboardTest, TheCaretBlinksWhileTheLabelToolIsCurrentAndStopsAfter)
{
    CLabelItem* label = TypedLabel(L"abc");
    view->StartCaretBlink(true);
    ASSERT_TRUE(view->IsCaretBlinking());
    ASSERT_TRUE(label->IsCaretVisible());
    wxTimer timer;
    wxTimerEvent tick(timer);
    // The tick is delivered by hand, so the test need not wait for a running timer. Each tick
    // under the label tool flips the caret.
    view->OnCaretTimer(tick);
    EXPECT_FALSE(label->IsCaretVisible());
    // Without restart the phase stays.
    view->StartCaretBlink(false);
    EXPECT_FALSE(label->IsCaretVisible());
    view->StartCaretBlink(true);
    EXPECT_TRUE(label->IsCaretVisible());

    UseTool(TOOL_SELECT, 0);
    // With another tool current the tick does not flip the caret. It stops the blinking and leaves
    // the caret shown.
    view->OnCaretTimer(tick);
    EXPECT_FALSE(view->IsCaretBlinking());
    EXPECT_TRUE(label->IsCaretVisible());
}

TEST_F(ClipboardTest, APinchZoomsFromItsStartWithinTheZoomRange)
{
    const struct {
        double factor;
        double zoom;
    } cases[] = {{0.04, 0.05}, {25, 20.0}, {0.0505, 0.05}, {19.9995, 20.0}, {2.0, 2.0}, {0.5, 0.5}};
    for (const auto& c : cases) {
        // Each case starts again from zoom 1, because a gesture's factor multiplies the zoom at
        // its start. Only then does the factor equal the zoom expected.
        view->Commands().Zoom().ZoomAboutPoint(PointF(300, 200), 1.0);
        view->Commands().Zoom().ZoomByGesture(true, wxPoint(10, 10), 1.0);
        view->Commands().Zoom().ZoomByGesture(false, wxPoint(40, 40), c.factor);
        EXPECT_DOUBLE_EQ(view->GetZoom(), c.zoom) << c.factor;
    }
    m_frame->ClearEvents();
    // This continues the last gesture, which began at zoom 1 and stood at 0.5, so the zoom changes
    // again and the frame must hear of it.
    view->Commands().Zoom().ZoomByGesture(false, wxPoint(40, 40), 1.5);
    Flush();
    EXPECT_GE(m_frame->CountEvents(ZoomChangedEvent), 1);
}

TEST_F(ClipboardTest, TheSnapChoiceSetsTheModeByItsText)
{
    const struct {
        const char* text;
        int mode;
    } cases[] = {{"Snap Center", SNAP_CENTER}, {"Other", SNAP_CENTER}, {"Snap Edge", SNAP_EDGE},
                 {"No Snap", SNAP_OFF}};
    for (const auto& c : cases) {
        wxCommandEvent event(wxEVT_CHOICE);
        // The handler goes by the event's text, so no choice control or index is needed. An
        // unknown text such as "Other" gives the centre mode.
        event.SetString(c.text);
        view->OnSnapModeChoice(event);
        EXPECT_EQ(view->GetSnapMode(), c.mode) << c.text;
    }
}

TEST_F(ClipboardTest, AReleaseRedrawsTheWholeMapWhenAToolAskedForIt)
{
    UseTool(TOOL_OPENING, 1);
    // Painting first deals with the area left invalid by the change of tool, so that what is found
    // afterwards stems from the release.
    view->PaintToBuffer();
    view->GetViewContext().RedrawPending = true;
    view->ReleaseLeftButton(PointF(300, 200));
    EXPECT_FALSE(view->GetViewContext().RedrawPending);
    EXPECT_EQ(view->GetDrawMode(), DRAW_MAP_AREA);
    const RectF invalid = view->GetInvalidBounds();
    // The invalid area may reach beyond the map's edge, hence bounds and not exact values.
    EXPECT_LE(invalid.X, 0);
    EXPECT_GE(invalid.Width, 600);
}

}  // namespace
