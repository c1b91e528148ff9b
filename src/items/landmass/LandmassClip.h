// The clip areas the landmass combines while it draws, builds its composite
// and renders its children for export: the river cut-out of the coastline,
// the coast clip, the river clip, the lit areas and the drag area of an edit
// point, each made with the clip paths of items/base/ClipPaths.h.
#pragma once

#include "items/base/ClipPaths.h"
#include "render/gdiplus/GdiPlus.h"

#include <memory>
#include <vector>

class CItem;

namespace landmass_clip {

using clip_paths::Combine;
using clip_paths::Copy;
using clip_paths::IsEmpty;
using clip_paths::PathPtr;
using clip_paths::RectanglePath;
using clip_paths::SetClip;
using clip_paths::VisibleClip;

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
