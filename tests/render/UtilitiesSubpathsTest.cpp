/*
 * Checks that a path's figures come back as inclusive first and last point indices, in path order,
 * and that a null or empty path gives none.
 */
#include "render/Utilities.h"

#include "support/TestSupport.h"

#include <utility>
#include <vector>

namespace {

TEST(GetSubpathRanges, GivesTheFirstAndLastPointOfEachFigure)
{
    EXPECT_TRUE(CUtilities::GetSubpathRanges(nullptr).empty());
    Gdiplus::GraphicsPath path;
    EXPECT_TRUE(CUtilities::GetSubpathRanges(&path).empty());
    path.AddRectangle(Gdiplus::RectF(0, 0, 10, 10));  // points 0-3
    path.StartFigure();
    const Gdiplus::PointF line[] = {{1, 1}, {2, 2}, {3, 1}};
    path.AddLines(line, 3);  // points 4-6
    // The polyline is still open, so without this the Bezier's four points, 7-10, would join its
    // figure and give {4, 10}.
    path.StartFigure();
    path.AddBezier(Gdiplus::PointF(0, 0), Gdiplus::PointF(1, 5), Gdiplus::PointF(4, 5), Gdiplus::PointF(5, 0));
    EXPECT_EQ(CUtilities::GetSubpathRanges(&path), (std::vector<std::pair<int, int>>{{0, 3}, {4, 6}, {7, 10}}));
}

}  // namespace
