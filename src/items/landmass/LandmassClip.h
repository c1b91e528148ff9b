// The clip areas the landmass combines while it draws, builds its composite
// and renders its children for export: the river cut-out of the coastline,
// the coast clip, the river clip, the lit areas and the drag area of an edit
// point. Each is one polygon path built with the path clipping engine and
// set on the graphics once, with Replace: the library's path regions are
// never combined or queried (they fail on large shapes).
//
// A clip the caller did not set itself (the graphics' clip on entry) is
// taken as its visible bounds, a rectangle.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <memory>
#include <vector>

class CItem;

namespace landmass_clip {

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

// The union of the shore regions of the shown rivers in the list, moved
// through toDevice (empty when none counts). A selected river whose drag is
// under way does not count, nor, with editShape (the Edit Shape tool works
// on the holder of the outline), a river whose mouse button is down. With a
// holder, each river counted learns it as its parent (its mouth runs on
// past that landmass's coast). With within (map units), a river whose
// bounds do not meet it is not looked at.
PathPtr RiverShores(const std::vector<CItem*>& rivers, const Gdiplus::Matrix& toDevice, bool editShape,
                    CItem* holder, const Gdiplus::RectF* within = nullptr);

// The rivers' clip at zoom: the bounds (map units) without the cut-out of
// each lake in the list (each made first when its outline changed), within
// within (device units; null keeps the bounds). The composite and the
// export both clip their rivers by it.
PathPtr RiverClip(const Gdiplus::RectF& bounds, const std::vector<CItem*>& lakes, const Gdiplus::GraphicsPath* within,
                  double zoom);

}  // namespace landmass_clip
