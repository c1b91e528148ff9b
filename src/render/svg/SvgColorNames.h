// The colour keywords of SVG 1.1.
#pragma once

#include <agg_color_rgba.h>

#include <string_view>

namespace agg::svg {

// Looks a keyword up (exact, case-sensitive). False when it names no colour.
bool FindNamedColor(std::string_view name, rgba8& color);

}  // namespace agg::svg
