// Watches the memory a piece of code asks for: while a probe lives, every
// request of the calling thread to the global operator new is compared with
// the largest so far, and counted. Tests use it to show that reading a file
// that claims huge sizes never allocates them, and that code which must not
// allocate at all (a crash signal's handler) does not.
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

private:
    size_t m_largest = 0;
    size_t m_requests = 0;
    AllocationProbe* m_outer = nullptr;
};

}  // namespace qlmtest
