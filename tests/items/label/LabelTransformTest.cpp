// Resizing a horizontal label by its corners, rotating it, scaling its
// placement and committing a new label.
#include "items/label/LabelItem.h"

#include "items/label/LabelFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;
using labeltest::Horizontal;
using labeltest::OnPath;

namespace {

// The corners top-left, top-right, bottom-right, bottom-left of the label's
// bounds, turned with it.
std::array<PointF, 4> Corners(CLabelItem& label)
{
    // The box is read unturned; the turn is applied below about its middle. The cases further down
    // index the result as 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    const RectF b = label.GetBounds(false);
    const PointF c(b.X + b.Width / 2, b.Y + b.Height / 2);
    std::array<PointF, 4> k = {PointF(b.X, b.Y), PointF(b.X + b.Width, b.Y), PointF(b.X + b.Width, b.Y + b.Height),
                               PointF(b.X, b.Y + b.Height)};
    // The label keeps its angle in degrees and RotatePoint takes radians, hence the conversion.
    for (PointF& p : k)
        CUtilities::RotatePoint(c, p, label.GetAngle() * std::numbers::pi / 180);
    return k;
}

double FontSize(const CLabelItem& label)
{
    return label.CopyProperties().Font.GetSize();
}

// Goes along the line from one point through the other: factor 1 gives the second point, 0.5 the
// midpoint, and 2 lies as far again beyond it. From (0, 0) to (10, 0), factor 2 gives (20, 0).
PointF Towards(const PointF& from, const PointF& to, double factor)
{
    return PointF(static_cast<float>(from.X + (to.X - from.X) * factor),
                  static_cast<float>(from.Y + (to.Y - from.Y) * factor));
}

}  // namespace

// Each corner is dragged along its own horizontal edge, so the width changes by a known factor and
// the font must change by the same one.
TEST(LabelTransform, ACornerResizesTheFontAndTheOppositeCornerStays)
{
    // handle, its frame corner, the corner the width is measured from, the
    // corner that stays.
    struct Case {
        // Handle numbers differ from corner indices. The row {5, 3, 2, 1} grabs handle 5 at the
        // bottom-left corner, measures the width from the bottom-right one and expects the
        // top-right one, diagonally opposite, to stay.
        int handle;
        int grabbed;
        int widthFrom;
        int fixed;
    } const cases[] = {{0, 0, 1, 2}, {2, 1, 0, 3}, {5, 3, 2, 1}, {7, 2, 3, 0}};
    // The font starts at 30, so a factor of 2 gives 60. The last two rows reach the limits: 0.05
    // would give 1.5 and is held at 6, and 50 would give 1500 and is held at 1000.
    struct Stretch {
        double factor;
        double size;
    } const stretches[] = {{2.0, 60}, {0.5, 15}, {0.05, 6}, {50, 1000}};
    // At 30 degrees the edge is no longer level, so a width taken from the cursor's X alone would
    // give a wrong size.
    for (const double angle : {0.0, 30.0}) {
        for (const Case& c : cases) {
            for (const Stretch& s : stretches) {
                SCOPED_TRACE(testing::Message() << "angle " << angle << " handle " << c.handle << " x" << s.factor);
                const auto label = Horizontal(L"Harbour", PointF(100, 100));
                label->Rotate(nullptr, false, false, angle);
                // Taken after the turn and before the drag, as both the cursor's way and the
                // corner that stays are measured against it.
                const std::array<PointF, 4> before = Corners(*label);
                ASSERT_TRUE(label->BeginDrag(before[c.grabbed]));
                ASSERT_EQ(label->GetActiveHandle(), c.handle);
                ASSERT_EQ(label->GetDragOperation(), DRAG_RESIZE);
                const PointF to = Towards(before[c.widthFrom], before[c.grabbed], s.factor);
                const RectF dirty = label->Drag(before[c.grabbed], to, false, true);
                EXPECT_NEAR(FontSize(*label), s.size, 0.01);
                // A new size changes the box and with it the centre the label turns about, so the
                // fixed corner holds only if the placement is moved to make up for it.
                const std::array<PointF, 4> after = Corners(*label);
                EXPECT_NEAR(after[c.fixed].X, before[c.fixed].X, 0.05);
                EXPECT_NEAR(after[c.fixed].Y, before[c.fixed].Y, 0.05);
                // The dirty area holds the new box.
                const RectF box = label->GetSelectionBoxRect();
                EXPECT_LE(dirty.X, box.X);
                EXPECT_LE(dirty.Y, box.Y);
                EXPECT_GE(dirty.X + dirty.Width, box.X + box.Width);
                EXPECT_GE(dirty.Y + dirty.Height, box.Y + box.Height);
            }
        }
    }
}

