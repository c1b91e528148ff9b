// The label tool on the map: anchoring, typing and committing new labels,
// picking and editing existing ones, custom paths, the cursor over labels,
// the text clipboard; the link tool with its file dialog, the double click
// that opens a link, and the hover of the Opening and Wall Tower tools.
#include "items/citywall/CityWallItem.h"
#include "items/closedarea/RoomItem.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelProperties.h"
#include "items/label/LabelToolSettings.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"
#include "items/walltower/WallTowerItem.h"
#include "view/ClipboardCommands.h"
#include "view/PropertyRoutes.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/tools/EditingTools.h"
#include "view/tools/PlacementTools.h"
#include "view/tools/ViewTools.h"

#include <wx/clipbrd.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <string>
#include <vector>

#include "view/LandMapTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::AddChild;
using qlmtest::Flush;

namespace {

// The item types are kept as int because the calls made here (GetChildrenOfType,
// GetDefaultProperties, GetInProgressItem) and the tree nodes' GetItemType work with int.
constexpr int kLabel = int(ItemType::Label);
constexpr int kLink = int(ItemType::Link);

// Starts each test with the label tool active in a known mode. Tests compare three places: the
// tool's own label in the making (tool), the labels the items hold (LabelsOf), and the undo
// history with the cache cells. A label is typed into the first and reaches the others only when
// it is committed.
class LabelToolTest : public qlmtest::LandMapTest {
protected:
    void SetUp() override
    {
        // The base must be set up first: the frame, view and document used below come from it.
        LandMapTest::SetUp();
        UseTool(TOOL_LABEL, 1);
        settings = dynamic_cast<CLabelToolSettings*>(m_frame->GetToolSettings(TOOL_LABEL));
        ASSERT_NE(settings, nullptr);
        // Fixed here so that no test depends on the default settings. Tests of custom paths switch
        // LabelType before their first click.
        settings->LabelType = CLabelToolSettings::kHorizontal;
        settings->PenType = CToolSettings::kPenLine;
        settings->Following = false;
        // The pointer is taken once and read again after commits and cancels, so the tests count
        // on the view emptying this one label rather than replacing it.
        tool = view->GetInProgressLabel();
        ASSERT_NE(tool, nullptr);
    }

    // Only differences of this value matter: a test reads it before an action and expects the same
    // value, or one more, afterwards.
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }
    // Returns the parent's own list, not a copy, so pushing to it or clearing it changes the map.
    // The parent must be an item that can hold labels, as neither pointer is checked. The list
    // holds raw pointers: clearing it frees nothing.
    std::vector<CItem*>& LabelsOf(CItem& parent) { return *CParentItem::AsParent(&parent)->GetChildrenOfType(kLabel); }
    // Item 0 of the document is the map root. The fixture's landmass, land, follows at index 1,
    // which is why the tree nodes of its labels report root index 1.
    CLandmassItem* Root() { return doc->GetDocVars().GetItems()[0].get(); }

    // Calls the tool's press handler directly, without a mouse event. With shift the press extends
    // the text selection instead of moving its anchor.
    void Click(float x, float y, bool shift = false) { view->GetTools().Label().OnLabelToolDown(PointF(x, y), shift); }
    // Characters as the canvas hands them to the view.
    void Type(const std::wstring& text)
    {
        // The key code and the character are both set. A backspace is sent as WXK_BACK, while a
        // carriage return goes through as its own code and ends up as a line feed in the text:
        // "Quay\rOld" becomes "Quay\nOld".
        for (wchar_t c : text) {
            wxKeyEvent event(wxEVT_CHAR);
            event.m_keyCode = c == L'\b' ? WXK_BACK : int(c);
            event.m_uniChar = c;
            view->OnChar(event);
        }
    }
    // Sends the character event only. The key press that comes before it at a real keyboard is
    // sent separately by the test that needs it. What Escape does depends on the tool: it commits
    // a new label but cancels the edit of an existing one.
    void Escape()
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = WXK_ESCAPE;
        event.m_uniChar = WXK_ESCAPE;
        view->OnChar(event);
    }
    // A committed label of the map, as the program keeps one: its own cache
    // cell and id.
    CLabelItem& StoredLabel(CParentItem& parent, const std::wstring& text, float x, float y)
    {
        // The parent's list takes the label over through the push_back below, so a test that
        // removes it from the list must also delete it.
        auto* label = new CLabelItem();
        label->ApplyProperties(view->GetDefaultProperties(kLabel));
        label->SetViewState(CViewContext(view->GetViewContext()));
        label->MoveCenterTo(PointF(x, y), false);
        label->SetText(text);
        // The label takes a cache cell here, so tests that compare cells or steps read their
        // starting values after calling StoredLabel. They then measure the edit alone.
        label->CompleteCreation({.cacheSlot = doc->NewCacheCell()});
        parent.GetChildrenOfType(kLabel)->push_back(label);
        return *label;
    }
    // The point in the middle of the label's box.
    static PointF Middle(CLabelItem& label)
    {
        // The size of the box depends on how the font measures the text, so tests aim at the
        // measured middle instead of a fixed point.
        const RectF b = label.GetBounds(false);
        return PointF(b.X + b.Width / 2, b.Y + b.Height / 2);
    }

    CLabelToolSettings* settings = nullptr;
    CLabelItem* tool = nullptr;
};

// ---- new labels ------------------------------------------------------------------------------------

