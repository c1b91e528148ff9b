// The roof of a building: its lines (ridges, hips, inner tops), its faces
// with their turned textures and the shade of the faces away from the
// light, the dome of an elliptic building and the textured footprint when
// the roof is hidden. Everything works on the stored points of the drawn
// outline (device units), in the order the outline builders add them.
#include "items/building/BuildingItem.h"

#include "items/region/DrawnArea.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

using Points = std::vector<PointF>;

PointF Mid(const PointF& a, const PointF& b)
{
    return PointF((a.X + b.X) * 0.5f, (a.Y + b.Y) * 0.5f);
}

double Dist(const PointF& a, const PointF& b)
{
    return CUtilities::GetDistance(a, b);
}

// d is a length measured from a, where Along below takes a fraction of the edge: on an edge 12
// long, Towards with 3 and Along with 0.25 give the same point.
PointF Towards(const PointF& a, const PointF& b, double d)
{
    return CUtilities::GetPointTowards(a, b, d);
}

// a + t (b - a).
PointF Along(const PointF& a, const PointF& b, float t)
{
    return PointF(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t);
}

// One roof face: its corners and the outline edge it looks out of.
struct Face {
    Points points;
    // The order of from and to matters: FaceAngle turns by 180 degrees when they are swapped, and
    // with it the texture and the shade test. A face that looks into a courtyard therefore names
    // its edge backwards.
    PointF from;
    PointF to;
};

// The faces of a roof in painting order, and the flat top (of a Mansard)
// with the edge whose direction turns its texture.
struct RoofPlan {
    std::vector<Face> slopes;
    // Several figures here are filled as one path with alternating fill, so a ring inside another
    // is a hole.
    std::vector<Points> top;
    PointF topFrom;
    PointF topTo;
    bool faceByFace = false;   // polygons paint texture and shade per face
    bool aboutOwnFace = false;  // a gable rectangle turns each texture about its face
};

// The inner rectangle of a Mansard on the rectangle p0..p3, its corners s/4
// inside both sides (s the shorter side), in the order of p0..p3.
std::array<PointF, 4> MansardInner(const Points& p)
{
    // Example: corners (0,0), (12,0), (12,8), (0,8) give d01 = 12, d12 = 8 and q = 2. Then a =
    // (0,2), b = (12,2), c = (0,6), d = (12,6), and the inner corners are (2,2), (10,2), (10,6),
    // (2,6).
    const double d01 = Dist(p.at(0), p.at(1));
    const double d12 = Dist(p.at(1), p.at(2));
    std::array<PointF, 4> in{};
    if (d01 > d12) {
        const double q = d12 / 4;
        const PointF a = Towards(p.at(0), p.at(3), q);
        const PointF b = Towards(p.at(1), p.at(2), q);
        const PointF c = Towards(p.at(0), p.at(3), 3 * q);
        const PointF d = Towards(p.at(1), p.at(2), 3 * q);
        in[0] = Towards(a, b, q);
        in[1] = Towards(a, b, d01 - q);
        // c and d lie three quarters of the way towards p3 and p2, so they yield corners 3 and 2.
        // The order must match p0..p3, because callers join p[k] to in[k].
        in[3] = Towards(c, d, q);
        in[2] = Towards(c, d, d01 - q);
    } else {
        // The same construction with the shorter side along p0 p1; a square comes here too.
        const double q = d01 / 4;
        const PointF a = Towards(p.at(0), p.at(1), q);
        const PointF b = Towards(p.at(3), p.at(2), q);
        const PointF c = Towards(p.at(0), p.at(1), 3 * q);
        const PointF d = Towards(p.at(3), p.at(2), 3 * q);
        in[0] = Towards(a, b, q);
        in[3] = Towards(a, b, d12 - q);
        in[1] = Towards(c, d, q);
        in[2] = Towards(c, d, d12 - q);
    }
    return in;
}

// The top of a Mansard on the convex four-sided outline q0..q3: each side
// moved inwards by inset, each corner where two moved sides meet, in the
// order of q0..q3. A corner repeated (a side of no length: a miter as short
// as it is wide is a triangle) takes the inner corner of the one it
// repeats. None when fewer than three corners are left or two sides run
// parallel at a corner.
std::optional<std::array<PointF, 4>> InsetCorners(const Points& q, double inset)
{
    // The distinct corners, and which of them each of q0..q3 is.
    std::vector<PointF> corners;
    // Kept so that four results can be handed back even when only three distinct corners are
    // computed.
    std::array<size_t, 4> of{};
    for (int k = 0; k < 4; ++k) {
        if (corners.empty() || !(Dist(corners.back(), q[k]) < 1e-6))
            corners.push_back(q[k]);
        of[k] = corners.size() - 1;
    }
    // The loop compares neighbours only, so a last corner equal to the first is found here. With
    // q3 on q0 the list holds four entries, the last is dropped, and of[3] goes from 3 to 0.
    if (corners.size() > 1 && Dist(corners.front(), corners.back()) < 1e-6) {
        corners.pop_back();
        for (size_t& c : of)
            c = c == corners.size() ? 0 : c;
    }
    const size_t n = corners.size();
    if (n < 3)
        return std::nullopt;
    // The shoelace sum, twice the signed area. Only its sign is used, so the inset goes inwards
    // whichever way round the outline runs, for instance after a mirror.
    double area = 0;
    for (size_t k = 0; k < n; ++k)
        area += double(corners[k].X) * corners[(k + 1) % n].Y - double(corners[(k + 1) % n].X) * corners[k].Y;
    // The inward side of each edge: right of its direction on a figure
    // that turns clockwise on the screen (positive area with y down).
    const double side = area > 0 ? 1.0 : -1.0;
    // A moved edge as a point on it and its direction; the direction is not scaled to unit length.
    struct Line {
        double x, y, dx, dy;
    };
    std::vector<Line> moved(n);
    for (size_t k = 0; k < n; ++k) {
        const double dx = double(corners[(k + 1) % n].X) - corners[k].X;
        const double dy = double(corners[(k + 1) % n].Y) - corners[k].Y;
        const double length = std::hypot(dx, dy);
        // Neighbouring corners are distinct by now, so length is not zero. For a top edge running
        // right on a clockwise figure, dx > 0 and dy = 0 give the normal (0, 1), which is down and
        // into the building.
        const double nx = -dy / length * side, ny = dx / length * side;
        moved[k] = {corners[k].X + nx * inset, corners[k].Y + ny * inset, dx, dy};
    }
    std::vector<PointF> inner(n);
    for (size_t k = 0; k < n; ++k) {
        // Corner k is where the edge arriving at it meets the edge leaving it, hence the previous
        // edge, wrapped round for k = 0.
        const Line& a = moved[(k + n - 1) % n];
        const Line& b = moved[k];
        const double cross = a.dx * b.dy - a.dy * b.dx;
        // The product of the lengths makes this a test of the angle between the edges, independent
        // of the building's size or the zoom; it also keeps the division below away from zero.
        if (std::fabs(cross) < 1e-9 * std::hypot(a.dx, a.dy) * std::hypot(b.dx, b.dy))
            return std::nullopt;
        // The crossing solved along line a. With the 12 by 8 rectangle and inset 2, corner 0 has a
        // at (2,8) going (0,-8) and b at (0,2) going (12,0): cross = 96, t = 72 / 96 = 0.75, and
        // the point is (2,2).
        const double t = ((b.x - a.x) * b.dy - (b.y - a.y) * b.dx) / cross;
        inner[k] = PointF(static_cast<Gdiplus::REAL>(a.x + t * a.dx), static_cast<Gdiplus::REAL>(a.y + t * a.dy));
    }
    std::array<PointF, 4> in{};
    for (int k = 0; k < 4; ++k)
        in[k] = inner[of[k]];
    return in;
}

