// The property panels of lines and links: what a record shows (and that
// showing it sends nothing), typed numbers with their wait, what leaving a
// field does in each panel (the line only brings a number into range, the
// link also stores a new one), mixed values of a selection, the caps and the
// marker's shape, the link's file row and a chosen file, presets (the line's)
// and the lock; and both panels inside the real properties pane.
#include "ui/panels/LinePropPanel.h"
#include "ui/panels/LinkPropPanel.h"

#include "document/TestFiles.h"
#include "items/landmass/LandmassTestItems.h"
#include "render/DataFolders.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/LineStyleCombo.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ThemeColors.h"

#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "support/PanelFixture.h"
#include "support/PanelPresetSupport.h"

namespace {

using qlmtest::RangeBox;

// The leading space joins this to the bounds, as in "10% and 100%" followed by " is required".
const wxString kTail = wxS(" is required. Replaced with closest value.");
// The item types of the two records. They come first in each sent pair and also pick the panel out
// of the properties pane.
constexpr int kLine = 22;
constexpr int kLink = 34;

// Leaving a field with a number outside its range: one message under
// "Invalid Value" with the error icon naming the bounds, the nearer one
// shown and sent at once.
struct RangeCase {
    wxWindowID id;
    const char* typed;
    // The bounds as the message words them, units included, while shown is the text the field
    // holds after it was left.
    const char* bounds;
    const char* shown;
};

// The base class depends on the template parameters, so its members are found only through this->.
template <class Panel, class Record>
class LinePanels : public qlmtest::PanelFixture<Panel, Record> {
protected:
    // No wait may be running from earlier typing when this is called, or the first check fails.
    // The records stay in sent afterwards, so a caller can look at sent[0]. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void ExpectBroughtIntoRange(const RangeCase& c, int itemType)
    {
        SCOPED_TRACE(c.typed);
        this->sent.clear();
        this->Type(c.id, wxString::FromUTF8(c.typed));
        EXPECT_FALSE(this->wait->IsRunning()) << "nothing in range was typed";
        const std::vector<RangeBox> boxes = this->Leave(c.id);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, wxS("Invalid Value"));
        EXPECT_TRUE(boxes[0].style & wxICON_ERROR);
        EXPECT_TRUE(boxes[0].style & wxOK);
        EXPECT_EQ(boxes[0].text, wxS("A value between ") + wxString::FromUTF8(c.bounds) + kTail);
        EXPECT_EQ(this->Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        ASSERT_EQ(this->sent.size(), 1u) << "sent at once";
        EXPECT_EQ(this->sent[0].first, itemType);
    }
};

class LinePanel : public LinePanels<CLinePropPanel, CLineProperties> {
protected:
    void SetUp() override { Open(ID_LINE_PANEL); }
    // An entry chosen in the style list, as the user does it.
    void ChooseStyle(int entry)
    {
        CLineStyleCombo* combo = panel->GetStyleCombo();
        combo->SetSelection(entry);
        // Setting the selection from code raises no event, so the event a user's choice would
        // raise is built here and given to the combo's handlers.
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetInt(entry);
        chosen.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(chosen);
    }
};

class LinkPanel : public LinePanels<CLinkPropPanel, CLinkProperties> {
protected:
    void SetUp() override { Open(ID_LINK_PANEL); }
    // A file chosen with the file button, as its dialog hands it on.
    void ChooseFile(const wxString& path)
    {
        wxFilePickerCtrl* picker = panel->GetFilePicker();
        picker->SetPath(path);
        // The path goes both into the picker and into the event, so a handler finds the same file
        // whichever of the two it reads.
        wxFileDirPickerEvent chosen(wxEVT_FILEPICKER_CHANGED, picker, picker->GetId(), path);
        picker->GetEventHandler()->ProcessEvent(chosen);
    }
    bool FileRowShown() const
    {
        // The label, the name and the button must appear and vanish together. The label's state is
        // the answer, and a control that disagrees with it is reported as a failure here.
        const bool shown = panel->GetFileLabel()->IsShown();
        EXPECT_EQ(panel->GetFileNameText()->IsShown(), shown);
        EXPECT_EQ(panel->GetFilePicker()->IsShown(), shown);
        return shown;
    }
};

CLineProperties Line(const char* name, int startCap, int size)
{
    // What is not set here keeps its default, and the tests count on that: opacity 100%, cap size
    // 1, the first line style and an arrow as end cap.
    CLineProperties line = qlmtest::NamedRecord<CLineProperties>(wxString::FromUTF8(name));
    line.SetStartCap(startCap);
    line.SetSize(size);
    return line;
}

CLinkProperties Link(const char* path)
{
    CLinkProperties link;
    link.SetFile(wxString::FromUTF8(path));
    return link;
}

}  // namespace

