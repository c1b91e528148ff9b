#include "map/MapGrid.h"

#include "records/MapArchive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void CMapGrid::Serialize(CMapArchive& archive, int major, int minor)
{
    archive.BeginGridElement();
    archive.ExchangeBool(PropertyKey::Show, m_shown);
    CGridSettings::Serialize(archive, major, minor);
    archive.EndSection();
}

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kHalfSqrt3 = 0.8660254037844387;

// Two hex edge distances closer than this count as equal: a point between
// two edges stays where it is. Points arrive as floats, which seldom lie
// exactly between two edges.
constexpr double kEdgeTie = 1e-3;

struct Vec {
    double x = 0;
    double y = 0;
};

// Distance from p to the infinite line through a and b, with the foot of the
// perpendicular. A line of no length is the point a.
double ProjectOntoLine(Vec a, Vec b, Vec p, Vec& foot)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0) {
        foot = a;
        return std::hypot(p.x - a.x, p.y - a.y);
    }
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    foot = {a.x + t * dx, a.y + t * dy};
    return std::hypot(p.x - foot.x, p.y - foot.y);
}

// The number of k = 0, 1, ... with k * step < limit (step > 0).
int64_t CountBelow(double limit, double step)
{
    if (!(limit > 0))
        return 0;
    double n = std::ceil(limit / step);
    while (n > 0 && (n - 1) * step >= limit)
        n -= 1;
    while (n * step < limit)
        n += 1;
    return static_cast<int64_t>(n);
}

// One axis of a family of lines at k * step (k = 0, 1, ... while below
// limit), taken in increasing order: each line within tol of the current
// value moves the value onto it, so the last one in reach wins. Only the
// lines near the value are visited; once a snap has happened with
// tol >= step every further line is in reach of the one before, and the
// value runs on to the last line.
double SnapAxis(double value, double step, double tol, double limit)
{
    const int64_t count = CountBelow(limit, step);
    if (count == 0 || !(tol >= 0))
        return value;
    const double first = std::floor((value - tol) / step) - 1;
    for (int64_t k = first > 0 ? static_cast<int64_t>(first) : 0; k < count; ++k) {
        const double line = static_cast<double>(k) * step;
        if (std::abs(line - value) <= tol) {
            value = line;
            if (step <= tol)
                return static_cast<double>(count - 1) * step;
        } else if (line > value + tol) {
            break;
        }
    }
    return value;
}

// Dots at (i * hs, j * vs) while below width and height, scanned column by
// column: the first dot whose tolerance box (0.2 spacing each way) holds p
// takes it.
bool SnapToDot(Vec& p, double hs, double vs, double width, double height)
{
    const double tolX = 0.2 * hs;
    const double tolY = 0.2 * vs;
    const int64_t columns = CountBelow(width, hs);
    const int64_t rows = CountBelow(height, vs);
    const double firstColumn = std::max(0.0, std::floor((p.x - tolX) / hs));
    const double firstRow = std::max(0.0, std::floor((p.y - tolY) / vs));
    for (int64_t i = static_cast<int64_t>(firstColumn); i < columns; ++i) {
        const double x = static_cast<double>(i) * hs;
        if (x > p.x + tolX)
            break;
        if (std::abs(x - p.x) > tolX)
            continue;
        for (int64_t j = static_cast<int64_t>(firstRow); j < rows; ++j) {
            const double y = static_cast<double>(j) * vs;
            if (y > p.y + tolY)
                break;
            if (std::abs(y - p.y) <= tolY) {
                p = {x, y};
                return true;
            }
        }
    }
    return false;
}

// A family of parallel lines: line k runs through base + k * shift in the
// direction dir, for k in [first, end). The lines are taken in increasing k;
// the first within tol of p moves p to the foot of its perpendicular and
// ends the scan. Only the lines near p are visited.
struct LineFamily {
    Vec base;
    Vec shift;
    Vec dir;
};

