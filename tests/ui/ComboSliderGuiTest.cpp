// The slider combo and its pop-up: numbers in the text, the slider and the
// text following each other, what the owner receives, and opening and
// closing the pop-up.
#include "ui/wxColorControl.h"
#include "ui/wxComboSlider.h"

#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <dlfcn.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kComboId = 5150;

// An owner's record of one text event.
struct TextSeen {
    int id;
    wxObject* object;
    wxString text;
};

class ComboSlider : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Combo"), wxPoint(60, 60), wxSize(300, 160));
        panel = new wxPanel(frame, wxID_ANY);
        combo = new wxComboSlider(panel, kComboId, wxEmptyString, wxDefaultPosition, wxSize(120, -1), 0);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(combo, 0, wxALL, 20);
        panel->SetSizer(sizer);
        frame->Layout();
        panel->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { texts.push_back({e.GetId(), e.GetEventObject(), e.GetString()}); });
        panel->Bind(wxEVT_SLIDER_FRAME_CLOSED, [this](wxCommandEvent&) { ++closedReachingPanel; });
    }
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    wxSliderFrame* Popup() const { return combo->GetSliderFrame(); }
    wxSlider* Slider() const { return Popup()->GetSlider(); }

    // The user drags the slider to value: the slider moves and reports.
    void Drag(int value, wxEventType type = wxEVT_SCROLL_THUMBTRACK)
    {
        Slider()->SetValue(value);
        wxScrollEvent scroll(type, ID_SLIDER_FRAME_SLIDER, value, wxHORIZONTAL);
        scroll.SetEventObject(Slider());
        Slider()->GetEventHandler()->ProcessEvent(scroll);
        wxTheApp->ProcessPendingEvents();
    }
    // The user types text into the combo's entry.
    void Type(const wxString& text) { combo->GetTextCtrl()->SetValue(text); }

    void Deactivate(wxSliderFrame* popup)
    {
        wxActivateEvent lost(wxEVT_ACTIVATE, false, popup->GetId());
        lost.SetEventObject(popup);
        popup->GetEventHandler()->ProcessEvent(lost);
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxComboSlider* combo = nullptr;
    std::vector<TextSeen> texts;
    int closedReachingPanel = 0;
};

TEST(ComboSliderClass, NamesAndTheBlankCombo)
{
    // Created by name, a combo has no pop-up, and copes.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject(wxS("wxComboSlider")));
    auto* blank = dynamic_cast<wxComboSlider*>(object.get());
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->IsKindOf(wxCLASSINFO(wxComboCtrl)));
    EXPECT_EQ(blank->GetSliderFrame(), nullptr);
    blank->SetRange(0, 10);
    blank->TogglePopup(false);
    EXPECT_FALSE(blank->IsSliderFrameShown());
    EXPECT_EQ(blank->GetSliderValue(), 0);

    // The pop-up's class is known by name but cannot be made from it.
    const wxClassInfo* info = wxClassInfo::FindClass(wxS("wxSliderFrame"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxFrame)));
    EXPECT_FALSE(info->IsDynamic());

    // Both event types of the controls exist from the start, distinct.
    EXPECT_NE(wxEVT_SLIDER_FRAME_CLOSED, wxEVT_NULL);
    EXPECT_NE(wxEVT_COLOR_CONTROL_CHANGED, wxEVT_NULL);
    EXPECT_NE(wxEVT_SLIDER_FRAME_CLOSED, wxEVT_COLOR_CONTROL_CHANGED);
}

TEST_F(ComboSlider, ComesWithAHiddenSliderFrame)
{
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->GetId(), ID_SLIDER_FRAME);
    EXPECT_EQ(Popup()->GetParent(), combo);
    EXPECT_FALSE(Popup()->IsShown());
    EXPECT_FALSE(combo->IsSliderFrameShown());
    EXPECT_TRUE(Popup()->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_FALSE(Popup()->HasFlag(wxCAPTION));
    ASSERT_NE(Slider(), nullptr);
    EXPECT_EQ(Slider()->GetId(), ID_SLIDER_FRAME_SLIDER);
    EXPECT_EQ(Slider()->GetMin(), 0);
    EXPECT_EQ(Slider()->GetMax(), 100);
    EXPECT_EQ(combo->GetSliderValue(), 0);
}

