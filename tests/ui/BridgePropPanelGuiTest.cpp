// The bridge property panel: what a record shows (and that showing it sends
// nothing and stores nothing), typed numbers with their ranges, a Width
// shown only for bridges of one width, the mixed values of a selection,
// the section headers and the rows their boxes switch, a texture picked in
// each box, presets, the lock, and the panel in the real properties pane.
#include "ui/panels/BridgePropPanel.h"

#include "document/TestFiles.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/filename.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "support/PanelFixture.h"
#include "support/PanelInput.h"
#include "support/PanelPresetSupport.h"

using B = CBridgePropPanel;
using R = CBridgeProperties;

namespace {

// The change code expected with each sent record. An ordinary edit sends the bare item type.
constexpr int kEditChange = int(ItemType::Bridge);
// A preset adds 1 << 30 to the item type, so one int tells both the kind of item and that a preset
// was applied. The two codes stay distinct only while item types lie below that bit.
constexpr int kPresetChange = (1 << 30) + int(ItemType::Bridge);
// Check states of a section header, used both for the state a click reports and for the state
// GetCheckState returns.
constexpr int kCheck = wxCollapsibleSleak::CHECK_CHECKED;
constexpr int kUncheck = wxCollapsibleSleak::CHECK_UNCHECKED;
constexpr int kUndetermined = wxCollapsibleSleak::CHECK_UNDETERMINED;

// A named bridge of one width with values of its own and every part on.
R Span(const wxString& name = wxS("Old Span"))
{
    // Starts from a default record, so whatever is not set below keeps its default. The tests rely
    // on the shade and the planks, railing and posts switches being on by default.
    R r;
    // Name and textures are records inside the record: each is taken into a local, changed and set
    // back. Without the setter call the change would stay in the local.
    CNameProp n = r.GetName();
    n.SetName(name);
    r.SetName(n);
    // Lets the Width field show the size. With the flag false the field stays empty even though
    // the record still holds 60.
    r.SetUniformSize(true);
    r.SetSize(60);
    r.SetColor(0xFF402010);
    r.SetPlanksWidth(12);
    r.SetPlanksAutoWidth(false);
    r.SetRailingWidth(5);
    r.SetPostsWidth(9);
    r.SetPostsShape(R::kPostCircle);
    CTextureProp deck = r.GetTexture();
    deck.SetShow(true);
    // Only the deck gets an angle. The railing texture keeps its default, which the first test
    // expects to read as 0.00 degrees.
    deck.SetAngle(45.5);
    deck.SetScale(120);
    deck.SetFolder(wxS("Stone"));
    deck.SetName(wxS("s1.png"));
    deck.SetColorBlendMode(2);
    r.SetTexture(deck);
    CTextureProp rail = r.GetRailingTexture();
    rail.SetShow(true);
    rail.SetScale(80);
    rail.SetFolder(wxS("Brick"));
    rail.SetName(wxS("b2.png"));
    r.SetRailingTexture(rail);
    return r;
}

// The merged record of two bridges: the first's, with each bit cleared
// that the second differs in.
R Merged(R first, const R& second)
{
    // The first record comes in by value, so the caller's own record is untouched. A value that
    // differs stays in the result with its bit cleared: posts of 9 and 14 give 9, marked as not
    // valid.
    first.MergeWith(second);
    return first;
}

// True when each row is in the asked state, so passing false means that all rows are disabled, not
// merely that some are. An empty list gives true for either state.
bool AllEnabled(const std::vector<wxWindow*>& rows, bool on)
{
    for (wxWindow* row : rows)
        if (row->IsEnabled() != on)
            return false;
    return true;
}

// Opens a fresh panel for each test. What the panel sends collects in sent as pairs of change code
// and record, and the tests end the typing pause themselves by calling OnTimer, so no real time
// has to pass.
class BridgePanelTest : public qlmtest::PanelFixture<CBridgePropPanel, CBridgeProperties> {
protected:
    void SetUp() override { Open(B::ID_BRIDGE_PANEL); }
    wxCollapsibleSleak* Section(B::Section s) const { return panel->GetSection(s); }
    wxCheckBox* Box(wxWindowID id) const { return panel->GetCheckBox(id); }
    // True while a typed change is stored but not yet sent.
    bool Waiting() const { return wait->IsRunning(); }
};

}  // namespace

