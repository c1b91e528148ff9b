#include "items/road/RailroadProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"
#include "records/ValueRecord.h"

CRailroadProperties::CRailroadProperties()
{
    SetItemType(ItemType::Railroad);
    LoadDefaults(*CStyleRecord::Factory());
}

CRailroadProperties& CRailroadProperties::operator=(const CRailroadProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    if (other.IsValid(kSize))
        m_size = other.m_size;
    if (other.IsValid(kOpacity))
        m_opacity = other.m_opacity;
    if (other.IsValid(kCrossTieSpace))
        m_crossTieSpace = other.m_crossTieSpace;
    if (other.IsValid(kAutoSpace))
        m_autoSpace = other.m_autoSpace;
    if (other.IsValid(kRailroadStyle))
        m_railroadStyle = other.m_railroadStyle;
    if (other.IsValid(kColor))
        m_color = other.m_color;
    return *this;
}

bool CRailroadProperties::DrawsLike(const CRailroadProperties& other) const
{
    return m_size == other.m_size && m_opacity == other.m_opacity && m_crossTieSpace == other.m_crossTieSpace &&
           m_railroadStyle == other.m_railroadStyle && m_autoSpace == other.m_autoSpace &&
           ColorsMatchRgb(m_color, other.m_color);
}

bool CRailroadProperties::operator==(const CRailroadProperties& other) const
{
    return DrawsLike(other) && GetValidMask() == other.GetValidMask() && m_name == other.m_name;
}

CRailroadProperties& CRailroadProperties::MergeWith(const CRailroadProperties& other)
{
    CItemProperties::MergeWith(other);
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    KeepValidIf(kCrossTieSpace, m_crossTieSpace == other.m_crossTieSpace);
    KeepValidIf(kAutoSpace, m_autoSpace == other.m_autoSpace);
    KeepValidIf(kRailroadStyle, m_railroadStyle == other.m_railroadStyle);
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    return *this;
}

void CRailroadProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::RailroadBlock& block = style.Railroad;
    m_size = block.Size;
    m_opacity = block.Opacity;
    m_crossTieSpace = block.CrossTieSpace;
    m_railroadStyle = block.RailroadStyle;
    m_color = block.Color;
    m_autoSpace = block.AutoSpace;
}

RailroadStyleKind CRailroadProperties::GetTrackStyle() const
{
    return m_railroadStyle >= RR_SINGLE && m_railroadStyle < RR_STYLE_COUNT
               ? static_cast<RailroadStyleKind>(m_railroadStyle)
               : RR_SINGLE;
}

void CRailroadProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Railroad);
    CItemProperties::Serialize(archive);
    archive.ExchangeInt(PropertyKey::Size, m_size, 0, kMaxSize);
    archive.ExchangeInt(PropertyKey::Opacity, m_opacity, 0, 100);
    archive.ExchangeInt(PropertyKey::CrossTieSpace, m_crossTieSpace, 0, kMaxSize);
    archive.ExchangeBool(PropertyKey::AutoSpace, m_autoSpace);
    archive.ExchangeInt(PropertyKey::RailroadStyle, m_railroadStyle);
    if (!archive.IsStoring())
        m_railroadStyle = GetTrackStyle();
    archive.ExchangeUInt(PropertyKey::Color, m_color);
    archive.EndElement();
}