// A pop-up is made at its first opening (a panel holds dozens of these
// fields), and opens with the range, number and colours given before.
TEST_F(ComboSlider, MakesItsPopupWhenFirstOpenedWithWhatItWasGiven)
{
    const size_t windows = wxTopLevelWindows.GetCount();
    auto* later = new wxComboSlider(panel, wxID_ANY, wxS("30 px"));
    later->SetRange(10, 60);
    later->ChangeValue(wxS("75 px"));
    const wxColour back(12, 34, 56), text(200, 100, 0);
    later->SetBackgroundColour(back);
    later->SetForegroundColour(text);
    later->TogglePopup(true);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows);

    later->TogglePopup(false);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows + 1);
    wxSliderFrame* popup = later->GetSliderFrame();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetSlider()->GetMin(), 10);
    EXPECT_EQ(popup->GetSlider()->GetMax(), 60);
    EXPECT_EQ(popup->GetSlider()->GetValue(), 60);
    EXPECT_EQ(popup->GetSlider()->GetPageSize(), 5);
    EXPECT_EQ(popup->GetBackgroundColour(), back);
    EXPECT_EQ(popup->GetSlider()->GetBackgroundColour(), back);
    EXPECT_EQ(popup->GetSlider()->GetForegroundColour(), text);
    later->TogglePopup(true);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(ComboSlider, PageIsATenthOfTheRangeAndAtLeastOne)
{
    const struct {
        int min, max, page;
    } cases[] = {{0, 100, 10}, {1, 20, 2}, {0, 5, 1}, {7, 7, 1}, {-50, 49, 10}, {INT_MIN, INT_MAX, 429496729}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        combo->SetRange(c.min, c.max);
        EXPECT_EQ(Slider()->GetMin(), c.min);
        // The toolkit's slider needs an end above its start.
        if (c.max > c.min) {
            EXPECT_EQ(Slider()->GetMax(), c.max);
        }
        EXPECT_EQ(Slider()->GetPageSize(), c.page);
    }
}

TEST(ComboSliderNumber, IsTheLeadingIntegerSaturated)
{
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"37 %", 37},          {"  12abc", 12},       {"", 0},
        {"abc", 0},            {"-5 px", -5},         {"+8", 8},
        {" 0042", 42},         {"1e3", 1},            {"- 4", 0},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        // Beyond the int range: the nearest end, never a wrapped value.
        {"2147483648", INT_MAX}, {"4294967296", INT_MAX}, {"-4294967297", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxComboSlider::ParseNumber(wxString::FromUTF8(c.text)), c.number) << '"' << c.text << '"';
}

TEST_F(ComboSlider, DraggingWritesNumberAndSuffixAndTellsTheOwner)
{
    combo->SetSuffix(wxS("%"));
    Drag(37);
    EXPECT_EQ(combo->GetValue(), wxS("37 %"));
    EXPECT_EQ(combo->GetSliderValue(), 37);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().id, kComboId);
    EXPECT_EQ(texts.back().object, combo);
    EXPECT_EQ(texts.back().text, wxS("37 %"));

    // Every kind of slider movement rewrites the text.
    const wxEventType kinds[] = {wxEVT_SCROLL_TOP,      wxEVT_SCROLL_BOTTOM,     wxEVT_SCROLL_LINEUP,
                                 wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,     wxEVT_SCROLL_PAGEDOWN,
                                 wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    int value = 1;
    for (wxEventType kind : kinds) {
        texts.clear();
        Drag(value, kind);
        EXPECT_EQ(combo->GetValue(), wxString::Format(wxS("%d %%"), value));
        EXPECT_FALSE(texts.empty());
        ++value;
    }
}

