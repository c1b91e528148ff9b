#include "support/TestSupport.h"

using namespace Gdiplus;

namespace {

TEST(GdiPlusPath, PointInFillAnswersForThePointAsked)
{
    GraphicsPath rect;
    rect.AddRectangle(RectF(0, 0, 100, 50));
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {
        {-1.0f, 25, false}, {0.5f, 25, true}, {99.4f, 25, true}, {100.6f, 25, false}, {50, -0.6f, false}, {50, 49.4f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rect.IsVisible(c.x, c.y), c.inside) << c.x << "," << c.y;

    GraphicsPath circle;
    circle.AddEllipse(122, 12, 26, 26);  // radius 13 about (135, 25)
    EXPECT_TRUE(circle.IsVisible(147, 25));
    EXPECT_TRUE(circle.IsVisible(123, 25));
    EXPECT_FALSE(circle.IsVisible(149, 25));
}

TEST(GdiPlusPath, OutlineHitUsesTheFullPenWidth)
{
    GraphicsPath line;
    line.AddLine(0, 0, 100, 0);
    Pen pen(Color(255, 255, 0, 0), 4);
    EXPECT_TRUE(line.IsOutlineVisible(50, 1.9f, &pen));
    EXPECT_FALSE(line.IsOutlineVisible(50, 2.1f, &pen));
    EXPECT_FALSE(line.IsOutlineVisible(50, 1.9f, nullptr));
}

TEST(GdiPlusPath, MalformedTypeSequencesAreReported)
{
    PointF pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
    struct Case {
        std::vector<BYTE> types;
        bool ok;
    } cases[] = {
        {{0, 1, 1, 1}, true},
        {{0, 3, 3, 3}, true},
        {{0, 1, 0, 1}, true},
        {{0, 0, 1, 1}, false},  // one-point figure followed by another
        {{0, 3, 3, 1}, false},  // Bezier run of two
        {{1, 1, 1, 1}, false},  // no start point
        {{0, 1, 1, 0x81}, true},
    };
    for (const auto& c : cases) {
        GraphicsPath path(pts, c.types.data(), static_cast<INT>(c.types.size()));
        Status s = path.GetLastStatus();
        if (c.ok) {
            EXPECT_EQ(s, Ok);
            EXPECT_EQ(path.GetPointCount(), static_cast<INT>(c.types.size()));
        } else {
            EXPECT_EQ(s, InvalidParameter);
            EXPECT_EQ(path.GetPointCount(), 0);
        }
    }
}

TEST(GdiPlusPath, AppendingAnEmptyPathChangesNothing)
{
    // The library writes a byte past its type array when an empty path is
    // appended to a path whose arrays are full; at some of these sizes that
    // byte lands on the heap's own records and the next append aborts
    // ("realloc(): invalid next size").
    for (INT n = 1; n <= 130; ++n) {
        std::vector<PointF> points;
        for (INT i = 0; i < n; ++i)
            points.emplace_back(static_cast<REAL>(i), static_cast<REAL>(i % 3));
        GraphicsPath figure;
        figure.AddLines(points.data(), n);
        GraphicsPath target;
        target.AddPath(&figure, false);
        const std::vector<BYTE> types = target.GetTypes();
        GraphicsPath empty;
        EXPECT_EQ(target.AddPath(&empty, false), Ok) << n;
        EXPECT_EQ(target.GetTypes(), types) << n;
        target.AddPath(&figure, false);
        EXPECT_EQ(target.GetPointCount(), 2 * n) << n;
    }
}

TEST(GdiPlusMatrix, RotateAtTurnsAboutTheCentre)
{
    Matrix m;
    m.RotateAt(90, PointF(10, 10));
    PointF p(20, 10);
    m.TransformPoints(&p);
    EXPECT_NEAR(p.X, 10, 1e-4);
    EXPECT_NEAR(p.Y, 20, 1e-4);
    EXPECT_EQ(m.GetLastStatus(), Ok);
}

}  // namespace
