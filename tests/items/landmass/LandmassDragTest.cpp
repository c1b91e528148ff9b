// Mouse drags of a landmass: the shared view context, a drag step of the
// landmass itself or of its selected children, the end of the drag and the
// selection frames.
#include "items/landmass/LandmassItem.h"

#include "items/landmass/LandmassTestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The bounds of the bare path, without a pen, so outline widths do not enter the expected numbers.
RectF PathBounds(CItem& item)
{
    RectF r;
    item.GetPath()->GetBounds(&r);
    return r;
}

void ExpectRect(const RectF& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.X, x);
    EXPECT_FLOAT_EQ(r.Y, y);
    EXPECT_FLOAT_EQ(r.Width, w);
    EXPECT_FLOAT_EQ(r.Height, h);
}

// A pool that counts the selection frames it is asked to draw and the zoom
// it is given.
class CountingPool : public THitChild<CPoolItem> {
public:
    void DrawSelection(Gdiplus::Graphics*, int, double zoom) override
    {
        ++frames;
        lastZoom = zoom;
    }
    int frames = 0;
    // No real zoom is negative, so -1 shows that no frame was asked for.
    double lastZoom = -1;
};

}  // namespace

TEST(LandmassDrag, TheWholeSubtreeSharesTheViewContext)
{
    auto land = MakeLandmass(0, 0, 100, 100);
    auto& pool = AddChild<CPoolItem>(*land, 10, 10, 10, 10);
    auto& cave = AddChild<CCaveItem>(*land, 40, 40, 40, 40);
    auto& inner = AddChild<CPoolItem>(cave, 50, 50, 5, 5);
    CViewContext context = ToolContext(TOOL_TRANSFORM);
    context.ShiftDown = true;
    // The context is given to the landmass alone, after the children were added. The inner pool
    // lies in the cave, so it is reached only if the cave passes the context on.
    land->SetViewState(context);
    for (CItem* item : std::vector<CItem*>{&pool, &cave, &inner}) {
        EXPECT_EQ(item->GetViewState().ToolId, TOOL_TRANSFORM);
        EXPECT_TRUE(item->GetViewState().ShiftDown);
    }
}

TEST(LandmassDrag, ASelectedLandmassMovesWithItsChildrenAndEndsTheMove)
{
    auto land = MakeLandmass(100, 100, 300, 300);
    auto& pool = AddChild<CPoolItem>(*land, 150, 150, 10, 10);
    land->SetViewState(ToolContext(TOOL_TRANSFORM));
    // The qualified call runs CItem's own version without virtual dispatch, so the landmass itself
    // is marked as selected.
    land->CItem::SetSelected(true, PointF(0, 0), ToolContext(TOOL_TRANSFORM));
    ASSERT_FALSE(land->BeginDrag(PointF(200, 200)));  // a move
    // Each step moves by the difference of its two points: (30, 15), then (20, 15), together (50,
    // 30). The landmass goes from (100, 100) to (150, 130) and the unselected pool from (150, 150)
    // to (200, 180). Moving the pool twice in a step would show here.
    land->DragSelected(PointF(200, 200), PointF(230, 215), false, false, false, true, nullptr);
    land->DragSelected(PointF(230, 215), PointF(250, 230), false, false, false, true, nullptr);
    ExpectRect(PathBounds(*land), 150, 130, 300, 300);
    ExpectRect(PathBounds(pool), 200, 180, 10, 10);

    // A rectangle that is not empty, so the check below proves that ending the drag clears it.
    land->SetDragRebuildArea(CParentItem::IntRect{1, 2, 3, 4});
    uint8_t operation = DRAG_NONE;
    std::vector<CItem*> released;
    const RectF r = land->EndDrag(TOOL_TRANSFORM, operation, &released, nullptr, 1, false);
    EXPECT_EQ(operation, DRAG_MOVE);  // the landmass's own operation is handed back
    EXPECT_EQ(r.Width, 0);            // a move redraws nothing more
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(land->GetDragRebuildArea(), CParentItem::IntRect{});
    EXPECT_FALSE(land->GetViewState().Moving);
}

TEST(LandmassDrag, ALockedSelectedLandmassDragsItsChildrenOnly)
{
    auto land = MakeLandmass(0, 0, 100, 100);
    auto& pool = AddChild<CPoolItem>(*land, 10, 10, 10, 10).Select();
    // The pool was selected directly, past the landmass, so the landmass's list of selected
    // children has to be brought up to date. The landmass itself is not selected, and the step
    // moves the pool alone by (5, 7).
    land->RebuildSelectedList();
    land->DragSelected(PointF(0, 0), PointF(5, 7), false, false, false, true, nullptr);
    ExpectRect(PathBounds(pool), 15, 17, 10, 10);
    ExpectRect(PathBounds(*land), 0, 0, 100, 100);
}

