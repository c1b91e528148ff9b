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
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kItemTypeCount)
        return nullptr;
    return m_properties[index];
}

void CMapTheme::SetProperties(CItemProperties* properties)
{
    if (!properties)
        return;
    const int index = static_cast<int>(properties->GetItemType());
    if (index < 0 || index >= kItemTypeCount) {
        // No slot for it: the theme still owns what it was given.
        delete properties;
        return;
    }
    if (m_properties[index] != properties)
        delete m_properties[index];
    m_properties[index] = properties;
}
