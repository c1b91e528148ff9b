// The closed-area property panel: its controls under their ids, what a
// record shows (and that showing it sends nothing), the values a selection
// differs in, typed numbers with their ranges, the section headers and the
// wall's boxes with the rows they switch, the name, colours, choices and
// texture picks, presets, the lock, the button images, and the panel in the
// real properties pane.
#include "ui/panels/RoomPropPanel.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "render/PictureLibrary.h"
#include "support/ManualChangeTimer.h"
#include "support/TestMainFrame.h"
#include "support/TextureFolders.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/MainFrameEvents.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ResourceBitmap.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/TextureSet.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <filesystem>

#include "support/PanelInput.h"
#include "support/PanelPresetSupport.h"

using qlmtest::CTestMainFrame;
using F = FloorPanel;

namespace {

// The int an ordinary edit's change event carries: the bare item type, with no flag added.
constexpr int kEditChange = int(ItemType::ClosedArea);
// A change made by applying a preset sets bit 30 above the item type, so a receiver can tell it
// from an edit by the same event's int.
constexpr int kPresetChange = (1 << 30) + int(ItemType::ClosedArea);
// The shared end of the range message; the tests put "A value between " and the bounds in front,
// as in "A value between 10% and 200% is required. Replaced with closest value."
const wxString kTail = wxS(" is required. Replaced with closest value.");

// A room with every switch on and values of its own.
CRoomProperties Room()
{
    // Each part is taken out into a local, changed and set back. Without the closing Set call the
    // change would stay in the local and the record would keep its defaults.
    CRoomProperties r;
    CNameProp name = r.GetName();
    name.SetName(wxS("Hall"));
    r.SetName(name);
    r.SetLightBlocking(true);
    CTextureProp texture = r.GetFloorTexture();
    texture.SetShow(true);
    texture.SetScale(120);
    // More decimals than the field shows, so a test can tell the record's angle from the one read
    // off the screen (12.35).
    texture.SetAngle(12.3456);
    texture.SetColorBlendMode(1);
    texture.SetFolder(wxS("Stone"));
    texture.SetName(wxS("s1.png"));
    // Half-transparent on purpose: the alpha of 0x80 must not reach the colour button, which shows
    // 0x11, 0x22, 0x33 at full opacity.
    texture.SetColor(0x80112233);
    r.SetFloorTexture(texture);
    CSolidFillProp fill = r.GetFloorFill();
    fill.SetColor(0x40AABBCC);
    r.SetFloorFill(fill);
    CWallBandProp walls = r.GetWalls();
    walls.SetSize(24);
    walls.SetShowNotches(true);
    walls.SetNotchSize(9);
    walls.SetNotchPosition(2);
    walls.SetNotchShape(1);
    COutlineProp outline = walls.GetOutline();
    outline.SetShow(true);
    walls.SetOutline(outline);
    CTextureProp wallTexture = walls.GetTexture();
    wallTexture.SetShow(true);
    wallTexture.SetScale(80);
    wallTexture.SetColorBlendMode(2);
    wallTexture.SetFolder(wxS("Brick"));
    wallTexture.SetName(wxS("b0.png"));
    walls.SetTexture(wallTexture);
    r.SetWalls(walls);
    // The two strokes get different numbers (20 and 60 inside, 40 and 30 outside), so a field
    // wired to the wrong stroke shows up as a wrong text.
    for (bool inner : {true, false}) {
        CShadowProp stroke = inner ? r.GetInnerStroke() : r.GetOuterStroke();
        stroke.SetShow(true);
        stroke.SetSize(inner ? 20 : 40);
        stroke.SetOpacity(inner ? 60 : 30);
        inner ? r.SetInnerStroke(stroke) : r.SetOuterStroke(stroke);
    }
    return r;
}

// A panel in a test main frame over the texture folders "Stone" (s0.png,
// s1.png) and "Brick" (b0.png).
class RoomPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of the folders fixes the numbers used further down: Stone is set 0 with
        // pictures 0 and 1, Brick is set 1 with picture 0.
        qlmtest::AddTextureFolders(art, library, sets, {{"Stone", {"s0.png", "s1.png"}}, {"Brick", {"b0.png"}}});
        frame = new CTestMainFrame;
        // Listening on the frame, not on the panel, checks that a change travels up to the parent,
        // the way the program would hear of it. Skip lets the frame's other handlers see the event
        // as well.
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            // Only changes that carry this kind of record are noted. The record is copied, so
            // later edits in the panel don't alter what a test has already collected.
            if (const auto* record = dynamic_cast<const CRoomProperties*>(event.GetRecord()))
                sent.push_back({event.GetInt(), *record});
            event.Skip();
        });
        panel = new CRoomPropPanel;
        // The sources are handed over before Create, so they are in place when the controls and
        // the two pickers are built.
        panel->SetTextureSources(&sets, &library);
        panel->Create(frame, ID_ROOM_PANEL);
        auto timer = std::make_unique<qlmtest::CManualChangeTimer>();
        // The raw pointer has to be taken before the move below, which leaves the unique_ptr
        // empty. The panel owns the timer from then on, and the test only looks at it.
        wait = timer.get();
        panel->SetChangeTimer(std::move(timer));
    }
    // Deleting the frame destroys its child windows, the panel among them. It happens before the
    // fixture's members go, so the library and the texture sets outlive the panel that points at
    // them.
    void TearDown() override { delete frame; }

    wxWindow* C(F::Control control) const { return panel->GetControl(control); }
    wxComboSlider* Field(F::Control control) const { return panel->GetNumberField(control); }
    wxCheckBox* Box(F::Control control) const { return dynamic_cast<wxCheckBox*>(C(control)); }
    wxChoice* Choice(F::Control control) const { return dynamic_cast<wxChoice*>(C(control)); }
    wxCollapsibleSleak* Section(F::Section section) const { return panel->GetSection(section); }
    // True only if every direct child of the section's pane has the asked state. One child that
    // differs fails it, and a pane with no children passes for either state.
    bool AllOn(F::Section section, bool on) const
    {
        for (wxWindow* child : Section(section)->GetPane()->GetChildren())
            if (child->IsEnabled() != on)
                return false;
        return true;
    }
    // The texts of the messages shown while the field was left, each
    // captioned "Quillmere".
    std::vector<wxString> Leave(wxWindow* field)
    {
        // A field left without any message gives an empty list, which is how the tests state that
        // nothing was complained about.
        std::vector<wxString> texts;
        for (const qlmtest::ShownMessage& shown : qlmtest::LeaveField(field)) {
            EXPECT_EQ(shown.title, wxS("Quillmere"));
            texts.push_back(shown.text);
        }
        return texts;
    }
    void Choose(F::Control control, int entry)
    {
        // Setting the selection from code sends no event in wxWidgets, so the one a user's choice
        // would cause is built and processed by hand. The entry goes into the event as well as
        // into the control.
        Choice(control)->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, C(control)->GetId());
        event.SetInt(entry);
        event.SetEventObject(C(control));
        C(control)->GetEventHandler()->ProcessEvent(event);
    }
    void Tick(F::Control control, bool on)
    {
        // Changing the box from code is silent too, so the click event follows by hand, with 1 for
        // ticked and 0 for cleared. The box is set first, so a handler finds the same state
        // whether it reads the control or the event.
        Box(control)->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        wxCommandEvent event(wxEVT_CHECKBOX, C(control)->GetId());
        event.SetInt(on ? 1 : 0);
        event.SetEventObject(C(control));
        C(control)->GetEventHandler()->ProcessEvent(event);
    }
    void PickColour(F::Control control, const wxColour& colour)
    {
        auto* button = panel->GetColourButton(control);
        // The button takes the colour first and the event then reports it, as after a real pick.
        // The colour's alpha is passed on unchanged, which lets a test check what the panel does
        // with it.
        button->SetColour(colour);
        wxColourPickerEvent picked(button, button->GetId(), colour);
        button->GetEventHandler()->ProcessEvent(picked);
    }
    void ClickSection(F::Section section, int state, int wasUndetermined = 0)
    {
        // wasUndetermined tells the panel that the box stood in its third state before the click.
        // It is 0 for the usual click between on and off.
        qlmtest::ClickSectionBox(panel, Section(section), state, wasUndetermined);
    }
    // Typing: the text changes as the user types it.
    void Type(F::Control control, const wxString& text) { Field(control)->SetValue(text); }

    qlmtest::TempFolder art;
    CPictureLibrary library;
    std::vector<std::unique_ptr<CTextureSet>> sets;
    // Owned by the fixture and deleted in TearDown, while the panel is owned by the frame as its
    // child window.
    CTestMainFrame* frame = nullptr;
    CRoomPropPanel* panel = nullptr;
    // Borrowed from the panel, so it is good only as long as the panel lives.
    qlmtest::CManualChangeTimer* wait = nullptr;
    // Every change caught at the frame, oldest first, as the event's int and a copy of the record.
    // Its size is how the tests count sends.
    std::vector<std::pair<int, CRoomProperties>> sent;
};

