#include "items/base/Item.h"

#include "items/base/TestItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::CTestClosedItem;
using qlmtest::MakeRectItem;
using qlmtest::PointNear;
using qlmtest::RectNear;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The point at distance r from c in direction degrees (y down).
PointF At(const PointF& c, double r, double degrees)
{
    const double a = degrees * kPi / 180;
    return PointF(static_cast<float>(c.X + r * std::cos(a)), static_cast<float>(c.Y + r * std::sin(a)));
}

RectF PathBounds(CItem& item)
{
    return qlmtest::BoundsOf(*item.GetPath());
}

bool AllFinite(CItem& item)
{
    for (const PointF& p : item.GetPath()->GetPoints())
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
    return true;
}

TEST(ItemTransform, TheBoxIsBuiltFromTheItemsBoundsAndOutline)
{
    auto item = MakeRectItem(0, 0, 100, 50, 10);
    EXPECT_EQ(item->GetSelectionBoxRect(), RectF(-5, -5, 110, 60));
    const PointF* points = item->GetSelectionBox().GetPoints();
    const PointF expected[8] = {PointF(0, 0),   PointF(50, 0),  PointF(100, 0), PointF(100, 25),
                                PointF(100, 50), PointF(50, 50), PointF(0, 50),  PointF(0, 25)};
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(PointNear(points[k], expected[k], 1e-4)) << k;
}

TEST(ItemTransform, APressPicksResizeRotateOrMove)
{
    auto item = MakeRectItem(0, 0, 100, 50, 10);
    // The rotate handle lies 30 units right of the box, radius 13.
    EXPECT_TRUE(item->BeginDrag(PointF(147, 25)));
    EXPECT_EQ(item->GetDragOperation(), DRAG_ROTATE);
    EXPECT_TRUE(item->IsRotateHandleHit());

    EXPECT_FALSE(item->BeginDrag(PointF(149, 25)));
    EXPECT_EQ(item->GetDragOperation(), DRAG_MOVE);

    EXPECT_FALSE(item->BeginDrag(PointF(50, 25)));
    EXPECT_EQ(item->GetDragOperation(), DRAG_MOVE);
    EXPECT_EQ(item->GetActiveHandle(), CItem::kNoHandle);

    EXPECT_TRUE(item->BeginDrag(PointF(105, 25)));
    EXPECT_EQ(item->GetDragOperation(), DRAG_RESIZE);
    EXPECT_EQ(item->GetActiveHandle(), 4);

    // A grabbed point hides the handles.
    EXPECT_EQ(item->GetHandleAt(PointF(-5, -5)), 0);
    item->SetGrabbedPoint(PointF(1, 1));
    EXPECT_EQ(item->GetHandleAt(PointF(-5, -5)), CItem::kNoHandle);
}

TEST(ItemTransform, ShiftRotationTurnsInWholeSteps)
{
    const struct {
        double sweep;
        double turned;  // 0: nothing changes
    } cases[] = {{14, 0}, {16, 15}, {-47, -45}, {29.9, 15}, {-31, -30}, {100, 90}};
    for (const auto& c : cases) {
        auto item = MakeRectItem(0, 0, 100, 50);
        item->Context().ShiftDown = true;
        const PointF centre(50, 25);
        const RectF before = PathBounds(*item);
        const RectF dirty = item->RotateByDrag(At(centre, 40, 10), At(centre, 40, 10 + c.sweep), true);
        const double expectedAngle = c.turned < 0 ? 360 + c.turned : c.turned;
        EXPECT_NEAR(item->GetAngle(), expectedAngle, 1e-3) << c.sweep;
        if (c.turned == 0) {
            EXPECT_EQ(dirty, RectF(0, 0, 0, 0)) << c.sweep;
            EXPECT_EQ(PathBounds(*item), before);
        } else {
            EXPECT_TRUE(PointNear(item->GetCenter(nullptr), centre, 1e-2)) << c.sweep;
            EXPECT_GT(dirty.Width, 100);
            EXPECT_TRUE(item->GetViewState().Moving);
        }
    }
}

