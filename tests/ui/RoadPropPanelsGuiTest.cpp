// The property panels of railroads, roads and travel routes: what a record
// shows (and that showing it sends nothing), typed numbers and their range
// on leaving with each panel's message, mixed values of a selection, the
// railroad's subway style and "Auto", the road's width of a road whose
// branches differ, its layers (one stays on), its texture pick, the travel
// route's caps, presets and the lock, and a typed change still waiting when
// another record comes.
#include "ui/panels/RailroadPropPanel.h"
#include "ui/panels/RoadPropPanel.h"
#include "ui/panels/TravelroutePropPanel.h"

#include "document/TestFiles.h"
#include "items/landmass/LandmassTestItems.h"
#include "support/ManualChangeTimer.h"
#include "support/TestMainFrame.h"
#include "ui/LineStyleCombo.h"
#include "ui/MainFrameEvents.h"
#include "ui/PropertiesWndWx.h"
#include "ui/SavePresetDlg.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/ThemeColors.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "support/PanelPresetSupport.h"

using qlmtest::CTestMainFrame;
using qlmtest::MessageOf;

namespace {

// One dialog as the hook in Leave saw it. It holds copies because the dialog itself is gone by the
// time a test looks. For a dialog that is not a wxMessageDialog the style is 0.
struct Box {
    wxString title;
    wxString text;
    long style;
};

// Common ground of the three panel test suites. It puts one panel in a test main frame, copies
// each change the panel reports into sent, and replaces the panel's change timer by one the test
// drives. A test shows a record with SetProperties, plays the user through Leave, ChooseStyle,
// PickColour or a field's SetValue, calls OnTimer where the wait should run out, and then reads
// sent and the controls.
template <class Panel>
class RoadPanelFixture : public ::testing::Test {
protected:
    using Record = std::decay_t<decltype(std::declval<Panel>().GetProperties())>;

    // The order matters: the frame exists and listens before the panel is created, so a change
    // sent during creation would be caught as well, and the timer is swapped in before a test can
    // type anything.
    void SetUp() override
    {
        // The frame is on the heap because it is a wx window; TearDown deletes it, and the panel
        // goes with it as its child.
        frame = new CTestMainFrame;
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            // Record is the type that this panel's GetProperties returns, worked out without
            // building a panel. An event carrying some other record type fails the cast and is not
            // counted. The record is copied into sent, so later edits in the panel do not alter an
            // entry already stored.
            if (const auto* record = dynamic_cast<const Record*>(event.GetRecord()))
                sent.push_back({event.GetInt(), *record, event.GetIds()});
            // Skip lets other handlers of the same event run too; this one only listens.
            event.Skip();
        });
        panel = new Panel;
        // The control id is chosen from the panel type. The last branch takes whatever is neither
        // a railroad nor a road panel, so a fourth panel type needs its own branch here.
        panel->Create(frame, std::is_same_v<Panel, CRailroadPropPanel> ? ID_RAILROAD_PANEL
                             : std::is_same_v<Panel, CRoadPropPanel>   ? ID_ROAD_PANEL
                                                                       : ID_TRAVELROUTE_PANEL);
        auto timer = std::make_unique<qlmtest::CManualChangeTimer>();
        // The plain pointer is taken before the move, since the panel owns the timer afterwards.
        // It stays usable only while the panel keeps that timer, so no test may touch wait once
        // the frame is deleted.
        wait = timer.get();
        panel->SetChangeTimer(std::move(timer));
    }
    // Plain delete destroys the frame and its children at once, while Destroy would put it off
    // until the event loop is idle. The members of the fixture outlive it, so the handler bound in
    // SetUp still has a valid sent if a change comes during the teardown.
    void TearDown() override { delete frame; }

    // Focus leaves the field; the message boxes it showed.
    std::vector<Box> Leave(wxWindow* field)
    {
        std::vector<Box> boxes;
        // The hook answers each dialog with OK while it is in scope, so a message box does not
        // stop the test. It is declared after boxes because it writes to it by reference and must
        // go first.
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            auto* message = dynamic_cast<wxMessageDialog*>(dialog);
            boxes.push_back({dialog->GetTitle(), MessageOf(dialog), message ? message->GetMessageDialogStyle() : 0});
            // The cast makes the lambda return int instead of the enum type of wxID_OK.
            return int(wxID_OK);
        });
        // The loss of focus is a hand-made event, so the tests need no active window and no real
        // focus. ProcessEvent runs the handlers before it returns, so the boxes are complete by
        // the return; an empty list means that the panel accepted the field silently.
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
        return boxes;
    }
    // An entry chosen in an owner-drawn style list, as the user does it.
    void ChooseStyle(CLineStyleCombo* combo, int entry)
    {
        // The selection is set before the event goes out, so a handler finds the same entry in the
        // control and in the event. The tests count exactly one change for each call.
        combo->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetInt(entry);
        chosen.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(chosen);
    }
    void PickColour(wxColourPickerInvalidCtrl* button, const wxColour& colour)
    {
        // As with the styles, the button holds the new colour before its handlers run, and the
        // event carries the same colour, alpha included. Whether the alpha survives is up to the
        // panel, which the tests check.
        button->SetColour(colour);
        wxColourPickerEvent picked(button, button->GetId(), colour);
        button->GetEventHandler()->ProcessEvent(picked);
    }
    // Finds a number field by control id. The result is null when the id is missing or belongs to
    // another kind of control, and the callers use it unchecked, so pass only ids of combo
    // sliders.
    wxComboSlider* Field(wxWindowID id) { return dynamic_cast<wxComboSlider*>(panel->FindWindow(id)); }

    // One reported change: the event's int, a copy of the record and the ids of the items it is
    // meant for.
    struct Sent {
        int change;
        Record record;
        std::vector<int32_t> ids;
    };
    CTestMainFrame* frame = nullptr;
    Panel* panel = nullptr;
    qlmtest::CManualChangeTimer* wait = nullptr;
    std::vector<Sent> sent;
};