// Shows one record, compares each control with it, then leaves each number field untouched. The
// order matters: sent has to be empty after showing and again after leaving, so a failure tells
// which of the two steps sent something.
TEST_F(BridgePanelTest, TheControlsStandUnderTheirIdsAndARecordShowsWithoutSendingOrStoring)
{
    EXPECT_EQ(panel->GetPreview()->GetId(), B::ID_PREVIEW);
    // The size is converted from device-independent pixels, so the check also holds on a scaled
    // display.
    EXPECT_EQ(panel->GetPreview()->GetClientSize(), panel->FromDIP(wxSize(100, 80)));
    EXPECT_EQ(panel->GetSavePresetButton()->GetId(), B::ID_SAVE_PRESET);
    EXPECT_EQ(panel->GetNameField()->GetId(), B::ID_NAME);
    // Walks the ids as one unbroken run. An id added between these two needs a control of its own
    // or this loop fails.
    for (int id = B::ID_WIDTH; id <= B::ID_POSTS_OUTLINE_COLOR; ++id)
        EXPECT_NE(Find(id), nullptr) << id;
    EXPECT_NE(panel->GetTexturePicker(B::Deck), panel->GetTexturePicker(B::RailingBox)) << "a picker each";
    // The count is asserted before the entries are read. Their order matters too, since other
    // tests choose Circle by its index 1.
    ASSERT_EQ(panel->GetPostsShape()->GetCount(), 2u);
    EXPECT_EQ(panel->GetPostsShape()->GetString(0), wxS("Square"));
    EXPECT_EQ(panel->GetPostsShape()->GetString(1), wxS("Circle"));

    // An angle with more decimals than the field writes.
    R r = Span();
    CTextureProp deck = r.GetTexture();
    deck.SetAngle(12.345);
    r.SetTexture(deck);
    // SetProperties returns true when it shows the record anew and false when the same record is
    // already shown.
    EXPECT_TRUE(panel->SetProperties(r, nullptr, false));
    const struct {
        int id;
        const char* value;
    } fields[] = {{B::ID_WIDTH, "60 px"},          {B::ID_TEXTURE_ANGLE, "12.35\u00B0"},
                  {B::ID_TEXTURE_SCALE, "120%"},   {B::ID_PLANKS_WIDTH, "12 px"},
                  {B::ID_RAILING_SIZE, "5 px"},    {B::ID_RAILING_TEXTURE_ANGLE, "0.00\u00B0"},
                  {B::ID_RAILING_TEXTURE_SCALE, "80%"}, {B::ID_POSTS_SIZE, "9 px"}};
    for (const auto& f : fields)
        EXPECT_EQ(Field(f.id)->GetValue(), wxString::FromUTF8(f.value)) << f.id;
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Old Span"));
    // The stored colour is alpha, red, green, blue from the top byte down: 0xFF402010 gives red
    // 0x40, green 0x20 and blue 0x10.
    EXPECT_EQ(panel->GetColourButton(B::ID_COLOR)->GetColour(), wxColour(0x40, 0x20, 0x10));
    EXPECT_EQ(panel->GetBlendMode(B::Deck)->GetStringSelection(), wxS("Alpha"));
    EXPECT_EQ(panel->GetPostsShape()->GetStringSelection(), wxS("Circle"));
    EXPECT_EQ(Box(B::ID_SHADE)->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_EQ(Box(B::ID_PLANKS_AUTO)->Get3StateValue(), wxCHK_UNCHECKED);
    for (int s = 0; s < B::kSections; ++s)
        EXPECT_EQ(Section(B::Section(s))->GetCheckState(), kCheck) << s;
    // The sample holds an index into the texture library, not a name, so the expected value is
    // looked up from folder and picture name.
    EXPECT_EQ(panel->GetTextureSample(B::Deck)->GetTexture(), library.FindIndex(wxS("s1.png"), wxS("Stone"), wxString()));
    EXPECT_EQ(panel->GetTextureSample(B::RailingBox)->GetTexture(),
              library.FindIndex(wxS("b2.png"), wxS("Brick"), wxString()));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(panel->SetProperties(r, nullptr, false)) << "the same record again";

    // Every field left as it was shown: nothing stored, nothing sent; the
    // rounded angle is not taken for the bridge's.
    for (const auto& f : fields)
        EXPECT_TRUE(Leave(f.id).empty()) << f.id;
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Waiting());
    EXPECT_DOUBLE_EQ(panel->GetProperties().GetTexture().GetAngle(), 12.345);
    // Equality of records does not take the valid bits into account, so this compares the values
    // only.
    EXPECT_TRUE(panel->GetProperties() == r);
}