TEST(ItemTransform, FreeRotationKeepsTheCentre)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    item->SetAngle(350);
    const PointF centre(50, 25);
    item->RotateByDrag(At(centre, 40, 0), At(centre, 40, 30), false);
    EXPECT_NEAR(item->GetAngle(), 20, 1e-3);
    EXPECT_TRUE(PointNear(item->GetCenter(nullptr), centre, 1e-2));
    EXPECT_FALSE(item->GetViewState().Moving);
    // The path was turned by 30 degrees.
    EXPECT_TRUE(RectNear(PathBounds(*item), RectF(-5.80f, -21.65f, 111.60f, 93.30f), 0.02));
}

TEST(ItemTransform, RotatingByAnAngleTurnsAboutTheCentreOrAGivenPoint)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    item->Rotate(nullptr, false, false, 90);
    EXPECT_NEAR(item->GetAngle(), 90, 1e-9);
    EXPECT_TRUE(RectNear(PathBounds(*item), RectF(25, -25, 50, 100), 1e-3));

    auto other = MakeRectItem(0, 0, 100, 50);
    const PointF origin(0, 0);
    other->Rotate(&origin, false, true, -90);
    EXPECT_NEAR(other->GetAngle(), 270, 1e-9);
    EXPECT_TRUE(RectNear(PathBounds(*other), RectF(0, -100, 50, 100), 1e-3));

    const RectF before = PathBounds(*other);
    EXPECT_EQ(other->Rotate(nullptr, false, false, std::nan("")), RectF(0, 0, 0, 0));
    EXPECT_EQ(PathBounds(*other), before);
}

TEST(ItemTransform, DragMovesUnlessAFigureIsPicked)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    item->BeginDrag(PointF(50, 25));
    const RectF dirty = item->Drag(PointF(50, 25), PointF(60, 45), false, true);
    EXPECT_EQ(PathBounds(*item), RectF(10, 20, 100, 50));
    EXPECT_EQ(dirty, RectF(0, 0, 110, 70));

    item->SetCurrentSubpath(0);
    EXPECT_EQ(item->Drag(PointF(0, 0), PointF(10, 10), false, true), RectF(0, 0, 0, 0));
    EXPECT_EQ(PathBounds(*item), RectF(10, 20, 100, 50));
}

TEST(ItemTransform, TheMatrixOperationKeepsCachedBoundsForMovesOnly)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    item->SetCachedBounds(RectF(0, 0, 100, 50));
    item->SetOutlineDirty(false);
    Gdiplus::Matrix move;
    move.Translate(5, 7);
    item->Transform(move, false);
    EXPECT_EQ(item->GetCachedBounds(), RectF(5, 7, 100, 50));
    EXPECT_FALSE(item->IsOutlineDirty());
    EXPECT_EQ(qlmtest::BoundsOf(*item->GetBasePath()), RectF(5, 7, 100, 50));

    item->SetCachedBounds(RectF(-1, -1, 0, 0));
    item->Transform(move, false);
    EXPECT_EQ(item->GetCachedBounds(), RectF(-1, -1, 0, 0));

    item->SetCachedBounds(RectF(0, 0, 100, 50));
    Gdiplus::Matrix scale;
    scale.Scale(1.0001f, 1);
    item->Transform(scale, false);
    EXPECT_EQ(item->GetCachedBounds(), RectF(-1, -1, 0, 0));
    EXPECT_TRUE(item->IsOutlineDirty());

    // Refresh redraws the render cache at once.
    Gdiplus::Bitmap* slot = nullptr;
    item->AttachRenderCache(&slot);
    const int draws = item->Draws();
    item->Transform(move, true);
    EXPECT_EQ(item->Draws(), draws + 1);
    item->ReleaseCacheBitmaps();
}