using RailroadPanelTest = RoadPanelFixture<CRailroadPropPanel>;
using RoadPanelTest = RoadPanelFixture<CRoadPropPanel>;
using TravelroutePanelTest = RoadPanelFixture<CTravelroutePropPanel>;

// The common end of the range messages. With the bounds put in front, a test expects for example
// "A value between 6 px and 40 px is required. Replaced with closest value."
const wxString kTail = wxS(" is required. Replaced with closest value.");

// Builds a railroad record from four numbers of the same type, so the order of the arguments is
// easy to mix up: size, opacity, crosstie spacing, style. Everything else stays as the constructor
// leaves it, which is why tests that depend on automatic spacing set it themselves.
CRailroadProperties Railroad(int size, int opacity, int space, int style)
{
    CRailroadProperties r;
    r.SetSize(size);
    r.SetOpacity(opacity);
    r.SetCrossTieSpace(space);
    r.SetRailroadStyle(style);
    return r;
}

}  // namespace

// ---- railroads ---------------------------------------------------------------------------

TEST_F(RailroadPanelTest, ARecordShowsUnderTheControlIdsAndSendsNothing)
{
    // wxCreateDynamicObject finds a class by its name and gives null for an unknown one, so this
    // fails if the panel's class is renamed or loses its wx runtime type information.
    EXPECT_NE(wxCreateDynamicObject(wxS("CRailroadPropPanel")), nullptr);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(panel->FindWindow(13302)), panel->GetNameField());
    EXPECT_EQ(panel->FindWindow(13303), panel->GetStyleCombo());
    EXPECT_EQ(panel->FindWindow(13304), panel->GetColourButton());
    EXPECT_EQ(panel->FindWindow(13307), panel->GetCrossTieLabel());
    EXPECT_EQ(panel->FindWindow(13309), panel->GetAutoCheck());
    EXPECT_EQ(panel->GetStyleCombo()->GetCount(), 7u);
    EXPECT_EQ(panel->GetStyleCombo()->GetSampleKind(), CLineStyleCombo::kRailroadStyles);

    CRailroadProperties record = Railroad(12, 80, 20, 1);
    record.SetAutoSpace(false);
    // The stored colour is only partly opaque, with an alpha of 0x40. The button must show the
    // same red, green and blue with alpha 0xFF.
    record.SetColor(0x40102030);
    const std::vector<int> ids{5};
    // The result tells whether the record was taken as a new one: true here, and false further
    // down when the same record is shown again.
    EXPECT_TRUE(panel->SetProperties(record, &ids, false));
    EXPECT_EQ(Field(13305)->GetValue(), wxS("12 px"));
    EXPECT_EQ(Field(13306)->GetValue(), wxS("80%"));
    EXPECT_EQ(Field(13308)->GetValue(), wxS("20 px"));
    EXPECT_EQ(panel->GetStyleCombo()->GetSelection(), 1);
    EXPECT_EQ(panel->GetColourButton()->GetColour(), wxColour(0x10, 0x20, 0x30, 0xFF)) << "shown opaque";
    EXPECT_EQ(panel->GetAutoCheck()->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_TRUE(Field(13308)->IsEnabled());
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_TRUE(sent.empty()) << "showing a record sends nothing";
    EXPECT_FALSE(panel->SetProperties(record, nullptr, false)) << "the same record again";

    // A style number the list does not have, as a file may hold it.
    record.SetRailroadStyle(9);
    panel->SetProperties(record, nullptr, false);
    // The list has seven entries, 0 to 6, so 9 has no row. The panel falls back to the first entry
    // and does not use the undetermined state, which is for selections with differing styles.
    EXPECT_EQ(panel->GetStyleCombo()->GetSelection(), 0);
    EXPECT_FALSE(panel->GetStyleCombo()->IsUndetermined());
    EXPECT_TRUE(sent.empty());

    // A picked colour goes at once, opaque, with the edit's int 21.
    PickColour(panel->GetColourButton(), wxColour(1, 2, 3, 0x40));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].change, 21);
    EXPECT_EQ(sent[0].record.GetColor(), 0xFF010203u);
    // The ids come from the first SetProperties call. The two later calls passed null for the ids,
    // and that left the earlier ones in place.
    EXPECT_EQ(sent[0].ids, (std::vector<int32_t>{5}));
}

TEST_F(RailroadPanelTest, LeavingAFieldBringsItsNumberIntoRangeWithTheMessage)
{
    // One typed text with the bounds the message must name, the text the field must show
    // afterwards and the number the record must hold.
    struct Case {
        wxWindowID id;
        const char* typed;
        const char* bounds;
        const char* shown;
        int stored;
    };
    // Both ends of a range are tried, and text without a number. Typed 41 lies above 40 and
    // becomes 40; "abc" gives no number and ends at the lower bound 6.
    const Case cases[] = {
        {13305, "5", "6 px and 40 px", "6 px", 6},
        {13305, "41", "6 px and 40 px", "40 px", 40},
        {13305, "abc", "6 px and 40 px", "6 px", 6},
        {13306, "5", "10% and 100%", "10%", 10},
        {13308, "250", "10 px and 100 px", "100 px", 100},
    };
    CRailroadProperties record = Railroad(12, 80, 20, 0);
    record.SetAutoSpace(false);
    panel->SetProperties(record, nullptr, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, so the count of one below belongs to this field alone.
        sent.clear();
        Field(c.id)->SetValue(wxString::FromUTF8(c.typed));
        // Were an out-of-range number taken while typing, the wait would start here, and
        // half-typed numbers would reach the document.
        EXPECT_FALSE(wait->IsRunning()) << "out of range: nothing taken while typing";
        const std::vector<Box> boxes = Leave(Field(c.id));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, wxS("Quillmere"));
        EXPECT_EQ(boxes[0].text, wxS("A value between ") + wxString::FromUTF8(c.bounds) + kTail);
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
        const CRailroadProperties& out = sent[0].record;
        // The control id picks the getter: 13305 is the size, 13306 the opacity, and the remaining
        // case the crosstie spacing.
        EXPECT_EQ(c.id == 13305 ? out.GetSize() : c.id == 13306 ? out.GetOpacity() : out.GetCrossTieSpace(), c.stored);
    }

    // In range: taken while typing and sent once the wait runs out; leaving
    // then only writes the unit.
    sent.clear();
    Field(13305)->SetValue(wxS("2"));
    // A user typing 25 passes through 2. That is too small for the range of 6 to 40, so nothing
    // may be taken yet; the full 25 then starts the wait.
    EXPECT_FALSE(wait->IsRunning()) << "2 is below 6";
    Field(13305)->SetValue(wxS("25"));
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_TRUE(Leave(Field(13305)).empty());
    EXPECT_EQ(Field(13305)->GetValue(), wxS("25 px"));
    // Leaving the field neither sends the change nor cancels the wait, so it is reported once and
    // not twice. OnTimer stands for the wait running out.
    EXPECT_TRUE(sent.empty());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetSize(), 25);
    EXPECT_EQ(sent[0].change, 21);
}

