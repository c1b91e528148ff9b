// Values read from a file made safe where boundaries and regions draw them:
// a texture scale of 0 drawn at 1 %, a picture that would come out under a
// pixel shown as missing (the broken-link hint), a missing picture in the
// soft-edge layer, and an outline style outside the list drawn solid; a
// plot's missing texture and its values outside the ranges.
#include "items/plot/PlotItem.h"
#include "items/pool/ZoneItem.h"
#include "items/region/BoundaryItem.h"
#include "items/region/RegionItem.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using Gdiplus::PointF;

namespace {

// Art: "Test/Grid.png" (1000 x 1000, opaque green), "Test/Dot.png" (40 x 40,
// opaque green) and a broken-link icon whose top-left 8 x 8 pixels are opaque
// blue (32 x 32 in all, the rest clear).
class RegionArt : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new qlmtest::TempFolder;
        std::filesystem::create_directories(folder->Path() / "Test");
        std::filesystem::create_directories(folder->Path() / "Item Hints");
        qlmtest::WritePng(folder->File("Test/Grid.png"), 1000, 1000, [](int, int) { return 0xFF00FF00u; });
        qlmtest::WritePng(folder->File("Test/Dot.png"), 40, 40, [](int, int) { return 0xFF00FF00u; });
        qlmtest::WritePng(folder->File("Item Hints/link-broken-4x.png"), 32, 32,
                          [](int x, int y) { return x < 8 && y < 8 ? 0xFF0000FFu : 0u; });
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override
    {
        library.AddFolder(folder->File("Test"));
        oldResources = GetResourceFolder();
        SetResourceFolder(folder->File(""));
    }
    void TearDown() override
    {
        SetResourceFolder(oldResources);
        delete cell;
    }

    // A committed line-pen square of the side with its cache cell and the
    // library.
    template <class Item, class Tool>
    std::unique_ptr<Item> Square(float side)
    {
        auto item = std::make_unique<Item>();
        Tool tool;
        tool.PenType = CToolSettings::kPenLine;
        item->ApplyToolSettings(tool);
        for (const PointF& p : {PointF(0, 0), PointF(side, 0), PointF(side, side), PointF(0, side)})
            item->AddDrawingPoint(p);
        item->CompleteCreation({.textures = &library, .cacheSlot = &cell});
        return item;
    }
    // A shown texture of the picture at the scale, no fill.
    template <class Record>
    static void TextureOnly(Record& r, const wxString& picture, int scale)
    {
        CTextureProp texture = r.GetTexture();
        texture.Set(true, scale, 100, picture, wxS("Test"), 0.0, 0xFF000000, false, 4);  // colours unchanged
        r.SetTexture(texture);
        CSolidFillProp fill = r.GetSolidFill();
        fill.SetShow(false);
        r.SetSolidFill(fill);
    }
    Gdiplus::ARGB Pixel(int x, int y)
    {
        Gdiplus::Color c;
        cell->GetPixel(x, y, &c);
        return c.GetValue();
    }

    static qlmtest::TempFolder* folder;
    CPictureLibrary library;
    wxString oldResources;
    Gdiplus::Bitmap* cell = nullptr;
};

qlmtest::TempFolder* RegionArt::folder = nullptr;

}  // namespace

TEST_F(RegionArt, AScaleOfZeroDrawsAtOnePercentAndATileUnderAPixelShowsTheHint)
{
    auto boundary = Square<CBoundaryItem, CBoundaryToolSettings>(200);
    CBoundaryProperties record = boundary->CopyProperties();
    TextureOnly(record, wxS("Grid.png"), 0);
    ASSERT_TRUE(boundary->ApplyProperties(&record));
    // 1 % of 1000 pixels: green tiles of 10 pixels.
    EXPECT_EQ(Pixel(107, 107) & 0x0000FF00u, 0x0000FF00u);

    // 1 % of 40 pixels is under a pixel: the picture counts as missing.
    TextureOnly(record, wxS("Dot.png"), 1);
    ASSERT_TRUE(boundary->ApplyProperties(&record));
    EXPECT_EQ(Pixel(66, 66) & 0xFFu, 0xFFu);  // the icon's blue, every 32 cache pixels
}

