// The preset palette pane on its own: theme folders and preset files in a
// data folder of the test's own, listed, shown, applied, bookmarked,
// renamed, moved and deleted as its buttons, lists and menu do it.
#include "ui/PictureGrid.h"
#include "ui/PresetPaletteWnd.h"

#include "document/TestFiles.h"
#include "library/PresetSave.h"
#include "library/ThemeFolders.h"
#include "records/ItemProperties.h"
#include "render/DataFolders.h"
#include "ui/FileMessageDlg.h"
#include "ui/MainFrameEvents.h"
#include "ui/MovePresetDlg.h"
#include "ui/NewThemeDlg.h"
#include "ui/ResourceBitmap.h"
#include "view/GdiCanvas.h"
#include "view/ViewEvents.h"

#include <wx/aui/aui.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <iterator>

#include "support/EventRecorder.h"
#include "support/GuiTestSupport.h"
#include "support/PictureRows.h"

using namespace qlmtest;

namespace {

// Kept as int, the form in which the pane and CPreset::Type take a type.
constexpr int kRiver = int(ItemType::River);
constexpr int kLandmass = int(ItemType::Landmass);

// Stands in for the user when a preset is saved: it gives the theme and name it was made with and
// opens no dialog. A message is a test failure, because these saves are expected to go through
// without a question.
class Prompter : public CPresetPrompter {
public:
    Prompter(const wxString& theme, const wxString& name) : m_theme(theme), m_name(name) {}
    bool AskPresetName(const wxString&, wxString& name, wxString& theme) override
    {
        name = m_name;
        theme = m_theme;
        return true;
    }
    void ShowMessage(const wxString& text, bool) override { ADD_FAILURE() << text; }
    void PresetSaved(ItemType, const wxString&, const wxString&) override {}

private:
    wxString m_theme, m_name;
};

// A preset file of the type's default record, written as Save Preset does.
void WritePreset(int type, const wxString& theme, const wxString& name)
{
    CPreset record;
    record.Type = type;
    Prompter prompter(theme, name);
    // An ASSERT in a helper leaves only the helper. The test goes on, but is marked as failed with
    // the preset's name.
    ASSERT_EQ(SavePanelPreset(ItemType(type), record.GetProperties(), prompter), PresetSaveResult::Saved) << name;
}

std::vector<wxString> Rows(CPictureGrid* list)
{
    std::vector<wxString> rows;
    for (long i = 0; i < list->GetItemCount(); ++i)
        rows.push_back(list->GetItemText(i));
    return rows;
}

std::vector<wxString> Names(const std::vector<CPreset>& presets)
{
    std::vector<wxString> names;
    for (const CPreset& preset : presets)
        names.push_back(preset.Name);
    return names;
}

std::vector<wxString> Choices(wxChoice* choice)
{
    std::vector<wxString> names;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        names.push_back(choice->GetString(i));
    return names;
}

// A row clicked as the user does: the row alone selected.
void Click(CPictureGrid* list, long row)
{
    // Selection states set by code add up, so the rows are cleared first. It also makes a click on
    // a row that was already selected a change again.
    for (long i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Callers look at the pane straight after a click, so the flush is part of it.
    Flush();
}

void ShowPage(CPresetPaletteWnd& pane, int page)
{
    // SetSelection, unlike ChangeSelection, sends the notebook's page events, as a click on the
    // tab does. Choosing the page already shown rebuilds nothing.
    pane.GetNotebook()->SetSelection(size_t(page));
    Flush();
}

// The end of a label edit in the All list, as the list sends it.
bool EndEdit(CPresetPaletteWnd& pane, long row, const wxString& label, bool cancelled = false)
{
    // Returns whether the edit stands. The event starts out allowed, so false means the pane
    // vetoed it and the list keeps the old label. That alone does not tell whether the preset was
    // renamed.
    CPictureGrid* list = pane.GetList(CPresetPaletteWnd::AllPage);
    wxListEvent event(wxEVT_LIST_END_LABEL_EDIT, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = row;
    event.m_item.m_text = label;
    event.m_item.m_itemId = row;
    event.SetEditCanceled(cancelled);
    list->GetEventHandler()->ProcessEvent(event);
    return event.IsAllowed();
}

// Each test fills a data folder of its own, makes a pane in a bare frame and drives it with
// hand-built events. What the pane sends to the main frame lands in the sink, where Applied and
// CountOf look for it. Events pile up over a whole test, so counts and indexes run from its start.
class PresetPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("presets"), wxDefaultPosition, wxSize(400, 600));
        previous = SetEventSinkOverride(&sink);
    }
    void TearDown() override
    {
        // The sink is a member and dies with the fixture, so the former one is put back first. The
        // panes are children of the frame and go with it.
        SetEventSinkOverride(previous);
        frame->Destroy();
        Flush();
    }
    // The pane as the frame makes it, themes listed.
    CPresetPaletteWnd* MakePane(int menuToolUISize = 0, int presetUISize = 0)
    {
        auto* pane = new CPresetPaletteWnd;
        // The sizes are given between construction and Create, so that the pane is built with them
        // and needs no resizing.
        pane->SetUISizes(menuToolUISize, presetUISize);
        EXPECT_TRUE(pane->Create(frame, 13099, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
        frame->Show();
        // This lists the theme folders and selects the first of them, but no type is set yet, so
        // the lists stay empty until a test shows one.
        pane->ReloadPresets();
        Flush();
        return pane;
    }
    // Gives the preset of the applied event with index i, or null if there were fewer. The pointer
    // is the one in the event, which can lead into the pane's own slot, so use it before the pane
    // reads its presets again.
    const CPreset* Applied(size_t i, int* remember = nullptr) const
    {
        std::vector<const CPresetEvent*> applied;
        for (const auto& event : sink.events)
            if (event->GetEventType() == PresetAppliedEvent)
                applied.push_back(static_cast<const CPresetEvent*>(event.get()));
        if (i >= applied.size())
            return nullptr;
        if (remember)
            *remember = applied[i]->GetInt();
        return applied[i]->GetPreset();
    }
    size_t CountOf(wxEventType type) const
    {
        size_t n = 0;
        for (const auto& event : sink.events)
            n += event->GetEventType() == type;
        return n;
    }

    // The test's own data folder. As a member it stands before SetUp and until after TearDown, so
    // it is there for as long as a pane can ask for it.
    DataRootScope root;
    // Button images are taken from the source tree's resources, separately from the presets in the
    // data folder.
    ResourceFolderScope resources{SourceResources()};
    wxFrame* frame = nullptr;
    EventRecorder sink;
    wxEvtHandler* previous = nullptr;
};

}  // namespace

TEST_F(PresetPane, PresetsOfTheTypeAreListedInCodeOrderAndReadOnFirstShow)
{
    MakeThemeFolder(wxS("My Theme"));
    // Written out of order and in mixed case: by character code "A" (65) comes before "b" (98), so
    // neither the order of writing nor chance gives the expected list.
    WritePreset(kRiver, wxS("My Theme"), wxS("b"));
    WritePreset(kRiver, wxS("My Theme"), wxS("A"));
    WritePreset(kLandmass, wxS("My Theme"), wxS("c"));
    // Not a preset file, and a hidden one.
    WriteBytes(root.Folder().FileBytes("Themes/My Theme/notes.txt"), "x");
    // It has the river's extension, so only the leading dot keeps it out.
    WriteBytes(root.Folder().FileBytes("Themes/My Theme/.d.qltrv"), "x");
    CPresetPaletteWnd* pane = MakePane();
    CPictureGrid* all = pane->GetList(CPresetPaletteWnd::AllPage);
    // A slot holds the presets of one type in one theme and is read when first shown. Showing the
    // river therefore leaves the landmass slot of the same theme unread.
    EXPECT_FALSE(pane->IsSlotRead(kRiver, 0)) << "listing the themes reads no preset";
    EXPECT_TRUE(Rows(all).empty()) << "no type yet";

    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    EXPECT_EQ(Rows(all), (std::vector<wxString>{wxS("A"), wxS("b")}));
    EXPECT_TRUE(pane->IsSlotRead(kRiver, 0));
    EXPECT_FALSE(pane->IsSlotRead(kLandmass, 0));
    ASSERT_EQ(pane->GetListImages(CPresetPaletteWnd::AllPage)->GetImageCount(), 2);
    EXPECT_EQ(pane->GetThemePresets(kRiver, 0)[0].ThemeName, wxS("My Theme"));

    pane->ShowPresetsForType(kLandmass, nullptr, nullptr);
    EXPECT_EQ(Rows(all), (std::vector<wxString>{wxS("c")}));
    // A file added since is not read again: the slot was read.
    WritePreset(kRiver, wxS("My Theme"), wxS("a2"));
    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    EXPECT_EQ(Rows(all), (std::vector<wxString>{wxS("A"), wxS("b")}));
    // The guideline has no preset files.
    WriteBytes(root.Folder().FileBytes("Themes/My Theme/g.qltgl"), "x");
    pane->ShowPresetsForType(int(ItemType::Guideline), nullptr, nullptr);
    EXPECT_TRUE(Rows(all).empty());
}

TEST_F(PresetPane, ThemesAreListedInCodeOrderWithoutHiddenFolders)
{
    // By character code "Alpha" comes before "alpha", and both before "beta". The two spellings
    // are separate folders only where the file system tells case apart.
    for (const char* name : {"beta", "Alpha", "alpha", ".old"})
        std::filesystem::create_directories(root.Folder().Path() / "Themes" / name);
    // A plain file among the theme folders, which must not be listed as a theme.
    WriteBytes(root.Folder().FileBytes("Themes/Aplain"), "x");
    CPresetPaletteWnd* pane = MakePane();
    EXPECT_EQ(Choices(pane->GetThemeChoice()), (std::vector<wxString>{wxS("Alpha"), wxS("alpha"), wxS("beta")}));
    // A reload selects the first theme in the list.
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("Alpha"));
    // SelectTheme ignores case, and falls back on "My Theme" (absent here).
    pane->SelectTheme(wxS("BETA"));
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("beta"));
    pane->SelectTheme(wxS("gamma"));
    EXPECT_EQ(pane->GetThemeChoice()->GetSelection(), wxNOT_FOUND);

    // Puts a second data folder without themes in place of the fixture's for the rest of the test.
    // The choice then shows a line of text, which must not count as a theme name.
    DataRootScope empty;
    pane->ReloadPresets();
    EXPECT_EQ(Choices(pane->GetThemeChoice()), (std::vector<wxString>{wxS("No Themes Found")}));
    EXPECT_TRUE(pane->GetThemeNames().empty());
}