TEST(LandmassDrag, SelectionFramesOfTheMapRootAreThoseOfItsChildren)
{
    CLandmassItem root;
    Gdiplus::Bitmap* cell = nullptr;
    root.MakeBaseLandmass(&cell, wxSize(500, 500));
    CViewContext context = ToolContext(TOOL_SELECT);
    context.ZoomSettings.Zoom = 2.5;
    auto* pool = new CountingPool();
    pool->Rect(10, 10, 10, 10).Select();
    root.GetChildrenOfType(int(ItemType::Pool))->push_back(pool);
    root.RebuildSelectedList();
    // Set after the pool was added, so that it reaches the pool too. DrawSelectionFrames takes no
    // zoom; the 2.5 the pool sees has to come from this context.
    root.SetViewState(context);
    Gdiplus::Bitmap bitmap(50, 50);
    Gdiplus::Graphics graphics(&bitmap);
    root.DrawSelectionFrames(&graphics, 0);
    EXPECT_EQ(pool->frames, 1);
    EXPECT_DOUBLE_EQ(pool->lastZoom, 2.5);
}

TEST(LandmassDrag, AMovedLandmassDrawsItsFrameWhereItNowLies)
{
    auto land = MakeLandmass(40, 40, 100, 80);
    land->SetViewState(ToolContext(TOOL_SELECT));
    land->CItem::SetSelected(true, PointF(0, 0), ToolContext(TOOL_SELECT));
    // Kept from before the move, so the test needs no knowledge of how far the box stands off the
    // path: it must shift by (50, 30) and keep its size.
    const RectF box = land->GetSelectionBoxRect();
    ASSERT_FALSE(land->BeginDrag(PointF(90, 80)));
    land->DragSelected(PointF(90, 80), PointF(140, 110), false, false, false, true, nullptr);
    ExpectRect(PathBounds(*land), 90, 70, 100, 80);
    ExpectRect(land->GetSelectionBoxRect(), box.X + 50, box.Y + 30, box.Width, box.Height);

    // A new bitmap of this format starts with all pixels 0, so any other value means that
    // something was drawn.
    Gdiplus::Bitmap bitmap(300, 300, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&bitmap);
    land->DrawSelectionFrames(&graphics, 0);
    // Something drawn within 3 pixels of (x, y).
    auto inked = [&](float x, float y) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (PixelAt(bitmap, int(x) + dx, int(y) + dy) != 0)
                    return true;
        return false;
    };
    // The corner handles of the moved frame, none at the old corners.
    EXPECT_TRUE(inked(box.X + 50, box.Y + 30));
    EXPECT_TRUE(inked(box.X + box.Width + 50, box.Y + box.Height + 30));
    // The old upper left corner lies outside the moved frame. The old lower right one, near (140,
    // 120), lies within it, so that check also fails if the frame's inside were painted there.
    EXPECT_FALSE(inked(box.X, box.Y));
    EXPECT_FALSE(inked(box.X + box.Width, box.Y + box.Height));
}

TEST(LandmassDrag, AStepFromAPressPointNeverSetLeavesTheLandmassWhole)
{
    auto land = MakeLandmass(100, 100, 300, 300);
    auto& pool = AddChild<CPoolItem>(*land, 150, 150, 10, 10);
    land->SetViewState(ToolContext(TOOL_TRANSFORM));
    land->CItem::SetSelected(true, PointF(0, 0), ToolContext(TOOL_TRANSFORM));
    ASSERT_FALSE(land->BeginDrag(PointF(200, 200)));
    // A step from minus infinity to 230 would be infinitely long, and moving by it would leave no
    // usable coordinate in the paths. The step must return an empty area and change neither the
    // landmass nor its pool, although a drag has properly begun.
    const float far = -std::numeric_limits<float>::infinity();
    const RectF r = land->DragSelected(PointF(far, far), PointF(230, 215), false, false, false, true, nullptr);
    EXPECT_EQ(r.Width, 0);
    ExpectRect(PathBounds(*land), 100, 100, 300, 300);
    ExpectRect(PathBounds(pool), 150, 150, 10, 10);
}
