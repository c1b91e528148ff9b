/*
 * Fills the river tool's settings from the style record's tool block, starting with the factory
 * style at construction. Fields that LoadDefaults does not assign keep their values.
 */
#include "items/river/RiverToolSettings.h"

#include "records/StyleRecord.h"

CRiverToolSettings::CRiverToolSettings()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CRiverToolSettings::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::RiverToolBlock& tool = style.RiverTool;
    FractalAmplitude = tool.FractalAmplitude;
    FractalFactor = tool.FractalFactor;
    PenType = tool.PenType;
    Delta = tool.Delta;
    Branches = tool.Branches;
    Merge = tool.Merge;
    AutoAmplitude = tool.AutoAmplitude;
    AutoSegment = tool.AutoSegment;
    Tension = tool.Tension;
    Following = tool.Following;
    DrawShape = tool.DrawShape;
    FromCenter = tool.FromCenter;
    FixedRatio = tool.FixedRatio;
    PolygonSides = tool.PolygonSides;
    // The fixed-ratio pair is the same for every tool.
    RatioWidth = 1;
    // Reloading therefore also discards a ratio chosen earlier: 16 to 9 becomes 1 to 1.
    RatioHeight = 1;
}
