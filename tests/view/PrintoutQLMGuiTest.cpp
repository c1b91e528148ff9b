// The map view's printout and its printed sheets: the pages counted for a
// printer, the title, and each sheet drawn on a memory context that stands
// for the printer's page (its resolution and page size set on the printout
// as the printing framework sets them).
#include "view/PrintoutQLM.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassTestItems.h"
#include "render/gdiplus/GdiPlus.h"
#include "view/PrintCommands.h"
#include "view/PrintLayout.h"
#include "view/QLMView.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <memory>

#include "view/MapFrameTest.h"
#include "view/ViewCommands.h"

using namespace qlmtest;

namespace {

// What the memory page holds where nothing was painted.
const wxColour kUnpainted(255, 0, 255);

class PrintoutTest : public MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        // 3000 x 2000 at 300 pixels per inch, with a landmass across the
        // first page's right edge (2400 printed pixels at 100 %).
        view = m_frame->NewMap(wxSize(3000, 2000));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        ASSERT_EQ(view->GetMapSettings().Resolution, 300.0);
        doc->GetDocVars().GetItems().push_back(MakeLandmass(2000, 300, 900, 1400));
    }

    // The printout made ready as the framework does for a 600 dpi printer
    // with a printable page of 4800 x 6600 dots.
    std::unique_ptr<CPrintoutQLM> Prepared(const CPrintLayout& layout, int dpi = 600, int pw = 4800, int ph = 6600)
    {
        view->SetPrintLayout(layout);
        auto printout = std::make_unique<CPrintoutQLM>(view, wxEmptyString);
        printout->SetPPIPrinter(dpi, dpi);
        printout->SetPageSizePixels(pw, ph);
        printout->OnPreparePrinting();
        return printout;
    }

    // The whole map rendered at the layout's scale as an export does.
    std::unique_ptr<Gdiplus::Bitmap> WholeMap(const CPrintLayout& layout)
    {
        const double s = layout.GetScale();
        auto bitmap = std::make_unique<Gdiplus::Bitmap>(int(3000 * s), int(2000 * s), Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(bitmap.get());
        view->MakeRenderer().RenderLayers(g, layout.GetLayers(), layout.GetPrintChildren(), wxS(".png"), s, nullptr);
        return bitmap;
    }

    // Page `page` printed on a memory page of width x height dots.
    wxImage PrintOnMemory(CPrintoutQLM& printout, int page, int width, int height, bool* ok = nullptr)
    {
        wxBitmap paper(width, height, 24);
        {
            wxMemoryDC dc(paper);
            dc.SetBackground(wxBrush(kUnpainted));
            dc.Clear();
            printout.SetDC(&dc);
            const bool printed = printout.OnPrintPage(page);
            if (ok)
                *ok = printed;
            printout.SetDC(nullptr);
        }
        return paper.ConvertToImage();
    }

    // Every dot of the memory page inside (x0, y0, w, h) dots shows the
    // map's printed pixel (mapX, mapY) + dot / f, and the dots just outside
    // (right and below, and left and above when the part does not start at
    // the page's edge) are unpainted.
    void ExpectPart(const wxImage& page, Gdiplus::Bitmap& map, int x0, int y0, int w, int h, int mapX, int mapY,
                    int f)
    {
        const auto* scan = map.GetOwnedScan0();
        const int stride = map.GetOwnedStride();
        int wrong = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const auto* p = scan + size_t(mapY + (y - y0) / f) * stride + size_t(mapX + (x - x0) / f) * 4;
                if (page.GetRed(x, y) != p[2] || page.GetGreen(x, y) != p[1] || page.GetBlue(x, y) != p[0]) {
                    if (++wrong < 4)
                        ADD_FAILURE() << "dot " << x << ", " << y;
                }
            }
        EXPECT_EQ(wrong, 0);
        auto unpainted = [&](int x, int y) {
            return wxColour(page.GetRed(x, y), page.GetGreen(x, y), page.GetBlue(x, y)) == kUnpainted;
        };
        EXPECT_TRUE(unpainted(x0 + w, y0)) << "right of the part";
        EXPECT_TRUE(unpainted(x0, y0 + h)) << "below the part";
        if (x0 > 0)
            EXPECT_TRUE(unpainted(x0 - 1, y0)) << "left of the part";
        if (y0 > 0)
            EXPECT_TRUE(unpainted(x0, y0 - 1)) << "above the part";
    }

    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
};

CPrintLayout SheetLayout(double scale, bool tiling, double left = 0, double top = 0)
{
    CPrintLayout layout;
    layout.SetScale(scale);
    layout.SetTiling(tiling);
    layout.SetLeft(left);
    layout.SetTop(top);
    return layout;
}

}  // namespace

TEST_F(PrintoutTest, PagesAreTheSheetsOfThePageGrid)
{
    const struct {
        CPrintLayout layout;
        int pages;
    } cases[] = {
        {SheetLayout(1, false), 2},   // 2 columns of 2400 printed pixels, 1 row
        {SheetLayout(1, true), 4},    // tiles of 1500: 2 x 2
        {SheetLayout(0.5, true), 1},  // 1500 x 1000 in one tile
        {SheetLayout(0.8, false), 1}, // 2400 wide: one page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        auto printout = Prepared(c.layout);
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout->GetPageInfo(&minPage, &maxPage, &from, &to);
        EXPECT_EQ(minPage, 1);
        EXPECT_EQ(maxPage, c.pages);
        EXPECT_EQ(from, 1);
        EXPECT_EQ(to, c.pages);
        EXPECT_FALSE(printout->HasPage(0));
        EXPECT_TRUE(printout->HasPage(1));
        EXPECT_TRUE(printout->HasPage(c.pages));
        EXPECT_FALSE(printout->HasPage(c.pages + 1));
    }
}

