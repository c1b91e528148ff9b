#include "items/landmass/LandmassClip.h"

#include "items/base/ParentItem.h"
#include "items/river/RiverItem.h"
#include "items/water/LakeItem.h"
#include "render/PathClipper.h"

namespace landmass_clip {

using Gdiplus::GraphicsPath;

PathPtr RectanglePath(const Gdiplus::RectF& rect)
{
    auto path = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    path->AddRectangle(rect);
    return path;
}

bool IsEmpty(const GraphicsPath* path)
{
    return !path || path->GetPointCount() == 0;
}

PathPtr Copy(const GraphicsPath* path)
{
    auto copy = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    if (!IsEmpty(path))
        copy->AddPath(path, false);
    return copy;
}

PathPtr Combine(const GraphicsPath* a, const GraphicsPath* b, int operation)
{
    const bool noA = IsEmpty(a);
    const bool noB = IsEmpty(b);
    switch (operation) {
    case CPathClipper::OperationIntersection:
        if (noA || noB)
            return Copy(nullptr);
        break;
    case CPathClipper::OperationDifference:
        if (noA)
            return Copy(nullptr);
        if (noB)
            return Copy(a);
        break;
    default:
        if (noA)
            return Copy(b);
        if (noB)
            return Copy(a);
        break;
    }
    auto result = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    CPathClipper clipper(a, b, operation);
    clipper.GetResultPath(result.get());
    return result;
}

PathPtr VisibleClip(Gdiplus::Graphics* graphics)
{
    Gdiplus::RectF bounds(0, 0, 0, 0);
    if (graphics)
        graphics->GetVisibleClipBounds(&bounds);
    return RectanglePath(bounds);
}

void SetClip(Gdiplus::Graphics* graphics, const GraphicsPath* path)
{
    if (!graphics)
        return;
    if (!path) {
        graphics->ResetClip();
        return;
    }
    graphics->SetClip(path, Gdiplus::CombineModeReplace);
}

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
        if (within) {
            const Gdiplus::RectF b = child->GetBounds(false);
            if (!(b.X <= within->GetRight() && within->X <= b.GetRight() && b.Y <= within->GetBottom() &&
                  within->Y <= b.GetBottom()))
                continue;
        }
        GraphicsPath shore(Gdiplus::FillModeAlternate);
        auto* river = static_cast<CRiverItem*>(child);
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
    PathPtr clip = RectanglePath(Gdiplus::RectF(bounds.X * z, bounds.Y * z, bounds.Width * z, bounds.Height * z));
    for (CItem* water : lakes) {
        auto* lake = ItemCast<CLakeItem>(water);
        if (!lake)
            continue;
        // A lake read from a file has its cut-out made before its first
        // drawing.
        lake->UpdateCutoutPath();
        const GraphicsPath* cutout = lake->GetCutoutPath();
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
