// The map view's zoom and ruler commands, the wheel, the keyboard, label
// typing and the navigation routines (middle button, mini map, layers
// node).
#include "view/QLMView.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/ViewTools.h"
#include "items/road/RoadProperties.h"
#include "items/road/SearouteProperties.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/light/LightSourceItem.h"
#include "items/road/RailroadProperties.h"
#include "ui/ZoomToDlg.h"
#include "ui/wxComboSlider.h"
#include "document/MapRuler.h"
#include "view/MapWindow.h"
#include "view/ViewCommandIds.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/menu.h>
#include <wx/uiaction.h>

#include <functional>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "view/MapFrameTest.h"
#include "view/ViewZoom.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Flush;
using qlmtest::Settle;

namespace {

// ---- headless parts: the step table, the visible centre, the nudge step --------------------------

TEST(ZoomSteps, TableStepsUpAndDownFromStepsAndBetweenThem)
{
    // Four fixed indices pin the table at both ends of its tested span and in the middle. A step
    // inserted or dropped before one of them shifts it to another value and fails here.
    EXPECT_EQ(CViewZoom::kZoomSteps[0], 0.05);
    EXPECT_EQ(CViewZoom::kZoomSteps[12], 1.0);
    EXPECT_EQ(CViewZoom::kZoomSteps[17], 2.0);
    EXPECT_EQ(CViewZoom::kZoomSteps[53], 20.0);
    // The steps must rise strictly. Two equal neighbours would give a zoom command that changes
    // nothing.
    for (int i = 1; i < CViewZoom::kZoomStepCount; ++i)
        EXPECT_LT(CViewZoom::kZoomSteps[i - 1], CViewZoom::kZoomSteps[i]) << i;
    struct Case {
        double from, in, out;
    };
    // 0.7 lies between the steps 0.67 and 0.75, so each direction takes the nearer neighbour on
    // its side. The ends hold: 20 goes no higher and 0.05 no lower. Outside the table the two
    // sides differ: 0.03 is brought up to 0.05 even when zooming out, while 25 stays 25 both ways.
    const Case cases[] = {
        {0.7, 0.75, 0.67}, {1.0, 1.1, 0.9},   {20.0, 20.0, 19.5}, {0.05, 0.1, 0.05}, {1.3, 1.5, 1.25},
        {0.03, 0.05, 0.05}, {25.0, 25.0, 25.0}, {0.3, 0.33, 0.25}, {2.0, 2.5, 1.75}, {2.2, 2.5, 2.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CViewZoom::NextZoomStep(c.from, true), c.in) << c.from;
        EXPECT_EQ(CViewZoom::NextZoomStep(c.from, false), c.out) << c.from;
    }
}

TEST(ZoomSteps, VisibleCentreHalvesTheTruncatedClientBeforeAddingTheScroll)
{
    // The exact middle would be (400 + 200) / 0.5 = 1200 across and (300 + 100) / 0.5 = 800 down.
    // The expected centre is one map unit less on both axes, so code that recentres has to use
    // this helper and not its own midpoint.
    const PointF c = CViewZoom::VisibleCenterOf(wxSize(800, 600), wxPoint(0, 0), wxPoint(200, 100), 0.5);
    EXPECT_FLOAT_EQ(c.X, 1199);
    EXPECT_FLOAT_EQ(c.Y, 799);
}

TEST(ArrowNudge, StepBySpeedAndShift)
{
    struct Case {
        int speed;
        bool shift;
        int step;
    };
    // A speed below 1 counts as 1. Shift adds 10 or doubles the speed, whichever gives more: 5
    // becomes 15 and 9 becomes 19, both rules give 20 at speed 10, and 20 becomes 40.
    const Case cases[] = {{1, false, 1}, {5, false, 5}, {5, true, 15},  {9, true, 19},
                          {10, false, 10}, {10, true, 20}, {0, false, 1}, {0, true, 11},
                          {20, false, 20}, {20, true, 40}, {100, true, 200}};
    for (const Case& c : cases)
        EXPECT_EQ(CQLMView::GetArrowStep(c.speed, c.shift), c.step) << c.speed << " " << c.shift;
}

// ---- the view in a frame -------------------------------------------------------------------------

class ZoomKeysTest : public qlmtest::MapFrameTest {
protected:
    void ClearEvents()
    {
        // Flushing first lets events still queued from earlier steps reach the record before it is
        // emptied; otherwise they would turn up in the next count.
        Flush();
        m_frame->ClearEvents();
    }
    // Gives the test a new map of a known size in a window of a known client size. It may be
    // called more than once in a test; view, doc and canvas then point to the newest map.
    void Open(const wxSize& map, const wxSize& client = wxSize(800, 600))
    {
        // Set before the map is made, so that the scroll positions expected below hold from the
        // first layout on.
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        view = m_frame->NewMap(map);
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        canvas = view->GetCanvas();
        canvas->SetClientSize(client);
        // The layout has to settle and the queued events have to arrive before the record is
        // cleared, so that a test counts only what it causes itself.
        Settle();
        Flush();
        m_frame->ClearEvents();
    }

    // A reference to the view's live context: what a test writes here is what the view's handlers
    // read next.
    CViewContext& Context() { return view->GetViewContext(); }
    // Switches the tool by writing the context directly, so no tool event is posted and event
    // counts stay untouched. The kind is 1 for ids from TOOL_LANDMASS up to, but not including,
    // TOOL_NONE, and 0 for the rest.
    void UseTool(int tool)
    {
        Context().ToolId = tool;
        Context().ToolKind = tool >= TOOL_LANDMASS && tool < TOOL_NONE ? 1 : 0;
    }
    CToolSettings* Settings(int tool) { return m_frame->GetToolSettings(tool); }
    wxPoint Scroll() const { return view->GetScrollPosition(); }
    // Sets the zoom through a zoom tool record, with the other settings at their defaults. It
    // takes the same way into the view as a zoom typed in the tool's bar, and so keeps the visible
    // centre.
    void SetZoom(double zoom)
    {
        CZoomToolSettings settings;
        settings.Zoom = zoom;
        view->Commands().Zoom().SetZoomToolSettings(settings);
    }

