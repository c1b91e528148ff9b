// The city wall property panel: what a record shows (and that showing it
// sends nothing), typed numbers with their wait, ranges and messages, the
// Size of walls whose branches differ, the section headers and the boxes
// inside them, texture picks per sample, a change still waiting when
// another record comes, presets, the lock, and the panel in the real
// properties pane.
#include "ui/panels/CityWallPropPanel.h"

#include "ui/ItemPreviewStatic.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <filesystem>

#include "support/PanelFixture.h"
#include "support/PanelInput.h"
#include "support/PanelPresetSupport.h"

using qlmtest::CTestMainFrame;

namespace {

using C = CCityWallPropPanel;

// The first member of each entry in sent. An edit is reported with the plain item type and a
// preset with bit 30 added to the same type, so a test can tell which of the two caused a send.
constexpr int kEditChange = int(ItemType::CityWall);
constexpr int kPresetChange = (1 << 30) + int(ItemType::CityWall);

// A wall of one width with every section on but the outer edge's texture
// and outline.
CCityWallProperties Wall(int size = 60)
{
    // Each sub-record is read into a local, changed there and set back on the wall. The numbers
    // differ between the wall, the roof and the two edges (60, 3, 8 and 6), so a field filled from
    // the wrong part shows a wrong text.
    CCityWallProperties r;
    CNameProp name = r.GetName();
    name.SetName(wxS("Keep"));
    r.SetName(name);
    r.SetSize(size);
    r.SetUniformSize(true);
    // Packed as alpha, red, green, blue: the colour button is expected to show 0x44, 0x55, 0x66.
    r.SetColor(0xFF445566);
    // The panel shows this the other way round: a wall that blocks light leaves the
    // let-light-through button released.
    r.SetLightBlocking(true);
    CTextureProp texture = r.GetTexture();
    texture.SetShow(true);
    texture.SetScale(80);
    texture.SetColorBlendMode(2);
    texture.SetFolder(wxS("Brick"));
    texture.SetName(wxS("b1.png"));
    r.SetTexture(texture);
    CRoofProp roof = r.GetRoof();
    roof.SetShow(true);
    roof.SetSize(3);
    roof.SetShadeAngle(1);
    r.SetRoof(roof);
    CWallEdgeProp inner = r.GetInnerEdge();
    inner.SetShow(true);
    inner.SetStyle(CCityWallProperties::kEdgeSimple);
    inner.SetSize(8);
    CTextureProp innerTexture = inner.GetTexture();
    innerTexture.SetShow(true);
    // Scale 50 here against 80 on the wall's own texture, and another folder and picture, keep the
    // two textures apart in the checks.
    innerTexture.SetScale(50);
    innerTexture.SetOpacity(70);
    innerTexture.SetFolder(wxS("Stone"));
    innerTexture.SetName(wxS("s2.png"));
    inner.SetTexture(innerTexture);
    inner.SetShowOutline(true);
    r.SetInnerEdge(inner);
    CWallEdgeProp outer = r.GetOuterEdge();
    outer.SetShow(true);
    outer.SetStyle(CCityWallProperties::kEdgeFlat);
    outer.SetSize(6);
    CTextureProp outerTexture = outer.GetTexture();
    // The outer edge itself is on while its texture and outline are off. That gives the tests a
    // section whose boxes can be used but whose rows below them cannot.
    outerTexture.SetShow(false);
    outer.SetTexture(outerTexture);
    outer.SetShowOutline(false);
    r.SetOuterEdge(outer);
    return r;
}

// The change gets a fresh Wall() by reference, so the result differs from Wall() only in what the
// change sets. Merged with a plain Wall(), only those values come out as mixed.
template <class F>
CCityWallProperties WallWith(F change)
{
    CCityWallProperties r = Wall();
    change(r);
    return r;
}

// Opens the panel anew for each test. The tests drive its controls through the fixture's helpers,
// then read sent for what the panel reported and wait for the delay that typed numbers go through.
class CityWallPanelTest : public qlmtest::PanelFixture<CCityWallPropPanel, CCityWallProperties> {
protected:
    void SetUp() override { Open(C::ID_CITY_WALL_PANEL); }
    wxCollapsibleSleak* Section(wxWindowID id) const { return panel->GetSectionById(id); }
    // wxWidgets also reports a window as disabled when one of its parents is, so this tells
    // whether the user can really use the control, not just its own flag.
    bool On(wxWindowID id) const { return Find(id)->IsEnabled(); }
    // The state is the one the box has after the click, not before. Pass 1 as wasUndetermined when
    // the box stood in its third state before it.
    void Click(wxWindowID section, int state, int wasUndetermined = 0)
    {
        qlmtest::ClickSectionBox(panel, Section(section), state, wasUndetermined);
    }
    wxCheckBoxState BoxState(wxWindowID id) const
    {
        // The id has to belong to a wxCheckBox. The three-state value is needed because a plain
        // GetValue() cannot tell mixed from on or off.
        return dynamic_cast<wxCheckBox*>(Find(id))->Get3StateValue();
    }
};

}  // namespace

