/*
 * Passes each operation on a lake's record down to its four sub-records and the shared base.
 * Assignment, validity, comparison, merging, defaults and archiving name the sub-records one by
 * one, so a fifth would have to be added to each of them, while the defaulted copy constructor
 * would take it along by itself.
 */
#include "items/water/LakeProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CLakeProperties::CLakeProperties()
{
    SetItemType(ItemType::Water);
    LoadDefaults(*CStyleRecord::Factory());
}

CLakeProperties& CLakeProperties::operator=(const CLakeProperties& other)
{
    if (this == &other)
        return *this;
    // Each part is assigned through its mask, so the result need not equal the source; the copy
    // constructor is the way to an exact copy.
    CItemProperties::operator=(other);
    m_solidFill = other.m_solidFill;
    m_outline = other.m_outline;
    m_shoreEdge = other.m_shoreEdge;
    m_texture = other.m_texture;
    return *this;
}

CItemProperties* CLakeProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CLakeProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CLakeProperties::SetAllValid()
{
    m_solidFill.SetAllValid();
    m_outline.SetAllValid();
    m_shoreEdge.SetAllValid();
    m_texture.SetAllValid();
    CItemProperties::SetAllValid();
}

// Both operator== and DiffersOnlyInName rest on this test. A sub-record left out here would let a
// visible change pass for an equal record or a mere rename.
bool CLakeProperties::DrawsLike(const CLakeProperties& other) const
{
    return m_solidFill == other.m_solidFill && m_outline == other.m_outline && m_texture == other.m_texture &&
           m_shoreEdge == other.m_shoreEdge;
}

bool CLakeProperties::operator==(const CLakeProperties& other) const
{
    return DrawsLike(other) && m_name == other.m_name;
}

bool CLakeProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* lake = dynamic_cast<const CLakeProperties*>(&incoming);
    // The name test keeps a fully equal record from counting as a rename.
    return lake && HasOtherName(*lake) && DrawsLike(*lake);
}

CLakeProperties& CLakeProperties::MergeWith(const CLakeProperties& other)
{
    CItemProperties::MergeWith(other);
    m_solidFill.MergeWith(other.m_solidFill);
    m_outline.MergeWith(other.m_outline);
    m_shoreEdge.MergeWith(other.m_shoreEdge);
    m_texture.MergeWith(other.m_texture);
    return *this;
}

void CLakeProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::WaterBlock& block = style.Water;
    m_name.Set(wxString());
    const COutlineProp& outline = block.WaterOutline;
    m_outline.Set(outline.GetShow(), outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                  wxString(), wxString());
    const CShoreEdgeProp& shore = block.Shore;
    // The line's size, style and opacity sit in the outline embedded in the shore record, while
    // its colour is taken from the shore record itself.
    const COutlineProp line = shore.GetOutline();
    m_shoreEdge.Set(shore.GetShow(), shore.GetType(), shore.GetLevel(), shore.GetSize(), shore.GetScale(),
                    shore.GetColor(), shore.GetLineFade(), shore.GetProgDash(), shore.GetTextureName(),
                    shore.GetTextureFolder(), line.GetSize(), line.GetStyle(), line.GetOpacity());
    const CTextureProp& texture = block.FillTexture;
    const CTextureProp& canvas = style.Canvas.FillTexture;
    // Two sources are mixed here: show, scale, name and folder come from the water block, opacity,
    // angle and colour from the canvas.
    m_texture.Set(texture.GetShow(), texture.GetScale(), canvas.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  canvas.GetAngle(), canvas.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
}

void CLakeProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Water);
    CItemProperties::Serialize(archive);
    // Fetched once, after the base part, and handed to all four sub-records so that they follow
    // the same format version. The calls below also fix the order in which the parts are written.
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    m_shoreEdge.Serialize(archive, major, minor);
    m_outline.Serialize(archive, major, minor);
    m_solidFill.Serialize(archive, major, minor);
    m_texture.Serialize(archive, major, minor);
    archive.EndElement();
}
