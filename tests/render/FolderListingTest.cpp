/*
 * Builds small folder trees on disk and compares what the listing functions return with the exact
 * lists expected, order included. Sub-folders come back as bare names, files as full paths, and a
 * folder that does not exist gives an empty list rather than an error. Each test that touches the
 * disk has temporary folders of its own, so the tests share no state. The path and extension
 * helpers are checked on plain strings alone. The last test relies on POSIX links, pipes and
 * permissions.
 */
#include "render/FolderListing.h"

#include "document/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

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
    // beta and Beta need a file system that tells case apart. Capitals sort before small letters,
    // hence Beta, Zeta, alpha, beta.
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
    // File("") ends in a slash; cutting it off hands over the folder's bare path, and the results
    // still have one slash before the name. sub/c.png is not expected because the listing does not
    // go down into folders.
    EXPECT_EQ(Utf8(ListFolderFiles(root.BeforeLast('/'))),
              (std::vector<std::string>{folder.FileBytes("B.txt"), folder.FileBytes("b.png")}));
    EXPECT_TRUE(ListFolderFiles(folder.File("missing")).empty());
}

TEST(FolderListing, PathsNamesAndPictureExtensions)
{
    EXPECT_EQ(JoinFolderPath(wxS("/data/Textures/"), wxS("Set")), wxS("/data/Textures/Set"));
    EXPECT_EQ(JoinFolderPath(wxS("/data/Textures"), wxS("Set")), wxS("/data/Textures/Set"));

    // The last dot of the name decides: a.b.qlcps keeps a.b, and a lone dot at the end goes too.
    // Old.Maps shows that the extension need not be a known one.
    const std::pair<const char*, const char*> names[] = {
        {"/p/My Palette.qlcps", "My Palette"}, {"/p/a.b.qlcps", "a.b"}, {"/p/plain", "plain"},
        {"/t/Old.Maps", "Old"},                {"ending.", "ending"},
    };
    for (const auto& [path, name] : names)
        EXPECT_EQ(NameWithoutExtension(wxString::FromUTF8(path)), wxString::FromUTF8(name)) << path;

    // Case is ignored and the dot must be in the file's own name: dir.png/x has none there, and
    // png without a dot is a name, not an extension.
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
    // The order matters: shipped stands first, so its same.png wins over the user's. The missing
    // third folder adds nothing and does not spoil the rest.
    const std::vector<wxString> folders = {wxString::FromUTF8(shipped.Path().string()),
                                          wxString::FromUTF8(user.Path().string()), shipped.File("missing")};
    // Both exists in two folders and is listed once; names are sorted across the folders, not
    // folder by folder.
    EXPECT_EQ(ListSubFolders(folders), (std::vector<wxString>{wxS("B"), wxS("Both"), wxS("a")}));
    // By file name; the first folder's file of a name met twice.
    EXPECT_EQ(Utf8(ListFolderFiles(folders)),
              (std::vector<std::string>{user.FileBytes("A.png"), shipped.FileBytes("same.png"),
                                        shipped.FileBytes("z.png")}));
}

// Links, hidden entries, broken links, entries that cannot be read and a
// named pipe: what each listing takes of them.
TEST(FolderListing, LinksHiddenBrokenAndUnreadableEntriesListAsTheyAlwaysHave)
{
    namespace fs = std::filesystem;
    qlmtest::TempFolder folder;
    const fs::path root = folder.Path();
    fs::create_directories(root / "sub");
    fs::create_directories(root / ".hiddendir");
    fs::create_directories(root / "locked");
    for (const char* name : {"a.png", "b.txt", ".hidden.png", "locked.png", "sub/c.png"})
        qlmtest::WriteBytes(folder.FileBytes(name), "x");
    fs::create_symlink(root / "a.png", root / "link.png");
    fs::create_symlink(root / "b.txt", root / "link.txt");
    // With no folder to be found behind them, the dead links broken.png and brokendir count as
    // files below, but not as pictures.
    fs::create_symlink(root / "missing.png", root / "broken.png");
    // A link to a folder is listed twice over, as a sub-folder and among the files; its .png name
    // does not make linkdir.png a picture.
    fs::create_symlink(root / "sub", root / "linkdir");
    fs::create_symlink(root / "sub", root / "linkdir.png");
    fs::create_symlink(root / "missing", root / "brokendir");
    fs::create_symlink(root / "a.png", root / ".hiddenlink.png");
    // Opening a pipe for reading waits for a writer, so a listing that opened its entries would
    // hang here.
    ASSERT_EQ(mkfifo((root / "pipe.png").c_str(), 0600), 0);
    // Access is taken away after the files are written. The locked entries still list, since name
    // and type can be had without reading the entry itself.
    ASSERT_EQ(chmod((root / "locked.png").c_str(), 0), 0);
    ASSERT_EQ(chmod((root / "locked").c_str(), 0), 0);

    const wxString path = wxString::FromUTF8(root.string());
    EXPECT_EQ(Utf8(ListSubFolders(path)), (std::vector<std::string>{"linkdir", "linkdir.png", "locked", "sub"}));
    std::vector<std::string> files;
    // A full stop sorts before letters, so broken.png precedes brokendir. The real folders locked
    // and sub are absent, and so are the dot names, linked or not.
    for (const char* name : {"a.png", "b.txt", "broken.png", "brokendir", "link.png", "link.txt", "linkdir",
                             "linkdir.png", "locked.png", "pipe.png"})
        files.push_back(folder.FileBytes(name));
    EXPECT_EQ(Utf8(ListFolderFiles(path)), files);
    std::vector<std::string> pictures;
    // A picture has to lead to a regular file as well as have the extension: the pipe, the broken
    // link and the linked folder drop out, while locked.png stays.
    for (const char* name : {"a.png", "link.png", "locked.png"})
        pictures.push_back(folder.FileBytes(name));
    EXPECT_EQ(Utf8(ListPictureFiles(path)), pictures);
    // Filtering the full listing one file at a time must give the same pictures, in the same
    // order, as the direct listing.
    std::vector<wxString> filtered;
    for (const wxString& file : ListFolderFiles(path))
        if (IsPictureFile(file))
            filtered.push_back(file);
    EXPECT_EQ(Utf8(filtered), pictures);
    EXPECT_TRUE(ListPictureFiles(folder.File("missing")).empty());
    // A file given where a folder is wanted lists as empty, like a missing folder.
    EXPECT_TRUE(ListPictureFiles(folder.File("a.png")).empty());
    EXPECT_TRUE(ListFolderFiles(folder.File("a.png")).empty());
    // linkdir leads to sub, which holds only c.png, so there is no folder to name.
    EXPECT_TRUE(ListSubFolders(folder.File("linkdir")).empty());

    // The owner's access comes back before the temporary folder leaves scope, since a recursive
    // removal has to open the directories it empties.
    chmod((root / "locked").c_str(), 0700);
}
