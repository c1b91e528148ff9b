/*
 * Fills the stream tool's settings from a style record, the factory one on construction.
 */
#include "items/river/StreamToolSettings.h"

#include "records/StyleRecord.h"

CStreamToolSettings::CStreamToolSettings()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CStreamToolSettings::LoadDefaults(const CStyleRecord& style)
{
    style.StreamTool.LoadInto(*this);
}
