// The windrose property panel: its sections and ids, what a record shows
// (and that showing it changes nothing), the Line Reach and the length row,
// the levels and the level shown, the pens edited by copy, the circles'
// boxes, typed numbers (the wait) and their ranges on leaving, presets; and
// the shape and windrose panels inside the real properties pane with mixed
// and locked selections.
#include "ui/panels/WindrosePropPanel.h"
#include "ui/panels/ShapePropPanel.h"

#include "items/landmass/LandmassTestItems.h"
#include "support/PanelFixture.h"
#include "support/PanelInput.h"
#include "support/PanelPresetSupport.h"
#include "ui/LineStyleCombo.h"
#include "ui/PropertiesWndWx.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/bmpbuttn.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using qlmtest::CTestMainFrame;

namespace {

using Rose = CWindrosePropPanel;
// An edit carries the plain item type as its change type; the preset test adds 1 << 30 to it.
constexpr int kRoseEdit = int(ItemType::Windrose);
// Built from its code point, so the sign does not depend on how the source file is encoded.
const wxString kRoseDegree(wxUniChar(0xB0));

// The tests work on the panel's real fields and read three things from the fixture: sent, the
// records that went out; wait, the timer that gathers edits; and the messages that Leave returns.
// Calling OnTimer by hand stands for the wait running out.
class WindrosePanelTest : public qlmtest::PanelFixture<CWindrosePropPanel, CWindroseProperties> {
protected:
    void SetUp() override { Open(ID_WINDROSE_PANEL); }
    wxComboSlider* Number(Rose::Number n) const { return panel->GetNumberField(n); }
    // Setting the text counts as typing: the panel reacts to it and starts its wait, but the field
    // is not left, so neither the range message nor the final format comes yet.
    void Type(Rose::Number n, const char* text) { Number(n)->SetValue(wxString::FromUTF8(text)); }
    void ChooseStyle(Rose::Pen pen, int style)
    {
        CLineStyleCombo* combo = panel->GetStyleCombo(pen);
        combo->SetSelection(style);
        // Setting a selection from code sends no event in wxWidgets, so the event a user's choice
        // would cause is made here and handled before the call returns.
        wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
        event.SetInt(style);
        event.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(event);
    }
    // The state is the one the box has after the click; wasUndetermined tells that it was
    // undetermined before.
    void ClickCircle(Rose::Section which, int state, int wasUndetermined = 0)
    {
        qlmtest::ClickSectionBox(panel, panel->GetSection(which), state, wasUndetermined);
    }
    // The panel's enabled controls of a section (labels included).
    int EnabledIn(Rose::Section which) const
    {
        // Only the pane's direct children are counted, and the section's own header box is not
        // among them.
        int on = 0;
        for (wxWindow* child : panel->GetSection(which)->GetPane()->GetChildren())
            on += child->IsEnabled() ? 1 : 0;
        return on;
    }
    // Counts controls whether on or off. Without it, zero enabled controls could also mean an
    // empty pane.
    size_t Controls(Rose::Section which) const { return panel->GetSection(which)->GetPane()->GetChildren().size(); }
};

}  // namespace

