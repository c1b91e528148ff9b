// The wall property panel: its controls under their ids, what a record
// shows (and that showing it sends nothing), typed numbers with their ranges
// and messages, the Size of walls whose branches differ, the values a
// selection differs in, the section headers, texture picks, presets, the
// lock, and the panel in the real properties pane.
#include "ui/panels/WallPropPanel.h"

#include "document/TestFiles.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "support/PanelFixture.h"
#include "support/PanelInput.h"
#include "support/PanelPresetSupport.h"

using qlmtest::CTestMainFrame;
using W = CWallPropPanel;

namespace {

// Each entry in sent pairs a kind of change with the record the panel passes on. An edit by the
// user carries the bare item type as its kind.
constexpr int kEditChange = int(ItemType::Wall);
// A preset sets bit 30 on top of the item type: 1073741824 + 13 gives the 1073741837 that the
// preset test expects.
constexpr int kPresetChange = (1 << 30) + int(ItemType::Wall);
// The information and the error message share this ending; only the bounds before it differ.
const wxString kTail = wxS(" is required. Replaced with closest value.");

// A wall with its own values, every section on, one width.
CWallProperties Wall(int size = 24)
{
    // The parts of the record are local copies that are changed and then set back. Changing a copy
    // without its setter would leave the record as it was.
    CWallProperties r;
    CNameProp name = r.GetName();
    name.SetName(wxS("North"));
    r.SetName(name);
    r.SetSize(size);
    // With this flag off the panel shows an empty Size, so tests that expect a number need it on.
    r.SetUniformSize(true);
    r.SetLightBlocking(false);
    r.Band().SetShowNotches(true);
    r.Band().SetNotchShape(CWallBandProp::kNotchCircle);
    r.Band().SetNotchSize(9);
    CTextureProp texture = r.GetBand().GetTexture();
    texture.SetShow(true);
    texture.SetScale(80);
    texture.SetColorBlendMode(2);
    // Folder and name together have to match a picture in the fixture's library, because the
    // sample is compared with the index found for this pair.
    texture.SetFolder(wxS("Brick"));
    texture.SetName(wxS("b1.png"));
    r.Band().SetTexture(texture);
    CShadowProp stroke = r.GetBand().GetStroke();
    stroke.SetShow(true);
    stroke.SetSize(40);
    stroke.SetOpacity(60);
    r.Band().SetStroke(stroke);
    CSolidFillProp fill = r.GetBand().GetSolidFill();
    // The top byte is alpha, here 0x80. The panel's button shows the colour opaque, as 11 22 33
    // with FF.
    fill.SetColor(0x80112233);
    r.Band().SetSolidFill(fill);
    return r;
}

// The base fixture supplies the panel, the library, the list of sent changes and the wait that
// tests run out by hand. Entries in sent pile up over a test, so later checks use rising indexes
// unless the test clears the list.
class WallPanelTest : public qlmtest::PanelFixture<CWallPropPanel, CWallProperties> {
protected:
    void SetUp() override { Open(W::ID_WALL_PANEL); }
    wxCollapsibleSleak* Section(W::Section s) const { return panel->GetSection(s); }
    // True only if each direct child of the section's pane matches. A half enabled section
    // therefore fails for both values of on, and an empty one passes for both.
    bool AllOn(W::Section s, bool on) const
    {
        for (wxWindow* child : Section(s)->GetPane()->GetChildren())
            if (child->IsEnabled() != on)
                return false;
        return true;
    }
};

}  // namespace

