// The record and the item of an item type that has no classes of its own
// yet: a properties record and an item of a given type that carry only what
// every record and every item shares. The item answers no path (null) and
// draws nothing. The record is
// also the base of the child types' records (items/base/ChildItem.h). In
// the archive each writes its own element (named after its type) holding
// the shared part: the record its name and LightBlocking flag, the item its
// base record and then its record.
#pragma once

#include "records/ItemTypes.h"
#include "items/base/Item.h"
#include "records/ItemProperties.h"

class CStandInProperties : public CItemProperties {
public:
    explicit CStandInProperties(ItemType type) { SetItemType(type); }
    CStandInProperties(const CStandInProperties& other) : CItemProperties(other) {}
    // The base's masked assignment.
    CStandInProperties& operator=(const CStandInProperties& other)
    {
        CItemProperties::operator=(other);
        return *this;
    }

    CItemProperties* Clone() const override;
    // From a record of the same type; any other changes nothing.
    void Assign(const CItemProperties& source) override;
    // With no fields of its own, a rename is any record of its type that
    // brings another name.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;
    void Serialize(CMapArchive& archive) override;
};

class CStandInItem : public CItem {
public:
    explicit CStandInItem(ItemType type);
    CStandInItem(const CStandInItem& other);
    CStandInItem& operator=(const CStandInItem& other);

    CItem* Clone() const override;
    CItemProperties* GetProperties() override { return &m_properties; }
    // Takes a record of its own type (masked, then all valid).
    bool ApplyProperties(const CItemProperties* properties) override;
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;

private:
    CStandInProperties m_properties;
};
