#include "items/river/RiverProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"
#include "records/ValueRecord.h"

CRiverProperties::CRiverProperties()
{
    SetItemType(ItemType::River);
    LoadDefaults(*CStyleRecord::Factory());
}

CRiverProperties& CRiverProperties::operator=(const CRiverProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    m_uniformSize = other.m_uniformSize;
    if (other.IsValid(kSize))
        m_size = other.m_size;
    if (other.IsValid(kEndSize))
        m_endSize = other.m_endSize;
    if (other.IsValid(kShowShorelines))
        m_showShorelines = other.m_showShorelines;
    if (other.IsValid(kShorelizeSize))
        m_shorelizeSize = other.m_shorelizeSize;
    if (other.IsValid(kShorelineOpacity))
        m_shorelineOpacity = other.m_shorelineOpacity;
    if (other.IsValid(kShorelineColor))
        m_shorelineColor = other.m_shorelineColor;
    m_solidFill = other.m_solidFill;
    m_outline = other.m_outline;
    m_texture = other.m_texture;
    return *this;
}

void CRiverProperties::SetAllValid()
{
    m_solidFill.SetAllValid();
    m_outline.SetAllValid();
    m_texture.SetAllValid();
    CItemProperties::SetAllValid();
}

void CRiverProperties::ExcludeSize()
{
    ClearValid(kSize | kEndSize);
}

bool CRiverProperties::DrawsLike(const CRiverProperties& other) const
{
    return m_size == other.m_size && m_endSize == other.m_endSize && m_solidFill == other.m_solidFill &&
           m_outline == other.m_outline && m_texture == other.m_texture &&
           m_showShorelines == other.m_showShorelines && m_shorelizeSize == other.m_shorelizeSize &&
           m_shorelineOpacity == other.m_shorelineOpacity && ColorsMatchRgb(m_shorelineColor, other.m_shorelineColor);
}

bool CRiverProperties::operator==(const CRiverProperties& other) const
{
    return DrawsLike(other) && GetValidMask() == other.GetValidMask() && m_uniformSize == other.m_uniformSize &&
           m_name == other.m_name;
}

CRiverProperties& CRiverProperties::MergeWith(const CRiverProperties& other)
{
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kEndSize, m_endSize == other.m_endSize);
    KeepValidIf(kShowShorelines, m_showShorelines == other.m_showShorelines);
    KeepValidIf(kShorelizeSize, m_shorelizeSize == other.m_shorelizeSize);
    KeepValidIf(kShorelineOpacity, m_shorelineOpacity == other.m_shorelineOpacity);
    KeepValidIf(kShorelineColor, ColorsMatchRgb(m_shorelineColor, other.m_shorelineColor));
    CItemProperties::MergeWith(other);
    m_solidFill.MergeWith(other.m_solidFill);
    m_outline.MergeWith(other.m_outline);
    m_texture.MergeWith(other.m_texture);
    return *this;
}

void CRiverProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::RiverBlock& block = style.River;
    m_uniformSize = false;
    m_size = block.Size;
    m_endSize = block.Size;
    m_showShorelines = block.ShowShorelines;
    m_shorelizeSize = block.ShorelizeSize;
    m_shorelineOpacity = block.ShorelineOpacity;
    m_shorelineColor = block.ShorelineColor;
    m_name.Set(wxString());
    const COutlineProp& outline = block.RiverOutline;
    m_outline.Set(outline.GetShow(), outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                  wxString(), wxString());
    const CTextureProp& texture = block.FillTexture;
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  style.Canvas.FillTexture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
}

void CRiverProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::River);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    archive.ExchangeInt(PropertyKey::Size, m_size, 0, kMaxSize);
    archive.ExchangeInt(PropertyKey::EndSize, m_endSize, 0, kMaxSize);
    archive.ExchangeBool(PropertyKey::RiverShowShorelines, m_showShorelines);
    archive.ExchangeInt(PropertyKey::RiverShorelizeSize, m_shorelizeSize, 0, kMaxSize);
    archive.ExchangeInt(PropertyKey::RiverShorelineOpacity, m_shorelineOpacity, 0, 100);
    archive.ExchangeUInt(PropertyKey::RiverShorelineColor, m_shorelineColor);
    m_outline.Serialize(archive, major, minor);
    m_solidFill.Serialize(archive, major, minor);
    m_texture.Serialize(archive, major, minor);
    archive.EndElement();
}
