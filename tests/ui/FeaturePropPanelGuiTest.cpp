// The feature property panel over a small feature library of its own:
// what a record shows, typed numbers (sent after the wait, carried by a
// click), mixed values, the lock, the sections by kind of feature, choosing
// pictures in the grids (tool mode keeps one chosen), the search, the
// advance to the next or a random picture, and reading the library again.
#include "ui/panels/FeaturePropPanel.h"

#include "document/TestFiles.h"
#include "items/landmass/LandmassTestItems.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "support/ListClicks.h"
#include "support/ManualChangeTimer.h"
#include "support/TestMainFrame.h"
#include "ui/PictureGrid.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/radiobut.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <filesystem>

#include "support/GuiTestSupport.h"

using qlmtest::CTestMainFrame;

namespace {

namespace fs = std::filesystem;
using Panel = CFeaturePropPanel;
using Record = CFeatureProperties;

// One change event as the frame received it. The record is held by value because the panel sends
// its own record, which goes on changing with later edits.
struct Sent {
    int number;
    Record record;
    // Kept for its address alone: a test compares it with the panel's record and nothing reads
    // through it.
    const CItemProperties* object;
    std::vector<int32_t> ids;
};

// The image part keeps its extension, as in "Oak.png", while the grids label the same picture
// "Oak".
CFeatureImageRef Ref(const char* set, const char* category, const char* image)
{
    return CFeatureImageRef(wxString::FromUTF8(set), wxString::FromUTF8(category), wxString::FromUTF8(image));
}

class FeaturePanelTest : public ::testing::Test {
protected:
    // The order matters. Folders, pictures and lists are on disk before the panel is created,
    // since the tests expect it to show them without a further load. The frame listens before the
    // panel exists, so a change sent during creation would be caught too.
    void SetUp() override
    {
        // These folders are global settings, so the old values are kept for TearDown to put back.
        m_oldUser = GetUserDataFolder();
        m_oldResources = GetResourceFolder();
        SetUserDataFolder(root.File("user"));
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        for (const char* path : {"Nature/Rocks/Boulder.png", "Nature/Trees/Oak.png", "Nature/Trees/Tree.png",
                                 "Town/Streets/Street.svg", "Town/Streets/Lamp.png"})
            Picture(path);
        fs::create_directories(root.Path() / "user" / "FeatureLists");
        // The entries run Oak, Lamp, Boulder, which is not their order by name, so a grid that
        // sorted a list would fail the label checks.
        WriteList("Favourites", {Ref("Nature", "Trees", "Oak.png"), Ref("Town", "Streets", "Lamp.png"),
                                 Ref("Nature", "Rocks", "Boulder.png")});
        WriteList("Empty", {});
        // The call is on the class, before this test has a panel: a page remembered from an
        // earlier test would otherwise decide where this one starts.
        Panel::ResetLastPage();
        frame = new CTestMainFrame;
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            // Events with another type of record fail the cast and are not noted. The pushed
            // Record is a copy, the pointer beside it is not.
            if (const auto* record = dynamic_cast<const Record*>(event.GetRecord()))
                sent.push_back({event.GetInt(), *record, event.GetRecord(), event.GetIds()});
            // Passes the event on, so noting it here does not keep it from other handlers.
            event.Skip();
        });
        panel = new Panel;
        // Must come before Create, so that the library is read from the temporary folder.
        panel->SetFeatureFolders({root.File("Features")});
        panel->Create(frame, ID_FEATURE_PANEL);
        auto timer = std::make_unique<qlmtest::CManualChangeTimer>();
        // The raw pointer is taken before the move, which leaves the unique_ptr null. The panel
        // owns the timer from then on, and wait is good only as long as the panel keeps it.
        wait = timer.get();
        panel->SetChangeTimer(std::move(timer));
    }
    void TearDown() override
    {
        // Deleting the frame destroys the panel as its child window, so panel and wait must not be
        // used afterwards. The folders are put back once no panel is left to read them.
        delete frame;
        SetUserDataFolder(m_oldUser);
        SetResourceFolder(m_oldResources);
    }

    // Makes the folders of the path as needed, so a new set or category comes into being with its
    // first picture. The path is relative to "Features", in the form set/category/file.
    void Picture(const std::string& path)
    {
        const fs::path file = root.Path() / "Features" / path;
        fs::create_directories(file.parent_path());
        qlmtest::WritePng(wxString::FromUTF8(file.string()), 10, 10, [](int, int) { return 0xFF336699u; });
    }
    // Writing a name that exists replaces that list, so a second "Made" does not raise the number
    // of lists.
    void WriteList(const char* name, std::vector<CFeatureImageRef> entries)
    {
        CFeatureList list;
        for (const CFeatureImageRef& entry : entries)
            list.Add(entry);
        // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(list.SaveToFile(root.File(std::string("user/FeatureLists/") + name + ".qlfls"), nullptr));
    }

    // The panel's timer runs out.
    void RunOut()
    {
        // Guards against a false pass: calling OnTimer with nothing waiting would not show that
        // the edit had started the timer.
        ASSERT_TRUE(wait->running);
        panel->OnTimer();
    }
    wxComboSlider* Field(wxWindowID id) const { return panel->GetNumberField(id); }
    // The text arrives in one step, so typing "75" through here never passes through "7". Tests
    // that care about the half-typed number send it separately.
    static void Type(wxComboSlider* field, const wxString& text) { field->SetValue(text); }
    // Hands the field a focus event directly. The real keyboard focus does not move, so the result
    // does not depend on which window is active.
    void Leave(wxWindow* field)
    {
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    }
    // A click on a check box that leaves it in state.
    void Click(wxCheckBox* box, wxCheckBoxState state)
    {
        // Setting the state from code sends no event, so the click is built by hand. The box
        // changes first, as with a real click, where the handler already finds the new state.
        box->Set3StateValue(state);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        click.SetInt(state);
        box->GetEventHandler()->ProcessEvent(click);
    }
    // The header already shows its new state when the event arrives, so the event's number is what
    // tells the panel that it was undetermined before: 1 for yes, 0 for no.
    void ClickSection(wxCollapsibleSleak* section, int state, int wasUndetermined)
    {
        section->SetCheckState(state);
        wxCommandEvent click(wxEVT_BUTTON, section->GetId());
        click.SetInt(wasUndetermined);
        click.SetEventObject(section);
        panel->GetEventHandler()->ProcessEvent(click);
    }
    void Choose(wxChoice* choice, int entry)
    {
        // SetSelection sends no event, hence the one made below.
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetInt(entry);
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    // The user clicks a row of a grid.
    static void ClickRow(CPictureGrid* grid, long row) { qlmtest::ClickListRow(grid, row); }
    void ShowPage(int page)
    {
        // Read before the change, because the event has to name both the page left and the page
        // entered.
        const int old = panel->GetNotebook()->GetSelection();
        // ChangeSelection, unlike SetSelection, sends no page events, so the panel hears of the
        // change once, through the event below.
        panel->GetNotebook()->ChangeSelection(size_t(page));
        wxBookCtrlEvent event(wxEVT_NOTEBOOK_PAGE_CHANGED, ID_FEATURE_NOTEBOOK, page, old);
        event.SetEventObject(panel->GetNotebook());
        panel->GetEventHandler()->ProcessEvent(event);
    }
    void Search(const wxString& text)
    {
        // ChangeValue sends no text event, so the search starts with the button press and not with
        // the typing.
        panel->GetSearchText()->ChangeValue(text);
        wxCommandEvent press(wxEVT_BUTTON, ID_FEATURE_SEARCH);
        panel->GetEventHandler()->ProcessEvent(press);
    }
    static std::vector<wxString> Labels(CPictureGrid* grid)
    {
        std::vector<wxString> labels;
        for (long i = 0; i < grid->GetItemCount(); ++i)
            labels.push_back(grid->GetItemText(i));
        return labels;
    }
    // Starts before the first row and gives the first selected one, or -1 when no row is selected.
    static long Selected(CPictureGrid* grid) { return grid->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
    // Two selected features that differ in their flips and opacity.
    Record Mixed() const
    {
        Record a, b;
        a.SetFlipH(true);
        b.SetFlipH(false);
        a.SetOpacity(40);
        b.SetOpacity(90);
        // Values that differ lose their validity in the merge: opacity 40 against 90 shows as an
        // empty field. The vertical flip, equal in both, stays an ordinary value.
        return a.MergeWith(b);
    }

    qlmtest::TempFolder root;
    // The frame owns the panel and the panel owns the timer; of these three pointers only this one
    // is deleted here.
    CTestMainFrame* frame = nullptr;
    Panel* panel = nullptr;
    qlmtest::CManualChangeTimer* wait = nullptr;
    std::vector<Sent> sent;
    // A member and not a local, so the address given to SetProperties holds for the whole test.
    const std::vector<int> ids{7, 9};

private:
    wxString m_oldUser;
    wxString m_oldResources;
};

}  // namespace

