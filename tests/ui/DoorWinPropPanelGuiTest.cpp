// The opening property panel: its controls under their ids, what a record
// shows, typed numbers with their ranges, the style table and the rule that
// keeps a layer of a plain or vertically split opening on, the swing boxes,
// texture picks, presets, the lock, and the panel in the real properties
// pane.
#include "ui/panels/DoorWinPropPanel.h"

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
using D = CDoorWinPropPanel;

namespace {

// The number under which the panel reports an ordinary edit; it goes out as the first half of each
// pair in sent.
constexpr int kEditChange = int(ItemType::DoorWindow);
// The end shared by the range messages; each test puts the limits of its own field in front.
const wxString kTail = wxS(" is required. Replaced with closest value.");

// An opening of style with only the outline on (its fill and texture off).
CDoorWinProperties Door(DoorStyle style = DoorStyle::Plain)
{
    // Name, fill and texture are read into local copies, changed and then set back; without the
    // set call the record would keep its old values.
    CDoorWinProperties r;
    CNameProp name = r.GetName();
    name.SetName(wxS("Gate"));
    r.SetName(name);
    r.SetSize(80);
    r.SetDoorStyle(style);
    CSolidFillProp fill = r.GetSolidFill();
    fill.SetShow(false);
    r.SetSolidFill(fill);
    CTextureProp texture = r.GetTexture();
    texture.SetShow(false);
    r.SetTexture(texture);
    return r;
}

// Runs the panel by itself. The tests put a record in with SetProperties, work the controls by id
// and read from sent what the panel reported, as pairs of change number and record.
class DoorPanelTest : public qlmtest::PanelFixture<CDoorWinPropPanel, CDoorWinProperties> {
protected:
    void SetUp() override { Open(D::ID_DOORWIN_PANEL); }
    // Tells whether a control is enabled, not whether it is ticked; that is what Checked is for.
    bool On(int id) const { return panel->GetControl(id)->IsEnabled(); }
    // The cast result is used at once, so the id must belong to a check box. The same holds for
    // State.
    bool Checked(int id) const { return dynamic_cast<wxCheckBox*>(Find(id))->GetValue(); }
    // Needed beside Checked because a plain bool cannot tell a mixed value from an unticked one.
    wxCheckBoxState State(int id) const { return dynamic_cast<wxCheckBox*>(Find(id))->Get3StateValue(); }
};

}  // namespace

TEST_F(DoorPanelTest, TheControlsStandUnderTheirIdsAndARecordShowsWithoutSending)
{
    EXPECT_EQ(panel->GetPreview()->GetId(), D::ID_PREVIEW);
    EXPECT_EQ(panel->GetSavePresetButton()->GetId(), D::ID_SAVE_PRESET);
    EXPECT_EQ(panel->GetNameField()->GetId(), D::ID_NAME);
    EXPECT_FALSE(Find(D::ID_FOLLOW_CURVE)->IsShown()) << "Follow Curve is kept hidden";
    auto* style = dynamic_cast<wxChoice*>(Find(D::ID_STYLE));
    // Stops the test on a wrong count before entry 5, the last of six, is read.
    ASSERT_EQ(style->GetCount(), 6u);
    EXPECT_EQ(style->GetString(5), wxS("Gap"));
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(D::ID_THICKNESS))->GetString(3), wxS("Narrow w/ Gap"));

    CDoorWinProperties open = Door(DoorStyle::Bar);
    open.SetDoorOpen(true);
    open.SetDoorFlipHinge(true);
    open.SetDoorDepth(DoorDepth::Narrow);
    panel->SetProperties(open, nullptr, false);
    EXPECT_EQ(Field(D::ID_WIDTH)->GetValue(), wxS("80 px"));
    // Door sets no scale, so 20% is what a new record starts with.
    EXPECT_EQ(Field(D::ID_SCALE)->GetValue(), wxS("20%"));
    EXPECT_EQ(style->GetStringSelection(), wxS("Bar"));
    EXPECT_EQ(dynamic_cast<wxChoice*>(Find(D::ID_THICKNESS))->GetStringSelection(), wxS("Narrow"));
    EXPECT_EQ(State(D::ID_OPEN), wxCHK_CHECKED);
    EXPECT_EQ(State(D::ID_FLIP_HINGE), wxCHK_CHECKED);
    EXPECT_TRUE(On(D::ID_FLIP_HINGE) && On(D::ID_FLIP_OPEN)) << "the flips while open";
    EXPECT_TRUE(Checked(D::ID_OUTLINE));
    // The button is pressed when light passes, so a released button stands for an opening that
    // blocks it.
    EXPECT_FALSE(dynamic_cast<wxBitmapToggleButton*>(Find(D::ID_LET_LIGHT_THROUGH))->GetValue()) << "blocks light";
    EXPECT_EQ(panel->GetTextureSection()->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    // Follows from the texture layer being off in Door: its colour cannot be set until the layer
    // is on.
    EXPECT_FALSE(On(D::ID_TEXTURE_COLOR));
    // Filling the controls must not count as an edit, or merely showing a record would send it
    // back as a change.
    EXPECT_TRUE(sent.empty());
}

