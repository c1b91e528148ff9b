// SVG files not made here, drawn by the picture renderer and compared with
// the reference renderer's drawing of the same files at the same size.
#include "render/SvgPicture.h"

#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/PixelConvert.h"
#include "support/SvgCorpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Side in pixels of the square both renderers draw into. It is also the upper bound put on the
// reference image, whose real width or height may be smaller when proportions are kept.
constexpr int kSide = 128;

// One file's outcome. The pointer refers into the vector of corpus files, so that vector must
// outlive the results and must not be resized while they are in use.
struct Result {
    const qlmtest::SvgCorpusFile* file;
    bool square;
    double error;  // mean absolute difference of premultiplied RGBA, in 1/255
};

// Premultiplied RGBA bytes of a straight BGRA buffer.
std::vector<unsigned char> Premultiplied(const unsigned char* bgra, size_t pixels)
{
    std::vector<unsigned char> out(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        // Premultiplied values weigh a colour by its alpha: transparent red and transparent blue
        // look the same and must not count as a difference.
        const unsigned a = bgra[4 * i + 3];
        // Red and blue change places here, since byte 2 of a BGRA pixel is red. Both drawings go
        // through the same swap, so the comparison stays channel against channel.
        out[4 * i + 0] = PremultiplyChannel(bgra[4 * i + 2], a);
        out[4 * i + 1] = PremultiplyChannel(bgra[4 * i + 1], a);
        out[4 * i + 2] = PremultiplyChannel(bgra[4 * i + 0], a);
        out[4 * i + 3] = static_cast<unsigned char>(a);
    }
    return out;
}

// Works on its own copy because it sorts. An even count gives the mean of the two middle values,
// so 1, 3, 4, 10 gives 3.5. An empty list gives 0, which looks the same as a perfect match, so
// callers check for emptiness where that matters.
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// How the picture drawn at kSide (within the square keeping its
// proportions when keepAspect) differs from the reference renderer's
// drawing of its file: the mean and the largest absolute difference of
// premultiplied RGBA, in 1/255; compared false when there is no reference.
struct Difference {
    bool compared = false;
    double mean = 0;
    int largest = 0;
};

// The picture must be loaded before the call. Each early return leaves compared false and the
// numbers at 0, so a caller has to test compared before it trusts mean or largest.
Difference DifferenceFromReference(CSvgPicture& picture, const std::string& path, bool keepAspect,
                                   const std::string& cache, const std::string& version)
{
    Difference d;
    const std::string reference = qlmtest::ReferenceRendering(path, kSide, kSide, keepAspect, cache, version);
    if (reference.empty())
        return d;
    Gdiplus::Bitmap png(std::filesystem::path(reference).wstring());
    const int width = int(png.GetWidth()), height = int(png.GetHeight());
    // Refuses an image that could not be read or is larger than asked for, before its sizes are
    // used to allocate and index the buffers.
    if (png.GetLastStatus() != Gdiplus::Ok || width <= 0 || height <= 0 || width > kSide || height > kSide)
        return d;
    std::vector<unsigned char> theirs(size_t(width) * height * 4), ours(theirs.size());
    if (!ReadStraightPixels(png, Gdiplus::Rect(0, 0, width, height), theirs.data(), width * 4))
        return d;
    // The picture is drawn at the size the reference came out at, not at kSide, so the two buffers
    // match byte for byte even where keeping the proportions made one side shorter.
    picture.RenderToBuffer(ours.data(), width, height, width * 4);
    const std::vector<unsigned char> a = Premultiplied(theirs.data(), size_t(width) * height);
    const std::vector<unsigned char> b = Premultiplied(ours.data(), size_t(width) * height);
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int e = std::abs(int(a[i]) - int(b[i]));
        sum += e;
        d.largest = std::max(d.largest, e);
    }
    d.compared = true;
    // The divisor counts channels, not pixels: a drawing off by 8 in one channel of each pixel has
    // a mean of 2.
    d.mean = sum / double(a.size());
    return d;
}

