// The previews of the export dialogs: the export preview's fitted picture
// and tile grid, and the map area preview's picture, rectangle and drags
// (moving, resizing by each side, the flip across the opposite side, the
// least size, the map's edges) with the notice it sends its host.
#include "ui/ExportPreviewStatic.h"
#include "ui/MapAreaPreviewStatic.h"

#include <wx/frame.h>

#include <cmath>
#include <memory>

#include "support/GuiTestSupport.h"

namespace {

using Gdiplus::ARGB;
using Gdiplus::PointF;

constexpr ARGB kRed = 0xFFFF0000u;
constexpr ARGB kGreen = 0xFF00FF00u;
constexpr ARGB kWhite = 0xFFFFFFFFu;
constexpr ARGB kBlack = 0xFF000000u;

std::unique_ptr<Gdiplus::Bitmap> Solid(int w, int h, ARGB colour)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bitmap.get());
    g.Clear(Gdiplus::Color(colour));
    return bitmap;
}

// A window of the preview's client size to host it.
struct Host {
    Host() : frame(new wxFrame(nullptr, wxID_ANY, wxS("preview host"))) {}
    ~Host() { frame->Destroy(); }
    wxFrame* frame;
};

// What a paint of the client size draws.
template <class Preview>
std::unique_ptr<Gdiplus::Bitmap> Paint(Preview& preview, const wxSize& client)
{
    auto target = std::make_unique<Gdiplus::Bitmap>(client.x, client.y, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(target.get());
    preview.Render(g, client);
    return target;
}

}  // namespace

TEST(ExportPreview, ThePictureIsFittedAndCentredOnWhite)
{
    Host host;
    auto* preview = new CExportPreviewStatic(host.frame, 9000, wxDefaultPosition, wxSize(450, 300));
    auto picture = Solid(3000, 1000, kRed);
    preview->SetImage(picture.get());
    CExportSettings settings;
    preview->SetSettings(settings, {3000, 1000});
    const FittedPlacement placement = FitPicture(wxSize(450, 300), wxSize(3000, 1000));
    EXPECT_DOUBLE_EQ(placement.scale, 0.15);
    EXPECT_FLOAT_EQ(placement.rect.X, 0);
    EXPECT_FLOAT_EQ(placement.rect.Y, 75);
    EXPECT_FLOAT_EQ(placement.rect.Width, 450);
    EXPECT_FLOAT_EQ(placement.rect.Height, 150);
    auto shown = Paint(*preview, wxSize(450, 300));
    struct Probe {
        int x, y;
        ARGB colour;
    };
    for (const Probe& p : {Probe{225, 74, kWhite}, Probe{225, 75, kRed}, Probe{225, 224, kRed},
                           Probe{225, 225, kWhite}, Probe{0, 150, kRed}, Probe{449, 150, kRed}})
        EXPECT_EQ(qlmtest::PixelAt(*shown, p.x, p.y), p.colour) << p.x << ", " << p.y;
}

