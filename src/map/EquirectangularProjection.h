// The equirectangular projection (projection type 0): longitude and latitude
// map linearly onto x and y. The first coordinate of Project and Unproject is
// the latitude with its sign turned (positive to the south, so that larger
// values lie lower on the map); longitudes are degrees east.
#pragma once

#include "map/BaseProjection.h"

class CEquirectangularProjection : public CBaseProjection {
public:
    static constexpr int kTypeCode = 0;

    // The usable area is the map less the margins on both sides; the window
    // starts as the whole globe.
    CEquirectangularProjection(int mapWidth, int mapHeight, int horizontalMargin, int verticalMargin);

    int GetTypeCode() const { return m_typeCode; }
    double GetScale() const { return m_scale; }

    // lonMin on the left margin, lonMax the usable width further, the
    // latitudes centred vertically.
    void SetBounds(int latMin, int latMax, int lonMin, int lonMax) override;
    Gdiplus::PointF Project(double latitude, double longitude) const override;
    // Leaves both outputs unchanged while the projection has no scale.
    void Unproject(const Gdiplus::PointF& point, double& latitude, double& longitude) const override;

private:
    int m_typeCode = kTypeCode;
    double m_horizontalOffset = 0;
    double m_verticalOffset = 0;
    double m_scale = 0;  // pixels per radian
    int m_width = 0;     // usable width and height
    int m_height = 0;
    int m_latMin = -90;
    int m_latMax = 90;
    int m_lonMin = -180;
    int m_lonMax = 180;
    int m_horizontalMargin = 0;
    int m_verticalMargin = 0;
};