void ScanFirstInReach(Vec& p, const LineFamily& family, int64_t first, int64_t end, double tol)
{
    if (first >= end || !(tol >= 0))
        return;
    // Offsets of p and of the lines along the family's unit normal.
    const double length = std::hypot(family.dir.x, family.dir.y);
    const double nx = -family.dir.y / length;
    const double ny = family.dir.x / length;
    const double step = family.shift.x * nx + family.shift.y * ny;
    const double offset = (p.x - family.base.x) * nx + (p.y - family.base.y) * ny;
    // Lines in reach have k between (offset -+ tol) / step; one line of
    // margin on either side covers the rounding of these estimates.
    double low = (offset - tol) / step;
    double high = (offset + tol) / step;
    if (low > high)
        std::swap(low, high);
    const double from = std::max(static_cast<double>(first), std::floor(low) - 1);
    const double to = std::min(static_cast<double>(end), std::ceil(high) + 2);
    for (double k = from; k < to; k += 1) {
        const Vec a{family.base.x + k * family.shift.x, family.base.y + k * family.shift.y};
        const Vec b{a.x + family.dir.x, a.y + family.dir.y};
        Vec foot;
        if (ProjectOntoLine(a, b, p, foot) <= tol) {
            p = foot;
            return;
        }
    }
}

// The three diagonal line families of the diamond and isometric grids over a
// width x height area, cells h high and slope x h wide: lines falling from
// the left edge (from index firstLeft), falling from the top edge, and rising
// lines through the left edge and on to the bottom edge's far end, scanned in
// that order.
void ScanDiagonalFamilies(Vec& p, double h, double slope, double width, double height, int64_t firstLeft,
                          double tol)
{
    const double w = slope * h;
    const LineFamily fallingLeft{{0, 0}, {0, h}, {w, h}};
    const LineFamily fallingTop{{0, 0}, {w, 0}, {w, h}};
    const LineFamily rising{{0, 0}, {0, h}, {w, -h}};
    const int64_t leftRows = CountBelow(height, h);
    ScanFirstInReach(p, fallingLeft, firstLeft, leftRows, tol);
    ScanFirstInReach(p, fallingTop, 0, CountBelow(width, w), tol);
    ScanFirstInReach(p, rising, 1, leftRows + 1, tol);
    ScanFirstInReach(p, rising, leftRows + 1, CountBelow(height + width / slope, h), tol);
}

// Rounds fractional axial hex coordinates through cube coordinates.
void RoundHex(double& q, double& r)
{
    const double cx = q;
    const double cy = -q - r;
    const double cz = r;
    double rx = std::round(cx);
    double ry = std::round(cy);
    double rz = std::round(cz);
    const double ex = std::abs(rx - cx);
    const double ey = std::abs(ry - cy);
    const double ez = std::abs(rz - cz);
    if (ex > ey && ex > ez)
        rx = -ry - rz;
    else if (ey > ez)
        ry = -rx - rz;
    else
        rz = -rx - ry;
    q = rx;
    r = rz;
}

// Centre of the pointy-top hex (radius r, rows) under p.
Vec PointyHexCentre(Vec p, double radius)
{
    const double y = p.y - radius;
    double q = ((p.x - kSqrt3 * radius / 2) * kSqrt3 / 3 - y / 3) / radius;
    double r = (2.0 / 3.0) * y / radius;
    RoundHex(q, r);
    return {kSqrt3 * radius * (q + r / 2) + kSqrt3 * radius / 2, 1.5 * radius * r + radius};
}

// Centre of the flat-top hex (radius c, columns) under p.
Vec FlatHexCentre(Vec p, double radius)
{
    const double x = p.x + radius / 2;
    double q = (2.0 / 3.0) * x / radius;
    double r = (-x / 3 + (kSqrt3 / 3) * p.y) / radius;
    RoundHex(q, r);
    return {1.5 * radius * q - radius / 2, kSqrt3 * radius * (r + q / 2)};
}

// Moves p onto the edge (of three) whose line lies strictly nearest, when
// that distance is below tol.
void SnapToNearestEdge(Vec& p, const Vec (&corners)[4], double tol)
{
    Vec feet[3];
    double distances[3];
    for (int i = 0; i < 3; ++i)
        distances[i] = ProjectOntoLine(corners[i], corners[i + 1], p, feet[i]);
    for (int i = 0; i < 3; ++i) {
        const double d = distances[i];
        const double other1 = distances[(i + 1) % 3];
        const double other2 = distances[(i + 2) % 3];
        if (d < other1 - kEdgeTie && d < other2 - kEdgeTie) {
            if (d < tol)
                p = feet[i];
            return;
        }
    }
}

