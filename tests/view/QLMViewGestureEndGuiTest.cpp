// Gestures cut short: a transform drag or an arrow-nudge series that ends
// some other way than by its own release (the capture or the focus lost, a
// tool change, the button let go outside the window, Undo, the map closing)
// is still recorded as exactly one step, and nothing is left open.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "items/landmass/LandmassItem.h"
#include "view/AtlavantDocWx.h"

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Flush;

namespace {

// A map of 600 x 400 at the canvas corner, zoom 1, with one landmass over
// (100, 100)-(200, 200), selected as a whole, and the Transform tool.
class GestureEndTest : public qlmtest::MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        view = m_frame->NewMap(wxSize(600, 400));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
        doc->ResetUndo(20);
        doc->SetModified(false);
        Flush();
        CViewContext context(Context());
        const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
        land->SetSelected(true, PointF(far, far), context);
        Context().ToolId = TOOL_TRANSFORM;
        Context().ToolKind = 0;
        start = Bounds();
        m_frame->ClearEvents();
    }

    CViewContext& Context() { return view->GetViewContext(); }
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }
    RectF Bounds() const
    {
        RectF bounds;
        land->GetPath()->GetBounds(&bounds);
        return bounds;
    }

    static wxMouseEvent Mouse(wxEventType type, const PointF& p, bool left)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(int(p.X), int(p.Y)));
        event.SetLeftDown(left);
        return event;
    }
    // A press inside the landmass and two moves with the button down: the
    // landmass follows by (+40, +20), and nothing is recorded yet.
    void DragPartWay()
    {
        wxMouseEvent press = Mouse(wxEVT_LEFT_DOWN, PointF(150, 150), true);
        view->OnLButtonDown(press);
        for (const PointF& p : {PointF(170, 160), PointF(190, 170)}) {
            wxMouseEvent move = Mouse(wxEVT_MOTION, p, true);
            view->OnMouseMove(move);
        }
        ASSERT_FLOAT_EQ(Bounds().X, start.X + 40);
        ASSERT_EQ(Steps(), 0);
    }
    static wxKeyEvent Key(wxEventType type, int code)
    {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        return event;
    }
    // Three nudges to the right, the arrow still held.
    void NudgePartWay()
    {
        m_frame->advanced.SetArrowMoveSpeed(5);
        for (int i = 0; i < 3; ++i) {
            wxKeyEvent down = Key(wxEVT_KEY_DOWN, WXK_RIGHT);
            view->OnKeyDown(down);
        }
        ASSERT_FLOAT_EQ(Bounds().X, start.X + 15);
        ASSERT_EQ(Steps(), 0);
    }

    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CLandmassItem* land = nullptr;
    RectF start;
};

// The ways a gesture is cut short.
enum class Cut { CaptureLost, FocusLost, ToolChanged, ButtonUpUnheard, Undo, Redo };

struct Ending {
    Cut cut;
    const char* name;
};

void PrintTo(const Ending& ending, std::ostream* out)
{
    *out << ending.name;
}

const Ending kEndings[] = {
    {Cut::CaptureLost, "CaptureLost"},         {Cut::FocusLost, "FocusLost"},
    {Cut::ToolChanged, "ToolChanged"},         {Cut::ButtonUpUnheard, "ButtonUpUnheard"},
    {Cut::Undo, "Undo"},                       {Cut::Redo, "Redo"},
};
// A nudge series involves no button.
const Ending kKeyEndings[] = {
    {Cut::CaptureLost, "CaptureLost"}, {Cut::FocusLost, "FocusLost"}, {Cut::ToolChanged, "ToolChanged"},
    {Cut::Undo, "Undo"},               {Cut::Redo, "Redo"},
};

class GestureCutTest : public GestureEndTest, public ::testing::WithParamInterface<Ending> {
protected:
    void CutShort()
    {
        switch (GetParam().cut) {
        case Cut::CaptureLost:
            view->OnMouseCaptureLost();
            break;
        case Cut::FocusLost:
            view->OnCanvasFocusLost();
            break;
        case Cut::ToolChanged:
            view->FinishDrawing(TOOL_SELECT, 0, true, true, false);
            break;
        case Cut::ButtonUpUnheard: {
            // A hover with no button down: the release happened elsewhere.
            wxMouseEvent hover(wxEVT_MOTION);
            hover.SetPosition(wxPoint(300, 300));
            view->OnMouseMove(hover);
            break;
        }
        case Cut::Undo:
        case Cut::Redo:
            // The gesture ends; the command itself takes no step.
            EXPECT_FALSE(view->StepHistory(GetParam().cut == Cut::Undo));
            break;
        }
    }
};

