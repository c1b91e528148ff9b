// The corridor property panel: the walled area's panel with the corridor's
// width. Its controls under their ids (the Size field after the floor's
// Color, every later control one id on), the width shown only while every
// corridor has it (or for the tool), typed widths and their range, the
// section headers that send every click, presets, the lock, and the panel
// in the real properties pane.
#include "ui/panels/CorridorPropPanel.h"

#include "document/TestFiles.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TexturePickerDlg.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "support/PanelFixture.h"
#include "support/PanelInput.h"
#include "support/PanelPresetSupport.h"

using qlmtest::CTestMainFrame;
using F = FloorPanel;

namespace {

// An edit is sent under the bare item type and a preset under the same number with 1 << 30 added,
// so the first half of a sent pair tells the two apart.
constexpr int kEditChange = int(ItemType::Corridor);
constexpr int kPresetChange = (1 << 30) + int(ItemType::Corridor);
// Built from the code point, so the text compared does not depend on how this source is encoded.
const wxString kDegree(wxUniChar(0xB0));

// A corridor of one width with every switch on.
CCorridorProperties Corridor(int width = 80)
{
    CCorridorProperties r;
    // Each nested record is copied out, changed and set back; changing the copy alone would leave
    // r as it was.
    CNameProp name = r.GetName();
    name.SetName(wxS("Hall"));
    r.SetName(name);
    r.SetSize(width);
    // A new record has this off, as the preset test asserts, and the width field would then be
    // blank outside the tool's mode.
    r.SetUniformSize(true);
    CTextureProp texture = r.GetFloorTexture();
    texture.SetShow(true);
    texture.SetAngle(45);
    r.SetFloorTexture(texture);
    CWallBandProp walls = r.GetWalls();
    walls.SetSize(20);
    walls.SetShowNotches(true);
    walls.SetNotchPosition(1);
    r.SetWalls(walls);
    CShadowProp outer = r.GetOuterStroke();
    outer.SetShow(true);
    r.SetOuterStroke(outer);
    return r;
}

// Takes a by value, so the caller's record stays unmerged. The order of the arguments matters:
// where two records differ the first one's Show is kept, and the value is marked as not valid for
// all. Widths 80 and 120 merge to a record whose width field is blank.
CCorridorProperties Merged(CCorridorProperties a, const CCorridorProperties& b)
{
    a.MergeWith(b);
    return a;
}

// Every editing control of the panel is off (the boxes and sections that
// hold them aside), Save Preset on.
void ExpectOnlySavePresetOn(const CCorridorPropPanel& panel)
{
    EXPECT_TRUE(panel.GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel.GetNameField()->IsEnabled());
    EXPECT_FALSE(panel.GetSizeField()->IsEnabled());
    // The name and size fields have no F::Control number, so this loop misses them and they are
    // checked by themselves above.
    for (int c = 0; c < F::kControls; ++c) {
        wxWindow* control = panel.GetControl(F::Control(c));
        if (!dynamic_cast<wxStaticBox*>(control) && !dynamic_cast<wxCollapsibleSleak*>(control)) {
            EXPECT_FALSE(control->IsEnabled()) << c;
        }
    }
    // The Wall section is not in the list because it shows no check box.
    for (F::Section s : {F::Texture, F::InnerStroke, F::OuterStroke})
        EXPECT_FALSE(panel.GetSection(s)->IsCheckBoxEnabled()) << s;
}

// The tests drive the panel through the fixture: SetProperties shows a record, typing or clicking
// changes it, and what the panel sends is collected in sent as pairs of change number and record.
// The wait before an edit is sent does not run out by itself here; a test looks at wait and calls
// OnTimer to end it.
class CorridorPanelTest : public qlmtest::PanelFixture<CCorridorPropPanel, CCorridorProperties> {
protected:
    void SetUp() override { Open(ID_CORRIDOR_PANEL); }
    wxWindow* C(F::Control control) const { return panel->GetControl(control); }
    wxWindowID Id(F::Control control) const { return panel->IdOf(control); }
    wxWindowID SizeId() const { return panel->GetSizeField()->GetId(); }
    wxString SizeText() const { return panel->GetSizeField()->GetValue(); }
    // Asks the panel's record, not the text of the field, whether the width counts for every
    // corridor shown.
    bool SizeValid() const { return panel->GetProperties().IsValid(CCorridorProperties::kSize); }
    wxCollapsibleSleak* Section(F::Section section) const { return panel->GetSection(section); }
    // Compares the direct children of the section's pane with one wanted state. A child inside a
    // disabled parent also reports itself as off, and a pane without children passes for either
    // state.
    bool AllOn(F::Section section, bool on) const
    {
        for (wxWindow* child : Section(section)->GetPane()->GetChildren())
            if (child->IsEnabled() != on)
                return false;
        return true;
    }
};

}  // namespace