// The top of a Mansard on a miter, q0 q1 and q2 q3 its long sides: inset a
// quarter of the building's width (its square end) from every side, so
// that both ends slope as the long sides do.
std::optional<std::array<PointF, 4>> MiterMansardTop(const Points& q)
{
    // The slanted end is longer than the square one, so the smaller of the two is the true width.
    // Ends of 8 and 11.3 give an inset of 2.
    const double width = std::min(Dist(q[1], q[2]), Dist(q[3], q[0]));
    return InsetCorners(q, width / 4);
}

// The centre of a regular polygon of n sides on its stored vertices, and
// its circumradius for odd n.
PointF PolygonCentre(const Points& p, int n, double* radius)
{
    // An even polygon has a vertex opposite p0, so the centre is half way to p[h]. An odd one has
    // an edge there, p[h] to p[h + 1], and the centre lies on the line from p0 to the middle of
    // that edge. For n = 5 that edge is p2 p3.
    const int h = n / 2;
    if (n % 2 == 0) {
        if (radius)
            *radius = Dist(p.at(0), p.at(h)) / 2;
        return Towards(p.at(0), p.at(h), Dist(p.at(0), p.at(h)) / 2);
    }
    const double s = Dist(p.at(0), p.at(1));
    // Holds for equal sides only: a triangle of side 6 has r = 6 / (2 * 0.866), about 3.46. The
    // radius is written for even n as well, and radius may be null when the caller needs just the
    // centre.
    const double r = s / (2 * std::sin(std::numbers::pi / n));
    if (radius)
        *radius = r;
    const PointF m = Towards(p.at(h), p.at(h + 1), s / 2);
    return Towards(p.at(0), m, r);
}

// The least number of stored outline points the roof of a shape reads.
size_t LeastPoints(int shape)
{
    // PlanRoof and DrawFootprint index the points without checks and rely on this number. A
    // courtyard needs 9: four outer corners, the first one again at index 4, and the ring corners
    // at 5 to 8. The default of 4 lets a polygon be a triangle with its repeated first point.
    switch (shape) {
    case CBuildingItem::kIntersect:
        return 6;
    case CBuildingItem::kDoubleIntersect:
        return 7;
    case CBuildingItem::kCourtyard:
        return 9;
    default:
        return 4;
    }
}

// The outline's four corners counted from the given one (0 or 1).
Points FromCorner(const Points& p, int first)
{
    // With first = 1 the result is p1, p2, p3, p0. Callers use this to have the long sides at q0
    // q1 and q2 q3 whatever the rotate flag says.
    return {p.at(first % 4), p.at((first + 1) % 4), p.at((first + 2) % 4), p.at((first + 3) % 4)};
}

}  // namespace

// On an upright rectangle whose corners run clockwise from the top left, the top edge gives 180,
// the right edge -90, the bottom edge 0 and the left edge 90. The result runs from -90 up to just
// below 270, so a face that looks slightly upwards from straight right jumps from about -90 to
// about 270.
double CBuildingItem::FaceAngle(const PointF& a, const PointF& b)
{
    constexpr double pi = 3.141592653589793;
    return 90.0 - std::atan2(double(a.X) - b.X, double(a.Y) - b.Y) * 180.0 / pi;
}

// Expects angles as FaceAngle returns them. Because of the jump from -90 to 270 most cases test
// two intervals that together form one sector. With the light at the top left an upright rectangle
// has its bottom (0) and right (-90) faces shaded, and its top (180) and left (90) faces lit.
bool CBuildingItem::IsFaceShaded(double a) const
{
    const int roof = m_properties.GetRoof().GetType();
    // These roofs use a narrower sector: with the light at the top left it runs from 255 round to
    // 12, or 117 degrees, against 155 degrees from 245 round to 40 for the others.
    const bool narrow = (m_shapeType == kRectangle && roof == kGable) || m_shapeType == kIntersect ||
                        m_shapeType == kDoubleIntersect || m_shapeType == kMiterIntersect ||
                        m_shapeType == kDoubleMiter;
    switch (m_properties.GetRoof().GetShadeAngle()) {
    case 0:
        return narrow ? (a >= -90 && a <= 12) || a > 255 : (a >= -91 && a < 40) || a > 245;
    case 1:
        return narrow ? (a >= -12 && a <= 102) || a > 345 : (a >= -34 && a < 130) || a > 335;
    case 2:
        return narrow ? (a >= -180 && a <= -78) || a > 165 : (a >= -181 && a < -50) || a > 145;
    case 3:
        return narrow ? a >= 90 && a <= 192 : a >= 55 && a < 220;
    // Any other light value shades no face.
    default:
        return false;
    }
}

