// The base of the map projections. A projection converts between map points
// and geographic coordinates and repairs outlines that a conversion would
// carry across the map (the dateline); for those list edits it inherits the
// helper toolbox (CUtilities::DeletePointFromLists,
// CUtilities::InsertDatelineBreak).
#pragma once

#include "render/Utilities.h"

#include <vector>

class CBaseProjection : public CUtilities {
public:
    virtual ~CBaseProjection() = default;

    // Stores the latitude and longitude window and fits the projection's
    // scale to the usable map size.
    virtual void SetBounds(int a, int b, int c, int d) = 0;
    // Latitude and longitude in degrees to a map point.
    virtual Gdiplus::PointF Project(double latitude, double longitude) const = 0;
    // A map point to latitude and longitude in degrees; points off the
    // projected globe may give values outside -90..90 and -180..180.
    virtual void Unproject(const Gdiplus::PointF& point, double& latitude, double& longitude) const = 0;
    // Both may change the point and type lists of one path in place; flag is
    // 0 for an item's drawn path and 1 for its base path. The base versions
    // change nothing, which suits the projections whose outlines need no
    // mending.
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
};