TEST_F(WindrosePanelTest, TheControlsStandUnderTheirIdsAndARecordShowsWithoutChangingIt)
{
    // Finds the class by its name at run time, which works only while the class is registered with
    // wxWidgets under exactly this name.
    EXPECT_NE(wxCreateDynamicObject(wxS("CWindrosePropPanel")), nullptr);
    // The ids are written as plain numbers here, so a renumbering of the constants makes the test
    // fail instead of passing along with it.
    EXPECT_EQ(panel->GetId(), 17099);
    EXPECT_NE(Find(17100), nullptr);
    EXPECT_EQ(Find(17100)->GetId(), 17100);
    EXPECT_EQ(Find(17101), panel->GetSavePresetButton());
    EXPECT_EQ(Find(17103), panel->GetNameField());
    const std::pair<int, Rose::Section> sections[] = {
        {17104, Rose::Options}, {17109, Rose::Lines}, {17115, Rose::InnerCircle}, {17121, Rose::OuterCircle}};
    for (const auto& [id, section] : sections)
        EXPECT_EQ(Find(id), panel->GetSection(section)) << id;
    // The first two sections have nothing to switch off and so show no box; a circle's box stands
    // for whether the circle is drawn.
    EXPECT_FALSE(panel->GetSection(Rose::Options)->IsCheckBoxShown());
    EXPECT_FALSE(panel->GetSection(Rose::Lines)->IsCheckBoxShown());
    EXPECT_TRUE(panel->GetSection(Rose::InnerCircle)->IsCheckBoxShown());
    // Listed in the order of Rose::Number, since the loop below turns each index into that enum. A
    // field added or moved in the enum needs its id at the same place here.
    const int numbers[Rose::kNumbers] = {17106, 17108, 17113, 17114, 17116, 17119, 17120, 17122, 17125, 17126};
    for (int n = 0; n < Rose::kNumbers; ++n)
        EXPECT_EQ(Find(numbers[n]), Number(Rose::Number(n))) << numbers[n];
    EXPECT_EQ(Find(17105), panel->GetLineReachChoice());
    EXPECT_EQ(Find(17107), panel->GetLevelsChoice());
    EXPECT_EQ(Find(17110), panel->GetLevelChoice());

    // Radii with more decimals than shown: shown rounded, kept as they are,
    // also when the field is only visited.
    CWindroseProperties record;
    // 12.3456 shows as 12.35 px. The four decimals make any writing back of the shown text
    // visible, as the record would then hold 12.35.
    record.SetInnerCircle(12.3456);
    record.SetOuterCircle(250.0);
    panel->SetProperties(record, nullptr, false);
    EXPECT_EQ(Number(Rose::InnerRadius)->GetValue(), wxS("12.35 px"));
    EXPECT_EQ(Number(Rose::OuterRadius)->GetValue(), wxS("250.00 px"));
    EXPECT_EQ(Number(Rose::SweepAngle)->GetValue(), wxS("360") + kRoseDegree);
    EXPECT_EQ(Number(Rose::LineSize)->GetValue(),
              wxString::Format(wxS("%d px"), record.GetLevelLine(0).GetSize()));
    EXPECT_FALSE(Number(Rose::LineLength)->IsShown()) << "the map edge has no length";
    EXPECT_FALSE(panel->GetLineLengthLabel()->IsShown());
    // A new record has level 3, counted from 0: the levels choice stands at index 3 and the level
    // choice lists 3 + 1 = 4 entries.
    EXPECT_EQ(panel->GetLevelChoice()->GetCount(), 4u);
    EXPECT_EQ(panel->GetLevelsChoice()->GetSelection(), 3);
    // Visiting a field must cause neither a message nor an edit, even though its text differs from
    // the stored number.
    EXPECT_TRUE(Leave(Number(Rose::InnerRadius)->GetId()).empty());
    EXPECT_EQ(panel->GetProperties().GetInnerCircle(), 12.3456);
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_TRUE(sent.empty());
}

