// A map exported and printed with no view, window or display: a map of
// 600 x 400 at 100 pixels per inch with a landmass holding a region, its
// grid and shoreline shown, written through the map renderer to every
// raster format, to SVG and to PDF, and printed into a PDF file; every file
// read back and compared with the render it was made from.
#include "maprender/MapExport.h"

#include "document/TestDocument.h"
#include "items/base/ExportSettings.h"
#include "items/landmass/LandmassTestItems.h"
#include "maprender/MapPrint.h"
#include "maprender/MapRenderer.h"
#include "render/SvgPicture.h"
#include "support/PdfPageBox.h"
#include "support/TestSupport.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

using qlmtest::AllPixels;
using qlmtest::PixelAt;

namespace {

const wxSize kMap(600, 400);
constexpr Gdiplus::ARGB kRegion = 0xFF2288CCu;

std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a command of the system; its exit status.
int RunCommand(const wxString& command)
{
    return std::system(command.utf8_str());
}

// The largest difference of the colour channels of two pixels.
int ChannelDistance(Gdiplus::ARGB a, Gdiplus::ARGB b)
{
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

class HeadlessExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = qlmtest::NewMap();
        CDocVars& vars = doc->GetDocVars();
        vars.GetMapSettings().Size = kMap;
        vars.GetMapSettings().Resolution = 100;
        land = qlmtest::AddLandmass(*doc, 100, 100, 400, 250);
        Gdiplus::Bitmap* cell = nullptr;
        qlmtest::AddPaintedChild<CRegionItem>(*land, 150, 150, 50, 50, &cell, kRegion);
        doc->GetGrid().Width = kMap.x;
        doc->GetGrid().Height = kMap.y;
        doc->GetGrid().SetShown(true);
        CShorelineSettings shore = vars.GetShorelineSettings();
        shore.SetShow(true);
        vars.GetShorelineSettings() = shore;
        folder = wxFileName::CreateTempFileName(wxS("qlm-export"));
        wxRemoveFile(folder);
        ASSERT_TRUE(wxMkdir(folder));
    }
    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    wxString File(const wxString& name) const { return folder + wxS("/") + name; }

