// The scan rectangles of a filled path: whole units whose centres lie inside,
// merged into bands, checked against a unit-by-unit reference.
#include "render/Utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

using Cells = std::set<std::pair<int, int>>;

// The units the rectangles cover; fails when two rectangles overlap.
Cells CellsOf(const std::vector<RectF>& scans)
{
    Cells cells;
    for (const RectF& r : scans) {
        EXPECT_EQ(r.X, std::floor(r.X));
        EXPECT_EQ(r.Y, std::floor(r.Y));
        for (int y = int(r.Y); y < int(r.Y + r.Height); ++y)
            for (int x = int(r.X); x < int(r.X + r.Width); ++x)
                EXPECT_TRUE(cells.emplace(x, y).second) << "covered twice: " << x << ", " << y;
    }
    return cells;
}

// Every unit of the bounds whose centre the path's fill holds, each asked
// on its own: a ray from the centre to the right crosses the flattened
// figures' edges (each figure closed), counted by direction for the winding
// rule and by number for the alternate one.
Cells Reference(const GraphicsPath& path)
{
    GraphicsPath flat(path.GetFillMode());
    flat.AddPath(&path, false);
    flat.Flatten(nullptr, 0.25f);
    const std::vector<PointF> points = flat.GetPoints();
    const std::vector<Gdiplus::BYTE> types = flat.GetTypes();
    std::vector<std::pair<PointF, PointF>> edges;
    size_t start = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        const bool last = k + 1 == points.size() || (types[k + 1] & Gdiplus::PathPointTypePathTypeMask) == 0;
        edges.emplace_back(points[k], last ? points[start] : points[k + 1]);
        if (last)
            start = k + 1;
    }
    const bool winding = path.GetFillMode() == Gdiplus::FillModeWinding;
    RectF bounds;
    flat.GetBounds(&bounds);
    Cells cells;
    for (int y = int(std::floor(bounds.Y)) - 1; y <= int(std::ceil(bounds.GetBottom())); ++y) {
        for (int x = int(std::floor(bounds.X)) - 1; x <= int(std::ceil(bounds.GetRight())); ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            int count = 0;
            for (const auto& [a, b] : edges) {
                const bool down = a.Y <= cy && cy < b.Y;
                const bool up = b.Y <= cy && cy < a.Y;
                if (!down && !up)
                    continue;
                const double at = a.X + (cy - a.Y) * (double(b.X) - a.X) / (double(b.Y) - a.Y);
                if (at > cx)
                    count += winding ? (down ? 1 : -1) : 1;
            }
            if (winding ? count != 0 : count % 2 != 0)
                cells.emplace(x, y);
        }
    }
    return cells;
}

}  // namespace

TEST(UtilitiesScans, ARectangleIsOneBandAndTwoSideBySideShareIt)
{
    GraphicsPath path(Gdiplus::FillModeAlternate);
    path.AddRectangle(RectF(0, 0, 10, 10));
    std::vector<RectF> scans = CUtilities::GetFillScans(&path);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].X, 0);
    EXPECT_EQ(scans[0].Y, 0);
    EXPECT_EQ(scans[0].Width, 10);
    EXPECT_EQ(scans[0].Height, 10);

    path.AddRectangle(RectF(20, 0, 10, 10));
    scans = CUtilities::GetFillScans(&path);
    ASSERT_EQ(scans.size(), 2u);
    EXPECT_EQ(scans[1].X, 20);
    EXPECT_EQ(scans[1].Height, 10);

    // Edges between unit centres: the centres decide.
    GraphicsPath offset(Gdiplus::FillModeAlternate);
    offset.AddRectangle(RectF(0.4f, 0.6f, 3.2f, 2));
    scans = CUtilities::GetFillScans(&offset);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].X, 0);
    EXPECT_EQ(scans[0].Y, 1);
    EXPECT_EQ(scans[0].Width, 4);
    EXPECT_EQ(scans[0].Height, 2);
}

TEST(UtilitiesScans, ShapesCoverWhatTheFillHolds)
{
    GraphicsPath ellipse(Gdiplus::FillModeAlternate);
    ellipse.AddEllipse(RectF(3.3f, 7.1f, 41.7f, 23.2f));

    const PointF star[] = {{50.2f, 0.3f}, {61.4f, 35.7f}, {20.6f, 12.1f}, {80.3f, 12.4f}, {38.9f, 35.2f}};
    GraphicsPath evenOdd(Gdiplus::FillModeAlternate);
    evenOdd.AddPolygon(star, 5);
    GraphicsPath winding(Gdiplus::FillModeWinding);
    winding.AddPolygon(star, 5);

    // A ring of two figures, and a curve closed implicitly.
    GraphicsPath ring(Gdiplus::FillModeAlternate);
    ring.AddRectangle(RectF(-10.2f, -10.3f, 30.4f, 30.1f));
    ring.AddRectangle(RectF(-0.3f, 0.2f, 10.1f, 9.8f));
    GraphicsPath curve(Gdiplus::FillModeAlternate);
    curve.AddBezier(PointF(0.1f, 0.2f), PointF(30.3f, -20.4f), PointF(40.2f, 40.1f), PointF(5.3f, 30.2f));

    int index = 0;
    for (GraphicsPath* path : {&ellipse, &evenOdd, &winding, &ring, &curve}) {
        const Cells expected = Reference(*path);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(CellsOf(CUtilities::GetFillScans(path)), expected) << "shape " << index++;
    }
    // The star's pentagon is a hole under even-odd only.
    EXPECT_LT(Reference(evenOdd).size(), Reference(winding).size());
}

TEST(UtilitiesScans, NothingToScan)
{
    EXPECT_TRUE(CUtilities::GetFillScans(nullptr).empty());
    GraphicsPath empty;
    EXPECT_TRUE(CUtilities::GetFillScans(&empty).empty());

    // A line has no area; a figure with a coordinate that is no number is
    // left out, the others stay.
    GraphicsPath line;
    line.AddLine(0, 0, 10, 10);
    EXPECT_TRUE(CUtilities::GetFillScans(&line).empty());
    GraphicsPath damaged;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PointF bad[] = {{0, 0}, {nan, 5}, {10, 10}};
    damaged.AddPolygon(bad, 3);
    damaged.AddRectangle(RectF(100, 100, 2, 2));
    const std::vector<RectF> scans = CUtilities::GetFillScans(&damaged);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].X, 100);
}

TEST(UtilitiesScans, FiguresFarApartAreScannedWithoutTheGapBetweenThem)
{
    GraphicsPath path(Gdiplus::FillModeAlternate);
    path.AddRectangle(RectF(0, 0, 4, 2));
    path.AddRectangle(RectF(0, 1e7f, 4, 2));
    const std::vector<RectF> scans = CUtilities::GetFillScans(&path);
    ASSERT_EQ(scans.size(), 2u);
    EXPECT_EQ(scans[1].Y, 1e7f);
    EXPECT_EQ(scans[1].Height, 2);
}
