// The stairs property panel: its controls under their ids, what a record
// shows (and that showing it sends nothing), typed numbers with their ranges
// and messages, the values a selection differs in, the kind's direction
// arrow, the Railings header, texture picks, colours, presets, the lock, and
// the panel in the real properties pane.
#include "ui/panels/StairPropPanel.h"

#include "items/stairs/StairsToolSettings.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <vector>

#include "support/PanelFixture.h"
#include "support/PanelInput.h"
#include "support/PanelPresetSupport.h"

using qlmtest::CTestMainFrame;
using P = CStairPropPanel;

namespace {

// An edit of a record is sent under the plain item type. The tests compare the first half of each
// sent pair with this number.
constexpr int kEditChange = int(ItemType::Stairs);
// A preset is sent as the item type with bit 30 added, which tells it from an edit: 1073741824 +
// 15 = 1073741839 for stairs, the literal that PresetsAndTheLock checks.
constexpr int kPresetChange = (1 << 30) + int(ItemType::Stairs);

// A staircase with its own values: railings and the step texture on, the
// arrow shown.
CStairsProperties Stairs(int size = 60)
{
    // Values not set here keep the default of the record. The tests rely on some of them, such as
    // the railing texture being off and the outline being 2 px wide.
    CStairsProperties r;
    CNameProp name = r.GetName();
    name.SetName(wxS("Cellar"));
    r.SetName(name);
    r.SetSize(size);
    r.SetTreadWidth(120);
    r.SetLanding(true);
    r.SetRailingShow(true);
    r.SetRailingWidth(8);
    // The texture is a value inside the record: it is copied out, changed and set back. The name,
    // arrow and fill are changed the same way, and without the last step the record would keep its
    // old part.
    CTextureProp texture = r.GetStepTexture();
    texture.SetShow(true);
    texture.SetScale(80);
    texture.SetOpacity(40);
    texture.SetColorBlendMode(2);
    texture.SetFolder(wxS("Brick"));
    texture.SetName(wxS("b1.png"));
    r.SetStepTexture(texture);
    COutlineProp arrow = r.GetDirectionArrow();
    arrow.SetShow(true);
    r.SetDirectionArrow(arrow);
    CSolidFillProp fill = r.GetStepFill();
    // The alpha of 0x80 is deliberately not full, so that the first test can see the colour button
    // show this fill opaque.
    fill.SetColor(0x80112233);
    r.SetStepFill(fill);
    return r;
}

class StairsPanelTest : public qlmtest::PanelFixture<CStairPropPanel, CStairsProperties> {
protected:
    void SetUp() override { Open(P::ID_STAIRS_PANEL); }
    // Gives null when the id belongs to another kind of control. The callers use the result
    // unchecked, so pass ids of check boxes.
    wxCheckBox* Box(wxWindowID id) const { return dynamic_cast<wxCheckBox*>(Find(id)); }
    // True when all the controls are on, and also for an empty list. Each id must exist in the
    // panel, as the result of Find is used unchecked. IsEnabled in wxWidgets counts the parents
    // too, so a control inside a disabled parent is off.
    bool Enabled(const std::vector<wxWindowID>& ids) const
    {
        for (wxWindowID id : ids)
            if (!Find(id)->IsEnabled())
                return false;
        return true;
    }
    // Not the opposite of Enabled: a list with some controls on and some off fails both, so a
    // half-switched group is caught by either check.
    bool Disabled(const std::vector<wxWindowID>& ids) const
    {
        for (wxWindowID id : ids)
            if (Find(id)->IsEnabled())
                return false;
        return true;
    }
    // The controls that follow the Show box of the step texture. The box itself is left out, since
    // it must stay on to turn the texture back on.
    static inline const std::vector<wxWindowID> kStepTexture = {
        P::ID_STEP_TEXTURE_SAMPLE, P::ID_STEP_TEXTURE_COLOR, P::ID_STEP_TEXTURE_SCALE,
        P::ID_STEP_TEXTURE_OPACITY, P::ID_STEP_BLEND_MODE, P::ID_STEP_BLEND_LABEL, P::ID_STAGGER};
    // The controls that follow the Railings header. The Show box of the railing texture belongs
    // here, while the controls it switches in turn are in the next list and need both the header
    // and that box on.
    static inline const std::vector<wxWindowID> kRailing = {P::ID_RAILING_COLOR, P::ID_RAILING_WIDTH,
                                                                   P::ID_RAILING_TEXTURE_SHOW};
    static inline const std::vector<wxWindowID> kRailingTexture = {
        P::ID_RAILING_TEXTURE_SAMPLE, P::ID_RAILING_TEXTURE_COLOR, P::ID_RAILING_TEXTURE_SCALE,
        P::ID_RAILING_TEXTURE_OPACITY, P::ID_RAILING_BLEND_MODE, P::ID_RAILING_BLEND_LABEL};
    // Tells whether a typed value is still waiting to be sent. The tests end the wait by calling
    // OnTimer themselves, so none of them depends on real time.
    bool Waiting() const { return wait->IsRunning(); }
};

}  // namespace

