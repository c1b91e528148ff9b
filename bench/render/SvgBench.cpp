#include "../BenchReference.h"
#include "../document/BenchFolder.h"
#include "render/SvgPicture.h"
#include "render/gdiplus/GdiPlus.h"
#include "../../tests/support/SvgCorpus.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A symbol-like document of 500 paths: curved blobs with fills and strokes,
// a tenth of them filled with gradients, in a few transformed groups.
const std::string& FiveHundredPathDocument()
{
    static const std::string doc = [] {
        std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 1000\">"
                        "<linearGradient id=\"l\" x1=\"0\" x2=\"1000\" gradientUnits=\"userSpaceOnUse\"><stop offset=\"0\" stop-color=\"#204060\"/>"
                        "<stop offset=\"1\" stop-color=\"#e0c080\"/></linearGradient>"
                        "<radialGradient id=\"r\" cx=\"500\" cy=\"500\" r=\"400\" gradientUnits=\"userSpaceOnUse\"><stop offset=\"0\" stop-color=\"white\"/>"
                        "<stop offset=\"1\" stop-color=\"#406020\" stop-opacity=\"0.5\"/></radialGradient>";
        for (int group = 0; group < 5; ++group) {
            s += "<g transform=\"rotate(" + std::to_string(group * 7) + " 500 500)\" opacity=\"0.9\">";
            for (int i = 0; i < 100; ++i) {
                const int n = group * 100 + i;
                const double cx = 50 + (n * 37) % 900, cy = 50 + (n * 91) % 900, r = 10 + n % 40;
                std::string d = "M " + std::to_string(cx + r) + " " + std::to_string(cy);
                for (int k = 1; k <= 6; ++k) {
                    const double a = k * M_PI / 3, b = a - M_PI / 6;
                    const double rr = r * (1.0 + 0.3 * std::sin(n + k));
                    d += " Q " + std::to_string(cx + 1.4 * rr * std::cos(b)) + " " +
                         std::to_string(cy + 1.4 * rr * std::sin(b)) + " " + std::to_string(cx + rr * std::cos(a)) +
                         " " + std::to_string(cy + rr * std::sin(a));
                }
                const char* fill = n % 10 == 0 ? (n % 20 == 0 ? "url(#l)" : "url(#r)") : "#8b5a2b";
                s += "<path d=\"" + d + " Z\" fill=\"" + fill +
                     "\" stroke=\"#202020\" stroke-width=\"2\" stroke-linejoin=\"round\"/>";
            }
            s += "</g>";
        }
        return s + "</svg>";
    }();
    return doc;
}

void BM_SvgLoad(benchmark::State& state)
{
    for (auto _ : state) {
        CSvgPicture picture;
        picture.LoadFromMemory(FiveHundredPathDocument());
        benchmark::DoNotOptimize(picture.PathCount());
    }
}
BENCHMARK(BM_SvgLoad)->Unit(benchmark::kMillisecond);

// The full draw: render, colour matrix and the image draw into a bitmap.
void BM_SvgRenderRect(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int side = static_cast<int>(state.range(0));
    CSvgPicture picture;
    picture.LoadFromMemory(FiveHundredPathDocument());
    Gdiplus::Bitmap target(side, side, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&target);
    // The library sets itself up on its first image draw: not part of a draw.
    picture.RenderRect(graphics, side, side, 0xFF8080FFu, 0, 0, 0, 0.8);
    for (auto _ : state)
        picture.RenderRect(graphics, side, side, 0xFF8080FFu, 0, 0, 0, 0.8);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_SvgRenderRect)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);

// The render pass alone, into a buffer.
void BM_SvgRenderToBuffer(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    CSvgPicture picture;
    picture.LoadFromMemory(FiveHundredPathDocument());
    std::vector<unsigned char> pixels(static_cast<size_t>(side) * side * 4);
    for (auto _ : state) {
        picture.RenderToBuffer(pixels.data(), side, side, side * 4);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_SvgRenderToBuffer)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);

// A file of one path whose data takes about `megabytes` MB: a long wavy
// polyline, as traced coastlines come out of drawing programs.
std::string WriteLongPathFile(int megabytes)
{
    const std::string name =
        (qlmbench::Folder() / ("qlm-bench-long-path-" + std::to_string(megabytes) + ".svg"))
            .string();
    std::string doc = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4000 4000\"><path d=\"M 2000 100";
    const size_t target = size_t(megabytes) << 20;
    char segment[64];
    for (long k = 1; doc.size() < target; ++k) {
        const double a = k * 1e-4;
        std::snprintf(segment, sizeof segment, " L %.2f %.2f", 2000 + 1800 * std::sin(a) + 20 * std::sin(37 * a),
                      2000 - 1800 * std::cos(a) + 20 * std::cos(41 * a));
        doc += segment;
    }
    doc += " Z\" fill=\"#406080\" stroke=\"#202020\"/></svg>";
    if (FILE* f = std::fopen(name.c_str(), "wb")) {
        std::fwrite(doc.data(), 1, doc.size(), f);
        std::fclose(f);
    }
    return name;
}

