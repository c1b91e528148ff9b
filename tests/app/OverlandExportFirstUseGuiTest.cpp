// An overland map of 4000 x 3000 (two landmasses, a region, a lake, a
// river, a boundary, a road, a railroad, six symbols and three labels)
// opened in the program and exported through File > Export Map with the
// file chooser and the settings dialog answered as the user would: PNG
// with the pixels the view renders at 100 %, JPEG, SVG (read by an XML
// parser, a path per item at least) and PDF (read by pdftoppm, one page).
// Then the tiled export: every tile holds the pixels of its cut of the
// whole image, whatever the tile size and the export scale.
#include "app/MainFrameWx.h"
#include "items/base/ExportSettings.h"
#include "ui/ExportSettingsDlg.h"
#include "support/OverlandMap.h"
#include "support/PictureDifference.h"

#include <tinyxml2.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

#include <cstdlib>

#include "app/ExportChecks.h"
#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;
using qlmtest::AllPixels;
using qlmtest::ChannelGap;

namespace {

const wxSize kOverland(4000, 3000);

class OverlandExportFirstUse : public OwnArtFirstUse {
protected:
    void SetUp() override
    {
        OwnArtFirstUse::SetUp();
        folder = wxString(m_home) + wxS("/overland exports");
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    }
    void TearDown() override
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        OwnArtFirstUse::TearDown();
    }
    // The overland map of the size written by the model and opened as
    // File > Open does; view is its view.
    void OpenOverland(const wxSize& size)
    {
        const wxString path = folder + wxS("/overland.qlm");
        {
            CAtlavantDoc doc(kSeed);
            doc.OnNewDocument();
            counts = qlmtest::BuildOverlandMap(doc, size);
            ASSERT_TRUE(doc.SaveToPath(path));
        }
        ASSERT_NE(frame->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT), nullptr);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        qlmtest::Settle();
        view = GetActiveView();
        ASSERT_EQ(view->GetMapSettings().Size, size);
    }
    // File > Export Map... to the file, the settings dialog confirmed as it
    // opens.
    void ExportMap(const wxString& name)
    {
        ExportMapTo(folder + wxS("/") + name, [&](int id) { Command(id); });
    }
    wxString folder;
    qlmtest::OverlandCounts counts;
};