TEST_F(CityWallPanelTest, ARecordShowsInTheControlsWithoutSending)
{
    EXPECT_EQ(panel->GetPreview()->GetId(), C::ID_PREVIEW);
    EXPECT_EQ(panel->GetSavePresetButton()->GetId(), C::ID_SAVE_PRESET);
    EXPECT_EQ(panel->GetNameField()->GetId(), C::ID_NAME);
    // Pins the number of this id. The lock test also uses it as the end of its loop over the
    // control ids.
    EXPECT_EQ(C::ID_OUTER_OUTLINE_COLOR, 10042);
    for (wxWindowID sample : {C::ID_TEXTURE_SAMPLE, C::ID_INNER_TEXTURE_SAMPLE, C::ID_OUTER_TEXTURE_SAMPLE}) {
        // An ASSERT, since the next line calls through the pointer.
        ASSERT_NE(panel->GetTexturePicker(sample), nullptr) << sample;
        EXPECT_FALSE(panel->GetTexturePicker(sample)->IsShown());
    }
    EXPECT_NE(panel->GetTexturePicker(C::ID_INNER_TEXTURE_SAMPLE), panel->GetTexturePicker(C::ID_OUTER_TEXTURE_SAMPLE));

    // The arguments are the record, the ids of the walls it stands for (none here), the lock, and
    // an optional flag for tool mode. The result tells whether the panel took the call as a
    // change.
    EXPECT_TRUE(panel->SetProperties(Wall(), nullptr, false));
    // The expected texts carry the unit: a size of 60 reads "60 px", a scale of 80 reads "80%".
    const struct {
        int id;
        const char* value;
    } fields[] = {{C::ID_SIZE, "60 px"},           {C::ID_TEXTURE_SCALE, "80%"},         {C::ID_ROOF_SIZE, "3 px"},
                  {C::ID_INNER_SIZE, "8 px"},      {C::ID_INNER_TEXTURE_SCALE, "50%"},   {C::ID_OUTER_SIZE, "6 px"},
                  {C::ID_INNER_TEXTURE_OPACITY, "70%"}};
    for (const auto& f : fields)
        EXPECT_EQ(Field(f.id)->GetValue(), wxString(f.value)) << f.id;
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Keep"));
    EXPECT_FALSE(panel->GetLetLightThrough()->GetValue()) << "released: the wall blocks light";
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(C::ID_TEXTURE_BLEND_MODE))->GetStringSelection(), wxS("Alpha"));
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(C::ID_INNER_SHAPE))->GetStringSelection(), wxS("Simple"));
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(C::ID_LIGHT_SOURCE))->GetStringSelection(), wxS("Top right"));
    EXPECT_EQ(panel->GetColourButton(C::ID_COLOR)->GetColour(), wxColour(0x44, 0x55, 0x66));
    // The sample holds the picture's index in the library, so the expected value is looked up from
    // the picture and folder names set in Wall().
    EXPECT_EQ(panel->GetTextureSample(C::ID_INNER_TEXTURE_SAMPLE)->GetTexture(),
              library.FindIndex(wxS("s2.png"), wxS("Stone"), wxString()));
    for (wxWindowID s : {C::ID_TEXTURE_SECTION, C::ID_ROOF_SECTION, C::ID_INNER_SECTION, C::ID_OUTER_SECTION})
        EXPECT_EQ(Section(s)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED) << s;
    // The inner edge's boxes are on with their rows; the outer edge's boxes
    // are on, their rows off; the wall draws no shade, so Shade stays off.
    for (wxWindowID on : {C::ID_INNER_TEXTURE_SCALE, C::ID_INNER_BLEND_MODE, C::ID_INNER_OUTLINE_COLOR,
                          C::ID_OUTER_TEXTURE_SHOW, C::ID_OUTER_OUTLINE_SHOW, C::ID_OUTER_SHAPE, C::ID_ROOF_SIZE})
        EXPECT_TRUE(On(on)) << on;
    for (wxWindowID off : {C::ID_OUTER_TEXTURE_SCALE, C::ID_OUTER_TEXTURE_SAMPLE, C::ID_OUTER_OUTLINE_COLOR,
                           C::ID_SHADE_SHOW, C::ID_LIGHT_SOURCE})
        EXPECT_FALSE(On(off)) << off;
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(panel->SetProperties(Wall(), nullptr, false)) << "the same record again is no change";
    EXPECT_TRUE(panel->SetProperties(Wall(), nullptr, false, true)) << "the same record in tool mode is";
    EXPECT_TRUE(sent.empty());
}