TEST_F(RegionArt, TheSoftEdgeLayerShowsTheHintOfAMissingPicture)
{
    auto region = Square<CRegionItem, CRegionToolSettings>(200);
    CRegionProperties record = region->CopyProperties();
    TextureOnly(record, wxS("Missing.png"), 100);
    ASSERT_TRUE(region->ApplyProperties(&record));
    // The layer's top-left is the bounds' corner (-10, -10); the icon's blue
    // squares repeat every 32 pixels, faded out over the edge.
    EXPECT_GT(Pixel(66, 66) & 0xFFu, 200u);
    EXPECT_EQ(Pixel(80, 80) & 0xFFu, 0u);  // the hint's translucent red between them
    EXPECT_GT((Pixel(80, 80) >> 16) & 0xFFu, 100u);
    EXPECT_LT(Pixel(2, 2) >> 24, 10u);
}

TEST_F(RegionArt, ASoftEdgedZoneShowsTheHintOfAMissingPictureToo)
{
    auto zone = Square<CZoneItem, CZoneToolSettings>(200);
    CZoneProperties record = zone->CopyProperties();
    TextureOnly(record, wxS("Missing.png"), 100);
    ASSERT_TRUE(zone->ApplyProperties(&record));
    // The layer's top-left is the bounds' corner (-20, -20).
    EXPECT_GT(Pixel(66, 66) & 0xFFu, 200u);
    EXPECT_EQ(Pixel(80, 80) & 0xFFu, 0u);
    EXPECT_GT((Pixel(80, 80) >> 16) & 0xFFu, 100u);
    EXPECT_LT(Pixel(2, 2) >> 24, 10u);
}

TEST_F(RegionArt, AnOutlineStyleOutsideTheListDrawsSolid)
{
    auto boundary = Square<CBoundaryItem, CBoundaryToolSettings>(200);
    CBoundaryProperties record = boundary->CopyProperties();
    COutlineProp outline = record.GetOutline();
    outline.SetStyle(9);
    outline.SetOpacity(100);
    record.SetOutline(outline);
    CSolidFillProp fill = record.GetSolidFill();
    fill.SetShow(false);
    record.SetSolidFill(fill);
    ASSERT_TRUE(boundary->ApplyProperties(&record));
    for (int x = 20; x < 190; x += 3)
        EXPECT_EQ(Pixel(7 + x, 7) >> 24, 255u) << x;
}

TEST_F(RegionArt, APlotsMissingTextureShowsTheBrokenLinkHint)
{
    auto plot = Square<CPlotItem, CPlotToolSettings>(200);
    CPlotProperties record = plot->CopyProperties();
    TextureOnly(record, wxS("Missing.png"), 100);
    ASSERT_TRUE(plot->ApplyProperties(&record));
    // The icon's blue squares repeat every 32 cache pixels.
    EXPECT_EQ(Pixel(66, 66) & 0xFFu, 0xFFu);
}

// A plot draws values a file may hold beyond the ranges within them: an
// opacity over 100 % as 100 % (not a wrapped, faint alpha), a scale of 0 as
// 1 % (not a missing tile), an outline of Size 0 one unit wide; the record
// keeps what the file gave.
TEST_F(RegionArt, APlotDrawsValuesOutsideTheRangesWithinThem)
{
    auto plot = Square<CPlotItem, CPlotToolSettings>(200);
    CPlotProperties record = plot->CopyProperties();
    TextureOnly(record, wxS("Grid.png"), 0);
    CTextureProp texture = record.GetTexture();
    texture.SetOpacity(250);
    record.SetTexture(texture);
    COutlineProp outline = record.GetOutline();
    outline.SetSize(0);
    outline.SetOpacity(300);
    record.SetOutline(outline);
    ASSERT_TRUE(plot->ApplyProperties(&record));
    EXPECT_EQ(Pixel(100, 100), 0xFF00FF00u) << "the texture, opaque";
    // The outline, 1 wide along x = 0 of the plot and opaque: the cell
    // starts at x = -2.
    EXPECT_EQ(plot->GetBounds(false).X, -2);
    EXPECT_EQ(Pixel(2, 100), 0xFF48521Bu);
    EXPECT_EQ(Pixel(1, 100) >> 24, 0u) << "nothing wider";
    const CPlotProperties kept = plot->CopyProperties();
    EXPECT_EQ(kept.GetTexture().GetScale(), 0);
    EXPECT_EQ(kept.GetTexture().GetOpacity(), 250);
    EXPECT_EQ(kept.GetOutline().GetSize(), 0);
}
