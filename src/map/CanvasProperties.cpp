/*
 * Moves the canvas's texture, fill and image through copying, comparison, loading and saving as
 * one set. The starting values come from a style record. Serialize wraps SerializeSubRecords in an
 * element with the base fields, and it is SerializeSubRecords that clamps whatever was read, so
 * both forms of storage get the same check. Clone and Assign go through operator= and therefore
 * carry the sub-records without the base.
 */
#include "map/CanvasProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

#include <algorithm>

CCanvasProperties::CCanvasProperties()
{
    SetItemType(ItemType::Canvas);
    LoadDefaults(*CStyleRecord::Factory());
}

// A sub-record added to the class has to be added here as well as to the copy constructor,
// operator==, SerializeSubRecords and LoadDefaults; nothing reports one that was left out.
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
    // Storing writes the values as they are held; only a load is clamped.
    if (!archive.IsStoring())
        ClampToRanges();
}

void CCanvasProperties::ClampToRanges()
{
    // The drawing sizes its texture tile from the scale: a file's value never
    // reaches it unchecked. Only values outside the ranges change, so masks
    // stay as read.
    const auto clampInto = [](int value, int lowest, int highest) { return std::clamp(value, lowest, highest); };
    // A scale of 5 becomes 10 through the setter; one of 300 is already in range and the setter is
    // not called.
    if (int v = clampInto(m_texture.GetScale(), kTextureScaleMin, kTextureScaleMax); v != m_texture.GetScale())
        m_texture.SetScale(v);
    if (int v = clampInto(m_texture.GetOpacity(), 0, 100); v != m_texture.GetOpacity())
        m_texture.SetOpacity(v);
    if (int v = clampInto(m_image.GetScale(), kImageScaleMin, kImageScaleMax); v != m_image.GetScale())
        m_image.SetScale(v);
    if (int v = clampInto(m_image.GetOpacity(), 0, 100); v != m_image.GetOpacity())
        m_image.SetOpacity(v);
    if (int v = clampInto(m_fill.GetOpacity(), 0, 100); v != m_fill.GetOpacity())
        m_fill.SetOpacity(v);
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
    // The last two arguments are fixed here and do not come from the style, as is the 0 given to
    // the fill below.
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  texture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = canvas.SolidFill;
    m_fill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
}
