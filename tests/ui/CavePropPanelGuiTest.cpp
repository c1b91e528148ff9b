// The cave property panel: its controls under their ids in creation order,
// a record shown (numbers in their formats, mixed values as no value, the
// section headers and their controls), typed numbers and their ranges, the
// section headers, colours, blend mode and texture, presets, the lock and
// the Save image, and the panel in the real properties pane.
#include "ui/panels/CavePropPanel.h"

#include "document/TestFiles.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "support/PanelFixture.h"
#include "support/PanelInput.h"
#include "support/PanelPresetSupport.h"

using qlmtest::CTestMainFrame;
using C = CavePanel;

namespace {

// An edit is reported with the item type itself as its number. A preset adds bit 30, which leaves
// the type readable in the lower bits.
constexpr int kEditChange = int(ItemType::Cave);
constexpr int kPresetChange = (1 << 30) + int(ItemType::Cave);
// Built from the character's code, so the comparison doesn't depend on how the source file is
// encoded.
const wxString kDegree(wxUniChar(0xB0));

// A named cave with every section on, its texture at 45 degrees.
CCaveProperties Cave(const wxString& name = wxS("Grotto"))
{
    // Each part is fetched as a copy, changed and set back; a part that isn't set back stays as it
    // was in the record.
    CCaveProperties r;
    CNameProp n = r.GetName();
    n.SetName(name);
    r.SetName(n);
    COutlineProp outline = r.GetOutline();
    outline.SetShow(true);
    outline.SetSize(3);
    r.SetOutline(outline);
    CTextureProp texture = r.GetTexture();
    texture.SetShow(true);
    texture.SetAngle(45);
    texture.SetScale(80);
    texture.SetColorBlendMode(1);
    texture.SetFolder(wxS("Brick"));
    texture.SetName(wxS("b1.png"));
    r.SetTexture(texture);
    // The two strokes have the same type but get different numbers, 20 and 60 inside, 30 and 70
    // outside, so a panel that swaps them is caught.
    for (bool inner : {true, false}) {
        CShadowProp stroke = inner ? r.GetInnerStroke() : r.GetOuterStroke();
        stroke.SetShow(true);
        stroke.SetSize(inner ? 20 : 30);
        stroke.SetOpacity(inner ? 60 : 70);
        inner ? r.SetInnerStroke(stroke) : r.SetOuterStroke(stroke);
    }
    CSolidFillProp fill = r.GetSolidFill();
    fill.SetColor(0xFF803B00u);
    r.SetSolidFill(fill);
    return r;
}

// The first record is taken by value, so the caller's own stays untouched. Where the two differ,
// the merged value loses its valid bit and the panel shows it as mixed.
CCaveProperties Merged(CCaveProperties a, const CCaveProperties& b)
{
    a.MergeWith(b);
    return a;
}

// Every editing control off (the section headers' boxes too), Save
// Preset on.
void ExpectOnlySavePresetOn(const CCavePropPanel& panel)
{
    EXPECT_TRUE(panel.GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel.GetNameField()->IsEnabled());
    // The loop runs over the whole control enumeration, so a control added later is checked for
    // the lock without a change here.
    for (int c = 0; c < C::kControls; ++c) {
        wxWindow* control = panel.GetControl(C::Control(c));
        // For a section it is the header's check box that counts, not the section's window. The
        // label ColorLabel is the one control exempted from the check.
        if (auto* section = dynamic_cast<wxCollapsibleSleak*>(control))
            EXPECT_FALSE(section->IsCheckBoxEnabled()) << c;
        else if (c != C::ColorLabel)
            EXPECT_FALSE(control->IsEnabled()) << c;
    }
}

// The fixture base supplies the panel, the manual timer and the reports. A report is a pair: first
// the change number, second the record.
class CavePanelTest : public qlmtest::PanelFixture<CCavePropPanel, CCaveProperties> {
protected:
    void SetUp() override { Open(ID_CAVE_PANEL); }
    wxWindow* Ctl(C::Control control) const { return panel->GetControl(control); }
    wxWindowID Id(C::Control control) const { return panel->IdOf(control); }
    wxString Text(C::Control control) const { return panel->GetNumberField(control)->GetValue(); }
    wxCollapsibleSleak* Section(C::Section section) const { return panel->GetSection(section); }
    // Looks at the direct children of the section's pane. AllOn(s, false) means that every one of
    // them is off, not merely that some are. A pane without children would pass either way.
    bool AllOn(C::Section section, bool on) const
    {
        for (wxWindow* child : Section(section)->GetPane()->GetChildren())
            if (child->IsEnabled() != on)
                return false;
        return true;
    }
    const CCaveProperties& Shown() const { return panel->GetProperties(); }
};

}  // namespace

