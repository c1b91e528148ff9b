// The building property panel: its controls under their ids, what a record
// shows (and that showing it sends nothing), typed numbers with their
// ranges, the section headers with the last one kept on, the rows the boxes
// switch, the roof styles each shape offers, texture picks in both boxes,
// presets, the lock, and the panel in the real properties pane.
#include "ui/panels/BuildingPropPanel.h"

#include "document/TestFiles.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/filename.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "support/PanelFixture.h"
#include "support/PanelInput.h"
#include "support/PanelPresetSupport.h"

using B = CBuildingPropPanel;
using I = CBuildingItem;

namespace {

// The number sent with a record tells what kind of change it was: an edit carries the plain item
// type, a preset the same number with bit 30 added, so the two cannot be mistaken for each other.
constexpr int kEditChange = int(ItemType::Building);
constexpr int kPresetChange = (1 << 30) + int(ItemType::Building);
const wxString kTail = wxS(" is required. Replaced with closest value.");

// A building with every section on and values of its own.
CBuildingProperties House(int roofType = I::kHip)
{
    CBuildingProperties r;
    // The getter's result is copied into a local, so a change to it reaches the building only
    // through the matching setter. Every part below follows the same steps: take, change, set
    // back.
    CNameProp name = r.GetName();
    name.SetName(wxS("Mill"));
    r.SetName(name);
    r.SetSize(100);
    r.SetLightBlocking(true);
    CRoofProp roof = r.GetRoof();
    roof.SetShow(true);
    roof.SetType(roofType);
    roof.SetSize(3);
    // The shade starts off so that the light corner's rows start disabled and a tick on the
    // shade's Show has something to switch. The angle 2 is what the light source list shows as
    // "Bottom left".
    roof.SetAddShowShade(false);
    roof.SetShadeAngle(2);
    r.SetRoof(roof);
    COutlineProp outline = r.GetOutline();
    outline.SetShow(true);
    outline.SetSize(4);
    outline.SetOpacity(80);
    r.SetOutline(outline);
    CTextureProp outer = r.GetOuterTexture();
    outer.SetShow(true);
    // Half a degree shows the field's two decimals: 45.5 reads as 45.50 with the degree sign.
    outer.SetAngle(45.5);
    outer.SetScale(120);
    outer.SetFolder(wxS("Stone"));
    outer.SetName(wxS("s1.png"));
    outer.SetColorBlendMode(1);
    r.SetOuterTexture(outer);
    CTextureProp inner = r.GetInnerTexture();
    // The inner texture is the one part left off, so ticking its Show is a real change in the
    // tests that do so.
    inner.SetShow(false);
    r.SetInnerTexture(inner);
    CSolidFillProp fill = r.GetSolidFill();
    fill.SetShow(true);
    // The top byte is the alpha, then red, green and blue: 0xFF6E4414 is the opaque colour (0x6E,
    // 0x44, 0x14) that the colour button is checked for.
    fill.SetColor(0xFF6E4414);
    r.SetSolidFill(fill);
    return r;
}

wxArrayString Entries(wxChoice* choice)
{
    return choice->GetStrings();
}

// Tests read two things from the fixture after each step: sent, the list of pairs of change number
// and record the panel has given out, and wait, the timer that holds typed input back. A test that
// counts records clears sent first, or compares with the size before the step.
class BuildingPanelTest : public qlmtest::PanelFixture<CBuildingPropPanel, CBuildingProperties> {
protected:
    void SetUp() override { Open(B::ID_BUILDING_PANEL); }
    wxCollapsibleSleak* Section(B::Section s) const { return panel->GetSection(s); }
    // True when each row is in the state asked for, so a mixed set fails for true and for false
    // alike; asking for false is not the opposite of asking for true. An empty list passes both
    // ways.
    static bool AllEnabled(const std::vector<wxWindow*>& rows, bool on)
    {
        for (wxWindow* row : rows)
            if (row->IsEnabled() != on)
                return false;
        return true;
    }
    // A click on a section's header box as the toolkit reports it (the
    // event's int: the box was undetermined).
    void ClickHeader(B::Section s)
    {
        wxCollapsibleSleak* section = Section(s);
        // The old state has to be kept before the box changes, because the event's int is worked
        // out from it further down. Checked and unchecked swap; undetermined becomes unchecked.
        const int was = section->GetCheckState();
        section->SetCheckState(was == wxCollapsibleSleak::CHECK_CHECKED ? wxCollapsibleSleak::CHECK_UNCHECKED
                                                                        : was == wxCollapsibleSleak::CHECK_UNCHECKED
                                                                              ? wxCollapsibleSleak::CHECK_CHECKED
                                                                              : wxCollapsibleSleak::CHECK_UNCHECKED);
        wxCommandEvent event(wxEVT_BUTTON, section->GetId());
        event.SetInt(was == wxCollapsibleSleak::CHECK_UNDETERMINED ? 1 : 0);
        event.SetEventObject(section);
        // ProcessEvent runs the handler before it returns, so a test can look at sent and at the
        // header right after the click, with no flush between.
        section->GetEventHandler()->ProcessEvent(event);
    }
};

}  // namespace

