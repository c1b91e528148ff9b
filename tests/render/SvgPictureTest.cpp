/*
 * Builds small SVG documents as strings, loads them into a CSvgPicture and checks the box, the
 * pixels or the capped size that comes back. The drawing tests of the first part load their text
 * with Load and read the result through Rendered, which has the picture fill a 32-bit buffer.
 * Scales are chosen so that the edges of shapes fall at known pixels, and a probe on either side
 * of an edge tells coverage from spill. The fixture at the end draws with RenderRect into a
 * Gdiplus bitmap instead, to check tint, blend mode and opacity. A picture has to be loaded before
 * it is drawn, and the tests share no mutable state.
 */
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

// What a pixel reads as where the document paints nothing: alpha 1, red 1, green and blue 0. It is
// not the zero the buffer starts with, so comparing an unpainted pixel with 0 would fail.
constexpr uint32_t kBackground = 0x01010000u;

// Attributes and body go in as they are, with no escaping. The xlink prefix is not declared here
// although several bodies use xlink:href, so those tests also depend on the loader following it
// undeclared.
std::string Svg(const std::string& attributes, const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + ">" + body + "</svg>";
}

// A picture rendered into a buffer, read back as ARGB values.
class Rendered {
public:
    // The vector starts at zero and its words are handed over as bytes, with a row length of width
    // * 4 and no padding. The BGRA bytes read back as ARGB values on a little-endian machine.
    Rendered(CSvgPicture& picture, int width, int height) : m_width(width), m_pixels(size_t(width) * height)
    {
        picture.RenderToBuffer(reinterpret_cast<unsigned char*>(m_pixels.data()), width, height, width * 4);
    }
    // Does not check its arguments: an x beyond the width silently reads from a later row, and a y
    // beyond the height reads outside the vector.
    uint32_t At(int x, int y) const { return m_pixels[size_t(y) * m_width + x]; }
    // These take a value from At apart, so 0x80FF0000 gives A 128, R 255, G 0 and B 0. They return
    // int so that differences can go negative in EXPECT_NEAR.
    static int A(uint32_t c) { return int(c >> 24); }
    static int R(uint32_t c) { return int((c >> 16) & 0xFF); }
    static int G(uint32_t c) { return int((c >> 8) & 0xFF); }
    static int B(uint32_t c) { return int(c & 0xFF); }

private:
    int m_width;
    std::vector<uint32_t> m_pixels;
};

// The caller owns the returned picture; the tests put it into a unique_ptr at once. Nothing here
// reports a document that failed to load, so that shows up only in the box or the pixels a test
// checks.
CSvgPicture* Load(const std::string& text)
{
    auto* p = new CSvgPicture;
    p->SetMessagesEnabled(false);
    p->LoadFromMemory(text);
    return p;
}