// Covers the two ways a number gets out: one in range is stored while typing and sent when the
// pause ends, one out of range is corrected and sent on leaving the field.
TEST_F(BridgePanelTest, LeavingANumberFieldStoresItInItsRangeAndSendsAtOnce)
{
    panel->SetProperties(Span(), nullptr, false);
    Type(B::ID_WIDTH, wxS("25"));
    // Leave returns the text of the range message, empty when none appeared. Here leaving only
    // rewrites 25 as "25 px"; the change itself goes on waiting.
    EXPECT_TRUE(Leave(B::ID_WIDTH).empty());
    EXPECT_EQ(Field(B::ID_WIDTH)->GetValue(), wxS("25 px"));
    // Typing took it; it goes when the wait runs out, once.
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(Waiting());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kEditChange);
    EXPECT_EQ(sent[0].second.GetSize(), 25);

    // Numbers outside the range, and text without one.
    const struct {
        // Each row gives the typed text, the limits named in the message and the text shown
        // afterwards. Text without a number counts as below the range in Width: "abc" ends at the
        // lower limit, 10 px.
        int id;
        const char* typed;
        const char* bounds;
        const char* shown;
    } cases[] = {
        {B::ID_WIDTH, "250", "10 px and 200 px", "200 px"},
        {B::ID_WIDTH, "abc", "10 px and 200 px", "10 px"},
        {B::ID_TEXTURE_ANGLE, "-5", "0\u00B0 and 360\u00B0", "0.00\u00B0"},
        {B::ID_RAILING_TEXTURE_ANGLE, "400", "0\u00B0 and 360\u00B0", "360.00\u00B0"},
        {B::ID_TEXTURE_SCALE, "5", "10% and 200%", "10%"},
        {B::ID_PLANKS_WIDTH, "41", "4 px and 40 px", "40 px"},
        {B::ID_RAILING_SIZE, "1", "2 px and 30 px", "2 px"},
        {B::ID_POSTS_SIZE, "21", "4 px and 20 px", "20 px"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from the same record with an empty list. Otherwise a value stored by an
        // earlier case could make a later one no change at all, and the count of one would be
        // wrong.
        panel->SetProperties(Span(), nullptr, false);
        sent.clear();
        // The lambda lets the shared helper ask about the fixture's wait.
        qlmtest::ExpectRangeOnLeaving(Field(c.id), c.typed, c.bounds, c.shown, [this] { return Waiting(); });
        EXPECT_EQ(sent.size(), 1u) << "sent at once";
    }
    // The list is cleared at the start of each pass, so it still holds the last case: posts typed
    // as 21 and stored as 20. Reordering the table would break this check.
    EXPECT_EQ(sent[0].second.GetPostsWidth(), 20);
    panel->SetProperties(Span(), nullptr, false);
    sent.clear();
    Type(B::ID_WIDTH, wxS("250"));
    Leave(B::ID_WIDTH);
    // Checks the stored number, where the table compares the shown text. Using at makes an empty
    // list throw instead of reading past its end.
    EXPECT_EQ(sent.at(0).second.GetSize(), 200);
    Type(B::ID_TEXTURE_ANGLE, wxS("-5"));
    Leave(B::ID_TEXTURE_ANGLE);
    EXPECT_DOUBLE_EQ(sent.back().second.GetTexture().GetAngle(), 0.0);

    // Letters in an angle store 0 without a message.
    panel->SetProperties(Span(), nullptr, false);
    sent.clear();
    // Zero lies within 0 to 360 degrees, so no limit is broken and no message is due. In Width the
    // same kind of text falls below 10 and does bring one.
    Type(B::ID_TEXTURE_ANGLE, wxS("east"));
    EXPECT_TRUE(Leave(B::ID_TEXTURE_ANGLE).empty());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(sent[0].second.GetTexture().GetAngle(), 0.0);
    EXPECT_EQ(Field(B::ID_TEXTURE_ANGLE)->GetValue(), wxS("0.00\u00B0"));

    // The current value retyped: written in the format, nothing sent.
    sent.clear();
    // The record was last set from Span and only its angle has changed since, so 60 is the stored
    // width and typing it starts no wait.
    Type(B::ID_WIDTH, wxS("60"));
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(Leave(B::ID_WIDTH).empty());
    EXPECT_EQ(Field(B::ID_WIDTH)->GetValue(), wxS("60 px"));
    EXPECT_TRUE(sent.empty());
}

