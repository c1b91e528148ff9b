// The art manager over a small art folder of its own: the tree and its
// eyes, the picture list, new folders, the hidden folders Close hands back,
// and the folder and picture commands with their questions, answered
// through the modal-dialog hook.
#include "ui/ArtManagerDlg.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "ui/FileMessageDlg.h"
#include "ui/MoveArtFileDlg.h"
#include "ui/PictureGrid.h"
#include "ui/wxTreeCheckCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/statbox.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "support/GuiTestSupport.h"
#include "support/PictureRows.h"

namespace {

namespace fs = std::filesystem;
using qlmtest::Choose;
using qlmtest::MessageOf;
using qlmtest::PressButton;
using qlmtest::Tick;
using qlmtest::UserHook;

// What the user answers: the conflict question (Yes or No, with the box
// for all conflicts), the move dialog (a set and category position, or
// Cancel) and message boxes (Yes); every question asked is recorded.
struct Answers {
    // The defaults say Yes to a conflict, ask again for each one and accept the move dialog as it
    // opens; a test sets only what differs.
    bool replace = true;
    bool forAll = false;
    int moveSet = -1, moveCategory = -1;  // -1: keep the preselection
    bool cancelMove = false;
    std::vector<wxString> conflicts;  // the names asked about
    std::vector<wxString> messages;   // the message boxes' texts

    // Picks the answer by the dialog's class. Whatever is neither a conflict question nor a move
    // dialog ends at the bottom, is recorded as a message box and gets Yes, so a new kind of
    // dialog needs a branch above that.
    int operator()(wxDialog* dialog)
    {
        if (auto* conflict = dynamic_cast<CFileMessageDialog*>(dialog)) {
            conflicts.push_back(conflict->GetMessage());
            // The box is ticked before the button is pressed, because the press is what gives the
            // answer.
            if (forAll)
                Tick(dialog, ID_FILE_MESSAGE_ALL, true);
            return PressButton(dialog, replace ? ID_FILE_MESSAGE_YES : ID_FILE_MESSAGE_NO);
        }
        if (auto* move = dynamic_cast<CMoveArtFileDialog*>(dialog)) {
            if (cancelMove)
                return PressButton(dialog, ID_MOVE_ART_CANCEL);
            // The set comes before the category, since a category position counts within its set:
            // set 1 with category 1 is Trees in Cartography.
            if (moveSet >= 0)
                Choose(dialog, ID_MOVE_ART_SET_CHOICE, moveSet);
            if (moveCategory >= 0)
                Choose(dialog, ID_MOVE_ART_CATEGORY_CHOICE, moveCategory);
            (void)move;
            return PressButton(dialog, ID_MOVE_ART_OK);
        }
        messages.push_back(MessageOf(dialog));
        return wxID_YES;
    }
};

// Gives each test a temporary art folder in place of the process-wide data folders. Files are laid
// out on disk first, then Open builds the dialog, then Select, SelectPictures and Press act on it.
// Tree items are named by their path below the root, and Item, Children and Pictures read back
// what the dialog shows for comparison with the disk.
class ArtManagerDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old roots are read before UseRoots replaces them, so TearDown can put them back.
        m_oldRoot = GetDataRoot();
        m_oldUser = GetUserDataFolder();
        for (const char* folder : {"Features/Cartography/Hills", "Features/Cartography/Trees", "Features/Old.Maps/Ruins",
                                   "Features/Old.Maps/Trees", "Features/Bare", "Textures/Grass", "Textures/X",
                                   "Borders/Frames", "Borders/Corners", "Backgrounds"})
            fs::create_directories(own.Path() / folder);
        // One root for both roles, so that all art starts out as the user's own.
        UseRoots(false);
    }
    void TearDown() override
    {
        // The dialog goes first, so it does not outlive the roots it was opened on.
        m_dialog.reset();
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
    }
    // With apart set, the data root moves to the second temporary folder and its art counts as
    // shipped, while the user's folder stays the first. It has to run before Open for the dialog
    // to list both.
    void UseRoots(bool apart)
    {
        SetUserDataFolder(Root(own));
        SetDataRoot(apart ? Root(shipped) : Root(own));
    }
    static wxString Root(const qlmtest::TempFolder& folder) { return wxString::FromUTF8(folder.Path().string()); }
    // Joined with a slash, the form in which the dialog takes and returns hidden folders.
    wxString Own(const std::string& path) const { return Root(own) + wxS("/") + wxString::FromUTF8(path); }
    // Writes an 8 by 8 picture of one colour. Files of different colours differ in their bytes,
    // which is how the tests tell which of two files of the same name survived.
    void Png(const std::string& path, Gdiplus::ARGB colour = 0xFF808080u)
    {
        // A path may name a folder that does not exist yet; it is made on the way.
        fs::create_directories((own.Path() / path).parent_path());
        qlmtest::WritePng(Own(path), 8, 8, [colour](int, int) { return colour; });
    }
    bool Exists(const std::string& path) const { return fs::exists(own.Path() / path); }
    std::string Bytes(const std::string& path) const { return qlmtest::ReadBytes((own.Path() / path).string()); }

    // The hidden list is handed over before InitDialog, so the eyes are right when the tree is
    // first read. A second Open replaces the dialog, so a reference returned earlier is then no
    // longer valid; a test that changes the disk calls Open again to see it.
    CArtManagerDlg& Open(const std::vector<wxString>& hidden = {})
    {
        m_dialog = std::make_unique<CArtManagerDlg>(0, 0, nullptr);
        m_dialog->SetHiddenFolders(hidden);
        m_dialog->InitDialog();
        return *m_dialog;
    }
    // The tree item of a path below the hidden root ("Textures/X").
    wxTreeItemId Item(const wxString& path) const
    {
        wxTreeCheckCtrl* tree = m_dialog->GetArtTree();
        wxTreeItemId at = tree->GetRootItem();
        // The zero escape character turns off wxSplit's backslash escaping. "Textures/X" gives two
        // parts, each looked up among the children of the item found before.
        for (const wxString& part : wxSplit(path, '/', '\0'))
            at = at.IsOk() ? tree->FindChildByText(at, part) : wxTreeItemId();
        // Invalid as soon as one part is not found, which the tests use to check that an item is
        // gone.
        return at;
    }
    // Names in the order the tree shows them, so comparing the result also checks the sorting. An
    // empty path means the art kinds under the hidden root.
    std::vector<wxString> Children(const wxString& path) const
    {
        wxTreeCheckCtrl* tree = m_dialog->GetArtTree();
        const wxTreeItemId parent = path.empty() ? tree->GetRootItem() : Item(path);
        std::vector<wxString> names;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
             child = tree->GetNextChild(parent, cookie))
            names.push_back(tree->GetItemText(child));
        return names;
    }
    // SelectItem raises the tree's selection event, through which the dialog updates its buttons
    // and picture list.
    void Select(const wxString& path) { m_dialog->GetArtTree()->SelectItem(Item(path)); }
    std::vector<wxString> Pictures() const
    {
        std::vector<wxString> names;
        for (long i = 0; i < m_dialog->GetPictureList()->GetItemCount(); ++i)
            names.push_back(m_dialog->GetPictureList()->GetItemText(i));
        return names;
    }
    // Sets the state of each row and not just the named ones, so an earlier selection is cleared.
    // The last argument is a mask that leaves the focus alone.
    void SelectPictures(const std::vector<wxString>& names)
    {
        CPictureGrid* list = m_dialog->GetPictureList();
        for (long i = 0; i < list->GetItemCount(); ++i) {
            const bool on = std::find(names.begin(), names.end(), list->GetItemText(i)) != names.end();
            list->SetItemState(i, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        }
    }
    // The event goes to the dialog and is handled before Press returns. It does not pass through
    // the button, so it reaches the handler even when the button is disabled; tests that care ask
    // Enabled first.
    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(m_dialog->FindWindow(id));
        m_dialog->GetEventHandler()->ProcessEvent(click);
    }
    bool Enabled(int id) const { return m_dialog->FindWindow(id)->IsEnabled(); }

    qlmtest::TempFolder own, shipped;
    std::unique_ptr<CArtManagerDlg> m_dialog;
    wxString m_oldRoot, m_oldUser;
};