// Each field left with a number out of its range: the message names its
// bounds (whole numbers, the decimals' too), the nearer bound is stored,
// shown in the field's format and sent at once. A text that is no finite
// number is the minimum.
TEST_F(WindrosePanelTest, LeavingAFieldBringsItsNumberIntoRangeWithTheMessage)
{
    CWindroseProperties record;
    // The length field is shown only for the custom reach, and two of the cases below type into
    // it.
    record.SetLineReach(CWindroseProperties::kReachCustom);
    panel->SetProperties(record, nullptr, false);
    // The bounds in the message are whole numbers even for the radii and the length, whose fields
    // show two decimals: 5 typed for the inner radius names 10 px and 500 px, and the field then
    // reads 10.00 px.
    const struct {
        Rose::Number number;
        const char* typed;
        const char* bounds;
        const char* shown;
        double stored;
    } cases[] = {
        {Rose::SweepAngle, "400", "30\xC2\xB0 and 360\xC2\xB0", "360\xC2\xB0", 360},
        {Rose::InnerRadius, "5", "10 px and 500 px", "10.00 px", 10},
        {Rose::OuterRadius, "50", "100 px and 5000 px", "100.00 px", 100},
        {Rose::LineSize, "0", "1 px and 30 px", "1 px", 1},
        {Rose::InnerOpacity, "101", "1% and 100%", "100%", 100},
        {Rose::OuterSize, "31", "1 px and 30 px", "30 px", 30},
        {Rose::LineLength, "25000", "100 px and 20000 px", "20000.00 px", 20000},
        {Rose::LineLength, "nan", "100 px and 20000 px", "100.00 px", 100},
        {Rose::InnerRadius, "inf", "10 px and 500 px", "10.00 px", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // All cases share one panel, so the sends are cleared to let each case count its own.
        sent.clear();
        Type(c.number, c.typed);
        EXPECT_FALSE(wait->IsRunning()) << "nothing out of range is taken while typing";
        // Leaving the field is what applies the range: it returns the message boxes shown, and
        // exactly one is expected for each case.
        const std::vector<qlmtest::RangeBox> boxes = Leave(Number(c.number)->GetId());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, wxS("Quillmere"));
        EXPECT_EQ(boxes[0].text, wxS("A value between ") + wxString::FromUTF8(c.bounds) +
                                     wxS(" is required. Replaced with closest value."));
        EXPECT_EQ(Number(c.number)->GetValue(), wxString::FromUTF8(c.shown));
        // The replaced number is sent even when it equals the one already held. A new record's
        // sweep is 360, and typing 400 brings it back to 360, yet one send is expected; "inf" does
        // the same with the inner radius of 10.
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
        EXPECT_EQ(sent[0].first, kRoseEdit);
    }
    const CWindroseProperties& r = panel->GetProperties();
    EXPECT_EQ(r.GetSweepAngle(), 360);
    EXPECT_EQ(r.GetOuterCircle(), 100.0);
    // No level has been chosen, so the line size typed above belongs to the pen of level 0.
    EXPECT_EQ(r.GetLevelLine(0).GetSize(), 1);
    EXPECT_EQ(r.GetInnerCircleOutline().GetOpacity(), 100);
    EXPECT_EQ(r.GetOuterCircleOutline().GetSize(), 30);
    // The later case for the length counts: 25000 gave 20000 first, then "nan" brought it to the
    // minimum of 100.
    EXPECT_EQ(r.GetCustomLineLength(), 100.0);
    EXPECT_EQ(r.GetInnerCircle(), 10.0);
}

// Typed numbers wait; the sweep drops its fraction, the length keeps it;
// leaving the field then only writes it in its format.
TEST_F(WindrosePanelTest, TypedNumbersAreSentAfterTheWaitAndDecimalsKeepTheirFraction)
{
    CWindroseProperties record;
    record.SetLineReach(CWindroseProperties::kReachCustom);
    panel->SetProperties(record, nullptr, false);
    Type(Rose::SweepAngle, "45.7");
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_TRUE(sent.empty());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    // The fraction is cut off and not rounded, so 45.7 gives 45 and not 46.
    EXPECT_EQ(sent[0].second.GetSweepAngle(), 45);
    EXPECT_TRUE(Leave(Number(Rose::SweepAngle)->GetId()).empty());
    // Until the field is left it may still hold the text as typed; leaving it writes the stored 45
    // with its degree sign.
    EXPECT_EQ(Number(Rose::SweepAngle)->GetValue(), wxS("45") + kRoseDegree);

    // Each text stands for one more key pressed. "1" and "15" lie below the minimum of 100 and are
    // passed over without a message, so a number can be typed digit by digit; "150." must also be
    // bearable on the way to 150.5.
    for (const char* typed : {"1", "15", "150", "150.", "150.5"})
        Type(Rose::LineLength, typed);
    // The panel's record already has the new length while the send is still waiting; the wait
    // delays only what goes out.
    EXPECT_EQ(panel->GetProperties().GetCustomLineLength(), 150.5);
    EXPECT_TRUE(Leave(Number(Rose::LineLength)->GetId()).empty());
    EXPECT_EQ(Number(Rose::LineLength)->GetValue(), wxS("150.50 px"));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 2u) << "one send for the burst";
    EXPECT_EQ(sent[1].second.GetCustomLineLength(), 150.5);
    EXPECT_FALSE(wait->IsRunning());

    Type(Rose::InnerRadius, "12.346");
    // The field is left before the wait is over. That rewrites the text as 12.35 px but must not
    // change the 12.346 waiting to be sent.
    EXPECT_TRUE(Leave(Number(Rose::InnerRadius)->GetId()).empty());
    EXPECT_EQ(Number(Rose::InnerRadius)->GetValue(), wxS("12.35 px"));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].second.GetInnerCircle(), 12.346);
}

