#include "library/PresetHistory.h"

#include <algorithm>

std::vector<CPreset>* CPresetHistory::FindListForAdding(int type)
{
    for (std::vector<CPreset>& list : m_typeLists)
        if (list.empty() || list.front().Type == type)
            return &list;
    return nullptr;
}

bool CPresetHistory::Contains(const CPreset& preset) const
{
    std::vector<CPreset>* list = const_cast<CPresetHistory*>(this)->FindListForAdding(preset.Type);
    if (!list)
        return false;
    return std::any_of(list->begin(), list->end(), [&](const CPreset& p) { return p.Path == preset.Path; });
}

void CPresetHistory::Add(const CPreset& preset)
{
    if (Contains(preset))
        return;
    std::vector<CPreset>* list = FindListForAdding(preset.Type);
    if (!list) {
        m_typeLists.push_back({preset});
        return;
    }
    while (list->size() >= size_t(m_limit))
        list->erase(list->begin());
    list->push_back(preset);
}

std::vector<CPreset>* CPresetHistory::FindTypeList(int type)
{
    for (std::vector<CPreset>& list : m_typeLists)
        if (!list.empty() && list.back().Type == type)
            return &list;
    return nullptr;
}

const CPreset* CPresetHistory::FindLatest(int type)
{
    std::vector<CPreset>* list = FindTypeList(type);
    return list ? &list->back() : nullptr;
}