TEST_F(StairsPanelTest, TheControlsStandUnderTheirIdsAndARecordShowsWithoutSending)
{
    EXPECT_EQ(panel->GetPreview()->GetId(), P::ID_PREVIEW);
    EXPECT_EQ(panel->GetSavePresetButton()->GetId(), P::ID_SAVE_PRESET);
    EXPECT_EQ(panel->GetNameField()->GetId(), P::ID_NAME);
    // Both pickers carry the same id, so an id cannot tell them apart. They are reached by texture
    // instead, and the pointers are compared below to prove that there are two.
    for (P::Texture t : {P::Steps, P::Railings}) {
        EXPECT_EQ(panel->GetTexturePicker(t)->GetId(), ID_TEXTURE_PICKER_DLG);
        EXPECT_FALSE(panel->GetTexturePicker(t)->IsShown());
    }
    EXPECT_NE(panel->GetTexturePicker(P::Steps), panel->GetTexturePicker(P::Railings));
    EXPECT_FALSE(panel->GetStepsSection()->IsCheckBoxShown());
    EXPECT_TRUE(panel->GetRailingsSection()->IsCheckBoxShown());

    // The arguments are the record, the ids of the selected staircases (null for none given) and
    // the lock.
    panel->SetProperties(Stairs(), nullptr, false);
    // The outline size and the scale and opacity of the railing texture are not set by Stairs(),
    // so these rows check defaults: 2 px, 20% and 100%. The other rows show its own values.
    const struct {
        int id;
        const char* value;
    } fields[] = {{P::ID_WIDTH, "60 px"},          {P::ID_TREAD_WIDTH, "120 px"},
                  {P::ID_OUTLINE_SIZE, "2 px"},    {P::ID_STEP_TEXTURE_SCALE, "80%"},
                  {P::ID_STEP_TEXTURE_OPACITY, "40%"}, {P::ID_RAILING_WIDTH, "8 px"},
                  {P::ID_RAILING_TEXTURE_SCALE, "20%"}, {P::ID_RAILING_TEXTURE_OPACITY, "100%"}};
    for (const auto& f : fields)
        EXPECT_EQ(Field(f.id)->GetValue(), wxString(f.value)) << f.id;
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Cellar"));
    // Landings, the step texture and the arrow are switched on by Stairs(). The remaining states
    // come from the default record, where Shadowing and Stagger are on.
    const struct {
        int id;
        wxCheckBoxState state;
    } boxes[] = {{P::ID_LANDINGS, wxCHK_CHECKED},          {P::ID_DEPTH_SHADING, wxCHK_UNCHECKED},
                 {P::ID_INVERT, wxCHK_UNCHECKED},           {P::ID_SHADOWING, wxCHK_CHECKED},
                 {P::ID_STAGGER, wxCHK_CHECKED},            {P::ID_STEP_TEXTURE_SHOW, wxCHK_CHECKED},
                 {P::ID_ARROW_SHOW, wxCHK_CHECKED},         {P::ID_RAILING_TEXTURE_SHOW, wxCHK_UNCHECKED}};
    for (const auto& b : boxes)
        EXPECT_EQ(Box(b.id)->Get3StateValue(), b.state) << b.id;
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(P::ID_STEP_BLEND_MODE))->GetStringSelection(), wxS("Alpha"));
    // The record holds 0x80112233, alpha first. The button shows red 0x11, green 0x22 and blue
    // 0x33 with the alpha raised to 0xFF.
    EXPECT_EQ(panel->GetColourButton(P::ID_STEP_COLOR)->GetColour(), wxColour(0x11, 0x22, 0x33, 0xFF));
    // The sample holds the index of a picture, not its name, so the expected index is looked up
    // from the name and folder in the record.
    EXPECT_EQ(panel->GetTextureSample(P::Steps)->GetTexture(),
              library.FindIndex(wxS("b1.png"), wxS("Brick"), wxString()));
    EXPECT_EQ(panel->GetRailingsSection()->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(Enabled(kStepTexture));
    EXPECT_TRUE(Enabled(kRailing));
    EXPECT_TRUE(Disabled(kRailingTexture)) << "the railing texture is off";
    EXPECT_TRUE(Enabled({P::ID_ARROW_COLOR}));
    EXPECT_TRUE(sent.empty());
    // Stairs() builds a new object here, so the panel must compare by value to find no change.
    EXPECT_FALSE(panel->SetProperties(Stairs(), nullptr, false)) << "the same record again is no change";
}

