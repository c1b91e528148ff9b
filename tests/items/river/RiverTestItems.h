// Rivers for the river tests: straight branches with their widths, built as
// the drawing tool leaves them (one figure of the path and of the base path
// per branch, one entry per branch in each width list).
#pragma once

#include "items/river/RiverItem.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace qlmtest {

struct RiverBranch {
    Gdiplus::PointF from;
    Gdiplus::PointF to;
    int size;
    int endSize;
};

inline void SetRiverBranches(CRiverItem& river, std::initializer_list<RiverBranch> branches)
{
    Gdiplus::GraphicsPath* path = river.GetPath();
    Gdiplus::GraphicsPath* base = river.GetBasePath();
    path->Reset();
    base->Reset();
    std::vector<int> sizes;
    std::vector<int> endSizes;
    for (const RiverBranch& b : branches) {
        path->StartFigure();
        path->AddLine(b.from, b.to);
        base->StartFigure();
        base->AddLine(b.from, b.to);
        sizes.push_back(b.size);
        endSizes.push_back(b.endSize);
    }
    river.SetBranchSizes(sizes);
    river.SetBranchEndSizes(endSizes);
    river.SetPosition(branches.begin()->from);
    river.RebuildOutline();
}

inline std::unique_ptr<CRiverItem> MakeRiver(std::initializer_list<RiverBranch> branches)
{
    auto river = std::make_unique<CRiverItem>();
    SetRiverBranches(*river, branches);
    return river;
}

// The river's outline hidden (so the band is as wide as the branch).
inline void HideRiverOutline(CRiverItem& river)
{
    auto* own = static_cast<CRiverProperties*>(river.GetProperties());
    COutlineProp outline = own->GetOutline();
    outline.SetShow(false);
    own->SetOutline(outline);
}

}  // namespace qlmtest