// Works out the lines from the same stored points and the same proportions as PlanRoof, so that
// the lines fall on the borders of the textured faces. A change of geometry in one must be made in
// the other.
std::vector<std::pair<PointF, PointF>> CBuildingItem::RoofLineSegments(const GraphicsPath* outline) const
{
    std::vector<std::pair<PointF, PointF>> lines;
    if (!outline)
        return lines;
    const Points p = outline->GetPoints();
    const size_t c = p.size();
    const int roof = m_properties.GetRoof().GetType();
    // These two shapes have a single ridge whatever the roof type, so the type is not checked for
    // them.
    const bool anyRoof = m_shapeType == kDoubleIntersect || m_shapeType == kDoubleMiter;
    if (m_shapeType == kEllipse || (!anyRoof && !IsRoofTypeValid(roof)))
        return lines;
    const auto line = [&](const PointF& a, const PointF& b) { lines.emplace_back(a, b); };
    const auto ring = [&](const std::array<PointF, 4>& r) {
        for (int k = 0; k < 4; ++k)
            line(r[k], r[(k + 1) % 4]);
    };

    switch (m_shapeType) {
    case kRectangle: {
        if (c < 4)
            break;
        const double a = Dist(p[0], p[1]);
        const double b = Dist(p[1], p[2]);
        // The ridge follows the longer side. A square counts as not wide, and PlanRoof decides the
        // same way.
        const bool wide = b < a;
        if (roof == kGable) {
            if (wide)
                line(Mid(p[3], p[0]), Mid(p[1], p[2]));
            else
                line(Mid(p[0], p[1]), Mid(p[2], p[3]));
        } else if (roof == kSimpleHip) {
            line(p[0], p[2]);
            line(p[1], p[3]);
        } else if (roof == kHip) {
            // Each ridge end lies half the shorter side in from its end wall, which gives all four
            // faces the same pitch. On 12 by 8 the middles are (0,4) and (12,4) and the ridge runs
            // from (4,4) to (8,4). On a square r1 and r2 coincide and the ridge has no length.
            const double s = wide ? b : a;
            const double l = wide ? a : b;
            const PointF m1 = wide ? Mid(p[3], p[0]) : Mid(p[0], p[1]);
            const PointF m2 = wide ? Mid(p[1], p[2]) : Mid(p[2], p[3]);
            const PointF r1 = Towards(m1, m2, s / 2);
            const PointF r2 = Towards(m1, m2, l - s / 2);
            line(r1, r2);
            if (wide) {
                line(p[0], r1);
                line(p[3], r1);
                line(p[1], r2);
                line(p[2], r2);
            } else {
                line(p[0], r1);
                line(p[1], r1);
                line(p[2], r2);
                line(p[3], r2);
            }
        } else {
            const std::array<PointF, 4> in = MansardInner(p);
            ring(in);
            for (int k = 0; k < 4; ++k)
                line(p[k], in[k]);
        }
        break;
    }
    case kPolygon: {
        if (c < 4)
            break;
        // The last stored point repeats the first one, so it is not a corner.
        const int n = static_cast<int>(c) - 1;
        const PointF centre = PolygonCentre(p, n, nullptr);
        // With even n a line through the centre serves two opposite corners, so a hexagon needs 3
        // lines; with odd n each corner gets its own, 5 for a pentagon.
        if (roof != kMansard) {
            if (n % 2 == 0)
                for (int i = 0; i < n / 2; ++i)
                    line(p[i], p[i + n / 2]);
            else
                for (int i = 0; i < n; ++i)
                    line(p[i], centre);
            break;
        }
        Points q;
        for (int i = 0; i < n; ++i) {
            // A quarter of the diameter is half the radius, so both forms put the inner corner
            // half way to the centre.
            q.push_back(n % 2 == 0 ? Towards(p[i], p[(i + n / 2) % n], Dist(p[0], p[n / 2]) / 4) : Mid(p[i], centre));
            line(p[i], q.back());
        }
        for (int i = 0; i < n; ++i)
            line(q[i], q[(i + 1) % n]);
        break;
    }
    case kIntersect: {
        if (c < 6)
            break;
        // The ridge starts at corner p0, opposite the end wall p2 p3, and runs to the middle of
        // that wall.
        const PointF end = Mid(p[2], p[3]);
        if (roof == kGable) {
            line(p[0], end);
        } else {
            // The hip stops the ridge half the wall's length before the wall: with a wall of 8 and
            // p0 at a distance of 20 from its middle, the ridge is 16 long.
            const PointF ridge = Towards(p[0], end, Dist(p[0], end) - Dist(p[2], p[3]) / 2);
            line(p[0], ridge);
            line(ridge, p[2]);
            line(ridge, p[3]);
        }
        break;
    }
    case kDoubleIntersect:
        if (c >= 7)
            line(p[0], p[3]);
        break;
    case kMiterIntersect: {
        if (c < 4)
            break;
        // q0 q1 and q2 q3 are the long sides, q1 q2 and q3 q0 the ends.
        const Points q = FromCorner(p, m_buildingRotate ? 1 : 0);
        // The slanted end is told by its greater length, not by its position, since either end can
        // carry the miter. Equal ends take the q1 q2 end as the miter, as PlanRoof does.
        const bool miterAtStart = Dist(q[3], q[0]) > Dist(q[1], q[2]);
        const PointF miterMid = miterAtStart ? Mid(q[3], q[0]) : Mid(q[1], q[2]);
        const PointF squareMid = miterAtStart ? Mid(q[1], q[2]) : Mid(q[3], q[0]);
        const PointF squareA = miterAtStart ? q[1] : q[3];
        const PointF squareB = miterAtStart ? q[2] : q[0];
        if (roof == kGable) {
            line(miterMid, squareMid);
        } else if (roof == kHip) {
            // Only the square end is hipped; at the miter the ridge runs out to the middle of the
            // end.
            const PointF ridge =
                Towards(miterMid, squareMid, Dist(miterMid, squareMid) - Dist(squareA, squareB) / 2);
            line(miterMid, ridge);
            line(ridge, squareA);
            line(ridge, squareB);
        } else if (const std::optional<std::array<PointF, 4>> top = MiterMansardTop(q)) {
            // Without a top no line is drawn, just as PlanRoof then gives no faces.
            ring(*top);
            for (int k = 0; k < 4; ++k)
                line(q[k], (*top)[k]);
        }
        break;
    }
    case kDoubleMiter:
        if (c < 4)
            break;
        // The flag decides which pair of opposite edges are the ends; the ridge joins their
        // middles.
        if (m_buildingRotate)
            line(Mid(p[0], p[1]), Mid(p[2], p[3]));
        else
            line(Mid(p[0], p[3]), Mid(p[1], p[2]));
        break;
    case kCourtyard: {
        if (c < 9)
            break;
        // p[k + 5] is the ring corner that belongs to outer corner p[k]; index 4 is skipped as the
        // repeated first corner. With an outer corner at (0,0) and its ring corner at (8,8), a is
        // (2,2), m is (4,4) and b is (6,6).
        std::array<PointF, 4> a{}, b{}, m{};
        for (int k = 0; k < 4; ++k) {
            const PointF& o = p[k];
            const PointF& i = p[k + 5];
            a[k] = Along(o, i, 0.25f);
            b[k] = Along(o, i, 0.75f);
            m[k] = Mid(o, i);
        }
        // A Mansard shows just the two edges of its flat top; the other types get the corner
        // lines, and a gable also the ridge round the middle of the wings.
        if (roof == kMansard) {
            ring(a);
            ring(b);
            break;
        }
        for (int k = 0; k < 4; ++k)
            line(p[k], p[k + 5]);
        if (roof == kGable)
            ring(m);
        break;
    }
    default:
        break;
    }
    return lines;
}

