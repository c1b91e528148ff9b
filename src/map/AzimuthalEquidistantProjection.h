// The azimuthal equidistant projection centred on a pole (projection type 5
// on the north pole, 6 on the south pole): distances from the centre pole
// are true, the opposite pole is the outer circle. Meridian 0 runs from the
// centre downwards on a north-polar map and upwards on a south-polar one.
// The latitude is turned (positive to the south, see BaseProjection.h).
#pragma once

#include "map/BaseProjection.h"

class CAzimuthalEquidistantProjection : public CBaseProjection {
public:
    static constexpr int kNorthTypeCode = 5;
    static constexpr int kSouthTypeCode = 6;

    CAzimuthalEquidistantProjection(int mapWidth, int mapHeight, int horizontalMargin, int verticalMargin,
                                    bool north);

    int GetTypeCode() const { return m_typeCode; }
    double GetScale() const { return m_scale; }

    // Stores the window, which plays no further part: the whole sphere
    // always shows, its outer circle touching the sides of the usable area
    // and the pole at its centre.
    void SetBounds(int latMin, int latMax, int lonMin, int lonMax) override;
    // Longitudes at or beyond the 180th meridian are taken a thousandth of
    // a degree short of it, so the two sides of the seam stay apart.
    Gdiplus::PointF Project(double latitude, double longitude) const override;
    // Points beyond the outer circle (by more than a millionth of a radian)
    // leave the outputs as they were.
    void Unproject(const Gdiplus::PointF& point, double& latitude, double& longitude) const override;
    // Drops the points near the centre pole; unless flag is set, densifies
    // the segments along the outer circle.
    void AdjustCoordinates(std::vector<double>& latitudes, std::vector<double>& longitudes,
                           std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                           int flag) const override;
    // Unless flag is set, routes the outlines that cross the 180th meridian
    // around the centre pole.
    void HandleDatelineCrossing(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                                int flag) const override;

private:
    // The turned latitudes of the centre pole and of the rim.
    double CentrePole() const { return m_north ? -90 : 90; }

    int m_typeCode = kNorthTypeCode;
    double m_scale = 1.0;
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
    bool m_north = true;
};
