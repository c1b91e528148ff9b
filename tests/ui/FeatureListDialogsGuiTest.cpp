// The feature-list dialogs over a temporary user data folder: the new-list
// dialog's refusals, the list manager's lists (which files list, in which
// order, what is written when) and the cycle-list editor's result.
#include "ui/FeatureListDialogs.h"
#include "ui/NewListDlg.h"

#include "document/TestFiles.h"
#include "records/AtomicFile.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "support/OddFiles.h"
#include "support/PictureRows.h"
#include "ui/FeatureCatalog.h"
#include "ui/PictureGrid.h"
#include "ui/ThemeColors.h"

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <filesystem>
#include <iostream>

#include "support/GuiTestSupport.h"

namespace {

using qlmtest::PressButton;
using qlmtest::UserHook;

// Runs the dialogs on a user data folder of its own with three tree pictures, while hooks play the
// user. WriteList and Read reach the list files without any dialog, so a test can set up and check
// what the dialogs see and write.
class FeatureListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user data folder is global to the process, so the former one is kept for TearDown.
        // The new one must be set before GetDataFolder is asked for the feature folder, or the
        // scan would miss the pictures written here.
        m_oldUser = GetUserDataFolder();
        SetUserDataFolder(wxString::FromUTF8(root.Path().string()));
        std::filesystem::create_directories(root.Path() / "FeatureLists");
        std::filesystem::create_directories(root.Path() / "Features" / "Cartography" / "Trees");
        for (const char* name : {"Ash.png", "Birch.png", "Cedar.png"})
            qlmtest::WritePng(root.File(std::string("Features/Cartography/Trees/") + name), 12, 12);
        catalog.Scan({GetDataFolder(DATA_FEATURES)});
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion, so a write fault set by one test cannot
        // reach the next.
        ClearAtomicFileFault();
        SetUserDataFolder(m_oldUser);
    }

    wxString ListPath(const std::string& name) const { return root.File("FeatureLists/" + name); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(root.Path() / "FeatureLists" / name); }
    void WriteList(const std::string& name, std::vector<CFeatureImageRef> entries)
    {
        CFeatureList list;
        for (const CFeatureImageRef& entry : entries)
            list.Add(entry);
        ASSERT_TRUE(list.SaveToFile(ListPath(name), nullptr));
    }
    std::vector<CFeatureImageRef> Read(const std::string& name) const
    {
        CFeatureList list;
        // An expectation, since a fatal Google Test assertion cannot be used in a function that
        // returns a value; after a failed load whatever the list holds is returned.
        EXPECT_TRUE(list.LoadFromFile(ListPath(name), nullptr)) << name;
        std::vector<CFeatureImageRef> entries;
        for (int i = 0; i < list.GetCount(); ++i)
            entries.push_back(list.GetEntry(i));
        return entries;
    }
    static std::vector<wxString> Choices(CFeatureListManagerDlg* dialog)
    {
        std::vector<wxString> names;
        for (unsigned i = 0; i < dialog->GetListChoice()->GetCount(); ++i)
            names.push_back(dialog->GetListChoice()->GetString(i));
        return names;
    }
    // Selects grid items of the "All Features" page as Ctrl-clicks do and
    // presses its "Add to Your List".
    static void AddPictures(CFeatureImageBrowser& browser, wxDialog* dialog, std::vector<long> items)
    {
        // Items still selected from an earlier call would be added again, so the whole grid is
        // cleared first. The manager ignores a repeat, but the cycle-list editor keeps it.
        for (long item = 0; item < browser.GetFeatureGrid()->GetItemCount(); ++item)
            browser.GetFeatureGrid()->SetItemState(item, 0, wxLIST_STATE_SELECTED);
        for (long item : items)
            browser.GetFeatureGrid()->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        PressButton(dialog, ID_BROWSER_ADD);
    }
    static CFeatureImageRef Tree(const char* name) { return CFeatureImageRef(wxS("Cartography"), wxS("Trees"), name); }

    // Runs the manager; script plays the user in it (after its start) and
    // answers every dialog it opens.
    void RunManager(const std::function<int(CFeatureListManagerDlg*)>& manager,
                    const std::function<int(wxDialog*)>& others = nullptr)
    {
        // Tells the manager from the dialogs opened over it by type. The text of each of those,
        // name dialogs included, goes to messages, and the answer comes from others, or is OK if
        // there is none.
        UserHook user([&](wxDialog* d) -> int {
            if (auto* dialog = dynamic_cast<CFeatureListManagerDlg*>(d)) {
                // The hook takes the place of showing the dialog, so the init event is sent here,
                // before the script looks at any control.
                dialog->InitDialog();
                return manager(dialog);
            }
            messages.push_back(qlmtest::MessageOf(d));
            return others ? others(d) : wxID_OK;
        });
        // The script has run by the time this returns, so files can be checked right after
        // RunManager. Nothing empties messages in between, so it grows over several runs in one
        // test.
        ManageFeatureLists(0, nullptr, &catalog, 0);
    }

    qlmtest::TempFolder root;
    CFeatureCatalog catalog;
    std::vector<wxString> messages;
    wxString m_oldUser;
};

