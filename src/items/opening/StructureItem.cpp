/*
 * Gives a new structure its tool settings and applies records to it, taking only paint from other
 * item types.
 */
#include "items/opening/StructureItem.h"

bool CStructureItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    if (properties->GetItemType() == ItemType::Structure)
        return ApplyOwnRecord(properties);
    // A shape's paint, or a walled area's floor.
    const std::optional<CRecordLook> look = properties->LookGivenTo(ItemType::Structure);
    if (!look)
        return false;
    // Painting a copy keeps m_properties as the old record until TakeRecord runs.
    CStructureProperties taken(m_properties);
    TakePaint(taken, *look);
    TakeRecord(taken);
    return true;
}

CStructureItem::CStructureItem()
{
    CStructureToolSettings tool;
    // Replaces the constructor's kPenDragShape, so it must precede ApplyToolSettings.
    tool.PenType = CToolSettings::kPenLine;
    ApplyToolSettings(tool);
}
CStructureItem::CStructureItem(const CStructureItem& other) = default;
CStructureItem& CStructureItem::operator=(const CStructureItem& other) = default;
CStructureItem::~CStructureItem() = default;
