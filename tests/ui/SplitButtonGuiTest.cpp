// The split button: which part a position belongs to, the one deferred
// click of the button part or of a menu choice, the menu opened right under
// the control, the minimum size from the label, and the two looks.
#include "ui/wxSplitButton.h"

#include "support/GuiTestSupport.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/renderer.h>
#include <wx/uiaction.h>

#include <algorithm>

namespace {

// Puts the control on a panel in a frame and records the clicks that reach the frame. Tests call
// Make, or create the control themselves, then send events and run the queue with Flush before
// they look at m_clicks.
class SplitButtonGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("split button"), wxPoint(50, 50), wxSize(400, 200));
        m_panel = new wxPanel(m_frame);
        // Button events are command events and travel up from the control through the panel, so
        // binding at the frame sees what a real owner would see.
        m_frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            // The chosen item is read at the moment the click arrives, as an owner would do it: 0
            // for the button part, otherwise the id of the menu item.
            m_clicks.push_back({event.GetId(), m_button ? m_button->GetChosenItemId() : -1});
            EXPECT_EQ(event.GetEventObject(), m_button);
            EXPECT_FALSE(m_inHandler) << "the click arrives after the control's handler returned";
        });
    }
    // At once: no click queued for the frame outlives the test.
    void TearDown() override { delete m_frame; }

    void Make(int theme, wxSize size = wxSize(160, 30))
    {
        m_button = new wxSplitButton(theme, m_panel, 7100, wxS("Open map from file"), wxPoint(10, 10), size);
        m_button->GetDropDownMenu()->Append(3, wxS("1 first.qlm"));
        m_button->GetDropDownMenu()->Append(4, wxS("2 second.qlm"));
    }
    // Hands the event straight to the control, with x in its own coordinates. m_inHandler is true
    // just for that call, so a click sent directly and not queued would reach the frame while it
    // is set and fail there.
    void Mouse(wxEventType type, int x)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, 10));
        event.SetEventObject(m_button);
        m_inHandler = true;
        m_button->GetEventHandler()->ProcessEvent(event);
        m_inHandler = false;
    }

    struct Click {
        int id;
        int chosen;
        // Lets the tests compare whole lists of clicks, which checks their number and order
        // together with their content.
        bool operator==(const Click&) const = default;
    };
    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    wxSplitButton* m_button = nullptr;
    std::vector<Click> m_clicks;
    bool m_inHandler = false;
};

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace

// The minimum width is the arrow part, the label and 20 px of room. With an arrow of 20 and a
// label of 110 that makes 150. The height is that of a default button.
TEST_F(SplitButtonGuiTest, ASizeFromTheLabelUnlessOneIsGiven)
{
    m_button = new wxSplitButton(0, m_panel, wxID_ANY, wxS("Open map from file"));
    const int text = m_button->GetTextExtent(wxS("Open map from file")).x;
    EXPECT_EQ(m_button->GetArrowWidth(), m_button->FromDIP(20));
    EXPECT_EQ(m_button->GetMinSize(),
              wxSize(m_button->FromDIP(20) + text + 20, wxButton::GetDefaultSize(m_button).y));
    EXPECT_EQ(m_button->GetName(), wxS("DropDownButton"));

    auto* sized = new wxSplitButton(0, m_panel, wxID_ANY, wxS("Open map from file"), wxDefaultPosition,
                                    wxSize(90, 28));
    EXPECT_EQ(sized->GetMinSize(), wxSize(90, 28)) << "a size given is kept, not taken from the label";
}