// The grid area's origin in the map and whether p lies strictly inside it.
struct GridPlacement {
    int64_t x0 = 0;
    int64_t y0 = 0;
    bool inside = false;
};

GridPlacement PlaceGrid(const CGridSettings& grid, const Gdiplus::PointF& point, const wxSize& mapSize)
{
    GridPlacement place;
    const int64_t mapWidth = mapSize.GetWidth();
    const int64_t mapHeight = mapSize.GetHeight();
    place.x0 = (mapWidth - grid.Width) / 2;
    place.y0 = (mapHeight - grid.Height) / 2;
    const double x = point.X;
    const double y = point.Y;
    place.inside = static_cast<double>(place.x0) < x && x < static_cast<double>(mapWidth - place.x0) &&
                   static_cast<double>(place.y0) < y && y < static_cast<double>(mapHeight - place.y0);
    return place;
}

Gdiplus::PointF ToMap(const Vec& local, const GridPlacement& place)
{
    return Gdiplus::PointF(static_cast<Gdiplus::REAL>(local.x + static_cast<double>(place.x0)),
                           static_cast<Gdiplus::REAL>(local.y + static_cast<double>(place.y0)));
}

}  // namespace

Gdiplus::PointF CMapGrid::SnapToGrid(const Gdiplus::PointF& point, const wxSize& mapSize, bool bypass) const
{
    if (bypass)
        return point;
    const GridPlacement place = PlaceGrid(*this, point, mapSize);
    if (!place.inside)
        return point;
    Vec p{point.X - static_cast<double>(place.x0), point.Y - static_cast<double>(place.y0)};
    const double lineHalf = LineWidth / 2.0;
    const double unit = UnitHeight;

    switch (Type) {
    case GRID_RECTANGLE: {
        if (HorSpace <= 0 || VertSpace <= 0)
            return point;
        const double hs = HorSpace;
        const double vs = VertSpace;
        p.y = SnapAxis(p.y, hs, 0.2 * hs + lineHalf, Height);
        p.x = SnapAxis(p.x, vs, 0.2 * vs + lineHalf, Width);
        break;
    }
    case GRID_DOT:
        if (HorSpace <= 0 || VertSpace <= 0 || !SnapToDot(p, HorSpace, VertSpace, Width, Height))
            return point;
        break;
    case GRID_HEX: {
        const int32_t halfUnit = UnitHeight / 2;
        if (halfUnit <= 0)
            return point;
        const double tol = LineWidth / 2 + 0.2 * unit;
        if (HexOrientation == 1) {
            const double c = halfUnit / kHalfSqrt3;
            const Vec centre = FlatHexCentre(p, c);
            const double dy = p.y < centre.y ? -unit / 2 : unit / 2;
            const Vec corners[4] = {{centre.x - c, centre.y},
                                    {centre.x - c / 2, centre.y + dy},
                                    {centre.x + c / 2, centre.y + dy},
                                    {centre.x + c, centre.y}};
            SnapToNearestEdge(p, corners, tol);
        } else {
            const double r = halfUnit;
            const Vec centre = PointyHexCentre(p, r);
            const double dx = centre.x <= p.x ? kHalfSqrt3 * r : -kHalfSqrt3 * r;
            const Vec corners[4] = {{centre.x, centre.y - r},
                                    {centre.x + dx, centre.y - r / 2},
                                    {centre.x + dx, centre.y + r / 2},
                                    {centre.x, centre.y + r}};
            SnapToNearestEdge(p, corners, tol);
        }
        break;
    }
    case GRID_DIAMOND: {
        if (UnitHeight <= 0)
            return point;
        const double s = unit;
        const double tol = 0.2 * s + lineHalf;
        ScanDiagonalFamilies(p, s, 1.0, Width, Height, 0, tol);
        break;
    }
    case GRID_ISOMETRIC: {
        if (UnitHeight <= 0)
            return point;
        const double h = unit;
        const double w = kSqrt3 * h;
        const double tol = 0.2 * w + lineHalf;
        // The isometric scans run over the whole map size.
        const double width = mapSize.GetWidth();
        const double height = mapSize.GetHeight();
        ScanDiagonalFamilies(p, h, kSqrt3, width, height, 1, tol);
        if (IsoVert)
            p.x = SnapAxis(p.x, w / 2, 0.1 * w + lineHalf, width);
        break;
    }
    default:
        return point;
    }
    return ToMap(p, place);
}