// Built from the code point, so the text doesn't depend on the encoding this source is read in.
const wxString kDegree(wxUniChar(0xB0));

}  // namespace

TEST_F(RoomPanelTest, TheControlsStandUnderTheirIds)
{
    // Creation by name works only for a class entered in wxWidgets' run-time class information;
    // for an unknown name the call gives null.
    EXPECT_NE(wxCreateDynamicObject(wxS("CRoomPropPanel")), nullptr);
    EXPECT_EQ(panel->FindWindow(14100), panel->GetSavePresetButton());
    EXPECT_EQ(panel->FindWindow(14102), panel->GetNameField());
    // Every control at the panel's id plus 4 plus its place.
    for (int c = 0; c < F::kControls; ++c) {
        // The id follows from the place in the enum, so a control put in between shifts the ids of
        // all after it and the order has to be kept. The assert stops at a null control before its
        // id is read.
        ASSERT_NE(C(F::Control(c)), nullptr) << c;
        EXPECT_EQ(C(F::Control(c))->GetId(), 14103 + c) << c;
    }
    // The Wall section can be reached in two ways, as a control and as a section, and both must
    // give the same window.
    EXPECT_EQ(dynamic_cast<wxCollapsibleSleak*>(C(F::WallSection)), Section(F::Wall));
    // The wall has no switch for the whole section, only boxes for single parts inside it.
    EXPECT_FALSE(Section(F::Wall)->IsCheckBoxShown());
    EXPECT_TRUE(Section(F::Texture)->IsCheckBoxShown());
    EXPECT_TRUE(Section(F::InnerStroke)->IsCheckBoxShown());
    // Merge Walls is there but neither shown nor offered.
    EXPECT_FALSE(Box(F::MergeWalls)->IsShown());
    EXPECT_FALSE(Box(F::MergeWalls)->IsEnabled());
    EXPECT_TRUE(Box(F::MergeWalls)->Is3State());
    EXPECT_NE(dynamic_cast<wxStaticBox*>(C(F::ColumnsBox)), nullptr);
    EXPECT_NE(dynamic_cast<wxBitmapToggleButton*>(C(F::LetLightThrough)), nullptr);
    ASSERT_EQ(Choice(F::ColumnPosition)->GetCount(), 3u);
    EXPECT_EQ(Choice(F::ColumnPosition)->GetString(2), wxS("Outside"));
    ASSERT_EQ(Choice(F::ColumnShape)->GetCount(), 2u);
    EXPECT_EQ(Choice(F::TextureBlendMode)->GetString(0), wxS("Multiply"));
    // Two pickers of their own, hidden.
    ASSERT_NE(panel->GetTexturePicker(), nullptr);
    // Each texture has a picker of its own, because a pick is matched to the floor or the wall by
    // the picker that reports it.
    EXPECT_NE(panel->GetTexturePicker(), panel->GetWallTexturePicker());
    EXPECT_EQ(panel->GetTexturePicker()->GetId(), 15199);
    EXPECT_FALSE(panel->GetWallTexturePicker()->IsShown());
    EXPECT_EQ(panel->GetPreview()->GetItemType(), int(ItemType::ClosedArea));
}