// 1 and 15 lie below the range and are not taken; 150 is, and goes once
// when the wait runs out.
TEST_F(CityWallPanelTest, TypedSizesAreSentOnceAfterTheWait)
{
    panel->SetProperties(Wall(), nullptr, false);
    // The three texts stand for the keystrokes of 150. Size runs from 20 to 200, so the half-typed
    // 1 and 15 must not start the wait, or a wall could be resized to a number the user never
    // meant.
    Type(C::ID_SIZE, wxS("1"));
    Type(C::ID_SIZE, wxS("15"));
    EXPECT_FALSE(wait->IsRunning());
    Type(C::ID_SIZE, wxS("150"));
    ASSERT_TRUE(wait->IsRunning());
    // The wait keeps the delay it was started with, and the test calls OnTimer() itself below, so
    // no real time has to pass.
    EXPECT_EQ(wait->started, CPropertyPanel::kChangeDelay);
    EXPECT_TRUE(sent.empty());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kEditChange);
    EXPECT_EQ(sent[0].second.GetSize(), 150);
    EXPECT_TRUE(sent[0].second.IsValid(CCityWallProperties::kSize));
    EXPECT_FALSE(wait->IsRunning()) << "the wait sends once";

    // A colour picked while a number waits: one send carries both.
    Type(C::ID_ROOF_SIZE, wxS("7"));
    // A colour is sent at once, unlike a typed number. The waiting 7 has to go along and the wait
    // has to stop, otherwise the roof size would be sent a second time later. The picked alpha of
    // 10 is replaced by 0xFF.
    PickColour(C::ID_ROOF_COLOR, wxColour(9, 8, 7, 10));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_EQ(sent[1].second.GetRoof().GetSize(), 7);
    EXPECT_EQ(sent[1].second.GetRoof().GetColor(), 0xFF090807u) << "stored opaque";
}

