// The path property panel: its Size and the other number fields while typed
// and when left, the widths of paths whose branches or members differ (and
// the valid mask of a later selection), the sections that never all go off,
// the edge's texture box and the two pickers, presets and the lock; and the
// panel inside the real properties pane with Save Preset.
#include "ui/panels/PathPropPanel.h"

#include "items/path/PathProperties.h"
#include "support/PanelFixture.h"
#include "support/PanelInput.h"
#include "support/PanelPresetSupport.h"
#include "document/TestFiles.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/TextureSample.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <memory>
#include <utility>

namespace {

using Section = AreaPanel::Section;

// The number sent along with each record. A preset carries the same item type with bit 30 added,
// so a receiver can tell it from a plain edit; that is the highest bit that keeps an int positive.
constexpr int kPathChange = int(ItemType::Path);
constexpr int kPathPreset = (1 << 30) + int(ItemType::Path);

// A path of one width whose edge and texture are off, its fill and soft
// edge on (the factory look but for the width).
CPathProperties Path(int size, bool uniform = true, const wxString& name = wxS("Trail"))
{
    CPathProperties r;
    r.SetSize(size);
    // With uniform off the record still holds a size, but the panel shows the field blank and
    // clears the kSize bit, as for a selection of differing widths.
    r.SetUniformSize(uniform);
    CNameProp named;
    named.SetName(name);
    r.SetName(named);
    return r;
}

// Takes the record by value, so the caller's stays as it was. Each part is copied out, changed in
// its show flag alone and put back, which keeps its colours, sizes and valid bits.
CPathProperties WithLayers(CPathProperties r, bool edge, bool texture, bool fill)
{
    COutlineProp outline = r.GetOutline();
    outline.SetShow(edge);
    r.SetOutline(outline);
    CTextureProp t = r.GetTexture();
    t.SetShow(texture);
    r.SetTexture(t);
    CSolidFillProp f = r.GetSolidFill();
    f.SetShow(fill);
    r.SetSolidFill(f);
    return r;
}

// Drives the panel as a user would: text typed into a field, a field left, a section box clicked.
// What the panel reports is gathered in sent as pairs of number and record, and wait stands for
// the delay that gathers typing into one report.
class PathPanelTest : public qlmtest::PanelFixture<CPathPropPanel, CPathProperties> {
protected:
    void SetUp() override { Open(ID_PATH_PANEL); }

    wxComboSlider* Slider(AreaPanel::Number number) const { return panel->GetNumberField(number); }
    // Changes the text without leaving the field, so range messages do not appear here but only
    // through Leave.
    void Type(AreaPanel::Number number, const wxString& text) { Slider(number)->SetValue(text); }
    std::vector<qlmtest::ShownMessage> Leave(AreaPanel::Number number)
    {
        return qlmtest::LeaveField(Slider(number));
    }
    // The state is the one the click leads to. Pass 1 as the last argument when the box was
    // undetermined before the click.
    void Click(Section which, int state, int wasUndetermined = 0)
    {
        qlmtest::ClickSectionBox(panel, panel->GetSection(which), state, wasUndetermined);
    }
    int State(Section which) const { return panel->GetSection(which)->GetCheckState(); }
    void TickBox(wxCheckBox* box, bool on) { Tick(box->GetId(), on); }
};

}  // namespace

