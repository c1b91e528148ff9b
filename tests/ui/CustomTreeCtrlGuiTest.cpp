// The layers pane's tree: its selection list at one level (Ctrl, Shift and
// Shift+arrows), clicks on empty space, pre-order walks and the scrolling
// while a drag is held near an edge.
#include "ui/CustomTreeCtrl.h"

#include "ui/MainFrameEvents.h"
#include "view/ViewEvents.h"

#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <algorithm>
#include <vector>

namespace {

// Stands in for the event sink and logs each event it is given as a pair of type and int, so a
// test can check what the tree sent, in what order and how often.
class Recorder : public wxEvtHandler {
public:
    bool ProcessEvent(wxEvent& event) override
    {
        // Only command events carry an int; any other event is logged with 0, so a 0 can mean
        // either.
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        events.emplace_back(event.GetEventType(), command ? command->GetInt() : 0);
        // Claims every event as handled and passes nothing on, so nothing beyond the log reacts to
        // it.
        return true;
    }
    int Count(wxEventType type) const
    {
        int n = 0;
        // The comparison gives 0 or 1, so the sum is the number of matching events.
        for (const auto& [seen, value] : events)
            n += seen == type;
        return n;
    }
    std::vector<std::pair<wxEventType, int>> events;
};

// Builds a small two-level tree in a real frame for each test. The recorder collects what goes to
// the event sink, while notices counts what the frame, as owner of the tree, hears; the two are
// separate channels.
class CustomTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Tree"), wxPoint(60, 60), wxSize(300, 400));
        tree = new CCustomTreeCtrl(frame, 11600, wxDefaultPosition, wxDefaultSize,
                                   wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE);
        frame->Bind(TreeSelectionChangedEvent, [this](wxCommandEvent&) { ++notices; });
        // Canvas > Rivers > A B C D; Canvas > Labels > E
        root = tree->AddRoot(wxS("Canvas"));
        rivers = tree->AppendItem(root, wxS("Rivers"));
        // Tests use fixed indexes: items[0] to items[3] are A to D under Rivers, and items[4] is E
        // under Labels.
        for (const wxString name : {wxS("A"), wxS("B"), wxS("C"), wxS("D")})
            items.push_back(tree->AppendItem(rivers, name));
        labels = tree->AppendItem(root, wxS("Labels"));
        items.push_back(tree->AppendItem(labels, wxS("E")));
        // Everything has to be expanded, since an item inside a closed parent has no bounding
        // rectangle and Click needs one.
        tree->ExpandAll();
        frame->Show();
        // The former sink is kept, as TearDown has to put it back.
        previous = SetEventSinkOverride(&recorder);
        qlmtest::Flush();
    }
    void TearDown() override
    {
        // Comes first: the recorder is a member of the fixture and dies with it, so the sink must
        // not point at it any longer.
        SetEventSinkOverride(previous);
        // Destroy only schedules the deletion of a top-level window; the call after it runs what
        // is queued and lets the frame and its child tree go before the next test.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // Sends a mouse event straight to the tree's handler without moving the real pointer. With a
    // valid item the position is computed and at is ignored; with an invalid one at is used as
    // given, which is how a test hits empty space.
    void Click(wxEventType type, const wxTreeItemId& item, int modifiers, wxPoint at = wxDefaultPosition)
    {
        if (item.IsOk()) {
            wxRect rect;
            // Asks for the rectangle of the label alone, so the point lands on the text and not on
            // the expand button. A failed ASSERT leaves only this helper, and the test itself runs
            // on.
            ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
            // Two pixels into the label at half its height: a rectangle at (40, 20) that is 18
            // high gives (42, 29).
            at = rect.GetPosition() + wxPoint(2, rect.height / 2);
        }
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetControlDown(modifiers & wxMOD_CONTROL);
        event.SetShiftDown(modifiers & wxMOD_SHIFT);
        event.SetAltDown(modifiers & wxMOD_ALT);
        event.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(event);
        // Runs the events queued during the click, so that their effects are in place before the
        // caller checks.
        wxTheApp->ProcessPendingEvents();
    }
    // Wraps the key in a tree key event, the form in which a tree control reports keys to its
    // handler. Unlike Click it does not run queued events, so its callers look at the list and
    // selection, not at notices.
    void Key(int code, int modifiers)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetShiftDown(modifiers & wxMOD_SHIFT);
        wxTreeEvent event(wxEVT_TREE_KEY_DOWN, tree, wxTreeItemId());
        event.SetKeyEvent(key);
        tree->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    CCustomTreeCtrl* tree = nullptr;
    wxTreeItemId root, rivers, labels;
    std::vector<wxTreeItemId> items;
    Recorder recorder;
    wxEvtHandler* previous = nullptr;
    int notices = 0;
};

