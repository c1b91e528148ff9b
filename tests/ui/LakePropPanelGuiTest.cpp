// The lake property panel: its controls, what a record shows (and that
// showing it changes nothing), the shoreline's style deciding which of its
// controls are on, the section headers that never all go off, the sketch
// texture's picker, the change kinds, typed numbers with their ranges, the
// change waiting for the timer when another record comes, and the panel in
// the real properties pane.
#include "ui/panels/AreaPropPanel.h"

#include "document/TestFiles.h"
#include "items/landmass/LandmassTestItems.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "support/ManualChangeTimer.h"
#include "support/TestMainFrame.h"
#include "support/TextureFolders.h"
#include "ui/LineStyleCombo.h"
#include "ui/MainFrameEvents.h"
#include "ui/PropertiesWndWx.h"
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
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>

#include "support/PanelInput.h"

using qlmtest::CTestMainFrame;

namespace {

// The number an edit's event carries in GetInt: the item type alone, with nothing added above it.
constexpr int kEditChange = int(ItemType::Water);
// The same item type with bit 30 set, which marks an applied preset. The sum still fits a 32-bit
// signed int and differs from kEditChange in that bit, so a test can tell the two kinds by
// comparing one number.
constexpr int kPresetChange = (1 << 30) + int(ItemType::Water);

// A record with the shoreline shown in the style.
CLakeProperties ShoreRecord(int type, bool dash = false)
{
    // A property block is changed as a local copy, so it must be handed back with SetShoreEdge;
    // without that last call the record would keep its old shoreline. The tests follow this get,
    // change, set pattern throughout.
    CLakeProperties record;
    CShoreEdgeProp shore = record.GetShoreEdge();
    shore.SetShow(true);
    shore.SetType(type);
    shore.SetProgDash(dash);
    record.SetShoreEdge(shore);
    return record;
}

// A panel in a test main frame over the texture folders "Ponds" (one
// picture, p0.png), "Marsh" (one, m0.png) and "Reeds" (four, r0.png to r3.png).
class LakePanelTest : public ::testing::Test {
protected:
    // The order matters: the listener is bound before the panel exists, the texture sources are
    // set before Create, and the timer is swapped in last, before any test types into a field.
    void SetUp() override
    {
        // Sets and pictures are addressed by position from 0, in the order given here: "Ponds" is
        // set 0, "Marsh" 1 and "Reeds" 2, so r3.png is picture 3 of set 2.
        qlmtest::AddTextureFolders(art, library, sets,
                                   {{"Ponds", {"p0.png"}},
                                    {"Marsh", {"m0.png"}},
                                    {"Reeds", {"r0.png", "r1.png", "r2.png", "r3.png"}}});
        frame = new CTestMainFrame;
        // Listens on the frame for what the panel reports. It stores a copy of the record with its
        // change number, so a test can still read an earlier change after the panel has moved on.
        // Records of another type are passed over.
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            if (const auto* record = dynamic_cast<const CLakeProperties*>(event.GetRecord()))
                sent.push_back({event.GetInt(), *record});
            event.Skip();
        });
        panel = new CLakePropPanel;
        panel->SetTextureSources(&sets, &library);
        panel->Create(frame, ID_LAKE_PANEL);
        // The raw pointer is taken before the move, because the panel owns the timer afterwards.
        // Time never passes by itself here: a test reads the timer's state through wait and calls
        // OnTimer when the wait should end.
        auto timer = std::make_unique<qlmtest::CManualChangeTimer>();
        wait = timer.get();
        panel->SetChangeTimer(std::move(timer));
    }
    // Deleting the frame also destroys its child windows, the panel among them. This runs before
    // the fixture's members are destroyed, so the library and sets the panel points to outlive it.
    void TearDown() override { delete frame; }

    wxComboSlider* Field(AreaPanel::Number number) const { return panel->GetNumberField(number); }
    // IsEnabled also answers false when a parent window is disabled, so a control inside a
    // switched-off box counts as off even if it was not disabled itself.
    bool On(wxWindow* control) const { return control->IsEnabled(); }
    // A control and its label both on, or both off.
    bool OnWithLabel(wxWindow* control, bool expected) const
    {
        // The result tells whether both match the expected state, so true for an expected false
        // means both are off. A control without a label fails the test and gives false either way,
        // and the null pointer is not followed.
        wxWindow* label = panel->GetLabelOf(control);
        EXPECT_NE(label, nullptr);
        return control->IsEnabled() == expected && label && label->IsEnabled() == expected;
    }
    // The texts of the messages shown while the field was left, each
    // checked to be captioned "Quillmere" over the panel.
    std::vector<wxString> Leave(wxWindow* field)
    {
        std::vector<wxString> texts;
        for (const qlmtest::ShownMessage& shown : qlmtest::LeaveField(field)) {
            EXPECT_EQ(shown.title, wxS("Quillmere"));
            // Only the top-level windows are compared, so the message may have any window of the
            // same frame as its parent.
            EXPECT_EQ(wxGetTopLevelParent(shown.parent), wxGetTopLevelParent(panel));
            texts.push_back(shown.text);
        }
        return texts;
    }
    // The state passed is the one the header is to have after the click, not the one before it.
    // Pass 1 as the last argument when the header showed the undetermined state.
    void ClickSection(AreaPanel::Section which, int state, int wasUndetermined = 0)
    {
        qlmtest::ClickSectionBox(panel, panel->GetSection(which), state, wasUndetermined);
    }
    void Choose(wxChoice* choice, int entry)
    {
        // SetSelection changes the entry without raising an event, so the event a user's choice
        // would raise is built by hand. ProcessEvent runs the handlers before it returns, and a
        // test can look at the outcome on the next line.
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetInt(entry);
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    void Tick(wxCheckBox* box, bool on)
    {
        // As with a choice, setting the state from code raises no event, so the click event
        // follows separately. Its int must agree with the box: 1 for ticked, 0 for clear.
        box->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(on ? 1 : 0);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    // Plays a pick made in one of the two pickers. Both events have id 0, so the event object is
    // what tells the panel which texture is meant; the set and picture travel packed in the single
    // int.
    void Pick(CTexturePickerDlg* picker, int set, int picture)
    {
        wxCommandEvent picked(TexturePickedEvent, 0);
        picked.SetInt(PackTexturePick(set, picture));
        picked.SetEventObject(picker);
        panel->GetEventHandler()->ProcessEvent(picked);
    }

    // Members are destroyed in reverse order, so the folder declared first goes last, after the
    // library and the sets made from it.
    qlmtest::TempFolder art;
    CPictureLibrary library;
    std::vector<std::unique_ptr<CTextureSet>> sets;
    // The frame, the panel and the timer are borrowed pointers here: the frame is freed in
    // TearDown and takes the panel with it, and the panel owns the timer.
    CTestMainFrame* frame = nullptr;
    CLakePropPanel* panel = nullptr;
    qlmtest::CManualChangeTimer* wait = nullptr;
    // One entry for each lake change the frame heard of, oldest first: the change number and the
    // record as it was at that moment.
    std::vector<std::pair<int, CLakeProperties>> sent;
};

const wxString kDegree(wxUniChar(0xB0));

}  // namespace

