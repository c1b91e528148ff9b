// The label property panel: what a record shows (mixed values included, and
// that showing it changes nothing), the on-path state, typed numbers and
// their range on leaving (the "Invalid Value" message), the font size box,
// the radio groups, the section boxes, presets, the lock and the change
// report with its kind.
#include "ui/panels/LabelPropPanel.h"

#include "support/ManualChangeTimer.h"
#include "support/TestMainFrame.h"
#include "ui/MainFrameEvents.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "ui/wxFontChoice.h"
#include "view/ViewEvents.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/tglbtn.h>

#include "support/GuiTestSupport.h"

using qlmtest::CTestMainFrame;
using qlmtest::MessageOf;
using Panel = CLabelPropPanel;

namespace {

// Title and text are copied while the dialog is still open, so a test can check them after the
// dialog has gone.
struct Box {
    wxString title;
    wxString text;
};

// Each test gets a new frame with the panel as its child. Reports bubble up to the frame and land
// in `sent`, and the delay before a typed change is sent is driven by hand through `wait`, so no
// test depends on real time.
class LabelPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CTestMainFrame;
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            // Events carrying another kind of record fail the cast and are left out of `sent`. The
            // record is copied because the event does not outlive its handlers.
            if (const auto* record = dynamic_cast<const CLabelProperties*>(event.GetRecord()))
                sent.push_back({event.GetInt(), *record});
            event.Skip();
        });
        panel = new Panel;
        panel->Create(frame, Panel::ID_PANEL);
        auto timer = std::make_unique<qlmtest::CManualChangeTimer>();
        // The raw pointer is taken before the move, since the panel owns the timer afterwards. It
        // may be used only while the panel keeps this timer.
        wait = timer.get();
        panel->SetChangeTimer(std::move(timer));
    }
    // Deleting the frame also deletes the panel, because a wxWidgets window deletes its children.
    // The panel must not be deleted separately.
    void TearDown() override { delete frame; }

    // Gives null when the id is not found or belongs to a control of another type. Most callers
    // use the result unchecked, so a wrong id ends in a crash and not in a failed expectation.
    template <class T>
    T* Control(int id) { return dynamic_cast<T*>(panel->FindWindow(id)); }
    wxComboSlider* Field(Panel::Number number) { return panel->GetNumberField(number); }
    bool Pressed(int id) { return Control<wxBitmapToggleButton>(id)->GetValue(); }
    // Typing into a field: the text changes and its event reaches the panel.
    void Type(wxWindow* field, const wxString& text)
    {
        // The field must be one of these two types. For a combo box SetValue is needed, because
        // ChangeValue would alter the text without sending the text event that the panel reacts
        // to.
        if (auto* slider = dynamic_cast<wxComboSlider*>(field))
            slider->SetValue(text);
        else
            dynamic_cast<wxComboBox*>(field)->SetValue(text);
    }
    // Sends the field a focus loss and returns the message boxes that this opened, in order. An
    // empty result means that the panel accepted the text silently.
    std::vector<Box> Leave(wxWindow* field)
    {
        std::vector<Box> boxes;
        // The hook has to exist before the event is sent: the message is modal, and without an
        // answer the test would wait in it for good.
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            boxes.push_back({dialog->GetTitle(), MessageOf(dialog)});
            return int(wxID_OK);
        });
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        // ProcessEvent runs the handlers before it returns, so `boxes` is complete on the next
        // line.
        field->GetEventHandler()->ProcessEvent(event);
        return boxes;
    }
    // Imitates a user's click. SetValue on a toggle sends no event, so the state is flipped first
    // and the event follows by hand, carrying the new state. Clicking a pressed toggle therefore
    // releases it before the panel hears of it.
    void Toggle(int id)
    {
        auto* toggle = Control<wxBitmapToggleButton>(id);
        toggle->SetValue(!toggle->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetInt(toggle->GetValue());
        event.SetEventObject(toggle);
        toggle->GetEventHandler()->ProcessEvent(event);
    }
    // Sets the state the box has after the click, then sends the click to the panel itself. The
    // event's number tells whether the box was undetermined before, which the new state alone
    // can't show.
    void ClickSection(wxCollapsibleSleak* section, int newState, int wasUndetermined)
    {
        section->SetCheckState(newState);
        wxCommandEvent click(wxEVT_BUTTON, section->GetId());
        click.SetInt(wasUndetermined);
        click.SetEventObject(section);
        panel->GetEventHandler()->ProcessEvent(click);
    }
    // The timer running out.
    void RunOut()
    {
        // Without a running wait this does nothing, so it can follow any change, whether that was
        // sent at once or is still held back.
        if (wait->running)
            panel->OnTimer();
    }
    // Merges two labels that differ in opacity, font size, horizontal alignment, outline Show and
    // stroke opacity. Those values become mixed, while the ones that agree stay valid. The merged
    // record still holds a number for a mixed value, so tests must ask IsValid and not compare
    // numbers.
    static CLabelProperties Mixed()
    {
        CLabelProperties record;
        CLabelProperties other;
        other.SetOpacity(50);
        other.Font.SetSize(13);
        other.SetAlignH(2);
        other.Outline.SetShow(!record.Outline.GetShow());
        other.Stroke.SetOpacity(record.Stroke.GetOpacity() - 1);
        record.MergeWith(other);
        return record;
    }

    CTestMainFrame* frame = nullptr;
    Panel* panel = nullptr;
    qlmtest::CManualChangeTimer* wait = nullptr;
    // Reports in the order they were sent: the event's number, which gives the kind of change, and
    // a copy of the record.
    std::vector<std::pair<int, CLabelProperties>> sent;
};

}  // namespace