// Leaving a field brings its number into its range with the message over
// the panel, and sends the value at once; the number the field holds only
// comes back in its format.
TEST_F(StairsPanelTest, LeavingANumberFieldBringsItIntoItsRange)
{
    panel->SetProperties(Stairs(), nullptr, false);
    // Each row gives the field, the text typed, the range named in the message and the text left
    // in the field. 700 falls to the upper limit of 600, 5 rises to 10, and "abc", being no
    // number, becomes the lower limit of 1. The lambdas give the shared helper access to the
    // protected members of the fixture.
    qlmtest::ExpectEachBroughtIntoRange<int>(
        {{P::ID_WIDTH, "700", "10 px and 600 px", "600 px"},
         {P::ID_STEP_TEXTURE_OPACITY, "abc", "1% and 100%", "1%"},
         {P::ID_OUTLINE_SIZE, "31", "1 px and 30 px", "30 px"},
         {P::ID_RAILING_TEXTURE_SCALE, "5", "10% and 200%", "10%"},
         {P::ID_RAILING_WIDTH, "1", "2 px and 30 px", "2 px"}},
        [this](int id) { return Field(id); }, [this] { return Waiting(); }, [this] { sent.clear(); },
        [this] { return sent.size(); });
    // The edits build up in one record, so the last one sent carries all five corrected numbers.
    // This is a reference into the list of sent records: read it before the list is cleared below.
    const CStairsProperties& last = sent.back().second;
    EXPECT_EQ(sent.back().first, kEditChange);
    EXPECT_EQ(last.GetSize(), 600);
    EXPECT_EQ(last.GetStepTexture().GetOpacity(), 1);
    EXPECT_EQ(last.GetStepOutline().GetSize(), 30);
    EXPECT_EQ(last.GetRailingTexture().GetScale(), 10);
    EXPECT_EQ(last.GetRailingWidth(), 2);

    sent.clear();
    // The record already holds 120, so there is nothing to store or send. The bare text gains its
    // unit again when the field is left.
    Type(P::ID_TREAD_WIDTH, wxS("120"));
    EXPECT_FALSE(Waiting()) << "the width it holds";
    EXPECT_TRUE(Leave(P::ID_TREAD_WIDTH).empty());
    EXPECT_EQ(Field(P::ID_TREAD_WIDTH)->GetValue(), wxS("120 px"));
    EXPECT_TRUE(sent.empty());
}