TEST(LabelTransform, AResizeOfALabelWithoutWidthKeepsAUsableFontSize)
{
    // A font size of 0 measures nothing: no width to scale from.
    const auto label = Horizontal(L"Harbour", PointF(100, 100));
    // The properties come as a copy: the new size takes effect only when the record is applied.
    CLabelProperties record = label->CopyProperties();
    record.Font.SetSize(0);
    label->ApplyProperties(&record);
    ASSERT_EQ(label->GetBounds(false).Width, 0);
    // With no width the left and right corners coincide, and the press must still take handle 0,
    // the first one in reach.
    const PointF corner = Corners(*label)[0];
    label->BeginDrag(corner);
    ASSERT_EQ(label->GetActiveHandle(), 0);
    label->Drag(corner, PointF(corner.X - 40, corner.Y - 40), false, true);
    EXPECT_EQ(FontSize(*label), CLabelItem::kMinResizeFontSize);
}

// The sweep is the angle between the two cursor positions as seen from the label's centre.
TEST(LabelTransform, ARotatingDragTurnsAboutTheCentreInStepsWithShift)
{
    // With Shift the part of a sweep beyond the last full step is dropped: 37 gives 30, and 14.9
    // gives 0 and is not rounded up to 15. A sweep of -37 becomes -30, reported as 330. A drag
    // that leaves the angle as it was returns an empty dirty area.
    struct Case {
        double sweep;
        bool shift;
        double angle;
        bool dirty;
    } const cases[] = {{37, true, 30, true}, {10, true, 0, false}, {14.9, true, 0, false}, {-37, true, 330, true},
                       {37, false, 37, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sweep << (c.shift ? " with Shift" : ""));
        const auto label = Horizontal(L"Harbour", PointF(100, 100));
        CViewContext context;
        context.ShiftDown = c.shift;
        // RotateByDrag has no argument for Shift; the key's state reaches the label through its
        // view state.
        label->SetViewState(context);
        const PointF centre = label->GetCenter(nullptr);
        const PointF anchor = label->GetAnchorPoint();
        PointF from(centre.X + 100, centre.Y);
        // Both points lie 100 from the centre, the second turned by exactly the sweep.
        PointF to = from;
        CUtilities::RotatePoint(centre, to, c.sweep * std::numbers::pi / 180);
        const RectF dirty = label->RotateByDrag(from, to, true);
        EXPECT_NEAR(label->GetAngle(), c.angle, 1e-3);
        EXPECT_EQ(dirty.Width > 0, c.dirty);
        EXPECT_EQ(label->GetAnchorPoint(), anchor);
    }

    // 350 and 20 more make 10; turning about the label's own centre moves
    // nothing, about another point carries the label round it.
    const auto label = Horizontal(L"Harbour", PointF(100, 100));
    label->Rotate(nullptr, false, false, 350);
    const PointF anchor = label->GetAnchorPoint();
    label->Rotate(nullptr, false, false, 20);
    EXPECT_NEAR(label->GetAngle(), 10, 1e-9);
    EXPECT_NEAR(label->GetAnchorPoint().X, anchor.X, 1e-3);
    const PointF centre = label->GetCenter(nullptr);
    // The pivot lies 100 to the left of the centre. A quarter turn takes the centre from the
    // pivot's right to 100 below it, as Y grows downwards, and adds 90 to the label's own angle of
    // 10.
    const PointF pivot(centre.X - 100, centre.Y);
    label->Rotate(&pivot, false, true, 90);
    EXPECT_NEAR(label->GetAngle(), 100, 1e-9);
    EXPECT_NEAR(label->GetCenter(nullptr).X, pivot.X, 0.05);
    EXPECT_NEAR(label->GetCenter(nullptr).Y, pivot.Y + 100, 0.05);
}

