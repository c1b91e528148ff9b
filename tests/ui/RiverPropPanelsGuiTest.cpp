// The river, stream, pool and zone property panels: typed widths and their
// ranges on leaving, the widths of items whose branches differ, the river's
// line style and the outline and shorelines it leaves out, the stream's and
// the pool's edge with its own texture (and the pool's with its outline),
// the headers that never all go off, texture picks, presets, the lock, and a
// typed change still waiting when another record comes.
#include "ui/panels/PoolPropPanel.h"
#include "ui/panels/RiverPropPanel.h"
#include "ui/panels/ZonePropPanel.h"

#include "document/TestFiles.h"
#include "items/landmass/LandmassTestItems.h"
#include "render/PictureLibrary.h"
#include "support/ManualChangeTimer.h"
#include "support/TestMainFrame.h"
#include "support/TextureFolders.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/LineStyleCombo.h"
#include "ui/MainFrameEvents.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/TextureSet.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>


#include "support/PanelInput.h"

using qlmtest::CTestMainFrame;

namespace {

// The range tests compare message texts whole, so this tail must match the panel's wording to the
// last character. A test puts "A value between 1 px and 40 px" or the like before it.
const wxString kTail = wxS(" is required. Replaced with closest value.");

// A panel in a test main frame over the texture folders "Ponds" (one
// picture), "Marsh" (one) and "Reeds" (six, r0.png to r5.png).
template <class Panel>
class RiverPanelFixture : public ::testing::Test {
protected:
    using Record = std::decay_t<decltype(std::declval<Panel>().GetProperties())>;

    // The texture folders and pictures are ready before the panel is told of them, and the panel
    // is told of them before Create makes its controls. The frame listens before the panel exists,
    // so a record sent during creation would be caught too.
    void SetUp() override
    {
        // The order of the folders fixes the set numbers that picks use: Ponds is 0, Marsh 1 and
        // Reeds 2. Six pictures in Reeds let a pick name a picture number that differs from its
        // set number.
        qlmtest::AddTextureFolders(art, library, sets,
                                   {{"Ponds", {"p0.png"}},
                                    {"Marsh", {"m0.png"}},
                                    {"Reeds", {"r0.png", "r1.png", "r2.png", "r3.png", "r4.png", "r5.png"}}});
        frame = new CTestMainFrame;
        // The panel is the frame's child and its change events are caught here. Each record is
        // copied into sent, so a later edit in the panel can't alter what a test reads. A record
        // of another type than the fixture's is passed over.
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            if (const auto* record = dynamic_cast<const Record*>(event.GetRecord()))
                sent.push_back({event.GetInt(), *record, event.GetIds()});
            // Skip lets the event go on to whatever else handles it, so listening here doesn't
            // swallow it.
            event.Skip();
        });
        panel = new Panel;
        panel->SetTextureSources(&sets, &library);
        // The window id follows from the panel's type. The stream's id is the last branch, taken
        // for any type that isn't river, pool or zone, so a fixture for a further panel needs a
        // branch of its own.
        panel->Create(frame, std::is_same_v<Panel, CRiverPropPanel>  ? ID_RIVER_PANEL
                             : std::is_same_v<Panel, CPoolPropPanel> ? ID_POOL_PANEL
                             : std::is_same_v<Panel, CZonePropPanel> ? ID_ZONE_PANEL
                                                                     : ID_STREAM_PANEL);
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // panel owns the timer from then on, and wait is good just as long as the panel keeps it.
        auto timer = std::make_unique<qlmtest::CManualChangeTimer>();
        wait = timer.get();
        panel->SetChangeTimer(std::move(timer));
    }
    // Deleting the frame deletes its child windows, the panel among them, so the panel has no
    // delete of its own. The library and the sets are fixture members and outlive it.
    void TearDown() override { delete frame; }

    wxComboSlider* Field(AreaPanel::Number number) const { return panel->GetNumberField(number); }
    // The whole text is replaced at once. Typing 45 key by key therefore takes two calls, with "4"
    // and then "45".
    void Type(AreaPanel::Number number, const wxString& text) { Field(number)->SetValue(text); }
    std::vector<qlmtest::ShownMessage> Leave(AreaPanel::Number number)
    {
        // The result holds the message boxes shown while the field was left. It is empty when the
        // value was already in range.
        return qlmtest::LeaveField(Field(number));
    }
    void Click(AreaPanel::Section which, int state, int wasUndetermined = 0)
    {
        // state is what the box shows after the user's click and before the panel answers it.
        // wasUndetermined is 1 when the box stood undetermined, as it does for items that differ.
        qlmtest::ClickSectionBox(panel, panel->GetSection(which), state, wasUndetermined);
    }
    int State(AreaPanel::Section which) const { return panel->GetSection(which)->GetCheckState(); }
    // A pick is one int, the picture number times 65536 plus the set number: 3 * 65536 + 2 is
    // picture 3 of set 2, r3.png in Reeds. The dialog is never opened. The event goes straight to
    // the panel, and the picker set as its object tells the fill's texture from the edge's.
    void Pick(CTexturePickerDlg* picker, int packed)
    {
        wxCommandEvent picked(TexturePickedEvent, 0);
        picked.SetInt(packed);
        picked.SetEventObject(picker);
        panel->GetEventHandler()->ProcessEvent(picked);
    }
    // Numbers typed out of range, each field left: the message captioned
    // "Quillmere" names the bounds, the field shows the nearer one and the
    // record goes at once.
    using RangeCase = qlmtest::TRangeCase<AreaPanel::Number>;
    void ExpectBroughtIntoRange(std::initializer_list<RangeCase> cases)
    {
        // The helper knows nothing of this fixture, so it gets the field, the state of the timer,
        // the clearing and the count as functions. The list is cleared for each case, so the last
        // case's record is still in sent when this returns.
        qlmtest::ExpectEachBroughtIntoRange<AreaPanel::Number>(
            cases, [this](AreaPanel::Number n) { return Field(n); }, [this] { return wait->IsRunning(); },
            [this] { sent.clear(); }, [this] { return sent.size(); });
    }
    // The timer runs out.
    void RunOut()
    {
        // A failed ASSERT leaves this helper and not the test that called it, so OnTimer isn't run
        // for a wait that never started.
        ASSERT_TRUE(wait->IsRunning());
        // The panel's handler is called by hand, which makes the tests independent of real time.
        panel->OnTimer();
    }

    // One change event as the frame got it. change is the item type's number, 6 for a river and 18
    // for a stream, with 2^30 added when a preset was applied. ids are the items that were
    // selected when the edit was made.
    struct Sent {
        int change;
        Record record;
        std::vector<int32_t> ids;
    };
    qlmtest::TempFolder art;
    CPictureLibrary library;
    std::vector<std::unique_ptr<CTextureSet>> sets;
    // Neither pointer owns on its own account: TearDown deletes the frame, and the panel goes with
    // it.
    CTestMainFrame* frame = nullptr;
    Panel* panel = nullptr;
    // Borrowed from the panel. Tests read from it whether an edit is waiting and which delay it
    // was started with.
    qlmtest::CManualChangeTimer* wait = nullptr;
    std::vector<Sent> sent;
};

