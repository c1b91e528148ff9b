// The members every record class of the properties base writes alike, once
// it has its masked operator= and a DrawsLike (every value but the name, the
// base mask and what is not stored): Clone, Assign and the rename test.
// A record class derives from TItemPropertiesOf<itself> and makes the frame
// a friend where its DrawsLike is private.
#pragma once

#include "records/ItemProperties.h"

template <class Record, bool RenameComparesMask = true>
class TItemPropertiesOf : public CItemProperties {
public:
    // A default record assigned from this one.
    CItemProperties* Clone() const override { return CloneByAssignment(Self()); }
    // operator= from a record of the class; any other record changes
    // nothing.
    void Assign(const CItemProperties& source) override { AssignSameClass(Self(), source); }
    // The rename test: the incoming record is of the class, its name is not
    // empty and differs from this one's (text or mask), and every other
    // value is equal, and the base mask too where RenameComparesMask.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override
    {
        const auto* other = dynamic_cast<const Record*>(&incoming);
        return other && HasOtherName(*other) && Self().DrawsLike(*other) &&
               (!RenameComparesMask || GetValidMask() == other->GetValidMask());
    }

protected:
    TItemPropertiesOf() = default;
    TItemPropertiesOf(const TItemPropertiesOf&) = default;
    TItemPropertiesOf& operator=(const TItemPropertiesOf& other)
    {
        CItemProperties::operator=(other);
        return *this;
    }

private:
    const Record& Self() const { return static_cast<const Record&>(*this); }
    Record& Self() { return static_cast<Record&>(*this); }
};
