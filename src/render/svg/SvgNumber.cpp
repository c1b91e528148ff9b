/*
 * Converts text to doubles through std::from_chars; ReadLeadingDouble only skips white space and
 * leaves the rest to ReadDouble.
 */
#include "render/svg/SvgNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace agg::svg {

const char* ReadDouble(const char* first, const char* last, double& value)
{
    if (!first || first >= last)
        return first;
    const char* p = first;
    bool negative = false;
    // Taken here because from_chars accepts no plus sign; the sign is put back at the end.
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // from_chars would also accept "inf" and "nan": only digits or a point
    // may start the number proper.
    if (p == last || !((*p >= '0' && *p <= '9') || *p == '.'))
        return first;
    double v = 0;
    auto [end, ec] = std::from_chars(p, last, v, std::chars_format::general);
    if (ec == std::errc::invalid_argument)
        return first;
    // The end is still valid here, so "1e999" is passed over whole and gives 0.
    if (ec == std::errc::result_out_of_range || !std::isfinite(v))
        v = 0;
    value = negative ? -v : v;
    return end;
}

double ReadLeadingDouble(std::string_view text)
{
    const char* p = text.data();
    const char* last = p + text.size();
    while (p < last && IsSpace(*p))
        ++p;
    double v = 0;
    ReadDouble(p, last, v);
    return v;
}

}  // namespace agg::svg