using RiverPanelTest = RiverPanelFixture<CRiverPropPanel>;
using StreamPanelTest = RiverPanelFixture<CStreamPropPanel>;
using PoolPanelTest = RiverPanelFixture<CPoolPropPanel>;
using ZonePanelTest = RiverPanelFixture<CZonePropPanel>;

// uniform false stands for a river whose branches have different widths. The two sizes are still
// in the record then, but the panel leaves its fields blank unless the record is the tool's.
CRiverProperties River(int size, int endSize, bool uniform = true)
{
    CRiverProperties r;
    r.SetSize(size);
    r.SetEndSize(endSize);
    r.SetUniformSize(uniform);
    return r;
}

CRiverProperties WithStyle(CRiverProperties r, int style, bool outline, bool shorelines)
{
    // The getters' results are copied here, so a changed part has to be set back into the record.
    // Without SetSolidFill and SetOutline the record would stay as it was.
    CSolidFillProp fill = r.GetSolidFill();
    fill.SetStyle(style);
    r.SetSolidFill(fill);
    COutlineProp line = r.GetOutline();
    line.SetShow(outline);
    r.SetOutline(line);
    r.SetShowShorelines(shorelines);
    return r;
}

// The same as River for streams, whose widths run from 20 to 800 px where a river's run from 1 to
// 40.
CStreamProperties Stream(int start, int end, bool uniform = true)
{
    CStreamProperties s;
    s.SetStartSize(start);
    s.SetEndSize(end);
    s.SetUniformSize(uniform);
    return s;
}

}  // namespace

// ---- rivers --------------------------------------------------------------------------------

TEST_F(RiverPanelTest, TypingTakesWidthsInRangeAndLeavingBringsThemIntoIt)
{
    // Creation by name works just for a class registered with the toolkit's run-time class
    // information under this exact name; otherwise the result is null.
    EXPECT_NE(wxCreateDynamicObject(wxS("CRiverPropPanel")), nullptr);
    EXPECT_EQ(panel->FindWindow(ID_RIVER_STYLE), panel->GetStyleCombo(AreaPanel::SolidFill));
    const std::vector<int> ids{3, 4};
    // The arguments are the record, the ids of the selected items or null, and whether they are
    // locked. An optional fourth argument marks the record as the tool's.
    panel->SetProperties(River(6, 6), &ids, false);

    // "45" typed: 4 is taken at the first digit, 45 is not.
    Type(AreaPanel::StartSize, wxS("4"));
    EXPECT_EQ(panel->GetProperties().GetSize(), 4);
    Type(AreaPanel::StartSize, wxS("45"));
    EXPECT_EQ(panel->GetProperties().GetSize(), 4);
    EXPECT_TRUE(sent.empty()) << "typed numbers wait";
    // The first accepted digit started the wait, with the panel's own delay. The refused "45"
    // leaves it running, so the edit is still unsent when the field is left.
    EXPECT_EQ(wait->started, CPropertyPanel::kChangeDelay);

    // Leaving judges the text in the field, 45, and not the 4 in the record. 45 is above 40, so it
    // becomes 40, with one message.
    const auto shown = Leave(AreaPanel::StartSize);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, wxS("Quillmere"));
    EXPECT_EQ(shown[0].text, wxS("A value between 1 px and 40 px") + kTail);
    EXPECT_EQ(panel->GetProperties().GetSize(), 40);
    EXPECT_EQ(Field(AreaPanel::StartSize)->GetValue(), wxS("40 px"));
    ASSERT_EQ(sent.size(), 1u) << "the waiting edit goes with the left field's";
    EXPECT_EQ(sent[0].change, 6);
    EXPECT_EQ(sent[0].record.GetSize(), 40);
    // The valid bit marks the width as one to set, so it must be on in the record that goes out.
    EXPECT_TRUE(sent[0].record.IsValid(CRiverProperties::kSize));
    EXPECT_EQ(sent[0].ids, (std::vector<int32_t>{3, 4}));
    EXPECT_FALSE(wait->IsRunning());

    // The other fields' ranges on leaving.
    struct Case {
        AreaPanel::Number number;
        const char* typed;
        const char* bounds;
        const char* stored;
    };
    // Numbers are typed without their unit and shown with it. One too low goes to the lower bound,
    // as -3 to 1%, and one too high to the upper, as 101 to 100%. Text that is no number, "abc",
    // also ends at the lower bound.
    const Case cases[] = {
        {AreaPanel::EndSize, "0", "1 px and 40 px", "1 px"},
        {AreaPanel::OutlineSize, "9", "1 px and 5 px", "5 px"},
        {AreaPanel::BankSize, "7", "1 px and 5 px", "5 px"},
        {AreaPanel::BankOpacity, "0", "1% and 100%", "1%"},
        {AreaPanel::TextureScale, "abc", "10% and 200%", "10%"},
        {AreaPanel::TextureOpacity, "101", "1% and 100%", "100%"},
        {AreaPanel::SolidFillOpacity, "-3", "1% and 100%", "1%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case, so the count of 1 below belongs to this field alone.
        sent.clear();
        Type(c.number, wxString::FromUTF8(c.typed));
        const auto boxes = Leave(c.number);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, wxS("A value between ") + wxString::FromUTF8(c.bounds) + kTail);
        EXPECT_EQ(Field(c.number)->GetValue(), wxString::FromUTF8(c.stored));
        EXPECT_EQ(sent.size(), 1u);
    }
    // The cases edit one record in turn, so all seven results stand in it together. This shows
    // that each field wrote to its own member, which the texts checked in the loop can't tell.
    const CRiverProperties& r = panel->GetProperties();
    EXPECT_EQ(r.GetEndSize(), 1);
    EXPECT_EQ(r.GetOutline().GetSize(), 5);
    EXPECT_EQ(r.GetShorelizeSize(), 5);
    EXPECT_EQ(r.GetShorelineOpacity(), 1);
    EXPECT_EQ(r.GetTexture().GetScale(), 10);
    EXPECT_EQ(r.GetTexture().GetOpacity(), 100);
    EXPECT_EQ(r.GetSolidFill().GetOpacity(), 1);
}

TEST_F(RiverPanelTest, WidthsOfBranchesThatDifferShowOnlyForTheTool)
{
    // The record holds 12 and 30, but they don't hold for every branch. The panel shows blanks and
    // clears both valid bits in its own copy, so that a later edit doesn't spread one branch's
    // width to the rest.
    panel->SetProperties(River(12, 30, false), nullptr, false);
    EXPECT_EQ(Field(AreaPanel::StartSize)->GetValue(), wxString());
    EXPECT_EQ(Field(AreaPanel::EndSize)->GetValue(), wxString());
    EXPECT_FALSE(panel->GetProperties().IsValid(CRiverProperties::kSize));
    EXPECT_FALSE(panel->GetProperties().IsValid(CRiverProperties::kEndSize));
    // Shown again: no change, no reload.
    EXPECT_FALSE(panel->SetProperties(River(12, 30, false), nullptr, false));

    // An edit of something else leaves the branches' widths alone.
    Click(AreaPanel::Texture, wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].record.IsValid(CRiverProperties::kSize | CRiverProperties::kEndSize));

    // A mixed width takes any number typed, the one the record holds too.
    Type(AreaPanel::StartSize, wxS("12"));
    EXPECT_TRUE(panel->GetProperties().IsValid(CRiverProperties::kSize));

    // The tool's record shows them; so does a river of one width.
    EXPECT_TRUE(panel->SetProperties(River(12, 30, false), nullptr, false, true));
    EXPECT_EQ(Field(AreaPanel::StartSize)->GetValue(), wxS("12 px"));
    EXPECT_EQ(Field(AreaPanel::EndSize)->GetValue(), wxS("30 px"));
    panel->SetProperties(River(8, 9), nullptr, false);
    EXPECT_EQ(Field(AreaPanel::EndSize)->GetValue(), wxS("9 px"));
}

