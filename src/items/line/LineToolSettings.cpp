/*
 * The style's LineTool block writes its own values into the settings passed to it.
 */
#include "items/line/LineToolSettings.h"

#include "records/StyleRecord.h"

CLineToolSettings::CLineToolSettings()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CLineToolSettings::LoadDefaults(const CStyleRecord& style)
{
    style.LineTool.LoadInto(*this);
}