double LoadSeconds(const std::string& name)
{
    return qlmbench::SecondsPerCall(
        [&] {
            CSvgPicture picture;
            benchmark::DoNotOptimize(picture.Load(name.c_str()));
            benchmark::DoNotOptimize(picture.PathCount());
        },
        3);
}

// Loading a file of one long path (arg: MB of path data). Counters
// x_raw_read: the time as a multiple of a raw read of the file; growth: the
// exponent k of time ~ size^k from the 1 MB file, measured in the same run;
// faults_per_MB: page faults of the calling thread per load and MB of file.
void BM_SvgLoadLongPath(benchmark::State& state)
{
    const int megabytes = static_cast<int>(state.range(0));
    const std::string name = WriteLongPathFile(megabytes);
    const long faultsBefore = qlmbench::MinorPageFaults();
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        CSvgPicture picture;
        if (!picture.Load(name.c_str()))
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(picture.PathCount());
    }
    const double seconds = timer.SecondsPerIteration(state);
    const int64_t bytes = static_cast<int64_t>(std::filesystem::file_size(name));
    // Memory the allocator handed out fresh: large blocks come straight
    // from the system and are returned on release, so every load touches
    // them anew (their first touch is part of the time).
    if (state.iterations() > 0)
        state.counters["faults_per_MB"] = double(qlmbench::MinorPageFaults() - faultsBefore) /
                                          double(state.iterations()) / (double(bytes) / double(1 << 20));
    state.SetBytesProcessed(state.iterations() * bytes);
    qlmbench::ReportRatio(state, "x_raw_read", seconds, qlmbench::RawReadSeconds(name, size_t(bytes)));
    if (megabytes > 1) {
        const std::string base = WriteLongPathFile(1);
        state.counters["growth"] = qlmbench::GrowthExponent(
            seconds, LoadSeconds(base), double(bytes), double(std::filesystem::file_size(base)));
        std::remove(base.c_str());
    }
    std::remove(name.c_str());
}
BENCHMARK(BM_SvgLoadLongPath)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The icons of the SVG corpus test, each loaded from its file and drawn at
// 128 x 128, against the reference renderer (rsvg-convert, a program of its
// own: its process start and PNG output are part of its time) drawing the
// same files at the same size. Counters: ms_per_file and reference_ms_per_file
// (CPU time), x_reference (the quotient), slowest_ms (the slowest file's
// load and draw, wall time).
void BM_SvgCorpus(benchmark::State& state)
{
    const std::vector<qlmtest::SvgCorpusFile> corpus = qlmtest::SvgCorpus();
    if (corpus.empty()) {
        state.SkipWithError("the icon themes of tools/packages.txt are missing");
        return;
    }
    constexpr int kSide = 128;
    std::vector<unsigned char> pixels(size_t(kSide) * kSide * 4);
    double slowest = 0;
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        for (const auto& file : corpus) {
            const double start = qlmbench::Now(qlmbench::Timing::Wall);
            CSvgPicture picture;
            picture.SetMessagesEnabled(false);
            benchmark::DoNotOptimize(picture.Load(file.path.c_str()));
            picture.RenderToBuffer(pixels.data(), kSide, kSide, kSide * 4);
            benchmark::DoNotOptimize(pixels.data());
            slowest = std::max(slowest, qlmbench::Now(qlmbench::Timing::Wall) - start);
        }
    }
    const double seconds = timer.SecondsPerIteration(state) / double(corpus.size());

    // The reference: its children's CPU time over one pass.
    auto childSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    };
    const double before = childSeconds();
    size_t drawn = 0;
    for (const auto& file : corpus)
        drawn += qlmtest::RunProgram({"rsvg-convert", "-w", std::to_string(kSide), "-h", std::to_string(kSide),
                                      file.path},
                                     "/dev/null")
                     ? 1
                     : 0;
    const double reference = (childSeconds() - before) / double(std::max<size_t>(drawn, 1));
    state.counters["files"] = double(corpus.size());
    state.counters["ms_per_file"] = seconds * 1e3;
    state.counters["slowest_ms"] = slowest * 1e3;
    if (drawn == corpus.size()) {
        state.counters["reference_ms_per_file"] = reference * 1e3;
        qlmbench::ReportRatio(state, "x_reference", seconds, reference);
    } else {
        state.SkipWithError("the reference renderer (rsvg-convert) is missing or failed");
    }
}
BENCHMARK(BM_SvgCorpus)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
