// Boolean operations on whole shapes through Clipper: the library's path
// regions fail on large shapes, so clips and exclusions are built here as
// polygons.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <memory>

// Clipper's operations (its ClipType values), for callers that do not see
// Clipper's header.
inline constexpr int kCombineIntersection = 0;
inline constexpr int kCombineUnion = 1;
inline constexpr int kCombineDifference = 2;
inline constexpr int kCombineXor = 3;

// subject (under its fill mode: winding is non-zero) combined with clip
// (likewise) by Clipper's operation (its ClipType value), as a new path of
// closed polygons flattened at 0.25.
std::unique_ptr<Gdiplus::GraphicsPath> CombinePaths(const Gdiplus::GraphicsPath& subject,
                                                    const Gdiplus::GraphicsPath& clip, int operation);