// Typed digit by digit: each number in range is stored and starts the wait
// anew, one event follows when it runs out; a number beyond the range is
// not taken until the field is left.
TEST_F(StairsPanelTest, TypedNumbersAreSentOnceAfterTheWait)
{
    panel->SetProperties(Stairs(), nullptr, false);
    // 2 is the lowest width allowed, so this first digit already counts as a value and starts a
    // wait. Typing 25 then starts the second one.
    Type(P::ID_RAILING_WIDTH, wxS("2"));
    EXPECT_EQ(panel->GetProperties().GetRailingWidth(), 2);
    Type(P::ID_RAILING_WIDTH, wxS("25"));
    EXPECT_EQ(panel->GetProperties().GetRailingWidth(), 25);
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(Waiting());
    EXPECT_EQ(wait->started, CPropertyPanel::kChangeDelay);
    EXPECT_EQ(wait->starts, 2) << "each keystroke starts the wait anew";
    // Stands for the wait running out. Two values were stored, 2 and then 25, but one event goes
    // out, with the latest.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kEditChange);
    EXPECT_EQ(sent[0].second.GetRailingWidth(), 25);

    sent.clear();
    Type(P::ID_RAILING_WIDTH, wxS("3"));
    // 35 is above the limit of 30, so the 3 typed before it stays stored and is what the timer
    // sends. Leaving the field then turns the 35 into 30 and sends a second record.
    Type(P::ID_RAILING_WIDTH, wxS("35"));
    EXPECT_EQ(panel->GetProperties().GetRailingWidth(), 3);
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetRailingWidth(), 3);
    const std::vector<qlmtest::ShownMessage> boxes = qlmtest::LeaveField(Field(P::ID_RAILING_WIDTH));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, wxS("Quillmere"));
    ASSERT_NE(boxes[0].parent, nullptr);
    // The message must belong to the same top-level window as the panel, or it could open behind
    // or away from it.
    EXPECT_EQ(wxGetTopLevelParent(boxes[0].parent), wxGetTopLevelParent(panel));
    EXPECT_EQ(boxes[0].text, wxS("A value between 2 px and 30 px is required. Replaced with closest value."));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second.GetRailingWidth(), 30);
}

// Stairs that differ: no name, empty fields that stay so when left, boxes
// undetermined with their controls off, no blend mode, the outline's colour
// white. Any number typed in range is taken, even the one the merged record
// holds.
TEST_F(StairsPanelTest, ValuesTheStairsDifferInShowAsNone)
{
    // The second staircase differs in size (90 against 60), name, railings, shadowing, outline
    // colour, and the Show and blend mode of its step texture. Each difference is checked below by
    // the way its control shows it.
    CStairsProperties other = Stairs(90);
    CNameProp name = other.GetName();
    name.SetName(wxS("Attic"));
    other.SetName(name);
    other.SetRailingShow(false);
    other.SetShadowing(false);
    CTextureProp texture = other.GetStepTexture();
    texture.SetShow(false);
    texture.SetColorBlendMode(0);
    other.SetStepTexture(texture);
    COutlineProp outline = other.GetStepOutline();
    outline.SetColor(0xFF0000FF);
    other.SetStepOutline(outline);
    CStairsProperties mixed = Stairs();
    // Merging marks the values that differ as not valid, which IsValid reports. The panel shows
    // those as empty, undetermined or unselected.
    mixed.MergeWith(other);
    const std::vector<int> ids{4, 5};
    panel->SetProperties(mixed, &ids, false);

    EXPECT_TRUE(panel->GetNameField()->GetValue().empty());
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_TRUE(Field(P::ID_WIDTH)->GetValue().empty());
    EXPECT_EQ(Box(P::ID_SHADOWING)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_EQ(Box(P::ID_STEP_TEXTURE_SHOW)->Get3StateValue(), wxCHK_UNDETERMINED);
    // An undetermined Show box counts as off for the controls that depend on it, as does an
    // undetermined Railings header below.
    EXPECT_TRUE(Disabled(kStepTexture));
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(P::ID_STEP_BLEND_MODE))->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel->GetColourButton(P::ID_OUTLINE_COLOR)->GetColour(), *wxWHITE);
    EXPECT_EQ(panel->GetRailingsSection()->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_TRUE(Disabled(kRailing));
    EXPECT_TRUE(Disabled(kRailingTexture));

    EXPECT_TRUE(Leave(P::ID_WIDTH).empty());
    EXPECT_TRUE(sent.empty()) << "an untouched mixed field sends nothing";
    // 60 is the size of Stairs(), still stored in the merged record although it is not valid
    // there. Comparing numbers alone would drop this edit; it must be sent and make the size valid
    // for both staircases.
    Type(P::ID_WIDTH, wxS("60"));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.IsValid(CStairsProperties::kSize));
    EXPECT_EQ(sent[0].second.GetSize(), 60);
    EXPECT_FALSE(sent[0].second.IsValid(CStairsProperties::kShadowing)) << "the rest stays as it differs";
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{4, 5}));
}