// Edges drawn crisp (shape-rendering="crispEdges": cells of a heat map meet
// without a pale seam) and the stroke painted before the fill (paint-order:
// a halo that frames a shape rather than eating into it) are drawn as the
// reference renderer draws them.
TEST(SvgCorpus, CrispEdgesAndPaintOrderDrawAsTheReferenceRendererDrawsThem)
{
    const std::string version = qlmtest::ReferenceRendererVersion();
    ASSERT_FALSE(version.empty()) << "the reference renderer is missing";
    const std::string cache = std::string(QLM_BUILD_FOLDER) + "/svg-references";
    const struct {
        const char* name;
        const char* body;
    } cases[] = {
        {"crisp",
         "<rect width='100' height='100' fill='#fff'/><g shape-rendering='crispEdges'><rect x='0' width='33.3' "
         "height='100' fill='#c00'/><rect x='33.3' width='33.4' height='100' fill='#c00'/><rect x='66.7' "
         "width='33.3' height='100' fill='#c00'/></g>"},
        {"stroke first",
         "<rect x='20' y='20' width='60' height='60' fill='#fff' stroke='#000' stroke-width='16' "
         "paint-order='stroke'/>"},
        {"stroke first, named in a style and inherited",
         "<g style='paint-order: stroke markers'><rect x='20' y='20' width='60' height='60' fill='#fff' "
         "stroke='#000' stroke-width='16'/></g>"},
        {"fill first as written", "<rect x='20' y='20' width='60' height='60' fill='#fff' stroke='#000' "
                                  "stroke-width='16' paint-order='fill stroke'/>"},
    };
    const std::string folder = std::string(QLM_BUILD_FOLDER) + "/svg-order-cases";
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/case" + std::to_string(n++) + ".svg";
        {
            // The inner block ends the stream's life, which flushes and closes the file before
            // Load and the reference renderer read it.
            std::ofstream out(path);
            out << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>" << c.body
                << "</svg>";
        }
        CSvgPicture picture;
        ASSERT_TRUE(picture.Load(path.c_str()));
        const Difference d = DifferenceFromReference(picture, path, false, cache, version);
        ASSERT_TRUE(d.compared);
        // Checks the largest difference, since a mean would hide a seam: one column of 128 that is
        // off by 64 in each channel raises the mean by just 0.5.
        EXPECT_LE(d.largest, 8);
    }
}

TEST(SvgCorpus, IconsFromTheIconThemesDrawAsTheReferenceRendererDrawsThem)
{
    const std::vector<qlmtest::SvgCorpusFile> corpus = qlmtest::SvgCorpus();
    ASSERT_GE(corpus.size(), 300u) << "the icon themes of tools/packages.txt are missing: run tools/install-deps.sh";
    const std::string version = qlmtest::ReferenceRendererVersion();
    ASSERT_FALSE(version.empty()) << "rsvg-convert is missing: run tools/install-deps.sh";
    const std::string cache = std::string(QLM_BUILD_FOLDER) + "/svg-references";

    std::vector<Result> results;
    for (const auto& file : corpus) {
        CSvgPicture picture;
        picture.SetMessagesEnabled(false);
        ASSERT_TRUE(picture.Load(file.path.c_str())) << file.path;
        // A document that is not square is drawn within the square keeping
        // its proportions, by both renderers.
        const bool square = picture.GetWidth() == picture.GetHeight();
        const Difference d = DifferenceFromReference(picture, file.path, !square, cache, version);
        ASSERT_TRUE(d.compared) << "the reference renderer failed on " << file.path;
        results.push_back({&file, square, d.mean});
    }

    // The table by source, and the files that differ most.
    std::map<std::string, std::vector<double>> bySource;
    // Square documents alone count towards the limits checked at the end; the others still appear
    // in the table and in the list of the worst.
    std::vector<double> squareErrors;
    for (const Result& r : results) {
        bySource[r.file->source].push_back(r.error);
        if (r.square)
            squareErrors.push_back(r.error);
    }
    std::ostringstream table;
    table << std::fixed << std::setprecision(2);
    table << "source    files  within 2/255  within 8/255  median  worst\n";
    for (const auto& entry : bySource) {
        const auto& source = entry.first;
        const auto& errors = entry.second;
        // Percentage of a source's files at or under the limit. It cannot divide by zero, because
        // a source gets its entry together with its first error.
        const auto within = [&](double limit) {
            return 100.0 * double(std::count_if(errors.begin(), errors.end(), [&](double e) { return e <= limit; })) /
                   double(errors.size());
        };
        table << std::left << std::setw(10) << source << std::right << std::setw(5) << errors.size() << std::setw(13)
              << within(2) << "%" << std::setw(13) << within(8) << "%" << std::setw(8) << Median(errors)
              << std::setw(7) << *std::max_element(errors.begin(), errors.end()) << "\n";
    }
    std::vector<const Result*> worst;
    for (const Result& r : results)
        worst.push_back(&r);
    // Sorts pointers, largest error first, so the results themselves keep the order of the corpus.
    std::sort(worst.begin(), worst.end(), [](const Result* x, const Result* y) { return x->error > y->error; });
    table << "worst:\n";
    for (size_t i = 0; i < std::min<size_t>(10, worst.size()); ++i)
        table << "  " << worst[i]->error << "  " << worst[i]->file->path << "\n";
    std::cout << table.str();

    // Without a square document the share below would be zero divided by zero.
    ASSERT_FALSE(squareErrors.empty());
    const double within8 = double(std::count_if(squareErrors.begin(), squareErrors.end(),
                                                [](double e) { return e <= 8.0; })) /
                           double(squareErrors.size());
    // The share is a fraction here, not the percentage of the table: of 300 square files, 291 must
    // be within 8. The median limit catches a small error spread over many files, which this check
    // would let through.
    EXPECT_GE(within8, 0.97) << table.str();
    EXPECT_LE(Median(squareErrors), 2.0) << table.str();
}

}  // namespace