TEST_F(CavePanelTest, TheControlsStandUnderTheirIdsInCreationOrder)
{
    // Looking the class up by its name shows that it is registered with wxWidgets, and the check
    // below that it is a panel.
    const wxClassInfo* info = wxClassInfo::FindClass(wxS("CCavePropPanel"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel)));
    // The ids are written as plain numbers on purpose of comparison: a renumbered constant would
    // change on both sides and go unnoticed.
    EXPECT_EQ(panel->GetId(), 9799);
    EXPECT_EQ(Find(9800), panel->GetSavePresetButton());
    EXPECT_NE(dynamic_cast<wxStaticText*>(Find(9801)), nullptr);
    EXPECT_EQ(Find(9802), panel->GetNameField());
    // The id of a control is 9803 plus its place in the enumeration. Inserting a control in the
    // middle therefore shifts the ids of all that follow.
    for (int c = 0; c < C::kControls; ++c) {
        ASSERT_NE(Ctl(C::Control(c)), nullptr) << c;
        EXPECT_EQ(Ctl(C::Control(c))->GetId(), 9803 + c) << c;
        EXPECT_EQ(Find(9803 + c), Ctl(C::Control(c))) << c;
    }
    // Fixes the far end of the range as well: 9834 minus 9803 makes OuterOpacity number 31.
    EXPECT_EQ(Ctl(C::OuterOpacity)->GetId(), 9834);
    const struct {
        C::Control label;
        const char* text;
    } labels[] = {{C::ColorLabel, "Color"},        {C::OutlineSizeLabel, "Size"},    {C::TextureAngleLabel, "Angle"},
                  {C::TextureBlendLabel, "Blend Mode"}, {C::InnerSpreadLabel, "Spread"}, {C::OuterOpacityLabel, "Opacity"}};
    for (const auto& l : labels)
        EXPECT_EQ(dynamic_cast<wxStaticText*>(Ctl(l.label))->GetLabel(), wxString(l.text));
    const struct {
        C::Section section;
        const char* title;
    } sections[] = {{C::Outline, "Outline"}, {C::Texture, "Texture"}, {C::InnerStroke, "Inner Stroke"},
                    {C::OuterStroke, "Outer Stroke"}};
    for (const auto& s : sections) {
        EXPECT_EQ(Section(s.section)->GetLabel(), wxString(s.title));
        EXPECT_TRUE(Section(s.section)->IsCheckBoxShown()) << s.title;
    }
    auto* blend = dynamic_cast<wxChoice*>(Ctl(C::TextureBlendMode));
    ASSERT_EQ(blend->GetCount(), 3u);
    EXPECT_EQ(blend->GetString(2), wxS("Alpha"));
    EXPECT_EQ(panel->GetTexturePicker()->GetId(), 15199);
    EXPECT_EQ(panel->GetTexturePicker()->GetTitle(), wxS("Texture Picker"));
    EXPECT_FALSE(panel->GetTexturePicker()->IsShown());
    EXPECT_EQ(panel->GetPreview()->GetItemType(), int(ItemType::Cave));
}