// What each style lets the user set.
TEST_F(DoorPanelTest, TheStyleDecidesWhatCanBeSet)
{
    // One row per style. swing covers thickness, open and the two flips; colour the outline colour
    // and its label; layers the outline box, the boxes of the fill and texture sections and the
    // fill colour.
    struct Case {
        DoorStyle style;
        bool swing, follow, colour, layers;
    };
    const Case cases[] = {
        {DoorStyle::Plain, true, true, true, true},
        {DoorStyle::HorizontalSplit, true, true, true, true},
        {DoorStyle::Bar, true, true, true, true},
        {DoorStyle::Line, false, true, true, false},
        {DoorStyle::Gap, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        CDoorWinProperties r = Door(c.style);
        // The opening is set open and its fill is turned on because a closed opening disables the
        // flips and a fill that is off disables its colour. With both on, a disabled control can
        // only be due to the style.
        r.SetDoorOpen(true);
        CSolidFillProp fill = r.GetSolidFill();
        fill.SetShow(true);
        r.SetSolidFill(fill);
        panel->SetProperties(r, nullptr, false);
        for (int id : {int(D::ID_THICKNESS), int(D::ID_OPEN), int(D::ID_FLIP_HINGE), int(D::ID_FLIP_OPEN)})
            EXPECT_EQ(On(id), c.swing) << id;
        // The box is hidden, but its enabled state still follows the style. Line is the row that
        // tells it apart from swing: follow is true there and swing false.
        EXPECT_EQ(On(D::ID_FOLLOW_CURVE), c.follow);
        EXPECT_EQ(On(D::ID_OUTLINE_COLOR), c.colour);
        EXPECT_EQ(On(D::ID_OUTLINE_COLOR_LABEL), c.colour);
        EXPECT_EQ(On(D::ID_OUTLINE), c.layers);
        EXPECT_EQ(panel->GetSolidFillSection()->IsCheckBoxEnabled(), c.layers);
        EXPECT_EQ(panel->GetTextureSection()->IsCheckBoxEnabled(), c.layers);
        EXPECT_EQ(On(D::ID_SOLID_FILL_COLOR), c.layers) << "the fill is on";
    }
}

// Plain and Vertical Split keep one of Outline, Solid Fill and Texture on.
TEST_F(DoorPanelTest, APlainOpeningKeepsItsLastLayerOn)
{
    panel->SetProperties(Door(DoorStyle::Plain), nullptr, false);
    // The outline is the only layer on, so the panel refuses: it ticks the box again and sends a
    // record whose outline still shows.
    Tick(D::ID_OUTLINE, false);
    ASSERT_EQ(sent.size(), 1u) << "still sent";
    EXPECT_TRUE(Checked(D::ID_OUTLINE));
    EXPECT_TRUE(sent[0].second.GetOutline().GetShow());
    // Adds a second layer, which is what frees the outline to be turned off next.
    qlmtest::ClickSectionBox(panel, panel->GetSolidFillSection(), wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].second.GetSolidFill().GetShow());
    EXPECT_TRUE(On(D::ID_SOLID_FILL_COLOR));
    // With the fill on the outline may go, then the fill may not.
    Tick(D::ID_OUTLINE, false);
    EXPECT_FALSE(sent.back().second.GetOutline().GetShow());
    // Now the fill is the last layer and is held in the same way, both in the record and in the
    // section's box.
    qlmtest::ClickSectionBox(panel, panel->GetSolidFillSection(), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_TRUE(sent.back().second.GetSolidFill().GetShow());
    EXPECT_EQ(panel->GetSolidFillSection()->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);

    // A bar may be drawn with nothing at all.
    sent.clear();
    // The rule depends on the style: with a bar the same untick goes through and leaves no layer
    // on.
    panel->SetProperties(Door(DoorStyle::Bar), nullptr, false);
    Tick(D::ID_OUTLINE, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].second.GetOutline().GetShow());
    EXPECT_FALSE(Checked(D::ID_OUTLINE));
    // Choosing Vertical Split then turns the outline on.
    Choose(D::ID_STYLE, int(DoorStyle::VerticalSplit));
    // The change of style and the outline it forces on arrive in one record, not in two.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second.GetDoorStyle(), DoorStyle::VerticalSplit);
    EXPECT_TRUE(sent[1].second.GetOutline().GetShow());
    EXPECT_TRUE(Checked(D::ID_OUTLINE));
}