Gdiplus::PointF CMapGrid::SnapToCellCenter(const Gdiplus::PointF& point, const wxSize& mapSize, bool bypass) const
{
    if (bypass)
        return point;
    const GridPlacement place = PlaceGrid(*this, point, mapSize);
    if (!place.inside)
        return point;
    Vec p{point.X - static_cast<double>(place.x0), point.Y - static_cast<double>(place.y0)};
    const double unit = UnitHeight;

    switch (Type) {
    case GRID_RECTANGLE: {
        if (HorSpace <= 0 || VertSpace <= 0)
            return point;
        p.x = p.x - std::fmod(p.x, static_cast<double>(VertSpace)) + VertSpace / 2;
        p.y = p.y - std::fmod(p.y, static_cast<double>(HorSpace)) + HorSpace / 2;
        break;
    }
    case GRID_DOT:
        if (HorSpace <= 0 || VertSpace <= 0 || !SnapToDot(p, HorSpace, VertSpace, Width, Height))
            return point;
        break;
    case GRID_HEX:
        if (HexOrientation == 1) {
            const int32_t halfUnit = UnitHeight / 2;
            if (halfUnit <= 0)
                return point;
            p = FlatHexCentre(p, halfUnit / kHalfSqrt3);
        } else {
            if (UnitHeight <= 0)
                return point;
            p = PointyHexCentre(p, unit * 0.5);
        }
        break;
    case GRID_DIAMOND: {
        if (UnitHeight <= 0)
            return point;
        // In whole pixels, halves truncated.
        const int64_t s = UnitHeight;
        const auto v = static_cast<int64_t>(std::trunc((p.x + p.y) / unit));
        const auto u = static_cast<int64_t>(std::ceil((p.y - p.x) / unit));
        p = {static_cast<double>((v - u) * s / 2 + s / 2), static_cast<double>((v + u) * s / 2)};
        break;
    }
    case GRID_ISOMETRIC: {
        if (UnitHeight <= 0)
            return point;
        const double h = unit;
        const double w = kSqrt3 * h;
        const double v = std::trunc(p.x / w + p.y / h);
        const double u = std::ceil(p.y / h - p.x / w);
        p = {(v - u) * w / 2 + w / 2, (v + u) * h / 2};
        break;
    }
    default:
        return point;
    }
    return ToMap(p, place);
}

std::vector<Gdiplus::PointF> CMapGrid::GetCellsAlongLine(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                                        const wxSize& mapSize) const
{
    // The line is sampled every half unit, finer than any cell of at least
    // one pixel; each sample's cell centre is taken once in a row.
    constexpr double kStep = 0.5;
    constexpr int kMaxSamples = 1 << 16;
    std::vector<Gdiplus::PointF> centres;
    const double dx = double(to.X) - from.X;
    const double dy = double(to.Y) - from.Y;
    const double length = std::hypot(dx, dy);
    if (!std::isfinite(length))
        return centres;
    const int samples = std::min(kMaxSamples, int(std::ceil(length / kStep)));
    for (int i = 0; i <= samples; ++i) {
        const double t = samples == 0 ? 0.0 : double(i) / samples;
        const Gdiplus::PointF p(Gdiplus::REAL(from.X + dx * t), Gdiplus::REAL(from.Y + dy * t));
        if (!PlaceGrid(*this, p, mapSize).inside)
            continue;
        const Gdiplus::PointF centre = SnapToCellCenter(p, mapSize, false);
        if (centres.empty() || !(centres.back().Equals(centre)))
            centres.push_back(centre);
    }
    return centres;
}