void CBuildingItem::DrawRoofLines(Gdiplus::Graphics* g, const GraphicsPath* outline, double zoom)
{
    if (!g)
        return;
    const CRoofProp roof = m_properties.GetRoof();
    // The line size is in map units and the outline in device units, hence the zoom.
    Gdiplus::Pen pen(Gdiplus::Color(roof.GetColor()), static_cast<Gdiplus::REAL>(roof.GetSize() * zoom));
    for (const auto& [a, b] : RoofLineSegments(outline))
        g->DrawLine(&pen, a, b);
}

namespace {

// The roof faces of the outline p for the shape and roof; false when the
// roof draws nothing.
bool PlanRoof(const Points& p, int shape, int roof, bool rotate, RoofPlan& plan)
{
    // Each face is stored with the edge its direction is taken from. The points are indexed
    // unchecked from here on, so the caller must first have compared their number with
    // LeastPoints.
    const auto face = [&](Points pts, const PointF& from, const PointF& to) {
        plan.slopes.push_back({std::move(pts), from, to});
    };
    switch (shape) {
    case CBuildingItem::kRectangle: {
        const double d01 = Dist(p[0], p[1]);
        const double d12 = Dist(p[1], p[2]);
        const bool wide = d01 > d12;
        if (roof == CBuildingItem::kGable) {
            plan.aboutOwnFace = true;
            if (wide) {
                const PointF m12 = Mid(p[1], p[2]), m03 = Mid(p[0], p[3]);
                // Both slopes start with their eaves edge and go on to the ridge. Naming the edges
                // in outline order makes the two directions opposite, so the light can shade one
                // slope and not the other.
                face({p[0], p[1], m12, m03}, p[0], p[1]);
                face({p[2], p[3], m03, m12}, p[2], p[3]);
            } else {
                const PointF m01 = Mid(p[0], p[1]), m32 = Mid(p[3], p[2]);
                face({p[1], p[2], m32, m01}, p[1], p[2]);
                face({p[3], p[0], m01, m32}, p[3], p[0]);
            }
        } else if (roof == CBuildingItem::kHip) {
            if (wide) {
                const PointF m03 = Mid(p[0], p[3]), m12 = Mid(p[1], p[2]);
                // The ridge ends of RoofLineSegments again; the long sides become four-cornered
                // faces and the ends triangles.
                const PointF r1 = Towards(m03, m12, d12 / 2), r2 = Towards(m03, m12, d01 - d12 / 2);
                face({p[0], p[1], r2, r1}, p[0], p[1]);
                face({p[1], p[2], r2}, p[1], p[2]);
                face({p[2], p[3], r1, r2}, p[2], p[3]);
                face({p[3], p[0], r1}, p[3], p[0]);
            } else {
                const PointF m01 = Mid(p[0], p[1]), m32 = Mid(p[3], p[2]);
                const PointF r1 = Towards(m01, m32, d01 / 2), r2 = Towards(m01, m32, d12 - d01 / 2);
                face({p[0], p[1], r1}, p[0], p[1]);
                face({p[1], p[2], r2, r1}, p[1], p[2]);
                face({p[2], p[3], r2}, p[2], p[3]);
                face({p[3], p[0], r1, r2}, p[3], p[0]);
            }
        } else if (roof == CBuildingItem::kSimpleHip) {
            const PointF centre = Towards(p[0], p[2], Dist(p[0], p[2]) / 2);
            for (int k = 0; k < 4; ++k)
                face({p[k], p[(k + 1) % 4], centre}, p[k], p[(k + 1) % 4]);
        } else if (roof == CBuildingItem::kMansard) {
            const std::array<PointF, 4> in = MansardInner(p);
            for (int k = 0; k < 4; ++k)
                face({p[k], p[(k + 1) % 4], in[(k + 1) % 4], in[k]}, p[k], p[(k + 1) % 4]);
            plan.top.push_back({in[0], in[1], in[2], in[3]});
            plan.topFrom = p[0];
            plan.topTo = p[1];
        } else {
            // False leaves the building without roof texture and shade; the caller does not fall
            // back to the footprint.
            return false;
        }
        return true;
    }
    case CBuildingItem::kPolygon: {
        if (roof < CBuildingItem::kGable || roof > CBuildingItem::kMansard)
            return false;
        plan.faceByFace = true;
        const int n = static_cast<int>(p.size()) - 1;
        double radius = 0;
        const PointF centre = PolygonCentre(p, n, &radius);
        if (roof != CBuildingItem::kMansard) {
            // Starting at 1 and wrapping with i % n closes the round: the last face lies between
            // p[n - 1] and p[0].
            for (int i = 1; i <= n; ++i)
                face({p[i - 1], p[i % n], centre}, p[i - 1], p[i % n]);
            return true;
        }
        Points in;
        // Used for even n only, where p[n / 2] is the opposite corner and d the diameter; odd n
        // works from the radius.
        const double d = Dist(p[0], p[n / 2]);
        for (int i = 0; i < n; ++i)
            in.push_back(n % 2 == 0 ? Towards(p[i], p[(i + n / 2) % n], d / 4) : Towards(p[i], centre, radius / 2));
        for (int i = 1; i <= n; ++i)
            face({p[i - 1], p[i % n], in[i % n], in[i - 1]}, p[i - 1], p[i % n]);
        plan.top.push_back(in);
        // The top takes its texture direction from the inner edge before the last corner, so n
        // must be at least 3, which four stored points ensure.
        plan.topFrom = in[n - 2];
        plan.topTo = in[n - 1];
        return true;
    }
    case CBuildingItem::kIntersect: {
        if (roof == CBuildingItem::kGable) {
            const PointF m23 = Mid(p[2], p[3]);
            face({p[0], p[1], p[2], m23}, p[1], p[2]);
            face({p[0], m23, p[3], p[4]}, p[3], p[4]);
        } else if (roof == CBuildingItem::kHip) {
            const double end = Dist(p[2], p[3]);
            // Measured from the wall towards p0, this reaches the same ridge end that
            // RoofLineSegments finds from the other side.
            const PointF r1 = Towards(p[2], p[3], end / 2);
            const PointF r2 = Towards(r1, p[0], end / 2);
            face({p[0], p[1], p[2], r2}, p[1], p[2]);
            face({p[2], r2, p[3]}, p[2], p[3]);
            face({p[0], r2, p[3], p[4]}, p[3], p[4]);
        } else {
            return false;
        }
        return true;
    }
    case CBuildingItem::kDoubleIntersect:
        // The ridge p0 p3 splits the outline into two halves of four corners, each looking out of
        // its middle edge.
        face({p[0], p[1], p[2], p[3]}, p[1], p[2]);
        face({p[0], p[3], p[4], p[5]}, p[4], p[5]);
        return true;
    case CBuildingItem::kMiterIntersect: {
        // q0 q1 and q2 q3 are the long sides, q1 q2 and q3 q0 the ends.
        const Points q = FromCorner(p, rotate ? 1 : 0);
        if (roof == CBuildingItem::kGable) {
            const PointF m12 = Mid(q[1], q[2]), m30 = Mid(q[3], q[0]);
            face({q[0], q[1], m12, m30}, q[0], q[1]);
            face({q[2], q[3], m30, m12}, q[2], q[3]);
        } else if (roof == CBuildingItem::kHip) {
            // Three faces in either branch: two long slopes and the triangle on the square end.
            // The miter end gets none, because the ridge reaches its edge.
            if (Dist(q[3], q[0]) > Dist(q[1], q[2])) {
                const PointF m03 = Mid(q[0], q[3]);
                const PointF r2 = Towards(Mid(q[1], q[2]), m03, Dist(q[1], q[2]) / 2);
                face({m03, q[0], q[1], r2}, q[0], q[1]);
                face({q[1], r2, q[2]}, q[1], q[2]);
                face({m03, r2, q[2], q[3]}, q[2], q[3]);
            } else {
                const PointF m12 = Mid(q[1], q[2]);
                const PointF r2 = Towards(Mid(q[3], q[0]), m12, Dist(q[3], q[0]) / 2);
                face({m12, q[2], q[3], r2}, q[2], q[3]);
                face({q[3], r2, q[0]}, q[3], q[0]);
                face({m12, r2, q[0], q[1]}, q[0], q[1]);
            }
        } else if (roof == CBuildingItem::kMansard) {
            // Slopes on all four sides, as on a rectangle, round the top.
            const std::optional<std::array<PointF, 4>> top = MiterMansardTop(q);
            if (!top)
                return false;
            const std::array<PointF, 4>& in = *top;
            for (int k = 0; k < 4; ++k)
                face({q[k], q[(k + 1) % 4], in[(k + 1) % 4], in[k]}, q[k], q[(k + 1) % 4]);
            plan.top.push_back({in[0], in[1], in[2], in[3]});
            plan.topFrom = q[0];
            plan.topTo = q[1];
        } else {
            return false;
        }
        return true;
    }
    case CBuildingItem::kDoubleMiter: {
        const Points q = FromCorner(p, rotate ? 1 : 0);
        const PointF m12 = Mid(q[1], q[2]), m03 = Mid(q[0], q[3]);
        face({q[0], q[1], m12, m03}, q[0], q[1]);
        face({q[2], q[3], m03, m12}, q[2], q[3]);
        return true;
    }
    case CBuildingItem::kCourtyard: {
        // One distance, taken at the first corner, serves all four, as the ring moves every corner
        // inwards by the same wing depth.
        const double t = Dist(p[0], p[5]);
        const auto inner = [&](int k) { return p[k + 5]; };
        // Here each wing is a single slope from the outer edge to the courtyard.
        if (roof == CBuildingItem::kSimpleHip) {
            for (int k = 0; k < 4; ++k)
                face({p[k], p[(k + 1) % 4], inner((k + 1) % 4), inner(k)}, p[k], p[(k + 1) % 4]);
        } else if (roof == CBuildingItem::kGable) {
            std::array<PointF, 4> r{};
            for (int k = 0; k < 4; ++k)
                r[k] = Towards(p[k], inner(k), t / 2);
            for (int k = 0; k < 4; ++k)
                face({p[k], p[(k + 1) % 4], r[(k + 1) % 4], r[k]}, p[k], p[(k + 1) % 4]);
            // The inner slopes look into the courtyard, so their edges run against the outline. On
            // an upright building the outer face of the top wing has the direction 180 and this
            // one 0, and at most one of them is shaded for a given light.
            face({r[0], r[1], inner(1), inner(0)}, r[1], r[0]);
            face({r[1], r[2], inner(2), inner(1)}, r[2], r[1]);
            face({inner(3), inner(2), r[2], r[3]}, r[3], r[2]);
            face({r[0], r[3], inner(3), inner(0)}, r[0], r[3]);
        } else if (roof == CBuildingItem::kMansard) {
            std::array<PointF, 4> a{}, b{};
            for (int k = 0; k < 4; ++k) {
                // The flat top covers the middle half of the wing's depth, from a quarter to three
                // quarters; the slopes take the quarter on either side.
                a[k] = Towards(p[k], inner(k), t / 4);
                b[k] = Towards(p[k], inner(k), 3 * t / 4);
            }
            for (int k = 0; k < 4; ++k)
                face({p[k], p[(k + 1) % 4], a[(k + 1) % 4], a[k]}, p[k], p[(k + 1) % 4]);
            for (int k = 0; k < 4; ++k)
                face({b[k], b[(k + 1) % 4], inner((k + 1) % 4), inner(k)}, b[(k + 1) % 4], b[k]);
            // Both rings go into the top, where FacePath's alternating fill leaves the area inside
            // b unpainted. With the first ring alone the inner texture would cover the inner
            // slopes and the court.
            plan.top.push_back({a[0], a[1], a[2], a[3]});
            plan.top.push_back({b[0], b[1], b[2], b[3]});
            plan.topFrom = p[0];
            plan.topTo = p[1];
        } else {
            return false;
        }
        return true;
    }
    default:
        return false;
    }
}

// The points as one figure (each segment added in order, closed).
std::unique_ptr<GraphicsPath> FacePath(const std::vector<Points>& figures)
{
    // Alternating fill is what turns nested figures into rings. StartFigure keeps AddLine from
    // joining one figure to the next.
    auto path = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    for (const Points& points : figures) {
        path->StartFigure();
        for (size_t i = 1; i < points.size(); ++i)
            path->AddLine(points[i - 1], points[i]);
        path->CloseFigure();
    }
    return path;
}

}  // namespace