TEST_F(ArtManagerDlgTest, OpensOnTheFourArtKindsWithTheFolderButtonsOff)
{
    CArtManagerDlg& dialog = Open();
    EXPECT_EQ(Children(wxString()),
              (std::vector<wxString>{wxS("Features"), wxS("Textures"), wxS("Borders"), wxS("Backgrounds")}));
    // Made in another order on disk, so this order comes from the dialog. The dot in Old.Maps must
    // not be taken for the start of a file extension.
    EXPECT_EQ(Children(wxS("Features")), (std::vector<wxString>{wxS("Bare"), wxS("Cartography"), wxS("Old.Maps")}));
    EXPECT_EQ(Children(wxS("Features/Old.Maps")), (std::vector<wxString>{wxS("Ruins"), wxS("Trees")}));
    EXPECT_EQ(Children(wxS("Textures")), (std::vector<wxString>{wxS("Grass"), wxS("X")}));
    // Not alphabetical, unlike Features and Textures: the borders keep Frames before Corners.
    EXPECT_EQ(Children(wxS("Borders")), (std::vector<wxString>{wxS("Frames"), wxS("Corners")}));
    EXPECT_FALSE(dialog.GetArtTree()->GetSelection().IsOk());
    EXPECT_FALSE(dialog.GetArtTree()->IsExpanded(Item(wxS("Features"))));
    for (int id : {ID_ART_IMPORT, ID_ART_MOVE_FOLDER, ID_ART_DELETE_FOLDER, ID_ART_MOVE_FILE, ID_ART_DELETE_FILE})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_ART_NEW_FOLDER));
    EXPECT_FALSE(dialog.GetNewFolderBox()->IsShown());
    // Bare, Cartography and Old.Maps, so position 1 is Cartography with Hills and Trees.
    EXPECT_EQ(dialog.GetArtSets().size(), 3u);
    ASSERT_EQ(dialog.GetArtSets()[1].GetEntries().size(), 2u);
}

TEST_F(ArtManagerDlgTest, EyesFollowTheHiddenListAndCloseHandsItBack)
{
    const wxString cartography = Own("Features/Cartography");
    // Of the four entries only the first names a folder exactly. The others have a trailing slash,
    // another letter case and a folder that does not exist.
    CArtManagerDlg& dialog = Open({cartography, Own("Textures/Grass/"), Own("textures/X"), Own("Textures/Gone")});
    wxTreeCheckCtrl* tree = dialog.GetArtTree();
    EXPECT_EQ(tree->GetCheck(Item(wxS("Features/Cartography"))), wxTreeCheckCtrl::STATE_OFF);
    EXPECT_EQ(tree->GetCheck(Item(wxS("Features/Bare"))), wxTreeCheckCtrl::STATE_ON);
    EXPECT_EQ(tree->GetCheck(Item(wxS("Textures/Grass"))), wxTreeCheckCtrl::STATE_ON) << "a trailing / matches nothing";
    EXPECT_EQ(tree->GetCheck(Item(wxS("Textures/X"))), wxTreeCheckCtrl::STATE_ON) << "letter case counts";
    // Eyes belong to art sets and texture folders. Categories and border folders have none, even
    // below a hidden set.
    EXPECT_EQ(tree->GetCheck(Item(wxS("Features/Cartography/Trees"))), wxTreeCheckCtrl::STATE_NONE);
    EXPECT_EQ(tree->GetCheck(Item(wxS("Borders/Frames"))), wxTreeCheckCtrl::STATE_NONE);

    // Until Close, the list given is the list handed back.
    tree->SetCheck(Item(wxS("Textures/X")), wxTreeCheckCtrl::STATE_OFF);
    // Still four, with the entries that match nothing among them.
    EXPECT_EQ(dialog.GetHiddenFolders().size(), 4u);
    Press(ID_ART_CLOSE);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    // Close builds the list from the eyes, so the three entries that matched no folder drop out
    // and the texture folder just switched off comes in.
    EXPECT_EQ(dialog.GetHiddenFolders(), (std::vector<wxString>{cartography, Own("Textures/X")}));
}