TEST_F(RiverPanelTest, ABrokenLineStyleShowsNoOutlineOrShorelinesAndNeverRewritesTheRecord)
{
    // The record says that outline and shorelines are shown, while its line style 2 leaves no room
    // for them. The panel has to show both as off and still keep the record's own values.
    const CRiverProperties dotted = WithStyle(River(6, 6), 2, true, true);
    panel->SetProperties(dotted, nullptr, false);
    EXPECT_EQ(panel->GetStyleCombo(AreaPanel::SolidFill)->GetSelection(), 2);
    // A broken line has no separate end width, so End Size and its label go off together.
    EXPECT_FALSE(Field(AreaPanel::EndSize)->IsEnabled());
    EXPECT_FALSE(panel->GetEndSizeLabel()->IsEnabled());
    EXPECT_EQ(State(AreaPanel::Outline), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(State(AreaPanel::Shoreline), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_FALSE(Field(AreaPanel::OutlineSize)->IsEnabled());
    EXPECT_TRUE(panel->GetProperties().GetOutline().GetShow()) << "showing rewrites nothing";
    EXPECT_TRUE(panel->GetProperties().GetShowShorelines());

    // Ticking Outline or Shoreline is refused and sends nothing.
    Click(AreaPanel::Outline, wxCollapsibleSleak::CHECK_CHECKED);
    Click(AreaPanel::Shoreline, wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_EQ(State(AreaPanel::Outline), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(State(AreaPanel::Shoreline), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_TRUE(sent.empty());

    // A selection that differs in its style: the rule is not applied.
    CRiverProperties mixed = WithStyle(River(6, 6), 2, true, true);
    // Merging styles 2 and 0 leaves the style without a valid value, while outline and shorelines
    // agree and stay valid. The 2 still in the record must not be taken for a broken line, so End
    // Size stays on and Outline shows as checked.
    mixed.MergeWith(WithStyle(River(6, 6), 0, true, true));
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_TRUE(panel->GetStyleCombo(AreaPanel::SolidFill)->IsUndetermined());
    EXPECT_TRUE(Field(AreaPanel::EndSize)->IsEnabled());
    EXPECT_EQ(State(AreaPanel::Outline), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(sent.empty());
}

TEST_F(RiverPanelTest, ChoosingABrokenLineHidesOutlineAndShorelinesAndShowsTheFill)
{
    CRiverProperties solid = WithStyle(River(6, 6), 0, true, true);
    CSolidFillProp fill = solid.GetSolidFill();
    // The fill starts hidden so that the test can see the choice of a style switch it on.
    fill.SetShow(false);
    solid.SetSolidFill(fill);
    panel->SetProperties(solid, nullptr, false);
    EXPECT_TRUE(Field(AreaPanel::EndSize)->IsEnabled());

    CLineStyleCombo* style = panel->GetStyleCombo(AreaPanel::SolidFill);
    // Setting the selection from code sends no event in wxWidgets. The event is therefore built as
    // the toolkit would send it, with the entry as its int, and given to the combo, from where it
    // goes up to the panel.
    auto choose = [&](int entry) {
        style->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_COMBOBOX, style->GetId());
        chosen.SetInt(entry);
        chosen.SetEventObject(style);
        style->GetEventHandler()->ProcessEvent(chosen);
    };
    choose(1);
    ASSERT_EQ(sent.size(), 1u);
    // r refers into sent, and the next record added can move the vector's elements. It must not be
    // read after the next call of choose.
    const CRiverProperties& r = sent[0].record;
    EXPECT_EQ(sent[0].change, 6);
    EXPECT_EQ(r.GetSolidFill().GetStyle(), 1);
    EXPECT_FALSE(r.GetOutline().GetShow());
    // The value alone isn't enough: with the valid bit on, the hidden outline is set for each
    // selected item.
    EXPECT_TRUE(r.GetOutline().IsValid(COutlineProp::kShow));
    EXPECT_FALSE(r.GetShowShorelines());
    EXPECT_TRUE(r.GetSolidFill().GetShow());
    EXPECT_FALSE(Field(AreaPanel::EndSize)->IsEnabled());
    EXPECT_EQ(State(AreaPanel::Outline), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(State(AreaPanel::SolidFill), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(Field(AreaPanel::SolidFillOpacity)->IsEnabled());

    // Back to the solid line: End Size on, Outline stays off until ticked.
    choose(0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(Field(AreaPanel::EndSize)->IsEnabled());
    EXPECT_EQ(State(AreaPanel::Outline), wxCollapsibleSleak::CHECK_UNCHECKED);
    Click(AreaPanel::Outline, wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[2].record.GetOutline().GetShow());
}

TEST_F(RiverPanelTest, OneSectionStaysOnAndAMixedShorelineShowsUndetermined)
{
    // Outline, shorelines and texture are off, which leaves Solid Fill as the last section on.
    // Unchecking it would leave the river with nothing drawn.
    CRiverProperties r = WithStyle(River(6, 6), 0, false, false);
    CTextureProp texture = r.GetTexture();
    texture.SetShow(false);
    r.SetTexture(texture);
    CSolidFillProp fill = r.GetSolidFill();
    fill.SetShow(true);
    r.SetSolidFill(fill);
    panel->SetProperties(r, nullptr, false);

    // The panel checks the box again and keeps the fill shown. An event still goes out, so a
    // receiver must expect a record equal to the one before.
    Click(AreaPanel::SolidFill, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(State(AreaPanel::SolidFill), wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_EQ(sent.size(), 1u) << "the unchanged record is still sent";
    EXPECT_TRUE(sent[0].record.GetSolidFill().GetShow());

    // Shorelines the selection differs in: undetermined, controls off; a
    // click turns them off for all.
    CRiverProperties mixed = r;
    // The two records differ in the shorelines alone, so no other section turns undetermined.
    mixed.MergeWith(WithStyle(r, 0, false, true));
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(State(AreaPanel::Shoreline), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_FALSE(Field(AreaPanel::BankSize)->IsEnabled());
    EXPECT_FALSE(panel->GetColourButton(AreaPanel::Shoreline)->IsEnabled());
    // Both sections are opened first, as Collapse(false) expands. The next call can then show its
    // choice: the unchecked Outline closes, while the undetermined Shoreline stays open because
    // some of the rivers do have shorelines.
    for (AreaPanel::Section section : {AreaPanel::Outline, AreaPanel::Shoreline})
        panel->GetSection(section)->Collapse(false);
    panel->CollapseUncheckedSections();
    EXPECT_TRUE(panel->GetSection(AreaPanel::Shoreline)->IsExpanded());
    EXPECT_FALSE(panel->GetSection(AreaPanel::Outline)->IsExpanded());
    // The 1 says that the box was undetermined before. The click settles the value for the whole
    // selection, so the valid bit comes back on with shorelines hidden.
    Click(AreaPanel::Shoreline, wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].record.IsValid(CRiverProperties::kShowShorelines));
    EXPECT_FALSE(sent[1].record.GetShowShorelines());
}

TEST_F(RiverPanelTest, ColoursAPickPresetsAndTheLock)
{
    panel->SetProperties(River(6, 6), nullptr, false);
    wxColourPickerInvalidCtrl* shore = panel->GetColourButton(AreaPanel::Shoreline);
    // The alpha of 40 must not reach the record. 10, 20 and 30 are 0A, 14 and 1E in hex, and with
    // an opaque alpha in the top byte that gives 0xFF0A141E.
    shore->SetColour(wxColour(10, 20, 30, 40));
    wxColourPickerEvent picked(shore, shore->GetId(), wxColour(10, 20, 30, 40));
    shore->GetEventHandler()->ProcessEvent(picked);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetShorelineColor(), 0xFF0A141Eu) << "stored opaque";

    // The third set's fourth picture.
    Pick(panel->GetTexturePicker(), 3 * 65536 + 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].record.GetTexture().GetFolder(), wxS("Reeds"));
    EXPECT_EQ(sent[1].record.GetTexture().GetName(), wxS("r3.png"));
    // The sample follows the pick by position, counted from 0: set 2 is Reeds and picture 3 is
    // r3.png.
    EXPECT_EQ(panel->GetTextureSample()->GetTextureSet(), 2);
    EXPECT_EQ(panel->GetTextureSample()->GetTexture(), 3);

    // A preset over a selection of differing widths shows and sends them.
    panel->SetProperties(River(6, 6, false), nullptr, false);
    panel->ApplyPreset(River(14, 22), false);
    ASSERT_EQ(sent.size(), 3u);
    // This is 2^30 + 6: 1073741824 marks a preset and 6 is the river's number.
    EXPECT_EQ(sent[2].change, 1073741830);
    EXPECT_TRUE(sent[2].record.IsValid(CRiverProperties::kSize | CRiverProperties::kEndSize));
    EXPECT_EQ(Field(AreaPanel::StartSize)->GetValue(), wxS("14 px"));
    EXPECT_EQ(Field(AreaPanel::EndSize)->GetValue(), wxS("22 px"));

    // Locked: everything off but Save Preset; a preset changes nothing.
    panel->SetProperties(River(6, 6), nullptr, true);
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             panel->GetNameField(), panel->GetStyleCombo(AreaPanel::SolidFill), Field(AreaPanel::StartSize),
             Field(AreaPanel::EndSize), Field(AreaPanel::OutlineSize), Field(AreaPanel::BankOpacity),
             panel->GetColourButton(AreaPanel::Texture), Field(AreaPanel::SolidFillOpacity)})
        EXPECT_FALSE(control->IsEnabled()) << control->GetId();
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    panel->ApplyPreset(River(20, 20), false);
    EXPECT_EQ(sent.size(), 3u);
    // The record is the same as before and just the lock differs. That has to count as a change,
    // or the controls would stay off.
    panel->SetProperties(River(6, 6), nullptr, false);
    EXPECT_TRUE(panel->GetStyleCombo(AreaPanel::SolidFill)->IsEnabled());
    EXPECT_TRUE(Field(AreaPanel::EndSize)->IsEnabled());
}

TEST_F(RiverPanelTest, ATypedWidthStillWaitingGoesBeforeTheNextRecord)
{
    const std::vector<int> first{1};
    panel->SetProperties(River(6, 6), &first, false);
    // The field isn't left and the timer doesn't run out, so 25 is in the panel's record but not
    // yet sent.
    Type(AreaPanel::EndSize, wxS("25"));
    ASSERT_TRUE(wait->IsRunning());
    const std::vector<int> second{2};
    // The panel must send the waiting edit before it takes over the new record and ids. In the
    // other order the 25 would be lost or go to item 2.
    panel->SetProperties(River(9, 9), &second, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetEndSize(), 25);
    EXPECT_EQ(sent[0].ids, std::vector<int32_t>{1}) << "to the items it was typed for";
    EXPECT_EQ(Field(AreaPanel::EndSize)->GetValue(), wxS("9 px"));
    EXPECT_EQ(sent.size(), 1u) << "showing the next record sends nothing";
}

// ---- streams -------------------------------------------------------------------------------

TEST_F(StreamPanelTest, WidthsAndEdgeSizeKeepTheirRanges)
{
    EXPECT_NE(wxCreateDynamicObject(wxS("CStreamPropPanel")), nullptr);
    // The stream panel uses the Outline section for the edge, so its fields are reached under the
    // Outline names.
    EXPECT_EQ(panel->GetSection(AreaPanel::Outline)->GetLabel(), wxS("Edge"));
    panel->SetProperties(Stream(60, 30), nullptr, false);
    EXPECT_EQ(Field(AreaPanel::StartSize)->GetValue(), wxS("60 px"));
    EXPECT_EQ(Field(AreaPanel::EndSize)->GetValue(), wxS("30 px"));

    // 19 is under the lower bound of 20, so the record keeps 60. 20 is the bound itself and is
    // taken.
    Type(AreaPanel::StartSize, wxS("19"));
    EXPECT_EQ(panel->GetProperties().GetStartSize(), 60);
    Type(AreaPanel::StartSize, wxS("20"));
    EXPECT_EQ(panel->GetProperties().GetStartSize(), 20);
    // This time the wait runs out instead of the field being left, and the accepted 20 goes as one
    // record.
    RunOut();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].change, 18);
    // Leaving with the value it holds: rewritten, nothing sent.
    EXPECT_TRUE(Leave(AreaPanel::StartSize).empty());
    EXPECT_EQ(Field(AreaPanel::StartSize)->GetValue(), wxS("20 px"));
    EXPECT_EQ(sent.size(), 1u);

    // "250" in the edge Size: 25 taken, 250 not; leaving makes it 180.
    CStreamProperties shown = Stream(60, 30);
    COutlineProp edge = shown.GetOutline();
    edge.SetShow(true);
    shown.SetOutline(edge);
    panel->SetProperties(shown, nullptr, false);
    sent.clear();
    // "2" is below 5 and is refused, as "250" is above 180. The record keeps 25 in between, and
    // leaving goes by the text, so 250 becomes 180 and not 25.
    for (const char* text : {"2", "25", "250"})
        Type(AreaPanel::OutlineSize, wxString(text));
    EXPECT_EQ(panel->GetProperties().GetOutline().GetSize(), 25);
    const auto boxes = Leave(AreaPanel::OutlineSize);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, wxS("A value between 5 px and 180 px") + kTail);
    EXPECT_EQ(Field(AreaPanel::OutlineSize)->GetValue(), wxS("180 px"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetOutline().GetSize(), 180);

    struct Case {
        AreaPanel::Number number;
        const char* typed;
        const char* bounds;
    };
    // These cases check the messages, and the stored numbers follow below the loop: 900 becomes
    // 800 and the edge texture's scale of 5 becomes 10.
    const Case cases[] = {
        {AreaPanel::EndSize, "900", "20 px and 800 px"},
        {AreaPanel::EdgeTextureScale, "5", "10% and 200%"},
        {AreaPanel::SoftEdgeSpread, "", "10 px and 180 px"},
        {AreaPanel::OutlineOpacity, "0", "1% and 100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounds);
        Type(c.number, wxString::FromUTF8(c.typed));
        const auto shownBoxes = Leave(c.number);
        ASSERT_EQ(shownBoxes.size(), 1u);
        EXPECT_EQ(shownBoxes[0].text, wxS("A value between ") + wxString::FromUTF8(c.bounds) + kTail);
    }
    EXPECT_EQ(panel->GetProperties().GetEndSize(), 800);
    EXPECT_EQ(panel->GetProperties().GetOutline().GetTexture().GetScale(), 10);
    EXPECT_EQ(panel->GetProperties().GetSoftEdge().GetSize(), 10);

    // Branches that differ: no widths, bits cleared; the tool shows them.
    panel->SetProperties(Stream(60, 30, false), nullptr, false);
    EXPECT_EQ(Field(AreaPanel::StartSize)->GetValue(), wxString());
    EXPECT_FALSE(panel->GetProperties().IsValid(CStreamProperties::kStartSize | CStreamProperties::kEndSize));
    EXPECT_TRUE(panel->SetProperties(Stream(60, 30, false), nullptr, false, true));
    EXPECT_EQ(Field(AreaPanel::StartSize)->GetValue(), wxS("60 px"));
}

TEST_F(StreamPanelTest, TheEdgeTextureShowsItsControlsAndPicksGoToTheirOwnTexture)
{
    // The edge is on and its texture is off. The check box can then be used, but the texture's own
    // controls can't.
    CStreamProperties s = Stream(50, 50);
    COutlineProp edge = s.GetOutline();
    edge.SetShow(true);
    CTextureProp edgeTexture = edge.GetTexture();
    edgeTexture.SetShow(false);
    edge.SetTexture(edgeTexture);
    s.SetOutline(edge);
    panel->SetProperties(s, nullptr, false);
    wxCheckBox* show = panel->GetEdgeTextureShow();
    EXPECT_TRUE(show->IsEnabled());
    EXPECT_EQ(show->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_FALSE(panel->GetEdgeTextureSample()->IsEnabled());
    EXPECT_FALSE(Field(AreaPanel::EdgeTextureScale)->IsEnabled());

    // Setting the state from code sends no event, so the click is completed by hand with the new
    // state as the event's int.
    show->Set3StateValue(wxCHK_CHECKED);
    wxCommandEvent ticked(wxEVT_CHECKBOX, show->GetId());
    ticked.SetInt(wxCHK_CHECKED);
    ticked.SetEventObject(show);
    show->GetEventHandler()->ProcessEvent(ticked);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].record.GetOutline().GetTexture().GetShow());
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             panel->GetEdgeTextureSample(), panel->GetEdgeTextureColour(), Field(AreaPanel::EdgeTextureScale),
             panel->GetEdgeBlendMode()})
        EXPECT_TRUE(control->IsEnabled()) << control->GetId();

    // The edge texture's pick (folder 2, picture 5) and the fill texture's
    // go to their own textures.
    Pick(panel->GetEdgeTexturePicker(), 327682);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].record.GetOutline().GetTexture().GetFolder(), wxS("Reeds"));
    EXPECT_EQ(sent[1].record.GetOutline().GetTexture().GetName(), wxS("r5.png"));
    EXPECT_EQ(panel->GetEdgeTextureSample()->GetTexture(), 5);
    EXPECT_NE(sent[1].record.GetTexture().GetName(), wxS("r5.png"));
    // 1 is 0 * 65536 + 1, the first picture of set 1, Marsh. The edge must keep Reeds from the
    // pick before.
    Pick(panel->GetTexturePicker(), 1);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].record.GetTexture().GetFolder(), wxS("Marsh"));
    EXPECT_EQ(sent[2].record.GetOutline().GetTexture().GetFolder(), wxS("Reeds"));

    // A mixed edge: undetermined, the whole edge off.
    CStreamProperties mixed = s;
    CStreamProperties other = s;
    COutlineProp hidden = other.GetOutline();
    hidden.SetShow(false);
    other.SetOutline(hidden);
    mixed.MergeWith(other);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_EQ(State(AreaPanel::Outline), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_FALSE(show->IsEnabled());
    EXPECT_FALSE(Field(AreaPanel::OutlineSize)->IsEnabled());
    EXPECT_FALSE(panel->GetEdgeTextureSample()->IsEnabled());
}

