// What the import readers (SVG paths, shape files) accept of the numbers an
// outside file gives them: every point and every bound must be finite and
// within a range a map's float coordinates still hold to a fraction of a
// pixel. A file with anything else is refused as a whole.
#pragma once

#include <atomic>
#include <cmath>

inline constexpr double kMaxImportCoordinate = 1.0e7;

inline bool IsImportableCoordinate(double value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxImportCoordinate;
}

// How reading an import file ended. Anything but Read refuses the file: the
// import shows a message naming it instead of its paths.
enum class ImportFileStatus {
    Read,
    CannotOpen,      // missing, unreadable, or not of the file's kind at all
    OutOfRange,      // a point or a bound not finite or beyond the range above
    NothingToImport, // read, but without any path an item could be made of
    NotRegularFile,  // a folder, a named pipe, a device: never read
    Damaged,         // its parts contradict each other (a shape file's index)
    NotEnoughMemory, // what it holds did not fit in memory
    Cancelled,       // the user stopped the reading
    ProjectedSystem, // its coordinates are in a projected system, not degrees
};

// The reading of an import file as a worker thread does it while the user
// waits: how far it got, from 0 to 1, and whether the user has cancelled.
// A reader given none reads to the end.
struct CImportProgress {
    std::atomic<double> done{0.0};
    std::atomic<bool> cancelled{false};

    bool IsCancelled() const { return cancelled.load(std::memory_order_relaxed); }
    void SetDone(double fraction) { done.store(fraction, std::memory_order_relaxed); }
};