TEST_F(CustomTree, WalksInPreOrder)
{
    std::vector<wxString> seen;
    // The walk ends when GetNextItem returns an invalid item after E. After D, the last child, it
    // has to climb to Rivers and go on with Labels.
    for (wxTreeItemId item = root; item.IsOk(); item = tree->GetNextItem(item))
        seen.push_back(tree->GetItemText(item));
    EXPECT_EQ(seen, (std::vector<wxString>{wxS("Canvas"), wxS("Rivers"), wxS("A"), wxS("B"), wxS("C"), wxS("D"),
                                           wxS("Labels"), wxS("E")}));
    EXPECT_EQ(tree->GetPrevItem(items[1]), items[0]);
    EXPECT_EQ(tree->GetPrevItem(items[4]), items[3]);  // the last item of the group before
    EXPECT_FALSE(tree->GetPrevItem(root).IsOk());
    EXPECT_TRUE(tree->IsGroupNode(rivers));
    EXPECT_FALSE(tree->IsGroupNode(items[0]));
    // The root has children too, yet does not count as a group.
    EXPECT_FALSE(tree->IsGroupNode(root));
}

TEST_F(CustomTree, TheListKeepsTreeOrderAndOneLevel)
{
    // C is listed before A on purpose; the list must come out as A, C, by place in the tree and
    // not by time of adding.
    tree->SelectItem(items[2]);
    tree->AddToSelection(items[2]);
    tree->SelectItem(items[0]);
    tree->AddToSelection(items[0]);
    EXPECT_EQ(tree->GetSelectedItems(), (std::vector<wxTreeItemId>{items[0], items[2]}));
    // A child replaces its listed parent.
    tree->AddToSelection(rivers);
    tree->AddToSelection(items[1]);
    // Only Rivers and B are counted; what happens to A and C when the level changes is left open
    // here.
    const std::vector<wxTreeItemId> listed = tree->GetSelectedItems();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), rivers), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), items[1]), 1);

    // Ctrl+click on a listed item takes it out, once more puts it back.
    tree->ClearSelectedItems(true);
    Click(wxEVT_LEFT_DOWN, items[0], wxMOD_CONTROL);
    Click(wxEVT_LEFT_DOWN, items[1], wxMOD_CONTROL);
    EXPECT_EQ(tree->GetSelectedItems(), (std::vector<wxTreeItemId>{items[0], items[1]}));
    Click(wxEVT_LEFT_DOWN, items[0], wxMOD_CONTROL);
    EXPECT_EQ(tree->GetSelectedItems(), std::vector<wxTreeItemId>{items[1]});
    EXPECT_FALSE(tree->IsSelected(items[0]));
    // Another level empties the list and adds nothing; the owner still hears.
    const int before = notices;
    // Labels stands one level above A and B, next to their parent. The notice is checked as a
    // difference, since the clicks before may have raised the count.
    Click(wxEVT_LEFT_DOWN, labels, wxMOD_CONTROL);
    EXPECT_TRUE(tree->GetSelectedItems().empty());
    EXPECT_FALSE(tree->IsSelected(items[1]));
    EXPECT_EQ(notices, before + 1);
}

