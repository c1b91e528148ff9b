/*
 * Runs SVG text through document_parser and looks at what arrives in the path_renderer behind it:
 * stored outlines, one style record per path, opacity groups and named gradients. The first tests
 * call the static readers for colours, lengths, transforms and references directly. The later ones
 * parse whole documents, from memory or from a file, and check inheritance, style sheets, reuse of
 * elements and damaged input. Paths are numbered in the order in which they are drawn, and the
 * tests address their styles by that number.
 */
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

// Parses a text on construction and keeps the results for inspection. The renderer must be
// declared before the parser: members are initialised in that order, and the parser is built on
// the renderer.
struct Parsed {
    path_renderer renderer;
    document_parser parser{renderer};
    std::string messages;
    explicit Parsed(const std::string& text)
    {
        testing::internal::CaptureStderr();
        // The return value is not looked at, so damaged documents can be examined too. Whatever
        // the parser prints to stderr during the call ends up in messages.
        parser.ParseBuffer(text.data(), text.size());
        messages = testing::internal::GetCapturedStderr();
    }
};

// Wraps elements in a root that declares just the default namespace. The tests also use svg: and
// xlink: names without declaring them, and the parser must still recognise them.
std::string Svg(const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>";
}

TEST(SvgDocumentParser, ReadsColors)
{
    // Short hex digits are doubled, so the 8 in "#f008" becomes 0x88. Hex digits are read up to
    // the first other character: "#0000ffzz" is blue and a lone "#" opaque black. Percentages and
    // fractional alphas are rounded: 50% of 255 is 127.5 and gives 128, 25% is 63.75 and gives 64.
    struct Case {
        const char* text;
        bool ok;
        int r, g, b, a;
    } cases[] = {
        {"red", true, 255, 0, 0, 255},
        {"rosybrown", true, 188, 143, 143, 255},
        {"royalblue", true, 65, 105, 225, 255},
        {"aliceblue", true, 240, 248, 255, 255},
        {"yellowgreen", true, 154, 205, 50, 255},
        {"grey", true, 128, 128, 128, 255},
        {"  navy ", true, 0, 0, 128, 255},
        {"Red", true, 255, 0, 0, 255},  // keywords in any case
        {"transparent", true, 0, 0, 0, 0},
        {"#f00", true, 255, 0, 0, 255},
        {"#ff0000", true, 255, 0, 0, 255},
        {"#abc", true, 0xaa, 0xbb, 0xcc, 255},
        {"#f008", true, 255, 0, 0, 0x88},
        {"#12345678", true, 0x12, 0x34, 0x56, 0x78},
        {"#", true, 0, 0, 0, 255},
        {"#0000ffzz", true, 0, 0, 255, 255},
        {"rgb(255,0,0)", true, 255, 0, 0, 255},
        {"rgb(10, 20, 30)", true, 10, 20, 30, 255},
        {"rgb(1 ,2,3)", true, 1, 2, 3, 255},
        {"rgb(300,-1,0)", true, 255, 0, 0, 255},  // held to the range
        {"rgb(100%, 50%, 0%)", true, 255, 128, 0, 255},
        {"rgba(255, 0, 0, 0.5)", true, 255, 0, 0, 128},
        {"rgb(0 128 255 / 25%)", true, 0, 128, 255, 64},
        // Unreadable values leave the colour as it was (here 1, 2, 3, 4).
        {"rgb(1,2)", false, 1, 2, 3, 4},
        {"rgb(", false, 1, 2, 3, 4},
        {"rgb(1,2,3", false, 1, 2, 3, 4},
        {"rgb(1,x,3)", false, 1, 2, 3, 4},
        {"nosuchcolour", false, 1, 2, 3, 4},
        {"lightgoldenrodyellowlightgoldenrodyellowlightgoldenrodyellow", false, 1, 2, 3, 4},
        {"", false, 1, 2, 3, 4},
    };
    for (const auto& c : cases) {
        // An unlikely starting colour shows whether a failed read touched any channel.
        agg::rgba8 color(1, 2, 3, 4);
        EXPECT_EQ(document_parser::ReadColor(c.text, color), c.ok) << c.text;
        EXPECT_EQ(color.r, c.r) << c.text;
        EXPECT_EQ(color.g, c.g) << c.text;
        EXPECT_EQ(color.b, c.b) << c.text;
        EXPECT_EQ(color.a, c.a) << c.text;
    }
}

