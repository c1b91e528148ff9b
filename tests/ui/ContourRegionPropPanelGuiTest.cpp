// The contour region property panel: Levels while typed and when left with
// its Section list and the colours of the levels it leaves out, the level
// colour buttons at the chosen section (and off beyond the colour lists),
// what each Type switches on, a selection that differs, the four sections
// that may all be off, the record's own mask, presets and the lock; and the
// panel inside the real properties pane with Save Preset.
#include "ui/panels/ContourRegionPropPanel.h"

#include "items/contour/ContourRegionProperties.h"
#include "support/PanelFixture.h"
#include "support/PanelInput.h"
#include "support/PanelPresetSupport.h"
#include "document/TestFiles.h"
#include "ui/LineStyleCombo.h"
#include "ui/panels/PanelColours.h"
#include "ui/PropertiesWndWx.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <vector>

namespace {

using Record = CContourRegionProperties;
using Section = AreaPanel::Section;

// The codes expected in sent[i].first. A plain edit carries the item type alone; an applied preset
// has bit 30 set as well, which lets the receiver tell the two apart for the same type.
constexpr int kContourChange = int(ItemType::ContourRegion);
constexpr int kContourPreset = (1 << 30) + int(ItemType::ContourRegion);

// Builds a record with the given levels, type and name, the rest at its defaults. Setting the
// level count does not cut the colour lists: a record made with 3 levels still has 10 shade
// colours, which the Levels test relies on.
Record Contour(int levels, int type = SHORE_EDGE_SHADELINE, const wxString& name = wxS("Terraces"))
{
    Record r;
    // The edge properties are a copy, so changes to it reach the record only through SetShoreEdge
    // below.
    CShoreEdgeProp shore = r.GetShoreEdge();
    shore.SetLevel(levels);
    shore.SetType(type);
    r.SetShoreEdge(shore);
    CNameProp named;
    named.SetName(name);
    r.SetName(named);
    return r;
}

// Opens the panel alone, without the properties pane. Messages from the panel gather in sent as
// pairs of code and record; the delay for typed values is driven by hand, a test calling
// panel->OnTimer() where the wait would have run out.
class ContourPanelTest : public qlmtest::PanelFixture<CContourRegionPropPanel, Record> {
protected:
    void SetUp() override { Open(ID_CONTOUR_REGION_PANEL); }

    std::vector<wxString> Sections() const
    {
        std::vector<wxString> items;
        for (unsigned i = 0; i < panel->GetSectionChoice()->GetCount(); ++i)
            items.push_back(panel->GetSectionChoice()->GetString(i));
        return items;
    }
    // The section list numbers from 1 while selections count from 0: Numbers(3) gives "1", "2",
    // "3", and choosing index 2 means section "3".
    static std::vector<wxString> Numbers(int count)
    {
        std::vector<wxString> items;
        for (int i = 1; i <= count; ++i)
            items.push_back(wxString::Format(wxS("%d"), i));
        return items;
    }
    wxColour Shown(wxColourPickerInvalidCtrl* button) const { return button->GetColour(); }
    // Relies on a label having the id just before its control's: Levels is 16707, so its label is
    // looked up as 16706. Inserting an id between such a pair would make this look at the wrong
    // window.
    bool LabelOn(wxWindowID controlId) const { return Find(controlId - 1)->IsEnabled(); }
};

}  // namespace

