// A new user's map exported: two landmasses drawn with the Landmass Tool
// (the second at opacity 50), written through the frame's export routines
// as PNG, JPEG, TIFF, PDF and SVG, every file read back and compared with
// what the screen shows; then a tiled PNG export.
#include "app/MainFrameWx.h"
#include "items/base/ExportSettings.h"
#include "items/landmass/LandmassProperties.h"
#include "render/SvgPicture.h"
#include "support/PdfPageBox.h"

#include <wx/dir.h>

#include <fstream>
#include <sstream>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

qlmtest::Rgb RgbOf(Gdiplus::ARGB c)
{
    return qlmtest::Rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
}

bool Near(const qlmtest::Rgb& a, const qlmtest::Rgb& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ExportFirstUse : public FirstUse {
protected:
    wxString File(const wxString& name) const { return wxString(m_home) + wxS("/") + name; }
    void TearDown() override
    {
        wxArrayString files;
        wxDir::GetAllFiles(wxString(m_home), &files, wxS("drawn*"), wxDIR_FILES);
        for (const wxString& f : files)
            wxRemoveFile(f);
        FirstUse::TearDown();
    }
};

TEST_F(ExportFirstUse, TwoDrawnLandmassesExportToEveryFormatAsTheScreenShowsThem)
{
    CLandmassItem* first = DrawPentagon();
    ASSERT_NE(first, nullptr);
    const PointF right(centre.X + 280, centre.Y);
    const int before = view->GetItemCount();
    for (int k = 0; k <= 5; ++k) {
        const double a = -M_PI / 2 + (k % 5) * 2 * M_PI / 5;
        ClickMap(PointF(Gdiplus::REAL(right.X + 70 * std::cos(a)), Gdiplus::REAL(right.Y + 70 * std::sin(a))));
    }
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == before + 1; }));
    qlmtest::Flush();
    CItem* second = view->GetItemAt(before);
    CAtlavantDoc* doc = view->GetMapDocument();
    auto* look = static_cast<CLandmassProperties*>(second->GetProperties());
    look->SetOpacity(50);
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_CHANGE, {second->GetId()}, PointF(0, 0),
                                      Gdiplus::SizeF(1, 1)));
    // The map shows the change once the landmass's picture is made again.
    second->RebuildComposite(false, wxString());
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
    PickTool(wxS("Select Tool (V)"));
    view->PaintToBuffer();

    // Three points: inland on each landmass (off their names) and the
    // canvas well outside both.
    const PointF points[] = {PointF(centre.X, centre.Y + 100), PointF(right.X, right.Y + 40),
                             PointF(centre.X, centre.Y + 300)};
    const Shot screen = Take();
    std::vector<qlmtest::Rgb> shown;
    for (const PointF& p : points) {
        const wxPoint at = CanvasPoint(p);
        ASSERT_TRUE(FreeCanvasRect().Contains(at));
        shown.push_back(screen.At(at.x, at.y));
    }
    ASSERT_FALSE(Near(shown[0], shown[1], 8)) << "the translucent landmass shows the canvas through";

    // The whole map at one export pixel a map pixel.
    const wxSize size = view->GetMapSettings().Size;
    CExportSettings settings;
    settings.SetPixelSize({size.x, size.y});
    frame->SetExportView(view);
    const struct {
        const char* format;
        int tolerance;
    } rasters[] = {{"png", 3}, {"jpeg", 10}, {"tiff", 3}};
    for (const auto& r : rasters) {
        SCOPED_TRACE(r.format);
        const wxString path = File(wxS("drawn.") + wxString(r.format));
        ASSERT_TRUE(frame->ExportMapImage(path, wxString(r.format), settings.GetLayerMask(), settings, size.x, size.y, nullptr,
                                          false));
        Gdiplus::Bitmap read(path.ToStdWstring());
        ASSERT_EQ(read.GetLastStatus(), Gdiplus::Ok);
        ASSERT_EQ(int(read.GetWidth()), size.x);
        ASSERT_EQ(int(read.GetHeight()), size.y);
        for (int i = 0; i < 3; ++i) {
            const Gdiplus::ARGB pixel = qlmtest::PixelAt(read, int(points[i].X), int(points[i].Y));
            EXPECT_EQ(pixel >> 24, 0xFFu) << i;
            EXPECT_TRUE(Near(RgbOf(pixel), shown[i], r.tolerance))
                << i << ": " << std::hex << pixel << " against " << shown[i].r << "," << shown[i].g << ","
                << shown[i].b;
        }
    }

    // PDF: one page of the map's size at 300 pixels per inch.
    const wxString pdf = File(wxS("drawn.pdf"));
    ASSERT_TRUE(frame->ExportMapImage(pdf, wxS("pdf"), kAllLayers, settings, size.x, size.y, nullptr, false));
    const auto box = qlmtest::PdfMediaBox(ReadAll(pdf));
    ASSERT_TRUE(box);
    EXPECT_NEAR((*box)[2], size.x * 72.0 / 300, 0.01);
    EXPECT_NEAR((*box)[3], size.y * 72.0 / 300, 0.01);

    // SVG: one path per drawn outline, read back by the program's reader
    // and drawn: the opaque landmass in the colour shown, the second in its
    // own fill colour (the file holds the shapes, not the canvas), nothing
    // outside.
    const wxString svgPath = File(wxS("drawn.svg"));
    ASSERT_TRUE(frame->ExportMapImage(svgPath, wxS("svg"), kAllLayers, settings, size.x, size.y, nullptr, false));
    CSvgPicture picture;
    ASSERT_TRUE(picture.Load(svgPath.utf8_str()));
    EXPECT_EQ(picture.PathCount(), 2u);
    std::vector<unsigned char> pixels(size_t(size.x) * size_t(size.y) * 4);
    picture.RenderToBuffer(pixels.data(), size.x, size.y, size.x * 4);
    auto svgAt = [&](const PointF& p) {
        const unsigned char* px = pixels.data() + (size_t(p.Y) * size_t(size.x) + size_t(p.X)) * 4;
        return std::array<int, 4>{px[2], px[1], px[0], px[3]};
    };
    const auto land = svgAt(points[0]);
    EXPECT_TRUE(Near(qlmtest::Rgb{land[0], land[1], land[2]}, shown[0], 3));
    const uint32_t fill = look->GetSolidFill().GetColor();
    const auto translucent = svgAt(points[1]);
    EXPECT_TRUE(Near(qlmtest::Rgb{translucent[0], translucent[1], translucent[2]}, RgbOf(fill), 3));
    EXPECT_LT(svgAt(points[2])[3], 2);

    // Tiled PNG: columns then rows from 1, the last of each cut.
    const int tw = size.x / 2 + 10, th = size.y / 2 + 20;
    settings.SetTiled(true);
    settings.SetTileWidth(tw);
    settings.SetTileHeight(th);
    ASSERT_TRUE(frame->ExportMapImage(File(wxS("drawn-tiles.png")), wxS("png"), kAllLayers, settings, size.x, size.y,
                                      nullptr, false));
    EXPECT_FALSE(wxFileExists(File(wxS("drawn-tiles.png"))));
    const struct {
        const char* name;
        int w, h;
    } tiles[] = {{"drawn-tiles_Tile1-1.png", tw, th},
                 {"drawn-tiles_Tile2-1.png", size.x - tw, th},
                 {"drawn-tiles_Tile1-2.png", tw, size.y - th},
                 {"drawn-tiles_Tile2-2.png", size.x - tw, size.y - th}};
    for (const auto& t : tiles) {
        SCOPED_TRACE(t.name);
        Gdiplus::Bitmap tile(File(t.name).ToStdWstring());
        ASSERT_EQ(tile.GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(int(tile.GetWidth()), t.w);
        EXPECT_EQ(int(tile.GetHeight()), t.h);
    }
    EXPECT_FALSE(wxFileExists(File(wxS("drawn-tiles_Tile3-1.png"))));
    EXPECT_FALSE(wxFileExists(File(wxS("drawn-tiles_Tile1-3.png"))));
    // Each tile holds its part of the whole picture at its own origin.
    Gdiplus::Bitmap whole(File(wxS("drawn.png")).ToStdWstring());
    for (const PointF& p : points) {
        const int x = int(p.X), y = int(p.Y), column = x / tw, row = y / th;
        Gdiplus::Bitmap tile(File(wxString::Format(wxS("drawn-tiles_Tile%d-%d.png"), column + 1, row + 1)).ToStdWstring());
        EXPECT_EQ(qlmtest::PixelAt(tile, x - column * tw, y - row * th), qlmtest::PixelAt(whole, x, y))
            << column + 1 << "-" << row + 1;
    }
}

}  // namespace
