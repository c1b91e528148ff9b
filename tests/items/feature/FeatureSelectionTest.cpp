// Selecting, hit testing, dragging by the box and outlining features, and
// what the point edits of a filled path do to its placement.
#include "items/feature/FeatureItem.h"

#include "items/feature/FeatureTestLibrary.h"
#include "records/ToolId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SizeF;

namespace {

CViewContext ContextOf(int tool, double zoom = 1.0)
{
    CViewContext context;
    context.ToolId = tool;
    context.ZoomSettings.Zoom = zoom;
    return context;
}

CViewContext CursorAt(const PointF& p, double zoom = 1.0)
{
    CViewContext context;
    context.CursorPoint = p;
    context.ZoomSettings.Zoom = zoom;
    return context;
}

void UsePicture(CFeatureItem& item, FeatureTestLibrary& art, const char* picture)
{
    item.SetPictureLibrary(art.Library());
    CFeatureProperties p = item.CopyProperties();
    p.SetPicture(FeatureTestLibrary::Ref(picture));
    item.ApplyProperties(&p);
}

// A single picture of the library with its top-left corner at corner.
void PlaceSingle(CFeatureItem& item, FeatureTestLibrary& art, const char* picture, const PointF& corner)
{
    UsePicture(item, art, picture);
    item.MoveCenterTo(corner, false);
}

// A square (0, 0, 100, 100) tiled with Red20 pictures, placed.
void MakePlacedFill(CFeatureItem& fill, FeatureTestLibrary& art)
{
    fill.SetType(CFeatureItem::FEATURE_FILL_PATH);
    fill.GetPath()->AddRectangle(RectF(0, 0, 100, 100));
    UsePicture(fill, art, "Red20.png");
    CFeatureProperties tiled = fill.CopyProperties();
    tiled.SetFillPattern(CFeatureProperties::FILL_TILE);
    tiled.SetFillSpacing(100);
    fill.ApplyProperties(&tiled);
    fill.EnsureFillPlacement();
    ASSERT_FALSE(fill.GetInstancePositions().empty());
}

uint32_t Pixel(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

}  // namespace

TEST(FeatureSelection, EachTypeIsHitWhereItsPicturesAreOrWithinItsSelectedBox)
{
    FeatureTestLibrary art;

    // An unselected picture is hit on its opaque half only.
    CFeatureItem half;
    PlaceSingle(half, art, "HalfClear.png", PointF(100, 100));
    EXPECT_TRUE(half.HitTestAtCursor(CursorAt(PointF(105, 105))));
    EXPECT_FALSE(half.HitTestAtCursor(CursorAt(PointF(115, 105))));

    // Selected in the transform tool, its box grows by 7 pixels: 7 map
    // units at zoom 1, 3.5 at zoom 2.
    half.SetSelected(true, PointF(105, 105), ContextOf(TOOL_TRANSFORM));
    ASSERT_TRUE(half.IsSelected());
    EXPECT_TRUE(half.HitTestAtCursor(CursorAt(PointF(115, 105))));
    EXPECT_TRUE(half.HitTestAtCursor(CursorAt(PointF(126, 105))));
    EXPECT_FALSE(half.HitTestAtCursor(CursorAt(PointF(128, 105))));
    EXPECT_FALSE(half.HitTestAtCursor(CursorAt(PointF(126, 105), 2.0)));
    // The selection tool does not grow it.
    half.SetSelected(true, PointF(105, 105), ContextOf(TOOL_SELECT));
    EXPECT_TRUE(half.HitTestAtCursor(CursorAt(PointF(115, 105))));
    EXPECT_FALSE(half.HitTestAtCursor(CursorAt(PointF(122, 105))));

    // Pictures along a path: a box of the picture's size round each anchor;
    // a missing picture takes the feature's size times its scale.
    CFeatureItem along;
    along.SetType(CFeatureItem::FEATURE_ALONG_PATH);
    along.GetPath()->AddLine(PointF(0, 0), PointF(100, 0));
    UsePicture(along, art, "Red20.png");
    EXPECT_TRUE(along.HitTestAtCursor(CursorAt(PointF(95, 9))));
    EXPECT_FALSE(along.HitTestAtCursor(CursorAt(PointF(50, 0))));  // between the two anchors
    EXPECT_FALSE(along.HitTestAtCursor(CursorAt(PointF(100, 12))));

    CFeatureItem missing;
    missing.SetType(CFeatureItem::FEATURE_ALONG_PATH);
    missing.GetPath()->AddLine(PointF(0, 0), PointF(100, 0));
    UsePicture(missing, art, "NotThere.png");
    missing.SetImageSize(SizeF(40, 10));
    CFeatureProperties twice = missing.CopyProperties();
    twice.SetScale(2);
    missing.ApplyProperties(&twice);
    missing.SetImageSize(SizeF(40, 10));
    EXPECT_TRUE(missing.HitTestAtCursor(CursorAt(PointF(139, 9))));
    EXPECT_FALSE(missing.HitTestAtCursor(CursorAt(PointF(141, 0))));
    EXPECT_FALSE(missing.HitTestAtCursor(CursorAt(PointF(100, 11))));

    // An instance set: its frame, grown in the transform tool.
    CFeatureItem set;
    set.SetType(CFeatureItem::FEATURE_INSTANCE_SET);
    set.AddInstance(PointF(0, 0), CFeatureProperties(), 0);
    set.SetImageSize(SizeF(40, 20));
    set.MoveCenterTo(PointF(0, 0), false);
    EXPECT_TRUE(set.HitTestAtCursor(CursorAt(PointF(39, 19))));
    EXPECT_FALSE(set.HitTestAtCursor(CursorAt(PointF(45, 10))));
    set.SetViewState(ContextOf(TOOL_TRANSFORM));
    EXPECT_TRUE(set.HitTestAtCursor(CursorAt(PointF(45, 10))));
}

TEST(FeatureSelection, ASinglePictureIsSelectedOnlyWhenShownAndLetThroughTheTypeFilter)
{
    FeatureTestLibrary art;
    struct Case {
        const char* what;
        bool shown;
        bool filterOn;
        uint64_t mask;
        bool selected;
    };
    const Case cases[] = {
        {"no filter", true, false, 0, true},
        {"features let through", true, true, ~uint64_t(0), true},
        {"features left out", true, true, 0, false},
        {"hidden", false, false, 0, false},
    };
    for (const Case& c : cases) {
        CFeatureItem item;
        PlaceSingle(item, art, "Red20.png", PointF(0, 0));
        item.SetShown(c.shown);
        CViewContext context = ContextOf(TOOL_TRANSFORM);
        context.SelectionSettings.SetSelectByType(c.filterOn);
        context.SelectionSettings.SetTypeFilter(c.mask);
        item.SetSelected(true, PointF(20, 20), context);
        EXPECT_EQ(item.IsSelected(), c.selected) << c.what;
        // The transform tool started the drag at the press: the corner
        // under it resizes.
        if (c.selected) {
            EXPECT_EQ(item.GetActiveHandle(), 7) << c.what;
            EXPECT_EQ(item.GetDragOperation(), DRAG_RESIZE) << c.what;
        }
        EXPECT_EQ(item.GetViewState().ToolId, TOOL_TRANSFORM) << c.what;
    }
}

TEST(FeatureSelection, APressOnATurnedPicturesCornerResizesAndElsewhereMoves)
{
    CFeatureItem item;
    item.SetImageSize(SizeF(100, 50));
    item.MoveCenterTo(PointF(0, 0), false);  // centre (50, 25)
    item.SetAngle(90);
    item.SetViewState(ContextOf(TOOL_TRANSFORM));
    struct Case {
        PointF press;
        int handle;
        uint8_t operation;
    };
    // Turned a quarter about (50, 25): top-left goes to (75, -25),
    // bottom-right to (25, 75), top-right to (75, 75), bottom-left to
    // (25, -25).
    const Case cases[] = {
        {PointF(75, -25), 0, DRAG_RESIZE}, {PointF(27, 73), 7, DRAG_RESIZE}, {PointF(80, 80), 2, DRAG_RESIZE},
        {PointF(25, -25), 5, DRAG_RESIZE}, {PointF(50, 25), CItem::kNoHandle, DRAG_MOVE},
        {PointF(0, 0), CItem::kNoHandle, DRAG_MOVE},  // the unturned corner is no handle
    };
    for (const Case& c : cases) {
        const bool started = item.BeginDrag(c.press);
        EXPECT_EQ(item.GetActiveHandle(), c.handle) << c.press.X << ", " << c.press.Y;
        EXPECT_EQ(item.GetDragOperation(), c.operation) << c.press.X << ", " << c.press.Y;
        EXPECT_EQ(started, c.operation == DRAG_RESIZE) << c.press.X << ", " << c.press.Y;
    }

    // A picture smaller than the tolerance: the top-left corner is tried
    // first.
    CFeatureItem tiny;
    tiny.SetImageSize(SizeF(4, 4));
    tiny.MoveCenterTo(PointF(0, 0), false);
    tiny.SetViewState(ContextOf(TOOL_TRANSFORM));
    tiny.BeginDrag(PointF(4, 4));
    EXPECT_EQ(tiny.GetActiveHandle(), 0);
}

TEST(FeatureSelection, APathFeatureIsHighlightedAlongItsPathExceptWhileItsShapeIsEdited)
{
    for (int tool : {TOOL_SELECT, TOOL_EDIT_SHAPE}) {
        CFeatureItem along;
        along.SetType(CFeatureItem::FEATURE_ALONG_PATH);
        along.GetPath()->AddLine(PointF(20, 50), PointF(180, 50));
        along.SetViewState(ContextOf(tool));
        Gdiplus::Bitmap target(200, 100, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&target);
        g.Clear(Gdiplus::Color(0xFF000000));
        along.DrawSelection(&g, 0, 1.0);
        const uint32_t onPath = Pixel(target, 100, 50);
        if (tool == TOOL_SELECT) {
            // White at alpha 100 over black.
            EXPECT_NEAR(int(onPath & 0xFF), 100, 3) << tool;
            EXPECT_EQ(Pixel(target, 100, 56), 0xFF000000u) << "the pen is 5 wide";
        } else {
            EXPECT_EQ(onPath, 0xFF000000u) << tool;
        }
    }
}

TEST(FeatureSelection, TheDrawnShapeIsThePicturesOutlinesOneFigureEach)
{
    FeatureTestLibrary art;
    auto boundsOf = [](Gdiplus::GraphicsPath& path) {
        RectF r;
        path.GetBounds(&r);
        return r;
    };

    CFeatureItem single;
    PlaceSingle(single, art, "HalfClear.png", PointF(100, 100));
    Gdiplus::GraphicsPath drawn;
    single.AppendPathTo(&drawn, true);
    const RectF r = boundsOf(drawn);
    EXPECT_NEAR(r.X, 100, 1);
    EXPECT_NEAR(r.Width, 10, 1) << "only the opaque half";
    EXPECT_NEAR(r.Height, 10, 1);

    // Along a path of three anchors: three outlines centred on them.
    CFeatureItem along;
    along.SetType(CFeatureItem::FEATURE_ALONG_PATH);
    along.GetPath()->AddLine(PointF(0, 0), PointF(100, 0));
    along.GetPath()->AddLine(PointF(100, 0), PointF(100, 100));
    UsePicture(along, art, "Wide.PNG");
    Gdiplus::GraphicsPath pictures;
    along.AppendPathTo(&pictures, true);
    EXPECT_EQ(Gdiplus::GraphicsPathIterator(&pictures).GetSubpathCount(), 3);
    const RectF all = boundsOf(pictures);
    EXPECT_NEAR(all.X, -20, 1);
    EXPECT_NEAR(all.Y, -10, 1);
    EXPECT_NEAR(all.X + all.Width, 120, 1);
    EXPECT_NEAR(all.Y + all.Height, 110, 1);
    // Without the shape flag: the path itself.
    Gdiplus::GraphicsPath path;
    along.AppendPathTo(&path, false);
    EXPECT_EQ(path.GetPointCount(), along.GetPath()->GetPointCount());

    // A filled path: one outline per placed picture.
    CFeatureItem fill;
    MakePlacedFill(fill, art);
    Gdiplus::GraphicsPath placed;
    fill.AppendPathTo(&placed, true);
    EXPECT_EQ(size_t(Gdiplus::GraphicsPathIterator(&placed).GetSubpathCount()), fill.GetInstancePositions().size());
}

// After a change of the outline the placement is that of the new outline
// (placed afresh); a move keeps it as it was.
TEST(FeatureSelection, MovingAFillKeepsItsPlacementAndAnyOtherChangeOfTheOutlinePlacesItAnew)
{
    FeatureTestLibrary art;
    struct Case {
        const char* what;
        std::function<void(CFeatureItem&)> change;
        bool kept;
    };
    const Case cases[] = {
        {"translation",
         [](CFeatureItem& f) {
             Gdiplus::Matrix m;
             m.Translate(30, 10);
             f.Transform(m, false);
         },
         true},
        {"rotation", [](CFeatureItem& f) { f.Rotate(nullptr, false, false, 30); }, false},
        {"scale",
         [](CFeatureItem& f) {
             Gdiplus::Matrix m;
             m.Scale(2, 2);
             f.TransformPlacement(m, false);
         },
         false},
        {"new paths",
         [](CFeatureItem& f) {
             Gdiplus::GraphicsPath p;
             p.AddRectangle(RectF(0, 0, 50, 50));
             f.ReplacePaths(&p, &p);
         },
         false},
    };
    for (const Case& c : cases) {
        CFeatureItem fill;
        MakePlacedFill(fill, art);
        const std::vector<PointF> before = fill.GetInstancePositions();
        c.change(fill);
        if (c.kept) {
            ASSERT_EQ(fill.GetInstancePositions().size(), before.size()) << c.what;
            EXPECT_FLOAT_EQ(fill.GetInstancePositions()[0].X, before[0].X) << c.what;
            continue;
        }
        fill.EnsureFillPlacement();
        CFeatureItem fresh(fill);
        fresh.PlaceFillImages();
        const std::vector<PointF>& now = fill.GetInstancePositions();
        const std::vector<PointF>& expected = fresh.GetInstancePositions();
        ASSERT_EQ(now.size(), expected.size()) << c.what;
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_FLOAT_EQ(now[i].X, expected[i].X) << c.what << " " << i;
            EXPECT_FLOAT_EQ(now[i].Y, expected[i].Y) << c.what << " " << i;
        }
    }
}

