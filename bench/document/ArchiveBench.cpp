// Writing and reading 100,000 mixed values through the archive, in both
// forms: saving and opening map files (with the atomic save's flush to the
// disk) and undo snapshots in memory. Rates are file bytes per second.
#include "../BenchReference.h"
#include "records/MapArchive.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kValues = 100000;

void Exchange(CMapArchive& ar)
{
    const bool storing = ar.IsStoring();
    int32_t i32 = 0;
    uint32_t u32 = 0;
    double real = 0;
    bool flag = false;
    uint64_t u64 = 0;
    wxString text;
    Gdiplus::PointF point;
    const wxString name = wxS("Landmass of the north");
    for (int i = 0; i < kValues; ++i) {
        switch (i % 8) {
        case 0:
            storing ? ar.WriteInt(PropertyKey::Size, i) : (void)ar.ReadInt(PropertyKey::Size, i32);
            break;
        case 1:
            storing ? ar.WriteUInt(PropertyKey::Color, 0xFF102030u + i) : (void)ar.ReadUInt(PropertyKey::Color, u32);
            break;
        case 2:
            storing ? ar.WriteDouble(PropertyKey::Angle, i * 0.125) : (void)ar.ReadDouble(PropertyKey::Angle, real);
            break;
        case 3:
            storing ? ar.WriteBool(PropertyKey::Show, i % 3 == 0) : (void)ar.ReadBool(PropertyKey::Show, flag);
            break;
        case 4:
            storing ? ar.WriteString(PropertyKey::Text, name, 0) : (void)ar.ReadString(PropertyKey::Text, text, 0);
            break;
        case 5:
            storing ? ar.WritePoint(PropertyKey::Position, Gdiplus::PointF(i * 0.5f, -i * 0.25f))
                    : (void)ar.ReadPoint(PropertyKey::Position, point);
            break;
        case 6:
            storing ? ar.WriteUInt64(PropertyKey::Pointer, 0x7F0000000000ull + i)
                    : (void)ar.ReadUInt64(PropertyKey::Pointer, u64);
            break;
        default:
            if (storing) {
                ar.BeginSubRecord(SUBRECORD_OUTLINE);
                ar.WriteInt(PropertyKey::Opacity, i % 101);
                ar.EndElement();
            } else {
                ar.BeginSubRecord(SUBRECORD_OUTLINE);
                (void)ar.ReadInt(PropertyKey::Opacity, i32);
                ar.EndElement();
            }
            break;
        }
    }
    benchmark::DoNotOptimize(i32 + u32 + real + flag + u64 + text.length() + point.X);
}

wxString FileFor(int form)
{
    return wxString::FromUTF8((qlmbench::Folder() / (form == 0 ? "bench.qlm" : "bench.qlmx")).string());
}

int64_t FileSize(const wxString& path)
{
    return static_cast<int64_t>(std::filesystem::file_size(std::string(path.utf8_str())));
}

double RawReadSeconds(const wxString& path)
{
    return qlmbench::RawReadSeconds(std::string(path.utf8_str()), static_cast<size_t>(FileSize(path)));
}

// A map-like binary file: items, each a few typed values, a name, a
// sub-record and an outline of 301 points (a closed figure of 150 lines and
// 50 Bezier segments), as item records store them. Most of the file is path
// points: 3,000 items make 8 MB, 6,600 items 18 MB.
constexpr int kItemPoints = 301;