TEST_F(PresetPane, TheTitleNamesTheTypeAndTypesWithoutPresetsDisableTheControls)
{
    MakeThemeFolder(wxS("My Theme"));
    WritePreset(kRiver, wxS("My Theme"), wxS("A"));
    CPresetPaletteWnd* pane = MakePane();
    // Right after creation: Apply set but disabled, the preset buttons off.
    for (int page : {0, 1, 2}) {
        EXPECT_TRUE(pane->GetApplyCheck(page)->GetValue());
        EXPECT_FALSE(pane->GetApplyCheck(page)->IsEnabled());
    }
    for (int id : {ID_PRESETS_DELETE, ID_PRESETS_MOVE, ID_PRESETS_BOOKMARK})
        EXPECT_FALSE(pane->GetButton(id)->IsEnabled()) << id;

    // Title and enabling are separate matters: 31 has the plain title and still has presets, while
    // 37 and 0 have the same title and none. The river comes last because the list is checked for
    // its preset after the loop.
    const struct {
        int type;
        const char* title;
        bool enabled;
    } cases[] = {
        {16, "Opening Presets", true},    {2, "Landmass Presets", true}, {28, "Light Source Presets", true},
        {31, "Presets", true},            {37, "Presets", false},        {32, "Label Presets", true},
        {0, "Presets", false},            {6, "River Presets", true},
    };
    for (const auto& c : cases) {
        pane->ShowPresetsForType(c.type, nullptr, nullptr);
        EXPECT_EQ(pane->GetLabel(), wxString(c.title)) << c.type;
        EXPECT_EQ(pane->GetThemeChoice()->IsEnabled(), c.enabled) << c.type;
        EXPECT_EQ(pane->GetApplyCheck(1)->IsEnabled(), c.enabled) << c.type;
    }
    EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("A")}));
    pane->ShowPresetsForType(37, nullptr, nullptr);
    EXPECT_TRUE(Rows(pane->GetList(0)).empty()) << "a mixed selection empties the lists";
}

// A new title shows in the caption the frame's manager draws over the
// docked pane as a whole layout of the frame draws it.
TEST_F(PresetPane, ADockedCaptionShowsTheNewTitleAsAWholeLayoutDrawsIt)
{
    CPresetPaletteWnd* pane = MakePane();
    frame->SetSize(wxSize(700, 500));
    // Something has to fill the centre, so that the pane is docked at the right with a caption of
    // its own.
    auto* map = new wxWindow(frame, wxID_ANY);
    wxAuiManager aui(frame);
    int paints = 0;
    // Counts the manager's paints, so that the test can wait for one. Skip passes the event on to
    // the manager's own handler; without it no caption would be drawn.
    aui.Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    aui.AddPane(map, wxAuiPaneInfo().Name(wxS("map")).CenterPane());
    aui.AddPane(pane, wxAuiPaneInfo().Name(wxS("presets")).Caption(wxS("Presets")).Right().BestSize(300, 400));
    // The caption's strip as the X server shows it once the frame has
    // painted what is due.
    const auto strip = [&](int painted) {
        PumpUntil([&] { return paints > painted; });
        Settle();
        const wxAuiPaneInfo& info = aui.GetPane(pane);
        const int height = aui.GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
        // The capture counts from the frame's outer corner, while the pane's rectangle is in
        // client coordinates, so the difference of the two screen positions is taken. The
        // rectangle covers the window alone; the caption lies directly above it.
        const wxPoint at = frame->ClientToScreen(info.rect.GetTopLeft()) - frame->GetScreenPosition();
        CScreenPixels screen(frame);
        std::vector<int> colours;
        for (int y = at.y - height; y < at.y; ++y)
            for (int x = at.x; x < at.x + info.rect.width; ++x) {
                const Rgb c = screen.At(x, y);
                colours.push_back(c.r << 16 | c.g << 8 | c.b);
            }
        return colours;
    };
    aui.Update();
    const std::vector<int> before = strip(0);

    // Taken before the title changes. Taken afterwards, it could already include the paint that
    // strip is to wait for, and the wait would run out.
    int painted = paints;
    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    // The test has not called Update here: the pane has told the manager of its new caption by
    // itself.
    EXPECT_EQ(aui.GetPane(pane).caption, wxS("River Presets"));
    const std::vector<int> shown = strip(painted);
    painted = paints;
    // A whole layout and repaint give the picture to compare with. It must also differ from the
    // first one, or equal strips would prove nothing.
    aui.Update();
    frame->Refresh();
    const std::vector<int> laidOut = strip(painted);
    EXPECT_NE(laidOut, before) << "the caption reads otherwise";
    EXPECT_EQ(shown, laidOut);
    // The manager is a local and goes before the frame, so it has to let go of the frame first.
    aui.UnInit();
}