// The length row is there for "Custom" only; the reach goes at once.
TEST_F(WindrosePanelTest, ChoosingCustomShowsTheLengthAndTheReachGoesAtOnce)
{
    CWindroseProperties record;
    // The length is stored even though the reach of a new record is the map edge; it has to be
    // there when the row appears.
    record.SetCustomLineLength(1000.0);
    panel->SetProperties(record, nullptr, false);
    Choose(ID_WINDROSE_LINE_REACH, CWindroseProperties::kReachCustom);
    EXPECT_TRUE(Number(Rose::LineLength)->IsShown());
    EXPECT_TRUE(panel->GetLineLengthLabel()->IsShown());
    EXPECT_EQ(Number(Rose::LineLength)->GetValue(), wxS("1000.00 px"));
    // Neither choice in this test needs OnTimer, unlike the number of levels, whose change waits.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetLineReach(), CWindroseProperties::kReachCustom);
    EXPECT_FALSE(wait->IsRunning());

    Choose(ID_WINDROSE_LINE_REACH, CWindroseProperties::kReachCustom);
    EXPECT_EQ(sent.size(), 1u) << "the reach it holds sends nothing";
    Choose(ID_WINDROSE_LINE_REACH, CWindroseProperties::kReachMapEdge);
    EXPECT_FALSE(Number(Rose::LineLength)->IsShown());
    EXPECT_FALSE(panel->GetLineLengthLabel()->IsShown());
    ASSERT_EQ(sent.size(), 2u);
    // Going back to the map edge hides the row again and is sent as an edit of its own.
    EXPECT_EQ(sent[1].second.GetLineReach(), CWindroseProperties::kReachMapEdge);
}

