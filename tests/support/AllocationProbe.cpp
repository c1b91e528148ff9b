// The test programs' global operator new and delete: malloc and free, with
// the requests of a thread reported to its innermost AllocationProbe.
#include "support/AllocationProbe.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <new>

namespace {

thread_local qlmtest::AllocationProbe* t_probe = nullptr;
thread_local size_t* t_largest = nullptr;
thread_local size_t* t_requests = nullptr;
thread_local const size_t* t_refuseAbove = nullptr;

void* Allocate(size_t size)
{
    if (t_largest && size > *t_largest)
        *t_largest = size;
    if (t_requests)
        ++*t_requests;
    if (t_refuseAbove && *t_refuseAbove && size > *t_refuseAbove)
        throw std::bad_alloc();
    for (;;) {
        if (void* p = std::malloc(size ? size : 1))
            return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

}  // namespace

namespace qlmtest {

AllocationProbe::AllocationProbe() : m_outer(t_probe)
{
    t_probe = this;
    t_largest = &m_largest;
    t_requests = &m_requests;
    t_refuseAbove = &m_refuseAbove;
}

AllocationProbe::~AllocationProbe()
{
    t_probe = m_outer;
    t_largest = m_outer ? &m_outer->m_largest : nullptr;
    t_requests = m_outer ? &m_outer->m_requests : nullptr;
    t_refuseAbove = m_outer ? &m_outer->m_refuseAbove : nullptr;
}

size_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return size_t(std::stoull(line.substr(7))) * 1024;
    return 0;
}

}  // namespace qlmtest

// The array and non-throwing forms of the standard library call these.
void* operator new(size_t size)
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