TEST_F(CityWallPanelTest, LeavingANumberFieldBringsItIntoItsRange)
{
    // The typed text, the range written out as text, and what the field reads once it has been
    // left.
    struct Case {
        int field;
        const char* typed;
        const char* bounds;
        const char* shown;
    };
    // Below the range goes to the lowest value (5 to 20 px) and above it to the highest (250 to
    // 200%). Empty text and text that is no number count as the lowest. A number too large for a
    // 32-bit int must still end at the highest, 10 px, and not wrap round.
    const Case cases[] = {
        {C::ID_SIZE, "5", "20 px and 200 px", "20 px"},
        {C::ID_OUTER_TEXTURE_SCALE, "250", "10% and 200%", "200%"},
        {C::ID_INNER_SIZE, "", "2 px and 40 px", "2 px"},
        {C::ID_ROOF_SIZE, "99999999999999", "1 px and 10 px", "10 px"},
        {C::ID_INNER_TEXTURE_OPACITY, "abc", "1% and 100%", "1%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Loading the record again starts each case from the same values. Clearing sent afterwards
        // drops the send of the case before, so the count of one below belongs to this case alone.
        panel->SetProperties(Wall(), nullptr, false);
        sent.clear();
        qlmtest::ExpectRangeOnLeaving(Field(c.field), c.typed, c.bounds, c.shown, [this] { return wait->IsRunning(); });
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
    }
    // The last entry is from the last case, "abc" in the opacity field, which became 1%.
    EXPECT_EQ(sent.back().second.GetInnerEdge().GetTexture().GetOpacity(), 1);
    panel->SetProperties(Wall(), nullptr, false);
    Type(C::ID_SIZE, wxS("5"));
    Leave(C::ID_SIZE);
    EXPECT_EQ(sent.back().second.GetSize(), 20);
    Type(C::ID_OUTER_TEXTURE_SCALE, wxS("250"));
    Leave(C::ID_OUTER_TEXTURE_SCALE);
    EXPECT_EQ(sent.back().second.GetOuterEdge().GetTexture().GetScale(), 200);
    EXPECT_EQ(sent.back().second.GetTexture().GetScale(), 80) << "the wall's own texture keeps its scale";

    // The value it holds, left: written in the format, nothing sent.
    sent.clear();
    // ChangeValue() sets the text without a text event, so the panel does not see it as typing. On
    // leaving, the bare 8 is read as the 8 the record already holds and only the unit is added.
    Field(C::ID_INNER_SIZE)->ChangeValue(wxS("8"));
    EXPECT_TRUE(Leave(C::ID_INNER_SIZE).empty());
    EXPECT_EQ(Field(C::ID_INNER_SIZE)->GetValue(), wxS("8 px"));
    EXPECT_TRUE(sent.empty());
}

// A wall with branches 20 and 30 wide: no Size shows, its bit is cleared,
// and an edit of another value leaves the widths; the tool's defaults and a
// preset always show theirs.
TEST_F(CityWallPanelTest, BranchesOfDifferentWidthsShowNoSize)
{
    // The record still holds a width of 20. Only the uniform flag tells the panel that this number
    // does not hold for every branch.
    CCityWallProperties branches = Wall(20);
    branches.SetUniformSize(false);
    panel->SetProperties(branches, nullptr, false);
    EXPECT_TRUE(Field(C::ID_SIZE)->GetValue().empty());
    EXPECT_FALSE(panel->GetProperties().IsValid(CCityWallProperties::kSize));
    // An empty field is otherwise brought to its lowest value on leaving, as with the inner size
    // above. Here that would force 20 px on every branch.
    EXPECT_TRUE(Leave(C::ID_SIZE).empty());
    EXPECT_TRUE(sent.empty()) << "a mixed field left empty stays so";
    // A choice is sent without a wait. Since the record goes out whole, the cleared size bit is
    // what keeps the 20 it still holds from being applied to the branches.
    Choose(C::ID_OUTER_SHAPE, CCityWallProperties::kEdgeWide);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].second.IsValid(CCityWallProperties::kSize)) << "the widths stay";
    EXPECT_EQ(sent[0].second.GetOuterEdge().GetStyle(), CCityWallProperties::kEdgeWide);
    // Any width typed is taken, even the one the record happens to hold.
    Type(C::ID_SIZE, wxS("20"));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].second.IsValid(CCityWallProperties::kSize));
    EXPECT_EQ(sent[1].second.GetSize(), 20);

    // The very same record, now with the tool mode flag: the uniform flag no longer hides the
    // size.
    panel->SetProperties(branches, nullptr, false, true);
    EXPECT_EQ(Field(C::ID_SIZE)->GetValue(), wxS("20 px")) << "the tool's defaults show their width";

    // Back to the mixed wall first, so that the 90 px must come from the preset and not from a
    // field that already showed a width.
    panel->SetProperties(branches, nullptr, false);
    CCityWallProperties preset;
    preset.SetSize(90);
    panel->ApplyPreset(preset, false);
    EXPECT_EQ(Field(C::ID_SIZE)->GetValue(), wxS("90 px"));
    EXPECT_TRUE(panel->GetProperties().GetUniformSize()) << "a preset gives every branch its width";
}