// A batch of additions (each item selected just before it is listed)
// leaves the list as the additions one by one do, whatever the order, with
// items selected before the batch and items of two parents.
TEST_F(CustomTree, ABatchOfAdditionsListsAsAdditionsOneByOne)
{
    // The numbers in order are indexes into items, so {3, 1, 0, 4, 2} adds D, B, A, E, C and
    // crosses from Rivers to Labels and back.
    struct Case {
        std::vector<int> order;
        bool riversBefore;  // else only E (of the other parent) is listed first
    } cases[] = {
        {{3, 1, 0, 4, 2}, true}, {{0, 1, 2, 3, 4}, true}, {{4, 2, 3, 0}, true}, {{2}, true}, {{0, 2, 3}, false},
    };
    for (const Case& c : cases) {
        std::vector<wxTreeItemId> expected;
        // The plain run must come first: it fills expected, which the batch run is then compared
        // with.
        for (bool batch : {false, true}) {
            // The list and the control's own selection are two states, and both are reset so that
            // the second run starts like the first.
            tree->ClearSelectedItems(true);
            tree->UnselectAll();
            if (c.riversBefore) {
                // B is left selected but unlisted. The case {2} adds only C, so it shows whether a
                // batch treats such an item as the single additions do.
                tree->SelectItem(items[1]);  // selected, not listed, before the run
                tree->SelectItem(items[2]);
                tree->AddToSelection(items[2]);
            } else {
                tree->SelectItem(items[4]);
                tree->AddToSelection(items[4]);
            }
            if (batch)
                tree->BeginSelectionBatch();
            for (int i : c.order) {
                tree->SelectItem(items[size_t(i)]);
                tree->AddToSelection(items[size_t(i)]);
            }
            if (batch) {
                tree->EndSelectionBatch();
                // The first index and the flag differ as a pair for each case, so the message
                // tells which one failed.
                EXPECT_EQ(tree->GetSelectedItems(), expected) << c.order.front() << " " << c.riversBefore;
            } else {
                expected = tree->GetSelectedItems();
            }
        }
    }
}

TEST_F(CustomTree, ShiftArrowsGrowAndShrinkTheRange)
{
    tree->SelectItem(items[0]);
    tree->AddToSelection(items[0]);
    // The range starts at A and each step adds the next sibling: B, then C, then D.
    for (int i = 0; i < 3; ++i)
        Key(WXK_DOWN, wxMOD_SHIFT);
    EXPECT_EQ(tree->GetSelectedItems(), (std::vector<wxTreeItemId>{items[0], items[1], items[2], items[3]}));
    Key(WXK_UP, wxMOD_SHIFT);
    EXPECT_EQ(tree->GetSelectedItems(), (std::vector<wxTreeItemId>{items[0], items[1], items[2]}));
    // Shrinking takes D off the list, but the control still shows it as selected; the two states
    // part here.
    EXPECT_TRUE(tree->IsSelected(items[3]));
    Key(WXK_DOWN, wxMOD_SHIFT);
    EXPECT_EQ(tree->GetSelectedItems().back(), items[3]);
    // Other keys do nothing.
    const auto listed = tree->GetSelectedItems();
    // Up and Down are among them without Shift, so it is the modifier that makes the arrows change
    // the list.
    for (int code : {int(WXK_DOWN), int(WXK_UP), int(WXK_HOME), int(WXK_END), int('A')})
        Key(code, 0);
    EXPECT_EQ(tree->GetSelectedItems(), listed);
}

