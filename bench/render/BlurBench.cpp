// The alpha blur of a full map-sized bitmap against one memory pass over the
// same 48 MB, so the blur's time reads as a multiple of memory bandwidth.
#include "../BenchReference.h"
#include "render/Utilities.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int64_t kBytes = int64_t(kWidth) * kHeight * 4;

// A shape-like alpha: an opaque disc on a clear ground.
void FillDisc(Gdiplus::Bitmap& bitmap)
{
    uint8_t* rows = bitmap.GetOwnedScan0();
    const int stride = bitmap.GetOwnedStride();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double dx = x - kWidth / 2.0, dy = y - kHeight / 2.0;
            const uint32_t v = dx * dx + dy * dy < 1200.0 * 1200.0 ? 0xFF000000u : 0u;
            std::memcpy(rows + ptrdiff_t(y) * stride + x * 4, &v, 4);
        }
}

// Seconds of one memcpy of the bitmap's bytes between two buffers already
// touched.
double MemcpySeconds()
{
    std::vector<uint8_t> from(size_t(kBytes), 1), to(size_t(kBytes), 0);
    return qlmbench::SecondsPerCall(
        [&] {
            std::memcpy(to.data(), from.data(), from.size());
            benchmark::ClobberMemory();
        },
        7, 0.05, qlmbench::Timing::Wall);
}

// Args: radius, processors (0: as the machine reports). Counter x_memcpy:
// the blur's wall time as a multiple of the wall time of one memcpy of the
// bitmap, measured in the same run; with 8 workers on an idle machine it
// should be at most 3.
void BM_BlurAlpha(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    if (state.range(1) > 0)
        CUtilities::SetProcessorCount(int(state.range(1)));
    Gdiplus::Bitmap bitmap(kWidth, kHeight, Gdiplus::PixelFormat32bppPARGB);
    if (!bitmap.GetOwnedScan0()) {
        state.SkipWithError("no bitmap");
        return;
    }
    FillDisc(bitmap);
    state.counters["workers"] = CUtilities::GetBitmapWorkerCount(kWidth, kHeight);
    const qlmbench::LoopTimer timer(qlmbench::Timing::Wall);
    for (auto _ : state)
        CUtilities::BlurAlpha(&bitmap, int(state.range(0)), 40, 40, 40, true);
    const double seconds = timer.SecondsPerIteration(state);
    CUtilities::ResetProcessorCount();
    state.SetBytesProcessed(state.iterations() * kBytes);
    qlmbench::ReportRatio(state, "x_memcpy", seconds, MemcpySeconds());
}
BENCHMARK(BM_BlurAlpha)
    ->ArgNames({"radius", "processors"})
    ->Args({10, 8})
    ->Args({50, 8})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({50, 1})
    ->Args({10, 2})
    ->Args({10, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The reference on its own: one copy of the same number of bytes.
void BM_MemoryPass(benchmark::State& state)
{
    std::vector<uint8_t> from(size_t(kBytes), 1), to(size_t(kBytes), 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_MemoryPass)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
