// The properties record that carries only what every record shares: the
// base of the child types' records (items/base/ChildItem.h). In the archive
// it writes its own element (named after its type) holding the shared
// part, its name and LightBlocking flag.
#pragma once

#include "records/ItemTypes.h"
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