TEST(SvgDocumentParser, ReadsNumbersAndLengths)
{
    // A number ignores its unit, while a length converts it to pixels at 96 to the inch: 10mm is
    // 10 as a number and 37.8 as a length. A percentage becomes a fraction in both. Text without a
    // usable number, an overflow such as 1e999 and "nan" read as 0.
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
        {"10mm", 10, 10 * 96.0 / 25.4},
        {"1cm", 1, 96.0 / 2.54},
        {"1in", 1, 96},
        {"2pt", 2, 2 * 96.0 / 72.0},
        {"3pc", 3, 48},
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
    // The last transform in a list acts on the point first: in "translate(10) rotate(90)" the
    // point 1 0 turns to 0 1 and then moves to 10 1. A sign starts a new number even without a
    // separator, so "10-5" is two arguments. An unknown name is skipped and the rest of the list
    // still counts, and a missing final bracket does no harm.
    struct Case {
        const char* text;
        double x, y;    // a point
        double ex, ey;  // where the list maps it
    } cases[] = {
        {"translate(10) rotate(90)", 1, 0, 10, 1},
        {"translate(10, 20)", 0, 0, 10, 20},
        {"translate(10-5)", 0, 0, 10, -5},
        {"translate(-384.57-515.8)", 0, 0, -384.57, -515.8},
        {"matrix(.5 0 0 .5 1e1-2)", 2, 2, 11, -1},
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
    // A name of 200 characters must come through uncut.
    const std::string longId(200, 'g');
    EXPECT_TRUE(document_parser::ReadReference("url(#" + longId + ")", id));
    EXPECT_EQ(id, longId);
    EXPECT_TRUE(document_parser::ReadReference("url('#sea') none", id));
    EXPECT_EQ(id, "sea");
    for (const char* bad : {"url(sky)", "url(#sky", "url(#)", "url"}) {
        // A failed read leaves the caller's string alone.
        id = "kept";
        EXPECT_FALSE(document_parser::ReadReference(bad, id)) << bad;
        EXPECT_EQ(id, "kept");
    }
}

TEST(SvgDocumentParser, ReadsViewBoxAndDocumentSize)
{
    // A viewBox with three numbers uses the last one for the height too. The document size is the
    // length in whole pixels plus 2: 100 gives 102, 10mm is 37.8 and gives 40, and 100% counts as
    // 1 and gives 3. A huge length is held at 1000000000 instead of overflowing the int.
    struct Case {
        const char* attributes;
        double box[4];
        int width, height;
    } cases[] = {
        {"viewBox=\"10 10 100 50\"", {10, 10, 100, 50}, 0, 0},
        {"viewBox=\"0,0,20\"", {0, 0, 20, 20}, 0, 0},
        {"width=\"100\" height=\"50\"", {0, 0, 0, 0}, 102, 52},
        {"width=\"10mm\" height=\"100%\"", {0, 0, 0, 0}, 40, 3},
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

TEST(SvgDocumentParser, GroupsPassTheirStyleOnAndTheirOpacityToALayer)
{
    // The styles are numbered 0 for the path in the inner group, 1 for the rectangle, 2 for the
    // path outside and 3 for the one in the last group.
    Parsed p(Svg("<g opacity=\"0.5\" fill=\"red\" stroke=\"blue\">"
                 "  <g opacity=\"0.5\" transform=\"translate(10)\"><path d=\"M0 0L1 1\" transform=\"scale(2)\"/></g>"
                 "  <svg:g fill=\"none\"><rect width=\"1\" height=\"1\"/></svg:g>"
                 "</g>"
                 "<path d=\"M 0 0 L 1 0\"/>"
                 "<g opacity=\"0.5\"><path d=\"M 0 0 L 5 5\" stroke=\"none\"/></g>"));
    ASSERT_EQ(p.renderer.PathCount(), 4u);
    // The inner path has a stroke over its fill: each group is a layer.
    const auto& inner = p.renderer.PathStyle(0);
    EXPECT_DOUBLE_EQ(inner.opacity, 1.0);
    // A path outside any layer has group -1, so this is checked before the value is turned into an
    // index.
    ASSERT_GE(inner.group, 0);
    const auto& innerGroup = p.renderer.Group(size_t(inner.group));
    EXPECT_DOUBLE_EQ(innerGroup.opacity, 0.5);
    ASSERT_GE(innerGroup.parent, 0);
    EXPECT_DOUBLE_EQ(p.renderer.Group(size_t(innerGroup.parent)).opacity, 0.5);
    EXPECT_EQ(inner.fill_color.r, 255);
    EXPECT_TRUE(inner.stroke_on);
    // The element's own list acts first, then the group's.
    double x = 1, y = 0;
    inner.transform.transform(&x, &y);
    // The path's scale turns 1 into 2, then the group's shift adds 10.
    EXPECT_DOUBLE_EQ(x, 12);
    EXPECT_FALSE(p.renderer.PathStyle(1).fill_on);
    // The group around the rectangle has no opacity, so it makes no layer and the rectangle
    // belongs directly to the outer one.
    EXPECT_EQ(p.renderer.PathStyle(1).group, innerGroup.parent);
    const auto& outside = p.renderer.PathStyle(2);
    EXPECT_DOUBLE_EQ(outside.opacity, 1.0);
    EXPECT_EQ(outside.group, -1);
    EXPECT_FALSE(outside.stroke_on);
    // A group around a single fill lends it its opacity instead.
    EXPECT_EQ(p.renderer.PathStyle(3).group, -1);
    EXPECT_DOUBLE_EQ(p.renderer.PathStyle(3).opacity, 0.5);
    // Two layers for the nested groups; the last group, whose opacity went to its single fill,
    // leaves none behind.
    EXPECT_EQ(p.renderer.GroupCount(), 2u);
    // Each pushed set of attributes has been popped again by the end of the document.
    EXPECT_EQ(p.renderer.AttributeDepth(), 0u);
}

TEST(SvgDocumentParser, StyleDeclarationsApplyInOrder)
{
    // The second list is deliberately untidy: spaces, a doubled colon, empty declarations and a
    // word without a value must not stop the declarations after them.
    Parsed p(Svg("<path d=\"M0 0\" style=\"fill-opacity:0.5;fill:#fff\"/>"
                 "<path d=\"M0 0\" style=\" fill : #fff ; fill-opacity:: 0.5 ;; bogus; stroke-width:3px\"/>"
                 "<path d=\"M0 0\" style=\"stroke-linecap:round;stroke-linejoin:bevel;stroke-linecap:wide\"/>"
                 "<path d=\"M0 0\" style=\"style:fill:red;fill-rule:evenodd\"/>"));
    ASSERT_EQ(p.renderer.PathCount(), 4u);
    // An opacity is apart from the colour, whatever their order.
    EXPECT_EQ(p.renderer.PathStyle(0).fill_opacity, 0.5);
    EXPECT_EQ(p.renderer.PathStyle(0).fill_color.a, 255);
    EXPECT_EQ(p.renderer.PathStyle(1).fill_opacity, 0.5);
    EXPECT_EQ(p.renderer.PathStyle(1).stroke_width, 3);
    // The numbers are AGG's own: 2 is its round cap and 3 its bevel join. The unreadable "wide"
    // leaves the round cap from earlier in the list in force.
    EXPECT_EQ(p.renderer.PathStyle(2).line_cap, 2);
    EXPECT_EQ(p.renderer.PathStyle(2).line_join, 3);
    // A declaration named "style" is not nested.
    EXPECT_EQ(p.renderer.PathStyle(3).fill_color.r, 0);
    EXPECT_TRUE(p.renderer.PathStyle(3).even_odd);
}

TEST(SvgDocumentParser, StyleSheetsApplyByClassElementAndIdInTheirOrderOfStrength)
{
    // The hover rule and the print block must not apply: if they did, the first path would be
    // yellow or pink instead of blue.
    Parsed p(Svg("<style type=\"text/css\">/* a sheet */ path { fill: blue; stroke-width: 4 }"
                 " .dark, .other { fill: #111 } g > .dark { stroke: red } #one.dark { fill: lime }"
                 " path:hover { fill: yellow } @media print { path { fill: pink } }"
                 " .loud { fill: navy !important } circle, rect { fill: teal }</style>"
                 "<path d=\"M0 0\"/>"
                 "<path d=\"M0 0\" class=\"x dark\" fill=\"red\"/>"
                 "<g><path d=\"M0 0\" class=\"dark\"/></g>"
                 "<path d=\"M0 0\" class=\"dark\" id=\"one\"/>"
                 "<path d=\"M0 0\" class=\"dark\" style=\"fill: white\"/>"
                 "<path d=\"M0 0\" class=\"loud\" style=\"fill: white\"/>"
                 "<rect width=\"1\" height=\"1\"/>"));
    ASSERT_EQ(p.renderer.PathCount(), 7u);
    // Packs red, green and blue into one number, so that a colour can be compared with its usual
    // hex form.
    auto fill = [&](unsigned i) {
        const auto& s = p.renderer.PathStyle(i);
        return (unsigned(s.fill_color.r) << 16) | (unsigned(s.fill_color.g) << 8) | s.fill_color.b;
    };
    EXPECT_EQ(fill(0), 0x0000FFu);  // element selector
    EXPECT_EQ(p.renderer.PathStyle(0).stroke_width, 4);
    EXPECT_EQ(fill(1), 0x111111u);  // a class beats the element and the attribute
    // This path has the class but is no child of a group, so the rule with the child combinator
    // passes it by.
    EXPECT_FALSE(p.renderer.PathStyle(1).stroke_on);
    EXPECT_TRUE(p.renderer.PathStyle(2).stroke_on);  // child combinator
    EXPECT_EQ(fill(3), 0x00FF00u);  // id and class
    EXPECT_EQ(fill(4), 0xFFFFFFu);  // the style attribute beats the sheet
    EXPECT_EQ(fill(5), 0x000080u);  // unless the sheet's is important
    EXPECT_EQ(fill(6), 0x008080u);
}

TEST(SvgDocumentParser, CurrentColorTakesTheColorInForce)
{
    Parsed p(Svg("<style>.text { color: #232629 }</style>"
                 "<g color=\"red\"><path d=\"M0 0\" fill=\"currentColor\" stroke=\"currentColor\"/>"
                 "<path d=\"M0 0\" class=\"text\" style=\"fill:currentColor\"/>"
                 "<g fill=\"currentColor\"><path d=\"M0 0\" color=\"blue\"/></g></g>"));
    ASSERT_EQ(p.renderer.PathCount(), 3u);
    EXPECT_EQ(p.renderer.PathStyle(0).fill_color.r, 255);
    EXPECT_EQ(p.renderer.PathStyle(0).stroke_color.r, 255);
    EXPECT_EQ(p.renderer.PathStyle(1).fill_color.r, 0x23);
    // The group hands down the keyword and not the red it stands for there, so the path resolves
    // it with its own blue.
    EXPECT_EQ(p.renderer.PathStyle(2).fill_color.b, 255);  // the path's own colour
}

TEST(SvgDocumentParser, PresentationAttributes)
{
    // The group sets gradients and a dash pattern that the paths inherit, so a value that fails to
    // read shows up as the group's value still being in place.
    Parsed p(Svg("<defs><linearGradient id=\"sky\"/><linearGradient id=\"sea\"/></defs>"
                 "<g fill=\"url(#sky)\" stroke=\"url(#sea)\" stroke-dasharray=\"1, 2 3\">"
                 "<path d=\"M0 0\" fill=\"red\" fill-rule=\"evenodd\" stroke-width=\"2.5\" stroke-miterlimit=\"7\""
                 " stroke=\"none\" stroke-opacity=\"0.2\" stroke-linejoin=\"round\" stroke-dashoffset=\"4\"/>"
                 "<path d=\"M0 0\" fill=\"rgb(1,2)\" stroke=\"nosuch\" fill-rule=\"EvenOdd\" visibility=\"hidden\"/>"
                 "<path d=\"M0 0\" fill=\"url(#nowhere) blue\" stroke=\"url(#nowhere)\" stroke-dasharray=\"1 -2\"/>"
                 "<path d=\"M0 0\" display=\"none\"/>"
                 "</g>"));
    // The path with display "none" is not stored at all, whereas the one with hidden visibility is
    // stored with fill and stroke off.
    ASSERT_EQ(p.renderer.PathCount(), 3u);
    const auto& a = p.renderer.PathStyle(0);
    EXPECT_EQ(a.fill_gradient, "");  // the path's colour wins over the group's gradient
    EXPECT_EQ(a.fill_color.r, 255);
    EXPECT_TRUE(a.even_odd);
    EXPECT_EQ(a.stroke_width, 2.5);
    EXPECT_EQ(a.miter_limit, 7);
    EXPECT_FALSE(a.stroke_on);
    EXPECT_DOUBLE_EQ(a.stroke_opacity, 0.2);
    EXPECT_EQ(a.line_join, 2);
    EXPECT_EQ(a.dash, (std::vector<double>{1, 2, 3, 1, 2, 3}));  // an odd list, repeated
    EXPECT_EQ(a.dash_offset, 4);
    const auto& b = p.renderer.PathStyle(1);
    EXPECT_EQ(b.fill_gradient, "sky");  // unreadable values change nothing
    EXPECT_EQ(b.stroke_gradient, "sea");
    EXPECT_FALSE(b.fill_on);  // hidden
    EXPECT_FALSE(b.stroke_on);
    // The keyword has to match in case: "EvenOdd" is not accepted.
    EXPECT_FALSE(b.even_odd);
    // A missing gradient: the fallback, else nothing; a negative dash: solid.
    const auto& c = p.renderer.PathStyle(2);
    EXPECT_TRUE(c.fill_on);
    EXPECT_EQ(c.fill_gradient, "");
    EXPECT_EQ(c.fill_color.b, 255);
    EXPECT_FALSE(c.stroke_on);
    EXPECT_TRUE(c.dash.empty());
}

TEST(SvgDocumentParser, ShapesBecomeOutlines)
{
    constexpr unsigned kMove = agg::path_cmd_move_to, kLine = agg::path_cmd_line_to;
    // The close entry carries no point, so its coordinates are expected as 0 0.
    constexpr unsigned kClose = unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close);
    // Shapes without a width, height or radius store nothing. The odd last number of a points list
    // serves as both coordinates, so "5" becomes the point 5 5. A polygon differs from a polyline
    // by the close entry at its end.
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
        {"<polyline points=\"\"/>", {}},
        {"<defs><rect width=\"3\" height=\"3\"/></defs>", {}},
    };
    for (const auto& c : cases) {
        Parsed p(Svg(c.element));
        EXPECT_EQ(Entries(p.renderer.Storage()), c.entries) << c.element;
    }

    Parsed circle(Svg("<circle cx=\"10\" cy=\"20\" r=\"5\" fill=\"blue\" unknown=\"1\"/>"));
    ASSERT_EQ(circle.renderer.PathCount(), 1u);
    auto entries = Entries(circle.renderer.Storage());
    // One move, four quarters of three points each and the close make 14.
    ASSERT_EQ(entries.size(), 14u);  // move, four cubics, close
    // The outline starts at the rightmost point, 10 + 5, and its first quarter ends at 10 25,
    // which is the bottom because y grows downwards.
    EXPECT_EQ(entries[0], (svgtest::Entry{kMove, 15, 20}));
    EXPECT_EQ(entries[3], (svgtest::Entry{agg::path_cmd_curve4, 10, 25}));
    EXPECT_NEAR(entries[1].y, 20 + 5 * 0.5522847, 1e-6);  // a circle's quarter
    EXPECT_EQ(circle.renderer.PathStyle(0).fill_color.b, 255);

    // A corner radius of 50 is far more than half the width of 20 and has to be cut down, or the
    // corners would reach outside the rectangle.
    Parsed rounded(Svg("<rect width=\"20\" height=\"10\" rx=\"50\"/>"));
    auto outline = Entries(rounded.renderer.Storage());
    // A plain rectangle takes five entries, so more than eight means that the corners are curves.
    ASSERT_GT(outline.size(), 8u);
    EXPECT_EQ(outline.front().cmd, kMove);
    for (const auto& e : outline)
        if (agg::is_vertex(e.cmd)) {
            EXPECT_GE(e.x, -1e-9);
            EXPECT_LE(e.x, 20 + 1e-9);
        }
}

TEST(SvgDocumentParser, DefsHoldWhatOthersUseAndNothingDrawnItself)
{
    // The last two uses refer to themselves and to a name that does not exist. Both must draw
    // nothing and print no message.
    Parsed p(Svg("<defs><linearGradient id=\"hidden\"><stop offset=\"0\"/></linearGradient>"
                 "<path id=\"shape\" d=\"M0 0 L 5 5\" fill=\"red\"/><g fill=\"blue\"/></defs>"
                 "<linearGradient id=\"shown\"/>"
                 "<use xlink:href=\"#shape\" x=\"10\" transform=\"scale(2)\" fill=\"blue\"/>"
                 "<use xlink:href=\"#loop\" id=\"loop\"/><use xlink:href=\"#nowhere\"/>"));
    EXPECT_NE(p.renderer.FindGradient("hidden"), nullptr);
    EXPECT_NE(p.renderer.FindGradient("shown"), nullptr);
    EXPECT_EQ(p.messages, "");
    // Only the use draws the path: under its own transform, then its x.
    ASSERT_EQ(p.renderer.PathCount(), 1u);
    const auto& s = p.renderer.PathStyle(0);
    EXPECT_EQ(s.fill_color.r, 255);  // the path's own fill beats the use's
    double x = 1, y = 1;
    s.transform.transform(&x, &y);
    // The x of the use acts before its transform: (1 + 10) * 2 = 22, while y is just doubled.
    EXPECT_DOUBLE_EQ(x, 22);
    EXPECT_DOUBLE_EQ(y, 2);
}

TEST(SvgDocumentParser, UsesOfUsesDrawABoundedNumberOfElements)
{
    // Ten uses of the level below on each of nine levels: 10^9 rectangles
    // if all were drawn.
    std::string doc = "<defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    for (int level = 1; level < 10; ++level) {
        doc += "<g id=\"l" + std::to_string(level) + "\">";
        for (int i = 0; i < 10; ++i)
            doc += "<use xlink:href=\"#l" + std::to_string(level - 1) + "\"/>";
        doc += "</g>";
    }
    doc += "</defs><use xlink:href=\"#l9\"/>";
    Parsed p(Svg(doc));
    // The expansion has to stop at some limit, yet still draw a good part. The bounds leave the
    // exact limit open.
    EXPECT_GT(p.renderer.PathCount(), 10000u);
    EXPECT_LT(p.renderer.PathCount(), 1000000u);
}

