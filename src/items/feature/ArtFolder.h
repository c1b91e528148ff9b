// An art set of the feature library as the browsers show it: the set's
// folder name and the names of its category folders, in display order.
#pragma once

#include <wx/string.h>

#include <vector>

class CArtFolder {
public:
    CArtFolder() = default;
    explicit CArtFolder(const wxString& name) : m_name(name) {}

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const std::vector<wxString>& GetEntries() const { return m_entries; }
    void AddEntry(const wxString& entry) { m_entries.push_back(entry); }
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }

private:
    wxString m_name;
    std::vector<wxString> m_entries;
};
