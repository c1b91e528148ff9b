// The operations the map view's handlers call on the cursor action hint:
// Show, BeginHover, and taking the areas the hint covered. (It needs the
// view library, not a display.)
#include "view/ActionHint.h"

#include "support/TestSupport.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

TEST(ActionHintOperations, ShowCutsTheLabelButLeavesTheCallersString)
{
    CActionHint hint;
    const wxString name = wxS("A much longer coast name");
    hint.Show(PointF(5, 5), HINT_START_ADDING, name);
    EXPECT_EQ(name, wxS("A much longer coast name"));
    EXPECT_EQ(hint.GetText(), wxS("Click to Start Adding to A much longer ..."));
    EXPECT_EQ(hint.GetMode(), HINT_START_ADDING);
    EXPECT_TRUE(hint.IsActive());
    // Without a label the mode's text stands alone.
    hint.Show(PointF(5, 5), HINT_START_FOLLOWING);
    EXPECT_EQ(hint.GetText(), wxS("Click to Start \r\n Following"));
}

TEST(ActionHintOperations, AHoverStepBeginsWithoutText)
{
    CActionHint hint;
    hint.Show(PointF(5, 5), HINT_MERGE);
    hint.BeginHover(PointF(8, 9));
    EXPECT_EQ(hint.GetMode(), HINT_OUTLINE);
    EXPECT_FALSE(hint.IsActive());
    EXPECT_TRUE(hint.GetText().empty());
    // "Nothing to do here" is a hint of its own, shown without text.
    hint.Show(PointF(8, 9), HINT_NONE);
    EXPECT_TRUE(hint.IsActive());
}

TEST(ActionHintOperations, TheCoveredAreaIsTakenOnce)
{
    Gdiplus::Bitmap bitmap(400, 300, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&bitmap);
    CActionHint hint;
    hint.Reset();
    EXPECT_FALSE(hint.TakeBounds().has_value());
    hint.Show(PointF(60, 50), HINT_FINISH);
    hint.Draw(g, PointF(0, 0), 0, 400, 1.0, 1.0);
    const RectF drawn = hint.GetBounds();
    const std::optional<RectF> taken = hint.TakeBounds();
    ASSERT_TRUE(taken.has_value());
    EXPECT_TRUE(qlmtest::RectNear(*taken, drawn, 0));
    EXPECT_FALSE(hint.HasBounds());
    EXPECT_FALSE(hint.TakeBounds().has_value());
}

TEST(ActionHintOperations, TheOutlinesAreaIsTakenOnce)
{
    Gdiplus::Bitmap bitmap(100, 100, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&bitmap);
    CActionHint hint;
    hint.Reset();
    EXPECT_FALSE(hint.TakeOutlineBounds().has_value());
    hint.SetOutline({PointF(10, 20), PointF(30, 20), PointF(30, 50)});
    hint.Draw(g, PointF(0, 0), 0, 100, 1.0, 1.0);
    const std::optional<RectF> taken = hint.TakeOutlineBounds();
    ASSERT_TRUE(taken.has_value());
    EXPECT_TRUE(qlmtest::RectNear(*taken, RectF(6, 16, 28, 38), 0));
    EXPECT_FALSE(hint.TakeOutlineBounds().has_value());
    // The area the hint covered is the hint's to hand over separately.
    EXPECT_TRUE(hint.HasBounds());
}
