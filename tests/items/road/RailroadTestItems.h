// Railroads for the railroad tests: branches of straight lines or curves,
// built as the drawing tool leaves them (one figure of the path and of the
// base path per branch).
#pragma once

#include "items/road/RailroadItem.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace qlmtest {

// One branch through the points (lines; a base figure of the same lines).
inline void AddRailroadBranch(CRailroadItem& railroad, std::initializer_list<Gdiplus::PointF> points)
{
    const std::vector<Gdiplus::PointF> list(points);
    for (Gdiplus::GraphicsPath* path : {railroad.GetPath(), railroad.GetBasePath()}) {
        path->StartFigure();
        path->AddLines(list.data(), static_cast<int>(list.size()));
    }
    if (!railroad.HasPosition())
        railroad.SetPosition(list.front());
}

inline std::unique_ptr<CRailroadItem> MakeRailroad(std::initializer_list<Gdiplus::PointF> points)
{
    auto railroad = std::make_unique<CRailroadItem>();
    AddRailroadBranch(*railroad, points);
    return railroad;
}

// The record the railroad draws with, to change in place.
inline CRailroadProperties& RecordOf(CRailroadItem& railroad)
{
    return *static_cast<CRailroadProperties*>(railroad.GetProperties());
}

}  // namespace qlmtest