TEST(ItemTransform, TheRightHandleScalesWithTheLeftEdgeFixed)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    ASSERT_TRUE(item->BeginDrag(PointF(100, 25)));
    ASSERT_EQ(item->GetActiveHandle(), 4);
    item->Drag(PointF(100, 25), PointF(150, 30), false, true);
    EXPECT_TRUE(RectNear(PathBounds(*item), RectF(0, 0, 150, 50), 1e-3));
    EXPECT_TRUE(RectNear(item->GetSelectionBoxRect(), RectF(0, 0, 150, 50), 1e-3));

    // Keeping the ratio scales both ways with the top-left corner fixed.
    auto kept = MakeRectItem(0, 0, 100, 50);
    kept->BeginDrag(PointF(100, 25));
    kept->Drag(PointF(100, 25), PointF(150, 25), true, true);
    EXPECT_TRUE(RectNear(PathBounds(*kept), RectF(0, 0, 150, 75), 1e-3));
}

TEST(ItemTransform, EveryHandleKeepsTheOppositeSideInPlace)
{
    const struct {
        PointF press;
        PointF drag;  // pointer movement
        RectF result;
    } cases[] = {
        {PointF(0, 0), PointF(-10, -10), RectF(-10, -10, 110, 60)},    // top-left
        {PointF(50, 0), PointF(30, -10), RectF(0, -10, 100, 60)},      // top
        {PointF(100, 0), PointF(10, -10), RectF(0, -10, 110, 60)},     // top-right
        {PointF(0, 25), PointF(-20, 40), RectF(-20, 0, 120, 50)},      // left
        {PointF(0, 50), PointF(-10, 10), RectF(-10, 0, 110, 60)},      // bottom-left
        {PointF(50, 50), PointF(40, 20), RectF(0, 0, 100, 70)},        // bottom
        {PointF(100, 50), PointF(10, 10), RectF(0, 0, 110, 60)},       // bottom-right
    };
    for (const auto& c : cases) {
        auto item = MakeRectItem(0, 0, 100, 50);
        ASSERT_TRUE(item->BeginDrag(c.press));
        const PointF to(c.press.X + c.drag.X, c.press.Y + c.drag.Y);
        item->Drag(c.press, to, false, true);
        EXPECT_TRUE(RectNear(PathBounds(*item), c.result, 1e-3)) << c.press.X << "," << c.press.Y;
    }
}

TEST(ItemTransform, AHandleDraggedAcrossTheOppositeSideSwapsInstead)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    item->BeginDrag(PointF(100, 25));
    item->Drag(PointF(100, 25), PointF(-50, 60), false, true);
    EXPECT_EQ(item->GetActiveHandle(), 3);
    EXPECT_TRUE(RectNear(PathBounds(*item), RectF(0, 0, 100, 50), 1e-3));

    // A corner dragged narrower than 2 units keeps the width.
    auto corner = MakeRectItem(0, 0, 100, 50);
    corner->BeginDrag(PointF(100, 50));
    corner->Drag(PointF(100, 50), PointF(1.5f, 75), false, true);
    EXPECT_EQ(corner->GetActiveHandle(), 7);
    EXPECT_TRUE(RectNear(PathBounds(*corner), RectF(0, 0, 100, 75), 1e-3));

    // Both too small: nothing changes.
    auto both = MakeRectItem(0, 0, 100, 50);
    both->BeginDrag(PointF(100, 50));
    both->Drag(PointF(100, 50), PointF(1, 1), false, true);
    EXPECT_TRUE(RectNear(PathBounds(*both), RectF(0, 0, 100, 50), 1e-3));
}

