// The boundary, region, structure and shape property panels: their controls, what a record
// shows (and that showing it changes nothing), typed numbers and their
// range on leaving (the message captioned "Quillmere"), mixed values of a
// multiple selection, the angle field's readings, the colours, the region's
// rule that one of outline, texture and fill stays on, and the lock.
#include "ui/panels/AreaPropPanel.h"
#include "ui/panels/PlotPropPanel.h"
#include "ui/panels/PoolPropPanel.h"
#include "ui/panels/ShapePropPanel.h"
#include "ui/panels/StructurePropPanel.h"
#include "ui/panels/ZonePropPanel.h"

#include "document/TestFiles.h"
#include "items/landmass/LandmassTestItems.h"
#include "support/ManualChangeTimer.h"
#include "support/TestMainFrame.h"
#include "ui/LineStyleCombo.h"
#include "ui/PropertiesWndWx.h"
#include "ui/SavePresetDlg.h"
#include "ui/MainFrameEvents.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "support/PanelPresetSupport.h"
#include "support/PanelInput.h"
#include "support/PanelFixture.h"
#include "ui/TextureSample.h"

using qlmtest::CTestMainFrame;

namespace {

using Box = qlmtest::ShownMessage;

template <class Panel>
class AreaPanelFixture : public ::testing::Test {
protected:
    using Record = std::decay_t<decltype(std::declval<Panel>().GetProperties())>;

    // Gives each test a fresh frame with one panel in it, a listener that collects what the panel
    // sends, and a wait that the test ends by hand.
    void SetUp() override
    {
        frame = new CTestMainFrame;
        // The panel's changes reach the frame as events. The cast drops records of other item
        // types, and the rest are copied with their kind, so tests can inspect them after the
        // event is gone. Skip lets other handlers see the event too.
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            if (const auto* record = dynamic_cast<const Record*>(event.GetRecord()))
                sent.push_back({event.GetInt(), *record});
            event.Skip();
        });
        panel = new Panel;
        // The identifier is chosen at compile time from the panel's class. The boundary's is the
        // last resort, so a panel class newly used with this fixture needs a branch of its own or
        // it would be created under the boundary's identifier.
        panel->Create(frame, std::is_same_v<Panel, CRegionPropPanel>      ? ID_REGION_PANEL
                             : std::is_same_v<Panel, CStructurePropPanel> ? ID_STRUCTURE_PANEL
                             : std::is_same_v<Panel, CPlotPropPanel>      ? int(ID_PLOT_PANEL)
                             : std::is_same_v<Panel, CShapePropPanel>     ? int(ID_SHAPE_PANEL)
                                                                          : ID_BOUNDARY_PANEL);
        auto timer = std::make_unique<qlmtest::CManualChangeTimer>();
        // The raw pointer is taken before the timer is handed over, because the unique_ptr is
        // empty after the move. It serves to ask whether the wait runs and must not be used once
        // the panel is gone. Tests end the wait by calling OnTimer on the panel.
        wait = timer.get();
        panel->SetChangeTimer(std::move(timer));
    }
    // Deleting the frame destroys its child windows, the panel among them, so the panel must not
    // be deleted separately.
    void TearDown() override { delete frame; }

    wxComboSlider* Field(AreaPanel::Number number) const { return panel->GetNumberField(number); }
    // Returns the messages shown while the field was left; an empty result means the value was
    // accepted without a word.
    std::vector<Box> Leave(wxWindow* field) { return qlmtest::LeaveField(field); }
    void ClickSection(AreaPanel::Section which, int state, int wasUndetermined = 0)
    {
        qlmtest::ClickSectionBox(panel, panel->GetSection(which), state, wasUndetermined);
    }
    void PickColour(AreaPanel::Section which, const wxColour& colour)
    {
        wxColourPickerInvalidCtrl* button = panel->GetColourButton(which);
        button->SetColour(colour);
        // Setting a picker's colour in code raises no event, so the change is reported by a
        // hand-made one, as if the user had closed the colour dialog.
        wxColourPickerEvent picked(button, button->GetId(), colour);
        button->GetEventHandler()->ProcessEvent(picked);
    }

    // A number typed out of range (not taken while typing), the field
    // left: the message captioned "Quillmere" names the bounds, the field
    // shows the nearest one and the record goes at once.
    using RangeCase = qlmtest::TRangeCase<AreaPanel::Number>;
    void ExpectBroughtIntoRange(std::initializer_list<RangeCase> cases)
    {
        // The shared helper knows neither the panel nor its record type. It gets four small
        // functions instead: one to find a field, one to ask whether the wait runs, one to empty
        // the list of sent records and one to count them.
        qlmtest::ExpectEachBroughtIntoRange<AreaPanel::Number>(
            cases, [this](AreaPanel::Number n) { return Field(n); }, [this] { return wait->IsRunning(); },
            [this] { sent.clear(); }, [this] { return sent.size(); });
    }

    CTestMainFrame* frame = nullptr;
    Panel* panel = nullptr;
    qlmtest::CManualChangeTimer* wait = nullptr;
    // In order of sending: the event's number, which is the item type and carries an extra bit for
    // a preset, and a copy of the record.
    std::vector<std::pair<int, Record>> sent;
};

using BoundaryPanelTest = AreaPanelFixture<CBoundaryPropPanel>;
using RegionPanelTest = AreaPanelFixture<CRegionPropPanel>;
using StructurePanelTest = AreaPanelFixture<CStructurePropPanel>;
using PlotPanelTest = AreaPanelFixture<CPlotPropPanel>;
using ShapePanelTest = AreaPanelFixture<CShapePropPanel>;

const wxString kDegree(wxUniChar(0xB0));

}  // namespace

