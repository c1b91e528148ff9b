#include "render/svg/SvgGradient.h"

#include "render/svg/SvgNumber.h"

#include <algorithm>

namespace agg::svg {

unsigned char AlphaFromOpacity(double v)
{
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

double gradient::NumberAttribute(std::string_view name, double fallback) const
{
    const std::string* value = GetAttribute(name);
    return value ? ReadLeadingDouble(*value) : fallback;
}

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
    std::sort(m_stops.begin(), m_stops.end(),
              [](const color_stop& a, const color_stop& b) { return a.offset < b.offset; });
    m_stops.erase(std::unique(m_stops.begin(), m_stops.end(),
                              [](const color_stop& a, const color_stop& b) { return a.offset == b.offset; }),
                  m_stops.end());
    if (m_stops.size() < 2)
        return;

    auto colorOf = [opacity](const color_stop& stop) {
        rgba8 c = stop.color;
        c.a = AlphaFromOpacity(stop.color.a / 255.0 * opacity);
        return c;
    };
    auto indexOf = [](const color_stop& stop) { return static_cast<int>(stop.offset * 256 + 0.5); };

    rgba8 previous = colorOf(m_stops.front());
    int s = indexOf(m_stops.front());
    for (int i = 0; i < s; ++i)
        m_table[i] = previous;
    for (size_t k = 1; k < m_stops.size(); ++k) {
        const rgba8 next = colorOf(m_stops[k]);
        const int e = indexOf(m_stops[k]);
        if (s < e) {
            // Fixed-point line with 14 fractional bits over e - s + 1 steps.
            const int n = e - s + 1;
            const int c0[4] = {previous.r, previous.g, previous.b, previous.a};
            const int c1[4] = {next.r, next.g, next.b, next.a};
            int step[4];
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

void linear_gradient::Finish()
{
    const double x1 = NumberAttribute("x1", -128);
    const double y1 = NumberAttribute("y1", -128);
    const double x2 = NumberAttribute("x2", 128);
    const double y2 = NumberAttribute("y2", -128);
    // The axis turned by 90 degrees gives the third corner.
    const double parl[6] = {x1, y1, x2, y2, x2 - (y2 - y1), y2 + (x2 - x1)};
    FinishWith(TypeLinear, parl);
}

void radial_gradient::Finish()
{
    const double cx = NumberAttribute("cx", 0);
    const double cy = NumberAttribute("cy", 0);
    const double r = NumberAttribute("r", 100);
    const double parl[6] = {cx - r, cy - r, cx + r, cy - r, cx + r, cy + r};
    FinishWith(TypeRadial, parl);
}

}  // namespace agg::svg
