/*
 * Wraps the library's transverse Mercator in a scale and two offsets that place its output on the
 * map. The constructor builds the sphere, SetBounds measures the window through Project to find
 * the scale, and Project and Unproject apply or undo scale and offsets around the library call.
 * SetBounds expects a new object whose scale is still 1. The two list methods prepare outlines:
 * one removes or adds points, the other leads dateline crossings around a pole.
 */
#include "map/MercatorTransverseProjection.h"

#include <GeographicLib/TransverseMercator.hpp>

#include <cmath>

CMercatorTransverseProjection::CMercatorTransverseProjection(int mapWidth, int mapHeight, int horizontalMargin,
                                                             int verticalMargin)
    : m_width(mapWidth - 2 * horizontalMargin),
      m_height(mapHeight - 2 * verticalMargin),
      m_horizontalMargin(horizontalMargin),
      m_verticalMargin(verticalMargin)
{
    // The library refuses a sphere without a positive finite radius.
    const double radius = m_width * 0.5;
    // With margins that use up the whole width, m_sphere stays null; Project then answers with one
    // fixed point and Unproject changes nothing.
    if (radius > 0 && std::isfinite(radius))
        m_sphere = std::make_unique<GeographicLib::TransverseMercator>(radius, 0.0, 1.0);
}

// Defined here, where the library's class is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
CMercatorTransverseProjection::~CMercatorTransverseProjection() = default;

void CMercatorTransverseProjection::SetBounds(int latMin, int latMax, int lonMin, int lonMax)
{
    // On the equator the projection runs off to infinity at longitude 90, and the latitude bounds
    // are used as longitudes below, so a bound of exactly 90 would give no finite width.
    m_latMin = latMin == -90 ? -89 : latMin;
    m_latMax = latMax == 90 ? 89 : latMax;
    m_lonMin = lonMin;
    m_lonMax = lonMax;
    // Evaluated with the constructor's scale 1 and the offsets still 0.
    const double x0 = Project(0, m_latMin).X;
    // The difference cancels the offsets but not the scale already in force. For -89..89 each end
    // lies about 4.74 radii from the centre, and the usable width is two radii, so the scale
    // becomes about 1 / 4.74 = 0.211. An empty window keeps the old scale.
    const double x1 = Project(0, m_latMax).X;
    if (x1 != x0 && std::isfinite(x1 - x0))
        m_scale = m_width / (x1 - x0);
    m_horizontalOffset = m_width * 0.5;
    m_verticalOffset = m_height * 0.5;
}

Gdiplus::PointF CMercatorTransverseProjection::Project(double latitude, double longitude) const
{
    if (!m_sphere)
        return Gdiplus::PointF(static_cast<float>(m_horizontalOffset + m_horizontalMargin),
                               static_cast<float>(m_verticalOffset + m_verticalMargin));
    double easting = 0, northing = 0;
    // The first argument is the central meridian, 0, as in Unproject's Reverse call; the two must
    // agree for a round trip.
    m_sphere->Forward(0.0, latitude, longitude, easting, northing);
    return Gdiplus::PointF(static_cast<float>(easting * m_scale + m_horizontalOffset + m_horizontalMargin),
                           static_cast<float>(northing * m_scale + m_verticalOffset + m_verticalMargin));
}

void CMercatorTransverseProjection::Unproject(const Gdiplus::PointF& point, double& latitude,
                                              double& longitude) const
{
    if (!m_sphere || !(m_scale != 0) || !std::isfinite(m_scale))
        return;
    double v = 0, lambda = 0;
    // The result goes into locals first, so a point the library can't invert never leaves the
    // caller with one new and one old coordinate.
    m_sphere->Reverse(0.0, (point.X - m_horizontalOffset - m_horizontalMargin) / m_scale,
                      (point.Y - m_verticalOffset - m_verticalMargin) / m_scale, v, lambda);
    if (!std::isfinite(v) || !std::isfinite(lambda))
        return;
    latitude = v;
    longitude = lambda;
}

void CMercatorTransverseProjection::AdjustCoordinates(std::vector<double>& latitudes,
                                                      std::vector<double>& longitudes,
                                                      std::vector<Gdiplus::PointF>& points,
                                                      std::vector<Gdiplus::BYTE>& types, int flag) const
{
    // This step runs whatever the flag says; only the densifying below depends on it.
    RemovePolePoints(latitudes, longitudes, points, types, {-90.0, 90.0});
    if (flag)
        return;
    // A segment on the far side of the globe that crosses the equator turns
    // into a long curve here: one point every 2 pixels.
    DensifySegments(latitudes, longitudes, points, types, 0.5,
                    [](double v0, double v1, double, double lambda1) {
                        // From latitude 10 to -5 with lambda1 = 120 the segment is densified, with
                        // lambda1 = 60 it isn't. An end exactly on the equator doesn't count as a
                        // crossing.
                        return ((v1 < 0 && 0 < v0) || (v1 > 0 && 0 > v0)) && lambda1 > 90;
                    });
}

void CMercatorTransverseProjection::HandleDatelineCrossing(std::vector<double>& latitudes,
                                                           std::vector<double>& longitudes,
                                                           std::vector<Gdiplus::PointF>& points,
                                                           std::vector<Gdiplus::BYTE>& types, int flag) const
{
    // The callback below indexes latitudes by positions in the longitude list, so a shorter
    // latitude list would be read past its end.
    if (flag || latitudes.size() < longitudes.size())
        return;
    // The pole of the hemisphere the eastern end lies in.
    InsertPoleDetours(longitudes, points, types, [&latitudes](int i, bool westToEast) {
        // Point i is the eastern end when the step runs west to east, otherwise its predecessor
        // is. An end on the equator takes the positive, southern pair.
        const double east = latitudes[westToEast ? i : i - 1];
        return east < 0 ? std::pair{-89.9, 0.0} : std::pair{89.9, 0.1};
    });
}