TEST_F(ContourPanelTest, TheControlsHaveTheirIdsAndContoursHasNoHeaderBox)
{
    // The ids are written as numbers on purpose here: comparing with the named constants alone
    // would not notice if they shifted.
    const std::pair<wxWindowID, wxWindow*> expected[] = {
        {16700, panel->GetSavePresetButton()},
        {16702, panel->GetNameField()},
        {16703, panel->GetContoursSection()},
        {16705, panel->GetTypeChoice()},
        {16707, panel->GetNumberField(ID_CONTOUR_LEVELS)},
        {16715, panel->GetSectionChoice()},
        {16719, panel->GetLineButton()},
        {16725, panel->GetNumberField(ID_CONTOUR_LINE_SIZE)},
        {16728, panel->GetSection(AreaPanel::Outline)},
        {16734, panel->GetNumberField(AreaPanel::OutlineSize)},
        {16737, panel->GetSection(AreaPanel::Texture)},
        {16743, panel->GetNumberField(AreaPanel::TextureAngle)},
        {16749, panel->GetBlendMode()},
        {16750, panel->GetSection(AreaPanel::SolidFill)},
        {16755, panel->GetSection(AreaPanel::SoftEdge)},
        {16757, panel->GetNumberField(AreaPanel::SoftEdgeSpread)},
    };
    for (const auto& [id, control] : expected) {
        ASSERT_NE(control, nullptr) << id;
        // Looking the control up by id must lead to the same object as the accessor, which also
        // catches two controls sharing one id.
        EXPECT_EQ(Find(id), control) << id;
    }
    EXPECT_FALSE(panel->GetContoursSection()->IsCheckBoxShown());
    EXPECT_TRUE(panel->GetSection(AreaPanel::Outline)->IsCheckBoxShown());
    EXPECT_FALSE(panel->GetProgressiveFade()->IsShown());
    EXPECT_FALSE(panel->GetProgressiveDash()->IsShown());
    // Creation by class name works only while the class stays registered with wxWidgets' run-time
    // type information and has a default constructor. This one has no parent, so the test deletes
    // it.
    wxObject* made = wxCreateDynamicObject(wxS("CContourRegionPropPanel"));
    EXPECT_NE(dynamic_cast<CContourRegionPropPanel*>(made), nullptr);
    delete made;
}

TEST_F(ContourPanelTest, LevelsRefillTheSectionsAndKeepTheColoursOfTheLevelsLeftOut)
{
    panel->SetProperties(Contour(3), nullptr, false);
    EXPECT_EQ(panel->GetNumberField(ID_CONTOUR_LEVELS)->GetValue(), wxS("3"));
    EXPECT_EQ(Sections(), Numbers(3));
    EXPECT_TRUE(sent.empty()) << "showing a record sends nothing";

    // 7 typed: the sections at once, the record after the wait.
    Type(ID_CONTOUR_LEVELS, wxS("7"));
    EXPECT_EQ(Sections(), Numbers(7));
    EXPECT_TRUE(sent.empty());
    // Typing has started the wait but sent nothing. The sections are already refilled, so the list
    // and the record shown agree before the owner hears of the change.
    EXPECT_EQ(wait->started, CPropertyPanel::kChangeDelay);
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kContourChange);
    EXPECT_EQ(sent[0].second.GetShoreEdge().GetLevel(), 7);
    // Leaving the field with the count it holds neither rewrites nor sends.
    Type(ID_CONTOUR_LEVELS, wxS("7x"));
    // "7x" still reads as 7, the count already held, so leaving brings no message box, keeps the
    // text as typed and sends nothing.
    EXPECT_TRUE(Leave(ID_CONTOUR_LEVELS).empty());
    EXPECT_EQ(panel->GetNumberField(ID_CONTOUR_LEVELS)->GetValue(), wxS("7x"));
    EXPECT_EQ(sent.size(), 1u);

    // 12: nothing while typing, 10 with the message on leaving, sent at once.
    sent.clear();
    Type(ID_CONTOUR_LEVELS, wxS("12"));
    // 12 is outside 2 to 10, so the record keeps the 7 until the field is left.
    EXPECT_EQ(panel->GetProperties().GetShoreEdge().GetLevel(), 7);
    const auto boxes = Leave(ID_CONTOUR_LEVELS);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, wxS("Quillmere"));
    EXPECT_EQ(boxes[0].text, wxS("A value between 2 and 10 is required. Replaced with closest value."));
    EXPECT_EQ(panel->GetNumberField(ID_CONTOUR_LEVELS)->GetValue(), wxS("10"));
    EXPECT_EQ(Sections(), Numbers(10));
    // Sent by leaving the field itself; OnTimer is not called in between.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetShoreEdge().GetLevel(), 10);

    // 5 with the fourth chosen, then 3: the first is chosen and shown; back
    // to 5, the fourth and fifth have their colours as before.
    const Record before = panel->GetProperties();
    Type(ID_CONTOUR_LEVELS, wxS("5"));
    // Index 3 is the fourth section. Going down to 3 levels leaves indexes 0 to 2, so the choice
    // falls back to 0, and the colour buttons must follow it or they would edit a section no
    // longer listed.
    Choose(ID_CONTOUR_LEVEL_LIST, 3);
    EXPECT_EQ(panel->GetCurrentSection(), 3);
    EXPECT_EQ(Shown(panel->GetShadeButton()), PanelColourOf(before.GetShadeColor(3)));
    Type(ID_CONTOUR_LEVELS, wxS("3"));
    EXPECT_EQ(Sections(), Numbers(3));
    EXPECT_EQ(panel->GetSectionChoice()->GetSelection(), 0);
    EXPECT_EQ(panel->GetCurrentSection(), 0);
    EXPECT_EQ(Shown(panel->GetShadeButton()), PanelColourOf(before.GetShadeColor(0)));
    // From 3 to 5 with the second chosen, the second stays.
    Choose(ID_CONTOUR_LEVEL_LIST, 1);
    Type(ID_CONTOUR_LEVELS, wxS("5"));
    EXPECT_EQ(panel->GetSectionChoice()->GetSelection(), 1);
    // The whole lists are compared, not just the five levels in use: going 10, 5, 3, 5 must not
    // shorten or reset them. Lowering Levels hides colours, and raising it again brings them back.
    EXPECT_EQ(panel->GetProperties().GetShadeColors(), before.GetShadeColors());
    EXPECT_EQ(panel->GetProperties().GetLineColors(), before.GetLineColors());
    EXPECT_EQ(panel->GetProperties().GetShadeColors().size(), 10u);
}