TEST_F(PresetPane, ApplyIsKeptInStepOnAllPages)
{
    CPresetPaletteWnd* pane = MakePane();
    for (int clicked : {1, 0, 2}) {
        // The boxes start ticked, so each page is first cleared and then set again, and both
        // changes have to reach the other two pages.
        for (bool on : {false, true}) {
            wxCheckBox* box = pane->GetApplyCheck(clicked);
            box->SetValue(on);
            wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
            // Setting the value by code sends no event, so the new state is also put into the
            // event, as a real click does.
            event.SetInt(on);
            event.SetEventObject(box);
            box->GetEventHandler()->ProcessEvent(event);
            for (int page : {0, 1, 2})
                EXPECT_EQ(pane->GetApplyCheck(page)->GetValue(), on) << clicked << " " << page;
            EXPECT_EQ(pane->GetApplyOnSelect(), on);
        }
    }
}

TEST_F(PresetPane, ButtonImagesFollowTheIconSizeAndColourSet)
{
    CPresetPaletteWnd* pane = MakePane(1);
    pane->SetAppColor(1);
    // The path is made of the colour set and the size: colour 1 gives "Orange" and size 1 the
    // ending "MD", 24 pixels wide. Below, colour 0 gives "Blue" and size 2 "LG", 32 pixels wide.
    const std::vector<wxString> orange = {
        wxS("/Dialog Buttons/Orange/DeleteItemMD.png"), wxS("/Dialog Buttons/Orange/bookmarkMD.png"),
        wxS("/Dialog Buttons/Orange/MoveMD.png"), wxS("/Dialog Buttons/Orange/AddMD.png"),
        wxS("/Dialog Buttons/Orange/removeMD.png")};
    EXPECT_EQ(pane->GetButtonImageNames(), orange);
    for (const wxString& name : orange)
        EXPECT_TRUE(wxFileExists(GetResourceFolder() + name)) << name;
    EXPECT_EQ(pane->GetButton(ID_PRESETS_BOOKMARK)->GetBitmapLabel().GetWidth(), 24);
    // Size 3 reads nothing and keeps the images.
    pane->ApplyUISizes(3, 0);
    EXPECT_EQ(pane->GetButtonImageNames(), orange);
    EXPECT_EQ(pane->GetButton(ID_PRESETS_BOOKMARK)->GetBitmapLabel().GetWidth(), 24);
    pane->ApplyUISizes(2, 0);
    pane->SetAppColor(0);
    EXPECT_EQ(pane->GetButtonImageNames()[4], wxS("/Dialog Buttons/Blue/removeLG.png"));
    EXPECT_EQ(pane->GetButton(ID_PRESETS_DELETE_THEME)->GetBitmapLabel().GetWidth(), 32);
    for (const wxString& name : pane->GetButtonImageNames())
        EXPECT_TRUE(wxFileExists(GetResourceFolder() + name)) << name;
}

TEST_F(PresetPane, ThumbnailsFollowThePresetSizeAndLightSourcesHaveADarkGround)
{
    MakeThemeFolder(wxS("My Theme"));
    WritePreset(int(ItemType::LightSource), wxS("My Theme"), wxS("lamp"));
    WritePreset(kRiver, wxS("My Theme"), wxS("A"));
    for (int size : {0, 1, 2}) {
        CPresetPaletteWnd* pane = MakePane(0, size);
        const wxSize expected[] = {wxSize(39, 47), wxSize(48, 58), wxSize(65, 78)};
        // The sizes are in units independent of the screen's resolution, so they go through
        // FromDIP before they are compared.
        EXPECT_EQ(pane->GetThumbnailSize(), pane->FromDIP(expected[size]));
        pane->ShowPresetsForType(int(ItemType::LightSource), nullptr, nullptr);
        wxImageList* images = pane->GetListImages(0);
        ASSERT_EQ(images->GetImageCount(), 1);
        // A pixel for each of the screen's (at_scale_2.*: twice the
        // thumbnail's units each way), shown at the thumbnail's size.
        const int s = DevicePixelsOf(*pane);
        EXPECT_EQ(images->GetBitmap(0).GetScaledSize(), pane->GetThumbnailSize());
        const wxImage lamp = images->GetBitmap(0).ConvertToImage();
        EXPECT_EQ(lamp.GetSize(), pane->GetThumbnailSize() * s);
        // The light fills the thumbnail inside its frame, its glow fading
        // towards the corners over the dark ground, never the white one.
        const auto brightness = [&](int x, int y) { return lamp.GetRed(x, y) + lamp.GetGreen(x, y) + lamp.GetBlue(x, y); };
        const int cx = lamp.GetWidth() / 2, cy = lamp.GetHeight() / 2;
        // The sum of the three channels goes up to 765, which is white. The corner pixel is taken
        // 3 in, past the frame line, and has to stay below 450.
        EXPECT_LT(brightness(3, 3), 3 * 150) << "the dark ground at the corner";
        EXPECT_GT(brightness(cx, cy), brightness(3, 3) + 100) << "the glow in the middle";
        EXPECT_GT(lamp.GetRed(cx, cy), lamp.GetBlue(cx, cy) + 60) << "a warm light";
        pane->ShowPresetsForType(kRiver, nullptr, nullptr);
        const wxImage river = pane->GetListImages(0)->GetBitmap(0).ConvertToImage();
        // The river's sample runs across the middle inside a black frame;
        // the ground above it is white.
        const int x = river.GetWidth() / 2, y = river.GetHeight() / 4;
        EXPECT_EQ(wxColour(river.GetRed(x, y), river.GetGreen(x, y), river.GetBlue(x, y)), *wxWHITE);
        const int mid = river.GetHeight() / 2;
        EXPECT_NE(wxColour(river.GetRed(x, mid), river.GetGreen(x, mid), river.GetBlue(x, mid)), *wxWHITE)
            << "the sample is drawn";
        // Only one pane is needed per size, so it goes before the next is made; the frame is kept
        // for the next round.
        pane->Destroy();
    }
}

TEST_F(PresetPane, ThePresetsLieInRowsWithinThePanesWidth)
{
    MakeThemeFolder(wxS("My Theme"));
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota"})
        WritePreset(kRiver, wxS("My Theme"), wxString::FromUTF8(name));
    CPresetPaletteWnd* pane = MakePane();
    // As narrow and as high as the pane stands in the frame.
    frame->SetClientSize(frame->FromDIP(wxSize(420, 420)));
    // No manager lays out this pane, so it is sized by hand, and before its presets are shown, so
    // that the rows are formed for this width.
    pane->SetSize(frame->GetClientSize());
    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    Flush();
    const auto* all = pane->GetList(CPresetPaletteWnd::AllPage);
    ASSERT_EQ(all->GetItemCount(), 9);
    // An ASSERT, because rows that fit into a list wider than the pane would say nothing about
    // what the user sees.
    ASSERT_LE(all->GetSize().x, pane->GetSize().x);
    const qlmtest::PictureRows rows = qlmtest::PictureRowsOf(*all);
    EXPECT_EQ(rows.fault, "");
    EXPECT_GT(rows.rows, 1);
}

