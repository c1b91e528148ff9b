// The shared beginning and end of two lists: what lies between them is
// where the lists differ.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// head: how many items both lists begin with; tail: how many both end with,
// within what head leaves of the shorter.
template <class T>
void FindSharedEnds(const std::vector<T>& a, const std::vector<T>& b, size_t& head, size_t& tail)
{
    const size_t shorter = std::min(a.size(), b.size());
    head = 0;
    while (head < shorter && a[head] == b[head])
        ++head;
    tail = 0;
    while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
}
