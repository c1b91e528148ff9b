// The move-art-file dialog over a small art folder: what it lists, what it
// preselects and the destination OK builds, for every art kind.
#include "ui/MoveArtFileDlg.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include <filesystem>

#include "support/GuiTestSupport.h"

namespace {

using qlmtest::Choose;
using qlmtest::PressButton;
using qlmtest::UserHook;

// Returns the entries in the order shown, so comparing the result checks the sorting as well as
// the content.
std::vector<wxString> Entries(const wxChoice* choice)
{
    std::vector<wxString> names;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        names.push_back(choice->GetString(i));
    return names;
}

// Keeps two temporary art trees, one for the user and one for the program, and points the global
// data folders at them. The folders live as long as the fixture, so the paths stay valid while a
// dialog reads them.
class MoveArtFileDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folders are settings of the whole process; they are remembered here and put back in
        // TearDown so that other tests see their own.
        m_oldRoot = GetDataRoot();
        m_oldUser = GetUserDataFolder();
        // The names cover the edge cases: a set with a dot inside its name must be listed whole, a
        // set without categories must still be listed, and a folder that begins with a dot must
        // not appear at all.
        for (const char* folder : {"Features/Cartography/Hills", "Features/Cartography/Trees",
                                   "Features/Old.Maps/Ruins", "Features/Empty", "Features/.cache/x",
                                   "Textures/Stone", "Textures/Grass"})
            std::filesystem::create_directories(own.Path() / folder);
        std::filesystem::create_directories(shipped.Path() / "Textures" / "Rock");
        std::filesystem::create_directories(shipped.Path() / "Features" / "Cartography" / "Coast");
        UseRoots(false);
    }
    void TearDown() override
    {
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
    }
    // One root for everything, or the program's art apart from the user's.
    void UseRoots(bool apart)
    {
        SetUserDataFolder(Root(own));
        // With apart false both settings name the same folder, so nothing of the shipped tree is
        // seen. With apart true the lists draw on both trees.
        SetDataRoot(apart ? Root(shipped) : Root(own));
    }
    static wxString Root(const qlmtest::TempFolder& folder) { return wxString::FromUTF8(folder.Path().string()); }
    wxString Own(const std::string& path) const { return Root(own) + wxS("/") + wxString::FromUTF8(path); }

    qlmtest::TempFolder own, shipped;
    wxString m_oldRoot, m_oldUser;
};

TEST_F(MoveArtFileDlgTest, ListsPreselectsAndBuildsTheDestination)
{
    // One row gives the kind and the indexes handed to the dialog, then the two lists it must show
    // and the path OK must build. The destination is relative to the user's folder.
    struct Case {
        const char* kind;
        bool setOnly;
        int setIndex, categoryIndex;
        std::vector<const char*> sets, categories;
        const char* destination;
    };
    // Set 2 with category 0 gives Old.Maps and its only category, so "Features/Old.Maps/Ruins".
    // Indexes of 9 lie beyond both lists and fall back to the first entries, "Cartography/Hills".
    // The empty set leaves a trailing slash, as there is no category name to append, while a
    // set-only move ends without one. The Textures row passes index 1 and still expects Grass, the
    // first folder.
    const Case cases[] = {
        {"Features", false, 2, 0, {"Cartography", "Empty", "Old.Maps"}, {"Ruins"}, "Features/Old.Maps/Ruins"},
        {"Features", false, 0, 1, {"Cartography", "Empty", "Old.Maps"}, {"Hills", "Trees"}, "Features/Cartography/Trees"},
        {"Features", false, 9, 9, {"Cartography", "Empty", "Old.Maps"}, {"Hills", "Trees"}, "Features/Cartography/Hills"},
        {"Features", false, 1, 0, {"Cartography", "Empty", "Old.Maps"}, {}, "Features/Empty/"},
        {"Features", true, 2, 0, {"Cartography", "Empty", "Old.Maps"}, {}, "Features/Old.Maps"},
        {"Textures", false, 1, 1, {"Grass", "Stone"}, {}, "Textures/Grass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.setIndex << " " << c.categoryIndex);
        CMoveArtFileDialog dialog(0, nullptr);
        EXPECT_EQ(dialog.GetSetLabel()->GetLabel(), wxS("Static text"));
        // The tests of this fixture call the setters in one order: set-only, kind, set index,
        // category index. The kind decides which folders are listed, and the indexes are positions
        // in those lists.
        dialog.SetSetOnly(c.setOnly);
        dialog.SetArtKind(wxString::FromUTF8(c.kind));
        dialog.SetSetIndex(c.setIndex);
        if (!c.setOnly)
            dialog.SetCategoryIndex(c.categoryIndex);
        std::vector<wxString> sets(c.sets.begin(), c.sets.end());
        EXPECT_EQ(Entries(dialog.GetSetChoice()), sets);
        // Categories exist only for Features, and only when a whole set is not being moved;
        // otherwise the second choice must be hidden and its content is not checked.
        const bool categories = wxString(c.kind) == wxS("Features") && !c.setOnly;
        EXPECT_EQ(dialog.GetCategoryChoice()->IsShown(), categories);
        if (categories) {
            std::vector<wxString> names(c.categories.begin(), c.categories.end());
            EXPECT_EQ(Entries(dialog.GetCategoryChoice()), names);
        }
        EXPECT_EQ(dialog.GetSetLabel()->GetLabel(), wxString(c.kind) == wxS("Textures") ? wxS("Folders") : wxS("Sets"));
        // The hook has to exist before ShowModal, which it answers by pressing the dialog's own OK
        // button.
        UserHook ok([](wxDialog* d) { return PressButton(d, ID_MOVE_ART_OK); });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.GetDestination(), Own(c.destination));
    }
}