TEST(ExportPreview, TheTileGridHasALineOnEachTileBoundary)
{
    Host host;
    auto* preview = new CExportPreviewStatic(host.frame, 9000, wxDefaultPosition, wxSize(520, 200));
    auto picture = Solid(2500, 1000, kRed);
    preview->SetImage(picture.get());
    CExportSettings settings;
    settings.SetPixelSize({2500, 1000});
    settings.SetTileWidth(1000);
    settings.SetTileHeight(400);
    // Untiled: no grid.
    preview->SetSettings(settings, {2500, 1000});
    EXPECT_EQ(qlmtest::PixelAt(*Paint(*preview, wxSize(520, 200)), 210, 100), kRed);
    settings.SetTiled(true);
    preview->SetSettings(settings, {2500, 1000});
    auto shown = Paint(*preview, wxSize(520, 200));
    // The picture lies at (10, 0) 500 x 200: columns every 200 pixels, rows
    // every 80; none along the right edge (2500 is no multiple of 1000).
    for (int x : {10, 210, 410})
        EXPECT_EQ(qlmtest::PixelAt(*shown, x, 100), kBlack) << x;
    for (int y : {0, 80, 160})
        EXPECT_EQ(qlmtest::PixelAt(*shown, 300, y), kBlack) << y;
    for (int x : {110, 310, 509})
        EXPECT_EQ(qlmtest::PixelAt(*shown, x, 120), kRed) << x;

    // Tile or output sizes that give no step draw no grid and end.
    for (std::pair<int, int> tileAndWidth : {std::pair(0, 2500), std::pair(-5, 2500), std::pair(1000, 0)}) {
        CExportSettings broken = settings;
        broken.SetTileWidth(tileAndWidth.first);
        broken.SetPixelSize({tileAndWidth.second, 1000});
        preview->SetSettings(broken, {2500, 1000});
        EXPECT_EQ(qlmtest::PixelAt(*Paint(*preview, wxSize(520, 200)), 210, 120), kRed) << tileAndWidth.first;
    }
}

TEST(ExportPreview, WithoutAPictureOrAreaNothingIsDrawn)
{
    Host host;
    auto* preview = new CExportPreviewStatic(host.frame, 9000, wxDefaultPosition, wxSize(100, 100));
    preview->SetSettings(CExportSettings(), {3000, 1000});
    EXPECT_EQ(qlmtest::PixelAt(*Paint(*preview, wxSize(100, 100)), 50, 50) >> 24, 0u);
    auto picture = Solid(10, 10, kRed);
    preview->SetImage(picture.get());
    preview->SetSettings(CExportSettings(), {0, 1000});
    EXPECT_EQ(qlmtest::PixelAt(*Paint(*preview, wxSize(100, 100)), 50, 50) >> 24, 0u);
}

namespace {

// A 450 x 450 area preview of a map on screen, its host answering each drag
// notice as the dialogs do.
class AreaPreview : public ::testing::Test {
protected:
    void Open(const wxSize& map, int x, int y, int w, int h)
    {
        picture = Solid(map.x, map.y, kGreen);
        preview = new CMapAreaPreviewStatic(host.frame, 9000, wxDefaultPosition, wxSize(450, 450));
        host.frame->SetClientSize(450, 450);
        host.frame->Show();
        if (!bound)
            host.frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
                ASSERT_EQ(event.GetId(), 9000);
                ++notices;
                preview->SetArea(preview->GetArea());
            });
        bound = true;
        preview->SetMapImage(picture.get(), map);
        CMapArea area;
        area.SetX(x);
        area.SetY(y);
        area.SetWidth(w);
        area.SetHeight(h);
        area.SetName(wxS("kept"));
        area.SetScale(250);
        preview->SetArea(area);
        qlmtest::Flush();
    }
    void Send(wxEventType type, const PointF& p, bool left)
    {
        wxMouseEvent event(type);
        event.m_x = int(std::lround(p.X));
        event.m_y = int(std::lround(p.Y));
        event.m_leftDown = left;
        event.SetEventObject(preview);
        preview->GetEventHandler()->ProcessEvent(event);
    }
    // A press at from, one motion step to to, the release.
    void Drag(const PointF& from, const PointF& to)
    {
        Send(wxEVT_MOTION, from, false);
        Send(wxEVT_LEFT_DOWN, from, true);
        Send(wxEVT_MOTION, to, true);
        wxTheApp->ProcessPendingEvents();
        Send(wxEVT_LEFT_UP, to, false);
    }
    Host host;
    std::unique_ptr<Gdiplus::Bitmap> picture;
    CMapAreaPreviewStatic* preview = nullptr;
    int notices = 0;
    bool bound = false;
};

}  // namespace

