#include "render/FolderListing.h"

#include "document/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::vector<std::string> Utf8(const std::vector<wxString>& texts)
{
    std::vector<std::string> out;
    for (const wxString& text : texts)
        out.push_back(text.utf8_string());
    return out;
}

}  // namespace

TEST(FolderListing, SubFoldersAreSortedWithCapitalsFirstAndHiddenOnesLeftOut)
{
    qlmtest::TempFolder folder;
    for (const char* name : {"beta", "Beta", "alpha", "Zeta", ".hidden"})
        std::filesystem::create_directories(folder.Path() / name);
    qlmtest::WriteBytes(folder.FileBytes("Afile.png"), "x");
    EXPECT_EQ(Utf8(ListSubFolders(folder.File(""))), (std::vector<std::string>{"Beta", "Zeta", "alpha", "beta"}));
    EXPECT_TRUE(ListSubFolders(folder.File("missing")).empty());
}

TEST(FolderListing, FilesAreFullPathsSortedWithoutFoldersOrHiddenFiles)
{
    qlmtest::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "sub");
    for (const char* name : {"b.png", "B.txt", ".hidden.png", "sub/c.png"})
        qlmtest::WriteBytes(folder.FileBytes(name), "x");
    const wxString root = folder.File("");
    EXPECT_EQ(Utf8(ListFolderFiles(root.BeforeLast('/'))),
              (std::vector<std::string>{folder.FileBytes("B.txt"), folder.FileBytes("b.png")}));
    EXPECT_TRUE(ListFolderFiles(folder.File("missing")).empty());
}

TEST(FolderListing, PathsNamesAndPictureExtensions)
{
    EXPECT_EQ(JoinFolderPath(wxS("/data/Textures/"), wxS("Set")), wxS("/data/Textures/Set"));
    EXPECT_EQ(JoinFolderPath(wxS("/data/Textures"), wxS("Set")), wxS("/data/Textures/Set"));

    const std::pair<const char*, const char*> names[] = {
        {"/p/My Palette.qlcps", "My Palette"}, {"/p/a.b.qlcps", "a.b"}, {"/p/plain", "plain"},
        {"/t/Old.Maps", "Old"},                {"ending.", "ending"},
    };
    for (const auto& [path, name] : names)
        EXPECT_EQ(NameWithoutExtension(wxString::FromUTF8(path)), wxString::FromUTF8(name)) << path;

    const std::pair<const char*, bool> pictures[] = {
        {"a.png", true},  {"a.PNG", true},      {"a.Jpeg", true},  {"a.TIF", true},  {"a.svg", true},
        {"a.gif", true},  {"a.bmp", true},      {"a.txt", false},  {"png", false},   {"a.png.bak", false},
        {"dir.png/x", false}, {"/set.d/a.webp", false},
    };
    for (const auto& [path, accepted] : pictures)
        EXPECT_EQ(HasPictureExtension(wxString::FromUTF8(path)), accepted) << path;
}

TEST(FolderListing, SeveralFoldersListAsOne)
{
    qlmtest::TempFolder shipped, user;
    for (const auto* folder : {&shipped, &user}) {
        std::filesystem::create_directories(folder->Path() / "Both");
        qlmtest::WriteBytes(folder->FileBytes("same.png"), "x");
    }
    std::filesystem::create_directories(shipped.Path() / "B");
    std::filesystem::create_directories(user.Path() / "a");
    qlmtest::WriteBytes(user.FileBytes("A.png"), "x");
    qlmtest::WriteBytes(shipped.FileBytes("z.png"), "x");
    const std::vector<wxString> folders = {wxString::FromUTF8(shipped.Path().string()),
                                          wxString::FromUTF8(user.Path().string()), shipped.File("missing")};
    EXPECT_EQ(ListSubFolders(folders), (std::vector<wxString>{wxS("B"), wxS("Both"), wxS("a")}));
    // By file name; the first folder's file of a name met twice.
    EXPECT_EQ(Utf8(ListFolderFiles(folders)),
              (std::vector<std::string>{user.FileBytes("A.png"), shipped.FileBytes("same.png"),
                                        shipped.FileBytes("z.png")}));
}
