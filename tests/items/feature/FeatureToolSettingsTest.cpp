// The feature tool's record: its factory values, and an equality that
// leaves the edit operation and the other base fields out.
#include "items/feature/FeatureToolSettings.h"

#include "records/StyleRecord.h"

#include <gtest/gtest.h>

#include <memory>

TEST(FeatureToolSettings, DefaultsEqualityAndCopies)
{
    const CFeatureToolSettings made;
    EXPECT_EQ(made.Placement, CFeatureToolSettings::kSingle);
    EXPECT_EQ(made.Count, 2);
    EXPECT_EQ(made.HorzSpacing, 100);
    EXPECT_EQ(made.VertSpacing, 100);
    EXPECT_EQ(made.SizeJitter, 0);
    EXPECT_EQ(made.RotationJitter, 0);
    EXPECT_FALSE(made.FlipX);
    EXPECT_FALSE(made.FlipY);
    EXPECT_EQ(made.NewOrder, 0);
    EXPECT_EQ(made.CycleListMode, 0);
    EXPECT_EQ(made.PenType, CToolSettings::kPenLine);

    CFeatureToolSettings other = made;
    other.EditOperation = 2;
    other.PolygonSides = 9;
    EXPECT_TRUE(other == made) << "the base fields do not count";
    other.VertSpacing = 101;
    EXPECT_TRUE(other != made);
    EXPECT_EQ(made.VertSpacing, 100) << "a copy is its own";

    const std::unique_ptr<CToolSettings> clone(other.Clone());
    const auto* feature = dynamic_cast<const CFeatureToolSettings*>(clone.get());
    ASSERT_NE(feature, nullptr);
    EXPECT_TRUE(*feature == other);

    CStyleRecord style;
    style.FeatureTool.Placement = CFeatureToolSettings::kFillPath;
    style.FeatureTool.PenType = CToolSettings::kPenBezier;
    CFeatureToolSettings styled;
    styled.EditOperation = 1;
    styled.ApplyStyleDefaults(style);
    EXPECT_EQ(styled.Placement, CFeatureToolSettings::kFillPath);
    EXPECT_EQ(styled.PenType, CToolSettings::kPenBezier);
    EXPECT_EQ(styled.EditOperation, 1) << "only the pen of the base fields";
}