TEST(ItemTransform, AResizeOfATurnedItemFollowsItsAxes)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    item->Rotate(nullptr, false, false, 90);  // now upright: x 25..75, y -25..75
    item->RebuildSelectionBox();
    // The right handle of the turned box lies at the bottom middle.
    ASSERT_TRUE(item->BeginDrag(PointF(50, 75)));
    ASSERT_EQ(item->GetActiveHandle(), 4);
    item->Drag(PointF(50, 75), PointF(50, 125), false, true);
    EXPECT_TRUE(RectNear(PathBounds(*item), RectF(25, -25, 50, 150), 1e-2));
    EXPECT_NEAR(item->GetAngle(), 90, 1e-9);
}

TEST(ItemTransform, ABoxWithoutWidthOrHeightIsNotScaledAlongIt)
{
    // A closed item whose outline is a vertical line: the box has no width.
    CTestClosedItem line;
    line.SetPathPoints({PointF(10, 0), PointF(10, 100)}, true);
    line.RebuildSelectionBox();
    ASSERT_TRUE(line.BeginDrag(PointF(10, 100)));
    line.Drag(PointF(10, 100), PointF(60, 150), false, true);
    EXPECT_TRUE(AllFinite(line));
    EXPECT_TRUE(RectNear(PathBounds(line), RectF(10, 0, 0, 150), 1e-3));

    line.BeginDrag(PointF(10, 50));
    line.Drag(PointF(10, 50), PointF(60, 50), true, true);
    EXPECT_TRUE(AllFinite(line));

    // A point-like outline: nothing at all can be scaled.
    CTestClosedItem dot;
    dot.SetPathPoints({PointF(5, 5), PointF(5, 5)}, true);
    dot.RebuildSelectionBox();
    dot.BeginDrag(PointF(5, 5));
    dot.Drag(PointF(5, 5), PointF(50, 50), true, true);
    EXPECT_TRUE(AllFinite(dot));
    EXPECT_TRUE(std::isfinite(dot.GetSelectionBoxRect().Width));
}

TEST(ItemTransform, FlipsMirrorAboutTheCentreAndKeepTheAngle)
{
    CTestClosedItem item;
    item.SetPathPoints({PointF(0, 0), PointF(100, 0), PointF(0, 50)}, true);
    item.SetAngle(30);
    const PointF centre = item.GetCenter(nullptr);
    item.Flip(true, false);
    EXPECT_EQ(item.GetAngle(), 30);
    // Centres are found at a hundredth of a unit.
    EXPECT_TRUE(PointNear(item.GetCenter(nullptr), centre, 1e-2));
    const auto points = item.GetPath()->GetPoints();
    // Mirrored about x = centre.X.
    EXPECT_TRUE(PointNear(points[0], PointF(2 * centre.X, 0), 1e-2));
    EXPECT_TRUE(PointNear(points[1], PointF(2 * centre.X - 100, 0), 1e-2));

    auto square = MakeRectItem(50, 25, 100, 50);
    const RectF dirty = square->FlipAbout(true, false, PointF(0, 0));
    EXPECT_TRUE(PointNear(square->GetCenter(nullptr), PointF(-100, 50), 1e-3));
    EXPECT_TRUE(RectNear(PathBounds(*square), RectF(-150, 25, 100, 50), 1e-3));
    EXPECT_LE(dirty.X, -150);
    EXPECT_GE(dirty.X + dirty.Width, 150);
}

TEST(ItemTransform, SettingTheAngleTurnsOnlyTheBox)
{
    auto item = MakeRectItem(0, 0, 100, 50);
    item->SetAngle(-90);
    EXPECT_EQ(item->GetAngle(), 270);
    EXPECT_EQ(PathBounds(*item), RectF(0, 0, 100, 50));
    // The box is the unturned outline turned by the angle: the same footprint,
    // with its first corner now at the bottom left.
    EXPECT_TRUE(RectNear(item->GetSelectionBoxRect(), RectF(0, 0, 100, 50), 1e-3));
    EXPECT_TRUE(PointNear(item->GetSelectionBox().GetPoints()[0], PointF(0, 50), 1e-3));
}

}  // namespace