void CBuildingItem::FillPathTextured(Gdiplus::Graphics* g, GraphicsPath* path, const CTextureProp& texture,
                                     double addedAngle, const RectF& area, double zoom, bool aboutFace)
{
    CTextureProp turned = drawn_area::UsableTexture(texture);
    // The angle set in the record is kept and the face's direction added to it, so the user's own
    // turn applies relative to each face.
    turned.SetAngle(texture.GetAngle() + addedAngle);
    PointF origin(area.X, area.Y);
    // The texture normally starts at the item's corner, so neighbouring faces share one origin;
    // about its own face it starts at the corner of that face's bounds. The size passed on is the
    // whole item's in both cases.
    if (aboutFace) {
        RectF own(0, 0, 0, 0);
        path->GetBounds(&own);
        origin = PointF(own.X, own.Y);
    }
    FillWithTexture(true, m_textureLibrary, origin, turned, g, zoom, Gdiplus::SizeF(area.Width, area.Height), path,
                    aboutFace);
}

void CBuildingItem::FillFace(Gdiplus::Graphics* g, const Points& face, const CTextureProp& texture, double faceAngle,
                             const RectF& area, double zoom, bool aboutFace)
{
    const std::unique_ptr<GraphicsPath> path = FacePath({face});
    FillPathTextured(g, path.get(), texture, faceAngle, area, zoom, aboutFace);
}

