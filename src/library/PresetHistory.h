// A memory of presets per item type: one list per type, in the order the
// types were first added, each list oldest first and bounded by a limit (6
// unless set). A view keeps one for the presets applied recently and one
// for the bookmarked presets (limit 20). The preset palette removes presets
// from the lists it is handed; a list it empties has no type any more and is
// skipped by every search, and the next type added that has no list of its
// own takes it. So a type never has two lists: a preset added after an
// earlier list was emptied joins the list of its own type.
#pragma once

#include "library/Preset.h"

#include <vector>

class CPresetHistory {
public:
    static constexpr int kDefaultLimit = 6;

    // At least 1.
    void SetLimit(int limit) { m_limit = limit < 1 ? 1 : limit; }
    int GetLimit() const { return m_limit; }
    // Records a copy; a preset whose path its type's list holds already
    // keeps its place. A full list drops its oldest preset first.
    void Add(const CPreset& preset);
    // Whether the list of the preset's type holds its path (compared
    // exactly).
    bool Contains(const CPreset& preset) const;
    // The list of the type, or null when the type has none or its list was
    // emptied. Valid until the next Add; its user may remove presets from it.
    std::vector<CPreset>* FindTypeList(int type);
    const std::vector<CPreset>* FindTypeList(int type) const;
    // The preset of the type added last, or null.
    const CPreset* FindLatest(int type) const;

private:
    std::vector<std::vector<CPreset>> m_typeLists;
    int m_limit = kDefaultLimit;
};