// The direction arrow's box: hidden for platform staircases, shown for the
// other kinds and for a selection of several.
TEST_F(StairsPanelTest, PlatformStaircasesHaveNoDirectionArrow)
{
    panel->SetProperties(Stairs(), nullptr, false);
    // The order makes the arrow box change at each step: shown, hidden, shown, hidden, shown. A
    // panel that ignored a kind would therefore fail at that step.
    for (int kind : {CStairsToolSettings::kSpiral, CStairsToolSettings::kPlatform, CStairPropPanel::kMixedKinds,
                     CStairsToolSettings::kPlatform, CStairsToolSettings::kSegment}) {
        SCOPED_TRACE(kind);
        panel->TakeValue(CPropertyPanel::Value::StairsKind, kind, false);
        EXPECT_EQ(panel->IsDirectionArrowShown(), kind != CStairsToolSettings::kPlatform);
    }
    // The kind is told to the panel for display and is not an edit, so nothing is sent.
    EXPECT_TRUE(sent.empty());
}

// Switches, colours, choices and picks go at once; a Show turns its
// texture's controls on or off; colours are stored opaque.
TEST_F(StairsPanelTest, ImmediateEditsAreSentAtOnce)
{
    panel->SetProperties(Stairs(), nullptr, false);
    // Eight edits follow, each sending one record, so the index in the list of sent records is the
    // order of the edits here. Insert a new edit at the end, or renumber the checks.
    Tick(P::ID_INVERT, true);
    Tick(P::ID_STEP_TEXTURE_SHOW, false);
    EXPECT_TRUE(Disabled(kStepTexture));
    Tick(P::ID_RAILING_TEXTURE_SHOW, true);
    EXPECT_TRUE(Enabled(kRailingTexture));
    Tick(P::ID_ARROW_SHOW, false);
    EXPECT_FALSE(Find(P::ID_ARROW_COLOR)->IsEnabled());
    PickColour(P::ID_RAILING_TEXTURE_COLOR, wxColour(1, 2, 3, 40));
    Choose(P::ID_RAILING_BLEND_MODE, 0);
    // Set 1, picture 2. The library takes the picture before the set when asked for a name, hence
    // GetPictureName(2, 1, 0) below.
    Pick(panel->GetTexturePicker(P::Railings), 1, 2);
    // The step texture was switched off above, yet its pick is still stored and sent.
    Pick(panel->GetTexturePicker(P::Steps), 0, 1);
    // Stops the test when an edit is missing, as the checks below index up to the eighth record.
    ASSERT_EQ(sent.size(), 8u);
    for (const auto& [kind, record] : sent)
        EXPECT_EQ(kind, kEditChange);
    EXPECT_TRUE(sent[0].second.GetInvertDirection());
    EXPECT_FALSE(sent[1].second.GetStepTexture().GetShow());
    EXPECT_TRUE(sent[2].second.GetRailingTexture().GetShow());
    EXPECT_FALSE(sent[3].second.GetDirectionArrow().GetShow());
    EXPECT_EQ(sent[4].second.GetRailingTexture().GetColor(), 0xFF010203u) << "stored opaque";
    EXPECT_EQ(sent[5].second.GetRailingTexture().GetColorBlendMode(), 0);
    const CTextureProp railing = sent[6].second.GetRailingTexture();
    EXPECT_EQ(railing.GetFolder(), library.GetFolderName(1, 0));
    EXPECT_EQ(railing.GetName(), library.GetPictureName(2, 1, 0));
    EXPECT_EQ(sent[6].second.GetStepTexture().GetName(), wxS("b1.png")) << "the other texture stays";
    EXPECT_EQ(panel->GetTextureSample(P::Railings)->GetTextureSet(), 1);
    EXPECT_EQ(panel->GetTextureSample(P::Railings)->GetTexture(), 2);
    EXPECT_EQ(sent[7].second.GetStepTexture().GetFolder(), library.GetFolderName(0, 0));
    EXPECT_EQ(sent[7].second.GetStepTexture().GetName(), library.GetPictureName(1, 0, 0));
}