TEST_F(LabelToolTest, AClickAnchorsTheNextCommitsAsOneStepAndTheOneAfterAnchorsAfresh)
{
    // Both counts are read before the first click, so the differences below cover anchoring,
    // typing and commit together.
    const size_t cells = doc->GetCacheCells().GetCellsInUse();
    const int steps = Steps();
    Click(200, 200);
    EXPECT_TRUE(tool->IsPlaced());
    EXPECT_TRUE(view->IsCaretBlinking());
    // The "x" is typed and taken back by the backspace, which leaves "Harbour". Correcting the
    // text must leave no undo step either.
    Type(L"Harbx\bour");
    EXPECT_EQ(tool->GetText(), L"Harbour");
    EXPECT_EQ(Steps(), steps) << "typing records nothing";

    Click(450, 300);
    // The tree nodes reach the frame through pending events, so they are let through before
    // m_frame->nodes is read.
    Flush();
    ASSERT_EQ(LabelsOf(*land).size(), 1u);
    auto* added = ItemCast<CLabelItem>(LabelsOf(*land).front());
    EXPECT_EQ(added->GetText(), L"Harbour");
    EXPECT_NE(added->GetId(), 0);
    EXPECT_TRUE(added->HasRenderCache());
    // One label, one cell: the commit must not leave a second one taken for the tool's label.
    EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cells + 1);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Label"));
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    EXPECT_EQ(m_frame->nodes[0].GetItemType(), kLabel);
    // Index 1 is the landmass under the first click; the map root would be 0.
    EXPECT_EQ(m_frame->nodes[0].GetRootIndex(), 1);
    EXPECT_EQ(m_frame->nodes[0].GetName(), wxS("Harbour"));
    // The commit started nothing: the tool's label is empty again.
    EXPECT_FALSE(tool->IsPlaced());
    EXPECT_FALSE(tool->HasText());
    EXPECT_FALSE(tool->HasRenderCache());
    EXPECT_FALSE(view->IsCaretBlinking());

    // The third click only anchors. The list still holds the one committed label, as the new one
    // has no text yet.
    Click(300, 150);
    EXPECT_TRUE(tool->IsPlaced());
    EXPECT_EQ(LabelsOf(*land).size(), 1u);
}

TEST_F(LabelToolTest, TypingRepaintsWhatItChangedAndTheWindowShowsWhatAWholeRepaintShows)
{
    // Each keystroke and caret blink paints only what the window is asked to
    // repaint; a hover between them repaints as before. The window must end
    // as a repaint of the whole window paints it. (At zoom 1: zoomed, the
    // scaled map under any partial repaint differs from a whole one at the
    // repaint's edges, typing or not.)
    view->PaintToBuffer();
    Click(120, 80);
    ASSERT_TRUE(tool->IsPlaced());
    auto paint = [&] { view->PaintRequestedToBuffer(); };
    // The script covers growing a line, starting new ones, shrinking a line ("Fish" is taken back
    // by four backspaces and replaced by "Market") and an empty line. Painting after each
    // character keeps one repaint from hiding what an earlier one left out.
    for (const wchar_t c : std::wstring(L"North Quay\rOld Harbour\rFish\b\b\b\bMarket\r\rLight")) {
        Type(std::wstring(1, c));
        paint();
        // "H" occurs once in the script, in "Harbour", so there is a single blink in the middle of
        // a line. The caret then stays in the other phase while typing goes on.
        if (c == L'H') {
            wxTimerEvent blink;
            view->OnCaretTimer(blink);
            paint();
        }
        // "M" also occurs once. The hover asks for its own repaint far from the label, between two
        // keystrokes.
        if (c == L'M') {
            wxMouseEvent hover(wxEVT_MOTION);
            hover.m_x = 400;
            hover.m_y = 300;
            view->OnMouseMove(hover);
            paint();
        }
    }
    // Back over "Light" and a line feed, then a new last line.
    Type(L"\b\b\b\b\b\bWest ");
    paint();
    Gdiplus::Bitmap* shown = view->PaintRequestedToBuffer();
    ASSERT_NE(shown, nullptr);
    const int w = int(shown->GetWidth());
    const int h = int(shown->GetHeight());
    // The pixels are copied out row by row, at index y * w + x, before the whole repaint, since
    // that paint may draw into the same bitmap. Comparing the two bitmaps directly could then
    // compare one picture with itself.
    std::vector<Gdiplus::ARGB> typed(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            typed[size_t(y) * size_t(w) + size_t(x)] = qlmtest::PixelAt(*shown, x, y);
    // The label is drawn by the paints of the items being made: one
    // over the whole window.
    view->TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, PointF(-1, -1));
    Gdiplus::Bitmap* whole = view->PaintToBuffer();
    // Differences are counted and checked once, so a failure reports how many pixels are wrong
    // instead of one message for each.
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differing += typed[size_t(y) * size_t(w) + size_t(x)] != qlmtest::PixelAt(*whole, x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(tool->GetText(), L"North Quay\nOld Harbour\nMarket\nWest ");
}

TEST_F(LabelToolTest, ALabelWithoutTextIsNotAddedAndItsCellIsNotTaken)
{
    // The counts guard against a label that is first given a cell or a step and only then found to
    // be empty.
    const size_t cells = doc->GetCacheCells().GetCellsInUse();
    const int steps = Steps();
    Click(200, 200);
    // The second click ends the empty label just as it would commit one with text. Nothing is
    // added, and the tool is left without an anchor.
    Click(300, 300);
    EXPECT_TRUE(LabelsOf(*land).empty());
    EXPECT_TRUE(LabelsOf(*Root()).empty());
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cells);
    EXPECT_FALSE(tool->IsPlaced());
}

TEST_F(LabelToolTest, ALabelOverAClosedAreaOfTheMapRootGoesIntoItEvenUnderALandmass)
{
    // The room covers 150 to 300 both ways, so the click at (200, 200) lies in it and also on the
    // landmass, which comes later in the item order. The closed area wins over the landmass.
    auto& room = AddChild<CRoomItem>(*Root(), 150, 150, 150, 150);
    room.SetId(++lastId);
    Click(200, 200);
    Type(L"Vault");
    Click(450, 300);
    Flush();
    ASSERT_EQ(LabelsOf(room).size(), 1u);
    EXPECT_EQ(ItemCast<CLabelItem>(LabelsOf(room).front())->GetText(), L"Vault");
    EXPECT_TRUE(LabelsOf(*land).empty());
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    // The node's path leads through the map root (0) and then a closed area, which shows the tree
    // gets the label under the room and not directly under the root.
    EXPECT_EQ(m_frame->nodes[0].GetRootIndex(), 0);
    EXPECT_EQ(m_frame->nodes[0].GetLevel1Type(), int(ItemType::ClosedArea));
}

