/*
 * Loads travel route tool settings from a style record, the factory one on construction.
 */
#include "items/road/SearouteToolSettings.h"

#include "records/StyleRecord.h"

CSearouteToolSettings::CSearouteToolSettings()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CSearouteToolSettings::LoadDefaults(const CStyleRecord& style)
{
    style.TravelRouteTool.LoadInto(*this);
}
