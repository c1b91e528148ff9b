#include "items/line/LineProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"
#include "records/ValueRecord.h"

CLineProperties::CLineProperties()
{
    SetItemType(ItemType::Line);
    LoadDefaults(*CStyleRecord::Factory());
}

CLineProperties& CLineProperties::operator=(const CLineProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    if (other.IsValid(kSize))
        m_size = other.m_size;
    if (other.IsValid(kCapSize))
        m_capSize = other.m_capSize;
    if (other.IsValid(kOpacity))
        m_opacity = other.m_opacity;
    if (other.IsValid(kStyle))
        m_style = other.m_style;
    if (other.IsValid(kColor))
        m_color = other.m_color;
    if (other.IsValid(kEndCap))
        m_endCap = other.m_endCap;
    if (other.IsValid(kStartCap))
        m_startCap = other.m_startCap;
    return *this;
}

CItemProperties* CLineProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CLineProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

bool CLineProperties::DrawsLike(const CLineProperties& other) const
{
    return m_size == other.m_size && m_capSize == other.m_capSize && m_opacity == other.m_opacity &&
           m_style == other.m_style && ColorsMatchRgb(m_color, other.m_color) && m_endCap == other.m_endCap &&
           m_startCap == other.m_startCap;
}

bool CLineProperties::operator==(const CLineProperties& other) const
{
    return DrawsLike(other) && GetValidMask() == other.GetValidMask() && m_name == other.m_name;
}

bool CLineProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* line = dynamic_cast<const CLineProperties*>(&incoming);
    return line && HasOtherName(*line) && DrawsLike(*line) && GetValidMask() == line->GetValidMask();
}

CLineProperties& CLineProperties::MergeWith(const CLineProperties& other)
{
    CItemProperties::MergeWith(other);
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kCapSize, m_capSize == other.m_capSize);
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    KeepValidIf(kStyle, m_style == other.m_style);
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    KeepValidIf(kEndCap, m_endCap == other.m_endCap);
    KeepValidIf(kStartCap, m_startCap == other.m_startCap);
    return *this;
}

void CLineProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::LineBlock& block = style.Line;
    m_size = block.Size;
    m_capSize = block.CapSize;
    m_opacity = block.Opacity;
    m_style = block.OutlineStyle;
    m_color = block.Color;
    m_endCap = block.EndCap;
    m_startCap = block.StartCap;
}

void CLineProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Line);
    CItemProperties::Serialize(archive);
    if (!archive.IsStoring() && !IsFormatAtLeast(GetFormatMajor(), GetFormatMinor(), kFullRecordSince)) {
        archive.EndElement();
        return;
    }
    archive.ExchangeInt(PropertyKey::Size, m_size);
    archive.ExchangeInt(PropertyKey::Opacity, m_opacity);
    archive.ExchangeInt(PropertyKey::OutlineStyle, m_style);
    archive.ExchangeUInt(PropertyKey::Color, m_color);
    archive.ExchangeInt(PropertyKey::CapSize, m_capSize);
    archive.ExchangeInt(PropertyKey::StartCap, m_startCap);
    archive.ExchangeInt(PropertyKey::EndCap, m_endCap);
    archive.EndElement();
}
