// Lines for the tests: a line of straight branches as the tool leaves it in
// the map (with a cache cell), and its record in place.
#pragma once

#include "items/line/LineItem.h"
#include "items/road/RoadTestItems.h"

#include <initializer_list>

namespace qlmtest {

inline CLineProperties& LineRecord(CLineItem& line)
{
    return *static_cast<CLineProperties*>(line.GetProperties());
}

struct PlacedLine {
    explicit PlacedLine(std::initializer_list<RoadBranch> branches)
    {
        SetBranchLines(line, branches);
        line.AttachRenderCache(&cell);
    }
    ~PlacedLine() { delete cell; }
    // The line as its cache holds it, drawn at the target's origin.
    void DrawCached(Gdiplus::Graphics& g) { line.Draw(&g, false, true, 1.0); }
    CLineItem line;
    Gdiplus::Bitmap* cell = nullptr;
};

}  // namespace qlmtest