TEST_F(LabelToolTest, ALabelThatNoShownItemTakesGoesToTheMapRoot)
{
    // With both hidden, no item at the point can take the label. The typed text must still not be
    // lost, so it goes to the map root although the root is hidden too.
    land->SetShown(false);
    Root()->SetShown(false);
    Click(200, 200);
    Type(L"Lost");
    Click(450, 300);
    ASSERT_EQ(LabelsOf(*Root()).size(), 1u);
    EXPECT_EQ(ItemCast<CLabelItem>(LabelsOf(*Root()).front())->GetText(), L"Lost");
}

TEST_F(LabelToolTest, TheNextLabelStartsWithTheLookOfTheLastCommittedOne)
{
    Click(200, 200);
    // CopyProperties gives a separate record: the colour reaches the tool's label only when the
    // record is applied again.
    CLabelProperties look = tool->CopyProperties();
    look.Font.SetColor(0xFF1030C0);
    tool->ApplyProperties(&look);
    Type(L"Blue");
    Click(450, 300);
    // The click before this one committed "Blue" and emptied the tool's label. This one anchors a
    // new label, and the colour must have outlived the emptying.
    Click(250, 250);
    EXPECT_EQ(tool->CopyProperties().Font.GetColor(), 0xFF1030C0u);
}

TEST_F(LabelToolTest, EscapeCommitsTheTypedLabel)
{
    Click(200, 200);
    Type(L"Keep");
    // No second click is needed: Escape adds a new label with text to the map as a click elsewhere
    // would. For an existing label the same key drops the changes.
    Escape();
    ASSERT_EQ(LabelsOf(*land).size(), 1u);
    EXPECT_EQ(ItemCast<CLabelItem>(LabelsOf(*land).front())->GetText(), L"Keep");
    EXPECT_FALSE(tool->IsPlaced());
}

// Escape and a click elsewhere end the typing: the window repaints the
// caret away with the label, at any zoom (zoomed out the caret reaches out
// of the label's box).
TEST_F(LabelToolTest, TheCaretGoesWhenTheTypingEnds)
{
    // Copies the picture into a plain list, so it can be kept and compared after the window's
    // buffer has been painted again.
    const auto pixels = [](Gdiplus::Bitmap& bitmap) {
        std::vector<Gdiplus::ARGB> all;
        for (int y = 0; y < int(bitmap.GetHeight()); ++y)
            for (int x = 0; x < int(bitmap.GetWidth()); ++x)
                all.push_back(qlmtest::PixelAt(bitmap, x, y));
        return all;
    };
    // The part to repaint is worked out from scaled positions, so a caret that vanishes at zoom 1
    // may still leave traces at 0.8 or 0.5. Both ways of ending the typing run at each zoom, which
    // makes six rounds.
    for (const double zoom : {1.0, 0.8, 0.5}) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << (escape ? ", Escape" : ", a click"));
            view->GetZoomSettings().Zoom = zoom;
            view->UpdateVirtualSize();
            // Each round starts from a full paint at its own zoom, so nothing left over from the
            // previous zoom can count as a difference.
            view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
            view->PaintToBuffer();
            Click(200, 150);
            Type(L"Harbour");
            wxTimerEvent blink;
            view->OnCaretTimer(blink);  // hidden
            view->OnCaretTimer(blink);  // shown again
            // The caret must be visible and painted when the typing ends. If it were in its hidden
            // phase, there would be nothing to erase and the comparison would prove nothing.
            ASSERT_TRUE(tool->IsCaretVisible());
            view->PaintRequestedToBuffer();
            if (escape) {
                // As the canvas hands the key on: its press, then its character.
                wxKeyEvent press(wxEVT_KEY_DOWN);
                press.m_keyCode = WXK_ESCAPE;
                press.m_uniChar = WXK_ESCAPE;
                view->OnKeyDown(press);
                Escape();
            } else
                Click(450, 320);
            Flush();
            Gdiplus::Bitmap* shown = view->PaintRequestedToBuffer();
            ASSERT_NE(shown, nullptr);
            // Taken from the partial repaint. The whole repaint below is the reference it has to
            // match.
            const std::vector<Gdiplus::ARGB> ended = pixels(*shown);
            view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
            EXPECT_EQ(pixels(*view->PaintToBuffer()), ended) << "a repaint of the whole window differs";
            // The next test starts from a map without the label.
            for (CItem* label : LabelsOf(*land))
                delete label;
            LabelsOf(*land).clear();
            if (!escape)
                Escape();
        }
    }
}

// ---- custom paths --------------------------------------------------------------------------------

TEST_F(LabelToolTest, ACustomPathEndedByARightReleaseAfterOnePointIsDropped)
{
    settings->LabelType = CLabelToolSettings::kCustomPath;
    Click(150, 150);
    EXPECT_EQ(tool->GetLabelType(), int(CLabelItem::LABEL_PATH));
    EXPECT_EQ(tool->GetPointCount(), 1);
    // A single point gives the text no direction to run in, so ending the path here must throw the
    // point away and leave no half-made label behind.
    CRightClickFinishEvent finish(PointF(200, 200));
    view->OnRightClickFinish(finish);
    EXPECT_EQ(tool->GetPointCount(), 0);
    EXPECT_FALSE(tool->IsPlaced());

    // Three points and the release: the text runs along the path and the
    // next click commits it.
    Click(150, 150);
    Click(250, 200);
    Click(350, 150);
    // While points are still being added the label does not count as placed. Only the right
    // release finishes the path and lets the typing start.
    EXPECT_FALSE(tool->IsPlaced());
    view->OnRightClickFinish(finish);
    EXPECT_TRUE(tool->IsPathFinished());
    Type(L"River Road");
    Click(450, 320);
    ASSERT_EQ(LabelsOf(*land).size(), 1u);
    auto* added = ItemCast<CLabelItem>(LabelsOf(*land).front());
    EXPECT_EQ(added->GetLabelType(), int(CLabelItem::LABEL_PATH));
    EXPECT_EQ(added->GetText(), L"River Road");
    // At least two points are asked for, not exactly three, so that finishing the path may change
    // their number while it remains a path.
    EXPECT_GE(added->GetPointCount(), 2);
}

// ---- existing labels --------------------------------------------------------------------------------