    // Fills in a key event by hand. The helpers below pass it straight to the view's handler, so
    // neither the keyboard focus nor the window system has a part in these tests.
    static wxKeyEvent Key(wxEventType type, int code, int character, bool shift = false, bool control = false)
    {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        event.m_uniChar = wxChar(character);
        event.SetShiftDown(shift);
        event.SetControlDown(control);
        return event;
    }
    // A key-down; true when the view passed it on.
    bool KeyDown(int code, int character, bool shift = false, bool control = false)
    {
        wxKeyEvent event = Key(wxEVT_KEY_DOWN, code, character, shift, control);
        view->OnKeyDown(event);
        return event.GetSkipped();
    }
    // As with KeyDown, false means that the view took the key and true that it called Skip to pass
    // it on.
    bool KeyUp(int code, int character = 0)
    {
        wxKeyEvent event = Key(wxEVT_KEY_UP, code, character);
        view->OnKeyUp(event);
        return event.GetSkipped();
    }
    bool Char(int character, int code = 0)
    {
        // Without a code the character serves as both, so Char(WXK_ESCAPE) sends Escape in the key
        // code and in the character.
        wxKeyEvent event = Key(wxEVT_CHAR, code ? code : character, character);
        view->OnChar(event);
        return event.GetSkipped();
    }
    // One notch of the wheel is a rotation of 120, the delta set here; the sign gives the
    // direction. The position counts for the zoom, which keeps the map point under the pointer in
    // place.
    void Wheel(int rotation, bool control, bool shift, bool alt, const wxPoint& at = wxPoint(100, 100))
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
        event.SetPosition(at);
        event.SetControlDown(control);
        event.SetShiftDown(shift);
        event.SetAltDown(alt);
        view->OnMouseWheel(event);
    }
    // Collects the events of one type since the record was last cleared. It does not clear the
    // record, so a second call counts the earlier events again unless ClearEvents comes between.
    // The result holds copies, which outlive a later clearing.
    std::vector<qlmtest::CTestMainFrame::Event> EventsOf(wxEventType type)
    {
        Flush();
        std::vector<qlmtest::CTestMainFrame::Event> found;
        for (const auto& e : m_frame->GetEvents())
            if (e.type == type)
                found.push_back(e);
        return found;
    }
    void SelectWhole(CLandmassItem* land)
    {
        // Works on a copy of the context, so that the infinite cursor point, which lies nowhere on
        // the map, does not stay behind in the view.
        CViewContext context(Context());
        const auto inf = std::numeric_limits<Gdiplus::REAL>::infinity();
        context.CursorPoint = PointF(-inf, -inf);
        land->SetSelected(true, context.CursorPoint, context);
    }

    // All three are null until Open has run. They only refer to the map it opened; the fixture
    // does not delete them.
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CMapWindow* canvas = nullptr;
};

// ---- zoom ------------------------------------------------------------------------------------------

TEST_F(ZoomKeysTest, ZoomAboutPointRoundsToThousandthsAndRefusesNothing)
{
    Open(wxSize(600, 400));
    view->Commands().Zoom().ZoomAboutPoint(PointF(0, 0), 3.14159);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 3.142);
    // The scrollable size is truncated to whole pixels, not rounded: 400 * 3.142 = 1256.8 gives
    // 1256.
    EXPECT_EQ(canvas->GetVirtualSize(), wxSize(int(600 * 3.142), int(400 * 3.142)));
    EXPECT_EQ(EventsOf(ZoomChangedEvent).size(), 1u);
    // A zoom that rounds to 0 (or below) leaves the view alone.
    for (double bad : {0.0004, 0.0, -2.0}) {
        view->Commands().Zoom().ZoomAboutPoint(PointF(0, 0), bad);
        EXPECT_DOUBLE_EQ(view->GetZoom(), 3.142) << bad;
    }
}

TEST_F(ZoomKeysTest, ZoomToBoxFitsTheLongerSideAndCentresOnTheBox)
{
    Open(wxSize(300, 200));
    ASSERT_EQ(canvas->GetClientSize(), wxSize(800, 600));
    struct Case {
        PointF press, point;
        double zoom;
        PointF centre;
    };
    // The client area is 800 x 600. A box of 400 x 100 is fitted by its width, 800 / 400 = 2; one
    // of 30 x 300 by its height, 600 / 300 = 2, whichever corner was pressed first. For 5 x 25 the
    // fit would be 600 / 25 = 24, held at 20, and the centre (2.5, 12.5) is cut to whole units.
    const Case cases[] = {
        {PointF(50, 50), PointF(450, 150), 2.0, PointF(250, 100)},
        {PointF(0, 0), PointF(30, 300), 2.0, PointF(15, 150)},
        {PointF(30, 300), PointF(0, 0), 2.0, PointF(15, 150)},
        // A tall box is capped at 20 too.
        {PointF(0, 0), PointF(5, 25), 20.0, PointF(2, 12)},
    };
    for (const Case& c : cases) {
        // Every case starts from the same zoom, so that the result depends on the box alone.
        SetZoom(1.0);
        // ZoomToBox gets only the release corner; the corner where the drag began is read from the
        // context.
        Context().DownPoint = c.press;
        const PointF centre = view->Commands().Zoom().ZoomToBox(c.point);
        EXPECT_DOUBLE_EQ(view->GetZoom(), c.zoom) << c.point.X;
        EXPECT_FLOAT_EQ(centre.X, c.centre.X);
        EXPECT_FLOAT_EQ(centre.Y, c.centre.Y);
    }
    // A short drag raises to the next quarter below 1, the next half above.
    SetZoom(0.6);
    Context().DownPoint = PointF(10, 10);
    view->Commands().Zoom().ZoomToBox(PointF(15, 15));
    EXPECT_DOUBLE_EQ(view->GetZoom(), 0.75);
    // A zoom of exactly 1 already moves in halves, and it goes on to the next half instead of
    // staying: 1.0 becomes 1.5.
    SetZoom(1.0);
    view->Commands().Zoom().ZoomToBox(PointF(15, 15));
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.5);
}

TEST_F(ZoomKeysTest, AZoomToolReleaseAfterAShortBoxLandsOnTheNextQuarter)
{
    Open(wxSize(300, 200));
    // The zoom tool's drag marked a box 10 x 5; its release zooms in.
    SetZoom(0.3);
    Context().ToolId = TOOL_ZOOM;
    Context().DownPoint = PointF(100, 100);
    // This flag makes StepZoom treat the release as the end of a box. The drag is too short to
    // fit, so 0.3 rises to the quarter 0.5; the step table would have given 0.33.
    view->GetZoomSettings().SetBoxZoom(true);
    view->Commands().Zoom().StepZoom(PointF(110, 105), true);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 0.5);
    // The release has to use up the flag. If it stayed set, the next plain click would be taken
    // for a box again and give 0.75 in place of the table's 0.67.
    EXPECT_FALSE(view->GetZoomSettings().GetBoxZoom());
    // The next click without a box steps through the table.
    view->Commands().Zoom().StepZoom(PointF(110, 105), true);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 0.67);
}

TEST_F(ZoomKeysTest, ZoomBoxInAWindowWithoutRoomKeepsTheZoom)
{
    Open(wxSize(300, 200));
    // With no client area the fit would come out as 0 / 400 = 0, which is no usable zoom; the view
    // has to keep the one it has.
    canvas->SetClientSize(0, 0);
    Settle();
    // A window manager may refuse to shrink the window to nothing. The case cannot be tried then,
    // so the test is skipped and does not fail.
    if (canvas->GetClientSize() != wxSize(0, 0))
        GTEST_SKIP() << "the window manager kept a client area";
    SetZoom(1.5);
    Context().DownPoint = PointF(0, 0);
    view->Commands().Zoom().ZoomToBox(PointF(400, 100));
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.5);
}

