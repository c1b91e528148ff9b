// The parents whose labels reach past their boxes on the screen (corridors
// and caves): a record given to their labels is measured on each label's
// box grown by a margin that follows the zoom.
#include "items/cave/CaveItem.h"
#include "items/corridor/CorridorItem.h"

#include "items/closedarea/WalledAreaTestItems.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelProperties.h"
#include "items/landmass/LandmassTestItems.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

RectF Grown(RectF r, float by)
{
    // Inflate moves every side outwards, so width and height grow by twice the amount. The
    // rectangle is passed by value and the caller's box stays as it was.
    r.Inflate(by, by);
    return r;
}

// The pointer is never read; its type alone picks the overload, so the typed test can ask for a
// parent by passing a null pointer.
std::unique_ptr<CParentItem> MakeParent(CCorridorItem*)
{
    return MakeCorridor({{PointF(0, 100), PointF(300, 100)}});
}

std::unique_ptr<CParentItem> MakeParent(CCaveItem*)
{
    auto cave = std::make_unique<CCaveItem>();
    // Both paths get the same rectangle before the selection box is rebuilt, and the label added
    // later lies inside it.
    cave->GetPath()->AddRectangle(RectF(0, 0, 300, 200));
    cave->GetBasePath()->AddRectangle(RectF(0, 0, 300, 200));
    cave->RebuildSelectionBox();
    return cave;
}

template <class Parent>
class ParentLabelMargin : public ::testing::Test {};
using Parents = ::testing::Types<CCorridorItem, CCaveItem>;
TYPED_TEST_SUITE(ParentLabelMargin, Parents);

TYPED_TEST(ParentLabelMargin, ALabelsBoxIsGrownByFourTimesTheZoomAndOne)
{
    for (const double zoom : {1.0, 2.0, 0.5}) {
        SCOPED_TRACE(zoom);
        // This gives 5, 9 and 3 for the three zooms. These are exact as floats, and the rectangles
        // are compared with a tolerance of 0.
        const float margin = float(4 * zoom + 1);
        auto parent = MakeParent(static_cast<TypeParam*>(nullptr));
        CViewContext context;
        context.ZoomSettings.Zoom = zoom;
        parent->SetViewState(context);
        auto& label = AddChild<CLabelItem>(*parent, 50, 90, 20, 10).Select();
        // The id matches the {7} passed to the calls below.
        label.SetId(7);
        const RectF before = label.GetSelectionBoxRect();

        // Unchanged: nothing taken, but the grown box is the rectangle.
        RectF dirty(0, 0, 0, 0);
        // The empty rectangle must not count as a point at the origin, or the result would reach
        // back to 0, 0.
        bool renamed = false;
        EXPECT_FALSE(parent->ApplyPropertiesToSelectedChildren(label.CopyProperties(), int(ItemType::Label), dirty,
                                                               renamed, {7}));
        EXPECT_TRUE(RectNear(dirty, Grown(before, margin), 0));

        CLabelProperties faint = label.CopyProperties();
        faint.SetOpacity(25);
        EXPECT_TRUE(parent->ApplyPropertiesToSelectedChildren(faint, int(ItemType::Label), dirty, renamed, {7}));
        EXPECT_EQ(label.CopyProperties().GetOpacity(), 25);
        // The rectangle is not reset between the calls, and has to cover the label's box both
        // before and after the change.
        RectF both;
        RectF::Union(both, Grown(before, margin), Grown(label.GetSelectionBoxRect(), margin));
        EXPECT_TRUE(RectNear(dirty, both, 0));
    }
}

}  // namespace
