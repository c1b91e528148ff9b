// The map canvas: its record's rules, what it takes from other records, the
// layers it draws and the cache the view copies from.
#include "map/MapCanvas.h"

#include "document/TestFiles.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/region/RegionItem.h"
#include "records/MapArchive.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "render/gdiplus/GdiPlus.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <filesystem>

using Gdiplus::RectF;
using qlmtest::Canvas;

namespace {

CCanvasProperties WithFill(uint32_t color, int opacity = 100)
{
    CCanvasProperties canvas;
    CSolidFillProp fill = canvas.GetFill();
    fill.SetColor(color);
    fill.SetOpacity(opacity);
    canvas.SetFill(fill);
    return canvas;
}

CCanvasProperties WithTexture(CCanvasProperties canvas, const wxString& folder, const wxString& name, int scale,
                              int opacity, uint32_t tint, int blend)
{
    CTextureProp texture = canvas.GetTexture();
    texture.Set(true, scale, opacity, name, folder, 0.0, tint, false, blend);
    canvas.SetTexture(texture);
    return canvas;
}

// A texture art folder "Art/Cartography" holding Dots.png (64 x 64: an opaque
// white 8 x 8 square in its top-left corner, the rest transparent) and
// Solid.png (64 x 64 opaque white).
class CanvasArt : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.Path() / "Art" / "Cartography");
        qlmtest::WritePng(folder.File("Art/Cartography/Dots.png"), 64, 64,
                          [](int x, int y) { return x < 8 && y < 8 ? 0xFFFFFFFFu : 0u; });
        qlmtest::WritePng(folder.File("Art/Cartography/Solid.png"), 64, 64, [](int, int) { return 0xFFFFFFFFu; });
        library.AddFolder(folder.File("Art/Cartography"));
        map.SetPictureLibrary(&library);
    }
    qlmtest::TempFolder folder;
    CPictureLibrary library;
    CMapCanvas map;
};

std::string WithVersion(std::string xml, const std::string& version)
{
    const std::string key = "version=\"";
    const size_t at = xml.find(key);
    EXPECT_NE(at, std::string::npos);
    const size_t end = xml.find('"', at + key.size());
    return xml.replace(at + key.size(), end - at - key.size(), version);
}

}  // namespace

TEST(CanvasProperties, ComparesSubRecordsOnRgbAndAssignsThemMasked)
{
    CCanvasProperties a;
    CCanvasProperties b;
    CNameProp name;
    name.SetName(wxS("Other"));
    b.SetName(name);
    EXPECT_EQ(a, b);  // names are not compared
    EXPECT_EQ(WithFill(0x0054707B), a);  // nor the alpha byte of a colour
    EXPECT_NE(WithFill(0xFF54707C), a);

    // A source whose texture mask lacks the name keeps the target's name but
    // hands over its mask.
    CCanvasProperties source = WithTexture(CCanvasProperties(), wxS("Sea"), wxS("Waves.png"), 50, 40, 0, 0);
    // (a merge with another name clears the name's bit)
    CTextureProp texture = source.GetTexture();
    CTextureProp otherName = texture;
    otherName.SetName(wxS("Sand.png"));
    texture.MergeWith(otherName);
    ASSERT_FALSE(texture.IsValid(CTextureProp::kName));
    CCanvasProperties merged;
    merged.SetTexture(texture);
    source = merged;
    CCanvasProperties target;
    target = source;
    EXPECT_EQ(target.GetTexture().GetName(), wxS("Dots.png"));
    EXPECT_EQ(target.GetTexture().GetFolder(), wxS("Sea"));
    EXPECT_FALSE(target.GetTexture().IsValid(CTextureProp::kName));

    std::unique_ptr<CItemProperties> clone(b.Clone());
    EXPECT_EQ(clone->GetName().GetName(), wxString());
    EXPECT_FALSE(clone->GetLightBlocking());
}