TEST_F(RoomPanelTest, ARecordShowsItsValuesAndShowingItSendsNothing)
{
    const CRoomProperties room = Room();
    const std::vector<int> ids{8};
    // The result says whether the panel took in something new: true here, and false at the end of
    // the test, when the same record, ids and lock come again.
    EXPECT_TRUE(panel->SetProperties(room, &ids, false));
    const std::pair<F::Control, const char*> texts[] = {
        {F::TextureScale, "120%"},  {F::WallSize, "24 px"},     {F::WallTextureScale, "80%"},
        {F::ColumnSize, "9 px"},    {F::InnerSpread, "20 px"},  {F::InnerOpacity, "60%"},
        {F::OuterSpread, "40 px"},  {F::OuterOpacity, "30%"},
    };
    for (const auto& [control, text] : texts)
        EXPECT_EQ(Field(control)->GetValue(), wxString::FromUTF8(text)) << control;
    // 12.3456 is shown rounded to two decimals, as 12.35 and the degree sign.
    EXPECT_EQ(Field(F::TextureAngle)->GetValue(), wxS("12.35") + kDegree);
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Hall"));
    // The button states the opposite of the record: pressed means light gets through, so a room
    // that blocks light shows it released.
    EXPECT_FALSE(dynamic_cast<wxBitmapToggleButton*>(C(F::LetLightThrough))->GetValue()) << "it blocks light";
    EXPECT_EQ(Choice(F::TextureBlendMode)->GetSelection(), 1);
    EXPECT_EQ(Choice(F::WallTextureBlendMode)->GetSelection(), 2);
    EXPECT_EQ(Choice(F::ColumnPosition)->GetSelection(), 2);
    EXPECT_EQ(Choice(F::ColumnShape)->GetSelection(), 1);
    // Colours are shown opaque.
    EXPECT_EQ(panel->GetColourButton(F::TextureColor)->GetColour(), wxColour(0x11, 0x22, 0x33, 0xFF));
    EXPECT_EQ(panel->GetColourButton(F::FillColor)->GetColour(), wxColour(0xAA, 0xBB, 0xCC, 0xFF));
    // The samples by folder and picture name.
    auto* sample = dynamic_cast<CTextureSample*>(C(F::TextureSample));
    auto* wallSample = dynamic_cast<CTextureSample*>(C(F::WallTextureSample));
    // The record names its texture by folder and file, and the sample turns that into numbers:
    // Stone and s1.png become set 0, picture 1.
    EXPECT_EQ(sample->GetTextureSet(), 0);
    EXPECT_EQ(sample->GetTexture(), 1);
    EXPECT_EQ(wallSample->GetTextureSet(), 1);
    EXPECT_EQ(wallSample->GetTexture(), 0);
    for (F::Section s : {F::Texture, F::InnerStroke, F::OuterStroke}) {
        EXPECT_EQ(Section(s)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED) << s;
        EXPECT_TRUE(AllOn(s, true)) << s;
    }
    for (F::Control c : {F::ColumnSize, F::ColumnPosition, F::ColumnShape, F::WallTextureScale, F::OutlineColor})
        EXPECT_TRUE(C(c)->IsEnabled()) << c;

    // Filling the fields changes their texts just as typing does, so this guards against the panel
    // taking its own update for an edit and starting the wait.
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_TRUE(sent.empty());
    // An exact comparison is right here, because the number must come from the record and not be
    // read back from the rounded text in the field.
    EXPECT_EQ(panel->GetProperties().GetFloorTexture().GetAngle(), 12.3456) << "the decimals kept";
    EXPECT_FALSE(panel->SetProperties(room, &ids, false)) << "the same record again";
}