TEST_F(ContourPanelTest, TheLevelColourButtonsEditTheChosenSectionOnly)
{
    panel->SetProperties(Contour(5), nullptr, false);
    Choose(ID_CONTOUR_LEVEL_LIST, 2);
    EXPECT_TRUE(sent.empty()) << "choosing a section sends nothing";
    // A picked colour is sent at once, unlike typed text. It goes to index 2, the section chosen
    // above; index 1 is compared with a fresh record to show that the neighbour kept its default.
    PickColour(ID_CONTOUR_SHADE, wxColour(255, 0, 0));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetShadeColor(2), 0xFFFF0000u);
    EXPECT_EQ(sent[0].second.GetShadeColor(1), Record().GetShadeColor(1));
    PickColour(ID_CONTOUR_LINE, wxColour(0, 0, 255));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second.GetLineColor(2), 0xFF0000FFu);
    // The line colours must also be marked valid in the record sent, since that mark tells which
    // properties a message carries.
    EXPECT_TRUE(sent[1].second.IsValid(Record::kLineColors));

    // A stored colour with alpha shows opaque.
    Record faint = Contour(5);
    faint.SetShadeColor(0, 0x80102030u);
    panel->SetProperties(faint, nullptr, false);
    Choose(ID_CONTOUR_LEVEL_LIST, 0);
    EXPECT_EQ(Shown(panel->GetShadeButton()), wxColour(0x10, 0x20, 0x30));

    // Levels beyond the record's colours: no colour can be picked there.
    Record short_ = Contour(4);
    // Two colours for four levels: index 1 is the last one with a colour, so the buttons are on
    // there, and index 3 lies past the end, so they go off. Returning to index 0 shows that they
    // come back on.
    short_.SetShadeColors({0xFF112233u, 0xFF445566u});
    short_.SetLineColors({0xFF112233u, 0xFF445566u});
    panel->SetProperties(short_, nullptr, false);
    Choose(ID_CONTOUR_LEVEL_LIST, 1);
    EXPECT_TRUE(panel->GetShadeButton()->IsEnabled());
    Choose(ID_CONTOUR_LEVEL_LIST, 3);
    EXPECT_FALSE(panel->GetShadeButton()->IsEnabled());
    EXPECT_FALSE(panel->GetLineButton()->IsEnabled());
    Choose(ID_CONTOUR_LEVEL_LIST, 0);
    EXPECT_TRUE(panel->GetShadeButton()->IsEnabled());
}

