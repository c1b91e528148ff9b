// Shorthands for point/type arrays in the path tests.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <limits>

namespace pathtest {

constexpr Gdiplus::BYTE S = Gdiplus::PathPointTypeStart;
constexpr Gdiplus::BYTE L = Gdiplus::PathPointTypeLine;
constexpr Gdiplus::BYTE B = Gdiplus::PathPointTypeBezier;
constexpr Gdiplus::BYTE CLOSE = Gdiplus::PathPointTypeCloseSubpath;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace pathtest
