/*
 * Builds two clip paths around rivers: the united shores they cut, and the area they may be
 * painted in. Both functions start from a simple path and fold in one item at a time with
 * CPathClipper operations, each result replacing the last. Operands are brought to device units
 * before they are combined, since the result is in those units. A lake's own cut-out stays in map
 * units; only a copy is scaled.
 */
#include "items/landmass/LandmassClip.h"

#include "items/base/ParentItem.h"
#include "items/river/RiverItem.h"
#include "items/water/LakeItem.h"
#include "render/PathClipper.h"

namespace landmass_clip {

using Gdiplus::GraphicsPath;

PathPtr RiverShores(const std::vector<CItem*>& rivers, const Gdiplus::Matrix& toDevice, bool editShape,
                    CItem* holder, const Gdiplus::RectF* within)
{
    PathPtr shores = Copy(nullptr);
    for (CItem* child : rivers) {
        if (!child || !child->IsShown() || child->GetType() != static_cast<int>(ItemType::River))
            continue;
        const CViewContext riverContext = child->GetViewState();
        if (editShape && riverContext.LeftDown)
            continue;
        if (child->IsSelected() && riverContext.Moving)
            continue;
        // Bounds that merely touch count as meeting here, so the test errs toward keeping a river.
        if (within) {
            const Gdiplus::RectF b = child->GetBounds(false);
            if (!(b.X <= within->GetRight() && within->X <= b.GetRight() && b.Y <= within->GetBottom() &&
                  within->Y <= b.GetBottom()))
                continue;
        }
        GraphicsPath shore(Gdiplus::FillModeAlternate);
        auto* river = static_cast<CRiverItem*>(child);
        // This must come before GetShoreRegion, because the mouth's shape depends on the land the
        // river lies in.
        if (holder)
            river->PlaceIn(holder);
        river->GetShoreRegion(&shore);
        if (shore.GetPointCount() == 0)
            continue;
        shore.Transform(&toDevice);
        shores = Combine(shores.get(), &shore, CPathClipper::OperationUnion);
    }
    return shores;
}

PathPtr RiverClip(const Gdiplus::RectF& bounds, const std::vector<CItem*>& lakes, const GraphicsPath* within,
                  double zoom)
{
    const float z = static_cast<float>(zoom);
    Gdiplus::Matrix toDevice;
    toDevice.Scale(z, z);
    // At zoom 2, bounds of (10, 20, 100, 50) become the rectangle (20, 40, 200, 100).
    PathPtr clip = RectanglePath(Gdiplus::RectF(bounds.X * z, bounds.Y * z, bounds.Width * z, bounds.Height * z));
    for (CItem* water : lakes) {
        auto* lake = ItemCast<CLakeItem>(water);
        if (!lake)
            continue;
        // A lake read from a file has its cut-out made before its first
        // drawing.
        lake->UpdateCutoutPath();
        const GraphicsPath* cutout = lake->GetCutoutPath();
        // Declared outside the branch because cutout may point into it until Combine has run.
        PathPtr scaled;
        if (zoom != 1.0) {
            scaled = Copy(cutout);
            scaled->Transform(&toDevice);
            cutout = scaled.get();
        }
        clip = Combine(clip.get(), cutout, CPathClipper::OperationDifference);
    }
    if (within)
        clip = Combine(clip.get(), within, CPathClipper::OperationIntersection);
    return clip;
}

}  // namespace landmass_clip