TEST_F(FeaturePanelTest, StartsOnTheFirstPictureOfTheLibraryAndItsLists)
{
    EXPECT_TRUE(sent.empty()) << "nothing edits features yet";
    EXPECT_EQ(panel->GetProperties().Picture(), Ref("Nature", "Rocks", "Boulder.png"));
    EXPECT_EQ(panel->GetSetChoice()->GetCount(), 2u);
    // Entries 0 and 1 are the categories Rocks and Trees, and the entry for all of them comes
    // last. Later tests choose by these positions.
    EXPECT_EQ(panel->GetCategoryChoice()->GetString(2), wxS("All Categories"));
    EXPECT_EQ(panel->GetSearchSetChoice()->GetString(2), wxS("All Sets"));
    EXPECT_EQ(Labels(panel->GetFeatureGrid()), std::vector<wxString>{wxS("Boulder")});
    EXPECT_EQ(Selected(panel->GetFeatureGrid()), 0);
    // The lists by name; the first one's pictures labelled.
    ASSERT_EQ(panel->GetListChoice()->GetCount(), 2u);
    // "Empty" was written second but comes first by name, so entry 1 is "Favourites" throughout
    // these tests.
    EXPECT_EQ(panel->GetListChoice()->GetString(0), wxS("Empty"));
    Choose(panel->GetListChoice(), 1);
    EXPECT_EQ(Labels(panel->GetListGrid()), (std::vector<wxString>{wxS("Oak"), wxS("Lamp"), wxS("Boulder")}));
    EXPECT_EQ(panel->GetThumbnailSize(), 44);
    EXPECT_TRUE(panel->GetLightImage().IsOk());
}

