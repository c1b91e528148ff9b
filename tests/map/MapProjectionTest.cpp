// The graticule overlay: drawing, its cached picture, and the settings it
// reads from a file.
#include "map/MapProjection.h"

#include "records/MapArchive.h"
#include "render/gdiplus/GdiPlus.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using qlmtest::PixelAt;

namespace map_projection_test {

int Alpha(Gdiplus::ARGB c)
{
    return int(c >> 24);
}

TEST(MapProjection, TheOverlayDrawsItsLinesWithTheLineOpacityWithinTheClip)
{
    CMapProjection overlay;  // equirectangular, 80 % black, 2 pixels
    Gdiplus::Bitmap picture(2000, 1000, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&picture);
        g.SetClip(Gdiplus::RectF(0, 0, 1000, 1000));
        overlay.Draw(g, 2000, 1000, false, 1.0);
    }
    // The equator at y 500 on the left half; 204 = 80 * 255 / 100.
    EXPECT_NEAR(Alpha(PixelAt(picture, 600, 500)), 204, 2);
    EXPECT_EQ(PixelAt(picture, 600, 500) & 0xFFFFFF, 0u);
    EXPECT_EQ(Alpha(PixelAt(picture, 600, 520)), 0);
    // Nothing beyond the clip.
    EXPECT_EQ(Alpha(PixelAt(picture, 1400, 500)), 0);

    // Direct drawing at an export scale keeps the caller's smoothing.
    Gdiplus::Bitmap twice(4000, 2000, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&twice);
        g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        overlay.Draw(g, 2000, 1000, true, 2.0);
        EXPECT_EQ(g.GetSmoothingMode(), Gdiplus::SmoothingModeNone);
    }
    EXPECT_NEAR(Alpha(PixelAt(twice, 1200, 1000)), 204, 2);
    EXPECT_EQ(Alpha(PixelAt(twice, 1200, 1010)), 0);
}

TEST(MapProjection, TheCachedPictureIsRenderedForTheSettingsAndTheMapSizeAndDrawnAsIs)
{
    CMapProjection overlay;
    EXPECT_EQ(overlay.GetCachedBitmap(), nullptr);
    Gdiplus::Bitmap screen(2000, 1000, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&screen);
        overlay.DrawCached(g, wxSize(2000, 1000));
    }
    ASSERT_NE(overlay.GetCachedBitmap(), nullptr);
    EXPECT_EQ(overlay.GetCachedBitmap()->GetPixelFormat(), Gdiplus::PixelFormat32bppPARGB);
    EXPECT_EQ(PixelAt(screen, 600, 500), PixelAt(*overlay.GetCachedBitmap(), 600, 500));
    EXPECT_NEAR(Alpha(PixelAt(screen, 600, 500)), 204, 2);

    // New settings are drawn at the next repaint: the Winkel Tripel's
    // equator is narrower by the line width and its outer meridians bend.
    overlay.ProjectionType = 4;
    overlay.LineOpacity = 100;
    Gdiplus::Bitmap again(2000, 1000, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&again);
        overlay.DrawCached(g, wxSize(2000, 1000));
    }
    EXPECT_NEAR(Alpha(PixelAt(again, 600, 499)), 255, 2);
    // A map of another size gets a picture of that size.
    {
        Gdiplus::Graphics g(&again);
        overlay.DrawCached(g, wxSize(1800, 900));
    }
    EXPECT_EQ(overlay.GetCachedBitmap()->GetWidth(), 1800u);
}

TEST(MapProjection, SettingsReadFromAFileAreBroughtIntoRange)
{
    CProjectionSettings stored;
    stored.ProjectionType = 9;
    stored.LatTop = -20;
    stored.LatBottom = 30;
    stored.LatInterval = 0;
    stored.LongLeft = -400;
    stored.LongRight = 100;
    stored.LongInterval = -15;
    stored.Width = 0;
    for (bool binary : {true, false}) {
        CMapProjection read;
        const auto serialize = [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); };
        CMapProjection writer;
        static_cast<CProjectionSettings&>(writer) = stored;
        const auto write = [&](CMapArchive& ar) { writer.Serialize(ar, 0, 26); };
        ASSERT_TRUE(binary ? qlmtest::ReadBinary(qlmtest::WriteBinary(write), 0, 26, serialize)
                           : qlmtest::ReadXml(qlmtest::WriteXml(write), serialize));
        EXPECT_EQ(read.ProjectionType, 0);
        EXPECT_EQ(read.LatBottom, -90);
        EXPECT_EQ(read.LatTop, 90);
        EXPECT_EQ(read.LongLeft, -180);
        EXPECT_EQ(read.LongRight, 100);
        EXPECT_EQ(read.LatInterval, 1);
        EXPECT_EQ(read.LongInterval, 1);
        EXPECT_EQ(read.Width, 1);
        // And it draws.
        Gdiplus::Bitmap picture(400, 200, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&picture);
        read.DrawCached(g, wxSize(400, 200));
        EXPECT_NE(read.GetCachedBitmap(), nullptr);
    }
}

}  // namespace map_projection_test