TEST_F(ContourPanelTest, EachTypeSwitchesOnWhatItDraws)
{
    // One row per type and "Use Shade Color" setting, followed by the expected state of each group
    // of controls. The two SHADELINE rows differ in the line column alone: with the shade colour
    // used for the lines, there is no line colour to pick.
    struct Case {
        int type;
        bool useShade;
        bool softEdge, lineOptions, shade, line, useShadeBox;
    } cases[] = {
        {SHORE_EDGE_OUTLINE, false, false, true, false, true, false},
        {SHORE_EDGE_SHADE, false, true, false, true, false, false},
        {SHORE_EDGE_SHADELINE, false, true, true, true, true, true},
        {SHORE_EDGE_SHADELINE, true, true, true, true, false, true},
        {7, false, false, true, false, true, false},  // read as Outline
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.useShade);
        Record r = Contour(4, c.type);
        r.SetLineIsShadeColor(c.useShade);
        panel->SetProperties(r, nullptr, false);
        EXPECT_EQ(panel->GetLevelSoftEdge()->IsEnabled(), c.softEdge);
        EXPECT_EQ(panel->GetLevelLineStyle()->IsEnabled(), c.lineOptions);
        EXPECT_EQ(panel->GetNumberField(ID_CONTOUR_LINE_SIZE)->IsEnabled(), c.lineOptions);
        // A label is expected to follow its control here, unlike under the lock, where the
        // controls go off and the labels stay on.
        EXPECT_EQ(LabelOn(ID_CONTOUR_LINE_SIZE), c.lineOptions);
        EXPECT_EQ(panel->GetShadeButton()->IsEnabled(), c.shade);
        EXPECT_EQ(LabelOn(ID_CONTOUR_SHADE), c.shade);
        EXPECT_EQ(panel->GetLineButton()->IsEnabled(), c.line);
        EXPECT_EQ(LabelOn(ID_CONTOUR_LINE), c.line);
        EXPECT_EQ(panel->GetUseShadeColor()->IsEnabled(), c.useShadeBox);
        EXPECT_TRUE(panel->GetTypeChoice()->IsEnabled());
    }
    // Going through all five records has only shown them; switching controls on and off must not
    // count as an edit.
    EXPECT_TRUE(sent.empty());

    // Choosing a Type applies its rule and sends at once.
    panel->SetProperties(Contour(4, SHORE_EDGE_OUTLINE), nullptr, false);
    Choose(ID_CONTOUR_TYPE, SHORE_EDGE_SHADE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetShoreEdge().GetType(), SHORE_EDGE_SHADE);
    EXPECT_FALSE(panel->GetLevelLineStyle()->IsEnabled());
    EXPECT_FALSE(panel->GetLineButton()->IsEnabled());
    EXPECT_TRUE(panel->GetLevelSoftEdge()->IsEnabled());
    EXPECT_TRUE(panel->GetShadeButton()->IsEnabled());

    // "Use Shade Color" switches the Line button.
    Choose(ID_CONTOUR_TYPE, SHORE_EDGE_SHADELINE);
    Tick(ID_CONTOUR_USE_SHADE, true);
    EXPECT_TRUE(sent.back().second.GetLineIsShadeColor());
    EXPECT_FALSE(panel->GetLineButton()->IsEnabled());
    Tick(ID_CONTOUR_USE_SHADE, false);
    EXPECT_TRUE(panel->GetLineButton()->IsEnabled());

    // The level soft edge, the spacing and the level lines' style.
    Tick(ID_CONTOUR_SOFT_EDGE, true);
    EXPECT_TRUE(sent.back().second.GetContourSoftEdge().GetShow());
    Choose(ID_CONTOUR_SPACING, Record::SPACING_INNER);
    EXPECT_EQ(sent.back().second.GetContourSpacing(), Record::SPACING_INNER);
    auto* style = panel->GetLevelLineStyle();
    // The selection is set without an event, so the combo box event is sent by hand, as a user's
    // choice would send it.
    style->SetSelection(3);
    wxCommandEvent chosen(wxEVT_COMBOBOX, style->GetId());
    chosen.SetEventObject(style);
    style->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(sent.back().second.GetShoreEdge().GetOutline().GetStyle(), 3);
    // Two types, two ticks of "Use Shade Color", the soft edge, the spacing and the line style
    // make seven: one message for each action, none doubled by the controls it switches.
    EXPECT_EQ(sent.size(), 7u);
}