TEST_F(FeatureListsTest, NewListRefusesNamesThatMakeNoListFileAndNamesInUse)
{
    CNewListDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.GetNameField()->GetValue(), wxS("Untitled"));
    EXPECT_NE(dialog.FindWindow(wxID_STATIC), nullptr);
    EXPECT_EQ(static_cast<wxStaticText*>(dialog.FindWindow(wxID_STATIC))->GetLabel(), wxS("List Name"));

    WriteList("Untitled.qlfls", {});
    // A folder with the name of a list file does not count as a list, so Folder is accepted below.
    std::filesystem::create_directories(root.Path() / "FeatureLists" / "Folder.qlfls");
    // untitled is accepted beside Untitled, as the search for a name in use heeds case. The
    // refused rows are the name in use, the empty name, names with a slash or backslash and names
    // that begin with a dot.
    const struct {
        wxString name;
        bool accepted;
    } cases[] = {
        {wxS("Untitled"), false}, {wxS("a/b"), false},   {wxS(".."), false},       {wxS(".x"), false},
        {wxS(""), false},         {wxS("a\\b"), false},  {wxS("untitled"), true},  {wxS("Folder"), true},
        {wxS("Trees"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<wxString> shown;
        // Text and title are joined so that one string for each box serves both the count and the
        // check of the title. This hook hides the fixture's messages within the loop.
        UserHook messages(wxID_OK, [&](wxDialog* d) { shown.push_back(qlmtest::MessageOf(d) + wxS("|") + d->GetTitle()); });
        dialog.GetNameField()->SetValue(c.name);
        // A refused name does not end the dialog, which PressButton reports as wxID_NONE; the same
        // dialog serves for all rows.
        EXPECT_EQ(PressButton(&dialog, ID_NEWLIST_OK), c.accepted ? wxID_OK : wxID_NONE);
        EXPECT_EQ(shown.size(), c.accepted ? 0u : 1u);
        if (!shown.empty())
            EXPECT_TRUE(shown[0].EndsWith(wxS("|Quillmere"))) << shown[0];
        EXPECT_EQ(dialog.GetNameField()->GetValue(), c.name) << "the typed text stays";
        EXPECT_EQ(dialog.GetListName(), c.name);
    }
    EXPECT_FALSE(Exists("Trees.qlfls")) << "the dialog makes no file";

    CNewListDlg dark(1, nullptr);
    // The count guards the loop, which would pass without checking a colour if there were no
    // children.
    ASSERT_EQ(dark.GetChildren().size(), 4u);
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
        EXPECT_EQ(child->GetForegroundColour(), CThemeColors::GetTextColour(1));
    }
}

TEST_F(FeatureListsTest, AnEmptyFolderGetsMyFeatures)
{
    std::vector<wxString> shown;
    RunManager([&](CFeatureListManagerDlg* dialog) {
        shown = Choices(dialog);
        return wxID_CANCEL;
    });
    EXPECT_EQ(shown, std::vector<wxString>{wxS("MyFeatures")});
    ASSERT_TRUE(Exists("MyFeatures.qlfls"));
    EXPECT_NE(qlmtest::ReadBytes(root.FileBytes("FeatureLists/MyFeatures.qlfls")).find("Ct=\"0\""), std::string::npos);
}