TEST_F(ZoomKeysTest, ZoomInAndOutStepAboutTheVisibleCentre)
{
    Open(wxSize(2000, 1500));
    wxCommandEvent command;
    view->Commands().Zoom().OnZoomIn(command);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.1);
    // The zooming state lasts only while the command runs; the view must not be left in it
    // afterwards.
    EXPECT_FALSE(view->IsZooming());
    // StepZoom and the command each tell the frame.
    EXPECT_EQ(EventsOf(ZoomChangedEvent).size(), 2u);
    // Two steps down from 1.1 pass through 1.0 and end at 0.9.
    view->Commands().Zoom().OnZoomOut(command);
    view->Commands().Zoom().OnZoomOut(command);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 0.9);
    // At the top of the table the command leaves the zoom as it is.
    SetZoom(20.0);
    view->Commands().Zoom().OnZoomIn(command);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 20.0);
}

// With scroll bars that take room from the canvas and with bars that float
// over it: the whole map shows, no scroll bar stays, and the tighter side
// is filled but for the margin.
TEST_F(ZoomKeysTest, FitToScreenShowsTheWholeMapWithNoScrollBarLeft)
{
    const char* const kinds[] = {"0", "1"};  // GTK_OVERLAY_SCROLLING
    for (const char* overlay : kinds) {
        SCOPED_TRACE(overlay);
        // Set before Open, so that the new map's window is made under this setting. The last
        // argument replaces a value already in the environment.
        setenv("GTK_OVERLAY_SCROLLING", overlay, 1);
        // The width is the tighter side here: 802 / 1600 is about 0.50 against 602 / 1000 = 0.60
        // for the height. A fit by the height would leave the map wider than the window.
        Open(wxSize(1600, 1000), wxSize(802, 602));
        SetZoom(1.0);
        Settle();
        // Checks that the map really overflows the window before the fit; without this the test
        // could pass with nothing to do.
        ASSERT_GT(canvas->GetVirtualSize().x, canvas->GetClientSize().x);
        ClearEvents();
        wxCommandEvent command;
        view->Commands().Zoom().OnFitToScreen(command);
        Settle();
        const wxSize shown = canvas->GetClientSize();
        const wxSize map = canvas->GetVirtualSize();
        EXPECT_LE(map.x, shown.x);
        EXPECT_LE(map.y, shown.y);
        // The smaller of the two gaps belongs to the tighter side, so this bounds the unused
        // margin at 3 pixels. The other side may have any amount of room left.
        EXPECT_LE(std::min(shown.x - map.x, shown.y - map.y), 3) << map.x << " x " << map.y;
        EXPECT_EQ(Scroll(), wxPoint(0, 0));
        EXPECT_EQ(EventsOf(ZoomChangedEvent).size(), 1u);
        // Again: nothing moves.
        const double zoom = view->GetZoom();
        // The first fit started from a map larger than the window, this one starts from a map that
        // already fits. Both have to arrive at the same zoom, or repeated fits would make the map
        // creep.
        view->Commands().Zoom().OnFitToScreen(command);
        Settle();
        EXPECT_DOUBLE_EQ(view->GetZoom(), zoom);
    }
    // The environment outlasts this test, so the loop's last value must not carry over to the
    // tests that run after it.
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
}

TEST_F(ZoomKeysTest, ActualPixelsRecentresOnTheVisibleCentre)
{
    Open(wxSize(3000, 2000));
    SetZoom(0.5);
    Settle();
    canvas->DoScroll(200, 100);
    // Has to be read before the command, which changes both the zoom and the scroll position that
    // the centre is worked out from.
    const PointF centre = view->Commands().Zoom().GetVisibleCenter();
    wxCommandEvent command;
    view->Commands().Zoom().OnActualPixels(command);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    const wxSize client = canvas->GetClientSize();
    // At zoom 1 a map unit is one pixel, so the scroll position is the old centre less half the
    // client area. A centre of (1199, 799) in a client of 800 x 600 would give (799, 499).
    EXPECT_EQ(Scroll(), wxPoint(int(centre.X) - client.x / 2, int(centre.Y) - client.y / 2));
}

TEST_F(ZoomKeysTest, ZoomToAppliesTheDialogsPercentageAndCancelChangesNothing)
{
    Open(wxSize(3000, 2000));
    const wxPoint before = Scroll();
    wxCommandEvent command;
    {
        // The hook has to be in place before the command, since the command shows a modal dialog
        // and returns only when that is answered. The braces end this hook before the next one is
        // set.
        qlmtest::UserHook hook(wxID_CANCEL, [](wxDialog* dialog) {
            auto* zoom = dynamic_cast<CZoomToDlg*>(dialog);
            ASSERT_NE(zoom, nullptr);
            // A value is typed before cancelling, so the test fails if the entry is applied
            // without an OK.
            zoom->GetEntry()->SetValue("250");
        });
        view->Commands().Zoom().OnZoomTo(command);
        ASSERT_EQ(hook.Answered().size(), 1u);
        EXPECT_EQ(hook.Answered()[0], wxString("Zoom To"));
    }
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    EXPECT_EQ(Scroll(), before);
    {
        qlmtest::UserHook hook(wxID_OK, [](wxDialog* dialog) {
            auto* zoom = dynamic_cast<CZoomToDlg*>(dialog);
            ASSERT_NE(zoom, nullptr);
            // The dialog opens with the view's zoom as a percentage with two decimals. 100.00%
            // also shows that the 250 typed into the cancelled dialog was not kept.
            EXPECT_EQ(zoom->GetEntry()->GetValue(), wxString("100.00%"));
            zoom->GetEntry()->SetValue("250");
            qlmtest::PressButton(dialog, ID_ZOOM_TO_OK);
        });
        view->Commands().Zoom().OnZoomTo(command);
    }
    EXPECT_DOUBLE_EQ(view->GetZoom(), 2.5);
    // 250 percent of 3000 x 2000.
    EXPECT_EQ(canvas->GetVirtualSize(), wxSize(7500, 5000));
    EXPECT_FALSE(EventsOf(ZoomChangedEvent).empty());
}

TEST_F(ZoomKeysTest, ZoomDialogKeepsItsRange)
{
    CZoomToDlg dialog(0, nullptr, ID_ZOOM_TO_DLG, "Zoom To", wxDefaultPosition, wxSize(400, 300),
                      wxDEFAULT_DIALOG_STYLE);
    struct Case {
        const char* typed;
        float result;
        const char* shown;
    };
    // The result is held within 5 to 2000 percent, and text that is no number gives the lower
    // bound. A corrected value is written back with two decimals, while an entry in range stays as
    // typed, so 150 is not turned into 150.00%.
    const Case cases[] = {{"3", 5, "5.00%"}, {"2500", 2000, "2000.00%"}, {"abc", 5, "5.00%"}, {"150", 150, "150"}};
    for (const Case& c : cases) {
        // Puts the dialog back to a value that none of the cases expects, so that a result left
        // over from the case before cannot pass for the new one.
        dialog.SetZoom(100);
        dialog.GetEntry()->SetValue(c.typed);
        EXPECT_EQ(qlmtest::PressButton(&dialog, ID_ZOOM_TO_OK), wxID_OK);
        EXPECT_FLOAT_EQ(dialog.GetZoom(), c.result) << c.typed;
        EXPECT_EQ(dialog.GetEntry()->GetValue(), wxString(c.shown)) << c.typed;
    }
    // Only two decimals survive the OK: 33.333 comes back as 33.33.
    dialog.SetZoom(33.333f);
    qlmtest::PressButton(&dialog, ID_ZOOM_TO_OK);
    EXPECT_FLOAT_EQ(dialog.GetZoom(), 33.33f);
    // The preset button sets the entry and the zoom together; no OK is needed before the dialog
    // reports 200.
    qlmtest::PressButton(&dialog, ID_ZOOM_TO_200);
    EXPECT_EQ(dialog.GetEntry()->GetValue(), wxString("200.00%"));
    EXPECT_FLOAT_EQ(dialog.GetZoom(), 200);
}