TEST_F(PathPanelTest, TheControlsStandUnderTheirIds)
{
    // The ids are written as plain numbers on purpose of the check: a changed constant in the
    // panel would still match itself, but not these.
    const std::pair<int, Section> sections[] = {
        {12404, AreaPanel::Outline}, {12414, AreaPanel::Texture}, {12421, AreaPanel::SolidFill},
        {12424, AreaPanel::SoftEdge}};
    for (const auto& [id, section] : sections)
        EXPECT_EQ(panel->FindWindow(id), panel->GetSection(section)) << id;
    const std::pair<int, AreaPanel::Number> numbers[] = {
        {12403, AreaPanel::Width},           {12406, AreaPanel::OutlineSize},
        {12407, AreaPanel::OutlineOpacity},  {12411, AreaPanel::EdgeTextureScale},
        {12417, AreaPanel::TextureScale},    {12418, AreaPanel::TextureOpacity},
        {12423, AreaPanel::SolidFillOpacity}, {12425, AreaPanel::SoftEdgeSpread}};
    for (const auto& [id, number] : numbers)
        EXPECT_EQ(panel->FindWindow(id), Slider(number)) << id;
    const std::pair<int, Section> colours[] = {
        {12405, AreaPanel::Outline}, {12416, AreaPanel::Texture}, {12422, AreaPanel::SolidFill}};
    for (const auto& [id, section] : colours)
        EXPECT_EQ(panel->FindWindow(id), panel->GetColourButton(section)) << id;
    EXPECT_EQ(panel->FindWindow(12420), panel->GetBlendMode());
    // The two Blend Mode labels keep their numbers.
    for (const int id : {12412, 12419}) {
        const auto* label = dynamic_cast<wxStaticText*>(panel->FindWindow(id));
        // Stops the test here, since the label is used on the next line.
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->GetLabel(), wxS("Blend Mode"));
    }
}

TEST_F(PathPanelTest, TheSizeIsTakenInRangeWhileTypedAndBroughtIntoItWhenLeft)
{
    EXPECT_EQ(Find(ID_PATH_PREVIEW), static_cast<wxWindow*>(panel->GetPreview()));
    EXPECT_EQ(Find(ID_PATH_SAVE_PRESET), static_cast<wxWindow*>(panel->GetSavePresetButton()));
    EXPECT_EQ(Find(ID_PATH_NAME), static_cast<wxWindow*>(panel->GetNameField()));
    EXPECT_EQ(Find(ID_PATH_SIZE), static_cast<wxWindow*>(Slider(AreaPanel::Width)));
    EXPECT_EQ(panel->GetSection(AreaPanel::Outline)->GetLabel(), wxS("Edge"));
    EXPECT_EQ(panel->GetOutlineStyle(), nullptr);
    EXPECT_NE(panel->GetEdgeTextureShow(), nullptr) << "the edge has its own texture";

    panel->SetProperties(Path(60), nullptr, false);
    EXPECT_EQ(Slider(AreaPanel::Width)->GetValue(), wxS("60 px"));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Trail"));

    // A burst of typing goes once, when the wait runs out; leaving the
    // field then only writes the value out.
    for (const char* typed : {"1", "12", "120"})
        Type(AreaPanel::Width, wxString(typed));
    // The panel's record follows the typing at once; only the report waits for the timer. Of the
    // three texts just the last lies within 20 to 800.
    EXPECT_EQ(panel->GetProperties().GetSize(), 120);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(wait->started, CPropertyPanel::kChangeDelay);
    // Called by hand, so the test does not depend on real time passing.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPathChange);
    EXPECT_EQ(sent[0].second.GetSize(), 120);
    // 120 is in range and already reported, so leaving adds the unit to the text and neither shows
    // a box nor sends again.
    EXPECT_TRUE(Leave(AreaPanel::Width).empty());
    EXPECT_EQ(Slider(AreaPanel::Width)->GetValue(), wxS("120 px"));
    EXPECT_EQ(sent.size(), 1u);

    // "900" key by key: 90 is taken on the way, 900 is not; leaving brings
    // it to 800 with the message and sends it at once.
    sent.clear();
    for (const char* typed : {"9", "90", "900"})
        Type(AreaPanel::Width, wxString(typed));
    // "9" is under the minimum and "900" over the maximum, so the record keeps 90, the last number
    // that was in range.
    EXPECT_EQ(panel->GetProperties().GetSize(), 90);
    const auto boxes = Leave(AreaPanel::Width);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, wxS("Quillmere"));
    EXPECT_EQ(boxes[0].text, wxS("A value between 20 px and 800 px is required. Replaced with closest value."));
    EXPECT_EQ(Slider(AreaPanel::Width)->GetValue(), wxS("800 px"));
    ASSERT_EQ(sent.size(), 1u) << "the waiting 90 goes with the left field's 800";
    EXPECT_EQ(sent[0].second.GetSize(), 800);
    // Leaving has to stop the wait as well, or the timer would later report the same change a
    // second time.
    EXPECT_FALSE(wait->IsRunning());

    // The other fields' ranges.
    using Case = qlmtest::TRangeCase<AreaPanel::Number>;
    // Each case names the field, the text typed, the limits expected in the message and the text
    // left afterwards. "abc" counts as 0 and so rises to the minimum of 10 px, like any number
    // that is too low. The lambdas lend the helper this fixture's fields, wait and sent list.
    qlmtest::ExpectEachBroughtIntoRange<AreaPanel::Number>(
        {Case{AreaPanel::OutlineOpacity, "0", "1% and 100%", "1%"},
         Case{AreaPanel::OutlineSize, "200", "5 px and 180 px", "180 px"},
         Case{AreaPanel::EdgeTextureScale, "5", "10% and 200%", "10%"},
         Case{AreaPanel::TextureScale, "300", "10% and 200%", "200%"},
         Case{AreaPanel::TextureOpacity, "-4", "1% and 100%", "1%"},
         Case{AreaPanel::SolidFillOpacity, "5", "10% and 100%", "10%"},
         Case{AreaPanel::SoftEdgeSpread, "abc", "10 px and 180 px", "10 px"}},
        [this](AreaPanel::Number n) { return Slider(n); }, [this] { return wait->IsRunning(); },
        [this] { sent.clear(); }, [this] { return sent.size(); });
    // The record is checked as well as the texts. The edge's own texture scale ends at 10 and the
    // main texture's at 200, so a mix-up of the two fields would show.
    const CPathProperties& r = panel->GetProperties();
    EXPECT_EQ(r.GetOutline().GetOpacity(), 1);
    EXPECT_EQ(r.GetOutline().GetSize(), 180);
    EXPECT_EQ(r.GetOutline().GetTexture().GetScale(), 10);
    EXPECT_EQ(r.GetTexture().GetScale(), 200);
    EXPECT_EQ(r.GetTexture().GetOpacity(), 1);
    EXPECT_EQ(r.GetSolidFill().GetOpacity(), 10);
    EXPECT_EQ(r.GetSoftEdge().GetSize(), 10);
}