TEST_F(FeatureListsTest, OnlyListFilesAreListedInCharacterOrder)
{
    WriteList("b.qlfls", {Tree("Ash.png")});
    WriteList("A.qlfls", {});
    // The four entries that follow each fail in one way: another ending, a character after the
    // ending, a leading dot, and a folder instead of a file.
    qlmtest::WriteBytes(root.FileBytes("FeatureLists/notes.txt"), "notes");
    qlmtest::WriteBytes(root.FileBytes("FeatureLists/c.qlfls~"), "a backup");
    qlmtest::WriteBytes(root.FileBytes("FeatureLists/.d.qlfls"), "hidden");
    std::filesystem::create_directories(root.Path() / "FeatureLists" / "e.qlfls");
    std::vector<wxString> shown;
    long shownItems = -1;
    RunManager([&](CFeatureListManagerDlg* dialog) {
        shown = Choices(dialog);
        // Index 1 is b; its single picture, where A has none, shows that the grid follows the
        // choice.
        qlmtest::Choose(dialog, ID_LISTMGR_CHOICE, 1);
        shownItems = dialog->GetBrowser().GetListGrid()->GetItemCount();
        return wxID_CANCEL;
    });
    EXPECT_EQ(shown, (std::vector<wxString>{wxS("A"), wxS("b")}));
    EXPECT_EQ(shownItems, 1);
    EXPECT_FALSE(Exists("MyFeatures.qlfls"));
}

TEST_F(FeatureListsTest, ANewListIsWrittenAtOnceAndCloseWritesTheEntries)
{
    WriteList("A.qlfls", {});
    // Typed into the three name dialogs in turn: a new name, the same again, and one that differs
    // by case alone.
    std::vector<wxString> names = {wxS("Trees"), wxS("Trees"), wxS("trees")};
    size_t asked = 0;
    std::vector<wxString> selected;
    bool writtenAtOnce = false;
    int result = wxID_NONE;
    RunManager(
        [&](CFeatureListManagerDlg* dialog) {
            for (size_t i = 0; i < names.size(); ++i) {
                PressButton(dialog, ID_LISTMGR_NEW);
                selected.push_back(dialog->GetListChoice()->GetStringSelection());
                if (i == 0) {
                    writtenAtOnce = Exists("Trees.qlfls");
                    // Items 0 to 2 are Ash, Birch and Cedar. The first call adds Ash and Cedar;
                    // the second adds Birch and skips Cedar, which gives the order Ash, Cedar,
                    // Birch in the file.
                    AddPictures(dialog->GetBrowser(), dialog, {0, 2});
                    AddPictures(dialog->GetBrowser(), dialog, {1, 2});
                }
            }
            result = PressButton(dialog, ID_LISTMGR_CLOSE);
            return result;
        },
        [&](wxDialog* d) -> int {
            auto* name = dynamic_cast<CNewListDlg*>(d);
            if (!name)
                return wxID_OK;
            name->GetNameField()->SetValue(names[asked++]);
            const int answer = PressButton(name, ID_NEWLIST_OK);
            // A refused name has not ended the dialog, so the user gives up with Cancel and the
            // manager goes on with the list it had.
            return answer == wxID_NONE ? wxID_CANCEL : answer;
        });
    EXPECT_TRUE(writtenAtOnce);
    EXPECT_EQ(result, wxID_OK);
    // The second Trees is refused; trees is made, and the choice keeps the
    // first name that matches without regard to case.
    EXPECT_EQ(selected, (std::vector<wxString>{wxS("Trees"), wxS("Trees"), wxS("Trees")}));
    // In order: the first name dialog, the second, the refusal raised from within the second, and
    // the third. That is why the refusal is at index 2.
    ASSERT_EQ(messages.size(), 4u) << "three name dialogs and the refusal";
    EXPECT_EQ(messages[2], wxS("A List with this name already exists. Please choose a different name."));
    EXPECT_EQ(Read("Trees.qlfls"), (std::vector<CFeatureImageRef>{Tree("Ash.png"), Tree("Cedar.png"), Tree("Birch.png")}))
        << "a picture already in the list is not added again";
    // trees.qlfls is a file beside Trees.qlfls, so this test needs a file system that tells case
    // apart.
    EXPECT_TRUE(Read("trees.qlfls").empty());
    EXPECT_TRUE(Read("A.qlfls").empty());
}

