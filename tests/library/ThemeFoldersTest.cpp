// The theme folders: listing, finding by name, and making them.
#include "library/ThemeFolders.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <filesystem>

using namespace qlmtest;

TEST(ThemeFoldersTest, TheExactSpellingIsFoundBeforeOneInOtherLetterCase)
{
    const std::vector<wxString> names = {wxS("Alpha"), wxS("My Theme"), wxS("beta"), wxS("my theme")};
    const struct {
        const char* theme;
        int found;
    } cases[] = {
        {"my theme", 3}, {"My Theme", 1}, {"MY THEME", 1}, {"Beta", 2}, {"alpha", 0}, {"", -1}, {"Gamma", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindThemeName(names, wxString::FromUTF8(c.theme)), c.found) << c.theme;
}

TEST(ThemeFoldersTest, FoldersAreListedInCodeOrderAndMadeWhenThereIsNone)
{
    DataRootScope root;
    EXPECT_TRUE(ListThemeFolders().empty());
    EXPECT_TRUE(EnsureSomeTheme());
    EXPECT_EQ(ListThemeFolders(), std::vector<wxString>{wxS("My Theme")});

    for (const char* folder : {"Themes/beta", "Themes/Alpha", "Themes/.hidden"})
        std::filesystem::create_directories(root.Folder().FileBytes(folder));
    WriteBytes(root.Folder().FileBytes("Themes/Plain"), "x");
    EXPECT_EQ(ListThemeFolders(), (std::vector<wxString>{wxS("Alpha"), wxS("My Theme"), wxS("beta")}));
    EXPECT_TRUE(MakeThemeFolder(wxS("beta"))) << "an existing folder is there";

    // The Themes folder missing too: both are made.
    std::filesystem::remove_all(root.Folder().Path() / "Themes");
    EXPECT_TRUE(MakeThemeFolder(wxS("Coastal")));
    EXPECT_TRUE(std::filesystem::is_directory(root.Folder().Path() / "Themes" / "Coastal"));
}

TEST(ThemeFoldersTest, AFolderThatCannotBeMadeIsReportedWithItsPath)
{
    DataRootScope root;
    WriteBytes(root.Folder().FileBytes("Themes/Plain"), "x");
    wxString error;
    EXPECT_FALSE(MakeThemeFolder(wxS("Plain"), &error));
    EXPECT_NE(error.find(GetDataFolder(DATA_THEMES) + wxS("Plain")), wxString::npos) << error;

    // A user data folder that is a plain file: no theme can be made at all.
    WriteBytes(root.Folder().FileBytes("blocked"), "x");
    SetUserDataFolder(root.Folder().File("blocked"));
    EXPECT_FALSE(EnsureSomeTheme());
    EXPECT_TRUE(ListThemeFolders().empty());
}

// Themes that ship lie in the data root's Themes folder, the user's own in
// the user data folder: both are listed, each name once; a shipped one is
// read where it ships until the user has a folder of that name, and only
// the user's own take presets.
TEST(ThemeFoldersTest, ShippedThemesAreListedBesideTheUsersAndAFolderOfTheUsersStandsInForOne)
{
    DataRootScope user;
    TempFolder shipped;
    for (const char* folder : {"Themes/Coast", "Themes/Zeta", "Themes/.old"})
        std::filesystem::create_directories(shipped.FileBytes(folder));
    std::filesystem::create_directories(user.Folder().FileBytes("Themes/My Theme"));
    std::filesystem::create_directories(user.Folder().FileBytes("Themes/Zeta"));
    SetDataRoot(wxString::FromUTF8(shipped.Path().string()));

    EXPECT_EQ(ListAllThemes(), (std::vector<wxString>{wxS("Coast"), wxS("My Theme"), wxS("Zeta")}));
    EXPECT_EQ(ListThemeFolders(), (std::vector<wxString>{wxS("My Theme"), wxS("Zeta")}));
    EXPECT_TRUE(HasThemesFolder());
    const struct {
        const char* theme;
        wxString readFrom;
        bool shipped;
    } cases[] = {
        {"Coast", shipped.File("Themes/Coast"), true},
        {"Zeta", GetThemeFolder(wxS("Zeta")), false},
        {"My Theme", GetThemeFolder(wxS("My Theme")), false},
        {"Gone", GetThemeFolder(wxS("Gone")), false},
        {".old", GetThemeFolder(wxS(".old")), false},
    };
    for (const auto& c : cases) {
        const wxString theme = wxString::FromUTF8(c.theme);
        EXPECT_EQ(wxFileName(FindThemeFolder(theme)).GetFullPath(), wxFileName(c.readFrom).GetFullPath()) << c.theme;
        EXPECT_EQ(IsShippedTheme(theme), c.shipped) << c.theme;
        // Presets are never written where a theme ships.
        EXPECT_TRUE(GetThemeFolder(theme).StartsWith(GetDataFolder(DATA_THEMES))) << c.theme;
    }

    // Neither folder there: nothing to list.
    std::filesystem::remove_all(shipped.Path() / "Themes");
    std::filesystem::remove_all(user.Folder().Path() / "Themes");
    EXPECT_FALSE(HasThemesFolder());
    EXPECT_TRUE(ListAllThemes().empty());
}
