// The name-only panel: what it shows and what it sends, once per new name.
#include "ui/NameOnlyPropPanel.h"

#include "support/TestMainFrame.h"
#include "ui/MainFrameEvents.h"

#include <wx/textctrl.h>

#include "support/GuiTestSupport.h"

using qlmtest::CTestMainFrame;

namespace {

// Puts the panel into a test frame that records what it sends. The panel reports to the frame
// through events, so the tests read the two lists instead of calling into the panel.
class NameOnlyPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CTestMainFrame;
        frame->Bind(NamePropertiesChangedEvent, [this](CNamePropertiesEvent& event) {
            // The panel lends its own record while the frame handles it.
            lent.push_back(event.GetRecord());
            // The text is copied, since the record belongs to the panel and changes with the next
            // name; the pointer is kept only to compare addresses.
            names.push_back(event.GetRecord()->GetName().GetName());
        });
        panel = new CNameOnlyPropPanel(frame);
    }
    // Deleting the frame deletes the panel with it, because the panel is its child window.
    void TearDown() override { delete frame; }

    static CNameProp Name(const wxString& text, bool valid = true)
    {
        CNameProp name;
        name.SetName(text);
        // The text stays in the record and only its validity flag is cleared, so the field must go
        // empty because of the flag.
        if (!valid)
            name.ClearValid(CNameProp::kName);
        return name;
    }
    void Enter(const wxString& text)
    {
        // ChangeValue sends no text event, unlike SetValue, so only the Enter event that follows
        // can make the panel commit.
        panel->GetNameField()->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_NAME_ONLY_NAME);
        enter.SetString(text);
        panel->GetNameField()->GetEventHandler()->ProcessEvent(enter);
    }
    void Leave()
    {
        // The event is sent straight to the field; the real keyboard focus does not move, so the
        // test does not depend on an active window.
        wxFocusEvent event(wxEVT_KILL_FOCUS, ID_NAME_ONLY_NAME);
        event.SetEventObject(panel->GetNameField());
        panel->GetNameField()->GetEventHandler()->ProcessEvent(event);
    }

    CTestMainFrame* frame = nullptr;
    CNameOnlyPropPanel* panel = nullptr;
    std::vector<wxString> names;
    std::vector<const CItemProperties*> lent;
};

}  // namespace

TEST_F(NameOnlyPanelTest, ShowsTheNameOrAnEmptyDisabledField)
{
    EXPECT_EQ(panel->GetId(), ID_NAME_ONLY_PANEL);
    EXPECT_NE(wxCreateDynamicObject(wxS("CNameOnlyPropPanel")), nullptr);
    panel->SetName(Name(wxS("Oaks")));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Oaks"));
    EXPECT_TRUE(panel->GetNameField()->IsEnabled());

    // The same name leaves the field alone.
    panel->GetNameField()->ChangeValue(wxS("typing"));
    panel->SetName(Name(wxS("Oaks")));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("typing"));

    panel->SetName(Name(wxS("Oaks"), false));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxString());
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    // Showing names is not a change by the user, so nothing may have been sent so far.
    EXPECT_TRUE(names.empty());
}

TEST_F(NameOnlyPanelTest, EnterThenLeavingSendsOnceAndAnEmptyNameNever)
{
    panel->SetName(Name(wxS("Oaks")));
    Enter(wxS("Elms"));
    // Enter has already committed "Elms"; leaving the field with the same text must not send it
    // again.
    Leave();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], wxS("Elms"));
    EXPECT_EQ(lent[0], &panel->GetProperties());

    // The empty name is refused on both paths, and the record keeps the last good name.
    Enter(wxString());
    Leave();
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(panel->GetProperties().GetName().GetName(), wxS("Elms"));

    // Leaving alone commits too.
    panel->GetNameField()->ChangeValue(wxS("Ashes"));
    Leave();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], wxS("Ashes"));
}
