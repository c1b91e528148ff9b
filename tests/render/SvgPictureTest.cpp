#include "render/SvgPicture.h"

#include "render/ColorMatrix.h"
#include "support/TestSupport.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kBackground = 0x01010000u;

std::string Svg(const std::string& attributes, const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + ">" + body + "</svg>";
}

// A picture rendered into a buffer, read back as ARGB values.
class Rendered {
public:
    Rendered(CSvgPicture& picture, int width, int height) : m_width(width), m_pixels(size_t(width) * height)
    {
        picture.RenderToBuffer(reinterpret_cast<unsigned char*>(m_pixels.data()), width, height, width * 4);
    }
    uint32_t At(int x, int y) const { return m_pixels[size_t(y) * m_width + x]; }
    static int A(uint32_t c) { return int(c >> 24); }
    static int R(uint32_t c) { return int((c >> 16) & 0xFF); }
    static int G(uint32_t c) { return int((c >> 8) & 0xFF); }
    static int B(uint32_t c) { return int(c & 0xFF); }

private:
    int m_width;
    std::vector<uint32_t> m_pixels;
};

CSvgPicture* Load(const std::string& text)
{
    auto* p = new CSvgPicture;
    p->SetMessagesEnabled(false);
    p->LoadFromMemory(text);
    return p;
}