TEST_F(PresetPane, SelectingAThumbnailAppliesItAndBookmarkPostsACopy)
{
    MakeThemeFolder(wxS("My Theme"));
    WritePreset(kRiver, wxS("My Theme"), wxS("A"));
    WritePreset(kRiver, wxS("My Theme"), wxS("b"));
    CPresetPaletteWnd* pane = MakePane();
    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    CPictureGrid* all = pane->GetList(0);
    // Row 1 is "b", since "A" sorts first, and the same index leads to its record in the slot.
    Click(all, 1);
    int remember = -1;
    const CPreset* applied = Applied(0, &remember);
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied, &pane->GetThemePresets(kRiver, 0)[1]) << "the pane's own record is lent";
    EXPECT_EQ(remember, 1) << "from All: remembered as recent";
    for (int id : {ID_PRESETS_DELETE, ID_PRESETS_MOVE, ID_PRESETS_BOOKMARK, ID_PRESETS_DELETE_BOOKMARK})
        EXPECT_TRUE(pane->GetButton(id)->IsEnabled()) << id;

    // Bookmark posts a copy of its own.
    wxCommandEvent press(wxEVT_BUTTON, ID_PRESETS_BOOKMARK);
    pane->GetButton(ID_PRESETS_BOOKMARK)->GetEventHandler()->ProcessEvent(press);
    ASSERT_EQ(CountOf(PresetBookmarkEvent), 1u);
    for (const auto& event : sink.events)
        if (event->GetEventType() == PresetBookmarkEvent) {
            const CPreset* copy = static_cast<const CPresetEvent*>(event.get())->GetPreset();
            ASSERT_NE(copy, nullptr);
            // The applied event lends the pane's record, but this one must have another address: a
            // bookmark has to outlast a slot that is read again.
            EXPECT_NE(copy, &pane->GetThemePresets(kRiver, 0)[1]);
            EXPECT_EQ(copy->Name, wxS("b"));
        }

    // The recent list the frame hands back; applying from it remembers nothing.
    std::vector<CPreset> recent = {pane->GetThemePresets(kRiver, 0)[1]};
    pane->SetRecentPresets(&recent);
    ShowPage(*pane, CPresetPaletteWnd::RecentPage);
    EXPECT_EQ(Rows(pane->GetList(1)), (std::vector<wxString>{wxS("b")}));
    Click(pane->GetList(1), 0);
    // Index 1 is the second preset applied in this test, after the one from the All page.
    ASSERT_NE(Applied(1, &remember), nullptr);
    EXPECT_EQ(remember, 0);
    // Nothing is bookmarked from the Bookmarked page.
    std::vector<CPreset> bookmarks = recent;
    pane->SetBookmarkedPresets(&bookmarks);
    ShowPage(*pane, CPresetPaletteWnd::BookmarkedPage);
    Click(pane->GetList(2), 0);
    pane->RunContextCommand(ID_PRESETS_MENU_BOOKMARK);
    // Still the one from the button press above: the command did nothing on this page.
    EXPECT_EQ(CountOf(PresetBookmarkEvent), 1u);

    // With Apply cleared a click only enables the buttons.
    ShowPage(*pane, CPresetPaletteWnd::AllPage);
    wxCheckBox* apply = pane->GetApplyCheck(0);
    apply->SetValue(false);
    wxCommandEvent untick(wxEVT_CHECKBOX, apply->GetId());
    // The int of a new command event is 0, which stands for the cleared box.
    apply->GetEventHandler()->ProcessEvent(untick);
    const size_t before = CountOf(PresetAppliedEvent);
    Click(all, 0);
    EXPECT_EQ(CountOf(PresetAppliedEvent), before);
    EXPECT_TRUE(pane->GetButton(ID_PRESETS_MOVE)->IsEnabled());
    pane->DeselectAllPresets();
    EXPECT_FALSE(pane->HasSelectedPreset());
    EXPECT_FALSE(pane->GetButton(ID_PRESETS_MOVE)->IsEnabled());
    // The vectors are locals and die before TearDown destroys the pane, so the pane must let go of
    // them here. The tests below that hand over a history end the same way.
    pane->SetRecentPresets(nullptr);
    pane->SetBookmarkedPresets(nullptr);
}

// The pixels of a thumbnail, to compare two of them.
std::vector<unsigned char> PixelsOf(const wxBitmap& bitmap)
{
    // GetData holds three bytes a pixel, red, green and blue, so a difference in transparency
    // alone is not seen. A bitmap that gives no image yields an empty vector.
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk())
        return {};
    return std::vector<unsigned char>(image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight());
}

// Each row of "Recent" and "Bookmarked" shows its own preset's thumbnail,
// the one "All" shows for it: also when the preset's theme was never shown,
// and after the themes were listed again (the art manager, a new theme),
// which drops every slot read.
TEST_F(PresetPane, HistoryRowsShowTheirOwnThumbnailsWhicheverThemesWereRead)
{
    MakeThemeFolder(wxS("My Theme"));
    MakeThemeFolder(wxS("Other"));
    WritePreset(kRiver, wxS("My Theme"), wxS("A"));
    WritePreset(kRiver, wxS("Other"), wxS("far"));
    CPresetPaletteWnd* pane = MakePane();
    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    ASSERT_EQ(pane->GetSelectedThemeName(), wxS("My Theme"));
    // The test rests on this: the second theme has not been read, so "far" cannot take its
    // thumbnail from a slot.
    ASSERT_FALSE(pane->IsSlotRead(kRiver, 1));
    CPreset far;
    // Built from its path and names instead of through the pane, which would have had to read the
    // slot of "Other" first.
    far.Init(GetThemeFolder(wxS("Other")) + wxS("/far.qltrv"), wxS("Other"), wxS("far"), wxS("far.qltrv"), kRiver);
    const CPreset mine = pane->GetThemePresets(kRiver, 0)[0];
    std::vector<CPreset> history = {far, mine};
    // What "All" shows for each, read apart.
    std::vector<std::vector<unsigned char>> shown;
    {
        // A second pane reads both themes, so that the first one's slots stay as they are.
        CPresetPaletteWnd* other = MakePane();
        other->ShowPresetsForType(kRiver, nullptr, nullptr);
        // In the order of the history, "far" from theme 1 and then "A" from theme 0, so that
        // shown[row] belongs to the row of the same number.
        for (int theme : {1, 0}) {
            other->GetThemeChoice()->SetSelection(theme);
            // SetSelection on a choice sends no event, so the pane is told by one made here.
            wxCommandEvent chosen(wxEVT_CHOICE, ID_PRESETS_THEME);
            other->GetThemeChoice()->GetEventHandler()->ProcessEvent(chosen);
            ASSERT_EQ(other->GetListImages(CPresetPaletteWnd::AllPage)->GetImageCount(), 1);
            shown.push_back(PixelsOf(other->GetListImages(CPresetPaletteWnd::AllPage)->GetBitmap(0)));
        }
        other->Destroy();
    }
    // Two empty pictures would compare equal further down.
    ASSERT_FALSE(shown[0].empty());
    for (const int page : {int(CPresetPaletteWnd::RecentPage), int(CPresetPaletteWnd::BookmarkedPage)}) {
        SCOPED_TRACE(page);
        if (page == CPresetPaletteWnd::RecentPage)
            pane->SetRecentPresets(&history);
        else
            pane->SetBookmarkedPresets(&history);
        for (const bool reloaded : {false, true}) {
            SCOPED_TRACE(reloaded ? "after the themes were listed again" : "as first shown");
            // Listing the themes drops the slots, so in the second round neither preset has one to
            // take its image from.
            if (reloaded)
                pane->ReloadPresets();
            // Goes away from the page and back, because the page already shown is not filled
            // again.
            ShowPage(*pane, CPresetPaletteWnd::AllPage);
            ShowPage(*pane, page);
            CPictureGrid* list = pane->GetList(page);
            ASSERT_EQ(Rows(list), (std::vector<wxString>{wxS("far"), wxS("A")}));
            for (long row = 0; row < 2; ++row) {
                wxListItem item;
                item.SetId(row);
                // GetItem fills in only what the mask asks for, here the image index. The row's
                // own index is expected, so that no two rows share an image.
                item.SetMask(wxLIST_MASK_IMAGE);
                list->GetItem(item);
                ASSERT_EQ(item.GetImage(), int(row));
                EXPECT_EQ(PixelsOf(pane->GetListImages(page)->GetBitmap(int(row))), shown[size_t(row)]) << row;
            }
        }
    }
    pane->SetRecentPresets(nullptr);
    pane->SetBookmarkedPresets(nullptr);
}