// Several keystrokes become one event, and an immediate change made during the pause takes the
// waiting one along.
TEST_F(BridgePanelTest, TypingIsSentOnceAfterThePauseWithTheLastNumberInRange)
{
    panel->SetProperties(Span(), nullptr, false);
    // The range is 2 to 30. "3" is stored, "30" replaces it, and "300" is left out, so 30 is what
    // waits to be sent.
    for (const char* typed : {"3", "30", "300"})
        Type(B::ID_RAILING_SIZE, wxString(typed));
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(Waiting());
    EXPECT_EQ(wait->started, 500);
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetRailingWidth(), 30) << "300 lies outside and is not taken";
    // A pending change goes out with the next immediate one, in one event.
    Type(B::ID_TEXTURE_ANGLE, wxS("12.346"));
    ASSERT_TRUE(Waiting());
    // A colour is sent at once, with the waiting angle in the same record. The wait has to stop
    // here, or the angle would be sent a second time when it ran out.
    PickColour(B::ID_POSTS_COLOR, wxColour(1, 2, 3));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(Waiting());
    // The record keeps the three typed decimals, although the field writes only two.
    EXPECT_DOUBLE_EQ(sent[1].second.GetTexture().GetAngle(), 12.346) << "as typed";
    EXPECT_EQ(sent[1].second.GetPostsColor(), 0xFF010203u);
}

// The valid bits decide what a sent record changes. These steps check that a value the bridges
// differ in is never sent unless the user has entered it.
TEST_F(BridgePanelTest, BridgesOfSeveralWidthsShowNoWidthAndSendNone)
{
    R r = Span();
    r.SetUniformSize(false);
    panel->SetProperties(r, nullptr, false);
    EXPECT_TRUE(Field(B::ID_WIDTH)->GetValue().empty());
    // The picked colour has alpha 40, but the stored one has alpha 255: 10, 20, 30 become 0x0A,
    // 0x14, 0x1E behind 0xFF.
    PickColour(B::ID_COLOR, wxColour(10, 20, 30, 40));
    ASSERT_EQ(sent.size(), 1u);
    // The record still holds 60. Were its size bit set, a mere colour change would give each
    // bridge that width.
    EXPECT_FALSE(sent[0].second.IsValid(R::kSize)) << "the widths stay as they are";
    EXPECT_EQ(sent[0].second.GetColor(), 0xFF0A141Eu) << "stored opaque";
    // The same record as the tool's defaults shows its width.
    EXPECT_TRUE(panel->SetProperties(r, nullptr, false, true));
    EXPECT_EQ(Field(B::ID_WIDTH)->GetValue(), wxS("60 px"));

    // An earlier selection's valid value never reaches a later one whose
    // record differs from it only in that value's bit.
    const R same = Merged(Span(), Span());
    panel->SetProperties(same, nullptr, false);
    EXPECT_EQ(Field(B::ID_POSTS_SIZE)->GetValue(), wxS("9 px"));
    R other = Span();
    other.SetPostsWidth(14);
    R both = Merged(Span(), other);
    ASSERT_FALSE(both.IsValid(R::kPostsWidth));
    // Both records hold posts of 9 and compare equal. SetProperties therefore has to look at the
    // valid bits as well, or the earlier "9 px" would stay on show for bridges of 9 and 14.
    ASSERT_TRUE(both == same) << "equal but for the mask";
    EXPECT_TRUE(panel->SetProperties(both, nullptr, false)) << "shown anew";
    EXPECT_TRUE(Field(B::ID_POSTS_SIZE)->GetValue().empty());
    sent.clear();
    // Any immediate edit would do here; it makes the panel send its record so that the posts' bit
    // can be looked at.
    PickColour(B::ID_RAILING_COLOR, *wxRED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].second.IsValid(R::kPostsWidth));

    // A mixed field: left empty it sends nothing; any number typed in range
    // is sent, even the one the merged record happens to hold.
    sent.clear();
    // An empty mixed field must not be read as a number, or passing through it would give both
    // bridges the same posts.
    EXPECT_TRUE(Leave(B::ID_POSTS_SIZE).empty());
    EXPECT_TRUE(sent.empty());
    // 9 equals the value kept from the first bridge, so comparing values alone would find no
    // change. The cleared bit is what makes this an edit, and typing sets it.
    Type(B::ID_POSTS_SIZE, wxS("9"));
    ASSERT_TRUE(Waiting());
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.IsValid(R::kPostsWidth));
    EXPECT_EQ(sent[0].second.GetPostsWidth(), 9);
}

