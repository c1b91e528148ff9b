/*
 * Turns the attributes and stops gathered for a gradient into an affine map and a colour table.
 * Attributes stay raw strings until Finish, which reads the units first, because the extents
 * behind percentages and defaults depend on them, then the coordinates, and passes three corner
 * points to FinishWith. Inherited values, viewport and gradientTransform therefore have to be in
 * place before Finish. The table can be rebuilt later at another opacity, since the alphas are
 * scaled from the stored stops and not from the previous table.
 */
#include "render/svg/SvgGradient.h"

#include "render/svg/SvgNumber.h"

#include <algorithm>
#include <cmath>

namespace agg::svg {

unsigned char AlphaFromOpacity(double v)
{
    // Written as a negation so that NaN, which fails every comparison, also ends here and never
    // reaches the cast. An opacity of 0.5 gives 127.5 + 0.5 = 128.
    if (!(v > 0))
        return 0;
    if (v > 1)
        return 255;
    return static_cast<unsigned char>(v * 255 + 0.5);
}

gradient::gradient()
{
    m_table.fill(rgba8(0, 0, 0, 0));
}

gradient::~gradient() = default;

void gradient::AddColorStop(double offset, const rgba8& color)
{
    color_stop stop;
    stop.offset = std::clamp(offset, 0.0, 1.0);
    // NaN passes through clamp unchanged, so it is caught here before it can become a table index.
    if (!(offset == offset))
        stop.offset = 0;
    stop.color = color;
    m_stops.push_back(stop);
    ++m_stopCount;
}

void gradient::SetAttribute(std::string_view name, std::string_view value)
{
    auto it = m_attributes.find(name);
    if (it != m_attributes.end())
        it->second = value;
    else
        m_attributes.emplace(std::string(name), std::string(value));
}

const std::string* gradient::GetAttribute(std::string_view name) const
{
    auto it = m_attributes.find(name);
    return it == m_attributes.end() ? nullptr : &it->second;
}

void gradient::SetViewport(double width, double height)
{
    m_viewportWidth = std::isfinite(width) ? width : 0;
    m_viewportHeight = std::isfinite(height) ? height : 0;
}

void gradient::SetGradientTransform(const trans_affine& matrix)
{
    m_transform = matrix;
    m_gradientTransform = matrix;
    m_hasTransform = true;
}

// Values already present win, so along a chain of references the nearest gradient has to be
// inherited from first. Stops are taken all together or not at all, never merged.
void gradient::InheritFrom(const gradient& other)
{
    for (const auto& [name, value] : other.m_attributes)
        if (!m_attributes.count(name))
            m_attributes.emplace(name, value);
    if (!m_hasTransform && other.m_hasTransform)
        SetGradientTransform(other.m_gradientTransform);
    if (m_stops.empty() && m_stopCount == 0 && !other.m_stops.empty()) {
        m_stops = other.m_stops;
        m_stopCount = other.m_stopCount;
    }
}

// Only a reference within the document counts: "#a" gives "a", while a value not starting with "#"
// gives an empty string. "xlink:href" wins when both attributes exist.
std::string gradient::Reference() const
{
    const std::string* href = GetAttribute("xlink:href");
    if (!href)
        href = GetAttribute("href");
    if (!href)
        return std::string();
    const std::string_view v = TrimSpace(*href);
    if (v.empty() || v.front() != '#')
        return std::string();
    return std::string(v.substr(1));
}

double gradient::ExtentX() const
{
    return m_boundingBox ? 1.0 : m_viewportWidth;
}

double gradient::ExtentY() const
{
    return m_boundingBox ? 1.0 : m_viewportHeight;
}

double gradient::ExtentOther() const
{
    // The root mean square of width and height: a viewport of 300 by 400 gives about 353.6.
    return m_boundingBox ? 1.0
                         : std::sqrt((m_viewportWidth * m_viewportWidth + m_viewportHeight * m_viewportHeight) / 2);
}

double gradient::CoordinateAttribute(std::string_view name, double fallback, double extent) const
{
    const std::string* value = GetAttribute(name);
    if (!value)
        return fallback;
    const std::string_view v = TrimSpace(*value);
    const double number = ReadLeadingDouble(v);
    if (!v.empty() && v.back() == '%')
        return number / 100 * extent;
    return number;
}

// Replaces m_transform with the product, so a second call would apply the map twice unless
// SetGradientTransform resets it in between.
void gradient::FinishWith(int type, const double* parl)
{
    m_type = type;
    trans_affine map(-128, -128, 128, 128, parl);
    map *= m_transform;
    m_transform = map;
    BuildColorTable(1.0);
}

void gradient::BuildColorTable(double opacity)
{
    // A stop before the one ahead of it in the document stands where that
    // one stands; stops at one offset all stay, in their order: the ramp up
    // to the offset ends at the first one's colour and the next one starts
    // at the last one's (a hard edge between two colours).
    for (size_t k = 1; k < m_stops.size(); ++k)
        m_stops[k].offset = std::max(m_stops[k].offset, m_stops[k - 1].offset);
    if (m_stops.empty())
        return;
    if (m_stops.size() == 1) {
        // A single stop paints its colour everywhere.
        rgba8 c = m_stops.front().color;
        c.a = AlphaFromOpacity(c.a / 255.0 * opacity);
        m_table.fill(c);
        return;
    }

    auto colorOf = [opacity](const color_stop& stop) {
        rgba8 c = stop.color;
        c.a = AlphaFromOpacity(stop.color.a / 255.0 * opacity);
        return c;
    };
    // Offset 1 gives 256, one past the last entry; the loops below stop before that index, so they
    // stay inside the table.
    auto indexOf = [](const color_stop& stop) { return static_cast<int>(stop.offset * 256 + 0.5); };

    rgba8 previous = colorOf(m_stops.front());
    int s = indexOf(m_stops.front());
    for (int i = 0; i < s; ++i)
        m_table[i] = previous;
    for (size_t k = 1; k < m_stops.size(); ++k) {
        const rgba8 next = colorOf(m_stops[k]);
        const int e = indexOf(m_stops[k]);
        // Stops that share an index write nothing, but previous still moves on to the later
        // colour, which makes the hard edge.
        if (s < e) {
            // Fixed-point line with 14 fractional bits over e - s + 1 steps.
            const int n = e - s + 1;
            const int c0[4] = {previous.r, previous.g, previous.b, previous.a};
            const int c1[4] = {next.r, next.g, next.b, next.a};
            int step[4];
            // From black to white over the whole table, n is 257 and step is 4177920 / 257 =
            // 16256; the last entry, j = 255, gets 4145280 >> 14 = 253.
            for (int ch = 0; ch < 4; ++ch)
                step[ch] = ((c1[ch] - c0[ch]) * (1 << 14)) / n;
            for (int j = 0; j < e - s; ++j) {
                int v[4];
                for (int ch = 0; ch < 4; ++ch)
                    v[ch] = c0[ch] + ((j * step[ch]) >> 14);
                m_table[s + j] = rgba8(v[0], v[1], v[2], v[3]);
            }
            s = e;
        }
        previous = next;
    }
    for (int i = indexOf(m_stops.back()); i < TableSize; ++i)
        m_table[i] = previous;
}

namespace {

// The attribute's value without surrounding white space, empty when absent.
std::string_view Keyword(const std::string* value)
{
    return value ? TrimSpace(*value) : std::string_view();
}

}  // namespace

// Absent or unknown keywords fall back to bounding-box units and to padding.
void gradient::ReadUnitsAndSpread()
{
    m_boundingBox = Keyword(GetAttribute("gradientUnits")) != "userSpaceOnUse";
    const std::string_view spread = Keyword(GetAttribute("spreadMethod"));
    m_spread = spread == "reflect" ? SpreadReflect : spread == "repeat" ? SpreadRepeat : SpreadPad;
}

void linear_gradient::Finish()
{
    ReadUnitsAndSpread();
    const double x1 = CoordinateAttribute("x1", 0, ExtentX());
    const double y1 = CoordinateAttribute("y1", 0, ExtentY());
    const double x2 = CoordinateAttribute("x2", ExtentX(), ExtentX());
    const double y2 = CoordinateAttribute("y2", 0, ExtentY());
    // The axis turned by 90 degrees gives the third corner.
    const double parl[6] = {x1, y1, x2, y2, x2 - (y2 - y1), y2 + (x2 - x1)};
    FinishWith(TypeLinear, parl);
}

void radial_gradient::Finish()
{
    ReadUnitsAndSpread();
    const double cx = CoordinateAttribute("cx", ExtentX() / 2, ExtentX());
    const double cy = CoordinateAttribute("cy", ExtentY() / 2, ExtentY());
    const double r = CoordinateAttribute("r", ExtentOther() / 2, ExtentOther());
    const double fx = CoordinateAttribute("fx", cx, ExtentX());
    const double fy = CoordinateAttribute("fy", cy, ExtentY());
    // The focal point in gradient space, held a hair inside the circle.
    double gx = 0, gy = 0;
    // A zero radius would divide by zero, so the focus then stays at the centre. With cx 0.5 and r
    // 0.5, fx 0.75 gives gx = 64, while fx 1 gives 128 and is pulled back to 127.872.
    if (r != 0 && std::isfinite(r)) {
        gx = (fx - cx) / r * 128;
        gy = (fy - cy) / r * 128;
        const double d = std::hypot(gx, gy);
        constexpr double kInside = 128 * 0.999;
        if (d > kInside && std::isfinite(d)) {
            gx *= kInside / d;
            gy *= kInside / d;
        }
        if (!std::isfinite(gx) || !std::isfinite(gy))
            gx = gy = 0;
    }
    SetFocus(gx, gy);
    // Three corners of the square around the circle, so the gradient-space origin lands on the
    // centre and distance 128 on the radius.
    const double parl[6] = {cx - r, cy - r, cx + r, cy - r, cx + r, cy + r};
    FinishWith(TypeRadial, parl);
}

}  // namespace agg::svg
