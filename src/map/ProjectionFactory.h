// The projection object of a projection type, for a map of a given size.
#pragma once

#include <memory>

class CBaseProjection;
class CProjectionSettings;

// The projection of the type (0 equirectangular, 1 Mercator, 2 transverse
// Mercator, 3 Robinson, 4 Winkel Tripel, 5 and 6 azimuthal equidistant on
// the north and the south pole) for a map of the size, with a horizontal
// margin of (mapWidth - graticuleWidth) / 2 on either side (truncated toward
// zero) and none above and below. Null for a type outside 0..6.
std::unique_ptr<CBaseProjection> MakeProjection(int type, int mapWidth, int mapHeight, int graticuleWidth);

// The same, fitted to the latitude and longitude window of the settings.
std::unique_ptr<CBaseProjection> MakeProjection(int type, int mapWidth, int mapHeight, int graticuleWidth,
                                                const CProjectionSettings& window);
