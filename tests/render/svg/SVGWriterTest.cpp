/*
 * Feeds GDI+ pens, brushes and paths to CSVGWriter and compares the SVG text it gathers, mostly
 * character for character. A writer collects elements in a body as the Write calls come in. Its
 * offset and path counter carry over from one call to the next, so the order of calls shapes the
 * expected text. SaveSvgFile then wraps that body in the document header and closing tag and puts
 * it on disk. The file tests work in a folder of their own and inject faults into the atomic
 * write.
 */
#include "render/svg/SVGWriter.h"

#include "records/AtomicFile.h"
#include "records/SvgFile.h"
#include "render/VersionNumber.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <random>
#include <vector>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

using namespace Gdiplus;

namespace {

std::string Attribute(const std::string& element, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const size_t at = element.find(key);
    if (at == std::string::npos)
        return "<none>";
    const size_t start = at + key.size();
    return element.substr(start, element.find('"', start) - start);
}

TEST(SVGWriter, TheFirstStrokedPathCarriesEveryStrokeAttributeInOrder)
{
    CSVGWriter svg(640, 480);
    GraphicsPath path;
    path.AddLine(PointF(0, 0), PointF(10, 0));
    Pen pen(Color(0xFF000000u), 2);
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    pen.SetLineJoin(LineJoinRound);
    svg.WriteStrokedPath(&pen, &path);
    // The pen sets no miter limit, so the 9 comes from the GDI+ default of 10 after the writer's
    // conversion. The whole element is compared, which fixes the attribute order, the tab and the
    // line end as well.
    EXPECT_EQ(svg.GetBody(), "\t<path fill=\"none\" stroke=\"rgb(0,0,0)\" stroke-width=\"2\" "
                             "stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-miterlimit=\"9\" "
                             "stroke-opacity=\"1\" d=\"M 0 0 L 10 0\" id=\"path1\" />\n");
}

TEST(SVGWriter, NumbersAreWrittenAsGeneralNotationAtSixDigitsWithAPoint)
{
    // General notation turns to an exponent below 1e-4 and from 1e6 upwards, hence the neighbours
    // 0.0001 and 1e-05, and 999999 and 1e+06. Trailing zeros are dropped, and 128/255 = 0.50196078
    // shows the rounding to six digits.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {2.0f, "2"},
        {128.0f / 255.0f, "0.501961"},
        {1234567.0f, "1.23457e+06"},
        {0.00001f, "1e-05"},
        {0.0001f, "0.0001"},
        {-0.5f, "-0.5"},
        {100000.0f, "100000"},
        {999999.0f, "999999"},
        {1000000.0f, "1e+06"},
        {12.25f, "12.25"},
        {0.0f, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSVGWriter::FormatNumber(c.value), c.text) << c.text;
}

// Every number agrees with the general conversion at precision 6: a
// spread of magnitudes, ties and values that round up to a power of ten.
TEST(SVGWriter, NumbersAgreeWithTheGeneralConversionAcrossMagnitudes)
{
    // The fixed seed lets a failing value turn up again on the next run.
    std::mt19937 random(20261219);
    std::uniform_real_distribution<float> mantissa(-10.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-6, 8);
    // The float widens to double without change, so the reference rounds the exact stored value.
    // std::to_chars ignores the locale and writes no terminating null, which is why the string is
    // built up to r.ptr.
    auto reference = [](float v) {
        char buffer[64];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, double(v), std::chars_format::general, 6);
        return std::string(buffer, r.ptr);
    };
    // Hand-picked edges: 123456.5 and 123457.5 are exact ties that go to the even 123456 and
    // 123458, 999999.5 rounds up into exponent form while 999999.4 stays 999999, and -0.0 keeps
    // its sign.
    std::vector<float> values = {0.001f, 0.0009999999f, 999999.5f, 999999.4f, 99999.95f, 0.5f, 1.0f, 10.0f,
                                 1e5f, 123456.5f, 123457.5f, 0.1234565f, -0.0f, 8388608.0f, 0.00123457f};
    for (int i = 0; i < 200000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0f, float(exponent(random))));
    // Eighths up to 2499.875 are exact in a float, so this range holds whole numbers, whose zeros
    // must go, and true ties such as 1000.125, which becomes 1000.12.
    for (int i = 0; i < 20000; ++i)  // round numbers of every size
        values.push_back(float(i) / 8.0f);
    // The assertion ends the test at the first mismatch instead of printing thousands, and
    // hexfloat shows the exact bits of the value that failed.
    for (float v : values)
        ASSERT_EQ(CSVGWriter::FormatNumber(v), reference(v)) << std::hexfloat << v;
}