TEST_F(SplitButtonGuiTest, TheButtonPartClicksOnceAfterTheHandler)
{
    Make(0);
    // With a width of 160 and an arrow of 20, the button part ends at x = 139 and the arrow part
    // starts at 140.
    const int w = m_button->GetSize().x;
    const int a = m_button->GetArrowWidth();
    EXPECT_TRUE(m_button->IsOnButtonPart(w - a - 1));
    EXPECT_FALSE(m_button->IsOnButtonPart(w - a)) << "x = W - A belongs to the arrow part";

    Mouse(wxEVT_LEFT_DOWN, 10);
    // A press on the button part shows both parts as pressed.
    EXPECT_EQ(m_button->GetButtonState(), wxCONTROL_PRESSED);
    EXPECT_EQ(m_button->GetArrowState(), wxCONTROL_PRESSED);
    Mouse(wxEVT_LEFT_UP, 10);
    EXPECT_TRUE(m_clicks.empty()) << "not yet: the click is queued";
    EXPECT_EQ(m_button->GetButtonState(), 0);
    // Runs the queued event, which is the earliest moment the click may be seen. Exactly one entry
    // may result from the press and release.
    qlmtest::Flush();
    ASSERT_EQ(m_clicks, (std::vector<Click>{{7100, 0}}));

    // A release over the arrow part clicks nothing, wherever the press was.
    Mouse(wxEVT_LEFT_DOWN, 10);
    // The first pixel of the arrow part, so this also tests the border between the parts.
    Mouse(wxEVT_LEFT_UP, w - a);
    qlmtest::Flush();
    EXPECT_EQ(m_clicks.size(), 1u);

    // A release on the button part clicks even without a press there.
    Mouse(wxEVT_LEFT_UP, w - a - 1);
    qlmtest::Flush();
    EXPECT_EQ(m_clicks.size(), 2u);
}

// A choice is reported as a click of the control: the event carries the control's id, 7100, and
// the item's id, 3, has to be asked for through GetChosenItemId.
TEST_F(SplitButtonGuiTest, AMenuChoiceClicksWithTheControlsId)
{
    Make(0);
    wxCommandEvent chosen(wxEVT_MENU, 3);
    chosen.SetEventObject(m_button->GetDropDownMenu());
    m_inHandler = true;
    // Given to the menu itself, without opening it, so the control has to be listening for its
    // menu's events.
    m_button->GetDropDownMenu()->ProcessEvent(chosen);
    m_inHandler = false;
    EXPECT_TRUE(m_clicks.empty());
    qlmtest::Flush();
    ASSERT_EQ(m_clicks, (std::vector<Click>{{7100, 3}}));
    EXPECT_EQ(m_button->GetChosenItemId(), 3);

    // The button part puts the chosen id back to 0.
    Mouse(wxEVT_LEFT_UP, 10);
    qlmtest::Flush();
    EXPECT_EQ(m_clicks.back(), (Click{7100, 0}));
}

TEST_F(SplitButtonGuiTest, TheMenuOpensUnderTheControlAndItsChoiceArrivesOnce)
{
    Make(0);
    m_frame->Show();
    qlmtest::Flush();
    wxUIActionSimulator sim;
    const int h = m_button->GetSize().y;
    bool opened = false;
    // Starts at -1 to tell a click that never came from one that came while the arrow was still
    // pressed, which would give 0.
    int closedBeforeClick = -1;
    // While the menu is open, the user clicks the place right under the
    // control where its first item should be.
    m_button->GetDropDownMenu()->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        // Passes the event on, so that this extra handler does not swallow it.
        event.Skip();
        if (opened)
            return;
        opened = true;
        // Deferred because the menu is only about to open at this point. The queued steps then run
        // while it is up: release the button held since the press, move onto the first item and
        // click it.
        m_button->CallAfter([&, h] {
            sim.MouseUp(wxMOUSE_BTN_LEFT);
            sim.MouseMove(m_button->ClientToScreen(wxPoint(20, h + 12)));
            sim.MouseClick(wxMOUSE_BTN_LEFT);
        });
    });
    // The handler bound last is called first, so this one sees the click before the fixture's.
    // Without Skip the fixture would never record it, and the wait below would run out.
    m_frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        closedBeforeClick = m_button->GetArrowState() == 0;
        event.Skip();
    });
    // 8 px from the right edge lies well inside the arrow part.
    sim.MouseMove(m_button->ClientToScreen(wxPoint(m_button->GetSize().x - 8, h / 2)));
    qlmtest::Flush();
    // Only the press is sent here, as that alone has to open the menu. The release follows from
    // the deferred steps above.
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return !m_clicks.empty(); }));
    // Gives a possible second click time to arrive, so that the comparison below really shows
    // there was just one.
    qlmtest::Flush();
    EXPECT_TRUE(opened);
    ASSERT_EQ(m_clicks, (std::vector<Click>{{7100, 3}}));
    EXPECT_EQ(closedBeforeClick, 1) << "the click comes after the menu closed";
}

