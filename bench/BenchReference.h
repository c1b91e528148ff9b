// Ratios against a reference measured in the same run. A benchmark times its
// own loop with a LoopTimer, times a reference operation with
// SecondsPerCall right after it, and reports the quotient as a counter, so
// that the figure depends less on how fast or how busy the machine was.
//
// Single-threaded work is timed in the CPU time of the calling thread (user
// and system), which a machine busy with other work disturbs far less than
// the wall clock; work spread over threads in wall-clock time.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace qlmbench {

enum class Timing { ThreadCpu, Wall };

inline double Now(Timing timing)
{
    timespec t{};
    clock_gettime(timing == Timing::Wall ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The bytes of the process's memory resident now.
inline double ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Seconds per iteration of a benchmark loop: started just before the loop,
// read just after it.
class LoopTimer {
public:
    explicit LoopTimer(Timing timing = Timing::ThreadCpu) : m_timing(timing), m_start(Now(timing)) {}
    double SecondsPerIteration(const benchmark::State& state) const
    {
        const double elapsed = Now(m_timing) - m_start;
        return state.iterations() > 0 ? elapsed / double(state.iterations()) : elapsed;
    }

private:
    Timing m_timing;
    double m_start;
};

// Seconds per call of f: the median of `runs` timings, each of as many calls
// as fill about `slice` seconds (at least one). One untimed call first warms
// caches and buffers.
template <class F>
double SecondsPerCall(F&& f, int runs = 7, double slice = 0.02, Timing timing = Timing::ThreadCpu)
{
    f();
    const double probe = Now(timing);
    f();
    const double once = std::max(Now(timing) - probe, 1e-9);
    const int calls = std::max(1, static_cast<int>(slice / once));
    std::vector<double> timings;
    for (int r = 0; r < runs; ++r) {
        const double start = Now(timing);
        for (int i = 0; i < calls; ++i)
            f();
        timings.push_back((Now(timing) - start) / calls);
    }
    std::nth_element(timings.begin(), timings.begin() + runs / 2, timings.end());
    return timings[static_cast<size_t>(runs / 2)];
}

// Reports seconds / reference as the counter `name` (the benchmark's time as
// a multiple of the reference's).
inline void ReportRatio(benchmark::State& state, const char* name, double seconds, double referenceSeconds)
{
    state.counters[name] = referenceSeconds > 0 ? seconds / referenceSeconds : 0.0;
}

// The ratio of f's time to the reference's, the two timed in turns: the
// median over `pairs` of f's slice divided by the reference's slice right
// after it, which a machine whose speed changes from moment to moment (its
// clock, its caches, other work) disturbs far less than two timings made
// apart.
template <class F, class R>
double PairedRatio(F&& f, R&& reference, int pairs = 9, Timing timing = Timing::ThreadCpu)
{
    std::vector<double> ratios;
    for (int k = 0; k < pairs; ++k) {
        const double seconds = SecondsPerCall(f, 1, 0.02, timing);
        const double referenceSeconds = SecondsPerCall(reference, 1, 0.02, timing);
        if (referenceSeconds > 0)
            ratios.push_back(seconds / referenceSeconds);
    }
    if (ratios.empty())
        return 0.0;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

// Seconds of a raw read of a whole file from the page cache: open, reads
// into a buffer that is already allocated and touched, close.
inline double RawReadSeconds(const std::string& name, size_t size)
{
    std::unique_ptr<char[]> buffer(new char[size + 1]());
    return SecondsPerCall([&] {
        const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        size_t done = 0;
        for (ssize_t n; fd >= 0 && done < size && (n = read(fd, buffer.get() + done, size - done)) > 0;)
            done += static_cast<size_t>(n);
        if (fd >= 0)
            close(fd);
        benchmark::DoNotOptimize(buffer.get());
    });
}

// Minor page faults of the calling thread so far (first touches of memory
// the system handed out).
inline long MinorPageFaults()
{
    rusage usage{};
    return getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_minflt : 0;
}

// The exponent k of t ~ n^k between two sizes.
inline double GrowthExponent(double seconds, double baseSeconds, double size, double baseSize)
{
    if (!(seconds > 0 && baseSeconds > 0 && size > baseSize))
        return 0;
    return std::log(seconds / baseSeconds) / std::log(size / baseSize);
}

// Notes seconds per iteration of a run of kind over count items and gives
// the growth exponent against the run over base items of the same kind in
// this process, or -1 while there is none (or count is no larger).
inline double NoteGrowthFrom(const std::string& kind, int count, double seconds, int base)
{
    static std::map<std::string, std::map<int, double>> runs;
    std::map<int, double>& of = runs[kind];
    of[count] = seconds;
    const auto found = of.find(base);
    if (count <= base || found == of.end())
        return -1;
    return GrowthExponent(seconds, found->second, count, base);
}

}  // namespace qlmbench
