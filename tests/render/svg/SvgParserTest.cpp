#include "render/svg/SvgParser.h"

#include "SvgTestUtil.h"
#include "document/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using agg::svg::document_parser;
using agg::svg::path_renderer;
using svgtest::Entries;

namespace {

struct Parsed {
    path_renderer renderer;
    document_parser parser{renderer};
    std::string messages;
    explicit Parsed(const std::string& text)
    {
        testing::internal::CaptureStderr();
        parser.ParseBuffer(text.data(), text.size());
        messages = testing::internal::GetCapturedStderr();
    }
};

std::string Svg(const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>";
}

TEST(SvgDocumentParser, ReadsColors)
{
    struct Case {
        const char* text;
        bool ok;
        int r, g, b;
    } cases[] = {
        {"red", true, 255, 0, 0},
        {"rosybrown", true, 188, 143, 143},
        {"royalblue", true, 65, 105, 225},
        {"aliceblue", true, 240, 248, 255},
        {"yellowgreen", true, 154, 205, 50},
        {"grey", true, 128, 128, 128},
        {"  navy", true, 0, 0, 128},
        {"#f00", true, 255, 0, 0},
        {"#ff0000", true, 255, 0, 0},
        {"#abc", true, 0xaa, 0xbb, 0xcc},
        {"#12345678", true, 0x34, 0x56, 0x78},
        {"#", true, 0, 0, 0},
        {"#0000ffzz", true, 0, 0, 255},
        {"rgb(255,0,0)", true, 255, 0, 0},
        {"rgb(10, 20, 30)", true, 10, 20, 30},
        {"rgb(300,-1,0)", true, 44, 255, 0},
        // Unreadable values leave the colour as it was (here 1, 2, 3).
        {"rgb(1,2)", false, 1, 2, 3},
        {"rgb(", false, 1, 2, 3},
        {"rgb(1 ,2,3)", false, 1, 2, 3},
        {"Red", false, 1, 2, 3},
        {"nosuchcolour", false, 1, 2, 3},
        {"lightgoldenrodyellowlightgoldenrodyellowlightgoldenrodyellow", false, 1, 2, 3},
        {"", false, 1, 2, 3},
    };
    for (const auto& c : cases) {
        agg::rgba8 color(1, 2, 3, 4);
        EXPECT_EQ(document_parser::ReadColor(c.text, color), c.ok) << c.text;
        EXPECT_EQ(color.r, c.r) << c.text;
        EXPECT_EQ(color.g, c.g) << c.text;
        EXPECT_EQ(color.b, c.b) << c.text;
        EXPECT_EQ(color.a, c.ok ? 255 : 4) << c.text;
    }
}

TEST(SvgDocumentParser, ReadsNumbersAndLengths)
{
    struct Case {
        const char* text;
        double number;
        double length;
    } cases[] = {
        {"12", 12, 12},
        {"  3.5", 3.5, 3.5},
        {"12px", 12, 12},
        {"50%", 0.5, 0.5},
        {"100%", 1, 1},
        {"10mm", 10, 35.433070866141736},
        {"1cm", 1, 35.43307086614173},
        {"1in", 1, 90},
        {"2pt", 2, 2.5},
        {"3pc", 3, 45},
        {"1,5", 1, 1},  // decimals always read with "."
        {"abc", 0, 0},
        {"", 0, 0},
        {"m", 0, 0},
        {"1e999mm", 0, 0},
        {"nan", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(document_parser::ReadNumber(c.text), c.number) << c.text;
        EXPECT_DOUBLE_EQ(document_parser::ReadLength(c.text), c.length) << c.text;
    }
}

TEST(SvgDocumentParser, ReadsTransformLists)
{
    struct Case {
        const char* text;
        double x, y;    // a point
        double ex, ey;  // where the list maps it
    } cases[] = {
        {"translate(10) rotate(90)", 1, 0, 10, 1},
        {"translate(10, 20)", 0, 0, 10, 20},
        {"translate(10-5)", 0, 0, 10, 0},  // a single number
        {"matrix(1 2 3 4 5 6)", 1, 1, 9, 12},
        {"scale(2)", 1, 1, 2, 2},
        {"scale(2,3)", 1, 1, 2, 3},
        {"rotate(90 10 10)", 20, 10, 10, 20},
        {"skewX(45)", 0, 1, 1, 1},
        {"skewY(45)", 1, 0, 1, 1},
        {"scale(2) translate(1 0)", 0, 0, 2, 0},
        {"translate(5", 0, 0, 5, 0},
        {"Translate(5) foo(3) translate(1)", 0, 0, 1, 0},
        {"translatex(4)", 0, 0, 4, 0},
        // Unusable argument counts change nothing.
        {"rotate(90 10)", 1, 2, 1, 2},
        {"rotate(1 2 3 4)", 1, 2, 1, 2},
        {"matrix(1 2 3)", 1, 2, 1, 2},
        {"scale()", 1, 2, 1, 2},
        {"translate(1 2 3)", 1, 2, 1, 2},
        {"skewX()", 1, 2, 1, 2},
        {"", 1, 2, 1, 2},
    };
    for (const auto& c : cases) {
        double x = c.x, y = c.y;
        document_parser::ReadTransform(c.text).transform(&x, &y);
        EXPECT_NEAR(x, c.ex, 1e-9) << c.text;
        EXPECT_NEAR(y, c.ey, 1e-9) << c.text;
    }
}

TEST(SvgDocumentParser, ReadsReferences)
{
    std::string id;
    EXPECT_TRUE(document_parser::ReadReference("url(#sky)", id));
    EXPECT_EQ(id, "sky");
    const std::string longId(200, 'g');
    EXPECT_TRUE(document_parser::ReadReference("url(#" + longId + ")", id));
    EXPECT_EQ(id, longId);
    for (const char* bad : {"url(sky)", "url(#sky", "url(#)", "url"}) {
        id = "kept";
        EXPECT_FALSE(document_parser::ReadReference(bad, id)) << bad;
        EXPECT_EQ(id, "kept");
    }
}

TEST(SvgDocumentParser, ReadsViewBoxAndDocumentSize)
{
    struct Case {
        const char* attributes;
        double box[4];
        int width, height;
    } cases[] = {
        {"viewBox=\"10 10 100 50\"", {10, 10, 100, 50}, 0, 0},
        {"viewBox=\"0,0,20\"", {0, 0, 20, 20}, 0, 0},
        {"width=\"100\" height=\"50\"", {0, 0, 0, 0}, 102, 52},
        {"width=\"10mm\" height=\"100%\"", {0, 0, 0, 0}, 38, 3},
        {"width=\"1e300in\" height=\"-5\"", {0, 0, 0, 0}, 1000000000, -3},
    };
    for (const auto& c : cases) {
        Parsed p("<svg " + std::string(c.attributes) + "/>");
        double b[4];
        p.parser.GetViewBox(b[0], b[1], b[2], b[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(b[i], c.box[i]) << c.attributes;
        EXPECT_EQ(p.parser.GetDocumentWidth(), c.width) << c.attributes;
        EXPECT_EQ(p.parser.GetDocumentHeight(), c.height) << c.attributes;
    }
}

TEST(SvgDocumentParser, GroupsPassTheirStyleOnAndOpacitiesMultiply)
{
    Parsed p(Svg("<g opacity=\"0.5\" fill=\"red\" stroke=\"blue\">"
                 "  <g opacity=\"0.5\" transform=\"translate(10)\"><path d=\"M0 0L1 1\" transform=\"scale(2)\"/></g>"
                 "  <svg:g fill=\"none\"><rect width=\"1\" height=\"1\"/></svg:g>"
                 "</g>"
                 "<path d=\"M 0 0 L 1 0\"/>"));
    ASSERT_EQ(p.renderer.PathCount(), 3u);
    const auto& inner = p.renderer.PathStyle(0);
    EXPECT_DOUBLE_EQ(inner.opacity, 0.25);
    EXPECT_EQ(inner.fill_color.r, 255);
    EXPECT_TRUE(inner.stroke_on);
    // The element's own list acts first, then the group's.
    double x = 1, y = 0;
    inner.transform.transform(&x, &y);
    EXPECT_DOUBLE_EQ(x, 12);
    EXPECT_FALSE(p.renderer.PathStyle(1).fill_on);
    const auto& outside = p.renderer.PathStyle(2);
    EXPECT_DOUBLE_EQ(outside.opacity, 1.0);
    EXPECT_FALSE(outside.stroke_on);
    EXPECT_EQ(p.renderer.AttributeDepth(), 0u);
}

TEST(SvgDocumentParser, StyleDeclarationsApplyInOrder)
{
    Parsed p(Svg("<path d=\"M0 0\" style=\"fill-opacity:0.5;fill:#fff\"/>"
                 "<path d=\"M0 0\" style=\" fill : #fff ; fill-opacity:: 0.5 ;; bogus; stroke-width:3px\"/>"
                 "<path d=\"M0 0\" style=\"stroke-linecap:round;stroke-linejoin:bevel;stroke-linecap:wide\"/>"
                 "<path d=\"M0 0\" style=\"style:fill:red;fill-rule:nonzero\"/>"));
    ASSERT_EQ(p.renderer.PathCount(), 4u);
    EXPECT_EQ(p.renderer.PathStyle(0).fill_color.a, 255);
    EXPECT_EQ(p.renderer.PathStyle(1).fill_color.a, 128);
    EXPECT_EQ(p.renderer.PathStyle(1).stroke_width, 3);
    EXPECT_EQ(p.renderer.PathStyle(2).line_cap, 2);
    EXPECT_EQ(p.renderer.PathStyle(2).line_join, 3);
    // A declaration named "style" is not nested.
    EXPECT_EQ(p.renderer.PathStyle(3).fill_color.r, 0);
    EXPECT_FALSE(p.renderer.PathStyle(3).even_odd);
}

TEST(SvgDocumentParser, PresentationAttributes)
{
    Parsed p(Svg("<g fill=\"url(#sky)\" stroke=\"url(#sea)\">"
                 "<path d=\"M0 0\" fill=\"red\" fill-rule=\"evenodd\" stroke-width=\"2.5\" stroke-miterlimit=\"7\""
                 " stroke=\"none\" stroke-opacity=\"0.2\" stroke-linejoin=\"round\"/>"
                 "<path d=\"M0 0\" fill=\"rgb(1,2)\" stroke=\"nosuch\" fill-rule=\"EvenOdd\"/>"
                 "</g>"));
    ASSERT_EQ(p.renderer.PathCount(), 2u);
    const auto& a = p.renderer.PathStyle(0);
    EXPECT_EQ(a.fill_gradient, "sky");  // the group's gradient wins over the colour
    EXPECT_EQ(a.stroke_gradient, "sea");
    EXPECT_EQ(a.fill_color.r, 255);
    EXPECT_TRUE(a.even_odd);
    EXPECT_EQ(a.stroke_width, 2.5);
    EXPECT_EQ(a.miter_limit, 7);
    EXPECT_FALSE(a.stroke_on);
    EXPECT_EQ(a.stroke_color.a, 51);
    EXPECT_EQ(a.line_join, 2);
    const auto& b = p.renderer.PathStyle(1);
    EXPECT_EQ(b.fill_color.r, 0);  // unreadable colours change nothing
    EXPECT_TRUE(b.fill_on);
    EXPECT_FALSE(b.stroke_on);
    EXPECT_FALSE(b.even_odd);
}

TEST(SvgDocumentParser, ShapesBecomeOutlines)
{
    constexpr unsigned kMove = agg::path_cmd_move_to, kLine = agg::path_cmd_line_to;
    constexpr unsigned kClose = unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close);
    struct Case {
        const char* element;
        std::vector<svgtest::Entry> entries;
    } cases[] = {
        {"<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>",
         {{kMove, 1, 2}, {kLine, 4, 2}, {kLine, 4, 6}, {kLine, 1, 6}, {kClose, 0, 0}}},
        {"<rect width=\"3\" height=\"0\"/>", {}},
        {"<circle r=\"0\"/>", {}},
        {"<ellipse rx=\"3\"/>", {}},
        {"<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>", {{kMove, 1, 2}, {kLine, 3, 4}}},
        {"<polyline points=\"1,2 3,4 5\"/>", {{kMove, 1, 2}, {kLine, 3, 4}, {kLine, 5, 5}}},
        {"<polygon points=\"1 2 3 4\"/>", {{kMove, 1, 2}, {kLine, 3, 4}, {kClose, 0, 0}}},
        {"<polyline points=\"\"/>", {{kMove, 0, 0}}},
        {"<defs><rect width=\"3\" height=\"3\"/></defs>", {}},
    };
    for (const auto& c : cases) {
        Parsed p(Svg(c.element));
        EXPECT_EQ(Entries(p.renderer.Storage()), c.entries) << c.element;
    }

    Parsed circle(Svg("<circle cx=\"10\" cy=\"20\" r=\"5\" fill=\"blue\" unknown=\"1\"/>"));
    ASSERT_EQ(circle.renderer.PathCount(), 1u);
    auto entries = Entries(circle.renderer.Storage());
    ASSERT_EQ(entries.size(), 14u);  // move, four cubics, close
    EXPECT_EQ(entries[0], (svgtest::Entry{kMove, 10, 15}));
    EXPECT_EQ(entries[1], (svgtest::Entry{agg::path_cmd_curve4, 12.8, 15}));
    EXPECT_EQ(entries[3], (svgtest::Entry{agg::path_cmd_curve4, 15, 20}));
    EXPECT_EQ(circle.renderer.PathStyle(0).fill_color.b, 255);

    Parsed rounded(Svg("<rect width=\"20\" height=\"10\" rx=\"50\"/>"));
    auto outline = Entries(rounded.renderer.Storage());
    ASSERT_GT(outline.size(), 8u);
    EXPECT_EQ(outline.front().cmd, kMove);
    for (const auto& e : outline)
        if (agg::is_vertex(e.cmd)) {
            EXPECT_GE(e.x, -1e-9);
            EXPECT_LE(e.x, 20 + 1e-9);
        }
}

TEST(SvgDocumentParser, DefsHoldNothingDrawable)
{
    Parsed p(Svg("<defs><linearGradient id=\"hidden\"><stop offset=\"0\"/></linearGradient>"
                 "<path d=\"M0 0 L 5 5\" fill=\"red\"/><g fill=\"blue\"/></defs>"
                 "<linearGradient id=\"shown\"/>"));
    EXPECT_EQ(p.renderer.FindGradient("hidden"), nullptr);
    EXPECT_NE(p.renderer.FindGradient("shown"), nullptr);
    EXPECT_NE(p.messages.find("no gradient started"), std::string::npos);
    ASSERT_EQ(p.renderer.PathCount(), 1u);  // the path in defs: an empty entry
    EXPECT_EQ(p.renderer.Storage().total_vertices(), 0u);
    EXPECT_EQ(p.renderer.PathStyle(0).fill_color.r, 0);
}

TEST(SvgDocumentParser, GradientElementsAndStops)
{
    Parsed p(Svg("<svg:radialGradient id=\"r\" cx=\"5\" gradientTransform=\"translate(100)\" gradientUnits=\"userSpaceOnUse\">"
                 "<stop offset=\"0\" stop-color=\"red\"/>"
                 "<stop offset=\"50%\" stop-color=\"#00f\" stop-opacity=\"0.5\"/>"
                 "<stop offset=\"1\" style=\"stop-color: lime; stop-opacity: 0.2; fill: red\"/>"
                 "<stop offset=\"1\" style=\"fill:blue\"/>"
                 "</svg:radialGradient>"
                 "<linearGradient id=\"l\" xlink:href=\"#r\"/>"
                 "<stop offset=\"0.5\" stop-color=\"red\"/>"));
    auto* r = p.renderer.FindGradient("r");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetType(), agg::svg::gradient::TypeRadial);
    EXPECT_EQ(*r->GetAttribute("gradientUnits"), "userSpaceOnUse");
    EXPECT_EQ(r->GetAttribute("id"), nullptr);
    double x = 0, y = 0;
    r->GetTransform().transform(&x, &y);
    EXPECT_DOUBLE_EQ(x, 105);
    ASSERT_EQ(r->GetStopCount(), 4);
    EXPECT_EQ(r->GetColorTable()[0].r, 255);
    EXPECT_EQ(r->GetColorTable()[128].b, 255);
    EXPECT_EQ(r->GetColorTable()[128].a, 128);
    // A stop with a style takes the parser's stop colour, which keeps its
    // value from one stop to the next.
    const auto& stops = r->GetColorStops();
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[2].color.g, 255);
    EXPECT_EQ(stops[2].color.a, 51);
    // Declarations met while no group or path is open change nothing else.
    EXPECT_EQ(p.renderer.AttributeDepth(), 0u);
    EXPECT_EQ(p.renderer.PathCount(), 0u);

    auto* l = p.renderer.FindGradient("l");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(*l->GetAttribute("xlink:href"), "#r");
    EXPECT_EQ(l->GetStopCount(), 0);  // the stop after its end tag went nowhere
}

TEST(SvgDocumentParser, ATruncatedFileKeepsWhatCameBefore)
{
    const std::string doc = Svg("<path d=\"M0 0 L 10 0\"/><g fill=\"red\"><rect width=\"5\" height=\"5\"/>"
                                "<path d=\"M 1 1 L 2 2\"/></g>");
    const size_t cut = doc.find("<path d=\"M 1");
    Parsed p(doc.substr(0, cut + 12));  // cut inside the second path's tag
    EXPECT_EQ(p.renderer.PathCount(), 2u);
    EXPECT_EQ(p.renderer.PathStyle(1).fill_color.r, 255);

    Parsed garbage("<svg><path d=\"M0 0 L 1 1\"/><<<>>></svg>");
    EXPECT_EQ(garbage.renderer.PathCount(), 1u);
}

TEST(SvgDocumentParser, FilesAreReadInChunks)
{
    // Larger than one read buffer, so the reading goes over several chunks.
    std::string body;
    for (int i = 0; i < 1000; ++i)
        body += "<path d=\"M " + std::to_string(i) + " 0 L " + std::to_string(i) + " 10\" stroke=\"black\"/>";
    const std::string doc = "<svg viewBox=\"0 0 400 10\">" + body + "</svg>";
    ASSERT_GT(doc.size(), 3 * 8192u);

    const std::string name = testing::TempDir() + "svg_parser_test.svg";
    FILE* f = std::fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(doc.data(), 1, doc.size(), f);
    std::fclose(f);

    path_renderer r;
    document_parser parser(r);
    parser.Parse(name.c_str());
    std::remove(name.c_str());
    EXPECT_EQ(r.PathCount(), 1000u);
    double b[4];
    parser.GetViewBox(b[0], b[1], b[2], b[3]);
    EXPECT_EQ(b[2], 400);

    path_renderer none;
    document_parser missing(none);
    missing.Parse((testing::TempDir() + "no/such/file.svg").c_str());
    missing.Parse(nullptr);
    EXPECT_EQ(none.PathCount(), 0u);
}

TEST(SvgDocumentParser, ALongPathReadsTheSameFromMemoryAndFromAFile)
{
    // One path of about 1.5 MB, scanned once whether it comes from memory or
    // from a file; the parser's largest blocks, kept after one load, serve
    // the next one alike.
    std::string d = "M 0 0";
    for (int i = 1; i < 120000; ++i)
        d += " L " + std::to_string(i % 997) + "." + std::to_string(i % 10) + " " + std::to_string(i % 31);
    const std::string doc = Svg("<path d=\"" + d + " Z\" fill=\"#102030\"/><rect width=\"3\" height=\"4\"/>");
    Parsed memory(doc);
    ASSERT_EQ(memory.renderer.PathCount(), 2u);
    const std::vector<svgtest::Entry> want = Entries(memory.renderer.Storage());
    ASSERT_GT(want.size(), 120000u);

    const std::string name = testing::TempDir() + "svg_parser_long_path.svg";
    qlmtest::WriteBytes(name, doc);
    for (int load = 0; load < 2; ++load) {
        path_renderer fromFile;
        document_parser fileParser(fromFile);
        EXPECT_TRUE(fileParser.Parse(name.c_str()));
        EXPECT_EQ(Entries(fromFile.Storage()), want) << load;
    }
    std::remove(name.c_str());
}

}  // namespace