TEST_F(PresetPane, TheContextMenuIsEnabledByPage)
{
    MakeThemeFolder(wxS("My Theme"));
    WritePreset(kRiver, wxS("My Theme"), wxS("A"));
    CPresetPaletteWnd* pane = MakePane();
    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    EXPECT_TRUE(pane->ContextMenuEntries().empty()) << "no row selected: no menu";
    std::vector<CPreset> recent = {pane->GetThemePresets(kRiver, 0)[0]};
    std::vector<CPreset> bookmarks = recent;
    pane->SetRecentPresets(&recent);
    pane->SetBookmarkedPresets(&bookmarks);
    using Entries = std::vector<std::pair<int, bool>>;
    // In the order of the pages. From All everything can be done, from Recent a preset can only be
    // bookmarked, and from Bookmarked only the bookmark can be deleted.
    const Entries expected[] = {
        {{ID_PRESETS_MENU_BOOKMARK, true}, {ID_PRESETS_MENU_DELETE, true}, {ID_PRESETS_MENU_MOVE, true},
         {ID_PRESETS_MENU_RENAME, true}},
        {{ID_PRESETS_MENU_BOOKMARK, true}, {ID_PRESETS_MENU_DELETE, false}, {ID_PRESETS_MENU_MOVE, false},
         {ID_PRESETS_MENU_RENAME, false}},
        {{ID_PRESETS_MENU_BOOKMARK, false}, {ID_PRESETS_MENU_DELETE, true}, {ID_PRESETS_MENU_MOVE, false},
         {ID_PRESETS_MENU_RENAME, false}},
    };
    for (int page : {0, 1, 2}) {
        ShowPage(*pane, page);
        // A change of page leaves no row selected, so there is no menu until the click below.
        EXPECT_TRUE(pane->ContextMenuEntries().empty()) << page;
        Click(pane->GetList(page), 0);
        EXPECT_EQ(pane->ContextMenuEntries(), expected[page]) << page;
        EXPECT_EQ(pane->CanDelete(), page != 1);
        EXPECT_EQ(pane->CanBookmark(), page != 2);
    }
    // Switching to the page already shown rebuilds nothing: the row stays
    // selected.
    ShowPage(*pane, 2);
    EXPECT_TRUE(pane->HasSelectedPreset());
    pane->SetRecentPresets(nullptr);
    pane->SetBookmarkedPresets(nullptr);
}

TEST_F(PresetPane, RenamingAsksAndReplacesOnlyWhenTheUserSaysYes)
{
    MakeThemeFolder(wxS("My Theme"));
    for (const char* name : {"Coast", "Hills", "Marsh"})
        WritePreset(kRiver, wxS("My Theme"), name);
    CPresetPaletteWnd* pane = MakePane();
    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    CPictureGrid* all = pane->GetList(0);
    ASSERT_EQ(Rows(all), (std::vector<wxString>{wxS("Coast"), wxS("Hills"), wxS("Marsh")}));
    // Copies, because the slot's records change with the renames while the old paths are still
    // needed to look for the files.
    const CPreset coast = pane->GetThemePresets(kRiver, 0)[0];
    const CPreset hills = pane->GetThemePresets(kRiver, 0)[1];
    std::vector<CPreset> recent = {coast, hills};
    std::vector<CPreset> bookmarks = {hills, pane->GetThemePresets(kRiver, 0)[2]};
    pane->SetRecentPresets(&recent);
    pane->SetBookmarkedPresets(&bookmarks);
    std::vector<wxString> asked;
    // Makes a hook that gives one answer to the question about replacing a file and another to the
    // remaining dialogs, and notes what was asked. The replace dialog is known by its class. Each
    // block clears the notes at its end, so the next starts from none.
    auto user = [&](int answer, int replace) {
        return UserHook([&asked, answer, replace](wxDialog* dialog) {
            asked.push_back(dynamic_cast<CFileMessageDialog*>(dialog) ? wxString("replace?") : MessageOf(dialog));
            return dynamic_cast<CFileMessageDialog*>(dialog) ? replace : answer;
        });
    };
    {
        // Its own name, an empty or a cancelled edit: nothing asked.
        UserHook hook = user(wxID_YES, wxID_YES);
        EXPECT_FALSE(EndEdit(*pane, 1, wxS("Hills")));
        EndEdit(*pane, 1, wxString());
        EndEdit(*pane, 1, wxS("Dunes"), true);
        EXPECT_TRUE(asked.empty());
    }
    {
        // A name that would leave the folder is refused with its message.
        UserHook hook = user(wxID_YES, wxID_YES);
        EXPECT_FALSE(EndEdit(*pane, 1, wxS("../Hills")));
        // One dialog only, the refusal: no question about renaming comes first, although the hook
        // would have said yes.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(wxFileExists(hills.Path));
        asked.clear();
    }
    {
        // No to the replacement: the label and both files stay.
        UserHook hook = user(wxID_YES, wxID_NO);
        EXPECT_FALSE(EndEdit(*pane, 1, wxS("Coast")));
        // The order matters: first whether to rename at all, then whether to replace the file that
        // has the name.
        EXPECT_EQ(asked, (std::vector<wxString>{wxS("Are you sure you want rename this preset?"), "replace?"}));
        EXPECT_EQ(all->GetItemText(1), wxS("Hills"));
        EXPECT_TRUE(wxFileExists(hills.Path));
        asked.clear();
    }
    {
        // Yes: one preset Coast, the former Hills; the copies of both go.
        UserHook hook = user(wxID_YES, wxID_YES);
        // The edit is vetoed although the rename went through. The list has been filled again and
        // row 1 is now "Marsh", which would otherwise be given the label "Coast".
        EXPECT_FALSE(EndEdit(*pane, 1, wxS("Coast")));
        EXPECT_EQ(Rows(all), (std::vector<wxString>{wxS("Coast"), wxS("Marsh")}));
        EXPECT_FALSE(wxFileExists(hills.Path));
        EXPECT_TRUE(wxFileExists(coast.Path));
        // Recent held "Coast" and "Hills" and loses both, the replaced preset and the renamed one.
        // Bookmarks held "Hills" and "Marsh" and keeps the second.
        EXPECT_TRUE(recent.empty());
        EXPECT_EQ(Names(bookmarks), (std::vector<wxString>{wxS("Marsh")}));
        asked.clear();
    }
    {
        // The edited row is renamed even while another row is selected.
        UserHook hook = user(wxID_YES, wxID_YES);
        // Row 0 is selected while row 1 is edited, so a rename that went by the selection would
        // hit "Coast" instead of "Marsh".
        Click(all, 0);
        EXPECT_TRUE(EndEdit(*pane, 1, wxS("Fen")));
        EXPECT_EQ(Names(pane->GetThemePresets(kRiver, 0)), (std::vector<wxString>{wxS("Coast"), wxS("Fen")}));
        EXPECT_TRUE(wxFileExists(GetThemeFolder(wxS("My Theme")) + wxS("/Fen.qltrv")));
        EXPECT_EQ(Names(bookmarks), (std::vector<wxString>{wxS("Marsh")})) << "kept until pruned";
        asked.clear();
    }
    {
        // A rename the file system refuses (a folder holds the new name) is
        // reported; the preset stays as the disk has it.
        std::filesystem::create_directories(root.Folder().Path() / "Themes" / "My Theme" / "Bay.qltrv" / "x");
        UserHook hook = user(wxID_YES, wxID_YES);
        EXPECT_FALSE(EndEdit(*pane, 1, wxS("Bay")));
        // The last dialog is looked at, since the question whether to rename came before it.
        EXPECT_EQ(asked.back(), wxS("Unable to rename."));
        EXPECT_EQ(pane->GetThemePresets(kRiver, 0)[1].Name, wxS("Fen"));
        EXPECT_TRUE(wxFileExists(pane->GetThemePresets(kRiver, 0)[1].Path));
    }
    pane->SetRecentPresets(nullptr);
    pane->SetBookmarkedPresets(nullptr);
}