TEST_F(CityWallPanelTest, SectionHeadersAndTheirBoxesSwitchTheirRows)
{
    panel->SetProperties(Wall(), nullptr, false);
    // Switching the header off turns off everything inside the section, including rows that have a
    // box of their own.
    Click(C::ID_ROOF_SECTION, wxCollapsibleSleak::CHECK_UNCHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].second.GetRoof().GetShow());
    for (wxWindowID off : {C::ID_ROOF_COLOR, C::ID_ROOF_SIZE, C::ID_SHADE_SHOW, C::ID_LIGHT_SOURCE})
        EXPECT_FALSE(On(off)) << off;
    // Switching it on again does not enable every row: each one follows the record, and Wall()
    // never turns the shade on, so Shade and the light source stay off.
    Click(C::ID_ROOF_SECTION, wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(On(C::ID_ROOF_COLOR));
    EXPECT_TRUE(On(C::ID_ROOF_SIZE));
    EXPECT_FALSE(On(C::ID_SHADE_SHOW)) << "only the box Line comes back";
    EXPECT_FALSE(On(C::ID_LIGHT_SOURCE));

    // The outer edge's texture box: its rows follow its Show.
    sent.clear();
    Tick(C::ID_OUTER_TEXTURE_SHOW, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.GetOuterEdge().GetTexture().GetShow());
    EXPECT_TRUE(On(C::ID_OUTER_TEXTURE_SCALE));
    // The label goes with its control, so a row is not left half greyed.
    EXPECT_TRUE(On(C::ID_OUTER_BLEND_LABEL));
    Tick(C::ID_OUTER_OUTLINE_SHOW, true);
    EXPECT_TRUE(On(C::ID_OUTER_OUTLINE_COLOR));
    EXPECT_TRUE(sent.back().second.GetOuterEdge().GetShowOutline());

    // Edges whose Show differs: undetermined, every control off; a click
    // turns it off for every wall.
    CCityWallProperties mixed = Wall();
    // The two walls disagree on the inner edge's Show and on its texture's Show, so both lose
    // their valid bit in the merge. The outline is on in both and stays shared, which is why its
    // colour row is usable at the end of this test.
    mixed.MergeWith(WallWith([](CCityWallProperties& r) {
        CWallEdgeProp inner = r.GetInnerEdge();
        inner.SetShow(false);
        CTextureProp texture = inner.GetTexture();
        texture.SetShow(false);
        inner.SetTexture(texture);
        r.SetInnerEdge(inner);
    }));
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(Section(C::ID_INNER_SECTION)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    for (wxWindowID off : {C::ID_INNER_SHAPE, C::ID_INNER_TEXTURE_SHOW, C::ID_INNER_OUTLINE_SHOW, C::ID_INNER_SIZE})
        EXPECT_FALSE(On(off)) << off;
    sent.clear();
    Click(C::ID_INNER_SECTION, wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 1u);
    // The valid bit is back, so the value now counts for all the walls instead of being passed
    // over as mixed.
    EXPECT_TRUE(sent[0].second.GetInnerEdge().IsValid(CWallEdgeProp::kShow));
    EXPECT_FALSE(sent[0].second.GetInnerEdge().GetShow());
    // Checked again, its texture's Show still differs: the box is
    // undetermined and keeps its rows off until it is clicked.
    Click(C::ID_INNER_SECTION, wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(On(C::ID_INNER_SHAPE));
    EXPECT_TRUE(On(C::ID_INNER_TEXTURE_SHOW));
    EXPECT_EQ(BoxState(C::ID_INNER_TEXTURE_SHOW), wxCHK_UNDETERMINED);
    EXPECT_FALSE(On(C::ID_INNER_TEXTURE_SCALE));
    EXPECT_TRUE(On(C::ID_INNER_OUTLINE_COLOR));
}

TEST_F(CityWallPanelTest, EachSampleSendsItsOwnTexturePick)
{
    panel->SetProperties(Wall(), nullptr, false);
    // Taken from the panel rather than from Wall(), so the comparisons below start from the record
    // as the panel holds it.
    const CCityWallProperties before = panel->GetProperties();
    // Folder 1, picture 2. The library's GetPictureName() takes them the other way round, picture
    // first and then folder.
    Pick(panel->GetTexturePicker(C::ID_OUTER_TEXTURE_SAMPLE), 1, 2);
    ASSERT_EQ(sent.size(), 1u);
    const CTextureProp outer = sent[0].second.GetOuterEdge().GetTexture();
    EXPECT_EQ(outer.GetFolder(), library.GetFolderName(1, 0));
    EXPECT_EQ(outer.GetName(), library.GetPictureName(2, 1, 0));
    EXPECT_FALSE(outer.GetShow()) << "a pick does not switch the texture on";
    EXPECT_TRUE(sent[0].second.GetTexture() == before.GetTexture()) << "the wall's texture is untouched";
    EXPECT_TRUE(sent[0].second.GetInnerEdge() == before.GetInnerEdge());
    EXPECT_EQ(panel->GetTextureSample(C::ID_OUTER_TEXTURE_SAMPLE)->GetTexture(), 2);
    Pick(panel->GetTexturePicker(C::ID_TEXTURE_SAMPLE), 0, 0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second.GetTexture().GetName(), library.GetPictureName(0, 0, 0));
    // The second send still carries the first pick: the panel keeps each pick in its own record,
    // and a later edit of another part must not undo it.
    EXPECT_EQ(sent[1].second.GetOuterEdge().GetTexture().GetName(), outer.GetName());
}

// A typed change still waiting goes to the walls it was typed for before
// another record, a preset or the defaults take the panel's place.
TEST_F(CityWallPanelTest, AWaitingChangeGoesToItsWallsFirst)
{
    const std::vector<int> first{5};
    const std::vector<int> second{6};
    panel->SetProperties(Wall(), &first, false);
    Type(C::ID_SIZE, wxS("120"));
    // Loading a record sends nothing by itself, so the single entry is the waiting 120. It has to
    // leave before the ids change from 5 to 6, or the width would reach the wrong wall.
    panel->SetProperties(Wall(40), &second, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetSize(), 120);
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_EQ(Field(C::ID_SIZE)->GetValue(), wxS("40 px"));
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{6}));

    Type(C::ID_OUTER_SIZE, wxS("30"));
    // This makes two sends, in this order: first the waiting edge size of 30 as an edit, then the
    // preset. The other way round, the old edit would overwrite part of the preset.
    panel->ApplyPreset(Wall(), true);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].first, kEditChange);
    EXPECT_EQ(sent[1].second.GetOuterEdge().GetSize(), 30);
    EXPECT_EQ(sent[2].first, kPresetChange);
}

