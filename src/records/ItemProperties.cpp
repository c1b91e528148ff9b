/*
 * Holds the shared part of the records' copying, merging and exchange, which derived classes call
 * before handling their own fields. The valid mask steers it: a cleared bit travels with a record
 * and makes a later assignment from it leave the target's value alone. Virtual methods that need a
 * concrete class do nothing here or give a neutral answer.
 */
#include "records/ItemProperties.h"

#include "records/MapArchive.h"

#include <algorithm>

CItemProperties* CItemProperties::Clone() const
{
    return nullptr;
}

void CItemProperties::Assign(const CItemProperties& /*source*/) {}

void CItemProperties::SetAllValid()
{
    m_valid = kAllValid;
    m_name.SetAllValid();
}

void CItemProperties::ExcludeSize() {}

void CItemProperties::ExcludeKeptOnPaste()
{
    // GetName gives a const reference, so the bit is cleared in a copy and stored back. The name's
    // text stays in the record; only its mark as valid goes.
    CNameProp name = GetName();
    name.ClearValid(CNameProp::kName);
    SetName(name);
}

bool CItemProperties::DiffersOnlyInName(const CItemProperties& /*incoming*/) const
{
    return false;
}

void CItemProperties::Serialize(CMapArchive& archive)
{
    // Must come first: the name's exchange and the LightBlocking test below both depend on the
    // version stored here.
    archive.GetFileVersion(&m_formatMajor, &m_formatMinor);
    m_name.Serialize(archive, m_formatMajor, m_formatMinor);
    if (archive.IsStoring())
        archive.WriteBool(PropertyKey::LightBlocking, m_lightBlocking);
    else if (m_formatMajor == 0 && m_formatMinor >= kLightBlockingSince)
        (void)archive.ReadBool(PropertyKey::LightBlocking, m_lightBlocking);  // a missing value keeps the flag
}

void CItemProperties::SetLightBlocking(bool blocking)
{
    m_lightBlocking = blocking;
    MarkValid(kLightBlocking);
}

bool CItemProperties::ColorListsMatch(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    return ColorListsMatchRgb(a, b);
}

CItemProperties& CItemProperties::operator=(const CItemProperties& other)
{
    if (this == &other)
        return *this;
    // The mask is taken before the test below, so that IsValid asks about the source's bit. When
    // bit 31 is clear there, this record keeps its own flag but still ends up with the bit
    // cleared.
    m_valid = other.m_valid;
    if (IsValid(kLightBlocking))
        m_lightBlocking = other.m_lightBlocking;
    m_name = other.m_name;
    m_itemType = other.m_itemType;
    m_formatMajor = other.m_formatMajor;
    m_formatMinor = other.m_formatMinor;
    return *this;
}

void CItemProperties::MergeWith(const CItemProperties& other)
{
    m_name.MergeWith(other.m_name);
}

bool CItemProperties::HasOtherName(const CItemProperties& incoming) const
{
    // An empty incoming name never counts as another name, whatever this record holds.
    return !incoming.m_name.IsEmpty() && !(incoming.m_name == m_name);
}

std::optional<CRecordLook> CItemProperties::LookGivenTo(ItemType receiver) const
{
    // The first entry whose type matches this record's decides; later ones are not looked at.
    for (const LookSource& source : GetLookSources(receiver)) {
        if (source.from != m_itemType)
            continue;
        CRecordLook look = Look();
        // Empties a part whose bit the entry lacks. An entry with only kLookFill, for instance,
        // passes on the fill and resets the rest.
        const auto keep = [&](auto& part, unsigned bit) {
            if (!(source.parts & bit))
                part = {};
        };
        keep(look.fill, kLookFill);
        keep(look.texture, kLookTexture);
        keep(look.outline, kLookOutline);
        keep(look.innerStroke, kLookInnerStroke);
        keep(look.outerStroke, kLookOuterStroke);
        keep(look.softEdge, kLookSoftEdge);
        keep(look.edgeLine, kLookEdgeLine);
        keep(look.pen, kLookPen);
        keep(look.image, kLookImage);
        // Colour, roof and wall edge share one bit, so they are passed on or dropped together.
        keep(look.color, kLookBattlements);
        keep(look.roof, kLookBattlements);
        keep(look.wallEdge, kLookBattlements);
        keep(look.walls, kLookWalls);
        return look;
    }
    return std::nullopt;
}