TEST_F(LabelToolTest, AClickOnALabelEditsItAndTheCommitWritesTheTextBackAsOneStep)
{
    CLabelItem& stored = StoredLabel(*land, L"Harbour", 200, 200);
    const int id = stored.GetId();
    const size_t cells = doc->GetCacheCells().GetCellsInUse();
    const int steps = Steps();
    Click(Middle(stored).X, Middle(stored).Y);
    // The tool's label takes over the stored label's id and text and is the one being typed into.
    // The stored label is only marked as selected until the commit.
    EXPECT_TRUE(tool->IsEditingText());
    EXPECT_EQ(tool->GetId(), id);
    EXPECT_TRUE(stored.IsSelected());
    // The caret after "Har".
    tool->HandleEditKey(WXK_HOME, false);
    for (int i = 0; i < 3; ++i)
        tool->HandleEditKey(WXK_RIGHT, false);
    Type(L"d");
    EXPECT_EQ(stored.GetText(), L"Harbour") << "the map's label changes at the commit";

    Click(480, 330);
    Flush();
    ASSERT_EQ(LabelsOf(*land).size(), 1u);
    // The same object must still be in the list, not a new one with equal text, so pointers and
    // ids held elsewhere stay valid.
    EXPECT_EQ(LabelsOf(*land).front(), &stored);
    EXPECT_EQ(stored.GetText(), L"Hardbour");
    EXPECT_EQ(stored.GetId(), id);
    EXPECT_FALSE(stored.IsSelected());
    EXPECT_FALSE(stored.IsEditingText());
    EXPECT_FALSE(land->HasSelectedChildren());
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Edit Text Label"));
    EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cells) << "the edit takes no cell";
    // An edit renames the label's node in the tree; a node is added only for a new label.
    ASSERT_EQ(m_frame->renamedNodes.size(), 1u);
    EXPECT_EQ(m_frame->renamedNodes[0].GetName(), wxS("Hardbour"));
    EXPECT_EQ(m_frame->renamedNodes[0].GetRootIndex(), 1);
    EXPECT_FALSE(tool->HasRenderCache());
}

TEST_F(LabelToolTest, AnEditedLabelInsideAClosedAreaIsWrittenBackNotCopied)
{
    auto& room = AddChild<CRoomItem>(*land, 150, 150, 200, 150);
    room.SetId(++lastId);
    CLabelItem& stored = StoredLabel(room, L"Hall", 200, 200);
    Click(Middle(stored).X, Middle(stored).Y);
    ASSERT_TRUE(tool->IsEditingText());
    tool->HandleEditKey(WXK_END, false);
    Type(L"s");
    // The commit must return the text to the label's own parent, the room. Neither the point of
    // this click nor the landmass around the room may decide where it goes, or a second label
    // would appear.
    Click(480, 330);
    ASSERT_EQ(LabelsOf(room).size(), 1u);
    EXPECT_EQ(ItemCast<CLabelItem>(LabelsOf(room).front())->GetText(), L"Halls");
    EXPECT_TRUE(LabelsOf(*land).empty());
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Edit Text Label"));
}

// Three overlapping landmasses whose labels the tool adds, moves, restyles,
// takes back, brings back and deletes: after each change a press at every
// point of a grid over the map picks the label a walk of every top-level
// item from the top finds there.
class LabelPickTest : public LabelToolTest {
protected:
    void SetUp() override
    {
        LabelToolTest::SetUp();
        auto& items = doc->GetDocVars().GetItems();
        // These two get indices 2 and 3, above the map root and the fixture's landmass. Later
        // items lie on top, so the walk asks them first.
        items.push_back(qlmtest::MakeLandmass(40, 40, 160, 120));
        items.back()->SetId(++lastId);
        items.push_back(qlmtest::MakeLandmass(380, 260, 200, 120));
        items.back()->SetId(++lastId);
        Flush();
    }
    // The top-level index of the item whose labels a walk from the top
    // finds at p first (-1: none).
    int WalkPick(const PointF& p)
    {
        // This is the plain and slow answer that the tool's pick is measured against: it asks each
        // item in turn and relies on nothing stored between calls.
        const CViewContext context(view->GetViewContext());
        for (int i = view->GetItemCount() - 1; i >= 0; --i)
            if (view->Top(i)->GetLabelCursorAt(p, context) == CParentItem::kLabelCursorOverLabel)
                return i;
        return -1;
    }
    // The top-level index of the item holding the label a press at p takes
    // for editing (-1: none); the edit is then cancelled.
    int ToolPick(const PointF& p)
    {
        Click(p.X, p.Y);
        int top = -1;
        // A press that finds no label only anchors a new, empty one, so the result stays -1 and
        // the Escape below drops it.
        if (tool->IsEditingText()) {
            CItem* item = view->FindItemById(tool->GetId());
            // The label may lie several levels deep, for example in a closed area. The loop climbs
            // until an item has no parent, and that one is a top-level item whose index compares
            // with WalkPick's.
            while (CItem* up = item ? view->FindParentItem(item) : nullptr)
                item = up;
            top = view->FindTopLevelIndex(item);
        }
        // Without this the next press would commit the edit, or move the caret inside it, instead
        // of picking afresh.
        Escape();
        return top;
    }
    void ExpectPickIsTheWalk(const char* after)
    {
        Flush();
        int picked = 0;
        // 40 rows of 60 points, 10 apart and offset by 5, so 2400 presses after each change.
        for (float y = 5; y < 400; y += 10)
            for (float x = 5; x < 600; x += 10) {
                const PointF p(x, y);
                const int walk = WalkPick(p);
                // The assertion leaves the helper at the first mismatch, which keeps one wrong
                // area from producing hundreds of messages.
                ASSERT_EQ(ToolPick(p), walk) << after << " at (" << x << ", " << y << ")";
                picked += walk >= 0;
            }
        // With no label hit at all, both picks would agree on -1 everywhere and the comparison
        // would pass without testing anything.
        EXPECT_GT(picked, 0) << after;
    }
    CLabelItem& Add(float x, float y, const std::wstring& text)
    {
        // The point must be clear of existing labels, or the press would edit one of them. The
        // text must be new on the map, since Find returns the first label that has it.
        Click(x, y);
        Type(text);
        Escape();
        Flush();
        CLabelItem* added = Find(text);
        EXPECT_NE(added, nullptr);
        // A function that returns a reference cannot use ASSERT. After the recorded failure the
        // tool's label stands in, so the caller still gets a valid object.
        return added ? *added : *tool;
    }
    // The label of a top-level item with the text.
    CLabelItem* Find(const std::wstring& text)
    {
        // Looks only at labels held directly by top-level items, not at those in closed areas.
        // This is enough here because Add puts its labels straight on the landmasses.
        for (auto& top : doc->GetDocVars().GetItems())
            for (CItem* child : LabelsOf(*top))
                if (auto* label = ItemCast<CLabelItem>(child); label && label->GetText() == text)
                    return label;
        return nullptr;
    }
    void Select(CLabelItem& label)
    {
        // Clearing the selection first makes the following nudge, restyle or delete act on this
        // label alone.
        view->DeselectAll(true, false, nullptr);
        CItem* parent = view->FindParentItem(&label);
        ASSERT_NE(parent, nullptr);
        CParentItem::AsParent(parent)->SelectChild(&label, PointF(0, 0), CViewContext(view->GetViewContext()), false);
    }
};