// What counts as a picture is decided by the extension, in either letter case. The dot file, the
// text file and the picture in a subfolder are left out.
TEST_F(ArtManagerDlgTest, PictureListSortsByCharacterCodeAndSkipsWhatIsNoPicture)
{
    Png("Textures/Grass/b.png");
    Png("Textures/Grass/A.PNG");
    Png("Textures/Grass/.hidden.png");
    Png("Textures/Grass/deeper/c.png");
    qlmtest::WriteBytes((own.Path() / "Textures/Grass/notes.txt").string(), "not a picture");
    // The extension is right and the content is not, so the file is listed although it cannot be
    // drawn.
    qlmtest::WriteBytes((own.Path() / "Textures/Grass/broken.png").string(), "no PNG at all");
    qlmtest::WriteBytes((own.Path() / "Textures/Grass/leaf.svg").string(),
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
    CArtManagerDlg& dialog = Open();
    Select(wxS("Textures/Grass"));
    EXPECT_EQ(Pictures(), (std::vector<wxString>{wxS("A.PNG"), wxS("b.png"), wxS("broken.png"), wxS("leaf.svg")}));
    ASSERT_NE(dialog.GetPictureImages(), nullptr);
    // The list and its images are matched by position, so a broken picture needs an image too, or
    // those after it would shift.
    EXPECT_EQ(dialog.GetPictureImages()->GetImageCount(), 4) << "one thumbnail per picture, broken ones too";
    int w = 0, h = 0;
    dialog.GetPictureImages()->GetSize(0, w, h);
    // The width is 70 units times the display scale: 70 pixels at 1.0 and 105 at 1.5.
    EXPECT_EQ(w, int(70 * dialog.GetContentScaleFactor()));
    EXPECT_EQ(dialog.GetPicturePath(1), Own("Textures/Grass/b.png"));
}

TEST_F(ArtManagerDlgTest, AFoldersPicturesLieInRowsWithinTheList)
{
    for (int i = 0; i < 12; ++i)
        Png("Textures/Grass/g" + std::to_string(i) + ".png");
    CArtManagerDlg& dialog = Open();
    Select(wxS("Textures/Grass"));
    ASSERT_EQ(dialog.GetPictureList()->GetItemCount(), 12);
    const qlmtest::PictureRows rows = qlmtest::PictureRowsOf(*dialog.GetPictureList());
    EXPECT_EQ(rows.fault, "");
    // More than one row shows that the twelve pictures wrap and do not run on in a single line.
    EXPECT_GT(rows.rows, 1);
}

TEST_F(ArtManagerDlgTest, SelectionDecidesTheButtons)
{
    Png("Features/Cartography/Trees/oak.png");
    // The columns say whether the item can hold pictures, be deleted and be moved, in that order.
    struct Case {
        const char* item;
        bool pictures, deleteFolder, moveFolder;
    };
    // Only the category has all three. An art set can be deleted but holds no pictures itself, a
    // texture folder has no set to move to, and the border folder and the backgrounds only take
    // pictures.
    const Case cases[] = {
        {"Features", false, false, false},        {"Textures", false, false, false},
        {"Borders", false, false, false},         {"Backgrounds", true, false, false},
        {"Features/Cartography", false, true, false}, {"Features/Cartography/Trees", true, true, true},
        {"Textures/Grass", true, true, false},    {"Borders/Frames", true, false, false},
    };
    CArtManagerDlg& dialog = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Select(wxString::FromUTF8(c.item));
        EXPECT_EQ(dialog.IsPictureFolderSelected(), c.pictures);
        EXPECT_EQ(Enabled(ID_ART_IMPORT), c.pictures);
        EXPECT_EQ(Enabled(ID_ART_DELETE_FOLDER), c.deleteFolder);
        EXPECT_EQ(Enabled(ID_ART_MOVE_FOLDER), c.moveFolder);
        // Off in each case, even where the folder holds oak.png, because choosing a folder selects
        // no picture.
        EXPECT_FALSE(Enabled(ID_ART_MOVE_FILE));
        // The dialog's own test for a modifiable folder has to agree with the Delete button.
        EXPECT_EQ(dialog.IsModifiableFolder(Item(wxString::FromUTF8(c.item))), c.deleteFolder);
    }
    Select(wxS("Features/Cartography/Trees"));
    EXPECT_EQ(Pictures(), std::vector<wxString>{wxS("oak.png")});
    EXPECT_EQ(dialog.GetSelectedArtKind(), wxS("Features"));
    // The position among its siblings: Hills is 0 and Trees is 1.
    EXPECT_EQ(dialog.GetItemIndex(Item(wxS("Features/Cartography/Trees"))), 1);
    // Ctrl+A selects every picture.
    wxCommandEvent selectAll(wxEVT_MENU, ID_ART_SELECT_ALL);
    // Sent as a menu command to the dialog itself, so no key press or keyboard focus is needed.
    dialog.GetEventHandler()->ProcessEvent(selectAll);
    EXPECT_EQ(dialog.GetPictureList()->GetSelectedItemCount(), 1);
}

TEST_F(ArtManagerDlgTest, NewFoldersTakeFreeNames)
{
    CArtManagerDlg& dialog = Open();
    Press(ID_ART_NEW_FOLDER);
    EXPECT_TRUE(dialog.GetNewFolderBox()->IsShown());
    EXPECT_EQ(dialog.GetFolderNameText()->GetValue(), wxS("New Category"));
    // A new art set with a new category, then the same again: the combo box
    // now names the new set, which takes the second category.
    Press(ID_ART_ADD_FOLDER);
    // The second press meets a taken name and appends 1 with no space, giving "New Category1".
    Press(ID_ART_ADD_FOLDER);
    EXPECT_TRUE(Exists("Features/New Art Set/New Category"));
    EXPECT_TRUE(Exists("Features/New Art Set/New Category1"));
    EXPECT_EQ(Children(wxS("Features/New Art Set")),
              (std::vector<wxString>{wxS("New Category"), wxS("New Category1")}));

    // Texture mode with an empty name: "New Texture", then with 1 appended.
    wxCommandEvent radio(wxEVT_RADIOBUTTON, ID_ART_TEXTURE_RADIO);
    // Selecting a radio button from code sends no event, so the switch to textures is made by
    // sending the event.
    dialog.GetEventHandler()->ProcessEvent(radio);
    EXPECT_EQ(dialog.GetNewFolderKind(), 1);
    for (int i = 0; i < 2; ++i) {
        // Emptied before each press, so that both rounds start from the default name and the
        // second has to find a free one.
        dialog.GetFolderNameText()->SetValue(wxString());
        Press(ID_ART_ADD_FOLDER);
    }
    EXPECT_TRUE(Exists("Textures/New Texture"));
    EXPECT_TRUE(Exists("Textures/New Texture1"));
    // The new folders are sorted in between Grass and X, not added at the end.
    EXPECT_EQ(Children(wxS("Textures")),
              (std::vector<wxString>{wxS("Grass"), wxS("New Texture"), wxS("New Texture1"), wxS("X")}));
    // A new folder starts out visible.
    EXPECT_EQ(dialog.GetArtTree()->GetCheck(Item(wxS("Textures/New Texture1"))), wxTreeCheckCtrl::STATE_ON);
}