void CBuildingItem::DrawRoofAndTexture(Gdiplus::Graphics* g, const GraphicsPath* outline, const RectF& bounds,
                                       double zoom)
{
    if (!g || !outline)
        return;
    const Points p = outline->GetPoints();
    // Guards the unchecked indexing below. Shapes without a roof plan and outlines with too few
    // points paint nothing.
    if (m_shapeType == 4 || m_shapeType < kRectangle || m_shapeType > kCourtyard || p.size() < LeastPoints(m_shapeType))
        return;
    // The outline is already in device units but the bounds are in map units, so they are scaled
    // to match.
    const RectF area(static_cast<Gdiplus::REAL>(bounds.X * zoom), static_cast<Gdiplus::REAL>(bounds.Y * zoom),
                     static_cast<Gdiplus::REAL>(bounds.Width * zoom), static_cast<Gdiplus::REAL>(bounds.Height * zoom));
    const CRoofProp roof = m_properties.GetRoof();
    const CTextureProp outer = m_properties.GetOuterTexture();
    const CTextureProp inner = m_properties.GetInnerTexture();

    if (m_shapeType == kEllipse) {
        // An ellipse has no flat faces, so its texture is laid as a footprint even with the roof
        // shown, and the dome of shade goes over it.
        if (outer.GetShow())
            DrawEllipseFootprint(g, outline, bounds, area, zoom);
        if (roof.GetShow() && roof.GetAddShowShade())
            DrawDome(g, outline, roof.GetShadeAngle());
        return;
    }
    if (!roof.GetShow()) {
        if (outer.GetShow())
            DrawFootprint(g, outline, p, area, zoom);
        return;
    }

    RoofPlan plan;
    if (!PlanRoof(p, m_shapeType, roof.GetType(), m_buildingRotate, plan))
        return;
    Gdiplus::SolidBrush shade{Gdiplus::Color(kShadeColor)};
    const auto shadeFace = [&](const Face& f) {
        // The texture and the shade have separate switches, so a roof can be shaded without being
        // textured.
        if (roof.GetAddShowShade() && IsFaceShaded(FaceAngle(f.from, f.to))) {
            const std::unique_ptr<GraphicsPath> path = FacePath({f.points});
            g->FillPath(&shade, path.get());
        }
    };
    const auto topTexture = [&]() {
        if (!plan.top.empty() && inner.GetShow()) {
            // All top figures go into a single path; filled one by one, a courtyard's inner ring
            // would be painted over instead of left open. The top is never shaded, since it has no
            // slope.
            const std::unique_ptr<GraphicsPath> path = FacePath(plan.top);
            FillPathTextured(g, path.get(), inner, FaceAngle(plan.topFrom, plan.topTo), area, zoom, false);
        }
    };
    if (plan.faceByFace) {
        for (const Face& f : plan.slopes) {
            // The shade is translucent and must follow the texture of its face, which would
            // otherwise cover it. Polygons do this face by face; the other shapes, further down,
            // lay all textures and the top first and then the shades.
            if (outer.GetShow())
                FillFace(g, f.points, outer, FaceAngle(f.from, f.to), area, zoom, false);
            shadeFace(f);
        }
        topTexture();
        return;
    }
    if (outer.GetShow())
        for (const Face& f : plan.slopes)
            FillFace(g, f.points, outer, FaceAngle(f.from, f.to), area, zoom, plan.aboutOwnFace);
    topTexture();
    for (const Face& f : plan.slopes)
        shadeFace(f);
}

