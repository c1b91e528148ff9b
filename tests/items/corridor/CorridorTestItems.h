// Corridors for the tests: one built from straight branches (each a
// polyline of the centre line, the base path the same points), with the
// given widths.
#pragma once

#include "items/corridor/CorridorItem.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace qlmtest {

using Polyline = std::vector<Gdiplus::PointF>;

inline std::unique_ptr<CCorridorItem> MakeCorridor(std::initializer_list<Polyline> branches,
                                                   std::vector<int> widths = {})
{
    auto corridor = std::make_unique<CCorridorItem>();
    for (const Polyline& branch : branches) {
        corridor->GetPath()->StartFigure();
        corridor->GetBasePath()->StartFigure();
        corridor->GetPath()->AddLines(branch.data(), static_cast<int>(branch.size()));
        corridor->GetBasePath()->AddLines(branch.data(), static_cast<int>(branch.size()));
    }
    if (widths.empty())
        widths.assign(branches.size(), 80);
    corridor->SetBranchSizes(widths);
    corridor->SetPosition(branches.begin()->front());
    corridor->RebuildSelectionBox();
    return corridor;
}

// The record the corridor draws with, changed in place (the corridor
// measures itself afresh when its geometry is next asked for after
// InvalidateGeometry, or through ApplyProperties of a changed copy).
inline CCorridorProperties& CorridorRecord(CCorridorItem& corridor)
{
    return *static_cast<CCorridorProperties*>(corridor.GetProperties());
}

// The record applied to the corridor, its branches keeping their widths.
// (A corridor without a cache cell is still being drawn: a record applied
// to it sets the width of its last branch, which stays here.)
inline void ApplyKeepingWidths(CCorridorItem& corridor, const CCorridorProperties& record)
{
    const std::vector<int> widths = corridor.GetBranchSizes();
    corridor.ApplyProperties(&record);
    corridor.SetBranchSizes(widths);
}

// The wall of the record at size with its outline size outline.
inline void SetWall(CCorridorItem& corridor, int size, int outline)
{
    CCorridorProperties record = CorridorRecord(corridor);
    CWallBandProp wall = record.GetWalls();
    wall.SetSize(size);
    COutlineProp edge = wall.GetOutline();
    edge.SetSize(outline);
    wall.SetOutline(edge);
    record.SetWalls(wall);
    ApplyKeepingWidths(corridor, record);
}

}  // namespace qlmtest