// A program-wide locale whose decimal point is a comma, as a German user
// interface gives the streams.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: under this locale a stream would write 12345 as 12.345, so digit
    // grouping would show up in the output as well as the decimal comma.
    std::string do_grouping() const override { return "\3"; }
};

TEST(SVGWriter, ACommaLocaleStillWritesPoints)
{
    // A stream takes the global locale when it is constructed, so the locale is changed before the
    // writer exists. The std::locale object owns the facet and deletes it. The former locale is
    // put back before the checks, so that later tests do not run under this one.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    CSVGWriter svg(10, 10);
    GraphicsPath path;
    path.AddLine(PointF(1.5f, 1234.5f), PointF(12345.25f, 0.25f));
    SolidBrush brush(Color(128, 10, 20, 30));
    svg.WriteFilledPath(&brush, &path);
    std::locale::global(before);
    const std::string& body = svg.GetBody();
    // 12345.25 is a tie at six digits and goes to the even 12345.2.
    EXPECT_EQ(Attribute(body, "d"), "M 1.5 1234.5 L 12345.2 0.25");
    EXPECT_EQ(Attribute(body, "fill-opacity"), "0.501961");
    // The first comma in the body must be the one inside the colour: "rgb(10" is six characters
    // long, so it stands at offset 6 from there.
    EXPECT_EQ(body.find(','), body.find("rgb(10,20,30)") + 6);
}

TEST(SVGWriter, ColoursOpacitiesAndFilledElements)
{
    CSVGWriter svg(10, 10);
    GraphicsPath path;
    path.AddLine(PointF(0, 0), PointF(1, 1));
    // Alpha 0 replaces the colour by the word "transparent", whatever the other channels hold, and
    // the opacity is still written as 0.
    SolidBrush clear(Color(0, 255, 255, 255));
    svg.WriteFilledPath(&clear, &path);
    EXPECT_EQ(svg.GetBody(), "\t<path fill=\"transparent\" fill-opacity=\"0\" stroke=\"none\" "
                             "d=\"M 0 0 L 1 1\" id=\"path1\" />\n");

    CSVGWriter both(10, 10);
    SolidBrush half(Color(128, 255, 0, 7));
    Pen pen(Color(0, 1, 2, 3), 1);
    both.WriteFilledStrokedPath(&half, &pen, &path);
    const std::string& body = both.GetBody();
    EXPECT_EQ(Attribute(body, "fill"), "rgb(255,0,7)");
    EXPECT_EQ(Attribute(body, "fill-opacity"), "0.501961");
    EXPECT_EQ(Attribute(body, "stroke"), "transparent");
    EXPECT_EQ(Attribute(body, "stroke-opacity"), "0");
    // The fill attributes come before the stroke ones in an element that has both.
    EXPECT_LT(body.find("fill-opacity"), body.find("stroke="));
}