TEST_F(StreamPanelTest, TheEdgeIsRefusedForAStyledFillAndOneOfThreeStaysOn)
{
    // Edge is on, Texture and Solid Fill are off and Soft Edge is on. This proves that a soft edge
    // doesn't count as something drawn: Edge is still the last of the three and can't be
    // unchecked.
    CStreamProperties s = Stream(50, 50);
    COutlineProp edge = s.GetOutline();
    edge.SetShow(true);
    s.SetOutline(edge);
    CTextureProp texture = s.GetTexture();
    texture.SetShow(false);
    s.SetTexture(texture);
    CSolidFillProp fill = s.GetSolidFill();
    fill.SetShow(false);
    s.SetSolidFill(fill);
    CSoftEdgeProp soft = s.GetSoftEdge();
    soft.SetShow(true);
    s.SetSoftEdge(soft);
    panel->SetProperties(s, nullptr, false);

    // Unchecking the last of Edge, Texture and Solid Fill: checked again,
    // reported once with the stream's number.
    Click(AreaPanel::Outline, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(State(AreaPanel::Outline), wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].change, 18);
    EXPECT_TRUE(sent[0].record.GetOutline().GetShow());

    // Soft Edge is free: off, and its Spread with it.
    Click(AreaPanel::SoftEdge, wxCollapsibleSleak::CHECK_UNCHECKED);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[1].record.GetSoftEdge().GetShow());
    EXPECT_FALSE(Field(AreaPanel::SoftEdgeSpread)->IsEnabled());

    // A fill with a dash style: a click on Edge puts the box back to what
    // the record holds and sends nothing.
    fill.SetStyle(1);
    fill.SetShow(true);
    s.SetSolidFill(fill);
    panel->SetProperties(s, nullptr, false);
    sent.clear();
    // A river with a broken line shows Outline unchecked, but a stream with a styled fill keeps
    // showing what the record holds. The refused click therefore ends with the box checked and the
    // Size still enabled.
    Click(AreaPanel::Outline, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(State(AreaPanel::Outline), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(Field(AreaPanel::OutlineSize)->IsEnabled());
    EXPECT_TRUE(panel->GetProperties().GetOutline().GetShow());
    EXPECT_TRUE(sent.empty());

    // A preset: all valid, int 2^30 + 18, sizes shown.
    panel->ApplyPreset(Stream(70, 90, false), false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].change, 1073741842);
    EXPECT_EQ(Field(AreaPanel::EndSize)->GetValue(), wxS("90 px"));
}


