// One path read through its const functions by several threads at once, as
// the bitmap workers' band draws read the children of the map root: a path
// read from a file whose library path is still to be made, and a made path
// whose bounds and point count are not kept yet. Built under
// ThreadSanitizer too (qlm_tsan_tests), where the first use on one thread
// must not race with the reads of the others.
#include "support/TestSupport.h"

#include <algorithm>
#include <barrier>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr int kReaders = 4;

// A closed figure of many points (a room read from a file).
std::vector<PointF> FigurePoints()
{
    std::vector<PointF> points;
    for (int i = 0; i < 200; ++i)
        points.emplace_back(float(10 + i % 20 * 7), float(30 + i / 20 * 11 + i % 3));
    return points;
}

std::vector<BYTE> FigureTypes(size_t count)
{
    std::vector<BYTE> types(count, BYTE(PathPointTypeLine));
    types.front() = PathPointTypeStart;
    types.back() |= PathPointTypeCloseSubpath;
    return types;
}

struct MadeCase {
    const char* name;
    std::function<std::unique_ptr<GraphicsPath>()> make;
};

void PrintTo(const MadeCase& c, std::ostream* out)
{
    *out << c.name;
}

const MadeCase kPaths[] = {
    {"waiting for its first use",
     [] {
         const std::vector<PointF> points = FigurePoints();
         const std::vector<BYTE> types = FigureTypes(points.size());
         return std::make_unique<GraphicsPath>(PathPoints(points.data(), types.data(), points.size()),
                                               FillModeAlternate, GraphicsPath::WellFormedTypes{});
     }},
    {"made, nothing kept yet",
     [] {
         const std::vector<PointF> points = FigurePoints();
         const std::vector<BYTE> types = FigureTypes(points.size());
         return std::make_unique<GraphicsPath>(points.data(), types.data(), INT(points.size()), FillModeAlternate);
     }},
};

class PathReadOnThreads : public ::testing::TestWithParam<MadeCase> {};

}  // namespace

TEST_P(PathReadOnThreads, EachReaderGetsTheWholePath)
{
    // What one thread alone reads of a path made the same way.
    const std::unique_ptr<GraphicsPath> alone = GetParam().make();
    RectF expectedBounds;
    ASSERT_EQ(alone->GetBounds(&expectedBounds), Ok);
    const std::vector<PointF> expectedPoints = alone->GetPoints();
    ASSERT_EQ(expectedPoints.size(), FigurePoints().size());

    const std::unique_ptr<GraphicsPath> shared = GetParam().make();
    const GraphicsPath& path = *shared;
    struct Read {
        INT count = 0;
        INT copied = 0;
        RectF bounds;
        std::vector<PointF> points;
        Status status = GenericError;
    };
    std::vector<Read> reads(kReaders);
    std::barrier start(kReaders);
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; ++i)
        readers.emplace_back([&, i] {
            Read& read = reads[size_t(i)];
            start.arrive_and_wait();
            // Copied as a draw copies an item's path, then measured.
            GraphicsPath copy(FillModeAlternate);
            copy.AddPath(&path, false);
            read.copied = copy.GetPointCount();
            read.count = path.GetPointCount();
            read.status = path.GetBounds(&read.bounds);
            read.points = path.GetPoints();
        });
    for (std::thread& reader : readers)
        reader.join();
    for (const Read& read : reads) {
        EXPECT_EQ(read.status, Ok);
        EXPECT_EQ(read.count, INT(expectedPoints.size()));
        EXPECT_EQ(read.copied, INT(expectedPoints.size()));
        EXPECT_TRUE(read.bounds.Equals(expectedBounds));
        EXPECT_EQ(read.points.size(), expectedPoints.size());
        EXPECT_TRUE(std::equal(read.points.begin(), read.points.end(), expectedPoints.begin(), expectedPoints.end(),
                               [](const PointF& a, const PointF& b) { return a.Equals(b); }));
    }
    EXPECT_EQ(path.GetLastStatus(), Ok);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathReadOnThreads, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<MadeCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