TEST_F(OverlandExportFirstUse, TheMapExportsToPngJpegSvgAndPdfFromTheExportCommand)
{
    OpenOverland(kOverland);
    ASSERT_EQ(counts.items, 17);

    // PNG: the pixels of the view's render of the whole map at 100 %.
    ExportMap(wxS("Overland.png"));
    {
        Gdiplus::Bitmap png((folder + wxS("/Overland.png")).ToStdWstring());
        ASSERT_EQ(png.GetLastStatus(), Gdiplus::Ok);
        ASSERT_EQ(wxSize(int(png.GetWidth()), int(png.GetHeight())), kOverland);
        const std::unique_ptr<Gdiplus::Bitmap> shown = view->RenderMapArea(wxRect(kOverland));
        ASSERT_NE(shown, nullptr);
        const std::vector<Gdiplus::ARGB> exported = AllPixels(png), rendered = AllPixels(*shown);
        ASSERT_EQ(exported.size(), rendered.size());
        size_t differing = 0, worst = 0, distinct = 0;
        for (size_t i = 0; i < exported.size(); ++i) {
            const int gap = ChannelGap(exported[i], rendered[i]);
            differing += gap > 2;
            worst = std::max(worst, size_t(gap));
            distinct += i > 0 && exported[i] != exported[i - 1];
        }
        // Every pixel within 2 levels of the view's, but for a few dozen
        // on the river's outline between the lake and the coast (measured:
        // 26 of 12 million, at most 28 levels off): the export strokes the
        // river afresh where it lies on the map, the view lays through the
        // same clip the river's picture, drawn beforehand at its own corner.
        EXPECT_LE(differing, 64u) << "worst channel gap " << worst;
        EXPECT_LE(worst, 32u);
        // Not a blank picture: the coasts, the lake and the roads show.
        EXPECT_GT(distinct, 1000u);
    }

    // JPEG: decodes, at the map's size.
    ExportMap(wxS("Overland.jpg"));
    {
        Gdiplus::Bitmap jpeg((folder + wxS("/Overland.jpg")).ToStdWstring());
        ASSERT_EQ(jpeg.GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(wxSize(int(jpeg.GetWidth()), int(jpeg.GetHeight())), kOverland);
    }

    // SVG: well-formed, at least one path element per item with an outline
    // or a course (symbols and labels are pictures and text: the SVG export
    // has no vector form of them).
    ExportMap(wxS("Overland.svg"));
    {
        tinyxml2::XMLDocument svg;
        ASSERT_EQ(svg.LoadFile((folder + wxS("/Overland.svg")).utf8_str()), tinyxml2::XML_SUCCESS)
            << svg.ErrorStr();
        ASSERT_NE(svg.RootElement(), nullptr);
        EXPECT_STREQ(svg.RootElement()->Name(), "svg");
        EXPECT_GE(CountSvgPaths(svg), counts.outlined);
    }

    // PDF: pdftoppm reads it and makes one page.
    ExportMap(wxS("Overland.pdf"));
    {
        const wxString pdf = folder + wxS("/Overland.pdf");
        ASSERT_TRUE(wxFileExists(pdf));
        const wxString pages = folder + wxS("/page");
        const wxString command = wxS("pdftoppm -r 4 -png \"") + pdf + wxS("\" \"") + pages + wxS("\"");
        ASSERT_EQ(std::system(command.utf8_str()), 0) << command;
        wxArrayString made;
        wxDir::GetAllFiles(folder, &made, wxS("page*.png"), wxDIR_FILES);
        EXPECT_EQ(made.size(), 1u) << wxJoin(made, ',');
    }
}

TEST_F(OverlandExportFirstUse, EachTileHoldsItsCutOfTheWholeImage)
{
    const wxSize map(600, 450);
    OpenOverland(map);
    frame->SetExportView(view);
    const struct {
        double scale;
        int tw, th;
    } cases[] = {
        {1.0, 600, 450},  // one tile, the whole image
        {1.0, 256, 256},  // tiles that do not divide the image
        {1.0, 173, 97},
        {1.0, 600, 61},   // the whole width a tile
        {1.5, 400, 300},  // at another scale, cut at the right and bottom
        {0.5, 128, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << ": " << c.tw << " x " << c.th);
        const int wo = int(map.x * c.scale), ho = int(map.y * c.scale);
        CExportSettings settings;
        settings.SetPixelSize({wo, ho});
        const wxString whole = folder + wxS("/whole.png");
        ASSERT_TRUE(frame->ExportMapImage(whole, wxS("png"), kAllLayers, settings, map.x, map.y, nullptr, false));
        Gdiplus::Bitmap image(whole.ToStdWstring());
        ASSERT_EQ(int(image.GetWidth()), wo);
        const std::vector<Gdiplus::ARGB> expected = AllPixels(image);

        settings.SetTiled(true);
        settings.SetTileWidth(c.tw);
        settings.SetTileHeight(c.th);
        const wxString base = folder + wxS("/cut.png");
        ASSERT_TRUE(frame->ExportMapImage(base, wxS("png"), kAllLayers, settings, map.x, map.y, nullptr, false));
        EXPECT_FALSE(wxFileExists(base));
        const int columns = (wo + c.tw - 1) / c.tw, rows = (ho + c.th - 1) / c.th;
        size_t differing = 0;
        int tiles = 0, worst = 0;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const wxString name = folder + wxString::Format(wxS("/cut_Tile%d-%d.png"), column + 1, row + 1);
                Gdiplus::Bitmap tile(name.ToStdWstring());
                ASSERT_EQ(tile.GetLastStatus(), Gdiplus::Ok) << name;
                const int x0 = column * c.tw, y0 = row * c.th;
                ASSERT_EQ(int(tile.GetWidth()), std::min(c.tw, wo - x0)) << name;
                ASSERT_EQ(int(tile.GetHeight()), std::min(c.th, ho - y0)) << name;
                const std::vector<Gdiplus::ARGB> got = AllPixels(tile);
                for (int y = 0; y < int(tile.GetHeight()); ++y)
                    for (int x = 0; x < int(tile.GetWidth()); ++x) {
                        const int gap = ChannelGap(got[size_t(y) * tile.GetWidth() + size_t(x)],
                                                   expected[size_t(y0 + y) * size_t(wo) + size_t(x0 + x)]);
                        differing += gap > 0;
                        worst = std::max(worst, gap);
                    }
                wxRemoveFile(name);
                ++tiles;
            }
        // The same pixels, but for the rounding of a few edge pixels of the
        // coast: where the river mouths cut the clip the drawing library
        // blends the coast's edge through a mask of the whole clip, and a
        // tile's clip holds only the mouths within it. A tile drawn out of
        // place misses by far more, and on every edge.
        EXPECT_LE(worst, 16);
        EXPECT_LT(double(differing), 0.005 * wo * ho);
        EXPECT_EQ(tiles, columns * rows);
        EXPECT_FALSE(wxFileExists(folder + wxString::Format(wxS("/cut_Tile%d-1.png"), columns + 1)));
        EXPECT_FALSE(wxFileExists(folder + wxString::Format(wxS("/cut_Tile1-%d.png"), rows + 1)));
    }
    frame->SetExportView(nullptr);
}

}  // namespace