void CBuildingItem::DrawDome(Gdiplus::Graphics* g, const GraphicsPath* outline, int light)
{
    // The shade deepens from nothing at the lit spot, a quarter of the
    // width and height towards the light, to the shade colour at the rim:
    // the outline shrunk towards the spot in bands, each band a little
    // lighter than the one around it.
    RectF box(0, 0, 0, 0);
    outline->GetBounds(&box);
    // The centre comes from the plain path, while the extent that places the lit spot includes the
    // outline's stroke and margin.
    const RectF measured = GetBoundsOfPath(outline, false);
    const double w = measured.Width;
    const double h = measured.Height;
    const double cx = box.X + box.Width / 2.0;
    const double cy = box.Y + box.Height / 2.0;
    // The light corners are 0 top left, 1 top right, 2 bottom left and 3 bottom right; y grows
    // downwards.
    const double sx = light == 0 || light == 2 ? -1 : 1;
    const double sy = light == 0 || light == 1 ? -1 : 1;
    const PointF spot(static_cast<Gdiplus::REAL>(cx + sx * w / 4), static_cast<Gdiplus::REAL>(cy + sy * h / 4));
    constexpr int kBands = 32;
    const int alpha = static_cast<int>(kShadeColor >> 24);
    // The first band lies between scales 1 and 31/32 and gets alpha 100 * 0.984, rounded to 98;
    // the last lies between 1/32 and 0 and gets 2. The bands adjoin without overlapping, so their
    // alphas do not add up.
    for (int k = 0; k < kBands; ++k) {
        const double outerScale = 1.0 - double(k) / kBands;
        const double innerScale = 1.0 - double(k + 1) / kBands;
        GraphicsPath band(Gdiplus::FillModeAlternate);
        for (const double s : {outerScale, innerScale}) {
            // The innermost band has no inner edge; with one figure in the path it is filled
            // whole.
            if (s <= 0)
                continue;
            GraphicsPath figure(Gdiplus::FillModeAlternate);
            figure.AddPath(outline, false);
            Gdiplus::Matrix m;
            // The matrix calls prepend, so they act on a point from the last to the first: the
            // spot moves to the origin, the figure shrinks, and the spot moves back. The spot
            // therefore stays fixed for every band.
            m.Translate(spot.X, spot.Y);
            m.Scale(static_cast<Gdiplus::REAL>(s), static_cast<Gdiplus::REAL>(s));
            m.Translate(-spot.X, -spot.Y);
            figure.Transform(&m);
            band.AddPath(&figure, false);
        }
        const int a = static_cast<int>(std::lround(alpha * (outerScale + innerScale) / 2));
        Gdiplus::SolidBrush brush{Gdiplus::Color(static_cast<Gdiplus::ARGB>(a) << 24)};
        g->FillPath(&brush, &band);
    }
}

