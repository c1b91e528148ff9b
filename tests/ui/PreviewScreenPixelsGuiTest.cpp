// The dialogs' previews on the screen: each draws a picture with a pixel for
// each of the screen's and shows it pixel for pixel. At scale 2
// (at_scale_2.*) the picture is twice the window's units each way, holds
// detail finer than a unit (antialiased edges, one-pixel lines) and the
// screen shows exactly it, not a picture of window units doubled into
// 2 x 2 blocks. The sizes come from the preview's own client area and scale.
#include "map/MapCanvas.h"
#include "map/MapSettings.h"
#include "map/Shoreline.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ExportPreviewStatic.h"
#include "ui/GridPreviewStatic.h"
#include "ui/ImageThumbnails.h"
#include "ui/PenPreviewStatic.h"
#include "ui/PrintPreviewStatic.h"
#include "ui/ProjectionPreviewStatic.h"
#include "ui/ShorelinePreviewStatic.h"
#include "view/GdiCanvas.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "support/GuiTestSupport.h"

namespace {

using Gdiplus::Bitmap;

// A picture of a map with a diagonal stroke across it: antialiased edges
// that a scaled-up copy would blur.
std::unique_ptr<Bitmap> MapPicture(int w, int h)
{
    auto picture = std::make_unique<Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(picture.get());
    g.Clear(Gdiplus::Color(0xFFFFFFFFu));
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const Gdiplus::Pen pen(Gdiplus::Color(0xFF103080u), 3.0f);
    g.DrawLine(&pen, 0.0f, 0.0f, Gdiplus::REAL(w), Gdiplus::REAL(h));
    g.DrawLine(&pen, 0.0f, Gdiplus::REAL(h), Gdiplus::REAL(w) * 0.7f, 0.0f);
    return picture;
}

// What a canvas's paint shows: its ground, then its picture.
template <class Canvas>
std::unique_ptr<Bitmap> CanvasPicture(Canvas& canvas, const wxSize& client, int scale)
{
    return RenderWindowPicture(client, scale, [&](Gdiplus::Graphics& g) {
        const wxColour ground = canvas.GetBackgroundColour();
        g.Clear(Gdiplus::Color(ground.Alpha(), ground.Red(), ground.Green(), ground.Blue()));
        canvas.Render(g, client);
    });
}

struct PreviewCase {
    const char* name;
    // Makes the preview inside its host, ready to paint.
    std::function<wxWindow*(wxWindow* host)> make;
    // What a paint of that client size shows at that scale.
    std::function<std::unique_ptr<Bitmap>(wxWindow* preview, const wxSize& client, int scale)> picture;
};

class PreviewScreenPixelsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        qlmtest::Flush();
    }
    wxFrame* frame = nullptr;
    std::unique_ptr<Bitmap> mapPicture = MapPicture(800, 600);
};

}  // namespace

