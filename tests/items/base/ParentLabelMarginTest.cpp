// What a corridor does with its children of its own (the adds and records
// it shares with closed areas are tested on both in the closed-area tests):
// a record given to its labels is measured on a box grown by a margin that
// follows the zoom.
#include "items/corridor/CorridorItem.h"

#include "items/closedarea/WalledAreaTestItems.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelProperties.h"
#include "items/landmass/LandmassTestItems.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

RectF Grown(RectF r, float by)
{
    r.Inflate(by, by);
    return r;
}

}  // namespace

TEST(CorridorChildren, ALabelsBoxIsGrownByFourTimesTheZoomAndOne)
{
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        const float margin = float(4 * zoom + 1);
        auto corridor = MakeCorridor({{PointF(0, 100), PointF(300, 100)}});
        CViewContext context;
        context.ZoomSettings.Zoom = zoom;
        corridor->SetViewState(context);
        auto& label = AddChild<CLabelItem>(*corridor, 50, 90, 20, 10).Select();
        label.SetId(7);
        const RectF before = label.GetSelectionBoxRect();

        // Unchanged: nothing taken, but the grown box is the rectangle.
        RectF dirty(0, 0, 0, 0);
        EXPECT_FALSE(corridor->ApplyLabelPropertiesToChildren(label.CopyProperties(), dirty, {7}));
        EXPECT_TRUE(RectNear(dirty, Grown(before, margin), 0));

        CLabelProperties faint = label.CopyProperties();
        faint.SetOpacity(25);
        EXPECT_TRUE(corridor->ApplyLabelPropertiesToChildren(faint, dirty, {7}));
        EXPECT_EQ(label.CopyProperties().GetOpacity(), 25);
        RectF both;
        RectF::Union(both, Grown(before, margin), Grown(label.GetSelectionBoxRect(), margin));
        EXPECT_TRUE(RectNear(dirty, both, 0));
    }
}