TEST_F(FeatureListsTest, TheCloseBoxWritesNothingAndDeleteRemovesExactlyTheList)
{
    WriteList("Old.qlfls", {Tree("Ash.png")});
    // A dot inside the name and a backup with a longer ending: a delete that cut the name at its
    // first dot would take Old, and one that matched by prefix would take the backup.
    WriteList("Old.Trees.qlfls", {Tree("Ash.png")});
    qlmtest::WriteBytes(root.FileBytes("FeatureLists/Old.Trees.qlfls.bak"), "a backup");
    std::vector<wxString> after;
    RunManager(
        [&](CFeatureListManagerDlg* dialog) {
            // "Old.Trees" before "Old": capitals before small letters.
            qlmtest::Choose(dialog, ID_LISTMGR_CHOICE, 0);
            // The order comes from the file names: Old.Trees.qlfls and Old.qlfls first differ at T
            // against q. By the bare names, Old would come first.
            EXPECT_EQ(dialog->GetListChoice()->GetStringSelection(), wxS("Old.Trees"));
            PressButton(dialog, ID_LISTMGR_DELETE);
            after = Choices(dialog);
            // Edits of the list left are lost with the close box.
            AddPictures(dialog->GetBrowser(), dialog, {1});
            return wxID_CANCEL;
        },
        [](wxDialog*) { return wxID_YES; });
    EXPECT_EQ(after, std::vector<wxString>{wxS("Old")});
    EXPECT_FALSE(Exists("Old.Trees.qlfls"));
    EXPECT_TRUE(Exists("Old.qlfls"));
    EXPECT_TRUE(Exists("Old.Trees.qlfls.bak"));
    EXPECT_EQ(Read("Old.qlfls"), std::vector<CFeatureImageRef>{Tree("Ash.png")});
}

TEST_F(FeatureListsTest, CloseKeepsAListItCouldNotReadAndReportsAFailedWrite)
{
    const std::string damaged = "<QLM version=\"0.26\"><Children Ct=";
    qlmtest::WriteBytes(root.FileBytes("FeatureLists/Bad.qlfls"), damaged);
    WriteList("Good.qlfls", {Tree("Ash.png")});
    RunManager([&](CFeatureListManagerDlg* dialog) { return PressButton(dialog, ID_LISTMGR_CLOSE); });
    // Close leaves the unreadable file byte for byte as it was; writing it back as an empty list
    // would destroy what is left of it.
    EXPECT_EQ(qlmtest::ReadBytes(root.FileBytes("FeatureLists/Bad.qlfls")), damaged);
    EXPECT_TRUE(messages.empty());

    // A changed list that cannot be written is told of.
    SetAtomicFileFault(AtomicFileStep::Rename, EACCES);
    int result = wxID_NONE;
    RunManager([&](CFeatureListManagerDlg* dialog) {
        qlmtest::Choose(dialog, ID_LISTMGR_CHOICE, 1);
        AddPictures(dialog->GetBrowser(), dialog, {2});
        return result = PressButton(dialog, ID_LISTMGR_CLOSE);
    });
    ClearAtomicFileFault();
    // The failed write does not keep the manager open; the message names the file.
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find(ListPath("Good.qlfls")), wxNOT_FOUND) << messages[0];
    EXPECT_EQ(Read("Good.qlfls"), std::vector<CFeatureImageRef>{Tree("Ash.png")});
}