// The level choice lists the drawn levels; the pen shown is the chosen
// level's, and edits change that level's pen alone, after the wait.
TEST_F(WindrosePanelTest, TheLevelsAndTheLevelShownAndItsPenEditedAlone)
{
    CWindroseProperties record;
    COutlineProp secondary = record.GetLevelLine(2);
    // A size of its own marks the pen of level 2, so the field shows at once which level's pen it
    // was filled from.
    secondary.SetSize(7);
    record.SetLevelLine(2, secondary);
    panel->SetProperties(record, nullptr, false);
    // The level shown belongs to the panel and not to the record, which is why nothing is sent and
    // no record changes.
    Choose(ID_WINDROSE_LEVEL, 2);
    EXPECT_EQ(panel->GetCurrentLevel(), 2);
    EXPECT_EQ(Number(Rose::LineSize)->GetValue(), wxS("7 px"));
    EXPECT_TRUE(sent.empty()) << "choosing a level changes nothing";

    // 10, 20 and 30 are 0A, 14 and 1E in hex. The alpha of 40 is dropped for FF, which gives
    // 0xFF0A141E; how far the line can be seen through is the separate opacity value.
    PickColour(ID_WINDROSE_LINE_COLOR, wxColour(10, 20, 30, 40));
    ChooseStyle(Rose::LevelPen, 3);
    Type(Rose::LineSize, "9");
    Type(Rose::LineOpacity, "55");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(wait->IsRunning()) << "colours and styles wait too";
    panel->OnTimer();
    // Four edits of the same pen share one wait. Each edit must build on the one before, or the
    // single record sent would hold only the last.
    ASSERT_EQ(sent.size(), 1u);
    const CWindroseProperties& s = sent[0].second;
    EXPECT_EQ(s.GetLevelLine(2).GetColor(), 0xFF0A141Eu) << "stored opaque";
    EXPECT_EQ(s.GetLevelLine(2).GetStyle(), 3);
    EXPECT_EQ(s.GetLevelLine(2).GetSize(), 9);
    EXPECT_EQ(s.GetLevelLine(2).GetOpacity(), 55);
    // Size and colour of the other levels are compared with the record first shown, to catch a pen
    // written to the wrong level.
    for (int other : {0, 1, 3}) {
        EXPECT_EQ(s.GetLevelLine(other).GetSize(), record.GetLevelLine(other).GetSize()) << other;
        EXPECT_EQ(s.GetLevelLine(other).GetColor(), record.GetLevelLine(other).GetColor()) << other;
    }

    // "2" levels: Cardinal and Ordinal; a level shown past them moves to the
    // one below the last.
    sent.clear();
    Choose(ID_WINDROSE_LEVEL, 3);
    // Index 1 means two levels, so the list ends at index 1. Level 3 was shown and is now past the
    // end, so the panel moves to 1 - 1 = 0.
    Choose(ID_WINDROSE_LEVELS, 1);
    EXPECT_EQ(panel->GetProperties().GetLevel(), 1);
    ASSERT_EQ(panel->GetLevelChoice()->GetCount(), 2u);
    EXPECT_EQ(panel->GetLevelChoice()->GetString(1), wxS("Ordinal"));
    EXPECT_EQ(panel->GetCurrentLevel(), 0);
    EXPECT_TRUE(wait->IsRunning());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetLevel(), 1);

    struct LevelCase {
        int level;       // the record's
        int shownBefore; // the level shown before
        unsigned entries;
        int shownAfter;
    };
    // The level is first held within 0 to 3, and the list has one entry more: 2 gives 3 entries, 7
    // gives 4, -2 gives 1. A shown level still in the list stays, as 2 does for level 3. One past
    // the end moves to the level minus 1, but not below 0: 3 shown with level 2 goes to 1, and 2
    // shown with level 0 goes to 0.
    for (const LevelCase& c : {LevelCase{2, 3, 3, 1}, LevelCase{0, 2, 1, 0}, LevelCase{3, 2, 4, 2},
                               LevelCase{7, 3, 4, 3}, LevelCase{-2, 0, 1, 0}}) {
        SCOPED_TRACE(c.level);
        CWindroseProperties all;
        // A record with all levels comes first, since shownBefore can be chosen only while the
        // list has that entry.
        panel->SetProperties(all, nullptr, false);
        Choose(ID_WINDROSE_LEVEL, c.shownBefore);
        CWindroseProperties shown;
        shown.SetLevel(c.level);
        // Without this the case with level 3 would hand over a record equal to the one already
        // shown.
        shown.SetSweepAngle(90);  // another record in every case
        panel->SetProperties(shown, nullptr, false);
        EXPECT_EQ(panel->GetLevelChoice()->GetCount(), c.entries);
        EXPECT_EQ(panel->GetCurrentLevel(), c.shownAfter);
        EXPECT_EQ(panel->GetLevelChoice()->GetSelection(), c.shownAfter);
    }
}

