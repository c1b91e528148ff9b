/*
 * Maps degrees to pixels linearly with one scale for both axes; SetBounds derives scale and
 * offsets from the window, and Project and Unproject then apply them forwards and backwards.
 */
#include "map/EquirectangularProjection.h"

#include <cmath>

CEquirectangularProjection::CEquirectangularProjection(int mapWidth, int mapHeight, int horizontalMargin,
                                                       int verticalMargin)
    : m_width(mapWidth - 2 * horizontalMargin),
      m_height(mapHeight - 2 * verticalMargin),
      m_horizontalMargin(horizontalMargin),
      m_verticalMargin(verticalMargin)
{
    // A starting scale, which stays in force when SetBounds gets a window without width.
    m_scale = m_width / 2.0;
}

void CEquirectangularProjection::SetBounds(int latMin, int latMax, int lonMin, int lonMax)
{
    m_latMin = latMin;
    m_latMax = latMax;
    m_lonMin = lonMin;
    m_lonMax = lonMax;
    // A window without width keeps the scale it had.
    if (lonMax != lonMin)
        m_scale = m_width / ((double(lonMax) - lonMin) * projection::kRadiansPerDegree);
    // Evaluated with the offsets still 0.
    m_horizontalOffset = m_horizontalMargin - Project(0, lonMin).X;
    // Geographic latitudes go into Project, which takes turned ones, so their mean becomes a shift
    // downwards: at one pixel per degree, 0..60 with no vertical margin adds 30, and -30 lands at
    // half the height.
    m_verticalOffset =
        m_height / 2.0 + (double(Project(latMax, 0).Y) + double(Project(latMin, 0).Y)) / 2 + m_verticalMargin;
}

Gdiplus::PointF CEquirectangularProjection::Project(double latitude, double longitude) const
{
    const double x = longitude * projection::kRadiansPerDegree * m_scale + m_horizontalMargin + m_horizontalOffset;
    const double y = latitude * projection::kRadiansPerDegree * m_scale + m_verticalMargin + m_verticalOffset;
    return Gdiplus::PointF(static_cast<float>(x), static_cast<float>(y));
}

void CEquirectangularProjection::Unproject(const Gdiplus::PointF& point, double& latitude, double& longitude) const
{
    const double perDegree = m_scale * projection::kRadiansPerDegree;
    // A map exactly as wide as its two margins has scale 0 and would divide by zero below.
    if (perDegree == 0 || !std::isfinite(perDegree))
        return;
    longitude = (point.X - m_horizontalOffset - m_horizontalMargin) / perDegree;
    latitude = (point.Y - m_verticalOffset - m_verticalMargin) / perDegree;
}
