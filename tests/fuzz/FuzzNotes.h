// What the notes exports' targets share: the input's bytes as a note's
// text, and the check that no page holds a script.
#pragma once

#include "fuzz/FuzzTarget.h"

#include <wx/string.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace qlmfuzz {

// The bytes as a note's text: UTF-8, or Latin-1 where they are not valid
// UTF-8.
inline wxString NoteText(const std::string& bytes)
{
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty() || bytes.empty())
        return utf8;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

// Fails with the message when the page holds a script element.
inline void FailOnScript(const std::string& page, const std::string& message)
{
    std::string lower(page);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.find("<script") != std::string::npos)
        Fail(message);
}

}  // namespace qlmfuzz