TEST_F(FeaturePanelTest, TypedNumbersWaitForTheTimerAndAClickCarriesThem)
{
    panel->SetProperties(Record(), &ids, false);
    ASSERT_TRUE(sent.empty()) << "showing a record sends nothing";

    // "7" is below the range and waits for nothing; "75" then waits.
    Type(Field(ID_FEATURE_OPACITY), wxS("7"));
    // Were "7" accepted, a user typing 75 slowly would send an opacity of 7 on the way.
    EXPECT_FALSE(wait->running);
    Type(Field(ID_FEATURE_OPACITY), wxS("75"));
    EXPECT_TRUE(wait->running);
    EXPECT_EQ(wait->started, 500);
    EXPECT_TRUE(sent.empty());
    RunOut();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetOpacity(), 75);
    EXPECT_EQ(sent[0].number, int(ItemType::Feature));
    // A receiver that wants the values after the event has to copy them, as the fixture does.
    EXPECT_EQ(sent[0].object, &panel->GetProperties()) << "the panel lends its own record";
    EXPECT_EQ(sent[0].ids, (std::vector<int32_t>{7, 9}));

    // "5" alone sends nothing.
    Type(Field(ID_FEATURE_OPACITY), wxS("5"));
    EXPECT_FALSE(wait->running);

    // A pending scale goes out at once with a click on "Horizontal".
    Type(Field(ID_FEATURE_SCALE), wxS("150"));
    ASSERT_TRUE(wait->running);
    Click(panel->GetFlipH(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 2u);
    // The click has already carried the scale. A timer left running would send the same change a
    // second time.
    EXPECT_FALSE(wait->running) << "no later timer event";
    // The field counts in percent and the record in factors: 150 becomes 1.5.
    EXPECT_DOUBLE_EQ(sent[1].record.GetScale(), 1.5);
    EXPECT_TRUE(sent[1].record.GetFlipH());
}