TEST_F(LabelPickTest, APressPicksTheLabelAWalkOfTheMapFindsAfterEveryChange)
{
    // Each label starts on a different landmass: "Cape" on the small one, "Inland" on the
    // fixture's and "Bay" on the last one added.
    Add(120, 90, L"Cape");
    Add(300, 200, L"Inland");
    Add(470, 320, L"Bay");
    ExpectPickIsTheWalk("added");

    // Nudged right and down, far past the small landmass's bounds.
    CLabelItem& cape = Add(60, 60, L"Point");
    Select(cape);
    view->GetViewContext().ShiftDown = true;
    // Even rounds go right and odd rounds go down, 12 of each. Shift is set in the view context
    // for the nudges only and cleared before the grid check, whose presses must not extend a
    // selection.
    for (int i = 0; i < 24; ++i)
        view->NudgeSelection(i % 2 ? WXK_DOWN : WXK_RIGHT);
    view->GetViewContext().ShiftDown = false;
    // The nudges end as their key release ends them: one step.
    view->EndGesture();
    ExpectPickIsTheWalk("moved");

    // A larger font measures a box reaching beyond its landmass.
    CLabelItem* bay = Find(L"Bay");
    ASSERT_NE(bay, nullptr);
    Select(*bay);
    CLabelProperties larger = bay->CopyProperties();
    larger.Font.SetSize(72);
    view->Commands().PropertyRoutes().ApplyItemProperties(larger, {});
    ExpectPickIsTheWalk("restyled");

    // Back to before the moved label was added.
    while (Find(L"Point"))
        ASSERT_TRUE(view->StepHistory(true));
    ExpectPickIsTheWalk("undone");
    // Three redos match those three undone steps, so the map is back in the restyled state.
    // CanRedo ends the loop early instead of failing if there are fewer.
    for (int i = 0; i < 3 && doc->CanRedo(); ++i)
        ASSERT_TRUE(view->StepHistory(false));
    ExpectPickIsTheWalk("redone");

    // Looked up again after the undo and redo, for the same reason: a pointer from before them may
    // be out of date.
    CLabelItem* inland = Find(L"Inland");
    ASSERT_NE(inland, nullptr);
    Select(*inland);
    view->DeleteSelection();
    ExpectPickIsTheWalk("deleted");
}

TEST_F(LabelToolTest, EscapeCancelsTheEditOfAnExistingLabel)
{
    CLabelItem& stored = StoredLabel(*land, L"Harbour", 200, 200);
    const int steps = Steps();
    Click(Middle(stored).X, Middle(stored).Y);
    Type(L"xyz");
    Escape();
    // The typed "xyz" went into the tool's label only, so cancelling needs no undo step; the
    // stored label just loses its marks of being edited and selected.
    EXPECT_EQ(stored.GetText(), L"Harbour");
    EXPECT_FALSE(stored.IsEditingText());
    EXPECT_FALSE(stored.IsSelected());
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(LabelsOf(*land).size(), 1u);
}

TEST_F(LabelToolTest, TheEditOfALabelThatLeftTheMapIsDropped)
{
    CLabelItem& stored = StoredLabel(*land, L"Harbour", 200, 200);
    Click(Middle(stored).X, Middle(stored).Y);
    Type(L"!");
    // The label goes while it is typed into (as an undo would take it).
    std::vector<CItem*>& labels = LabelsOf(*land);
    // Order matters: the landmass first drops the label from its selection, then from its list,
    // and only then is the label deleted. Otherwise one of them would still point to freed memory.
    // Clearing the whole list is right because this is its only label.
    land->RemoveSelectedChild(&stored);
    labels.clear();
    delete &stored;
    // Read after the label is gone, so only what the commit does is measured.
    const int steps = Steps();
    const size_t cells = doc->GetCacheCells().GetCellsInUse();

    // The tool still carries the id of a label that no longer exists. The commit must then drop
    // the text; adding it as a new label would bring back something that was removed.
    Click(480, 330);
    EXPECT_TRUE(LabelsOf(*land).empty());
    EXPECT_TRUE(LabelsOf(*Root()).empty());
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(doc->GetCacheCells().GetCellsInUse(), cells);
    EXPECT_FALSE(tool->IsPlaced());
    EXPECT_FALSE(tool->HasRenderCache());
}

TEST_F(LabelToolTest, AShiftClickInsideTheEditedLabelExtendsTheSelectionFromItsAnchor)
{
    CLabelItem& stored = StoredLabel(*land, L"Harbour", 200, 200);
    const RectF b = stored.GetBounds(false);
    const float y = b.Y + b.Height / 2;
    // One unit inside the left edge is before the middle of the "H", so the caret lands at
    // position 0, which also becomes the anchor.
    Click(b.X + 1, y);
    ASSERT_TRUE(tool->IsEditingText());
    EXPECT_EQ(tool->GetCaretPosition(), 0);
    // One unit inside the right edge puts the caret at the end. With Shift the anchor stays at 0,
    // so the selection spans all seven letters.
    Click(b.X + b.Width - 1, y, true);
    EXPECT_EQ(tool->GetSelectionAnchor(), 0);
    EXPECT_EQ(tool->GetSelectedText(), L"Harbour");
    // Without Shift the anchor follows the caret.
    Click(b.X + b.Width - 1, y);
    EXPECT_TRUE(tool->GetSelectedText().empty());
    EXPECT_TRUE(tool->IsEditingText()) << "a click inside the label does not commit it";
}