TEST_F(AreaPreview, TheAreaIsDrawnOverTheFittedMap)
{
    Open(wxSize(1800, 900), 400, 200, 1024, 512);
    EXPECT_DOUBLE_EQ(preview->GetDisplayScale(), 0.25);
    const Gdiplus::RectF r = preview->GetAreaRect();
    EXPECT_FLOAT_EQ(r.X, 100);
    EXPECT_FLOAT_EQ(r.Y, 162.5f);
    EXPECT_FLOAT_EQ(r.Width, 256);
    EXPECT_FLOAT_EQ(r.Height, 128);
    auto shown = Paint(*preview, wxSize(450, 450));
    EXPECT_EQ(qlmtest::PixelAt(*shown, 225, 100), kWhite);
    EXPECT_EQ(qlmtest::PixelAt(*shown, 225, 120), kGreen);
    EXPECT_EQ(qlmtest::PixelAt(*shown, 225, 350), kWhite);
    // The dashed outline along the top edge (half a pixel off the grid, so
    // blended over the two rows): dashes darker and lighter than the map.
    int black = 0, white = 0;
    for (int x = 120; x < 330; ++x)
        for (int y : {162, 163}) {
            const ARGB c = qlmtest::PixelAt(*shown, x, y);
            const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF);
            black += g < 0xA0;
            white += r >= 0x70 && g > 0xF0;
        }
    EXPECT_GT(black, 20);
    EXPECT_GT(white, 20);
    // Handle squares, 7 pixels wide, on the corners and the edges' middles,
    // wider than the outline; the centre mark in the middle.
    // Looked for beside the outline, where only a square reaches.
    const auto marked = [&](int x0, int x1, int y0, int y1) {
        int count = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                count += qlmtest::PixelAt(*shown, x, y) != kGreen;
        return count;
    };
    EXPECT_GT(marked(358, 361, 221, 232), 0) << "right edge";
    EXPECT_GT(marked(96, 98, 164, 167), 0) << "top-left corner";
    EXPECT_GT(marked(224, 233, 288, 292), 0) << "bottom edge";
    EXPECT_GT(marked(230, 234, 225, 228), 0) << "centre mark";
    // No handle between them.
    EXPECT_EQ(marked(290, 300, 170, 180), 0);
}