TEST_F(ZoomKeysTest, RulerToggleGrowsTheVirtualSizeAndChecksTheMenu)
{
    Open(wxSize(3000, 2000));
    const wxSize plain = canvas->GetVirtualSize();
    // The starting state is read and not assumed, so the test holds whether the rulers begin shown
    // or hidden.
    const bool shown = view->GetRuler()->IsShown();
    wxCommandEvent command;
    view->Commands().Zoom().OnToggleRuler(command);
    EXPECT_NE(view->GetRuler()->IsShown(), shown);
    EXPECT_NE(canvas->GetVirtualSize(), plain);
    // The menu's check mark is asked for through the update handler, which has to report the state
    // after the toggle.
    wxUpdateUIEvent update(ID_RULER);
    view->Commands().Zoom().OnUpdateRuler(update);
    EXPECT_EQ(update.GetChecked(), !shown);
    view->Commands().Zoom().OnToggleRuler(command);
    EXPECT_EQ(canvas->GetVirtualSize(), plain);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
}

TEST_F(ZoomKeysTest, ControlWithKeypadZeroAndOneFitAndRestoreTheZoom)
{
    Open(wxSize(3000, 2000));
    canvas->DoScroll(500, 300);
    // False means that the view took the key. The fit of a 3000 wide map in an 800 wide window is
    // about 0.27, well below the 0.5 tested, and the scrollable width shrinks with it.
    EXPECT_FALSE(KeyDown(WXK_NUMPAD0, 0, false, true));
    EXPECT_LT(view->GetZoom(), 0.5);
    EXPECT_LT(canvas->GetVirtualSize().x, 1500);
    EXPECT_FALSE(KeyDown(WXK_NUMPAD1, 0, false, true));
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    EXPECT_EQ(canvas->GetVirtualSize(), wxSize(3000, 2000));
    // Without Control both are swallowed.
    EXPECT_FALSE(KeyDown(WXK_NUMPAD0, 0));
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
}

// A zoom typed in the Zoom Tool's bar reaches the view as the tool's record:
// the part in view stays in the middle of the window (the scroll position
// kept in pixels showed the map's top left).
TEST_F(ZoomKeysTest, AZoomFromTheToolsBarKeepsThePartInView)
{
    Open(wxSize(3000, 2000));
    canvas->DoScroll(1200, 800);
    Flush();
    // Each zoom starts from the one before, so the steps go up, down past 1 and up again, and an
    // error in the centre would show in both directions.
    for (double zoom : {2.0, 0.75, 1.5}) {
        SCOPED_TRACE(zoom);
        const PointF before = view->Commands().Zoom().GetVisibleCenter();
        SetZoom(zoom);
        EXPECT_DOUBLE_EQ(view->GetZoom(), zoom);
        // Within the whole pixels the scroll position is kept in.
        const PointF after = view->Commands().Zoom().GetVisibleCenter();
        // A scroll position in whole pixels is worth 1 / zoom map units, so the allowance grows as
        // the map shrinks: 2 units at zoom 2, about 3.7 at 0.75.
        EXPECT_NEAR(after.X, before.X, 1 + 2 / zoom);
        EXPECT_NEAR(after.Y, before.Y, 1 + 2 / zoom);
    }
}

// ---- the wheel ---------------------------------------------------------------------------------------

// The map point under the pointer stays under it (it went to the middle of
// the window, far from the pointer).
TEST_F(ZoomKeysTest, ControlWheelStepsTheZoomAboutThePointer)
{
    Open(wxSize(3000, 2000));
    Wheel(120, true, false, false, wxPoint(400, 300));
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.1);
    EXPECT_EQ(canvas->GetVirtualSize(), wxSize(3300, 2200));
    // The map point at x = 400 moves to pixel 440 at zoom 1.1, so the view has to scroll by about
    // 40 to keep it under the pointer.
    EXPECT_GT(Scroll().x, 0);
    const wxPoint pointers[] = {{400, 300}, {100, 100}, {700, 520}, {650, 80}};
    // Two notches up and one down leave the zoom one step higher for each pointer position: 1.1
    // ends at 1.25, then 1.5, 1.75 and 2. The point is thus checked at several zooms and in both
    // directions.
    for (const wxPoint& at : pointers)
        for (int rotation : {120, 120, -120}) {
            SCOPED_TRACE(testing::Message() << at.x << ", " << at.y << " turned " << rotation);
            const PointF before = view->DeviceToMap(PointF(Gdiplus::REAL(at.x), Gdiplus::REAL(at.y)));
            Wheel(rotation, true, false, false, at);
            const PointF after = view->DeviceToMap(PointF(Gdiplus::REAL(at.x), Gdiplus::REAL(at.y)));
            // The allowance is one screen pixel, expressed in map units at the new zoom.
            EXPECT_NEAR(after.X, before.X, 1 / view->GetZoom());
            EXPECT_NEAR(after.Y, before.Y, 1 / view->GetZoom());
        }
    // The loop above leaves the zoom at another step, so it is put back to 1.1 for one notch down
    // to reach 1.0.
    SetZoom(1.1);
    Wheel(-120, true, false, false);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    // A zero rotation does not zoom but still tells the frame.
    ClearEvents();
    Wheel(0, true, false, false);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    EXPECT_EQ(EventsOf(ZoomChangedEvent).size(), 1u);
}

TEST_F(ZoomKeysTest, ShiftWheelStepsAFixedShapeSize)
{
    Open(wxSize(600, 400));
    UseTool(TOOL_SHAPE);
    CToolSettings* shape = Settings(TOOL_SHAPE);
    shape->FixedSize = true;
    shape->FixedWidth = 50;
    shape->FixedHeight = 30;
    // One notch down with Shift takes 10 off both sides, 50 x 30 to 40 x 20, and posts a single
    // event for the two changes.
    Wheel(-120, false, true, false);
    EXPECT_EQ(shape->FixedWidth, 40);
    EXPECT_EQ(shape->FixedHeight, 20);
    const auto events = EventsOf(ToolChangedEvent);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, TOOL_SHAPE);
    EXPECT_EQ(events[0].extra, 1);
    EXPECT_EQ(events[0].text, wxString("1"));
    // Without a fixed size the variant of the drawing steps instead.
    shape->FixedSize = false;
    // The event of the first turn is still in the record and would spoil the check for none below.
    ClearEvents();
    Wheel(120, false, true, false);
    EXPECT_EQ(shape->FixedWidth, 40);
    EXPECT_TRUE(EventsOf(ToolChangedEvent).empty());
}