TEST_F(ArtManagerDlgTest, TypedNamesThatAreNoPlainNameAreRefused)
{
    // Three characters with a NUL in the middle. Read as a C string it would end after the "a" and
    // look like a plain name.
    const wxString nul = wxString(wxS("a")) + wxUniChar(0) + wxS("b");
    // The two folder references, a hidden name, a name with a separator, a path that would lead
    // from Textures into Features, and the NUL.
    const wxString names[] = {wxS(".."), wxS("."), wxS(".secret"), wxS("a/b"), wxS("../Features/Y"), nul};
    CArtManagerDlg& dialog = Open();
    Answers answers;
    // std::ref lets the hook write into this object. A copy would collect the questions where the
    // test cannot see them.
    UserHook user(std::ref(answers));
    for (const wxString& name : names) {
        SCOPED_TRACE(name);
        answers.messages.clear();
        // Renaming a texture folder.
        EXPECT_FALSE(dialog.RenameFolderItem(Item(wxS("Textures/X")), name));
        EXPECT_TRUE(Exists("Textures/X"));
        // One message per refusal, with the folder still under its old name.
        EXPECT_EQ(answers.messages.size(), 1u);
        if (name == nul)
            continue;  // a text field holds no NUL
        // A new texture folder, and a new art set, of that name.
        Press(ID_ART_NEW_FOLDER);
        dialog.GetArtSetCombo()->SetValue(name);
        Press(ID_ART_ADD_FOLDER);
        wxCommandEvent radio(wxEVT_RADIOBUTTON, ID_ART_TEXTURE_RADIO);
        dialog.GetEventHandler()->ProcessEvent(radio);
        dialog.GetFolderNameText()->SetValue(name);
        Press(ID_ART_ADD_FOLDER);
        // One message from the rename, one from the new art set and one from the new texture
        // folder.
        EXPECT_EQ(answers.messages.size(), 3u);
    }
    EXPECT_FALSE(Exists("Features/Y"));
    EXPECT_EQ(Children(wxS("Textures")), (std::vector<wxString>{wxS("Grass"), wxS("X")}));
    EXPECT_EQ(Children(wxS("Features")), (std::vector<wxString>{wxS("Bare"), wxS("Cartography"), wxS("Old.Maps")}));
    for (const char* kind : {"Textures", "Features"}) {
        size_t entries = 0;
        // Counts what is on disk besides reading the tree, because a folder such as .secret could
        // be made without being shown.
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(own.Path() / kind))
            ++entries;
        // The number of folders SetUp made: Grass and X, and the three art sets.
        EXPECT_EQ(entries, std::string(kind) == "Textures" ? 2u : 3u) << kind;
    }
}

TEST_F(ArtManagerDlgTest, AFolderThatCannotBeMadeIsToldAndLeavesNoItem)
{
    CArtManagerDlg& dialog = Open();
    // A file stands where the category's folder would go.
    fs::remove_all(own.Path() / "Features/Bare");
    // Done after Open, so the dialog still offers Bare as a set while its path on disk is now a
    // file, and making a folder below it must fail.
    qlmtest::WriteBytes((own.Path() / "Features/Bare").string(), "a file");
    Answers answers;
    UserHook user(std::ref(answers));
    Press(ID_ART_NEW_FOLDER);
    dialog.GetArtSetCombo()->SetSelection(1);  // "Bare"
    Press(ID_ART_ADD_FOLDER);
    ASSERT_EQ(answers.messages.size(), 1u);
    // The message has to name the full path of the folder that could not be made.
    EXPECT_TRUE(answers.messages[0].Contains(Own("Features/Bare/New Category")));
    // The tree must not gain an item for a folder that is not on disk.
    EXPECT_TRUE(Children(wxS("Features/Bare")).empty());
}

TEST_F(ArtManagerDlgTest, RenamingFolders)
{
    Png("Textures/Grass/g.png");
    Png("Textures/X/x.png");
    CArtManagerDlg& dialog = Open();
    Answers answers;
    UserHook user(std::ref(answers));
    EXPECT_FALSE(dialog.RenameFolderItem(Item(wxS("Textures/X")), wxString())) << "a cleared label keeps the name";

    // No to the folder conflict keeps both.
    answers.replace = false;
    // The question is raised by the existing Grass folder. After No the rename returns false and
    // both folders keep their pictures.
    EXPECT_FALSE(dialog.RenameFolderItem(Item(wxS("Textures/X")), wxS("Grass")));
    EXPECT_TRUE(Exists("Textures/X/x.png"));
    EXPECT_TRUE(Exists("Textures/Grass/g.png"));
    ASSERT_EQ(answers.conflicts.size(), 1u);
    EXPECT_EQ(answers.conflicts[0], wxS("A folder with the name Grass already exists. Would you like to replace it?"));
    // Yes replaces the other folder with all its pictures.
    answers.replace = true;
    // The folders are not merged: Grass afterwards holds what X held, and its own g.png is gone.
    EXPECT_TRUE(dialog.RenameFolderItem(Item(wxS("Textures/X")), wxS("Grass")));
    EXPECT_TRUE(Exists("Textures/Grass/x.png"));
    EXPECT_FALSE(Exists("Textures/Grass/g.png"));
    // Two items have become one, so the item of the replaced folder was removed as well.
    EXPECT_EQ(Children(wxS("Textures")), std::vector<wxString>{wxS("Grass")});
    // A plain rename, kept in order.
    EXPECT_TRUE(dialog.RenameFolderItem(Item(wxS("Features/Bare")), wxS("Zoo")));
    EXPECT_TRUE(Exists("Features/Zoo"));
    // Bare stood first; as Zoo it moves behind Old.Maps.
    EXPECT_EQ(Children(wxS("Features")), (std::vector<wxString>{wxS("Cartography"), wxS("Old.Maps"), wxS("Zoo")}));
}