TEST_F(ContourPanelTest, ASelectionThatDiffersShowsNothingAndSendsOnlyWhatIsTouched)
{
    Record a = Contour(4, SHORE_EDGE_SHADE);
    a.SetOpacity(60);
    Record b = Contour(4, SHORE_EDGE_SHADELINE);
    b.SetOpacity(80);
    Record merged = a;
    // Merging keeps the values of a and clears the valid mark of what differs. Type and opacity
    // (60 against 80) differ and so show as blank; the level count is 4 in both and stays visible.
    merged.MergeWith(b);
    panel->SetProperties(merged, nullptr, false);
    EXPECT_EQ(panel->GetTypeChoice()->GetSelection(), wxNOT_FOUND);
    // The rule reads the Type the merged record holds (Shade).
    EXPECT_FALSE(panel->GetLineButton()->IsEnabled());
    EXPECT_TRUE(panel->GetNumberField(ID_CONTOUR_OPACITY)->GetValue().empty());
    EXPECT_EQ(panel->GetNumberField(ID_CONTOUR_LEVELS)->GetValue(), wxS("4"));
    // Both records are named "Terraces", yet the field is off: a name is not edited for several
    // items at once.
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());

    // Leaving the empty field changes nothing; typing the value the merged
    // record happens to hold is taken.
    EXPECT_TRUE(Leave(ID_CONTOUR_OPACITY).empty());
    EXPECT_TRUE(sent.empty());
    // A check for "same value as before" alone would drop this entry, because the record holds
    // that number without it being valid. Typing it has to make it valid, so that it is sent to
    // the whole selection.
    Type(ID_CONTOUR_OPACITY, wxString::Format(wxS("%d"), merged.GetOpacity()));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.IsValid(Record::kOpacity));
    // The type was not touched and must stay marked as differing; otherwise this message would
    // give both items the same type.
    EXPECT_FALSE(sent[0].second.GetShoreEdge().IsValid(CShoreEdgeProp::kType));

    // A record equal in its values but with another own mask is shown anew:
    // the Opacity valid for the last selection is not sent to one that
    // differs in it.
    Record one = Contour(4, SHORE_EDGE_SHADE);
    one.SetOpacity(60);
    Record other = one;
    other.SetOpacity(61);
    panel->SetProperties(one, nullptr, false);
    Record masked = one;
    masked.MergeWith(other);
    // The values match the record shown before and only the mask differs, so the panel must
    // compare masks too. True means that it took the record in as a change.
    EXPECT_TRUE(panel->SetProperties(masked, nullptr, false));
    EXPECT_TRUE(panel->GetNumberField(ID_CONTOUR_OPACITY)->GetValue().empty());
    EXPECT_FALSE(panel->GetProperties().IsValid(Record::kOpacity));
    EXPECT_FALSE(panel->SetProperties(masked, nullptr, false)) << "the same record again is no change";
}

