// The wall tower property panel: what a record shows, the texture Angle with
// its two decimals, the roof's Shade and the edge's boxes, presets, the
// lock, and the panel in the real properties pane.
#include "ui/panels/WallTowerPropPanel.h"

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

namespace {

using T = CWallTowerPropPanel;

// An ordinary edit is sent under the item type's own number, so this is the change type expected
// beside the record in sent.
constexpr int kEditChange = int(ItemType::WallTower);
// A preset adds 1 << 30 to the item type's number, which keeps it apart from an edit: 1073741824 +
// 26 = 1073741850, the number the preset test spells out.
constexpr int kPresetChange = (1 << 30) + int(ItemType::WallTower);

// A tower with its roof shown but no shade, its edge and the edge's
// texture shown.
CWallTowerProperties Tower(double angle = 45.0)
{
    // The name, texture, roof and edge are each copied out, changed and set back; a change to the
    // local copy alone would never reach the record.
    CWallTowerProperties r;
    CNameProp name = r.GetName();
    name.SetName(wxS("Gate"));
    r.SetName(name);
    r.SetSize(50);
    // The bytes are alpha, red, green, blue, so the colour button is expected to show
    // wxColour(0x20, 0x30, 0x40) for this value.
    r.SetColor(0xFF203040);
    CTextureProp texture = r.GetTexture();
    texture.SetShow(true);
    texture.SetAngle(angle);
    texture.SetScale(100);
    texture.SetTextureWrap(true);
    r.SetTexture(texture);
    CRoofProp roof = r.GetRoof();
    roof.SetShow(true);
    // With the roof on and the shade off, the shade box can be used while Light Source stays off
    // until that box is ticked.
    roof.SetAddShowShade(false);
    r.SetRoof(roof);
    CWallEdgeProp edge = r.GetWallEdge();
    edge.SetShow(true);
    edge.SetSize(10);
    // The edge holds a texture of its own, so it takes two steps back: the texture into the edge,
    // then the edge into the record.
    CTextureProp edgeTexture = edge.GetTexture();
    edgeTexture.SetShow(true);
    edge.SetTexture(edgeTexture);
    edge.SetShowOutline(true);
    r.SetWallEdge(edge);
    return r;
}

// The edge texture box's rows but its Show.
constexpr int kEdgeTextureRows[] = {T::ID_EDGE_TEXTURE_SAMPLE, T::ID_EDGE_TEXTURE_COLOR, T::ID_EDGE_TEXTURE_SCALE,
                                    T::ID_EDGE_TEXTURE_OPACITY, T::ID_EDGE_BLEND_LABEL, T::ID_EDGE_BLEND_MODE};

// The tests read sent as pairs of change type and record, in the order the panel sent them. The
// wait timer never has to run out: a test asks wait whether it is running and calls OnTimer
// itself.
class WallTowerPanelTest : public qlmtest::PanelFixture<CWallTowerPropPanel, CWallTowerProperties> {
protected:
    void SetUp() override { Open(T::ID_WALL_TOWER_PANEL); }
    wxCollapsibleSleak* Section(wxWindowID id) const { return panel->GetSectionById(id); }
    // The result of Find is used without a check, so ask only for ids that have a control in the
    // panel.
    bool On(wxWindowID id) const { return Find(id)->IsEnabled(); }
    // True only when every row matches the state asked for. AllOn(ids, false) therefore means that
    // each row is off, not merely that some row is. The array length is part of the type, so a
    // seventh row needs a change here too.
    bool AllOn(const int (&ids)[6], bool on) const
    {
        for (int id : ids)
            if (On(id) != on)
                return false;
        return true;
    }
};

}  // namespace

TEST_F(WallTowerPanelTest, ARecordShowsInItsFormats)
{
    EXPECT_EQ(T::ID_EDGE_OUTLINE_COLOR, 15830);
    EXPECT_EQ(panel->GetLetLightThrough(), nullptr) << "a tower has no light switch";
    // The arguments are the record, the ids of the selected items (none here) and whether the
    // selection is locked.
    panel->SetProperties(Tower(), nullptr, false);
    EXPECT_EQ(Field(T::ID_TEXTURE_ANGLE)->GetValue(), wxString::FromUTF8("45.00°"));
    EXPECT_EQ(Field(T::ID_TEXTURE_SCALE)->GetValue(), wxS("100%"));
    EXPECT_EQ(Field(T::ID_SIZE)->GetValue(), wxS("50 px"));
    // The three-state value is read because a plain checked test could not tell an undetermined
    // box from an unchecked one.
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(Find(T::ID_TEXTURE_WRAP))->Get3StateValue(), wxCHK_CHECKED);
    // The roof shown without its shade: Line on, Light Source off.
    EXPECT_TRUE(On(T::ID_ROOF_COLOR));
    EXPECT_TRUE(On(T::ID_SHADE_SHOW));
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(Find(T::ID_SHADE_SHOW))->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_FALSE(On(T::ID_LIGHT_SOURCE));
    Tick(T::ID_SHADE_SHOW, true);
    // The tick is sent at once; OnTimer is not called in this test.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.GetRoof().GetAddShowShade());
    EXPECT_TRUE(On(T::ID_LIGHT_SOURCE));
    Choose(T::ID_LIGHT_SOURCE, 3);
    EXPECT_EQ(sent.back().second.GetRoof().GetShadeAngle(), 3);
    EXPECT_EQ(sent.back().first, kEditChange);
}

