#include "view/PropertiesClipboard.h"

CItemProperties* CPropertiesClipboard::Store(int type, const CItemProperties& record)
{
    std::unique_ptr<CItemProperties> copy(record.Clone());
    if (!copy)
        return nullptr;
    // A record is taken whole: its mask and its values, not merged into the
    // previous record of the type.
    CItemProperties* stored = copy.get();
    m_records[type] = std::move(copy);
    m_last = stored;
    m_lastType = type;
    m_held = true;
    return stored;
}

CItemProperties* CPropertiesClipboard::GetRecord(int type) const
{
    auto it = m_records.find(type);
    return it == m_records.end() ? nullptr : it->second.get();
}

void CPropertiesClipboard::Clear()
{
    m_records.clear();
    m_last = nullptr;
    m_lastType = 0;
    m_held = false;
}