TEST_F(ZoomKeysTest, WheelStepsTheFeatureScaleWithinItsRange)
{
    Open(wxSize(600, 400));
    UseTool(TOOL_FEATURE);
    auto* tool = dynamic_cast<CFeatureToolSettings*>(Settings(TOOL_FEATURE));
    ASSERT_NE(tool, nullptr);
    // The placement decides whether the wheel may change the scale: it does while scattering, and
    // does not along a path.
    tool->Placement = CFeatureToolSettings::kScatter;
    auto* props = dynamic_cast<CFeatureProperties*>(view->GetDefaultProperties(int(ItemType::Feature)));
    ASSERT_NE(props, nullptr);
    props->SetScale(8.0);
    // 8 is the upper end of the range. A turn that cannot change the scale posts no event either,
    // so the frame hears only of real changes.
    Wheel(120, false, true, false);
    EXPECT_DOUBLE_EQ(props->GetScale(), 8.0);
    EXPECT_TRUE(EventsOf(ToolChangedEvent).empty());
    Wheel(-120, false, true, false);
    EXPECT_DOUBLE_EQ(props->GetScale(), 7.6);
    EXPECT_EQ(EventsOf(ToolChangedEvent).size(), 1u);
    // Along a path the scale stays.
    tool->Placement = CFeatureToolSettings::kAlongPath;
    Wheel(-120, false, true, false);
    EXPECT_DOUBLE_EQ(props->GetScale(), 7.6);
}

TEST_F(ZoomKeysTest, WheelStepsTheLightRadiusAndWrapsItsAngle)
{
    Open(wxSize(600, 400));
    UseTool(TOOL_LIGHT_SOURCE);
    auto* props = dynamic_cast<CLightSourceProperties*>(view->GetDefaultProperties(int(ItemType::LightSource)));
    ASSERT_NE(props, nullptr);
    struct Case {
        double angle;
        int rotation;
        double want;
    };
    // Alt with the wheel turns the light by 5 degrees a notch and keeps the angle within a full
    // turn: 0 - 5 gives 355, 357 + 5 = 362 gives 2, and 3 - 5 = -2 gives 358.
    const Case angles[] = {{0, -120, 355}, {357, 120, 2}, {3, -120, 358}};
    for (const Case& c : angles) {
        props->SetRotation(c.angle);
        Wheel(c.rotation, false, false, true);
        EXPECT_DOUBLE_EQ(props->GetRotation(), c.want) << c.angle;
    }
    // 10 is the smallest radius: a notch down leaves it there and posts nothing. From 100 a notch
    // up adds 5 and tells the frame once.
    props->SetRadius(10);
    ClearEvents();
    Wheel(-120, false, true, false);
    EXPECT_DOUBLE_EQ(props->GetRadius(), 10);
    EXPECT_TRUE(EventsOf(ToolChangedEvent).empty());
    props->SetRadius(100);
    Wheel(120, false, true, false);
    EXPECT_DOUBLE_EQ(props->GetRadius(), 105);
    EXPECT_EQ(EventsOf(ToolChangedEvent).size(), 1u);
    // Shift with Alt does nothing.
    Wheel(120, false, true, true);
    EXPECT_DOUBLE_EQ(props->GetRadius(), 105);
}

// ---- keys -----------------------------------------------------------------------------------------------

TEST_F(ZoomKeysTest, ToolLettersPostTheToolUnlessShiftControlOrFullScreen)
{
    Open(wxSize(600, 400));
    // False here means that the letter was taken as a tool key. The tool change is posted as an
    // event, whose extra value is 0 for the transform tool and 1 for the feature tool.
    EXPECT_FALSE(KeyDown('T', 'T'));
    EXPECT_FALSE(KeyDown('F', 'F'));
    auto events = EventsOf(ToolChangedEvent);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].value, TOOL_TRANSFORM);
    EXPECT_EQ(events[0].extra, 0);
    EXPECT_EQ(events[1].value, TOOL_FEATURE);
    EXPECT_EQ(events[1].extra, 1);
    ClearEvents();
    // Shift, Control, a letter without a tool and full screen each have to pass the key on, so
    // that other handlers can still use it, and post no tool.
    EXPECT_TRUE(KeyDown('T', 'T', true));
    EXPECT_TRUE(KeyDown('T', 'T', false, true));
    EXPECT_TRUE(KeyDown('Q', 'Q'));
    m_frame->fullScreen = true;
    EXPECT_TRUE(KeyDown('T', 'T'));
    EXPECT_TRUE(EventsOf(ToolChangedEvent).empty());
    // Escape in full screen only leaves it; outside it is passed on.
    EXPECT_FALSE(KeyDown(WXK_ESCAPE, WXK_ESCAPE));
    EXPECT_EQ(m_frame->fullScreenLeft, 1);
    EXPECT_TRUE(KeyDown(WXK_ESCAPE, WXK_ESCAPE));
}

TEST_F(ZoomKeysTest, FractalFactorKeysStayWithinTheToolsBound)
{
    Open(wxSize(600, 400));
    CItem* river = view->GetInProgressItem(int(ItemType::River));
    ASSERT_NE(river, nullptr);
    river->GetPath()->AddLine(PointF(10, 10), PointF(80, 60));
    UseTool(TOOL_RIVER);
    // D raises the factor and A lowers it, within 1 to 6. At the upper bound D changes nothing,
    // and the tool options are not refreshed; the step from 6 to 5 refreshes them once.
    Settings(TOOL_RIVER)->FractalFactor = 6;
    KeyDown('D', 'D');
    EXPECT_EQ(Settings(TOOL_RIVER)->FractalFactor, 6);
    EXPECT_TRUE(m_frame->toolOptionsUpdates.empty());
    KeyDown('A', 'A');
    EXPECT_EQ(Settings(TOOL_RIVER)->FractalFactor, 5);
    EXPECT_EQ(m_frame->toolOptionsUpdates.size(), 1u);
    Settings(TOOL_RIVER)->FractalFactor = 1;
    KeyDown('A', 'A');
    EXPECT_EQ(Settings(TOOL_RIVER)->FractalFactor, 1);
}