TEST_F(LakePanelTest, TheControlsStandUnderTheirIds)
{
    // Creating the class by name works only while it is registered with the wxWidgets run-time
    // class information.
    EXPECT_NE(wxCreateDynamicObject(wxS("CLakePropPanel")), nullptr);
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(panel->FindWindow(11000)), nullptr) << "Save Preset";
    EXPECT_NE(dynamic_cast<wxTextCtrl*>(panel->FindWindow(11002)), nullptr) << "Name";
    const std::pair<int, wxWindow*> controls[] = {
        {11003, panel->GetSection(AreaPanel::Outline)},
        {11005, panel->GetColourButton(AreaPanel::Outline)},
        {11007, panel->GetOutlineStyle()},
        {11009, Field(AreaPanel::OutlineSize)},
        {11011, Field(AreaPanel::OutlineOpacity)},
        {11012, panel->GetSection(AreaPanel::Shoreline)},
        {11014, panel->GetShorelineType()},
        {11016, panel->GetColourButton(AreaPanel::Shoreline)},
        {11018, Field(AreaPanel::ShoreReach)},
        {11020, Field(AreaPanel::ShoreScale)},
        {11022, Field(AreaPanel::ShoreOpacity)},
        {11024, Field(AreaPanel::ShoreLevels)},
        {11026, panel->GetSketchSample()},
        {11027, panel->GetLineOptionsBox()},
        {11028, panel->GetShoreLineStyle()},
        {11029, Field(AreaPanel::ShoreLineSize)},
        {11030, panel->GetProgressiveFade()},
        {11031, panel->GetProgressiveDash()},
        {11032, panel->GetSection(AreaPanel::Texture)},
        {11034, panel->GetTextureSample()},
        {11036, panel->GetColourButton(AreaPanel::Texture)},
        {11038, Field(AreaPanel::TextureAngle)},
        {11040, Field(AreaPanel::TextureScale)},
        {11042, Field(AreaPanel::TextureOpacity)},
        {11044, panel->GetBlendMode()},
        {11045, panel->GetSection(AreaPanel::SolidFill)},
        {11047, panel->GetColourButton(AreaPanel::SolidFill)},
        {11049, Field(AreaPanel::SolidFillOpacity)},
    };
    for (const auto& [id, control] : controls) {
        // The null check has to come first: FindWindow gives null for an id it does not find, so a
        // missing control would otherwise compare equal to a missing window and pass.
        ASSERT_NE(control, nullptr) << id;
        EXPECT_EQ(panel->FindWindow(id), control) << id;
    }
    // The section enum covers more than a lake has. For a section this panel lacks the getter
    // gives null, so code that walks over all sections must check for it.
    EXPECT_EQ(panel->GetSection(AreaPanel::Shadow), nullptr);
    EXPECT_EQ(panel->GetSection(AreaPanel::SoftEdge), nullptr);
    // The entry's position is the style number stored in the record, 0 to 4, so reordering the
    // entries would change what a pick stores.
    ASSERT_EQ(panel->GetShorelineType()->GetCount(), 5u);
    EXPECT_EQ(panel->GetShorelineType()->GetString(3), wxS("Sketch"));
    EXPECT_EQ(panel->GetShoreLineStyle()->GetCount(), 5u);
    EXPECT_TRUE(panel->GetProgressiveDash()->Is3State());
    EXPECT_NE(panel->GetSketchPicker(), nullptr);
    // The two textures need separate pickers, since a pick is assigned by the dialog it came from.
    EXPECT_NE(panel->GetSketchPicker(), panel->GetTexturePicker());
    EXPECT_FALSE(panel->GetSketchPicker()->IsShown());
}

