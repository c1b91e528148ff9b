// What a soft edge leaves of an area, known before its mask is made.
#pragma once

#include "render/gdiplus/GdiPlus.h"

// Whether CUtilities::ApplySoftEdge paints nothing of the path at spread:
// the area is no wider than the band the soft edge takes from it, so that
// a mask made of it stays as it was (the blur of an empty mask is empty).
// False when that is not known beforehand.
bool SoftEdgePaintsNothing(const Gdiplus::GraphicsPath& path, double spread);
