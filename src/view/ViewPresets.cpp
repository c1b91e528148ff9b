// The presets a view remembers: those applied lately and the bookmarked ones.
#include "view/QLMView.h"
#include "view/ViewPresets.h"

#include <wx/filename.h>

bool CViewPresets::BookmarkPreset(int itemType, const wxString& path)
{
    // A type out of range stores nothing and still gives true: false is kept for a full list.
    if (itemType < 0 || itemType >= kItemTypeCount)
        return true;
    CPreset preset;
    preset.Type = itemType;
    preset.Path = path;
    const wxFileName file(path);
    preset.Name = file.GetName();
    preset.FileName = file.GetFullName();
    // Tested before the limit, so that a preset already bookmarked in a full list gives true.
    if (m_bookmarkedPresets.Contains(preset))
        return true;
    // With 19 held the preset goes in as the 20th; with 20 held it is refused.
    const std::vector<CPreset>* list = m_bookmarkedPresets.FindTypeList(itemType);
    if (list && list->size() >= kMaxBookmarks)
        return false;
    m_bookmarkedPresets.Add(preset);
    return true;
}

std::vector<wxString> CViewPresets::GetBookmarkedPresets(int itemType) const
{
    std::vector<wxString> paths;
    if (const std::vector<CPreset>* list = m_bookmarkedPresets.FindTypeList(itemType))
        for (const CPreset& preset : *list)
            paths.push_back(preset.Path);
    return paths;
}