TEST_F(LabelToolTest, ADragInsideTheEditedLabelSelectsTheTextItCrosses)
{
    CLabelItem& stored = StoredLabel(*land, L"Harbour", 200, 200);
    const RectF b = stored.GetBounds(false);
    const float y = b.Y + b.Height / 2;
    Click(b.X + 1, y);
    // The drag works from the anchor the press has just set, so it needs the Click before it.
    view->GetTools().Label().DragLabelCaret(PointF(b.X + b.Width - 1, y));
    EXPECT_EQ(tool->GetSelectedText(), L"Harbour");
    EXPECT_TRUE(tool->IsDragSelecting());
    // Outside the label nothing moves.
    view->GetTools().Label().DragLabelCaret(PointF(b.X + b.Width + 50, y + 80));
    EXPECT_EQ(tool->GetSelectedText(), L"Harbour");
}

// ---- the cursor ---------------------------------------------------------------------------------------

TEST_F(LabelToolTest, TheCursorTellsWhereALabelLies)
{
    CLabelItem& own = StoredLabel(*land, L"Cape", 200, 200);
    auto& room = AddChild<CRoomItem>(*land, 300, 250, 150, 80);
    CLabelItem& inner = StoredLabel(room, L"Hall", 350, 280);
    CLabelItem& hidden = StoredLabel(*land, L"Ghost", 150, 300);
    // A hidden label must not answer to the pointer, so its middle has to give the same cursor as
    // bare land.
    hidden.SetShown(false);
    // Placed beyond the landmass's bounds, so it can be found only by searching the map root.
    CLabelItem& onRoot = StoredLabel(*Root(), L"Sea", 540, 50);
    struct Case {
        const char* what;
        PointF at;
        // Written to settings->LabelType before the hover. The same point can give a different
        // cursor when a path is to be drawn: bare land gives 14 in the horizontal mode and 10 in
        // the path mode.
        int mode;
        int cursor;
    };
    const Case cases[] = {
        {"own label", Middle(own), CLabelToolSettings::kHorizontal, 15},
        {"label in a closed area", Middle(inner), CLabelToolSettings::kHorizontal, 15},
        {"hidden label", Middle(hidden), CLabelToolSettings::kHorizontal, 14},
        {"label of the map root", Middle(onRoot), CLabelToolSettings::kHorizontal, 15},
        {"bare land", PointF(450, 150), CLabelToolSettings::kHorizontal, 14},
        {"bare land, path to draw", PointF(450, 150), CLabelToolSettings::kCustomPath, 10},
        {"label, path to draw", Middle(own), CLabelToolSettings::kCustomPath, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings->LabelType = c.mode;
        // Set to a value no case expects, so a call that leaves the cursor alone cannot pass on
        // the result of the case before it.
        view->GetViewContext().CursorId = -1;
        view->GetTools().Label().UpdateLabelCursor(c.at);
        EXPECT_EQ(view->GetViewContext().CursorId, c.cursor);
    }
    // The hover of a path label with points: the cross.
    settings->LabelType = CLabelToolSettings::kCustomPath;
    // Once a path has its first point, a label under the pointer no longer changes the cursor: the
    // same spot gave 15 in the table above and gives 10 now. The hover must not move the point
    // already set, either.
    Click(150, 150);
    view->GetTools().Label().LabelToolHover(Middle(own));
    EXPECT_EQ(view->GetViewContext().CursorId, 10);
    EXPECT_EQ(tool->GetLastPoint().X, 150);
}

// ---- the text clipboard ---------------------------------------------------------------------------------

TEST_F(LabelToolTest, CopyAndCutWithoutSelectedTextLeaveClipboardAndTextAlone)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(wxS("before")));
    wxTheClipboard->Close();
    auto clipboardText = [] {
        wxTextDataObject data;
        // A distinct text for a clipboard that cannot be opened keeps that failure apart from an
        // empty clipboard, which gives an empty string.
        if (!wxTheClipboard->Open())
            return wxString(wxS("(closed)"));
        const bool got = wxTheClipboard->GetData(data);
        wxTheClipboard->Close();
        return got ? data.GetText() : wxString();
    };
    Click(200, 200);
    Type(L"Harbour");
    // The argument tells copy (false) from cut (true). Without a selection neither may touch the
    // clipboard, or the user would lose what was copied before.
    view->Commands().Clipboard().CopyLabelText(false);
    view->Commands().Clipboard().CopyLabelText(true);
    EXPECT_EQ(tool->GetText(), L"Harbour");
    EXPECT_EQ(clipboardText(), wxS("before"));

    // With a selection: copy takes it, cut takes it away, paste puts it back.
    tool->HandleEditKey(WXK_LEFT, true);
    tool->HandleEditKey(WXK_LEFT, true);
    view->Commands().Clipboard().CopyLabelText(true);
    EXPECT_EQ(tool->GetText(), L"Harbo");
    EXPECT_EQ(clipboardText(), wxS("ur"));
    tool->HandleEditKey(WXK_HOME, false);
    view->Commands().Clipboard().PasteIntoLabel();
    EXPECT_EQ(tool->GetText(), L"urHarbo");
}

// ---- links -----------------------------------------------------------------------------------------------

