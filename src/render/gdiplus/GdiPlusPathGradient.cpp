/*
 * Builds cairo patterns that shade from a path's boundary to a centre point, and keeps a library
 * brush set to match. The setters pass each value to the library and keep a copy in members; the
 * two pattern builders read only those copies. Both builders first have the path flattened and the
 * centre mapped into device space. One then lays colour patches between each edge and the centre,
 * the other makes a radial gradient when the flattened points lie about equally far from the
 * centre. Either returns null when it cannot serve, so a caller can try the radial one first and
 * fall back to the mesh.
 */
#include "render/gdiplus/GdiPlusPathGradient.h"

#include "render/gdiplus/GdiPlusFlat.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

// GpPathGradient is a typedef of GpBrush, so this cast changes nothing and checks nothing: the
// caller must know that the handle is a path gradient.
GpPathGradient* AsGradient(GpBrush* brush)
{
    return static_cast<GpPathGradient*>(brush);
}

struct Rgba {
    double r, g, b, a;
};

// Shifts bind tighter than the mask, so c >> 16 & 0xFF is the red byte. 0x80FF0000 gives r = 1, g
// = b = 0, a = 128 / 255, about 0.5. The colour is not multiplied by its alpha, which is what
// cairo's corner colours and colour stops take.
Rgba ToRgba(ARGB c)
{
    return {(c >> 16 & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0, (c & 0xFF) / 255.0, (c >> 24 & 0xFF) / 255.0};
}

// The colours of one band of the mesh: from position t0 (colours at the two
// boundary ends a and b) to t1.
struct Stop {
    double t;
    Rgba atA;
    Rgba atB;
};

// Adds the quadrilateral between positions s0.t and s1.t on the two lines from a and b to the
// centre. With s1.t = 1 its last two corners fall together on the centre, which leaves a triangle.
void AddPatch(cairo_pattern_t* mesh, double cx, double cy, double ax, double ay, double bx, double by, const Stop& s0,
              const Stop& s1)
{
    // Goes the fraction t of the way to the centre: from x = 0 with cx = 100, t = 0.25 gives 25.
    const auto at = [&](double x, double y, double t, double& ox, double& oy) {
        ox = x + (cx - x) * t;
        oy = y + (cy - y) * t;
    };
    double a0x, a0y, b0x, b0y, b1x, b1y, a1x, a1y;
    at(ax, ay, s0.t, a0x, a0y);
    at(bx, by, s0.t, b0x, b0y);
    at(bx, by, s1.t, b1x, b1y);
    at(ax, ay, s1.t, a1x, a1y);
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, a0x, a0y);
    cairo_mesh_pattern_line_to(mesh, b0x, b0y);
    cairo_mesh_pattern_line_to(mesh, b1x, b1y);
    cairo_mesh_pattern_line_to(mesh, a1x, a1y);
    // Corner colours go by the order in which the outline visits the corners: a and b at s0, then
    // b and a at s1. A change to the outline above needs the same change here.
    const Rgba corners[4] = {s0.atA, s0.atB, s1.atB, s1.atA};
    for (unsigned i = 0; i < 4; ++i)
        cairo_mesh_pattern_set_corner_color_rgba(mesh, i, corners[i].r, corners[i].g, corners[i].b, corners[i].a);
    // Only three sides are drawn; ending the patch closes the fourth with a straight line.
    cairo_mesh_pattern_end_patch(mesh);
}

// The boundary flattened in device space under the world transform m, and
// the centre point there; false when there is nothing to shade or a value
// is not finite.
bool DeviceBoundary(const GraphicsPath* path, const PointF& centre, const REAL m[6], std::vector<PointF>& points,
                    std::vector<BYTE>& types, double& cx, double& cy)
{
    if (!path || path->GetPointCount() < 2)
        return false;
    // Flatten changes the path it is called on, so it works on a copy and the caller's path keeps
    // its curves.
    std::unique_ptr<GraphicsPath> flat(path->Clone());
    Matrix world(m[0], m[1], m[2], m[3], m[4], m[5]);
    if (flat->Flatten(&world, 0.25f) != Ok)
        return false;
    points = flat->GetPoints();
    types = flat->GetTypes();
    // The centre gets the same transform as the points, worked out in double. With m = {2, 0, 0,
    // 2, 10, 20} the centre (5, 5) becomes (20, 30).
    cx = double(m[0]) * centre.X + double(m[2]) * centre.Y + m[4];
    cy = double(m[1]) * centre.X + double(m[3]) * centre.Y + m[5];
    if (points.size() != types.size() || !std::isfinite(cx) || !std::isfinite(cy))
        return false;
    for (const PointF& p : points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
    return true;
}

}  // namespace

