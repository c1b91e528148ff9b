// The page box of a one-page PDF file, read from its text: the four numbers
// after the first "/MediaBox [".
#pragma once

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace qlmtest {

inline std::optional<std::array<double, 4>> PdfMediaBox(const std::string& document)
{
    const size_t at = document.find("/MediaBox");
    if (at == std::string::npos)
        return std::nullopt;
    const size_t open = document.find('[', at);
    if (open == std::string::npos)
        return std::nullopt;
    std::array<double, 4> box{};
    const char* p = document.c_str() + open + 1;
    for (double& value : box) {
        char* end = nullptr;
        value = std::strtod(p, &end);
        if (end == p)
            return std::nullopt;
        p = end;
    }
    return box;
}

}  // namespace qlmtest
