/*
 * Starts the path tool's settings from the factory style's path-tool block.
 */
#include "items/path/PathToolSettings.h"

#include "records/StyleRecord.h"

CPathToolSettings::CPathToolSettings()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CPathToolSettings::LoadDefaults(const CStyleRecord& style)
{
    style.PathTool.LoadInto(*this);
}