TEST_F(PathPanelTest, WidthsThatDifferShowNoSizeAndAreNeverSentUnlessTyped)
{
    // One path whose branches are 40 and 60 wide, shown as a whole.
    panel->SetProperties(Path(40, false), nullptr, false);
    EXPECT_EQ(Slider(AreaPanel::Width)->GetValue(), wxString());
    // A clear bit means the number beside it must not be read as the size of the selection or
    // written to it.
    EXPECT_FALSE(panel->GetProperties().IsValid(CPathProperties::kSize));
    // False means nothing had to be shown anew.
    EXPECT_FALSE(panel->SetProperties(Path(40, false), nullptr, false)) << "the same record again";
    PickColour(panel->GetColourButton(AreaPanel::SolidFill)->GetId(), wxColour(0x80, 0x40, 0x20, 0x10));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].second.IsValid(CPathProperties::kSize)) << "both widths stay";
    // The pick has an alpha of 0x10, but the stored number is 0xFF, then red 0x80, green 0x40 and
    // blue 0x20.
    EXPECT_EQ(sent[0].second.GetSolidFill().GetColor(), 0xFF804020u) << "stored opaque";

    // In the mixed field any number in range is taken, the one the record
    // happens to hold (the panel's own, kept) too.
    EXPECT_EQ(panel->GetProperties().GetSize(), 60);
    Type(AreaPanel::Width, wxS("60"));
    EXPECT_TRUE(panel->GetProperties().IsValid(CPathProperties::kSize));
    EXPECT_TRUE(wait->IsRunning());

    // The tool's defaults and a preset show it.
    EXPECT_TRUE(panel->SetProperties(Path(40, false), nullptr, false, true));
    EXPECT_EQ(Slider(AreaPanel::Width)->GetValue(), wxS("40 px"));

    // Paths A and B of one width, then A and C of two: the second
    // selection's record holds the same values, its Size bit alone is
    // clear. It is shown anew, and a fill edit leaves C's width alone.
    CPathProperties ab = Path(40);
    ab.MergeWith(Path(40));
    CPathProperties ac = Path(40);
    ac.MergeWith(Path(60));
    const std::vector<int> first{1, 2}, second{1, 3};
    panel->SetProperties(ab, &first, false);
    EXPECT_EQ(Slider(AreaPanel::Width)->GetValue(), wxS("40 px"));
    sent.clear();
    EXPECT_TRUE(panel->SetProperties(ac, &second, false));
    EXPECT_EQ(Slider(AreaPanel::Width)->GetValue(), wxString());
    PickColour(panel->GetColourButton(AreaPanel::SolidFill)->GetId(), wxColour(1, 2, 3));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].second.IsValid(CPathProperties::kSize));
    // The ids must move on with the record, or the fill edit would be tied to the first selection.
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{1, 3}));
}