TEST_F(ArtManagerDlgTest, RenamingAPictureKeepsItsType)
{
    struct Case {
        const char* label;
        const char* file;  // nullptr: nothing changes
    };
    // The file's own extension is added unless the typed name already ends in it, letter case
    // included. "oak" becomes oak.png, "oak.jpg" becomes oak.jpg.png and "Oak.PNG" becomes
    // Oak.PNG.png. "tree" gives tree.png, the name it has, so nothing happens.
    const Case cases[] = {
        {"oak", "oak.png"}, {"oak.jpg", "oak.jpg.png"}, {"oak.png", "oak.png"},
        {"Oak.PNG", "Oak.PNG.png"}, {"tree.png", nullptr}, {"tree", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each round starts from a folder holding only tree.png, since the round before may have
        // renamed it.
        fs::remove_all(own.Path() / "Textures/Grass");
        Png("Textures/Grass/tree.png");
        CArtManagerDlg& dialog = Open();
        Select(wxS("Textures/Grass"));
        Answers answers;
        UserHook user(std::ref(answers));
        EXPECT_EQ(dialog.RenamePicture(0, wxString::FromUTF8(c.label)), c.file != nullptr);
        const std::string shown = c.file ? c.file : "tree.png";
        EXPECT_EQ(Pictures(), std::vector<wxString>{wxString::FromUTF8(shown)});
        EXPECT_TRUE(Exists("Textures/Grass/" + shown));
        // The one message is the question before the rename. A name that comes out unchanged must
        // not raise it.
        EXPECT_EQ(answers.messages.size(), c.file ? 1u : 0u) << "asked first, only when something changes";
    }
}

TEST_F(ArtManagerDlgTest, RenamingAPictureOntoAnotherAsksBeforeReplacing)
{
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        fs::remove_all(own.Path() / "Textures/Grass");
        Png("Textures/Grass/a.png", 0xFFFF0000u);
        Png("Textures/Grass/b.png", 0xFF0000FFu);
        // The bytes are kept before the rename, to recognise a.png later under the name b.png.
        const std::string red = Bytes("Textures/Grass/a.png");
        CArtManagerDlg& dialog = Open();
        Select(wxS("Textures/Grass"));
        Answers answers;
        answers.replace = replace;
        UserHook user(std::ref(answers));
        // "b" is completed to b.png first, and only that full name meets the existing file.
        dialog.RenamePicture(0, wxS("b"));
        ASSERT_EQ(answers.conflicts.size(), 1u);
        EXPECT_EQ(answers.conflicts[0], wxS("A file with the name b.png already exists. Would you like to replace it?"));
        if (replace) {
            // Only one row is left, and its content is that of the former a.png.
            EXPECT_EQ(Pictures(), std::vector<wxString>{wxS("b.png")});
            EXPECT_EQ(Bytes("Textures/Grass/b.png"), red);
        } else {
            EXPECT_EQ(Pictures(), (std::vector<wxString>{wxS("a.png"), wxS("b.png")}));
        }
    }
}

TEST_F(ArtManagerDlgTest, MovingPicturesAsksOnceForAllConflicts)
{
    for (bool replace : {true, false}) {
        SCOPED_TRACE(replace);
        // Rebuilt for each answer, as the round before has moved files. Hills gets a.png and b.png
        // in blue, Trees has three in red, so two of the three moves meet a conflict.
        fs::remove_all(own.Path() / "Features/Cartography");
        for (const char* name : {"a.png", "b.png", "c.png"})
            Png(std::string("Features/Cartography/Trees/") + name, 0xFFFF0000u);
        for (const char* name : {"a.png", "b.png"})
            Png(std::string("Features/Cartography/Hills/") + name, 0xFF0000FFu);
        const std::string red = Bytes("Features/Cartography/Trees/a.png");
        const std::string blue = Bytes("Features/Cartography/Hills/a.png");
        CArtManagerDlg& dialog = Open();
        Select(wxS("Features/Cartography/Trees"));
        SelectPictures({wxS("a.png"), wxS("b.png"), wxS("c.png")});
        Answers answers;
        answers.replace = replace;
        // With the box ticked the first answer also covers b.png; without it there would be two
        // questions.
        answers.forAll = true;
        // The set stays at its preselection and only the category is chosen.
        answers.moveCategory = 0;  // Hills
        UserHook user(std::ref(answers));
        dialog.MoveSelectedPictures();
        EXPECT_EQ(answers.conflicts.size(), 1u);
        // No conflict for this one, so it moves whatever the answer is.
        EXPECT_TRUE(Exists("Features/Cartography/Hills/c.png"));
        if (replace) {
            EXPECT_TRUE(Pictures().empty());
            EXPECT_EQ(Bytes("Features/Cartography/Hills/a.png"), red);
            EXPECT_EQ(Bytes("Features/Cartography/Hills/b.png"), red);
            EXPECT_TRUE(answers.messages.empty());
        } else {
            // No refuses only the conflicting pictures, which stay listed in their folder.
            EXPECT_EQ(Pictures(), (std::vector<wxString>{wxS("a.png"), wxS("b.png")}));
            EXPECT_EQ(Bytes("Features/Cartography/Hills/b.png"), blue);
            // Two pictures stayed behind, yet the message comes once.
            EXPECT_EQ(answers.messages, std::vector<wxString>{wxS("Can not move file.")});
        }
    }
}

// These moves end quietly, with neither a question nor a message, and each file stays where it is.
TEST_F(ArtManagerDlgTest, MovesWithoutAWholeDestinationOrOntoThemselvesChangeNothing)
{
    Png("Features/Cartography/Trees/a.png");
    Png("Backgrounds/sky.png");
    struct Case {
        const char* folder;
        int set, category;
    };
    const Case cases[] = {
        {"Features/Cartography/Trees", 0, -1},  // the set "Bare" has no category
        {"Features/Cartography/Trees", 1, 1},   // its own folder
        {"Backgrounds", -1, -1},                // the move dialog serves no backgrounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        CArtManagerDlg& dialog = Open();
        Select(wxString::FromUTF8(c.folder));
        // Selects the whole list, so that there is something to move in each case.
        SelectPictures(Pictures());
        Answers answers;
        answers.moveSet = c.set;
        answers.moveCategory = c.category;
        UserHook user(std::ref(answers));
        dialog.MoveSelectedPictures();
        EXPECT_TRUE(answers.conflicts.empty());
        EXPECT_TRUE(answers.messages.empty());
        EXPECT_TRUE(Exists("Features/Cartography/Trees/a.png"));
        EXPECT_TRUE(Exists("Backgrounds/sky.png"));
        // The set folder itself must not receive the picture when it has no category to take it.
        EXPECT_FALSE(Exists("Features/Bare/a.png"));
    }
    // The only art set is the category's own: nothing moves.
    fs::remove_all(own.Path() / "Features");
    fs::create_directories(own.Path() / "Features/Solo/Trees");
    CArtManagerDlg& dialog = Open();
    Select(wxS("Features/Solo/Trees"));
    Answers answers;
    UserHook user(std::ref(answers));
    // With Solo as the only set there is no other destination, and the category must not be taken
    // as a conflict with itself.
    dialog.MoveSelectedFolder();
    EXPECT_TRUE(Exists("Features/Solo/Trees"));
    EXPECT_TRUE(answers.conflicts.empty());
}