// -5 is brought to 0 with the message in whole degrees; a stored angle with
// more decimals than shown stays as it is until the user types another.
TEST_F(WallTowerPanelTest, TheAngleKeepsItsRangeAndItsDecimals)
{
    panel->SetProperties(Tower(), nullptr, false);
    // The text is typed, then the field is left: -5 lies below 0, so the field must read 0.00° and
    // the record must hold exactly 0. The lambda lets the helper ask whether the wait is running.
    qlmtest::ExpectRangeOnLeaving(Field(T::ID_TEXTURE_ANGLE), "-5", "0\u00B0 and 360\u00B0", "0.00\u00B0",
                                  [this] { return wait->IsRunning(); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetTexture().GetAngle(), 0.0);

    sent.clear();
    panel->SetProperties(Tower(12.345), nullptr, false);
    EXPECT_EQ(Field(T::ID_TEXTURE_ANGLE)->GetValue(), wxString::FromUTF8("12.35°"));
    // Leave returns the range messages shown, so an empty result means that the field was left
    // without one.
    EXPECT_TRUE(Leave(T::ID_TEXTURE_ANGLE).empty());
    EXPECT_TRUE(sent.empty()) << "the rounded angle shown is no edit";
    // The field reads 12.35, but writing that text back into the record would turn 12.345 into
    // 12.35 merely because the field was visited.
    EXPECT_EQ(panel->GetProperties().GetTexture().GetAngle(), 12.345);
    Type(T::ID_TEXTURE_ANGLE, wxS("33.333"));
    ASSERT_TRUE(wait->IsRunning());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    // The typed number goes into the record with all its decimals; two decimals limit only what is
    // shown.
    EXPECT_EQ(sent[0].second.GetTexture().GetAngle(), 33.333);

    // Where the towers' angles differ, any angle typed is taken, even the
    // one the panel's record happens to hold.
    panel->SetProperties(Tower(20.0), nullptr, false);
    CWallTowerProperties mixed = Tower(20.0);
    // Merging 20 with 30 leaves the angle without a common value, hence the empty field. The panel
    // was given a plain 20 just before, so a comparison by number alone would take the typed 20
    // for no change.
    mixed.MergeWith(Tower(30.0));
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_TRUE(Field(T::ID_TEXTURE_ANGLE)->GetValue().empty());
    Type(T::ID_TEXTURE_ANGLE, wxS("20"));
    ASSERT_TRUE(wait->IsRunning());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 2u);
    // A valid angle says that the value now holds for every tower in the selection.
    EXPECT_TRUE(sent[1].second.GetTexture().IsValid(CTextureProp::kAngle));
    EXPECT_EQ(sent[1].second.GetTexture().GetAngle(), 20.0);
}