TEST_F(CavePanelTest, ARecordShowsItsValuesAndMixedValuesShowNone)
{
    // The arguments are the record, the ids of the selected caves, here none given, and whether
    // the items are locked.
    panel->SetProperties(Cave(), nullptr, false);
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Grotto"));
    // The formats differ by field: sizes in px, scale and opacity in percent, the angle with two
    // decimals. A freshly shown angle has no degree sign; the field gets it only when it is left.
    const struct {
        C::Control field;
        const char* text;
    } numbers[] = {{C::OutlineSize, "3 px"},  {C::TextureAngle, "45.00"}, {C::TextureScale, "80%"},
                   {C::InnerSpread, "20 px"}, {C::InnerOpacity, "60%"},   {C::OuterSpread, "30 px"},
                   {C::OuterOpacity, "70%"}};
    for (const auto& n : numbers)
        EXPECT_EQ(Text(n.field), wxString(n.text)) << n.text;
    EXPECT_EQ(dynamic_cast<wxChoice*>(Ctl(C::TextureBlendMode))->GetSelection(), 1);
    EXPECT_EQ(panel->GetColourButton(C::FillColor)->GetColour(), wxColour(0x80, 0x3B, 0x00));
    auto* sample = dynamic_cast<CTextureSample*>(Ctl(C::TextureSample));
    // Folder and name of the record are turned into indexes of the fixture's texture sets: Brick
    // is set 1, and b1.png is texture 1 in it.
    EXPECT_EQ(sample->GetTextureSet(), 1);
    EXPECT_EQ(sample->GetTexture(), 1);
    for (C::Section s : {C::Outline, C::Texture, C::InnerStroke, C::OuterStroke}) {
        EXPECT_EQ(Section(s)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED) << s;
        EXPECT_TRUE(AllOn(s, true)) << s;
    }
    EXPECT_TRUE(sent.empty()) << "showing a record sends nothing";
    EXPECT_FALSE(wait->IsRunning());

    // Two caves that differ in the outline's Show, the angle, the blend
    // mode, the floor colour and the name.
    CCaveProperties other = Cave(wxS("Den"));
    COutlineProp outline = other.GetOutline();
    outline.SetShow(false);
    other.SetOutline(outline);
    CTextureProp texture = other.GetTexture();
    texture.SetAngle(90);
    texture.SetColorBlendMode(2);
    other.SetTexture(texture);
    CSolidFillProp fill = other.GetSolidFill();
    fill.SetColor(0xFF102030u);
    other.SetSolidFill(fill);
    const std::vector<int> ids{1, 2};
    // Only the values changed above differ between the two caves. The scale of 80 is shared and
    // must still show, so mixing is decided value by value and not for the record as a whole.
    panel->SetProperties(Merged(Cave(), other), &ids, false);
    // A mixed Show counts as off for the section's controls: they stay disabled until the header
    // has been clicked to a definite state.
    EXPECT_EQ(Section(C::Outline)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_TRUE(AllOn(C::Outline, false)) << "the Outline's four controls off";
    EXPECT_TRUE(Text(C::TextureAngle).empty());
    EXPECT_EQ(dynamic_cast<wxChoice*>(Ctl(C::TextureBlendMode))->GetSelection(), wxNOT_FOUND);
    // A text field can go empty for a mixed value and a list can select nothing, but the colour
    // button keeps the colour it had.
    EXPECT_EQ(panel->GetColourButton(C::FillColor)->GetColour(), wxColour(0x80, 0x3B, 0x00)) << "left as it was";
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_TRUE(panel->GetNameField()->GetValue().empty());
    EXPECT_EQ(Text(C::TextureScale), wxS("80%")) << "a shared value still shows";
    EXPECT_TRUE(sent.empty());

    // The same record again: no reload, the ids kept unless given.
    panel->GetNumberField(C::TextureScale)->ChangeValue(wxS("marker"));
    // False means that the record was equal and nothing was loaded. The marker proves it, as a
    // reload would have written "80%" over it; ChangeValue raises no text event, so the marker
    // isn't taken as typing either.
    EXPECT_FALSE(panel->SetProperties(Merged(Cave(), other), nullptr, false));
    EXPECT_EQ(Text(C::TextureScale), wxS("marker"));
    // The null pointer for the ids means "leave them", not "none selected", so the ids given
    // earlier remain.
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{1, 2}));
}