// For a kind without sets OK still closes with wxID_OK, but the destination is empty. A caller
// therefore has to look at the destination as well as at the result.
TEST_F(MoveArtFileDlgTest, OtherKindsAndCancelGiveNoDestination)
{
    for (const char* kind : {"Borders", "Backgrounds"}) {
        CMoveArtFileDialog dialog(0, nullptr);
        dialog.SetSetOnly(false);
        dialog.SetArtKind(wxString::FromUTF8(kind));
        dialog.SetSetIndex(0);
        EXPECT_EQ(dialog.GetSetLabel()->GetLabel(), wxString());
        EXPECT_EQ(dialog.GetSetChoice()->GetCount(), 0u);
        UserHook ok([](wxDialog* d) { return PressButton(d, ID_MOVE_ART_OK); });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_TRUE(dialog.GetDestination().empty());
    }
    CMoveArtFileDialog dialog(0, nullptr);
    // This dialog has a valid kind and set, so an empty destination after cancelling shows that
    // only OK builds the path.
    dialog.SetSetOnly(true);
    dialog.SetArtKind(wxS("Features"));
    dialog.SetSetIndex(0);
    UserHook cancel([](wxDialog* d) { return PressButton(d, ID_MOVE_ART_CANCEL); });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(dialog.GetDestination().empty());
}

TEST_F(MoveArtFileDlgTest, ChoosingAnotherSetKeepsTheCategoryPosition)
{
    CMoveArtFileDialog dialog(0, nullptr);
    dialog.SetSetOnly(false);
    dialog.SetArtKind(wxS("Features"));
    dialog.SetSetIndex(2);
    // Index 1 does not exist in Old.Maps, so entry 0 is shown, but the wanted position is
    // remembered. After the switch to Cartography, with Hills and Trees, position 1 applies again
    // and selects Trees.
    dialog.SetCategoryIndex(1);
    EXPECT_EQ(dialog.GetCategoryChoice()->GetSelection(), 0) << "Old.Maps has one category";
    Choose(&dialog, ID_MOVE_ART_SET_CHOICE, 0);
    EXPECT_EQ(dialog.GetCategoryChoice()->GetStringSelection(), wxS("Trees"));
}

TEST_F(MoveArtFileDlgTest, ListsTheShippedArtButMovesIntoTheUsersOwn)
{
    UseRoots(true);
    CMoveArtFileDialog dialog(0, nullptr);
    dialog.SetSetOnly(false);
    dialog.SetArtKind(wxS("Textures"));
    dialog.SetSetIndex(0);
    // The two roots are merged into one sorted list: Grass and Stone come from the user's tree,
    // Rock from the shipped one.
    EXPECT_EQ(Entries(dialog.GetSetChoice()), (std::vector<wxString>{wxS("Grass"), wxS("Rock"), wxS("Stone")}));
    UserHook ok([](wxDialog* d) {
        // Entry 1 is Rock, which exists only in the shipped tree. The destination must still lie
        // below the user's own folder.
        Choose(d, ID_MOVE_ART_SET_CHOICE, 1);
        return PressButton(d, ID_MOVE_ART_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetDestination(), Own("Textures/Rock"));

    CMoveArtFileDialog features(0, nullptr);
    features.SetSetOnly(false);
    features.SetArtKind(wxS("Features"));
    features.SetSetIndex(0);
    features.SetCategoryIndex(0);
    // Merging also happens one level down: Cartography exists in both trees, and its categories
    // are joined, with Coast coming from the shipped one.
    EXPECT_EQ(Entries(features.GetCategoryChoice()),
              (std::vector<wxString>{wxS("Coast"), wxS("Hills"), wxS("Trees")}));
}

}  // namespace