TEST_F(ZoomKeysTest, ArrowsWithTheTransformToolNudgeAndOneUndoStepPutsItBack)
{
    Open(wxSize(600, 400));
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    SelectWhole(land);
    UseTool(TOOL_TRANSFORM);
    m_frame->advanced.SetArrowMoveSpeed(9);
    // The landmass's arrival is a step of its own, as adding it would be.
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, PointF(100, 100),
                          Gdiplus::SizeF(100, 100));
    const RectF start = view->GetSelectionBounds(false);
    // Kept for after the undo, when the item is looked up by its id and no longer through the land
    // pointer.
    const int id = land->GetId();
    const wxString undoBefore = doc->GetUndoMenuLabel();
    // Three key-downs without a key-up stand for a held key. Speed 9 with Shift moves 19 units a
    // press, 57 in all, and the move stays open until the key is released.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(KeyDown(WXK_RIGHT, 0, true));
    EXPECT_TRUE(Context().Moving);
    EXPECT_FLOAT_EQ(view->GetSelectionBounds(false).X, start.X + 3 * 19);
    // The release closes the move and records it. All three presses go into one step, so the
    // single undo below brings the landmass back to 100 and the menu back to its earlier label.
    EXPECT_FALSE(KeyUp(WXK_RIGHT));
    EXPECT_FALSE(Context().Moving);
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith("Undo Move")) << doc->GetUndoMenuLabel();
    doc->Undo();
    EXPECT_EQ(doc->GetUndoMenuLabel(), undoBefore);
    CItem* restored = view->FindItemById(id);
    ASSERT_NE(restored, nullptr);
    RectF bounds;
    restored->GetPath()->GetBounds(&bounds);
    EXPECT_FLOAT_EQ(bounds.X, 100);
}

TEST_F(ZoomKeysTest, ArrowsMoveASelectedMapChildAtTheSpeedSetAndItsReleaseEndsTheDrag)
{
    Open(wxSize(600, 400));
    CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
    auto& region = qlmtest::AddChild<CRegionItem>(*base, 100, 100, 40, 40);
    // Gives the region an id of its own, by which the undo step names it and FindItemById finds it
    // afterwards.
    region.SetId(900001);
    // The region's arrival is a step of its own, as adding it would be.
    doc->RecordItemUndoAction(int(ItemType::Region), UNDO_ACTION_ADD, {region.GetId()}, PointF(100, 100),
                              Gdiplus::SizeF(40, 40));
    base->SelectChild(&region, PointF(0, 0), CViewContext(Context()), false);
    UseTool(TOOL_TRANSFORM);
    m_frame->advanced.SetArrowMoveSpeed(20);
    // Speed 20 moves 20 units for the plain press and, doubled by Shift, 40 for the second: 100 +
    // 20 + 40 = 160. Both belong to the one move that the release ends.
    KeyDown(WXK_DOWN, 0);
    KeyDown(WXK_DOWN, 0, true);
    EXPECT_FLOAT_EQ(region.GetBounds(false).Y, 100 + 20 + 40);
    KeyUp(WXK_DOWN);
    EXPECT_FALSE(Context().Moving);
    EXPECT_TRUE(region.IsSelected());
    EXPECT_TRUE(doc->GetUndoMenuLabel().StartsWith("Undo Move")) << doc->GetUndoMenuLabel();
    doc->Undo();
    CItem* restored = view->FindItemById(region.GetId());
    ASSERT_NE(restored, nullptr);
    EXPECT_FLOAT_EQ(restored->GetBounds(false).Y, 100);
}

TEST_F(ZoomKeysTest, ArrowsThatMovedNothingRecordNoStep)
{
    Open(wxSize(600, 400));
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    SelectWhole(land);
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, PointF(100, 100),
                          Gdiplus::SizeF(100, 100));
    const RectF start = view->GetSelectionBounds(false);
    const wxString undoBefore = doc->GetUndoMenuLabel();
    // Two ways for an arrow to move nothing: a tool other than the transform tool, and Control
    // held down. The key-up arrives in both cases and must not record an empty step.
    UseTool(TOOL_SELECT);
    KeyDown(WXK_RIGHT, 0);
    KeyUp(WXK_RIGHT);
    UseTool(TOOL_TRANSFORM);
    KeyDown(WXK_RIGHT, 0, false, true);  // Control scrolls
    KeyUp(WXK_RIGHT);
    EXPECT_EQ(doc->GetUndoMenuLabel(), undoBefore);
    EXPECT_FLOAT_EQ(view->GetSelectionBounds(false).X, start.X);
}

TEST_F(ZoomKeysTest, ArrowsWithADrawingToolAndNoSelectionStepTheToolSize)
{
    Open(wxSize(600, 400));
    UseTool(TOOL_ROAD);
    // A newly opened map has nothing selected, so the arrow goes to the tool's size. The step
    // posts one event for the changed properties and one for the tool.
    KeyDown(WXK_RIGHT, 0);
    EXPECT_EQ(EventsOf(ItemPropertiesChangedEvent).size(), 1u);
    auto tools = EventsOf(ToolChangedEvent);
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0].value, TOOL_ROAD);
    ClearEvents();
    // Up steps nothing of a road; Down steps a river's end size.
    KeyDown(WXK_UP, 0);
    EXPECT_TRUE(EventsOf(ToolChangedEvent).empty());
    UseTool(TOOL_RIVER);
    KeyDown(WXK_DOWN, 0);
    EXPECT_EQ(EventsOf(ToolChangedEvent).size(), 1u);

    // The railroad's size steps within 6 to 40.
    UseTool(TOOL_RAILROAD);
    auto* railroad = dynamic_cast<CRailroadProperties*>(view->GetDefaultProperties(int(ItemType::Railroad)));
    ASSERT_NE(railroad, nullptr);
    KeyDown(WXK_RIGHT, 0);
    EXPECT_EQ(railroad->GetSize(), 9);
    // The size is set to each end of the range in turn, and the arrow that would leave the range
    // has to keep it there.
    railroad->SetSize(40);
    KeyDown(WXK_RIGHT, 0);
    EXPECT_EQ(railroad->GetSize(), 40);
    railroad->SetSize(6);
    KeyDown(WXK_LEFT, 0);
    EXPECT_EQ(railroad->GetSize(), 6);
}

