// Path-gradient brushes: colours that run from the boundary of a path (the
// surround colours, position 0) to a centre point (the centre colour,
// position 1), or through a preset blend of colours at positions between
// them. Every point of the boundary is joined to the centre point by a
// straight line along which the colour runs.
//
// The library shades these fills only roughly radially and adds its darker
// rim: fills with this brush on one of our premultiplied bitmaps go through
// cairo instead (Graphics::FillPath and the other fills), as a mesh of
// patches between the centre and each edge of the flattened boundary, one
// patch per interval of the blend. The library's brush is still made and
// set, for the other targets.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <memory>
#include <vector>

namespace Gdiplus {

class PathGradientBrush : public Brush {
public:
    explicit PathGradientBrush(const GraphicsPath* path);
    ~PathGradientBrush() override;
    PathGradientBrush(const PathGradientBrush&) = delete;
    PathGradientBrush& operator=(const PathGradientBrush&) = delete;
    // The centre point starts at the centre of the path's bounds.
    Status SetCenterPoint(const PointF& point);
    PointF GetCenterPoint() const { return m_centre; }
    Status SetCenterColor(const Color& color);
    // What the library reports: the number of the boundary's points.
    INT GetSurroundColorCount() const;
    // Colour i for boundary point i; the last one given stands for the
    // points after it.
    Status SetSurroundColors(const Color* colors, INT* count);
    // The preset blend. Positions outside 0 to 1 are taken to the nearer
    // end and each is held at least at the one before it.
    Status SetInterpolationColors(const Color* colors, const REAL* positions, INT count);
    // The mesh in device space under the world transform m (six elements);
    // null when there is nothing to shade or a coordinate is not finite.
    cairo_pattern_t* NewCairoMesh(const REAL m[6]) const;
    // The same shading as a radial gradient, which draws far faster: only
    // for a boundary of one figure that is a circle about the centre point
    // in device space, with one surround colour; null otherwise.
    cairo_pattern_t* NewCairoRadial(const REAL m[6]) const;

private:
    std::unique_ptr<GraphicsPath> m_path;
    PointF m_centre;
    ARGB m_centreColour = 0xFFFFFFFF;
    std::vector<ARGB> m_surround{0xFFFFFFFF};
    std::vector<ARGB> m_blendColours;
    std::vector<REAL> m_blendPositions;
};

}  // namespace Gdiplus
