// Walls for the wall tests: branches of straight lines as the wall tool
// leaves them (one figure of the path and of the base path per branch, one
// width each), and the two cache cells of a wall on the map.
#pragma once

#include "items/wall/WallItem.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace qlmtest {

class CTestWall : public CWallItem {
public:
    void MarkSelected(bool selected) { m_selected = selected; }
    CItem* Clone() const override { return new CTestWall(*this); }
};

// One branch through the points.
inline void AddWallBranch(CWallItem& wall, std::initializer_list<Gdiplus::PointF> points)
{
    const std::vector<Gdiplus::PointF> list(points);
    for (Gdiplus::GraphicsPath* path : {wall.GetPath(), wall.GetBasePath()}) {
        path->StartFigure();
        path->AddLines(list.data(), static_cast<int>(list.size()));
    }
    if (!wall.HasPosition())
        wall.SetPosition(list.front());
}

// A wall of the branches, branch i of widths[i].
inline std::unique_ptr<CTestWall> MakeWall(std::initializer_list<std::vector<Gdiplus::PointF>> branches,
                                           std::vector<int> widths)
{
    auto wall = std::make_unique<CTestWall>();
    for (const std::vector<Gdiplus::PointF>& branch : branches) {
        for (Gdiplus::GraphicsPath* path : {wall->GetPath(), wall->GetBasePath()}) {
            path->StartFigure();
            path->AddLines(branch.data(), static_cast<int>(branch.size()));
        }
        if (!wall->HasPosition())
            wall->SetPosition(branch.front());
    }
    wall->SetBranchSizes(widths);
    wall->RebuildSelectionBox();
    return wall;
}

// The record the wall draws with (after the uniform-size rule), to change
// in place or to copy and apply.
inline CWallProperties& WallRecordOf(CWallItem& wall)
{
    return *static_cast<CWallProperties*>(wall.GetProperties());
}

// The two cells a wall on the map draws into; the bitmaps go with them.
struct WallCells {
    Gdiplus::Bitmap* cache = nullptr;
    Gdiplus::Bitmap* composite = nullptr;
    ~WallCells()
    {
        delete composite;
        delete cache;
    }
    void Lend(CItem& wall) { wall.SetCacheSlots(&cache, &composite); }
};

}  // namespace qlmtest