TEST_F(CorridorPanelTest, TheControlsStandInCreationOrderWithTheSizeAfterTheColour)
{
    const wxClassInfo* info = wxClassInfo::FindClass(wxS("CCorridorPropPanel"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel)));
    EXPECT_EQ(panel->GetId(), 10199);
    EXPECT_EQ(Find(10200), panel->GetSavePresetButton());
    EXPECT_EQ(Find(10202), panel->GetNameField());
    EXPECT_EQ(C(F::FillColor)->GetId(), 10203);
    ASSERT_NE(panel->GetSizeField(), nullptr);
    EXPECT_EQ(SizeId(), 10204);
    // Every later control one id on, up to the Outer Stroke's Opacity.
    for (int c = 1; c < F::kControls; ++c) {
        ASSERT_NE(C(F::Control(c)), nullptr) << c;
        // Color is control 0 and keeps 10203. The Size field takes 10204, so control c lands on
        // 10204 + c: control 1 on 10205, and control 34, the Outer Stroke's Opacity, on 10238.
        EXPECT_EQ(C(F::Control(c))->GetId(), 10204 + c) << c;
        EXPECT_EQ(Id(F::Control(c)), 10204 + c) << c;
    }
    EXPECT_EQ(C(F::OuterOpacity)->GetId(), 10238);
    EXPECT_FALSE(Section(F::Wall)->IsCheckBoxShown());
    EXPECT_TRUE(Section(F::InnerStroke)->IsCheckBoxShown());
    EXPECT_FALSE(C(F::MergeWalls)->IsShown());
    // Both pickers have the same id, so a search by id could not tell them apart; they are reached
    // through the panel's getters.
    EXPECT_EQ(panel->GetTexturePicker()->GetId(), 15199);
    EXPECT_EQ(panel->GetWallTexturePicker()->GetId(), 15199);
    EXPECT_EQ(panel->GetPreview()->GetItemType(), int(ItemType::Corridor));
}

