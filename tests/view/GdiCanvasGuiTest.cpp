// GDI+ drawing onto real windows, checked against the pixels the X server
// shows.
#include "view/GdiCanvas.h"

#include "support/TestSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <cstdlib>
#include <functional>

using namespace Gdiplus;

namespace {

// A canvas whose drawing is set by the test; it counts its paint passes.
class CTestCanvas : public CGdiCanvas {
public:
    explicit CTestCanvas(wxWindow* parent) : CGdiCanvas(parent) { SetBackgroundColour(*wxWHITE); }
    std::function<void(Graphics&, const wxSize&)> draw;
    int paints = 0;
    wxRect lastUpdate;

protected:
    void OnDrawGdi(Graphics& graphics, const wxRect& update) override
    {
        ++paints;
        lastUpdate = update;
        if (draw)
            draw(graphics, GetClientSize());
    }
};

// Runs the event loop until done() holds, waiting for events rather than
// sleeping; gives up after a bounded number of waits.
bool PumpUntil(const std::function<bool()>& done)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 200; ++i) {
        if (done())
            return true;
        loop.DispatchTimeout(25);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    return done();
}

// Lets events already queued (follow-up paints, configure notices) run.
void Settle()
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 20 && loop.DispatchTimeout(10) == 1; ++i)
        wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

struct Rgb {
    int r, g, b;
};

// The colours the X server shows for a window's client area.
class CScreenPixels {
public:
    explicit CScreenPixels(wxWindow* window)
    {
        Display* display = wxGetX11Display();
        XSync(display, False);
        m_origin = window->GetScreenPosition();
        const wxSize size = window->GetClientSize();
        m_image = XGetImage(display, DefaultRootWindow(display), m_origin.x, m_origin.y, size.x, size.y, AllPlanes,
                            ZPixmap);
    }
    ~CScreenPixels()
    {
        if (m_image)
            XDestroyImage(m_image);
    }
    bool IsValid() const { return m_image != nullptr; }
    Rgb At(int x, int y) const
    {
        const unsigned long p = XGetPixel(m_image, x, y);
        return {Channel(p, m_image->red_mask), Channel(p, m_image->green_mask), Channel(p, m_image->blue_mask)};
    }

private:
    static int Channel(unsigned long pixel, unsigned long mask)
    {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return mask ? int(((pixel >> shift) & mask) * 255 / mask) : 0;
    }
    wxPoint m_origin;
    XImage* m_image = nullptr;
};

