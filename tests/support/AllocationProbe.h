// Watches the memory a piece of code asks for: while a probe lives, every
// request of the calling thread to the global operator new is compared with
// the largest so far, and counted. Tests use it to show that reading a file
// that claims huge sizes never allocates them, that code which must not
// allocate at all (a crash signal's handler) does not, and that running out
// of memory is reported rather than fatal.
#pragma once

#include <cstddef>

namespace qlmtest {

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    // The largest single request made on this thread since the probe began.
    size_t Largest() const { return m_largest; }
    // How many requests this thread made since the probe began.
    size_t Requests() const { return m_requests; }
    // From now on a request of this thread for more than bytes fails with
    // std::bad_alloc, as when the memory has run out (0: none fails).
    void RefuseAbove(size_t bytes) { m_refuseAbove = bytes; }

private:
    size_t m_largest = 0;
    size_t m_requests = 0;
    size_t m_refuseAbove = 0;
    AllocationProbe* m_outer = nullptr;
};

// The process's address space now, in bytes (what a limit on it, RLIMIT_AS,
// is counted against).
size_t AddressSpaceInUse();

}  // namespace qlmtest
