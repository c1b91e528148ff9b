#include "items/path/PathProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CPathProperties::CPathProperties()
{
    SetItemType(ItemType::Path);
    LoadDefaults(*CStyleRecord::Factory());
    m_uniformSize = false;
}

CPathProperties& CPathProperties::operator=(const CPathProperties& other)
{
    if (this == &other)
        return *this;
    // A path's LightBlocking is its own: the base part is taken without it.
    const bool lightBlocking = GetLightBlocking();
    CItemProperties::operator=(other);
    m_lightBlocking = lightBlocking;
    if (other.IsValid(kSize))
        m_size = other.m_size;
    m_solidFill = other.m_solidFill;
    m_outline = other.m_outline;
    m_texture = other.m_texture;
    m_softEdge = other.m_softEdge;
    m_uniformSize = other.m_uniformSize;
    return *this;
}

void CPathProperties::SetAllValid()
{
    m_solidFill.SetAllValid();
    m_outline.SetAllValid();
    m_texture.SetAllValid();
    m_softEdge.SetAllValid();
    CItemProperties::SetAllValid();
}

void CPathProperties::ExcludeSize()
{
    ClearValid(kSize);
}

bool CPathProperties::DrawsLike(const CPathProperties& other) const
{
    return m_solidFill == other.m_solidFill && m_outline == other.m_outline && m_texture == other.m_texture &&
           m_softEdge == other.m_softEdge && m_size == other.m_size;
}

bool CPathProperties::operator==(const CPathProperties& other) const
{
    return DrawsLike(other) && m_uniformSize == other.m_uniformSize && m_name == other.m_name;
}

CPathProperties& CPathProperties::MergeWith(const CPathProperties& other)
{
    KeepValidIf(kSize, m_size == other.m_size);
    CItemProperties::MergeWith(other);
    m_solidFill.MergeWith(other.m_solidFill);
    m_outline.MergeWith(other.m_outline);
    m_texture.MergeWith(other.m_texture);
    m_softEdge.MergeWith(other.m_softEdge);
    return *this;
}

void CPathProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::PathBlock& block = style.Path;
    m_uniformSize = false;
    m_size = block.Size;
    m_name.Set(wxString());
    const COutlineProp& edge = block.PathOutline;
    m_outline.Set(edge.GetShow(), edge.GetSize(), edge.GetStyle(), edge.GetColor(), edge.GetOpacity(),
                  edge.GetTexture().GetName(), edge.GetTexture().GetFolder());
    const CTextureProp& texture = block.FillTexture;
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  style.Canvas.FillTexture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), fill.GetStyle());
    const CSoftEdgeProp& soft = block.Edge;
    m_softEdge.Set(soft.GetShow(), soft.GetSize());
}

void CPathProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Path);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    if (archive.IsStoring() || IsFormatAtLeast(major, minor, kFullRecordSince)) {
        archive.ExchangeInt(PropertyKey::Size, m_size);
        m_solidFill.Serialize(archive, major, minor);
        m_outline.Serialize(archive, major, minor);
        m_texture.Serialize(archive, major, minor);
        m_softEdge.Serialize(archive, major, minor);
    }
    archive.EndElement();
}