::testing::AssertionResult Near(const Rgb& seen, const Rgb& want)
{
    const int tolerance = 2;
    if (std::abs(seen.r - want.r) <= tolerance && std::abs(seen.g - want.g) <= tolerance &&
        std::abs(seen.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saw (" << seen.r << ", " << seen.g << ", " << seen.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
// Blue at alpha 128 over red and over white.
const Rgb kBlueOverRed{127, 0, 128};
const Rgb kBlueOverWhite{127, 127, 255};

// A frame filled by one test canvas, shown at a known place on the screen.
class GdiCanvasOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Canvas"), wxPoint(40, 40), wxSize(320, 240));
        canvas = new CTestCanvas(frame);
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }

    // Waits for the next paint pass of the whole canvas.
    bool WaitForPaint()
    {
        const int before = canvas->paints;
        canvas->Refresh();
        const bool painted = PumpUntil([&] { return canvas->paints > before; });
        Settle();
        return painted;
    }

    wxFrame* frame = nullptr;
    CTestCanvas* canvas = nullptr;
};

TEST_F(GdiCanvasOnScreen, ShowsOpaqueAndTranslucentFillsWhereDrawn)
{
    canvas->draw = [](Graphics& g, const wxSize&) {
        SolidBrush red(Color(255, 255, 0, 0));
        SolidBrush blue(Color(128, 0, 0, 255));
        g.FillRectangle(&red, 20, 20, 100, 80);
        g.FillRectangle(&blue, 80, 60, 100, 80);
    };
    ASSERT_TRUE(WaitForPaint());
    EXPECT_EQ(canvas->GetDrawable().GetWidth(), canvas->GetClientSize().x);
    EXPECT_EQ(canvas->GetDrawable().GetHeight(), canvas->GetClientSize().y);
    EXPECT_FALSE(canvas->GetDrawable().IsDrawing());

    CScreenPixels screen(canvas);
    ASSERT_TRUE(screen.IsValid());
    const struct {
        int x, y;
        Rgb want;
    } samples[] = {
        {30, 30, kRed},              // red alone
        {20, 20, kRed},              // its first pixel
        {119, 30, kRed},             // its last column
        {120, 30, kWhite},           // just right of it
        {19, 30, kWhite},            // just left of it
        {100, 80, kBlueOverRed},     // blue over red
        {150, 120, kBlueOverWhite},  // blue over the background
        {250, 200, kWhite},          // untouched
        {0, 0, kWhite},
    };
    for (const auto& s : samples)
        EXPECT_TRUE(Near(screen.At(s.x, s.y), s.want)) << "at " << s.x << ", " << s.y;
}

TEST_F(GdiCanvasOnScreen, FollowsResizesAndRepaintsWithoutStalePixels)
{
    // A red block anchored to the bottom-right corner of the canvas.
    Color colour(255, 255, 0, 0);
    canvas->draw = [&](Graphics& g, const wxSize& size) {
        SolidBrush brush(colour);
        g.FillRectangle(&brush, REAL(size.x - 60), REAL(size.y - 40), 50, 30);
    };
    ASSERT_TRUE(WaitForPaint());
    const wxSize before = canvas->GetClientSize();
    {
        CScreenPixels screen(canvas);
        ASSERT_TRUE(screen.IsValid());
        EXPECT_TRUE(Near(screen.At(before.x - 35, before.y - 25), kRed));
    }

    // Larger: the drawing surface is made anew at the new size.
    frame->SetSize(wxSize(420, 300));
    ASSERT_TRUE(PumpUntil([&] {
        return canvas->GetClientSize() != before && canvas->GetDrawable().GetWidth() == canvas->GetClientSize().x &&
               canvas->GetDrawable().GetHeight() == canvas->GetClientSize().y;
    }));
    Settle();
    const wxSize after = canvas->GetClientSize();
    ASSERT_GT(after.x, before.x);
    ASSERT_GT(after.y, before.y);
    {
        CScreenPixels screen(canvas);
        ASSERT_TRUE(screen.IsValid());
        EXPECT_TRUE(Near(screen.At(after.x - 35, after.y - 25), kRed));
        EXPECT_TRUE(Near(screen.At(before.x - 35, before.y - 25), kWhite)) << "the block's old place";
        EXPECT_TRUE(Near(screen.At(after.x - 1, after.y - 1), kWhite));
    }

    // A second paint of the same surface must show the new drawing.
    colour = Color(255, 0, 255, 0);
    ASSERT_TRUE(WaitForPaint());
    {
        CScreenPixels screen(canvas);
        ASSERT_TRUE(screen.IsValid());
        EXPECT_TRUE(Near(screen.At(after.x - 35, after.y - 25), kGreen));
    }

    // A partial repaint: only the refreshed part is cleared and drawn again.
    canvas->draw = [&](Graphics& g, const wxSize&) {
        SolidBrush brush(colour);
        g.FillRectangle(&brush, 10, 10, 40, 40);
    };
    const int paints = canvas->paints;
    const wxRect part(0, 0, after.x, 100);
    canvas->RefreshRect(part);
    ASSERT_TRUE(PumpUntil([&] { return canvas->paints > paints; }));
    Settle();
    EXPECT_TRUE(part.Contains(canvas->lastUpdate));
    {
        CScreenPixels screen(canvas);
        ASSERT_TRUE(screen.IsValid());
        EXPECT_TRUE(Near(screen.At(30, 30), kGreen));
        EXPECT_TRUE(Near(screen.At(after.x - 35, after.y - 25), kGreen)) << "outside the refreshed part";
    }
}

}  // namespace