TEST_F(BoundaryPanelTest, TheControlsStandUnderTheirIdsAndARecordShowsWithoutChangingIt)
{
    // Creating the panel by its class name works only while the class is registered with
    // wxWidgets' run-time type information.
    EXPECT_NE(wxCreateDynamicObject(wxS("CBoundaryPropPanel")), nullptr);
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(panel->FindWindow(9100)), nullptr) << "Save Preset";
    EXPECT_NE(dynamic_cast<wxTextCtrl*>(panel->FindWindow(9102)), nullptr) << "Name";
    // Identifiers and accessors have to lead to the same window. Comparing the pointers catches a
    // section that was created under a neighbour's number.
    const std::pair<int, AreaPanel::Section> sections[] = {
        {9103, AreaPanel::Outline}, {9112, AreaPanel::Shadow}, {9119, AreaPanel::Texture}, {9132, AreaPanel::SolidFill}};
    for (const auto& [id, section] : sections)
        EXPECT_EQ(panel->FindWindow(id), panel->GetSection(section)) << id;
    EXPECT_FALSE(panel->GetSection(AreaPanel::Outline)->IsCheckBoxShown());
    // A section the panel does not have is reported as null, so code that walks over the sections
    // has to check for that.
    EXPECT_EQ(panel->GetSection(AreaPanel::SoftEdge), nullptr);
    const std::pair<int, AreaPanel::Number> numbers[] = {
        {9109, AreaPanel::OutlineSize},    {9111, AreaPanel::OutlineOpacity}, {9116, AreaPanel::ShadowSpread},
        {9118, AreaPanel::ShadowOpacity},  {9125, AreaPanel::TextureAngle},   {9127, AreaPanel::TextureScale},
        {9129, AreaPanel::TextureOpacity}, {9136, AreaPanel::SolidFillOpacity}};
    for (const auto& [id, number] : numbers)
        EXPECT_EQ(panel->FindWindow(id), Field(number)) << id;
    EXPECT_EQ(panel->FindWindow(9107), panel->GetOutlineStyle());
    EXPECT_EQ(panel->FindWindow(9131), panel->GetBlendMode());
    EXPECT_EQ(panel->GetOutlineStyle()->GetCount(), 5u);

    CBoundaryProperties record = qlmtest::NamedRecord<CBoundaryProperties>(wxS("March"));
    CTextureProp texture = record.GetTexture();
    // The angle has more decimals than the field shows. It appears as 12.35 while the record has
    // to keep 12.3456; otherwise merely selecting an item would alter it.
    texture.SetAngle(12.3456);
    record.SetTexture(texture);
    COutlineProp outline = record.GetOutline();
    // The colour is packed as alpha, red, green, blue: 0x80102030 is 0x10, 0x20, 0x30 at half
    // opacity. The button drops the alpha and shows it as 0xFF.
    outline.SetColor(0x80102030);
    outline.SetSize(3);
    record.SetOutline(outline);
    const std::vector<int> ids{4};
    EXPECT_TRUE(panel->SetProperties(record, &ids, false));
    EXPECT_EQ(Field(AreaPanel::TextureAngle)->GetValue(), wxS("12.35"));
    EXPECT_EQ(Field(AreaPanel::OutlineSize)->GetValue(), wxS("3 px"));
    EXPECT_EQ(panel->GetColourButton(AreaPanel::Outline)->GetColour(), wxColour(0x10, 0x20, 0x30, 0xFF))
        << "shown opaque";
    EXPECT_FALSE(wait->IsRunning()) << "showing the record sends nothing";
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(panel->GetProperties().GetTexture().GetAngle(), 12.3456) << "nor rounds the angle";

    // A picked colour is stored opaque and sent at once, with kind 0.
    PickColour(AreaPanel::Outline, wxColour(1, 2, 3, 0x40));
    // An ASSERT and not an EXPECT, because the next lines index the list and must not run when it
    // is empty.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, int(ItemType::Boundary));
    // The picked alpha 0x40 is replaced by 0xFF, so (1, 2, 3) becomes 0xFF010203.
    EXPECT_EQ(sent[0].second.GetOutline().GetColor(), 0xFF010203u);
}

TEST_F(BoundaryPanelTest, LeavingAFieldBringsItsValueIntoRangeWithTheMessage)
{
    // Both ends of the spread are tried: 9 becomes 10 and 81 becomes 80. "abc" reads as 0, which
    // lies below the opacity's minimum, and so becomes 1%. The angle's upper bound is part of its
    // range: 400 becomes 360 and is not wrapped round to 0 or 40.
    ExpectBroughtIntoRange({
        {AreaPanel::OutlineSize, "0", "1 px and 10 px", "1 px"},
        {AreaPanel::ShadowSpread, "9", "10 px and 80 px", "10 px"},
        {AreaPanel::ShadowSpread, "81", "10 px and 80 px", "80 px"},
        {AreaPanel::TextureScale, "201", "10% and 200%", "200%"},
        {AreaPanel::SolidFillOpacity, "abc", "1% and 100%", "1%"},
        {AreaPanel::TextureAngle, "400", "0\xC2\xB0 and 360\xC2\xB0", "360.00\xC2\xB0"},
    });
    // The cases ran one after the other on the same record, so it now holds the last value of each
    // field; for the spread that is 80, not 10.
    const CBoundaryProperties& r = panel->GetProperties();
    EXPECT_EQ(r.GetOutline().GetSize(), 1);
    EXPECT_EQ(r.GetShadow().GetSize(), 80);
    EXPECT_EQ(r.GetTexture().GetScale(), 200);
    EXPECT_EQ(r.GetTexture().GetAngle(), 360.0);

    // In range: stored while typing, sent after the wait, only rewritten on
    // leaving.
    sent.clear();
    // Setting the text counts as typing: the value goes into the record at once and the wait
    // starts.
    Field(AreaPanel::ShadowOpacity)->SetValue(wxS("40"));
    EXPECT_TRUE(wait->IsRunning());
    // Leaving adds the unit, "40" to "40%", and must neither send by itself nor cancel the wait.
    // The one record sent comes from OnTimer.
    EXPECT_TRUE(Leave(Field(AreaPanel::ShadowOpacity)).empty());
    EXPECT_EQ(Field(AreaPanel::ShadowOpacity)->GetValue(), wxS("40%"));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetShadow().GetOpacity(), 40);
}

