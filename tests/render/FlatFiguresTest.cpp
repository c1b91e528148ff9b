// Figures flattened once and united within rectangles, set by set: the
// polygons are those of one path holding all the figures merged within the
// same rectangle, whichever sets lie inside the rectangle, cross its sides
// or corners, or miss it.
#include "render/FlatFigures.h"
#include "render/Utilities.h"

#include <clipper.hpp>
#include <gtest/gtest.h>

#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Three sets of figures, as three branches of a picture would give: curves,
// a figure running backwards (which a positive fill leaves out unless
// another covers it) and figures that overlap across the sets.
void AddSet(GraphicsPath& path, int set)
{
    switch (set) {
    case 0:
        path.AddEllipse(20, 30, 160, 120);
        path.AddRectangle(RectF(100, 100, 120, 90));
        break;
    case 1: {
        const PointF backwards[] = {{150, 20}, {150, 80}, {260, 80}, {260, 20}};
        path.AddPolygon(backwards, 4);
        path.AddEllipse(200, 60, 90, 90);
        break;
    }
    default: {
        const PointF diagonal[] = {{-300, -280}, {-280, -300}, {600, 580}, {580, 600}};
        path.AddPolygon(diagonal, 4);
        path.AddEllipse(-60, 140, 90, 90);
        break;
    }
    }
}

TEST(FlatFigures, UnitedSetBySetTheyGiveThePolygonsOfOnePathMergedWithin)
{
    const RectF cases[] = {
        RectF(40, 60, 128, 128),      // across the figures of every set
        RectF(160, 120, 64, 64),      // a corner inside the overlap of two sets
        RectF(300, 250, 64, 64),      // the diagonal only; the others miss it
        RectF(-400, -400, 1200, 1200),  // every figure wholly inside
        RectF(700, -200, 50, 50),     // beside everything
    };
    std::vector<CFlatFigures> sets;
    for (int set = 0; set < 3; ++set) {
        GraphicsPath path(Gdiplus::FillModeAlternate);
        AddSet(path, set);
        sets.push_back(CFlatFigures::Build(path, 0.25));
        EXPECT_FALSE(sets.back().Empty());
    }
    for (int fill : {int(ClipperLib::pftPositive), int(ClipperLib::pftNonZero)}) {
        for (const RectF& within : cases) {
            SCOPED_TRACE(testing::Message() << "fill " << fill << " within " << within.X << ", " << within.Y);
            GraphicsPath expected(Gdiplus::FillModeAlternate);
            for (int set = 0; set < 3; ++set)
                AddSet(expected, set);
            CUtilities::MergePathFiguresWithin(&expected, fill, within, 0.25);
            GraphicsPath united(Gdiplus::FillModeAlternate);
            united.AddRectangle(RectF(0, 0, 1, 1));  // replaced
            CFlatFigures::UniteWithin({&sets[0], &sets[1], &sets[2]}, fill, within, &united);
            EXPECT_EQ(united.GetPoints(), expected.GetPoints());
            EXPECT_EQ(united.GetTypes(), expected.GetTypes());
        }
    }
    GraphicsPath none(Gdiplus::FillModeAlternate);
    none.AddRectangle(RectF(0, 0, 1, 1));
    CFlatFigures::UniteWithin({}, ClipperLib::pftPositive, RectF(0, 0, 10, 10), &none);
    EXPECT_EQ(none.GetPointCount(), 0);
    EXPECT_TRUE(CFlatFigures::Build(none, 0.25).Empty());
}

}  // namespace
