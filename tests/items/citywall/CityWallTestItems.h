// City walls for the tests: straight branches built as the drawing tool
// leaves them (see RoadTestItems.h), one width per branch, and a wall as the
// map holds it, with its own and its composite cache cells.
#pragma once

#include "items/citywall/CityWallItem.h"
#include "support/RecordArchive.h"
#include "items/road/RoadTestItems.h"

#include "records/MapArchive.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qlmtest {

inline std::unique_ptr<CCityWallItem> MakeCityWall(std::initializer_list<RoadBranch> branches)
{
    auto wall = std::make_unique<CCityWallItem>();
    SetBranchLines(*wall, branches);
    std::vector<int> widths;
    for (const RoadBranch& b : branches)
        widths.push_back(b.width);
    wall->SetBranchSizes(widths);
    return wall;
}

inline CCityWallProperties& CityWallRecord(CCityWallItem& wall)
{
    return *static_cast<CCityWallProperties*>(wall.GetProperties());
}

// Both edges and the roof hidden, applied as the panel applies a record.
inline void Bare(CCityWallItem& wall)
{
    CCityWallProperties r = wall.CopyProperties();
    CWallEdgeProp inner = r.GetInnerEdge();
    inner.SetShow(false);
    r.SetInnerEdge(inner);
    CWallEdgeProp outer = r.GetOuterEdge();
    outer.SetShow(false);
    r.SetOuterEdge(outer);
    CRoofProp roof = r.GetRoof();
    roof.SetShow(false);
    r.SetRoof(roof);
    wall.ApplyProperties(&r);
}

struct MapCityWall {
    explicit MapCityWall(std::unique_ptr<CCityWallItem> item) : wall(std::move(item))
    {
        wall->AttachCacheSlotPair(&own, &composite);
    }
    ~MapCityWall()
    {
        wall.reset();
        delete own;
        delete composite;
    }
    std::unique_ptr<CCityWallItem> wall;
    Gdiplus::Bitmap* own = nullptr;
    Gdiplus::Bitmap* composite = nullptr;
};

}  // namespace qlmtest