TEST_F(RailroadPanelTest, TheSubwayHasNoCrosstiesAndAutoRulesTheSpacing)
{
    CRailroadProperties record = Railroad(8, 100, 16, 0);
    record.SetAutoSpace(true);
    panel->SetProperties(record, nullptr, false);
    // While the spacing is automatic, the spacing field and its label are off. The "Auto" box
    // itself stays on, or the user could not get out of that state.
    EXPECT_FALSE(Field(13308)->IsEnabled()) << "automatic spacing";
    EXPECT_FALSE(panel->GetCrossTieLabel()->IsEnabled());
    EXPECT_TRUE(panel->GetAutoCheck()->IsEnabled());

    // Entry 6, the last in the list, is the subway. It turns off the "Auto" box as well, since
    // there is no spacing to rule.
    ChooseStyle(panel->GetStyleCombo(), 6);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetRailroadStyle(), 6);
    EXPECT_FALSE(panel->GetAutoCheck()->IsEnabled());
    EXPECT_FALSE(Field(13308)->IsEnabled());
    EXPECT_FALSE(panel->GetCrossTieLabel()->IsEnabled());

    ChooseStyle(panel->GetStyleCombo(), 1);
    EXPECT_TRUE(panel->GetAutoCheck()->IsEnabled());
    // The record kept its automatic spacing through the subway style, so going back to style 1
    // brings back the box but not the spacing field.
    EXPECT_FALSE(Field(13308)->IsEnabled()) << "still automatic";

    // "Auto" off: the spacing is the user's.
    panel->GetAutoCheck()->Set3StateValue(wxCHK_UNCHECKED);
    // The event carries no state, so the box has to be set before the event is sent.
    wxCommandEvent tick(wxEVT_CHECKBOX, ID_RAILROAD_AUTO);
    tick.SetEventObject(panel->GetAutoCheck());
    panel->GetEventHandler()->ProcessEvent(tick);
    EXPECT_TRUE(Field(13308)->IsEnabled());
    EXPECT_TRUE(panel->GetCrossTieLabel()->IsEnabled());
    // Two style choices and the tick make three changes.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_FALSE(sent[2].record.GetAutoSpace());
    EXPECT_TRUE(sent[2].record.IsValid(CRailroadProperties::kAutoSpace));
}

TEST_F(RailroadPanelTest, MixedValuesShowBlankAndAnyTypedNumberInRangeIsApplied)
{
    // The two railroads differ in name, style, automatic spacing and size, so each of these must
    // come out of the merge as mixed.
    CRailroadProperties a = qlmtest::NamedRecord<CRailroadProperties>(wxS("North line"));
    CRailroadProperties b = qlmtest::NamedRecord<CRailroadProperties>(wxS("South line"));
    a.SetRailroadStyle(0);
    b.SetRailroadStyle(3);
    a.SetAutoSpace(true);
    b.SetAutoSpace(false);
    // The size is made to differ from whatever the first record holds by default, so the test does
    // not depend on that default.
    b.SetSize(a.GetSize() + 4);
    CRailroadProperties mixed = a;
    mixed.MergeWith(b);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_TRUE(panel->GetStyleCombo()->IsUndetermined());
    EXPECT_EQ(panel->GetAutoCheck()->Get3StateValue(), wxCHK_UNDETERMINED);
    // Only a box that is surely checked turns the spacing field off. With an undetermined box some
    // of the railroads have a spacing of their own, so it stays open for typing.
    EXPECT_TRUE(Field(13308)->IsEnabled());
    EXPECT_EQ(Field(13305)->GetValue(), wxString());
    // Differing names cannot be edited together, so the name field is off.
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_TRUE(Leave(Field(13305)).empty()) << "an empty mixed field is left alone";
    EXPECT_TRUE(sent.empty());

    // The number the merged record happens to hold (the first railroad's).
    Field(13305)->SetValue(wxString::Format(wxS("%d"), a.GetSize()));
    EXPECT_TRUE(wait->IsRunning());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    // The merged record still holds the first railroad's size but marks it as not valid for the
    // selection. Typing that same number must therefore count as a change and make the size valid.
    // The style stays invalid, so each railroad keeps its own.
    EXPECT_TRUE(sent[0].record.IsValid(CRailroadProperties::kSize));
    EXPECT_FALSE(sent[0].record.IsValid(CRailroadProperties::kRailroadStyle));
}

