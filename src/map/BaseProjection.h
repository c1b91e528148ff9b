// The base of the map projections. A projection converts between map points
// and geographic coordinates and repairs outlines that a conversion would
// carry across the map (the dateline, the poles); for those list edits it
// inherits the helper toolbox (CUtilities::DeletePointFromLists,
// CUtilities::InsertDatelineBreak, CUtilities::SubdivideSegment).
//
// The first coordinate of Project and Unproject is the latitude with its sign
// turned: degrees, positive to the south, so that larger values lie lower on
// the map. A caller passes -60 for the parallel at 60 degrees north, and a
// conversion hands what one projection's Unproject answers straight to the
// other's Project. SetBounds alone takes geographic latitudes. Longitudes are
// degrees east everywhere.
#pragma once

#include "render/Utilities.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace projection {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace projection

class CBaseProjection : public CUtilities {
public:
    virtual ~CBaseProjection() = default;

    // Stores the window of geographic latitudes latMin..latMax and longitudes
    // lonMin..lonMax and fits the projection's scale to the usable map size.
    // Called once, right after construction.
    virtual void SetBounds(int latMin, int latMax, int lonMin, int lonMax) = 0;
    // Turned latitude and longitude in degrees to a map point.
    virtual Gdiplus::PointF Project(double latitude, double longitude) const = 0;
    // A map point to turned latitude and longitude in degrees. A point
    // outside the projection's domain leaves both outputs as they were;
    // points off the projected globe may give values outside -90..90 and
    // -180..180.
    virtual void Unproject(const Gdiplus::PointF& point, double& latitude, double& longitude) const = 0;
    // Both may change the point and type lists of one path in place; flag is
    // 0 for an item's drawn path and 1 for its base path, which never gains
    // points. The coordinate lists are read, and kept in step with the
    // points a removal takes, but not extended for inserted points: the
    // caller computes them again. The base versions change nothing, which
    // suits the projections whose outlines need no mending.
    virtual void AdjustCoordinates(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                   std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                                   int flag) const
    {
    }
    virtual void HandleDatelineCrossing(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                        std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                                        int flag) const
    {
    }
    // Brings a position into the range Project places on the map: the
    // longitude into -180..180 and the turned latitude into -90..90 (the
    // Mercator keeps it off the poles).
    virtual void ClampCoordinates(double& latitude, double& longitude) const;

protected:
    // Fits a projection whose window spans width x height within its
    // margins: setScale receives the scale that spreads lonMin..lonMax along
    // the equator over the width (measured while the scale is 1 and the
    // offsets 0), then the horizontal offset puts lonMin on the left margin
    // and the vertical one centres latMin..latMax.
    template <typename SetScale>
    void FitWindow(int latMin, int latMax, int lonMin, int lonMax, int width, int height, float horizontalMargin,
                   float verticalMargin, SetScale setScale, double& horizontalOffset, double& verticalOffset) const;
    // Removes every point whose turned latitude lies within 0.4 degrees of
    // one of the poles given (bounds included), with whatever must go with
    // it to keep its figure whole, from the points, the types and both
    // coordinate lists.
    static void RemovePolePoints(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                 std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                                 std::initializer_list<double> poles);
    // Densifies, from the last segment down, every straight segment that
    // `bends` picks (by the coordinates of its ends i - 1 and i): points
    // spaced about pixelsPerPoint apart go in before its end, the last of
    // them on the end itself.
    template <typename Bends>
    static void DensifySegments(const std::vector<double>& latitudes, const std::vector<double>& longitudes,
                                std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                                double pointsPerPixel, Bends bends);
    // Routes every segment whose longitudes jump across the 180th meridian
    // around the pole: between its ends go the crossing with the seam on
    // the first end's side, the two seam points at the pole, and the
    // crossing with the seam on the other side. pole(i, westToEast) gives
    // the turned latitudes of the pole points and of the seams' far ends.
    template <typename Pole>
    void InsertPoleDetours(const std::vector<double>& longitudes, std::vector<Gdiplus::PointF>& points,
                           std::vector<Gdiplus::BYTE>& types, Pole pole) const;
};

template <typename SetScale>
void CBaseProjection::FitWindow(int latMin, int latMax, int lonMin, int lonMax, int width, int height,
                                float horizontalMargin, float verticalMargin, SetScale setScale,
                                double& horizontalOffset, double& verticalOffset) const
{
    const double x0 = Project(0, lonMin).X;
    const double x1 = Project(0, lonMax).X;
    if (x1 != x0)
        setScale(width / (x1 - x0));
    horizontalOffset = horizontalMargin - Project(0, lonMin).X;
    verticalOffset = height / 2.0 + (double(Project(latMax, 0).Y) + double(Project(latMin, 0).Y)) / 2 + verticalMargin;
}

template <typename Bends>
void CBaseProjection::DensifySegments(const std::vector<double>& latitudes, const std::vector<double>& longitudes,
                                      std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types,
                                      double pointsPerPixel, Bends bends)
{
    const int count = static_cast<int>(std::min({points.size(), types.size(), latitudes.size(), longitudes.size()}));
    for (int i = count - 1; i >= 1; --i) {
        // Only a line segment takes line points in: a curve or the start of
        // the next figure would be broken by them.
        if ((types[i] & Gdiplus::PathPointTypePathTypeMask) != Gdiplus::PathPointTypeLine ||
            !bends(latitudes[i - 1], latitudes[i], longitudes[i - 1], longitudes[i]))
            continue;
        const double length = GetDistance(points[i - 1], points[i]);
        if (!(length * pointsPerPixel >= 1))
            continue;
        std::vector<Gdiplus::PointF> added;
        SubdivideSegment(points[i - 1], points[i], added, static_cast<int>(std::min(length * pointsPerPixel, 1.0e6)));
        points.insert(points.begin() + i, added.begin(), added.end());
        types.insert(types.begin() + i, added.size(), Gdiplus::BYTE(Gdiplus::PathPointTypeLine));
    }
}

template <typename Pole>
void CBaseProjection::InsertPoleDetours(const std::vector<double>& longitudes, std::vector<Gdiplus::PointF>& points,
                                        std::vector<Gdiplus::BYTE>& types, Pole pole) const
{
    const int count = static_cast<int>(std::min({points.size(), types.size(), longitudes.size()}));
    for (int i = count - 1; i >= 1; --i) {
        const double before = longitudes[i - 1], after = longitudes[i];
        const bool westToEast = after > 90 && before < -90 && after - before > 90;
        const bool eastToWest = before > 90 && after < -90 && before - after > 90;
        if (!westToEast && !eastToWest)
            continue;
        const double s1 = westToEast ? -179.9 : 179.9;
        const double s2 = -s1;
        const auto [p, q] = pole(i, westToEast);
        const Gdiplus::PointF a = Project(p, s1), b = Project(p, s2);
        const Gdiplus::PointF c = Project(q, s1), d = Project(q, s2);
        InsertDatelineBreak(points, types, i, a, b, EdgeLine{c.X, c.Y, a.X, a.Y}, EdgeLine{d.X, d.Y, b.X, b.Y});
    }
}