// The path is cloned, so later changes to the caller's path do not reach the cairo patterns. If
// the library makes no brush, the members keep their defaults.
PathGradientBrush::PathGradientBrush(const GraphicsPath* path)
{
    GpPathGradient* native = nullptr;
    SetStatus(GdipCreatePathGradientFromPath(path ? path->GetNative() : nullptr, &native));
    m_native = native;
    if (path)
        m_path.reset(path->Clone());
    if (!native)
        return;
    // The library's own defaults, so that both routes start alike.
    ARGB colour = 0;
    if (GdipGetPathGradientCenterColor(native, &colour) == Ok)
        m_centreColour = colour;
    PointF centre;
    if (GdipGetPathGradientCenterPoint(native, &centre) == Ok)
        m_centre = centre;
    INT count = 0;
    if (GdipGetPathGradientSurroundColorCount(native, &count) == Ok && count > 0) {
        std::vector<ARGB> colours(static_cast<size_t>(count));
        // The count goes in as the room available and comes back as the number written, hence the
        // resize below. An empty answer is not stored, so m_surround keeps at least one colour.
        INT asked = count;
        if (GdipGetPathGradientSurroundColorsWithCount(native, colours.data(), &asked) == Ok && asked > 0) {
            colours.resize(static_cast<size_t>(asked));
            m_surround = colours;
        }
    }
}

PathGradientBrush::~PathGradientBrush() = default;

// The copy follows only when the library accepts the point, so the two stay alike; SetCenterColor
// works the same way.
Status PathGradientBrush::SetCenterPoint(const PointF& point)
{
    Status s = SetStatus(GdipSetPathGradientCenterPoint(AsGradient(m_native), &point));
    if (s == Ok)
        m_centre = point;
    return s;
}

Status PathGradientBrush::SetCenterColor(const Color& color)
{
    Status s = SetStatus(GdipSetPathGradientCenterColor(AsGradient(m_native), color.GetValue()));
    if (s == Ok)
        m_centreColour = color.GetValue();
    return s;
}

INT PathGradientBrush::GetSurroundColorCount() const
{
    INT count = 0;
    if (SetStatus(GdipGetPathGradientSurroundColorCount(AsGradient(m_native), &count)) != Ok)
        return 0;
    return count;
}

Status PathGradientBrush::SetSurroundColors(const Color* colors, INT* count)
{
    if (!colors || !count || *count <= 0)
        return SetStatus(InvalidParameter);
    // The size is read before the library call, which gets the caller's count pointer and may
    // write to it.
    std::vector<ARGB> values(static_cast<size_t>(*count));
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = colors[i].GetValue();
    Status s = SetStatus(GdipSetPathGradientSurroundColorsWithCount(AsGradient(m_native), values.data(), count));
    if (s == Ok)
        m_surround = values;
    return s;
}

Status PathGradientBrush::SetInterpolationColors(const Color* colors, const REAL* positions, INT count)
{
    if (!colors || !positions || count < 2)
        return SetStatus(InvalidParameter);
    std::vector<ARGB> values(static_cast<size_t>(count));
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = colors[i].GetValue();
    // The library's status is kept; the blend is ours whatever it says of
    // positions that do not increase.
    SetStatus(GdipSetPathGradientPresetBlend(AsGradient(m_native), values.data(), positions, count));
    // A stored blend takes the place of the centre and surround colours in both pattern builders.
    m_blendColours = values;
    m_blendPositions.assign(positions, positions + count);
    REAL last = 0;
    // Leaves the positions finite, within 0 to 1 and never decreasing: 0.2, 0.1, NaN, 1.5 become
    // 0.2, 0.2, 0.2, 1.
    for (REAL& p : m_blendPositions) {
        p = std::isfinite(p) ? std::clamp(p, last, REAL(1)) : last;
        last = p;
    }
    return Ok;
}