TEST_F(CityWallPanelTest, PresetsAndTheLock)
{
    const std::vector<int> ids{8};
    panel->SetProperties(Wall(), &ids, false);
    // The preset is given a name of its own, so that a name taken over from it would be noticed in
    // the checks below.
    CCityWallProperties preset;
    CNameProp name = preset.GetName();
    name.SetName(wxS("Preset name"));
    preset.SetName(name);
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPresetChange);
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Keep")) << "a preset never renames";
    EXPECT_TRUE(sent[0].second.GetName().IsValid(CNameProp::kName));
    // The second argument says that several walls are selected. With one wall the send carries its
    // own name, marked valid; with several the name's bit is cleared, so no single name is written
    // to all of them.
    panel->ApplyPreset(preset, true);
    EXPECT_FALSE(sent.back().second.GetName().IsValid(CNameProp::kName)) << "several walls keep their names";

    // The third argument is the lock. Saving a preset and the preview only read the wall, so they
    // stay usable.
    panel->SetProperties(Wall(), &ids, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_TRUE(panel->GetPreview()->IsEnabled());
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    // Walks the whole id range instead of a list. Ids for which no control is found are passed
    // over, and section headers are left to the loop below, because the lock is checked on their
    // box and not on the whole header.
    for (int id = C::ID_COLOR; id <= C::ID_OUTER_OUTLINE_COLOR; ++id) {
        wxWindow* control = Find(id);
        if (control && !dynamic_cast<wxCollapsibleSleak*>(control)) {
            EXPECT_FALSE(control->IsEnabled()) << id;
        }
    }
    for (wxWindowID s : {C::ID_TEXTURE_SECTION, C::ID_ROOF_SECTION, C::ID_INNER_SECTION, C::ID_OUTER_SECTION})
        EXPECT_FALSE(Section(s)->IsCheckBoxEnabled()) << s;
    sent.clear();
    panel->ApplyPreset(preset, false);
    EXPECT_TRUE(sent.empty());
    // A picker opened before the lock and answered after it changes nothing.
    const CTextureProp texture = panel->GetProperties().GetTexture();
    Pick(panel->GetTexturePicker(C::ID_TEXTURE_SAMPLE), 1, 2);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(panel->GetProperties().GetTexture() == texture);
    // Unlocking must not simply enable everything: rows under a box that is off in the record stay
    // off.
    panel->SetProperties(Wall(), &ids, false);
    EXPECT_TRUE(Field(C::ID_SIZE)->IsEnabled());
    EXPECT_TRUE(On(C::ID_INNER_TEXTURE_SCALE));
    EXPECT_FALSE(On(C::ID_OUTER_TEXTURE_SCALE)) << "unlocking follows the record";
    EXPECT_FALSE(On(C::ID_SHADE_SHOW));
}

