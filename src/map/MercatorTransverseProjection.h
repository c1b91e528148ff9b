// The transverse Mercator projection (projection type 2) of the sphere: the
// Mercator cylinder turned to touch the globe along the meridians 0 and 180.
// The conversion itself is GeographicLib's, on a sphere whose radius is half
// the usable width; this class fits it to the map. The latitude is turned
// (positive to the south, see BaseProjection.h), so the library's northing
// grows down the map.
#pragma once

#include "map/BaseProjection.h"

#include <memory>

namespace GeographicLib {
class TransverseMercator;
}

class CMercatorTransverseProjection : public CBaseProjection {
public:
    static constexpr int kTypeCode = 2;

    CMercatorTransverseProjection(int mapWidth, int mapHeight, int horizontalMargin, int verticalMargin);
    ~CMercatorTransverseProjection() override;

    int GetTypeCode() const { return m_typeCode; }
    double GetScale() const { return m_scale; }
    // The latitude window as stored (the poles kept one degree away).
    int GetLatMin() const { return m_latMin; }
    int GetLatMax() const { return m_latMax; }

    // The latitude window, taken as longitudes along the equator, spans the
    // usable width; (0, 0) lies at the centre of the usable area. A window
    // reaching a pole stops one degree short of it. The longitudes are only
    // stored.
    void SetBounds(int latMin, int latMax, int lonMin, int lonMax) override;
    Gdiplus::PointF Project(double latitude, double longitude) const override;
    void Unproject(const Gdiplus::PointF& point, double& latitude, double& longitude) const override;
    // Drops the points near either pole; unless flag is set, densifies the
    // segments on the far side of the globe that cross the equator.
    void AdjustCoordinates(std::vector<double>& latitudes, std::vector<double>& longitudes,
                           std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                           int flag) const override;
    // Unless flag is set, routes the outlines that cross the 180th meridian
    // around the pole of their hemisphere.
    void HandleDatelineCrossing(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                                int flag) const override;

private:
    int m_typeCode = kTypeCode;
    int m_width = 0;  // usable width and height
    int m_height = 0;
    double m_scale = 1.0;
    int m_latMin = -90;
    int m_latMax = 90;
    int m_lonMin = -180;
    int m_lonMax = 180;
    int m_horizontalMargin = 0;
    int m_verticalMargin = 0;
    double m_horizontalOffset = 0;
    double m_verticalOffset = 0;
    // The library's projection of this sphere, built once.
    std::unique_ptr<GeographicLib::TransverseMercator> m_sphere;
};