// The caller owns the returned pattern and must destroy it.
cairo_pattern_t* PathGradientBrush::NewCairoMesh(const REAL m[6]) const
{
    std::vector<PointF> points;
    std::vector<BYTE> types;
    double cx = 0;
    double cy = 0;
    if (!DeviceBoundary(m_path.get(), m_centre, m, points, types, cx, cy))
        return nullptr;

    // Indexes past the end take the last colour: with two colours, point 5 gets colour 1. This
    // needs m_surround not to be empty.
    const auto surround = [&](size_t i) { return ToRgba(m_surround[std::min(i, m_surround.size() - 1)]); };
    const Rgba centre = ToRgba(m_centreColour);
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    // Each figure is a closed boundary: its edges, the closing one too.
    for (size_t first = 0; first < points.size();) {
        // The type is masked because its byte may also carry flags such as the close bit. Types 0,
        // 1, 0x81, 0 give one figure of points 0 to 2 and a second starting at 3.
        size_t end = first + 1;
        while (end < points.size() && (types[end] & PathPointTypePathTypeMask) != PathPointTypeStart)
            ++end;
        for (size_t i = first; i < end; ++i) {
            // The last point joins back to the first: a triangle gives the edges 0-1, 1-2 and 2-0.
            const size_t j = i + 1 < end ? i + 1 : first;
            const PointF& a = points[i];
            const PointF& b = points[j];
            if (i == j || (a.X == b.X && a.Y == b.Y))
                continue;
            if (m_blendColours.empty()) {
                AddPatch(mesh, cx, cy, a.X, a.Y, b.X, b.Y, {0, surround(i), surround(j)}, {1, centre, centre});
                continue;
            }
            for (size_t k = 0; k + 1 < m_blendColours.size(); ++k) {
                const double t0 = m_blendPositions[k];
                const double t1 = m_blendPositions[k + 1];
                // Equal neighbouring positions make a hard step: 0, 0.5, 0.5, 1 gives patches for
                // 0 to 0.5 and 0.5 to 1, with the colour jumping at 0.5.
                if (!(t1 > t0))
                    continue;
                const Rgba c0 = ToRgba(m_blendColours[k]);
                const Rgba c1 = ToRgba(m_blendColours[k + 1]);
                AddPatch(mesh, cx, cy, a.X, a.Y, b.X, b.Y, {t0, c0, c0}, {t1, c1, c1});
            }
        }
        first = end;
    }
    // A cairo pattern keeps its first error, so one check after all the patches is enough.
    if (cairo_pattern_status(mesh) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(mesh);
        return nullptr;
    }
    return mesh;
}

cairo_pattern_t* PathGradientBrush::NewCairoRadial(const REAL m[6]) const
{
    if (!m_path || m_path->GetPointCount() < 3 || m_surround.empty())
        return nullptr;
    // A blend that leaves part of the way unshaded stays with the mesh.
    if (!m_blendPositions.empty() && (m_blendPositions.front() != 0 || m_blendPositions.back() != 1))
        return nullptr;
    for (ARGB c : m_surround)
        if (c != m_surround.front())
            return nullptr;
    std::vector<PointF> points;
    std::vector<BYTE> types;
    double cx = 0;
    double cy = 0;
    if (!DeviceBoundary(m_path.get(), m_centre, m, points, types, cx, cy) || points.size() < 3)
        return nullptr;
    double nearest = INFINITY;
    double farthest = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0 && (types[i] & PathPointTypePathTypeMask) == PathPointTypeStart)
            return nullptr;  // more than one figure
        const double d = std::hypot(points[i].X - cx, points[i].Y - cy);
        if (!std::isfinite(d))
            return nullptr;
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    // The points of a flattened circle lie on it; what its drawing rounds
    // is well below a pixel.
    if (!(farthest >= 1) || farthest - nearest > std::max(0.5, 0.002 * farthest))
        return nullptr;
    cairo_pattern_t* radial = cairo_pattern_create_radial(cx, cy, 0, cx, cy, farthest);
    const auto stop = [radial](double offset, ARGB c) {
        const Rgba v = ToRgba(c);
        cairo_pattern_add_color_stop_rgba(radial, offset, v.r, v.g, v.b, v.a);
    };
    // Positions run from the boundary (0) to the centre (1); the pattern's
    // offsets from the centre out.
    if (m_blendColours.empty()) {
        stop(0, m_centreColour);
        stop(1, m_surround.front());
    } else {
        // Walks backwards so that offsets rise: positions 0, 0.3, 1 become offsets 0, 0.7, 1.
        // Stops at equal offsets keep the order they were added in, so a hard step keeps its
        // direction.
        for (size_t k = m_blendColours.size(); k-- > 0;)
            stop(1.0 - m_blendPositions[k], m_blendColours[k]);
    }
    // Beyond the outer circle the edge colour goes on, so pixels there are not left transparent.
    cairo_pattern_set_extend(radial, CAIRO_EXTEND_PAD);
    if (cairo_pattern_status(radial) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(radial);
        return nullptr;
    }
    return radial;
}

}  // namespace Gdiplus
