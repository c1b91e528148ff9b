// The Winkel Tripel projection (projection type 4): the mean of the
// equirectangular projection on a standard parallel and the Aitoff
// projection. It is computed in single precision; the inverse takes four
// Newton steps. The latitude is turned (positive to the south, see
// BaseProjection.h).
#pragma once

#include "map/BaseProjection.h"

class CWinkelTripelProjection : public CBaseProjection {
public:
    static constexpr int kTypeCode = 4;
    // The cosine of the standard parallel every map uses (about 28.27
    // degrees).
    static constexpr float kStandardCosine = 0.88068926f;

    // centralMeridian in radians; standardCosine the cosine of the standard
    // parallel.
    CWinkelTripelProjection(int mapWidth, int mapHeight, float horizontalMargin, float verticalMargin,
                            float centralMeridian, float standardCosine);

    int GetTypeCode() const { return m_typeCode; }
    double GetScale() const { return m_scale; }

    // lonMin on the left margin and lonMax the usable width further along
    // the equator; the latitudes centred vertically.
    void SetBounds(int latMin, int latMax, int lonMin, int lonMax) override;
    Gdiplus::PointF Project(double latitude, double longitude) const override;
    void Unproject(const Gdiplus::PointF& point, double& latitude, double& longitude) const override;

private:
    int m_typeCode = kTypeCode;
    float m_scale = 1.0f;
    float m_horizontalMargin = 0;
    float m_verticalMargin = 0;
    float m_centralMeridian = 0;  // radians
    float m_standardCosine = kStandardCosine;
    int m_width = 0;  // usable width and height
    int m_height = 0;
    int m_latMin = -90;
    int m_latMax = 90;
    int m_lonMin = -180;
    int m_lonMax = 180;
    double m_horizontalOffset = 0;
    double m_verticalOffset = 0;
};