    // The whole map at one pixel a map pixel, as the exports render it.
    std::unique_ptr<Gdiplus::Bitmap> Rendered(const wxString& format)
    {
        auto bitmap = std::make_unique<Gdiplus::Bitmap>(kMap.x, kMap.y, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(bitmap.get());
        g.SetClip(Gdiplus::RectF(0, 0, float(kMap.x), float(kMap.y)));
        CMapRenderer renderer(doc.get(), nullptr, nullptr);
        EXPECT_TRUE(renderer.RenderLayers(g, kAllLayers, true, format, 1, nullptr));
        return bitmap;
    }

    CMapExport Exporter(CMapRenderer& renderer)
    {
        return CMapExport(renderer, CVersionNumber(1, 0, 6), [this](const wxString& text) { told.push_back(text); });
    }

    std::unique_ptr<CAtlavantDoc> doc;
    CLandmassItem* land = nullptr;
    wxString folder;
    std::vector<wxString> told;
};

// Inland, on the region and on the canvas, each off the grid's lines and
// the shoreline's rings.
const wxPoint kPoints[] = {{350, 250}, {190, 190}, {30, 50}};

TEST_F(HeadlessExport, EveryRasterFormatHoldsWhatTheRendererDrew)
{
    const std::unique_ptr<Gdiplus::Bitmap> expected = Rendered(wxS("png"));
    ASSERT_EQ(PixelAt(*expected, 190, 190), kRegion);
    {
        // The renderer's own shoreline generator drew the shoreline.
        CShorelineSettings& shore = doc->GetDocVars().GetShorelineSettings();
        shore.SetShow(false);
        const std::unique_ptr<Gdiplus::Bitmap> without = Rendered(wxS("png"));
        shore.SetShow(true);
        ASSERT_FALSE(AllPixels(*without) == AllPixels(*expected));
    }
    CExportSettings settings;
    settings.SetPixelSize({kMap.x, kMap.y});
    // Lossless formats hold every pixel; the others come near where the
    // map is of one colour.
    const struct {
        const char* format;
        int tolerance;  // -1: every pixel the same
    } cases[] = {{"png", -1}, {"tiff", -1}, {"bmp", -1}, {"jpeg", 12}, {"gif", 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const wxString path = File(wxS("map.") + wxString(c.format));
        CMapRenderer renderer(doc.get(), nullptr, nullptr);
        ASSERT_TRUE(Exporter(renderer).ExportLayers(path, wxString(c.format), kAllLayers, settings, kMap.x, kMap.y,
                                                    nullptr));
        EXPECT_TRUE(told.empty()) << (told.empty() ? wxString() : told[0]);
        Gdiplus::Bitmap read(path.ToStdWstring());
        ASSERT_EQ(read.GetLastStatus(), Gdiplus::Ok);
        ASSERT_EQ(int(read.GetWidth()), kMap.x);
        ASSERT_EQ(int(read.GetHeight()), kMap.y);
        if (c.tolerance < 0) {
            EXPECT_TRUE(AllPixels(read) == AllPixels(*expected));
            continue;
        }
        for (const wxPoint& p : kPoints)
            EXPECT_LE(ChannelDistance(PixelAt(read, p.x, p.y), PixelAt(*expected, p.x, p.y)), c.tolerance)
                << p.x << ", " << p.y;
    }
}

TEST_F(HeadlessExport, SvgAndPdfHoldTheMap)
{
    CExportSettings settings;
    settings.SetPixelSize({kMap.x, kMap.y});
    CMapRenderer renderer(doc.get(), nullptr, nullptr);
    CMapExport exporter = Exporter(renderer);

    // SVG: the landmass's shape in the colour it is drawn in, nothing
    // beyond it (the file holds the shapes, not the canvas).
    const std::unique_ptr<Gdiplus::Bitmap> drawn = Rendered(wxS("png"));
    const wxString svg = File(wxS("map.svg"));
    ASSERT_TRUE(exporter.ExportLayers(svg, wxS("svg"), kAllLayers, settings, kMap.x, kMap.y, nullptr));
    CSvgPicture picture;
    ASSERT_TRUE(picture.Load(svg.utf8_str()));
    EXPECT_GE(picture.PathCount(), 1u);
    std::vector<unsigned char> pixels(size_t(kMap.x) * size_t(kMap.y) * 4);
    picture.RenderToBuffer(pixels.data(), kMap.x, kMap.y, kMap.x * 4);
    auto svgAt = [&](int x, int y) {
        const unsigned char* p = pixels.data() + (size_t(y) * size_t(kMap.x) + size_t(x)) * 4;
        return (Gdiplus::ARGB(p[3]) << 24) | (Gdiplus::ARGB(p[2]) << 16) | (Gdiplus::ARGB(p[1]) << 8) | p[0];
    };
    EXPECT_EQ(svgAt(350, 250) >> 24, 0xFFu);
    EXPECT_LE(ChannelDistance(svgAt(350, 250), PixelAt(*drawn, 350, 250)), 3);
    EXPECT_LT(svgAt(30, 50) >> 24, 2u);

    // PDF: one page of the map at the export's 300 pixels per inch, the
    // map's picture on it pixel for pixel.
    const wxString pdf = File(wxS("map.pdf"));
    ASSERT_TRUE(exporter.ExportLayers(pdf, wxS("pdf"), kAllLayers, settings, kMap.x, kMap.y, nullptr));
    const std::string document = ReadAll(pdf);
    EXPECT_EQ(qlmtest::PdfPageCount(document), 1);
    const auto box = qlmtest::PdfMediaBox(document);
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (std::array<double, 4>{0, 0, 144, 96}));
    const wxString images = File(wxS("images"));
    ASSERT_EQ(RunCommand(wxS("pdfimages -png \"") + pdf + wxS("\" \"") + images + wxS("\"")), 0);
    Gdiplus::Bitmap read((images + wxS("-000.png")).ToStdWstring());
    ASSERT_EQ(read.GetLastStatus(), Gdiplus::Ok);
    EXPECT_TRUE(AllPixels(read) == AllPixels(*Rendered(wxS("pdf"))));
    EXPECT_TRUE(told.empty()) << (told.empty() ? wxString() : told[0]);
}

// A region reaching past the coast is cut at it in the SVG file as in the
// raster render: its corner in the sea was written too.
TEST_F(HeadlessExport, SvgKeepsARegionWithinItsCoast)
{
    qlmtest::AddChild<CRegionItem>(*land, 60, 60, 80, 80);
    const std::unique_ptr<Gdiplus::Bitmap> drawn = Rendered(wxS("png"));
    CExportSettings settings;
    settings.SetPixelSize({kMap.x, kMap.y});
    CMapRenderer renderer(doc.get(), nullptr, nullptr);
    const wxString svg = File(wxS("map.svg"));
    ASSERT_TRUE(Exporter(renderer).ExportLayers(svg, wxS("svg"), kAllLayers, settings, kMap.x, kMap.y, nullptr));
    CSvgPicture picture;
    ASSERT_TRUE(picture.Load(svg.utf8_str()));
    std::vector<unsigned char> pixels(size_t(kMap.x) * size_t(kMap.y) * 4);
    picture.RenderToBuffer(pixels.data(), kMap.x, kMap.y, kMap.x * 4);
    auto svgAt = [&](int x, int y) {
        const unsigned char* p = pixels.data() + (size_t(y) * size_t(kMap.x) + size_t(x)) * 4;
        return (Gdiplus::ARGB(p[3]) << 24) | (Gdiplus::ARGB(p[2]) << 16) | (Gdiplus::ARGB(p[1]) << 8) | p[0];
    };
    // The region's part on the land as drawn (not the land's colour), and
    // its corner in the sea left out.
    EXPECT_NE(PixelAt(*drawn, 120, 120), PixelAt(*drawn, 350, 250));
    EXPECT_LE(ChannelDistance(svgAt(120, 120), PixelAt(*drawn, 120, 120)), 3);
    EXPECT_LT(svgAt(80, 80) >> 24, 2u);
    EXPECT_LT(svgAt(120, 80) >> 24, 2u);
}

TEST_F(HeadlessExport, AFormatWithoutAnEncoderIsToldAndWritesNothing)
{
    CExportSettings settings;
    settings.SetPixelSize({kMap.x, kMap.y});
    CMapRenderer renderer(doc.get(), nullptr, nullptr);
    EXPECT_FALSE(Exporter(renderer).ExportLayers(File(wxS("map.xyz")), wxS("xyz"), kAllLayers, settings, kMap.x,
                                                 kMap.y, nullptr));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].Contains(wxS("cannot write images of the type \"xyz\""))) << told[0];
    EXPECT_FALSE(wxFileExists(File(wxS("map.xyz"))));
}

