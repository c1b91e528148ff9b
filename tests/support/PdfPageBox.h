// What the tests read of a PDF file from its text: the page box of a
// one-page file (the four numbers after the first "/MediaBox [") and the
// number of pages.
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

// The pages of a PDF file, read from its text: the page objects ("/Type
// /Page", not the "/Pages" tree nodes). Files whose objects are compressed
// into object streams are not read.
inline int PdfPageCount(const std::string& document)
{
    int pages = 0;
    for (size_t at = document.find("/Type"); at != std::string::npos; at = document.find("/Type", at + 5)) {
        size_t p = at + 5;
        while (p < document.size() && (document[p] == ' ' || document[p] == '\n' || document[p] == '\r'))
            ++p;
        if (document.compare(p, 5, "/Page") == 0 && (p + 5 >= document.size() || document[p + 5] != 's'))
            ++pages;
    }
    return pages;
}

}  // namespace qlmtest
