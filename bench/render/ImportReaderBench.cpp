// The import readers with hostile files:
// - BM_SvgImportOnePath/<MB>: an SVG file of one path element whose data is
//   that many megabytes (about 80,000 line commands a megabyte). The time
//   should grow linearly with the size (bytes_per_second about the same for
//   each size); 4 MB is to read in well under a second.
// - BM_ShapeFileLyingIndex/0: a 32 MB shape index whose four million
//   entries all name the first record, beside a shapes file of that one
//   record; /1: an index of 32 MB that names four million records one after
//   the other but for its last entry, which goes back to the first. Each is
//   refused (as damaged) in well under a second; peak_rss_kb is how much the
//   process's peak resident memory rose while it was read (under 100 MB).
#include "../document/BenchFolder.h"
#include "render/ShapeFileReader.h"
#include "render/gdiplus/GdiPlus.h"
#include "render/svg/SVGImportReader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string OnePathSvg(int megabytes)
{
    const std::string path = (qlmbench::Folder() / ("one-path-" + std::to_string(megabytes) + ".svg")).string();
    std::ofstream out(path, std::ios::binary);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n<path id=\"long\" d=\"M 0 0";
    const size_t target = size_t(megabytes) << 20;
    size_t written = 0;
    char command[64];
    for (int k = 1; written < target; ++k) {
        const int n = std::snprintf(command, sizeof command, " L %d.%d %d", k % 1000, k % 10, (k * 7) % 1000);
        out.write(command, n);
        written += size_t(n);
    }
    out << " Z\"/>\n</svg>\n";
    return path;
}

void BM_SvgImportOnePath(benchmark::State& state)
{
    if (Gdiplus::EnsureStartup() != Gdiplus::Ok) {
        state.SkipWithError("no drawing library");
        return;
    }
    const int megabytes = int(state.range(0));
    const std::string file = OnePathSvg(megabytes);
    for (auto _ : state) {
        CSVGImportReader reader(file);
        if (reader.GetStatus() != ImportFileStatus::Read) {
            state.SkipWithError("the file was not read");
            return;
        }
        benchmark::DoNotOptimize(reader.GetPaths().front()->GetPointCount());
    }
    state.SetBytesProcessed(int64_t(size_t(megabytes) << 20) * int64_t(state.iterations()));
}
BENCHMARK(BM_SvgImportOnePath)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void PutBig(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

void PutLittle(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char((value >> shift) & 0xFF);
}

void PutDouble(std::string& out, double value)
{
    char bytes[8];
    std::memcpy(bytes, &value, 8);
    out.append(bytes, 8);
}

// The 100-byte header of a shapes or index file of that many bytes.
std::string ShapeHeader(uint64_t fileBytes)
{
    std::string header;
    PutBig(header, 9994);
    header.append(20, '\0');
    PutBig(header, uint32_t(fileBytes / 2));
    PutLittle(header, 1000);
    PutLittle(header, 5);  // polygons
    for (double bound : {0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0})
        PutDouble(header, bound);
    return header;
}

// An index of 32 MB beside its shapes file. lieAtEnd false: a shapes file
// of one triangle that the index names again and again. lieAtEnd true: a
// shapes file of four million empty records that the index names one after
// the other, but for the last entry, which goes back to the first (the
// whole index is read before the lie shows).
std::string LyingShapeFile(bool lieAtEnd)
{
    const std::string base = (qlmbench::Folder() / (lieAtEnd ? "lying-at-end" : "lying")).string();
    std::string record;
    PutLittle(record, 5);
    for (double bound : {0.0, 0.0, 1.0, 1.0})
        PutDouble(record, bound);
    PutLittle(record, 1);  // parts
    PutLittle(record, 4);  // points
    PutLittle(record, 0);
    for (double coordinate : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0})
        PutDouble(record, coordinate);
    constexpr uint64_t kIndexBytes = uint64_t(32) << 20;
    const uint64_t entries = (kIndexBytes - 100) / 8;
    // An empty record: its header and the null shape's type.
    std::string empty;
    PutLittle(empty, 0);
    std::string shapes = ShapeHeader(lieAtEnd ? 100 + entries * (8 + empty.size()) : 100 + 8 + record.size());
    std::string index = ShapeHeader(100 + entries * 8);
    index.reserve(size_t(100 + entries * 8));
    if (lieAtEnd) {
        shapes.reserve(size_t(100 + entries * (8 + empty.size())));
        for (uint64_t i = 0; i < entries; ++i) {
            const uint64_t offset = i + 1 < entries ? 100 + i * (8 + empty.size()) : 100;
            PutBig(index, uint32_t(offset / 2));
            PutBig(index, uint32_t(empty.size() / 2));
            PutBig(shapes, uint32_t(i + 1));
            PutBig(shapes, uint32_t(empty.size() / 2));
            shapes += empty;
        }
    } else {
        PutBig(shapes, 1);
        PutBig(shapes, uint32_t(record.size() / 2));
        shapes += record;
        for (uint64_t i = 0; i < entries; ++i) {
            PutBig(index, 50);
            PutBig(index, uint32_t(record.size() / 2));
        }
    }
    std::ofstream(base + ".shp", std::ios::binary) << shapes;
    std::ofstream(base + ".shx", std::ios::binary) << index;
    return base;
}

// A line of /proc/self/status, in kB.
long StatusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return 0;
}

void BM_ShapeFileLyingIndex(benchmark::State& state)
{
    if (Gdiplus::EnsureStartup() != Gdiplus::Ok) {
        state.SkipWithError("no drawing library");
        return;
    }
    const std::string base = LyingShapeFile(state.range(0) != 0);
    long rise = 0;
    for (auto _ : state) {
        // The peak is counted from here ("5" resets it to the present).
        state.PauseTiming();
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKb("VmRSS:");
        state.ResumeTiming();
        CShapeFileReader reader(base);
        if (reader.GetStatus() != ImportFileStatus::Damaged) {
            state.SkipWithError("the lying index was not refused");
            return;
        }
        state.PauseTiming();
        rise = std::max(rise, StatusKb("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.counters["peak_rss_kb"] = double(rise);
}
BENCHMARK(BM_ShapeFileLyingIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
