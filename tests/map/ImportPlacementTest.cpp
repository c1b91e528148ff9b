#include "map/ImportPlacement.h"

#include "render/ShapeFileReader.h"
#include "support/ShapeFileWriter.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <cstdlib>

#include <memory>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

TEST(ImportPlacement, SizesOfTheNewMap)
{
    // Paths spanning 120 x 80 at 250 %: 300 x 200, a map of at least 500.
    EXPECT_EQ(ScaledImportLength(120, 2.5), 300);
    EXPECT_EQ(ScaledImportLength(80, 2.5), 200);
    EXPECT_EQ(ProposedSvgMapSize(120, 80, 2.5), wxSize(500, 500));
    EXPECT_EQ(ProposedSvgMapSize(300.2, 80, 2), wxSize(601, 500));
    // Data of 300 x 200 in a map of 500 x 400 move by (100, 100); in a
    // smaller map they stay.
    const PointF centre = CentringOffset(wxSize(500, 400), wxSize(300, 200));
    EXPECT_EQ(centre.X, 100.f);
    EXPECT_EQ(centre.Y, 100.f);
    const PointF none = CentringOffset(wxSize(200, 200), wxSize(300, 200));
    EXPECT_EQ(none.X, 0.f);
    EXPECT_EQ(none.Y, 0.f);
}

TEST(ImportPlacement, PathsMoveThenScaleAndNodePathsThin)
{
    auto drawn = std::make_unique<GraphicsPath>();
    auto nodes = std::make_unique<GraphicsPath>();
    const PointF line[] = {{-10, 30}, {0, 30}, {1, 30}, {2, 30}, {30, 30}, {30, 70}};
    drawn->AddLines(line, 6);
    nodes->AddLines(line, 6);
    const Gdiplus::RectF bounds = ImportedBounds({drawn.get(), nodes.get()});
    EXPECT_EQ(bounds.X, -10.f);
    EXPECT_EQ(bounds.Y, 30.f);
    EXPECT_EQ(bounds.Width, 40.f);
    EXPECT_EQ(bounds.Height, 40.f);
    PlaceImportedPaths({drawn.get()}, {nodes.get()}, -bounds.X, -bounds.Y, 2.0);
    const std::vector<PointF> moved = drawn->GetPoints();
    ASSERT_EQ(moved.size(), 6u);
    EXPECT_EQ(moved[0].X, 0.f);
    EXPECT_EQ(moved[0].Y, 0.f);
    EXPECT_EQ(moved[5].X, 80.f);
    EXPECT_EQ(moved[5].Y, 80.f);
    // The points within 25 pixels of each other are merged in the node path.
    EXPECT_LT(nodes->GetPointCount(), 6);
    const std::vector<PointF> thinned = nodes->GetPoints();
    EXPECT_EQ(thinned.front().X, 0.f);
    EXPECT_EQ(thinned.back().Y, 80.f);
    EXPECT_EQ(ImportedBounds({}).Width, 0.f);
}

// A record's name belongs to every path read from it: a null shape gives
// no path and takes no name with it, and each part of a multi-part line
// is named after its record. Paths of records without a name are numbered.
TEST(ImportPlacement, EachShapePathTakesTheNameOfItsOwnRecord)
{
    char pattern[] = "/tmp/qlm-entries-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const qlmtest::ShapeParts square = {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}};
    const qlmtest::ShapeParts twoLines = {{{0, 0}, {5, 5}}, {{10, 10}, {20, 10}}};
    struct Case {
        const char* file;
        int type;
        std::vector<qlmtest::ShapeParts> shapes;
        std::vector<std::string> names;
        std::vector<wxString> expected;
    };
    const Case cases[] = {
        {"nulls", SHPT_POLYGON, {square, {}, square, {}, square},
         {"first", "null one", "third", "null two", "fifth"}, {wxS("first"), wxS("third"), wxS("fifth")}},
        {"parts", SHPT_ARC, {twoLines, {twoLines[0]}, twoLines}, {"A1", "B2", "C3"},
         {wxS("A1"), wxS("A1"), wxS("B2"), wxS("C3"), wxS("C3")}},
        {"unnamed", SHPT_ARC, {twoLines, twoLines}, {"", "south"},
         {wxS(""), wxS(""), wxS("south"), wxS("south")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string base = folder + "/" + c.file;
        ASSERT_TRUE(qlmtest::WriteShapeFile(base, c.type, c.shapes, {{"name", FTString, c.names}}));
        CShapeFileReader reader(base);
        ASSERT_EQ(reader.GetStatus(), ImportFileStatus::Read);
        const std::vector<CImportPathEntry> entries =
            ShapeImportEntries(reader.GetNames(), reader.GetPathRecords(), wxS("Road"), 7);
        ASSERT_EQ(entries.size(), reader.GetPaths().size());
        std::vector<wxString> names;
        for (const CImportPathEntry& entry : entries) {
            names.push_back(entry.Name);
            EXPECT_EQ(entry.ItemType, 7);
            EXPECT_TRUE(entry.Import);
            EXPECT_FALSE(entry.Closed);
        }
        EXPECT_EQ(names, c.expected);
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);

    // Without a name field every path is numbered.
    const std::vector<CImportPathEntry> numbered = ShapeImportEntries({}, {0, 0, 1}, wxS("Region"), 3);
    ASSERT_EQ(numbered.size(), 3u);
    EXPECT_EQ(numbered[0].Name, wxS("Region 1"));
    EXPECT_EQ(numbered[2].Name, wxS("Region 3"));
}
