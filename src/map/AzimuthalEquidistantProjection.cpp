/*
 * Maps the sphere onto a disc around one pole, using the angular distance from that pole as the
 * radius and the longitude as the angle. SetBounds comes first, on a newly made object: it calls
 * Project to measure the unscaled disc and derives the scale and offsets from that. Project and
 * Unproject then share these values, one applying them and the other taking them out.
 * AdjustCoordinates and HandleDatelineCrossing work on whole outlines, held as lists that run in
 * parallel.
 */
#include "map/AzimuthalEquidistantProjection.h"

#include <cmath>

namespace {

// The sine and cosine of 179.999 degrees.
constexpr double kSeamSine = 1.7453292519356215e-05;
constexpr double kSeamCosine = -0.9999999998476913;

}  // namespace

CAzimuthalEquidistantProjection::CAzimuthalEquidistantProjection(int mapWidth, int mapHeight,
                                                                 int horizontalMargin, int verticalMargin,
                                                                 bool north)
    : m_typeCode(north ? kNorthTypeCode : kSouthTypeCode),
      m_width(mapWidth - 2 * horizontalMargin),
      m_height(mapHeight - 2 * verticalMargin),
      m_horizontalMargin(horizontalMargin),
      m_verticalMargin(verticalMargin),
      m_north(north)
{
}

void CAzimuthalEquidistantProjection::SetBounds(int latMin, int latMax, int lonMin, int lonMax)
{
    m_latMin = latMin;
    m_latMax = latMax;
    m_lonMin = lonMin;
    m_lonMax = lonMax;
    // The rim, west and east of the pole, evaluated with the constructor's
    // scale 1 and the offsets still 0.
    const double rim = m_north ? 90 : -90;
    const double x0 = Project(rim, -90).X;
    const double x1 = Project(rim, 90).X;
    // The rim lies pi from the centre, so at scale 1 the disc is 2 * pi wide; a usable width of
    // 628 gives a scale of about 100.
    if (x1 != x0)
        m_scale = m_width / (x1 - x0);
    // This comes to pi * scale, half the usable width. Project adds the margin itself, so the
    // rim's left edge falls on the margin. The new scale must be set before this line.
    m_horizontalOffset = m_horizontalMargin - Project(rim, -90).X;
    m_verticalOffset =
        m_height / 2.0 + (double(Project(180, 90).Y) + double(Project(0, 90).Y)) / 2 + m_verticalMargin;
}

Gdiplus::PointF CAzimuthalEquidistantProjection::Project(double latitude, double longitude) const
{
    double sine, cosine;
    // Longitudes past the seam are held there, not wrapped: 190 is drawn like 180, not like -170.
    // The sign of the sine decides on which side of the seam the point falls.
    if (longitude >= 180) {
        sine = kSeamSine;
        cosine = kSeamCosine;
    } else if (longitude <= -180) {
        sine = -kSeamSine;
        cosine = kSeamCosine;
    } else {
        sine = std::sin(longitude * projection::kRadiansPerDegree);
        cosine = std::cos(longitude * projection::kRadiansPerDegree);
    }
    // The angular distance from the centre pole.
    const double rho = (m_north ? latitude : -latitude) * projection::kRadiansPerDegree + projection::kPi / 2;
    // rho is 0 at the centre pole, pi / 2 on the equator and pi on the rim. On a north map, turned
    // latitude 90 gives pi / 2 + pi / 2.
    const double x = m_horizontalMargin + m_horizontalOffset + sine * rho * m_scale;
    const double dy = rho * cosine * m_scale;
    const double y = m_verticalMargin + m_verticalOffset + (m_north ? dy : -dy);
    return Gdiplus::PointF(static_cast<float>(x), static_cast<float>(y));
}

void CAzimuthalEquidistantProjection::Unproject(const Gdiplus::PointF& point, double& latitude,
                                                double& longitude) const
{
    // A usable width of 0 gives a scale of 0, which cannot be divided by. The outputs then keep
    // their values, so a caller should set them beforehand.
    if (!(m_scale != 0) || !std::isfinite(m_scale))
        return;
    const double x = (point.X - m_horizontalMargin - m_horizontalOffset) / m_scale;
    const double y = (point.Y - m_verticalMargin - m_verticalOffset) / m_scale;
    double rho = std::hypot(x, y);
    if (!std::isfinite(rho))
        return;
    if (rho > projection::kPi) {
        // Rounding to float pixels can put a rim point just outside the circle; such a point is
        // pulled back onto it.
        if (rho > projection::kPi + 1e-6)
            return;
        rho = projection::kPi;
    }
    // x goes first because Project uses the sine for x and the cosine for y, so the angle is
    // measured from the vertical. On a north map a point straight to the right of the centre gives
    // 90.
    longitude = (m_north ? std::atan2(x, y) : std::atan2(x, -y)) * projection::kDegreesPerRadian;
    latitude = (m_north ? rho - projection::kPi / 2 : projection::kPi / 2 - rho) * projection::kDegreesPerRadian;
}

void CAzimuthalEquidistantProjection::AdjustCoordinates(std::vector<double>& latitudes,
                                                        std::vector<double>& longitudes,
                                                        std::vector<Gdiplus::PointF>& points,
                                                        std::vector<Gdiplus::BYTE>& types, int flag) const
{
    // Done whatever flag says. At the centre pole rho is 0, so every longitude there falls on the
    // same spot.
    RemovePolePoints(latitudes, longitudes, points, types, {CentrePole()});
    if (flag)
        return;
    // A segment between two points near the rim pole follows the outer
    // circle here: one point every 4 pixels.
    const double rim = -CentrePole();
    // Without the added points, two rim points far apart in longitude would be joined by a
    // straight line across the disc.
    DensifySegments(latitudes, longitudes, points, types, 0.25, [rim](double v0, double v1, double, double) {
        return IsNearDouble(v0, rim, 0.4) && IsNearDouble(v1, rim, 0.4);
    });
}

void CAzimuthalEquidistantProjection::HandleDatelineCrossing(std::vector<double>&, std::vector<double>& longitudes,
                                                             std::vector<Gdiplus::PointF>& points,
                                                             std::vector<Gdiplus::BYTE>& types, int flag) const
{
    if (flag)
        return;
    // The detour runs a tenth of a degree from the centre pole, where the radius is small but not
    // 0. The latitudes take no part and stay as they were.
    const double pole = m_north ? -89.9 : 89.9;
    InsertPoleDetours(longitudes, points, types, [pole](int, bool) { return std::pair{pole, 0.0}; });
}