TEST_F(PresetPane, DeletingAPresetABookmarkAndATheme)
{
    MakeThemeFolder(wxS("My Theme"));
    MakeThemeFolder(wxS("Old"));
    WritePreset(kRiver, wxS("My Theme"), wxS("A"));
    WritePreset(kRiver, wxS("My Theme"), wxS("b"));
    WritePreset(kRiver, wxS("Old"), wxS("c"));
    WritePreset(kLandmass, wxS("Old"), wxS("land"));
    // Outside the theme, reached through a link inside it.
    TempFolder outside;
    WriteBytes(outside.FileBytes("keep.txt"), "keep");
    // A deletion that followed the link would empty the outside folder, which the kept file would
    // show.
    std::filesystem::create_directory_symlink(outside.Path(), root.Folder().Path() / "Themes" / "Old" / "link");
    CPresetPaletteWnd* pane = MakePane();
    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    // A copy, so that the paths are still known once the presets have left the slot. Slot 0 is "My
    // Theme", which sorts before "Old".
    const std::vector<CPreset> shown = pane->GetThemePresets(kRiver, 0);
    std::vector<CPreset> recent = shown;
    std::vector<CPreset> bookmarks = shown;
    pane->SetRecentPresets(&recent);
    pane->SetBookmarkedPresets(&bookmarks);
    // Stays in force to the end of the test, so the deletions below are confirmed too.
    DialogAnswerHook yes(wxID_YES);

    Click(pane->GetList(0), 0);
    // One deletion has to reach the file, the row, its thumbnail and the copies in both histories,
    // or one of them would offer a preset that is gone.
    pane->DeletePreset();
    EXPECT_FALSE(wxFileExists(shown[0].Path));
    EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("b")}));
    EXPECT_EQ(pane->GetListImages(0)->GetImageCount(), 1);
    EXPECT_EQ(Names(recent), (std::vector<wxString>{wxS("b")}));
    EXPECT_EQ(Names(bookmarks), (std::vector<wxString>{wxS("b")}));

    // A bookmark goes; its preset stays.
    ShowPage(*pane, CPresetPaletteWnd::BookmarkedPage);
    Click(pane->GetList(2), 0);
    // The same command that deletes a file on the All page takes only the entry out of the
    // bookmarks here.
    pane->RunContextCommand(ID_PRESETS_MENU_DELETE);
    EXPECT_TRUE(bookmarks.empty());
    EXPECT_TRUE(wxFileExists(shown[1].Path));
    ShowPage(*pane, CPresetPaletteWnd::AllPage);
    EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("b")}));

    // The theme with everything in it; the link goes, not what it points at.
    pane->SelectTheme(wxS("Old"));
    EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("c")}));
    // The landmass preset in this theme is not in the list while the river is shown, yet it goes
    // with the folder.
    pane->DeleteTheme();
    EXPECT_FALSE(wxDirExists(GetThemeFolder(wxS("Old"))));
    EXPECT_TRUE(wxFileExists(outside.File("keep.txt")));
    EXPECT_EQ(Choices(pane->GetThemeChoice()), (std::vector<wxString>{wxS("My Theme")}));
    pane->SetRecentPresets(nullptr);
    pane->SetBookmarkedPresets(nullptr);
}

TEST_F(PresetPane, MovingAPresetIntoAnotherTheme)
{
    MakeThemeFolder(wxS("My Theme"));
    MakeThemeFolder(wxS("Second"));
    WritePreset(kRiver, wxS("My Theme"), wxS("A"));
    WritePreset(kRiver, wxS("My Theme"), wxS("b"));
    CPresetPaletteWnd* pane = MakePane();
    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    std::vector<CPreset> recent = pane->GetThemePresets(kRiver, 0);
    pane->SetRecentPresets(&recent);
    auto mover = [](const wxString& theme) {
        // The theme is captured by value, because the hook lives on after this function has
        // returned. Dialogs other than the move dialog are answered with yes.
        return UserHook([theme](wxDialog* dialog) {
            if (auto* move = dynamic_cast<CMovePresetDlg*>(dialog)) {
                move->GetThemeChoice()->SetStringSelection(theme);
                return PressButton(dialog, ID_MOVEPRESET_OK);
            }
            return int(wxID_YES);
        });
    };
    {
        UserHook hook = mover(wxS("Second"));
        Click(pane->GetList(0), 1);
        pane->MovePreset();
    }
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("My Theme")) << "the source stays selected";
    EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("A")}));
    EXPECT_TRUE(wxFileExists(GetThemeFolder(wxS("Second")) + wxS("/b.qltrv")));
    // The moved preset leaves the recent list, as the copy there still has the path it was moved
    // from.
    EXPECT_EQ(Names(recent), (std::vector<wxString>{wxS("A")}));
    pane->SelectTheme(wxS("Second"));
    EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("b")}));

    // Into a theme made since the themes were listed: all are listed again.
    MakeThemeFolder(wxS("Third"));
    pane->SelectTheme(wxS("My Theme"));
    {
        UserHook hook = mover(wxS("Third"));
        Click(pane->GetList(0), 0);
        pane->MovePreset();
    }
    EXPECT_EQ(Choices(pane->GetThemeChoice()),
              (std::vector<wxString>{wxS("My Theme"), wxS("Second"), wxS("Third")}));
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("My Theme"));
    // "b" went to "Second" and "A" to "Third", so the source theme is now empty but still listed.
    EXPECT_TRUE(Rows(pane->GetList(0)).empty());

    // A move the file system refuses is reported and the preset stays.
    std::filesystem::create_directories(root.Folder().Path() / "Themes" / "Second" / "A.qltrv" / "x");
    pane->SelectTheme(wxS("Third"));
    std::vector<wxString> messages;
    {
        // Unlike the hook above, this one keeps the text of each dialog that is not the move
        // dialog, so the report itself can be checked.
        UserHook hook([&](wxDialog* dialog) {
            if (auto* move = dynamic_cast<CMovePresetDlg*>(dialog)) {
                move->GetThemeChoice()->SetStringSelection(wxS("Second"));
                return PressButton(dialog, ID_MOVEPRESET_OK);
            }
            messages.push_back(MessageOf(dialog));
            return int(wxID_OK);
        });
        Click(pane->GetList(0), 0);
        pane->MovePreset();
    }
    // Just the report: no question about replacing came before it.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].StartsWith(wxS("Unable to move"))) << messages[0];
    EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("A")}));
    pane->SetRecentPresets(nullptr);
}