TEST_F(DoorPanelTest, OpenEnablesTheFlipsAndAMixedOpenShowsUndetermined)
{
    panel->SetProperties(Door(), nullptr, false);
    EXPECT_FALSE(On(D::ID_FLIP_HINGE));
    // The flips become available from the tick itself, without the record being shown again.
    Tick(D::ID_OPEN, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.GetDoorOpen());
    EXPECT_TRUE(On(D::ID_FLIP_HINGE) && On(D::ID_FLIP_OPEN));
    Tick(D::ID_FLIP_OPEN, true);
    EXPECT_TRUE(sent.back().second.GetDoorFlipOpen());
    // Besides its value a record notes which fields are set; the flag has to be valid for the
    // change to count.
    EXPECT_TRUE(sent.back().second.IsValid(CDoorWinProperties::kDoorFlipOpen));

    CDoorWinProperties open = Door();
    open.SetDoorOpen(true);
    CDoorWinProperties mixed = Door();
    // Merging a closed and an open record leaves the open state without a common value, which the
    // box shows as undetermined.
    mixed.MergeWith(open);
    CDoorWinProperties shown = Door();
    COutlineProp outline = shown.GetOutline();
    outline.SetShow(false);
    shown.SetOutline(outline);
    // The third opening differs in its outline, so that becomes mixed as well.
    mixed.MergeWith(shown);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(State(D::ID_OPEN), wxCHK_UNDETERMINED);
    // The flips need an opening that is known to be open; a mixed state is not enough.
    EXPECT_FALSE(On(D::ID_FLIP_HINGE) || On(D::ID_FLIP_OPEN));
    EXPECT_FALSE(Checked(D::ID_OUTLINE)) << "a mixed outline shows unchecked";
    // Ticking it sets the outline for every opening.
    Tick(D::ID_OUTLINE, true);
    // The tick turns the mixed field into a set one, so the record again carries one outline state
    // for all openings.
    EXPECT_TRUE(sent.back().second.GetOutline().IsValid(COutlineProp::kShow));
    EXPECT_TRUE(sent.back().second.GetOutline().GetShow());
}

