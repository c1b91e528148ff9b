/*
 * Carries a building's values between records, the factory style and the archive. The visual
 * values are layered records, assigned and stored through their own methods, while Size and the
 * light flag need separate handling. Merging two records marks a value they disagree on as not
 * valid, and a later masked assignment skips such a Size, so one edit can be applied to a mixed
 * selection.
 */
#include "items/building/BuildingProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CBuildingProperties::CBuildingProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

CBuildingProperties& CBuildingProperties::operator=(const CBuildingProperties& other)
{
    if (this != &other) {
        AssignLayers(other);
        if (other.IsValid(kSize))
            m_size = other.m_size;
    }
    return *this;
}

void CBuildingProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::BuildingBlock& block = style.Building;
    m_name.Set(wxString());
    m_size = block.Size;
    m_solidFill = block.SolidFill;
    m_outline = block.BuildingOutline;
    m_outerTexture = block.FirstTexture;
    m_innerTexture = block.SecondTexture;
    m_roof = block.BuildingRoof;
    SetAllValid();
}

bool CBuildingProperties::operator==(const CBuildingProperties& other) const
{
    // The mask counts too: a merged record with a cleared bit differs from a full one holding the
    // same numbers.
    return DrawsLike(other) && m_size == other.m_size && m_lightBlocking == other.m_lightBlocking &&
           m_name == other.m_name && m_valid == other.m_valid;
}

bool CBuildingProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* other = dynamic_cast<const CBuildingProperties*>(&incoming);
    // A record of another type casts to null and is no rename.
    return other && HasOtherName(*other) && DrawsLike(*other) && m_size == other->m_size &&
           m_lightBlocking == other->m_lightBlocking;
}

CBuildingProperties& CBuildingProperties::MergeWith(const CBuildingProperties& other)
{
    TLayeredProperties::MergeWith(other);
    KeepValidIf(kSize, m_size == other.m_size);
    // A selection of buildings that let light through and that block it
    // shows the Light toggle as mixed, so that the next edit leaves each
    // building its own.
    KeepValidIf(kLightBlocking, m_lightBlocking == other.m_lightBlocking);
    return *this;
}

void CBuildingProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Building);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, kFullRecordSince)) {
        // The early way out must close the element as well.
        archive.EndElement();
        return;
    }
    // The order of these calls is the stored layout for reading and writing alike.
    archive.ExchangeInt(PropertyKey::Size, m_size);
    m_innerTexture.Serialize(archive, major, minor);
    m_solidFill.Serialize(archive, major, minor);
    m_outline.Serialize(archive, major, minor);
    m_outerTexture.Serialize(archive, major, minor);
    m_roof.Serialize(archive, major, minor);
    archive.EndElement();
}
