/*
 * Copies the pen values of a style block into tool settings for both the boundary and the zone
 * tool; shape options are left alone.
 */
#include "items/region/BoundaryToolSettings.h"

void LoadPenToolDefaults(CToolSettings& settings, const CStyleRecord::LandmassToolBlock& block)
{
    settings.EditOperation = block.EditOperation;
    settings.PenType = block.PenType;
    settings.FractalAmplitude = block.FractalAmplitude;
    settings.FractalFactor = block.FractalFactor;
    settings.AutoAmplitude = block.AutoAmplitude;
    settings.AutoSegment = block.AutoSegment;
    settings.Tension = block.Tension;
    settings.Following = block.Following;
}
