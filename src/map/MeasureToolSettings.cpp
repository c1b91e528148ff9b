/*
 * Copies SelectMode, Following and Units out of a style record's MeasureTool block.
 */
#include "map/MeasureToolSettings.h"

#include "records/StyleRecord.h"

CMeasureToolSettings::CMeasureToolSettings()
{
    // Static, so the factory block is copied once, at the first construction.
    static const CStyleRecord::MeasureToolBlock defaults = CStyleRecord::Factory()->MeasureTool;
    SelectMode = defaults.SelectMode;
    Following = defaults.Following;
    Units = defaults.Units;
}

void CMeasureToolSettings::SetFromStyle(const CStyleRecord& style)
{
    SelectMode = style.MeasureTool.SelectMode;
    Following = style.MeasureTool.Following;
    Units = style.MeasureTool.Units;
}