TEST_F(BuildingPanelTest, TheControlsStandUnderTheirIdsAndARecordShowsWithoutSending)
{
    EXPECT_EQ(panel->GetPreview()->GetId(), B::ID_PREVIEW);
    EXPECT_EQ(panel->GetSavePresetButton()->GetId(), B::ID_SAVE_PRESET);
    EXPECT_EQ(panel->GetNameField()->GetId(), B::ID_NAME);
    EXPECT_EQ(panel->GetLetLightThrough()->GetId(), B::ID_LET_LIGHT_THROUGH);
    EXPECT_EQ(Find(B::ID_FILL_OPACITY), Field(B::ID_FILL_OPACITY));
    // Both pickers carry the same window id, so a search by id cannot tell them apart; they are
    // reached through their box instead.
    for (B::Box box : {B::Outer, B::Inner}) {
        EXPECT_EQ(panel->GetTexturePicker(box)->GetId(), ID_TEXTURE_PICKER_DLG);
        EXPECT_FALSE(panel->GetTexturePicker(box)->IsShown());
    }
    EXPECT_NE(panel->GetTexturePicker(B::Outer), panel->GetTexturePicker(B::Inner)) << "a picker each";

    // The shape goes first because the list of roof styles depends on it, and the record's style
    // is then selected in that list. With rectangle's list, the same roof would read "Hip" and not
    // "Simple Hip".
    panel->SetShapeType(I::kCourtyard, false);
    panel->SetProperties(House(), nullptr, false);
    const struct {
        int id;
        const char* value;
    } fields[] = {{B::ID_SIZE, "100 px"},         {B::ID_ROOF_SIZE, "3 px"},       {B::ID_OUTLINE_SIZE, "4 px"},
                  {B::ID_OUTLINE_OPACITY, "80%"}, {B::ID_OUTER_SCALE, "120%"},     {B::ID_OUTER_ANGLE, "45.50\u00B0"}};
    for (const auto& f : fields)
        EXPECT_EQ(Field(f.id)->GetValue(), wxString::FromUTF8(f.value)) << f.id;
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Mill"));
    EXPECT_FALSE(panel->GetLetLightThrough()->GetValue()) << "released: the building blocks light";
    EXPECT_EQ(panel->GetRoofStyle()->GetStringSelection(), wxS("Simple Hip")) << "a courtyard's hipped roof";
    EXPECT_EQ(panel->GetLightSource()->GetStringSelection(), wxS("Bottom left"));
    EXPECT_EQ(panel->GetBlendMode(B::Outer)->GetStringSelection(), wxS("Additive"));
    EXPECT_EQ(panel->GetColourButton(B::ID_FILL_COLOR)->GetColour(), wxColour(0x6E, 0x44, 0x14));
    // The sample holds an index into the library, so the expected value is looked up by the folder
    // and file name House() stores.
    EXPECT_EQ(panel->GetTextureSample(B::Outer)->GetTexture(), library.FindIndex(wxS("s1.png"), wxS("Stone"), wxString()));
    EXPECT_TRUE(Field(B::ID_SIZE)->IsShown()) << "a courtyard's wing depth";
    EXPECT_FALSE(panel->GetWrap()->IsShown()) << "Wrap is for ellipses";
    EXPECT_FALSE(panel->GetInnerBox()->IsShown()) << "a Mansard's box only";
    EXPECT_TRUE(sent.empty());
    // The result tells whether the record differed from the one already shown.
    EXPECT_FALSE(panel->SetProperties(House(), nullptr, false)) << "the same record again is no change";
    // An angle of more decimals than shown is neither stored nor sent.
    CBuildingProperties fine = House();
    CTextureProp outer = fine.GetOuterTexture();
    // The field can show only 12.35. Were the panel to read its own text back after filling the
    // field, the stored angle would drop from 12.3456 to 12.35 and the wait timer would start; the
    // checks below rule out both.
    outer.SetAngle(12.3456);
    fine.SetOuterTexture(outer);
    panel->SetProperties(fine, nullptr, false);
    EXPECT_EQ(Field(B::ID_OUTER_ANGLE)->GetValue(), wxS("12.35\u00B0"));
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_DOUBLE_EQ(panel->GetProperties().GetOuterTexture().GetAngle(), 12.3456);
    EXPECT_TRUE(sent.empty());
}