TEST_F(FeatureListsTest, TheCycleListEditorKeepsRepeatsAndEveryWayOfClosing)
{
    const std::vector<CFeatureImageRef> start = {Tree("Birch.png")};
    struct Case {
        // One session on a list that starts with Birch. The close member is the button that ends
        // it, or wxID_CANCEL for the close box; changed is what EditCycleList must return.
        const char* what;
        std::function<void(CFeatureFillListEditDlg*)> user;
        int close;
        bool changed;
        std::vector<CFeatureImageRef> result;
    };
    const Case cases[] = {
        {"no change", nullptr, ID_FILLLIST_CLOSE, false, start},
        {"the same picture twice",
         [](CFeatureFillListEditDlg* d) {
             // Unlike the manager, the editor keeps the second Ash.
             AddPictures(d->GetBrowser(), d, {0});
             AddPictures(d->GetBrowser(), d, {0});
         },
         ID_FILLLIST_CLOSE, true, {Tree("Birch.png"), Tree("Ash.png"), Tree("Ash.png")}},
        {"removed and added again moves to the end",
         [](CFeatureFillListEditDlg* d) {
             // The list is Birch, Cedar after this step. Item 0 is then selected and item 1
             // released, so Remove takes Birch alone, and adding it again gives Cedar, Birch.
             AddPictures(d->GetBrowser(), d, {2});
             d->GetBrowser().GetListGrid()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             d->GetBrowser().GetListGrid()->SetItemState(1, 0, wxLIST_STATE_SELECTED);
             PressButton(d, ID_FILLLIST_REMOVE);
             AddPictures(d->GetBrowser(), d, {1});
         },
         ID_FILLLIST_CLOSE, true, {Tree("Cedar.png"), Tree("Birch.png")}},
        {"the close box keeps the edits", [](CFeatureFillListEditDlg* d) { AddPictures(d->GetBrowser(), d, {2}); },
         wxID_CANCEL, true, {Tree("Birch.png"), Tree("Cedar.png")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserHook user([&](wxDialog* d) -> int {
            auto* edit = dynamic_cast<CFeatureFillListEditDlg*>(d);
            EXPECT_NE(edit, nullptr);
            if (!edit)
                return wxID_CANCEL;
            edit->InitDialog();
            EXPECT_EQ(edit->GetBrowser().GetListGrid()->GetItemCount(), 1);
            if (c.user)
                c.user(edit);
            // The close box has no button to press here, so its answer is returned directly.
            return c.close == wxID_CANCEL ? wxID_CANCEL : PressButton(edit, c.close);
        });
        std::vector<CFeatureImageRef> list = start;
        // The list is both input and output: the edited entries replace the old ones even with the
        // close box, where the manager would drop them.
        EXPECT_EQ(EditCycleList(0, nullptr, &catalog, 0, list), c.changed);
        EXPECT_EQ(list, c.result);
    }
}

TEST_F(FeatureListsTest, TheSearchPageFindsByNameAndSaysWhenNothingMatches)
{
    // Driven without a modal loop, so no hook is needed; the catalogue is handed over before the
    // init event and before any look at the grid.
    CFeatureListManagerDlg dialog(0, nullptr);
    dialog.InitBrowser(nullptr, &catalog, 0);
    dialog.InitDialog();
    CFeatureImageBrowser& browser = dialog.GetBrowser();
    EXPECT_EQ(browser.GetFeatureGrid()->GetItemCount(), 3);
    EXPECT_EQ(browser.GetFeatureGrid()->GetItemText(1), wxS("Birch"));
    // The search ignores case and takes a part of the name: ced finds Cedar.
    browser.SearchFeatures(wxS("ced"));
    ASSERT_EQ(browser.GetSearchResults().GetCount(), 1);
    EXPECT_EQ(browser.GetSearchResults().GetEntry(0), Tree("Cedar.png"));
    EXPECT_FALSE(browser.GetNoMatches()->IsShown());
    // A new search replaces the earlier results, so Cedar is gone again and the notice appears.
    browser.SearchFeatures(wxS("png"));
    EXPECT_EQ(browser.GetSearchResults().GetCount(), 0) << "the extension never matches";
    EXPECT_TRUE(browser.GetNoMatches()->IsShown());
}

}  // namespace

// Damaged list files of every kind beside sound ones: each is listed as
// unreadable, takes no picture (and says why) and is never written;
// "Close" after choosing every list writes nothing, and after one list got
// a picture writes that list alone.
TEST_F(FeatureListsTest, DamagedListsAreListedAsUnreadableAndOnlyTheChangedListIsWritten)
{
    WriteList("Good.qlfls", {Tree("Ash.png")});
    WriteList("Other.qlfls", {Tree("Birch.png")});
    const std::string folder = root.FileBytes("FeatureLists");
    std::filesystem::create_directories(root.Path() / "elsewhere");
    // The damaged files are made with the bytes of a sound list at hand. Those that could not be
    // made are named in the output and do not fail the test.
    const qlmtest::DamagedFiles damaged = qlmtest::MakeDamagedFiles(
        folder, ".qlfls", qlmtest::ReadBytes(folder + "/Good.qlfls"), root.FileBytes("elsewhere"));
    if (!damaged.skipped.empty())
        std::cout << "[ SKIPPED  ] no link to a device node: " << damaged.skipped << std::endl;
    const auto before = qlmtest::FolderState(folder);

    std::vector<wxString> labels;
    RunManager([&](CFeatureListManagerDlg* dialog) {
        labels = Choices(dialog);
        // Each list is visited, since leaving a list is a moment at which it could be written by
        // mistake.
        for (int i = 0; i < int(labels.size()); ++i)
            qlmtest::Choose(dialog, ID_LISTMGR_CHOICE, i);
        return PressButton(dialog, ID_LISTMGR_CLOSE);
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(qlmtest::FolderState(folder) == before);
    for (const std::string& name : damaged.names) {
        // The ending .qlfls has six characters, so Half.qlfls is listed as Half (unreadable).
        const wxString label = wxString::FromUTF8(name.substr(0, name.size() - 6)) + wxS(" (unreadable)");
        EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
    }

    RunManager([&](CFeatureListManagerDlg* dialog) {
        const std::vector<wxString> shown = Choices(dialog);
        const auto half = std::find(shown.begin(), shown.end(), wxS("Half (unreadable)"));
        qlmtest::Choose(dialog, ID_LISTMGR_CHOICE, int(half - shown.begin()));
        AddPictures(dialog->GetBrowser(), dialog, {1});
        const auto good = std::find(shown.begin(), shown.end(), wxS("Good"));
        qlmtest::Choose(dialog, ID_LISTMGR_CHOICE, int(good - shown.begin()));
        AddPictures(dialog->GetBrowser(), dialog, {1});
        return PressButton(dialog, ID_LISTMGR_CLOSE);
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].StartsWith(wxS("The feature list \"Half\" cannot be changed"))) << messages[0];
    const auto after = qlmtest::FolderState(folder);
    // Good is the one file allowed to differ; Other shows that a sound list without changes is
    // left alone as well.
    for (const auto& [name, state] : before)
        if (name != "Good.qlfls")
            EXPECT_TRUE(after.at(name) == state) << name;
    EXPECT_EQ(Read("Good.qlfls"), (std::vector<CFeatureImageRef>{Tree("Ash.png"), Tree("Birch.png")}));
}

TEST_F(FeatureListsTest, TheBrowsersPicturesWrapIntoRowsWithinTheGrid)
{
    // More pictures than a row of the grid holds, at the size the dialogs
    // draw them.
    const std::filesystem::path shrubs = root.Path() / "Features" / "Cartography" / "Shrubs";
    std::filesystem::create_directories(shrubs);
    for (int i = 0; i < 14; ++i)
        qlmtest::WritePng(wxString::FromUTF8((shrubs / ("Shrub " + std::to_string(i) + ".png")).string()), 40, 40);
    // SetUp scanned before the shrubs were written, so the catalogue is read again.
    catalog.Scan({GetDataFolder(DATA_FEATURES)});
    CFeatureListManagerDlg dialog(0, nullptr);
    dialog.InitBrowser(nullptr, &catalog, 0);
    dialog.InitDialog();
    CFeatureImageBrowser& browser = dialog.GetBrowser();
    // "All Categories".
    auto* category = dynamic_cast<wxChoice*>(dialog.FindWindow(ID_BROWSER_CATEGORY));
    ASSERT_NE(category, nullptr);
    // The last entry brings the 14 shrubs and the 3 trees together, which makes 17 pictures in one
    // grid.
    qlmtest::Choose(&dialog, ID_BROWSER_CATEGORY, int(category->GetCount()) - 1);
    const auto* grid = browser.GetFeatureGrid();
    ASSERT_EQ(grid->GetItemCount(), 17);
    const qlmtest::PictureRows rows = qlmtest::PictureRowsOf(*grid);
    EXPECT_EQ(rows.fault, "");
    // A single row would mean that the pictures ran on sideways instead of wrapping.
    EXPECT_GT(rows.rows, 1);
}
