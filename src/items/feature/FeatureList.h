// A named, ordered list of feature pictures that the user keeps: the feature
// tool and the feature panel cycle through one, the list manager edits them.
// Each list lives in a file of its own in the "FeatureLists" data folder,
// named after the list with the extension ".qlfls" (the archive's XML form:
// a count, then one "FeatureList" element per entry holding the art set,
// category and picture name). The name is never stored inside the file.
#pragma once

#include "items/feature/FeatureImageRef.h"

#include <vector>

class CMapArchive;

class CFeatureList {
public:
    static constexpr const wchar_t* kExtension = L".qlfls";
    static constexpr const wchar_t* kDefaultName = L"MyFeatures";

    // Every change of the entries or the name sets the modified flag; only a
    // read from a file clears it.
    void Clear();
    void SetName(const wxString& name);
    wxString GetName() const { return m_name; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool IsModified() const { return m_modified; }
    // The first equal entry, -1 when none.
    int IndexOf(const CFeatureImageRef& ref) const;
    // Appends a copy unless an equal entry is present.
    void Add(const CFeatureImageRef& ref);
    // Appends a copy without looking for an equal entry, for callers whose
    // entries are distinct already (a search's hits).
    void AddDistinct(const CFeatureImageRef& ref);
    // Removes the entry at index when there is one.
    void RemoveAt(int index);
    // Removes the first equal entry.
    void Remove(const CFeatureImageRef& ref);
    // The entry at index; an empty reference outside the list.
    CFeatureImageRef GetEntry(int index) const;
    // An entry chosen with rand(); an empty reference for an empty list.
    CFeatureImageRef GetRandomEntry() const;
    // The entry after index, wrapping to the first (also for any index
    // whose successor lies outside); an empty reference for an empty list.
    CFeatureImageRef GetNextEntry(int index) const;

    // Writes the entries, or replaces them with those read (as they stand,
    // duplicates kept). The name and the modified flag stay.
    void Serialize(CMapArchive& archive);

    // A list name becomes a file name: it may not be empty, "." or "..",
    // start with ".", or hold "/", "\\" or a NUL character.
    static bool IsUsableName(const wxString& name);
    // The list's file: folder (ending in "/") + name + ".qlfls".
    static wxString GetFilePath(const wxString& folder, const wxString& name);
    // Writes the list to its file through the atomic writer; false with the
    // reason in error when it could not be saved (the old file then stays),
    // and always for an unreadable list.
    bool SaveToFile(const wxString& path, wxString* error) const;
    // Reads the entries from the file and names the list after the file's
    // base name; false with the reason in error when the file cannot be read
    // or is damaged (the list is then left empty, and the file is noted as
    // unreadable: see DataFileProblems.h). The list read starts unmodified.
    bool LoadFromFile(const wxString& path, wxString* error);
    // Why the file it was read from could not be read; empty when it was (or
    // the list was made here). An unreadable list is never written.
    const wxString& GetProblem() const { return m_problem; }
    bool IsReadable() const { return m_problem.empty(); }

private:
    std::vector<CFeatureImageRef> m_entries;
    wxString m_name;
    wxString m_problem;
    bool m_modified = false;
};