TEST_F(ContourPanelTest, TheFourSectionsMayAllBeOffAndContoursAlwaysCollapses)
{
    Record r = Contour(3);
    panel->SetProperties(r, nullptr, false);
    for (Section s : {AreaPanel::Outline, AreaPanel::Texture, AreaPanel::SolidFill, AreaPanel::SoftEdge}) {
        auto* section = panel->GetSection(s);
        // A section may be off already by default; clicking just the checked ones makes this loop
        // end with all four off whatever the defaults are.
        if (section->GetCheckState() == wxCollapsibleSleak::CHECK_CHECKED)
            qlmtest::ClickSectionBox(panel, section, wxCollapsibleSleak::CHECK_UNCHECKED);
        EXPECT_EQ(section->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED) << s;
    }
    const Record& off = panel->GetProperties();
    EXPECT_FALSE(off.GetOutline().GetShow());
    EXPECT_FALSE(off.GetTexture().GetShow());
    EXPECT_FALSE(off.GetSolidFill().GetShow());
    EXPECT_FALSE(off.GetSoftEdge().GetShow());
    // Fields go off with their section, but the Levels field has no such box above it and stays
    // usable.
    EXPECT_FALSE(panel->GetNumberField(AreaPanel::SolidFillOpacity)->IsEnabled());
    EXPECT_TRUE(panel->GetNumberField(ID_CONTOUR_LEVELS)->IsEnabled());

    // Turned on, the Outline's fields are on.
    qlmtest::ClickSectionBox(panel, panel->GetSection(AreaPanel::Outline), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(sent.back().second.GetOutline().GetShow());
    EXPECT_TRUE(panel->GetNumberField(AreaPanel::OutlineSize)->IsEnabled());

    // Both sections are opened first, so that the states below come from
    // CollapseUncheckedSections. Contours closes because it has no box that could keep it open,
    // Solid Fill because its box is off, and Outline stays open because it was ticked again.
    panel->GetContoursSection()->Collapse(false);
    panel->GetSection(AreaPanel::Outline)->Collapse(false);
    panel->CollapseUncheckedSections();
    EXPECT_TRUE(panel->GetContoursSection()->IsCollapsed());
    EXPECT_TRUE(panel->GetSection(AreaPanel::SolidFill)->IsCollapsed());
    EXPECT_FALSE(panel->GetSection(AreaPanel::Outline)->IsCollapsed());
}

TEST_F(ContourPanelTest, TheTextureAngleAndSpreadAreTakenAndBroughtIntoRange)
{
    panel->SetProperties(Contour(3), nullptr, false);
    auto* angle = panel->GetNumberField(AreaPanel::TextureAngle);
    // Typed text waits for the timer like Levels does. Leaving afterwards rewrites "45.5" as
    // "45.50" with a degree sign, and the count staying at 1 shows that this rewriting is not
    // taken for another edit.
    angle->SetValue(wxS("45.5"));
    EXPECT_TRUE(sent.empty());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(sent[0].second.GetTexture().GetAngle(), 45.5);
    EXPECT_TRUE(qlmtest::LeaveField(angle).empty());
    EXPECT_EQ(angle->GetValue(), wxString(wxS("45.50")) + wxUniChar(0xB0));
    EXPECT_EQ(sent.size(), 1u);

    // Each call types a value out of range, leaves the field and expects the message with the
    // range and the nearest end: 5 becomes 10 px here, and below 11 becomes 10 px and 0 becomes
    // 1%. The record is checked after each, since the text alone would not prove that the value
    // was stored.
    qlmtest::ExpectRangeOnLeaving(panel->GetNumberField(AreaPanel::SoftEdgeSpread), "5", "10 px and 300 px",
                                  "10 px", [this] { return wait->IsRunning(); });
    EXPECT_EQ(panel->GetProperties().GetSoftEdge().GetSize(), 10);
    qlmtest::ExpectRangeOnLeaving(panel->GetNumberField(ID_CONTOUR_LINE_SIZE), "11", "1 px and 10 px", "10 px",
                                  [this] { return wait->IsRunning(); });
    EXPECT_EQ(panel->GetProperties().GetShoreEdge().GetOutline().GetSize(), 10);
    qlmtest::ExpectRangeOnLeaving(panel->GetNumberField(ID_CONTOUR_OPACITY), "0", "1% and 100%", "1%",
                                  [this] { return wait->IsRunning(); });
    EXPECT_EQ(panel->GetProperties().GetOpacity(), 1);
}

TEST_F(ContourPanelTest, PresetsKeepTheNameAndTheLockLeavesTheLabelsAndSavePreset)
{
    panel->SetProperties(Contour(3, SHORE_EDGE_SHADELINE, wxS("Old Hills")), nullptr, false);
    panel->ApplyPreset(Contour(6, SHORE_EDGE_SHADE, wxS("Preset")), false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kContourPreset);
    // A preset replaces the settings but not the item's identity: the levels come from the preset,
    // the name from the record shown before.
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Old Hills"));
    EXPECT_EQ(sent[0].second.GetShoreEdge().GetLevel(), 6);
    EXPECT_EQ(Sections(), Numbers(6));

    panel->SetProperties(Contour(4), nullptr, true);
    for (wxWindowID id : {ID_CONTOUR_TYPE, ID_CONTOUR_LEVELS, ID_CONTOUR_SPACING, ID_CONTOUR_OPACITY,
                          ID_CONTOUR_LEVEL_LIST, ID_CONTOUR_SHADE, ID_CONTOUR_LINE, ID_CONTOUR_USE_SHADE,
                          ID_CONTOUR_LINE_STYLE, ID_CONTOUR_LINE_SIZE, ID_CONTOUR_SOFT_EDGE}) {
        EXPECT_FALSE(Find(id)->IsEnabled()) << id;
    }
    for (wxWindowID id : {ID_CONTOUR_TYPE, ID_CONTOUR_LEVELS, ID_CONTOUR_SHADE, ID_CONTOUR_LINE_SIZE})
        EXPECT_TRUE(LabelOn(id)) << id;
    // The name field and the section boxes are checked apart from the loop because they are
    // reached through accessors.
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_FALSE(panel->GetSection(AreaPanel::Outline)->IsCheckBoxEnabled());
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    panel->ApplyPreset(Contour(8), false);
    // Still the one message from before the lock: a preset applied to a locked panel is dropped.
    EXPECT_EQ(sent.size(), 1u);

    panel->SetProperties(Contour(4), nullptr, false);
    EXPECT_TRUE(panel->GetNumberField(ID_CONTOUR_LEVELS)->IsEnabled());
    EXPECT_TRUE(panel->GetTypeChoice()->IsEnabled());
    // The line button depends on the type as well as on the lock; it comes back because Contour
    // makes a SHADELINE record unless told otherwise.
    EXPECT_TRUE(panel->GetLineButton()->IsEnabled());
    EXPECT_EQ(sent.size(), 1u);
}

TEST(ContourRegionPanelInThePane, OneRegionTwoRegionsALockAndSavePreset)
{
    // Declared first so that it outlives the frame and pane, and in place before they are made.
    // The folder "Themes/Mine" must exist beforehand because the preset is saved into that theme
    // at the end.
    qlmtest::DataRootScope root;
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new qlmtest::CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    auto* panel = dynamic_cast<CContourRegionPropPanel*>(pane->GetPanel(int(ItemType::ContourRegion)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), ID_CONTOUR_REGION_PANEL);

    const std::vector<int> one{5};
    // The ids name the items shown and the last argument is the lock. The pane picks the panel for
    // the record's type, which is why the panel found above must now be the one shown.
    pane->SetItemProperties(Contour(4), false, &one, false);
    EXPECT_EQ(pane->GetShownPanel(), static_cast<wxWindow*>(panel));
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Contour Region Properties"));
    EXPECT_EQ(panel->GetNumberField(ID_CONTOUR_LEVELS)->GetValue(), wxS("4"));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Terraces"));
    EXPECT_EQ(panel->GetSectionChoice()->GetCount(), 4u);

    Record two = Contour(4, SHORE_EDGE_SHADE);
    // The records differ in levels, type and name, so all three controls must lose their values
    // here, this time with the record passing through the pane.
    two.MergeWith(Contour(6, SHORE_EDGE_SHADELINE, wxS("Other")));
    const std::vector<int> both{5, 6};
    pane->SetItemProperties(two, false, &both, false);
    EXPECT_TRUE(panel->GetNumberField(ID_CONTOUR_LEVELS)->GetValue().empty());
    EXPECT_EQ(panel->GetTypeChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    // The ids have to reach the panel in full, or an edit would not apply to both items.
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{5, 6}));

    // The same selection again with nothing but the lock changed, so the pane must pass on a
    // change of lock even when the record is equal.
    pane->SetItemProperties(two, false, &both, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetNumberField(ID_CONTOUR_LEVELS)->IsEnabled());
    EXPECT_FALSE(panel->GetSection(AreaPanel::Texture)->IsCheckBoxEnabled());

    // Done while the panel is locked: saving a preset reads the item without changing it. The file
    // must appear in the chosen theme's folder under the name given.
    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Green Hills"));
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Green Hills.qltct")));
    delete frame;
}
