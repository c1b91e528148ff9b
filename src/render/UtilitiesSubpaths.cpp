#include "render/Utilities.h"

std::vector<std::pair<int, int>> CUtilities::GetSubpathRanges(const Gdiplus::GraphicsPath* path)
{
    std::vector<std::pair<int, int>> ranges;
    if (!path)
        return ranges;
    const int count = path->GetPointCount();
    Gdiplus::GraphicsPathIterator figures(path);
    // A path never has more figures than points; the bound also stops an
    // iterator that would not end.
    for (int guard = 0; guard <= count; ++guard) {
        Gdiplus::INT first = 0, last = 0;
        Gdiplus::BOOL closed = 0;
        if (figures.NextSubpath(&first, &last, &closed) <= 0)
            break;
        if (first < 0 || last >= count || last < first)
            break;
        ranges.emplace_back(first, last);
    }
    return ranges;
}
