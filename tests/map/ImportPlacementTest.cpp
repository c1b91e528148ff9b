#include "map/ImportPlacement.h"

#include <gtest/gtest.h>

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

TEST(ImportPlacement, ShapeEntriesAreNumberedWhenNamesAreMissing)
{
    const std::vector<CImportPathEntry> numbered = ShapeImportEntries({wxS("only")}, 3, wxS("Region"), 3);
    ASSERT_EQ(numbered.size(), 3u);
    EXPECT_EQ(numbered[0].Name, wxS("Region 1"));
    EXPECT_EQ(numbered[2].Name, wxS("Region 3"));
    EXPECT_EQ(numbered[1].ItemType, 3);
    EXPECT_TRUE(numbered[1].Import);
    EXPECT_FALSE(numbered[1].Closed);
    const std::vector<CImportPathEntry> named = ShapeImportEntries({wxS("a"), wxS("b")}, 2, wxS("Road"), 7);
    EXPECT_EQ(named[1].Name, wxS("b"));
}