TEST_F(AreaPreview, DragStepsMoveAndResizeTheArea)
{
    struct Case {
        const char* what;
        int x0;
        PointF from, to;
        int x, width;
    };
    // 1800 x 900 in 450 x 450: a quarter pixel a map pixel; the area
    // 1024 x 512 at (x0, 200) has its vertical middle at 226.5.
    const Case cases[] = {
        {"right edge 64 right", 400, PointF(356, 226.5f), PointF(420, 226.5f), 400, 1280},
        {"right edge 192 left: the least width", 400, PointF(356, 226.5f), PointF(164, 226.5f), 400, 500},
        {"left edge 64 left", 400, PointF(100, 226.5f), PointF(36, 226.5f), 144, 1280},
        {"left edge 64 left near the map's edge", 100, PointF(25, 226.5f), PointF(-39, 226.5f), 0, 1124},
        {"moved 40 right", 400, PointF(228, 226.5f), PointF(268, 226.5f), 560, 1024},
        {"moved past the right edge", 400, PointF(228, 226.5f), PointF(428, 226.5f), 776, 1024},
        {"right edge across the left edge", 400, PointF(356, 226.5f), PointF(50, 226.5f), 924, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(wxSize(1800, 900), c.x0, 200, 1024, 512);
        notices = 0;
        Drag(c.from, c.to);
        const CMapArea area = preview->GetArea();
        EXPECT_EQ(area.GetX(), c.x);
        EXPECT_EQ(area.GetWidth(), c.width);
        EXPECT_EQ(area.GetY(), 200);
        EXPECT_EQ(area.GetHeight(), 512);
        EXPECT_EQ(area.GetName(), wxS("kept"));
        EXPECT_FLOAT_EQ(area.GetScale(), 250);
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(preview->GetActiveHandle(), CSelectionBox::HANDLE_NONE);
        EXPECT_FALSE(preview->HasCapture());
        preview->Destroy();
    }
}

TEST_F(AreaPreview, TheCornerHandlesResizeBothSidesAndTheTopKeepsTheBottom)
{
    Open(wxSize(1800, 900), 400, 200, 1024, 512);
    // Bottom-right corner (356, 290.5) 64 right and 32 down.
    Drag(PointF(356, 290.5f), PointF(420, 322.5f));
    CMapArea area = preview->GetArea();
    EXPECT_EQ(area.GetWidth(), 1280);
    EXPECT_EQ(area.GetHeight(), 640);
    EXPECT_EQ(area.GetX(), 400);
    EXPECT_EQ(area.GetY(), 200);
    // The top edge 16 up: the bottom stays at 840.
    const Gdiplus::RectF r = preview->GetAreaRect();
    Drag(PointF(r.X + r.Width / 2, r.Y), PointF(r.X + r.Width / 2, r.Y - 16));
    area = preview->GetArea();
    EXPECT_EQ(area.GetY() + area.GetHeight(), 840);
    EXPECT_EQ(area.GetHeight(), 704);
}

TEST_F(AreaPreview, AnEnlargedMapMovesByWholeMapPixels)
{
    // 300 x 150 in 450 x 450: enlarged 1.5 times.
    Open(wxSize(300, 150), 50, 20, 100, 100);
    EXPECT_DOUBLE_EQ(preview->GetDisplayScale(), 1.5);
    const Gdiplus::RectF r = preview->GetAreaRect();
    const PointF inside(r.X + r.Width / 2, r.Y + r.Height / 2);
    Drag(inside, PointF(inside.X + 1, inside.Y));
    EXPECT_EQ(preview->GetArea().GetX(), 50);
    Drag(inside, PointF(inside.X - 1, inside.Y));
    EXPECT_EQ(preview->GetArea().GetX(), 49);
}

TEST_F(AreaPreview, AMapNarrowerThanTheLeastSideKeepsTheAreaInside)
{
    Open(wxSize(300, 150), 50, 20, 200, 100);
    const Gdiplus::RectF r = preview->GetAreaRect();
    // The right edge far to the left: the least width is the map's 300.
    Drag(PointF(r.X + r.Width, r.Y + r.Height / 2), PointF(r.X + 20, r.Y + r.Height / 2));
    const CMapArea area = preview->GetArea();
    EXPECT_GE(area.GetX(), 0);
    EXPECT_LE(area.GetX() + area.GetWidth(), 300);
    EXPECT_EQ(area.GetWidth(), 300);
    // A picture with a side of 0 draws nothing.
    preview->SetMapImage(picture.get(), wxSize(0, 150));
    EXPECT_EQ(qlmtest::PixelAt(*Paint(*preview, wxSize(450, 450)), 225, 225) >> 24, 0u);
}

TEST_F(AreaPreview, APressOutsideMovesNothingButEveryMotionIsTold)
{
    Open(wxSize(1800, 900), 400, 200, 1024, 512);
    notices = 0;
    Send(wxEVT_LEFT_DOWN, PointF(10, 10), true);
    EXPECT_TRUE(preview->HasCapture());
    for (int k = 1; k <= 3; ++k)
        Send(wxEVT_MOTION, PointF(10.0f + 30 * k, 10), true);
    wxTheApp->ProcessPendingEvents();
    Send(wxEVT_LEFT_UP, PointF(100, 10), false);
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(preview->GetArea().GetX(), 400);
    EXPECT_EQ(preview->GetArea().GetWidth(), 1024);
    EXPECT_FALSE(preview->HasCapture());
    // Hovering names the handle under the pointer, without a notice.
    Send(wxEVT_MOTION, PointF(356, 226.5f), false);
    EXPECT_EQ(preview->GetActiveHandle(), CSelectionBox::HANDLE_RIGHT);
    Send(wxEVT_MOTION, PointF(100, 162.5f), false);
    EXPECT_EQ(preview->GetActiveHandle(), CSelectionBox::HANDLE_TOP_LEFT);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(notices, 3);
}