TEST_F(ZoomKeysTest, TheArrowsStepTheRoadAndTravelRouteWidthsWithinTheirRanges)
{
    Open(wxSize(600, 400));
    auto* road = dynamic_cast<CRoadProperties*>(view->GetDefaultProperties(int(ItemType::Road)));
    auto* route = dynamic_cast<CSearouteProperties*>(view->GetDefaultProperties(int(ItemType::TravelRoute)));
    ASSERT_NE(road, nullptr);
    ASSERT_NE(route, nullptr);
    // The two property objects are reached through small functions, so that one loop can check
    // both tools; they differ only in the upper bound, 200 for the road and 20 for the travel
    // route.
    struct Case {
        int tool;
        std::function<int()> size;
        std::function<void(int)> set;
        int max;
    };
    const Case cases[] = {
        {TOOL_ROAD, [&] { return road->GetSize(); }, [&](int s) { road->SetSize(s); }, 200},
        {TOOL_TRAVEL_ROUTE, [&] { return route->GetSize(); }, [&](int s) { route->SetSize(s); }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        UseTool(c.tool);
        // One step up from 4 gives 5, and two down from there give 3, so the arrows move by 1 each
        // way. The lower bound is 1 for both.
        c.set(4);
        KeyDown(WXK_RIGHT, 0);
        EXPECT_EQ(c.size(), 5);
        KeyDown(WXK_LEFT, 0);
        KeyDown(WXK_LEFT, 0);
        EXPECT_EQ(c.size(), 3);
        c.set(1);
        KeyDown(WXK_LEFT, 0);
        EXPECT_EQ(c.size(), 1);
        c.set(c.max);
        KeyDown(WXK_RIGHT, 0);
        EXPECT_EQ(c.size(), c.max);
    }
}

TEST_F(ZoomKeysTest, ControlArrowScrollsAHundredPixels)
{
    Open(wxSize(3000, 2000));
    // Starting at 300 leaves room in both directions, so neither scroll is cut short by the edge
    // of the map.
    canvas->DoScroll(300, 300);
    KeyDown(WXK_RIGHT, 0, false, true);
    EXPECT_EQ(Scroll(), wxPoint(400, 300));
    KeyDown(WXK_UP, 0, false, true);
    EXPECT_EQ(Scroll(), wxPoint(400, 200));
}

// ---- label typing -----------------------------------------------------------------------------------------

TEST_F(ZoomKeysTest, TypingGoesIntoThePlacedLabelAndEscapeCommitsIt)
{
    Open(wxSize(600, 400));
    auto* label = view->GetInProgressLabel();
    ASSERT_NE(label, nullptr);
    // With the select tool a letter is passed on.
    UseTool(TOOL_SELECT);
    // True means that the view left the character alone: typing needs the label tool, not only a
    // label.
    EXPECT_TRUE(Char('a'));
    // Placed as the label tool's click places it, its text open for typing.
    label->SetAnchorPoint(PointF(50, 50));
    label->BeginTextEdit(true, PointF(50, 50));
    UseTool(TOOL_LABEL);
    // The letter keys reach the label instead of choosing tools.
    EXPECT_TRUE(KeyDown('T', 'T'));
    EXPECT_FALSE(Char('H'));
    EXPECT_FALSE(Char('i'));
    EXPECT_EQ(label->GetText(), L"Hi");
    // 8 is the backspace character; it takes the last letter off and leaves the typing open.
    EXPECT_FALSE(Char(8));
    EXPECT_EQ(label->GetText(), L"H");
    EXPECT_TRUE(label->IsEditingText());
    EXPECT_FALSE(Char(WXK_ESCAPE));
    // Committed: the map holds the label, the tool's label is empty again
    // and the typing has ended.
    const std::vector<CItem*>& labels = *CParentItem::AsParent(view->GetItemAt(0))->GetChildrenOfType(int(ItemType::Label));
    ASSERT_EQ(labels.size(), 1u);
    // The label is stored as typed, with the backspace applied.
    EXPECT_EQ(static_cast<CLabelItem*>(labels.front())->GetText(), L"H");
    EXPECT_FALSE(label->HasText());
    EXPECT_FALSE(label->IsEditingText());
}

TEST_F(ZoomKeysTest, EscapeOnAnEditedLabelRestoresItsStoredText)
{
    Open(wxSize(600, 400));
    auto* label = view->GetInProgressLabel();
    ASSERT_NE(label, nullptr);
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 0, 0, 200, 200);
    CLabelItem proto;
    proto.SetText(L"Harbour");
    RectF dirty;
    // The landmass was added last, so the item count less 1 is its index. AddChild returns the
    // item that the landmass holds, and the test works with that one, not with proto.
    CItem* stored = land->AddChild(proto, CViewContext(), dirty, view->GetItemCount() - 1);
    ASSERT_NE(stored, nullptr);
    // The tool's label stands for the stored one: its id and its cell.
    Gdiplus::Bitmap** cell = doc->NewCacheCell();
    stored->SetCacheSlots(cell, nullptr);
    stored->SetId(4242);
    label->SetCacheSlots(cell, nullptr);
    label->SetId(4242);
    // The text differs from the stored one, so the checks below can tell whether Escape kept the
    // stored text or wrote the edited one over it.
    label->SetText(L"Harbo");
    label->SetAnchorPoint(PointF(20, 20));
    UseTool(TOOL_LABEL);
    const int steps = doc->GetUndoHistory().GetNewest();
    Char(WXK_ESCAPE);
    EXPECT_EQ(static_cast<CLabelItem*>(stored)->GetText(), L"Harbour");
    // Still one label and no new undo step: the edit was dropped, and the tool's label was not
    // added as a second item.
    EXPECT_EQ(land->GetChildrenOfType(int(ItemType::Label))->size(), 1u);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps);
    EXPECT_FALSE(label->HasText());
}

TEST_F(ZoomKeysTest, TwoTypedLinesBecomeACommittedLabelWithItsOwnCache)
{
    Open(wxSize(600, 400));
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 0, 0, 400, 300);
    auto* label = view->GetInProgressLabel();
    ASSERT_NE(label, nullptr);
    // Placed at a click point, its text open for typing.
    label->MoveCenterTo(PointF(100, 100), false);
    label->BeginTextEdit(true, PointF(100, 100));
    UseTool(TOOL_LABEL);
    // Read before the typing, so that a step recorded by a single letter would show up in the
    // count below as well.
    const int steps = doc->GetUndoHistory().GetNewest();
    for (const wchar_t c : std::wstring(L"Hello"))
        Char(int(c));
    EXPECT_TRUE(label->IsTextChanged());  // the Edit menu's "Undo Text Input"
    // Return adds a line break to the text and does not end the typing; Escape does that.
    Char(WXK_RETURN);
    for (const wchar_t c : std::wstring(L"World"))
        Char(int(c));
    ASSERT_EQ(label->GetText(), L"Hello\nWorld");
    // Taken before Escape, which empties the tool's label. The committed label has to keep exactly
    // this place and size.
    const RectF typed = label->GetBounds(false);

    EXPECT_FALSE(Char(WXK_ESCAPE));
    const std::vector<CItem*>* labels = land->GetChildrenOfType(int(ItemType::Label));
    ASSERT_EQ(labels->size(), 1u);
    auto* committed = static_cast<CLabelItem*>(labels->front());
    EXPECT_EQ(committed->GetText(), L"Hello\nWorld");
    EXPECT_EQ(committed->GetBounds(false), typed);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    // Its cache holds the two lines.
    ASSERT_TRUE(committed->HasRenderCache());
    // The slot holds a pointer to the bitmap, so a label can have a slot whose bitmap is not drawn
    // yet; both are checked before the picture is read.
    Gdiplus::Bitmap* cache = *committed->GetRenderCacheSlot();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(int(cache->GetWidth()), int(std::ceil(typed.Width)));
    // Only pixels more than half opaque count as ink, so faint smoothed edges do not enlarge the
    // measured area. One line of two would fill about half the height; more than 0.6 of it shows
    // that both were drawn.
    const RectF ink = qlmtest::PixelBounds(*cache, [](Gdiplus::ARGB c) { return (c >> 24) > 128; });
    EXPECT_GT(ink.Height, typed.Height * 0.6);
    // The tool's label does not stand for the new one.
    EXPECT_FALSE(label->HasRenderCache());
}