TEST_F(RailroadPanelTest, PresetsKeepTheNamesAndALockRefusesThem)
{
    const std::vector<int> ids{2};
    // The last argument is the lock. Save Preset stays on because it only reads the record.
    panel->SetProperties(qlmtest::NamedRecord<CRailroadProperties>(wxS("Old line")), &ids, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    // The ids of the controls a user can change. 13307 is left out because it is just the label of
    // the crosstie spacing.
    for (wxWindowID id : {13302, 13303, 13304, 13305, 13306, 13308, 13309})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    CRailroadProperties preset = qlmtest::NamedRecord<CRailroadProperties>(wxS("Preset"));
    preset.SetSize(30);
    panel->ApplyPreset(preset, false);
    // The lock must hold in ApplyPreset itself and not only through the disabled controls: nothing
    // is sent, and the shown record keeps its old size.
    EXPECT_TRUE(sent.empty());
    EXPECT_NE(panel->GetProperties().GetSize(), 30);

    // The same record comes back with the lock off. The lock alone has changed, and that must be
    // enough to turn the controls on again.
    panel->SetProperties(panel->GetProperties(), &ids, false);
    EXPECT_TRUE(panel->GetStyleCombo()->IsEnabled());
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    // A preset is reported with bit 30 added to the int of an ordinary railroad edit, so a
    // receiver can tell the two apart.
    EXPECT_EQ(sent[0].change, (1 << 30) + 21);
    // A preset brings its look but not its name, so the item is still "Old line".
    EXPECT_EQ(sent[0].record.GetName().GetName(), wxS("Old line"));
    EXPECT_EQ(sent[0].record.GetSize(), 30);
    EXPECT_EQ(Field(13305)->GetValue(), wxS("30 px"));
}

TEST_F(RailroadPanelTest, AWaitingTypedChangeGoesToItsItemsBeforeAnotherRecordComes)
{
    const std::vector<int> first{1};
    const std::vector<int> second{2};
    // The typed 30 belongs to item 1 and is still waiting when item 2 is shown.
    panel->SetProperties(Railroad(8, 100, 16, 0), &first, false);
    Field(13305)->SetValue(wxS("30"));
    ASSERT_TRUE(wait->IsRunning());
    panel->SetProperties(Railroad(10, 50, 16, 2), &second, false);
    // The waiting change has to go out before the new record and ids replace the old ones. Sent
    // later, the size of 30 would reach item 2, or be lost.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetSize(), 30);
    EXPECT_EQ(sent[0].ids, (std::vector<int32_t>{1}));
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_EQ(Field(13305)->GetValue(), wxS("10 px"));

    // Before a preset too.
    Field(13306)->SetValue(wxS("60"));
    panel->ApplyPreset(Railroad(20, 90, 16, 1), false);
    ASSERT_EQ(sent.size(), 3u);
    // The typed opacity goes first as an ordinary edit, and the preset follows as a change of its
    // own. The other way round, the old typed value would overwrite the preset's.
    EXPECT_EQ(sent[1].record.GetOpacity(), 60);
    EXPECT_EQ(sent[1].change, 21);
    EXPECT_EQ(sent[2].change, (1 << 30) + 21);
}

// ---- roads -------------------------------------------------------------------------------

TEST_F(RoadPanelTest, ARoadWithBranchesOfDifferentWidthsShowsAndSendsNoSize)
{
    EXPECT_NE(wxCreateDynamicObject(wxS("CRoadPropPanel")), nullptr);
    EXPECT_EQ(panel->FindWindow(13903), panel->GetStyleCombo(AreaPanel::SolidFill));
    EXPECT_EQ(panel->FindWindow(13904), panel->GetNumberField(AreaPanel::Width));
    EXPECT_EQ(panel->FindWindow(13905), panel->GetSection(AreaPanel::SolidFill));
    // The road panel shares the section and number names of AreaPanel but has no texture angle and
    // no shadow. The getters give null for those, so code that handles them must check.
    EXPECT_EQ(panel->GetNumberField(AreaPanel::TextureAngle), nullptr);
    EXPECT_EQ(panel->GetSection(AreaPanel::Shadow), nullptr);

    CRoadProperties road;
    road.SetSize(20);
    // The record holds a size of 20, but the flag says that the branches differ, so 20 must not be
    // shown as the width of the whole road.
    road.SetUniformSize(false);
    panel->SetProperties(road, nullptr, false);
    EXPECT_EQ(panel->GetNumberField(AreaPanel::Width)->GetValue(), wxString());
    PickColour(panel->GetColourButton(AreaPanel::SolidFill), wxColour(200, 10, 10, 0));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].change, 7);
    // Only the colour was edited. A valid size in this record would give the branches one width.
    EXPECT_FALSE(sent[0].record.IsValid(CRoadProperties::kSize)) << "the roads keep their widths";
    // 200, 10, 10 is C8 0A 0A in hex, and the picked alpha of 0 is replaced by FF.
    EXPECT_EQ(sent[0].record.GetSolidFill().GetColor(), 0xFFC80A0Au) << "stored opaque";

    // The same record for the tool shows its size; so does a road of one
    // width.
    EXPECT_TRUE(panel->SetProperties(road, nullptr, false, true));
    EXPECT_EQ(panel->GetNumberField(AreaPanel::Width)->GetValue(), wxS("20 px"));
    road.SetUniformSize(true);
    panel->SetProperties(road, nullptr, false);
    EXPECT_EQ(panel->GetNumberField(AreaPanel::Width)->GetValue(), wxS("20 px"));
    // The count has not moved, so showing the record for the tool and with a uniform size sent
    // nothing.
    EXPECT_EQ(sent.size(), 1u);

    // A preset shows its size and sends it, with its int.
    road.SetUniformSize(false);
    panel->SetProperties(road, nullptr, false);
    CRoadProperties preset;
    preset.SetSize(33);
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 2u);
    // This is 2 to the power of 30, 1073741824, plus the 7 of an ordinary road edit, the same
    // pattern as for the railroads.
    EXPECT_EQ(sent[1].change, 1073741831);
    // A preset sets one width on purpose, so here the size is valid although the road's branches
    // differed.
    EXPECT_TRUE(sent[1].record.IsValid(CRoadProperties::kSize));
    EXPECT_EQ(panel->GetNumberField(AreaPanel::Width)->GetValue(), wxS("33 px"));
}

