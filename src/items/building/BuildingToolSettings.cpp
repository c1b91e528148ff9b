/*
 * Fills the building tool's settings from the factory style record at construction or from a given
 * record on demand, and compares two settings by what they would draw.
 */
#include "items/building/BuildingToolSettings.h"

#include "records/StyleRecord.h"

CBuildingToolSettings::CBuildingToolSettings()
{
    // Runs after the base constructor, so the style's building values replace the base defaults.
    LoadDefaults(*CStyleRecord::Factory());
}

void CBuildingToolSettings::LoadDefaults(const CStyleRecord& style)
{
    style.BuildingTool.LoadInto(*this);
}

bool CBuildingToolSettings::operator==(const CBuildingToolSettings& other) const
{
    return DrawStyle == other.DrawStyle && FromCenter == other.FromCenter && FixedRatio == other.FixedRatio &&
           FixedSize == other.FixedSize && RatioWidth == other.RatioWidth && RatioHeight == other.RatioHeight &&
           FixedWidth == other.FixedWidth && FixedHeight == other.FixedHeight &&
           PolygonSides == other.PolygonSides && Rotated == other.Rotated;
}