// ---- pools -------------------------------------------------------------------------------

namespace {

// A pool whose edge band (size 12, its texture shown, its outline not) and
// solid fill are drawn and whose texture is not.
CPoolProperties Pool(const wxString& name = wxS("Pond"))
{
    CPoolProperties p;
    CNameProp named;
    named.SetName(name);
    p.SetName(named);
    CWallBandProp edge = p.GetEdge();
    edge.SetShow(true);
    edge.SetSize(12);
    CTextureProp band = edge.GetTexture();
    band.SetShow(true);
    // The band's blend mode is 0 and the pool's own texture has 1 below. Different starting values
    // let a test see an edit that reaches the wrong texture.
    band.SetColorBlendMode(0);
    edge.SetTexture(band);
    // The band carries an outline of its own, nested inside the edge. It is copied, changed and
    // set back first into the edge and then, with the edge, into the pool.
    COutlineProp line = edge.GetOutline();
    line.SetShow(false);
    edge.SetOutline(line);
    p.SetEdge(edge);
    CTextureProp texture = p.GetTexture();
    texture.SetShow(false);
    texture.SetColorBlendMode(1);
    p.SetTexture(texture);
    CSolidFillProp fill = p.GetSolidFill();
    fill.SetShow(true);
    p.SetSolidFill(fill);
    return p;
}

void Tick(wxCheckBox* box, bool on)
{
    // The state is set before the event goes out, as with a real click, so a handler may read
    // either the box or the event.
    box->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    wxCommandEvent ticked(wxEVT_CHECKBOX, box->GetId());
    ticked.SetInt(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    ticked.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(ticked);
}

void PickColour(wxColourPickerInvalidCtrl* button, const wxColour& colour)
{
    // The colour is given both to the button and to the event, so the result doesn't depend on
    // which of them the handler reads.
    button->SetColour(colour);
    wxColourPickerEvent picked(button, button->GetId(), colour);
    button->GetEventHandler()->ProcessEvent(picked);
}

void Choose(wxChoice* choice, int entry)
{
    // A selection made in code sends no wxEVT_CHOICE, so the event is added by hand.
    choice->SetSelection(entry);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetInt(entry);
    chosen.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(chosen);
}

}  // namespace

// The Edge section is the band: its Size, its fill's colour and opacity,
// and the boxes of its texture and its outline, each edit reaching the
// band alone.
TEST_F(PoolPanelTest, TheEdgeEditsTheBandWithItsTextureAndOutline)
{
    EXPECT_NE(wxCreateDynamicObject(wxS("CPoolPropPanel")), nullptr);
    EXPECT_EQ(panel->GetSection(AreaPanel::Outline)->GetLabel(), wxS("Edge"));
    // A pool's edge has no line style to choose, and the getter says so with null. The zone panel
    // has one, so shared code must check before use.
    EXPECT_EQ(panel->GetOutlineStyle(), nullptr);
    for (AreaPanel::Section s : {AreaPanel::Outline, AreaPanel::Texture, AreaPanel::SolidFill, AreaPanel::SoftEdge})
        EXPECT_TRUE(panel->GetSection(s)->IsCheckBoxShown()) << s;
    EXPECT_EQ(panel->GetSection(AreaPanel::Shoreline), nullptr) << "the shore edge is not edited here";

    const CPoolProperties pool = Pool();
    panel->SetProperties(pool, nullptr, false);
    EXPECT_EQ(Field(AreaPanel::OutlineSize)->GetValue(), wxS("12 px"));
    // The expected text comes from the pool's own fill, so the test doesn't depend on the default
    // opacity.
    EXPECT_EQ(Field(AreaPanel::OutlineOpacity)->GetValue(),
              wxString::Format(wxS("%d%%"), pool.GetEdge().GetSolidFill().GetOpacity()));
    EXPECT_EQ(panel->GetEdgeTextureShow()->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_TRUE(panel->GetEdgeBlendMode()->IsEnabled());
    EXPECT_EQ(panel->GetEdgeOutlineShow()->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_FALSE(panel->GetEdgeOutlineColour()->IsEnabled());
    EXPECT_TRUE(sent.empty());

    Type(AreaPanel::OutlineSize, wxS("25"));
    RunOut();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].change, int(ItemType::Pool));
    EXPECT_EQ(sent[0].record.GetEdge().GetSize(), 25);
    // The new size must leave the band's fill as it was, so the whole fill is compared.
    EXPECT_TRUE(sent[0].record.GetEdge().GetSolidFill() == pool.GetEdge().GetSolidFill());

    // Each blend mode reaches its own texture.
    Choose(panel->GetEdgeBlendMode(), 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].record.GetEdge().GetTexture().GetColorBlendMode(), 2);
    EXPECT_EQ(sent[1].record.GetTexture().GetColorBlendMode(), 1);
    Choose(panel->GetBlendMode(), 0);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].record.GetTexture().GetColorBlendMode(), 0);
    EXPECT_EQ(sent[2].record.GetEdge().GetTexture().GetColorBlendMode(), 2);

    // The band's outline, and colours stored opaque.
    Tick(panel->GetEdgeOutlineShow(), true);
    // The tick takes effect at once, so the colour button can be used for the pick that follows.
    EXPECT_TRUE(panel->GetEdgeOutlineColour()->IsEnabled());
    PickColour(panel->GetEdgeOutlineColour(), wxColour(10, 20, 30, 40));
    PickColour(panel->GetColourButton(AreaPanel::Outline), wxColour(1, 2, 3));
    // The tick and the two picks sent one record each, taking the count from 3 to 6. The last
    // record holds the three edits together.
    ASSERT_EQ(sent.size(), 6u);
    const CWallBandProp edge = sent[5].record.GetEdge();
    EXPECT_TRUE(edge.GetOutline().GetShow());
    EXPECT_EQ(edge.GetOutline().GetColor(), 0xFF0A141Eu);
    EXPECT_EQ(edge.GetSolidFill().GetColor(), 0xFF010203u);
    EXPECT_EQ(sent[5].record.GetSolidFill().GetColor(), pool.GetSolidFill().GetColor()) << "not the pool's fill";

    // The band's texture picked: the third set's fourth picture.
    Pick(panel->GetEdgeTexturePicker(), 3 * 65536 + 2);
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[6].record.GetEdge().GetTexture().GetFolder(), wxS("Reeds"));
    EXPECT_EQ(sent[6].record.GetEdge().GetTexture().GetName(), wxS("r3.png"));
    EXPECT_EQ(panel->GetEdgeTextureSample()->GetTextureSet(), 2);
    EXPECT_EQ(panel->GetEdgeTextureSample()->GetTexture(), 3);
    EXPECT_TRUE(sent[6].record.GetTexture() == sent[5].record.GetTexture()) << "the pool's own texture as it was";
}