// The document form read at older formats: TextureWrap from 0.20 on, the
// blend mode from 0.22 on (older files draw additive).
TEST(CanvasProperties, OlderFormatsLeaveTheWrapFlagAndGiveTheAdditiveBlend)
{
    CCanvasProperties written = WithTexture(CCanvasProperties(), wxS("Sea"), wxS("Waves.png"), 50, 40, 0, 2);
    CTextureProp wrap = written.GetTexture();
    wrap.SetTextureWrap(true);
    written.SetTexture(wrap);
    const std::string xml =
        qlmtest::WriteXml([&](CMapArchive& ar) { written.SerializeSubRecords(ar, 0, 26); });
    struct Case {
        const char* version;
        int minor;
        bool wrap;
        int blend;
    };
    for (const Case& c : {Case{"0.19", 19, false, 1}, Case{"0.21", 21, true, 1}, Case{"0.22", 22, true, 2}}) {
        CCanvasProperties read;
        ASSERT_TRUE(qlmtest::ReadXml(WithVersion(xml, c.version),
                                     [&](CMapArchive& ar) { read.SerializeSubRecords(ar, 0, c.minor); }));
        EXPECT_EQ(read.GetTexture().GetTextureWrap(), c.wrap) << c.version;
        EXPECT_EQ(read.GetTexture().GetColorBlendMode(), c.blend) << c.version;
        EXPECT_EQ(read.GetTexture().GetName(), wxS("Waves.png")) << c.version;
    }
}

// Values from files are clamped on read: the texture's scale sizes a bitmap.
TEST(CanvasProperties, ValuesReadFromAFileAreBroughtIntoTheirRanges)
{
    struct Case {
        int textureScale, imageScale, opacity;
        int wantTexture, wantImage, wantOpacity;
    };
    for (const Case& c : {Case{100000, 100000, 500, 300, 800, 100}, Case{1, 0, 50, 10, 10, 50},
                          Case{150, 400, 70, 150, 400, 70}}) {
        CCanvasProperties written;
        CTextureProp texture = written.GetTexture();
        texture.SetScale(c.textureScale);
        texture.SetOpacity(c.opacity);
        written.SetTexture(texture);
        CImageProp image = written.GetImage();
        image.SetScale(c.imageScale);
        written.SetImage(image);
        const std::string bytes =
            qlmtest::WriteBinary([&](CMapArchive& ar) { written.SerializeSubRecords(ar, 0, 26); });
        CCanvasProperties read;
        ASSERT_TRUE(qlmtest::ReadBinary(bytes, 0, 26, [&](CMapArchive& ar) { read.SerializeSubRecords(ar, 0, 26); }));
        EXPECT_EQ(read.GetTexture().GetScale(), c.wantTexture);
        EXPECT_EQ(read.GetImage().GetScale(), c.wantImage);
        EXPECT_EQ(read.GetTexture().GetOpacity(), c.wantOpacity);
    }
}

TEST(MapCanvas, TakesWhatEachKindOfRecordCarries)
{
    CMapCanvas map;
    CImageProp image = map.CopyProperties().GetImage();
    image.SetPath(wxS("/maps/old.png"));
    CCanvasProperties withImage;
    withImage.SetImage(image);
    ASSERT_TRUE(map.ApplyProperties(withImage));

    // An equal canvas record: nothing taken.
    EXPECT_FALSE(map.ApplyProperties(map.CopyProperties()));
    // A label record: nothing.
    EXPECT_FALSE(map.ApplyProperties(CLabelProperties()));
    // A region record: its fill and texture; the image stays.
    EXPECT_TRUE(map.ApplyProperties(CRegionProperties()));
    EXPECT_EQ(map.CopyProperties().GetImage().GetPath(), wxS("/maps/old.png"));

    // A landmass record: fill, texture and image, each masked.
    CLandmassProperties landmass;
    CSolidFillProp fill = landmass.GetSolidFill();
    fill.SetColor(0xFF102030);
    landmass.SetSolidFill(fill);
    CImageProp landImage = landmass.GetBackgroundImage();
    landImage.SetPath(wxS("/maps/land.png"));
    landmass.SetBackgroundImage(landImage);
    CTextureProp landTexture = landmass.GetTexture();
    landTexture.SetName(wxS("Grass.png"));
    landmass.SetTexture(landTexture);
    EXPECT_TRUE(map.ApplyProperties(landmass));
    EXPECT_TRUE(map.ApplyProperties(landmass));  // true even when equal
    const CCanvasProperties now = map.CopyProperties();
    EXPECT_EQ(now.GetFill().GetColor(), 0xFF102030u);
    EXPECT_EQ(now.GetImage().GetPath(), wxS("/maps/land.png"));
    EXPECT_EQ(now.GetTexture().GetName(), wxS("Grass.png"));
}