TEST_F(FeaturePanelTest, LeavingAFieldBringsItsValueIntoItsRange)
{
    panel->SetProperties(Record(), &ids, false);
    struct Case {
        wxWindowID id;
        const char* typed;
        const char* shown;
        wxString caption;
    };
    // Scale stands last on purpose of the checks after the loop, which expect its 800% both in the
    // last record sent and in the field.
    const Case cases[] = {
        {ID_FEATURE_OPACITY, "150", "100%", wxS("Quillmere")},
        {ID_FEATURE_SPACING, "abc", "50%", wxS("Quillmere")},
        {ID_FEATURE_STROKE_SPREAD, "2", "4 px", wxS("Invalid Value")},
        {ID_FEATURE_STROKE_OPACITY, "0", "1%", wxS("Invalid Value")},
        {ID_FEATURE_SCALE, "1000", "800.00%", wxS("Quillmere")},
    };
    for (const Case& c : cases) {
        sent.clear();
        std::vector<wxString> captions;
        // In place before the value is typed, because the message is modal and would otherwise
        // wait for a user. It ends with the loop body, so each case collects its own captions.
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            captions.push_back(dialog->GetTitle());
            return int(wxID_OK);
        });
        Type(Field(c.id), wxString::FromUTF8(c.typed));
        Leave(Field(c.id));
        EXPECT_EQ(captions, std::vector<wxString>{c.caption}) << c.typed;
        EXPECT_EQ(Field(c.id)->GetValue(), wxString::FromUTF8(c.shown));
        EXPECT_EQ(sent.size(), 1u) << c.typed << ": sent at once";
    }
    EXPECT_DOUBLE_EQ(sent.back().record.GetScale(), 8.0);

    // An emptied Scale field shows the value again, with no message.
    sent.clear();
    Type(Field(ID_FEATURE_SCALE), wxString());
    int boxes = 0;
    {
        // Counts a box that should not come, and still answers it, so a failure shows as a number
        // and not as a test that hangs.
        qlmtest::UserHook hook([&](wxDialog*) {
            ++boxes;
            return int(wxID_OK);
        });
        Leave(Field(ID_FEATURE_SCALE));
    }
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(Field(ID_FEATURE_SCALE)->GetValue(), wxS("800.00%"));
}

