// The figures of a path flattened once into the union's integer coordinates,
// each with its bounds, so that an outline that is cut into many rectangles
// (the tiles of a picture) is flattened once instead of once per rectangle.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <memory>
#include <vector>

class CFlatFigures {
public:
    // No figures.
    CFlatFigures();
    // The figures of path with their curves flattened at flatness.
    static CFlatFigures Build(const Gdiplus::GraphicsPath& path, double flatness);
    bool Empty() const;

    // What CUtilities::MergePathFiguresWithin makes of a path that holds the
    // figures of all the sets (flattened at the same flatness): their union
    // under Clipper's fill type within the rectangle, put into out in place
    // of what it held. Figures that lie wholly outside the rectangle are
    // passed over.
    static void UniteWithin(const std::vector<const CFlatFigures*>& sets, int fillType, const Gdiplus::RectF& within,
                            Gdiplus::GraphicsPath* out);

private:
    struct Data;
    // Shared: the figures never change once built.
    std::shared_ptr<const Data> m_data;
};
