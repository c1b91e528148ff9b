#include "library/ColorPaletteFile.h"

#include "records/MapArchive.h"
#include "document/TestFiles.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <optional>

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// A palette file with the count (none when unset) and the colours.
wxString WritePalette(const qlmtest::TempFolder& folder, std::optional<int32_t> count,
                      const std::vector<uint32_t>& colors)
{
    const wxString path = folder.File("Test.qlcps");
    CMapArchive archive(path, MAP_FILE_XML, true);
    if (count)
        archive.WriteInt(PropertyKey::Size, *count);
    for (uint32_t color : colors)
        archive.WriteUInt(PropertyKey::Color, color);
    EXPECT_TRUE(archive.Close());
    return path;
}

}  // namespace

TEST(ColorPaletteFile, ReadsTheCountedColoursAndFillsMissingOnesWithBlack)
{
    qlmtest::TempFolder folder;
    const std::vector<uint32_t> held = {0xFF102030u, 0x80FFEEDDu, 0x00000000u};
    struct Case {
        std::optional<int32_t> count;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {3, held},
        {2, {held[0], held[1]}},
        {5, {held[0], held[1], held[2], kBlack, kBlack}},
        {0, {}},
        {std::nullopt, {}},  // no count: the colours alone make no palette
    };
    for (const Case& c : cases) {
        const wxString path = WritePalette(folder, c.count, held);
        EXPECT_EQ(ReadColorPaletteFile(path), c.expected) << (c.count ? *c.count : -999);
    }
}

// The count comes from the file: a negative one reads nothing, a huge one
// never more than the cap (the file holds two colours).
TEST(ColorPaletteFile, ANegativeOrHugeCountIsBounded)
{
    qlmtest::TempFolder folder;
    const std::vector<uint32_t> held = {0xFF0000FFu, 0xFF00FF00u};
    EXPECT_TRUE(ReadColorPaletteFile(WritePalette(folder, -7, held)).empty());
    EXPECT_TRUE(ReadColorPaletteFile(WritePalette(folder, INT_MIN, held)).empty());

    const ColorPalette huge = ReadColorPaletteFile(WritePalette(folder, INT_MAX, held));
    ASSERT_EQ(huge.size(), size_t(kMaxPaletteColors));
    EXPECT_EQ(huge[0], held[0]);
    EXPECT_EQ(huge[1], held[1]);
    EXPECT_EQ(huge[2], kBlack);
    EXPECT_EQ(huge.back(), kBlack);
}

TEST(ColorPaletteFile, AFileThatCannotBeReadGivesNoColours)
{
    qlmtest::TempFolder folder;
    EXPECT_TRUE(ReadColorPaletteFile(folder.File("missing.qlcps")).empty());
    qlmtest::WriteBytes(folder.FileBytes("junk.qlcps"), "not a palette");
    wxString error;
    EXPECT_TRUE(ReadColorPaletteFile(folder.File("junk.qlcps"), &error).empty());
    // A palette is no map: its reason says so.
    EXPECT_NE(error.Find(wxString::Format(wxS("The file \"%s\" is damaged: it begins neither as a binary nor as an "
                                              "XML file of Quillmere does."),
                                          folder.File("junk.qlcps"))),
              wxNOT_FOUND)
        << error;
}

