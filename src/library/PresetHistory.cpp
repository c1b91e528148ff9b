/*
 * Keeps presets grouped by type in a list of lists, where a list's type is read from its first
 * preset instead of being stored. Every lookup goes through FindTypeList, so an emptied list
 * matches no type and Add can give it to another.
 */
#include "library/PresetHistory.h"

#include <algorithm>
#include <utility>

const std::vector<CPreset>* CPresetHistory::FindTypeList(int type) const
{
    for (const std::vector<CPreset>& list : m_typeLists)
        if (!list.empty() && list.front().Type == type)
            return &list;
    return nullptr;
}

std::vector<CPreset>* CPresetHistory::FindTypeList(int type)
{
    // std::as_const picks the const overload; without it this method would call itself without
    // end.
    return const_cast<std::vector<CPreset>*>(std::as_const(*this).FindTypeList(type));
}

bool CPresetHistory::Contains(const CPreset& preset) const
{
    const std::vector<CPreset>* list = FindTypeList(preset.Type);
    return list && std::any_of(list->begin(), list->end(), [&](const CPreset& p) { return p.Path == preset.Path; });
}

void CPresetHistory::Add(const CPreset& preset)
{
    std::vector<CPreset>* list = FindTypeList(preset.Type);
    if (list) {
        if (std::any_of(list->begin(), list->end(), [&](const CPreset& p) { return p.Path == preset.Path; }))
            return;
    } else {
        // The type has no list: it takes the first emptied one, else a new one.
        const auto empty = std::find_if(m_typeLists.begin(), m_typeLists.end(),
                                        [](const std::vector<CPreset>& l) { return l.empty(); });
        list = empty != m_typeLists.end() ? &*empty : &m_typeLists.emplace_back();
    }
    // Makes room for one more even after the limit was lowered: with 8 held and a limit of 6, 8 -
    // 6 + 1 = 3 go, 5 stay and the push makes 6.
    if (list->size() >= size_t(m_limit))
        list->erase(list->begin(), list->begin() + std::ptrdiff_t(list->size() - size_t(m_limit) + 1));
    list->push_back(preset);
}

const CPreset* CPresetHistory::FindLatest(int type) const
{
    const std::vector<CPreset>* list = FindTypeList(type);
    // back() needs at least one preset, and FindTypeList does not return an empty list.
    return list ? &list->back() : nullptr;
}
