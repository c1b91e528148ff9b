// Clip areas as polygon paths: each is built with the path clipping engine
// and set on the graphics once, with Replace, so that the library's path
// regions are never combined or queried (they fail on large shapes). The
// parents' composites and the landmass's drawing clip through them.
//
// A clip the caller did not set itself (the graphics' clip on entry) is
// taken as its visible bounds, a rectangle.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <memory>

namespace clip_paths {

using PathPtr = std::unique_ptr<Gdiplus::GraphicsPath>;

// A closed rectangle figure.
PathPtr RectanglePath(const Gdiplus::RectF& rect);
// No path, or a path without points.
bool IsEmpty(const Gdiplus::GraphicsPath* path);
// A copy of the path (an empty path for null).
PathPtr Copy(const Gdiplus::GraphicsPath* path);
// a united with (0), intersected with (1) or minus (2) b, through the path
// clipping engine; empty operands are answered without it.
PathPtr Combine(const Gdiplus::GraphicsPath* a, const Gdiplus::GraphicsPath* b, int operation);
// The graphics' current clip as a rectangle path: its visible bounds.
PathPtr VisibleClip(Gdiplus::Graphics* graphics);
// Sets the path as the clip (Replace); null clips nothing away (resets).
void SetClip(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* path);

}  // namespace clip_paths