TEST_F(WallPanelTest, TheControlsStandUnderTheirIdsAndARecordShowsWithoutSending)
{
    EXPECT_EQ(panel->GetPreview()->GetId(), W::ID_PREVIEW);
    EXPECT_EQ(panel->GetSavePresetButton()->GetId(), W::ID_SAVE_PRESET);
    EXPECT_EQ(panel->GetNameField()->GetId(), W::ID_NAME);
    EXPECT_EQ(panel->GetTexturePicker()->GetId(), ID_TEXTURE_PICKER_DLG);
    EXPECT_FALSE(panel->GetTexturePicker()->IsShown());
    const struct {
        int id;
        const char* value;
    } fields[] = {{W::ID_SIZE, "24 px"},       {W::ID_TEXTURE_SCALE, "80%"}, {W::ID_OUTLINE_SIZE, "2 px"},
                  {W::ID_COLUMN_SIZE, "9 px"}, {W::ID_SPREAD, "40 px"},      {W::ID_OPACITY, "60%"}};
    // The last argument is the lock; false leaves the controls open for editing.
    panel->SetProperties(Wall(), nullptr, false);
    for (const auto& f : fields)
        EXPECT_EQ(Field(f.id)->GetValue(), wxString(f.value)) << f.id;
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("North"));
    // The button states the opposite of the stored flag, so a record that does not block light
    // shows it pressed.
    EXPECT_TRUE(panel->GetLetLightThrough()->GetValue()) << "pressed: not blocking";
    EXPECT_EQ(panel->GetBlendMode()->GetStringSelection(), wxS("Alpha"));
    EXPECT_EQ(panel->GetColumnShape()->GetStringSelection(), wxS("Circle"));
    EXPECT_EQ(panel->GetColourButton(W::ID_FILL_COLOR)->GetColour(), wxColour(0x11, 0x22, 0x33, 0xFF));
    EXPECT_EQ(panel->GetTextureSample()->GetTexture(), library.FindIndex(wxS("b1.png"), wxS("Brick"), wxString()));
    for (W::Section s : {W::Texture, W::Outline, W::Columns, W::Stroke}) {
        EXPECT_EQ(Section(s)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED) << s;
        EXPECT_TRUE(AllOn(s, true)) << s;
    }
    // Filling the controls from a record must not count as user input, or each selection would
    // send its own values back as an edit.
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(panel->SetProperties(Wall(), nullptr, false)) << "the same record again is no change";
}

TEST_F(WallPanelTest, ABurstOfTypingIsSentOnceAfterTheWait)
{
    panel->SetProperties(Wall(), nullptr, false);
    Type(W::ID_SIZE, wxS("4"));
    Type(W::ID_SIZE, wxS("45"));
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(wait->IsRunning());
    // The delay handed to the timer is checked instead of being waited for, which keeps the test
    // quick.
    EXPECT_EQ(wait->started, CPropertyPanel::kChangeDelay);
    EXPECT_EQ(wait->starts, 2) << "each keystroke starts the wait anew";
    // Stands for the end of the wait. Only the final text, 45, goes out; the 4 in between is never
    // sent.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kEditChange);
    EXPECT_EQ(sent[0].second.GetSize(), 45);
    // The valid mark tells the receiver that Size is part of this change; a field without it is
    // left alone.
    EXPECT_TRUE(sent[0].second.GetBand().IsValid(CWallBandProp::kSize));
}

