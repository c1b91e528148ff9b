// Reading numbers out of SVG text. Every number of a document goes through
// here: the conversion is independent of the process's locale (a decimal
// point is always "."), never yields infinity or NaN, and never reads past
// the end of the text it is given.
#pragma once

#include <string_view>

namespace agg::svg {

// Reads a decimal number at [first, last): an optional sign, digits with at
// most one ".", an optional exponent ("1e2", "1.5e-3"). Returns the position
// just after the number, or first when no number stands there (value is then
// left as it was). A number too large or too small for a double is consumed
// and reads as 0. "inf", "nan" and hexadecimal forms are not numbers.
const char* ReadDouble(const char* first, const char* last, double& value);

// The number at the start of text after leading white space, 0 when there is
// none; whatever follows the number is ignored ("12px" reads 12).
double ReadLeadingDouble(std::string_view text);

// True for the white space that the C library's number conversion skips.
inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The text without white space at either end.
inline std::string_view TrimSpace(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace agg::svg
