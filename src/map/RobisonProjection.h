// The Robinson projection (projection type 3): a pseudo-cylindrical
// compromise whose parallel lengths and distances from the equator are
// interpolated from a table of 5-degree rows. The latitude is turned
// (positive to the south, see BaseProjection.h).
#pragma once

#include "map/BaseProjection.h"

class CRobisonProjection : public CBaseProjection {
public:
    static constexpr int kTypeCode = 3;

    CRobisonProjection(int mapWidth, int mapHeight, int horizontalMargin, int verticalMargin);

    int GetTypeCode() const { return m_typeCode; }
    double GetScale() const { return m_scale; }

    // lonMin on the left margin and lonMax the usable width further along
    // the equator; the latitudes centred vertically.
    void SetBounds(int latMin, int latMax, int lonMin, int lonMax) override;
    Gdiplus::PointF Project(double latitude, double longitude) const override;
    // Points above or below the poles by more than a millionth of the
    // projection's height leave the outputs as they were.
    void Unproject(const Gdiplus::PointF& point, double& latitude, double& longitude) const override;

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
    double m_scale = 1.0;
    double m_horizontalOffset = 0;
    double m_verticalOffset = 0;
};