TEST_F(CavePanelTest, TypedNumbersAreTakenInRangeAndSentOnceAfterTheWait)
{
    panel->SetProperties(Cave(), nullptr, false);
    // A change, then another before the wait ran out: one report, the wait
    // started anew by the second.
    Type(Id(C::InnerSpread), wxS("4"));
    EXPECT_FALSE(wait->IsRunning()) << "4 is below the range";
    Type(Id(C::InnerSpread), wxS("40"));
    ASSERT_TRUE(wait->IsRunning());
    // The wait is started with the delay shared by the property panels, taken from their common
    // base class.
    EXPECT_EQ(wait->started, CPropertyPanel::kChangeDelay);
    Type(Id(C::InnerSpread), wxS("45 px"));
    // "40" and "45 px" each started the wait, the rejected "4" didn't. The second also shows that
    // a number typed with its unit is read.
    EXPECT_EQ(wait->starts, 2);
    EXPECT_TRUE(sent.empty());
    panel->OnTimer();
    // Two accepted numbers make one report, and it holds the later one, 45. The 40 in between is
    // never sent.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kEditChange);
    EXPECT_EQ(sent[0].second.GetInnerStroke().GetSize(), 45);
    EXPECT_FALSE(wait->IsRunning());
    // Left with the value it holds: written out, nothing more sent.
    EXPECT_TRUE(Leave(Id(C::InnerSpread)).empty());
    // Leave returned no message, since 45 is in range. The value was already reported, so leaving
    // the field adds no report.
    EXPECT_EQ(Text(C::InnerSpread), wxS("45 px"));
    EXPECT_EQ(sent.size(), 1u);

    // The angle takes its fraction.
    Type(Id(C::TextureAngle), wxS("12.5"));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 2u);
    // Exact comparison works here because 12.5 has an exact binary form.
    EXPECT_EQ(sent[1].second.GetTexture().GetAngle(), 12.5);
    EXPECT_TRUE(Leave(Id(C::TextureAngle)).empty());
    EXPECT_EQ(Text(C::TextureAngle), wxS("12.50") + kDegree);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(CavePanelTest, LeavingAFieldBringsItsNumberIntoRangeWithTheMessage)
{
    // Brings the panel back to the same starting record and empties the reports. The helper needs
    // this between cases, as a case leaves its corrected value in the record.
    const std::function<void()> clear = [this] {
        panel->SetProperties(Cave(), nullptr, false);
        sent.clear();
    };
    // Each row holds the field, the typed text, the range named in the message and the text shown
    // afterwards. "31" becomes "30 px" and "5 px" becomes "10%". The numbers of eleven digits
    // don't fit into 32 bits and must still end at the bound on their own side.
    qlmtest::ExpectEachBroughtIntoRange<C::Control>(
        {
            {C::TextureScale, "250", "10% and 200%", "200%"},
            {C::TextureScale, "99999999999", "10% and 200%", "200%"},  // never wraps
            {C::OuterOpacity, "5 px", "10% and 100%", "10%"},
            {C::InnerOpacity, "", "10% and 100%", "10%"},
            {C::OutlineSize, "31", "1 px and 30 px", "30 px"},
            {C::OuterSpread, "-99999999999", "10 px and 180 px", "10 px"},
            {C::TextureAngle, "400", "0\u00B0 and 360\u00B0", "360.00\u00B0"},
        },
        [this](C::Control c) { return panel->GetNumberField(c); }, [this] { return wait->IsRunning(); }, clear,
        [this] { return sent.size(); });
    // This holds only while the angle is the table's last row, because it reads the latest report.
    EXPECT_EQ(sent.back().second.GetTexture().GetAngle(), 360.0);

    clear();
    Type(Id(C::TextureScale), wxS("250"));
    Leave(Id(C::TextureScale));
    // The correction goes out at once, without the timer, and carries the bound 200 instead of the
    // typed 250.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetTexture().GetScale(), 200);

    // An empty Spread of caves that differ in it: nothing, no message.
    CCaveProperties other = Cave();
    CShadowProp inner = other.GetInnerStroke();
    inner.SetSize(90);
    other.SetInnerStroke(inner);
    panel->SetProperties(Merged(Cave(), other), nullptr, false);
    sent.clear();
    // Empty stands for "mixed" here. The emptied opacity in the table above belonged to a record
    // with one definite value, which is why that field was raised to 10% with a message.
    ASSERT_TRUE(Text(C::InnerSpread).empty());
    EXPECT_TRUE(Leave(Id(C::InnerSpread)).empty());
    EXPECT_TRUE(Text(C::InnerSpread).empty());
    // The size must stay without its valid bit. Setting it to a bound would give both caves a
    // spread that nobody typed.
    EXPECT_FALSE(Shown().GetInnerStroke().IsValid(CShadowProp::kSize));
    EXPECT_TRUE(sent.empty());
}