TEST_F(PathPanelTest, OneOfEdgeTextureAndFillStaysOnAndSoftEdgeIsFree)
{
    // The fill is the only one of the three layers that is on, which makes it the one that may not
    // be switched off.
    panel->SetProperties(WithLayers(Path(60), false, false, true), nullptr, false);
    EXPECT_EQ(State(AreaPanel::Outline), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_FALSE(Slider(AreaPanel::OutlineSize)->IsEnabled());
    EXPECT_TRUE(sent.empty()) << "showing a record sends nothing";

    Click(AreaPanel::SolidFill, wxCollapsibleSleak::CHECK_UNCHECKED);
    // The box is set back to checked, so what is shown agrees with the record that was sent.
    EXPECT_EQ(State(AreaPanel::SolidFill), wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_EQ(sent.size(), 1u) << "refused, and still sent";
    EXPECT_TRUE(sent[0].second.GetSolidFill().GetShow());
    EXPECT_TRUE(Slider(AreaPanel::SolidFillOpacity)->IsEnabled());

    // The soft edge does not count among the three layers, so it goes off with no other condition
    // and takes its spread field with it.
    Click(AreaPanel::SoftEdge, wxCollapsibleSleak::CHECK_UNCHECKED);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[1].second.GetSoftEdge().GetShow());
    EXPECT_FALSE(Slider(AreaPanel::SoftEdgeSpread)->IsEnabled());

    // The edge on: then the fill may go.
    Click(AreaPanel::Outline, wxCollapsibleSleak::CHECK_CHECKED);
    // The order matters: with the edge still off this click would be refused like the first one.
    // The two clicks send one record each, which brings the count from 2 to 4.
    Click(AreaPanel::SolidFill, wxCollapsibleSleak::CHECK_UNCHECKED);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_TRUE(sent[3].second.GetOutline().GetShow());
    EXPECT_FALSE(sent[3].second.GetSolidFill().GetShow());

    // A soft edge the selection differs in: a click turns it off for all.
    CPathProperties mixed = Path(60);
    CPathProperties sharp = Path(60);
    CSoftEdgeProp soft = sharp.GetSoftEdge();
    soft.SetShow(false);
    sharp.SetSoftEdge(soft);
    mixed.MergeWith(sharp);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(State(AreaPanel::SoftEdge), wxCollapsibleSleak::CHECK_UNDETERMINED);
    Click(AreaPanel::SoftEdge, wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 5u);
    // The bit is set again by the click. Without it the off state would be sent as a value that
    // still differs and would not apply to the selection.
    EXPECT_TRUE(sent[4].second.GetSoftEdge().IsValid(CSoftEdgeProp::kShow));
    EXPECT_FALSE(sent[4].second.GetSoftEdge().GetShow());
}

TEST_F(PathPanelTest, TheEdgeTextureBoxFollowsTheEdgeAndEachPickerItsOwnTexture)
{
    wxCheckBox* show = panel->GetEdgeTextureShow();
    // The edge off: its texture's box is off and a click on it sends
    // nothing.
    panel->SetProperties(WithLayers(Path(60), false, false, true), nullptr, false);
    EXPECT_FALSE(show->IsEnabled());
    TickBox(show, true);
    EXPECT_TRUE(sent.empty());
    // The click is refused in the record too, not just left unreported.
    EXPECT_FALSE(panel->GetProperties().GetOutline().GetTexture().GetShow());

    // The edge on: the box ticked turns the texture's controls on.
    panel->SetProperties(WithLayers(Path(60), true, false, true), nullptr, false);
    EXPECT_TRUE(show->IsEnabled());
    // Two switches stand in a row: the edge enables the texture's box, and the box enables the
    // texture's controls. With the edge on and the box clear, only the first step is done.
    EXPECT_FALSE(panel->GetEdgeTextureSample()->IsEnabled());
    EXPECT_TRUE(Slider(AreaPanel::OutlineSize)->IsEnabled());
    TickBox(show, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.GetOutline().GetTexture().GetShow());
    // The type is spelled out because the controls are of different classes, and a plain braced
    // list could not settle on one pointer type.
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             panel->GetEdgeTextureSample(), panel->GetEdgeTextureColour(), Slider(AreaPanel::EdgeTextureScale),
             panel->GetEdgeBlendMode()})
        EXPECT_TRUE(control->IsEnabled()) << control->GetId();

    // Each blend mode and each pick reaches its own texture alone.
    Choose(panel->GetEdgeBlendMode()->GetId(), 2);
    Choose(panel->GetBlendMode()->GetId(), 0);
    // The first number chooses the folder and the second the texture: 1 and 2 lead to b2.png in
    // Brick, 0 and 1 to s1.png in Stone. The samples afterwards report the second number.
    Pick(panel->GetEdgeTexturePicker(), 1, 2);
    Pick(panel->GetTexturePicker(), 0, 1);
    // One record for the tick and one for each of the four changes, none of them delayed. The last
    // one holds all of them together, so it alone is examined.
    ASSERT_EQ(sent.size(), 5u);
    const CPathProperties& last = sent[4].second;
    EXPECT_EQ(last.GetOutline().GetTexture().GetColorBlendMode(), 2);
    EXPECT_EQ(last.GetTexture().GetColorBlendMode(), 0);
    EXPECT_EQ(last.GetOutline().GetTexture().GetFolder(), wxS("Brick"));
    EXPECT_EQ(last.GetOutline().GetTexture().GetName(), wxS("b2.png"));
    EXPECT_EQ(last.GetTexture().GetFolder(), wxS("Stone"));
    EXPECT_EQ(last.GetTexture().GetName(), wxS("s1.png"));
    EXPECT_EQ(panel->GetEdgeTextureSample()->GetTexture(), 2);
    EXPECT_EQ(panel->GetTextureSample()->GetTexture(), 1);

    // The edge texture mixed, the edge shown: undetermined, its controls
    // off, the edge's own on.
    CPathProperties mixed = WithLayers(Path(60), true, false, true);
    // The texture lies inside the outline, so the changed texture goes back into the outline
    // before the outline goes back into the record. The edge itself is on in both paths and stays
    // determined; only its texture's flag differs.
    CPathProperties textured = mixed;
    COutlineProp edge = textured.GetOutline();
    CTextureProp texture = edge.GetTexture();
    texture.SetShow(true);
    edge.SetTexture(texture);
    textured.SetOutline(edge);
    mixed.MergeWith(textured);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(show->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(panel->GetEdgeTextureSample()->IsEnabled());
    EXPECT_TRUE(panel->GetColourButton(AreaPanel::Outline)->IsEnabled());
}