TEST_F(PreviewScreenPixelsTest, EveryPreviewIsShownInTheScreensOwnPixels)
{
    const PreviewCase cases[] = {
        {"grid",
         [](wxWindow* host) {
             auto* preview = new CGridPreviewStatic(host, wxID_ANY, wxDefaultPosition, wxSize(160, 110));
             CGridSettings settings;
             settings.LineColor = 0xFF000000u;
             settings.LineStyle = 0;
             preview->SetGridSettings(settings);
             return preview;
         },
         [](wxWindow* preview, const wxSize& client, int scale) {
             return static_cast<CGridPreviewStatic*>(preview)->RenderPreview(client, scale);
         }},
        {"projection",
         [](wxWindow* host) {
             auto* preview = new CProjectionPreviewStatic(host, wxID_ANY, wxDefaultPosition, wxSize(180, 130));
             preview->SetMapSize(wxSize(1800, 900));
             return preview;
         },
         [](wxWindow* preview, const wxSize& client, int scale) {
             return static_cast<CProjectionPreviewStatic*>(preview)->RenderPreview(client, scale);
         }},
        {"pen",
         [](wxWindow* host) {
             auto* preview = new CPenPreviewStatic(host, wxID_ANY, wxDefaultPosition, wxSize(55, 20));
             preview->SetForegroundColour(wxColour(0, 0, 160));
             CToolSettings record;
             record.PenType = CToolSettings::kPenFractal;
             preview->SetPenSettings(record);
             return preview;
         },
         [](wxWindow* preview, const wxSize& client, int scale) {
             const wxColour ground = preview->GetParent()->GetBackgroundColour();
             return static_cast<CPenPreviewStatic*>(preview)->RenderPreview(
                 client, Gdiplus::Color(255, ground.Red(), ground.Green(), ground.Blue()).GetValue(), scale);
         }},
        {"shoreline",
         [](wxWindow* host) {
             auto* preview = new CShorelinePreviewStatic(host, ID_SHORELINE_PREVIEW, wxDefaultPosition,
                                                         wxSize(220, 160));
             CShorelineSettings settings;
             settings.SetType(SHORE_EDGE_OUTLINE);
             settings.SetLevel(3);
             settings.SetSize(24);
             preview->SetSettings(settings);
             return preview;
         },
         [](wxWindow* preview, const wxSize& client, int scale) {
             return static_cast<CShorelinePreviewStatic*>(preview)->RenderPreview(client, scale);
         }},
        {"print",
         [this](wxWindow* host) {
             auto* preview = new CPrintPreviewStatic(host, wxID_ANY, wxDefaultPosition, wxSize(170, 200));
             CMapSettings settings;
             settings.Size = wxSize(800, 600);
             settings.Resolution = 100.0;
             preview->SetMapImage(mapPicture.get());
             preview->SetMapSettings(settings);
             preview->SetPage(PrinterPage{100, 100, 850, 1100}, 0, 0, 1.0, 0, 0, 0);
             return preview;
         },
         [](wxWindow* preview, const wxSize& client, int scale) {
             return CanvasPicture(*static_cast<CPrintPreviewStatic*>(preview), client, scale);
         }},
        {"export",
         [this](wxWindow* host) {
             auto* preview = new CExportPreviewStatic(host, wxID_ANY, wxDefaultPosition, wxSize(200, 150));
             preview->SetImage(mapPicture.get());
             preview->SetSettings(CExportSettings(), {800, 600});
             return preview;
         },
         [](wxWindow* preview, const wxSize& client, int scale) {
             return CanvasPicture(*static_cast<CExportPreviewStatic*>(preview), client, scale);
         }},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame = new wxFrame(nullptr, wxID_ANY, wxS("previews"));
        auto* host = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 300));
        wxWindow* preview = c.make(host);
        int paints = 0;
        preview->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
        frame->Show();
        ASSERT_TRUE(qlmtest::PumpUntil([&] { return paints > 0; }));
        preview->Refresh();
        ASSERT_TRUE(qlmtest::PumpUntil([&] { return paints > 1; }));
        qlmtest::Settle();
        const int s = DevicePixelsOf(*preview);
        const wxSize client = preview->GetClientSize();
        const std::unique_ptr<Bitmap> picture = c.picture(preview, client, s);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(int(picture->GetWidth()), client.x * s);
        ASSERT_EQ(int(picture->GetHeight()), client.y * s);
        qlmtest::CScreenPixels screen(preview);
        ASSERT_TRUE(screen.IsValid());
        ASSERT_EQ(screen.GetSize(), client * s);
        int differing = 0;
        // Blocks of s x s pixels (one window unit) that are not of one
        // colour: detail finer than a unit.
        int finer = 0;
        for (int y = 0; y < client.y * s; ++y)
            for (int x = 0; x < client.x * s; ++x) {
                const Gdiplus::ARGB want = qlmtest::PixelAt(*picture, x, y);
                const qlmtest::Rgb shown = screen.At(x, y);
                if (shown.r != int((want >> 16) & 0xFF) || shown.g != int((want >> 8) & 0xFF) ||
                    shown.b != int(want & 0xFF))
                    ++differing;
                if (s > 1 && x % s == s - 1 && y % s == s - 1 &&
                    (qlmtest::PixelAt(*picture, x - 1, y) != want || qlmtest::PixelAt(*picture, x, y - 1) != want ||
                     qlmtest::PixelAt(*picture, x - 1, y - 1) != want))
                    ++finer;
            }
        EXPECT_EQ(differing, 0);
        if (s > 1)
            EXPECT_GT(finer, 0) << "the picture holds no detail finer than a window unit";
        frame->Destroy();
        frame = nullptr;
        qlmtest::Flush();
    }
}