// Tells three states apart: a picture never loaded reports 1000 by 1000, a loaded one takes its
// size from its document, and a failed load leaves 1 by 1 and no paths.
TEST(SvgPicture, BoxComesFromTheViewBoxOrTheDocumentSize)
{
    CSvgPicture never;
    EXPECT_EQ(never.GetWidth(), 1000);
    EXPECT_EQ(never.GetHeight(), 1000);

    // The box is left, top, right, bottom, so a view box of "10 10 100 50" ends at 110 and 60. A
    // usable view box wins over width and height; one with a zero or negative side gives way to
    // them. Percentages and negative sizes leave an empty box, as does 1e308 + 1e308, which
    // overflows a double.
    struct Case {
        const char* attributes;
        double box[4];
    } cases[] = {
        {"viewBox=\"0 0 100 50\"", {0, 0, 100, 50}},
        {"viewBox=\"10 10 100 50\" width=\"7\"", {10, 10, 110, 60}},
        {"width=\"100\" height=\"50\"", {0, 0, 100, 50}},
        {"width=\"48px\" height=\"1in\"", {0, 0, 48, 96}},
        {"viewBox=\"0 0 0 50\" width=\"100\" height=\"50\"", {0, 0, 100, 50}},
        {"viewBox=\"0 0 -100 50\" width=\"100\" height=\"50\"", {0, 0, 100, 50}},
        {"width=\"-100\" height=\"-50\"", {0, 0, 0, 0}},
        {"width=\"100%\" height=\"100%\"", {0, 0, 0, 0}},
        {"viewBox=\"1e308 0 1e308 5\"", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CSvgPicture> p(Load(Svg(c.attributes, "")));
        double b[4];
        p->GetBox(b[0], b[1], b[2], b[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(b[i], c.box[i]) << c.attributes;
        // The width never drops below 1, so an empty box still gives a size that can be divided
        // by.
        EXPECT_EQ(p->GetWidth(), std::max(1.0, c.box[2] - c.box[0])) << c.attributes;
    }

    // The path lies in a folder that does not exist, so Load must return false. The size then
    // becomes 1, not the 1000 of a picture that was never loaded.
    CSvgPicture missing;
    EXPECT_FALSE(missing.Load((testing::TempDir() + "no/such/picture.svg").c_str()));
    EXPECT_EQ(missing.GetWidth(), 1);
    EXPECT_EQ(missing.GetHeight(), 1);
    EXPECT_EQ(missing.PathCount(), 0u);
}

TEST(SvgPicture, TheBoxFillsTheBufferAsTheDocumentAsks)
{
    // A 100 x 100 view box at 50 x 50: scale 0.5 exactly.
    std::unique_ptr<CSvgPicture> p(
        Load(Svg("viewBox=\"0 0 100 100\"", "<rect x=\"20\" y=\"40\" width=\"40\" height=\"20\" fill=\"red\"/>")));
    // At scale 0.5 the rectangle from 20 to 60 across and 40 to 60 down lands on columns 10 to 29
    // and rows 20 to 29.
    Rendered r(*p, 50, 50);
    for (const auto& [x, y] : {std::pair{10, 20}, {29, 29}, {20, 25}})
        EXPECT_EQ(r.At(x, y), 0xFFFF0000u) << x << ", " << y;
    // The first four probes lie one pixel beyond the left, right, top and bottom edge, so an edge
    // that is off by one pixel shows.
    for (const auto& [x, y] : {std::pair{9, 25}, {30, 25}, {15, 19}, {15, 30}, {49, 49}})
        EXPECT_EQ(r.At(x, y), kBackground) << x << ", " << y;

    // An 18 x 18 view box at 36 x 36 covers it all.
    std::unique_ptr<CSvgPicture> icon(
        Load(Svg("width=\"16\" height=\"16\" viewBox=\"0 0 18 18\"", "<rect width=\"18\" height=\"18\" fill=\"blue\"/>")));
    // The view box alone sets the scale here, 36 / 18 = 2. If the width of 16 were used instead,
    // the scale would be 2.25.
    Rendered i(*icon, 36, 36);
    EXPECT_EQ(i.At(0, 0), 0xFF0000FFu);
    EXPECT_EQ(i.At(35, 35), 0xFF0000FFu);
}

// A document without a view box whose size is given in a physical unit is
// that many pixels at 96 to the inch: a square of 48 user units (pixels)
// fills the left half of a document 72 pt (96 px) wide, whatever unit
// gives that width.
TEST(SvgPicture, APhysicalDocumentSizeIsMeasuredAtNinetySixPixelsToTheInch)
{
    // Each of these is one inch: 72 points, 6 picas of 16 pixels, 25.4 millimetres or 96 pixels. A
    // plain number counts as pixels.
    for (const char* size : {"72pt", "6pc", "25.4mm", "2.54cm", "1in", "96px", "96"}) {
        SCOPED_TRACE(size);
        const std::string side = size;
        std::unique_ptr<CSvgPicture> p(Load(Svg("width=\"" + side + "\" height=\"" + side + "\"",
                                                "<rect width=\"48\" height=\"48\" fill=\"red\"/>")));
        double b[4];
        p->GetBox(b[0], b[1], b[2], b[3]);
        // A tolerance is needed because converting from millimetres or centimetres may round in
        // the last digits.
        EXPECT_NEAR(b[2], 96, 1e-9);
        EXPECT_NEAR(b[3], 96, 1e-9);
        // The scale is 128 / 96, so the 48-unit square ends at 64: pixel 63 is the last red one
        // and pixel 64 the first unpainted one.
        Rendered r(*p, 128, 128);
        EXPECT_EQ(r.At(63, 63), 0xFFFF0000u);
        EXPECT_EQ(r.At(64, 10), kBackground);
        EXPECT_EQ(r.At(10, 64), kBackground);
    }
}

TEST(SvgPicture, FillsCoverExactlyTheirShape)
{
    // Scale 1: a 10 x 10 square on whole pixels covers exactly the pixels
    // 10 to 19, nothing of its neighbours; a square on half pixels half
    // covers its edge pixels.
    std::unique_ptr<CSvgPicture> p(Load(Svg("viewBox=\"0 0 100 100\"",
                                            "<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"lime\"/>"
                                            "<rect x=\"40.5\" y=\"10\" width=\"10\" height=\"10\" fill=\"lime\"/>")));
    Rendered r(*p, 100, 100);
    for (int x : {10, 15, 19})
        EXPECT_EQ(r.At(x, 15), 0xFF00FF00u) << x;
    for (int y : {10, 19})
        EXPECT_EQ(r.At(15, y), 0xFF00FF00u) << y;
    for (const auto& [x, y] : {std::pair{9, 15}, {20, 15}, {15, 9}, {15, 20}, {9, 9}, {20, 20}})
        EXPECT_EQ(r.At(x, y), kBackground) << x << ", " << y;
    // Half covered: half alpha, the full colour (straight alpha).
    for (int x : {40, 50}) {
        // The square from 40.5 to 50.5 covers half of column 40 and half of column 50, and half of
        // 255 is 127.5.
        EXPECT_NEAR(Rendered::A(r.At(x, 15)), 128, 2) << x;
        EXPECT_EQ(Rendered::G(r.At(x, 15)), 255) << x;
    }
    EXPECT_EQ(r.At(39, 15), kBackground);
    EXPECT_EQ(r.At(51, 15), kBackground);
}

// Filled shapes without area (a line, an open path along one line) draw
// nothing without a stroke, in every fill rule; an open path with area is
// filled as if closed.
TEST(SvgPicture, ShapesWithoutAreaFillNothing)
{
    // The first four shapes have no area, and the third runs back over its own line. The last is a
    // triangle whose long side climbs from y 80 at x 10 to y 90 at x 90, so at row 85 it covers x
    // 80 but not x 20.
    std::unique_ptr<CSvgPicture> p(Load(Svg("viewBox=\"0 0 100 100\"",
                                            "<line x1=\"10\" y1=\"10.5\" x2=\"90\" y2=\"10.5\"/>"
                                            "<path d=\"M 10 30 L 90 30\"/>"
                                            "<path d=\"M 10 50 L 90 50 L 10 50\" fill-rule=\"nonzero\"/>"
                                            "<polyline points=\"10,70 50,70 90,70\" fill=\"red\"/>"
                                            "<path d=\"M 10 80 L 90 80 L 90 90\" fill=\"blue\"/>")));
    // Shapes without area still count as paths. This shows that they were read and then drew
    // nothing, rather than being dropped while loading.
    ASSERT_EQ(p->PathCount(), 5u);
    Rendered r(*p, 100, 100);
    // Scans every pixel of rows 0 to 74, since a stray hairline could turn up beside a line as
    // well as on it.
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(r.At(x, y), kBackground) << x << ", " << y;
    EXPECT_EQ(r.At(80, 85), 0xFF0000FFu);
    EXPECT_EQ(r.At(20, 85), kBackground);
}

// Figures keep the direction they were drawn in: under the non-zero rule an
// inner figure drawn the other way is a hole, one drawn the same way is not.
TEST(SvgPicture, NonZeroFillsKeepHolesDrawnTheOtherWay)
{
    // Runs right, down, left and up. The first inner figure starts downwards, so the windings
    // cancel, 1 - 1 = 0, and leave a hole. The second starts to the right and gives 1 + 1 = 2,
    // which the non-zero rule fills.
    const std::string outer = "M 10 10 L 90 10 L 90 90 L 10 90 Z ";
    std::unique_ptr<CSvgPicture> p(
        Load(Svg("viewBox=\"0 0 200 100\"",
                 "<path fill=\"red\" fill-rule=\"nonzero\" d=\"" + outer + "M 30 30 L 30 70 L 70 70 L 70 30 Z\"/>"
                 "<path fill=\"red\" fill-rule=\"nonzero\" transform=\"translate(100 0)\" d=\"" + outer +
                     "M 30 30 L 70 30 L 70 70 L 30 70 Z\"/>")));
    // The second path is moved 100 to the right, so its inner figure is probed at x 150.
    Rendered r(*p, 200, 100);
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
    // The stroke of 8 reaches 4 to each side of the edge, from 16 to 24. Probes at 20 and 22
    // therefore lie where stroke and fill overlap, and red there means that the stroke came last.
    Rendered r(*p, 100, 100);
    EXPECT_EQ(r.At(50, 50), 0xFF0000FFu);
    EXPECT_EQ(r.At(20, 50), 0xFFFF0000u);
    EXPECT_EQ(r.At(50, 22), 0xFFFF0000u);
    const uint32_t half = r.At(50, 95);
    EXPECT_NEAR(Rendered::A(half), 128, 2);
    EXPECT_EQ(Rendered::G(half), 255);
}

TEST(SvgPicture, EmptyPathsDrawNothing)
{
    // The empty rect shares its first vertex with the circle; it must not
    // fill the circle's outline in its own colour.
    std::unique_ptr<CSvgPicture> p(Load(Svg("viewBox=\"0 0 100 100\"",
                                            "<rect width=\"10\" height=\"0\" fill=\"red\"/>"
                                            "<circle cx=\"50\" cy=\"50\" r=\"30\" fill=\"none\" stroke=\"blue\" stroke-width=\"4\"/>")));
    // The rect of height 0 still counts as a path, although it has nothing to fill.
    ASSERT_EQ(p->PathCount(), 2u);
    Rendered r(*p, 100, 100);
    EXPECT_EQ(r.At(50, 50), kBackground);
    // The top of the circle is at y 20 and its stroke covers 18 to 22, so this pixel lies well
    // inside the stroke.
    EXPECT_EQ(Rendered::B(r.At(50, 20)), 255);
}

TEST(SvgPicture, GradientsPaintFillsAndStrokes)
{
    // The first two gradients carry their own stops. The third has none, takes them from the first
    // through its reference, and swaps x1 and x2 so that red lies on the right.
    const std::string defs =
        "<linearGradient id=\"lr\" x1=\"0\" x2=\"100\" y1=\"0\" y2=\"0\" gradientUnits=\"userSpaceOnUse\">"
        "<stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
        "<radialGradient id=\"rd\" cx=\"50\" cy=\"50\" r=\"40\" gradientUnits=\"userSpaceOnUse\">"
        "<stop offset=\"0\" stop-color=\"white\"/><stop offset=\"1\" stop-color=\"black\"/></radialGradient>"
        "<linearGradient id=\"borrowed\" x1=\"100\" x2=\"0\" y1=\"0\" y2=\"0\" xlink:href=\"#lr\"/>";
    std::unique_ptr<CSvgPicture> p(Load(Svg("viewBox=\"0 0 100 100\"",
                                            defs + "<rect width=\"100\" height=\"30\" fill=\"url(#lr)\"/>"
                                                   "<rect y=\"35\" width=\"100\" height=\"30\" fill=\"url(#rd)\"/>"
                                                   "<rect y=\"70\" width=\"100\" height=\"30\" fill=\"url(#borrowed)\""
                                                   " stroke=\"url(#lr)\" stroke-width=\"4\"/>")));
    Rendered r(*p, 100, 100);
    // Colours are sampled at pixel centres: pixel 2 sits at 2.5 of 100, which leaves red near 249
    // and blue near 6. That is why these checks leave some room.
    const uint32_t left = r.At(2, 10), middle = r.At(50, 10), right = r.At(98, 10);
    EXPECT_GT(Rendered::R(left), 240);
    EXPECT_LT(Rendered::B(left), 15);
    EXPECT_NEAR(Rendered::R(middle), 128, 6);
    EXPECT_NEAR(Rendered::B(middle), 128, 6);
    EXPECT_GT(Rendered::B(right), 240);
    EXPECT_EQ(Rendered::A(middle), 255);

    // Radial: white at the centre, black from radius 40 on.
    EXPECT_GT(Rendered::R(r.At(50, 50)), 240);
    // Pixel 5 is about 44.5 from the centre, beyond the radius of 40, so it takes the last stop.
    // Pixel 70 is about 20.5 away, which is close to half grey.
    EXPECT_LT(Rendered::R(r.At(5, 50)), 10);
    EXPECT_NEAR(Rendered::R(r.At(70, 50)), 128, 8);

    // The stopless gradient takes the named one's colours and units along
    // its own axis (which runs the other way); the stroke its own.
    EXPECT_GT(Rendered::B(r.At(4, 85)), 240);
    EXPECT_GT(Rendered::R(r.At(95, 85)), 240);
    EXPECT_GT(Rendered::R(r.At(1, 85)), 240);
}

TEST(SvgPicture, GradientsFollowThePathOpacity)
{
    // Both stops are the same red, so alpha is the one thing that can differ between the
    // rectangles. They use opacity, none, and fill-opacity, which must each reach the gradient's
    // colours.
    std::unique_ptr<CSvgPicture> q(Load(Svg(
        "viewBox=\"0 0 100 100\"",
        "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"red\"/>"
        "</linearGradient>"
        "<rect width=\"100\" height=\"40\" fill=\"url(#g)\" opacity=\"0.5\"/>"
        "<rect y=\"50\" width=\"100\" height=\"40\" fill=\"url(#g)\"/>"
        "<rect y=\"95\" width=\"100\" height=\"5\" fill=\"url(#g)\" fill-opacity=\"0.25\"/>")));
    Rendered s(*q, 100, 100);
    EXPECT_EQ(Rendered::A(s.At(50, 70)), 255);
    EXPECT_NEAR(Rendered::A(s.At(50, 20)), 128, 1);
    // A quarter of 255 is 63.75. Row 97 lies inside the last rectangle, which covers rows 95 to
    // 99.
    EXPECT_NEAR(Rendered::A(s.At(50, 97)), 64, 1);
}

TEST(SvgPicture, UnknownGradientsLeaveOnlyThatPartUnpainted)
{
    // The reference names no element. The fill is left out without a substitute colour, while the
    // stroke of the same rectangle and the shape after it are still drawn. The last rectangle has
    // no fill attribute and so takes SVG's default, black.
    std::unique_ptr<CSvgPicture> p(Load(Svg("viewBox=\"0 0 100 100\"",
                                            "<rect width=\"50\" height=\"50\" fill=\"url(#none)\" stroke=\"red\""
                                            " stroke-width=\"4\"/><rect x=\"60\" y=\"60\" width=\"20\" height=\"20\"/>")));
    Rendered r(*p, 100, 100);
    EXPECT_EQ(r.At(25, 25), kBackground);
    // The right edge is at x 50 and the stroke covers 48 to 52.
    EXPECT_EQ(r.At(50, 25), 0xFFFF0000u);
    EXPECT_EQ(r.At(70, 70), 0xFF000000u);
}

// One small document per feature, with pixels it must have at 100 x 100 (a
// 100 x 100 view box: one unit a pixel).
TEST(SvgPicture, FeaturesDrawAsTheDocumentsSay)
{
    // The coordinates are pixels of the 100 x 100 drawing, not document units; the two differ
    // where a case has another view box. Flat colours use tolerance 0. Gradients need some,
    // because a pixel is sampled at its centre: pixel 0 of a ramp 100 wide is already half a
    // percent along.
    struct Probe {
        int x, y;
        uint32_t argb;  // straight alpha
        int tolerance;  // in each channel
    };
    // Holds plain pointers, so strings built at run time must outlive the table. That is why
    // chain, box and spread are named variables rather than temporaries.
    struct Case {
        const char* what;
        const char* attributes;
        const char* body;
        // Probes often sit just inside or outside an edge. In the nested transforms, the rectangle
        // 5 to 15 turned by 90 degrees spans -15 to -5 across and 5 to 15 down. Doubled and moved
        // by 50, it covers 20 to 40 across and 60 to 80 down, so 21, 61 is red and 41, 70 is not.
        std::vector<Probe> probes;
    };
    const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu, lime = 0xFF00FF00u, bg = kBackground;
    const char* square = "viewBox=\"0 0 100 100\"";
    const char* redToBlue = "<stop offset=\"0\" stop-color=\"#f00\"/><stop offset=\"1\" stop-color=\"#00f\"/>";
    // The gradient g has neither stops nor a transform and takes both from colors. Its axis of 200
    // units, scaled by 0.5, spans exactly the 100 of the picture, so a missing transform would
    // leave the right edge at half blue.
    const std::string chain = std::string("<defs><linearGradient id=\"colors\" gradientTransform=\"scale(0.5 1)\">") +
                              redToBlue +
                              "</linearGradient><linearGradient id=\"g\" xlink:href=\"#colors\" x2=\"200\""
                              " gradientUnits=\"userSpaceOnUse\"/></defs><rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>";
    // Without gradientUnits, the axis spans the shape's bounding box. Red therefore begins at x
    // 50, where the rectangle starts, and not at x 0.
    const std::string box = std::string("<linearGradient id=\"g\">") + redToBlue +
                            "</linearGradient><rect x=\"50\" width=\"50\" height=\"100\" fill=\"url(#g)\"/>";
    // The axis is 25 long. Reflected, it runs red to blue and back to red at 50; repeated, it
    // jumps back to red at 25. So pixel 26 is nearly blue in the upper half and nearly red in the
    // lower one. The second gradient takes all but the spread method from the first.
    const std::string spread =
        std::string("<linearGradient id=\"f\" gradientUnits=\"userSpaceOnUse\" x2=\"25\" spreadMethod=\"reflect\">") +
        redToBlue + "</linearGradient><linearGradient id=\"p\" xlink:href=\"#f\" spreadMethod=\"repeat\"/>"
                    "<rect width=\"100\" height=\"50\" fill=\"url(#f)\"/><rect y=\"50\" width=\"100\" height=\"50\" fill=\"url(#p)\"/>";
    // Some probes tell a right reading from a likely wrong one. The group at opacity 0.5 must give
    // alpha 0x80 where its shapes overlap, not the higher alpha of two separate layers. The clip
    // in bounding box units covers half of the box from 40 to 100, so it ends at 70, not at 50. In
    // the arc, "0180" is read as flag 0, flag 1 and the number 80. After a close, "m20 20" counts
    // from the start of the closed figure, 10, 10, so the hole begins at 30, 30.
    const Case cases[] = {
        {"a gradient that names another for its stops and transform", square, chain.c_str(),
         {{0, 50, red, 3}, {99, 50, blue, 3}, {50, 50, 0xFF7F0080u, 3}}},
        {"a gradient in units of the bounding box", square, box.c_str(),
         {{50, 50, red, 3}, {99, 50, blue, 5}, {25, 50, bg, 0}}},
        {"reflected and repeated gradients", square, spread.c_str(),
         {{0, 25, red, 6}, {49, 25, red, 6}, {26, 25, blue, 20}, {26, 75, red, 20}, {24, 75, blue, 8}}},
        {"two stops at one offset: a hard edge between two colours", square,
         "<linearGradient id=\"g\"><stop offset=\"0.5\" stop-color=\"red\"/><stop offset=\"0.5\" stop-color=\"blue\"/>"
         "</linearGradient><rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>",
         {{10, 50, red, 0}, {48, 50, red, 0}, {52, 50, blue, 0}, {90, 50, blue, 0}}},
        {"a radial gradient's focal point", square,
         "<radialGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" cx=\"50\" cy=\"50\" r=\"50\" fx=\"90\" fy=\"50\">"
         "<stop offset=\"0\" stop-color=\"#fff\"/><stop offset=\"1\" stop-color=\"#000\"/></radialGradient>"
         "<rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>",
         {{89, 50, 0xFFFFFFFFu, 16}, {11, 50, 0xFF212121u, 4}, {50, 0, 0xFF000000u, 8}}},
        {"an even-odd fill's hole, drawn after a close", square,
         "<path fill=\"red\" fill-rule=\"evenodd\" d=\"M10 10H90V90H10Z m20 20h40v40h-40z\"/>",
         {{20, 20, red, 0}, {50, 50, bg, 0}}},
        {"an even-odd clip's hole", square,
         "<clipPath id=\"c\"><path clip-rule=\"evenodd\" d=\"M0 0H100V100H0Z M25 25H75V75H25Z\"/></clipPath>"
         "<rect width=\"100\" height=\"100\" fill=\"red\" clip-path=\"url(#c)\"/>",
         {{10, 10, red, 0}, {50, 50, bg, 0}}},
        {"a clip in the units of the bounding box", square,
         "<clipPath id=\"c\" clipPathUnits=\"objectBoundingBox\"><rect width=\"0.5\" height=\"1\"/></clipPath>"
         "<g clip-path=\"url(#c)\"><rect x=\"40\" width=\"60\" height=\"100\" fill=\"red\"/></g>",
         {{50, 50, red, 0}, {80, 50, bg, 0}}},
        {"an arc with its flags run together", square, "<path fill=\"red\" d=\"M10 50a40 40 0 0180 0z\"/>",
         {{50, 20, red, 0}, {50, 80, bg, 0}}},
        {"a tall view box centred", "viewBox=\"0 0 50 100\"", "<rect width=\"50\" height=\"100\" fill=\"red\"/>",
         {{10, 50, bg, 0}, {30, 50, red, 0}, {80, 50, bg, 0}}},
        {"a view box sliced from its corner", "viewBox=\"0 0 50 100\" preserveAspectRatio=\"xMinYMin slice\"",
         "<rect width=\"50\" height=\"50\" fill=\"red\"/><rect y=\"50\" width=\"50\" height=\"50\" fill=\"blue\"/>",
         {{50, 90, red, 0}, {90, 10, red, 0}}},
        {"a view box stretched", "viewBox=\"0 0 50 100\" preserveAspectRatio=\"none\"",
         "<rect width=\"25\" height=\"100\" fill=\"red\"/>", {{40, 50, red, 0}, {60, 50, bg, 0}}},
        {"a style sheet and a style attribute", square,
         "<style>.a { fill: #00f } rect { fill: red }</style><rect class=\"a\" width=\"50\" height=\"100\"/>"
         "<rect x=\"50\" width=\"50\" height=\"100\" style=\"fill: lime\"/>",
         {{25, 50, blue, 0}, {75, 50, lime, 0}}},
        {"a group's opacity over its overlapping shapes", square,
         "<g opacity=\"0.5\"><rect width=\"60\" height=\"100\" fill=\"red\"/>"
         "<rect x=\"40\" width=\"60\" height=\"100\" fill=\"red\"/></g>",
         {{50, 50, 0x80FF0000u, 1}, {20, 50, 0x80FF0000u, 1}}},
        {"fill and stroke opacities", square,
         "<rect width=\"100\" height=\"50\" fill=\"blue\" fill-opacity=\"0.5\"/>"
         "<path d=\"M0 75H100\" stroke=\"lime\" stroke-width=\"10\" stroke-opacity=\"0.25\"/>",
         {{50, 25, 0x800000FFu, 1}, {50, 75, 0x4000FF00u, 1}}},
        {"a stroke over its fill with an opacity", square,
         "<rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" fill=\"blue\" stroke=\"red\" stroke-width=\"10\""
         " opacity=\"0.5\"/>",
         {{20, 50, 0x80FF0000u, 1}, {50, 50, 0x800000FFu, 1}}},
        {"nested transforms", square,
         "<g transform=\"translate(50 50)\"><g transform=\"scale(2)\">"
         "<rect x=\"5\" y=\"5\" width=\"10\" height=\"10\" fill=\"red\" transform=\"rotate(90)\"/></g></g>",
         {{30, 70, red, 0}, {70, 30, bg, 0}, {21, 61, red, 0}, {41, 70, bg, 0}}},
        {"a use of a defined shape and of a symbol", square,
         "<defs><rect id=\"r\" width=\"20\" height=\"20\"/><symbol id=\"s\" viewBox=\"0 0 10 10\">"
         "<rect width=\"10\" height=\"10\" fill=\"blue\"/></symbol></defs>"
         "<use xlink:href=\"#r\" x=\"70\" y=\"70\" fill=\"red\"/><use xlink:href=\"#s\" width=\"20\" height=\"20\"/>",
         {{80, 80, red, 0}, {10, 10, blue, 0}, {50, 50, bg, 0}, {25, 10, bg, 0}}},
        {"dashes", square,
         "<path d=\"M0 25H100\" stroke=\"red\" stroke-width=\"10\" stroke-dasharray=\"20 10\"/>"
         "<path d=\"M0 75H100\" stroke=\"red\" stroke-width=\"10\" stroke-dasharray=\"20,10\" stroke-dashoffset=\"10\"/>",
         {{10, 25, red, 0}, {25, 25, bg, 0}, {40, 25, red, 0}, {5, 75, red, 0}, {15, 75, bg, 0}}},
        {"line caps", square,
         "<path d=\"M20 20H80\" stroke=\"red\" stroke-width=\"10\" stroke-linecap=\"square\"/>"
         "<path d=\"M20 50H80\" stroke=\"red\" stroke-width=\"10\"/>"
         "<path d=\"M20 80H80\" stroke=\"red\" stroke-width=\"10\" stroke-linecap=\"round\"/>",
         {{16, 20, red, 0}, {16, 50, bg, 0}, {16, 80, red, 0}, {15, 75, bg, 0}}},
        {"line joins", square,
         "<path d=\"M10 20H40V50\" fill=\"none\" stroke=\"red\" stroke-width=\"10\"/>"
         "<path d=\"M60 20H90V50\" fill=\"none\" stroke=\"red\" stroke-width=\"10\" stroke-linejoin=\"round\"/>"
         "<path d=\"M10 70H40V100\" fill=\"none\" stroke=\"red\" stroke-width=\"10\" stroke-linejoin=\"bevel\"/>",
         {{44, 15, red, 0}, {94, 15, bg, 0}, {44, 65, bg, 0}}},
        {"the current colour", square, "<g color=\"#0f0\"><rect width=\"100\" height=\"100\" fill=\"currentColor\"/></g>",
         {{50, 50, lime, 0}}},
        {"a copy filtered into a shadow of its alpha left out, a filter keeping the picture drawn unfiltered", square,
         "<filter id=\"inner\"><feOffset dy=\"2\" in=\"SourceAlpha\" result=\"o\"/><feComposite in=\"o\""
         " in2=\"SourceAlpha\" k2=\"-1\" k3=\"1\" operator=\"arithmetic\"/><feColorMatrix values=\"0 0 0 0 0 0 0 0 0 0"
         " 0 0 0 0 0 0 0 0 0.5 0\"/></filter>"
         "<filter id=\"drop\"><feOffset dy=\"2\" in=\"SourceAlpha\" result=\"o\"/><feGaussianBlur in=\"o\" result=\"b\""
         " stdDeviation=\"2\"/><feMerge><feMergeNode in=\"b\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>"
         "<rect width=\"50\" height=\"100\" fill=\"red\"/><rect width=\"50\" height=\"100\" filter=\"url(#inner)\"/>"
         "<g filter=\"url(#drop)\"><rect x=\"50\" width=\"50\" height=\"100\" fill=\"blue\"/></g>"
         "<rect x=\"40\" y=\"40\" width=\"20\" height=\"20\" fill=\"lime\" filter=\"url(#none)\"/>",
         {{25, 20, red, 0}, {75, 20, blue, 0}, {45, 50, lime, 0}}},
        {"filters, masks and text passed over", square,
         "<filter id=\"f\"><feGaussianBlur stdDeviation=\"5\"/></filter><mask id=\"m\"><rect width=\"10\" height=\"10\""
         " fill=\"white\"/></mask><rect width=\"100\" height=\"100\" fill=\"red\" filter=\"url(#f)\" mask=\"url(#m)\"/>"
         "<text x=\"10\" y=\"50\" font-size=\"40\" fill=\"blue\">Hi</text>",
         {{50, 50, red, 0}, {20, 40, red, 0}}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CSvgPicture> p(Load(Svg(c.attributes, c.body)));
        // The drawing is square even for a 50 x 100 view box. Centred, such a box is drawn at
        // scale 1 with 25 empty columns on each side. Sliced, it is drawn at scale 2, which pushes
        // its lower half out of the picture. Stretched, it is doubled across only.
        Rendered r(*p, 100, 100);
        for (const Probe& probe : c.probes) {
            const uint32_t got = r.At(probe.x, probe.y);
            bool near = true;
            // Walks alpha, red, green and blue. Each byte becomes an int before the subtraction,
            // since an unsigned difference would wrap around instead of going negative.
            for (int shift : {24, 16, 8, 0})
                near = near && std::abs(int((got >> shift) & 0xFF) - int((probe.argb >> shift) & 0xFF)) <= probe.tolerance;
            // The switch to hexadecimal stays in force for the rest of the message, so the
            // coordinates are written before it.
            EXPECT_TRUE(near) << c.what << " at " << probe.x << ", " << probe.y << ": " << std::hex << got
                              << " instead of " << probe.argb;
        }
    }
}

// Horizontal edges between pixel rows keep their anti-aliasing under a
// clip, with a plain colour and with a gradient, as without one. The
// alphas are those the reference renderer (rsvg-convert) gives for the
// document at 100 x 100: rows 20, 50 and 70 half covered, row 61 a
// quarter.
TEST(SvgPicture, HorizontalEdgesUnderAClipKeepTheirAntiAliasing)
{
    // At 100 x 100 each unit is 5 pixels. The first bar runs from 20.5 to 22, which covers half of
    // row 20 and all of row 21. The second runs from 50.5 to 61.25 and so covers a quarter of row
    // 61. The third runs from 70.5 to 72 and uses the gradient.
    const std::string shapes =
        "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"red\"/>"
        "</linearGradient>"
        "<rect x=\"2\" y=\"4.1\" width=\"16\" height=\"0.3\" fill=\"#000\"/>"
        "<rect x=\"2\" y=\"10.1\" width=\"16\" height=\"2.15\" fill=\"#00f\"/>"
        "<rect x=\"2\" y=\"14.1\" width=\"16\" height=\"0.3\" fill=\"url(#g)\"/>";
    // Pairs of row and alpha. Rows 19 and 22 are the unpainted neighbours of the first bar; the
    // tolerance of 2 used below also admits the background's alpha of 1.
    const std::pair<int, int> rsvgAlphas[] = {{19, 0}, {20, 128}, {21, 255}, {22, 0},  {50, 128},
                                              {51, 255}, {60, 255}, {61, 64}, {70, 128}, {71, 255}};
    // The clip spans 5 to 95 in pixels and cuts none of the bars, so the same alphas are expected
    // with it and without it.
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "not clipped");
        const std::string body = clipped ? "<clipPath id=\"c\"><rect x=\"1\" y=\"1\" width=\"18\" height=\"18\"/>"
                                           "</clipPath><g clip-path=\"url(#c)\">" + shapes + "</g>"
                                         : shapes;
        std::unique_ptr<CSvgPicture> p(Load(Svg("viewBox=\"0 0 20 20\"", body)));
        Rendered r(*p, 100, 100);
        for (const auto& [row, alpha] : rsvgAlphas)
            for (int x : {30, 50, 70})
                EXPECT_NEAR(Rendered::A(r.At(x, row)), alpha, 2) << "row " << row << ", x " << x;
    }
}

// Elements and references are known by their namespace, whatever prefix
// the document binds it to (as Python's ElementTree writes "ns0:" and
// "a0:"). The probes are the colours the reference renderer (rsvg-convert)
// gives the first document: a use and a gradient that follow "a0:href",
// and nothing of elements of another namespace, also where the prefix of
// SVG's (or the default namespace) is bound to another one. Documents that declare no namespace keep the "svg:" and
// "xlink:" prefixes.
TEST(SvgPicture, ElementsAndReferencesAreKnownByTheirNamespace)
{
    // A template rather than a document: "P:" stands for the SVG prefix and "L:" for the one of
    // the references, and both are replaced before loading. The lime shapes belong to another
    // namespace and must not appear.
    const std::string body =
        "<P:defs><P:linearGradient id=\"colors\"><P:stop offset=\"0\" stop-color=\"#00f\"/>"
        "<P:stop offset=\"1\" stop-color=\"#00f\"/></P:linearGradient><P:linearGradient id=\"g\" L:href=\"#colors\"/>"
        "<P:rect id=\"r\" width=\"20\" height=\"20\" fill=\"red\"/></P:defs><P:use L:href=\"#r\" x=\"70\" y=\"70\"/>"
        "<P:rect width=\"50\" height=\"50\" fill=\"url(#g)\"/>"
        "<P:g xmlns:P=\"http://example.org/other\"><P:rect x=\"50\" width=\"50\" height=\"50\" fill=\"lime\"/></P:g>"
        "<other:rect xmlns:other=\"http://example.org/other\" y=\"50\" width=\"50\" height=\"50\" fill=\"lime\"/>";
    // Turns the template into a document. Both prefixes are passed with their colon, and an empty
    // one stands for the default namespace.
    auto document = [&](const std::string& svg, const std::string& xlink, const std::string& declarations) {
        std::string text = "<" + svg + "svg " + declarations + " viewBox=\"0 0 100 100\">" + body + "</" + svg + "svg>";
        // Builds the declaration that binds the SVG prefix anew inside the group: "ns0:" loses its
        // colon and gives "xmlns:ns0=", while an empty prefix gives "xmlns=". The length is
        // reduced by 1 only when the prefix is not empty, since 0 - 1 would wrap.
        const std::string rebound = svg.empty() ? "xmlns=" : "xmlns:" + svg.substr(0, svg.size() - 1) + "=";
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"<P:", "<" + svg}, {"</P:", "</" + svg},
                                       {" L:", " " + xlink}, {"xmlns:P=", rebound}}) {
            // The search goes on behind the inserted text, so a replacement is never searched
            // again and the loop ends even if it contains the pattern.
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        }
        return text;
    };
    const std::string svgNs = "\"http://www.w3.org/2000/svg\"", xlinkNs = "\"http://www.w3.org/1999/xlink\"";
    // One document with generated-looking prefixes, one with SVG as the default namespace, and one
    // that uses the customary prefixes without declaring them.
    const std::string documents[] = {
        document("ns0:", "a0:", "xmlns:ns0=" + svgNs + " xmlns:a0=" + xlinkNs),
        document("", "xl:", "xmlns=" + svgNs + " xmlns:xl=" + xlinkNs),
        document("svg:", "xlink:", ""),
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text);
        std::unique_ptr<CSvgPicture> p(Load(text));
        Rendered r(*p, 100, 100);
        // Blue shows that the gradient's reference was followed, and red at 80, 80 that the use
        // was. The probes at 75, 25 and 25, 75 would be lime if elements were matched by prefix or
        // local name alone.
        EXPECT_EQ(r.At(25, 25), 0xFF0000FFu);
        EXPECT_EQ(r.At(80, 80), 0xFFFF0000u);
        EXPECT_EQ(r.At(75, 25), kBackground);
        EXPECT_EQ(r.At(25, 75), kBackground);
        EXPECT_EQ(r.At(60, 60), kBackground);
    }
}

