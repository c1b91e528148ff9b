// The spherical Mercator projection (projection type 1): a cylinder whose
// parallels spread apart towards the poles, which lie at infinity. The
// latitude is turned (positive to the south, see BaseProjection.h).
#pragma once

#include "map/BaseProjection.h"

class CMercatorSphericalProjection : public CBaseProjection {
public:
    static constexpr int kTypeCode = 1;
    // The turned latitude nearest a pole that a point is carried at.
    static constexpr double kLatitudeLimit = 89.99999;

    // The usable area is the map less the margins on both sides; the radius
    // starts as the one that puts the whole globe across the usable width.
    CMercatorSphericalProjection(int mapWidth, int mapHeight, int horizontalMargin, int verticalMargin);

    int GetTypeCode() const { return m_typeCode; }
    double GetRadius() const { return m_radius; }

    // lonMin on the left margin, lonMax the usable width further; the
    // latitudes, held to 89 degrees at most either way, centred vertically.
    void SetBounds(int latMin, int latMax, int lonMin, int lonMax) override;
    // The north pole (-90) lies at y = -infinity, the south pole (90) far
    // below the map.
    Gdiplus::PointF Project(double latitude, double longitude) const override;
    void Unproject(const Gdiplus::PointF& point, double& latitude, double& longitude) const override;
    // Holds the coordinate lists off the dateline and the poles (points and
    // types stay).
    void AdjustCoordinates(std::vector<double>& latitudes, std::vector<double>& longitudes,
                           std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                           int flag) const override;
    void ClampCoordinates(double& latitude, double& longitude) const override;

private:
    int m_typeCode = kTypeCode;
    int m_width = 0;  // usable width and height
    int m_height = 0;
    int m_latMin = -90;
    int m_latMax = 90;
    int m_lonMin = -180;
    int m_lonMax = 180;
    int m_horizontalMargin = 0;
    int m_verticalMargin = 0;
    double m_horizontalOffset = 0;
    double m_verticalOffset = 0;
    double m_radius = 0;  // pixels
};