TEST_F(ZoomKeysTest, EscapeOutsideTypingFinishesTheDrawingAndSelects)
{
    Open(wxSize(600, 400));
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 300, 200);
    CToolSettings* settings = Settings(TOOL_ROAD);
    settings->PenType = CToolSettings::kPenLine;
    UseTool(TOOL_ROAD);
    CItem* road = view->GetInProgressItem(int(ItemType::Road));
    ASSERT_NE(road, nullptr);
    // Two presses of the line pen give a road of two points, both inside the landmass, which is
    // where the finished road is expected.
    for (PointF p : {PointF(150, 150), PointF(300, 200)})
        view->GetTools().Pen().PressPen(p, road, settings);
    ASSERT_EQ(road->GetPointCount(), 2);
    // Read after the presses, so that the one step counted below comes from finishing the road.
    const int steps = doc->GetUndoHistory().GetNewest();
    EXPECT_FALSE(Char(WXK_ESCAPE));
    // The road is on the landmass in one step, the drawing starts afresh
    // and the select tool is current.
    EXPECT_EQ(land->GetChildrenOfType(int(ItemType::Road))->size(), 1u);
    EXPECT_EQ(road->GetPointCount(), 0);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    // Unlike UseTool, Escape changes the context and also tells the frame, once, so that both
    // agree on the select tool.
    EXPECT_EQ(Context().ToolId, TOOL_SELECT);
    EXPECT_EQ(Context().ToolKind, 0);
    const auto tools = EventsOf(ToolChangedEvent);
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0].value, TOOL_SELECT);
}

// ---- navigation ---------------------------------------------------------------------------------------------

TEST_F(ZoomKeysTest, MiniMapClickScrollsToItsPlace)
{
    Open(wxSize(2000, 1000));
    ASSERT_EQ(view->GetScrollRange(), wxSize(2000, 1000));
    const wxSize client = canvas->GetClientSize();
    // The expected place fits a picture of 25 + 76 - 1 = 100 by 10 + 41 - 1 = 50: a quarter of the
    // 2000 wide map is 500, and a fifth of its height of 1000 is 200.
    view->NavigateFromMiniMap(25, 10, 76, 41);
    // The chosen place goes to the middle of the window. Half the client height is more than 200,
    // so the vertical position is held at 0 and does not go negative.
    EXPECT_EQ(Scroll(), wxPoint(500 - client.x / 2, std::max(0, 200 - client.y / 2)));
    // A picture without extent is no place to go.
    canvas->DoScroll(300, 100);
    // By the same sum these pictures are 0 and 5 - 10 - 1 = -6 wide. Dividing by such a width
    // would give no place on the map, so the scroll position has to stay.
    view->NavigateFromMiniMap(0, 0, 1, 1);
    view->NavigateFromMiniMap(5, 5, -10, 1);
    EXPECT_EQ(Scroll(), wxPoint(300, 100));
}

TEST_F(ZoomKeysTest, MiddleClicksToggleTheHandMode)
{
    Open(wxSize(600, 400));
    // Pressed twice with no release between: each press flips the mode by itself.
    view->OnMButtonDown();
    EXPECT_TRUE(Context().HandMode);
    EXPECT_EQ(Context().CursorId, 12);
    view->OnMButtonDown();
    EXPECT_FALSE(Context().HandMode);
}

// Through the pointer: a drag with the middle button held pans the map with
// the pointer and leaves no pan mode behind; a middle click turns the pan
// mode on, in which a left drag pans, and a second click turns it off.
TEST_F(ZoomKeysTest, AMiddleDragPansAndAMiddleClickTogglesThePanMode)
{
    Open(wxSize(3000, 2000), wxSize(700, 500));
    UseTool(TOOL_SELECT);
    canvas->DoScroll(500, 500);
    Settle();
    wxUIActionSimulator sim;
    // The simulator moves the real pointer and works in screen coordinates, so the middle of the
    // 700 x 500 window is converted first.
    const wxPoint centre = canvas->ClientToScreen(wxPoint(350, 250));
    const wxPoint step(-20, -10);
    // Each step waits until the view has taken it: on a loaded machine the
    // server's events may come later than a settle waits.
    auto drag = [&](int button, auto pressed, auto released) {
        sim.MouseMove(centre);
        Settle();
        sim.MouseDown(button);
        ASSERT_TRUE(qlmtest::PumpUntil(pressed));
        for (int i = 1; i <= 5; ++i) {
            const wxPoint before = Scroll();
            // Each position is measured from the centre and not from the last one, so the whole
            // drag comes to exactly five steps. Waiting for the scroll to change also proves that
            // each step pans on its own.
            sim.MouseMove(centre + wxPoint(step.x * i, step.y * i));
            ASSERT_TRUE(qlmtest::PumpUntil([&] { return Scroll() != before; })) << "step " << i;
        }
        sim.MouseUp(button);
        ASSERT_TRUE(qlmtest::PumpUntil(released));
        Settle();
    };
    const wxPoint start = Scroll();
    // The press turns the pan mode on for the drag; the release of a drag
    // turns it off again.
    drag(
        wxMOUSE_BTN_MIDDLE, [&] { return Context().HandMode; }, [&] { return !Context().HandMode; });
    // The map point under the pointer stays under it.
    EXPECT_EQ(Scroll(), start - wxPoint(5 * step.x, 5 * step.y));
    EXPECT_FALSE(Context().HandMode);

    sim.MouseClick(wxMOUSE_BTN_MIDDLE);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return Context().HandMode; }));
    const wxPoint before = Scroll();
    drag(
        wxMOUSE_BTN_LEFT, [&] { return Context().LeftDown; }, [&] { return !Context().LeftDown; });
    // Every step of the drag pans, each by what the pointer moved.
    EXPECT_EQ(Scroll(), before - wxPoint(5 * step.x, 5 * step.y));
    // The left drag only panned: the map still has its single item.
    EXPECT_EQ(view->GetItemCount(), 1);
    sim.MouseClick(wxMOUSE_BTN_MIDDLE);
    EXPECT_TRUE(qlmtest::PumpUntil([&] { return !Context().HandMode; }));
}

TEST_F(ZoomKeysTest, CentringOnANodeOutsideTheItemsCentresTheMapCorner)
{
    Open(wxSize(3000, 2000));
    // Scrolled away from the corner first, so that ending at (0, 0) shows a real move.
    canvas->DoScroll(800, 600);
    CLayerNode node;
    // The map has no item at this index, so the node leads to nothing. The view then centres on
    // the corner, and the scroll position, which would be negative, stops at 0.
    node.SetRootIndex(99);
    view->CenterOnLayerNode(node);
    EXPECT_EQ(Scroll(), wxPoint(0, 0));
}

TEST_F(ZoomKeysTest, LeavingTheCanvasClearsTheStatusReadout)
{
    Open(wxSize(600, 400));
    UseTool(TOOL_RIVER);
    // Stands for a button held as the pointer leaves the canvas. The view has to forget it, or the
    // next move inside would count as a drag.
    Context().LeftDown = true;
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    view->OnMouseLeave(leave);
    EXPECT_FALSE(Context().LeftDown);
    bool cleared = false;
    // Other events may be in the record as well, so the loop looks for one status text event with
    // id 2 and an empty text and does not count them.
    for (const auto& e : m_frame->GetEvents())
        if (e.type == StatusTextEvent && e.id == 2 && e.text.empty())
            cleared = true;
    EXPECT_TRUE(cleared);
}

}  // namespace
