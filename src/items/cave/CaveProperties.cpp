/*
 * Keeps the cave record's values in step with their validity bits across copying, merging,
 * comparing and storing. A new record starts from the factory style, and the archive or the
 * setters then replace its values. MergeWith compares several caves and clears the bits of values
 * that differ, and the masked assignment later passes over those, so one edit can go to a mixed
 * selection. MergeWalls is guarded by the record's own mask, while each sub-record guards itself.
 */
#include "items/cave/CaveProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CCaveProperties::CCaveProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

CCaveProperties& CCaveProperties::operator=(const CCaveProperties& other)
{
    if (this == &other)
        return *this;
    TChildProperties::operator=(other);
    // The source's bit decides, not this record's: a record merged from caves with differing flags
    // leaves the flag here as it was.
    if (other.IsValid(kMergeWalls))
        m_mergeWalls = other.m_mergeWalls;
    m_solidFill = other.m_solidFill;
    m_texture = other.m_texture;
    m_innerStroke = other.m_innerStroke;
    m_outerStroke = other.m_outerStroke;
    m_outline = other.m_outline;
    return *this;
}

void CCaveProperties::SetAllValid()
{
    m_solidFill.SetAllValid();
    m_texture.SetAllValid();
    m_innerStroke.SetAllValid();
    m_outerStroke.SetAllValid();
    m_outline.SetAllValid();
    CItemProperties::SetAllValid();
}

bool CCaveProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    // A record of another type gives null here and the answer false, so it is never taken for a
    // mere rename.
    const auto* other = dynamic_cast<const CCaveProperties*>(&incoming);
    return other && HasOtherName(*other) && DrawsLike(*other) && GetValidMask() == other->GetValidMask();
}

bool CCaveProperties::DrawsLike(const CCaveProperties& other) const
{
    return m_mergeWalls == other.m_mergeWalls && m_solidFill == other.m_solidFill &&
           m_texture == other.m_texture && m_innerStroke == other.m_innerStroke &&
           m_outerStroke == other.m_outerStroke && m_outline == other.m_outline &&
           m_lightBlocking == other.m_lightBlocking;
}

CCaveProperties& CCaveProperties::MergeWith(const CCaveProperties& other)
{
    KeepValidIf(kMergeWalls, m_mergeWalls == other.m_mergeWalls);
    KeepValidIf(kLightBlocking, m_lightBlocking == other.m_lightBlocking);
    CItemProperties::MergeWith(other);
    m_solidFill.MergeWith(other.m_solidFill);
    m_texture.MergeWith(other.m_texture);
    m_innerStroke.MergeWith(other.m_innerStroke);
    m_outerStroke.MergeWith(other.m_outerStroke);
    m_outline.MergeWith(other.m_outline);
    return *this;
}

void CCaveProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::CaveBlock& block = style.Cave;
    m_name.Set(block.Name);
    // Written directly instead of through SetMergeWalls, because loading defaults leaves the mask
    // alone.
    m_mergeWalls = block.MergeWalls;
    const COutlineProp& outline = block.CaveOutline;
    m_outline.Set(outline.GetShow(), outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                  wxString(), wxString());
    m_texture = block.FillTexture;
    m_solidFill = block.SolidFill;
    m_innerStroke = block.FirstShadow;
    m_outerStroke = block.SecondShadow;
}

void CCaveProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Cave);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    // Storing takes the full layout whatever the version. A 0.26 file skips the block, and reading
    // on would take the elements that follow for cave values.
    if (archive.IsStoring() || IsFormatAtLeast(major, minor, kFullRecordSince)) {
        archive.ExchangeBool(PropertyKey::MergeWalls, m_mergeWalls);
        m_solidFill.Serialize(archive, major, minor);
        m_texture.Serialize(archive, major, minor);
        m_innerStroke.Serialize(archive, major, minor);
        m_outerStroke.Serialize(archive, major, minor);
        m_outline.Serialize(archive, major, minor);
    }
    archive.EndElement();
}
