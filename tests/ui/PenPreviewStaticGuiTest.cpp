// The pen preview: where each pen's stroke runs in a window of the
// toolbars' size, the fractal offsets (alternating, never random), and the
// picture a paint shows: the ground, the stroke in the foreground colour,
// the Bezier fractal pen's red guide under it, nothing for Freehand.
#include "ui/PenPreviewStatic.h"

#include "render/gdiplus/GdiPlus.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <cmath>
#include <memory>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

// Every channel of the ground is 0xF0, so the red and blue differences are 0 and neither colour
// counter picks up an unpainted pixel.
constexpr Gdiplus::ARGB kGround = 0xFFF0F0F0u;
// The expected points follow from this size: 4 in from each side gives x 4 and 55 - 4 = 51, and
// half the height gives y 10.
const wxSize kBar(55, 20);

class PenPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Preview"));
        // The frame gives its one child its whole client area: the preview
        // keeps its size inside a panel.
        holder = new wxPanel(frame);
        preview = new CPenPreviewStatic(holder, wxID_ANY, wxDefaultPosition, kBar);
        preview->SetForegroundColour(wxColour(0, 0, 160));
    }
    void TearDown() override
    {
        frame->Destroy();
        qlmtest::Flush();
    }
    // Each call starts from a fresh record, so nothing set by an earlier call carries over into
    // the next pen.
    void Pen(int type, int factor = 5, bool autoAmplitude = true)
    {
        CToolSettings record;
        record.PenType = type;
        record.FractalFactor = factor;
        record.AutoAmplitude = autoAmplitude;
        preview->SetPenSettings(record);
    }
    std::vector<Gdiplus::ARGB> Picture()
    {
        std::unique_ptr<Gdiplus::Bitmap> bitmap = preview->RenderPreview(kBar, kGround);
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. A null
        // bitmap is reported here and then yields an empty vector.
        EXPECT_NE(bitmap, nullptr);
        std::vector<Gdiplus::ARGB> pixels;
        if (!bitmap)
            return pixels;
        // The rows are stored one after another, which At relies on: pixel (27, 10) lies at index
        // 10 * 55 + 27 = 577.
        for (int y = 0; y < kBar.y; ++y)
            for (int x = 0; x < kBar.x; ++x) {
                Gdiplus::Color c;
                bitmap->GetPixel(x, y, &c);
                pixels.push_back(c.GetValue());
            }
        return pixels;
    }
    // Does no range check: the vector must be a full picture, with x below 55 and y below 20.
    static Gdiplus::ARGB At(const std::vector<Gdiplus::ARGB>& pixels, int x, int y)
    {
        return pixels[size_t(y) * size_t(kBar.x) + size_t(x)];
    }
    // Pixels of mostly red and of mostly the stroke's blue.
    static int Reddish(const std::vector<Gdiplus::ARGB>& pixels)
    {
        int n = 0;
        for (Gdiplus::ARGB c : pixels)
            n += int(c >> 16 & 0xFF) > 200 && int(c >> 16 & 0xFF) - int(c >> 8 & 0xFF) > 50 &&
                 int(c >> 16 & 0xFF) - int(c & 0xFF) > 50;
        return n;
    }
    // Counts half-blended edge pixels too: midway between the ground and the stroke's (0, 0, 160)
    // lies (120, 120, 200), and 200 is more than 120 + 60.
    static int Bluish(const std::vector<Gdiplus::ARGB>& pixels)
    {
        int n = 0;
        for (Gdiplus::ARGB c : pixels)
            n += int(c & 0xFF) > int(c >> 16 & 0xFF) + 60;
        return n;
    }

    wxFrame* frame = nullptr;
    wxPanel* holder = nullptr;
    CPenPreviewStatic* preview = nullptr;
};

}  // namespace