TEST_F(FeaturePanelTest, MixedValuesShowUndeterminedAndOnlyTheEditedOneGoesOut)
{
    const Record mixed = Mixed();
    // The result tells whether the panel refreshed itself: true here, false below for an equal
    // record.
    EXPECT_TRUE(panel->SetProperties(mixed, &ids, false));
    EXPECT_EQ(panel->GetFlipH()->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_EQ(panel->GetFlipV()->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_EQ(Field(ID_FEATURE_OPACITY)->GetValue(), wxString());
    EXPECT_TRUE(sent.empty());
    // Leaving the empty field of a mixed value changes nothing.
    Leave(Field(ID_FEATURE_OPACITY));
    EXPECT_TRUE(sent.empty());
    // The same record again refreshes nothing.
    EXPECT_FALSE(panel->SetProperties(mixed, &ids, false));

    Click(panel->GetFlipH(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].record.GetFlipH());
    EXPECT_TRUE(sent[0].record.IsValid(Record::kFlipH));
    // A value that is not valid means "leave as it is". Were opacity valid here, one number would
    // overwrite both 40 and 90.
    EXPECT_FALSE(sent[0].record.IsValid(Record::kOpacity)) << "the other selected features keep their opacity";

    // An undetermined Colorize header switches colorizing off for all.
    Record tinted = mixed;
    tinted.SetColorize(true);
    Record plain = mixed;
    plain.SetColorize(false);
    // Merging a record with colorizing on and one with it off is what makes the header
    // undetermined.
    panel->SetProperties(tinted.MergeWith(plain), &ids, false);
    EXPECT_EQ(panel->GetColorizeSection()->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    ClickSection(panel->GetColorizeSection(), wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 2u);
    // Both checks are needed: "off" must be a valid value to be applied, whereas an invalid one
    // would leave the features as they were.
    EXPECT_TRUE(sent[1].record.IsValid(Record::kColorize));
    EXPECT_FALSE(sent[1].record.GetColorize());
}

TEST_F(FeaturePanelTest, ALockedSelectionDisablesEveryEditingControl)
{
    // The same windows are checked locked and then unlocked, so SetProperties must not create them
    // anew.
    const std::vector<wxWindow*> controls{Field(ID_FEATURE_OPACITY),   Field(ID_FEATURE_SCALE),
                                          panel->GetFlipH(),           panel->GetFlipV(),
                                          panel->GetNameField(),       panel->GetLightToggle(),
                                          panel->GetSetChoice(),       panel->GetFeatureGrid(),
                                          panel->GetSearchText(),      panel->GetListGrid(),
                                          panel->GetColorizeColour(),  Field(ID_FEATURE_STROKE_SPREAD)};
    panel->SetProperties(qlmtest::NamedRecord<Record>(wxS("Oak")), &ids, true);
    for (wxWindow* control : controls)
        EXPECT_FALSE(control->IsEnabled()) << control->GetId();
    EXPECT_FALSE(panel->GetColorizeSection()->IsCheckBoxEnabled());
    // Typing into a locked panel edits nothing.
    Type(Field(ID_FEATURE_OPACITY), wxS("50"));
    EXPECT_FALSE(wait->running);

    Record stroked = qlmtest::NamedRecord<Record>(wxS("Oak"));
    // A copy is changed and then set back, since editing it alone would leave the record
    // untouched.
    CShadowProp stroke = stroked.GetStroke();
    // The list of controls includes the stroke spread and the colorize colour, so both sections
    // are switched on before everything is expected to be enabled.
    stroke.SetShow(true);
    stroked.SetStroke(stroke);
    stroked.SetColorize(true);
    panel->SetProperties(stroked, &ids, false);
    for (wxWindow* control : controls)
        EXPECT_TRUE(control->IsEnabled()) << control->GetId();
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Oak"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(FeaturePanelTest, TheKindOfFeatureChoosesTheSections)
{
    struct Case {
        int type;
        bool locked;
        bool stroke;
        bool fill;
    };
    // The columns are kind, locked, stroke shown, fill shown. The last two rows show the lock
    // overriding the kind: a locked fill path has the stroke section and no fill section, just
    // like a single feature.
    const Case cases[] = {
        {Panel::kSingle, false, true, false},   {Panel::kAlongPath, false, false, false},
        {Panel::kFillPath, false, false, true}, {Panel::kMixed, false, true, false},
        {Panel::kFillPath, true, true, false},  {Panel::kAlongPath, true, true, false},
    };
    for (const Case& c : cases) {
        // Sets the lock of this row before the kind, replacing the one left by the row before.
        panel->SetProperties(Record(), &ids, c.locked);
        panel->SetFeatureType(c.type, true);
        EXPECT_EQ(panel->GetStrokeSection()->IsShown(), c.stroke) << c.type << " " << c.locked;
        EXPECT_EQ(panel->GetFillSection()->IsShown(), c.fill) << c.type << " " << c.locked;
    }

    // A fill-path feature cycling through a list shows the list's page.
    panel->SetProperties(Record(), &ids, false);
    panel->SetFeatureType(Panel::kFillPath, true);
    EXPECT_TRUE(panel->GetNotebook()->IsShown());
    Click(panel->GetCycleCheck(), wxCHK_CHECKED);
    EXPECT_FALSE(panel->GetNotebook()->IsShown());
    EXPECT_TRUE(panel->GetCycleNotebook()->IsShown());
    EXPECT_TRUE(panel->GetCycleRandom()->GetValue());
    // Ticking the cycle box waits for the timer, unlike a flip box, whose click goes out at once.
    RunOut();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].record.IsMultiImage());
    // Choosing the list copies it into the record, sent at once.
    Choose(panel->GetCycleListChoice(), 1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].record.GetFeatureListName(), wxS("Favourites"));
    // The record carries the three entries themselves besides the name of the list.
    EXPECT_EQ(sent[1].record.CycleList().size(), 3u);
    EXPECT_EQ(panel->GetCycleGrid()->GetItemCount(), 3);
}

TEST_F(FeaturePanelTest, PicturesChosenInTheGridsGoOutAtOnce)
{
    panel->SetProperties(Record(), &ids, false);
    // "All Categories": every picture of the set, labelled, by position.
    Choose(panel->GetCategoryChoice(), 2);
    EXPECT_EQ(Labels(panel->GetFeatureGrid()), (std::vector<wxString>{wxS("Boulder"), wxS("Oak"), wxS("Tree")}));
    EXPECT_TRUE(sent.empty()) << "outside tool mode a category alone chooses nothing";
    // Row 2 counts across the categories: Boulder, Oak, Tree. The record must name the picture's
    // real category, "Trees", and not the entry for all categories.
    ClickRow(panel->GetFeatureGrid(), 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.Picture(), Ref("Nature", "Trees", "Tree.png"));
    // The picture already chosen sends nothing.
    ClickRow(panel->GetFeatureGrid(), 2);
    EXPECT_EQ(sent.size(), 1u);

    // A record of another picture selects it in the grid.
    Record oak;
    oak.SetPicture(Ref("Nature", "Trees", "Oak.png"));
    panel->SetProperties(oak, &ids, false);
    // Row 1 also shows that "All Categories" is still chosen: among the Trees alone, Oak would be
    // row 0.
    EXPECT_EQ(Selected(panel->GetFeatureGrid()), 1);

    // Tool mode: choosing a category takes its first picture.
    panel->SetProperties(oak, nullptr, false, true);
    Choose(panel->GetCategoryChoice(), 0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].record.Picture(), Ref("Nature", "Rocks", "Boulder.png"));
    Choose(panel->GetSetChoice(), 1);
    ASSERT_EQ(sent.size(), 3u);
    // A new set takes the first picture of its first category. Lamp comes before Street by name,
    // though Street was written first.
    EXPECT_EQ(sent[2].record.Picture(), Ref("Town", "Streets", "Lamp.png"));
}