TEST_P(GestureCutTest, ADragCutShortIsOneStepThatUndoAndRedoTakeBackAndForth)
{
    DragPartWay();
    CutShort();
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move Landmass"));
    EXPECT_FALSE(Context().LeftDown);
    EXPECT_FALSE(Context().Moving);
    EXPECT_FALSE(view->IsGestureLeftOpen());
    const RectF moved = Bounds();
    EXPECT_FLOAT_EQ(moved.X, start.X + 40);
    EXPECT_FLOAT_EQ(moved.Y, start.Y + 20);

    // A release heard afterwards records nothing more.
    wxMouseEvent late = Mouse(wxEVT_LEFT_UP, PointF(220, 220), false);
    view->OnLButtonUp(late);
    EXPECT_EQ(Steps(), 1);

    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_FLOAT_EQ(Bounds().X, start.X);
    EXPECT_FLOAT_EQ(Bounds().Y, start.Y);
    ASSERT_TRUE(view->StepHistory(false));
    EXPECT_FLOAT_EQ(Bounds().X, moved.X);
    EXPECT_FLOAT_EQ(Bounds().Y, moved.Y);
}

class NudgeCutTest : public GestureCutTest {};

TEST_P(NudgeCutTest, ANudgeSeriesCutShortIsOneStep)
{
    NudgePartWay();
    CutShort();
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith("Undo Move")) << doc->GetUndoMenuLabel();
    EXPECT_FALSE(Context().Moving);
    EXPECT_FALSE(view->IsGestureLeftOpen());
    // The arrow's key-up, heard at last, adds nothing.
    wxKeyEvent up = Key(wxEVT_KEY_UP, WXK_RIGHT);
    view->OnKeyUp(up);
    EXPECT_EQ(Steps(), 1);
    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_FLOAT_EQ(Bounds().X, start.X);
}

std::string NameOf(const ::testing::TestParamInfo<Ending>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Endings, GestureCutTest, ::testing::ValuesIn(kEndings), NameOf);
INSTANTIATE_TEST_SUITE_P(Endings, NudgeCutTest, ::testing::ValuesIn(kKeyEndings), NameOf);

TEST_F(GestureEndTest, ClosingTheMapMidDragRecordsTheDragBeforeTheQuestion)
{
    DragPartWay();
    auto* document = dynamic_cast<CAtlavantDocWx*>(view->GetDocument());
    ASSERT_NE(document, nullptr);
    // The question whether to save is not asked here: the step alone is
    // looked at, right before it would be.
    document->GetMap().SetModified(false);
    qlmtest::DialogAnswerHook answer(wxID_CANCEL);
    EXPECT_FALSE(document->OnSaveModified());
    EXPECT_EQ(answer.Answered().size(), 1u);
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(Context().LeftDown);
}

namespace {

// Records the toolkit's failed assertions (the test program has them off)
// while it lives.
class AssertRecorder {
public:
    AssertRecorder() : m_previous(wxSetAssertHandler(&AssertRecorder::Record)) { s_messages.clear(); }
    ~AssertRecorder() { wxSetAssertHandler(m_previous); }
    static const std::vector<std::string>& Messages() { return s_messages; }

private:
    static void Record(const wxString&, int, const wxString&, const wxString& cond, const wxString& message)
    {
        s_messages.push_back((cond + wxS(": ") + message).utf8_string());
    }
    static inline std::vector<std::string> s_messages;
    wxAssertHandler_t m_previous;
};

// Closing the map mid-drag: its button still held, or its state lost with
// no release handled (the capture is kept all the same).
class CloseMidDragTest : public GestureEndTest, public ::testing::WithParamInterface<bool> {};

}  // namespace

TEST_P(CloseMidDragTest, ClosingTheMapGivesTheMouseBack)
{
    DragPartWay();
    ASSERT_NE(wxWindow::GetCapture(), nullptr);
    if (GetParam())
        Context().LeftDown = false;
    AssertRecorder asserts;
    m_frame->CloseAllMaps();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_TRUE(AssertRecorder::Messages().empty()) << AssertRecorder::Messages().front();
}

INSTANTIATE_TEST_SUITE_P(ButtonState, CloseMidDragTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "StateLost" : "Held");
                         });

TEST_F(GestureEndTest, AGestureLeftWithoutItsButtonIsSeenAsOpen)
{
    EXPECT_FALSE(view->IsGestureLeftOpen());
    DragPartWay();
    // Under way with its button held: not left open.
    EXPECT_FALSE(view->IsGestureLeftOpen());
    // The button state gone with no release handled: left open.
    Context().LeftDown = false;
    EXPECT_TRUE(view->IsGestureLeftOpen());
    view->EndGesture();
    EXPECT_FALSE(view->IsGestureLeftOpen());
}

}  // namespace