TEST(SvgDocumentParser, GradientElementsAndStops)
{
    // Covers a gradient with stops of its own, references to earlier and later gradients, a pair
    // that refer to each other, and a stop outside any gradient, which is to be ignored.
    Parsed p(Svg("<svg:radialGradient id=\"r\" cx=\"5\" r=\"10\" gradientTransform=\"translate(100)\""
                 " gradientUnits=\"userSpaceOnUse\">"
                 "<stop offset=\"0\" stop-color=\"red\"/>"
                 "<stop offset=\"50%\" stop-color=\"#00f\" stop-opacity=\"0.5\"/>"
                 "<stop offset=\"1\" style=\"stop-color: lime; stop-opacity: 0.2; fill: red\"/>"
                 "</svg:radialGradient>"
                 "<linearGradient id=\"l\" xlink:href=\"#r\"/>"
                 "<linearGradient id=\"forward\" xlink:href=\"#later\" x2=\"3\"/>"
                 "<linearGradient id=\"later\" xlink:href=\"#r\" gradientUnits=\"objectBoundingBox\"/>"
                 "<linearGradient id=\"a\" xlink:href=\"#b\"/><linearGradient id=\"b\" xlink:href=\"#a\"/>"
                 "<stop offset=\"0.5\" stop-color=\"red\"/>"));
    auto* r = p.renderer.FindGradient("r");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetType(), agg::svg::gradient::TypeRadial);
    EXPECT_EQ(*r->GetAttribute("gradientUnits"), "userSpaceOnUse");
    // The name serves to find the gradient and is not kept among its attributes.
    EXPECT_EQ(r->GetAttribute("id"), nullptr);
    double x = 0, y = 0;
    r->GetTransform().transform(&x, &y);
    // The centre of the circle, cx = 5, moved by the gradient's own translation of 100.
    EXPECT_DOUBLE_EQ(x, 105);
    ASSERT_EQ(r->GetStopCount(), 3);
    EXPECT_EQ(r->GetColorTable()[0].r, 255);
    // The stop at 50% takes effect at entry 128, so its blue stands there unmixed, with an alpha
    // of half of 255, rounded up to 128.
    EXPECT_EQ(r->GetColorTable()[128].b, 255);
    EXPECT_EQ(r->GetColorTable()[128].a, 128);
    EXPECT_EQ(r->GetColorStops()[2].color.g, 255);
    // An opacity of 0.2 is 51 of 255. Both values come from the style attribute, whose fill
    // declaration has no bearing on a stop.
    EXPECT_EQ(r->GetColorStops()[2].color.a, 51);
    EXPECT_EQ(p.renderer.AttributeDepth(), 0u);
    EXPECT_EQ(p.renderer.PathCount(), 0u);

    // Stopless gradients take the stops, units and transform of those they
    // name, forwards too; their own attributes and type stay.
    auto* l = p.renderer.FindGradient("l");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetType(), agg::svg::gradient::TypeLinear);
    EXPECT_EQ(l->GetStopCount(), 3);
    EXPECT_EQ(l->GetColorTable()[0].r, 255);
    EXPECT_FALSE(l->InBoundingBoxUnits());
    auto* forward = p.renderer.FindGradient("forward");
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(forward->GetStopCount(), 3);
    EXPECT_TRUE(forward->InBoundingBoxUnits());  // the nearer one's units
    x = 128, y = -128;
    forward->GetTransform().transform(&x, &y);
    // Its own x2 of 3 plus the translation of 100, which reaches it over two references.
    EXPECT_DOUBLE_EQ(x, 103);
    // A loop of references ends.
    EXPECT_EQ(p.renderer.FindGradient("a")->GetStopCount(), 0);
}