class LinkToolTest : public LabelToolTest {
protected:
    void SetUp() override
    {
        LabelToolTest::SetUp();
        UseTool(TOOL_LINK, 1);
        // CreateTempFileName reserves a unique name by creating a file. That file is removed so
        // that a folder can take the name.
        folder = wxFileName::CreateTempFileName(wxS("qlm-links"));
        wxRemoveFile(folder);
        // The full flag creates the folder and its subfolder in one call. The dot in "maps.v2" is
        // wanted: it shows how the kind of a file without an extension is read.
        ASSERT_TRUE(wxFileName::Mkdir(folder + wxS("/maps.v2"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    }
    void TearDown() override
    {
        // Recursive because the tests leave their files in the folder. It goes before the base
        // class is torn down.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        LabelToolTest::TearDown();
    }
    wxString MakeFile(const wxString& relative)
    {
        // The folder part of relative must already exist. The file is closed when it goes out of
        // scope, so it is complete on disk before the dialog looks for it.
        const wxString path = folder + wxS("/") + relative;
        wxFFile file(path, wxS("w"));
        file.Write(wxS("x"));
        return path;
    }
    // A press of the link tool whose file dialog is answered with path
    // (cancelled when empty).
    void PressWith(const wxString& path, float x, float y)
    {
        // The dialog runs inside OnLinkToolDown, so the hook has to be in place before that call
        // and live until it returns.
        qlmtest::UserHook user([&](wxDialog* dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (!files) {
                // Any other dialog is reported and cancelled, so the test fails instead of waiting
                // for an answer.
                ADD_FAILURE() << "unexpected dialog";
                return int(wxID_CANCEL);
            }
            // Kept for the caller: the number of entries shows how often a file was asked for, and
            // the text shows with which filter.
            filters.push_back(files->GetWildcard());
            EXPECT_TRUE(files->HasFlag(wxFD_OPEN) && files->HasFlag(wxFD_FILE_MUST_EXIST));
            if (path.empty())
                return int(wxID_CANCEL);
            files->SetPath(path);
            // The dialog may take the path over only after some events have been handled.
            // Answering OK before then could return another file or none.
            EXPECT_TRUE(qlmtest::PumpUntil([&] { return files->GetPath() == path; })) << path;
            return int(wxID_OK);
        });
        view->GetTools().Link().OnLinkToolDown(PointF(x, y));
        Flush();
    }
    CLinkItem* ToolLink() { return ItemCast<CLinkItem>(view->GetInProgressItem(kLink)); }
    std::vector<CItem*>& LinksOf(CItem& parent) { return *CParentItem::AsParent(&parent)->GetChildrenOfType(kLink); }
    wxMouseEvent DoubleClickAt(float x, float y)
    {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        // wxPoint holds whole numbers, so fractions are cut off; the tests pass whole coordinates.
        event.SetPosition(wxPoint(int(x), int(y)));
        return event;
    }
    std::vector<wxString> Opened() const
    {
        std::vector<wxString> paths;
        // The link tells the frame to open its file by an event, so callers need a Flush first,
        // and a ClearEvents between cases to count from zero.
        for (const auto& e : m_frame->GetEvents())
            if (e.type == OpenLinkedFileEvent)
                paths.push_back(e.text);
        return paths;
    }

    wxString folder;
    std::vector<wxString> filters;
};

TEST_F(LinkToolTest, APressAsksForTheFileAndPlacesALinkNamedByIt)
{
    const wxString north = MakeFile(wxS("North.PDF"));
    const int steps = Steps();
    PressWith(north, 200, 200);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0], CLinkTool::GetLinkFileFilter());
    ASSERT_EQ(LinksOf(*land).size(), 1u);
    auto* link = ItemCast<CLinkItem>(LinksOf(*land).front());
    const CLinkProperties record = link->CopyProperties();
    EXPECT_EQ(record.GetFilePath(), north);
    // The kind is the lower-case text after the dot, while the path keeps its capitals.
    EXPECT_EQ(record.GetFileKind(), wxS("pdf"));
    EXPECT_EQ(link->GetMarkerPosition(), PointF(200, 200));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Link"));
    ASSERT_EQ(m_frame->nodes.size(), 1u);
    EXPECT_EQ(m_frame->nodes[0].GetName(), wxS("North.PDF"));

    // A second file: each placed link keeps its own, the tool's link holds
    // the last.
    const wxString south = MakeFile(wxS("maps.v2/South"));
    PressWith(south, 300, 250);
    ASSERT_EQ(LinksOf(*land).size(), 2u);
    EXPECT_EQ(ItemCast<CLinkItem>(LinksOf(*land)[0])->GetLinkedPath(), north);
    EXPECT_EQ(ItemCast<CLinkItem>(LinksOf(*land)[1])->GetLinkedPath(), south);
    // "South" has no dot of its own, so the last dot of the path is the one in the folder name,
    // and all that follows it, slash included and in lower case, becomes the kind.
    EXPECT_EQ(ItemCast<CLinkItem>(LinksOf(*land)[1])->CopyProperties().GetFileKind(), wxS("v2/south"));
    // The tool's link takes each new file, so placed links must be copies with their own path. If
    // they shared it, the first would now point to the second file.
    EXPECT_EQ(ToolLink()->GetLinkedPath(), south);
}

TEST_F(LinkToolTest, ACancelledDialogLeavesTheMapAndItsHistoryAlone)
{
    const int steps = Steps();
    // An empty path makes the hook answer Cancel.
    PressWith(wxString(), 200, 200);
    EXPECT_TRUE(LinksOf(*land).empty());
    EXPECT_TRUE(LinksOf(*Root()).empty());
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(ToolLink()->GetMarkerPosition(), PointF(200, 200)) << "the marker stays at the press";
}

TEST_F(LinkToolTest, TheHoverMovesTheMarker)
{
    view->GetTools().Link().LinkToolHover(PointF(250, 260));
    EXPECT_EQ(ToolLink()->GetMarkerPosition(), PointF(250, 260));
    EXPECT_EQ(ToolLink()->GetCursorPosition(), PointF(250, 260));
    EXPECT_EQ(view->GetViewContext().CursorId, 10);
}

TEST_F(LinkToolTest, ADoubleClickOpensTheTopmostLinkUnderItWithTheSelectOrTransformToolOnly)
{
    CLinkItem lower;
    lower.MoveTo(PointF(200, 200), false);
    lower.SetLinkedPath(wxS("/maps/lower.qlm"));
    // Starts as a copy and then gets its own place and file, so the two markers differ only in
    // these and overlap around (205, 203).
    CLinkItem upper = lower;
    upper.MoveTo(PointF(210, 205), false);
    upper.SetLinkedPath(wxS("/maps/upper.qlm"));
    // The map gets clones because the two originals live on the stack and end with the test. The
    // one pushed last lies on top.
    LinksOf(*land).push_back(lower.Clone());
    LinksOf(*land).push_back(upper.Clone());
    struct Case {
        int tool;
        int kind;
        bool opens;
    };
    const Case cases[] = {
        {TOOL_SELECT, 0, true},   {TOOL_TRANSFORM, 0, true}, {TOOL_ZOOM, 0, false},
        {TOOL_BOX_SELECT, 0, false}, {TOOL_LINK, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        UseTool(c.tool, c.kind);
        // Each case must see only its own events, or a link opened in one round would be counted
        // again in the next.
        m_frame->ClearEvents();
        wxMouseEvent event = DoubleClickAt(205, 203);
        view->OnLButtonDblClk(event);
        Flush();
        // The event is passed on in every case, whether or not a link was opened.
        EXPECT_TRUE(event.GetSkipped());
        const std::vector<wxString> opened = Opened();
        if (c.opens) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], wxS("/maps/upper.qlm"));
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
}

TEST_F(LinkToolTest, AClosedAreaUnderTheDoubleClickEndsTheSearch)
{
    // A link of the map root under a closed area of the landmass above it.
    CLinkItem below;
    below.MoveTo(PointF(400, 300), false);
    below.SetLinkedPath(wxS("/maps/below.qlm"));
    LinksOf(*Root()).push_back(below.Clone());
    // The room covers 350 to 470 across and 250 to 340 down, so it lies over the root's link at
    // (400, 300).
    auto& room = AddChild<CRoomItem>(*land, 350, 250, 120, 90);
    CLinkItem inside = below;
    inside.MoveTo(PointF(360, 260), false);
    inside.SetLinkedPath(wxS("/maps/inside.qlm"));
    LinksOf(room).push_back(inside.Clone());
    UseTool(TOOL_SELECT, 0);

    wxMouseEvent onInside = DoubleClickAt(362, 262);
    view->OnLButtonDblClk(onInside);
    // Within the room but away from its own link. The room stops the search there, so the root's
    // link below must not open, and one event in total remains from the two double clicks.
    wxMouseEvent besideIt = DoubleClickAt(400, 300);
    view->OnLButtonDblClk(besideIt);
    Flush();
    const std::vector<wxString> opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], wxS("/maps/inside.qlm"));
}

