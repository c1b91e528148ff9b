// The union of figures that stay as they are, kept as polygons with their
// bounds, so that figures that change can be merged with only the few kept
// polygons they may touch instead of with all of them again.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <vector>

class CKeptUnion {
public:
    // The union of the figures of path (curves flattened at flatness) under
    // Clipper's fill type; no specks are dropped yet.
    static CKeptUnion Build(const Gdiplus::GraphicsPath* path, int fillType, double flatness);

    // The path becomes, inside window, what CUtilities::MergePathFigures
    // makes of its figures together with the kept ones. Kept polygons that
    // miss near are left out, the others are cut to window, and of those
    // only the ones whose bounds meet a figure of the path go through the
    // union; the rest lie apart from everything else and are added as they
    // are.
    void MergeInto(Gdiplus::GraphicsPath* path, const Gdiplus::RectF& near, const Gdiplus::RectF& window,
                   int fillType, double flatness) const;

private:
    std::vector<std::vector<Gdiplus::PointF>> m_polygons;
    std::vector<Gdiplus::RectF> m_bounds;
};
