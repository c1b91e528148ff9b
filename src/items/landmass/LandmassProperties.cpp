/*
 * Holds the drawn values of a landmass and moves them between records, the style defaults and the
 * archive. Validity bits steer the copying: assignment takes over the opacity only where the
 * source marks it valid, and merging clears that bit where two records disagree. A merged record
 * can therefore be assigned back without flattening the values that differed. Comparison, by
 * contrast, looks at the stored opacity itself.
 */
#include "items/landmass/LandmassProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CLandmassProperties::CLandmassProperties()
{
    SetItemType(ItemType::Landmass);
    LoadDefaults(*CStyleRecord::Factory());
}

CLandmassProperties& CLandmassProperties::operator=(const CLandmassProperties& other)
{
    // Self-assignment would change nothing, so it leaves before any sub-record is touched.
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    // The source's bit decides, not this record's. With 80 here and an invalid 50 in the source,
    // 80 stays.
    if (other.IsValid(kOpacity))
        m_opacity = other.m_opacity;
    m_solidFill = other.m_solidFill;
    m_outline = other.m_outline;
    m_shadow = other.m_shadow;
    m_texture = other.m_texture;
    m_image = other.m_image;
    return *this;
}

CItemProperties* CLandmassProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CLandmassProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CLandmassProperties::SetAllValid()
{
    m_solidFill.SetAllValid();
    m_outline.SetAllValid();
    m_shadow.SetAllValid();
    m_texture.SetAllValid();
    m_image.SetAllValid();
    CItemProperties::SetAllValid();
}

void CLandmassProperties::SetOpacity(int opacity)
{
    m_opacity = opacity;
    // Without the bit, a later assignment from this record would skip the new opacity.
    MarkValid(kOpacity);
}

bool CLandmassProperties::DrawsLike(const CLandmassProperties& other) const
{
    // The opacity is compared as a bare number, so two records holding 80 match here even if only
    // one has the bit set.
    return m_solidFill == other.m_solidFill && m_outline == other.m_outline && m_shadow == other.m_shadow &&
           m_texture == other.m_texture && m_opacity == other.m_opacity && m_image == other.m_image;
}

bool CLandmassProperties::operator==(const CLandmassProperties& other) const
{
    return DrawsLike(other) && m_name == other.m_name;
}

bool CLandmassProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    // The cast gives null for a record of another class, and the test below then ends as false
    // before reading it.
    const auto* landmass = dynamic_cast<const CLandmassProperties*>(&incoming);
    return landmass && HasOtherName(*landmass) && DrawsLike(*landmass);
}

CLandmassProperties& CLandmassProperties::MergeWith(const CLandmassProperties& other)
{
    // Opacities of 80 and 50 clear the bit while m_opacity stays 80, so the number left behind
    // speaks only for this record.
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    CItemProperties::MergeWith(other);
    m_solidFill.MergeWith(other.m_solidFill);
    m_outline.MergeWith(other.m_outline);
    m_shadow.MergeWith(other.m_shadow);
    m_texture.MergeWith(other.m_texture);
    m_image.MergeWith(other.m_image);
    return *this;
}

void CLandmassProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::LandmassBlock& block = style.Landmass;
    m_opacity = block.Opacity;
    m_name.Set(wxString());
    const COutlineProp& outline = block.LandOutline;
    m_outline.Set(outline.GetShow(), outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                  wxString(), wxString());
    const CShadowProp& shadow = block.LandShadow;
    m_shadow.Set(shadow.GetShow(), shadow.GetSize(), shadow.GetOpacity(), shadow.GetColor());
    const CTextureProp& texture = block.FillTexture;
    // The last two arguments are fixed here and do not come from the style block.
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  texture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
    const CImageProp& image = block.Picture;
    m_image.Set(image.GetShow(), image.GetAutoFit(), image.GetPath(), image.GetName(), image.GetScale(),
                image.GetOpacity(), image.GetXOffset(), image.GetYOffset());
}

void CLandmassProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Landmass);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    // The opacity is exchanged with the bounds 0 and 100; SetOpacity itself applies no such
    // limits.
    archive.ExchangeInt(PropertyKey::Opacity, m_opacity, 0, 100);
    m_outline.Serialize(archive, major, minor);
    m_shadow.Serialize(archive, major, minor);
    m_solidFill.Serialize(archive, major, minor);
    m_texture.Serialize(archive, major, minor);
    m_image.Serialize(archive, major, minor);
    archive.EndElement();
}