TEST_F(BoundaryPanelTest, TheAngleReadsItsLeadingNumberAndNothingNotFiniteIsStored)
{
    CBoundaryProperties record;
    // The starting angle is neither 0 nor a bound, so the steps below can tell a kept angle from
    // one that was reset or clamped.
    CTextureProp texture = record.GetTexture();
    texture.SetAngle(45.0);
    record.SetTexture(texture);
    panel->SetProperties(record, nullptr, false);
    wxComboSlider* angle = Field(AreaPanel::TextureAngle);

    // Left twice without typing: the second time it holds 45.00°, no change.
    EXPECT_TRUE(Leave(angle).empty());
    EXPECT_EQ(angle->GetValue(), wxS("45.00") + kDegree);
    EXPECT_TRUE(Leave(angle).empty());
    EXPECT_TRUE(sent.empty());

    // A number too large to be finite changes nothing and shows the angle.
    angle->SetValue(wxS("1e999"));
    // The text overflows a double and reads as infinity. It is not treated as a number above 360,
    // so there is no message and no replacement by 360.
    EXPECT_TRUE(Leave(angle).empty());
    EXPECT_EQ(angle->GetValue(), wxS("45.00") + kDegree);
    EXPECT_EQ(panel->GetProperties().GetTexture().GetAngle(), 45.0);
    EXPECT_TRUE(sent.empty());

    // Letters read as 0.0, which is in range: taken while typing, sent
    // after the wait.
    angle->SetValue(wxS("abc"));
    // In the percentage fields the same letters bring up the message, because 0 lies below their
    // minimum. For the angle 0 is a valid value, so it is accepted like any typed number.
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_TRUE(Leave(angle).empty());
    panel->OnTimer();
    EXPECT_EQ(panel->GetProperties().GetTexture().GetAngle(), 0.0);
    EXPECT_EQ(angle->GetValue(), wxS("0.00") + kDegree);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().second.GetTexture().GetAngle(), 0.0);
}

TEST_F(BoundaryPanelTest, MixedValuesShowAsNoValueAndOnlyWhatIsTypedIsSent)
{
    CBoundaryProperties a = qlmtest::NamedRecord<CBoundaryProperties>(wxS("A"));
    CBoundaryProperties b = qlmtest::NamedRecord<CBoundaryProperties>(wxS("B"));
    CShadowProp shadow = b.GetShadow();
    // The value is chosen to differ from the first record's whatever the default is: if that is
    // 40, this one becomes 60. The outline style below is picked the same way.
    shadow.SetOpacity(a.GetShadow().GetOpacity() == 40 ? 60 : 40);
    b.SetShadow(shadow);
    COutlineProp outline = b.GetOutline();
    outline.SetStyle(a.GetOutline().GetStyle() == 1 ? 2 : 1);
    outline.SetColor(0xFF00FF00);
    b.SetOutline(outline);
    // Gives the button a known colour before the mixed record is shown, so that the check below
    // can see it was not touched. The pick sends a record of its own, which is cleared away so
    // that the counts start from nothing.
    PickColour(AreaPanel::Outline, wxColour(9, 8, 7));
    sent.clear();
    CBoundaryProperties mixed = a;
    // Merging marks the values that differ as not valid but leaves a number in them, here the
    // first record's. The panel goes by the valid bits and shows such fields empty, whatever
    // number lies underneath.
    mixed.MergeWith(b);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(Field(AreaPanel::ShadowOpacity)->GetValue(), wxString());
    EXPECT_TRUE(panel->GetOutlineStyle()->IsUndetermined());
    EXPECT_EQ(panel->GetColourButton(AreaPanel::Outline)->GetColour(), wxColour(9, 8, 7)) << "left as it was";
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());

    // Leaving the empty field changes nothing.
    EXPECT_TRUE(Leave(Field(AreaPanel::ShadowOpacity)).empty());
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_TRUE(sent.empty());

    // Typing the number the merged record happens to hold (the first
    // boundary's) still sets it, and that value alone.
    const CBoundaryProperties before = panel->GetProperties();
    // The number alone cannot tell whether something changed, since the typed one equals the held
    // one. The panel has to look at the valid bit too, or this input would be dropped and the
    // second boundary would keep its own opacity.
    const int held = before.GetShadow().GetOpacity();
    Field(AreaPanel::ShadowOpacity)->SetValue(wxString::Format(wxS("%d"), held));
    EXPECT_TRUE(wait->IsRunning());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    const CBoundaryProperties& out = sent[0].second;
    EXPECT_TRUE(out.GetShadow().IsValid(CShadowProp::kOpacity));
    EXPECT_EQ(out.GetShadow().GetOpacity(), held);
    // Exactly one bit is added. The values left mixed stay marked as not valid, so the record says
    // which single value the user set.
    EXPECT_EQ(out.GetShadow().GetValidMask(), before.GetShadow().GetValidMask() | CShadowProp::kOpacity);
    EXPECT_EQ(out.GetOutline().GetValidMask(), before.GetOutline().GetValidMask()) << "the other bits as they were";
}

TEST_F(BoundaryPanelTest, ALockedSelectionDisablesEveryControlButSavePreset)
{
    const std::vector<int> ids{1};
    // The last argument locks the panel. Locking concerns input only: the second record still has
    // to appear, as the 7 px below shows.
    panel->SetProperties(CBoundaryProperties(), &ids, true);
    // A new record of items that stay locked is locked again.
    CBoundaryProperties other;
    COutlineProp outline = other.GetOutline();
    outline.SetSize(7);
    other.SetOutline(outline);
    panel->SetProperties(other, &ids, true);
    // Saving a preset leaves the items as they are, so it stays possible while they are locked.
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    for (AreaPanel::Section s : {AreaPanel::Outline, AreaPanel::Shadow, AreaPanel::Texture, AreaPanel::SolidFill})
        for (wxWindow* child : panel->GetSection(s)->GetPane()->GetChildren())
            EXPECT_FALSE(child->IsEnabled()) << child->GetId();
    EXPECT_EQ(Field(AreaPanel::OutlineSize)->GetValue(), wxS("7 px"));

    // The same record and items without the lock. The controls have to come back although nothing
    // else differs from the last call.
    panel->SetProperties(other, &ids, false);
    EXPECT_TRUE(Field(AreaPanel::OutlineSize)->IsEnabled());
    EXPECT_TRUE(panel->GetNameField()->IsEnabled());
}