TEST(SvgPicture, BoxComesFromTheViewBoxOrTheDocumentSize)
{
    CSvgPicture never;
    EXPECT_EQ(never.GetWidth(), 1001);
    EXPECT_EQ(never.GetHeight(), 1001);

    struct Case {
        const char* attributes;
        double box[4];
    } cases[] = {
        {"viewBox=\"0 0 100 50\"", {0, 0, 100, 50}},
        {"viewBox=\"10 10 100 50\" width=\"7\"", {10, 10, 110, 60}},
        {"width=\"100\" height=\"50\"", {0, 0, 102, 52}},
        {"viewBox=\"0 0 0 50\" width=\"100\" height=\"50\"", {0, 0, 102, 52}},
        {"viewBox=\"0 0 -100 50\" width=\"100\" height=\"50\"", {0, 0, 102, 52}},
        {"width=\"-100\" height=\"-50\"", {0, 0, 0, 0}},
        {"viewBox=\"1e308 0 1e308 5\"", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CSvgPicture> p(Load(Svg(c.attributes, "")));
        double b[4];
        p->GetBox(b[0], b[1], b[2], b[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(b[i], c.box[i]) << c.attributes;
        EXPECT_EQ(p->GetWidth(), c.box[2] - c.box[0] + 1) << c.attributes;
    }

    CSvgPicture missing;
    EXPECT_FALSE(missing.Load((testing::TempDir() + "no/such/picture.svg").c_str()));
    EXPECT_EQ(missing.GetWidth(), 1);
    EXPECT_EQ(missing.GetHeight(), 1);
    EXPECT_EQ(missing.PathCount(), 0u);
}

TEST(SvgPicture, RendersFittedIntoTheBuffer)
{
    // A 100 x 100 view box at 50 x 50: scale 50 / 101.
    std::unique_ptr<CSvgPicture> p(
        Load(Svg("viewBox=\"0 0 100 100\"", "<rect x=\"20\" y=\"40\" width=\"40\" height=\"20\" fill=\"red\"/>")));
    Rendered r(*p, 50, 50);
    EXPECT_EQ(r.At(15, 25), 0xFFFF0000u);  // inside: x 9.9-29.7, y 19.8-29.7
    EXPECT_EQ(r.At(28, 21), 0xFFFF0000u);
    EXPECT_EQ(r.At(5, 5), kBackground);
    EXPECT_EQ(r.At(35, 25), kBackground);
    EXPECT_EQ(r.At(15, 35), kBackground);
    EXPECT_EQ(r.At(49, 49), kBackground);

    // Proportions are kept and the box is anchored top-left: a 101 x 51
    // picture in 200 x 100 leaves a strip on the right.
    std::unique_ptr<CSvgPicture> wide(
        Load(Svg("viewBox=\"0 0 100 50\"", "<rect width=\"100\" height=\"50\" fill=\"blue\"/>")));
    Rendered w(*wide, 200, 100);
    EXPECT_EQ(w.At(100, 50), 0xFF0000FFu);
    EXPECT_EQ(w.At(195, 50), 0xFF0000FFu);  // the box ends at 100 * 1.96 = 196.1
    EXPECT_EQ(w.At(198, 50), kBackground);
}

TEST(SvgPicture, FillsCoverExactlyTheirShape)
{
    // Scale 1: a 10 x 10 square on whole pixels covers exactly the pixels
    // 10 to 19, nothing of its neighbours; a square on half pixels half
    // covers its edge pixels.
    std::unique_ptr<CSvgPicture> p(Load(Svg("viewBox=\"0 0 100 100\"",
                                            "<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"lime\"/>"
                                            "<rect x=\"40.5\" y=\"10\" width=\"10\" height=\"10\" fill=\"lime\"/>")));
    Rendered r(*p, 101, 101);
    for (int x : {10, 15, 19})
        EXPECT_EQ(r.At(x, 15), 0xFF00FF00u) << x;
    for (int y : {10, 19})
        EXPECT_EQ(r.At(15, y), 0xFF00FF00u) << y;
    for (const auto& [x, y] : {std::pair{9, 15}, {20, 15}, {15, 9}, {15, 20}, {9, 9}, {20, 20}})
        EXPECT_EQ(r.At(x, y), kBackground) << x << ", " << y;
    for (int x : {40, 50}) {
        EXPECT_NEAR(Rendered::A(r.At(x, 15)), 128, 2) << x;
        EXPECT_GT(Rendered::G(r.At(x, 15)), 100) << x;
    }
    EXPECT_EQ(r.At(39, 15), kBackground);
    EXPECT_EQ(r.At(51, 15), kBackground);
}

// Filled shapes without area (a line, an open path along one line) draw
// nothing without a stroke, in every fill rule; an open path with area is
// filled as if closed.
TEST(SvgPicture, ShapesWithoutAreaFillNothing)
{
    std::unique_ptr<CSvgPicture> p(Load(Svg("viewBox=\"0 0 100 100\"",
                                            "<line x1=\"10\" y1=\"10.5\" x2=\"90\" y2=\"10.5\"/>"
                                            "<path d=\"M 10 30 L 90 30\"/>"
                                            "<path d=\"M 10 50 L 90 50 L 10 50\" fill-rule=\"nonzero\"/>"
                                            "<polyline points=\"10,70 50,70 90,70\" fill=\"red\"/>"
                                            "<path d=\"M 10 80 L 90 80 L 90 90\" fill=\"blue\"/>")));
    ASSERT_EQ(p->PathCount(), 5u);
    Rendered r(*p, 101, 101);
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 101; ++x)
            ASSERT_EQ(r.At(x, y), kBackground) << x << ", " << y;
    EXPECT_EQ(r.At(80, 85), 0xFF0000FFu);
    EXPECT_EQ(r.At(20, 85), kBackground);
}

// Figures keep the direction they were drawn in: under the non-zero rule an
// inner figure drawn the other way is a hole, one drawn the same way is not.
TEST(SvgPicture, NonZeroFillsKeepHolesDrawnTheOtherWay)
{
    const std::string outer = "M 10 10 L 90 10 L 90 90 L 10 90 Z ";
    std::unique_ptr<CSvgPicture> p(
        Load(Svg("viewBox=\"0 0 200 100\"",
                 "<path fill=\"red\" fill-rule=\"nonzero\" d=\"" + outer + "M 30 30 L 30 70 L 70 70 L 70 30 Z\"/>"
                 "<path fill=\"red\" fill-rule=\"nonzero\" transform=\"translate(100 0)\" d=\"" + outer +
                     "M 30 30 L 70 30 L 70 70 L 30 70 Z\"/>")));
    Rendered r(*p, 201, 101);
    EXPECT_EQ(r.At(20, 20), 0xFFFF0000u);
    EXPECT_EQ(r.At(50, 50), kBackground) << "the reversed inner figure is a hole";
    EXPECT_EQ(r.At(120, 20), 0xFFFF0000u);
    EXPECT_EQ(r.At(150, 50), 0xFFFF0000u) << "the inner figure drawn the same way adds to the fill";
}

TEST(SvgPicture, StrokesArePaintedOverFillsWithTheOpacity)
{
    std::unique_ptr<CSvgPicture> p(Load(Svg(
        "viewBox=\"0 0 100 100\"",
        "<rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" fill=\"blue\" stroke=\"red\" stroke-width=\"8\"/>"
        "<g opacity=\"0.5\"><path d=\"M 0 95 L 100 95\" stroke=\"lime\" stroke-width=\"4\" fill=\"none\"/></g>")));
    Rendered r(*p, 101, 101);
    EXPECT_EQ(r.At(50, 50), 0xFF0000FFu);
    EXPECT_EQ(r.At(20, 50), 0xFFFF0000u);
    EXPECT_EQ(r.At(50, 22), 0xFFFF0000u);
    const uint32_t half = r.At(50, 95);
    EXPECT_NEAR(Rendered::A(half), 128, 2);
    EXPECT_GT(Rendered::G(half), 120);
}

TEST(SvgPicture, EmptyPathsDrawNothing)
{
    // The empty rect shares its first vertex with the circle; it must not
    // fill the circle's outline in its own colour.
    std::unique_ptr<CSvgPicture> p(Load(Svg("viewBox=\"0 0 100 100\"",
                                            "<rect width=\"10\" height=\"0\" fill=\"red\"/>"
                                            "<circle cx=\"50\" cy=\"50\" r=\"30\" fill=\"none\" stroke=\"blue\" stroke-width=\"4\"/>")));
    ASSERT_EQ(p->PathCount(), 2u);
    Rendered r(*p, 101, 101);
    EXPECT_EQ(r.At(50, 50), kBackground);
    EXPECT_EQ(Rendered::B(r.At(50, 20)), 255);
}

TEST(SvgPicture, GradientsPaintFillsAndStrokes)
{
    const std::string defs =
        "<linearGradient id=\"lr\" x1=\"0\" x2=\"100\" y1=\"0\" y2=\"0\">"
        "<stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
        "<radialGradient id=\"rd\" cx=\"50\" cy=\"50\" r=\"40\">"
        "<stop offset=\"0\" stop-color=\"white\"/><stop offset=\"1\" stop-color=\"black\"/></radialGradient>"
        "<linearGradient id=\"borrowed\" x1=\"100\" x2=\"0\" y1=\"0\" y2=\"0\" xlink:href=\"#lr\"/>";
    std::unique_ptr<CSvgPicture> p(Load(Svg("viewBox=\"0 0 100 100\"",
                                            defs + "<rect width=\"100\" height=\"30\" fill=\"url(#lr)\"/>"
                                                   "<rect y=\"35\" width=\"100\" height=\"30\" fill=\"url(#rd)\"/>"
                                                   "<rect y=\"70\" width=\"100\" height=\"30\" fill=\"url(#borrowed)\"/>")));
    Rendered r(*p, 101, 101);
    const uint32_t left = r.At(2, 10), middle = r.At(50, 10), right = r.At(98, 10);
    EXPECT_GT(Rendered::R(left), 240);
    EXPECT_LT(Rendered::B(left), 15);
    EXPECT_NEAR(Rendered::R(middle), 128, 6);
    EXPECT_NEAR(Rendered::B(middle), 128, 6);
    EXPECT_GT(Rendered::B(right), 240);
    EXPECT_EQ(Rendered::A(middle), 255);

    // Radial: white at the centre, black from radius 40 on.
    EXPECT_GT(Rendered::R(r.At(50, 50)), 240);
    EXPECT_LT(Rendered::R(r.At(5, 50)), 10);
    EXPECT_NEAR(Rendered::R(r.At(70, 50)), 128, 8);

    // The stopless gradient draws the linked colours along its own axis.
    EXPECT_GT(Rendered::B(r.At(2, 85)), 240);
    EXPECT_GT(Rendered::R(r.At(98, 85)), 240);
}

TEST(SvgPicture, GradientTablesFollowThePathOpacity)
{
    std::unique_ptr<CSvgPicture> p(Load(Svg(
        "viewBox=\"0 0 100 100\"",
        "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"red\"/>"
        "</linearGradient>"
        "<rect width=\"100\" height=\"40\" fill=\"url(#g)\" opacity=\"0.5\"/>")));
    auto* g = p->FindGradient("g");
    ASSERT_NE(g, nullptr);
    Rendered r(*p, 101, 101);
    EXPECT_EQ(g->GetTableOpacity(), 0.5);
    EXPECT_EQ(g->GetColorTable()[10].a, 128);
    EXPECT_NEAR(Rendered::A(r.At(50, 20)), 128, 1);

    // Another path at opacity 1 rebuilds it again.
    std::unique_ptr<CSvgPicture> q(Load(Svg(
        "viewBox=\"0 0 100 100\"",
        "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"red\"/>"
        "</linearGradient>"
        "<rect width=\"100\" height=\"40\" fill=\"url(#g)\" opacity=\"0.5\"/>"
        "<rect y=\"50\" width=\"100\" height=\"40\" fill=\"url(#g)\"/>")));
    Rendered s(*q, 101, 101);
    EXPECT_EQ(q->FindGradient("g")->GetTableOpacity(), 1.0);
    EXPECT_EQ(Rendered::A(s.At(50, 70)), 255);
    EXPECT_NEAR(Rendered::A(s.At(50, 20)), 128, 1);
}

TEST(SvgPicture, UnknownGradientsLeaveOnlyThatPartUnpainted)
{
    std::unique_ptr<CSvgPicture> p(Load(Svg("viewBox=\"0 0 100 100\"",
                                            "<rect width=\"50\" height=\"50\" fill=\"url(#none)\" stroke=\"red\""
                                            " stroke-width=\"4\"/><rect x=\"60\" y=\"60\" width=\"20\" height=\"20\"/>")));
    Rendered r(*p, 101, 101);
    EXPECT_EQ(r.At(25, 25), kBackground);
    EXPECT_EQ(r.At(50, 25), 0xFFFF0000u);
    EXPECT_EQ(r.At(70, 70), 0xFF000000u);
}

TEST(SvgPicture, HostileDocumentsRenderWithoutHangOrOverflow)
{
    const char* bodies[] = {
        "<path d=\"M 0 0 C 1e300 1e300 -1e300 1e300 50 50 Z\"/>",
        "<path d=\"M 1e308 1e308 L -1e308 -1e308 L 1e308 -1e308 Z\" stroke=\"red\"/>",
        "<path d=\"M 0 0 A 1e300 1e300 0 1 1 50 50 Z\" stroke=\"red\"/>",
        "<g transform=\"scale(1e300)\"><circle cx=\"1\" cy=\"1\" r=\"1\" stroke=\"red\"/></g>",
        "<g transform=\"scale(1e-300)\"><circle cx=\"1e300\" cy=\"1e300\" r=\"1e300\" stroke=\"red\"/></g>",
        "<g transform=\"scale(0)\"><circle cx=\"1\" cy=\"1\" r=\"1\" stroke=\"red\"/></g>",
        "<path d=\"M 10 10 L 90 10 L 10 11 Z\" stroke=\"red\" stroke-width=\"1e300\" stroke-miterlimit=\"1e300\""
        " stroke-linejoin=\"round\" stroke-linecap=\"round\"/>",
        "<rect width=\"1e15\" height=\"1e15\" rx=\"1e14\"/>",
        "<rect x=\"-5\" width=\"-50\" height=\"-50\" rx=\"-3\" ry=\"4\"/>",
        "<linearGradient id=\"g\" x1=\"5\" x2=\"5\"><stop offset=\"0\"/><stop offset=\"1\" stop-color=\"red\"/>"
        "</linearGradient><rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>",
        "<radialGradient id=\"g\" r=\"1e-300\"><stop offset=\"0\"/><stop offset=\"1\" stop-color=\"red\"/>"
        "</radialGradient><rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>",
        "<radialGradient id=\"g\" r=\"1e300\" gradientTransform=\"skewX(90)\"><stop offset=\"0\"/>"
        "<stop offset=\"1\" stop-color=\"red\"/></radialGradient><rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>",
        "<g opacity=\"1e300\"><g opacity=\"1e300\"><g opacity=\"0\"><rect width=\"9\" height=\"9\"/></g></g></g>",
    };
    for (const char* body : bodies) {
        for (const char* box : {"viewBox=\"0 0 100 100\"", "viewBox=\"-1e300 -1e300 1e300 1e300\"",
                                "viewBox=\"0 0 1e-300 1e-300\"", "width=\"1e300\" height=\"1\""}) {
            std::unique_ptr<CSvgPicture> p(Load(Svg(box, body)));
            Rendered r(*p, 40, 40);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_LE(Rendered::A(r.At(x, y)), 255) << body;
        }
    }
}

TEST(SvgPicture, HugeGeometryUnderTinyScalesRendersInBoundedSteps)
{
    // Pictures whose view box shrinks their paths to a few pixels. A curve
    // of huge coordinates must not be flattened for a scale that would cut
    // it into billions of steps, nor a stroke far wider than the drawing's
    // scale shows be widened at the (larger) scale its joins are flattened
    // for. Without the bounds each of these takes minutes and gigabytes.
    const struct {
        const char* box;
        const char* body;
    } cases[] = {
        {"viewBox=\"0 0 1e30 1e30\"", "<path d=\"M 0 0 C 1e30 0 1e30 1e30 0 1e30 Z\" fill=\"red\"/>"},
        {"viewBox=\"0 0 1e30 1e30\"",
         "<path d=\"M 0 0 C 1e30 0 1e30 1e30 0 1e30\" fill=\"none\" stroke=\"red\" stroke-width=\"1e28\"/>"},
        {"viewBox=\"0 0 1e38 100\"",
         "<path d=\"M 10 10 L 90 10 L 90 90\" fill=\"none\" stroke=\"red\" stroke-width=\"1e27\"/>"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CSvgPicture> p(Load(Svg(c.box, c.body)));
        Rendered r(*p, 40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_LE(Rendered::A(r.At(x, y)), 255) << c.body;
    }
}

TEST(SvgPicture, RenderSizesAreCapped)
{
    struct Case {
        int width, height;
        int bitmapWidth, bitmapHeight;
    } cases[] = {
        {256, 256, 256, 256},
        {Gdiplus::Bitmap::kMaxEdge, 100, Gdiplus::Bitmap::kMaxEdge, 100},
        {100000, 10, Gdiplus::Bitmap::kMaxEdge, 3},
        {1 << 20, 1 << 20, 8192, 8192},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        CSvgPicture::CapRenderSize(c.width, c.height, w, h);
        EXPECT_EQ(w, c.bitmapWidth) << c.width << " x " << c.height;
        EXPECT_EQ(h, c.bitmapHeight) << c.width << " x " << c.height;
        EXPECT_TRUE(Gdiplus::Bitmap::IsAllocatable(w, h)) << c.width << " x " << c.height;
    }
}

// --- drawing into a graphics ----------------------------------------------

class SvgPictureDraw : public testing::Test {
protected:
    void SetUp() override
    {
        m_picture.reset(Load(Svg("viewBox=\"0 0 100 100\"",
                                 "<rect width=\"50\" height=\"100\" fill=\"white\"/>"
                                 "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#ff8000\"/>")));
    }
    // Draws the picture at 101 x 101 (scale 1) at (10, 10) into a cleared
    // bitmap and returns the pixel at the white (left) and orange (right)
    // halves, and one outside the rectangle.
    std::array<Gdiplus::ARGB, 3> Draw(Gdiplus::ARGB tint, int blendMode, double opacity)
    {
        Gdiplus::Bitmap target(130, 130, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&target);
        g.Clear(Gdiplus::Color(0, 0, 0, 0));
        m_picture->RenderRect(g, 101, 101, tint, blendMode, 10, 10, opacity);
        EXPECT_EQ(g.GetLastStatus(), Gdiplus::Ok);
        return {qlmtest::PixelAt(target, 35, 60), qlmtest::PixelAt(target, 85, 60), qlmtest::PixelAt(target, 5, 5)};
    }
    std::unique_ptr<CSvgPicture> m_picture;
};

TEST_F(SvgPictureDraw, TintBlendModeAndOpacityChangeThePixels)
{
    const Gdiplus::ARGB blue = 0xFF0000FF;
    struct Case {
        const char* what;
        Gdiplus::ARGB tint;
        int mode;
        double opacity;
        Gdiplus::ARGB left, right;
    } cases[] = {
        {"plain", blue, 4, 1.0, 0xFFFFFFFF, 0xFFFF8000},
        {"multiply white", 0xFFFFFFFF, 0, 1.0, 0xFFFFFFFF, 0xFFFF8000},
        {"multiply blue", blue, 0, 1.0, 0xFF0000FF, 0xFF000000},
        {"additive black", 0xFF000000, 1, 1.0, 0xFFFFFFFF, 0xFFFF8000},
        {"additive blue", blue, 1, 1.0, 0xFFFFFFFF, 0xFFFF80FF},
        {"alpha silhouette", blue, 2, 1.0, 0xFF0000FF, 0xFF0000FF},
        {"brighten", 0xFF80FF40, 3, 1.0, 0xFFFFFF40, 0xFFFFFF00},
        {"unknown mode", blue, 9, 1.0, 0xFFFFFFFF, 0xFFFF8000},
    };
    for (const auto& c : cases) {
        auto px = Draw(c.tint, c.mode, c.opacity);
        EXPECT_EQ(px[0], c.left) << c.what;
        EXPECT_EQ(px[1], c.right) << c.what;
        EXPECT_EQ(px[2], 0u) << c.what;
    }
}

TEST_F(SvgPictureDraw, OpacityScalesAlpha)
{
    auto half = Draw(0xFFFFFFFF, 4, 0.5);
    EXPECT_NEAR(int(half[0] >> 24), 127, 1);
    EXPECT_GE(int((half[0] >> 16) & 0xFF), 250);  // still white, not darkened
    EXPECT_NEAR(int((half[1] >> 8) & 0xFF), 128, 3);  // orange keeps its green
    auto none = Draw(0xFFFFFFFF, 4, 0.0);
    EXPECT_EQ(none[0] >> 24, 0u);
    EXPECT_EQ(none[1] >> 24, 0u);
}

TEST_F(SvgPictureDraw, BadRectanglesDrawNothing)
{
    Gdiplus::Bitmap target(20, 20, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&target);
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    m_picture->RenderRect(g, 0, 10, 0, 4, 0, 0, 1);
    m_picture->RenderRect(g, 10, -5, 0, 4, 0, 0, 1);
    m_picture->RenderRect(g, 10, 10, 0, 4, std::nan(""), 0, 1);
    m_picture->RenderRect(g, 10, 10, 0, 4, 0, 0, std::nan(""));
    EXPECT_EQ(qlmtest::PixelAt(target, 5, 5) >> 24, 0u);
}

}  // namespace