TEST_F(PresetPane, ANewThemeIsListedAndSelected)
{
    MakeThemeFolder(wxS("My Theme"));
    CPresetPaletteWnd* pane = MakePane();
    UserHook hook([](wxDialog* dialog) {
        auto* naming = dynamic_cast<CNewThemeDlg*>(dialog);
        // The naming dialog is the one expected; another would be closed with OK and leave the
        // checks below to fail.
        if (!naming)
            return int(wxID_OK);
        naming->GetNameField()->SetValue(wxS("Deserts"));
        return PressButton(dialog, ID_NEWTHEME_OK);
    });
    wxCommandEvent press(wxEVT_BUTTON, ID_PRESETS_NEW_THEME);
    pane->GetButton(ID_PRESETS_NEW_THEME)->GetEventHandler()->ProcessEvent(press);
    EXPECT_TRUE(wxDirExists(GetThemeFolder(wxS("Deserts"))));
    EXPECT_EQ(Choices(pane->GetThemeChoice()), (std::vector<wxString>{wxS("Deserts"), wxS("My Theme")}));
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("Deserts"));
}

TEST_F(PresetPane, FollowingAPresetOrARecordSelectsItsThemeAndRow)
{
    MakeThemeFolder(wxS("Alpha"));
    MakeThemeFolder(wxS("My Theme"));
    // All three files hold the river's default record, so by content they are equal and only their
    // names and themes differ.
    WritePreset(kRiver, wxS("Alpha"), wxS("same"));
    WritePreset(kRiver, wxS("My Theme"), wxS("also"));
    WritePreset(kRiver, wxS("My Theme"), wxS("same too"));
    CPresetPaletteWnd* pane = MakePane();
    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    pane->SelectTheme(wxS("My Theme"));
    // Both slots read now; the record matches presets in both themes.
    CPreset record;
    record.Type = kRiver;
    // "My Theme" is selected and has matches of its own, but the pane goes to "Alpha": the themes
    // are searched from the first on, not from the selected one.
    pane->ShowPresetsForProperties(record.GetProperties(), nullptr, nullptr);
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("Alpha"));
    EXPECT_TRUE(pane->HasSelectedPreset());
    EXPECT_FALSE(pane->GetButton(ID_PRESETS_BOOKMARK)->IsEnabled()) << "marked, not applied";
    EXPECT_EQ(CountOf(PresetAppliedEvent), 0u);

    // A preset of the type shown changes nothing, not even the theme.
    CPreset other = pane->GetThemePresets(kRiver, 1)[0];
    pane->ShowPresetsForPreset(&other, nullptr, nullptr);
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("Alpha"));
    // Of another type: its theme only.
    pane->ShowPresetsForType(kLandmass, nullptr, nullptr);
    pane->ShowPresetsForPreset(&other, nullptr, nullptr);
    EXPECT_EQ(pane->GetItemType(), kRiver);
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("My Theme"));
    EXPECT_FALSE(pane->HasSelectedPreset());
    EXPECT_EQ(pane->GetLabel(), wxS("River Presets"));
    // A saved preset's theme is read again and shown.
    WritePreset(kRiver, wxS("Alpha"), wxS("new"));
    pane->ReloadThemePresets(kRiver, wxS("Alpha"));
    // "new" sorts before "same". Without the second reading the list would still hold "same"
    // alone.
    EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("new"), wxS("same")}));
    // A theme made since the last listing: all are listed again.
    MakeThemeFolder(wxS("Beta"));
    WritePreset(kRiver, wxS("Beta"), wxS("b"));
    pane->ReloadThemePresets(kRiver, wxS("Beta"));
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("Beta"));
    EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("b")}));
    // The same preset size keeps the read slots; the pane returns to All.
    ShowPage(*pane, CPresetPaletteWnd::RecentPage);
    pane->ApplyUISizes(1, 0);
    // With "Beta" added, index 1 is that theme and no longer "My Theme". Its slot was read when it
    // was selected above.
    EXPECT_TRUE(pane->IsSlotRead(kRiver, 1));
    EXPECT_EQ(pane->GetPage(), int(CPresetPaletteWnd::AllPage));
    // Only the second value differs from the call before. The thumbnails have another size now, so
    // the images read earlier cannot be kept.
    pane->ApplyUISizes(1, 2);
    EXPECT_FALSE(pane->IsSlotRead(kRiver, 1)) << "a new preset size reads the slots again";
}

// A theme that ships with the program is listed beside the user's own and
// its presets are shown and applied, but no command changes it: deleting,
// renaming or moving one of its presets, or deleting it, tells the user so
// and leaves its files as they were.
TEST_F(PresetPane, AThemeThatShipsIsListedAndShownButNeverChanged)
{
    // Plays the program's own folder, apart from the user's, so that changes in either can be told
    // apart.
    TempFolder shipped;
    std::filesystem::create_directories(shipped.Path() / "Themes" / "Coast");
    const wxString delta = shipped.File("Themes/Coast/Delta.qltrv");
    {
        CPreset record;
        record.Type = kRiver;
        // Written straight to its path, because WritePreset saves into the user's folder.
        ASSERT_TRUE(WritePresetFile(delta, *record.GetProperties()));
    }
    // The file as it was, to compare with after each command.
    const std::string bytes = ReadBytes(delta.utf8_string());
    SetDataRoot(wxString::FromUTF8(shipped.Path().string()));
    MakeThemeFolder(wxS("My Theme"));
    WritePreset(kRiver, wxS("My Theme"), wxS("Mine"));

    CPresetPaletteWnd* pane = MakePane();
    // The themes of both folders form one list, in code order and without a mark of where they
    // come from.
    EXPECT_EQ(Choices(pane->GetThemeChoice()), (std::vector<wxString>{wxS("Coast"), wxS("My Theme")}));
    pane->ShowPresetsForType(kRiver, nullptr, nullptr);
    EXPECT_EQ(pane->GetSelectedThemeName(), wxS("Coast"));
    EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("Delta")}));
    EXPECT_EQ(pane->GetThemePresets(kRiver, 0)[0].Path, delta);

    // Functions, so that each command runs inside the loop, after its hook is set and the row
    // selected.
    const struct {
        const char* what;
        std::function<void()> command;
    } commands[] = {
        {"delete the preset", [&] { pane->DeletePreset(); }},
        {"rename the preset", [&] { EXPECT_FALSE(EndEdit(*pane, 0, wxS("Estuary"))); }},
        {"move the preset", [&] { pane->MovePreset(); }},
        {"delete the theme", [&] { pane->DeleteTheme(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        std::vector<wxString> said;
        {
            // Answers yes throughout, so a file left unchanged cannot be put down to the user
            // having declined.
            UserHook user([&](wxDialog* dialog) {
                said.push_back(MessageOf(dialog));
                return int(wxID_YES);
            });
            // Selected again in each round, since a command that finds no preset selected would
            // pass without being tested.
            Click(pane->GetList(0), 0);
            c.command();
        }
        // The refusal is the only dialog: the user is not first asked to confirm something that
        // cannot be done.
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(wxS("\"Coast\" comes with Quillmere")), wxString::npos) << said[0];
        EXPECT_EQ(ReadBytes(delta.utf8_string()), bytes);
        // Counts the entries of the folder: still one, so nothing was added beside the preset,
        // such as a file under the new name.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shipped.Path() / "Themes" / "Coast"),
                                std::filesystem::directory_iterator()),
                  1);
        EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("Delta")}));
    }
    EXPECT_FALSE(wxDirExists(GetThemeFolder(wxS("Coast")))) << "nothing made in the user's folder";

    // The user's own theme of that name stands in for it.
    WritePreset(kRiver, wxS("Coast"), wxS("Mine"));
    pane->ReloadPresets();
    pane->SelectTheme(wxS("Coast"));
    EXPECT_EQ(Rows(pane->GetList(0)), (std::vector<wxString>{wxS("Mine")}));
}