TEST_F(RegionPanelTest, TheControlsStandUnderTheirIds)
{
    EXPECT_NE(wxCreateDynamicObject(wxS("CRegionPropPanel")), nullptr);
    // Unlike the boundary's outline, each of the region's four sections has a check box and can be
    // switched on and off.
    const std::pair<int, AreaPanel::Section> sections[] = {{13503, AreaPanel::Outline},
                                                           {13512, AreaPanel::Texture},
                                                           {13525, AreaPanel::SolidFill},
                                                           {13530, AreaPanel::SoftEdge}};
    for (const auto& [id, section] : sections) {
        EXPECT_EQ(panel->FindWindow(id), panel->GetSection(section)) << id;
        EXPECT_TRUE(panel->GetSection(section)->IsCheckBoxShown());
    }
    EXPECT_EQ(panel->GetSection(AreaPanel::Shadow), nullptr);
    EXPECT_EQ(panel->FindWindow(13532), Field(AreaPanel::SoftEdgeSpread));
    EXPECT_EQ(panel->FindWindow(13518), Field(AreaPanel::TextureAngle));
    EXPECT_EQ(panel->FindWindow(13529), Field(AreaPanel::SolidFillOpacity));
    EXPECT_EQ(panel->FindWindow(13524), panel->GetBlendMode());
}

