// Roads and travel routes for the tests: straight branches built as the
// drawing tools leave them (one figure of the path and of the base path per
// branch), a road with one width per branch.
#pragma once

#include "items/road/RoadItem.h"
#include "items/road/SearouteItem.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace qlmtest {

struct RoadBranch {
    std::vector<Gdiplus::PointF> points;
    int width = 0;
};

// The branches as figures of the item's path and base path.
inline void SetBranchLines(CItem& item, std::initializer_list<RoadBranch> branches)
{
    Gdiplus::GraphicsPath* path = item.GetPath();
    Gdiplus::GraphicsPath* base = item.GetBasePath();
    path->Reset();
    base->Reset();
    for (const RoadBranch& b : branches) {
        path->StartFigure();
        path->AddLines(b.points.data(), int(b.points.size()));
        base->StartFigure();
        base->AddLines(b.points.data(), int(b.points.size()));
    }
    item.SetPosition(branches.begin()->points.front());
}

inline std::unique_ptr<CRoadItem> MakeRoad(std::initializer_list<RoadBranch> branches)
{
    auto road = std::make_unique<CRoadItem>();
    SetBranchLines(*road, branches);
    std::vector<int> widths;
    for (const RoadBranch& b : branches)
        widths.push_back(b.width);
    road->SetBranchSizes(widths);
    return road;
}

inline std::unique_ptr<CSearouteItem> MakeRoute(std::initializer_list<RoadBranch> branches)
{
    auto route = std::make_unique<CSearouteItem>();
    SetBranchLines(*route, branches);
    return route;
}

// Picks the branch under p as a user does: a click on the item, then
// clicks on it while it stays selected.
inline void SelectBranchAt(CItem& item, const Gdiplus::PointF& p)
{
    CViewContext context;
    context.CursorPoint = p;
    for (int click = 0; click < 3; ++click)
        item.SetSelected(true, p, context);
}

inline CRoadProperties& RoadRecord(CRoadItem& road)
{
    return *static_cast<CRoadProperties*>(road.GetProperties());
}

inline CSearouteProperties& RouteRecord(CSearouteItem& route)
{
    return *static_cast<CSearouteProperties*>(route.GetProperties());
}

}  // namespace qlmtest
