/*
 * Loads the feature tool's settings from a style record and compares two sets of them; a new
 * object starts from the factory style.
 */
#include "items/feature/FeatureToolSettings.h"

#include "records/StyleRecord.h"

CFeatureToolSettings::CFeatureToolSettings()
{
    ApplyStyleDefaults(*CStyleRecord::Factory());
}

// Values are taken as the style gives them, without a range check.
void CFeatureToolSettings::ApplyStyleDefaults(const CStyleRecord& style)
{
    const CStyleRecord::FeatureToolBlock& tool = style.FeatureTool;
    NewOrder = tool.NewOrder;
    Count = tool.Count;
    Placement = tool.Placement;
    PenType = tool.PenType;
    HorzSpacing = tool.HorzSpacing;
    VertSpacing = tool.VertSpacing;
    SizeJitter = tool.SizeJitter;
    RotationJitter = tool.RotationJitter;
    FlipX = tool.FlipX;
    FlipY = tool.FlipY;
    CycleListMode = tool.CycleListMode;
}

// Covers the same fields as ApplyStyleDefaults; a field added there needs a term here, or a change
// to it goes unnoticed.
bool CFeatureToolSettings::operator==(const CFeatureToolSettings& other) const
{
    return NewOrder == other.NewOrder && Count == other.Count && Placement == other.Placement &&
           PenType == other.PenType && HorzSpacing == other.HorzSpacing && VertSpacing == other.VertSpacing &&
           SizeJitter == other.SizeJitter && RotationJitter == other.RotationJitter && FlipX == other.FlipX &&
           FlipY == other.FlipY && CycleListMode == other.CycleListMode;
}