TEST_F(RegionPanelTest, OneOfOutlineTextureAndFillStaysOnAndSoftEdgeIsFree)
{
    // Sets the three switches explicitly, outline on and the other two off, so the test does not
    // hang on the defaults. The outline is then the last of the three that is on.
    CRegionProperties record;
    COutlineProp outline = record.GetOutline();
    outline.SetShow(true);
    record.SetOutline(outline);
    CTextureProp texture = record.GetTexture();
    texture.SetShow(false);
    record.SetTexture(texture);
    CSolidFillProp fill = record.GetSolidFill();
    fill.SetShow(false);
    record.SetSolidFill(fill);
    panel->SetProperties(record, nullptr, false);

    // Switching off the last section is refused: the box jumps back to checked and the record
    // keeps its outline. A record goes out all the same, so this click counts towards the total at
    // the end.
    ClickSection(AreaPanel::Outline, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(panel->GetSection(AreaPanel::Outline)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(panel->GetProperties().GetOutline().GetShow());
    ASSERT_EQ(sent.size(), 1u) << "the change is still sent";
    EXPECT_EQ(sent[0].first, int(ItemType::Region));

    // With the fill on, the outline may go.
    ClickSection(AreaPanel::SolidFill, wxCollapsibleSleak::CHECK_CHECKED);
    ClickSection(AreaPanel::Outline, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_FALSE(panel->GetProperties().GetOutline().GetShow());
    // The fields of a section that is switched off are disabled with it.
    EXPECT_FALSE(Field(AreaPanel::OutlineSize)->IsEnabled());

    // The current state is read first and then reversed, so the step works whichever way the soft
    // edge starts.
    const bool edge = panel->GetProperties().GetSoftEdge().GetShow();
    ClickSection(AreaPanel::SoftEdge, edge ? wxCollapsibleSleak::CHECK_UNCHECKED : wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_NE(panel->GetProperties().GetSoftEdge().GetShow(), edge);
    // One record for each click: the refused outline, the fill, the outline and the soft edge.
    EXPECT_EQ(sent.size(), 4u);
}

TEST_F(RegionPanelTest, TheSoftEdgeSpreadKeepsItsRange)
{
    CRegionProperties record;
    CSoftEdgeProp edge = record.GetSoftEdge();
    edge.SetShow(true);
    record.SetSoftEdge(edge);
    panel->SetProperties(record, nullptr, false);
    // 5 lies below the minimum of 10, so it is not sent while typing. Leaving the field replaces
    // it and sends the record without waiting for the timer.
    Field(AreaPanel::SoftEdgeSpread)->SetValue(wxS("5"));
    const std::vector<Box> boxes = Leave(Field(AreaPanel::SoftEdgeSpread));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, wxS("Quillmere"));
    EXPECT_EQ(boxes[0].text, wxS("A value between 10 px and 300 px is required. Replaced with closest value."));
    EXPECT_EQ(Field(AreaPanel::SoftEdgeSpread)->GetValue(), wxS("10 px"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetSoftEdge().GetSize(), 10);

    // Half of the unit is still there, as when the user deletes from the end. The leading number
    // is what counts, so the text reads as 150.
    Field(AreaPanel::SoftEdgeSpread)->SetValue(wxS("150 p"));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second.GetSoftEdge().GetSize(), 150);
}

// The two panels inside the real properties pane: one boundary, two
// boundaries, a locked selection, and Save Preset through the save-preset
// dialog for both types.
TEST(AreaPanelsInThePane, SelectionsShowMixedValuesLockAndSavePresets)
{
    qlmtest::DataRootScope root;
    // The theme folder has to exist before the presets are saved, since they are written into it.
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // The pane finds its panels by item type. The cast checks that the panel of the expected class
    // stands under each type.
    auto* boundaries = dynamic_cast<CBoundaryPropPanel*>(pane->GetPanel(int(ItemType::Boundary)));
    auto* regions = dynamic_cast<CRegionPropPanel*>(pane->GetPanel(int(ItemType::Region)));
    ASSERT_NE(boundaries, nullptr);
    ASSERT_NE(regions, nullptr);
    EXPECT_EQ(boundaries->GetId(), 9099);
    EXPECT_EQ(regions->GetId(), 13499);

    CBoundaryProperties one = qlmtest::NamedRecord<CBoundaryProperties>(wxS("Old border"));
    COutlineProp outline = one.GetOutline();
    outline.SetSize(6);
    one.SetOutline(outline);
    const std::vector<int> single{3};
    pane->SetItemProperties(one, false, &single, false);
    EXPECT_EQ(pane->GetShownPanel(), boundaries);
    EXPECT_EQ(boundaries->GetNameField()->GetValue(), wxS("Old border"));
    EXPECT_EQ(boundaries->GetNumberField(AreaPanel::OutlineSize)->GetValue(), wxS("6 px"));

    CBoundaryProperties two = qlmtest::NamedRecord<CBoundaryProperties>(wxS("New border"));
    // The second boundary keeps the default outline size, which differs from 6, so the merged size
    // is mixed and its field is empty.
    CBoundaryProperties mixed = one;
    mixed.MergeWith(two);
    const std::vector<int> both{3, 4};
    // Two items and the lock at once: the mixed values and the item list have to be shown as
    // usual, while the controls are disabled.
    pane->SetItemProperties(mixed, false, &both, true);
    EXPECT_EQ(boundaries->GetNumberField(AreaPanel::OutlineSize)->GetValue(), wxString());
    EXPECT_EQ(boundaries->GetItemIds(), (std::vector<int32_t>{3, 4}));
    EXPECT_FALSE(boundaries->GetNameField()->IsEnabled());
    EXPECT_FALSE(boundaries->GetNumberField(AreaPanel::SolidFillOpacity)->IsEnabled());
    EXPECT_FALSE(boundaries->GetColourButton(AreaPanel::Outline)->IsEnabled());
    EXPECT_TRUE(boundaries->GetSavePresetButton()->IsEnabled());

    struct Save {
        CPropertyPanel* panel;
        const char* name;
        const char* file;
    };
    // The file's extension follows from the panel's item type, "qltbo" for a boundary and "qltrg"
    // for a region. The dialog is given just the theme and the name.
    for (const Save& save : {Save{boundaries, "Frontier", "Themes/Mine/Frontier.qltbo"},
                             Save{regions, "Marsh", "Themes/Mine/Marsh.qltrg"}}) {
        SCOPED_TRACE(save.file);
        qlmtest::SavePresetAs(save.panel, wxS("Mine"), wxString::FromUTF8(save.name));
        EXPECT_TRUE(wxFileName::FileExists(root.Folder().File(save.file)));
    }
    // The pane and its panels go with the frame, so the pointers to them must not be used after
    // this.
    delete frame;
}

// The pool and zone panels inside the real pane: one pool, two pools whose
// fills differ, a locked zone, and Save Preset of both types.
TEST(PoolZonePanelsInThePane, SelectionsShowMixedFillsLockAndSavePresets)
{
    qlmtest::DataRootScope root;
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    auto* pools = dynamic_cast<CPoolPropPanel*>(pane->GetPanel(int(ItemType::Pool)));
    auto* zones = dynamic_cast<CZonePropPanel*>(pane->GetPanel(int(ItemType::Zone)));
    ASSERT_NE(pools, nullptr);
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(pools->GetId(), ID_POOL_PANEL);
    EXPECT_EQ(zones->GetId(), ID_ZONE_PANEL);

    CPoolProperties one = qlmtest::NamedRecord<CPoolProperties>(wxS("Mere"));
    // A pool has an edge of another type in place of an outline, but the panel shows it in the
    // outline's section. That is why its size of 14 is looked up in the field for the outline
    // size.
    CWallBandProp edge = one.GetEdge();
    edge.SetSize(14);
    one.SetEdge(edge);
    CSolidFillProp fill = one.GetSolidFill();
    fill.SetShow(true);
    one.SetSolidFill(fill);
    const std::vector<int> single{3};
    pane->SetItemProperties(one, false, &single, false);
    EXPECT_EQ(pane->GetShownPanel(), pools);
    EXPECT_EQ(pools->GetNameField()->GetValue(), wxS("Mere"));
    EXPECT_EQ(pools->GetNumberField(AreaPanel::OutlineSize)->GetValue(), wxS("14 px"));
    EXPECT_EQ(pools->GetSection(AreaPanel::SolidFill)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);

    // The second pool is a copy that differs in one switch alone, so the undetermined box can come
    // from nothing but the fill.
    CPoolProperties two = one;
    fill.SetShow(false);
    two.SetSolidFill(fill);
    CPoolProperties mixed = one;
    mixed.MergeWith(two);
    const std::vector<int> both{3, 4};
    pane->SetItemProperties(mixed, false, &both, false);
    EXPECT_EQ(pools->GetSection(AreaPanel::SolidFill)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    // With the switch mixed there is no common state to edit under, so the opacity is disabled as
    // if the fill were off.
    EXPECT_FALSE(pools->GetNumberField(AreaPanel::SolidFillOpacity)->IsEnabled());
    // Both records carry the name "Mere", yet the field is empty: a name is not offered for
    // editing when two items are selected.
    EXPECT_EQ(pools->GetNameField()->GetValue(), wxString());
    EXPECT_FALSE(pools->GetNameField()->IsEnabled());
    EXPECT_EQ(pools->GetItemIds(), (std::vector<int32_t>{3, 4}));

    const CZoneProperties zone = qlmtest::NamedRecord<CZoneProperties>(wxS("Fen"));
    // The record's type decides which panel is shown, so passing a zone swaps the pool panel out
    // without a separate call.
    pane->SetItemProperties(zone, false, &single, true);
    EXPECT_EQ(pane->GetShownPanel(), zones);
    EXPECT_TRUE(zones->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(zones->GetNameField()->IsEnabled());
    // The controls are children of each section's inner pane, not of the section itself, so the
    // loop has to go through GetPane.
    for (AreaPanel::Section s : {AreaPanel::Outline, AreaPanel::Texture, AreaPanel::SolidFill, AreaPanel::SoftEdge})
        for (wxWindow* child : zones->GetSection(s)->GetPane()->GetChildren())
            EXPECT_FALSE(child->IsEnabled()) << child->GetId();

    struct Save {
        CPropertyPanel* panel;
        const char* name;
        const char* file;
    };
    for (const Save& save : {Save{pools, "Tarn", "Themes/Mine/Tarn.qltpl"}, Save{zones, "Mire", "Themes/Mine/Mire.qltzn"}}) {
        SCOPED_TRACE(save.file);
        qlmtest::SavePresetAs(save.panel, wxS("Mine"), wxString::FromUTF8(save.name));
        EXPECT_TRUE(wxFileName::FileExists(root.Folder().File(save.file)));
    }
    delete frame;
}

// ---- the structure panel ---------------------------------------------------------------------------------

// ---- the plot panel --------------------------------------------------------------------------------------

// A plot's record shown: the sections and their values, nothing stored or
// sent (not even the angle, shown rounded); typed numbers out of range are
// brought into it on leaving, a scale typed key by key takes what lies in
// the range meanwhile.
TEST_F(PlotPanelTest, ShowingARecordChangesNothingAndTypedNumbersKeepTheirRanges)
{
    EXPECT_NE(wxCreateDynamicObject(wxS("CPlotPropPanel")), nullptr);
    EXPECT_EQ(panel->GetId(), ID_PLOT_PANEL);
    for (AreaPanel::Section s : {AreaPanel::Outline, AreaPanel::Texture, AreaPanel::SolidFill})
        EXPECT_TRUE(panel->GetSection(s)->IsCheckBoxShown()) << s;
    EXPECT_EQ(panel->GetOutlineStyle(), nullptr) << "the style goes back unchanged";

    CPlotProperties record;
    CTextureProp texture = record.GetTexture();
    texture.SetAngle(12.3456);
    record.SetTexture(texture);
    COutlineProp outline = record.GetOutline();
    // The plot panel has no control for the dash style. A value is set here so that the sent
    // record can show that hidden values are carried along and not reset.
    outline.SetStyle(2);
    record.SetOutline(outline);
    panel->SetProperties(record, nullptr, false);
    EXPECT_EQ(Field(AreaPanel::OutlineSize)->GetValue(), wxS("2 px"));
    EXPECT_EQ(Field(AreaPanel::TextureAngle)->GetValue(), wxS("12.35"));
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_EQ(panel->GetProperties().GetTexture().GetAngle(), 12.3456) << "the angle is not rounded";
    EXPECT_TRUE(sent.empty());

    // A plot's outline may be up to 30 px wide, where the boundary's stops at 10.
    ExpectBroughtIntoRange({
        {AreaPanel::OutlineSize, "0", "1 px and 30 px", "1 px"},
        {AreaPanel::TextureAngle, "400", "0\xC2\xB0 and 360\xC2\xB0", "360.00\xC2\xB0"},
    });
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().first, int(ItemType::Plot));
    EXPECT_EQ(sent.back().second.GetOutline().GetSize(), 1);
    EXPECT_EQ(sent.back().second.GetTexture().GetAngle(), 360.0);
    EXPECT_EQ(sent.back().second.GetOutline().GetStyle(), 2) << "the hidden style travels unchanged";

    sent.clear();
    wxComboSlider* scale = Field(AreaPanel::TextureScale);
    // Each step sets the whole text as it stands after one more key. "2" is below 10 and "250"
    // above 200, so neither reaches the record; "25" does, on the way.
    for (const wxString& typed : {wxS("2"), wxS("25"), wxS("250")})
        scale->SetValue(typed);
    EXPECT_EQ(panel->GetProperties().GetTexture().GetScale(), 25) << "25 lies in the range";
    // Leaving judges the text in the field, 250, and not the 25 stored meanwhile, so the result is
    // the upper bound 200.
    const std::vector<Box> boxes = Leave(scale);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, wxS("A value between 10% and 200% is required. Replaced with closest value."));
    EXPECT_EQ(scale->GetValue(), wxS("200%"));
    EXPECT_EQ(panel->GetProperties().GetTexture().GetScale(), 200);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().second.GetTexture().GetScale(), 200);
}

TEST_F(StructurePanelTest, OutlineTextureAndFillWithTheirRangesAndFormats)
{
    EXPECT_NE(wxCreateDynamicObject(wxS("CStructurePropPanel")), nullptr);
    EXPECT_EQ(panel->GetId(), ID_STRUCTURE_PANEL);
    for (AreaPanel::Section s : {AreaPanel::Outline, AreaPanel::Texture, AreaPanel::SolidFill})
        EXPECT_TRUE(panel->GetSection(s)->IsCheckBoxShown()) << s;
    for (AreaPanel::Section s : {AreaPanel::Shadow, AreaPanel::SoftEdge, AreaPanel::CenterLine, AreaPanel::Shoreline})
        EXPECT_EQ(panel->GetSection(s), nullptr) << s;
    EXPECT_EQ(panel->GetOutlineStyle(), nullptr) << "no dash style";
    EXPECT_EQ(panel->GetBlendMode()->GetCount(), 3u);

    CStructureProperties record;
    // The texture is switched off in a new structure, as its section's state shows further down,
    // but its values are still shown, edited and kept.
    CTextureProp texture = record.GetTexture();
    texture.SetAngle(12.3456);
    record.SetTexture(texture);
    panel->SetProperties(record, nullptr, false);
    EXPECT_EQ(Field(AreaPanel::OutlineSize)->GetValue(), wxS("5 px"));
    // The sign is added when the field is left, so a freshly shown angle and one that was left
    // differ in their text though not in their value.
    EXPECT_EQ(Field(AreaPanel::TextureAngle)->GetValue(), wxS("12.35")) << "no degree sign on loading";
    EXPECT_EQ(Field(AreaPanel::TextureScale)->GetValue(), wxS("100%"));
    EXPECT_EQ(panel->GetBlendMode()->GetSelection(), 1) << "Additive";
    EXPECT_EQ(panel->GetSection(AreaPanel::Texture)->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_TRUE(sent.empty());

    // The fill's opacity comes last, so the last record sent is the one that holds its corrected
    // value.
    ExpectBroughtIntoRange({
        {AreaPanel::OutlineSize, "0", "1 px and 30 px", "1 px"},
        {AreaPanel::OutlineSize, "31", "1 px and 30 px", "30 px"},
        {AreaPanel::TextureAngle, "400", "0\xC2\xB0 and 360\xC2\xB0", "360.00\xC2\xB0"},
        {AreaPanel::TextureScale, "250", "10% and 200%", "200%"},
        {AreaPanel::SolidFillOpacity, "0", "1% and 100%", "1%"},
    });
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().first, int(ItemType::Structure));
    EXPECT_EQ(sent.back().second.GetSolidFill().GetOpacity(), 1);
    EXPECT_EQ(panel->GetProperties().GetTexture().GetAngle(), 360.0);
    EXPECT_EQ(panel->GetProperties().GetTexture().GetScale(), 200);
}

// A typed angle goes after the wait; leaving the field then only rewrites
// it with its degree sign.
TEST_F(StructurePanelTest, ATypedAngleIsSentOnceAfterTheWait)
{
    panel->SetProperties(CStructureProperties(), nullptr, false);
    wxComboSlider* angle = Field(AreaPanel::TextureAngle);
    angle->SetValue(wxS("45"));
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_TRUE(sent.empty());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetTexture().GetAngle(), 45.0);
    EXPECT_TRUE(Leave(angle).empty());
    EXPECT_EQ(angle->GetValue(), wxS("45.00") + kDegree);
    // Rewriting "45" as "45.00°" changes the field's text, but must not count as typing. If it
    // did, the wait would start again and the same angle would be sent twice.
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_EQ(sent.size(), 1u) << "no second send";
}

// Several structures whose sizes differ: the field is empty, and a size
// typed into it is sent even when it is the one the merged record holds.
TEST_F(StructurePanelTest, ASizeTypedForStructuresThatDifferIsSentEvenWhenItIsTheHeldOne)
{
    CStructureProperties a;
    CStructureProperties b;
    COutlineProp outline = b.GetOutline();
    // The first structure keeps the default of 5 px, so the sizes differ and the merged record
    // holds 5 without marking it as valid.
    outline.SetSize(9);
    b.SetOutline(outline);
    CStructureProperties mixed = a;
    mixed.MergeWith(b);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(Field(AreaPanel::OutlineSize)->GetValue(), wxString());
    EXPECT_TRUE(Leave(Field(AreaPanel::OutlineSize)).empty());
    EXPECT_TRUE(sent.empty()) << "an empty field left sends nothing";

    Field(AreaPanel::OutlineSize)->SetValue(wxS("5"));
    EXPECT_TRUE(wait->IsRunning());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    // The typed 5 equals the held one, so the number cannot show that the user set it. The valid
    // bit has to be set as well.
    EXPECT_TRUE(sent[0].second.GetOutline().IsValid(COutlineProp::kSize));
    EXPECT_EQ(sent[0].second.GetOutline().GetSize(), 5);
}

// The structure, plot and shape panels keep one of their three sections on, and a
// preset for one item takes every value but the name.
template <class Panel>
class FigurePanelTest : public AreaPanelFixture<Panel> {};
using FigurePanels = ::testing::Types<CStructurePropPanel, CPlotPropPanel, CShapePropPanel>;
// Runs the test below once for each of the three panels, with its own fixture and record type.
TYPED_TEST_SUITE(FigurePanelTest, FigurePanels);

TYPED_TEST(FigurePanelTest, OneSectionStaysOnAndAPresetForOneItemTakesEveryValue)
{
    using Record = typename TestFixture::Record;
    // In a typed test the base class depends on the type parameter, so inherited members are found
    // only through "this".
    auto& sent = this->sent;
    const int type = int(Record().GetItemType());
    Record record;
    CSolidFillProp fill = record.GetSolidFill();
    // With the fill off, the outline is the last of the three sections that is on, so the click
    // below has to be refused.
    fill.SetShow(false);
    record.SetSolidFill(fill);
    this->panel->SetProperties(record, nullptr, false);
    this->ClickSection(AreaPanel::Outline, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(this->panel->GetSection(AreaPanel::Outline)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(this->panel->GetProperties().GetOutline().GetShow());
    ASSERT_EQ(sent.size(), 1u) << "the change is still sent";
    EXPECT_EQ(sent[0].first, type);

    sent.clear();
    // The preset differs from the shown record in its name and its fill colour: one value that
    // must not be taken over and one that must.
    Record preset;
    CNameProp name;
    name.SetName(L"Preset Name");
    preset.SetName(name);
    CSolidFillProp presetFill = preset.GetSolidFill();
    presetFill.SetColor(0xFF102030);
    preset.SetSolidFill(presetFill);
    this->panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    // Bit 30 is added to the item type to mark the change as a preset. A receiver has to take the
    // bit off before it reads the type.
    EXPECT_EQ(sent[0].first, (1 << 30) + type);
    EXPECT_EQ(sent[0].second.GetSolidFill().GetColor(), 0xFF102030u);
    EXPECT_NE(sent[0].second.GetName().GetName(), wxS("Preset Name"));
}

// ---- the shape panel -------------------------------------------------------------------------------------

// The shape's ranges on leaving; a typed angle goes after the wait with its
// fraction and is shown with two decimals and the degree sign once left.
TEST_F(ShapePanelTest, TheRangesOnLeavingAndATypedAngleWithItsFraction)
{
    EXPECT_NE(wxCreateDynamicObject(wxS("CShapePropPanel")), nullptr);
    EXPECT_EQ(panel->GetId(), ID_SHAPE_PANEL);
    for (AreaPanel::Section s : {AreaPanel::Outline, AreaPanel::Texture, AreaPanel::SolidFill})
        EXPECT_TRUE(panel->GetSection(s)->IsCheckBoxShown()) << s;
    for (AreaPanel::Section s : {AreaPanel::Shadow, AreaPanel::SoftEdge, AreaPanel::CenterLine, AreaPanel::Shoreline})
        EXPECT_EQ(panel->GetSection(s), nullptr) << s;
    EXPECT_EQ(panel->GetOutlineStyle(), nullptr) << "the dash style goes back unchanged";
    ASSERT_EQ(panel->GetBlendMode()->GetCount(), 3u);
    EXPECT_EQ(panel->GetBlendMode()->GetString(0), wxS("Multiply"));
    EXPECT_EQ(panel->GetBlendMode()->GetString(2), wxS("Alpha"));

    panel->SetProperties(CShapeProperties(), nullptr, false);
    // Two cases go over the upper bound and are cut down to it, 35 to 30 px and 101 to 100%; the
    // scale of 0 is raised to 10%.
    ExpectBroughtIntoRange({
        {AreaPanel::OutlineSize, "35", "1 px and 30 px", "30 px"},
        {AreaPanel::TextureAngle, "400", "0\xC2\xB0 and 360\xC2\xB0", "360.00\xC2\xB0"},
        {AreaPanel::TextureScale, "0", "10% and 200%", "10%"},
        {AreaPanel::TextureOpacity, "101", "1% and 100%", "100%"},
    });
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().first, int(ItemType::Shape));
    // Every correction goes into the same record, so the last one sent holds the earlier results
    // too, not just the opacity of the final case.
    EXPECT_EQ(sent.back().second.GetOutline().GetSize(), 30);
    EXPECT_EQ(sent.back().second.GetTexture().GetAngle(), 360.0);
    EXPECT_EQ(sent.back().second.GetTexture().GetScale(), 10);

    sent.clear();
    wxComboSlider* angle = Field(AreaPanel::TextureAngle);
    angle->SetValue(wxS("12.5"));
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_TRUE(sent.empty());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    // The fraction must survive: an angle read as a whole number would arrive here as 12.
    EXPECT_EQ(sent[0].second.GetTexture().GetAngle(), 12.5);
    EXPECT_TRUE(Leave(angle).empty());
    EXPECT_EQ(angle->GetValue(), wxS("12.50") + kDegree);
    EXPECT_EQ(sent.size(), 1u) << "no second send";
}

namespace {

// A shape panel over the texture folders the picker lists: "Amber", "Moss"
// and "Slate" (four pictures each), then "Stone" and "Brick"; the texture
// library also holds "Ash", which the picker does not list.
class ShapeTexturePanelTest : public qlmtest::PanelFixture<CShapePropPanel, CShapeProperties> {
protected:
    void SetUp() override
    {
        std::vector<std::unique_ptr<CTextureSet>> unlisted;
        // "Ash" goes into the library first but into a list of its own, so positions in the
        // library and in the picker do not agree. A pick looked up by position in the wrong list
        // would give another folder's picture.
        qlmtest::AddTextureFolders(art, library, unlisted, {{"Ash", {"x0.png", "x1.png", "x2.png", "x3.png"}}});
        qlmtest::AddTextureFolders(art, library, sets,
                                   {{"Amber", {"a0.png", "a1.png", "a2.png", "a3.png"}},
                                    {"Moss", {"m0.png", "m1.png", "m2.png", "m3.png"}},
                                    {"Slate", {"s0.png", "s1.png", "s2.png", "s3.png"}}});
        // The panel is opened last, when the folders it is to list are already there.
        Open(ID_SHAPE_PANEL);
    }
};

}  // namespace

// A pick of picture 3 of set 2 shows that picture in the sample and names
// the picture the user clicked, from the list the picker shows; it is sent
// at once, and the texture shown again selects that set and picture.
TEST_F(ShapeTexturePanelTest, APickNamesThePictureClickedInThePickersList)
{
    CShapeProperties record;
    CTextureProp texture = record.GetTexture();
    texture.SetShow(true);
    record.SetTexture(texture);
    panel->SetProperties(record, nullptr, false);
    ASSERT_NE(panel->GetTexturePicker(), nullptr);
    // Both positions count from 0: set 2 is the third folder, "Slate", and picture 3 its fourth
    // file, "s3.png".
    Pick(panel->GetTexturePicker(), 2, 3);
    EXPECT_EQ(panel->GetTextureSample()->GetTextureSet(), 2);
    EXPECT_EQ(panel->GetTextureSample()->GetTexture(), 3);
    ASSERT_EQ(sent.size(), 1u) << "sent at once";
    EXPECT_EQ(sent[0].first, int(ItemType::Shape));
    const CTextureProp picked = sent[0].second.GetTexture();
    EXPECT_EQ(picked.GetFolder(), wxS("Slate"));
    EXPECT_EQ(picked.GetName(), wxS("s3.png"));
    // Folder and name together identify the picture, so both have to be marked as valid in the
    // record that is sent.
    EXPECT_TRUE(picked.IsValid(CTextureProp::kFolder));
    EXPECT_TRUE(picked.IsValid(CTextureProp::kName));

    // Another record, then the picked one again: the sample finds it.
    panel->SetProperties(CShapeProperties(), nullptr, false);
    panel->SetProperties(sent[0].second, nullptr, false);
    // The record holds names and no positions, so the sample has to find "Slate" and "s3.png" in
    // the list again. The default record shown in between keeps the earlier selection from simply
    // being left standing.
    EXPECT_EQ(panel->GetTextureSample()->GetTextureSet(), 2);
    EXPECT_EQ(panel->GetTextureSample()->GetTexture(), 3);
}