TEST_F(CustomTree, ShiftClickSelectsARangeOfSiblings)
{
    // A plain click sets the anchor from which the following Shift+click measures its range.
    Click(wxEVT_LEFT_DOWN, items[0], 0);
    EXPECT_EQ(tree->GetAnchorItem(), items[0]);
    // B lies between the anchor and C and is taken in although it was never clicked.
    Click(wxEVT_LEFT_DOWN, items[2], wxMOD_SHIFT);
    EXPECT_EQ(tree->GetSelectedItems(), (std::vector<wxTreeItemId>{items[0], items[1], items[2]}));
    for (int i : {0, 1, 2})
        EXPECT_TRUE(tree->IsSelected(items[size_t(i)]));
    EXPECT_FALSE(tree->IsSelected(items[3]));
    // Under another parent: that item alone, and no notice.
    const int before = notices;
    Click(wxEVT_LEFT_DOWN, items[4], wxMOD_SHIFT);
    EXPECT_TRUE(tree->IsSelected(items[4]));
    EXPECT_FALSE(tree->IsSelected(items[0]));
    // Differs from a Ctrl+click on another level, which gives one notice.
    EXPECT_EQ(notices, before);
}

TEST_F(CustomTree, AClickOnEmptySpaceDeselectsAll)
{
    tree->SelectItem(items[1]);
    tree->AddToSelection(items[1]);
    // The invalid item makes Click use the point, 3 pixels above the bottom of the client area,
    // where the eight rows do not reach.
    Click(wxEVT_LEFT_DOWN, wxTreeItemId(), 0, wxPoint(5, tree->GetClientSize().y - 3));
    EXPECT_TRUE(tree->GetSelectedItems().empty());
    EXPECT_FALSE(tree->IsSelected(items[1]));
    // An ASSERT, because the next line reads events[0], which must exist.
    ASSERT_EQ(recorder.Count(DeselectAllEvent), 1);
    EXPECT_EQ(recorder.events[0].second, 1);
    EXPECT_EQ(recorder.Count(SelectionChangedEvent), 1);
}

TEST_F(CustomTree, DragsScrollNearTheEdges)
{
    // Enough items for a scroll bar.
    for (int i = 0; i < 80; ++i)
        tree->AppendItem(labels, wxString::Format(wxS("L%d"), i));
    tree->ExpandAll();
    qlmtest::Flush();
    ASSERT_TRUE(tree->HasVerticalScrollBar());
    // Hands the tree a motion event at height y; x stays at 20, as only the distance to the top or
    // bottom edge is tested.
    auto move = [&](int y) {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(20, y));
        tree->GetEventHandler()->ProcessEvent(motion);
    };
    move(4);
    EXPECT_EQ(tree->GetScrollTimer(), nullptr);  // not dragging
    tree->SetDragging(true);
    // The same point as before, so only the drag flag can account for the timer.
    move(4);
    ASSERT_NE(tree->GetScrollTimer(), nullptr);
    EXPECT_EQ(tree->GetScrollTimer()->GetDirection(), -1);
    EXPECT_EQ(tree->GetScrollTimer()->GetInterval(), CCustomTreeCtrl::kAutoScrollMs);
    // Pins the limit of the zone at the top: 4 still scrolls, 5 already stops and removes the
    // timer.
    move(5);
    EXPECT_EQ(tree->GetScrollTimer(), nullptr);
    move(tree->GetClientSize().y - 4);
    ASSERT_NE(tree->GetScrollTimer(), nullptr);
    EXPECT_EQ(tree->GetScrollTimer()->GetDirection(), 1);
    // A tick while the tree holds the capture scrolls one line down.
    tree->CaptureMouse();
    const int top = tree->GetScrollPos(wxVERTICAL);
    // Calls the tick by hand instead of waiting for the timer; the cast is needed because the
    // getter returns a const pointer.
    const_cast<AutoScrollTimer*>(tree->GetScrollTimer())->Notify();
    EXPECT_GT(tree->GetScrollPos(wxVERTICAL), top);
    tree->ReleaseMouse();
    // Ending the drag has to remove the timer that the last move near the bottom started.
    tree->SetDragging(false);
    EXPECT_EQ(tree->GetScrollTimer(), nullptr);
    EXPECT_TRUE(tree->GetDraggedItems().empty());
}

}  // namespace