TEST(LabelTransform, ScalingThePlacementScalesTheFontOnlyForAPureScale)
{
    // The expected size is measured against a starting size of 30: rows with 30 expect the font to
    // be left alone, including for a collapsed, mirrored or non-finite matrix.
    struct Case {
        Matrix matrix;
        double size;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Case cases[] = {
        {Matrix(2, 0, 0, 2, 0, 0), 60},
        {Matrix(0.1f, 0, 0, 0.1f, 0, 0), 3},  // not clamped
        {Matrix(2, 0, 0, 2, -100, -100), 30},  // about a point away from the origin: a move only
        {Matrix(0, 0, 0, 0, 0, 0), 30},
        {Matrix(-1, 0, 0, 1, 0, 0), 30},
        {Matrix(static_cast<float>(nan), 0, 0, 1, 0, 0), 30},
        {Matrix(1, 0, 0, 1, static_cast<float>(nan), 0), 30},
    };
    for (Case& c : cases) {
        Gdiplus::REAL e[6];
        // The elements come as the two scale and shear rows followed by the offset: e[0] and e[3]
        // are the X and Y scales, e[4] the X offset.
        c.matrix.GetElements(e);
        SCOPED_TRACE(testing::Message() << e[0] << " " << e[3] << " " << e[4]);
        const auto label = Horizontal(L"Harbour", PointF(100, 100));
        const RectF b = label->GetBounds(false);
        // Where the matrix takes the old middle is where the new middle must be, even if the font
        // keeps its size. Doubling with an offset of -100 takes (150, 110) to (200, 120).
        PointF middle(b.X + b.Width / 2, b.Y + b.Height / 2);
        c.matrix.TransformPoints(&middle, 1);
        const PointF anchor = label->GetAnchorPoint();
        label->TransformPlacement(c.matrix, true);
        EXPECT_NEAR(FontSize(*label), c.size, 1e-3);
        // A matrix that is not finite must leave the anchor exactly in place. The all-zero matrix
        // meets neither branch, so only its font size and a finite anchor are checked.
        if (!std::isfinite(e[0]) || !std::isfinite(e[4]))
            EXPECT_EQ(label->GetAnchorPoint(), anchor);  // no transform at all
        else if (e[0] != 0) {
            const RectF moved = label->GetBounds(false);
            EXPECT_NEAR(moved.X + moved.Width / 2, middle.X, 0.05);
            EXPECT_NEAR(moved.Y + moved.Height / 2, middle.Y, 0.05);
        }
        EXPECT_TRUE(std::isfinite(label->GetAnchorPoint().X));
    }

    // A path label's text follows its scaled path.
    const auto path = OnPath(L"Road", {PointF(0, 100), PointF(400, 100)});
    // Halving takes the path's end from (400, 100) to (200, 50). Glyphs left on the old path would
    // be centred near 100, well outside the 12 units allowed around 50 below.
    path->TransformPlacement(Matrix(0.5f, 0, 0, 0.5f, 0, 0), true);
    EXPECT_EQ(path->GetPath()->GetPoints().back(), PointF(200, 50));
    path->GetBounds(false);
    const RectF glyphs = path->GetTextBlock().GetBounds();
    EXPECT_NEAR(glyphs.Y + glyphs.Height / 2, 50, 12);
}

TEST(LabelTransform, CompletingANewLabelGivesItItsCellAndANewId)
{
    // Declared outside the inner block so that the slot outlives the label that is given its
    // address.
    Gdiplus::Bitmap* cell = nullptr;
    {
        const auto label = OnPath(L"Road", {PointF(0, 100), PointF(400, 100)});
        // Read before completing, which replaces it.
        const int id = label->GetId();
        label->CompleteCreation({.cacheSlot = &cell, .reduce = true});
        EXPECT_TRUE(label->HasRenderCache());
        EXPECT_NE(label->GetId(), id);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(label->GetSelectionBox().GetMargin(), 20);
    }
    // The label is gone by now and its bitmap is still there: the owner of the slot has to delete
    // it.
    delete cell;
    cell = nullptr;

    // A horizontal label keeps its (empty) placement path.
    const auto point = Horizontal(L"Harbour", PointF(100, 100));
    // No slot is passed, and the label ends without a render cache.
    point->CompleteCreation({.reduce = true});
    EXPECT_EQ(point->GetPath()->GetPointCount(), 0);
    EXPECT_FALSE(point->HasRenderCache());
}