TEST_F(PenPreviewTest, EachPenStrokesBetweenTheInsetEndsAtHalfTheHeight)
{
    Pen(CToolSettings::kPenLine);
    EXPECT_EQ(preview->StrokePoints(kBar),
              (std::vector<Gdiplus::PointF>{Gdiplus::PointF(4, 10), Gdiplus::PointF(51, 10)}));
    EXPECT_TRUE(preview->GuidePoints(kBar).empty());

    // Five passes: 33 values and as many points, evenly spaced, the ends
    // unmoved; no pass: the straight line.
    EXPECT_EQ(CPenPreviewStatic::FractalValues(5).size(), 33u);
    EXPECT_EQ(CPenPreviewStatic::FractalValues(0), (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(CPenPreviewStatic::FractalValues(-3).size(), 2u);
    EXPECT_EQ(CPenPreviewStatic::FractalValues(1), (std::vector<double>{0.0, -0.075, 0.0}));
    Pen(CToolSettings::kPenFractal, 5);
    const std::vector<Gdiplus::PointF> fractal = preview->StrokePoints(kBar);
    ASSERT_EQ(fractal.size(), 33u);
    EXPECT_EQ(fractal.front(), Gdiplus::PointF(4, 10));
    EXPECT_FLOAT_EQ(fractal.back().X, 51);
    EXPECT_FLOAT_EQ(fractal.back().Y, 10);
    // Point 16 ends half of the 32 steps, so it lies at 4 + 23.5 = 27.5, the middle of the stroke.
    EXPECT_FLOAT_EQ(fractal[16].X, 4 + 16 * 47.0f / 32);
    bool raised = false;
    for (const Gdiplus::PointF& p : fractal)
        raised = raised || std::abs(p.Y - 10) > 1;
    EXPECT_TRUE(raised) << "the automatic amplitude lifts the midpoints";
    EXPECT_EQ(preview->StrokePoints(kBar), fractal) << "the same every time";
    Pen(CToolSettings::kPenFractal, 0);
    EXPECT_EQ(preview->StrokePoints(kBar),
              (std::vector<Gdiplus::PointF>{Gdiplus::PointF(4, 10), Gdiplus::PointF(51, 10)}));

    Pen(CToolSettings::kPenBezier);
    const std::vector<Gdiplus::PointF> bezier = preview->StrokePoints(kBar);
    ASSERT_EQ(bezier.size(), 5u);
    // The middle of the five points is halfway between the ends, (4 + 51) / 2 = 27.5, and well
    // above the line at y 10.
    EXPECT_EQ(bezier[2], Gdiplus::PointF(27.5f, 4));

    // The Bezier fractal pen without passes: its two ends, over the guide.
    Pen(CToolSettings::kPenBezierFractal, 0);
    const std::vector<Gdiplus::PointF> laid = preview->StrokePoints(kBar);
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_NEAR(laid[0].X, 4, 0.01);
    EXPECT_NEAR(laid[1].X, 51, 0.01);
    EXPECT_NEAR(laid[1].Y, 10, 0.01);
    EXPECT_EQ(preview->GuidePoints(kBar).size(), 4u);

    Pen(CToolSettings::kPenFreehand);
    EXPECT_TRUE(preview->StrokePoints(kBar).empty());
}

TEST_F(PenPreviewTest, APaintShowsTheStrokeOnTheGroundAndTheGuideOnlyForTheBezierFractal)
{
    Pen(CToolSettings::kPenLine);
    const std::vector<Gdiplus::ARGB> line = Picture();
    // A thin stroke centred on y 10 can colour row 9, row 10 or both, so one bluish pixel of the
    // two is enough.
    EXPECT_GT(Bluish({At(line, 27, 10), At(line, 27, 9)}), 0) << std::hex << At(line, 27, 10);
    EXPECT_EQ(At(line, 27, 3), kGround);
    EXPECT_EQ(At(line, 1, 10), kGround) << "inset from the sides";
    EXPECT_EQ(Reddish(line), 0);
    EXPECT_EQ(Picture(), line) << "two paints, the same stroke";

    Pen(CToolSettings::kPenFreehand);
    const std::vector<Gdiplus::ARGB> none = Picture();
    // The expected picture takes its size from the painted one. An empty picture would pass here,
    // but Picture has reported it by then.
    EXPECT_EQ(none, std::vector<Gdiplus::ARGB>(none.size(), kGround));

    Pen(CToolSettings::kPenBezierFractal, 4);
    const std::vector<Gdiplus::ARGB> guided = Picture();
    EXPECT_GT(Reddish(guided), 10);
    EXPECT_GT(Bluish(guided), 20);
    EXPECT_EQ(Picture(), guided);
    // Drawn straight after the guided pen, so this also shows that no guide is left over from the
    // previous settings.
    Pen(CToolSettings::kPenFractal, 4);
    EXPECT_EQ(Reddish(Picture()), 0);
}

TEST_F(PenPreviewTest, TheWindowShowsTheStrokeOverItsParentsBackground)
{
    holder->SetBackgroundColour(wxColour(55, 55, 59));
    preview->SetForegroundColour(wxColour(241, 241, 241));
    Pen(CToolSettings::kPenLine);
    frame->Show();
    preview->Refresh();
    // The screen catches up some time after Refresh, so the test polls until a pixel above the
    // stroke has the panel's red of 55. A capture can be invalid at first, hence the check before
    // At.
    ASSERT_TRUE(qlmtest::PumpUntil([&] {
        const qlmtest::CScreenPixels shown(preview);
        return shown.IsValid() && shown.At(27, 3).r == 55;
    }));
    qlmtest::Settle();
    // Captured anew after settling, since the capture that ended the wait may have been taken
    // before the stroke was on the screen.
    const qlmtest::CScreenPixels screen(preview);
    ASSERT_TRUE(screen.IsValid());
    const qlmtest::Rgb ground = screen.At(27, 3);
    EXPECT_EQ(ground.r, 55);
    EXPECT_EQ(ground.g, 55);
    EXPECT_EQ(ground.b, 59);
    // Two rows of bare ground add up to 110, and one full stroke row beside a bare one to 241 + 55
    // = 296, so the stroke has to reach into both rows.
    EXPECT_GT(screen.At(27, 10).r + screen.At(27, 9).r, 300) << "the light stroke across the middle";
}