TEST_F(ArtManagerDlgTest, MovingACategoryIntoAnotherSet)
{
    Png("Features/Cartography/Trees/pine.png");
    Png("Features/Old.Maps/Trees/old.png");
    CArtManagerDlg& dialog = Open();
    Answers answers;
    // Positions follow the sorted sets: Bare 0, Cartography 1, Old.Maps 2.
    answers.moveSet = 2;  // Old.Maps
    UserHook user(std::ref(answers));
    Select(wxS("Features/Cartography/Trees"));
    dialog.MoveSelectedFolder();
    // Both sets have a Trees category, so this move asks. The default Yes then replaces the whole
    // folder, which is why old.png is gone and not merged in.
    ASSERT_EQ(answers.conflicts.size(), 1u);
    EXPECT_TRUE(Exists("Features/Old.Maps/Trees/pine.png"));
    EXPECT_FALSE(Exists("Features/Old.Maps/Trees/old.png"));
    EXPECT_FALSE(Exists("Features/Cartography/Trees"));
    EXPECT_EQ(Children(wxS("Features/Cartography")), std::vector<wxString>{wxS("Hills")});
    EXPECT_EQ(Children(wxS("Features/Old.Maps")), (std::vector<wxString>{wxS("Ruins"), wxS("Trees")}));
    // Without a conflict the category just moves.
    Select(wxS("Features/Cartography/Hills"));
    // The same answers are still in force, so this move goes to Old.Maps too.
    dialog.MoveSelectedFolder();
    EXPECT_TRUE(Exists("Features/Old.Maps/Hills"));
    EXPECT_EQ(Children(wxS("Features/Old.Maps")), (std::vector<wxString>{wxS("Hills"), wxS("Ruins"), wxS("Trees")}));
    // Still the one question from the first move.
    EXPECT_EQ(answers.conflicts.size(), 1u);
}

TEST_F(ArtManagerDlgTest, ImportingCopiesAndAsksOnConflicts)
{
    // A folder outside the art roots, so these files are plain imports.
    qlmtest::TempFolder outside;
    const wxString stone = wxString::FromUTF8((outside.Path() / "stone.png").string());
    const wxString moss = wxString::FromUTF8((outside.Path() / "moss.png").string());
    qlmtest::WritePng(stone, 8, 8, [](int, int) { return 0xFF0000FFu; });
    qlmtest::WritePng(moss, 8, 8, [](int, int) { return 0xFF00FF00u; });
    Png("Textures/Grass/moss.png", 0xFFFF0000u);
    const std::string red = Bytes("Textures/Grass/moss.png");
    CArtManagerDlg& dialog = Open();
    Select(wxS("Textures/Grass"));
    Answers answers;
    answers.replace = false;
    UserHook user(std::ref(answers));
    // One new picture, one whose name is taken and one that does not exist. The missing file adds
    // no row and does not stop the others.
    dialog.ImportFiles({stone, moss, wxString::FromUTF8((outside.Path() / "gone.png").string())});
    EXPECT_EQ(Pictures(), (std::vector<wxString>{wxS("moss.png"), wxS("stone.png")}));
    EXPECT_EQ(answers.conflicts.size(), 1u);
    EXPECT_EQ(Bytes("Textures/Grass/moss.png"), red) << "No keeps the existing file";
    // Imported byte for byte, not written anew as a picture.
    EXPECT_EQ(Bytes("Textures/Grass/stone.png"), qlmtest::ReadBytes(stone.ToStdString()));
    // A picture imported onto itself asks nothing and stays.
    dialog.ImportFiles({Own("Textures/Grass/moss.png")});
    EXPECT_EQ(answers.conflicts.size(), 1u);
    EXPECT_EQ(Bytes("Textures/Grass/moss.png"), red);
    // Nothing is left of a copy beside the pictures.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(own.Path() / "Textures/Grass"))
        ++entries;
    // Counted on disk, since a leftover with a hidden or other name would not show in the picture
    // list.
    EXPECT_EQ(entries, 2u);
}

TEST_F(ArtManagerDlgTest, DeletingAsksFirstAndRemovesEverything)
{
    Png("Features/Cartography/Trees/a.png");
    Png("Features/Cartography/Trees/b.png");
    CArtManagerDlg& dialog = Open();
    Answers answers;
    UserHook user(std::ref(answers));
    Select(wxS("Features"));
    // The button is disabled for an art kind, but Press still reaches the handler, which has to
    // refuse by itself.
    Press(ID_ART_DELETE_FOLDER);
    EXPECT_EQ(answers.messages, std::vector<wxString>{wxS("Can not delete folder.")});
    EXPECT_TRUE(Exists("Features"));

    Select(wxS("Features/Cartography/Trees"));
    SelectPictures({wxS("a.png")});
    // The question is answered with Yes by the hook, and only the selected picture goes.
    dialog.DeleteSelectedPictures();
    EXPECT_EQ(Pictures(), std::vector<wxString>{wxS("b.png")});
    EXPECT_FALSE(Exists("Features/Cartography/Trees/a.png"));

    // Cleared so that the count below covers the folder alone.
    answers.messages.clear();
    Select(wxS("Features/Cartography"));
    Press(ID_ART_DELETE_FOLDER);
    // One question for the whole set, although it holds two categories and a picture.
    EXPECT_EQ(answers.messages.size(), 1u) << "asked once";
    EXPECT_FALSE(Exists("Features/Cartography"));
    EXPECT_FALSE(Item(wxS("Features/Cartography")).IsOk());
}

