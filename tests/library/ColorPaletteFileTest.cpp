#include "library/ColorPaletteFile.h"

#include "records/MapArchive.h"
#include "document/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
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
    EXPECT_TRUE(ReadColorPaletteFile(folder.File("junk.qlcps")).empty());
}