TEST_F(DoorPanelTest, NumbersPicksAndTheKindsOfChange)
{
    panel->SetProperties(Door(), nullptr, false);
    // Pasted at once: out of range, nothing taken until the field is left.
    Type(D::ID_WIDTH, wxS("1500"));
    // A value out of range does not start the delay, so nothing is sent while the user is still in
    // the field.
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_TRUE(sent.empty());
    // Leaving the field is what checks the range; Leave returns the message boxes that came up
    // meanwhile.
    std::vector<qlmtest::RangeBox> boxes = Leave(D::ID_WIDTH);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, wxS("Quillmere"));
    EXPECT_EQ(boxes[0].text, wxS("A value between 1 px and 1000 px") + kTail);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kEditChange);
    // 1500 is above the limit of 1000 and is replaced by the nearest allowed value, in the record
    // and in the field.
    EXPECT_EQ(sent[0].second.GetSize(), 1000);
    EXPECT_EQ(Field(D::ID_WIDTH)->GetValue(), wxS("1000 px"));

    Type(D::ID_SCALE, wxS("5"));
    boxes = Leave(D::ID_SCALE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, wxS("A value between 10% and 200%") + kTail);
    // 5 lies below the range of 10 to 200 and becomes 10, the nearer end.
    EXPECT_EQ(sent.back().second.GetTexture().GetScale(), 10);
    Type(D::ID_OPACITY, wxS("0"));
    boxes = Leave(D::ID_OPACITY);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, wxS("A value between 1% and 100%") + kTail);

    // Two widths: empty, left alone sends nothing; a width typed goes later,
    // even the one the panel's copy happens to hold.
    CDoorWinProperties wide = Door();
    wide.SetSize(120);
    CDoorWinProperties mixed = Door();
    // Widths of 80 and 120 have no common value, so the field is shown empty.
    mixed.MergeWith(wide);
    panel->SetProperties(mixed, nullptr, false);
    sent.clear();
    EXPECT_TRUE(Field(D::ID_WIDTH)->GetValue().empty());
    Leave(D::ID_WIDTH);
    EXPECT_TRUE(sent.empty());
    // Behind the empty field the panel's record still holds some number. Typing exactly that
    // number must count as a change, so comparing the numbers alone would not do.
    const int held = panel->GetProperties().GetSize();
    Type(D::ID_WIDTH, wxString::Format(wxS("%d"), held));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(wait->IsRunning());
    // Calls the timer's handler directly, which sends the waiting width without a real delay.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    // The width was mixed and is now set, so it applies to both openings.
    EXPECT_TRUE(sent[0].second.IsValid(CDoorWinProperties::kSize));
    EXPECT_EQ(sent[0].second.GetSize(), held);

    // Picks texture 2 of set 1. The sample keeps the two indexes, while the record gets the folder
    // and picture names. Note that GetPictureName takes the picture before the set.
    Pick(panel->GetTexturePicker(), 1, 2);
    EXPECT_EQ(panel->GetTextureSample()->GetTextureSet(), 1);
    EXPECT_EQ(panel->GetTextureSample()->GetTexture(), 2);
    EXPECT_EQ(sent.back().second.GetTexture().GetFolder(), library.GetFolderName(1, 0));
    EXPECT_EQ(sent.back().second.GetTexture().GetName(), library.GetPictureName(2, 1, 0));

    sent.clear();
    panel->ApplyPreset(Door(DoorStyle::Line), false);
    // A preset arrives as one record, not as one change per field.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 1073741840);
    EXPECT_TRUE(sent[0].second.GetName().IsValid(CNameProp::kName));
}

TEST(DoorPanelInThePane, OneOpeningTwoOpeningsALockAndSavePreset)
{
    // Comes before the frame, so that the pane and its presets work on the folder of this test;
    // the theme folder made next is where the preset is saved at the end.
    qlmtest::DataRootScope root;
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // The pane finds its panels by item type, the same number that kEditChange holds.
    auto* panel = dynamic_cast<CDoorWinPropPanel*>(pane->GetPanel(int(ItemType::DoorWindow)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), D::ID_DOORWIN_PANEL);

    const std::vector<int> first{5};
    pane->SetItemProperties(Door(), false, &first, false);
    EXPECT_EQ(pane->GetShownPanel(), panel);
    EXPECT_EQ(panel->GetNumberField(D::ID_WIDTH)->GetValue(), wxS("80 px"));

    CDoorWinProperties two = Door();
    // A plain opening and a bar share no style, so the style list shows no selection.
    two.MergeWith(Door(DoorStyle::Bar));
    const std::vector<int> both{5, 6};
    pane->SetItemProperties(two, false, &both, false);
    EXPECT_EQ(dynamic_cast<wxChoice*>(panel->GetControl(D::ID_STYLE))->GetSelection(), wxNOT_FOUND);
    // The panel keeps the ids of the items it shows, so both openings must be in the list.
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{5, 6}));

    // The same two openings again with only the last argument changed to true; that is the lock.
    pane->SetItemProperties(two, false, &both, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_TRUE(panel->GetControl(D::ID_LET_LIGHT_THROUGH)->IsEnabled()) << "light stays settable";
    // These controls, from the name to the texture scale, must be disabled by the lock; saving a
    // preset and the light button are the exceptions checked above.
    for (int id : {int(D::ID_NAME), int(D::ID_STYLE), int(D::ID_WIDTH), int(D::ID_THICKNESS), int(D::ID_OPEN),
                   int(D::ID_OUTLINE), int(D::ID_OUTLINE_COLOR), int(D::ID_SOLID_FILL_COLOR), int(D::ID_SCALE)})
        EXPECT_FALSE(panel->GetControl(id)->IsEnabled()) << id;
    EXPECT_FALSE(panel->GetTextureSection()->IsCheckBoxEnabled());

    // Saved while the lock is still on, which shows that the button not only looks enabled but
    // also works.
    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Iron Door"));
    // The file is named after the preset and lies in the folder of the chosen theme.
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Iron Door.qltdw")));
    // Last, since the pane and panel pointers are not used after the frame has gone.
    delete frame;
}
