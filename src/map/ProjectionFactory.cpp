#include "map/ProjectionFactory.h"

#include "map/EquirectangularProjection.h"
#include "map/ProjectionSettings.h"

std::unique_ptr<CBaseProjection> MakeProjection(int type, int mapWidth, int mapHeight, int graticuleWidth)
{
    const int margin = (mapWidth - graticuleWidth) / 2;
    switch (type) {
    case CEquirectangularProjection::kTypeCode:
        return std::make_unique<CEquirectangularProjection>(mapWidth, mapHeight, margin, 0);
    default:
        // Mercator (1, 2), Robinson (3), Winkel Tripel (4) and the two
        // azimuthal ones (5, 6) have no projection here yet.
        return nullptr;
    }
}

std::unique_ptr<CBaseProjection> MakeProjection(int type, int mapWidth, int mapHeight, int graticuleWidth,
                                                const CProjectionSettings& window)
{
    std::unique_ptr<CBaseProjection> projection = MakeProjection(type, mapWidth, mapHeight, graticuleWidth);
    if (projection)
        projection->SetBounds(window.LatBottom, window.LatTop, window.LongLeft, window.LongRight);
    return projection;
}