TEST_F(LabelPanelTest, ARecordWithEveryBitClearShowsNoValuesAndUndeterminedSections)
{
    // Creating the panel by its class name works only while its wxWidgets run-time class
    // information is registered.
    EXPECT_NE(wxCreateDynamicObject(wxS("CLabelPropPanel")), nullptr);
    // Two labels that differ in every value.
    CLabelProperties record;
    CLabelProperties other;
    // Every value is derived from the first label's own, by -1, +1, a negation or a flip of the
    // low colour byte. The two differ whatever the defaults are; an opacity of 100, for example,
    // becomes 99.
    other.SetOpacity(record.GetOpacity() - 1);
    other.SetAlignH(record.GetAlignH() + 1);
    other.SetAlignV(record.GetAlignV() + 1);
    other.SetBackgroundShape(record.GetBackgroundShape() + 1);
    other.Font.Set(wxS("Other Face"), 77, !record.Font.GetBold(), !record.Font.GetItalic(), !record.Font.GetUnderlined(),
                   record.Font.GetColor() ^ 0xFF);
    other.Outline.SetShow(!record.Outline.GetShow());
    other.Outline.SetSize(record.Outline.GetSize() + 1);
    other.Outline.SetOpacity(record.Outline.GetOpacity() - 1);
    other.Outline.SetColor(record.Outline.GetColor() ^ 0xFF);
    other.Stroke.SetShow(!record.Stroke.GetShow());
    other.Stroke.SetSize(record.Stroke.GetSize() + 1);
    other.Stroke.SetOpacity(record.Stroke.GetOpacity() - 1);
    other.Stroke.SetColor(record.Stroke.GetColor() ^ 0xFF);
    // The fill and the outline further down are changed as local copies, so they reach the second
    // label only through the setters that follow.
    CSolidFillProp fill = record.GetBackgroundFill();
    fill.SetShow(!fill.GetShow());
    fill.SetOpacity(fill.GetOpacity() - 1);
    fill.SetColor(fill.GetColor() ^ 0xFF);
    other.SetBackgroundFill(fill);
    COutlineProp outline = record.GetBackgroundOutline();
    outline.SetShow(!outline.GetShow());
    outline.SetSize(outline.GetSize() + 1);
    outline.SetColor(outline.GetColor() ^ 0xFF);
    other.SetBackgroundOutline(outline);
    record.MergeWith(other);
    ASSERT_TRUE(panel->SetProperties(record, nullptr, false));
    for (int n = 0; n < Panel::kNumbers; ++n)
        EXPECT_EQ(Field(Panel::Number(n))->GetValue(), wxString()) << n;
    EXPECT_TRUE(panel->GetFontFace()->HasNoSelection());
    EXPECT_EQ(panel->GetFontSizeBox()->GetValue(), wxString());
    EXPECT_EQ(Control<wxChoice>(Panel::ID_BACKGROUND_SHAPE)->GetSelection(), wxNOT_FOUND);
    // Relies on the toggle ids being consecutive from bold to below-path, and on each belonging to
    // a bitmap toggle. A new id of another type inside this range would break the loop.
    for (int id = Panel::ID_BOLD; id <= Panel::ID_BELOW_PATH; ++id)
        EXPECT_FALSE(Pressed(id)) << id;
    for (wxCollapsibleSleak* section : {panel->GetOutlineSection(), panel->GetStrokeSection(), panel->GetBackgroundSection()})
        EXPECT_EQ(section->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    // An undetermined section disables its controls just as an unchecked one does.
    EXPECT_FALSE(Field(Panel::OutlineSize)->IsEnabled());
    EXPECT_FALSE(Field(Panel::StrokeOpacity)->IsEnabled());
    EXPECT_FALSE(Control<wxChoice>(Panel::ID_BACKGROUND_SHAPE)->IsEnabled());
    EXPECT_FALSE(Field(Panel::BackgroundOutlineSize)->IsEnabled());
    EXPECT_TRUE(sent.empty());
}

TEST_F(LabelPanelTest, FontSizesShowWithoutTrailingZerosAndShowingNeverStoresOrSends)
{
    struct Case {
        double size;
        const char* shown;
        bool entry;
    };
    // `entry` tells whether the size is one in the box's list: 12 and 96 are, while 12.5, 55 and
    // 7.25 appear only as text. The last case would fail if sizes were rounded to one decimal.
    const Case cases[] = {{12.0, "12", true}, {12.5, "12.5", false}, {55, "55", false}, {96, "96", true}, {7.25, "7.25", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        CLabelProperties record;
        record.Font.SetSize(c.size);
        panel->SetProperties(record, nullptr, false);
        EXPECT_EQ(panel->GetFontSizeBox()->GetValue(), wxString::FromUTF8(c.shown));
        EXPECT_EQ(panel->GetFontSizeBox()->GetSelection() != wxNOT_FOUND, c.entry);
        EXPECT_EQ(panel->GetProperties().Font.GetSize(), c.size) << "showing stores no rounded size";
    }
    EXPECT_TRUE(sent.empty());
    // Filling the box also changes its text. The panel must not mistake that for typing, or merely
    // selecting a label would start a wait and later send a change.
    EXPECT_FALSE(wait->running);
}

TEST_F(LabelPanelTest, TheOnPathFlagEnablesPositionAndHidesTheBackground)
{
    CLabelProperties record;
    // The vertical alignment is set while the label is not on a path. It must survive the disabled
    // state and show as pressed once the path state comes on.
    record.SetAlignV(CLabelProperties::BELOW_PATH);
    panel->SetProperties(record, nullptr, false);
    EXPECT_FALSE(Control<wxBitmapToggleButton>(Panel::ID_ABOVE_PATH)->IsEnabled());
    EXPECT_TRUE(panel->GetBackgroundSection()->IsShown());
    panel->SetPoints(1);
    EXPECT_TRUE(Control<wxBitmapToggleButton>(Panel::ID_ABOVE_PATH)->IsEnabled());
    EXPECT_TRUE(Pressed(Panel::ID_BELOW_PATH));
    EXPECT_FALSE(Pressed(Panel::ID_CENTERED_ON_PATH));
    EXPECT_FALSE(panel->GetBackgroundSection()->IsShown());
    // The path state has two ways in: SetPoints turned it on above, and a label type of 0 passed
    // as a single value turns it off here. Neither may send a report.
    panel->TakeValue(CPropertyPanel::Value::LabelType, 0, false);
    EXPECT_TRUE(panel->GetBackgroundSection()->IsShown());
    EXPECT_TRUE(sent.empty());
}

TEST_F(LabelPanelTest, TypedNumbersWaitAndLeavingAFieldClampsWithTheInvalidValueMessage)
{
    struct Case {
        Panel::Number number;
        const char* typed;
        bool takenWhileTyping;
        const char* message;  // empty: none
        const char* shownAfter;
        int storedAfter;
    };
    // Text in range is taken while typing and loses its decimals: 55.7 gives 55, where rounding
    // would give 56. Numbers outside go to the nearer limit on leaving, so 5 becomes 10 and 250
    // becomes 100. Empty or unreadable text ends at the lower limit.
    const Case cases[] = {
        {Panel::Opacity, "5", false, "A value between 10% and 100% is required. Replaced with closest value.", "10%", 10},
        {Panel::Opacity, "55.7", true, "", "55%", 55},
        {Panel::StrokeSpread, "250", false, "A value between 2 px and 100 px is required. Replaced with closest value.", "100 px", 100},
        {Panel::OutlineSize, "", false, "A value between 1 px and 10 px is required. Replaced with closest value.", "1 px", 1},
        {Panel::BackgroundOutlineSize, "7", true, "", "7 px", 7},
        {Panel::OutlineOpacity, "abc", false, "A value between 1% and 100% is required. Replaced with closest value.", "1%", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        panel->SetProperties(CLabelProperties(), nullptr, false);
        // Cleared after the record is shown, so that only reports caused by this case's typing and
        // leaving are counted.
        sent.clear();
        Type(Field(c.number), wxString::FromUTF8(c.typed));
        // A number outside the range must not start the wait. Otherwise 5, typed on the way to 55,
        // could be sent as an opacity.
        EXPECT_EQ(wait->running, c.takenWhileTyping);
        if (c.takenWhileTyping)
            EXPECT_EQ(wait->started, CPropertyPanel::kChangeDelay);
        const std::vector<Box> boxes = Leave(Field(c.number));
        if (*c.message) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, wxS("Invalid Value"));
            EXPECT_EQ(boxes[0].text, wxString::FromUTF8(c.message));
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        // Sends what is still waiting, as with 55.7. A case whose report already went out on
        // leaving is not affected.
        RunOut();
        EXPECT_EQ(Field(c.number)->GetValue(), wxString::FromUTF8(c.shownAfter));
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().first, int(ItemType::Label));
    }
    // The panel still holds the last case, where "abc" became an outline opacity of 1. Panel and
    // report must agree on it.
    EXPECT_EQ(panel->GetProperties().Outline.GetOpacity(), 1);
    EXPECT_EQ(sent.back().second.Outline.GetOpacity(), 1);
}

TEST_F(LabelPanelTest, TwoQuickKeystrokesSendOneRecordWithTheLast)
{
    Type(Field(Panel::OutlineSize), wxS("1"));
    Type(Field(Panel::OutlineSize), wxS("10"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(wait->starts, 1) << "1 is the value held: only 10 restarts the wait";
    RunOut();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.Outline.GetSize(), 10);
    EXPECT_EQ(sent[0].first, 32);
}

TEST_F(LabelPanelTest, TheFontSizeBoxTakesSixToAThousandWithDecimalsAtOnce)
{
    // The order matters, because the size is not reset between cases: 4 and 1001 are out of range
    // and must leave the 12.5 stored by the first case. 6 and 1000 are the limits themselves and
    // are accepted.
    const std::pair<const char*, double> cases[] = {{"12.5", 12.5}, {"4", 12.5}, {"1001", 12.5}, {"6", 6}, {"1000", 1000}};
    panel->SetProperties(CLabelProperties(), nullptr, false);
    for (const auto& [typed, stored] : cases) {
        // A plain copy for the lambda below, since a lambda can't capture a structured binding
        // before C++20.
        const char* const text = typed;
        SCOPED_TRACE(text);
        sent.clear();
        const std::vector<Box> boxes = [&] {
            std::vector<Box> seen;
            qlmtest::UserHook hook([&](wxDialog* dialog) {
                seen.push_back({dialog->GetTitle(), MessageOf(dialog)});
                return int(wxID_OK);
            });
            Type(panel->GetFontSizeBox(), wxString::FromUTF8(text));
            return seen;
        }();
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(panel->GetProperties().Font.GetSize(), stored);
        // Unlike the number fields, this box never starts the wait, neither for an accepted size
        // nor for a refused one.
        EXPECT_FALSE(wait->running) << "sent at once";
    }
    EXPECT_EQ(panel->GetFontSizeBox()->GetCount(), 38u);
}

TEST_F(LabelPanelTest, MixedFieldsTakeAnyTypedValueInRangeEvenTheMergedOne)
{
    const CLabelProperties mixed = Mixed();
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(Field(Panel::Opacity)->GetValue(), wxString());
    EXPECT_EQ(panel->GetFontSizeBox()->GetValue(), wxString());
    EXPECT_EQ(panel->GetOutlineSection()->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    // The merged record holds the first label's opacity, 100.
    Type(Field(Panel::Opacity), wxString::Format(wxS("%d"), mixed.GetOpacity()));
    RunOut();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.IsValid(CLabelProperties::kOpacity));
    Type(panel->GetFontSizeBox(), wxString::Format(wxS("%g"), mixed.Font.GetSize()));
    // No RunOut is needed before this count, because the font size is sent at once.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].second.Font.IsValid(CFontProp::kSize));
    // A mixed field left empty stays mixed, without a message.
    EXPECT_EQ(Field(Panel::StrokeOpacity)->GetValue(), wxString());
    // Compare the outline size case above, where an empty field that is not mixed is replaced by
    // its lower limit with a message.
    EXPECT_TRUE(Leave(Field(Panel::StrokeOpacity)).empty());
    EXPECT_FALSE(panel->GetProperties().Stroke.IsValid(CShadowProp::kOpacity));
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(LabelPanelTest, RadioGroupsKeepTheirPressedToggleAndStillSend)
{
    panel->SetPoints(1);
    CLabelProperties record;
    record.SetAlignH(CLabelProperties::ALIGN_CENTER);
    panel->SetProperties(record, nullptr, false);
    // The click releases the toggle, so the panel has to press it again: a group may never be left
    // with none pressed. The report goes out although the value stays the same.
    Toggle(Panel::ID_ALIGN_CENTER);  // the pressed one
    EXPECT_TRUE(Pressed(Panel::ID_ALIGN_CENTER));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetAlignH(), CLabelProperties::ALIGN_CENTER);
    Toggle(Panel::ID_ALIGN_RIGHT);
    EXPECT_TRUE(Pressed(Panel::ID_ALIGN_RIGHT));
    EXPECT_FALSE(Pressed(Panel::ID_ALIGN_CENTER));
    EXPECT_EQ(sent.back().second.GetAlignH(), CLabelProperties::ALIGN_RIGHT);
    Toggle(Panel::ID_ABOVE_PATH);
    EXPECT_EQ(sent.back().second.GetAlignV(), CLabelProperties::ABOVE_PATH);
    EXPECT_FALSE(Pressed(Panel::ID_CENTERED_ON_PATH));
    Toggle(Panel::ID_BOLD);
    EXPECT_TRUE(sent.back().second.Font.GetBold());
    // One report for each of the four toggles. Releasing the other members of a group must not add
    // any.
    EXPECT_EQ(sent.size(), 4u);
}

TEST_F(LabelPanelTest, ASectionBoxInItsThirdStateTurnsOffAndStoresFalse)
{
    CLabelProperties mixed = Mixed();
    // The merged record already holds false for Show, the value that the click will store. The
    // test thus proves that the value becomes valid and is sent even though the number does not
    // change.
    ASSERT_FALSE(mixed.Outline.GetShow());
    panel->SetProperties(mixed, nullptr, false);
    ClickSection(panel->GetOutlineSection(), wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.Outline.IsValid(COutlineProp::kShow));
    EXPECT_FALSE(sent[0].second.Outline.GetShow());
    EXPECT_FALSE(Field(Panel::OutlineSize)->IsEnabled());
    // Checked: the section's controls come on.
    ClickSection(panel->GetOutlineSection(), wxCollapsibleSleak::CHECK_CHECKED, 0);
    EXPECT_TRUE(sent.back().second.Outline.GetShow());
    EXPECT_TRUE(Field(Panel::OutlineSize)->IsEnabled());
    // Background: the outline's controls follow its own Show too.
    ClickSection(panel->GetBackgroundSection(), wxCollapsibleSleak::CHECK_CHECKED, 0);
    EXPECT_TRUE(sent.back().second.GetBackgroundFill().GetShow());
    EXPECT_TRUE(Control<wxChoice>(Panel::ID_BACKGROUND_SHAPE)->IsEnabled());
    // Checking the section is not enough for these controls, so the expected state is read from
    // the background outline's own Show.
    EXPECT_EQ(Field(Panel::BackgroundOutlineSize)->IsEnabled(), panel->GetProperties().GetBackgroundOutline().GetShow());
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(LabelPanelTest, PresetsReportTheirKindAndAWaitingChangeGoesFirst)
{
    const std::vector<int> first{1, 2};
    panel->SetProperties(CLabelProperties(), &first, false);
    Type(Field(Panel::Opacity), wxS("40"));
    ASSERT_TRUE(wait->running);
    CLabelProperties preset;
    preset.SetOpacity(70);
    // The preset overwrites the panel's record, so the waiting 40 must be sent before it. In the
    // other order that change would be lost.
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, 32);
    EXPECT_EQ(sent[0].second.GetOpacity(), 40) << "the typed change is sent before the preset replaces it";
    // A preset sets bit 30 on top of the ordinary kind 32, which gives 1073741856. The receiver
    // can tell both the item type and that a preset was applied.
    EXPECT_EQ(sent[1].first, (1 << 30) + 32);
    EXPECT_EQ(sent[1].second.GetOpacity(), 70);
    EXPECT_EQ(Field(Panel::Opacity)->GetValue(), wxS("70%"));

    // A change waiting when another selection comes is sent for the old one.
    Type(Field(Panel::Opacity), wxS("45"));
    std::vector<int32_t> ids;
    // The handler bound last runs first. Its Skip lets the one from SetUp run too; without it
    // `sent` would stay at two reports.
    frame->Bind(ItemPropertiesChangedEvent, [&](CItemPropertiesEvent& event) {
        ids = event.GetIds();
        event.Skip();
    });
    const std::vector<int> second{3};
    panel->SetProperties(CLabelProperties(), &second, false);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].second.GetOpacity(), 45);
    // The ids must still be those of the old selection. Had the panel taken over the new ids
    // before sending, this would be 3 and the typed 45 would reach the wrong label.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2}));

    // Locked: a preset changes nothing and sends nothing.
    panel->SetProperties(CLabelProperties(), nullptr, true);
    panel->ApplyPreset(preset, false);
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_FALSE(Field(Panel::Opacity)->IsEnabled());
    EXPECT_FALSE(panel->GetFontSizeBox()->IsEnabled());
    // Saving a preset only reads the label's values, so the lock leaves this button enabled.
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    panel->SetProperties(CLabelProperties(), nullptr, false);
    EXPECT_TRUE(Field(Panel::Opacity)->IsEnabled());
}

TEST_F(LabelPanelTest, CollapsingLeavesOnlyCheckedAndUndeterminedSectionsOpen)
{
    CLabelProperties record = Mixed();
    // Makes the stroke plainly unchecked, while the outline stays undetermined from the merge. The
    // two can then be told apart below.
    record.Stroke.SetShow(false);
    panel->SetProperties(record, nullptr, false);
    // Opens the sections first, so that a closed one afterwards is the work of the call under test
    // and not its starting state.
    for (wxCollapsibleSleak* section : {panel->GetFormatSection(), panel->GetOutlineSection(), panel->GetStrokeSection()})
        section->Collapse(false);
    panel->CollapseUncheckedSections();
    EXPECT_TRUE(panel->GetFormatSection()->IsCollapsed());
    EXPECT_TRUE(panel->GetStrokeSection()->IsCollapsed());
    EXPECT_FALSE(panel->GetOutlineSection()->IsCollapsed());
}
