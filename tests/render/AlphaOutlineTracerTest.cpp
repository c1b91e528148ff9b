#include "render/AlphaOutlineTracer.h"

#include "support/TestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

using Gdiplus::Point;
using Gdiplus::PointF;
using Contour = CAlphaOutlineTracer::Contour;

namespace {

// Steps of contour walks within which a trace decides that an outline is
// longer than the limit of 7500 points.
constexpr long long kWalkStepBound = 20000;

// A straight-alpha bitmap of our own pixels, painted by alpha only.
class AlphaImage {
public:
    AlphaImage(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height, 0) {}
    void Set(int x, int y, uint8_t alpha) { m_pixels[size_t(y) * m_width + x] = uint32_t(alpha) << 24 | 0x336699; }
    void Fill(int x0, int y0, int x1, int y1, uint8_t alpha)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y, alpha);
    }
    const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(m_pixels.data()); }
    // A library bitmap over the pixels (ARGB, straight alpha).
    Gdiplus::Bitmap* MakeBitmap()
    {
        return new Gdiplus::Bitmap(m_width, m_height, m_width * 4, Gdiplus::PixelFormat32bppARGB,
                                   reinterpret_cast<Gdiplus::BYTE*>(m_pixels.data()));
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;
};

struct Figures {
    std::vector<std::vector<PointF>> points;
    std::vector<bool> closed;
};

Figures Split(const Gdiplus::GraphicsPath& path)
{
    Figures f;
    const std::vector<PointF> points = path.GetPoints();
    const std::vector<Gdiplus::BYTE> types = path.GetTypes();
    for (size_t i = 0; i < points.size(); ++i) {
        if ((types[i] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart) {
            f.points.emplace_back();
            f.closed.push_back(false);
        }
        f.points.back().push_back(points[i]);
        if (types[i] & Gdiplus::PathPointTypeCloseSubpath)
            f.closed.back() = true;
    }
    return f;
}

Figures Trace(AlphaImage& image, int threshold, bool svg = false)
{
    std::unique_ptr<Gdiplus::Bitmap> bitmap(image.MakeBitmap());
    Gdiplus::GraphicsPath path;
    CAlphaOutlineTracer tracer(threshold);
    tracer.Trace(*bitmap, path, svg);
    return Split(path);
}

}  // namespace

TEST(AlphaOutlineTracer, NothingOpaqueAddsNothing)
{
    struct Case {
        uint8_t alpha;
        int threshold;
        size_t figures;
    } cases[] = {
        {0, 10, 0},    // fully transparent
        {9, 10, 0},    // below the threshold everywhere
        {50, 50, 1},   // exactly at the threshold counts as opaque
        {49, 50, 0},   // one below does not
        {255, 10, 1},
    };
    for (const Case& c : cases) {
        AlphaImage image(12, 12);
        image.Fill(4, 4, 7, 7, c.alpha);
        EXPECT_EQ(Trace(image, c.threshold).points.size(), c.figures) << int(c.alpha) << " at " << c.threshold;
    }
}

TEST(AlphaOutlineTracer, SingleOpaquePixelTracesToOneClosedFigure)
{
    AlphaImage image(11, 11);
    image.Set(5, 5, 255);

    CAlphaOutlineTracer tracer(10);
    tracer.SetPixels(image.Bytes(), image.Width(), image.Height(), image.Width() * 4);
    tracer.BuildEdgeMask();
    EXPECT_EQ(tracer.MarkedCount(), 4);
    const Point marks[] = {{4, 5}, {6, 5}, {5, 4}, {5, 6}};
    for (const Point& p : marks)
        EXPECT_TRUE(tracer.IsMarked(p.X, p.Y)) << p.X << "," << p.Y;
    EXPECT_FALSE(tracer.IsMarked(5, 5));

    const std::vector<Contour> contours = tracer.ExtractContours();
    ASSERT_EQ(contours.size(), 1u);
    // Start (the top mark), the other three, and the start again.
    const Contour expected = {{5, 4}, {6, 5}, {5, 6}, {4, 5}, {5, 4}};
    EXPECT_EQ(contours[0], expected);
    EXPECT_EQ(tracer.MarkedCount(), 0);

    const Figures f = Trace(image, 10);
    ASSERT_EQ(f.points.size(), 1u);
    EXPECT_TRUE(f.closed[0]);
    EXPECT_GE(f.points[0].size(), 3u);
    for (const PointF& p : f.points[0])
        EXPECT_TRUE(std::any_of(std::begin(marks), std::end(marks),
                                [&](const Point& m) { return p.X == m.X && p.Y == m.Y; }))
            << p.X << "," << p.Y;
}