TEST(MapCanvas, PlacesTheImageByAutoFitOrByScaleAndOffsets)
{
    CImageProp fit;
    fit.SetAutoFit(true);
    CImageProp placed;
    placed.Set(true, false, wxS("x"), wxS("png"), 50, 100, 10, 20);
    struct Case {
        const CImageProp* image;
        int W, H;
        double w, h, z;
        RectF want;
    };
    const Case cases[] = {
        // Cropped above and below, centred.
        {&fit, 1000, 500, 1000, 1000, 1.0, RectF(0, -250, 1000, 1000)},
        {&fit, 1000, 500, 1000, 1000, 2.0, RectF(0, -500, 2000, 2000)},
        // Equal differences: fitted to the height, margins left and right.
        {&fit, 1000, 500, 500, 1000, 1.0, RectF(375, 0, 250, 500)},
        // Exactly covering.
        {&fit, 1000, 500, 2000, 1000, 1.0, RectF(0, 0, 1000, 500)},
        {&fit, 1000, 500, 1000, 500, 1.0, RectF(0, 0, 1000, 500)},
        // Scale 50 %, offsets (10, 20), at z = 2: its own pixel size at (20, 40).
        {&placed, 1000, 500, 300, 200, 2.0, RectF(20, 40, 300, 200)},
    };
    for (const Case& c : cases) {
        const RectF r = CMapCanvas::PlaceImage(*c.image, c.W, c.H, c.w, c.h, c.z);
        EXPECT_TRUE(qlmtest::RectNear(r, c.want, 1e-3)) << c.w << " x " << c.h << " at " << c.z;
    }
}

TEST(MapCanvas, TheTileFollowsScaleAndZoomAndTheSizeGuard)
{
    EXPECT_EQ(CMapCanvas::TileSize(64, 64, 200, 0.5).Width, 64);
    EXPECT_EQ(CMapCanvas::TileSize(64, 64, 200, 0.5).Height, 64);
    EXPECT_EQ(CMapCanvas::TileSize(64, 32, 10, 1.0).Width, 6);
    EXPECT_EQ(CMapCanvas::TileSize(64, 32, 10, 1.0).Height, 3);
    // Below a pixel, or beyond what one bitmap may hold: no tile.
    EXPECT_EQ(CMapCanvas::TileSize(8, 8, 10, 1.0).Width, 0);
    EXPECT_EQ(CMapCanvas::TileSize(64, 64, 300, 1000.0).Width, 0);
}

TEST_F(CanvasArt, ANewRecordDrawsThePlainColourAndOpacityGivesAlpha)
{
    Canvas target(40, 30);
    map.Draw(target.graphics, 40, 30, 2, 1.0);  // its texture names Dots.png, hidden
    EXPECT_EQ(target.At(0, 0), 0xFF54707Bu);
    EXPECT_EQ(target.At(39, 29), 0xFF54707Bu);
    EXPECT_EQ(target.At(3, 3), 0xFF54707Bu);

    ASSERT_TRUE(map.ApplyProperties(WithFill(0xFFFF0000, 50)));
    Canvas half(10, 10);
    map.Draw(half.graphics, 10, 10, 2, 1.0);
    EXPECT_EQ(half.Alpha(5, 5), 127);

    // Nothing shown: nothing drawn.
    CCanvasProperties none;
    CSolidFillProp fill = none.GetFill();
    fill.SetShow(false);
    none.SetFill(fill);
    ASSERT_TRUE(map.ApplyProperties(none));
    Canvas empty(10, 10);
    map.Draw(empty.graphics, 10, 10, 2, 1.0);
    EXPECT_TRUE(empty.ClearOutside(0, 0, 0, 0));
}

