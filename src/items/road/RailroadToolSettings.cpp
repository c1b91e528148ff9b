#include "items/road/RailroadToolSettings.h"

#include "records/StyleRecord.h"

CRailroadToolSettings::CRailroadToolSettings()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CRailroadToolSettings::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::RailroadToolBlock& tool = style.RailroadTool;
    PenType = tool.PenType;
    Merge = tool.Merge;
    Following = tool.Following;
    DrawShape = tool.DrawShape;
    FromCenter = tool.FromCenter;
    FixedRatio = tool.FixedRatio;
    // The fixed-ratio pair is the same for every tool.
    RatioWidth = 1;
    RatioHeight = 1;
    PolygonSides = tool.PolygonSides;
}
