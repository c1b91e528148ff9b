#include "items/road/SearouteProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"
#include "records/ValueRecord.h"

CSearouteProperties::CSearouteProperties()
{
    SetItemType(ItemType::TravelRoute);
    LoadDefaults(*CStyleRecord::Factory());
}

CSearouteProperties& CSearouteProperties::operator=(const CSearouteProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    if (other.IsValid(kSize))
        m_size = other.m_size;
    if (other.IsValid(kOpacity))
        m_opacity = other.m_opacity;
    if (other.IsValid(kDashStyle))
        m_dashStyle = other.m_dashStyle;
    if (other.IsValid(kColor))
        m_color = other.m_color;
    if (other.IsValid(kEndCap))
        m_endCap = other.m_endCap;
    if (other.IsValid(kCapSize))
        m_capSize = other.m_capSize;
    return *this;
}

bool CSearouteProperties::DrawsLike(const CSearouteProperties& other) const
{
    return m_size == other.m_size && m_opacity == other.m_opacity && m_dashStyle == other.m_dashStyle &&
           m_endCap == other.m_endCap && m_capSize == other.m_capSize && ColorsMatchRgb(m_color, other.m_color);
}

bool CSearouteProperties::operator==(const CSearouteProperties& other) const
{
    return DrawsLike(other) && GetValidMask() == other.GetValidMask() && m_name == other.m_name;
}

CSearouteProperties& CSearouteProperties::MergeWith(const CSearouteProperties& other)
{
    CItemProperties::MergeWith(other);
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    KeepValidIf(kDashStyle, m_dashStyle == other.m_dashStyle);
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    KeepValidIf(kEndCap, m_endCap == other.m_endCap);
    KeepValidIf(kCapSize, m_capSize == other.m_capSize);
    return *this;
}

void CSearouteProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::TravelRouteBlock& block = style.TravelRoute;
    m_size = block.Size;
    m_opacity = block.Opacity;
    m_dashStyle = block.OutlineStyle;
    m_color = block.Color;
    m_endCap = block.EndCap;
    m_capSize = block.CapSize;
}

void CSearouteProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::TravelRoute);
    CItemProperties::Serialize(archive);
    archive.ExchangeInt(PropertyKey::Size, m_size);
    archive.ExchangeInt(PropertyKey::Opacity, m_opacity);
    archive.ExchangeInt(PropertyKey::OutlineStyle, m_dashStyle);
    archive.ExchangeUInt(PropertyKey::Color, m_color);
    archive.ExchangeInt(PropertyKey::EndCap, m_endCap);
    archive.ExchangeInt(PropertyKey::CapSize, m_capSize);
    archive.EndElement();
}