TEST(CityWallPanelInThePane, OneWallTwoWallsALockAndSavePreset)
{
    // Declared first, so it is still in force when the frame is deleted at the end. The theme
    // folder is created beneath it before the panel saves a preset there.
    qlmtest::DataRootScope root;
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // The pane finds its panel by item type. The cast checks that the city wall type really leads
    // to this class.
    auto* panel = dynamic_cast<CCityWallPropPanel*>(pane->GetPanel(int(ItemType::CityWall)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), C::ID_CITY_WALL_PANEL);

    const std::vector<int> first{3};
    // The last argument is the lock, here off.
    pane->SetItemProperties(Wall(), false, &first, false);
    EXPECT_EQ(pane->GetShownPanel(), panel);
    EXPECT_EQ(panel->GetNumberField(C::ID_SIZE)->GetValue(), wxS("60 px"));
    EXPECT_EQ(panel->GetColourButton(C::ID_COLOR)->GetColour(), wxColour(0x44, 0x55, 0x66));

    // Two walls of different colours: the merged record holds the first
    // one's, unshared; the button stays as it was.
    CCityWallProperties two = WallWith([](CCityWallProperties& r) { r.SetColor(0xFF102030); });
    // The merged record holds 0x102030 with its valid bit cleared. A panel that ignored the bit
    // would paint the button in that colour, while the expected 0x445566 is left from the record
    // shown before. Both walls are 60 px wide, so Size still shows.
    two.MergeWith(Wall());
    ASSERT_FALSE(two.IsValid(CCityWallProperties::kColor));
    const std::vector<int> both{3, 4};
    pane->SetItemProperties(two, false, &both, false);
    EXPECT_EQ(panel->GetColourButton(C::ID_COLOR)->GetColour(), wxColour(0x44, 0x55, 0x66)) << "the colour is mixed";
    EXPECT_EQ(panel->GetNumberField(C::ID_SIZE)->GetValue(), wxS("60 px"));
    // With two walls there is no single name to edit.
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());

    // The same record and ids as before, with only the lock changed, so the lock alone must be
    // enough to update the controls.
    pane->SetItemProperties(two, false, &both, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetNumberField(C::ID_SIZE)->IsEnabled());
    EXPECT_FALSE(panel->GetLetLightThrough()->IsEnabled());
    EXPECT_FALSE(panel->GetColourButton(C::ID_COLOR)->IsEnabled());

    // Saved while the walls are locked and their colour is mixed: neither may keep the preset file
    // from being written.
    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Old Town"));
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Old Town.qltcw")));
    // Deleting the frame removes it and its child windows at once. Destroy() would put off the
    // removal of a top-level window until idle time.
    delete frame;
}
