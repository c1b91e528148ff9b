/*
 * Takes the shape and side count of new towers from the style record, at construction or later.
 */
#include "items/walltower/WallTowerToolSettings.h"

#include "records/StyleRecord.h"

CWallTowerToolSettings::CWallTowerToolSettings()
{
    SetFromStyleRecord(*CStyleRecord::Factory());
}

void CWallTowerToolSettings::SetFromStyleRecord(const CStyleRecord& style)
{
    DrawShape = style.WallTowerShape;
    PolygonSides = style.WallTowerSides;
}