TEST(SvgDocumentParser, ATruncatedFileKeepsWhatCameBefore)
{
    const std::string doc = Svg("<path d=\"M0 0 L 10 0\"/><g fill=\"red\"><rect width=\"5\" height=\"5\"/>"
                                "<path d=\"M 1 1 L 2 2\"/></g>");
    const size_t cut = doc.find("<path d=\"M 1");
    // The search text is 12 characters long, so the document ends within the d attribute, and the
    // group and root are never closed.
    Parsed p(doc.substr(0, cut + 12));  // cut inside the second path's tag
    // The first path and the rectangle; the tag that was cut off adds nothing.
    EXPECT_EQ(p.renderer.PathCount(), 2u);
    // The rectangle still has the red of its group, although the group's end tag never came.
    EXPECT_EQ(p.renderer.PathStyle(1).fill_color.r, 255);

    // Stray brackets after a complete element do not undo that element.
    Parsed garbage("<svg><path d=\"M0 0 L 1 1\"/><<<>>></svg>");
    EXPECT_EQ(garbage.renderer.PathCount(), 1u);
}

TEST(SvgDocumentParser, FilesAreReadInChunks)
{
    // Larger than one read buffer, so the reading goes over several chunks.
    std::string body;
    // The numbers vary in length, so chunk borders fall at varying places within the elements.
    for (int i = 0; i < 1000; ++i)
        body += "<path d=\"M " + std::to_string(i) + " 0 L " + std::to_string(i) + " 10\" stroke=\"black\"/>";
    const std::string doc = "<svg viewBox=\"0 0 400 10\">" + body + "</svg>";
    // Guards the test itself: a shorter document could fit into too few chunks to test anything.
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
    // The root's attributes must still be there after the later chunks have been read.
    EXPECT_EQ(b[2], 400);

    path_renderer none;
    document_parser missing(none);
    // A missing file and a null name must both return normally and leave the renderer empty.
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
    // The remainders keep the coordinates small while neighbouring points differ, so a lost or
    // repeated stretch would show up in the comparison.
    for (int i = 1; i < 120000; ++i)
        d += " L " + std::to_string(i % 997) + "." + std::to_string(i % 10) + " " + std::to_string(i % 31);
    const std::string doc = Svg("<path d=\"" + d + " Z\" fill=\"#102030\"/><rect width=\"3\" height=\"4\"/>");
    Parsed memory(doc);
    ASSERT_EQ(memory.renderer.PathCount(), 2u);
    const std::vector<svgtest::Entry> want = Entries(memory.renderer.Storage());
    // The path makes one move, 119999 lines and a close, the rectangle five entries more. The
    // check makes sure that two cut-off results are not compared with each other.
    ASSERT_GT(want.size(), 120000u);

    const std::string name = testing::TempDir() + "svg_parser_long_path.svg";
    qlmtest::WriteBytes(name, doc);
    // The second round runs on blocks kept from the first, so anything left over in them would
    // make its entries differ.
    for (int load = 0; load < 2; ++load) {
        path_renderer fromFile;
        document_parser fileParser(fromFile);
        EXPECT_TRUE(fileParser.Parse(name.c_str()));
        EXPECT_EQ(Entries(fromFile.Storage()), want) << load;
    }
    std::remove(name.c_str());
}

}  // namespace