TEST_F(WallPanelTest, LeavingANumberFieldBringsItIntoItsRange)
{
    struct Case {
        int field;
        const char* typed;
        const char* bounds;  // "" for no message
        const char* shown;
        bool error;  // the error icon (and no parent window)
    };
    const Case cases[] = {
        {W::ID_SIZE, "400", "1 px and 300 px", "300 px", false},
        {W::ID_TEXTURE_SCALE, "5", "10% and 200%", "10%", false},
        {W::ID_OUTLINE_SIZE, "61", "1 px and 60 px", "60 px", false},
        {W::ID_COLUMN_SIZE, "abc", "1 px and 60 px", "1 px", false},
        {W::ID_SPREAD, "5", "10 px and 180 px", "10 px", true},
        {W::ID_OPACITY, "", "1% and 100%", "1%", true},
        {W::ID_OPACITY, "50", "", "50%", false},
    };
    // Each case starts from a fresh record and an empty list, so a correction made in one cannot
    // hide a missing one in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        panel->SetProperties(Wall(), nullptr, false);
        sent.clear();
        Type(c.field, wxString::FromUTF8(c.typed));
        const bool inRange = !*c.bounds;
        // Typing 50 for Opacity starts the wait at once. 400 for Size does not, and neither do
        // letters or an empty text; those are settled on leaving the field.
        EXPECT_EQ(wait->IsRunning(), inRange) << "a number out of range is not taken while typing";
        const std::vector<qlmtest::RangeBox> boxes = Leave(c.field);
        // Numbers go to the nearer bound, so 400 becomes 300 px and 5 becomes 10%. Text without a
        // number takes the lower bound: abc gives 1 px and an empty Opacity 1%.
        EXPECT_EQ(Field(c.field)->GetValue(), wxString::FromUTF8(c.shown));
        if (inRange) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, wxS("Quillmere"));
        EXPECT_EQ(boxes[0].text, wxS("A value between ") + wxString::FromUTF8(c.bounds) + kTail);
        EXPECT_EQ((boxes[0].style & wxICON_ERROR) != 0, c.error);
        EXPECT_EQ((boxes[0].style & wxICON_INFORMATION) != 0, !c.error);
        // A corrected value does not go through the wait: it is sent on leaving the field, and no
        // timer is left to send it again.
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
        EXPECT_FALSE(wait->IsRunning());
    }
    panel->SetProperties(Wall(), nullptr, false);
    Type(W::ID_SIZE, wxS("400"));
    Leave(W::ID_SIZE);
    // The record has to carry the corrected 300 and not the typed 400; the field's text alone
    // would not show that.
    EXPECT_EQ(sent.back().second.GetSize(), 300);
    Type(W::ID_SPREAD, wxS("5"));
    Leave(W::ID_SPREAD);
    EXPECT_EQ(sent.back().second.GetBand().GetStroke().GetSize(), 10);
}

// Walls 12 and 20 wide: no Size shows and none is sent, until the user
// types one, even the 12 the merged record happens to hold.
TEST_F(WallPanelTest, WallsOfDifferentWidthsShowNoSizeUntilOneIsTyped)
{
    CWallProperties mixed = Wall(12);
    // Merging takes the valid mark from values that differ, so the field stays empty although the
    // record still holds a number.
    mixed.MergeWith(Wall(20));
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_TRUE(Field(W::ID_SIZE)->GetValue().empty());
    // A wall whose own branches differ.
    CWallProperties branches = Wall(12);
    branches.SetUniformSize(false);
    panel->SetProperties(branches, nullptr, false);
    EXPECT_TRUE(Field(W::ID_SIZE)->GetValue().empty());
    // Unlike the empty Opacity above, an empty Size that stands for differing widths is not pulled
    // to the lower bound and shows no message.
    Leave(W::ID_SIZE);
    EXPECT_TRUE(sent.empty()) << "a mixed field left empty stays so";
    PickColour(W::ID_FILL_COLOR, *wxRED);
    ASSERT_EQ(sent.size(), 1u);
    // The colour change sends a whole record, so Size has to go without its mark, or all branches
    // would take one width.
    EXPECT_FALSE(sent[0].second.GetBand().IsValid(CWallBandProp::kSize)) << "the widths stay";
    EXPECT_EQ(sent[0].second.GetBand().GetSolidFill().GetColor(), 0xFFFF0000u);

    panel->SetProperties(mixed, nullptr, false);
    // The merged record already holds 12, so a comparison of numbers alone would take this for no
    // change. Typing has to set the valid mark too.
    Type(W::ID_SIZE, wxS("12"));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].second.GetBand().IsValid(CWallBandProp::kSize));
    EXPECT_EQ(sent[1].second.GetSize(), 12);

    // The Wall Tool's own record shows its Size whatever the flag says.
    CWallProperties defaults;
    panel->SetProperties(defaults, nullptr, false, true);
    EXPECT_EQ(Field(W::ID_SIZE)->GetValue(), wxS("12 px"));
}

