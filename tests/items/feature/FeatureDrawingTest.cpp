/*
 * Draws features into their cache bitmap and directly onto a canvas, then checks single pixels,
 * hits and label rectangles. SingleOf makes a stamp at the origin from a picture and an edit of
 * its record, and CachedItem makes an item draw its cache and owns the bitmap. In the cache tests
 * coordinates count from the corner of the item's bounds, so a stroke margin or the overhang of a
 * fill shifts the picture inwards. Changes of record or view state come before the Render that
 * should show them.
 */
#include "items/feature/FeatureItem.h"

#include "items/feature/FeatureTestLibrary.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SizeF;

namespace {

uint32_t Pixel(Gdiplus::Bitmap& bitmap, int x, int y)
{
    // GetPixel gives straight ARGB even for a premultiplied bitmap, so the expected colours can be
    // written unpremultiplied.
    Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

// 0xB4FF0000 as it reads back from premultiplied pixels (red within one).
bool IsHintColour(uint32_t argb)
{
    // Alpha, green and blue must match exactly; 0xB4FE0000 passes and 0xB4FD0000 does not.
    return (argb & 0xFF00FFFF) == 0xB4000000 && ((argb >> 16) & 0xFF) >= 0xFE;
}

int Alpha(uint32_t argb)
{
    return int(argb >> 24);
}

// The item's cache bitmap, drawn afresh.
struct CachedItem {
    // The item stores its bitmap here through the address given in Render, and this struct deletes
    // it. After another Render, use only the reference that call returned.
    Gdiplus::Bitmap* cell = nullptr;
    ~CachedItem() { delete cell; }
    Gdiplus::Bitmap& Render(CFeatureItem& item)
    {
        item.AttachRenderCache(&cell);
        item.UpdateRenderCache(false, RectF(0, 0, 0, 0));
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
};

CFeatureItem SingleOf(FeatureTestLibrary& art, const char* picture, const std::function<void(CFeatureProperties&)>& edit)
{
    CFeatureItem item;
    item.SetPictureLibrary(art.Library());
    CFeatureProperties p;
    p.SetPicture(FeatureTestLibrary::Ref(picture));
    // The edit runs after the picture is set and before the record is applied, so it may override
    // anything, the picture included.
    edit(p);
    item.ApplyProperties(&p);
    item.MoveCenterTo(PointF(0, 0), false);
    return item;
}

}  // namespace

TEST(FeatureDrawing, AMissingPictureIsARedBoxInTheCacheAndNothingDrawnDirectly)
{
    CFeatureItem item;
    item.SetImageSize(SizeF(20, 64));
    item.MoveCenterTo(PointF(5, 5), false);
    CachedItem cache;
    Gdiplus::Bitmap& bitmap = cache.Render(item);
    // Without a stroke the cache is exactly the image size. The icon's band, centred in 64 rows,
    // takes rows 12 to 51; rows 11 to 53 are skipped to leave room for its edge.
    ASSERT_EQ(bitmap.GetWidth(), 20u);
    ASSERT_EQ(bitmap.GetHeight(), 64u);
    // Every pixel is the hint colour, but where the hint icon lies over it
    // (its middle band, 40 pixels high at a scale of 0.625).
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 20; ++x)
            if (y < 11 || y > 53)
                ASSERT_TRUE(IsHintColour(Pixel(bitmap, x, y))) << x << "," << y << std::hex << " " << Pixel(bitmap, x, y);

    // The canvas covers the whole box, which runs from (5, 5) to (25, 69), so a hint drawn
    // directly would meet the sampled points.
    Gdiplus::Bitmap target(40, 80, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&target);
        item.Draw(&g, false, false, 1.0);
    }
    for (int y = 0; y < 80; y += 3)
        for (int x = 0; x < 40; x += 3)
            ASSERT_EQ(Alpha(Pixel(target, x, y)), 0) << x << "," << y;
}

TEST(FeatureDrawing, ASinglePictureIsDrawnInsideItsStrokeMarginMirroredAndFaded)
{
    FeatureTestLibrary art;
    {
        CFeatureItem plain = SingleOf(art, "Halves.png", [](CFeatureProperties&) {});
        CachedItem cache;
        Gdiplus::Bitmap& bitmap = cache.Render(plain);
        ASSERT_EQ(bitmap.GetWidth(), 20u);
        // Columns 2 and 17 mirror each other in a picture 20 wide (19 - 2 = 17), so the flip below
        // must swap exactly these two colours.
        EXPECT_EQ(Pixel(bitmap, 2, 5), FeatureTestLibrary::kRed);
        EXPECT_EQ(Pixel(bitmap, 17, 5), FeatureTestLibrary::kBlue);
    }
    {
        CFeatureItem flipped = SingleOf(art, "Halves.png", [](CFeatureProperties& p) { p.SetFlipH(true); });
        CachedItem cache;
        Gdiplus::Bitmap& bitmap = cache.Render(flipped);
        EXPECT_EQ(Pixel(bitmap, 2, 5), FeatureTestLibrary::kBlue);
        EXPECT_EQ(Pixel(bitmap, 17, 5), FeatureTestLibrary::kRed);
    }
    {
        CFeatureItem faded = SingleOf(art, "Wide.PNG", [](CFeatureProperties& p) { p.SetOpacity(50); });
        CachedItem cache;
        Gdiplus::Bitmap& bitmap = cache.Render(faded);
        // Half of 255 is 127.5; the tolerance takes up the rounding.
        EXPECT_NEAR(Alpha(Pixel(bitmap, 20, 10)), 127, 2);
    }
    {
        // A stroke of Size 4: the picture lies at (4, 4) in its cache.
        CFeatureItem stroked = SingleOf(art, "Wide.PNG", [](CFeatureProperties& p) {
            CShadowProp stroke;
            stroke.Set(true, 4, 100, 0xFFFFFFFF);
            p.SetStroke(stroke);
        });
        CachedItem cache;
        Gdiplus::Bitmap& bitmap = cache.Render(stroked);
        // The picture is 40 wide and the margin adds 4 on each side, which makes 48. The picture
        // then covers columns 4 to 43 and rows 4 to 23, and both of its end corners are checked.
        ASSERT_EQ(bitmap.GetWidth(), 48u);
        EXPECT_EQ(Pixel(bitmap, 4, 4), FeatureTestLibrary::kGreen);
        EXPECT_EQ(Pixel(bitmap, 43, 23), FeatureTestLibrary::kGreen);
        EXPECT_NE(Pixel(bitmap, 2, 12), FeatureTestLibrary::kGreen);
    }
    {
        // Colorized in the Alpha mode: every opaque pixel takes the colour.
        CFeatureItem tinted = SingleOf(art, "Wide.PNG", [](CFeatureProperties& p) {
            p.SetColorize(true);
            p.SetColorBlendMode(2);
            p.SetColor(0xFF0000FF);
        });
        CachedItem cache;
        Gdiplus::Bitmap& bitmap = cache.Render(tinted);
        EXPECT_EQ(Pixel(bitmap, 20, 10), 0xFF0000FFu);
    }
}