// With the roots apart, the tree merges both folders. Deleting and renaming must leave the shipped
// side as it is, and whatever is added goes to the user's side.
TEST_F(ArtManagerDlgTest, ShippedArtIsShownAndHiddenButNeverChanged)
{
    // Cartography now exists in both roots, while Rock exists only in the shipped one.
    fs::create_directories(shipped.Path() / "Features/Cartography/Coast");
    fs::create_directories(shipped.Path() / "Textures/Rock");
    qlmtest::WritePng(Root(shipped) + wxS("/Textures/Rock/r.png"), 8, 8);
    // After this Own and Png still mean the user's folder; shipped paths are spelled out with
    // Root(shipped).
    UseRoots(true);
    Png("Features/Cartography/Trees/mine.png");
    CArtManagerDlg& dialog = Open({Root(shipped) + wxS("/Textures/Rock")});
    EXPECT_EQ(Children(wxS("Features/Cartography")),
              (std::vector<wxString>{wxS("Coast"), wxS("Hills"), wxS("Trees")}));
    EXPECT_EQ(dialog.GetArtTree()->GetCheck(Item(wxS("Textures/Rock"))), wxTreeCheckCtrl::STATE_OFF);
    Answers answers;
    UserHook user(std::ref(answers));
    Select(wxS("Textures/Rock"));
    EXPECT_EQ(Pictures(), std::vector<wxString>{wxS("r.png")});
    SelectPictures({wxS("r.png")});
    // Three attempts follow on shipped art: its picture, its folder and its name. The file must
    // still be there after them.
    dialog.DeleteSelectedPictures();
    Press(ID_ART_DELETE_FOLDER);
    EXPECT_FALSE(dialog.RenameFolderItem(Item(wxS("Textures/Rock")), wxS("Stone")));
    EXPECT_TRUE(fs::exists(shipped.Path() / "Textures/Rock/r.png"));
    // A picture imported into shipped art goes into the user's own folder.
    const wxString mine = Own("Features/Cartography/Trees/mine.png");
    Select(wxS("Textures/Rock"));
    dialog.ImportFiles({mine});
    // The user's side had no Rock folder, so the import makes one.
    EXPECT_TRUE(Exists("Textures/Rock/mine.png"));
    // One list drawn from two folders: mine.png from the user's Rock and r.png from the shipped
    // one.
    EXPECT_EQ(Pictures(), (std::vector<wxString>{wxS("mine.png"), wxS("r.png")}));
    // Hiding a set that ships hides its shipped folder too.
    dialog.GetArtTree()->SetCheck(Item(wxS("Features/Cartography")), wxTreeCheckCtrl::STATE_OFF);
    dialog.GetArtTree()->SetCheck(Item(wxS("Textures/Rock")), wxTreeCheckCtrl::STATE_ON);
    Press(ID_ART_CLOSE);
    // The set stands in both roots and gives two entries, the user's first. Rock was hidden at the
    // start and is missing here because its eye was switched on again.
    EXPECT_EQ(dialog.GetHiddenFolders(),
              (std::vector<wxString>{Own("Features/Cartography"), Root(shipped) + wxS("/Features/Cartography")}));
}

}  // namespace

namespace {

// Colour bytes only, without alpha. An invalid bitmap gives an empty result, so two invalid ones
// would compare equal; the test below therefore insists that the file loads.
std::vector<unsigned char> Rgb(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return {};
    const wxImage image = bitmap.ConvertToImage();
    return std::vector<unsigned char>(image.GetData(), image.GetData() + image.GetWidth() * image.GetHeight() * 3);
}

TEST_F(ArtManagerDlgTest, ButtonImagesFollowTheIconColourSet)
{
    const wxString oldResources = GetResourceFolder();
    // The resource folder is shared by the whole process, so it is set before the dialog loads its
    // images and put back at the end.
    SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
    for (int colour : {0, 1}) {
        SCOPED_TRACE(colour);
        const wxString set = colour == 0 ? wxS("Blue") : wxS("Orange");
        // Built without InitDialog, so the images must already be in place after construction.
        // Colour 0 takes the Blue set and 1 the Orange one.
        CArtManagerDlg dialog(0, colour, nullptr);
        const struct {
            int id;
            const char* image;
        } buttons[] = {{ID_ART_NEW_FOLDER, "Add"},     {ID_ART_MOVE_FOLDER, "Move"},     {ID_ART_DELETE_FOLDER, "remove"},
                       {ID_ART_MOVE_FILE, "Move"},     {ID_ART_DELETE_FILE, "DeleteItem"}};
        for (const auto& b : buttons) {
            SCOPED_TRACE(b.image);
            wxImage file;
            ASSERT_TRUE(file.LoadFile(wxString(wxS(QLM_SOURCE_RESOURCES)) + wxS("/Dialog Buttons/") + set + wxS("/") +
                                      wxString::FromUTF8(b.image) + wxS(".png")));
            auto* button = dynamic_cast<wxBitmapButton*>(dialog.GetButton(b.id));
            ASSERT_NE(button, nullptr);
            // Compared by pixels, as the button holds its own bitmap and not the file.
            EXPECT_EQ(Rgb(button->GetBitmapLabel()), Rgb(wxBitmap(file)));
        }
    }
    SetResourceFolder(oldResources);
}

}  // namespace