TEST_F(WallPanelTest, AnUndeterminedSectionTurnsOffForEveryWallAtOneClick)
{
    CWallProperties other = Wall();
    other.Band().SetShowNotches(false);
    CTextureProp texture = other.GetBand().GetTexture();
    texture.SetShow(false);
    other.Band().SetTexture(texture);
    CWallProperties mixed = Wall();
    // The two records differ only in the texture and column switches, so exactly these sections
    // become undetermined.
    mixed.MergeWith(other);
    panel->SetProperties(mixed, nullptr, false);
    for (W::Section s : {W::Texture, W::Columns}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Section(s)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
        // The controls stay disabled while the walls disagree on whether the section is on.
        EXPECT_TRUE(AllOn(s, false));
    }
    qlmtest::ClickSectionBox(panel, Section(W::Columns), wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 1u);
    // The merge had cleared this mark. The click sets it again, so the off state reaches both
    // walls, including the one whose columns were on.
    EXPECT_TRUE(sent[0].second.GetBand().IsValid(CWallBandProp::kShowNotches));
    EXPECT_FALSE(sent[0].second.GetBand().GetShowNotches());
    qlmtest::ClickSectionBox(panel, Section(W::Texture), wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].second.GetBand().GetTexture().IsValid(CTextureProp::kShow));
    EXPECT_FALSE(sent[1].second.GetBand().GetTexture().GetShow());

    // A shared Outline: off at a click, its controls with it; a header
    // that only folds (the state unchanged) sends nothing.
    qlmtest::ClickSectionBox(panel, Section(W::Outline), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_EQ(sent.size(), 2u);
    qlmtest::ClickSectionBox(panel, Section(W::Outline), wxCollapsibleSleak::CHECK_UNCHECKED);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_FALSE(sent[2].second.GetBand().GetOutline().GetShow());
    EXPECT_TRUE(AllOn(W::Outline, false));
}

TEST_F(WallPanelTest, ChoicesColoursLightAndPicksAreSentAtOnce)
{
    panel->SetProperties(Wall(), nullptr, false);
    // Nothing in this test runs the timer, so five entries at the end mean that each of the five
    // actions was sent without a wait, in this order.
    Choose(W::ID_BLEND_MODE, 0);
    Choose(W::ID_COLUMN_SHAPE, 0);
    Toggle(W::ID_LET_LIGHT_THROUGH, false);
    PickColour(W::ID_STROKE_COLOR, wxColour(1, 2, 3, 40));
    Pick(panel->GetTexturePicker(), 1, 2);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].second.GetBand().GetTexture().GetColorBlendMode(), 0);
    EXPECT_EQ(sent[1].second.GetBand().GetNotchShape(), CWallBandProp::kNotchSquare);
    // Releasing the button means that light no longer passes, so the flag turns true.
    EXPECT_TRUE(sent[2].second.GetLightBlocking());
    // The picked alpha of 40 is dropped and FF stored in its place; transparency is set by
    // Opacity.
    EXPECT_EQ(sent[3].second.GetBand().GetStroke().GetColor(), 0xFF010203u) << "stored opaque";
    const CTextureProp picked = sent[4].second.GetBand().GetTexture();
    EXPECT_EQ(picked.GetFolder(), library.GetFolderName(1, 0));
    // Mind the argument order: the picture comes before its folder here, while the pick above
    // names folder 1 first and then picture 2.
    EXPECT_EQ(picked.GetName(), library.GetPictureName(2, 1, 0));
    EXPECT_EQ(panel->GetTextureSample()->GetTextureSet(), 1);
    EXPECT_EQ(panel->GetTextureSample()->GetTexture(), 2);
    for (const auto& [kind, record] : sent)
        EXPECT_EQ(kind, kEditChange);
}