TEST_F(FeaturePanelTest, SearchMatchesTheNameBeforeItsExtensionInAnyCase)
{
    panel->SetProperties(Record(), &ids, false);
    ShowPage(Panel::Search);
    Choose(panel->GetSearchSetChoice(), 2);  // "All Sets"
    Search(wxS("tre"));
    // The text may stand anywhere in the name: "tre" begins "Tree" and lies inside "Street".
    EXPECT_EQ(Labels(panel->GetSearchGrid()), (std::vector<wxString>{wxS("Tree"), wxS("Street")}));
    ASSERT_EQ(panel->GetSearchResults().GetCount(), 2);
    EXPECT_EQ(panel->GetSearchResults().GetEntry(1), Ref("Town", "Streets", "Street.svg"));
    EXPECT_FALSE(panel->GetNoMatches()->IsShown());
    EXPECT_TRUE(sent.empty()) << "outside tool mode no result is chosen";
    ClickRow(panel->GetSearchGrid(), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.Picture(), Ref("Nature", "Trees", "Tree.png"));

    // The extension never matches; the label is centred on the grid.
    Search(wxS("png"));
    // Four of the five files end in ".png", so a search over whole file names would find four.
    EXPECT_EQ(panel->GetSearchGrid()->GetItemCount(), 0);
    EXPECT_TRUE(panel->GetNoMatches()->IsShown());
    // Both rectangles are relative to their parent window, so comparing them makes sense only
    // because the parent is the same, as checked below. Across, the label's middle meets the
    // grid's; down, its top edge lies at half the height.
    const wxRect grid = panel->GetSearchGrid()->GetRect();
    const wxRect label = panel->GetNoMatches()->GetRect();
    EXPECT_EQ(label.x, grid.x + grid.width / 2 - label.width / 2);
    EXPECT_EQ(label.y, grid.y + grid.height / 2);
    EXPECT_EQ(panel->GetNoMatches()->GetParent(), panel->GetSearchGrid()->GetParent());

    // In tool mode a search that finds nothing clears the picture.
    panel->SetProperties(sent[0].record, nullptr, false, true);
    Search(wxS("zzz"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].record.Picture().IsEmpty());
    // An empty picture that is valid means "no picture"; an invalid one would mean "unchanged".
    EXPECT_TRUE(sent[1].record.IsValid(Record::kPicture));
    // ... and one that finds takes its first result.
    Search(wxS("LAMP"));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].record.Picture(), Ref("Town", "Streets", "Lamp.png"));
}

