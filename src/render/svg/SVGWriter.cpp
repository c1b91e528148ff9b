/*
 * Builds an SVG document as text. Groups, paths and lines are appended to m_body in the order of
 * the calls, while FormatDocumentStart returns the header as a separate string. Pens and brushes
 * become attribute text, and geometry is written shifted by the offset that SetOffset last stored.
 * Float values are written with six significant digits through AppendNumber. The caller has to end
 * each group it begins, clipped or not, with one EndGroup.
 */
#include "render/svg/SVGWriter.h"

#include "render/VersionNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::BYTE;
using Gdiplus::PointF;

namespace {

// Type bits of a path point.
constexpr BYTE kTypeMask = 0x07;
constexpr BYTE kTypeLine = 1;
constexpr BYTE kTypeBezier = 3;
constexpr BYTE kCloseFlag = 0x80;

std::string ColorValue(const Gdiplus::Color& c)
{
    // Other alpha values do not show in the colour text; they are written as a separate opacity
    // attribute.
    if (c.GetA() == 0)
        return "transparent";
    return "rgb(" + std::to_string(c.GetR()) + "," + std::to_string(c.GetG()) + "," + std::to_string(c.GetB()) + ")";
}

float Opacity(const Gdiplus::Color& c)
{
    return static_cast<float>(c.GetA()) / 255.0f;
}

// Fixed notation straight from the digits for magnitudes from 0.001 to
// below 1e6, where |value| x 10^(5 - exponent) is exact in a double and its
// rounding (to nearest, ties to even, as the g conversion rounds) is the
// six significant digits. False for everything else (to_chars then).
bool AppendFixed(std::string& out, float value)
{
    // The index 5 - e runs from 0 to 8 while e runs from 5 down to -3, which is just what the
    // table holds.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    const double a = std::fabs(double(value));
    // Written as a negation so that NaN is turned away too. Zero also fails the test and is left
    // to to_chars.
    if (!(a >= 1e-3 && a < 1e6))
        return false;
    // The decimal exponent e: 10^e <= a < 10^(e + 1).
    int e = 5;
    while (e > -3 && a < (e >= 0 ? kPowers[e] : 1.0 / kPowers[-e]))
        --e;
    // For 12.5 the exponent is 1 and the digits are 125000, which come out below as "12.5".
    double digits = std::nearbyint(a * kPowers[5 - e]);
    // 9.999999 rounds to 1000000, one digit too many, so it is scaled again with the next exponent
    // and comes out as "10". Past exponent 5 to_chars takes over, which writes a million as
    // "1e+06".
    if (digits >= 1e6) {  // rounded up to the next power of ten
        if (++e > 5)
            return false;
        digits = std::nearbyint(a * kPowers[5 - e]);
    }
    // The layout below relies on six digits with no leading zero.
    if (digits < 1e5)
        return false;
    char text[8];
    auto n = static_cast<long>(digits);
    for (int i = 5; i >= 0; --i, n /= 10)
        text[i] = char('0' + n % 10);
    int last = 5;  // the last digit that is not a trailing zero
    // Zeros before the decimal point have to stay: for 1200 the exponent is 3, so the cut stops
    // there and four digits are written.
    while (last > 0 && text[last] == '0' && last > e)
        --last;
    if (value < 0)
        out += '-';
    if (e >= 0) {
        out.append(text, size_t(e) + 1);
        if (last > e) {
            out += '.';
            out.append(text + e + 1, size_t(last - e));
        }
    } else {
        // For 0.00125 the exponent is -3: two zeros after the point, then the digits 125.
        out += "0.";
        out.append(size_t(-e - 1), '0');
        out.append(text, size_t(last) + 1);
    }
    return true;
}

// Appends the number as FormatNumber writes it, without a string of its own.
void AppendNumber(std::string& out, float value)
{
    if (AppendFixed(out, value))
        return;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::general, 6);
    out.append(buffer, result.ptr);
}

void AppendPoint(std::string& out, const PointF& p)
{
    AppendNumber(out, p.X);
    out += ' ';
    AppendNumber(out, p.Y);
}

}  // namespace

CSVGWriter::CSVGWriter(int32_t width, int32_t height) : m_width(width), m_height(height) {}

void CSVGWriter::BeginGroup()
{
    m_body += "<g>\n";
}

void CSVGWriter::BeginClippedGroup(const Gdiplus::GraphicsPath* clip)
{
    // An SVG clip path without any shape hides everything it is applied to, so a missing or empty
    // clip gives a plain group. The caller ends it in the same way.
    if (!clip || clip->GetPointCount() <= 0) {
        BeginGroup();
        return;
    }
    // The counter keeps the ids distinct within the document, as the group refers to its clip by
    // id.
    const std::string id = "clip" + std::to_string(++m_clipCounter);
    m_body += "<clipPath ";
    m_body += WriteAttribute("id", id);
    m_body += ">\n\t<path ";
    m_body += WriteAttribute("clip-rule", clip->GetFillMode() == Gdiplus::FillModeWinding ? "nonzero" : "evenodd");
    m_body += "d=\"";
    m_body += FormatPathData(clip);
    m_body += "\" />\n</clipPath>\n<g ";
    m_body += WriteAttribute("clip-path", "url(#" + id + ")");
    m_body += ">\n";
}

