// Helpers of the SVG tests.
#pragma once

#include <agg_path_storage.h>

#include <ostream>
#include <vector>

namespace svgtest {

struct Entry {
    unsigned cmd;
    double x;
    double y;
    bool operator==(const Entry& o) const { return cmd == o.cmd && x == o.x && y == o.y; }
};

inline std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    return os << "{" << e.cmd << ", " << e.x << ", " << e.y << "}";
}

// The entries of a vertex storage from index first on.
inline std::vector<Entry> Entries(const agg::path_storage& storage, unsigned first = 0)
{
    std::vector<Entry> out;
    for (unsigned i = first; i < storage.total_vertices(); ++i) {
        Entry e{};
        e.cmd = storage.vertex(i, &e.x, &e.y);
        out.push_back(e);
    }
    return out;
}

}  // namespace svgtest