TEST_F(LakePanelTest, ARecordShowsItsValuesAndShowingItChangesAndSendsNothing)
{
    CLakeProperties record = ShoreRecord(SHORE_EDGE_SHADELINE);
    CShoreEdgeProp shore = record.GetShoreEdge();
    shore.SetSize(30);
    shore.SetLevel(4);
    shore.SetScale(120);
    // The bytes are alpha 0x40, red 0x11, green 0x22 and blue 0x33. The button is expected to show
    // the same colour with alpha 0xFF, so the stored alpha does not reach it.
    shore.SetColor(0x40112233);
    shore.SetLineFade(true);
    shore.SetTextureFolder(wxS("Reeds"));
    shore.SetTextureName(wxS("r2.png"));
    // The opacity, size and style of the shore's lines sit in an outline nested inside the
    // shoreline. Two steps back are needed: the outline into the shoreline, then the shoreline
    // into the record.
    COutlineProp line = shore.GetOutline();
    line.SetOpacity(24);
    line.SetSize(3);
    line.SetStyle(2);
    shore.SetOutline(line);
    record.SetShoreEdge(shore);
    CTextureProp texture = record.GetTexture();
    // More decimals than the field shows: it reads 12.35. If the panel took the value back from
    // its own text, the exact comparison further down would find 12.35 instead of 12.3456.
    texture.SetAngle(12.3456);
    record.SetTexture(texture);
    const std::vector<int> ids{8};
    // The return value tells whether the panel took a new record; handing it the same one again
    // gives false.
    EXPECT_TRUE(panel->SetProperties(record, &ids, false));

    // Each unit is part of the text, but a freshly loaded angle has no degree sign; that comes
    // once the field has been left. The shoreline's 24% and 3 px come from its nested outline.
    const std::pair<AreaPanel::Number, const char*> shown[] = {
        {AreaPanel::ShoreReach, "30 px"},    {AreaPanel::ShoreLevels, "4"},   {AreaPanel::ShoreScale, "120%"},
        {AreaPanel::ShoreOpacity, "24%"},    {AreaPanel::ShoreLineSize, "3 px"},
        {AreaPanel::TextureAngle, "12.35"},
    };
    for (const auto& [number, text] : shown)
        EXPECT_EQ(Field(number)->GetValue(), wxString::FromUTF8(text)) << number;
    EXPECT_EQ(panel->GetShorelineType()->GetSelection(), SHORE_EDGE_SHADELINE);
    EXPECT_EQ(panel->GetShoreLineStyle()->GetSelection(), 2);
    EXPECT_EQ(panel->GetProgressiveFade()->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_EQ(panel->GetProgressiveDash()->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_EQ(panel->GetColourButton(AreaPanel::Shoreline)->GetColour(), wxColour(0x11, 0x22, 0x33, 0xFF));
    EXPECT_EQ(panel->GetSection(AreaPanel::Shoreline)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    // The record holds names and the sample holds positions, so the names are looked up: "Reeds"
    // is the third set and r2.png its third picture, which makes both numbers 2.
    EXPECT_EQ(panel->GetSketchSample()->GetTextureSet(), 2);
    EXPECT_EQ(panel->GetSketchSample()->GetTexture(), 2);

    // Nothing was stored or sent: the angle keeps its decimals.
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(panel->GetProperties().GetTexture().GetAngle(), 12.3456);
    EXPECT_FALSE(panel->SetProperties(record, &ids, false)) << "the same record again";

    // A sketch folder the library does not have shows no picture.
    shore.SetTextureFolder(wxS("Gone"));
    record.SetShoreEdge(shore);
    panel->SetProperties(record, &ids, false);
    EXPECT_EQ(panel->GetSketchSample()->GetTexture(), -1);
    EXPECT_TRUE(sent.empty());
}

TEST_F(LakePanelTest, TheShorelineStyleDecidesWhichOfItsControlsAreOn)
{
    // The first two members are the input, the five flags the expected result. lines stands for
    // the options box with its size, fade and dash controls; lineStyle is apart because
    // progressive dash switches off the style alone.
    struct Case {
        int type;
        bool dash;
        bool levels, sketch, scale, lines, lineStyle;
    };
    const Case cases[] = {
        {SHORE_EDGE_OUTLINE, false, true, false, false, true, true},
        {SHORE_EDGE_SHADE, false, true, false, false, false, false},
        {SHORE_EDGE_SHADELINE, false, true, false, false, true, true},
        {SHORE_EDGE_OUTLINE, true, true, false, false, true, false},
        {SHORE_EDGE_SKETCH, false, false, true, true, false, false},
        {SHORE_EDGE_STROKE, false, false, false, false, false, false},
        {7, false, true, false, false, false, false},  // a style from a newer file
    };
    // Each style as a record shows it, and as the user picks it in "Type"
    // (from a style that has every other state).
    for (bool picked : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " dash " << c.dash << " picked " << picked);
            // A style outside 0 to 4 has no entry to choose, so it can only arrive in a record.
            // That is why the row with type 7 is used in the first pass and skipped in the second.
            if (picked && (c.type < 0 || c.type > 4))
                continue;
            if (picked) {
                // Picking Outline after Sketch has to flip all five states: levels, lines and line
                // style come on, sketch and scale go off. Sketch itself starts from Stroke, since
                // choosing the style already shown would prove nothing.
                panel->SetProperties(ShoreRecord(c.type == SHORE_EDGE_SKETCH ? SHORE_EDGE_STROKE : SHORE_EDGE_SKETCH,
                                                 c.dash),
                                     nullptr, false);
                // The pick of the round before is still in the list; without this the count of one
                // below would fail from the second round on.
                sent.clear();
                Choose(panel->GetShorelineType(), c.type);
                ASSERT_EQ(sent.size(), 1u);
                EXPECT_EQ(sent[0].first, kEditChange);
                EXPECT_EQ(sent[0].second.GetShoreEdge().GetType(), c.type);
            } else {
                panel->SetProperties(ShoreRecord(c.type, c.dash), nullptr, false);
            }
            // These four stay on for every style in the table, the unknown one included.
            for (wxWindow* always : {static_cast<wxWindow*>(panel->GetShorelineType()),
                                     static_cast<wxWindow*>(panel->GetColourButton(AreaPanel::Shoreline)),
                                     static_cast<wxWindow*>(Field(AreaPanel::ShoreReach)),
                                     static_cast<wxWindow*>(Field(AreaPanel::ShoreOpacity))})
                EXPECT_TRUE(OnWithLabel(always, true)) << always->GetId();
            EXPECT_TRUE(OnWithLabel(Field(AreaPanel::ShoreLevels), c.levels));
            EXPECT_TRUE(OnWithLabel(panel->GetSketchSample(), c.sketch));
            EXPECT_TRUE(OnWithLabel(Field(AreaPanel::ShoreScale), c.scale));
            EXPECT_EQ(On(panel->GetLineOptionsBox()), c.lines);
            // The controls in the box are asked one by one, as a disabled box must leave none of
            // them usable and an enabled one must not leave any behind.
            for (wxWindow* inBox : {static_cast<wxWindow*>(Field(AreaPanel::ShoreLineSize)),
                                    static_cast<wxWindow*>(panel->GetProgressiveFade()),
                                    static_cast<wxWindow*>(panel->GetProgressiveDash())})
                EXPECT_EQ(On(inBox), c.lines) << inBox->GetId();
            EXPECT_TRUE(OnWithLabel(panel->GetShoreLineStyle(), c.lineStyle));
        }
    }
}

TEST_F(LakePanelTest, ProgressiveDashTurnsTheLineStyleOffAndBackOn)
{
    // ShoreRecord leaves the dash off unless told otherwise, so the line style begins enabled.
    panel->SetProperties(ShoreRecord(SHORE_EDGE_OUTLINE), nullptr, false);
    ASSERT_TRUE(On(panel->GetShoreLineStyle()));
    Tick(panel->GetProgressiveDash(), true);
    EXPECT_TRUE(OnWithLabel(panel->GetShoreLineStyle(), false));
    Tick(panel->GetProgressiveDash(), false);
    EXPECT_TRUE(OnWithLabel(panel->GetShoreLineStyle(), true));
    Tick(panel->GetProgressiveFade(), true);
    // Each tick is sent at once, without the timer: entry 0 has the dash on, entry 1 has it off
    // again, and entry 2 has the fade on.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[0].second.GetShoreEdge().GetProgDash());
    EXPECT_FALSE(sent[1].second.GetShoreEdge().GetProgDash());
    EXPECT_TRUE(sent[2].second.GetShoreEdge().GetLineFade());
    for (const auto& [change, record] : sent)
        EXPECT_EQ(change, kEditChange);
}

TEST_F(LakePanelTest, TheHeadersNeverAllGoOffAndAMixedOneTurnsItsPartOff)
{
    CLakeProperties onlyFill;
    // Sets which of the four sections a record shows and leaves its other values alone, so two
    // records made with it differ only in these flags.
    auto show = [&](CLakeProperties& r, bool outline, bool shoreline, bool texture, bool fill) {
        COutlineProp o = r.GetOutline();
        o.SetShow(outline);
        r.SetOutline(o);
        CShoreEdgeProp s = r.GetShoreEdge();
        s.SetShow(shoreline);
        r.SetShoreEdge(s);
        CTextureProp t = r.GetTexture();
        t.SetShow(texture);
        r.SetTexture(t);
        CSolidFillProp f = r.GetSolidFill();
        f.SetShow(fill);
        r.SetSolidFill(f);
    };
    show(onlyFill, false, false, false, true);
    panel->SetProperties(onlyFill, nullptr, false);
    // The fill is the only section shown, so the panel refuses to turn it off: the header goes
    // back to checked and the record keeps its flag, yet a change is still sent.
    ClickSection(AreaPanel::SolidFill, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(panel->GetSection(AreaPanel::SolidFill)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(panel->GetProperties().GetSolidFill().GetShow());
    EXPECT_TRUE(On(Field(AreaPanel::SolidFillOpacity)));
    ASSERT_EQ(sent.size(), 1u) << "still sent";
    EXPECT_EQ(sent[0].first, kEditChange);

    // The shoreline counts as well: with it on, the fill may go.
    ClickSection(AreaPanel::Shoreline, wxCollapsibleSleak::CHECK_CHECKED);
    ClickSection(AreaPanel::SolidFill, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_FALSE(panel->GetProperties().GetSolidFill().GetShow());
    EXPECT_FALSE(On(Field(AreaPanel::SolidFillOpacity)));
    EXPECT_TRUE(On(Field(AreaPanel::ShoreReach)));
    // The state the header already has sends nothing.
    ClickSection(AreaPanel::SolidFill, wxCollapsibleSleak::CHECK_UNCHECKED);
    // Three in all: the refused click on the fill, the shoreline turned on, and the fill turned
    // off. The repeated click adds none.
    EXPECT_EQ(sent.size(), 3u);

    // Two lakes, one with its shoreline shown: undetermined, its controls off;
    // collapsing the unchecked sections leaves it as it is.
    CLakeProperties a, b;
    // The records agree on outline, texture and fill, so after the merge the shoreline's flag is
    // the only one of the four that is mixed.
    show(a, true, true, false, true);
    show(b, true, false, false, true);
    CLakeProperties mixed = a;
    mixed.MergeWith(b);
    panel->SetProperties(mixed, nullptr, false);
    wxCollapsibleSleak* shoreline = panel->GetSection(AreaPanel::Shoreline);
    EXPECT_EQ(shoreline->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    for (wxWindow* child : shoreline->GetPane()->GetChildren())
        EXPECT_FALSE(child->IsEnabled()) << child->GetId();
    // All sections are opened first, so one found collapsed afterwards must have been collapsed by
    // the next call.
    for (AreaPanel::Section s : {AreaPanel::Outline, AreaPanel::Shoreline, AreaPanel::Texture, AreaPanel::SolidFill})
        panel->GetSection(s)->Collapse(false);
    // The texture is off in both lakes and folds up. The outline is checked and the shoreline
    // undetermined, and neither counts as unchecked.
    panel->CollapseUncheckedSections();
    EXPECT_FALSE(shoreline->IsCollapsed());
    EXPECT_TRUE(panel->GetSection(AreaPanel::Texture)->IsCollapsed());
    EXPECT_FALSE(panel->GetSection(AreaPanel::Outline)->IsCollapsed());

    // A click on it turns it off for all of them.
    sent.clear();
    // The outline and the fill are still shown, so the rule about the last section does not stop
    // this click. It gives all the lakes one value, which makes the flag valid again with the
    // value false.
    ClickSection(AreaPanel::Shoreline, wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.GetShoreEdge().IsValid(CShoreEdgeProp::kShow));
    EXPECT_FALSE(sent[0].second.GetShoreEdge().GetShow());
}

TEST_F(LakePanelTest, APickInEitherPickerIsStoredInItsOwnTexture)
{
    panel->SetProperties(ShoreRecord(SHORE_EDGE_SKETCH), nullptr, false);
    // The fourth picture of the third set.
    Pick(panel->GetSketchPicker(), 2, 3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kEditChange);
    const CShoreEdgeProp shore = sent[0].second.GetShoreEdge();
    EXPECT_EQ(shore.GetTextureFolder(), wxS("Reeds"));
    EXPECT_EQ(shore.GetTextureName(), wxS("r3.png"));
    EXPECT_TRUE(shore.IsValid(CShoreEdgeProp::kTextureName | CShoreEdgeProp::kTextureFolder));
    EXPECT_EQ(panel->GetSketchSample()->GetTextureSet(), 2);
    EXPECT_EQ(panel->GetSketchSample()->GetTexture(), 3);
    // The fill texture was never touched, so it must still match a new record's; a pick stored in
    // the wrong texture would show here.
    EXPECT_EQ(sent[0].second.GetTexture().GetFolder(), CLakeProperties().GetTexture().GetFolder())
        << "the fill texture stays";

    Pick(panel->GetTexturePicker(), 1, 0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second.GetTexture().GetFolder(), wxS("Marsh"));
    // The second change carries the whole record, so the sketch picture chosen before must still
    // be in it.
    EXPECT_EQ(sent[1].second.GetShoreEdge().GetTextureName(), wxS("r3.png"));
    EXPECT_EQ(panel->GetTextureSample()->GetTextureSet(), 1);

    // A click on the sketch sample opens its picker below it on the shore's
    // texture; the fill's picker stays hidden.
    wxCommandEvent click(wxEVT_BUTTON, panel->GetSketchSample()->GetId());
    panel->GetEventHandler()->ProcessEvent(click);
    CTexturePickerDlg* picker = panel->GetSketchPicker();
    EXPECT_TRUE(picker->IsShown());
    EXPECT_FALSE(panel->GetTexturePicker()->IsShown());
    // The picker opens on what the earlier pick stored, set 2 and picture 3, not on its first
    // picture.
    EXPECT_EQ(picker->GetShownSet(), 2);
    EXPECT_EQ(picker->GetTexture(), 3);
    picker->Hide();
    EXPECT_EQ(sent.size(), 2u) << "opening a picker sends nothing";
}

TEST_F(LakePanelTest, EditsGoWithKindZeroAndAPresetWithKindOne)
{
    CLakeProperties named = qlmtest::NamedRecord<CLakeProperties>(wxS("Mere"));
    panel->SetProperties(named, nullptr, false);
    wxColourPickerInvalidCtrl* button = panel->GetColourButton(AreaPanel::Shoreline);
    // In hexadecimal 10, 20 and 30 are 0A, 14 and 1E. The alpha 0x40 is replaced by FF on storing,
    // which gives 0xFF0A141E.
    const wxColour colour(10, 20, 30, 0x40);
    button->SetColour(colour);
    wxColourPickerEvent picked(button, button->GetId(), colour);
    button->GetEventHandler()->ProcessEvent(picked);
    CLineStyleCombo* style = panel->GetShoreLineStyle();
    style->SetSelection(3);
    wxCommandEvent chosen(wxEVT_COMBOBOX, style->GetId());
    chosen.SetInt(3);
    style->GetEventHandler()->ProcessEvent(chosen);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, kEditChange);
    EXPECT_EQ(sent[0].second.GetShoreEdge().GetColor(), 0xFF0A141Eu) << "stored opaque";
    EXPECT_EQ(sent[1].second.GetShoreEdge().GetOutline().GetStyle(), 3);

    // A preset for one lake: every value valid, the lake's own name kept.
    CLakeProperties preset = qlmtest::NamedRecord<CLakeProperties>(wxS("Preset"));
    CShoreEdgeProp shore = preset.GetShoreEdge();
    shore.SetLevel(9);
    preset.SetShoreEdge(shore);
    // A preset whose shore colour is not valid (merged with another).
    CLakeProperties otherColour = preset;
    // The exclusive or flips all the red, green and blue bits and keeps the alpha, so the result
    // differs from the first colour whatever that was, and the merge is bound to mark the colour
    // as not valid.
    shore.SetColor(shore.GetColor() ^ 0x00FFFFFFu);
    otherColour.SetShoreEdge(shore);
    preset.MergeWith(otherColour);
    // Makes sure the preset really has the gap; with a valid colour here the check after applying
    // it would prove nothing.
    ASSERT_FALSE(preset.GetShoreEdge().IsValid(CShoreEdgeProp::kColor));
    sent.clear();
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPresetChange);
    EXPECT_EQ(sent[0].second.GetShoreEdge().GetLevel(), 9);
    EXPECT_TRUE(sent[0].second.GetShoreEdge().IsValid(CShoreEdgeProp::kColor)) << "all valid for one lake";
    // The preset's own name, "Preset", must not replace the name of the lake it is applied to.
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Mere"));
    EXPECT_EQ(Field(AreaPanel::ShoreLevels)->GetValue(), wxS("9"));
}

TEST_F(LakePanelTest, ABurstOfTypingIsSentOnceAfterTheWait)
{
    panel->SetProperties(ShoreRecord(SHORE_EDGE_SHADELINE), nullptr, false);
    // Each SetValue acts like a keystroke. "1" and "15" are in range and each restart the wait,
    // while "150" is above 100 and neither changes the record nor restarts it.
    for (const char* typed : {"1", "15", "150"})
        Field(AreaPanel::ShoreOpacity)->SetValue(wxString::FromUTF8(typed));
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_EQ(wait->started, 500);
    EXPECT_EQ(wait->starts, 2) << "150 lies outside the range";
    EXPECT_TRUE(sent.empty());
    // The record takes a valid value at once; only the sending waits. So the panel already holds
    // 15 while nothing has been sent.
    EXPECT_EQ(panel->GetProperties().GetShoreEdge().GetOutline().GetOpacity(), 15);
    // Stands in for the end of the wait: two accepted values leave as one change with the later of
    // them.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kEditChange);
    EXPECT_EQ(sent[0].second.GetShoreEdge().GetOutline().GetOpacity(), 15);
}

TEST_F(LakePanelTest, LeavingAShorelineFieldBringsItIntoRangeWithTheMessage)
{
    panel->SetProperties(ShoreRecord(SHORE_EDGE_SHADELINE), nullptr, false);
    struct Case {
        AreaPanel::Number number;
        const char* typed;
        const char* bounds;
        const char* shown;
        // Reads the value from the record that was sent, not from the field, as some of these
        // values sit in the nested outline and a correct text alone would not show that they were
        // stored.
        std::function<int(const CShoreEdgeProp&)> stored;
        int value;
    };
    // The rows cover a number below the range, numbers above it, text with no number, and a number
    // with text behind it. "abc" ends at the lower bound 1, as 0 would, and "12abc" at 10, as its
    // leading 12 would.
    const Case cases[] = {
        {AreaPanel::ShoreLevels, "0", "1 and 10", "1", [](const CShoreEdgeProp& s) { return s.GetLevel(); }, 1},
        {AreaPanel::ShoreReach, "301", "1 px and 300 px", "300 px",
         [](const CShoreEdgeProp& s) { return s.GetSize(); }, 300},
        {AreaPanel::ShoreScale, "abc", "1% and 200%", "1%", [](const CShoreEdgeProp& s) { return s.GetScale(); }, 1},
        {AreaPanel::ShoreOpacity, "150", "1% and 100%", "100%",
         [](const CShoreEdgeProp& s) { return s.GetOutline().GetOpacity(); }, 100},
        {AreaPanel::ShoreLineSize, "12abc", "1 px and 10 px", "10 px",
         [](const CShoreEdgeProp& s) { return s.GetOutline().GetSize(); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sent.clear();
        Field(c.number)->SetValue(wxString::FromUTF8(c.typed));
        // Leaving the field does three things: it shows one message, writes the nearest bound into
        // the field, and sends the change without starting the wait.
        const std::vector<wxString> boxes = Leave(Field(c.number));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], wxS("A value between ") + wxString::FromUTF8(c.bounds) +
                                wxS(" is required. Replaced with closest value."));
        EXPECT_EQ(Field(c.number)->GetValue(), wxString::FromUTF8(c.shown));
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
        EXPECT_EQ(c.stored(sent[0].second.GetShoreEdge()), c.value);
        EXPECT_FALSE(wait->IsRunning());
    }
    // The value it holds: rewritten, no message, nothing sent.
    sent.clear();
    // The first row left Levels at 1, so typing 1 again is no change: there is nothing to correct
    // and nothing to send.
    Field(AreaPanel::ShoreLevels)->SetValue(wxS("1"));
    EXPECT_TRUE(Leave(Field(AreaPanel::ShoreLevels)).empty());
    EXPECT_EQ(Field(AreaPanel::ShoreLevels)->GetValue(), wxS("1"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(LakePanelTest, AValueTypedIntoAMixedFieldIsTakenEvenWhenTheMergeHoldsIt)
{
    CLakeProperties a = ShoreRecord(SHORE_EDGE_SHADELINE), b = ShoreRecord(SHORE_EDGE_SHADELINE);
    CShoreEdgeProp shore = b.GetShoreEdge();
    // Adding 7 to the other lake's size makes the two differ whatever the default is, so the merge
    // marks the size as not valid and the field is empty.
    shore.SetSize(a.GetShoreEdge().GetSize() + 7);
    b.SetShoreEdge(shore);
    CLakeProperties mixed = a;
    mixed.MergeWith(b);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(Field(AreaPanel::ShoreReach)->GetValue(), wxString());
    EXPECT_TRUE(Leave(Field(AreaPanel::ShoreReach)).empty());
    EXPECT_TRUE(sent.empty()) << "an empty mixed field stays as it is";

    // A merged record still holds some number for a value its lakes differ in. Typing just that
    // number must count as an edit, because it makes the size valid for all of them; comparing
    // only old and new numbers would lose it.
    const int held = panel->GetProperties().GetShoreEdge().GetSize();
    Field(AreaPanel::ShoreReach)->SetValue(wxString::Format(wxS("%d"), held));
    EXPECT_TRUE(wait->IsRunning());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.GetShoreEdge().IsValid(CShoreEdgeProp::kSize));
    EXPECT_EQ(sent[0].second.GetShoreEdge().GetSize(), held);
}

TEST_F(LakePanelTest, AChangeWaitingForTheTimerIsSentBeforeAnotherRecordComes)
{
    const std::vector<int> first{1}, second{2};
    panel->SetProperties(ShoreRecord(SHORE_EDGE_SHADELINE), &first, false);
    Field(AreaPanel::ShoreLevels)->SetValue(wxS("6"));
    ASSERT_TRUE(wait->IsRunning());
    std::vector<int32_t> idsSent;
    // This handler comes on top of the fixture's. The one bound last runs first, so it must call
    // Skip or the fixture would record nothing.
    frame->Bind(ItemPropertiesChangedEvent, [&](CItemPropertiesEvent& event) {
        idsSent = event.GetIds();
        event.Skip();
    });
    // The waiting change has to go out before the new record and ids are taken over. In the other
    // order the typed 6 would be lost or reach lake 2 instead of lake 1.
    panel->SetProperties(ShoreRecord(SHORE_EDGE_SKETCH), &second, false);
    ASSERT_EQ(sent.size(), 1u) << "the typed Levels reached the lakes it was typed for";
    EXPECT_EQ(sent[0].second.GetShoreEdge().GetLevel(), 6);
    EXPECT_EQ(idsSent, (std::vector<int32_t>{1}));
    // The wait must be over as well, or its end could send the change a second time, now against
    // the second record.
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_EQ(panel->GetProperties().GetShoreEdge().GetType(), SHORE_EDGE_SKETCH);

    // A preset likewise.
    sent.clear();
    Field(AreaPanel::ShoreReach)->SetValue(wxS("44"));
    panel->ApplyPreset(ShoreRecord(SHORE_EDGE_STROKE), false);
    // The typed 44 goes first as an edit, then the preset as its own change; the two are not
    // folded into one.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, kEditChange);
    EXPECT_EQ(sent[0].second.GetShoreEdge().GetSize(), 44);
    EXPECT_EQ(sent[1].first, kPresetChange);
}

TEST_F(LakePanelTest, TheAngleReadsALeadingNumberAndStoresNothingNotFinite)
{
    CLakeProperties record;
    CTextureProp texture = record.GetTexture();
    texture.SetShow(true);
    texture.SetAngle(45.0);
    record.SetTexture(texture);
    panel->SetProperties(record, nullptr, false);
    wxComboSlider* angle = Field(AreaPanel::TextureAngle);
    // The number is too large for a double and reads as infinity. It is not stored, so leaving the
    // field puts back the 45 the record still holds, now with two decimals and the degree sign,
    // and shows no message.
    angle->SetValue(wxS("1e999"));
    EXPECT_TRUE(Leave(angle).empty());
    EXPECT_EQ(angle->GetValue(), wxS("45.00") + kDegree);
    EXPECT_TRUE(sent.empty());
    angle->SetValue(wxS("x"));
    EXPECT_EQ(panel->GetProperties().GetTexture().GetAngle(), 0.0) << "no number reads as 0";
    // 400 is outside 0 to 360, so typing it stores nothing; the correction to 360 comes when the
    // field is left.
    angle->SetValue(wxS("400"));
    const std::vector<wxString> boxes = Leave(angle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], wxS("A value between 0") + kDegree + wxS(" and 360") + kDegree +
                            wxS(" is required. Replaced with closest value."));
    EXPECT_EQ(angle->GetValue(), wxS("360.00") + kDegree);
    ASSERT_FALSE(sent.empty());
    // Only the last change is compared, because the 0 stored just before may have been sent on its
    // own.
    EXPECT_EQ(sent.back().second.GetTexture().GetAngle(), 360.0);
}

// The panel inside the real properties pane: one lake, two lakes of
// different outline sizes, and a locked selection.
TEST(LakePanelInThePane, OneLakeTwoLakesAndALockedSelection)
{
    auto* frame = new CTestMainFrame;
    auto* pane = new CPropertiesWndWx;
    // The pane is given no art at all, so what is checked below must work without any pictures.
    pane->SetArtSources(nullptr, nullptr, nullptr);
    pane->SetIconSizes(0, 1);
    pane->Create(frame, 13199, wxDefaultPosition, wxSize(330, 900), wxTAB_TRAVERSAL);
    // The pane finds its panels by the item type's number; the cast also makes sure that the one
    // under Water is the lake panel.
    auto* lakes = dynamic_cast<CLakePropPanel*>(pane->GetPanel(int(ItemType::Water)));
    ASSERT_NE(lakes, nullptr);
    EXPECT_EQ(lakes->GetId(), 10999);

    CLakeProperties one = qlmtest::NamedRecord<CLakeProperties>(wxS("Mere"));
    COutlineProp outline = one.GetOutline();
    outline.SetSize(4);
    one.SetOutline(outline);
    CShoreEdgeProp shore = one.GetShoreEdge();
    shore.SetShow(true);
    shore.SetType(SHORE_EDGE_SHADELINE);
    shore.SetLevel(5);
    one.SetShoreEdge(shore);
    const std::vector<int> single{3};
    pane->SetItemProperties(one, false, &single, false);
    EXPECT_EQ(pane->GetShownPanel(), lakes);
    EXPECT_EQ(pane->GetPaneCaption(), wxS("Water Properties"));
    EXPECT_EQ(lakes->GetNameField()->GetValue(), wxS("Mere"));
    EXPECT_EQ(lakes->GetNumberField(AreaPanel::OutlineSize)->GetValue(), wxS("4 px"));
    EXPECT_EQ(lakes->GetNumberField(AreaPanel::ShoreLevels)->GetValue(), wxS("5"));
    EXPECT_EQ(lakes->GetSection(AreaPanel::Shoreline)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);

    // The second lake keeps its default outline size, which must not be 4, and differs in name
    // too.
    CLakeProperties two = qlmtest::NamedRecord<CLakeProperties>(wxS("Tarn"));
    CLakeProperties mixed = one;
    mixed.MergeWith(two);
    const std::vector<int> both{3, 4};
    pane->SetItemProperties(mixed, false, &both, false);
    EXPECT_EQ(lakes->GetNumberField(AreaPanel::OutlineSize)->GetValue(), wxString());
    // Both lakes have the same outline opacity, so this field stays filled while the size beside
    // it is blank. The expected text is built from the record, as the test sets no opacity of its
    // own.
    EXPECT_EQ(lakes->GetNumberField(AreaPanel::OutlineOpacity)->GetValue(),
              wxString::Format(wxS("%d%%"), one.GetOutline().GetOpacity()));
    EXPECT_FALSE(lakes->GetNameField()->IsEnabled());

    // The same single lake again, with the last argument now marking the selection as locked.
    // Saving a preset stays possible, while the name and the section controls go off.
    pane->SetItemProperties(one, false, &single, true);
    EXPECT_TRUE(lakes->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(lakes->GetNameField()->IsEnabled());
    // Walks down through all the children of a window. It is a std::function because the lambda
    // has to call itself by name, which a plain auto variable does not allow.
    std::function<void(wxWindow*)> allOff = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            if (child->IsTopLevel())
                continue;  // the pickers
            EXPECT_FALSE(child->IsEnabled()) << child->GetId();
            allOff(child);
        }
    };
    for (AreaPanel::Section s : {AreaPanel::Outline, AreaPanel::Shoreline, AreaPanel::Texture, AreaPanel::SolidFill}) {
        // The header's check box is tested apart from the pane: the walk below covers only what
        // lies inside the pane.
        EXPECT_FALSE(lakes->GetSection(s)->IsCheckBoxEnabled()) << s;
        allOff(lakes->GetSection(s)->GetPane());
    }
    EXPECT_EQ(lakes->GetNumberField(AreaPanel::ShoreLevels)->GetValue(), wxS("5")) << "the values stay shown";
    // There is no fixture here to clean up, so the test frees the frame itself. The pane and its
    // panels go with it, which makes lakes unusable from here on.
    delete frame;
}
