#include "items/base/StandInItem.h"

#include "records/MapArchive.h"

// --- CStandInProperties -------------------------------------------------------

CItemProperties* CStandInProperties::Clone() const
{
    return new CStandInProperties(*this);
}

void CStandInProperties::Assign(const CItemProperties& source)
{
    if (const auto* record = dynamic_cast<const CStandInProperties*>(&source);
        record && record->GetItemType() == GetItemType())
        *this = *record;
}

bool CStandInProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    return incoming.GetItemType() == GetItemType() && HasOtherName(incoming);
}

void CStandInProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(GetItemType());
    CItemProperties::Serialize(archive);
    archive.EndElement();
}

// --- CStandInItem ---------------------------------------------------------------

CStandInItem::CStandInItem(ItemType type) : m_properties(type)
{
    m_type = static_cast<int32_t>(type);
}

CStandInItem::CStandInItem(const CStandInItem& other) : CItem(other), m_properties(other.m_properties)
{
    m_type = other.m_type;
}

CStandInItem& CStandInItem::operator=(const CStandInItem& other)
{
    if (this != &other) {
        CItem::operator=(other);
        m_type = other.m_type;
        m_properties = other.m_properties;
    }
    return *this;
}

CItem* CStandInItem::Clone() const
{
    return new CStandInItem(*this);
}

bool CStandInItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties || properties->GetItemType() != m_properties.GetItemType())
        return false;
    m_properties.Assign(*properties);
    m_properties.SetAllValid();
    return true;
}

void CStandInItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    archive.BeginItemElement(static_cast<ItemType>(m_type));
    CItem::Serialize(archive, major, minor, snapshot);
    m_properties.Serialize(archive);
    archive.EndSection();
}
