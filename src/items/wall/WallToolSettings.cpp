/*
 * Loads the wall tool's defaults from the factory style record on construction.
 */
#include "items/wall/WallToolSettings.h"

#include "records/StyleRecord.h"

CWallToolSettings::CWallToolSettings()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CWallToolSettings::LoadDefaults(const CStyleRecord& style)
{
    style.WallTool.LoadInto(*this);
}