void MakeItemPath(Gdiplus::GraphicsPath& path, int item)
{
    const double cx = 100 + 40 * (item % 100), cy = 100 + 40 * (item / 100);
    std::vector<Gdiplus::PointF> points;
    std::vector<Gdiplus::BYTE> types;
    for (int k = 0; k < kItemPoints; ++k) {
        const double a = 2 * M_PI * k / kItemPoints;
        const double r = 15 + 3 * std::sin(7 * a + item);
        points.emplace_back(static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a)));
        // The first half lines, the second half Beziers (3 points a segment).
        types.push_back(k == 0 ? Gdiplus::PathPointTypeStart
                               : (k <= kItemPoints / 2 ? Gdiplus::PathPointTypeLine : Gdiplus::PathPointTypeBezier));
    }
    types.back() |= Gdiplus::PathPointTypeCloseSubpath;
    Gdiplus::GraphicsPath figure(points.data(), types.data(), kItemPoints);
    path.AddPath(&figure, false);
    if (path.GetPointCount() != kItemPoints)
        std::abort();  // the figure above is malformed
}

void ExchangeMap(CMapArchive& ar, int32_t items)
{
    const bool storing = ar.IsStoring();
    int32_t count = items;
    storing ? ar.WriteCount(count) : (void)ar.ReadCount(count);
    int32_t i32 = 0;
    uint32_t u32 = 0;
    double real = 0;
    bool flag = false;
    wxString text;
    Gdiplus::PointF point;
    size_t points = 0;
    for (int32_t i = 0; i < count && ar.IsOk(); ++i) {
        if (storing) {
            ar.WriteInt(PropertyKey::Size, i);
            ar.WriteInt(PropertyKey::Size, i % 40);
            ar.WriteString(PropertyKey::Text, wxString::Format(wxS("Landmass %d"), i), 0);
            ar.WriteUInt(PropertyKey::Color, 0xFF102030u + i);
            ar.WriteUInt(PropertyKey::Color, 0x80405060u);
            ar.WriteDouble(PropertyKey::Angle, i * 0.5);
            ar.WriteDouble(PropertyKey::Angle, 1.25);
            ar.WriteBool(PropertyKey::Show, true);
            ar.WritePoint(PropertyKey::Position, Gdiplus::PointF(i * 2.0f, i * 3.0f));
            ar.BeginSubRecord(SUBRECORD_OUTLINE);
            ar.WriteInt(PropertyKey::Opacity, 80);
            ar.WriteDouble(PropertyKey::Angle, 3.5);
            ar.EndElement();
            Gdiplus::GraphicsPath path;
            MakeItemPath(path, i);
            ar.WritePath(&path);
        } else {
            bool read = ar.ReadInt(PropertyKey::Size, i32);
            read &= ar.ReadInt(PropertyKey::Size, i32);
            read &= ar.ReadString(PropertyKey::Text, text, 0);
            read &= ar.ReadUInt(PropertyKey::Color, u32);
            read &= ar.ReadUInt(PropertyKey::Color, u32);
            read &= ar.ReadDouble(PropertyKey::Angle, real);
            read &= ar.ReadDouble(PropertyKey::Angle, real);
            read &= ar.ReadBool(PropertyKey::Show, flag);
            read &= ar.ReadPoint(PropertyKey::Position, point);
            ar.BeginSubRecord(SUBRECORD_OUTLINE);
            read &= ar.ReadInt(PropertyKey::Opacity, i32);
            read &= ar.ReadDouble(PropertyKey::Angle, real);
            ar.EndElement();
            flag = flag && read;
            Gdiplus::GraphicsPath* path = nullptr;
            const int n = ar.ReadPath(path);
            points += n > 0 ? size_t(n) : 0;
            delete path;
        }
    }
    benchmark::DoNotOptimize(i32 + u32 + real + flag + text.length() + point.X + points);
}

// One raw read of the whole file, timed (as qlmbench::RawReadSeconds, once).
double TimedRawRead(const std::string& name, char* buffer, size_t size)
{
    const double start = qlmbench::Now(qlmbench::Timing::ThreadCpu);
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    size_t done = 0;
    for (ssize_t n; fd >= 0 && done < size && (n = read(fd, buffer + done, size - done)) > 0;)
        done += static_cast<size_t>(n);
    if (fd >= 0)
        close(fd);
    benchmark::DoNotOptimize(buffer);
    return qlmbench::Now(qlmbench::Timing::ThreadCpu) - start;
}