TEST_F(FeaturePanelTest, AnAdvanceMovesThroughThePageShownAndNeverRenames)
{
    panel->SetProperties(qlmtest::NamedRecord<Record>(wxS("Feature 3")), nullptr, false, true);
    ShowPage(Panel::YourLists);
    Choose(panel->GetListChoice(), 1);
    ClickRow(panel->GetListGrid(), 2);
    // Drops whatever the setup sent, so the count below belongs to the advance.
    sent.clear();

    // With the last row selected, in order takes the first entry.
    panel->AdvanceFeature(Panel::kAdvanceInOrder);
    // From row 2 of three the next is (2 + 1) % 3 = 0, which is Oak.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.Picture(), Ref("Nature", "Trees", "Oak.png"));
    // The record shown was named "Feature 3", yet the name is left out of what is sent.
    EXPECT_FALSE(sent[0].record.GetName().IsValid(CNameProp::kName)) << "an advance never renames";
    EXPECT_EQ(Selected(panel->GetListGrid()), 0);
    panel->AdvanceFeature(Panel::kAdvanceInOrder);
    EXPECT_EQ(sent.back().record.Picture(), Ref("Town", "Streets", "Lamp.png"));

    // A random advance on an empty list clears the picture.
    Choose(panel->GetListChoice(), 0);
    panel->AdvanceFeature(2);
    // From here on the last record sent is read and not the count, because choosing a list or
    // category in tool mode can send changes too.
    EXPECT_TRUE(sent.back().record.Picture().IsEmpty());
    EXPECT_TRUE(sent.back().record.IsValid(Record::kPicture));

    // ... and so does one on empty search results.
    ShowPage(Panel::Search);
    Search(wxS("zzz"));
    panel->AdvanceFeature(2);
    EXPECT_TRUE(sent.back().record.Picture().IsEmpty());

    // In the library the advance wraps within the category.
    ShowPage(Panel::AllFeatures);
    Choose(panel->GetCategoryChoice(), 1);  // Trees: Oak, Tree
    ClickRow(panel->GetFeatureGrid(), 1);
    panel->AdvanceFeature(Panel::kAdvanceInOrder);
    // Tree is the last of its category, and the advance goes back to Oak rather than on to the set
    // "Town".
    EXPECT_EQ(sent.back().record.Picture(), Ref("Nature", "Trees", "Oak.png"));
    EXPECT_EQ(Selected(panel->GetFeatureGrid()), 0);
    // A fixed seed makes the random pick the same in each run. Either picture of the category
    // passes.
    panel->GetRandomEngine().seed(3);
    panel->AdvanceFeature(2);
    EXPECT_EQ(sent.back().record.Picture().Category, wxS("Trees"));
}