// Merges two bridges that differ in several kinds of control, to see how each shows a mixed value:
// empty text, a third check state, no selection or no texture.
TEST_F(BridgePanelTest, ASelectionsMixedValuesShowAsNoValue)
{
    R second = Span(wxS("New Span"));
    second.SetShadowing(false);
    second.SetPlanksShow(false);
    second.SetPostsShape(R::kPostSquare);
    second.SetRailingColor(0xFF00FF00);
    CTextureProp deck = second.GetTexture();
    deck.SetColorBlendMode(0);
    deck.SetName(wxS("s2.png"));
    second.SetTexture(deck);
    CTextureProp rail = second.GetRailingTexture();
    rail.SetShow(false);
    second.SetRailingTexture(rail);
    const std::vector<int> ids{4, 7};
    panel->SetProperties(Merged(Span(), second), &ids, false);
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_TRUE(panel->GetNameField()->GetValue().empty());
    EXPECT_EQ(Box(B::ID_SHADE)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_EQ(Box(B::ID_RAILING_TEXTURE_SHOW)->Get3StateValue(), wxCHK_UNDETERMINED);
    // A mixed Show box counts as not on, so the rows under it are disabled just as for an unticked
    // one.
    EXPECT_TRUE(AllEnabled(panel->GetBoxRows(B::RailingBox), false));
    EXPECT_EQ(panel->GetPostsShape()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel->GetBlendMode(B::Deck)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel->GetTextureSample(B::Deck)->GetTexture(), -1);
    EXPECT_EQ(Section(B::Planks)->GetCheckState(), kUndetermined);
    // Auto is off in both bridges, so these rows are disabled because the Planks switch itself is
    // mixed.
    EXPECT_TRUE(AllEnabled(panel->GetPlanksWidthRows(), false));
    EXPECT_FALSE(Find(B::ID_PLANKS_COLOR)->IsEnabled());
    EXPECT_EQ(Field(B::ID_WIDTH)->GetValue(), wxS("60 px")) << "both 60 wide";
    EXPECT_TRUE(sent.empty());

    // Choosing a value the selection differs in sends it for all of them.
    Choose(B::ID_POSTS_SHAPE, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.IsValid(R::kPostsShape));
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{4, 7}));
    EXPECT_FALSE(sent[0].second.IsValid(R::kRailingColor)) << "what is not edited stays mixed";
}