// Sheets of 4 x 3 inches at 100 dots per inch: the map's 600 x 400 printed
// pixels cut at the pages' edges (the map at the first page's corner), or
// into tiles of 250 x 250 that each lie at the offsets.
TEST_F(HeadlessExport, PrintingWritesASheetAPageAsTheLayoutPlacesThem)
{
    const PrinterPage printer{100, 100, 400, 300};
    CPrintPlacement pages;
    CPrintPlacement tiles;
    tiles.SetTiling(true);
    tiles.SetTileWidth(250);
    tiles.SetTileHeight(250);
    tiles.SetLeft(30);
    tiles.SetTop(20);
    const struct {
        const char* name;
        const CPrintPlacement& layout;
        int sheets;
        int page;
        int mapX, mapY;    // the map pixel the part starts at
        int pageX, pageY;  // where it lies on the page
        int w, h;          // the part the page carries
    } cases[] = {
        {"first page", pages, 4, 1, 0, 0, 0, 0, 400, 300},
        {"second page", pages, 4, 2, 400, 0, 0, 0, 200, 300},
        {"third page", pages, 4, 3, 0, 300, 0, 0, 400, 100},
        {"last page", pages, 4, 4, 400, 300, 0, 0, 200, 100},
        {"first tile", tiles, 6, 1, 0, 0, 30, 20, 250, 250},
        {"last tile", tiles, 6, 6, 500, 250, 30, 20, 100, 150},
    };
    // White behind the map, as printing always has it.
    const std::unique_ptr<Gdiplus::Bitmap> map = Rendered(wxS(".png"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString pdf = File(wxString::FromUTF8(c.name) + wxS(".pdf"));
        CMapRenderer renderer(doc.get(), nullptr, nullptr);
        wxString error;
        ASSERT_TRUE(PrintToPdfFile(renderer, c.layout, printer, pdf, &error)) << error;
        const std::string document = ReadAll(pdf);
        EXPECT_EQ(qlmtest::PdfPageCount(document), c.sheets);
        const auto box = qlmtest::PdfMediaBox(document);
        ASSERT_TRUE(box);
        EXPECT_EQ(*box, (std::array<double, 4>{0, 0, 288, 216}));

        // The page's picture is the part, pixel for pixel.
        const wxString picture = File(wxS("picture"));
        ASSERT_EQ(RunCommand(wxString::Format(wxS("pdfimages -f %d -l %d -png \"%s\" \"%s\""), c.page, c.page,
                                              pdf, picture)),
                  0);
        Gdiplus::Bitmap part((picture + wxS("-000.png")).ToStdWstring());
        ASSERT_EQ(part.GetLastStatus(), Gdiplus::Ok);
        ASSERT_EQ(int(part.GetWidth()), c.w);
        ASSERT_EQ(int(part.GetHeight()), c.h);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                wrong += PixelAt(part, x, y) != PixelAt(*map, c.mapX + x, c.mapY + y);
        EXPECT_EQ(wrong, 0);
        // It lies where the layout places it, on blank paper (the reader
        // may smear its edge by a pixel).
        const wxString page = File(wxS("page"));
        ASSERT_EQ(RunCommand(wxString::Format(wxS("pdftoppm -r 100 -f %d -l %d -singlefile -png \"%s\" \"%s\""),
                                              c.page, c.page, pdf, page)),
                  0);
        Gdiplus::Bitmap read((page + wxS(".png")).ToStdWstring());
        ASSERT_EQ(read.GetLastStatus(), Gdiplus::Ok);
        ASSERT_EQ(int(read.GetWidth()), 400);
        ASSERT_EQ(int(read.GetHeight()), 300);
        EXPECT_TRUE(qlmtest::RectNear(qlmtest::PixelBounds(read, [](Gdiplus::ARGB p) { return p != 0xFFFFFFFFu; }),
                                      Gdiplus::RectF(float(c.pageX), float(c.pageY), float(c.w), float(c.h)), 1));
    }
}

// A layout that cannot be printed, or a sheet that cannot be drawn, is
// refused with its reason, and nothing is written.
TEST_F(HeadlessExport, PrintingWhatCannotBePrintedWritesNothing)
{
    CMapRenderer renderer(doc.get(), nullptr, nullptr);
    CPrintPlacement layout;
    layout.SetScale(0);
    wxString error;
    EXPECT_FALSE(PrintToPdfFile(renderer, layout, PrinterPage{100, 100, 400, 300}, File(wxS("no scale.pdf")), &error));
    EXPECT_TRUE(error.Contains(wxS("scale must be above 0"))) << error;
    // At 2000 % the map measures 12000 x 8000 printed pixels, of which a
    // sheet of 100 x 100 inches carries 10000 x 8000: more than one picture
    // may hold.
    layout.SetScale(20);
    EXPECT_FALSE(PrintToPdfFile(renderer, layout, PrinterPage{100, 100, 10000, 10000}, File(wxS("large.pdf")),
                                &error));
    EXPECT_TRUE(error.Contains(wxS("larger than the program can draw"))) << error;
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(folder, &files), 0u) << (files.empty() ? wxString() : files[0]);
}

}  // namespace
