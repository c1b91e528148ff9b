/*
 * Builds and combines the paths used as clip regions and sets them on a graphics. Each builder
 * returns a new path owned by the caller, never null, so that "nothing" is an empty path. SetClip
 * relies on that difference, since null there lifts the clip.
 */
#include "items/base/ClipPaths.h"

#include "render/PathClipper.h"

namespace clip_paths {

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
    // The copy has alternate fill whatever the source's mode.
    auto copy = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    if (!IsEmpty(path))
        copy->AddPath(path, false);
    return copy;
}

// Empty operands are settled without the clipper: an intersection becomes empty, a difference
// gives a or nothing, and other operations give the other operand.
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

// A clip of another shape is widened to its bounding rectangle.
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

}  // namespace clip_paths