// "Recent" and "Bookmarked" first chosen after the pane has changed (icon
// colour, a type shown, Apply cleared, a preset picked) stand as the pages
// of a pane that made them at once and took the same steps: the same
// controls, where they were, in the same state, with the same images.
TEST_F(PresetPane, HistoryPagesFirstChosenLateStandAsPagesMadeAtOnce)
{
    MakeThemeFolder(wxS("My Theme"));
    WritePreset(kRiver, wxS("My Theme"), wxS("A"));
    WritePreset(kRiver, wxS("My Theme"), wxS("b"));
    // Both in the frame before it shows, as the frame makes its panes.
    const auto make = [&] {
        auto* pane = new CPresetPaletteWnd;
        pane->SetUISizes(1, 0);
        EXPECT_TRUE(pane->Create(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
        return pane;
    };
    CPresetPaletteWnd* early = make();
    // Asking for the list is enough to have the page made. The late pane is not asked, and the
    // checks below show that its two history pages have no controls yet.
    early->GetList(CPresetPaletteWnd::RecentPage);
    CPresetPaletteWnd* late = make();
    frame->Show();
    early->ReloadPresets();
    late->ReloadPresets();
    Flush();
    EXPECT_TRUE(late->GetNotebook()->GetPage(CPresetPaletteWnd::RecentPage)->GetChildren().empty());
    EXPECT_TRUE(late->GetNotebook()->GetPage(CPresetPaletteWnd::BookmarkedPage)->GetChildren().empty());
    // A pair for each pane, so that neither sees a change made through the other.
    std::vector<CPreset> recent[2], bookmarks[2];
    CPresetPaletteWnd* panes[] = {early, late};
    for (int i = 0; i < 2; ++i) {
        CPresetPaletteWnd* pane = panes[i];
        pane->SetSize(wxSize(330, 420));
        pane->SetAppColor(1);
        // The histories are still empty here and filled at the end of the round. The pane holds
        // pointers, so it finds the preset when a history page is chosen.
        pane->ShowPresetsForType(kRiver, &recent[i], &bookmarks[i]);
        // Only the All page's controls are used in this loop, so nothing calls for the history
        // pages of the late pane.
        wxCheckBox* apply = pane->GetApplyCheck(CPresetPaletteWnd::AllPage);
        apply->SetValue(false);
        wxCommandEvent untick(wxEVT_CHECKBOX, apply->GetId());
        apply->GetEventHandler()->ProcessEvent(untick);
        Click(pane->GetList(CPresetPaletteWnd::AllPage), 1);
        recent[i] = bookmarks[i] = {pane->GetThemePresets(kRiver, 0)[1]};
    }
    // Both panes had a row picked, but with Apply cleared beforehand.
    EXPECT_EQ(CountOf(PresetAppliedEvent), 0u);

    for (int page : {CPresetPaletteWnd::RecentPage, CPresetPaletteWnd::BookmarkedPage}) {
        SCOPED_TRACE(page);
        // As the user picks the tab.
        ShowPage(*early, page);
        ShowPage(*late, page);
        wxWindow* shown[] = {early->GetNotebook()->GetPage(size_t(page)), late->GetNotebook()->GetPage(size_t(page))};
        const wxWindowList& made = shown[0]->GetChildren();
        const wxWindowList& deferred = shown[1]->GetChildren();
        // An ASSERT, because the loop steps through both lists together and looks for the end of
        // the first only.
        ASSERT_EQ(made.size(), deferred.size());
        for (auto a = made.begin(), b = deferred.begin(); a != made.end(); ++a, ++b) {
            SCOPED_TRACE((*a)->GetClassInfo()->GetClassName());
            EXPECT_EQ((*a)->GetId(), (*b)->GetId());
            EXPECT_EQ((*a)->GetRect(), (*b)->GetRect());
            EXPECT_EQ((*a)->IsEnabled(), (*b)->IsEnabled());
            EXPECT_EQ((*a)->GetToolTipText(), (*b)->GetToolTipText());
        }
        EXPECT_EQ(Rows(late->GetList(page)), (std::vector<wxString>{wxS("b")}));
        for (CPresetPaletteWnd* pane : panes) {
            // The box was cleared before the late pane had this page, so the page must take over
            // the state instead of starting ticked.
            EXPECT_FALSE(pane->GetApplyCheck(page)->GetValue());
            EXPECT_TRUE(pane->GetApplyCheck(page)->IsEnabled());
        }
    }
    wxBitmapButton* deleteBookmark[] = {early->GetButton(ID_PRESETS_DELETE_BOOKMARK),
                                        late->GetButton(ID_PRESETS_DELETE_BOOKMARK)};
    EXPECT_EQ(deleteBookmark[1]->GetBitmapLabel().GetWidth(), 24);
    EXPECT_EQ(PixelsOf(deleteBookmark[0]->GetBitmapLabel()), PixelsOf(deleteBookmark[1]->GetBitmapLabel()));
    // Two buttons without an image would compare equal above, so the picture must not be the blank
    // one.
    EXPECT_NE(PixelsOf(deleteBookmark[1]->GetBitmapLabel()), PixelsOf(BlankButtonBitmap()));
    for (CPresetPaletteWnd* pane : panes) {
        pane->SetRecentPresets(nullptr);
        pane->SetBookmarkedPresets(nullptr);
    }
}

// The icon colour may be given before the pane is made, as the frame does:
// its buttons then show that colour's images from the start, as a pane
// given the colour afterwards does.
TEST_F(PresetPane, AColourGivenBeforeCreateIsTheOneItsButtonsShow)
{
    auto* before = new CPresetPaletteWnd;
    before->SetUISizes(1, 0);
    // There are no buttons yet to give images to, so the pane has to keep the colour until Create
    // makes them.
    before->SetAppColor(1);
    ASSERT_TRUE(before->Create(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
    // The other order: built with the starting colour and given the new one once its buttons
    // exist.
    CPresetPaletteWnd* after = MakePane(1);
    after->SetAppColor(1);
    EXPECT_EQ(before->GetButtonImageNames()[0], wxS("/Dialog Buttons/Orange/DeleteItemMD.png"));
    EXPECT_EQ(before->GetButtonImageNames(), after->GetButtonImageNames());
    // The names alone could agree while a button still showed another picture, so the pixels of
    // the six buttons are compared as well.
    for (int id : {ID_PRESETS_NEW_THEME, ID_PRESETS_DELETE_THEME, ID_PRESETS_BOOKMARK, ID_PRESETS_MOVE,
                   ID_PRESETS_DELETE, ID_PRESETS_DELETE_BOOKMARK})
        EXPECT_EQ(PixelsOf(before->GetButton(id)->GetBitmapLabel()), PixelsOf(after->GetButton(id)->GetBitmapLabel()))
            << id;
    // A colour given early is not fixed: it can be changed afterwards, and only for the pane
    // asked, as the other keeps its orange images.
    before->SetAppColor(0);
    EXPECT_EQ(before->GetButtonImageNames()[0], wxS("/Dialog Buttons/Blue/DeleteItemMD.png"));
    EXPECT_NE(PixelsOf(before->GetButton(ID_PRESETS_MOVE)->GetBitmapLabel()),
              PixelsOf(after->GetButton(ID_PRESETS_MOVE)->GetBitmapLabel()));
}