TEST_F(PoolPanelTest, NumbersKeepTheirRangesAndTheAngleItsTwoDecimals)
{
    CPoolProperties pool = Pool();
    CTextureProp texture = pool.GetTexture();
    // 12.3456 has more decimals than the field shows. If loading read the rounded text back, the
    // record would hold 12.35 and the comparison below would fail.
    texture.SetAngle(12.3456);
    pool.SetTexture(texture);
    panel->SetProperties(pool, nullptr, false);
    EXPECT_EQ(Field(AreaPanel::TextureAngle)->GetValue(), wxS("12.35"));
    EXPECT_EQ(panel->GetProperties().GetTexture().GetAngle(), 12.3456) << "shown rounded, not stored";
    EXPECT_TRUE(sent.empty());

    // The bytes C2 B0 are the degree sign in UTF-8, written as escapes so that the source file's
    // encoding doesn't matter. The message gives the angle's bounds without decimals, while the
    // field shows the corrected angle with two.
    ExpectBroughtIntoRange({
        {AreaPanel::OutlineSize, "500", "1 px and 180 px", "180 px"},
        {AreaPanel::OutlineOpacity, "0", "1% and 100%", "1%"},
        {AreaPanel::EdgeTextureScale, "5", "10% and 200%", "10%"},
        {AreaPanel::TextureAngle, "400", "0\xC2\xB0 and 360\xC2\xB0", "360.00\xC2\xB0"},
        {AreaPanel::SolidFillOpacity, "0", "1% and 100%", "1%"},
        {AreaPanel::SoftEdgeSpread, "500", "10 px and 180 px", "180 px"},
    });
    const CPoolProperties& out = panel->GetProperties();
    // Numbers typed into the Edge section must land in the band: its size, and the opacity of its
    // own fill.
    EXPECT_EQ(out.GetEdge().GetSize(), 180);
    EXPECT_EQ(out.GetEdge().GetSolidFill().GetOpacity(), 1);
    EXPECT_EQ(out.GetSoftEdge().GetSize(), 180);

    sent.clear();
    Type(AreaPanel::TextureAngle, wxS("45.5"));
    // The timer sends the angle and leaving then just rewrites the text as 45.50 with its sign.
    // 45.5 has an exact binary form, so comparing for equality is sound here.
    RunOut();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetTexture().GetAngle(), 45.5);
    EXPECT_TRUE(Leave(AreaPanel::TextureAngle).empty());
    EXPECT_EQ(Field(AreaPanel::TextureAngle)->GetValue(), wxString::FromUTF8("45.50\xC2\xB0"));
    EXPECT_EQ(sent.size(), 1u);
}

