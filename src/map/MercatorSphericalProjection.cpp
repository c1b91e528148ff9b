/*
 * Maps latitude and longitude to pixels and back with one radius and a pair of offsets. The
 * constructor sets a whole-globe radius; SetBounds refits it to a window and derives the offsets
 * by calling Project. Project and Unproject then apply the same values in opposite directions.
 * SetBounds expects a fresh object, since its Project calls add whatever offsets are already
 * stored.
 */
#include "map/MercatorSphericalProjection.h"

#include <algorithm>
#include <cmath>

CMercatorSphericalProjection::CMercatorSphericalProjection(int mapWidth, int mapHeight, int horizontalMargin,
                                                           int verticalMargin)
    : m_width(mapWidth - 2 * horizontalMargin),
      m_height(mapHeight - 2 * verticalMargin),
      m_horizontalMargin(horizontalMargin),
      m_verticalMargin(verticalMargin)
{
    // A map 1000 wide with margins of 50 has 900 usable pixels and a radius of 900 / (2 pi), about
    // 143.2.
    m_radius = m_width / (2 * projection::kPi);
}

void CMercatorSphericalProjection::SetBounds(int latMin, int latMax, int lonMin, int lonMax)
{
    m_latMin = latMin;
    m_latMax = latMax;
    m_lonMin = lonMin;
    m_lonMax = lonMax;
    // A window without width keeps the radius it had.
    if (lonMax != lonMin)
        m_radius = m_width / ((double(lonMax) - lonMin) * projection::kRadiansPerDegree);
    // Evaluated with the offsets still 0.
    m_horizontalOffset = m_horizontalMargin - Project(0, lonMin).X;
    const double top = Project(std::min(latMax, 89), 0).Y;
    const double bottom = Project(std::max(latMin, -89), 0).Y;
    // The window counts north as positive and Project counts south, so the mean is added, not
    // subtracted, to centre the window. For -90..90 the ends are cut to 89 and -89 and cancel out,
    // which leaves half the height when the vertical margin is 0.
    m_verticalOffset = m_height / 2.0 + (top + bottom) / 2 + m_verticalMargin;
}

Gdiplus::PointF CMercatorSphericalProjection::Project(double latitude, double longitude) const
{
    const double x = longitude * projection::kRadiansPerDegree * m_radius + m_horizontalMargin + m_horizontalOffset;
    const double y = std::log(std::tan(latitude * projection::kRadiansPerDegree * 0.5 + projection::kPi / 4)) * m_radius +
                     m_verticalMargin + m_verticalOffset;
    return Gdiplus::PointF(static_cast<float>(x), static_cast<float>(y));
}

void CMercatorSphericalProjection::Unproject(const Gdiplus::PointF& point, double& latitude,
                                             double& longitude) const
{
    // Without a usable radius the caller's latitude and longitude stay as they were.
    if (!(m_radius != 0) || !std::isfinite(m_radius))
        return;
    longitude = (point.X - m_horizontalMargin - m_horizontalOffset) / (projection::kPi * m_radius / 180);
    latitude =
        (2 * std::atan(std::exp((point.Y - m_verticalMargin - m_verticalOffset) / m_radius)) - projection::kPi / 2) *
        projection::kDegreesPerRadian;
}

void CMercatorSphericalProjection::AdjustCoordinates(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                                     std::vector<Gdiplus::PointF>&, std::vector<Gdiplus::BYTE>&,
                                                     int) const
{
    // Each end keeps its own side: 180 becomes 179.99999, never -179.99999.
    for (double& lambda : longitudes) {
        if (lambda <= -180)
            lambda = -179.99999;
        else if (lambda >= 180)
            lambda = 179.99999;
    }
    for (double& v : latitudes) {
        if (v <= -90)
            v = -kLatitudeLimit;
        else if (v >= 90)
            v = kLatitudeLimit;
    }
}

void CMercatorSphericalProjection::ClampCoordinates(double& latitude, double& longitude) const
{
    // Unlike AdjustCoordinates, this keeps a longitude of exactly 180 and also cuts latitudes
    // between the limit and 90.
    latitude = std::clamp(latitude, -kLatitudeLimit, kLatitudeLimit);
    longitude = std::clamp(longitude, -180.0, 180.0);
}
