/*
 * Loads road tool settings from a style record's RoadTool block, the factory one on construction.
 */
#include "items/road/RoadToolSettings.h"

#include "records/StyleRecord.h"

CRoadToolSettings::CRoadToolSettings()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CRoadToolSettings::LoadDefaults(const CStyleRecord& style)
{
    style.RoadTool.LoadInto(*this);
}