TEST(SvgPicture, HostileDocumentsRenderWithoutHangOrOverflow)
{
    // Each body strains one kind of arithmetic: coordinates whose differences overflow to
    // infinity, scales that overflow, vanish or are zero, huge miters and radii, negative sizes,
    // gradients with no length or almost no radius, a skew of 90 degrees, and opacities far above
    // 1.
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
        // Each body is paired with each of these boxes, so that extreme geometry also meets an
        // ordinary, a huge, a vanishing and a very flat document.
        for (const char* box : {"viewBox=\"0 0 100 100\"", "viewBox=\"-1e300 -1e300 1e300 1e300\"",
                                "viewBox=\"0 0 1e-300 1e-300\"", "width=\"1e300\" height=\"1\""}) {
            std::unique_ptr<CSvgPicture> p(Load(Svg(box, body)));
            // A small drawing keeps the many pairs quick; the strain comes from the coordinates,
            // not from the number of pixels.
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
        // With 1e30 units on 40 pixels, the stroke of 1e28 is 0.4 pixels wide. In the last case
        // the stroke of 1e27 dwarfs its 80-unit path, yet at 40 / 1e38 it comes to about 4e-10
        // pixels.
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

// CapRenderSize turns a requested size into one that a bitmap can have, and leaves a size that
// already fits as it is.
TEST(SvgPicture, RenderSizesAreCapped)
{
    // Both sides shrink together: when 100000 is cut to kMaxEdge, the 10 beside it becomes 3. The
    // square of 1048576 comes down to 8192, a factor of 128.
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
        // Ties the cap to the bitmap's own rule, so a change to one that the other does not follow
        // is noticed.
        EXPECT_TRUE(Gdiplus::Bitmap::IsAllocatable(w, h)) << c.width << " x " << c.height;
    }
}

// --- drawing into a graphics ----------------------------------------------

class SvgPictureDraw : public testing::Test {
protected:
    // Runs before each test of the fixture, so each one draws a freshly loaded picture. White has
    // all channels full, and orange has one full, one half and one empty, which shows how a tint
    // acts on each level.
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
        // The drawing covers pixels 10 to 110, so a bitmap of 130 leaves a margin on all sides to
        // check for spill.
        Gdiplus::Bitmap target(130, 130, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&target);
        // Starting from full transparency, the pixels read back hold the alpha of the drawing
        // itself and not a mixture with what lay beneath.
        g.Clear(Gdiplus::Color(0, 0, 0, 0));
        m_picture->RenderRect(g, 101, 101, tint, blendMode, 10, 10, opacity);
        EXPECT_EQ(g.GetLastStatus(), Gdiplus::Ok);
        // Less the offset of 10, the first two probes are at 25 and 75 across, the middle of each
        // half.
        return {qlmtest::PixelAt(target, 35, 60), qlmtest::PixelAt(target, 85, 60), qlmtest::PixelAt(target, 5, 5)};
    }
    std::unique_ptr<CSvgPicture> m_picture;
};