void CBuildingItem::DrawEllipseFootprint(Gdiplus::Graphics* g, const GraphicsPath* outline, const RectF& bounds,
                                         const RectF& area, double zoom)
{
    const CTextureProp outer = m_properties.GetOuterTexture();
    // A copy, because flattening and offsetting change the path while the outline is still needed
    // for the dome and belongs to the caller.
    std::unique_ptr<GraphicsPath> path(outline->Clone());
    if (!outer.GetTextureWrap()) {
        // An ellipse has no edge to take a direction from, so the texture turns with the item's
        // own angle.
        FillPathTextured(g, path.get(), outer, m_angle, area, zoom, false);
        return;
    }
    // The texture wrapped round the ellipse as a band.
    path->Flatten(nullptr, 0.25f);
    RectF flat(0, 0, 0, 0);
    path->GetBounds(&flat);
    const PointF offset(flat.X, flat.Y);
    const Gdiplus::SizeF size(flat.Width * 1.05f, flat.Height * 1.05f);
    const double scale = outer.GetScale() / 100.0 * zoom;
    const CSolidFillStyle noBackground{false, 0, 0};
    // The comparison is in map units with a tolerance of one unit, so a slightly uneven ellipse
    // still counts as a circle.
    if (CUtilities::IsNearDouble(bounds.Width, bounds.Height, 1.0)) {
        // A circle: one band half way between the rim and the centre. The
        // drawing library's flattening leaves the circle open (its last
        // point is its first): closed again, it is offset inwards as a
        // ring, which an open line never is.
        const double r = std::min(bounds.Width, bounds.Height) * zoom / 2;
        path->CloseFigure();
        CUtilities::OffsetPath(path.get(), -static_cast<int>(r), 1, 2, 1.0, 0.25);
        path->Reverse();
        CUtilities::DrawTexturedFill(g, m_textureLibrary, path.get(), nullptr, outer, r, scale, offset, size,
                                     noBackground, m_viewContext.PreviewQuality, false, 0, false, false);
        return;
    }
    // Two halves across the shorter extent, each band clipped to its half.
    const Points points = path->GetPoints();
    if (points.size() < 4)
        return;
    const size_t n = points.size();
    std::vector<std::pair<PointF, int>> entries;
    // Four points a quarter of the list apart: with 40 flattened points these are numbers 0, 10,
    // 20 and 30.
    for (size_t k = 0; k < 4; ++k)
        entries.emplace_back(points[k * n / 4], 0);
    PointF a, b;
    const double d = CUtilities::PickCloserPointPair(entries, a, b);
    GraphicsPath first(Gdiplus::FillModeAlternate);
    GraphicsPath second(Gdiplus::FillModeAlternate);
    CUtilities::AppendPathSection(path.get(), &first, &second, a, b, 0.5, true, nullptr);
    // Each half replaces the clip region. Without the restore at the end, whatever is drawn next
    // would be cut to the second half.
    const Gdiplus::GraphicsState state = g->Save();
    for (GraphicsPath* section : {&first, &second}) {
        // The clip needs a closed figure, but the band is drawn along the open section, so the
        // closing is done on a copy.
        std::unique_ptr<GraphicsPath> half(section->Clone());
        half->CloseFigure();
        half->Reverse();
        g->SetClip(half.get(), Gdiplus::CombineModeReplace);
        // The band is 5 wider than the distance between the two chosen points, up to a limit of
        // 355: a distance of 100 gives 105, one of 400 gives 355.
        CUtilities::DrawTexturedFill(g, m_textureLibrary, section, nullptr, outer, std::min(355.0, 5 + d), scale,
                                     offset, size, noBackground, m_viewContext.PreviewQuality, false, 0, false, false);
    }
    g->Restore(state);
}

void CBuildingItem::DrawFootprint(Gdiplus::Graphics* g, const GraphicsPath* outline, const Points& p,
                                  const RectF& area, double zoom)
{
    const CTextureProp outer = m_properties.GetOuterTexture();
    const auto fillWhole = [&](double added) {
        std::unique_ptr<GraphicsPath> path(outline->Clone());
        FillPathTextured(g, path.get(), outer, added, area, zoom, false);
    };
    // Rebuilds the fill from the first stored points only, so anything the outline holds after
    // them is left out.
    const auto fillFigure = [&](size_t count, double added) {
        Points figure;
        for (size_t i = 0; i < count; ++i)
            figure.push_back(p.at(i));
        const std::unique_ptr<GraphicsPath> path = FacePath({figure});
        FillPathTextured(g, path.get(), outer, added, area, zoom, false);
    };
    switch (m_shapeType) {
    case kRectangle:
        // The longer side steers the texture. Upright, a wide building gives 180 - 180 = 0 and a
        // tall one -90 + 90 = 0, so neither turns the texture; a turned building adds just its own
        // turn. Squared lengths are enough for the comparison.
        if (CUtilities::GetDistanceSquared(p[0], p[1]) > CUtilities::GetDistanceSquared(p[1], p[2]))
            fillWhole(FaceAngle(p[0], p[1]) - 180);
        else
            fillWhole(FaceAngle(p[1], p[2]) + 90);
        break;
    case kPolygon: {
        const int n = static_cast<int>(p.size()) - 1;
        // An odd polygon uses the edge opposite corner p0, for n = 5 the edge p2 p3.
        fillWhole(n % 2 == 0 ? FaceAngle(p[1], p[2]) : FaceAngle(p[n / 2], p[n / 2 + 1]));
        break;
    }
    case kIntersect:
        fillFigure(6, FaceAngle(p[1], p[2]));
        break;
    case kDoubleIntersect:
        fillFigure(7, FaceAngle(p[1], p[2]) - 180);
        break;
    case kMiterIntersect:
        // With the rotate flag the long sides start at corner 1, so the direction comes from p1 p2
        // instead of p0 p1.
        fillWhole(m_buildingRotate ? FaceAngle(p[1], p[2]) : FaceAngle(p[0], p[1]) - 180);
        break;
    case kDoubleMiter:
        fillWhole(m_buildingRotate ? FaceAngle(p[1], p[2]) : FaceAngle(p[0], p[1]) + 180);
        break;
    case kCourtyard:
        for (int k = 0; k < 4; ++k) {
            // One wing as a four-sided face. For k = 3 the corners are p3, p0, p5 and p8, the wrap
            // being applied before the 5 is added. Each wing turns the texture its own way, and
            // the court stays unfilled.
            const Points face = {p[k], p[(k + 1) % 4], p[(k + 1) % 4 + 5], p[k + 5]};
            FillFace(g, face, outer, FaceAngle(p[k], p[(k + 1) % 4]), area, zoom, false);
        }
        break;
    default:
        break;
    }
}