TEST_F(BuildingPanelTest, LeavingANumberFieldBringsItIntoItsRangeAndSendsAtOnce)
{
    struct Case {
        int field;
        const char* typed;
        const char* bounds;
        const char* shown;
    };
    // Each row gives the field, the text typed, the two limits named in the message and the text
    // left in the field. Too large goes to the upper limit (250 becomes 200%), too small to the
    // lower (5 becomes 20 px), and text that is no number also to the lower ("abc" becomes 1 px).
    const Case cases[] = {
        {B::ID_OUTER_SCALE, "250", "10% and 200%", "200%"},
        {B::ID_ROOF_SIZE, "0", "1 px and 10 px", "1 px"},
        {B::ID_OUTER_ANGLE, "400", "0\u00B0 and 360\u00B0", "360.00\u00B0"},
        {B::ID_INNER_ANGLE, "-5", "0\u00B0 and 360\u00B0", "0.00\u00B0"},
        {B::ID_SIZE, "5", "20 px and 200 px", "20 px"},
        {B::ID_OUTLINE_SIZE, "abc", "1 px and 30 px", "1 px"},
        {B::ID_INNER_OPACITY, "101", "1% and 100%", "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case starts again from the same record with an empty list, so the one record
        // counted below belongs to this field alone.
        panel->SetProperties(House(), nullptr, false);
        sent.clear();
        // The helper gets the timer's state as a function, so it can ask at the moment it needs it
        // and not when the call is made.
        qlmtest::ExpectRangeOnLeaving(Field(c.field), c.typed, c.bounds, c.shown, [this] { return wait->IsRunning(); });
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
        EXPECT_EQ(sent[0].first, kEditChange);
    }
    // The list still holds the last case's record: 101 typed as the inner opacity was stored as
    // 100, not just shown so.
    EXPECT_EQ(sent[0].second.GetInnerTexture().GetOpacity(), 100);
    panel->SetProperties(House(), nullptr, false);
    Type(B::ID_OUTER_ANGLE, wxS("12.346"));
    // The timer's handler is called directly, which spares the test a real wait. The record then
    // carries 12.346 in full, while leaving the field rounds only the text to 12.35.
    panel->OnTimer();
    EXPECT_DOUBLE_EQ(sent.back().second.GetOuterTexture().GetAngle(), 12.346) << "as typed while typing";
    Leave(B::ID_OUTER_ANGLE);
    EXPECT_EQ(Field(B::ID_OUTER_ANGLE)->GetValue(), wxS("12.35\u00B0"));
}

TEST_F(BuildingPanelTest, ABurstOfTypingIsSentOnceWithTheLastNumberInRange)
{
    panel->SetProperties(House(), nullptr, false);
    // 3 and 30 lie in the range and are taken one after the other; 300 does not, so 30 is still
    // the stored value when the timer fires. Until then nothing goes out.
    for (const char* typed : {"3", "30", "300"})
        Type(B::ID_FILL_OPACITY, wxString(typed));
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(wait->IsRunning());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetSolidFill().GetOpacity(), 30) << "300 lies outside and is not taken";
    // A value typed into a field the selection differs in is taken even
    // when the merged record happens to hold it.
    CBuildingProperties mixed = House();
    CBuildingProperties other = House();
    CSolidFillProp fill = other.GetSolidFill();
    fill.SetOpacity(50);
    other.SetSolidFill(fill);
    // The two buildings differ in fill opacity alone. Merging keeps a number in the record but
    // marks the opacity as not shared, which is why the field comes up empty.
    mixed.MergeWith(other);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_TRUE(Field(B::ID_FILL_OPACITY)->GetValue().empty());
    // An empty field is a legitimate state here, so leaving it must not bring in the lower limit
    // as unreadable text does elsewhere: that would overwrite both buildings' opacities.
    Leave(B::ID_FILL_OPACITY);
    EXPECT_EQ(sent.size(), 1u) << "a mixed field left empty sends nothing";
    // The typed number equals the one the merged record holds, so comparing numbers alone would
    // find no change. What changes is the validity mark, which now says that one opacity holds for
    // the whole selection.
    Type(B::ID_FILL_OPACITY, wxString::Format("%d", mixed.GetSolidFill().GetOpacity()));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].second.GetSolidFill().IsValid(CSolidFillProp::kOpacity));
}