TEST_F(CorridorPanelTest, TheWidthShowsOnlyWhileEveryCorridorHasItOrForTheTool)
{
    const struct {
        bool uniform;
        bool toolMode;
        const char* shown;
    } cases[] = {{true, false, "80 px"}, {false, false, ""}, {false, true, "80 px"}, {true, true, "80 px"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        CCorridorProperties record = Corridor();
        record.SetUniformSize(c.uniform);
        // The arguments are the record, the item ids, the lock and the tool's mode. Most other
        // tests leave the last one out.
        panel->SetProperties(record, nullptr, false, c.toolMode);
        EXPECT_EQ(SizeText(), wxString(c.shown));
        // The first character of shown decides whether a width is expected at all, so one column
        // drives both the text and the valid flag.
        EXPECT_EQ(SizeValid(), *c.shown != 0) << "a width not shown is not sent either";
    }
    // The rest of the record as it is, and showing it sent nothing.
    EXPECT_EQ(panel->GetNumberField(F::TextureAngle)->GetValue(), wxS("45.00") + kDegree);
    // These checks read what the last case left in the panel: a uniform record in the tool's mode.
    EXPECT_EQ(panel->GetNumberField(F::WallSize)->GetValue(), wxS("20 px"));
    auto* position = dynamic_cast<wxChoice*>(C(F::ColumnPosition));
    EXPECT_EQ(position->GetSelection(), 1);
    EXPECT_TRUE(position->IsEnabled()) << "Position goes with the Columns' Size and Shape";
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(wait->IsRunning());
    // The last case showed this very record with the tool's mode on, so there is nothing to update
    // and the call returns false.
    EXPECT_FALSE(panel->SetProperties(Corridor(), nullptr, false, true)) << "the same record and mode";

    // The tool's mode ended over the same record: the width goes.
    CCorridorProperties branches = Corridor();
    // With no uniform width the text depends on the mode alone, which is what the next two calls
    // switch.
    branches.SetUniformSize(false);
    panel->SetProperties(branches, nullptr, false, true);
    EXPECT_EQ(SizeText(), wxS("80 px"));
    // Only the mode differs from the call before. The result must be true, so the mode has to take
    // part in the comparison; with the record alone compared, 80 px would stay on show.
    EXPECT_TRUE(panel->SetProperties(branches, nullptr, false, false));
    EXPECT_TRUE(SizeText().empty());
    EXPECT_FALSE(SizeValid());
}

TEST_F(CorridorPanelTest, ATypedWidthIsSentOnceAfterTheWaitAlsoFromABlankField)
{
    const std::vector<int> ids{4, 5};
    // The two differ in width only, so the field starts blank while the rest of the record is
    // still common to both.
    const CCorridorProperties mixed = Merged(Corridor(80), Corridor(120));
    panel->SetProperties(mixed, &ids, false);
    EXPECT_TRUE(SizeText().empty());
    // Each text replaces the one before. The first, 1, lies below the minimum of 10 and is not
    // corrected while typing goes on; range checks wait until the field is left.
    for (const char* typed : {"1", "12", "120"})
        Type(SizeId(), wxString(typed));
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(wait->IsRunning());
    EXPECT_EQ(wait->started, CPropertyPanel::kChangeDelay);
    // Ends the wait by hand. Three edits came in during it, and one record goes out with the last
    // width, 120.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kEditChange);
    EXPECT_EQ(sent[0].second.GetSize(), 120);
    // Typing a width gives it to both corridors, so the flag the merge had cleared is set again.
    EXPECT_TRUE(sent[0].second.IsValid(CCorridorProperties::kSize));
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{4, 5}));
    // Left, the field writes its unit out and sends nothing more.
    EXPECT_TRUE(Leave(SizeId()).empty());
    EXPECT_EQ(SizeText(), wxS("120 px"));
    EXPECT_EQ(sent.size(), 1u);

    // A blank width of corridors that differ, left: nothing changes.
    panel->SetProperties(mixed, &ids, false);
    // The blank field has to be there before it is left, or the checks below would prove nothing.
    ASSERT_TRUE(SizeText().empty());
    // A field that was blank when shown stands for differing widths and is left alone. One
    // corridor's width that the user clears is another case: the next test expects it to become 10
    // px.
    EXPECT_TRUE(Leave(SizeId()).empty());
    EXPECT_TRUE(SizeText().empty());
    EXPECT_FALSE(SizeValid());
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(CorridorPanelTest, LeavingTheWidthOrAngleBringsItIntoRangeAndSendsAtOnce)
{
    // Values outside the range go to the nearest bound. An angle of 370 becomes 360 and is not
    // wrapped round to 10, and the eleven-digit width, too large for a 32-bit int, still ends at
    // 600.
    const struct {
        bool size;  // else the texture's Angle
        const char* typed;
        const char* bounds;
        const char* shown;
        double stored;
    } cases[] = {
        {true, "5", "10 px and 600 px", "10 px", 10},
        {true, "", "10 px and 600 px", "10 px", 10},  // one corridor's width cleared
        {true, "99999999999", "10 px and 600 px", "600 px", 600},
        {false, "370", "0\u00B0 and 360\u00B0", "360.00\u00B0", 360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts again from width 80 and angle 45, so the value corrected in the case
        // before has no part in it.
        panel->SetProperties(Corridor(), nullptr, false);
        // Emptied so that the count of one below belongs to this case.
        sent.clear();
        wxComboSlider* field = c.size ? panel->GetSizeField() : panel->GetNumberField(F::TextureAngle);
        // The helper gets the wait as a function, since its state has to be read at the time of
        // the check and not when the call is made.
        qlmtest::ExpectRangeOnLeaving(field, c.typed, c.bounds, c.shown, [this] { return wait->IsRunning(); });
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
        EXPECT_EQ(c.size ? double(sent[0].second.GetSize()) : sent[0].second.GetFloorTexture().GetAngle(), c.stored);
    }

    // A fraction of a degree is kept as typed and written with two decimals.
    panel->SetProperties(Corridor(), nullptr, false);
    sent.clear();
    Type(Id(F::TextureAngle), wxS("12.5"));
    // The panel's own record already holds the typed angle, before the field is left and before
    // anything is sent.
    EXPECT_EQ(panel->GetProperties().GetFloorTexture().GetAngle(), 12.5);
    EXPECT_TRUE(Leave(Id(F::TextureAngle)).empty());
    EXPECT_EQ(panel->GetNumberField(F::TextureAngle)->GetValue(), wxS("12.50") + kDegree);
    // An angle within the range still goes through the wait after the field is left, unlike a
    // corrected one, which is sent at once.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetFloorTexture().GetAngle(), 12.5);
}

TEST_F(CorridorPanelTest, MixedShowsTurnTheirRowsOffAndEveryHeaderClickSends)
{
    panel->SetProperties(Corridor(), nullptr, false);
    // A click that leaves the Outer Stroke on, as the record has it.
    qlmtest::ClickSectionBox(panel, Section(F::OuterStroke), wxCollapsibleSleak::CHECK_CHECKED);
    // The click ends in the state the record already had, and it is sent all the same.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.GetOuterStroke().GetShow());

    // Corridors that differ in the Inner Stroke's, the Texture's and the
    // wall outline's Show; the merge keeps the first's Show, off.
    CCorridorProperties off = Corridor();
    // The outline sits inside the walls, which sit inside the record, so it takes two steps to set
    // it back.
    CWallBandProp walls = off.GetWalls();
    COutlineProp outline = walls.GetOutline();
    // Corridor() does not set the outline's Show. Turning it over makes the two records differ
    // whatever its starting value is.
    outline.SetShow(!outline.GetShow());
    walls.SetOutline(outline);
    off.SetWalls(walls);
    CShadowProp inner = off.GetInnerStroke();
    inner.SetShow(false);
    off.SetInnerStroke(inner);
    CTextureProp texture = off.GetFloorTexture();
    texture.SetShow(false);
    off.SetFloorTexture(texture);
    panel->SetProperties(off, nullptr, false);
    // The merge keeps the Show values of off, so what changes from the record just shown is
    // whether those values count for all corridors. The panel has to notice that and redraw the
    // boxes.
    panel->SetProperties(Merged(off, Corridor()), nullptr, false);
    // The sections show a mixed Show in different ways: the Inner Stroke's box goes to the third
    // state, while the Texture's is plainly unchecked. The rows of both are off.
    EXPECT_EQ(Section(F::InnerStroke)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_TRUE(AllOn(F::InnerStroke, false));
    EXPECT_EQ(Section(F::Texture)->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_TRUE(AllOn(F::Texture, false));
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(C(F::OutlineShow))->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(C(F::OutlineColor)->IsEnabled());
    // The stored Show is already false, so the click below changes no value. It must be sent
    // nonetheless, because it settles the Show for every corridor.
    ASSERT_FALSE(panel->GetProperties().GetInnerStroke().GetShow());

    qlmtest::ClickSectionBox(panel, Section(F::InnerStroke), wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    // The Outer Stroke's click is still in sent, which makes this the second record, at index 1.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[1].second.GetInnerStroke().GetShow());
    // The value was false before as well; the valid flag is what the click has added.
    EXPECT_TRUE(sent[1].second.GetInnerStroke().IsValid(CShadowProp::kShow));
    EXPECT_TRUE(AllOn(F::InnerStroke, false));
}

TEST_F(CorridorPanelTest, APresetKeepsTheNamesAndShowsItsWidthAndTheLockLeavesSavePreset)
{
    CCorridorProperties other = Corridor(120);
    CNameProp crypt = other.GetName();
    crypt.SetName(wxS("Crypt"));
    other.SetName(crypt);
    const std::vector<int> ids{4, 5};
    // Names and widths both differ, so neither counts for all when the preset arrives.
    panel->SetProperties(Merged(Corridor(80), other), &ids, false);
    CCorridorProperties preset;
    CNameProp name = preset.GetName();
    name.SetName(wxS("Preset name"));
    preset.SetName(name);
    preset.SetSize(200);
    // The preset itself is not marked uniform, yet its width of 200 is sent as valid and shown.
    // Applying it gives each corridor that width.
    ASSERT_FALSE(preset.GetUniformSize());
    panel->ApplyPreset(preset, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPresetChange);
    EXPECT_FALSE(sent[0].second.GetName().IsValid(CNameProp::kName)) << "the corridors keep their names";
    EXPECT_EQ(sent[0].second.GetSize(), 200);
    EXPECT_TRUE(sent[0].second.IsValid(CCorridorProperties::kSize));
    EXPECT_EQ(SizeText(), wxS("200 px"));
    // One corridor takes every value but the name.
    panel->SetProperties(Corridor(), &ids, false);
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 2u);
    // With one corridor the name does count, and it stays Hall rather than becoming the preset's
    // name.
    EXPECT_EQ(sent[1].second.GetName().GetName(), wxS("Hall"));

    // Locked: every editing control off but Save Preset; nothing goes.
    panel->SetProperties(Corridor(), &ids, true);
    ExpectOnlySavePresetOn(*panel);
    // Emptied so that anything found below was sent in spite of the lock.
    sent.clear();
    panel->ApplyPreset(preset, false);
    Type(SizeId(), wxS("300"));
    EXPECT_TRUE(sent.empty());
    // Typing under the lock does not even start the wait, so nothing can follow later.
    EXPECT_FALSE(wait->IsRunning());
    panel->SetProperties(Corridor(), &ids, false);
    EXPECT_TRUE(panel->GetSizeField()->IsEnabled());
    // The field shows the record's 80 again; the 300 typed under the lock has left no trace.
    EXPECT_EQ(SizeText(), wxS("80 px"));
}

TEST(CorridorPanelInThePane, OneCorridorTwoWidthsALockAndSavePreset)
{
    // The theme folder made next lies under this root, and the preset is saved there, so the scope
    // has to last to the end of the test.
    qlmtest::DataRootScope root;
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    // Deleting the frame at the end destroys its child windows too, so pane and panel are not
    // deleted by themselves.
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    auto* panel = dynamic_cast<CCorridorPropPanel*>(pane->GetPanel(int(ItemType::Corridor)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), ID_CORRIDOR_PANEL);

    const std::vector<int> first{3};
    pane->SetItemProperties(Corridor(), false, &first, false);
    EXPECT_EQ(pane->GetShownPanel(), panel);
    EXPECT_EQ(panel->GetSizeField()->GetValue(), wxS("80 px"));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Hall"));
    EXPECT_EQ(panel->GetNumberField(F::WallSize)->GetValue(), wxS("20 px"));

    const std::vector<int> both{3, 4};
    const CCorridorProperties two = Merged(Corridor(80), Corridor(120));
    pane->SetItemProperties(two, false, &both, false);
    EXPECT_TRUE(panel->GetSizeField()->GetValue().empty());
    // The second call replaces the list of ids; corridor 3 does not stay on its own from the
    // first.
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{3, 4}));

    // The record and the ids are unchanged here and the lock alone is new, and the pane must still
    // pass it on to the panel.
    pane->SetItemProperties(two, false, &both, true);
    ExpectOnlySavePresetOn(*panel);

    // Saved while the corridors are still locked: saving reads the values and changes no corridor.
    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Wide Hall"));
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Wide Hall.qltcr")));
    delete frame;
}