TEST(SVGWriter, CapsJoinsMiterLimitsAndDashPatterns)
{
    // The three miter limits used here come out as 4 plus half the pen's limit: 10 gives 9, 4
    // gives 6, 1 gives 4.5. Dash entries are multiples of the pen width, so 1 and 3 at width 2
    // read "2 6 ", with the trailing space expected. Caps and joins without an SVG keyword, such
    // as the triangle cap, leave their attribute out.
    const struct {
        LineCap cap;
        LineJoin join;
        float miter;
        DashStyle dash;
        float width;
        const char* linecap;
        const char* linejoin;
        const char* miterlimit;
        const char* dasharray;
    } cases[] = {
        {LineCapFlat, LineJoinMiter, 10, DashStyleSolid, 1, "butt", "miter", "9", "<none>"},
        {LineCapSquare, LineJoinBevel, 4, DashStyleDash, 2, "square", "bevel", "6", "2 6 "},
        {LineCapRound, LineJoinRound, 1, DashStyleDot, 3, "round", "round", "4.5", "3 3 "},
        {LineCapTriangle, LineJoinMiterClipped, 10, DashStyleDashDot, 1, "<none>", "<none>", "9", "1 1 1 3 "},
        {LineCapArrowAnchor, LineJoinMiter, 10, DashStyleDashDotDot, 1, "<none>", "miter", "9", "1 1 1 1 3 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dasharray);
        Pen pen(Color(0xFF102030u), c.width);
        pen.SetEndCap(c.cap);
        pen.SetStartCap(LineCapRound);  // the start cap is not looked at
        pen.SetLineJoin(c.join);
        pen.SetMiterLimit(c.miter);
        pen.SetDashStyle(c.dash);
        // The leading space lets Attribute() find the first attribute too.
        const std::string attributes = " " + CSVGWriter::StrokeAttributes(&pen);
        EXPECT_EQ(Attribute(attributes, "stroke-linecap"), c.linecap);
        EXPECT_EQ(Attribute(attributes, "stroke-linejoin"), c.linejoin);
        EXPECT_EQ(Attribute(attributes, "stroke-miterlimit"), c.miterlimit);
        EXPECT_EQ(Attribute(attributes, "stroke-dasharray"), c.dasharray);
        EXPECT_EQ(Attribute(attributes, "stroke"), "rgb(16,32,48)");
    }
    // A custom pattern is the pen's own, times its width.
    Pen custom(Color(0xFF000000u), 2);
    const float pattern[] = {1, 2, 0.5f};
    custom.SetDashPattern(pattern, 3);
    EXPECT_EQ(Attribute(" " + CSVGWriter::StrokeAttributes(&custom), "stroke-dasharray"), "2 4 1 ");
    // A pen filled by a (texture) brush strokes opaque black.
    Bitmap tile(4, 4, PixelFormat32bppPARGB);
    TextureBrush texture(&tile);
    Pen brushed(&texture, 1);
    EXPECT_EQ(Attribute(" " + CSVGWriter::StrokeAttributes(&brushed), "stroke"), "rgb(0,0,0)");
    EXPECT_EQ(Attribute(" " + CSVGWriter::StrokeAttributes(&brushed), "stroke-opacity"), "1");
}

TEST(SVGWriter, PathDataOfFiguresClosedByLinesAndCurvesWithTheOffset)
{
    CSVGWriter svg(10, 10);
    GraphicsPath path;
    path.StartFigure();
    path.AddLine(PointF(0, 0), PointF(10, 0));
    path.AddLine(PointF(10, 0), PointF(10, 5));
    path.CloseFigure();
    path.StartFigure();
    path.AddBezier(PointF(20, 20), PointF(21, 22), PointF(23, 24), PointF(25, 26));
    path.CloseFigure();
    // A figure is closed by an explicit segment back to its start, not by "Z". After a curve that
    // segment is a cubic whose two control points both sit on the curve's end, 25 26, which draws
    // a straight line. No space separates the figures.
    EXPECT_EQ(svg.FormatPathData(&path),
              "M 0 0 L 10 0 L 10 5 L 0 0"
              "M 20 20 C 21 22 23 24 25 26 C 25 26 25 26 20 20");
    // The offset moves every point, and the path handed in is unchanged.
    svg.SetOffset(-5, 2.5);
    // The second offset replaces the first: if they added up, the path would start at -15 7.5 and
    // not at -10 5.
    svg.SetOffset(-10, 5);
    EXPECT_EQ(svg.FormatPathData(&path).substr(0, 25), "M -10 5 L 0 5 L 0 10 L -1");
    // Three points for the two lines, which share the corner 10 0, and four for the Bezier.
    EXPECT_EQ(path.GetPointCount(), 7);
    PointF first;
    path.GetPathPoints(&first, 1);
    EXPECT_EQ(first.X, 0);
}

TEST(SVGWriter, IdsCountPathElementsOnlyAndLinesShareTheOffset)
{
    CSVGWriter svg(10, 10);
    Pen pen(Color(0xFF000000u), 1);
    GraphicsPath empty, path;
    path.AddLine(PointF(1, 2), PointF(3, 4));
    svg.SetOffset(100, 200);
    // An empty path writes no element and uses up no number, so the first real path below is still
    // path1.
    svg.WriteStrokedPath(&pen, &empty);
    EXPECT_TRUE(svg.GetBody().empty());
    svg.BeginGroup();
    svg.BeginGroup();
    svg.WriteLine(&pen, PointF(1, 2), PointF(3, 4));
    svg.WriteStrokedPath(&pen, &path);
    svg.WriteStrokedPath(&pen, &path);
    svg.EndGroup();
    svg.EndGroup();
    const std::string& body = svg.GetBody();
    EXPECT_EQ(body.substr(0, 8), "<g>\n<g>\n");
    // The two group tags with their line ends take eight characters, so the line element starts at
    // position 8.
    const std::string line = body.substr(8, body.find('\n', 8) - 8);
    EXPECT_EQ(line.substr(0, 55), "\t<line x1=\"101\" y1=\"202\" x2=\"103\" y2=\"204\" fill=\"none\" ");
    EXPECT_EQ(line.find(" id="), std::string::npos);
    // The step lines stay on the outline: both moved alike.
    EXPECT_NE(body.find("d=\"M 101 202 L 103 204\" id=\"path1\""), std::string::npos);
    EXPECT_NE(body.find("id=\"path2\""), std::string::npos);
    EXPECT_EQ(body.find("id=\"path3\""), std::string::npos);
    // Nesting does not deepen the indentation: elements inside two groups still have a single tab.
    EXPECT_EQ(body.find("\t\t"), std::string::npos);
    EXPECT_EQ(svg.GetPathCount(), 2);
}

// Gives each test a fresh folder under /tmp and removes it afterwards with whatever the test left
// there.
class SVGWriterFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the X characters, so it needs a writable array
        // and not a string literal.
        char folderTemplate[] = "/tmp/qlm-svg-XXXXXX";
        ASSERT_NE(mkdtemp(folderTemplate), nullptr);
        m_folder = folderTemplate;
    }
    void TearDown() override
    {
        // An injected fault outlives the call that set it, so it is cleared here even when a test
        // ends early.
        ClearAtomicFileFault();
        std::filesystem::remove_all(m_folder);
    }
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path m_folder;
};