TEST_F(PathPanelTest, PresetsKeepTheNamesAndTheLockLeavesOnlySavePreset)
{
    // The path starts with a blank size, so the preset's uniform 140 must also set the Size bit
    // for the width to be applied.
    panel->SetProperties(Path(40, false, wxS("Old Road")), nullptr, false);
    panel->ApplyPreset(Path(140, true, wxS("Preset Name")), false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPathPreset);
    // The preset's values replace the shown ones except for the name, which belongs to the item.
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Old Road"));
    EXPECT_TRUE(sent[0].second.IsValid(CPathProperties::kSize));
    EXPECT_EQ(Slider(AreaPanel::Width)->GetValue(), wxS("140 px"));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Old Road"));

    // Several selected: the names stay, whatever the preset holds.
    CPathProperties several = Path(40);
    several.MergeWith(Path(40));
    panel->SetProperties(several, nullptr, false);
    panel->ApplyPreset(Path(90, true, wxS("Preset Name")), true);
    ASSERT_EQ(sent.size(), 2u);
    // Both paths are called Trail, yet the record goes out with its name bit clear, so no name is
    // written to them.
    EXPECT_FALSE(sent[1].second.GetName().IsValid(CNameProp::kName));

    // Locked: every control off but Save Preset, a preset changes nothing.
    panel->SetProperties(WithLayers(Path(60), true, true, true), nullptr, true);
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             panel->GetNameField(), Slider(AreaPanel::Width), Slider(AreaPanel::OutlineSize),
             panel->GetEdgeTextureShow(), panel->GetColourButton(AreaPanel::Texture),
             Slider(AreaPanel::SolidFillOpacity), Slider(AreaPanel::SoftEdgeSpread)})
        EXPECT_FALSE(control->IsEnabled()) << control->GetId();
    EXPECT_FALSE(panel->GetSection(AreaPanel::SoftEdge)->IsCheckBoxEnabled());
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    // A refused preset sends nothing, so the count stays at 2.
    panel->ApplyPreset(Path(200), false);
    EXPECT_EQ(sent.size(), 2u);
    // The record equals the one shown before and only the lock differs, so a lock change alone
    // must enable the controls again, without sending anything.
    panel->SetProperties(WithLayers(Path(60), true, true, true), nullptr, false);
    EXPECT_TRUE(Slider(AreaPanel::Width)->IsEnabled());
    EXPECT_TRUE(panel->GetEdgeTextureShow()->IsEnabled());
    EXPECT_EQ(sent.size(), 2u);
}