TEST_F(ComboSlider, TypingMovesTheSliderAndReachesTheOwner)
{
    combo->SetRange(0, 100);
    const struct {
        const char* typed;
        int slider;
    } cases[] = {
        {"12abc", 12},
        {"", 0},
        {"55 px", 55},
        {"250", 100},  // the slider stops at its end
        // Numbers too large to store reach the nearest end; wrapped, they
        // would land at 0 and 1.
        {"4294967296", 100},
        {"-4294967295", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        combo->ChangeValue(wxS("50"));
        texts.clear();
        Type(wxString::FromUTF8(c.typed));
        EXPECT_EQ(combo->GetSliderValue(), c.slider);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back().id, kComboId);
        EXPECT_EQ(texts.back().object, combo);
        EXPECT_EQ(texts.back().text, wxString::FromUTF8(c.typed));
    }
}

TEST_F(ComboSlider, SetValueTellsTheOwnerAndChangeValueDoesNot)
{
    combo->ChangeValue(wxS("64 px"));
    EXPECT_EQ(combo->GetValue(), wxS("64 px"));
    EXPECT_EQ(combo->GetSliderValue(), 64);
    EXPECT_TRUE(texts.empty());

    combo->SetValue(wxS("21 px"));
    EXPECT_EQ(combo->GetSliderValue(), 21);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, wxS("21 px"));
}

TEST_F(ComboSlider, ColoursGoToThePopupAndItsSlider)
{
    const wxColour colour(12, 34, 56);
    EXPECT_TRUE(combo->SetBackgroundColour(colour));
    EXPECT_EQ(combo->GetBackgroundColour(), colour);
    EXPECT_EQ(Popup()->GetBackgroundColour(), colour);
    EXPECT_EQ(Slider()->GetBackgroundColour(), colour);
    const wxColour text(200, 100, 0);
    EXPECT_TRUE(combo->SetForegroundColour(text));
    EXPECT_EQ(Popup()->GetForegroundColour(), text);
    EXPECT_EQ(Slider()->GetForegroundColour(), text);
}

// The desktop's theme, as the toolkit's settings name it (the tests are
// built without the toolkit's headers: its functions are found in the
// process).
class ThemeSetting {
public:
    ThemeSetting()
        : m_settings(reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"))),
          m_get(reinterpret_cast<void (*)(void*, const char*, ...)>(dlsym(RTLD_DEFAULT, "g_object_get"))),
          m_set(reinterpret_cast<void (*)(void*, const char*, ...)>(dlsym(RTLD_DEFAULT, "g_object_set"))),
          m_free(reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free")))
    {
    }
    bool Found() const { return m_settings && m_get && m_set && m_free && m_settings(); }
    std::string Get() const
    {
        char* name = nullptr;
        m_get(m_settings(), kName, &name, nullptr);
        std::string kept = name ? name : "";
        m_free(name);
        return kept;
    }
    void Set(const std::string& name) const { m_set(m_settings(), kName, name.c_str(), nullptr); }

private:
    static constexpr const char* kName = "gtk-theme-name";
    void* (*m_settings)();
    void (*m_get)(void*, const char*, ...);
    void (*m_set)(void*, const char*, ...);
    void (*m_free)(void*);
};

// A field takes the theme's combo box colours; after a change of the
// desktop's theme, a field made takes the new theme's, not the old.
TEST_F(ComboSlider, TakesTheColoursOfTheThemeInUseWhenMade)
{
    frame->Show();
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return combo->IsShownOnScreen(); }));
    const wxColour first = wxComboBox::GetClassDefaultAttributes().colFg;
    EXPECT_EQ(combo->GetForegroundColour(), first);
    const ThemeSetting setting;
    ASSERT_TRUE(setting.Found());
    const std::string theme = setting.Get();
    int changes = 0;
    combo->Bind(wxEVT_SYS_COLOUR_CHANGED, [&](wxSysColourChangedEvent& e) {
        ++changes;
        e.Skip();
    });
    const auto switchTheme = [&](const std::string& to) {
        const int before = changes;
        setting.Set(to);
        return qlmtest::PumpUntil([&] { return changes > before; });
    };
    // The theme is given back whatever the checks find, for the suite's
    // other tests.
    if (switchTheme(theme == "HighContrastInverse" ? "Adwaita" : "HighContrastInverse")) {
        const wxColour themed = wxComboBox::GetClassDefaultAttributes().colFg;
        EXPECT_NE(themed, first);
        auto* later = new wxComboSlider(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(120, -1), 0);
        EXPECT_EQ(later->GetForegroundColour(), themed);
    } else {
        ADD_FAILURE() << "no change of the theme reached the field";
    }
    EXPECT_TRUE(switchTheme(theme));
}