// Opening a map-like binary file (see ExchangeMap) against a raw read of the
// same file. Counters, each the raw read's time over the archive's (the
// archive's speed as a share of the raw read's): raw_speed against raw reads
// timed on their own, back to back (the file and the buffer stay in the
// processor's caches); raw_speed_alike against one raw read timed after
// each of the archive's reads, so that both find the caches alike.
void BM_ArchiveReadMap(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const int32_t items = static_cast<int32_t>(state.range(0));
    const wxString path = wxString::FromUTF8((qlmbench::Folder() / "map.qlm").string());
    {
        CMapArchive ar(path, 3, true);
        ExchangeMap(ar, items);
        if (!ar.Close()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    const std::string name(path.utf8_str());
    const size_t size = static_cast<size_t>(FileSize(path));
    std::unique_ptr<char[]> buffer(new char[size + 1]());
    double readSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const double start = qlmbench::Now(qlmbench::Timing::ThreadCpu);
        {
            CMapArchive ar(path, MAP_FILE_BINARY, false);
            ExchangeMap(ar, items);
            if (!ar.IsOk())
                state.SkipWithError("the file did not read back");
        }
        readSeconds += qlmbench::Now(qlmbench::Timing::ThreadCpu) - start;
        state.PauseTiming();
        rawSeconds += TimedRawRead(name, buffer.get(), size);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    const double seconds = state.iterations() > 0 ? readSeconds / double(state.iterations()) : 0.0;
    const double raw = RawReadSeconds(path);
    state.counters["raw_speed"] = seconds > 0 ? raw / seconds : 0.0;
    state.counters["raw_speed_alike"] = readSeconds > 0 ? rawSeconds / readSeconds : 0.0;
    state.counters["MB"] = double(FileSize(path)) / 1e6;
}
BENCHMARK(BM_ArchiveReadMap)->Arg(3000)->Arg(6600)->Unit(benchmark::kMillisecond);

void BM_ArchiveSaveFile(benchmark::State& state)
{
    const int form = static_cast<int>(state.range(0));
    const wxString path = FileFor(form);
    for (auto _ : state) {
        CMapArchive ar(path, 3, true);
        Exchange(ar);
        if (!ar.Close())
            state.SkipWithError("the save failed");
    }
    state.SetLabel(form == 0 ? "binary" : "XML");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(
                                                     std::string(path.utf8_str()))));
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ArchiveSaveFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ArchiveOpenFile(benchmark::State& state)
{
    const int form = static_cast<int>(state.range(0));
    const wxString path = FileFor(form);
    {
        CMapArchive ar(path, 3, true);
        Exchange(ar);
        if (!ar.Close()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        CMapArchive ar(path, form == 0 ? MAP_FILE_BINARY : MAP_FILE_XML, false);
        Exchange(ar);
        if (!ar.IsOk())
            state.SkipWithError("the file did not read back");
    }
    const double seconds = timer.SecondsPerIteration(state);
    state.SetLabel(form == 0 ? "binary" : "XML");
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    state.SetItemsProcessed(state.iterations() * kValues);
    // The archive's speed as a share of a raw read of the same file.
    const double raw = RawReadSeconds(path);
    state.counters["raw_speed"] = seconds > 0 ? raw / seconds : 0.0;
}
BENCHMARK(BM_ArchiveOpenFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Undo snapshots: the binary form into and out of a memory buffer.
void BM_ArchiveSnapshot(benchmark::State& state)
{
    std::stringbuf buffer;
    for (auto _ : state) {
        {
            CMapArchive ar(buffer, true);
            Exchange(ar);
        }
        CMapArchive ar(buffer, false);
        Exchange(ar);
    }
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(buffer.str().size()));
    state.SetItemsProcessed(state.iterations() * 2 * kValues);
}
BENCHMARK(BM_ArchiveSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace
