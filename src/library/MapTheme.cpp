#include "library/MapTheme.h"

#include "items/base/ItemProperties.h"

CMapTheme::CMapTheme() = default;

CMapTheme::~CMapTheme()
{
    for (CItemProperties*& properties : m_properties) {
        delete properties;
        properties = nullptr;
    }
}

const CItemProperties* CMapTheme::GetProperties(ItemType type) const
{
    const int code = static_cast<int>(type);
    return IsValidItemType(code) ? m_properties[code] : nullptr;
}

void CMapTheme::SetProperties(CItemProperties* properties)
{
    if (!properties)
        return;
    const int code = static_cast<int>(properties->GetItemType());
    if (!IsValidItemType(code)) {
        delete properties;
        return;
    }
    if (m_properties[code] != properties)
        delete m_properties[code];
    m_properties[code] = properties;
}