TEST_F(RoadPanelTest, LeavingAFieldBringsItsNumberIntoTheRoadsRanges)
{
    struct Case {
        AreaPanel::Number number;
        const char* typed;
        const char* bounds;
        const char* shown;
    };
    // The texture opacity goes down to 1%, while the other opacities stop at 10%. A typed 0
    // therefore becomes 1 there.
    const Case cases[] = {
        {AreaPanel::SolidFillOpacity, "5", "10% and 100%", "10%"},
        {AreaPanel::Width, "0", "1 px and 200 px", "1 px"},
        {AreaPanel::OutlineSize, "201", "1 px and 200 px", "200 px"},
        {AreaPanel::OutlineOpacity, "9", "10% and 100%", "10%"},
        {AreaPanel::CenterLineSize, "300", "1 px and 200 px", "200 px"},
        {AreaPanel::CenterLineOpacity, "1", "10% and 100%", "10%"},
        {AreaPanel::TextureScale, "5", "10% and 200%", "10%"},
        {AreaPanel::TextureOpacity, "0", "1% and 100%", "1%"},
    };
    CRoadProperties road;
    road.SetUniformSize(true);
    // Outline and centre line have the same type, so one loop over their getters turns both on.
    // The comparison with the getter picks the matching setter.
    for (auto show : {&CRoadProperties::GetOutline, &CRoadProperties::GetCenterLine}) {
        COutlineProp line = (road.*show)();
        line.SetShow(true);
        show == &CRoadProperties::GetOutline ? road.SetOutline(line) : road.SetCenterLine(line);
    }
    panel->SetProperties(road, nullptr, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sent.clear();
        wxComboSlider* field = panel->GetNumberField(c.number);
        field->SetValue(wxString::FromUTF8(c.typed));
        EXPECT_FALSE(wait->IsRunning());
        const std::vector<Box> boxes = Leave(field);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, wxS("Quillmere"));
        EXPECT_EQ(boxes[0].text, wxS("A value between ") + wxString::FromUTF8(c.bounds) + kTail);
        EXPECT_EQ(field->GetValue(), wxString::FromUTF8(c.shown));
        EXPECT_EQ(sent.size(), 1u);
    }
    // The cases ran on one panel without a new record between them, so the shown record has
    // gathered the corrected values of the different fields.
    const CRoadProperties& r = panel->GetProperties();
    EXPECT_EQ(r.GetSolidFill().GetOpacity(), 10);
    EXPECT_EQ(r.GetOutline().GetSize(), 200);
    EXPECT_EQ(r.GetCenterLine().GetOpacity(), 10);
    EXPECT_EQ(r.GetTexture().GetOpacity(), 1);

    // A record with a texture opacity of 1 shows it.
    road.SetTexture(r.GetTexture());
    panel->SetProperties(road, nullptr, false);
    EXPECT_EQ(panel->GetNumberField(AreaPanel::TextureOpacity)->GetValue(), wxS("1%"));
}