// ---- lines -----------------------------------------------------------------------------

TEST_F(LinePanel, ALineShowsItsRecordUnderItsIdsAndSendsNothing)
{
    // The result is null unless the class is registered with wxWidgets under exactly this name.
    EXPECT_NE(wxCreateDynamicObject(wxS("CLinePropPanel")), nullptr);
    // The ids are written as plain numbers on purpose: a constant whose value changed would still
    // match itself, but not these.
    EXPECT_EQ(Find(11400), panel->GetPreview());
    EXPECT_EQ(Find(11401), panel->GetSavePresetButton());
    EXPECT_EQ(Find(11402), panel->GetNameField());
    EXPECT_EQ(Find(11403), panel->GetColourButton());
    EXPECT_EQ(Find(11404), panel->GetStyleCombo());
    EXPECT_EQ(Find(11408), panel->GetStartCapChoice());
    EXPECT_EQ(Find(11409), panel->GetEndCapChoice());
    EXPECT_EQ(panel->GetSavePresetButton()->GetToolTipText(), wxS("Save Preset"));
    // The order is part of the contract, because the cap's number is used directly as the index of
    // the entry. Start cap 3 below must select entry 3, Circle.
    const wxString caps[] = {wxS("Arrow"), wxS("Classic Arrow"), wxS("Open Arrow"), wxS("Circle"), wxS("Square"),
                             wxS("None")};
    for (wxChoice* choice : {panel->GetStartCapChoice(), panel->GetEndCapChoice()}) {
        ASSERT_EQ(choice->GetCount(), 6u);
        for (unsigned i = 0; i < 6; ++i)
            EXPECT_EQ(choice->GetString(i), caps[i]);
    }
    EXPECT_EQ(panel->GetStyleCombo()->GetCount(), 5u);

    const std::vector<int> one{7};
    // Start cap 3 and size 6 differ from the defaults, so the checks show that the record was read
    // and not merely that the panel opened.
    EXPECT_TRUE(panel->SetProperties(Line("Trail", 3, 6), &one, false));
    EXPECT_EQ(Field(ID_LINE_SIZE)->GetValue(), wxS("6 px"));
    EXPECT_EQ(Field(ID_LINE_OPACITY)->GetValue(), wxS("100%"));
    EXPECT_EQ(Field(ID_LINE_CAP_SIZE)->GetValue(), wxS("1"));
    EXPECT_EQ(panel->GetStyleCombo()->GetSelection(), 0);
    EXPECT_FALSE(panel->GetStyleCombo()->IsUndetermined());
    EXPECT_EQ(panel->GetStartCapChoice()->GetSelection(), 3);
    EXPECT_EQ(panel->GetEndCapChoice()->GetSelection(), 0);
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Trail"));
    EXPECT_TRUE(panel->GetNameField()->IsEnabled());
    EXPECT_FALSE(panel->SetProperties(Line("Trail", 3, 6), &one, false)) << "the same record";
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(wait->IsRunning());
}

