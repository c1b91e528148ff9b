// The landmass with many children: writing and reading its record in both
// forms and reading an undo snapshot into the present children (which keep
// their objects), for 1,000 to 10,000 children (time should grow linearly:
// the complexity report says so); and FindChildAt, which the view calls on
// every mouse move, as the children grow. Also what one landmass costs to
// make and to copy, in time and in heap memory.
#include "items/landmass/LandmassItem.h"

#include "../BenchReference.h"

#include "records/MapArchive.h"

#include "../document/BenchFolder.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <array>
#include <cmath>
#include <numbers>
#include <sstream>

namespace {

// A landmass with n pools, regions and labels in turn, spread over a
// 1000 x 1000 area, each a small square with an id.
std::unique_ptr<CLandmassItem> MakeLandmass(int n)
{
    auto land = std::make_unique<CLandmassItem>();
    land->GetPath()->AddRectangle(Gdiplus::RectF(0, 0, 1000, 1000));
    const ItemType types[] = {ItemType::Pool, ItemType::Region, ItemType::Label};
    for (int i = 0; i < n; ++i) {
        const ItemType type = types[i % 3];
        CItem* child = CParentItem::NewChild(type, nullptr, nullptr);
        const float x = static_cast<float>((i * 37) % 990);
        const float y = static_cast<float>((i * 53) % 990);
        child->GetPath()->AddRectangle(Gdiplus::RectF(x, y, 8, 8));
        child->SetId(i + 1);
        child->RebuildSelectionBox();
        land->GetChildrenOfType(static_cast<int>(type))->push_back(child);
    }
    return land;
}

wxString FileFor(int form)
{
    return wxString::FromUTF8((qlmbench::Folder() / (form == 0 ? "land.qlm" : "land.qlmx")).string());
}

// range(0): children; form 0 a binary file, 1 an XML file.
void BM_LandmassWrite(benchmark::State& state, int form)
{
    auto land = MakeLandmass(static_cast<int>(state.range(0)));
    const wxString path = FileFor(form);
    for (auto _ : state) {
        CMapArchive ar(path, 3, true);
        land->Serialize(ar, 0, 26, false);
        if (!ar.Close())
            state.SkipWithError("the save failed");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_LandmassWrite, binary, 0)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_LandmassWrite, xml, 1)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LandmassRead(benchmark::State& state, int form)
{
    const wxString path = FileFor(form);
    {
        auto land = MakeLandmass(static_cast<int>(state.range(0)));
        CMapArchive ar(path, 3, true);
        land->Serialize(ar, 0, 26, false);
        (void)ar.Close();
    }
    for (auto _ : state) {
        CMapArchive ar(path, form == 0 ? MAP_FILE_BINARY : MAP_FILE_XML, false);
        CLandmassItem read;
        read.Serialize(ar, 0, 26, false);
        if (!ar.IsOk())
            state.SkipWithError("the file did not read back");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_LandmassRead, binary, 0)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_LandmassRead, xml, 1)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// An undo step: the snapshot is read into the landmass whose children it
// names, so every child reads in place.
void BM_LandmassSnapshotRead(benchmark::State& state)
{
    auto land = MakeLandmass(static_cast<int>(state.range(0)));
    std::stringbuf stored;
    {
        CMapArchive ar(stored, true);
        land->Serialize(ar, 0, 26, true);
    }
    const std::string bytes = stored.str();
    for (auto _ : state) {
        std::stringbuf buffer(bytes);
        CMapArchive ar(buffer, false);
        int32_t id = 0;  // the container takes the first copy of the id
        if (!ar.PeekItemId(id) || id != land->GetId())
            state.SkipWithError("the snapshot names another landmass");
        land->Serialize(ar, 0, 26, true);
        if (!ar.IsOk())
            state.SkipWithError("the snapshot did not read back");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LandmassSnapshotRead)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One mouse move over a point no child covers: the whole walk.
void BM_LandmassFindChildAt(benchmark::State& state)
{
    auto land = MakeLandmass(static_cast<int>(state.range(0)));
    const CViewContext context;
    int x = 0;
    for (auto _ : state) {
        int type = 0;
        benchmark::DoNotOptimize(land->FindChildAt(2000 + (x++ & 7), 2000, context, &type, true));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LandmassFindChildAt)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

// Bytes of the heap in use (every thread's arenas).
double HeapBytes()
{
    return double(mallinfo2().uordblks);
}

// The twelve points of an outline around (cx, cy), as the synthetic maps
// draw them.
std::array<Gdiplus::PointF, 12> Outline(float cx, float cy)
{
    std::array<Gdiplus::PointF, 12> points;
    for (int k = 0; k < 12; ++k) {
        const double a = k * 2 * std::numbers::pi / 12;
        const double r = 60 + (k % 3) * 15;
        points[size_t(k)] = Gdiplus::PointF(cx + float(r * std::cos(a)), cy + float(r * std::sin(a)));
    }
    return points;
}

std::unique_ptr<CLandmassItem> OutlinedLandmass(int i)
{
    auto land = std::make_unique<CLandmassItem>();
    const auto points = Outline(float(i % 100) * 200, float(i / 100) * 200);
    land->GetPath()->AddPolygon(points.data(), 12);
    land->GetBasePath()->AddPolygon(points.data(), 12);
    return land;
}

constexpr int kMade = 1000;

// Making (arg 0) or copying (arg 1) 1,000 landmasses of a twelve-point
// outline each and no children, as opening a map and recording or pasting
// them do. Counters: per_call, the time of one; heap_bytes, the heap one
// holds; x_outline, its time as a multiple of making its content alone
// (its two outline paths).
void BM_LandmassMakeOrCopy(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const bool copy = state.range(0) == 1;
    std::vector<std::unique_ptr<CLandmassItem>> sources;
    if (copy)
        for (int i = 0; i < kMade; ++i)
            sources.push_back(OutlinedLandmass(i));
    std::vector<std::unique_ptr<CLandmassItem>> made;
    made.reserve(kMade);
    double heap = 0;
    const qlmbench::LoopTimer timer;
    for (auto _ : state) {
        made.clear();
        const double before = HeapBytes();
        for (int i = 0; i < kMade; ++i)
            made.push_back(copy ? std::unique_ptr<CLandmassItem>(ItemCast<CLandmassItem>(sources[size_t(i)]->Clone()))
                                : OutlinedLandmass(i));
        heap = (HeapBytes() - before) / kMade;
    }
    const double seconds = timer.SecondsPerIteration(state) / kMade;
    made.clear();
    int next = 0;
    const double content = qlmbench::SecondsPerCall([&] {
        const auto points = Outline(float(next % 100) * 200, float(next / 100) * 200);
        ++next;
        Gdiplus::GraphicsPath path, base;
        path.AddPolygon(points.data(), 12);
        base.AddPolygon(points.data(), 12);
        benchmark::DoNotOptimize(path.GetPointCount() + base.GetPointCount());
    });
    state.counters["per_call"] = seconds;
    state.counters["heap_bytes"] = heap;
    qlmbench::ReportRatio(state, "x_outline", seconds, content);
    state.SetLabel(copy ? "copy" : "make");
}
BENCHMARK(BM_LandmassMakeOrCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