TEST(FeatureSelection, ADragTurnsAPictureInWholeSnapStepsAboutItsCentre)
{
    struct Case {
        double degrees;
        double turned;
    };
    const Case cases[] = {{14, 0}, {44, 30}, {-44, 330}, {16, 15}};
    for (const Case& c : cases) {
        CFeatureItem item;
        item.SetImageSize(SizeF(100, 50));
        item.MoveCenterTo(PointF(0, 0), false);  // centre (50, 25)
        CViewContext context = ContextOf(TOOL_TRANSFORM);
        context.ShiftDown = true;
        item.SetViewState(context);
        const double a = c.degrees * M_PI / 180;
        item.RotateByDrag(PointF(150, 25), PointF(float(50 + 100 * std::cos(a)), float(25 + 100 * std::sin(a))), true);
        EXPECT_NEAR(item.GetAngle(), c.turned, 1e-3) << c.degrees;
        EXPECT_NEAR(item.GetImagePosition().X, 0, 1e-3) << c.degrees;
        EXPECT_NEAR(item.GetImagePosition().Y, 0, 1e-3) << c.degrees;
    }
    CFeatureItem item;
    item.SetImageSize(SizeF(100, 50));
    item.MoveCenterTo(PointF(0, 0), false);
    item.SetAngle(350);
    item.Rotate(nullptr, false, false, 20);
    EXPECT_NEAR(item.GetAngle(), 10, 1e-9);
}