void CSVGWriter::EndGroup()
{
    m_body += "</g>\n";
}

// Affects only what is written afterwards, because coordinates are turned into text at once.
void CSVGWriter::SetOffset(double x, double y)
{
    m_offsetX = x;
    m_offsetY = y;
}

std::string CSVGWriter::FormatNumber(float value)
{
    std::string out;
    AppendNumber(out, value);
    return out;
}

std::string CSVGWriter::WriteAttribute(const char* name, const std::string& value, const char* unit)
{
    // The value goes in unchanged, so it must already be valid attribute text. The trailing space
    // lets attributes simply be joined.
    return std::string(name) + "=\"" + value + unit + "\" ";
}

std::string CSVGWriter::WriteAttribute(const char* name, const char* value, const char* unit)
{
    return WriteAttribute(name, std::string(value ? value : ""), unit);
}

std::string CSVGWriter::WriteAttribute(const char* name, float value, const char* unit)
{
    return WriteAttribute(name, FormatNumber(value), unit);
}

std::string CSVGWriter::FormatPathData(const Gdiplus::GraphicsPath* path) const
{
    std::string data;
    if (!path)
        return data;
    // The shift is applied to a copy, so the caller's path keeps its coordinates.
    std::unique_ptr<Gdiplus::GraphicsPath> copy(path->Clone());
    Gdiplus::Matrix shift;
    shift.Translate(static_cast<float>(m_offsetX), static_cast<float>(m_offsetY));
    copy->Transform(&shift);
    const std::vector<PointF> points = copy->GetPoints();
    const std::vector<BYTE> types = copy->GetTypes();
    const size_t n = std::min(points.size(), types.size());
    // About a dozen characters a coordinate.
    data.reserve(n * 26);
    PointF start(0, 0);
    size_t i = 0;
    while (i < n) {
        // Type 0 begins a figure. Its point is remembered because closing is written as a segment
        // back to it, not as a Z: a closed triangle gives "M 0 0 L 10 0 L 10 10 L 0 0".
        if (types[i] == 0) {
            data += "M ";
            AppendPoint(data, points[i]);
            start = points[i];
        }
        const BYTE kind = types[i] & kTypeMask;
        // A curve takes three points at once, and its close flag sits on the third.
        if (kind == kTypeBezier && i + 2 < n) {
            data += " C ";
            AppendPoint(data, points[i]);
            data += ' ';
            AppendPoint(data, points[i + 1]);
            data += ' ';
            AppendPoint(data, points[i + 2]);
            // With both control points on the curve's end, this cubic is a straight line back to
            // the start.
            if (types[i + 2] & kCloseFlag) {
                data += " C ";
                AppendPoint(data, points[i + 2]);
                data += ' ';
                AppendPoint(data, points[i + 2]);
                data += ' ';
                AppendPoint(data, start);
            }
            i += 3;
        } else if (kind == kTypeLine) {
            data += " L ";
            AppendPoint(data, points[i]);
            if (types[i] & kCloseFlag) {
                data += " L ";
                AppendPoint(data, start);
            }
            ++i;
        } else {
            // Start points, already written above, and curve points with fewer than three left
            // pass here one at a time.
            ++i;
        }
    }
    return data;
}

std::string CSVGWriter::FillAttributes(const Gdiplus::SolidBrush* brush)
{
    // Without a brush the fill is opaque black.
    const Gdiplus::Color c = brush ? brush->GetColor() : Gdiplus::Color(0xFF000000u);
    return WriteAttribute("fill", ColorValue(c)) + WriteAttribute("fill-opacity", Opacity(c));
}