// The circles' boxes show and set whether the circle is drawn: an
// undetermined box clicked turns the circle off for all, its controls go
// off with it, and the change waits.
TEST_F(WindrosePanelTest, TheCircleBoxesSwitchTheCirclesAndTheirControls)
{
    CWindroseProperties a;
    CWindroseProperties b;
    COutlineProp inner = b.GetInnerCircleOutline();
    // The flag is turned round instead of set to a fixed value, so the two records differ whatever
    // a new record starts with.
    inner.SetShow(!a.GetInnerCircleOutline().GetShow());
    b.SetInnerCircleOutline(inner);
    CWindroseProperties mixed = a;
    // The merge leaves the inner circle's Show without a common value; both ids are passed along,
    // as for a selection of two.
    mixed.MergeWith(b);
    const std::vector<int> ids{4, 5};
    panel->SetProperties(mixed, &ids, false);
    EXPECT_EQ(panel->GetSection(Rose::InnerCircle)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_EQ(EnabledIn(Rose::InnerCircle), 0);
    // Ten controls exist, so the count of zero above means that they are off and not that they are
    // absent.
    EXPECT_EQ(Controls(Rose::InnerCircle), 10u);

    // The click is reported as unchecked coming from undetermined, so the panel has to set the
    // circle off for both windroses.
    ClickCircle(Rose::InnerCircle, wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    EXPECT_TRUE(sent.empty());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    const COutlineProp off = sent[0].second.GetInnerCircleOutline();
    EXPECT_FALSE(off.GetShow());
    // The flag must be valid again, since the choice now holds for all the items; false alone
    // could still be read as mixed.
    EXPECT_TRUE(off.IsValid(COutlineProp::kShow));
    EXPECT_EQ(EnabledIn(Rose::InnerCircle), 0);

    // The outer circle off and on again: its ten controls follow.
    sent.clear();
    ClickCircle(Rose::OuterCircle, wxCollapsibleSleak::CHECK_UNCHECKED);
    // The controls follow the box at once, while the record is sent only after the wait.
    EXPECT_EQ(EnabledIn(Rose::OuterCircle), 0);
    ClickCircle(Rose::OuterCircle, wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_EQ(EnabledIn(Rose::OuterCircle), 10);
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u) << "one send for the burst";
    EXPECT_TRUE(sent[0].second.GetOuterCircleOutline().GetShow());

    // All four sections are opened first, or a section that was already closed would pass the
    // checks below without being touched.
    for (Rose::Section section : {Rose::Options, Rose::Lines, Rose::InnerCircle, Rose::OuterCircle})
        panel->GetSection(section)->Collapse(false);
    panel->CollapseUncheckedSections();
    // Sections without a box count as unchecked here and close too; only the outer circle, whose
    // box is on, stays open.
    EXPECT_TRUE(panel->GetSection(Rose::Options)->IsCollapsed());
    EXPECT_TRUE(panel->GetSection(Rose::Lines)->IsCollapsed());
    EXPECT_TRUE(panel->GetSection(Rose::InnerCircle)->IsCollapsed()) << "its box is off";
    EXPECT_FALSE(panel->GetSection(Rose::OuterCircle)->IsCollapsed());
}

// A preset: never while locked; else every value but the name, at once.
TEST_F(WindrosePanelTest, APresetGoesAtOnceWithoutItsNameAndNeverWhileLocked)
{
    CWindroseProperties preset;
    CNameProp name;
    name.SetName(L"Preset Name");
    preset.SetName(name);
    preset.SetSweepAngle(180);
    const std::vector<int> ids{9};
    // The last argument locks the panel. A new record has a sweep of 360, so the preset's 180
    // would show at once if it were taken.
    panel->SetProperties(CWindroseProperties(), &ids, true);
    panel->ApplyPreset(preset, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(panel->GetProperties().GetSweepAngle(), 360);

    panel->SetProperties(CWindroseProperties(), &ids, false);
    // The same preset is used again, so only the lock makes the difference between the two halves.
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    // The change type marks the send as a preset, and it arrives without OnTimer being called.
    EXPECT_EQ(sent[0].first, (1 << 30) + kRoseEdit);
    EXPECT_EQ(sent[0].second.GetSweepAngle(), 180);
    EXPECT_NE(sent[0].second.GetName().GetName(), wxS("Preset Name"));
    EXPECT_EQ(Number(Rose::SweepAngle)->GetValue(), wxS("180") + kRoseDegree);
}

// The shape and windrose panels inside the real pane: a mixed selection
// shows undetermined boxes with their controls off; a locked one has every
// control off but Save Preset, and the sections still open and close.
TEST(ShapeWindrosePanelsInThePane, MixedSelectionsAndLockedOnes)
{
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // One pane supplies a panel for each item type. The cast gives null if another panel answers
    // to the type, and the test then stops before using it.
    auto* shapes = dynamic_cast<CShapePropPanel*>(pane->GetPanel(int(ItemType::Shape)));
    auto* roses = dynamic_cast<CWindrosePropPanel*>(pane->GetPanel(int(ItemType::Windrose)));
    ASSERT_NE(shapes, nullptr);
    ASSERT_NE(roses, nullptr);
    EXPECT_EQ(shapes->GetId(), ID_SHAPE_PANEL);
    EXPECT_EQ(roses->GetId(), ID_WINDROSE_PANEL);

    CShapeProperties one = qlmtest::NamedRecord<CShapeProperties>(wxS("Keep"));
    CShapeProperties two = one;
    COutlineProp outline = two.GetOutline();
    outline.SetShow(!outline.GetShow());
    two.SetOutline(outline);
    CShapeProperties mixedShapes = one;
    // The two shapes differ in their outline's Show alone, so the undetermined box can come from
    // nothing else.
    mixedShapes.MergeWith(two);
    const std::vector<int> both{3, 4};
    pane->SetItemProperties(mixedShapes, false, &both, false);
    EXPECT_EQ(pane->GetShownPanel(), shapes);
    EXPECT_EQ(shapes->GetSection(AreaPanel::Outline)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    for (wxWindow* child : shapes->GetSection(AreaPanel::Outline)->GetPane()->GetChildren())
        EXPECT_FALSE(child->IsEnabled()) << child->GetId();
    // With two items selected the name cannot be edited, although both shapes here are called
    // Keep.
    EXPECT_FALSE(shapes->GetNameField()->IsEnabled());

    CWindroseProperties a = qlmtest::NamedRecord<CWindroseProperties>(wxS("North"));
    CWindroseProperties b = a;
    COutlineProp ring = b.GetOuterCircleOutline();
    ring.SetShow(!ring.GetShow());
    b.SetOuterCircleOutline(ring);
    CWindroseProperties mixedRoses = a;
    mixedRoses.MergeWith(b);
    pane->SetItemProperties(mixedRoses, false, &both, false);
    EXPECT_EQ(pane->GetShownPanel(), roses);
    EXPECT_EQ(roses->GetSection(Rose::OuterCircle)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    for (wxWindow* child : roses->GetSection(Rose::OuterCircle)->GetPane()->GetChildren())
        EXPECT_FALSE(child->IsEnabled()) << child->GetId();
    // Only the ring differs between the two, so a value they share stays open to editing in the
    // mixed selection.
    EXPECT_TRUE(roses->GetNumberField(Rose::SweepAngle)->IsEnabled());

    const std::vector<int> single{7};
    // Holds the panel by its base class, so one loop can check both kinds although their section
    // names come from different enums.
    struct Locked {
        CPropertyPanel* panel;
        std::vector<wxCollapsibleSleak*> sections;
    };
    pane->SetItemProperties(a, false, &single, true);
    const Locked rose{roses, {roses->GetSection(Rose::Options), roses->GetSection(Rose::Lines),
                              roses->GetSection(Rose::InnerCircle), roses->GetSection(Rose::OuterCircle)}};
    // This brings the shape panel to the front. The windrose panel is no longer the one shown, but
    // it must keep its lock and its disabled controls for the loop below.
    pane->SetItemProperties(one, false, &single, true);
    const Locked shape{shapes, {shapes->GetSection(AreaPanel::Outline), shapes->GetSection(AreaPanel::Texture),
                                shapes->GetSection(AreaPanel::SolidFill)}};
    for (const Locked& locked : {rose, shape}) {
        SCOPED_TRACE(locked.panel->GetName().ToStdString());
        EXPECT_TRUE(locked.panel->IsLocked());
        EXPECT_TRUE(locked.panel->GetSavePresetButton()->IsEnabled());
        EXPECT_FALSE(locked.panel->GetNameField()->IsEnabled());
        for (wxCollapsibleSleak* section : locked.sections) {
            // A section without a box passes; where a box is shown, it must be off.
            EXPECT_FALSE(section->IsCheckBoxShown() && section->IsCheckBoxEnabled());
            for (wxWindow* child : section->GetPane()->GetChildren())
                EXPECT_FALSE(child->IsEnabled()) << child->GetId();
            // The header still opens and closes the section.
            const bool collapsed = section->IsCollapsed();
            // The section opens or closes when the mouse button is released over its header, so a
            // release at half the header's height is handed straight to it.
            wxMouseEvent up(wxEVT_LEFT_UP);
            up.SetPosition(wxPoint(60, section->GetHeaderRect().height / 2));
            up.SetEventObject(section);
            section->GetEventHandler()->ProcessEvent(up);
            // Compared with the state before the click, so the check works for sections that start
            // open as well as closed.
            EXPECT_NE(section->IsCollapsed(), collapsed);
        }
    }
    // Both panels are children inside the frame's pane and go with it, so nothing may use them
    // after this.
    delete frame;
}