TEST(PathPanelInThePane, OnePathTwoPathsALockAndSavePreset)
{
    qlmtest::DataRootScope root;
    // The preset saved at the end goes into this theme's folder, so it is made before the pane is.
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    // The frame is made here and deleted in the last line; the pane and the panel are used only
    // before that.
    auto* frame = new qlmtest::CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // The pane finds a panel by item type. The cast gives null for a panel of another class, and
    // the next line stops the test then.
    auto* panel = dynamic_cast<CPathPropPanel*>(pane->GetPanel(int(ItemType::Path)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), ID_PATH_PANEL);

    const std::vector<int> one{3};
    pane->SetItemProperties(Path(70), false, &one, false);
    EXPECT_EQ(pane->GetShownPanel(), static_cast<wxWindow*>(panel));
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Path Properties"));
    EXPECT_EQ(panel->GetNumberField(AreaPanel::Width)->GetValue(), wxS("70 px"));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Trail"));

    // The two paths differ in width and edge. That gives a blank size, an undetermined edge box
    // and, with more than one item, a name field that is switched off.
    CPathProperties two = WithLayers(Path(70), true, false, true);
    two.MergeWith(WithLayers(Path(90), false, false, true));
    const std::vector<int> both{3, 4};
    pane->SetItemProperties(two, false, &both, false);
    EXPECT_TRUE(panel->GetNumberField(AreaPanel::Width)->GetValue().empty());
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_EQ(panel->GetSection(AreaPanel::Outline)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{3, 4}));

    // The same record and the same ids with the lock set, so the pane must hand on a lock that
    // changes by itself.
    pane->SetItemProperties(two, false, &both, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetNumberField(AreaPanel::Width)->IsEnabled());
    EXPECT_FALSE(panel->GetColourButton(AreaPanel::SolidFill)->IsEnabled());
    EXPECT_FALSE(panel->GetSection(AreaPanel::Texture)->IsCheckBoxEnabled());

    // The lock is still on at this point: saving reads the panel and changes no item, so it must
    // work for locked ones too.
    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Wide Trail"));
    // The theme becomes the folder and the preset's name becomes the file's name, its blank kept.
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Wide Trail.qltpt")));
    delete frame;
}