TEST_F(SVGWriterFile, AnEmptyWriterSavesTheWholeDocument)
{
    CSVGWriter svg(800, 600);
    const auto file = m_folder / "empty.svg";
    ASSERT_TRUE(SaveSvgFile(svg, wxString(file.string()), CVersionNumber(1, 0, 6)));
    EXPECT_EQ(Read(file),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<!-- Created with Quillmere version 1.0.6. (https://www.quillmere.org) -->\n\n"
              "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
              "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
              "<svg \twidth=\"800px\" \n\theight=\"600px\" \n\txmlns=\"http://www.w3.org/2000/svg\" \n"
              "\tversion=\"1.1\" >\n"
              "</svg>\n");
    // Saving again writes the body so far.
    Pen pen(Color(0xFF000000u), 1);
    GraphicsPath path;
    path.AddLine(PointF(0, 0), PointF(1, 0));
    svg.WriteStrokedPath(&pen, &path);
    ASSERT_TRUE(SaveSvgFile(svg, wxString(file.string()), CVersionNumber(1, 0, 6)));
    const std::string text = Read(file);
    EXPECT_NE(text.find(">\n\t<path fill=\"none\""), std::string::npos);
    // The last ten characters are the end of the path element and the closing tag, so nothing
    // follows the document.
    EXPECT_EQ(text.substr(text.size() - 10), "/>\n</svg>\n");
}

TEST_F(SVGWriterFile, FailedSavesReportAndKeepTheEarlierFile)
{
    CSVGWriter svg(10, 10);
    wxString error;
    // No such folder: nothing is made.
    const auto missing = m_folder / "no-folder" / "map.svg";
    EXPECT_FALSE(SaveSvgFile(svg, wxString(missing.string()), CVersionNumber(1, 0, 6), &error));
    EXPECT_TRUE(error.Contains(wxS("map.svg")));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(SaveSvgFile(svg, wxString(), CVersionNumber(1, 0, 6), &error));

    // A write, flush or rename that fails leaves the old file whole.
    const auto file = m_folder / "kept.svg";
    {
        std::ofstream(file) << "old";
    }
    for (AtomicFileStep step : {AtomicFileStep::Write, AtomicFileStep::Sync, AtomicFileStep::Rename}) {
        SetAtomicFileFault(step, ENOSPC);
        // Emptied in each round so that the name found below comes from this failure and not from
        // the one before.
        error.clear();
        EXPECT_FALSE(SaveSvgFile(svg, wxString(file.string()), CVersionNumber(1, 0, 6), &error));
        EXPECT_TRUE(error.Contains(wxS("kept.svg")));
        ClearAtomicFileFault();
        EXPECT_EQ(Read(file), "old");
    }
    // Just kept.svg may remain: a failed save must also remove any temporary file it made.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), std::filesystem::directory_iterator()), 1);
}

}  // namespace