TEST_F(SplitButtonGuiTest, FlatLookHoverAndDisabling)
{
    Make(1, wxSize(160, 30));
    m_button->SetBackgroundColour(wxColour(37, 37, 38));
    m_button->SetForegroundColour(wxColour(241, 241, 241));
    // Draws the control into a bitmap that is black beforehand, so a spot the control failed to
    // paint would show as black and not as its background colour.
    auto paint = [&] {
        wxBitmap bitmap(m_button->GetSize(), 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        m_button->Draw(dc);
        // The bitmap has to be taken out of the DC before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const int w = m_button->GetSize().x;
    const int a = m_button->GetArrowWidth();
    wxImage image = paint();
    EXPECT_EQ(Pixel(image, 5, 25), wxColour(37, 37, 38));
    EXPECT_EQ(Pixel(image, w - a + 2, 3), wxColour(37, 37, 38));
    // The arrow: a triangle in the foreground colour in the arrow part.
    const int ax = w - a - 2 + a / 2;
    // With a width of 160 and an arrow of 20 the sample lies at x = 160 - 20 - 2 + 10 = 148 and y
    // = 15 - 2 + 1 = 14, inside the triangle.
    EXPECT_EQ(Pixel(image, ax, 15 - a / 10 + 1), wxColour(241, 241, 241));

    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    m_button->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(m_button->GetArrowState(), wxCONTROL_CURRENT);
    image = paint();
    EXPECT_EQ(Pixel(image, 5, 25), wxColour(63, 63, 70)) << "hovering fills the whole control";
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    m_button->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(Pixel(paint(), 5, 25), wxColour(37, 37, 38));

    // Disabled: both parts say so and the label turns to its disabled
    // shade (the label's brightest pixel, its solid ink).
    auto labelInk = [&](const wxImage& picture) {
        // The edges of letters are blended with the dark background, so the brightest red value is
        // the one that stands for the text colour. The area stays clear of the border and the
        // arrow.
        int brightest = 0;
        for (int y = 2; y < 28; ++y)
            for (int x = 2; x < w - a - 4; ++x)
                brightest = std::max(brightest, int(picture.GetRed(x, y)));
        return brightest;
    };
    wxColour disabled(241, 241, 241);
    disabled.MakeDisabled(255);
    // Makes sure the two shades differ, as otherwise the comparisons below could not tell enabled
    // from disabled.
    ASSERT_NE(disabled.Red(), 241);
    EXPECT_EQ(labelInk(paint()), 241);
    // Enable gives back the new state here, false after disabling and true after enabling, and not
    // whether something changed, as wxWindow::Enable does.
    EXPECT_FALSE(m_button->Enable(false));
    EXPECT_EQ(m_button->GetButtonState(), wxCONTROL_DISABLED);
    EXPECT_EQ(m_button->GetArrowState(), wxCONTROL_DISABLED);
    EXPECT_FALSE(m_button->IsEnabled());
    EXPECT_EQ(labelInk(paint()), disabled.Red());
    EXPECT_TRUE(m_button->Enable(true));
    EXPECT_EQ(m_button->GetButtonState(), 0);
    EXPECT_EQ(labelInk(paint()), 241);
}

TEST_F(SplitButtonGuiTest, NoKeyClicksIt)
{
    Make(0);
    m_frame->Show();
    // Simulated keys go to the window with the focus, so the frame has to be shown and the focus
    // settled before they are sent.
    m_button->SetFocus();
    qlmtest::Flush();
    wxUIActionSimulator sim;
    for (int key : {WXK_RETURN, WXK_SPACE, WXK_DOWN}) {
        sim.Char(key);
        // Clicks are queued, so each key needs its events run before the empty list means
        // anything.
        qlmtest::Flush();
    }
    EXPECT_TRUE(m_clicks.empty());
}