// First checks the four headers on a mixed selection, then follows the enabled rows of one bridge
// as sections and boxes are switched. The later steps build on the states left by the earlier
// ones.
TEST_F(BridgePanelTest, TheHeadersSwitchTheirPartsForEveryBridgeAndTheBoxesTheirRows)
{
    // Each header the selection differs in: a click turns it off and sends
    // the switch, bit and all, so that it reaches every bridge.
    R bare = Span();
    bare.SetPlanksShow(false);
    bare.SetRailingShow(false);
    bare.SetPostsShow(false);
    CTextureProp deck = bare.GetTexture();
    deck.SetShow(false);
    bare.SetTexture(deck);
    // Each of the four switches keeps the value on from the first bridge but has its bit cleared,
    // so all the headers start undetermined.
    const R mixed = Merged(Span(), bare);
    // Each row pairs a reader for the switch with one for its valid bit. The deck's switch lies in
    // the texture's own record and mask, the other three in the bridge's.
    const struct {
        B::Section section;
        bool (*show)(const R&);
        bool (*valid)(const R&);
    } headers[] = {
        {B::Texture, [](const R& r) { return r.GetTexture().GetShow(); },
         [](const R& r) { return r.GetTexture().IsValid(CTextureProp::kShow); }},
        {B::Planks, [](const R& r) { return r.GetPlanksShow(); }, [](const R& r) { return r.IsValid(R::kPlanksShow); }},
        {B::Railing, [](const R& r) { return r.GetRailingShow(); },
         [](const R& r) { return r.IsValid(R::kRailingShow); }},
        {B::Posts, [](const R& r) { return r.GetPostsShow(); }, [](const R& r) { return r.IsValid(R::kPostsShow); }},
    };
    for (const auto& h : headers) {
        SCOPED_TRACE(int(h.section));
        // The click of the previous pass has changed the panel's record, so the mixed one is shown
        // again for each header.
        panel->SetProperties(mixed, nullptr, false);
        sent.clear();
        ASSERT_EQ(Section(h.section)->GetCheckState(), kUndetermined);
        qlmtest::ClickSectionBox(panel, Section(h.section), kUncheck, 1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_FALSE(h.show(sent[0].second));
        EXPECT_TRUE(h.valid(sent[0].second));
    }
    // A click that agrees with the switch the selection shares sends nothing.
    panel->SetProperties(Span(), nullptr, false);
    sent.clear();
    // The posts are already on and the click reports checked, so there is nothing to change.
    qlmtest::ClickSectionBox(panel, Section(B::Posts), kCheck);
    EXPECT_TRUE(sent.empty());

    // Auto takes the planks' Width off while Planks is on.
    EXPECT_TRUE(AllEnabled(panel->GetPlanksWidthRows(), true));
    // The width rows need Planks on and Auto off. Ticking Auto disables them; switching Planks off
    // and on again brings back the Auto box but not the rows, until Auto is unticked.
    Tick(B::ID_PLANKS_AUTO, true);
    EXPECT_TRUE(AllEnabled(panel->GetPlanksWidthRows(), false));
    EXPECT_TRUE(sent.back().second.GetPlanksAutoWidth());
    qlmtest::ClickSectionBox(panel, Section(B::Planks), kUncheck);
    EXPECT_FALSE(Box(B::ID_PLANKS_AUTO)->IsEnabled());
    qlmtest::ClickSectionBox(panel, Section(B::Planks), kCheck);
    EXPECT_TRUE(Box(B::ID_PLANKS_AUTO)->IsEnabled());
    EXPECT_TRUE(AllEnabled(panel->GetPlanksWidthRows(), false)) << "Auto still ticked";
    Tick(B::ID_PLANKS_AUTO, false);
    EXPECT_TRUE(AllEnabled(panel->GetPlanksWidthRows(), true));

    // The railing texture's Show and the posts' outline Show switch their
    // rows; a section turned off takes them all off.
    Tick(B::ID_RAILING_TEXTURE_SHOW, false);
    EXPECT_TRUE(AllEnabled(panel->GetBoxRows(B::RailingBox), false));
    EXPECT_FALSE(sent.back().second.GetRailingTexture().GetShow());
    // Switched on again so that the rows are enabled before the Railing section goes off below.
    // Only then does finding them disabled prove that the section did it.
    Tick(B::ID_RAILING_TEXTURE_SHOW, true);
    EXPECT_TRUE(AllEnabled(panel->GetBoxRows(B::RailingBox), true));
    Tick(B::ID_POSTS_OUTLINE_SHOW, false);
    EXPECT_TRUE(AllEnabled(panel->GetOutlineRows(), false));
    EXPECT_FALSE(sent.back().second.GetPostsShowOutline());
    // For the same reason the outline is turned on again before the Posts section is switched off.
    Tick(B::ID_POSTS_OUTLINE_SHOW, true);
    qlmtest::ClickSectionBox(panel, Section(B::Railing), kUncheck);
    EXPECT_FALSE(sent.back().second.GetRailingShow());
    EXPECT_FALSE(Box(B::ID_RAILING_TEXTURE_SHOW)->IsEnabled());
    EXPECT_TRUE(AllEnabled(panel->GetBoxRows(B::RailingBox), false));
    qlmtest::ClickSectionBox(panel, Section(B::Posts), kUncheck);
    EXPECT_TRUE(AllEnabled(panel->GetOutlineRows(), false));
    EXPECT_FALSE(panel->GetPostsShape()->IsEnabled());
    // Both sections are expanded first. Of the two only Posts is unchecked by now, so it alone
    // should collapse.
    for (B::Section each : {B::Texture, B::Posts})
        Section(each)->Collapse(false);
    panel->CollapseUncheckedSections();
    EXPECT_TRUE(Section(B::Posts)->IsCollapsed());
    EXPECT_FALSE(Section(B::Texture)->IsCollapsed());
}

// Picks in one box, then in the other, and checks in both sent records that the other texture has
// kept its picture.
TEST_F(BridgePanelTest, EachPickerChangesOnlyItsOwnTexture)
{
    CTextureProp deckBefore = Span().GetTexture();
    deckBefore.SetShow(false);
    R r = Span();
    r.SetTexture(deckBefore);
    panel->SetProperties(r, nullptr, false);
    // Folder 1, picture 2. The library's GetPictureName takes the picture before the folder, hence
    // 2, 1 below.
    Pick(panel->GetTexturePicker(B::Deck), 1, 2);
    ASSERT_EQ(sent.size(), 1u);
    const CTextureProp deck = sent[0].second.GetTexture();
    EXPECT_EQ(deck.GetFolder(), library.GetFolderName(1, 0));
    EXPECT_EQ(deck.GetName(), library.GetPictureName(2, 1, 0));
    EXPECT_FALSE(deck.GetShow()) << "a pick leaves the texture off";
    EXPECT_EQ(sent[0].second.GetRailingTexture().GetName(), wxS("b2.png"));
    Pick(panel->GetTexturePicker(B::RailingBox), 0, 0);
    EXPECT_EQ(sent.back().second.GetRailingTexture().GetName(), library.GetPictureName(0, 0, 0));
    // The second event still carries the first pick: the panel goes on editing one record instead
    // of starting from the one it was given.
    EXPECT_EQ(sent.back().second.GetTexture().GetName(), library.GetPictureName(2, 1, 0));
    EXPECT_EQ(panel->GetTextureSample(B::RailingBox)->GetTexture(), 0);
}

// Applies the same preset to one bridge and then to two. The second argument of ApplyPreset is
// true for several bridges.
TEST_F(BridgePanelTest, APresetTakesEveryValueForOneBridgeAndKeepsTheNamesOfSeveral)
{
    R shown = Span();
    shown.SetUniformSize(false);
    // The shown bridge and the preset both have the uniform flag off, so a width appearing
    // afterwards comes from applying the preset, not from the flag.
    panel->SetProperties(shown, nullptr, false);
    R preset = Span(wxS("Preset Span"));
    preset.SetSize(120);
    preset.SetPostsShape(R::kPostSquare);
    preset.SetUniformSize(false);
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPresetChange);
    const R& single = sent[0].second;
    // The low 16 bits of the mask have to be set, so no value of the preset is held back as mixed.
    EXPECT_EQ(single.GetValidMask() & 0xFFFF, 0xFFFFu) << "every value";
    EXPECT_TRUE(single.GetTexture().IsValid(CTextureProp::kScale));
    EXPECT_EQ(single.GetName().GetName(), wxS("Old Span")) << "a preset never renames";
    EXPECT_EQ(single.GetSize(), 120);
    EXPECT_EQ(Field(B::ID_WIDTH)->GetValue(), wxS("120 px")) << "a preset's width is shown";

    sent.clear();
    // The names A and B differ, so the merged record's name bit is clear. It has to stay clear, or
    // both bridges would be given one name.
    R two = Merged(Span(wxS("A")), Span(wxS("B")));
    two.SetUniformSize(true);
    panel->SetProperties(two, nullptr, false);
    panel->ApplyPreset(preset, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kPresetChange);
    EXPECT_FALSE(sent[0].second.GetName().IsValid(CNameProp::kName)) << "the bridges keep their names";
    EXPECT_EQ(sent[0].second.GetPostsShape(), R::kPostSquare);
}