TEST_F(CavePanelTest, SectionHeadersSwitchTheirShowAndTheirControls)
{
    panel->SetProperties(Cave(), nullptr, false);
    // A click that leaves the Texture on, as the record has it: nothing.
    qlmtest::ClickSectionBox(panel, Section(C::Texture), wxCollapsibleSleak::CHECK_CHECKED);
    // The header's state is compared with the record first, so a click that changes nothing isn't
    // reported as an edit.
    EXPECT_TRUE(sent.empty());
    // The Outline unticked: off with its controls, sent at once.
    qlmtest::ClickSectionBox(panel, Section(C::Outline), wxCollapsibleSleak::CHECK_UNCHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kEditChange);
    EXPECT_FALSE(sent[0].second.GetOutline().GetShow());
    // Switching a section reaches only its own controls: the Outline's go off, and the Texture's
    // checked below stay on.
    EXPECT_TRUE(AllOn(C::Outline, false));
    EXPECT_TRUE(AllOn(C::Texture, true));

    // Caves that differ in the Inner Stroke's Show, the panel holding off:
    // a click on the undetermined header sets it off with its bit all the
    // same.
    CCaveProperties off = Cave();
    CShadowProp inner = off.GetInnerStroke();
    inner.SetShow(false);
    off.SetInnerStroke(inner);
    // The record with Show off is loaded on its own first, then the mixed one. This sets up a
    // panel that holds the value false while the header is undetermined.
    panel->SetProperties(off, nullptr, false);
    panel->SetProperties(Merged(off, Cave()), nullptr, false);
    ASSERT_EQ(Section(C::InnerStroke)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    ASSERT_FALSE(Shown().GetInnerStroke().GetShow());
    // The final 1 marks the click as coming from the undetermined state. Show is false before and
    // after, so comparing values alone would find nothing to send; the report is due because the
    // value is now valid for both caves.
    qlmtest::ClickSectionBox(panel, Section(C::InnerStroke), wxCollapsibleSleak::CHECK_CHECKED, 1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[1].second.GetInnerStroke().GetShow());
    EXPECT_TRUE(sent[1].second.GetInnerStroke().IsValid(CShadowProp::kShow));
    // The click left the box checked, but the panel sets the header to match the record, which
    // says off.
    EXPECT_EQ(Section(C::InnerStroke)->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_TRUE(AllOn(C::InnerStroke, false));

    // Collapsing takes the unticked sections in, and only those.
    for (C::Section s : {C::Outline, C::Texture, C::InnerStroke, C::OuterStroke})
        Section(s)->Collapse(false);
    // Loading the merged record switched the Outline on again, so the Inner Stroke is the one
    // unticked section at this point. The Outer Stroke is ticked and has to stay open.
    panel->CollapseUncheckedSections();
    EXPECT_TRUE(Section(C::InnerStroke)->IsCollapsed());
    EXPECT_FALSE(Section(C::OuterStroke)->IsCollapsed());
}

TEST_F(CavePanelTest, ColoursBlendModeNameAndTextureAreSentAtOnce)
{
    panel->SetProperties(Cave(), nullptr, false);
    // Each row pairs a colour button with a function that reads the matching colour from a record,
    // so a button wired to the wrong part fails in its own row.
    const struct {
        C::Control control;
        uint32_t (*read)(const CCaveProperties&);
    } colours[] = {
        {C::FillColor, [](const CCaveProperties& r) { return r.GetSolidFill().GetColor(); }},
        {C::OutlineColor, [](const CCaveProperties& r) { return r.GetOutline().GetColor(); }},
        {C::TextureColor, [](const CCaveProperties& r) { return r.GetTexture().GetColor(); }},
        {C::InnerStrokeColor, [](const CCaveProperties& r) { return r.GetInnerStroke().GetColor(); }},
        {C::OuterStrokeColor, [](const CCaveProperties& r) { return r.GetOuterStroke().GetColor(); }},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.control);
        sent.clear();
        // The picked colour has an alpha of 0x40, which must not get into the record: 0xFF123456
        // is expected, with full alpha.
        PickColour(Id(c.control), wxColour(0x12, 0x34, 0x56, 0x40));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(c.read(sent[0].second), 0xFF123456u) << "stored opaque";
    }

    sent.clear();
    Choose(Id(C::TextureBlendMode), 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetTexture().GetColorBlendMode(), 2);

    // The name: an empty one or the same one changes nothing.
    sent.clear();
    // ChangeValue raises no event, so ApplyName is what takes the text over. An empty name is
    // refused, and "Grotto" equals the name already held.
    for (const char* typed : {"", "Grotto"}) {
        panel->GetNameField()->ChangeValue(wxString(typed));
        panel->ApplyName();
    }
    EXPECT_TRUE(sent.empty());
    panel->GetNameField()->ChangeValue(wxS("Deep"));
    panel->ApplyName();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Deep"));

    // A texture picked in the picker: the sample shows it, the record
    // holds its folder and name.
    sent.clear();
    // Set 0, texture 2 is s2.png in Stone. The record before held Brick and b1.png, so folder,
    // name and both indexes of the sample have to change.
    Pick(panel->GetTexturePicker(), 0, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetTexture().GetFolder(), wxS("Stone"));
    EXPECT_EQ(sent[0].second.GetTexture().GetName(), wxS("s2.png"));
    auto* sample = dynamic_cast<CTextureSample*>(Ctl(C::TextureSample));
    EXPECT_EQ(sample->GetTextureSet(), 0);
    EXPECT_EQ(sample->GetTexture(), 2);
}

TEST_F(CavePanelTest, PresetsKeepTheNamesAndTheLockLeavesOnlySavePreset)
{
    // The preset differs from the shown cave in two ways: its name, which must not be taken over,
    // and the outer spread of 150, which must be.
    CCaveProperties preset = Cave(wxS("Preset name"));
    CShadowProp outer = preset.GetOuterStroke();
    outer.SetSize(150);
    preset.SetOuterStroke(outer);
    const std::vector<int> ids{4};
    panel->SetProperties(Cave(), &ids, false);
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPresetChange);
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Grotto")) << "a preset never renames";
    EXPECT_EQ(sent[0].second.GetOuterStroke().GetSize(), 150);
    // The field has to follow the preset as well; a field still showing 30 px would no longer
    // match the record.
    EXPECT_EQ(Text(C::OuterSpread), wxS("150 px"));

    // Locked: every editing control off but Save Preset; nothing goes.
    panel->SetProperties(Cave(), &ids, true);
    ExpectOnlySavePresetOn(*panel);
    sent.clear();
    // Three ways into the record are tried: a preset, typing and a colour. A disabled control
    // doesn't stop calls made from code, so the panel itself has to refuse them while it is
    // locked.
    panel->ApplyPreset(preset, false);
    Type(Id(C::TextureScale), wxS("150"));
    PickColour(Id(C::FillColor), *wxRED);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(wait->IsRunning());
    // 30 is the shown cave's own outer spread; the preset's 150 must not have reached the record.
    EXPECT_EQ(Shown().GetOuterStroke().GetSize(), 30);

    // Unlocked: the headers on again, a section whose Show is off keeps its
    // controls off.
    CCaveProperties noOutline = Cave();
    COutlineProp outline = noOutline.GetOutline();
    outline.SetShow(false);
    noOutline.SetOutline(outline);
    // The same record is shown twice and only the lock changes. The shortcut for equal records
    // must therefore not skip the update of the controls.
    panel->SetProperties(noOutline, &ids, true);
    panel->SetProperties(noOutline, &ids, false);
    for (C::Section s : {C::Outline, C::Texture, C::InnerStroke, C::OuterStroke})
        EXPECT_TRUE(Section(s)->IsCheckBoxEnabled()) << s;
    // Unlocking must not simply enable everything. The Outline's header can be used again, but its
    // controls follow its Show, which is off.
    EXPECT_TRUE(AllOn(C::Outline, false));
    EXPECT_TRUE(AllOn(C::Texture, true));
    EXPECT_TRUE(panel->GetNameField()->IsEnabled());
    EXPECT_TRUE(Ctl(C::FillColor)->IsEnabled());
}

