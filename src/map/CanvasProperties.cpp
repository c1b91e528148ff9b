#include "map/CanvasProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CCanvasProperties::CCanvasProperties()
{
    SetItemType(ItemType::Canvas);
    LoadDefaults(*CStyleRecord::Factory());
}

CCanvasProperties& CCanvasProperties::operator=(const CCanvasProperties& other)
{
    if (this != &other) {
        m_texture = other.m_texture;
        m_fill = other.m_fill;
        m_image = other.m_image;
    }
    return *this;
}

CItemProperties* CCanvasProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CCanvasProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CCanvasProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Canvas);
    CItemProperties::Serialize(archive);
    SerializeSubRecords(archive, GetFormatMajor(), GetFormatMinor());
    archive.EndElement();
}

void CCanvasProperties::SerializeSubRecords(CMapArchive& archive, int major, int minor)
{
    m_image.Serialize(archive, major, minor);
    m_texture.Serialize(archive, major, minor);
    m_fill.Serialize(archive, major, minor);
}

bool CCanvasProperties::operator==(const CCanvasProperties& other) const
{
    return m_texture == other.m_texture && m_fill == other.m_fill && m_image == other.m_image;
}

void CCanvasProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::CanvasBlock& canvas = style.Canvas;
    const CImageProp& image = canvas.Picture;
    m_image.Set(image.GetShow(), image.GetAutoFit(), image.GetPath(), image.GetName(), image.GetScale(),
                image.GetOpacity(), image.GetXOffset(), image.GetYOffset());
    const CTextureProp& texture = canvas.FillTexture;
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  texture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = canvas.SolidFill;
    m_fill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
}
