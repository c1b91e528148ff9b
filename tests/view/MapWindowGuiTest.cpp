// The map window on the screen it is shown on: the view draws into a buffer
// of the screen's own pixels, which the window shows pixel for pixel, and a
// pointer on any of those pixels is taken where it is. On an ordinary screen
// these hold trivially; the tests run again on a screen at scale 2
// (at_scale_2.*), where a window unit is two device pixels each way.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "map/MapGrid.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"

#include <cmath>

#include "support/TestSupport.h"
#include "view/MapFrameTest.h"

using Gdiplus::PointF;
using qlmtest::CScreenPixels;
using qlmtest::PumpUntil;
using qlmtest::Rgb;
using qlmtest::Settle;

namespace {

class MapWindowOnScreenTest : public qlmtest::MapFrameTest {
protected:
    // A map at zoom 1, smaller than the window (the grey margin beside it),
    // with its grid shown in solid black lines one pixel wide, painted and on
    // the screen.
    CQLMView* ShownMap()
    {
        CQLMView* view = m_frame->NewMap(wxSize(500, 400));
        if (!view)
            return nullptr;
        CMapGrid& grid = view->GetMapDocument()->GetGrid();
        CGridSettings lines = grid.GetSettings();
        lines.LineWidth = 1;
        lines.LineStyle = 0;
        lines.LineOpacity = 100;
        grid.SetSettings(lines);
        grid.SetShown(true);
        view->SetSnapMode(SNAP_OFF);
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        // Shown once the toolkit has painted the window.
        CMapWindow* canvas = view->GetCanvas();
        EXPECT_TRUE(PumpUntil([&] { return canvas->IsShownOnScreen() && canvas->GetDrawable().IsValid(); }));
        Settle();
        return view;
    }
};

TEST_F(MapWindowOnScreenTest, ShowsTheMapPixelForPixelAtTheScreensResolution)
{
    CQLMView* view = ShownMap();
    ASSERT_NE(view, nullptr);
    CMapWindow* canvas = view->GetCanvas();
    // The screen's pixels to a window unit.
    const int s = int(std::lround(canvas->GetContentScaleFactor()));
    Gdiplus::Bitmap* buffer = canvas->GetDrawable().GetBitmap();
    ASSERT_NE(buffer, nullptr);
    const wxSize client = canvas->GetClientSize();
    // A pixel of the buffer for each of the screen's.
    EXPECT_EQ(int(buffer->GetWidth()), client.x * s);
    EXPECT_EQ(int(buffer->GetHeight()), client.y * s);

    CScreenPixels screen(canvas);
    ASSERT_TRUE(screen.IsValid());
    ASSERT_EQ(screen.GetSize(), client * s);
    // The screen shows the buffer unchanged, the map's edge against the
    // grey margin included: no pixel enlarged, none smoothed.
    const int w = int(buffer->GetWidth()), h = int(buffer->GetHeight());
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Gdiplus::ARGB b = qlmtest::PixelAt(*buffer, x, y);
            const Rgb seen = screen.At(x, y);
            if (seen.r != int((b >> 16) & 0xFF) || seen.g != int((b >> 8) & 0xFF) || seen.b != int(b & 0xFF))
                ++differing;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(MapWindowOnScreenTest, APointerOnAnyDevicePixelIsTakenThere)
{
    CQLMView* view = ShownMap();
    ASSERT_NE(view, nullptr);
    CMapWindow* canvas = view->GetCanvas();
    // Odd and even device pixels: at scale 2 the odd ones lie between two
    // of the toolkit's whole units.
    for (const wxPoint at : {wxPoint(101, 77), wxPoint(102, 78), wxPoint(151, 33)}) {
        SCOPED_TRACE(testing::Message() << "device pixel " << at.x << ", " << at.y);
        const PointF want = view->DeviceToMap(PointF(Gdiplus::REAL(at.x), Gdiplus::REAL(at.y)));
        qlmtest::MovePointerTo(canvas, at);
        const bool moved = PumpUntil([&] {
            const PointF p = view->GetViewContext().CursorPoint;
            return p.X == want.X && p.Y == want.Y;
        });
        const PointF seen = view->GetViewContext().CursorPoint;
        EXPECT_TRUE(moved) << "taken at " << seen.X << ", " << seen.Y << " instead of " << want.X << ", " << want.Y;
    }
}

// Fit To Screen fills the window on any screen: the map, smaller and larger
// than the window, is shown whole, its tighter side across the window but
// for the margin, in the screen's pixels the window has.
TEST_F(MapWindowOnScreenTest, FitToScreenFillsTheWindowInItsScreenPixels)
{
    for (const wxSize size : {wxSize(300, 200), wxSize(3000, 2400)}) {
        SCOPED_TRACE(testing::Message() << "a map of " << size.x << " x " << size.y);
        CQLMView* view = m_frame->NewMap(size);
        ASSERT_NE(view, nullptr);
        CMapWindow* canvas = view->GetCanvas();
        ASSERT_TRUE(PumpUntil([&] { return canvas->IsShownOnScreen(); }));
        Settle();
        wxCommandEvent fit(wxEVT_MENU, 8101);
        view->ProcessEvent(fit);
        Settle();
        const int s = int(std::lround(canvas->GetContentScaleFactor()));
        const wxSize client = canvas->GetClientSize() * s;
        const wxSize shown = view->GetVirtualSizeFor(view->GetZoom());
        EXPECT_LE(shown.x, client.x);
        EXPECT_LE(shown.y, client.y);
        EXPECT_LE(std::min(client.x - shown.x, client.y - shown.y), 3 * s)
            << shown.x << " x " << shown.y << " in " << client.x << " x " << client.y;
        wxDocument* document = view->GetDocument();
        document->Modify(false);
        ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    }
}

}  // namespace