TEST_F(CavePanelTest, AnIconSizeOutsideTheThreeKeepsTheSaveImage)
{
    panel->SetIconSize(1);
    const wxBitmap medium = panel->GetSavePresetImage();
    panel->SetIconSize(3);
    // IsSameAs asks whether both bitmaps share the same data, not whether they look alike. It
    // holds only if the panel kept its bitmap and didn't load another.
    EXPECT_TRUE(panel->GetSavePresetImage().IsSameAs(medium));
}

TEST(CavePanelInThePane, OneCaveTwoColoursALockAndSavePreset)
{
    qlmtest::DataRootScope root;
    // The theme folder has to be there before the preset is saved, as the file is expected inside
    // it at the end.
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // The pane hands out its panels by item type. The cast confirms that the cave type is answered
    // by the cave panel and not by another one.
    auto* panel = dynamic_cast<CCavePropPanel*>(pane->GetPanel(int(ItemType::Cave)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), ID_CAVE_PANEL);

    const std::vector<int> first{3};
    // The ids go along with the record, and the last argument is the lock. The pane picks the
    // panel to show from the record it is given.
    pane->SetItemProperties(Cave(), false, &first, false);
    EXPECT_EQ(pane->GetShownPanel(), panel);
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Grotto"));
    EXPECT_EQ(panel->GetNumberField(C::InnerSpread)->GetValue(), wxS("20 px"));
    EXPECT_EQ(panel->GetColourButton(C::FillColor)->GetColour(), wxColour(0x80, 0x3B, 0x00));

    CCaveProperties other = Cave();
    CSolidFillProp fill = other.GetSolidFill();
    fill.SetColor(0xFF204060u);
    other.SetSolidFill(fill);
    const std::vector<int> both{3, 4};
    // The merged record is kept in a variable because it is shown twice: first unlocked, then
    // locked with nothing else changed.
    const CCaveProperties two = Merged(Cave(), other);
    pane->SetItemProperties(two, false, &both, false);
    EXPECT_EQ(panel->GetColourButton(C::FillColor)->GetColour(), wxColour(0x80, 0x3B, 0x00)) << "left as it was";
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{3, 4}));

    pane->SetItemProperties(two, false, &both, true);
    ExpectOnlySavePresetOn(*panel);

    // The panel is still locked here. Saving a preset only reads the record, so it has to work in
    // that state too.
    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Deep Cave"));
    // The file lies in the theme's folder under the preset's name, with the extension for cave
    // presets.
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Deep Cave.qltcv")));
    // The frame takes the pane and the panel with it. It is deleted before the data root's scope
    // ends, so no window outlives the folders it was made over.
    delete frame;
}