// The Railings header: a click on an undetermined one turns the railings
// off for every staircase; on again it turns on their controls, the texture
// by its Show. Collapsing folds Steps always and Railings while off.
TEST_F(StairsPanelTest, TheRailingsHeaderSwitchesTheRailings)
{
    CStairsProperties other = Stairs();
    other.SetRailingShow(false);
    CStairsProperties mixed = Stairs();
    mixed.MergeWith(other);
    // The railings are on in one staircase and off in the other, so the header starts
    // undetermined.
    panel->SetProperties(mixed, nullptr, false);
    wxCollapsibleSleak* railings = panel->GetRailingsSection();
    qlmtest::ClickSectionBox(panel, railings, wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.IsValid(CStairsProperties::kRailingShow));
    EXPECT_FALSE(sent[0].second.GetRailingShow());
    EXPECT_TRUE(Disabled(kRailing));
    // The railings are off already, so this event brings the state the record holds and must not
    // send it again.
    qlmtest::ClickSectionBox(panel, railings, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(sent.size(), 1u) << "a header that only folds sends nothing";
    qlmtest::ClickSectionBox(panel, railings, wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].second.GetRailingShow());
    EXPECT_TRUE(Enabled(kRailing));
    // Turning the railings on does not turn on their texture, whose own Show is still off in this
    // record.
    EXPECT_TRUE(Disabled(kRailingTexture));

    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        CStairsProperties shown = Stairs();
        shown.SetRailingShow(on);
        panel->SetProperties(shown, nullptr, false);
        // Both sections are opened first, so that a folded one can only be the work of
        // CollapseUncheckedSections and not a leftover from the round before.
        panel->GetStepsSection()->Collapse(false);
        railings->Collapse(false);
        panel->CollapseUncheckedSections();
        // Steps has no check box to keep it open, so it folds in both rounds.
        EXPECT_TRUE(panel->GetStepsSection()->IsCollapsed());
        EXPECT_EQ(railings->IsCollapsed(), !on);
    }
}

// A preset on one staircase gives it every value but keeps its name, and
// leaves the palette's record as it was; on several only the preset's
// values go. Locked, nothing but Save Preset is on and presets are refused;
// unlocked, the name comes back for one staircase only.
TEST_F(StairsPanelTest, PresetsAndTheLock)
{
    const std::vector<int> ids{8};
    panel->SetProperties(Stairs(), &ids, false);
    CStairsProperties preset;
    CNameProp name = preset.GetName();
    name.SetName(wxS("Preset name"));
    preset.SetName(name);
    preset.SetSize(50);
    // The palette's record holds no Landing (as a merge of two leaves it).
    CStairsProperties palette = preset;
    CStairsProperties otherLanding = preset;
    // Taking the opposite of the preset's own value makes the two records differ whatever the
    // default is, so the merge is sure to leave Landing not valid.
    otherLanding.SetLanding(!preset.GetLanding());
    palette.MergeWith(otherLanding);
    palette.SetName(name);
    // A copy to compare with after the preset is applied: the panel must leave out the name in its
    // own copy, not in the record it was handed.
    const CStairsProperties kept = palette;
    panel->ApplyPreset(palette, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPresetChange);
    EXPECT_EQ(sent[0].first, 1073741839);
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Cellar")) << "a preset never renames";
    EXPECT_EQ(sent[0].second.GetSize(), 50);
    // The palette's record has no valid Landing, but the record sent for a single staircase does:
    // the values the preset lacks are filled in.
    EXPECT_TRUE(sent[0].second.IsValid(CStairsProperties::kLanding)) << "a single staircase takes every value";
    EXPECT_TRUE(palette == kept) << "the palette's record keeps its name and masks";
    EXPECT_EQ(Field(P::ID_WIDTH)->GetValue(), wxS("50 px"));

    const std::vector<int> two{8, 9};
    CStairsProperties mixed = Stairs();
    // The two staircases differ in size alone, and Landing is valid in the merged record. It is
    // missing from the record sent after the preset, which shows that only the preset's values go
    // to several staircases.
    mixed.MergeWith(Stairs(70));
    panel->SetProperties(mixed, &two, false);
    panel->ApplyPreset(palette, true);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[1].second.GetName().IsValid(CNameProp::kName));
    EXPECT_FALSE(sent[1].second.IsValid(CStairsProperties::kLanding));

    panel->SetProperties(Stairs(), &two, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_TRUE(panel->GetPreview()->IsEnabled());
    // Walks the whole range of ids, so a control added inside it is checked too. Ids without a
    // control are skipped. Preview and Save Preset stay on under the lock, so their ids must lie
    // outside this range.
    for (int id = P::ID_NAME; id <= P::ID_RAILING_BLEND_MODE; ++id) {
        wxWindow* control = Find(id);
        // The sections themselves are passed over; the check box in the Railings header is tested
        // on its own below.
        if (control && !dynamic_cast<wxCollapsibleSleak*>(control)) {
            EXPECT_FALSE(control->IsEnabled()) << id;
        }
    }
    EXPECT_FALSE(panel->GetRailingsSection()->IsCheckBoxEnabled());
    sent.clear();
    panel->ApplyPreset(preset, false);
    // Showing a kind updates the arrow's controls, and that must not turn on anything the lock has
    // turned off.
    panel->TakeValue(CPropertyPanel::Value::StairsKind, CStairsToolSettings::kSpiral, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Find(P::ID_WIDTH)->IsEnabled()) << "a kind shown stays locked";

    panel->SetProperties(mixed, &two, false);
    EXPECT_FALSE(panel->GetNameField()->IsEnabled()) << "several staircases have no name";
    EXPECT_TRUE(Enabled({P::ID_WIDTH, P::ID_STEP_TEXTURE_SHOW, P::ID_ARROW_SHOW}));
    EXPECT_TRUE(panel->GetRailingsSection()->IsCheckBoxEnabled());
    // Locks a single staircase first, so that the name field has to come back through unlocking
    // and not merely through a change of selection.
    panel->SetProperties(Stairs(), &ids, true);
    panel->SetProperties(Stairs(), &ids, false);
    EXPECT_TRUE(panel->GetNameField()->IsEnabled());
    EXPECT_TRUE(Enabled(kStepTexture));
}