TEST_F(FeaturePanelTest, ReadingTheLibraryAgainRefillsEveryGridWithItsOwnList)
{
    panel->SetProperties(Record(), &ids, false);
    Choose(panel->GetListChoice(), 1);
    ShowPage(Panel::Search);
    Choose(panel->GetSearchSetChoice(), 2);
    Search(wxS("a"));
    // With empty results the image count below would match as 0 == 0 and prove nothing. "a" finds
    // Oak and Lamp.
    ASSERT_GT(panel->GetSearchGrid()->GetItemCount(), 0);

    // Larger thumbnails, and a picture more.
    Picture("Nature/Trees/Ash.png");
    // The size 2 gives 88, twice the 44 seen at the start. The new file shows up through this
    // call, as the panel was filled before it was written.
    panel->LoadFeatures({root.File("Features")}, 2);
    EXPECT_EQ(panel->GetThumbnailSize(), 88);
    const struct {
        CPictureGrid* grid;
        Panel::Page page;
    } grids[] = {{panel->GetFeatureGrid(), Panel::AllFeatures},
                 {panel->GetListGrid(), Panel::YourLists},
                 {panel->GetSearchGrid(), Panel::Search}};
    for (const auto& g : grids) {
        const wxImageList* shown = g.grid->GetImageList(wxIMAGE_LIST_NORMAL);
        // A list control does not own an image list given by SetImageList, so the panel has to
        // keep it alive. A grid still pointing to the old list would be left with a freed one. The
        // ASSERT stops the test before shown is used.
        ASSERT_EQ(shown, panel->GetOwnedImages(g.page)) << g.page << ": the grid shows the panel's new list";
        EXPECT_EQ(shown->GetImageCount(), g.grid->GetItemCount()) << g.page;
        EXPECT_EQ(shown->GetSize(), wxSize(88, 88)) << g.page;
    }
    Choose(panel->GetCategoryChoice(), 1);
    // Ash takes its place by name, before Oak, although its file was added last.
    EXPECT_EQ(Labels(panel->GetFeatureGrid()), (std::vector<wxString>{wxS("Ash"), wxS("Oak"), wxS("Tree")}));
}

TEST_F(FeaturePanelTest, ManageListsReadsTheListsAgainAndSendsTheRecord)
{
    panel->SetProperties(Record(), &ids, false);
    for (wxWindowID button : {ID_FEATURE_MANAGE_LISTS, ID_FEATURE_CYCLE_MANAGE}) {
        // Both buttons must do the same, so each round starts counting afresh.
        sent.clear();
        std::vector<wxString> shown;
        {
            // The manager writes a list of its own and is closed.
            qlmtest::UserHook user([&](wxDialog* dialog) {
                shown.push_back(dialog->GetTitle());
                // Written while the dialog is open, so the panel can learn of it only by reading
                // the folder again after the dialog closes.
                WriteList("Made", {Ref("Town", "Streets", "Lamp.png")});
                return int(wxID_CANCEL);
            });
            wxCommandEvent press(wxEVT_BUTTON, button);
            // Returns once the dialog has closed, so the hook is still in place for as long as it
            // is needed.
            panel->GetEventHandler()->ProcessEvent(press);
        }
        EXPECT_EQ(shown, std::vector<wxString>{wxS("Feature List Manager")}) << button;
        // Empty, Favourites and Made. The second round writes "Made" over itself, so the count
        // stays at three.
        ASSERT_EQ(panel->GetFeatureLists().size(), 3u) << button;
        EXPECT_EQ(panel->GetListChoice()->GetString(2), wxS("Made"));
        EXPECT_EQ(panel->GetCycleListChoice()->GetCount(), 3u);
        EXPECT_EQ(sent.size(), 1u) << button << ": sent at once, however the manager closed";
    }
}
