// Selecting labels and finding them under the mouse: the turned box of a
// horizontal label, the path and glyphs of a path label, the corner a press
// grabs, and what deselecting ends.
#include "items/label/LabelItem.h"

#include "items/label/LabelFixtures.h"
#include "records/ItemTypes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <numbers>

using Gdiplus::PointF;
using Gdiplus::RectF;
using labeltest::Horizontal;
using labeltest::OnPath;

namespace {

CViewContext At(const PointF& p, int tool = TOOL_SELECT, double zoom = 1)
{
    CViewContext context;
    context.CursorPoint = p;
    context.ToolId = tool;
    context.ZoomSettings.Zoom = zoom;
    return context;
}

PointF Middle(const RectF& r)
{
    return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
}

}  // namespace

TEST(LabelSelection, AHorizontalLabelIsHitInsideItsTurnedBox)
{
    const auto label = Horizontal(L"Long harbour name", PointF(100, 100));
    const RectF b = label->GetBounds(false);
    const PointF c = Middle(b);
    ASSERT_GT(b.Width, 3 * b.Height);
    const PointF nearEnd(b.X + 10, c.Y);        // in the unturned box only
    const PointF aboveCentre(c.X, c.Y - b.Width / 2 + 10);  // in the turned box only
    EXPECT_TRUE(label->HitTestAtCursor(At(nearEnd)));
    EXPECT_FALSE(label->HitTestAtCursor(At(aboveCentre)));
    label->Rotate(nullptr, false, false, 90);
    EXPECT_FALSE(label->HitTestAtCursor(At(nearEnd)));
    EXPECT_TRUE(label->HitTestAtCursor(At(aboveCentre)));

    // With the transform tool the zone is 7 screen pixels wider.
    const auto plain = Horizontal(L"Harbour", PointF(100, 100));
    const RectF p = plain->GetBounds(false);
    const PointF left(p.X - 3, p.Y + p.Height / 2);
    EXPECT_FALSE(plain->HitTestAtCursor(At(left)));
    plain->SetViewState(At(left, TOOL_TRANSFORM, 2));
    EXPECT_TRUE(plain->HitTestAtCursor(At(left, TOOL_TRANSFORM, 2)));
    EXPECT_FALSE(plain->HitTestAtCursor(At(PointF(p.X - 4, left.Y), TOOL_TRANSFORM, 2)));
}

TEST(LabelSelection, APathLabelIsHitNearItsPathOrOnItsGlyphs)
{
    const auto label = OnPath(L"Old Road", {PointF(0, 100), PointF(400, 100)});
    // Font size 20: within 25 of the path's outline by its test.
    EXPECT_TRUE(label->HitTestAtCursor(At(PointF(10, 105))));
    EXPECT_FALSE(label->HitTestAtCursor(At(PointF(10, 160))));
    EXPECT_FALSE(label->HitTestAtCursor(At(PointF(500, 100))));
}

TEST(LabelSelection, APressGrabsTheFirstCornerInReachOrMovesTheLabel)
{
    const auto label = Horizontal(L"Harbour", PointF(100, 100));
    CViewContext context = At(PointF(0, 0), TOOL_TRANSFORM);
    label->SetViewState(context);
    const RectF b = label->GetBounds(false);
    struct {
        PointF point;
        int handle;
    } const presses[] = {{PointF(b.X - 6, b.Y + 6), 0},
                         {PointF(b.X + b.Width + 2, b.Y + b.Height - 2), 7},
                         {PointF(b.X + b.Width, b.Y), 2},
                         {PointF(b.X + 7, b.Y + b.Height + 7), 5}};
    for (const auto& press : presses) {
        EXPECT_TRUE(label->BeginDrag(press.point)) << press.handle;
        EXPECT_EQ(label->GetActiveHandle(), press.handle);
        EXPECT_EQ(label->GetDragOperation(), DRAG_RESIZE);
    }
    // Inside, away from the corners and the rotate handle: a move.
    EXPECT_FALSE(label->BeginDrag(Middle(b)));
    EXPECT_EQ(label->GetActiveHandle(), CItem::kNoHandle);
    EXPECT_EQ(label->GetDragOperation(), DRAG_MOVE);

    // A label smaller than the zone: the top-left corner wins.
    const auto tiny = Horizontal(L"i", PointF(100, 100), 6);
    tiny->SetViewState(context);
    const RectF t = tiny->GetBounds(false);
    ASSERT_LT(t.Width, 7);
    tiny->BeginDrag(Middle(t));
    EXPECT_EQ(tiny->GetActiveHandle(), 0);
}

TEST(LabelSelection, OnlyShownLabelsOfTheFilteredTypesAreSelectedAndDeselectingEndsEditing)
{
    const auto label = Horizontal(L"Harbour", PointF(100, 100));
    label->SetSelected(true, PointF(0, 0), At(PointF(0, 0)));
    EXPECT_TRUE(label->IsSelected());
    label->BeginTextEdit(true, PointF(0, 0));
    label->HandleEditKey(313, true);
    ASSERT_EQ(label->GetSelectedText(), L"Harbour");
    label->SetSelected(false, PointF(0, 0), At(PointF(0, 0)));
    EXPECT_FALSE(label->IsSelected());
    EXPECT_FALSE(label->IsEditingText());
    EXPECT_EQ(label->GetCaretPosition(), 7);
    EXPECT_EQ(label->GetSelectedText(), L"");

    // A filter without labels deselects and keeps the context.
    label->SetSelected(true, PointF(0, 0), At(PointF(0, 0)));
    CViewContext filtered = At(PointF(0, 0), TOOL_SELECT, 3);
    filtered.SelectionSettings.SetSelectByType(true);
    filtered.SelectionSettings.SetTypeFilter(0);
    label->SetSelected(true, PointF(0, 0), filtered);
    EXPECT_FALSE(label->IsSelected());
    EXPECT_EQ(label->GetViewState().GetZoom(), 3);

    label->SetShown(false);
    label->SetSelected(true, PointF(0, 0), At(PointF(0, 0)));
    EXPECT_FALSE(label->IsSelected());

    // A parent adopting a label being typed ends the typing.
    const auto adopted = OnPath(L"Road", {PointF(0, 100), PointF(400, 100)});
    adopted->SetSelected(true, PointF(0, 0), At(PointF(0, 0)));
    adopted->BeginTextEdit(true, PointF(0, 0));
    const RectF area = adopted->UpdateSelectionBox();
    EXPECT_FALSE(adopted->IsEditingText());
    EXPECT_FALSE(adopted->IsSelected());
    EXPECT_GT(area.Width, 0);
}