TEST(AlphaOutlineTracer, OpaqueBitmapTracesItsBorderRing)
{
    AlphaImage image(20, 16);
    image.Fill(0, 0, 19, 15, 255);
    const Figures f = Trace(image, 10);
    ASSERT_EQ(f.points.size(), 1u);
    EXPECT_TRUE(f.closed[0]);
    Gdiplus::GraphicsPath path;
    path.AddLines(f.points[0].data(), int(f.points[0].size()));
    EXPECT_TRUE(qlmtest::RectNear(qlmtest::BoundsOf(path), Gdiplus::RectF(0, 0, 19, 15), 0));
}

TEST(AlphaOutlineTracer, OutlinesAboveTheirLimitBecomeTheBitmapRectangle)
{
    // The border ring of 1900 x 1900 pixels has 7596 points.
    AlphaImage image(1900, 1900);
    image.Fill(0, 0, 1899, 1899, 255);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(image.MakeBitmap());
    Gdiplus::GraphicsPath path;
    CAlphaOutlineTracer(10).Trace(*bitmap, path, false);
    const std::vector<PointF> points = path.GetPoints();
    const std::vector<PointF> rectangle = {{0, 0}, {1900, 0}, {1900, 1900}, {0, 1900}};
    EXPECT_EQ(points, rectangle);
    EXPECT_TRUE(path.GetTypes().back() & Gdiplus::PathPointTypeCloseSubpath);
}

// A picture of scattered specks has outlines running through it in every
// direction: the first walk that passes the outline limit decides the
// answer (the rectangle), and tracing stops there instead of walking
// every speck.
TEST(AlphaOutlineTracer, TracingStopsOnceAnOutlineIsSureToBeTooLong)
{
    AlphaImage image(999, 999);
    std::mt19937 engine(4711);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (engine() % 3 == 0)
                image.Set(x, y, 255);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(image.MakeBitmap());
    Gdiplus::GraphicsPath path;
    CAlphaOutlineTracer tracer(10);
    tracer.Trace(*bitmap, path, false);
    const std::vector<PointF> rectangle = {{0, 0}, {999, 0}, {999, 999}, {0, 999}};
    EXPECT_EQ(path.GetPoints(), rectangle);
    // A walk past 7500 points takes some steps more than points (it steps
    // back over pixels it has seen); walking the whole picture takes
    // millions.
    EXPECT_LT(tracer.WalkSteps(), kWalkStepBound) << "the trace went on past the first overlong outline";
}

TEST(AlphaOutlineTracer, SeparateShapesGiveSeparateFigures)
{
    // Marks at x = 5 and x = 7: two pixels apart, not neighbours.
    AlphaImage apart(14, 10);
    apart.Fill(2, 3, 4, 6, 255);
    apart.Fill(8, 3, 10, 6, 255);
    EXPECT_EQ(Trace(apart, 10).points.size(), 2u);

    // Marks side by side (x = 5 and x = 6): the outlines are spliced.
    AlphaImage touching(14, 10);
    touching.Fill(2, 3, 4, 6, 255);
    touching.Fill(7, 3, 9, 6, 255);
    EXPECT_EQ(Trace(touching, 10).points.size(), 1u);
}

TEST(AlphaOutlineTracer, IsolatedMarksLeaveTheMaskWithoutAFigure)
{
    // A one-pixel bitmap marks its only pixel, which has no neighbours.
    AlphaImage image(1, 1);
    image.Set(0, 0, 255);
    CAlphaOutlineTracer tracer(10);
    tracer.SetPixels(image.Bytes(), 1, 1, 4);
    tracer.BuildEdgeMask();
    EXPECT_EQ(tracer.MarkedCount(), 1);
    EXPECT_TRUE(tracer.ExtractContours().empty());
    EXPECT_EQ(tracer.MarkedCount(), 0);
    EXPECT_TRUE(Trace(image, 10).points.empty());
}

TEST(AlphaOutlineTracer, BitmapWithoutImageLeavesThePathAsItWas)
{
    Gdiplus::Bitmap missing(std::wstring(L"/no/such/folder/picture.png"));
    Gdiplus::GraphicsPath path;
    path.AddLine(1, 1, 5, 5);
    CAlphaOutlineTracer(10).Trace(missing, path, false);
    EXPECT_EQ(path.GetPointCount(), 2);

    // Tracing adds to the path; it never clears it.
    AlphaImage image(11, 11);
    image.Set(5, 5, 255);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(image.MakeBitmap());
    CAlphaOutlineTracer(10).Trace(*bitmap, path, false);
    EXPECT_GT(path.GetPointCount(), 2);
    EXPECT_EQ(path.GetPoints()[0], PointF(1, 1));
}