TEST_F(WallTowerPanelTest, TheEdgeBoxesSwitchTheirRowsWhileTheEdgeIsOn)
{
    panel->SetProperties(Tower(), nullptr, false);
    EXPECT_TRUE(AllOn(kEdgeTextureRows, true));
    // Only the texture's Show goes off here; the edge's own Show is a separate flag, set by the
    // section's box.
    Tick(T::ID_EDGE_TEXTURE_SHOW, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].second.GetWallEdge().GetTexture().GetShow());
    EXPECT_TRUE(AllOn(kEdgeTextureRows, false));
    EXPECT_TRUE(On(T::ID_EDGE_SHAPE)) << "the edge stays on";
    qlmtest::ClickSectionBox(panel, Section(T::ID_EDGE_SECTION), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_FALSE(On(T::ID_EDGE_OUTLINE_SHOW));
    EXPECT_FALSE(On(T::ID_EDGE_OUTLINE_COLOR));
    // Turning the edge on again must not turn on every row in it: the texture rows need both
    // boxes, while the outline colour comes back because the outline's Show was never changed.
    qlmtest::ClickSectionBox(panel, Section(T::ID_EDGE_SECTION), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(AllOn(kEdgeTextureRows, false)) << "its box is still unchecked";
    EXPECT_TRUE(On(T::ID_EDGE_OUTLINE_COLOR));
    // One send for the texture box and one for each click on the edge's box, none of them waiting
    // for the timer.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[2].second.GetWallEdge().GetShow());

    // A pick for the edge leaves its Show and makes folder and name valid.
    Pick(panel->GetTexturePicker(T::ID_EDGE_TEXTURE_SAMPLE), 0, 1);
    ASSERT_EQ(sent.size(), 4u);
    const CTextureProp picked = sent[3].second.GetWallEdge().GetTexture();
    EXPECT_FALSE(picked.GetShow());
    EXPECT_TRUE(picked.IsValid(CTextureProp::kFolder));
    EXPECT_EQ(picked.GetName(), library.GetPictureName(1, 0, 0));
    // The panel edits two textures of the same type, so the whole tower texture is compared with a
    // fresh one to show that the pick went to the edge alone.
    EXPECT_TRUE(sent[3].second.GetTexture() == Tower().GetTexture()) << "the tower's texture is untouched";
}

TEST_F(WallTowerPanelTest, PresetsAndTheLock)
{
    const std::vector<int> ids{4};
    panel->SetProperties(Tower(), &ids, false);
    // The preset is a default record without the name Gate, so finding Gate in what was sent
    // proves that the panel kept its own name.
    panel->ApplyPreset(CWallTowerProperties(), false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPresetChange);
    EXPECT_EQ(sent[0].first, 1073741850);
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Gate"));

    panel->SetProperties(Tower(), &ids, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    // The loop walks the whole id range, so a control added within it is checked too. Ids for
    // which Find gives nothing are skipped, and so are the sections themselves.
    for (int id = T::ID_COLOR; id <= T::ID_EDGE_OUTLINE_COLOR; ++id) {
        wxWindow* control = Find(id);
        if (control && !dynamic_cast<wxCollapsibleSleak*>(control)) {
            EXPECT_FALSE(control->IsEnabled()) << id;
        }
    }
    sent.clear();
    panel->ApplyPreset(CWallTowerProperties(), false);
    EXPECT_TRUE(sent.empty());
    // SetProperties answers false when neither the record nor the lock has changed, and the
    // controls must stay off after such a call.
    EXPECT_FALSE(panel->SetProperties(Tower(), &ids, true)) << "the same record, still locked";
    EXPECT_FALSE(Field(T::ID_SIZE)->IsEnabled());
    // The record is the same as before and only the lock differs, so this call must still bring
    // the controls up to date.
    panel->SetProperties(Tower(), &ids, false);
    EXPECT_TRUE(Field(T::ID_SIZE)->IsEnabled());
    EXPECT_FALSE(On(T::ID_LIGHT_SOURCE)) << "unlocking follows the record";
}

TEST(WallTowerPanelInThePane, OneTowerTwoTowersALockAndSavePreset)
{
    qlmtest::DataRootScope root;
    // The theme's folder has to exist before the preset is saved into it at the end of the test.
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    auto* panel = dynamic_cast<CWallTowerPropPanel*>(pane->GetPanel(int(ItemType::WallTower)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), T::ID_WALL_TOWER_PANEL);

    const std::vector<int> first{3};
    pane->SetItemProperties(Tower(), false, &first, false);
    EXPECT_EQ(pane->GetShownPanel(), panel);
    EXPECT_EQ(panel->GetNumberField(T::ID_SIZE)->GetValue(), wxS("50 px"));
    EXPECT_EQ(panel->GetColourButton(T::ID_COLOR)->GetColour(), wxColour(0x20, 0x30, 0x40));

    CWallTowerProperties two = Tower();
    two.SetColor(0xFF998877);
    // Both towers are alike but for their colour, so the merge leaves only the colour mixed.
    two.MergeWith(Tower());
    const std::vector<int> both{3, 4};
    pane->SetItemProperties(two, false, &both, false);
    // The button is expected to read the colour shown for the single tower; 0xFF998877, which the
    // second record brought into the merge, must not appear.
    EXPECT_EQ(panel->GetColourButton(T::ID_COLOR)->GetColour(), wxColour(0x20, 0x30, 0x40)) << "the colour is mixed";
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());

    pane->SetItemProperties(two, false, &both, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetNumberField(T::ID_TEXTURE_ANGLE)->IsEnabled());

    // The preset is saved while the panel is still locked, since saving one leaves the towers as
    // they are. Theme and preset name make up the path: Themes/Mine/Round Tower.qltwt.
    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Round Tower"));
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Round Tower.qltwt")));
    // The frame goes last, as wxWidgets destroys child windows with their parent; root is still
    // alive here, because it is a local that ends with the test.
    delete frame;
}