namespace {

TEST_F(ArtManagerDlgTest, TheContextMenuOffersWhatTheItemUnderThePointerAllows)
{
    Png("Features/Cartography/Trees/oak.png");
    CArtManagerDlg& dialog = Open();
    // The menu is looked up by screen position, so the dialog must be on screen and the branches
    // open; a row inside a closed branch has no rectangle.
    dialog.Show();
    wxTreeCheckCtrl* tree = dialog.GetArtTree();
    tree->Expand(Item(wxS("Features")));
    tree->Expand(Item(wxS("Features/Cartography")));
    tree->Expand(Item(wxS("Borders")));
    tree->Expand(Item(wxS("Textures")));
    Select(wxS("Features/Cartography/Trees"));
    // Lets the layout finish before rectangles are read.
    qlmtest::Settle();
    const auto onTree = [&](const wxString& path) {
        wxRect rect;
        // The last argument asks for the label alone, so the point lies on the text and not on the
        // indent or the eye.
        EXPECT_TRUE(tree->GetBoundingRect(Item(path), rect, true)) << path;
        return tree->ClientToScreen(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
    };
    struct Case {
        const char* name;
        wxPoint screen;
        bool shown, canDelete, canMove, canRename;
    };
    wxRect picture;
    ASSERT_TRUE(dialog.GetPictureList()->GetItemRect(0, picture));
    // The far corner of this area, less 3 pixels, lies clear of the single picture in the list.
    const wxSize listSize = dialog.GetPictureList()->GetClientSize();
    // Where no menu is shown the other flags are false too. An art kind and a border folder do get
    // a menu, but with nothing allowed in it.
    const Case cases[] = {
        {"list without picture", dialog.GetPictureList()->ClientToScreen(wxPoint(listSize.x - 3, listSize.y - 3)),
         false, false, false, false},
        {"art kind", onTree(wxS("Features")), true, false, false, false},
        {"Frames", onTree(wxS("Borders/Frames")), true, false, false, false},
        {"art set", onTree(wxS("Features/Cartography")), true, true, false, true},
        {"texture folder", onTree(wxS("Textures/Grass")), true, true, false, true},
        {"category", onTree(wxS("Features/Cartography/Trees")), true, true, true, true},
        {"picture", dialog.GetPictureList()->ClientToScreen(picture.GetPosition() + wxSize(picture.width / 2, picture.height / 2)),
         true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns what the menu would offer at that point, so no menu has to be opened and closed.
        const CArtManagerDlg::MenuState state = dialog.ContextMenuAt(c.screen);
        EXPECT_EQ(state.shown, c.shown);
        EXPECT_EQ(state.canDelete, c.canDelete);
        EXPECT_EQ(state.canMove, c.canMove);
        EXPECT_EQ(state.canRename, c.canRename);
    }
    // Below the tree's last row, taken from that row's rectangle: the
    // branches closed first, so that the rows leave room whatever their
    // height in the interface's face.
    for (const wxChar* path : {wxS("Features/Cartography"), wxS("Features"), wxS("Borders"), wxS("Textures")})
        tree->Collapse(Item(path));
    qlmtest::Settle();
    wxTreeItemId last = tree->GetRootItem();
    // Steps to the last child for as long as the item is open. The hidden root is let through by
    // name, without relying on its being reported as expanded.
    while (last.IsOk() && tree->ItemHasChildren(last) && (tree->IsExpanded(last) || last == tree->GetRootItem()) &&
           tree->GetLastChild(last).IsOk())
        last = tree->GetLastChild(last);
    wxRect row;
    ASSERT_TRUE(tree->GetBoundingRect(last, row, false));
    const int height = tree->GetClientSize().y;
    // Makes sure there is free space under the last row, so the point tested next really lies
    // below the items.
    ASSERT_LT(row.GetBottom() + 4, height) << "the rows fill the tree";
    // Halfway between the last row and the lower edge: with the row ending at 99 and a height of
    // 200, y is (99 + 1 + 200) / 2 = 150.
    const CArtManagerDlg::MenuState below =
        dialog.ContextMenuAt(tree->ClientToScreen(wxPoint(5, (row.GetBottom() + 1 + height) / 2)));
    EXPECT_FALSE(below.shown || below.canDelete || below.canMove || below.canRename) << "tree below its items";
    dialog.Hide();
}

}  // namespace

namespace {

TEST_F(ArtManagerDlgTest, EndingALabelEditRenamesOnceTheEditorHasGone)
{
    Png("Textures/Grass/tree.png");
    CArtManagerDlg& dialog = Open();
    Answers answers;
    UserHook user(std::ref(answers));
    // The event is built by hand, so no label editor has to be opened and typed into.
    wxTreeEvent folderEdit(wxEVT_TREE_END_LABEL_EDIT, dialog.GetArtTree(), Item(wxS("Textures/X")));
    folderEdit.SetLabel(wxS("Zoo"));
    dialog.GetArtTree()->GetEventHandler()->ProcessEvent(folderEdit);
    EXPECT_FALSE(folderEdit.IsAllowed()) << "the tree sets no label of its own";
    // The handler only queues the rename. Flush lets it run, and without it the folder would still
    // be called X at the next check.
    qlmtest::Flush();
    EXPECT_TRUE(Exists("Textures/Zoo"));
    EXPECT_EQ(Children(wxS("Textures")), (std::vector<wxString>{wxS("Grass"), wxS("Zoo")}));

    Select(wxS("Textures/Grass"));
    wxListEvent pictureEdit(wxEVT_LIST_END_LABEL_EDIT, ID_ART_PICTURES);
    pictureEdit.SetEventObject(dialog.GetPictureList());
    // The row and the text are stored in different parts of wxListEvent, GetIndex reading
    // m_itemIndex and GetLabel reading m_item, so both are filled in.
    pictureEdit.m_itemIndex = 0;
    pictureEdit.m_item.SetId(0);
    pictureEdit.m_item.SetText(wxS("oak"));
    dialog.GetPictureList()->GetEventHandler()->ProcessEvent(pictureEdit);
    qlmtest::Flush();
    // The typed "oak" was completed with the picture's own extension, as in a direct rename.
    EXPECT_TRUE(Exists("Textures/Grass/oak.png"));
    EXPECT_EQ(Pictures(), std::vector<wxString>{wxS("oak.png")});
}

}  // namespace

namespace {

TEST_F(ArtManagerDlgTest, TheDarkThemeColoursTheDialogDownToTheNewFolderBox)
{
    // The first argument selects the theme: 1 is dark, 0 leaves the system's colours.
    CArtManagerDlg dark(1, 0, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), wxColour(37, 37, 38));
    EXPECT_EQ(dark.GetArtTree()->GetBackgroundColour(), wxColour(37, 37, 38));
    // This field lies deeper than the dialog's direct children, so the colouring has to go down
    // through nested windows.
    EXPECT_EQ(dark.GetFolderNameText()->GetForegroundColour(), wxColour(241, 241, 241)) << "inside the box";
    CArtManagerDlg plain(0, 0, nullptr);
    EXPECT_NE(plain.GetBackgroundColour(), wxColour(37, 37, 38));
}

}  // namespace

namespace {

TEST_F(ArtManagerDlgTest, WhatCannotBeDeletedIsToldWithItsPath)
{
    Png("Textures/Grass/a.png");
    Png("Textures/Grass/b.png");
    CArtManagerDlg& dialog = Open();
    Answers answers;
    UserHook user(std::ref(answers));
    Select(wxS("Textures/Grass"));
    SelectPictures({wxS("a.png"), wxS("b.png")});
    // a.png has become a folder since it was listed: it cannot go as a file.
    fs::remove(own.Path() / "Textures/Grass/a.png");
    // A folder with something in it, so removing it as a single file fails.
    fs::create_directories(own.Path() / "Textures/Grass/a.png/inside");
    dialog.DeleteSelectedPictures();
    // The first message is the question, the second the report of what could not be deleted.
    ASSERT_EQ(answers.messages.size(), 2u);
    EXPECT_TRUE(answers.messages[1].Contains(Own("Textures/Grass/a.png"))) << answers.messages[1];
    // The report names only what failed. The failure did not end the run either, since b.png is
    // deleted all the same.
    EXPECT_FALSE(answers.messages[1].Contains(wxS("b.png")));
    EXPECT_FALSE(Exists("Textures/Grass/b.png"));

    // A folder that is gone already leaves no item.
    fs::remove_all(own.Path() / "Textures/X");
    answers.messages.clear();
    Select(wxS("Textures/X"));
    // The folder is missing on disk but still in the tree. That counts as deleted, so no failure
    // is reported and the item goes.
    Press(ID_ART_DELETE_FOLDER);
    EXPECT_EQ(answers.messages.size(), 1u) << "only the question";
    EXPECT_FALSE(Item(wxS("Textures/X")).IsOk());
}

}  // namespace
