// A memory of presets per item type: one list per type, in the order the
// types were first added, each list oldest first and bounded by a limit (6
// unless set). A view keeps one for the presets applied recently and one
// for the bookmarked presets. Lists may be emptied by their users; an empty
// list stays and is taken by the next type added.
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
    // Whether the list of the preset's type holds its path.
    bool Contains(const CPreset& preset) const;
    // The non-empty list of the type, or null. Valid until the next Add.
    std::vector<CPreset>* FindTypeList(int type);
    const std::vector<CPreset>* FindTypeList(int type) const
    {
        return const_cast<CPresetHistory*>(this)->FindTypeList(type);
    }
    // The preset of the type added last, or null.
    const CPreset* FindLatest(int type);

private:
    // The first list that is empty or whose first preset has the type.
    std::vector<CPreset>* FindListForAdding(int type);

    std::vector<std::vector<CPreset>> m_typeLists;
    int m_limit = kDefaultLimit;
};
