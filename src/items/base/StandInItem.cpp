/*
 * Copies, assigns, compares and archives records by handing the data to the base class, with the
 * item type deciding which records match.
 */
#include "items/base/StandInItem.h"

#include "records/MapArchive.h"

CItemProperties* CStandInProperties::Clone() const
{
    return new CStandInProperties(*this);
}

void CStandInProperties::Assign(const CItemProperties& source)
{
    // One class serves several item types, so the cast alone would let another type's record
    // through.
    if (const auto* record = dynamic_cast<const CStandInProperties*>(&source);
        record && record->GetItemType() == GetItemType())
        *this = *record;
}

bool CStandInProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    return incoming.GetItemType() == GetItemType() && HasOtherName(incoming);
}

void CStandInProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(GetItemType());
    CItemProperties::Serialize(archive);
    archive.EndElement();
}
