// The presets a view remembers, neither saved: those applied lately (at
// most 6 a type) and the bookmarked ones (at most 20 a type).
#pragma once

#include "library/PresetHistory.h"
#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class CViewPresets : public CViewPart {
public:
    using CViewPart::CViewPart;

    // Adds the preset file to the bookmarks of its item type; false when the
    // type holds the most bookmarks (20) already. A preset bookmarked before
    // is not added twice.
    bool BookmarkPreset(int itemType, const wxString& path);
    // The paths of the type's bookmarked presets, oldest first.
    std::vector<wxString> GetBookmarkedPresets(int itemType) const;
    static constexpr size_t kMaxBookmarks = 20;
    // The presets applied lately (at most 6 a type) and the bookmarked ones
    // (at most 20 a type); neither is saved.
    void AddRecentPreset(const CPreset& preset) { m_recentPresets.Add(preset); }
    void AddBookmarkedPreset(const CPreset& preset) { m_bookmarkedPresets.Add(preset); }
    CPresetHistory& GetRecentPresets() { return m_recentPresets; }
    CPresetHistory& GetBookmarkedPresets() { return m_bookmarkedPresets; }

private:
    CPresetHistory m_recentPresets;
    CPresetHistory m_bookmarkedPresets = [] {
        CPresetHistory history;
        history.SetLimit(int(kMaxBookmarks));
        return history;
    }();
};
