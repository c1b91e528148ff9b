/*
 * Fills a new record from the factory style through the style's own block.
 */
#include "items/citywall/CityWallToolSettings.h"

#include "records/StyleRecord.h"

CCityWallToolSettings::CCityWallToolSettings()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CCityWallToolSettings::LoadDefaults(const CStyleRecord& style)
{
    style.CityWallTool.LoadInto(*this);
}