TEST_F(WallPanelTest, PresetsAndTheLock)
{
    const std::vector<int> ids{8};
    CWallProperties branches = Wall();
    // Starts with an empty Size, so the 50 px expected below can only come from the preset.
    branches.SetUniformSize(false);
    panel->SetProperties(branches, &ids, false);
    CWallProperties preset;
    CNameProp name = preset.GetName();
    name.SetName(wxS("Preset name"));
    preset.SetName(name);
    preset.SetSize(50);
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPresetChange);
    EXPECT_EQ(sent[0].first, 1073741837);
    // The name goes out marked valid, but with the wall's own value in place of the preset's.
    EXPECT_TRUE(sent[0].second.GetName().IsValid(CNameProp::kName));
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("North")) << "a preset never renames";
    EXPECT_EQ(Field(W::ID_SIZE)->GetValue(), wxS("50 px")) << "shown whatever the widths were";

    panel->SetProperties(Wall(), &ids, true);
    // Saving a preset only reads the wall, so the lock leaves this button enabled.
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    // The range may hold ids without a control, hence the null check. Section headers are passed
    // over because the lock disables only their check boxes, which the next loop tests.
    for (int id = W::ID_FILL_COLOR; id <= W::ID_OPACITY; ++id) {
        wxWindow* control = Find(id);
        if (control && !dynamic_cast<wxCollapsibleSleak*>(control))
            EXPECT_FALSE(control->IsEnabled()) << id;
    }
    for (W::Section s : {W::Texture, W::Outline, W::Columns, W::Stroke})
        EXPECT_FALSE(Section(s)->IsCheckBoxEnabled()) << s;
    sent.clear();
    // The lock has to stop presets as well, since applying one would change the wall without
    // touching any disabled control.
    panel->ApplyPreset(preset, false);
    EXPECT_TRUE(sent.empty());
    // The same record without the lock has to bring the controls back, so a change of the lock
    // alone must not be skipped as no change.
    panel->SetProperties(Wall(), &ids, false);
    EXPECT_TRUE(Field(W::ID_SIZE)->IsEnabled());
    EXPECT_TRUE(Section(W::Stroke)->IsCheckBoxEnabled());
    EXPECT_TRUE(AllOn(W::Stroke, true));
}

TEST(WallPanelInThePane, OneWallTwoWallsALockAndSavePreset)
{
    qlmtest::DataRootScope root;
    // The theme folder is made before the preset is saved into it at the end of the test.
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    auto* panel = dynamic_cast<CWallPropPanel*>(pane->GetPanel(int(ItemType::Wall)));
    // The cast gives null when the pane holds another kind of panel for walls, and the lines below
    // would then use a null pointer.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), W::ID_WALL_PANEL);

    const std::vector<int> first{3};
    pane->SetItemProperties(Wall(), false, &first, false);
    EXPECT_EQ(pane->GetShownPanel(), panel);
    EXPECT_EQ(panel->GetNumberField(W::ID_SIZE)->GetValue(), wxS("24 px"));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("North"));

    CWallProperties two = Wall(12);
    CWallProperties other = Wall(20);
    CShadowProp stroke = other.GetBand().GetStroke();
    stroke.SetShow(false);
    other.Band().SetStroke(stroke);
    // Widths of 12 and 20 and a stroke that is on in one wall only: Size goes empty and the Stroke
    // section becomes undetermined.
    two.MergeWith(other);
    const std::vector<int> both{3, 4};
    pane->SetItemProperties(two, false, &both, false);
    EXPECT_TRUE(panel->GetNumberField(W::ID_SIZE)->GetValue().empty());
    EXPECT_TRUE(panel->GetNameField()->GetValue().empty());
    // The name field is closed for two walls even without a lock, although both are called North.
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_EQ(panel->GetSection(W::Stroke)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{3, 4}));

    // Only the lock differs from the call before, so the disabled controls below come from it and
    // not from the mixed values.
    pane->SetItemProperties(two, false, &both, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetNumberField(W::ID_SIZE)->IsEnabled());
    EXPECT_FALSE(panel->GetLetLightThrough()->IsEnabled());
    EXPECT_FALSE(panel->GetSection(W::Texture)->IsCheckBoxEnabled());

    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Thick Wall"));
    // Looks for the file itself, which shows that saving works for a locked selection with mixed
    // values.
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Thick Wall.qltwl")));
    // The frame goes before root leaves its scope, so the pane and its panel are gone while the
    // data folder still stands.
    delete frame;
}