// Auto is on and the outline off in this record, so after unlocking some rows must stay disabled.
// Unlocking that simply enabled everything would fail here.
TEST_F(BridgePanelTest, ALockedSelectionLeavesOnlyThePreviewAndSavePresetAndUnlockingRestoresTheRecordsStates)
{
    R r = Span();
    r.SetPlanksAutoWidth(true);
    r.SetPostsShowOutline(false);
    panel->SetProperties(r, nullptr, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_TRUE(panel->GetPreview()->IsEnabled());
    for (int id : {int(B::ID_NAME), int(B::ID_WIDTH), int(B::ID_COLOR), int(B::ID_SHADE), int(B::ID_TEXTURE_ANGLE),
                   int(B::ID_PLANKS_AUTO), int(B::ID_RAILING_TEXTURE_SHOW), int(B::ID_POSTS_SHAPE)})
        EXPECT_FALSE(Find(id)->IsEnabled()) << id;
    for (int s = 0; s < B::kSections; ++s)
        EXPECT_FALSE(Section(B::Section(s))->IsCheckBoxEnabled()) << s;
    panel->ApplyPreset(Span(), false);
    EXPECT_TRUE(sent.empty()) << "no preset while locked";

    // Only the lock differs from the call before, so the states have to be worked out again even
    // though the record is the same.
    panel->SetProperties(r, nullptr, false);
    EXPECT_TRUE(Field(B::ID_WIDTH)->IsEnabled());
    EXPECT_TRUE(Section(B::Posts)->IsCheckBoxEnabled());
    EXPECT_TRUE(Box(B::ID_PLANKS_AUTO)->IsEnabled());
    EXPECT_TRUE(AllEnabled(panel->GetPlanksWidthRows(), false)) << "Auto is on";
    EXPECT_TRUE(AllEnabled(panel->GetOutlineRows(), false)) << "no outline";
    EXPECT_TRUE(sent.empty());
}

// Runs the panel inside the properties pane, which finds it by item type and passes on the record,
// the ids and the lock.
TEST(BridgePanelInThePane, OneBridgeTwoBridgesOfMixedValuesALockAndSavePreset)
{
    qlmtest::DataRootScope root;
    // The preset is saved into this folder further down.
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new qlmtest::CTestMainFrame;
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // The cast gives null if the pane keeps another kind of panel for bridges, and the assertion
    // then ends the test before the pointer is used.
    auto* panel = dynamic_cast<CBridgePropPanel*>(pane->GetPanel(int(ItemType::Bridge)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), B::ID_BRIDGE_PANEL);

    const std::vector<int> one{3};
    pane->SetItemProperties(Span(), false, &one, false);
    EXPECT_EQ(pane->GetShownPanel(), panel);
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Old Span"));
    EXPECT_EQ(panel->GetNumberField(B::ID_WIDTH)->GetValue(), wxS("60 px"));

    // Two bridges of different widths and shades.
    R second = Span(wxS("New Span"));
    second.SetSize(80);
    second.SetShadowing(false);
    R two = Merged(Span(), second);
    // Marks the widths as differing, as they do here with 60 and 80; Width has to be empty for
    // such a record.
    two.SetUniformSize(false);
    const std::vector<int> both{3, 4};
    pane->SetItemProperties(two, false, &both, false);
    EXPECT_TRUE(panel->GetNumberField(B::ID_WIDTH)->GetValue().empty());
    EXPECT_EQ(panel->GetCheckBox(B::ID_SHADE)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{3, 4}));

    // Locked: the controls off but the preview and Save Preset, which saves.
    pane->SetItemProperties(two, false, &both, true);
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    EXPECT_FALSE(panel->GetNumberField(B::ID_POSTS_SIZE)->IsEnabled());
    EXPECT_FALSE(panel->GetSection(B::Railing)->IsCheckBoxEnabled());
    // Saving only reads the record and changes no bridge, so it works under the lock. The preset's
    // name becomes the file name, inside the theme's folder.
    qlmtest::SavePresetAs(panel, wxS("Mine"), wxS("Low Span"));
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Low Span.qltbr")));
    // The frame goes while root still stands, so the temporary data folder outlives the window
    // that uses it.
    delete frame;
}