// ---- the hover of the Opening and Wall Tower tools ----------------------------------------------------------

TEST_F(LabelToolTest, TheOpeningAndTowerHoversFindTheirHostOrShowNoEntry)
{
    // The wall's middle line runs at y = 200 and the city wall's at y = 300, so the hovers below
    // hit one, the other, or at y = 250 neither.
    auto& wall = AddChild<CWallItem>(*land, 150, 195, 200, 10);
    auto& cityWall = AddChild<CCityWallItem>(*land, 150, 295, 200, 10);
    auto* door = ItemCast<CDoorWinItem>(view->GetInProgressItem(int(ItemType::DoorWindow)));
    auto* tower = ItemCast<CWallTowerItem>(view->GetInProgressItem(int(ItemType::WallTower)));
    ASSERT_NE(door, nullptr);
    ASSERT_NE(tower, nullptr);

    view->GetTools().OneClick(TOOL_OPENING).OpeningToolHover(PointF(250, 250));
    EXPECT_FALSE(door->HasHost());
    EXPECT_EQ(view->GetViewContext().CursorId, 19);
    view->GetTools().OneClick(TOOL_OPENING).OpeningToolHover(PointF(250, 200));
    EXPECT_TRUE(door->IsFittedOn(wall));
    EXPECT_EQ(view->GetViewContext().CursorId, 0);

    // An ordinary wall is no host for a tower: the point that suits the opening is refused here,
    // and only the city wall accepts it.
    view->GetTools().OneClick(TOOL_WALL_TOWER).WallTowerToolHover(PointF(250, 200));
    EXPECT_FALSE(tower->HasHost());
    EXPECT_EQ(view->GetViewContext().CursorId, 19);
    view->GetTools().OneClick(TOOL_WALL_TOWER).WallTowerToolHover(PointF(250, 300));
    EXPECT_TRUE(tower->IsFittedOn(cityWall));
    EXPECT_EQ(view->GetViewContext().CursorId, 0);

    // A wall of the map root outside the landmass's bounds: only the map
    // root is searched there.
    auto& outerWall = AddChild<CWallItem>(*Root(), 520, 45, 60, 10);
    // The door was still fitted to the first wall. The hover must move it to the new host, found
    // on the map root.
    view->GetTools().OneClick(TOOL_OPENING).OpeningToolHover(PointF(550, 50));
    EXPECT_TRUE(door->IsFittedOn(outerWall));
}

}  // namespace

namespace {

TEST_F(LabelToolTest, ThePartitionHoverNamesTheOutlineAClickWouldPartition)
{
    land->SetName(L"Isle");
    UseTool(TOOL_PARTITION, 0);
    // Held by reference, so each check below reads the hint as the latest hover left it.
    CActionHint& hint = view->GetActionHint();
    // This point lies on the landmass's outline, where a click would start a partition.
    view->GetTools().Partition().PartitionToolHover(PointF(100, 200));
    EXPECT_EQ(hint.GetMode(), int(HINT_START_PARTITIONING));
    // Only the start and the end of the text are checked: the prompt and the name given to the
    // landmass above.
    EXPECT_TRUE(hint.GetText().StartsWith(wxS("Click to Start Partitioning"))) << hint.GetText();
    EXPECT_TRUE(hint.GetText().EndsWith(wxS("Isle"))) << hint.GetText();
    EXPECT_EQ(view->GetViewContext().CursorId, 0);
    // Inside the outline, away from it: nothing to partition is named.
    view->GetTools().Partition().PartitionToolHover(PointF(300, 220));
    EXPECT_NE(hint.GetMode(), int(HINT_START_PARTITIONING));
    EXPECT_EQ(view->GetViewContext().CursorId, 0);
}

}  // namespace
