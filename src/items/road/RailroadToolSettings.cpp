/*
 * Fills the railroad tool's settings from a style record, the factory one on construction.
 */
#include "items/road/RailroadToolSettings.h"

#include "records/StyleRecord.h"

CRailroadToolSettings::CRailroadToolSettings()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CRailroadToolSettings::LoadDefaults(const CStyleRecord& style)
{
    style.RailroadTool.LoadInto(*this);
}