// The shoreline preview's rings, shade and halo at twice the window's units
// are those the effect gives drawn at twice the zoom (as an export at that
// scale draws it), not a picture of window units enlarged: on the water,
// away from the island drawn over them, the two agree to rounding.
TEST(ShorelinePreviewScreenPixels, TheEffectIsDrawnAtThePicturesOwnPixels)
{
    constexpr int kScale = 2;
    const wxSize client(220, 160);
    const int types[] = {SHORE_EDGE_OUTLINE, SHORE_EDGE_SHADE, SHORE_EDGE_SHADELINE, SHORE_EDGE_STROKE};
    wxFrame frame(nullptr, wxID_ANY, wxS("shoreline"));
    auto* preview = new CShorelinePreviewStatic(&frame, ID_SHORELINE_PREVIEW, wxDefaultPosition, client);
    for (const int type : types) {
        SCOPED_TRACE(type);
        CShorelineSettings settings;
        settings.SetType(type);
        settings.SetLevel(3);
        settings.SetSize(24);
        settings.SetColor(0xFF203870u);
        preview->SetSettings(settings);
        const std::unique_ptr<Bitmap> shown = preview->RenderPreview(client, kScale);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(int(shown->GetWidth()), client.x * kScale);

        CShoreline reference;
        reference.Stop();
        reference.SetSettings(preview->GetSettings());
        const std::unique_ptr<Bitmap> wanted = RenderWindowPicture(client, kScale, [&](Gdiplus::Graphics& g) {
            CMapCanvas canvas;
            canvas.ApplyProperties(CCanvasProperties());
            canvas.Draw(g, client.x, client.y, 2, 1.0);
            g.ResetTransform();
            g.ResetClip();
            reference.RenderNow(g, client, preview->GetItems(), 2, kScale);
        });
        ASSERT_NE(wanted, nullptr);

        // The island and its outline (3 units wide), with a unit to spare.
        const Gdiplus::RectF island = preview->GetIslandBounds();
        const auto onIsland = [&](int x, int y) {
            const double ux = double(x) / kScale, uy = double(y) / kScale;
            return ux >= island.X - 3 && ux <= island.GetRight() + 3 && uy >= island.Y - 3 &&
                   uy <= island.GetBottom() + 3;
        };
        int compared = 0, differing = 0, effect = 0;
        for (int y = 0; y < client.y * kScale; ++y)
            for (int x = 0; x < client.x * kScale; ++x) {
                if (onIsland(x, y))
                    continue;
                ++compared;
                const Gdiplus::ARGB a = qlmtest::PixelAt(*shown, x, y), b = qlmtest::PixelAt(*wanted, x, y);
                if (a != qlmtest::PixelAt(*shown, 0, 0))
                    ++effect;
                for (int shift = 0; shift < 24; shift += 8)
                    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) {
                        ++differing;
                        break;
                    }
            }
        EXPECT_GT(effect, compared / 50) << "the effect shows on the water";
        EXPECT_EQ(differing, 0) << "of " << compared;
    }
}