TEST_F(RoadPanelTest, OneLayerStaysOnAndAnUndeterminedBoxTurnsOff)
{
    // Plays a click on a section's check box. As in the real control the new state is set first,
    // and the event's int tells whether the box was undetermined before the click; the panel
    // cannot learn that from the new state.
    auto click = [this](AreaPanel::Section which, int state, int wasUndetermined = 0) {
        wxCollapsibleSleak* section = panel->GetSection(which);
        section->SetCheckState(state);
        wxCommandEvent event(wxEVT_BUTTON, section->GetId());
        event.SetInt(wasUndetermined);
        event.SetEventObject(section);
        panel->GetEventHandler()->ProcessEvent(event);
    };
    // Only the fill is on at the start, so it is the layer that may not be turned off.
    CRoadProperties road;
    CSolidFillProp fill = road.GetSolidFill();
    fill.SetShow(true);
    road.SetSolidFill(fill);
    for (auto show : {&CRoadProperties::GetOutline, &CRoadProperties::GetCenterLine}) {
        COutlineProp line = (road.*show)();
        line.SetShow(false);
        show == &CRoadProperties::GetOutline ? road.SetOutline(line) : road.SetCenterLine(line);
    }
    CTextureProp texture = road.GetTexture();
    texture.SetShow(false);
    road.SetTexture(texture);
    panel->SetProperties(road, nullptr, false);

    click(AreaPanel::SolidFill, wxCollapsibleSleak::CHECK_UNCHECKED);
    // With no other layer on, the road would vanish, so the panel checks the box again. The click
    // is reported all the same, with the fill still on.
    EXPECT_EQ(panel->GetSection(AreaPanel::SolidFill)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_EQ(sent.size(), 1u) << "still reported";
    EXPECT_TRUE(sent[0].record.GetSolidFill().GetShow());

    // With the centre line on, the fill may go.
    click(AreaPanel::CenterLine, wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(panel->GetNumberField(AreaPanel::CenterLineSize)->IsEnabled());
    click(AreaPanel::SolidFill, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_FALSE(panel->GetProperties().GetSolidFill().GetShow());
    EXPECT_FALSE(panel->GetNumberField(AreaPanel::SolidFillOpacity)->IsEnabled());
    EXPECT_FALSE(panel->GetColourButton(AreaPanel::SolidFill)->IsEnabled());
    // The refused click, the centre line and the fill make three changes.
    EXPECT_EQ(sent.size(), 3u);

    // A selection whose outlines differ: the box is undetermined with its
    // controls off; a click on it turns the outline off, though the merged
    // record already reads off.
    CRoadProperties other = panel->GetProperties();
    COutlineProp outline = other.GetOutline();
    outline.SetShow(true);
    other.SetOutline(outline);
    CRoadProperties mixed = panel->GetProperties();
    // The records differ only in whether the outline shows, so the merge makes that one flag
    // mixed.
    mixed.MergeWith(other);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(panel->GetSection(AreaPanel::Outline)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_FALSE(panel->GetNumberField(AreaPanel::OutlineSize)->IsEnabled());
    click(AreaPanel::Outline, wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 4u);
    // The click must make the flag valid even though its value was already off. Comparing old and
    // new values alone would find no change, and the roads with an outline would keep it. The
    // centre line is still on, so turning this layer off is allowed.
    EXPECT_TRUE(sent[3].record.GetOutline().IsValid(COutlineProp::kShow));
    EXPECT_FALSE(sent[3].record.GetOutline().GetShow());
}

TEST_F(RoadPanelTest, StylesBlendModesAndATexturePickAreSentAtOnce)
{
    CRoadProperties road;
    CTextureProp texture = road.GetTexture();
    texture.SetShow(true);
    road.SetTexture(texture);
    panel->SetProperties(road, nullptr, false);
    struct Case {
        AreaPanel::Section section;
        int entry;
    };
    for (const Case& c : {Case{AreaPanel::SolidFill, 1}, Case{AreaPanel::Outline, 2}, Case{AreaPanel::CenterLine, 4}})
        ChooseStyle(panel->GetStyleCombo(c.section), c.entry);
    // Each choice is sent on its own, and the record gathers them, so the third one holds all
    // three styles.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].record.GetSolidFill().GetStyle(), 1);
    EXPECT_EQ(sent[2].record.GetOutline().GetStyle(), 2);
    EXPECT_EQ(sent[2].record.GetCenterLine().GetStyle(), 4);

    panel->GetBlendMode()->SetSelection(2);
    wxCommandEvent blend(wxEVT_CHOICE, panel->GetBlendMode()->GetId());
    blend.SetInt(2);
    panel->GetBlendMode()->GetEventHandler()->ProcessEvent(blend);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].record.GetTexture().GetColorBlendMode(), 2);

    wxCommandEvent picked(TexturePickedEvent, 0);
    picked.SetInt(PackTexturePick(2, 3));
    // The set is in the low 16 bits and the texture in the high ones: 3 times 65536 is 196608,
    // plus 2 is 196610. Swapped halves would give another number, since the two indices differ.
    EXPECT_EQ(picked.GetInt(), 196610);
    picked.SetEventObject(panel->GetTexturePicker());
    panel->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(panel->GetTextureSample()->GetTextureSet(), 2);
    EXPECT_EQ(panel->GetTextureSample()->GetTexture(), 3);
    EXPECT_EQ(sent.size(), 5u);

    // A mixed selection shows blank styles and no blend mode.
    CRoadProperties other = road;
    CSolidFillProp fill = other.GetSolidFill();
    // The other style is picked from what the road holds, 1 for 0 and otherwise 0, so the two
    // roads differ whatever the default is. The blend mode below is done the same way.
    fill.SetStyle(road.GetSolidFill().GetStyle() == 0 ? 1 : 0);
    other.SetSolidFill(fill);
    CTextureProp otherTexture = other.GetTexture();
    otherTexture.SetColorBlendMode(road.GetTexture().GetColorBlendMode() == 0 ? 1 : 0);
    other.SetTexture(otherTexture);
    CRoadProperties mixed = road;
    mixed.MergeWith(other);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_TRUE(panel->GetStyleCombo(AreaPanel::SolidFill)->IsUndetermined());
    EXPECT_EQ(panel->GetBlendMode()->GetSelection(), wxNOT_FOUND);
}

TEST_F(RoadPanelTest, ALockedRoadHasEveryControlOffButSavePreset)
{
    const std::vector<int> ids{8};
    panel->SetProperties(CRoadProperties(), &ids, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetStyleCombo(AreaPanel::SolidFill)->IsEnabled());
    EXPECT_FALSE(panel->GetNumberField(AreaPanel::Width)->IsEnabled());
    // Goes through the children of each section's pane, so a control added to a section later is
    // covered without a change here.
    for (AreaPanel::Section s : {AreaPanel::SolidFill, AreaPanel::Outline, AreaPanel::CenterLine, AreaPanel::Texture})
        for (wxWindow* child : panel->GetSection(s)->GetPane()->GetChildren())
            EXPECT_FALSE(child->IsEnabled()) << child->GetId();
    panel->ApplyPreset(CRoadProperties(), false);
    EXPECT_TRUE(sent.empty());

    panel->SetProperties(CRoadProperties(), &ids, false);
    EXPECT_TRUE(panel->GetStyleCombo(AreaPanel::SolidFill)->IsEnabled());
    EXPECT_TRUE(panel->GetNumberField(AreaPanel::Width)->IsEnabled());

    // After a document update only the layers that are off fold away.
    for (AreaPanel::Section s : {AreaPanel::SolidFill, AreaPanel::Outline, AreaPanel::CenterLine, AreaPanel::Texture})
        panel->GetSection(s)->Collapse(false);
    panel->CollapseUncheckedSections();
    const CRoadProperties& shown = panel->GetProperties();
    // The sections were all opened just before, so a collapsed one was folded by
    // CollapseUncheckedSections and not left over from earlier.
    EXPECT_EQ(panel->GetSection(AreaPanel::SolidFill)->IsCollapsed(), !shown.GetSolidFill().GetShow());
    EXPECT_EQ(panel->GetSection(AreaPanel::Outline)->IsCollapsed(), !shown.GetOutline().GetShow());
    EXPECT_EQ(panel->GetSection(AreaPanel::CenterLine)->IsCollapsed(), !shown.GetCenterLine().GetShow());
    // These two pin the defaults, so the comparisons above are known to cover both a layer that is
    // off and one that is on.
    EXPECT_TRUE(panel->GetSection(AreaPanel::CenterLine)->IsCollapsed()) << "off by default";
    EXPECT_FALSE(panel->GetSection(AreaPanel::SolidFill)->IsCollapsed()) << "on by default";
}

// ---- travel routes -----------------------------------------------------------------------

TEST_F(TravelroutePanelTest, LeavingAFieldShowsTheInvalidValueMessage)
{
    EXPECT_NE(wxCreateDynamicObject(wxS("CTravelroutePropPanel")), nullptr);
    EXPECT_EQ(panel->FindWindow(15502), panel->GetNameField());
    EXPECT_EQ(panel->FindWindow(15503), panel->GetColourButton());
    EXPECT_EQ(panel->FindWindow(15507), panel->GetCapStyleChoice());
    EXPECT_EQ(panel->FindWindow(15508), panel->GetStyleCombo());
    EXPECT_EQ(panel->GetCapStyleChoice()->GetString(3), wxS("Circle"));

    struct Case {
        wxWindowID id;
        const char* typed;
        const char* bounds;
        const char* shown;
    };
    // Typed 25 is above the size's limit and becomes "20 px"; typed 5 is above the cap size's and
    // becomes a plain "3", as that field has no unit.
    const Case cases[] = {
        {15504, "25", "1 px and 20 px", "20 px"},
        {15504, "", "1 px and 20 px", "1 px"},
        {15505, "", "10% and 100%", "10%"},
        {15506, "5", "1 and 3", "3"},
    };
    CSearouteProperties route;
    panel->SetProperties(route, nullptr, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sent.clear();
        Field(c.id)->SetValue(wxString::FromUTF8(c.typed));
        EXPECT_FALSE(wait->IsRunning());
        const std::vector<Box> boxes = Leave(Field(c.id));
        ASSERT_EQ(boxes.size(), 1u);
        // Unlike the other two panels, this one has its own title and shows an error icon.
        EXPECT_EQ(boxes[0].title, wxS("Invalid Value"));
        EXPECT_TRUE(boxes[0].style & wxICON_ERROR);
        EXPECT_EQ(boxes[0].text, wxS("A value between ") + wxString::FromUTF8(c.bounds) + kTail);
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].change, 8);
    }
    // The size was corrected twice, to 20 and then to 1, and the record keeps the last.
    EXPECT_EQ(panel->GetProperties().GetSize(), 1);
    EXPECT_EQ(panel->GetProperties().GetOpacity(), 10);
    EXPECT_EQ(panel->GetProperties().GetCapSize(), 3);

    // The cap size it holds stays as typed; the others take their unit.
    sent.clear();
    Field(15506)->SetValue(wxS("3 x"));
    EXPECT_TRUE(Leave(Field(15506)).empty());
    // "3 x" reads as the 3 that the record already holds, so there is nothing to correct. This
    // field has no unit to write, and the typed text stays.
    EXPECT_EQ(Field(15506)->GetValue(), wxS("3 x"));
    Field(15504)->SetValue(wxS("1"));
    EXPECT_TRUE(Leave(Field(15504)).empty());
    EXPECT_EQ(Field(15504)->GetValue(), wxS("1 px"));
    // Neither number differs from the record, so leaving the fields sends nothing.
    EXPECT_TRUE(sent.empty());
}

