// The theme folders: listing, finding by name, and making them.
#include "library/ThemeFolders.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"

#include <gtest/gtest.h>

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
