#include "items/road/RoadProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CRoadProperties::CRoadProperties()
{
    SetItemType(ItemType::Road);
    LoadDefaults(*CStyleRecord::Factory());
    m_uniformSize = false;
}

CRoadProperties& CRoadProperties::operator=(const CRoadProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    if (other.IsValid(kSize))
        m_size = other.m_size;
    m_solidFill = other.m_solidFill;
    m_outline = other.m_outline;
    m_centerLine = other.m_centerLine;
    m_texture = other.m_texture;
    m_uniformSize = other.m_uniformSize;
    return *this;
}

void CRoadProperties::SetAllValid()
{
    m_solidFill.SetAllValid();
    m_outline.SetAllValid();
    m_centerLine.SetAllValid();
    m_texture.SetAllValid();
    CItemProperties::SetAllValid();
}

void CRoadProperties::ExcludeSize()
{
    ClearValid(kSize);
}

bool CRoadProperties::DrawsLike(const CRoadProperties& other) const
{
    return m_solidFill == other.m_solidFill && m_outline == other.m_outline && m_centerLine == other.m_centerLine &&
           m_texture == other.m_texture && m_size == other.m_size;
}

bool CRoadProperties::operator==(const CRoadProperties& other) const
{
    return DrawsLike(other) && m_uniformSize == other.m_uniformSize && m_name == other.m_name;
}

CRoadProperties& CRoadProperties::MergeWith(const CRoadProperties& other)
{
    KeepValidIf(kSize, m_size == other.m_size);
    CItemProperties::MergeWith(other);
    m_solidFill.MergeWith(other.m_solidFill);
    m_outline.MergeWith(other.m_outline);
    m_centerLine.MergeWith(other.m_centerLine);
    m_texture.MergeWith(other.m_texture);
    return *this;
}

void CRoadProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::RoadBlock& block = style.Road;
    m_uniformSize = false;
    m_size = block.Size;
    m_name.Set(wxString());
    for (auto [target, source] : {std::pair{&m_outline, &block.FirstOutline},
                                  std::pair{&m_centerLine, &block.SecondOutline}})
        target->Set(source->GetShow(), source->GetSize(), source->GetStyle(), source->GetColor(),
                    source->GetOpacity(), wxString(), wxString());
    const CTextureProp& texture = block.FillTexture;
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  style.Canvas.FillTexture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), fill.GetStyle());
}

void CRoadProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Road);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    archive.ExchangeInt(PropertyKey::Size, m_size);
    m_solidFill.Serialize(archive, major, minor);
    m_outline.Serialize(archive, major, minor);
    m_centerLine.Serialize(archive, major, minor);
    m_texture.Serialize(archive, major, minor);
    archive.EndElement();
}