TEST_F(RoomPanelTest, SwitchedOffPartsShowTheirRowsOff)
{
    CRoomProperties room = Room();
    CWallBandProp walls = room.GetWalls();
    COutlineProp outline = walls.GetOutline();
    outline.SetShow(false);
    walls.SetOutline(outline);
    walls.SetShowNotches(false);
    CTextureProp wallTexture = walls.GetTexture();
    wallTexture.SetShow(false);
    walls.SetTexture(wallTexture);
    room.SetWalls(walls);
    CShadowProp inner = room.GetInnerStroke();
    inner.SetShow(false);
    room.SetInnerStroke(inner);
    // The ids may be null; the record is shown all the same.
    panel->SetProperties(room, nullptr, false);
    EXPECT_EQ(Box(F::OutlineShow)->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_FALSE(C(F::OutlineColor)->IsEnabled());
    EXPECT_EQ(Box(F::WallTextureShow)->Get3StateValue(), wxCHK_UNCHECKED);
    // Switched off, the Columns and the wall's texture take all their rows with them, the blend
    // mode's label included.
    for (F::Control c : {F::WallTextureSample, F::WallTextureColor, F::WallTextureScale, F::WallTextureBlendMode,
                         F::WallTextureBlendLabel, F::ColumnSize, F::ColumnPosition, F::ColumnShape})
        EXPECT_FALSE(C(c)->IsEnabled()) << c;
    EXPECT_EQ(Section(F::InnerStroke)->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_TRUE(AllOn(F::InnerStroke, false));

    // The switches turn their rows back on; the Columns take Position too.
    Tick(F::ColumnsShow, true);
    Tick(F::OutlineShow, true);
    Tick(F::WallTextureShow, true);
    for (F::Control c : {F::ColumnSize, F::ColumnPosition, F::ColumnShape, F::OutlineColor, F::WallTextureSample,
                         F::WallTextureBlendMode})
        EXPECT_TRUE(C(c)->IsEnabled()) << c;
    // Each tick is sent at once, one change per box, without the typing delay.
    ASSERT_EQ(sent.size(), 3u);
    // The last record holds all three switches, since each change builds on the one before. The
    // reference isn't read after the next Tick, which adds to the vector and could leave a
    // reference into it dangling.
    const CWallBandProp& now = sent.back().second.GetWalls();
    EXPECT_TRUE(now.GetShowNotches());
    EXPECT_TRUE(now.IsValid(CWallBandProp::kShowNotches));
    EXPECT_TRUE(now.GetOutline().GetShow());
    EXPECT_TRUE(now.GetTexture().GetShow());
    Tick(F::ColumnsShow, false);
    for (F::Control c : {F::ColumnSize, F::ColumnPosition, F::ColumnShape})
        EXPECT_FALSE(C(c)->IsEnabled()) << c;
    EXPECT_FALSE(sent.back().second.GetWalls().GetShowNotches());
}

TEST_F(RoomPanelTest, ValuesTheSelectionDiffersInShowAsNoValue)
{
    const CRoomProperties first = Room();
    CRoomProperties second = Room();
    CNameProp name = second.GetName();
    name.SetName(wxS("Crypt"));
    second.SetName(name);
    CTextureProp texture = second.GetFloorTexture();
    texture.SetShow(false);
    texture.SetAngle(90);
    texture.SetColor(0xFF000000);
    second.SetFloorTexture(texture);
    CShadowProp inner = second.GetInnerStroke();
    inner.SetShow(false);
    second.SetInnerStroke(inner);
    CWallBandProp walls = second.GetWalls();
    COutlineProp outline = walls.GetOutline();
    outline.SetShow(false);
    walls.SetOutline(outline);
    walls.SetNotchShape(0);
    walls.SetSize(30);
    walls.SetShowNotches(false);
    second.SetWalls(walls);
    CRoomProperties mixed = first;
    // A merge keeps the first record's values but clears the valid bit of each one that differs.
    // The wall's size still holds 24 here, yet IsValid(kSize) is false.
    mixed.MergeWith(second);
    // The first record is shown before the mixed one so that the colour button has a known colour,
    // against which "not touched" can be checked.
    panel->SetProperties(first, nullptr, false);
    const wxColour shownBefore = panel->GetColourButton(F::TextureColor)->GetColour();
    panel->SetProperties(mixed, nullptr, false);

    EXPECT_TRUE(panel->GetNameField()->GetValue().empty());
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_TRUE(Field(F::TextureAngle)->GetValue().empty());
    EXPECT_TRUE(Field(F::WallSize)->GetValue().empty());
    // No entry is selected for a mixed choice, so none of them looks like the common value.
    EXPECT_EQ(Choice(F::ColumnShape)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel->GetColourButton(F::TextureColor)->GetColour(), shownBefore) << "left as it was";
    // The Texture's header reads off, the Inner Stroke's undetermined, both
    // with their rows off.
    EXPECT_EQ(Section(F::Texture)->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_TRUE(AllOn(F::Texture, false));
    EXPECT_EQ(Section(F::InnerStroke)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_TRUE(AllOn(F::InnerStroke, false));
    // A mixed outline keeps its colour on; mixed columns keep their rows off.
    EXPECT_EQ(Box(F::OutlineShow)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_TRUE(C(F::OutlineColor)->IsEnabled());
    EXPECT_EQ(Box(F::ColumnsShow)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(C(F::ColumnShape)->IsEnabled());

    // Leaving a mixed empty field changes nothing.
    EXPECT_TRUE(Leave(Field(F::WallSize)).empty());
    EXPECT_TRUE(Leave(Field(F::TextureAngle)).empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(panel->GetProperties().GetWalls().IsValid(CWallBandProp::kSize));

    // The undetermined stroke header turns off at a click.
    ClickSection(F::InnerStroke, wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].second.GetInnerStroke().GetShow());
    EXPECT_TRUE(sent[0].second.GetInnerStroke().IsValid(CShadowProp::kShow));
    EXPECT_TRUE(AllOn(F::InnerStroke, false));

    // The Texture's header, shown off for a mixed Show, takes the click
    // even where the merged record holds Show on.
    ASSERT_TRUE(panel->GetProperties().GetFloorTexture().GetShow());
    ClickSection(F::Texture, wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].second.GetFloorTexture().GetShow());
    EXPECT_TRUE(sent[1].second.GetFloorTexture().IsValid(CTextureProp::kShow));
    EXPECT_TRUE(AllOn(F::Texture, true));
}

TEST_F(RoomPanelTest, AStrokeHeaderSendsOnlyAChangeAndTheTextureHeaderAlways)
{
    panel->SetProperties(Room(), nullptr, false);
    // Told of a click that left the box as the record has it.
    ClickSection(F::OuterStroke, wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(sent.empty());
    // The same kind of click, on a box that is already on, is sent for the Texture though nothing
    // differs, while the stroke above stayed silent.
    ClickSection(F::Texture, wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_EQ(sent.size(), 1u);
    ClickSection(F::OuterStroke, wxCollapsibleSleak::CHECK_UNCHECKED);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[1].second.GetOuterStroke().GetShow());
    EXPECT_TRUE(AllOn(F::OuterStroke, false));
}

TEST_F(RoomPanelTest, LeavingANumberFieldBringsItIntoItsRange)
{
    // One typed text with the message and the field text it should lead to.
    struct Case {
        F::Control field;
        const char* typed;
        const char* bounds;  // "" for no message
        const char* shown;
    };
    // The two eleven-digit numbers don't fit 32 bits. They must still end at the bound on their
    // own side, 300 and 1, rather than wrap round to some other number.
    const Case cases[] = {
        {F::TextureScale, "250", "10% and 200%", "200%"},
        {F::ColumnSize, "0", "1 px and 60 px", "1 px"},
        {F::WallSize, "99999999999", "1 px and 300 px", "300 px"},
        {F::WallSize, "-99999999999", "1 px and 300 px", "1 px"},
        {F::InnerSpread, "5", "10 px and 180 px", "10 px"},
        {F::OuterOpacity, "101", "1% and 100%", "100%"},
        {F::TextureAngle, "400", "0\u00B0 and 360\u00B0", "360.00\u00B0"},
        {F::TextureAngle, "45.5", "", "45.50\u00B0"},
        {F::InnerOpacity, "50", "", "50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case starts from the same record with an empty list, so a count of one send
        // belongs to this case alone.
        panel->SetProperties(Room(), nullptr, false);
        sent.clear();
        Type(c.field, wxString::FromUTF8(c.typed));
        // An empty bounds text marks a number within the range, for which no message is expected.
        const bool inRange = !*c.bounds;
        // A number out of range is not taken while typing.
        EXPECT_EQ(wait->IsRunning(), inRange);
        const std::vector<wxString> messages = Leave(Field(c.field));
        if (inRange) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], wxS("A value between ") + wxString::FromUTF8(c.bounds) + kTail);
            // The corrected value doesn't wait for the timer: leaving the field sends it directly,
            // and no second send is left pending.
            ASSERT_EQ(sent.size(), 1u) << "sent at once";
            EXPECT_FALSE(wait->IsRunning());
        }
        EXPECT_EQ(Field(c.field)->GetValue(), wxString::FromUTF8(c.shown));
    }
    // Reads what the last case left in the panel, so it holds only while the InnerOpacity case
    // with 50 ends the table.
    const CRoomProperties& r = panel->GetProperties();
    EXPECT_EQ(r.GetInnerStroke().GetOpacity(), 50);
    // The fraction typed is what the areas take, and what the field shows.
    panel->SetProperties(Room(), nullptr, false);
    Type(F::TextureAngle, wxS("45.5"));
    Leave(Field(F::TextureAngle));
    EXPECT_EQ(panel->GetProperties().GetFloorTexture().GetAngle(), 45.5);
    Type(F::TextureAngle, wxS("400"));
    Leave(Field(F::TextureAngle));
    // The angle is cut to the bound and not turned round the circle: 400 gives 360, not 40.
    EXPECT_EQ(panel->GetProperties().GetFloorTexture().GetAngle(), 360.0);
    Type(F::ColumnSize, wxS("0"));
    Leave(Field(F::ColumnSize));
    EXPECT_EQ(panel->GetProperties().GetWalls().GetNotchSize(), 1);
    Type(F::TextureScale, wxS("250"));
    Leave(Field(F::TextureScale));
    EXPECT_EQ(panel->GetProperties().GetFloorTexture().GetScale(), 200);
}

TEST_F(RoomPanelTest, ABurstOfTypingIsSentOnceAfterTheWait)
{
    panel->SetProperties(Room(), nullptr, false);
    Type(F::InnerOpacity, wxS("75"));
    Type(F::InnerOpacity, wxS("80"));
    EXPECT_TRUE(sent.empty());
    // The wait asked for is the delay shared by the property panels. The manual timer only records
    // it, so the test doesn't have to wait.
    EXPECT_EQ(wait->started, CPropertyPanel::kChangeDelay);
    ASSERT_TRUE(wait->IsRunning());
    // Stands in for the end of the wait. Of the two texts typed, only the last one, 80, may
    // arrive, and in a single change.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kEditChange);
    EXPECT_EQ(sent[0].second.GetInnerStroke().GetOpacity(), 80);
    // Leaving the field then only writes the text out.
    Leave(Field(F::InnerOpacity));
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(Field(F::InnerOpacity)->GetValue(), wxS("80%"));

    // The wall's size is written into the wall band, under its bit.
    CRoomProperties mixed = Room();
    CRoomProperties wider = Room();
    CWallBandProp walls = wider.GetWalls();
    walls.SetSize(30);
    wider.SetWalls(walls);
    mixed.MergeWith(wider);
    panel->SetProperties(mixed, nullptr, false);
    // The typed 24 equals the number kept by the merge. It has to be sent nevertheless, because
    // the second room still has 30, and setting the valid bit is what gives both the same size.
    Type(F::WallSize, wxS("24"));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 2u) << "a mixed value takes even the number the merge holds";
    EXPECT_TRUE(sent[1].second.GetWalls().IsValid(CWallBandProp::kSize));
}

TEST_F(RoomPanelTest, TheNameColoursChoicesAndLightAreSentAtOnce)
{
    panel->SetProperties(Room(), nullptr, false);
    wxTextCtrl* name = panel->GetNameField();
    // ChangeValue sends no text event, so what follows comes from the Enter event alone.
    name->ChangeValue(wxString());
    wxCommandEvent enter(wxEVT_TEXT_ENTER, name->GetId());
    enter.SetString(wxString());
    name->GetEventHandler()->ProcessEvent(enter);
    EXPECT_TRUE(sent.empty()) << "an empty name keeps the old one";
    EXPECT_EQ(panel->GetProperties().GetName().GetName(), wxS("Hall"));
    // The field's own text isn't set to "Vault"; the name reaches the panel through the event's
    // string.
    enter.SetString(wxS("Vault"));
    name->GetEventHandler()->ProcessEvent(enter);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Vault"));

    sent.clear();
    // The alpha is 0x80, yet 10, 20, 30 must be stored as 0xFF0A141E: 0x0A, 0x14, 0x1E with the
    // alpha raised to full.
    const wxColour half(10, 20, 30, 0x80);
    // Pairs each colour button with the place in the record it must write to. The lambdas capture
    // nothing, so they convert to plain function pointers.
    const struct {
        F::Control control;
        uint32_t (*read)(const CRoomProperties&);
    } colours[] = {
        {F::FillColor, [](const CRoomProperties& r) { return r.GetFloorFill().GetColor(); }},
        {F::TextureColor, [](const CRoomProperties& r) { return r.GetFloorTexture().GetColor(); }},
        {F::WallColor, [](const CRoomProperties& r) { return r.GetWalls().GetSolidFill().GetColor(); }},
        {F::OutlineColor, [](const CRoomProperties& r) { return r.GetWalls().GetOutline().GetColor(); }},
        {F::WallTextureColor, [](const CRoomProperties& r) { return r.GetWalls().GetTexture().GetColor(); }},
        {F::InnerStrokeColor, [](const CRoomProperties& r) { return r.GetInnerStroke().GetColor(); }},
        {F::OuterStrokeColor, [](const CRoomProperties& r) { return r.GetOuterStroke().GetColor(); }},
    };
    for (const auto& c : colours) {
        PickColour(c.control, half);
        ASSERT_FALSE(sent.empty()) << c.control;
        EXPECT_EQ(c.read(sent.back().second), 0xFF0A141Eu) << c.control << ": stored opaque";
    }
    // Seven buttons and seven sends: no pick is dropped or sent twice.
    EXPECT_EQ(sent.size(), 7u);

    // Each entry differs from the one Room() sets (1, 2, 2 and 1), so all four count as changes
    // and bring the sends from 7 to 11.
    Choose(F::TextureBlendMode, 2);
    Choose(F::WallTextureBlendMode, 0);
    Choose(F::ColumnPosition, 1);
    Choose(F::ColumnShape, 0);
    ASSERT_EQ(sent.size(), 11u);
    // The last record is enough to check all four choices, as the changes add up in the panel's
    // record.
    const CRoomProperties& r = sent.back().second;
    EXPECT_EQ(r.GetFloorTexture().GetColorBlendMode(), 2);
    EXPECT_EQ(r.GetWalls().GetTexture().GetColorBlendMode(), 0);
    EXPECT_EQ(r.GetWalls().GetNotchPosition(), 1);
    EXPECT_EQ(r.GetWalls().GetNotchShape(), 0);

    auto* light = dynamic_cast<wxBitmapToggleButton*>(C(F::LetLightThrough));
    // Pressing from code sends no event, hence the one built below. Pressed lets light through, so
    // the record must come out with light blocking off and its valid bit set.
    light->SetValue(true);
    wxCommandEvent toggled(wxEVT_TOGGLEBUTTON, light->GetId());
    toggled.SetEventObject(light);
    light->GetEventHandler()->ProcessEvent(toggled);
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_FALSE(sent.back().second.GetLightBlocking());
    EXPECT_TRUE(sent.back().second.IsValid(CItemProperties::kLightBlocking));
}

TEST_F(RoomPanelTest, APickInEitherPickerGoesToItsOwnTexture)
{
    panel->SetProperties(Room(), nullptr, false);
    // Plays a picker's report. The id is 0 for both pickers, so the event object is the only thing
    // that says which texture is meant; set and picture travel packed in the one int.
    auto pick = [&](CTexturePickerDlg* picker, int set, int picture) {
        wxCommandEvent picked(TexturePickedEvent, 0);
        picked.SetInt(PackTexturePick(set, picture));
        picked.SetEventObject(picker);
        panel->GetEventHandler()->ProcessEvent(picked);
    };
    pick(panel->GetTexturePicker(), 1, 0);
    ASSERT_EQ(sent.size(), 1u);
    auto* sample = dynamic_cast<CTextureSample*>(C(F::TextureSample));
    EXPECT_EQ(sample->GetTextureSet(), 1);
    EXPECT_EQ(sample->GetTexture(), 0);
    EXPECT_EQ(sent[0].second.GetFloorTexture().GetFolder(), library.GetFolderName(1, 0));
    // The library takes the picture before the set, the other way round from the pick: set 1,
    // picture 0 is asked for as (0, 1, 0).
    EXPECT_EQ(sent[0].second.GetFloorTexture().GetName(), library.GetPictureName(0, 1, 0));
    EXPECT_EQ(sent[0].second.GetWalls().GetTexture().GetName(), wxS("b0.png")) << "the wall's untouched";

    pick(panel->GetWallTexturePicker(), 0, 1);
    ASSERT_EQ(sent.size(), 2u);
    // Set 0, picture 1 is s1.png in Stone, so this pick moves the wall's texture to another folder
    // as well as another picture.
    EXPECT_EQ(sent[1].second.GetWalls().GetTexture().GetFolder(), library.GetFolderName(0, 0));
    EXPECT_EQ(sent[1].second.GetWalls().GetTexture().GetName(), library.GetPictureName(1, 0, 0));
    EXPECT_EQ(dynamic_cast<CTextureSample*>(C(F::WallTextureSample))->GetTexture(), 1);
}

TEST_F(RoomPanelTest, PresetsTheLockAndCollapsing)
{
    const std::vector<int> ids{8};
    panel->SetProperties(Room(), &ids, false);
    // Carries a name and a wall size that both differ from the room's, so one send can show that
    // the size is taken and the name is not.
    CRoomProperties preset;
    CNameProp name = preset.GetName();
    name.SetName(wxS("Preset name"));
    preset.SetName(name);
    CWallBandProp walls = preset.GetWalls();
    walls.SetSize(50);
    preset.SetWalls(walls);
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    // The flagged int, where a typed change would carry the plain item type.
    EXPECT_EQ(sent[0].first, kPresetChange);
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Hall")) << "a preset never renames";
    EXPECT_EQ(sent[0].second.GetWalls().GetSize(), 50);
    EXPECT_EQ(Field(F::WallSize)->GetValue(), wxS("50 px"));

    // Locked: every editing control off but Save Preset; presets refused.
    panel->SetProperties(Room(), &ids, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    for (int c = 0; c < F::kControls; ++c) {
        wxWindow* control = C(F::Control(c));
        // Group boxes and sections are containers, not editing controls, and may stay enabled. The
        // sections' own check boxes are looked at separately below.
        if (dynamic_cast<wxStaticBox*>(control) || dynamic_cast<wxCollapsibleSleak*>(control))
            continue;
        EXPECT_FALSE(control->IsEnabled()) << c;
    }
    for (F::Section s : {F::Texture, F::InnerStroke, F::OuterStroke})
        EXPECT_FALSE(Section(s)->IsCheckBoxEnabled()) << s;
    sent.clear();
    panel->ApplyPreset(preset, false);
    EXPECT_TRUE(sent.empty());
    // The event is processed directly, so the disabled button doesn't hold it back. The panel's
    // handler itself has to refuse the change while locked.
    PickColour(F::FillColor, *wxRED);
    EXPECT_TRUE(sent.empty());

    // Unlocking must bring back the rows by their own rules: column rows are on since the Columns
    // are shown.
    panel->SetProperties(Room(), &ids, false);
    EXPECT_TRUE(C(F::WallSize)->IsEnabled());
    EXPECT_TRUE(C(F::ColumnShape)->IsEnabled());
    EXPECT_TRUE(Section(F::Texture)->IsCheckBoxEnabled());
    EXPECT_FALSE(Box(F::MergeWalls)->IsEnabled()) << "Merge Walls stays off";

    // After a document update the Wall always folds away, the others
    // when off.
    CRoomProperties off = Room();
    CShadowProp outer = off.GetOuterStroke();
    outer.SetShow(false);
    off.SetOuterStroke(outer);
    panel->SetProperties(off, &ids, false);
    // All sections are opened first, so any that is found folded afterwards was folded by the call
    // under test.
    for (F::Section s : {F::Texture, F::Wall, F::InnerStroke, F::OuterStroke})
        Section(s)->Collapse(false);
    panel->CollapseUncheckedSections();
    // The Outer Stroke folds because it is off; the Texture and the Inner Stroke are on in this
    // record and stay open.
    EXPECT_TRUE(Section(F::Wall)->IsCollapsed());
    EXPECT_TRUE(Section(F::OuterStroke)->IsCollapsed());
    EXPECT_FALSE(Section(F::Texture)->IsCollapsed());
    EXPECT_FALSE(Section(F::InnerStroke)->IsCollapsed());
}

TEST_F(RoomPanelTest, TheButtonsShowTheImagesOfTheIconSizeAndColour)
{
    // The resource folder is shared by the whole program, so the old one is kept and put back at
    // the end for the tests that run later.
    const wxString resources = GetResourceFolder();
    SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
    // Colour 1 and size 2 select the images in the "Orange" folder whose names end in "LG".
    panel->SetAppColor(1);
    panel->SetIconSize(2);
    auto same = [](const wxBitmap& a, const wxBitmap& b) {
        // An image that failed to load counts as different, so two bad bitmaps can't pass as
        // equal. The equal sizes checked here also keep the pixel comparison below within both
        // buffers.
        if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
            return false;
        const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
        // Three bytes a pixel, red, green and blue. wxImage keeps transparency apart from these,
        // so it isn't compared.
        return std::equal(x.GetData(), x.GetData() + 3 * x.GetWidth() * x.GetHeight(), y.GetData());
    };
    auto* light = dynamic_cast<wxBitmapToggleButton*>(C(F::LetLightThrough));
    EXPECT_TRUE(same(light->GetBitmapLabel(), LoadResourceBitmap(wxS("/Dialog Buttons/Orange/LightLG.png"))));
    EXPECT_TRUE(same(panel->GetSavePresetButton()->GetBitmapLabel(),
                     LoadResourceBitmap(wxS("/Dialog Buttons/Orange/SaveLG.png"))));
    // A size without images keeps them.
    panel->SetIconSize(3);
    EXPECT_TRUE(same(light->GetBitmapLabel(), LoadResourceBitmap(wxS("/Dialog Buttons/Orange/LightLG.png"))));
    SetResourceFolder(resources);
}

TEST(RoomPanelInThePane, OneRoomTwoRoomsALockAndSavePreset)
{
    // Set up before the frame and the pane, so whatever they read or save under the data root
    // lands in this test's own folder.
    qlmtest::DataRootScope root;
    // The theme's folder must exist for the preset saved at the end of the test.
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // The pane hands out its panel by item type. The cast gives null if another kind of panel is
    // registered there, and the assert stops the test before it is used.
    auto* panel = dynamic_cast<CRoomPropPanel*>(pane->GetPanel(int(ItemType::ClosedArea)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), ID_ROOM_PANEL);

    const CRoomProperties one = Room();
    const std::vector<int> first{3};
    pane->SetItemProperties(one, false, &first, false);
    EXPECT_EQ(pane->GetShownPanel(), panel);
    EXPECT_EQ(panel->GetNumberField(F::WallSize)->GetValue(), wxS("24 px"));
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Hall"));

    // Only the Inner Stroke's Show differs between the two rooms, so the merge leaves just that
    // one value undetermined.
    CRoomProperties other = one;
    CShadowProp inner = other.GetInnerStroke();
    inner.SetShow(false);
    other.SetInnerStroke(inner);
    CRoomProperties two = one;
    two.MergeWith(other);
    const std::vector<int> both{3, 4};
    pane->SetItemProperties(two, false, &both, false);
    EXPECT_EQ(panel->GetSection(F::InnerStroke)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{3, 4}));

    // The record and ids are the same as before and only the lock is new, so it must take effect
    // even when no value changes.
    pane->SetItemProperties(two, false, &both, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    for (int c = 0; c < F::kControls; ++c) {
        wxWindow* control = panel->GetControl(F::Control(c));
        if (!dynamic_cast<wxStaticBox*>(control) && !dynamic_cast<wxCollapsibleSleak*>(control))
            EXPECT_FALSE(control->IsEnabled()) << c;
    }

    // Done while the rooms are locked: saving a preset only reads the record, so the lock doesn't
    // prevent it.
    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Great Hall"));
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Great Hall.qltrm")));
    // No fixture does it here. The windows go while the temporary data root still stands, as that
    // is removed only when the test returns.
    delete frame;
}
