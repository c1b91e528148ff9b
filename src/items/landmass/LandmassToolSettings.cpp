/*
 * Fills the landmass tool's settings from a style record, on top of what the base class
 * constructor has set.
 */
#include "items/landmass/LandmassToolSettings.h"

#include "records/StyleRecord.h"

CLandmassToolSettings::CLandmassToolSettings()
{
    // The pointer is dereferenced directly, so Factory() must return a record before any of these
    // settings are constructed.
    LoadDefaults(*CStyleRecord::Factory());
}

void CLandmassToolSettings::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::LandmassToolBlock& tool = style.LandmassTool;
    EditOperation = tool.EditOperation;
    Tension = tool.Tension;
    FractalAmplitude = tool.FractalAmplitude;
    FractalFactor = tool.FractalFactor;
    AutoAmplitude = tool.AutoAmplitude;
    AutoSegment = tool.AutoSegment;
    PenType = tool.PenType;
    MinSize = tool.MinSize;
    Density = tool.Density;
}
