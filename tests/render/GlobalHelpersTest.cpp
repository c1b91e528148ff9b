#include "render/DataFolders.h"
#include "render/GlobalHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(DataFolders, FolderOfEachKindUnderItsRoot)
{
    // Before start-up the roots are empty.
    EXPECT_EQ(GetDataFolder(1), wxS("/Textures/"));
    SetResourceFolder(wxS("/opt/app"));
    SetDataRoot(wxS("/opt/app"));
    SetUserDataFolder(wxS("/home/u/.app"));
    SetDataRoot(GetDataRoot());
    EXPECT_EQ(GetResourceFolder(), wxS("/opt/app"));
    EXPECT_EQ(GetUserDataFolder(), wxS("/home/u/.app"));
    EXPECT_EQ(GetDataRoot(), wxS("/opt/app"));
    const std::pair<unsigned, const char*> cases[] = {
        {0, "/opt/app/Features/"},   {1, "/opt/app/Textures/"},         {2, "/opt/app/Borders/"},
        {3, "/home/u/.app/FeatureLists/"}, {4, "/opt/app/Themes/"},    {5, "/opt/app/Templates/"},
        {6, "/opt/app/Backgrounds/"}, {7, "/opt/app/Sample Maps/"},    {8, "/opt/app/ColorPalettes/"},
        {9, "/"},                    {1000, "/"},
    };
    for (const auto& [kind, folder] : cases)
        EXPECT_EQ(GetDataFolder(kind), wxString(folder)) << kind;
    SetResourceFolder(wxString());
    SetDataRoot(wxString());
    SetUserDataFolder(wxString());
}

TEST(GlobalHelpers, PictureExtensions)
{
    for (const char* e : {".png", ".jpg", ".jpeg", ".tiff", ".tif", ".bmp", ".gif"})
        EXPECT_TRUE(IsRasterImageExtension(e)) << e;
    for (const char* e : {".PNG", "png", ".svg", "", ".webp", ".png "})
        EXPECT_FALSE(IsRasterImageExtension(e)) << e;
    EXPECT_TRUE(IsSvgExtension(wxS(".svg")));
    EXPECT_FALSE(IsSvgExtension(wxS(".SVG")));
    EXPECT_FALSE(IsSvgExtension(wxS("svg")));
}

TEST(GlobalHelpers, RoundToIntRoundsHalfAwayFromZeroAndSaturates)
{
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
    const std::pair<int, int> cases[] = {{0, 44}, {1, 58}, {2, 88}, {3, 0}, {-1, 0}};
    for (const auto& [size, edge] : cases)
        EXPECT_EQ(GetPreviewEdge(size), edge) << size;
}

}  // namespace