TEST_F(SvgPictureDraw, TintBlendModeAndOpacityChangeThePixels)
{
    const Gdiplus::ARGB blue = 0xFF0000FF;
    // Multiplying by blue keeps the blue channel alone: white turns blue, and orange, which has no
    // blue, turns black. Adding blue fills orange's empty channel to 0xFFFF80FF and leaves white
    // at its limit. The silhouette swaps both colours for the tint. Modes 4 and 9 ignore the tint,
    // so a number that is not known draws the picture plainly.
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
        // Outside the rectangle the pixel must stay fully zero in each mode, which a tint spread
        // over the whole target would break.
        EXPECT_EQ(px[2], 0u) << c.what;
    }
}

TEST_F(SvgPictureDraw, OpacityScalesAlpha)
{
    // Half of 255 is 127.5, so either rounding passes. Colours read back undiminished because the
    // bitmap holds straight alpha; premultiplied values would show white at about 128.
    auto half = Draw(0xFFFFFFFF, 4, 0.5);
    EXPECT_NEAR(int(half[0] >> 24), 127, 1);
    EXPECT_GE(int((half[0] >> 16) & 0xFF), 250);  // still white, not darkened
    EXPECT_NEAR(int((half[1] >> 8) & 0xFF), 128, 3);  // orange keeps its green
    auto none = Draw(0xFFFFFFFF, 4, 0.0);
    // Only alpha is checked at opacity 0, since the colour of a transparent pixel has no meaning.
    EXPECT_EQ(none[0] >> 24, 0u);
    EXPECT_EQ(none[1] >> 24, 0u);
}

// In turn a zero width, a negative height, a position that is not a number and an opacity that is
// not a number.
TEST_F(SvgPictureDraw, BadRectanglesDrawNothing)
{
    Gdiplus::Bitmap target(20, 20, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&target);
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    m_picture->RenderRect(g, 0, 10, 0, 4, 0, 0, 1);
    m_picture->RenderRect(g, 10, -5, 0, 4, 0, 0, 1);
    m_picture->RenderRect(g, 10, 10, 0, 4, std::nan(""), 0, 1);
    m_picture->RenderRect(g, 10, 10, 0, 4, 0, 0, std::nan(""));
    // One look at the end is enough, because the calls share a target that is not cleared between
    // them. The pixel lies inside the 10 x 10 area at the origin, where a NaN taken as 0 would
    // have put the picture.
    EXPECT_EQ(qlmtest::PixelAt(target, 5, 5) >> 24, 0u);
}

}  // namespace
