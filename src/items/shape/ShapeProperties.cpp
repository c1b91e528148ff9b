/*
 * Fills a shape's paint record from the style block, then copies, merges, compares and archives it
 * part by part. Equality and the rename test both go through PaintsLike, so the two cannot
 * disagree on what counts as the same paint. Reading and writing share one routine, so the order
 * of its calls is the archive's own order.
 */
#include "items/shape/ShapeProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CShapeProperties::CShapeProperties()
{
    SetItemType(ItemType::Shape);
    // The style's factory record is read here, so it must be available before the first shape
    // record is constructed.
    LoadDefaults(*CStyleRecord::Factory());
}

CShapeProperties& CShapeProperties::operator=(const CShapeProperties& other)
{
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_solidFill = other.m_solidFill;
    m_texture = other.m_texture;
    m_outline = other.m_outline;
    return *this;
}

CItemProperties* CShapeProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CShapeProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CShapeProperties::SetAllValid()
{
    m_solidFill.SetAllValid();
    m_texture.SetAllValid();
    m_outline.SetAllValid();
    CItemProperties::SetAllValid();
}

bool CShapeProperties::PaintsLike(const CShapeProperties& other) const
{
    // The name stays out of this test so that a rename can be told from a change of paint.
    return m_texture == other.m_texture && m_solidFill == other.m_solidFill && m_outline == other.m_outline;
}

bool CShapeProperties::operator==(const CShapeProperties& other) const
{
    return m_name == other.m_name && PaintsLike(other);
}

bool CShapeProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    // A record of another class gives null here and so never counts as a rename.
    const auto* shape = dynamic_cast<const CShapeProperties*>(&incoming);
    if (!shape)
        return false;
    const CShapeProperties copy(*shape);
    return HasOtherName(copy) && PaintsLike(copy);
}

CShapeProperties& CShapeProperties::MergeWith(const CShapeProperties& other)
{
    CItemProperties::MergeWith(other);
    m_solidFill.MergeWith(other.m_solidFill);
    m_texture.MergeWith(other.m_texture);
    m_outline.MergeWith(other.m_outline);
    return *this;
}

void CShapeProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::FigureBlock& block = style.Shape;
    m_name.Set(block.Name);
    const COutlineProp& outline = block.FigureOutline;
    m_outline.Set(outline.GetShow(), outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                  wxString(), wxString());
    const CTextureProp& texture = block.FillTexture;
    // The last two arguments are fixed here, not taken from the style block.
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  texture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), fill.GetStyle());
}

void CShapeProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Shape);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    // Storing writes all three parts whatever the format. Reading a format 26 file goes from the
    // base fields straight to the end of the element.
    if (archive.IsStoring() || IsFormatAtLeast(major, minor, kFullRecordSince)) {
        m_solidFill.Serialize(archive, major, minor);
        m_outline.Serialize(archive, major, minor);
        m_texture.Serialize(archive, major, minor);
    }
    archive.EndElement();
}