std::string CSVGWriter::StrokeAttributes(const Gdiplus::Pen* pen)
{
    if (!pen)
        return std::string();
    // Stands for any pen that is not of a single solid colour.
    Gdiplus::Color c(0xFF000000u);
    if (pen->GetPenType() == Gdiplus::PenTypeSolidColor)
        pen->GetColor(&c);
    const float width = pen->GetWidth();
    std::string out = WriteAttribute("stroke", ColorValue(c)) + WriteAttribute("stroke-width", width);
    switch (pen->GetEndCap()) {
    case Gdiplus::LineCapFlat:
        out += WriteAttribute("stroke-linecap", std::string("butt"));
        break;
    case Gdiplus::LineCapSquare:
        out += WriteAttribute("stroke-linecap", std::string("square"));
        break;
    case Gdiplus::LineCapRound:
        out += WriteAttribute("stroke-linecap", std::string("round"));
        break;
    default:
        break;
    }
    switch (pen->GetLineJoin()) {
    case Gdiplus::LineJoinMiter:
        out += WriteAttribute("stroke-linejoin", std::string("miter"));
        break;
    case Gdiplus::LineJoinBevel:
        out += WriteAttribute("stroke-linejoin", std::string("bevel"));
        break;
    case Gdiplus::LineJoinRound:
        out += WriteAttribute("stroke-linejoin", std::string("round"));
        break;
    default:
        break;
    }
    out += WriteAttribute("stroke-miterlimit", pen->GetMiterLimit() * 0.5f + 4.0f);

    // Dash lengths count in pen widths, whereas SVG wants plain lengths, so they are multiplied by
    // the width below: a dash of {1, 3} at width 2 gives "2 6 ". A pattern left empty writes no
    // attribute, which draws a solid line.
    std::vector<float> pattern;
    switch (pen->GetDashStyle()) {
    case Gdiplus::DashStyleDash:
        pattern = {1, 3};
        break;
    case Gdiplus::DashStyleDot:
        pattern = {1, 1};
        break;
    case Gdiplus::DashStyleDashDot:
        pattern = {1, 1, 1, 3};
        break;
    case Gdiplus::DashStyleDashDotDot:
        pattern = {1, 1, 1, 1, 3};
        break;
    case Gdiplus::DashStyleCustom: {
        const int count = pen->GetDashPatternCount();
        if (count > 0) {
            pattern.resize(static_cast<size_t>(count));
            if (pen->GetDashPattern(pattern.data(), count) != Gdiplus::Ok)
                pattern.clear();
        }
        break;
    }
    default:
        break;
    }
    if (!pattern.empty()) {
        std::string dashes;
        for (float value : pattern) {
            dashes += FormatNumber(value * width);
            dashes += ' ';
        }
        out += WriteAttribute("stroke-dasharray", dashes);
    }
    out += WriteAttribute("stroke-opacity", Opacity(c));
    return out;
}

std::string CSVGWriter::NoFillAttributes(const Gdiplus::Pen* pen)
{
    // The fill has to be switched off by name, since SVG fills a shape with black by default.
    return WriteAttribute("fill", std::string("none")) + StrokeAttributes(pen);
}

void CSVGWriter::WritePathElement(const std::string& style, const Gdiplus::GraphicsPath* path)
{
    // Leaves before the counter moves, so empty paths take no id and the numbers have no gaps.
    if (!path || path->GetPointCount() <= 0)
        return;
    ++m_pathCounter;
    // Appended in place: the path data is the bulk of the file.
    m_body += "\t<path ";
    m_body += style;
    m_body += "d=\"";
    m_body += FormatPathData(path);
    m_body += "\" ";
    m_body += WriteAttribute("id", "path" + std::to_string(m_pathCounter));
    m_body += "/>\n";
}

void CSVGWriter::WriteFilledPath(const Gdiplus::SolidBrush* brush, const Gdiplus::GraphicsPath* path)
{
    WritePathElement(FillAttributes(brush) + WriteAttribute("stroke", std::string("none")), path);
}

void CSVGWriter::WriteStrokedPath(const Gdiplus::Pen* pen, const Gdiplus::GraphicsPath* path)
{
    WritePathElement(NoFillAttributes(pen), path);
}

void CSVGWriter::WriteFilledStrokedPath(const Gdiplus::SolidBrush* brush, const Gdiplus::Pen* pen,
                                        const Gdiplus::GraphicsPath* path)
{
    WritePathElement(FillAttributes(brush) + StrokeAttributes(pen), path);
}

void CSVGWriter::WriteLine(const Gdiplus::Pen* pen, const Gdiplus::PointF& start, const Gdiplus::PointF& end)
{
    // A line does not go through FormatPathData, so the offset is added here.
    const float dx = static_cast<float>(m_offsetX);
    const float dy = static_cast<float>(m_offsetY);
    std::string element = "\t<line ";
    element += WriteAttribute("x1", start.X + dx);
    element += WriteAttribute("y1", start.Y + dy);
    element += WriteAttribute("x2", end.X + dx);
    element += WriteAttribute("y2", end.Y + dy);
    element += NoFillAttributes(pen);
    element += "/>\n";
    m_body += element;
}

// The svg element is left open: the body and the closing tag have to follow this text.
std::string CSVGWriter::FormatDocumentStart(const CVersionNumber& version) const
{
    const std::string versionText =
        std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.build);
    std::string doc;
    doc += "<?xml ";
    doc += WriteAttribute("version", "1.0");
    doc += WriteAttribute("encoding", "UTF-8");
    doc += WriteAttribute("standalone", "no");
    doc += "?>\n";
    doc += "<!-- Created with Quillmere version " + versionText + ". (https://www.quillmere.org) -->\n\n";
    doc += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
    doc += "<svg \t";
    doc += WriteAttribute("width", std::to_string(m_width), "px");
    doc += "\n\t";
    doc += WriteAttribute("height", std::to_string(m_height), "px");
    doc += "\n\t";
    doc += WriteAttribute("xmlns", "http://www.w3.org/2000/svg");
    doc += "\n\t";
    doc += WriteAttribute("version", "1.1");
    doc += ">\n";
    return doc;
}
