// GDI+ drawing onto real windows, checked against the pixels the X server
// shows.
#include "view/GdiCanvas.h"

#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <wx/frame.h>
#include <wx/utils.h>

#include <cstdlib>
#include <functional>

using namespace Gdiplus;
using qlmtest::CScreenPixels;
using qlmtest::PumpUntil;
using qlmtest::Rgb;
using qlmtest::Settle;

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