// Of Edge, Texture and Solid Fill one stays on; a mixed Edge is
// undetermined with its controls off, and a click on it hides every
// pool's edge.
TEST_F(PoolPanelTest, OneOfTheFillsStaysOnAndAMixedEdgeIsSetForAll)
{
    // Pool() leaves the texture hidden. With the fill hidden as well, Edge is the last of the
    // three still on.
    CPoolProperties edgeOnly = Pool();
    CSolidFillProp fill = edgeOnly.GetSolidFill();
    fill.SetShow(false);
    edgeOnly.SetSolidFill(fill);
    panel->SetProperties(edgeOnly, nullptr, false);
    Click(AreaPanel::Outline, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(State(AreaPanel::Outline), wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_EQ(sent.size(), 1u) << "still sent";
    EXPECT_TRUE(sent[0].record.GetEdge().GetShow());
    // The default of the soft edge isn't assumed: the test reads it and clicks for the opposite,
    // so either default passes.
    const bool soft = panel->GetProperties().GetSoftEdge().GetShow();
    Click(AreaPanel::SoftEdge, soft ? wxCollapsibleSleak::CHECK_UNCHECKED : wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_NE(panel->GetProperties().GetSoftEdge().GetShow(), soft) << "the soft edge is free";

    // Two pools, one with its edge hidden and a wider band.
    CPoolProperties a = Pool(wxS("A"));
    CPoolProperties b = Pool(wxS("B"));
    CWallBandProp hidden = b.GetEdge();
    hidden.SetShow(false);
    // The widths are 12 and 30, so the merge loses both the show flag and the size. The click
    // below must settle the first and leave the second open.
    hidden.SetSize(30);
    b.SetEdge(hidden);
    CPoolProperties mixed = a;
    mixed.MergeWith(b);
    const std::vector<int> both{4, 5};
    panel->SetProperties(mixed, &both, false);
    EXPECT_EQ(State(AreaPanel::Outline), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_FALSE(Field(AreaPanel::OutlineSize)->IsEnabled());
    EXPECT_FALSE(panel->GetEdgeTextureShow()->IsEnabled());
    // Two pools have two names, so the field is blank and off, and no edit here can give both the
    // same name.
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxString());
    sent.clear();
    Click(AreaPanel::Outline, wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 1u);
    // In the record sent, the edge's show bit is valid while its size and the name are not. The
    // pools are hidden together but keep their own widths and names.
    EXPECT_TRUE(sent[0].record.GetEdge().IsValid(CWallBandProp::kShow)) << "set for all of them";
    EXPECT_FALSE(sent[0].record.GetEdge().GetShow());
    EXPECT_FALSE(sent[0].record.GetEdge().IsValid(CWallBandProp::kSize));
    EXPECT_FALSE(sent[0].record.GetName().IsValid(CNameProp::kName));
    EXPECT_EQ(sent[0].ids, (std::vector<int32_t>{4, 5}));
}

// ---- zones -------------------------------------------------------------------------------

TEST_F(ZonePanelTest, TheRegionsSectionsWithTheZonesRangesAndOneSendForABurst)
{
    EXPECT_NE(wxCreateDynamicObject(wxS("CZonePropPanel")), nullptr);
    ASSERT_NE(panel->GetOutlineStyle(), nullptr);
    // A zone has five outline styles and no texture on its edge, the reverse of the pool panel,
    // where the style is null and the texture box exists.
    EXPECT_EQ(panel->GetOutlineStyle()->GetCount(), 5u);
    EXPECT_EQ(panel->GetEdgeTextureShow(), nullptr);
    panel->SetProperties(CZoneProperties(), nullptr, false);
    ExpectBroughtIntoRange({
        {AreaPanel::OutlineSize, "31", "1 px and 30 px", "30 px"},
        {AreaPanel::SoftEdgeSpread, "400", "10 px and 300 px", "300 px"},
    });
    // Two cases ran, yet one record is left, because the list is cleared for each case. It is the
    // one from the soft edge.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].change, int(ItemType::Zone));

    sent.clear();
    // Both 5 and 50 are in range and go into the record one after the other. They share one wait,
    // so a single record with the last value is sent.
    Type(AreaPanel::TextureOpacity, wxS("5"));
    Type(AreaPanel::TextureOpacity, wxS("50"));
    RunOut();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetTexture().GetOpacity(), 50);
}

TEST_F(ZonePanelTest, APresetOnOneZoneSetsEveryFieldButTheNameAndALockRefusesIt)
{
    CZoneProperties zone;
    CNameProp named;
    named.SetName(wxS("Fen"));
    zone.SetName(named);
    CZoneProperties other = zone;
    COutlineProp outline = other.GetOutline();
    // The differing style is there to clear a bit in the merged outline. It lets the test see that
    // a preset makes the field valid again.
    outline.SetStyle(3);
    other.SetOutline(outline);
    zone.MergeWith(other);
    zone.SetName(named);  // names never merge: the one zone's own
    const std::vector<int> one{7};
    panel->SetProperties(zone, &one, false);

    Pick(panel->GetTexturePicker(), 3 * 65536 + 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetTexture().GetName(), wxS("r3.png"));
    EXPECT_EQ(panel->GetTextureSample()->GetTextureSet(), 2);

    CZoneProperties preset;
    CNameProp presetName;
    presetName.SetName(wxS("Bog"));
    preset.SetName(presetName);
    CSolidFillProp fill = preset.GetSolidFill();
    fill.SetColor(0xFF304050);
    preset.SetSolidFill(fill);
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 2u);
    // The same sum as the literals in the river and stream tests, written out: 2^30 for a preset
    // plus the item type.
    EXPECT_EQ(sent[1].change, (1 << 30) + int(ItemType::Zone));
    const CZoneProperties& out = sent[1].record;
    // The preset brings the name Bog, but a preset describes looks. The zone keeps Fen, and the
    // name stays valid because one zone is selected.
    EXPECT_EQ(out.GetName().GetName(), wxS("Fen"));
    EXPECT_TRUE(out.GetName().IsValid(CNameProp::kName));
    // The style was invalid before the preset was applied. A full mask shows that the preset's
    // outline replaced the mixed one completely.
    EXPECT_EQ(out.GetOutline().GetValidMask(), CValueMask::kAllValid);
    EXPECT_EQ(out.GetTexture().GetValidMask(), CValueMask::kAllValid);
    EXPECT_EQ(out.GetSolidFill().GetColor(), 0xFF304050u);
    EXPECT_EQ(sent[1].ids, std::vector<int32_t>{7});

    panel->SetProperties(zone, &one, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             panel->GetNameField(), panel->GetOutlineStyle(), Field(AreaPanel::OutlineSize),
             panel->GetColourButton(AreaPanel::Texture), Field(AreaPanel::SoftEdgeSpread)})
        EXPECT_FALSE(control->IsEnabled()) << control->GetId();
    // Calling ApplyPreset directly passes by the disabled controls, so the panel itself has to
    // check the lock.
    panel->ApplyPreset(preset, false);
    EXPECT_EQ(sent.size(), 2u) << "refused while locked";
}

