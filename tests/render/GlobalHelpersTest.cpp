/*
 * Checks the folder lookup by kind and the small helpers for file extensions, saturating
 * conversion to int and preview sizes, mostly through tables of input and expected output. The
 * folder functions read roots that the setters store for the whole process, so that test sets them
 * first and empties them at its end. The other helpers are checked on their return values alone.
 */
#include "render/DataFolders.h"
#include "render/GlobalHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(DataFolders, FolderOfEachKindUnderItsRoot)
{
    // Before start-up the roots are empty.
    EXPECT_EQ(GetDataFolder(1), wxS("/Textures/"));
    SetResourceFolder(wxS("/opt/app"));
    SetDataRoot(wxS("/opt/app"));
    SetUserDataFolder(wxS("/home/u/.app"));
    // Setting the root to its own current value must leave it as it was, which the check of
    // GetDataRoot below confirms.
    SetDataRoot(GetDataRoot());
    EXPECT_EQ(GetResourceFolder(), wxS("/opt/app"));
    EXPECT_EQ(GetUserDataFolder(), wxS("/home/u/.app"));
    EXPECT_EQ(GetDataRoot(), wxS("/opt/app"));
    // Where the program writes and the user adds (never the program's own
    // folder but for the sample maps, which it only reads), where the kind
    // ships, and what is read.
    struct Case {
        // Kinds 0 to 8 have a folder; 9 and 1000 stand for unknown kinds, which give "/" whatever
        // the roots are.
        unsigned kind;
        const char* own;
        const char* shipped;
    };
    const Case cases[] = {
        {0, "/home/u/.app/Features/", "/opt/app/Features/"},
        {1, "/home/u/.app/Textures/", "/opt/app/Textures/"},
        {2, "/home/u/.app/Borders/", "/opt/app/Borders/"},
        {3, "/home/u/.app/FeatureLists/", "/home/u/.app/FeatureLists/"},
        {4, "/home/u/.app/Themes/", "/opt/app/Themes/"},
        {5, "/home/u/.app/Templates/", "/opt/app/Templates/"},
        {6, "/home/u/.app/Backgrounds/", "/opt/app/Backgrounds/"},
        {7, "/opt/app/Sample Maps/", "/opt/app/Sample Maps/"},
        {8, "/home/u/.app/ColorPalettes/", "/opt/app/ColorPalettes/"},
        {9, "/", "/"},
        {1000, "/", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDataFolder(c.kind), wxString(c.own)) << c.kind;
        EXPECT_EQ(GetShippedDataFolder(c.kind), wxString(c.shipped)) << c.kind;
        // The shipped folder is read first and the user's own second. Where both are the same, as
        // for kinds 3 and 7, the folder is listed once.
        std::vector<wxString> read{wxString(c.shipped)};
        // Making one side a std::string compares the text; two const char pointers would compare
        // addresses.
        if (std::string(c.own) != c.shipped)
            read.push_back(c.own);
        EXPECT_EQ(GetDataFolders(c.kind), read) << c.kind;
    }
    // The roots outlive this test, and its first check needs them empty again if the tests are
    // repeated in one process.
    SetResourceFolder(wxString());
    SetDataRoot(wxString());
    SetUserDataFolder(wxString());
}

TEST(GlobalHelpers, PictureExtensions)
{
    for (const char* e : {".png", ".jpg", ".jpeg", ".tiff", ".tif", ".bmp", ".gif"})
        EXPECT_TRUE(IsRasterImageExtension(e)) << e;
    // The match is exact: the dot is required, upper case is not folded and a trailing space is
    // not trimmed.
    for (const char* e : {".PNG", "png", ".svg", "", ".webp", ".png "})
        EXPECT_FALSE(IsRasterImageExtension(e)) << e;
    EXPECT_TRUE(IsSvgExtension(wxS(".svg")));
    EXPECT_TRUE(IsSvgExtension(wxS(".svgz")));
    EXPECT_FALSE(IsSvgExtension(wxS(".SVG")));
    EXPECT_FALSE(IsSvgExtension(wxS("svg")));
}

TEST(GlobalHelpers, RoundToIntRoundsHalfAwayFromZeroAndSaturates)
{
    // Converting a double outside the range of int is undefined in C++, so the limits, the
    // infinities and NaN each need a defined answer. 2147483647.4 still rounds to INT_MAX itself,
    // while 1e300 has to be clamped.
    const std::pair<double, int> cases[] = {
        {2.5, 3},           {-2.5, -3},        {-0.4, 0},        {0.49999, 0},       {0, 0},
        {1e300, INT_MAX},   {-1e300, INT_MIN}, {2147483647.4, INT_MAX}, {-2147483648.4, INT_MIN},
        {std::nan(""), 0},  {INFINITY, INT_MAX}, {-INFINITY, INT_MIN},
    };
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundToInt(value), rounded) << value;
}

TEST(GlobalHelpers, TruncToIntTruncatesTowardZeroAndSaturates)
{
    // 2147483647.9 truncates to INT_MAX without clamping; 1.8e10 is clamped.
    const std::pair<double, int> cases[] = {
        {2.9, 2},          {-2.9, -2},         {0.99999, 0},     {-0.5, 0},          {0, 0},
        {1.8e10, INT_MAX}, {-1.8e10, INT_MIN}, {2147483647.9, INT_MAX}, {-2147483648.9, INT_MIN},
        {std::nan(""), 0}, {INFINITY, INT_MAX}, {-INFINITY, INT_MIN},
    };
    for (const auto& [value, truncated] : cases)
        EXPECT_EQ(TruncToInt(value), truncated) << value;
}

TEST(GlobalHelpers, PreviewEdges)
{
    // Sizes outside 0 to 2 give an edge of 0.
    const std::pair<int, int> cases[] = {{0, 44}, {1, 58}, {2, 88}, {3, 0}, {-1, 0}};
    for (const auto& [size, edge] : cases)
        EXPECT_EQ(GetPreviewEdge(size), edge) << size;
}

}  // namespace
