// The rows of the keyboard shortcuts list as the user reads them: (action,
// key) pairs, a row without an action giving a second key of the row above.
#pragma once

#include <wx/string.h>

#include <utility>
#include <vector>

namespace qlmtest {

using ShortcutRowList = std::vector<std::pair<wxString, wxString>>;

// The keys of an action: its row's and those of the rows after it without
// an action of their own.
inline std::vector<wxString> KeysOf(const ShortcutRowList& rows, const wxString& action)
{
    std::vector<wxString> keys;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].first != action)
            continue;
        keys.push_back(rows[i].second);
        for (size_t j = i + 1; j < rows.size() && rows[j].first.empty(); ++j)
            keys.push_back(rows[j].second);
    }
    return keys;
}

}  // namespace qlmtest