TEST(StairsPanelInThePane, OneStaircaseSeveralALockAndSavePreset)
{
    // Gives the test a data folder of its own, where the preset is written and looked for at the
    // end.
    qlmtest::DataRootScope root;
    // The theme that receives the preset must exist as a folder before it is chosen by name.
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // The pane finds its panels by item type. The cast gives null for any other class, and the
    // check stops the test before the panel is used.
    auto* panel = dynamic_cast<CStairPropPanel*>(pane->GetPanel(int(ItemType::Stairs)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), P::ID_STAIRS_PANEL);

    const std::vector<int> first{3};
    // The kind is set before the record. The record shown next must not reset it, so the arrow box
    // stays hidden for the platform staircase.
    pane->SetPanelValue(int(ItemType::Stairs), CPropertyPanel::Value::StairsKind, CStairsToolSettings::kPlatform, false);
    pane->SetItemProperties(Stairs(), false, &first, false);
    EXPECT_EQ(pane->GetShownPanel(), panel);
    EXPECT_EQ(panel->GetNumberField(P::ID_WIDTH)->GetValue(), wxS("60 px"));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Cellar"));
    EXPECT_FALSE(panel->IsDirectionArrowShown());

    // Sizes 40 and 80 differ, so the width field must come out empty.
    CStairsProperties two = Stairs(40);
    two.MergeWith(Stairs(80));
    const std::vector<int> both{3, 4};
    pane->SetPanelValue(int(ItemType::Stairs), CPropertyPanel::Value::StairsKind, CStairPropPanel::kMixedKinds, false);
    pane->SetItemProperties(two, false, &both, false);
    EXPECT_TRUE(panel->GetNumberField(P::ID_WIDTH)->GetValue().empty());
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_TRUE(panel->IsDirectionArrowShown());
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{3, 4}));

    // The last argument is the lock, passed on to the panel with the same record and ids as
    // before.
    pane->SetItemProperties(two, false, &both, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetNumberField(P::ID_WIDTH)->IsEnabled());
    EXPECT_FALSE(panel->GetRailingsSection()->IsCheckBoxEnabled());
    // One call both unlocks and goes from two staircases to one; the name field must come on again
    // after it.
    pane->SetItemProperties(Stairs(), false, &first, false);
    EXPECT_TRUE(panel->GetNameField()->IsEnabled());

    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Wide Stairs"));
    // The preset's name becomes the file name, inside the folder of the theme.
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Wide Stairs.qltst")));
    // Deleting the frame takes its child windows with it, the pane and panel included, so neither
    // pointer may be used after this. It also happens before the data folder's scope ends.
    delete frame;
}
