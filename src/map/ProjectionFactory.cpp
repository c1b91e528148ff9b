/*
 * Turns a projection type code into a new projection object that the caller owns. The first
 * overload picks the class and centres the graticule with equal side margins; the second calls it
 * and then fits the result to a window through SetBounds. Objects from the first overload still
 * have their constructor's fit.
 */
#include "map/ProjectionFactory.h"

#include "map/AzimuthalEquidistantProjection.h"
#include "map/EquirectangularProjection.h"
#include "map/MercatorSphericalProjection.h"
#include "map/MercatorTransverseProjection.h"
#include "map/ProjectionSettings.h"
#include "map/RobisonProjection.h"
#include "map/WinkelTripelProjection.h"

std::unique_ptr<CBaseProjection> MakeProjection(int type, int mapWidth, int mapHeight, int graticuleWidth)
{
    // A map 1000 wide with a graticule of 901 gives 99 / 2 = 49, so 902 pixels stay usable. A
    // graticule wider than the map gives a negative margin and reaches past both edges.
    const int margin = (mapWidth - graticuleWidth) / 2;
    switch (type) {
    case CEquirectangularProjection::kTypeCode:
        return std::make_unique<CEquirectangularProjection>(mapWidth, mapHeight, margin, 0);
    case CMercatorSphericalProjection::kTypeCode:
        return std::make_unique<CMercatorSphericalProjection>(mapWidth, mapHeight, margin, 0);
    case CMercatorTransverseProjection::kTypeCode:
        return std::make_unique<CMercatorTransverseProjection>(mapWidth, mapHeight, margin, 0);
    case CRobisonProjection::kTypeCode:
        return std::make_unique<CRobisonProjection>(mapWidth, mapHeight, margin, 0);
    case CWinkelTripelProjection::kTypeCode:
        return std::make_unique<CWinkelTripelProjection>(mapWidth, mapHeight, float(margin), 0.0f, 0.0f,
                                                         CWinkelTripelProjection::kStandardCosine);
    // Both poles share one class; the last argument is true for the north pole.
    case CAzimuthalEquidistantProjection::kNorthTypeCode:
    case CAzimuthalEquidistantProjection::kSouthTypeCode:
        return std::make_unique<CAzimuthalEquidistantProjection>(
            mapWidth, mapHeight, margin, 0, type == CAzimuthalEquidistantProjection::kNorthTypeCode);
    default:
        return nullptr;
    }
}

std::unique_ptr<CBaseProjection> MakeProjection(int type, int mapWidth, int mapHeight, int graticuleWidth,
                                                const CProjectionSettings& window)
{
    std::unique_ptr<CBaseProjection> projection = MakeProjection(type, mapWidth, mapHeight, graticuleWidth);
    // An unknown type passes through as null, so callers of either overload must test the result.
    // Bottom and left go in as the minimums, top and right as the maximums.
    if (projection)
        projection->SetBounds(window.LatBottom, window.LatTop, window.LongLeft, window.LongRight);
    return projection;
}