// Typing waits; leaving a field only brings a number outside the range in
// (typing took those inside it), and tidies the text but for the cap size.
TEST_F(LinePanel, TypedNumbersWaitAndLeavingBringsThemIntoRange)
{
    panel->SetProperties(CLineProperties(), nullptr, false);
    for (const char* typed : {"1", "12", "120"})
        Type(ID_LINE_OPACITY, wxString(typed));
    // The field reads 120 by now, but the record keeps the last number that was in range. Text and
    // record may differ until the field is left.
    EXPECT_EQ(panel->GetProperties().GetOpacity(), 12) << "1 and 120 are out of range";
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_EQ(wait->started, 500);
    EXPECT_TRUE(sent.empty());
    // The wait runs out with 120 still in the field: the 12 is sent, and no message appears
    // because the field has not been left.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kLine);
    EXPECT_EQ(sent[0].second.GetOpacity(), 12);
    sent.clear();
    // Now the 120 is checked. It is above 100, so 100 is shown, stored and sent in a record of its
    // own.
    std::vector<RangeBox> boxes = Leave(ID_LINE_OPACITY);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, wxS("A value between 10% and 100%") + kTail);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetOpacity(), 100);
    EXPECT_EQ(Field(ID_LINE_OPACITY)->GetValue(), wxS("100%"));

    // 2 is taken, 25 is not; leaving before the wait ran out sends one
    // record, with 20.
    sent.clear();
    Type(ID_LINE_SIZE, wxS("2"));
    Type(ID_LINE_SIZE, wxS("25"));
    EXPECT_EQ(panel->GetProperties().GetSize(), 2);
    EXPECT_TRUE(wait->IsRunning());
    boxes = Leave(ID_LINE_SIZE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, wxS("A value between 1 px and 20 px") + kTail);
    // Leaving has to stop the wait as well. Otherwise it would run out later and send a second
    // record for the same edit.
    EXPECT_FALSE(wait->IsRunning()) << "the 2 goes with the 20";
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetSize(), 20);
    EXPECT_EQ(Field(ID_LINE_SIZE)->GetValue(), wxS("20 px"));

    // An empty field and nan hold no usable number and go to the lower bound. So does inf: it ends
    // at 10%, not at 100% as a very large number would.
    for (const RangeCase& c : {RangeCase{ID_LINE_CAP_SIZE, "0", "1 and 3", "1"},
                               RangeCase{ID_LINE_CAP_SIZE, "9", "1 and 3", "3"},
                               RangeCase{ID_LINE_SIZE, "", "1 px and 20 px", "1 px"},
                               RangeCase{ID_LINE_OPACITY, "inf", "10% and 100%", "10%"},
                               RangeCase{ID_LINE_OPACITY, "nan", "10% and 100%", "10%"}})
        ExpectBroughtIntoRange(c, kLine);

    // Letters after the number: the cap size keeps them, the size takes
    // its unit.
    sent.clear();
    // The number is read from the start of the text, so 2abc counts as 2 and starts the wait.
    // Leaving with a number in range sends nothing and lets the wait go on, which is why both
    // fields end up in one record.
    Type(ID_LINE_CAP_SIZE, wxS("2abc"));
    EXPECT_EQ(panel->GetProperties().GetCapSize(), 2);
    EXPECT_TRUE(Leave(ID_LINE_CAP_SIZE).empty());
    EXPECT_EQ(Field(ID_LINE_CAP_SIZE)->GetValue(), wxS("2abc"));
    Type(ID_LINE_SIZE, wxS("2abc"));
    EXPECT_TRUE(Leave(ID_LINE_SIZE).empty());
    EXPECT_EQ(Field(ID_LINE_SIZE)->GetValue(), wxS("2 px"));
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u) << "one record for both";
    EXPECT_EQ(sent[0].second.GetCapSize(), 2);
    EXPECT_EQ(sent[0].second.GetSize(), 2);

    // A number in range that typing did not take stays untaken on leaving.
    sent.clear();
    // ChangeValue sets the text without a text event, so the panel does not hear of the 7. The
    // record keeps its 2, and the field is not even given its unit.
    Field(ID_LINE_SIZE)->ChangeValue(wxS("7"));
    EXPECT_TRUE(Leave(ID_LINE_SIZE).empty());
    EXPECT_EQ(panel->GetProperties().GetSize(), 2);
    EXPECT_EQ(Field(ID_LINE_SIZE)->GetValue(), wxS("7"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(LinePanel, AMixedSelectionShowsBlanksAndAChosenCapSendsOnlyItsBit)
{
    // This gives the button a colour that neither line has. Seeing it again after the merge proves
    // that a mixed colour leaves the button alone.
    PickColour(ID_LINE_COLOR, wxColour(9, 8, 7));
    sent.clear();
    // The two lines differ in name, start cap, size and colour. End cap, style and opacity are
    // equal and must stay shown.
    CLineProperties mixed = Line("A", LINE_CAP_ARROW, 4);
    CLineProperties other = Line("B", LINE_CAP_SQUARE, 9);
    other.SetColor(0xFF00FF00);
    mixed.MergeWith(other);
    const std::vector<int> both{1, 2};
    panel->SetProperties(mixed, &both, false);
    EXPECT_EQ(panel->GetStartCapChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel->GetEndCapChoice()->GetSelection(), LINE_CAP_ARROW);
    EXPECT_EQ(Field(ID_LINE_SIZE)->GetValue(), wxString());
    EXPECT_EQ(Field(ID_LINE_OPACITY)->GetValue(), wxS("100%"));
    EXPECT_EQ(panel->GetColourButton()->GetColour(), wxColour(9, 8, 7)) << "left as it was";
    // Two items cannot share one name edit, so the field is blank and off.
    EXPECT_FALSE(panel->GetNameField()->IsEnabled());
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxString());
    EXPECT_TRUE(Leave(ID_LINE_SIZE).empty()) << "an untouched mixed field stays mixed";

    Choose(ID_LINE_END_CAP, LINE_CAP_NONE);
    ASSERT_EQ(sent.size(), 1u) << "at once";
    // The reference is used only up to the next send, since adding to sent may move its elements.
    const CLineProperties& record = sent[0].second;
    EXPECT_EQ(record.GetEndCap(), LINE_CAP_NONE);
    EXPECT_TRUE(record.IsValid(CLineProperties::kEndCap));
    EXPECT_FALSE(record.IsValid(CLineProperties::kSize)) << "each line keeps its size";
    EXPECT_FALSE(record.IsValid(CLineProperties::kStartCap | CLineProperties::kColor));
    // The record holds more than the chosen cap: values the lines already shared, such as the
    // opacity, stay valid and go along. Only the differing ones are marked as not valid.
    EXPECT_TRUE(record.IsValid(CLineProperties::kOpacity));
    EXPECT_EQ(panel->GetItemIds(), (std::vector<int32_t>{1, 2}));

    ChooseStyle(3);
    PickColour(ID_LINE_COLOR, wxColour(200, 10, 20));
    // One record each for the cap, the style and the colour, none of which waits. The colour 200,
    // 10, 20 is C8, 0A, 14 behind an opaque alpha.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].second.GetOutlineStyle(), 3);
    EXPECT_EQ(sent[2].second.GetColor(), 0xFFC80A14u);
    EXPECT_EQ(sent[2].first, kLine);
}

// A reset of the pane brings the defaults and forgets the items: an edit
// after it is not sent to the selection the panel showed before.
TEST_F(LinePanel, AResetForgetsTheItemsOfTheLastRecord)
{
    const std::vector<int> ids{5, 6};
    panel->SetProperties(Line("Old", 1, 3), &ids, false);
    panel->ResetToDefaults();
    // The old line had size 3, so 4 px can only come from the defaults.
    EXPECT_EQ(Field(ID_LINE_SIZE)->GetValue(), wxS("4 px"));
    EXPECT_TRUE(panel->GetItemIds().empty());
    // The edit is still sent, but the panel holds no item ids any more that it could be meant for.
    Choose(ID_LINE_START_CAP, LINE_CAP_CIRCLE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].second.IsValid(CLineProperties::kStartCap));
}