TEST_F(PrintoutTest, ThePagesFollowTheLayoutAsItStoodWhenTheJobWasPrepared)
{
    auto printout = Prepared(SheetLayout(1, false));
    view->SetPrintLayout(SheetLayout(1, true));
    EXPECT_EQ(printout->GetPageCount(), 2);
    EXPECT_FALSE(printout->HasPage(3));
    // Without a view: one page, nothing drawn.
    CPrintoutQLM alone;
    alone.SetPPIPrinter(600, 600);
    alone.SetPageSizePixels(4800, 6600);
    alone.OnPreparePrinting();
    EXPECT_EQ(alone.GetPageCount(), 1);
    bool ok = false;
    const wxImage page = PrintOnMemory(alone, 1, 8, 8, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(wxColour(page.GetRed(4, 4), page.GetGreen(4, 4), page.GetBlue(4, 4)), kUnpainted);
}

TEST_F(PrintoutTest, TheTitleIsTheGivenOneTheDocumentsNameOrPrintMap)
{
    EXPECT_EQ(CPrintoutQLM(view, wxS("Coast")).GetTitle(), wxS("Coast"));
    EXPECT_EQ(CPrintoutQLM(view, wxEmptyString).GetTitle(), view->GetDocument()->GetUserReadableName());
    EXPECT_EQ(CPrintoutQLM(nullptr, wxEmptyString).GetTitle(), wxS("Print Map"));

    std::unique_ptr<wxPrintout> made(view->OnCreatePrintout());
    auto* printout = dynamic_cast<CPrintoutQLM*>(made.get());
    ASSERT_NE(printout, nullptr);
    EXPECT_EQ(printout->GetView(), view);
    EXPECT_EQ(printout->GetTitle(), view->GetDocument()->GetUserReadableName());

    std::unique_ptr<wxObject> created(wxCreateDynamicObject(wxS("CPrintoutQLM")));
    auto* bare = dynamic_cast<CPrintoutQLM*>(created.get());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetView(), nullptr);
    EXPECT_EQ(bare->GetTitle(), wxS("Print Map"));
    EXPECT_TRUE(bare->GetClassInfo()->IsKindOf(wxCLASSINFO(wxPrintout)));
}

// Page 2 is sheet 1: the map's part beyond the first page's 2400 printed
// pixels, at the page's corner, each printed pixel 2 x 2 dots at 600 dpi.
TEST_F(PrintoutTest, PageTwoCarriesTheMapBeyondTheFirstPage)
{
    const CPrintLayout layout = SheetLayout(1, false);
    auto map = WholeMap(layout);
    auto printout = Prepared(layout);
    bool ok = false;
    const wxImage page = PrintOnMemory(*printout, 2, 1300, 4100, &ok);
    EXPECT_TRUE(ok);
    ExpectPart(page, *map, 0, 0, 1200, 4000, 2400, 0, 2);
}

// The offsets move the map on the first column and row only; the next
// page of the row goes on where the first one ended, and tiles lie at the
// offsets on every sheet.
TEST_F(PrintoutTest, SheetsCarryTheirPartAtTheirPlace)
{
    const struct {
        CPrintLayout layout;
        int page;
        int x0, y0, w, h;  // dots
        int mapX, mapY;    // printed pixels
    } cases[] = {
        {SheetLayout(1, false, 300, 100), 1, 600, 200, 4200, 4000, 0, 0},
        {SheetLayout(1, false, 300, 100), 2, 0, 200, 1800, 4000, 2100, 0},
        {SheetLayout(1, true, 50, 20), 4, 100, 40, 3000, 1000, 1500, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        auto map = WholeMap(c.layout);
        auto printout = Prepared(c.layout);
        bool ok = false;
        const wxImage page = PrintOnMemory(*printout, c.page, c.x0 + c.w + 50, c.y0 + c.h + 50, &ok);
        EXPECT_TRUE(ok);
        ExpectPart(page, *map, c.x0, c.y0, c.w, c.h, c.mapX, c.mapY, 2);
    }
}

// A printer whose resolution is the map's puts each printed pixel on one dot.
TEST_F(PrintoutTest, AtTheMapsResolutionEachPrintedPixelIsOneDot)
{
    const CPrintLayout layout = SheetLayout(1, false);
    auto map = WholeMap(layout);
    auto printout = Prepared(layout, 300, 2400, 3300);
    const wxImage page = PrintOnMemory(*printout, 2, 700, 2100);
    ExpectPart(page, *map, 0, 0, 600, 2000, 2400, 0, 1);
}

// A sheet whose picture cannot be made is no blank sheet reported as
// printed: the job is ended once and later pages draw nothing.
TEST_F(PrintoutTest, ASheetThatCannotBeMadeEndsTheJob)
{
    // At 400 % the map is 12000 x 8000 printed pixels, on one page of
    // 24000 x 16000 dots: 96 million pixels, more than one bitmap may hold.
    auto printout = Prepared(SheetLayout(4, false), 600, 24000, 16000);
    ASSERT_EQ(printout->GetPageCount(), 1);
    int stops = 0;
    printout->SetFailureHandler([&] { ++stops; });
    bool ok = true;
    const wxImage page = PrintOnMemory(*printout, 1, 16, 16, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(printout->HasFailed());
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(view->Commands().Print().GetExportError().Contains(wxS("larger than the program can draw"))) << view->Commands().Print().GetExportError();
    EXPECT_EQ(wxColour(page.GetRed(8, 8), page.GetGreen(8, 8), page.GetBlue(8, 8)), kUnpainted);
    PrintOnMemory(*printout, 1, 16, 16, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(stops, 1);
}