TEST_F(TravelroutePanelTest, CapsAndStylesGoAtOnceAndTypingWaits)
{
    const std::vector<int> ids{3, 4};
    panel->SetProperties(CSearouteProperties(), &ids, false);
    panel->GetCapStyleChoice()->SetSelection(2);
    wxCommandEvent cap(wxEVT_CHOICE, ID_TRAVELROUTE_CAP_STYLE);
    cap.SetInt(2);
    // The event starts at the choice and travels up to the panel, as command events do in wx.
    panel->GetCapStyleChoice()->GetEventHandler()->ProcessEvent(cap);
    ASSERT_EQ(sent.size(), 1u) << "Open Arrow, at once";
    EXPECT_EQ(sent[0].record.GetEndCap(), 2);
    EXPECT_TRUE(sent[0].record.IsValid(CSearouteProperties::kEndCap));
    EXPECT_EQ(sent[0].ids, (std::vector<int32_t>{3, 4}));

    ChooseStyle(panel->GetStyleCombo(), 3);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].record.GetDashStyle(), 3);

    Field(15505)->SetValue(wxS("7"));
    // 7 is the first digit of 75 and lies below the lowest opacity, so it must not start the wait.
    EXPECT_FALSE(wait->IsRunning()) << "7 is below 10";
    Field(15505)->SetValue(wxS("75"));
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_EQ(wait->started, 500);
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].record.GetOpacity(), 75);

    // A preset renames nothing and goes with kind 1.
    CSearouteProperties preset = qlmtest::NamedRecord<CSearouteProperties>(wxS("Sea lane"));
    preset.SetEndCap(3);
    panel->ApplyPreset(preset, true);
    ASSERT_EQ(sent.size(), 4u);
    // The ordinary 8 of a travel route with bit 30 added, as for the other panels' presets.
    EXPECT_EQ(sent[3].change, (1 << 30) + 8);
    EXPECT_NE(sent[3].record.GetName().GetName(), wxS("Sea lane"));
    EXPECT_EQ(panel->GetCapStyleChoice()->GetSelection(), 3);
}