TEST_F(ComboSlider, PopupOpensBelowTheRightEndAndAForcedHideClosesIt)
{
    frame->Show();
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return combo->IsShownOnScreen(); }));
    qlmtest::Settle();

    combo->OnButtonClick();
    EXPECT_TRUE(combo->IsSliderFrameShown());
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return Popup()->IsShownOnScreen(); }));
    qlmtest::Settle();
    const wxPoint origin = combo->ClientToScreen(combo->GetClientAreaOrigin());
    const wxSize client = combo->GetClientSize();
    const wxRect popup(Popup()->GetScreenPosition(), Popup()->GetClientSize());
    EXPECT_EQ(popup.GetRight() + 1, origin.x + client.x - 2);
    EXPECT_EQ(popup.GetTop(), origin.y + client.y - 1);

    // The button closes an open pop-up.
    combo->OnButtonClick();
    EXPECT_FALSE(combo->IsSliderFrameShown());
    EXPECT_FALSE(Popup()->IsShown());

    // The properties pane's forced hide closes an open pop-up and leaves a
    // closed one closed.
    combo->TogglePopup(false);
    EXPECT_TRUE(Popup()->IsShown());
    combo->TogglePopup(true);
    EXPECT_FALSE(Popup()->IsShown());
    EXPECT_FALSE(combo->IsSliderFrameShown());
    combo->TogglePopup(true);
    EXPECT_FALSE(Popup()->IsShown());
    EXPECT_FALSE(combo->IsSliderFrameShown());
}

TEST_F(ComboSlider, LosingActivationClosesThePopupThroughItsCombo)
{
    combo->TogglePopup(false);
    ASSERT_TRUE(Popup()->IsShown());

    // Gaining activation changes nothing.
    wxActivateEvent gained(wxEVT_ACTIVATE, true, Popup()->GetId());
    Popup()->GetEventHandler()->ProcessEvent(gained);
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(Popup()->IsShown());

    Deactivate(Popup());
    // Queued to the combo, which hides its pop-up when it handles it.
    EXPECT_TRUE(Popup()->IsShown());
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(Popup()->IsShown());
    EXPECT_FALSE(combo->IsSliderFrameShown());
    EXPECT_EQ(closedReachingPanel, 0);

    // The next button click opens it again.
    combo->OnButtonClick();
    EXPECT_TRUE(Popup()->IsShown());
}

TEST_F(ComboSlider, ClosedEventOfAnotherPopupGoesOn)
{
    auto* other = new wxComboSlider(panel, wxID_ANY);
    combo->TogglePopup(false);
    wxCommandEvent closed(wxEVT_SLIDER_FRAME_CLOSED, 0);
    closed.SetEventObject(other->GetSliderFrame());
    combo->GetEventHandler()->ProcessEvent(closed);
    EXPECT_EQ(closedReachingPanel, 1);
    EXPECT_TRUE(combo->IsSliderFrameShown());
    EXPECT_TRUE(Popup()->IsShown());
}

TEST_F(ComboSlider, PopupGoesWithItsCombo)
{
    bool destroyed = false;
    wxSliderFrame* popup = Popup();
    popup->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == popup)
            destroyed = true;
        e.Skip();
    });
    delete combo;
    EXPECT_TRUE(destroyed);
}

}  // namespace