TEST_F(LinePanel, PresetsTheLockAndTheThemeOfTheCapsBox)
{
    const std::vector<int> one{3};
    // The last argument is the lock. It shuts the eight editing controls listed below, while Save
    // Preset stays on because saving does not change the line.
    panel->SetProperties(Line("Kept", 1, 3), &one, true);
    const wxWindowID editing[] = {ID_LINE_NAME,     ID_LINE_COLOR,     ID_LINE_STYLE,  ID_LINE_SIZE,
                                  ID_LINE_OPACITY,  ID_LINE_CAP_SIZE,  ID_LINE_START_CAP, ID_LINE_END_CAP};
    for (wxWindowID id : editing)
        EXPECT_FALSE(Find(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->GetSavePresetButton()->IsEnabled());
    CLineProperties preset = Line("Preset", LINE_CAP_OPEN_ARROW, 12);
    panel->ApplyPreset(preset, false);
    EXPECT_TRUE(sent.empty()) << "a lock refuses presets";

    // Record and ids are the same as before and only the lock differs. It must still take effect,
    // so an unchanged record may not make the panel skip the controls.
    panel->SetProperties(Line("Kept", 1, 3), &one, false);
    for (wxWindowID id : editing)
        EXPECT_TRUE(Find(id)->IsEnabled()) << id;
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    // A preset adds 1 << 30 to the item type, here 22, where an edit sends the plain 22.
    EXPECT_EQ(sent[0].first, (1 << 30) + kLine);
    // The preset has a name of its own, so this shows that the panel puts the line's name back and
    // takes only the look, such as the open arrow and the size of 12.
    EXPECT_EQ(sent[0].second.GetName().GetName(), wxS("Kept")) << "a preset never renames";
    EXPECT_EQ(sent[0].second.GetStartCap(), LINE_CAP_OPEN_ARROW);
    EXPECT_EQ(Field(ID_LINE_SIZE)->GetValue(), wxS("12 px"));

    // The dark theme reaches the fields inside the "Caps" box as well.
    panel->SetAppTheme(1);
    EXPECT_EQ(Field(ID_LINE_CAP_SIZE)->GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
    EXPECT_EQ(panel->GetEndCapChoice()->GetForegroundColour(), CThemeColors::GetTextColour(1));
    EXPECT_EQ(Field(ID_LINE_SIZE)->GetBackgroundColour(), CThemeColors::GetWindowBackground(1));

    // Save Preset, which a lock leaves on, shows no greyed image.
    const wxString resources = GetResourceFolder();
    SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
    panel->SetIconSize(1);
    SetResourceFolder(resources);
    EXPECT_TRUE(panel->GetSavePresetButton()->GetBitmapLabel().IsOk());
    EXPECT_FALSE(panel->GetSavePresetButton()->GetBitmapDisabled().IsOk());
}

// ---- links -----------------------------------------------------------------------------

TEST_F(LinkPanel, ANewPanelShowsTheDefaultsWithoutPresetsNameOrFile)
{
    EXPECT_NE(wxCreateDynamicObject(wxS("CLinkPropPanel")), nullptr);
    EXPECT_EQ(Find(11800), panel->GetPreview());
    EXPECT_EQ(Find(11801), panel->GetSavePresetButton());
    EXPECT_EQ(Find(11803), panel->GetShapeChoice());
    EXPECT_EQ(Find(11805), panel->GetColourButton());
    EXPECT_EQ(Find(11807), Field(ID_LINK_OPACITY));
    EXPECT_EQ(Find(11809), panel->GetFileNameText());
    EXPECT_EQ(Find(11810), panel->GetFilePicker());
    // Code shared by the panels has to cope with a null name field, since a link has no name to
    // edit.
    EXPECT_EQ(panel->GetNameField(), nullptr);
    EXPECT_EQ(panel->GetShapeChoice()->GetStringSelection(), wxS("Circle"));
    EXPECT_EQ(Field(ID_LINK_OPACITY)->GetValue(), wxS("100%"));
    EXPECT_EQ(panel->GetColourButton()->GetColour(), *wxBLACK);
    EXPECT_FALSE(FileRowShown());
    // The button exists and is found by its id, but it stays hidden and has no tooltip.
    EXPECT_FALSE(panel->GetSavePresetButton()->IsShown());
    EXPECT_EQ(panel->GetSavePresetButton()->GetToolTip(), nullptr);
    // The panel is not locked here, so the preset is refused because of the kind of item and not
    // because of a lock.
    panel->ApplyPreset(CLinkProperties(), false);
    EXPECT_TRUE(sent.empty()) << "links have no presets";

    // A link to a PDF shows the file's name.
    EXPECT_TRUE(panel->SetProperties(Link("/maps/notes/Harbour.pdf"), nullptr, false));
    EXPECT_TRUE(FileRowShown());
    // Only the last part of the path is shown, and the text is read-only: another file is chosen
    // with the button.
    EXPECT_EQ(panel->GetFileNameText()->GetValue(), wxS("Harbour.pdf"));
    EXPECT_FALSE(panel->GetFileNameText()->IsEditable());
    EXPECT_TRUE(sent.empty());
}

TEST_F(LinkPanel, LinksWithDifferentFilesHideTheRowAndKeepTheirFiles)
{
    CLinkProperties mixed = Link("/maps/a.qlm");
    // The paths differ, so the merged record loses them and the row has no single file to show.
    // Shape, colour and opacity are equal and stay valid.
    mixed.MergeWith(Link("/maps/b.pdf"));
    const std::vector<int> both{4, 9};
    panel->SetProperties(mixed, &both, false);
    EXPECT_FALSE(FileRowShown());
    EXPECT_EQ(panel->GetShapeChoice()->GetStringSelection(), wxS("Circle")) << "the shape they share";
    Choose(ID_LINK_SHAPE, LINK_SHAPE_SQUARE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, kLink);
    EXPECT_TRUE(sent[0].second.IsValid(CLinkProperties::kShape));
    EXPECT_EQ(sent[0].second.GetShape(), LINK_SHAPE_SQUARE);
    // Were the paths still marked valid here, changing the shape would give both links the same
    // file.
    EXPECT_FALSE(sent[0].second.IsValid(CLinkProperties::kLinkPaths)) << "each keeps its file";
    EXPECT_TRUE(sent[0].second.IsValid(CLinkProperties::kColor | CLinkProperties::kOpacity));
}

TEST_F(LinkPanel, AChosenFileIsStoredWithItsLowerCaseKindAndSentAtOnce)
{
    // The link starts with a file that is not among the cases, so each choice below is a real
    // change.
    panel->SetProperties(Link("/maps/old.png"), nullptr, false);
    // The kind is what follows the last dot of the file name, in lower case. Dots in folder names
    // do not count: world.v2 must not confuse the second case, and README in maps.old has no kind
    // at all.
    const struct {
        const char* path;
        const char* kind;
        const char* name;
    } cases[] = {{"/home/me/MAP.PDF", "pdf", "MAP.PDF"},
                 {"/home/me/world.v2/Atlas.QLM", "qlm", "Atlas.QLM"},
                 {"/home/me/maps.old/README", "", "README"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        sent.clear();
        ChooseFile(wxString::FromUTF8(c.path));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_FALSE(wait->IsRunning());
        const CLinkProperties& record = sent[0].second;
        // Only the kind is put into lower case. The path keeps its spelling, which matters where
        // file names are case-sensitive.
        EXPECT_EQ(record.GetFilePath(), wxString::FromUTF8(c.path));
        EXPECT_EQ(record.GetFileKind(), wxString::FromUTF8(c.kind));
        EXPECT_TRUE(record.IsValid(CLinkProperties::kLinkPaths));
        EXPECT_EQ(panel->GetFileNameText()->GetValue(), wxString::FromUTF8(c.name));
        EXPECT_TRUE(FileRowShown());
    }
    // The file button offers every kind the program opens, each spelt out.
    const wxString filter(CLinkPropPanel::kFileFilter);
    // wxWidgets reads a filter as pairs of description and patterns split by "|", with ";" between
    // the patterns of one entry. The entry for all formats has to come first, as the first one is
    // selected by default.
    EXPECT_TRUE(filter.StartsWith(
        wxS("All Supported Formats|*.qlm;*.qlmx;*.pdf;*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif|")));
    // The bars at both ends make sure that a whole entry is found, not a piece of the long list in
    // the first one.
    EXPECT_NE(filter.Find(wxS("|JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|")), wxNOT_FOUND);
    EXPECT_NE(filter.Find(wxS("|Quillmere (*.qlm;*.qlmx)|*.qlm;*.qlmx|")), wxNOT_FOUND);
}

// Leaving the opacity stores any new number at once, brought into range
// first; the same number is only written out again.
TEST_F(LinkPanel, LeavingTheOpacityStoresANewNumberAtOnce)
{
    panel->SetProperties(CLinkProperties(), nullptr, false);
    // The defaults have an opacity of 100, so both rounds change the stored number: 5 brings it to
    // 10, then 250 brings it back to 100.
    ExpectBroughtIntoRange({ID_LINK_OPACITY, "5", "10% and 100%", "10%"}, kLink);
    EXPECT_EQ(sent[0].second.GetOpacity(), 10);
    ExpectBroughtIntoRange({ID_LINK_OPACITY, "250", "10% and 100%", "100%"}, kLink);

    sent.clear();
    // As ChangeValue raises no text event, the record still holds 100. Leaving compares it with
    // the 60 in the field, finds a new number, and stores and sends it, where the line panel would
    // leave it alone.
    Field(ID_LINK_OPACITY)->ChangeValue(wxS("60"));
    EXPECT_TRUE(Leave(ID_LINK_OPACITY).empty());
    ASSERT_EQ(sent.size(), 1u) << "a number in range typing did not take";
    EXPECT_EQ(sent[0].second.GetOpacity(), 60);
    EXPECT_EQ(Field(ID_LINK_OPACITY)->GetValue(), wxS("60%"));

    sent.clear();
    // The record already holds 60, so leaving only puts the percent sign back and sends nothing.
    Field(ID_LINK_OPACITY)->ChangeValue(wxS("60"));
    EXPECT_TRUE(Leave(ID_LINK_OPACITY).empty());
    EXPECT_EQ(Field(ID_LINK_OPACITY)->GetValue(), wxS("60%")) << "written out again";
    EXPECT_TRUE(sent.empty());

    Type(ID_LINK_OPACITY, wxS("45"));
    EXPECT_TRUE(wait->IsRunning()) << "typing waits";
    // The wait runs out without the field being left, so this 45 comes from the typing alone.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.GetOpacity(), 45);

    // Locked, every editing control is off; the preview still shows it.
    panel->SetProperties(Link("/maps/a.pdf"), nullptr, true);
    // The file name and its button belong to the lock too, so a locked link cannot be pointed at
    // another file.
    for (wxWindowID id : {ID_LINK_SHAPE, ID_LINK_COLOR, ID_LINK_OPACITY, ID_LINK_FILE_NAME, ID_LINK_FILE_PICKER})
        EXPECT_FALSE(Find(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->GetPreview()->IsLocked());
    panel->SetProperties(Link("/maps/a.pdf"), nullptr, false);
    for (wxWindowID id : {ID_LINK_SHAPE, ID_LINK_COLOR, ID_LINK_OPACITY, ID_LINK_FILE_NAME, ID_LINK_FILE_PICKER})
        EXPECT_TRUE(Find(id)->IsEnabled()) << id;
}

// ---- in the properties pane ------------------------------------------------------------

// One line as the pane shows it, a locked one with Save Preset writing the
// line's preset file, and the link panel in its place; a reset of the pane
// sends no later edit to the items shown before it.
TEST(LineLinkPanelsInThePane, ALineShowsItsDefaultsLocksSavesAPresetAndALinkShows)
{
    // Declared first, so that the data folder it provides is in place before the pane is built and
    // stays until the end of the test. Themes/Mine is made now because the preset is saved into it
    // later.
    qlmtest::DataRootScope root;
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    auto* frame = new qlmtest::CTestMainFrame;
    // The handler below writes into this vector by reference, so it has to outlive the frame,
    // which is deleted at the end of the test.
    std::vector<std::vector<int32_t>> sentIds;
    frame->Bind(ItemPropertiesChangedEvent, [&](CItemPropertiesEvent& event) {
        sentIds.push_back(event.GetIds());
        // Skip passes the event on, so listening here does not take it away from other handlers.
        event.Skip();
    });
    CPropertiesWndWx* pane = qlmtest::MakePropertiesPane(frame);
    // The pane hands out a general panel pointer. The cast gives null if another class is
    // registered for the item type, and the ASSERTs below stop the test before such a pointer is
    // used.
    auto* lines = dynamic_cast<CLinePropPanel*>(pane->GetPanel(kLine));
    auto* links = dynamic_cast<CLinkPropPanel*>(pane->GetPanel(kLink));
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(lines->GetId(), 11399);
    EXPECT_EQ(links->GetId(), 11799);

    const std::vector<int> one{3};
    pane->SetItemProperties(CLineProperties(), false, &one, false);
    // The pane picks the panel by the kind of record it is given. The link record further down
    // must replace this one in the same way.
    EXPECT_EQ(pane->GetShownPanel(), lines);
    EXPECT_EQ(lines->GetNumberField(ID_LINE_SIZE)->GetValue(), wxS("4 px"));
    EXPECT_EQ(lines->GetNumberField(ID_LINE_OPACITY)->GetValue(), wxS("100%"));
    EXPECT_EQ(lines->GetNumberField(ID_LINE_CAP_SIZE)->GetValue(), wxS("1"));
    EXPECT_EQ(lines->GetStyleCombo()->GetString(lines->GetStyleCombo()->GetSelection()), wxS("_______"));
    EXPECT_EQ(lines->GetStartCapChoice()->GetStringSelection(), wxS("Arrow"));
    EXPECT_EQ(lines->GetEndCapChoice()->GetStringSelection(), wxS("Arrow"));

    pane->SetItemProperties(CLineProperties(), false, &one, true);
    for (wxWindowID id : {ID_LINE_NAME, ID_LINE_COLOR, ID_LINE_STYLE, ID_LINE_SIZE, ID_LINE_OPACITY,
                          ID_LINE_CAP_SIZE, ID_LINE_START_CAP, ID_LINE_END_CAP})
        EXPECT_FALSE(lines->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(lines->GetSavePresetButton()->IsEnabled());
    // The line is still locked at this point: saving must work all the same, and the file lands in
    // the chosen theme under the line's own extension.
    qlmtest::SavePresetAs(lines, wxS("Mine"), wxS("Trail"));
    EXPECT_TRUE(wxFileName::FileExists(root.Folder().File("Themes/Mine/Trail.qltln")));

    pane->SetItemProperties(Link("/maps/Harbour.pdf"), false, &one, false);
    EXPECT_EQ(pane->GetShownPanel(), links);
    EXPECT_EQ(links->GetFileNameText()->GetValue(), wxS("Harbour.pdf"));

    pane->ResetPanels();
    // The link panel held item 3 until now. Without this reset, the colour picked below would be
    // announced for that item.
    EXPECT_TRUE(links->GetItemIds().empty());
    EXPECT_FALSE(links->GetFileLabel()->IsShown()) << "the defaults hold no file";
    wxColourPickerInvalidCtrl* colour = links->GetColourButton();
    // SetColour changes the button without an event, so the pick is sent by hand, as with the
    // combo and the file button above.
    colour->SetColour(wxColour(1, 2, 3));
    wxColourPickerEvent picked(colour, colour->GetId(), wxColour(1, 2, 3));
    colour->GetEventHandler()->ProcessEvent(picked);
    // One entry for the whole test also proves that showing, locking, saving the preset, switching
    // panels and resetting announced no change.
    ASSERT_EQ(sentIds.size(), 1u);
    EXPECT_TRUE(sentIds[0].empty()) << "not to the link shown before the reset";
    // The frame takes the pane and its panels with it, so none of the pointers above may be used
    // after this.
    delete frame;
}
