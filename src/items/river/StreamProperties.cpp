#include "items/river/StreamProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CStreamProperties::CStreamProperties()
{
    SetItemType(ItemType::Stream);
    LoadDefaults(*CStyleRecord::Factory());
}

CStreamProperties& CStreamProperties::operator=(const CStreamProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    m_uniformSize = other.m_uniformSize;
    if (other.IsValid(kStartSize))
        m_startSize = other.m_startSize;
    if (other.IsValid(kEndSize))
        m_endSize = other.m_endSize;
    m_solidFill = other.m_solidFill;
    m_outline = other.m_outline;
    m_texture = other.m_texture;
    m_softEdge = other.m_softEdge;
    return *this;
}

void CStreamProperties::SetAllValid()
{
    m_solidFill.SetAllValid();
    m_outline.SetAllValid();
    m_texture.SetAllValid();
    m_softEdge.SetAllValid();
    CItemProperties::SetAllValid();
}

void CStreamProperties::ExcludeSize()
{
    ClearValid(kStartSize | kEndSize);
}

bool CStreamProperties::DrawsLike(const CStreamProperties& other) const
{
    return m_startSize == other.m_startSize && m_endSize == other.m_endSize && m_solidFill == other.m_solidFill &&
           m_outline == other.m_outline && m_texture == other.m_texture && m_softEdge == other.m_softEdge;
}

bool CStreamProperties::operator==(const CStreamProperties& other) const
{
    return DrawsLike(other) && GetValidMask() == other.GetValidMask() && m_uniformSize == other.m_uniformSize &&
           m_name == other.m_name;
}

CStreamProperties& CStreamProperties::MergeWith(const CStreamProperties& other)
{
    KeepValidIf(kStartSize, m_startSize == other.m_startSize);
    KeepValidIf(kEndSize, m_endSize == other.m_endSize);
    CItemProperties::MergeWith(other);
    m_solidFill.MergeWith(other.m_solidFill);
    m_outline.MergeWith(other.m_outline);
    m_texture.MergeWith(other.m_texture);
    m_softEdge.MergeWith(other.m_softEdge);
    return *this;
}

void CStreamProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::StreamBlock& block = style.Stream;
    m_uniformSize = false;
    m_startSize = block.Size;
    m_endSize = block.Size;
    m_name.Set(wxString());
    const COutlineProp& outline = block.StreamOutline;
    const CTextureProp edgeTexture = outline.GetTexture();
    m_outline.Set(outline.GetShow(), outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                  edgeTexture.GetName(), edgeTexture.GetFolder());
    const CTextureProp& texture = block.FillTexture;
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  style.Canvas.FillTexture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
    m_softEdge.Set(block.Edge.GetShow(), block.Edge.GetSize());
}

void CStreamProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Stream);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    archive.ExchangeInt(PropertyKey::Size, m_startSize);
    if (archive.IsStoring() || major > 0 || minor >= kEndSizeMinor)
        archive.ExchangeInt(PropertyKey::Size, m_endSize);
    else
        m_endSize = m_startSize;
    m_outline.Serialize(archive, major, minor);
    m_solidFill.Serialize(archive, major, minor);
    m_texture.Serialize(archive, major, minor);
    m_softEdge.Serialize(archive, major, minor);
    archive.EndElement();
}
