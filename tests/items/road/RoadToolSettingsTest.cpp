// The road and travel route tools' settings: their defaults come from the
// style record's tool blocks, over the base defaults, and a changed block is
// what LoadDefaults reads.
#include "items/road/RoadToolSettings.h"
#include "items/road/SearouteToolSettings.h"

#include "records/StyleRecord.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(RoadToolSettings, DefaultsAreTheRoadToolBlocksOverTheBase)
{
    // The base object is the yardstick: values that a tool's block does not supply are compared
    // with it rather than with fixed numbers.
    const CToolSettings base;
    const CRoadToolSettings road;
    EXPECT_EQ(road.PenType, CToolSettings::kPenFractal);
    EXPECT_EQ(road.FractalAmplitude, 5);
    EXPECT_EQ(road.FractalFactor, 2);
    EXPECT_TRUE(road.AutoAmplitude);
    EXPECT_FALSE(road.AutoSegment);
    // Widening 0.8f to double gives about 0.80000001, so an exact comparison with the literal 0.8
    // fails. Both checks pin that down.
    EXPECT_EQ(road.Tension, double(0.8f)) << "the single-precision 0.8";
    EXPECT_NE(road.Tension, 0.8);
    EXPECT_TRUE(road.Merge);
    EXPECT_FALSE(road.Following);
    EXPECT_EQ(road.DrawShape, 3);
    EXPECT_FALSE(road.FromCenter);
    EXPECT_FALSE(road.FixedRatio);
    EXPECT_EQ(road.RatioWidth, 1);
    EXPECT_EQ(road.RatioHeight, 1);
    EXPECT_EQ(road.PolygonSides, 5);
    EXPECT_EQ(road.EditOperation, base.EditOperation) << "the rest keep the base defaults";
    EXPECT_EQ(road.FixedWidth, base.FixedWidth);

    const CSearouteToolSettings route;
    EXPECT_EQ(route.PenType, CToolSettings::kPenBezier);
    EXPECT_TRUE(route.Merge);
    EXPECT_FALSE(route.Following);
    // For the travel route, even the fractal values, the tension and the shape stay at the base
    // defaults, although the road has its own.
    EXPECT_EQ(route.FractalAmplitude, base.FractalAmplitude);
    EXPECT_EQ(route.FractalFactor, base.FractalFactor);
    EXPECT_EQ(route.Tension, base.Tension);
    EXPECT_EQ(route.DrawShape, base.DrawShape);
}

TEST(RoadToolSettings, LoadDefaultsReadsTheGivenStyleRecord)
{
    CStyleRecord style;
    style.RoadTool.PenType = CToolSettings::kPenFreehand;
    style.RoadTool.FractalFactor = 7;
    style.RoadTool.Merge = false;
    style.RoadTool.PolygonSides = 8;
    style.TravelRouteTool.PenType = CToolSettings::kPenLine;
    style.TravelRouteTool.Following = true;

    // The constructor has already loaded the default values, so the call below has to overwrite
    // them and not merely fill gaps.
    CRoadToolSettings road;
    road.FixedWidth = 321;  // not the block's: it stays
    road.LoadDefaults(style);
    EXPECT_EQ(road.PenType, CToolSettings::kPenFreehand);
    EXPECT_EQ(road.FractalFactor, 7);
    EXPECT_FALSE(road.Merge);
    EXPECT_EQ(road.PolygonSides, 8);
    EXPECT_EQ(road.FixedWidth, 321);

    CSearouteToolSettings route;
    // PolygonSides belongs to the road's block but not to the travel route's. Loading therefore
    // sets the road to 8 and leaves the 9 here alone.
    route.PolygonSides = 9;
    route.LoadDefaults(style);
    EXPECT_EQ(route.PenType, CToolSettings::kPenLine);
    EXPECT_TRUE(route.Following);
    EXPECT_EQ(route.PolygonSides, 9);

    // Clone returns a raw pointer that the caller owns, so it goes straight into a unique_ptr. The
    // casts below show that a copy made through the base type keeps its derived type.
    const std::unique_ptr<CToolSettings> copies[] = {std::unique_ptr<CToolSettings>(road.Clone()),
                                                     std::unique_ptr<CToolSettings>(route.Clone())};
    EXPECT_NE(dynamic_cast<CRoadToolSettings*>(copies[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<CSearouteToolSettings*>(copies[1].get()), nullptr);
}

}  // namespace