TEST(AlphaOutlineTracer, OutAndBackContoursBecomeOpenLines)
{
    struct Case {
        Contour in;
        Contour out;
    } cases[] = {
        {{{0, 0}, {1, 0}, {0, 0}}, {{0, 0}, {1, 0}}},
        {{{0, 0}, {1, 0}, {2, 0}, {1, 0}, {0, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
        // A closed loop stays.
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        // Back along another way: stays.
        {{{0, 0}, {1, 0}, {2, 0}, {1, 1}, {0, 0}}, {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {0, 0}}},
        // Repeats before the middle: stays.
        {{{0, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}}},
        {{}, {}},
    };
    for (Case& c : cases) {
        Contour contour = c.in;
        CAlphaOutlineTracer::TrimContour(contour);
        EXPECT_EQ(contour, c.out) << c.in.size();
    }
}

TEST(AlphaOutlineTracer, MergeSplicesTouchingContoursAtTheLastPlaceFound)
{
    const Contour square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    // First point next to (4, 4): inserted before it in its own order.
    const Contour byFirst = {{5, 5}, {6, 6}};
    // Last point next to (4, 0): inserted before it, starting with that end.
    const Contour byLast = {{9, 9}, {5, 1}};
    const Contour apart = {{20, 20}, {21, 21}, {20, 20}};

    const std::vector<Contour> merged =
        CAlphaOutlineTracer::MergeContours({square, byFirst, byLast, apart, apart});
    ASSERT_EQ(merged.size(), 3u);
    const Contour expected = {{0, 0}, {5, 1}, {9, 9}, {4, 0}, {5, 5}, {6, 6}, {4, 4}, {0, 4}, {0, 0}};
    EXPECT_EQ(merged[0], expected);
    // An identical contour is not spliced into its twin but kept beside it.
    EXPECT_EQ(merged[1], apart);
    EXPECT_EQ(merged[2], apart);
}

TEST(AlphaOutlineTracer, MergeMatchesAPlainScanOverEveryContourAndPoint)
{
    // The plain rule: scan every contour already merged and every point of
    // it; the last place where the new contour's first or last point is a
    // neighbour wins.
    auto plainMerge = [](const std::vector<Contour>& contours) {
        auto neighbours = [](const Point& a, const Point& b) {
            return !(a == b) && std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1;
        };
        std::vector<Contour> result;
        for (const Contour& c : contours) {
            if (c.empty())
                continue;
            Contour* target = nullptr;
            size_t place = 0;
            bool byFirst = false;
            for (Contour& d : result) {
                if (d == c)
                    continue;
                for (size_t k = 0; k < d.size(); ++k) {
                    const bool first = neighbours(c.front(), d[k]);
                    if (first || neighbours(c.back(), d[k])) {
                        target = &d;
                        place = k;
                        byFirst = first;
                    }
                }
            }
            if (!target)
                result.push_back(c);
            else if (byFirst)
                target->insert(target->begin() + ptrdiff_t(place), c.begin(), c.end());
            else
                target->insert(target->begin() + ptrdiff_t(place), c.rbegin(), c.rend());
        }
        return result;
    };

    // Short random walks on small grids touch each other often, repeat
    // points and come back to themselves.
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(n));
    };
    for (int round = 0; round < 300; ++round) {
        const int side = 4 + next(30);
        std::vector<Contour> contours(size_t(1 + next(25)));
        for (Contour& c : contours) {
            Point p(next(side), next(side));
            const int length = next(6);
            for (int i = 0; i < length; ++i) {
                c.push_back(p);
                p = Point(p.X + next(3) - 1, p.Y + next(3) - 1);
            }
        }
        if (round % 10 == 0 && contours.size() > 1)
            contours.back() = contours.front();  // a twin
        if (round % 3 == 0)  // far apart: no grid over the bounds
            for (size_t i = 0; i < contours.size(); i += 2)
                for (Point& p : contours[i])
                    p.X += 100000000;
        ASSERT_EQ(CAlphaOutlineTracer::MergeContours(contours), plainMerge(contours)) << "round " << round;
    }
}