TEST_F(CanvasArt, TheTextureIsTintedAndTiledFromTheMapCorner)
{
    // Dots at 50 %: a 4 x 4 white square every 32 pixels, multiplied by red.
    ASSERT_TRUE(map.ApplyProperties(
        WithTexture(WithFill(0xFF000000), wxS("Cartography"), wxS("Dots.png"), 50, 100, 0xFFFF0000, 0)));
    Canvas target(80, 80);
    map.Draw(target.graphics, 80, 80, 2, 1.0);
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{33, 1}, std::pair{1, 65}, std::pair{65, 33}}) {
        EXPECT_EQ(target.Red(x, y), 255) << x << "," << y;
        EXPECT_EQ(target.Green(x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(target.At(10, 10), 0xFF000000u);
    EXPECT_EQ(target.At(40, 40), 0xFF000000u);

    // At 40 % opacity the colour shows through.
    ASSERT_TRUE(map.ApplyProperties(
        WithTexture(WithFill(0xFF000000), wxS("Cartography"), wxS("Solid.png"), 100, 40, 0xFF0000FF, 0)));
    Canvas faint(20, 20);
    map.Draw(faint.graphics, 20, 20, 2, 1.0);
    EXPECT_NEAR(faint.Blue(5, 5), 102, 2);
    EXPECT_EQ(faint.Red(5, 5), 0);
}

TEST_F(CanvasArt, MissingPicturesShowTheHintAndRefusedTilesDrawNoTexture)
{
    // A texture the library does not hold: the hint's colour over the map.
    // (a resource folder of its own holding the hint's icon)
    std::filesystem::create_directories(folder.Path() / "res" / "Item Hints");
    qlmtest::WritePng(folder.File("res/Item Hints/link-broken-4x.png"), 8, 8, [](int, int) { return 0xFF00FF00u; });
    const wxString oldResources = GetResourceFolder();
    SetResourceFolder(folder.File("res"));
    ASSERT_TRUE(map.ApplyProperties(
        WithTexture(WithFill(0xFF000000), wxS("Cartography"), wxS("Gone.png"), 100, 100, 0xFF000000, 1)));
    Canvas hinted(20, 20);
    map.Draw(hinted.graphics, 20, 20, 2, 1.0);
    SetResourceFolder(oldResources);
    EXPECT_NE(hinted.At(2, 2), 0xFF000000u);

    // A tile of 38400 pixels a side: refused, the colour stays, nothing
    // allocated for it.
    ASSERT_TRUE(map.ApplyProperties(
        WithTexture(WithFill(0xFF000000), wxS("Cartography"), wxS("Solid.png"), 300, 100, 0xFF0000FF, 0)));
    Canvas target(20, 20);
    map.Draw(target.graphics, 20, 20, 2, 200.0);
    EXPECT_EQ(target.At(5, 5), 0xFF000000u);

    // Without a library: no texture and no hint.
    CMapCanvas bare;
    ASSERT_TRUE(bare.ApplyProperties(
        WithTexture(WithFill(0xFF000000), wxS("Cartography"), wxS("Gone.png"), 100, 100, 0xFF000000, 1)));
    Canvas plain(20, 20);
    bare.Draw(plain.graphics, 20, 20, 2, 1.0);
    EXPECT_EQ(plain.At(2, 2), 0xFF000000u);
}

TEST_F(CanvasArt, TheImageIsFittedAtItsOpacityUnderTheTexture)
{
    // A 100 x 100 image, green above its middle, blue below, on a 100 x 50
    // map: fitted to the width, its middle band shows (green then blue).
    qlmtest::WritePng(folder.File("back.png"), 100, 100,
                      [](int, int y) { return y < 50 ? 0xFF00FF00u : 0xFF0000FFu; });
    CCanvasProperties canvas = WithFill(0xFF000000);
    CImageProp image = canvas.GetImage();
    image.Set(true, true, folder.File("back.png"), wxS("png"), 100, 100, 0, 0);
    canvas.SetImage(image);
    ASSERT_TRUE(map.ApplyProperties(canvas));
    Canvas target(100, 50);
    map.Draw(target.graphics, 100, 50, 2, 1.0);
    EXPECT_EQ(target.At(50, 10), 0xFF00FF00u);
    EXPECT_EQ(target.At(50, 40), 0xFF0000FFu);

    // A file that cannot be read: the hint, and the texture still drawn.
    image.SetPath(folder.File("missing.png"));
    canvas.SetImage(image);
    canvas = WithTexture(canvas, wxS("Cartography"), wxS("Solid.png"), 100, 100, 0xFFFF0000, 0);
    ASSERT_TRUE(map.ApplyProperties(canvas));
    Canvas broken(20, 20);
    map.Draw(broken.graphics, 20, 20, 2, 1.0);
    EXPECT_EQ(broken.At(5, 5), 0xFFFF0000u);
}

TEST_F(CanvasArt, TheCacheShowsWhatItWasBuiltFromUntilRebuilt)
{
    map.RebuildCache(50, 40, 2);
    EXPECT_TRUE(map.IsCacheCurrent(50, 40, 2));
    ASSERT_TRUE(map.ApplyProperties(WithFill(0xFFFF0000, 50)));
    EXPECT_FALSE(map.IsCacheCurrent(50, 40, 2));

    // The old background is copied, replacing what lies under the clip only.
    Canvas target(60, 60);
    const Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
    target.graphics.FillRectangle(&white, RectF(0, 0, 60, 60));
    target.graphics.SetClip(RectF(10, 10, 20, 20));
    map.DrawCached(target.graphics, 50, 40, 2);
    EXPECT_EQ(target.At(15, 15), 0xFF54707Bu);
    EXPECT_EQ(target.At(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(target.At(35, 35), 0xFFFFFFFFu);

    // Rebuilt: the translucent red replaces the white (source copy).
    map.RebuildCache(50, 40, 2);
    map.DrawCached(target.graphics, 50, 40, 2);
    EXPECT_EQ(target.Alpha(15, 15), 127);
    EXPECT_EQ(target.Green(15, 15), 0);

    // A new map size goes unnoticed until the owner rebuilds.
    Canvas other(60, 60);
    map.DrawCached(other.graphics, 60, 60, 2);
    EXPECT_EQ(other.Alpha(45, 45), 0);
    EXPECT_EQ(other.Alpha(45, 35), 127);
}

TEST(MapCanvas, AnEmptyMapHasAnEmptyCacheAndDrawsNothing)
{
    CMapCanvas map;
    Canvas target(10, 10);
    map.DrawCached(target.graphics, 0, 0, 2);
    EXPECT_TRUE(map.IsCacheCurrent(0, 0, 2));
    EXPECT_TRUE(target.ClearOutside(0, 0, 0, 0));
}

// A background of one colour keeps no bitmap of the map, however large the
// map: its colour is filled under the clip, as a cache would be copied.
TEST(MapCanvas, APlainColourKeepsNoBitmapAndFillsTheClip)
{
    CMapCanvas map;
    map.RebuildCache(16000, 16000, 2);
    EXPECT_FALSE(map.HasCache());
    EXPECT_TRUE(map.IsCacheCurrent(16000, 16000, 2));
    Canvas target(60, 60);
    target.graphics.SetClip(RectF(10, 10, 20, 20));
    map.DrawCached(target.graphics, 16000, 16000, 2);
    EXPECT_EQ(target.At(15, 15), 0xFF54707Bu);
    EXPECT_EQ(target.Alpha(5, 5), 0);
    EXPECT_EQ(target.Alpha(35, 35), 0);
}