TEST_F(BuildingPanelTest, TheLastSectionShownStaysOnAndTheBoxesSwitchTheirRows)
{
    panel->SetProperties(House(), nullptr, false);
    // House() starts with roof, outline, texture and fill on. Turning the first three off is
    // allowed and leaves the fill as the last one.
    for (B::Section s : {B::Roof, B::Outline, B::Texture}) {
        ClickHeader(s);
        EXPECT_EQ(Section(s)->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED) << s;
    }
    // The Texture header stands for the outer texture's Show.
    EXPECT_FALSE(sent.back().second.GetOuterTexture().GetShow());
    EXPECT_FALSE(panel->GetInnerShow()->IsEnabled()) << "a hidden texture turns both boxes off";
    EXPECT_TRUE(AllEnabled(panel->GetBoxRows(B::Outer), false));
    // The clicks above have sent records of their own, so the next one is counted from here.
    const size_t before = sent.size();
    // The click unchecks the box first, as the toolkit does; the panel has to check it again and
    // keep the fill's Show true in the record.
    ClickHeader(B::SolidFill);
    EXPECT_EQ(Section(B::SolidFill)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED) << "checked again";
    ASSERT_EQ(sent.size(), before + 1) << "the record goes all the same";
    EXPECT_TRUE(sent.back().second.GetSolidFill().GetShow());

    // The shade's Show switches the light corner, the inner Show its box.
    panel->SetProperties(House(I::kMansard), nullptr, false);
    EXPECT_TRUE(panel->GetShadeShow()->IsEnabled());
    EXPECT_TRUE(AllEnabled(panel->GetLightSourceRows(), false)) << "no shade: no light corner";
    Tick(B::ID_SHADE_SHOW, true);
    EXPECT_TRUE(AllEnabled(panel->GetLightSourceRows(), true));
    EXPECT_TRUE(sent.back().second.GetRoof().GetAddShowShade());
    EXPECT_TRUE(panel->GetInnerShow()->IsEnabled());
    EXPECT_TRUE(AllEnabled(panel->GetBoxRows(B::Inner), false));
    Tick(B::ID_INNER_SHOW, true);
    EXPECT_TRUE(AllEnabled(panel->GetBoxRows(B::Inner), true));
    EXPECT_TRUE(sent.back().second.GetInnerTexture().GetShow());

    // A roof the selection differs in showing: undetermined, all off; a
    // click turns it off for every building.
    CBuildingProperties mixed = House();
    CBuildingProperties bare = House();
    CRoofProp roof = bare.GetRoof();
    roof.SetShow(false);
    bare.SetRoof(roof);
    // One roof is shown and the other is not, so the merged Show has no common value and the
    // header can be neither checked nor unchecked.
    mixed.MergeWith(bare);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(Section(B::Roof)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_FALSE(panel->GetRoofStyle()->IsEnabled());
    EXPECT_TRUE(AllEnabled(panel->GetLightSourceRows(), false));
    // From undetermined the click leads to unchecked. The record must carry false and also mark
    // Show as valid, since without the mark it would still read as a value the buildings differ
    // in.
    ClickHeader(B::Roof);
    EXPECT_FALSE(sent.back().second.GetRoof().GetShow());
    EXPECT_TRUE(sent.back().second.GetRoof().IsValid(CRoofProp::kShow));
}

TEST_F(BuildingPanelTest, TheRoofStylesFollowTheShape)
{
    // The styles are listed in the order of the control, as their position is what a choice is
    // made by. Mixed shapes get the same full list as a rectangle.
    const struct {
        int shape;
        std::vector<const char*> styles;
    } lists[] = {
        {I::kRectangle, {"Gable", "Hip", "Simple Hip", "Mansard"}},
        {I::kDoubleIntersect, {"Gable"}},
        {I::kDoubleMiter, {"Gable"}},
        {I::kIntersect, {"Gable", "Hip"}},
        {I::kMiterIntersect, {"Gable", "Hip", "Mansard"}},
        {I::kCourtyard, {"Gable", "Simple Hip", "Mansard"}},
        {B::kMixedShapes, {"Gable", "Hip", "Simple Hip", "Mansard"}},
    };
    for (const auto& l : lists) {
        panel->SetShapeType(l.shape, false);
        wxArrayString want;
        for (const char* style : l.styles)
            want.Add(wxString(style));
        EXPECT_EQ(Entries(panel->GetRoofStyle()), want) << l.shape;
    }
    panel->SetShapeType(I::kIntersect, false);
    // A name the list lacks gives 0, the place of Gable, and not wxNOT_FOUND. With Gable, Hip and
    // Mansard on offer the same name gives 2.
    EXPECT_EQ(panel->RoofChoiceIndexFromName(wxS("Mansard")), 0);
    panel->SetShapeType(I::kMiterIntersect, false);
    EXPECT_EQ(panel->RoofChoiceIndexFromName(wxS("Mansard")), 2);
    panel->SetProperties(House(I::kMansard), nullptr, false);
    EXPECT_EQ(panel->GetRoofStyle()->GetStringSelection(), wxS("Mansard"));
    EXPECT_TRUE(panel->GetInnerBox()->IsShown());
    // A style the shape lacks (a record from elsewhere) selects nothing.
    panel->SetShapeType(I::kIntersect, false);
    panel->SetProperties(House(I::kSimpleHip), nullptr, false);
    // Showing a record does not fall back to Gable the way the name lookup does; an empty
    // selection leaves the record's own style visible as not on offer.
    EXPECT_EQ(panel->GetRoofStyle()->GetSelection(), wxNOT_FOUND);

    // Without apply only the list follows; with it a style the shape lacks
    // is replaced and sent.
    panel->SetShapeType(I::kRectangle, false);
    panel->SetProperties(House(I::kHip), nullptr, false);
    panel->SetShapeType(I::kDoubleIntersect, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(panel->GetProperties().GetRoof().GetType(), I::kHip);
    // Back to the same shape and record as before, so that the apply flag is the one difference
    // between the two runs.
    panel->SetShapeType(I::kRectangle, false);
    panel->SetProperties(House(I::kHip), nullptr, false);
    panel->SetShapeType(I::kDoubleIntersect, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetRoof().GetType(), I::kGable);

    // Choosing Mansard shows the inner box, another style hides it.
    panel->SetShapeType(I::kRectangle, false);
    panel->SetProperties(House(I::kHip), nullptr, false);
    // In the rectangle's list Gable is 0, Hip 1, Simple Hip 2 and Mansard 3.
    Choose(B::ID_ROOF_STYLE, 3);
    EXPECT_EQ(sent.back().second.GetRoof().GetType(), I::kMansard);
    EXPECT_TRUE(panel->GetInnerBox()->IsShown());
    Choose(B::ID_ROOF_STYLE, 0);
    EXPECT_FALSE(panel->GetInnerBox()->IsShown());

    // A preset's style the shape lacks becomes Gable; its name never
    // reaches the buildings.
    panel->SetShapeType(I::kCourtyard, false);
    panel->SetProperties(House(I::kGable), nullptr, false);
    // A hipped roof merely shown on a courtyard reads "Simple Hip", but as a preset it is
    // replaced: the record sent has Gable.
    CBuildingProperties preset = House(I::kHip);
    CNameProp name = preset.GetName();
    name.SetName(wxS("Preset"));
    preset.SetName(name);
    // The style choices above have sent edits, and the preset must be the first and sole record
    // looked at.
    sent.clear();
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPresetChange);
    EXPECT_EQ(sent[0].second.GetRoof().GetType(), I::kGable);
    // The name is still the one of the record shown before, not the "Preset" set above.
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Mill"));
}

TEST_F(BuildingPanelTest, EachBoxPicksItsOwnTextureAndColoursAreStoredOpaque)
{
    panel->SetShapeType(I::kRectangle, false);
    panel->SetProperties(House(I::kMansard), nullptr, false);
    Tick(B::ID_INNER_SHOW, true);
    // Ticking the inner Show sent a record too; it is dropped so that the pick is counted alone.
    sent.clear();
    // The 1 is the folder's index and the 2 the picture's index in the library, as the checks
    // below read them back.
    Pick(panel->GetTexturePicker(B::Inner), 1, 2);
    ASSERT_EQ(sent.size(), 1u);
    const CTextureProp inner = sent[0].second.GetInnerTexture();
    EXPECT_EQ(inner.GetFolder(), library.GetFolderName(1, 0));
    EXPECT_EQ(inner.GetName(), library.GetPictureName(2, 1, 0));
    EXPECT_EQ(sent[0].second.GetOuterTexture().GetName(), wxS("s1.png")) << "the outer texture stays";
    EXPECT_EQ(panel->GetTextureSample(B::Inner)->GetTexture(), 2);
    // The alpha of 40 is dropped and FF stored in its place; 10, 20 and 30 are 0A, 14 and 1E,
    // which gives 0xFF0A141E.
    PickColour(B::ID_ROOF_COLOR, wxColour(10, 20, 30, 40));
    EXPECT_EQ(sent.back().second.GetRoof().GetColor(), 0xFF0A141Eu);
    Toggle(B::ID_LET_LIGHT_THROUGH, true);
    EXPECT_FALSE(sent.back().second.GetLightBlocking()) << "pressed: light passes";
}

TEST_F(BuildingPanelTest, ALockedSelectionLeavesOnlyThePreviewAndSavePreset)
{
    panel->SetShapeType(I::kCourtyard, false);
    // The last argument is the lock. The courtyard and the Mansard roof are chosen so that the
    // wing depth and the inner box belong to the panel's visible controls and are covered by the
    // checks.
    panel->SetProperties(House(I::kMansard), nullptr, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_TRUE(panel->GetPreview()->IsEnabled());
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_FALSE(panel->GetLetLightThrough()->IsEnabled());
    EXPECT_FALSE(Field(B::ID_SIZE)->IsEnabled());
    EXPECT_FALSE(panel->GetRoofStyle()->IsEnabled());
    EXPECT_FALSE(panel->GetInnerShow()->IsEnabled());
    // Section headers are asked for their check box and not for the whole window.
    for (int s = 0; s < B::kSections; ++s)
        EXPECT_FALSE(Section(B::Section(s))->IsCheckBoxEnabled()) << s;
    panel->ApplyPreset(House(I::kGable), false);
    EXPECT_TRUE(sent.empty()) << "no preset while locked";
    // The record is the same as in the locked call and only the lock differs, so the panel must
    // act on the lock even when the record brings no change.
    panel->SetProperties(House(I::kMansard), nullptr, false);
    EXPECT_TRUE(panel->GetRoofStyle()->IsEnabled());
    EXPECT_TRUE(Field(B::ID_SIZE)->IsEnabled());
    EXPECT_TRUE(Section(B::Roof)->IsCheckBoxEnabled());
}

TEST(BuildingPanelInThePane, OneBuildingTwoBuildingsTheToolsShapeALockAndSavePreset)
{
    // Declared first and so destroyed last: the data folder outlives the frame, which is deleted
    // at the end of the test. The folder Mine is made up front because the preset saved below goes
    // into it.
    qlmtest::DataRootScope root;
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new qlmtest::CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // The pane finds its panels by item type number. The cast gives null for a panel of another
    // class, and the assertion then stops the test before the pointer is used.
    auto* panel = dynamic_cast<CBuildingPropPanel*>(pane->GetPanel(int(ItemType::Building)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), B::ID_BUILDING_PANEL);

    const std::vector<int> first{3};
    pane->SetItemProperties(House(), false, &first, false);
    EXPECT_EQ(pane->GetShownPanel(), panel);
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Mill"));
    EXPECT_EQ(panel->GetNumberField(B::ID_OUTLINE_SIZE)->GetValue(), wxS("4 px"));

    // Two buildings of different fills and names.
    CBuildingProperties two = House();
    CBuildingProperties other = House();
    CSolidFillProp fill = other.GetSolidFill();
    fill.SetColor(0xFF203040);
    other.SetSolidFill(fill);
    CNameProp name = other.GetName();
    name.SetName(wxS("Barn"));
    other.SetName(name);
    // Fill colour and name now differ between the two, so neither has a common value in the merged
    // record.
    two.MergeWith(other);
    const std::vector<int> both{3, 4};
    pane->SetItemProperties(two, false, &both, false);
    EXPECT_TRUE(panel->GetNameField()->GetValue().empty());
    // With two buildings selected the name field is not just empty but disabled, unlike a number
    // field, which can still set one value for both.
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{3, 4}));

    // The Building Tool's defaults with the roof list of its shape.
    pane->SetPanelValue(int(ItemType::Building), CPropertyPanel::Value::BuildingShape, CBuildingItem::kDoubleMiter,
                        true);
    // The value set through the pane must reach the panel as its shape, and the roof list must
    // follow: a double miter offers Gable alone.
    EXPECT_EQ(panel->GetShapeType(), CBuildingItem::kDoubleMiter);
    EXPECT_EQ(panel->GetRoofStyle()->GetCount(), 1u);

    // The same two buildings again, this time with the lock set by the last argument.
    pane->SetItemProperties(two, false, &both, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetLetLightThrough()->IsEnabled());
    EXPECT_FALSE(panel->GetSection(B::SolidFill)->IsCheckBoxEnabled());
    // Folder and preset name make up the path checked next, and saving has to work although the
    // selection is still locked.
    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Tall Mill"));
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Tall Mill.qltbd")));
    // Deleting a wxWidgets window deletes its children with it, so nothing below the frame is
    // freed separately.
    delete frame;
}