TEST_F(TravelroutePanelTest, MixedValuesShowBlankAndALockTurnsEverythingOff)
{
    CSearouteProperties a = qlmtest::NamedRecord<CSearouteProperties>(wxS("A"));
    CSearouteProperties b = qlmtest::NamedRecord<CSearouteProperties>(wxS("B"));
    b.SetEndCap(4);
    b.SetColor(0xFF00FF00);
    b.SetSize(a.GetSize() + 1);
    // Gives the button a known colour before the mixed record comes. The pick itself is reported,
    // so sent is cleared afterwards.
    PickColour(panel->GetColourButton(), wxColour(9, 8, 7));
    sent.clear();
    CSearouteProperties mixed = a;
    mixed.MergeWith(b);
    const std::vector<int> ids{1, 2};
    panel->SetProperties(mixed, &ids, false);
    EXPECT_EQ(panel->GetCapStyleChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Field(15504)->GetValue(), wxString());
    // Two different colours have no common one to show, so the panel does not touch the button.
    EXPECT_EQ(panel->GetColourButton()->GetColour(), wxColour(9, 8, 7)) << "left as it was";
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());

    panel->SetProperties(mixed, &ids, true);
    for (wxWindowID id : {15503, 15504, 15505, 15506, 15507, 15508})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    // The lock also refuses a preset for a mixed selection.
    panel->ApplyPreset(CSearouteProperties(), false);
    EXPECT_TRUE(sent.empty());

    // The dark theme reaches the fields in the "Caps" box as well.
    panel->SetAppTheme(1);
    EXPECT_EQ(panel->GetAppTheme(), 1);
    EXPECT_EQ(Field(15506)->GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
    EXPECT_EQ(Field(15504)->GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
}

// The three panels inside the real properties pane: two railroads of
// different styles, a locked selection, and Save Preset through the
// save-preset dialog for each type.
TEST(RoadPanelsInThePane, SelectionsShowMixedStylesLockAndSavePresets)
{
    // Declared first, so the data folder of the test outlives the frame and its panels. The
    // presets below are looked for under this root.
    qlmtest::DataRootScope root;
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // GetPanel is asked by item type. The cast gives null if the pane holds a different panel
    // there, and the checks below stop the test before such a pointer is used.
    auto* railroads = dynamic_cast<CRailroadPropPanel*>(pane->GetPanel(int(ItemType::Railroad)));
    auto* roads = dynamic_cast<CRoadPropPanel*>(pane->GetPanel(int(ItemType::Road)));
    auto* routes = dynamic_cast<CTravelroutePropPanel*>(pane->GetPanel(int(ItemType::TravelRoute)));
    ASSERT_NE(railroads, nullptr);
    ASSERT_NE(roads, nullptr);
    ASSERT_NE(routes, nullptr);
    EXPECT_EQ(railroads->GetId(), 13299);
    EXPECT_EQ(roads->GetId(), 13899);
    EXPECT_EQ(routes->GetId(), 15499);

    // The two railroads are alike except for the style, so the blank Style in the merged record
    // comes from that alone.
    CRailroadProperties single = Railroad(8, 100, 16, 0);
    CRailroadProperties multi = Railroad(8, 100, 16, 1);
    const std::vector<int> one{3};
    pane->SetItemProperties(multi, false, &one, false);
    EXPECT_EQ(pane->GetShownPanel(), railroads);
    EXPECT_EQ(railroads->GetStyleCombo()->GetSelection(), 1);
    CRailroadProperties mixed = single;
    mixed.MergeWith(multi);
    const std::vector<int> both{3, 4};
    pane->SetItemProperties(mixed, false, &both, false);
    EXPECT_TRUE(railroads->GetStyleCombo()->IsUndetermined()) << "a blank Style";
    // The pane has to pass the ids on to the panel, or edits of the selection would not reach both
    // railroads.
    EXPECT_EQ(railroads->GetItemIds(), (std::vector<int32_t>{3, 4}));

    pane->SetItemProperties(mixed, false, &both, true);
    // Checks the panel's direct children. Labels and Save Preset are skipped, as a lock need not
    // turn those off.
    for (wxWindow* child : railroads->GetChildren())
        if (child != railroads->GetSavePresetButton() && child->GetId() != wxID_STATIC &&
            child != railroads->GetCrossTieLabel() && !dynamic_cast<wxStaticText*>(child))
            EXPECT_FALSE(child->IsEnabled()) << child->GetId();
    EXPECT_TRUE(railroads->GetSavePresetButton()->IsEnabled());

    CRoadProperties road;
    pane->SetItemProperties(road, false, &one, true);
    // The record's type decides which panel the pane shows, so a road after the railroads switches
    // it, and the travel route below does so again.
    EXPECT_EQ(pane->GetShownPanel(), roads);
    EXPECT_FALSE(roads->GetNumberField(AreaPanel::CenterLineOpacity)->IsEnabled());
    EXPECT_TRUE(roads->GetSavePresetButton()->IsEnabled());
    pane->SetItemProperties(CSearouteProperties(), false, &one, true);
    EXPECT_EQ(pane->GetShownPanel(), routes);
    EXPECT_FALSE(routes->GetCapStyleChoice()->IsEnabled());
    EXPECT_TRUE(routes->GetSavePresetButton()->IsEnabled());

    // The base class pointer lets one loop save presets from three different panel types.
    struct Save {
        CPropertyPanel* panel;
        const char* name;
        const char* file;
    };
    // Each type has a file extension of its own, and all three files go into the folder of the
    // chosen theme, "Mine".
    for (const Save& save : {Save{railroads, "Mainline", "Themes/Mine/Mainline.qltrr"},
                             Save{roads, "Highway", "Themes/Mine/Highway.qltrd"},
                             Save{routes, "Ferry", "Themes/Mine/Ferry.qltsr"}}) {
        SCOPED_TRACE(save.file);
        qlmtest::SavePresetAs(save.panel, wxS("Mine"), wxString::FromUTF8(save.name));
        EXPECT_TRUE(wxFileName::FileExists(root.Folder().File(save.file)));
    }
    // There is no fixture here to clean up. Deleting the frame takes the pane and its panels
    // along, so their pointers must not be used after this.
    delete frame;
}