namespace {

wxString FolderOf(const qlmtest::TempFolder& folder)
{
    return wxString::FromUTF8(folder.Path().string()) + wxS("/");
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The store is written one file per palette and comes back in the order
// the loader gives: the default palette first, then by file name.
TEST(ColorPaletteStore, PalettesAreWrittenOneFileEachAndLoadBackInOrder)
{
    qlmtest::TempFolder folder;
    const std::vector<wxString> names = {wxS("My Palette"), wxS("B"), wxS("a")};
    const std::vector<ColorPalette> palettes = {{0xFFFF0000u, 0xFF000000u}, {}, {0x80123456u}};
    EXPECT_TRUE(SaveColorPalettes(FolderOf(folder), palettes, names).empty());
    EXPECT_EQ(Sorted(folder.Entries()), (std::vector<std::string>{"B.qlcps", "My Palette.qlcps", "a.qlcps"}));

    CColorPaletteStore store;
    LoadColorPaletteFolder(FolderOf(folder), store);
    EXPECT_EQ(store.Names, names);
    EXPECT_EQ(store.Palettes, palettes) << "an empty palette comes back empty, alpha as stored";

    // The file holds the count, then the colours, as decimal text.
    std::ifstream in(folder.FileBytes("My Palette.qlcps"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t size = text.find("<Size");
    const size_t red = text.find(">4294901760<");
    const size_t black = text.find(">4278190080<");
    EXPECT_NE(size, std::string::npos);
    EXPECT_LT(size, red);
    EXPECT_LT(red, black);
    EXPECT_NE(black, std::string::npos);
}

TEST(ColorPaletteStore, ANameGivesOneFileWhateverItsEnding)
{
    struct Case {
        const char* name;
        const char* file;
        const char* back;  // the name the file comes back under
    };
    const Case cases[] = {
        {"x", "x.qlcps", "x"},
        {"x.qlcps", "x.qlcps", "x"},
        {"Earth.tones", "Earth.tones.qlcps", "Earth.tones"},
        {"x.QLCPS", "x.QLCPS.qlcps", "x.QLCPS"},
        {"x.qlcps.qlcps", "x.qlcps.qlcps", "x.qlcps"},
    };
    for (const Case& c : cases) {
        const wxString path = ColorPalettePath(wxS("/p/"), wxString::FromUTF8(c.name));
        EXPECT_EQ(path, wxS("/p/") + wxString::FromUTF8(c.file)) << c.name;
        EXPECT_EQ(ColorPaletteName(path), wxString::FromUTF8(c.back)) << c.name;
    }
}

// Only ".qlcps" files are palettes; hidden files and sub-folders are left
// out; the sort is by character code (a space before ".").
TEST(ColorPaletteStore, TheListingTakesPaletteFilesOnlyDefaultFirst)
{
    qlmtest::TempFolder folder;
    for (const char* name : {"Earth.qlcps", "Earth Tones.qlcps", "X.bak", "Sea", ".hidden.qlcps", "sea.qlcps",
                             "My Palette.qlcps", "Y.qlcps~"})
        ASSERT_TRUE(WriteColorPaletteFile(folder.File(name), {0xFF000001u}));
    std::filesystem::create_directory(folder.Path() / "Sub.qlcps");
    std::vector<wxString> names;
    for (const wxString& path : ListColorPaletteFiles(FolderOf(folder)))
        names.push_back(ColorPaletteName(path));
    EXPECT_EQ(names, (std::vector<wxString>{wxS("My Palette"), wxS("Earth Tones"), wxS("Earth"), wxS("sea")}));

    // Without the default the first by name leads.
    std::filesystem::remove(folder.Path() / "My Palette.qlcps");
    CColorPaletteStore store;
    LoadColorPaletteFolder(FolderOf(folder), store);
    EXPECT_EQ(store.Names, (std::vector<wxString>{wxS("Earth Tones"), wxS("Earth"), wxS("sea")}));
}

// A write or delete that fails says so with the file's name, and the file
// that was there stays as it was.
TEST(ColorPaletteStore, FailedWritesAndDeletesNameTheFile)
{
    qlmtest::TempFolder folder;
    // A folder in place of the palette's file: it can be neither replaced
    // nor deleted (not even by the superuser).
    std::filesystem::create_directories(folder.Path() / "Stuck.qlcps" / "inside");
    ASSERT_TRUE(WriteColorPaletteFile(folder.File("Kept.qlcps"), {0xFF0000FFu}));
    const std::vector<wxString> failures =
        SaveColorPalettes(FolderOf(folder), {{0xFF00FF00u}, {0xFF111111u}}, {wxS("Kept"), wxS("Stuck")});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].Contains(wxS("Stuck.qlcps"))) << failures[0];
    EXPECT_EQ(ReadColorPaletteFile(folder.File("Kept.qlcps")), ColorPalette{0xFF00FF00u});
    EXPECT_EQ(Sorted(folder.Entries()), (std::vector<std::string>{"Kept.qlcps", "Stuck.qlcps"}))
        << "no temporary file is left behind";

    wxString error;
    EXPECT_FALSE(RemoveColorPaletteFile(FolderOf(folder), wxS("Stuck"), &error));
    EXPECT_TRUE(error.Contains(wxS("Stuck.qlcps"))) << error;
    EXPECT_TRUE(RemoveColorPaletteFile(FolderOf(folder), wxS("Kept.qlcps"), &error));
    EXPECT_TRUE(RemoveColorPaletteFile(FolderOf(folder), wxS("Never there"), &error)) << "nothing to delete";
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Stuck.qlcps"});

    // A missing folder is made; one that cannot be made fails every file.
    const wxString fresh = FolderOf(folder) + wxS("new/ColorPalettes/");
    EXPECT_TRUE(SaveColorPalettes(fresh, {{}}, {wxS("One")}).empty());
    EXPECT_TRUE(wxFileExists(fresh + wxS("One.qlcps")));
    ASSERT_TRUE(WriteColorPaletteFile(folder.File("plain"), {}));
    EXPECT_EQ(SaveColorPalettes(FolderOf(folder) + wxS("plain/"), {{}, {}}, {wxS("a"), wxS("b")}).size(), 2u);
}

// Two palettes whose names give one file would share it (the later one
// overwriting the other at every save, a removal deleting both): such a
// name is refused, and so are names that are no file name of the folder.
TEST(ColorPaletteStore, ANewNameMustGiveAFileOfItsOwn)
{
    const std::vector<wxString> names = {wxS("My Palette"), wxS("Coast"), wxS("x")};
    struct Case {
        const char* name;
        bool refused;
    };
    const Case cases[] = {
        {"", true},          {"a/b", true},      {"/", true},         {".", true},
        {"..", true},        {".qlcps", true},   {".hidden", true},   {"x", true},
        {"x.qlcps", true},   {"Coast", true},    {"Coast.qlcps", true}, {"My Palette", true},
        {"coast", false},    {"X", false},       {"x.bak", false},    {"Earth.tones", false},
        {" Coast", false},   {"Coast2", false},   {"a..b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!CheckNewPaletteName(wxString::FromUTF8(c.name), names).empty(), c.refused) << c.name;
    EXPECT_TRUE(CheckNewPaletteName(wxS("x.qlcps"), names).Contains(wxS("x"))) << "the message names the palette";
}

TEST(ColorPaletteStore, ANewPaletteIsSortedInAfterTheFirst)
{
    struct Case {
        std::vector<wxString> names;
        const char* name;
        size_t index;
    };
    const Case cases[] = {
        {{wxS("My Palette"), wxS("Zeta"), wxS("beta")}, "Alpha", 1},
        {{wxS("My Palette"), wxS("Zeta"), wxS("beta")}, "gamma", 3},
        {{wxS("My Palette"), wxS("Zeta"), wxS("beta")}, "Aaa", 1},  // never before the first
        {{wxS("zzz")}, "Aaa", 1},
        // Names out of order stay as they are; the new one goes before the
        // first that sorts after it.
        {{wxS("My Palette"), wxS("Earth Tones"), wxS("Earth")}, "Earth Stones", 1},
        {{}, "First", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewPaletteIndex(c.names, wxString::FromUTF8(c.name)), c.index) << c.name;
}

// The default palette that ships: 24 opaque map colours in the program's
// own file form.
TEST(ColorPaletteStore, TheShippedDefaultPaletteHoldsTwentyFourColours)
{
    const wxString path = wxString(wxS(QLM_SOURCE_RESOURCES)) + wxS("/ColorPalettes/My Palette.qlcps");
    const ColorPalette colors = ReadColorPaletteFile(path);
    ASSERT_EQ(colors.size(), 24u);
    for (uint32_t color : colors)
        EXPECT_EQ(color >> 24, 0xFFu);
    EXPECT_EQ(std::set<uint32_t>(colors.begin(), colors.end()).size(), colors.size()) << "no colour twice";
}