TEST(FeatureDrawing, AFillShowsItsPicturesAndUnderEditShapeOnlyItsOutline)
{
    FeatureTestLibrary art;
    CFeatureItem fill;
    fill.SetPictureLibrary(art.Library());
    fill.SetType(CFeatureItem::FEATURE_FILL_PATH);
    fill.GetPath()->AddRectangle(RectF(0, 0, 100, 100));
    CFeatureProperties p;
    p.SetPicture(FeatureTestLibrary::Ref("Red20.png"));
    p.SetFillPattern(CFeatureProperties::FILL_TILE);
    fill.ApplyProperties(&p);
    CachedItem cache;
    Gdiplus::Bitmap& bitmap = cache.Render(fill);
    // Pictures centred near the outline reach 10 pixels past it, so the cache is 100 + 2 * 10 wide
    // and a map point lies 10 further in.
    ASSERT_EQ(bitmap.GetWidth(), 120u);
    // The picture at the map's (10, 10) lies at (20, 20) in the cache, red
    // inside its transparent rim.
    EXPECT_EQ(Pixel(bitmap, 20, 20), FeatureTestLibrary::kRed);
    // This is (1, 1) on the map, in the rim of the first picture. The next check is at (90, 90),
    // the centre of the last one.
    EXPECT_EQ(Alpha(Pixel(bitmap, 11, 11)), 0);
    EXPECT_EQ(Pixel(bitmap, 100, 100), FeatureTestLibrary::kRed);

    CViewContext edit;
    edit.ToolId = TOOL_EDIT_SHAPE;
    // The view state alone changes what is drawn, so the cache has to be rendered again.
    fill.SetViewState(edit);
    Gdiplus::Bitmap& outline = cache.Render(fill);
    EXPECT_EQ(Alpha(Pixel(outline, 20, 20)), 0);
    // Cache point (10, 60) is (0, 50) on the map, halfway down the left edge of the square.
    EXPECT_EQ(Pixel(outline, 10, 60), 0xFFFFFFFFu);
}

TEST(FeatureDrawing, APictureIsHitOnItsOpaquePartAndAMissingOneInItsBox)
{
    FeatureTestLibrary art;
    CFeatureItem item = SingleOf(art, "Red20.png", [](CFeatureProperties&) {});
    EXPECT_TRUE(item.HitImage(PointF(10, 10)));
    EXPECT_FALSE(item.HitImage(PointF(0.5f, 0.5f)));  // the transparent rim
    EXPECT_FALSE(item.HitImage(PointF(25, 10)));

    CFeatureItem missing;
    // No size was ever set, yet the item can still be hit: its box starts at (100, 100) and ends
    // before x 133.
    missing.MoveCenterTo(PointF(100, 100), false);
    EXPECT_TRUE(missing.HitImage(PointF(120, 120)));
    EXPECT_FALSE(missing.HitImage(PointF(133, 120)));
}

TEST(FeatureDrawing, TheAutomaticLabelHangsUnderTheUnturnedBoxAndNeverUnderAPath)
{
    Gdiplus::Bitmap target(400, 300, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    for (double angle : {0.0, 45.0}) {
        CFeatureItem single;
        single.SetImageSize(SizeF(40, 20));
        single.MoveCenterTo(PointF(100, 50), false);
        single.SetAngle(angle);
        single.SetName(L"Well");
        single.DrawAutoLabel(&g, L"DejaVu Sans", 0x000000, 12, 100, 2.0);
        const RectF label = single.GetAutoLabelRect();
        EXPECT_GT(label.Width, 0) << angle;
        // The label rectangle is in zoomed pixels. The box ends at y 70 and is centred on x 120,
        // so at a zoom of 2 the label starts at y 140 around x 240, whatever the angle.
        EXPECT_NEAR(label.Y, (50 + 20) * 2.0, 1.0) << angle;
        EXPECT_NEAR(label.X + label.Width / 2, (100 + 20) * 2.0, 1.0) << angle;
    }
    CFeatureItem along;
    along.SetType(CFeatureItem::FEATURE_ALONG_PATH);
    along.GetPath()->AddLine(PointF(0, 0), PointF(100, 0));
    along.SetName(L"Road signs");
    along.DrawAutoLabel(&g, L"DejaVu Sans", 0x000000, 12, 100, 1.0);
    // A width of zero stands for no label, though the item has a name.
    EXPECT_EQ(along.GetAutoLabelRect().Width, 0);
}