namespace {

// Each control stands under its id; its label, where it has a plain one,
// under the toolkit's static id.
void ExpectIds(wxWindow* panel, std::initializer_list<std::pair<wxWindow*, int>> controls)
{
    for (const auto& [control, id] : controls) {
        // The trace names the id in each failure, since the loop's lines are the same for every
        // control.
        SCOPED_TRACE(id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetId(), id);
        // FindWindow returns the first match below the panel. Getting this control back shows that
        // no window found earlier carries the same id.
        EXPECT_EQ(panel->FindWindow(id), control);
    }
}

}  // namespace

TEST_F(PoolPanelTest, TheControlsHaveThePoolsOwnIds)
{
    using A = AreaPanel;
    auto* p = panel;
    // 12922 is left out of the list because it is no control's id but that of the Blend Mode
    // labels, which stand twice and would fail the check for a single match.
    ExpectIds(p, {{p->GetPreview(), 12900},
                  {p->GetSavePresetButton(), 12901},
                  {p->GetNameField(), 12902},
                  {p->GetSection(A::Outline), 12904},
                  {p->GetColourButton(A::Outline), 12905},
                  {p->GetNumberField(A::OutlineSize), 12906},
                  {p->GetNumberField(A::OutlineOpacity), 12907},
                  {p->GetEdgeTextureShow(), 12908},
                  {p->GetEdgeTextureSample(), 12909},
                  {p->GetEdgeTextureColour(), 12910},
                  {p->GetNumberField(A::EdgeTextureScale), 12911},
                  {p->GetEdgeBlendMode(), 12913},
                  {p->GetEdgeOutlineShow(), 12914},
                  {p->GetEdgeOutlineColour(), 12915},
                  {p->GetSection(A::Texture), 12916},
                  {p->GetTextureSample(), 12917},
                  {p->GetColourButton(A::Texture), 12918},
                  {p->GetNumberField(A::TextureAngle), 12919},
                  {p->GetNumberField(A::TextureScale), 12920},
                  {p->GetNumberField(A::TextureOpacity), 12921},
                  {p->GetBlendMode(), 12923},
                  {p->GetSection(A::SolidFill), 12924},
                  {p->GetColourButton(A::SolidFill), 12925},
                  {p->GetNumberField(A::SolidFillOpacity), 12926},
                  {p->GetSection(A::SoftEdge), 12927},
                  {p->GetNumberField(A::SoftEdgeSpread), 12928}});
    // Both Blend Mode labels carry one id, the plain labels the static one.
    EXPECT_EQ(p->GetLabelOf(p->GetEdgeBlendMode())->GetId(), 12922);
    // The search starts at the parent of the texture's blend mode and not at the panel, where the
    // edge's label with the same id could be found first.
    auto* blendLabel = dynamic_cast<wxStaticText*>(p->GetBlendMode()->GetParent()->FindWindow(12922));
    ASSERT_NE(blendLabel, nullptr);
    EXPECT_EQ(blendLabel->GetLabel(), wxS("Blend Mode"));
    for (wxWindow* control : std::initializer_list<wxWindow*>{p->GetColourButton(A::Outline),
                                                              p->GetNumberField(A::TextureAngle),
                                                              p->GetEdgeTextureSample(),
                                                              p->GetNumberField(A::SoftEdgeSpread)})
        EXPECT_EQ(p->GetLabelOf(control)->GetId(), wxID_STATIC) << control->GetId();
    EXPECT_EQ(p->GetEdgeTextureShow()->GetParent()->GetId(), wxID_STATIC) << "the box";
}

TEST_F(ZonePanelTest, TheControlsHaveTheZonesOwnIds)
{
    using A = AreaPanel;
    auto* p = panel;
    // 16101 and 16114 are missing here because they belong to labels, which are checked by their
    // text below.
    ExpectIds(p, {{p->GetSavePresetButton(), 16100},
                  {p->GetNameField(), 16102},
                  {p->GetSection(A::Outline), 16103},
                  {p->GetColourButton(A::Outline), 16104},
                  {p->GetOutlineStyle(), 16105},
                  {p->GetNumberField(A::OutlineSize), 16106},
                  {p->GetNumberField(A::OutlineOpacity), 16107},
                  {p->GetSection(A::Texture), 16108},
                  {p->GetTextureSample(), 16109},
                  {p->GetColourButton(A::Texture), 16110},
                  {p->GetNumberField(A::TextureAngle), 16111},
                  {p->GetNumberField(A::TextureScale), 16112},
                  {p->GetNumberField(A::TextureOpacity), 16113},
                  {p->GetBlendMode(), 16115},
                  {p->GetSection(A::SolidFill), 16116},
                  {p->GetColourButton(A::SolidFill), 16117},
                  {p->GetNumberField(A::SolidFillOpacity), 16118},
                  {p->GetSection(A::SoftEdge), 16119},
                  {p->GetNumberField(A::SoftEdgeSpread), 16120}});
    // Unlike the pool's shared label id, these two are looked up from the panel itself.
    EXPECT_EQ(p->FindWindow(16101)->GetLabel(), wxS("Name"));
    EXPECT_EQ(p->FindWindow(16114)->GetLabel(), wxS("Blend Mode"));
    EXPECT_EQ(p->GetLabelOf(p->GetColourButton(A::Outline))->GetId(), wxID_STATIC);
    // The zone's preview has the toolkit's static id, which labels carry too, so it can't be found
    // by id and isn't in the list above.
    EXPECT_EQ(p->GetPreview()->GetId(), wxID_STATIC);
}
