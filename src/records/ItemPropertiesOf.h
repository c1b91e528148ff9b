// The properties records whose own values are a field table, as the value
// records' are (ValueRecord.h): a record class lists its fields once, in
// Fields() (archive order), each own value with its bit of the base mask,
// its key, its range and the format that introduced it, each embedded value
// record (an outline, a fill, a texture...) by its member. TItemPropertiesOf
// walks that table for the masked assignment, the merge, equality, the
// rename test, SetAllValid and Serialize, following the conventions of the
// properties base (ItemProperties.h); ItemRecordRules names where a class
// departs from them.
//
// A record class derives from TItemPropertiesOf<itself, its rules>, declares
// kItemType, a public static constexpr Fields() built from Field and
// Embedded, and its operator= as AssignFields; it makes the frame a friend
// where it has a DrawsLike of its own. Serialize is defined in
// FieldArchive.h: each record's source instantiates it.
#pragma once

#include "records/ItemProperties.h"
#include "records/ValueRecord.h"

#include <cstdint>

class CMapArchive;

// Where a properties record class departs from the common rules.
struct ItemRecordRules {
    // operator== compares the base masks.
    bool equalityComparesMask = true;
    // The rename test compares the base masks.
    bool renameComparesMask = true;
    // operator== compares LightBlocking (the rename test does not).
    bool equalityComparesLightBlocking = false;
    // The record holds the uniform-size flag (GetUniformSize).
    bool uniformSize = false;
    // The masked assignment leaves the target its own LightBlocking.
    bool keepsOwnLightBlocking = false;
    // The format from which files hold the table's fields; older files hold
    // the base part alone, and a record read from them keeps its values.
    int fullRecordSince = 0;
    // The shared part (the name, LightBlocking, the item type and the
    // format) takes part in the masked assignment, the merge and equality;
    // without it the assignment takes the source's mask alone, the name
    // neither merges nor is compared.
    bool sharedPart = true;
};

namespace item_record_detail {

// The uniform-size flag of a linear type whose size may stand for the whole
// item: true when the size is that of every branch or of the branch being
// edited. It lies outside every mask and is never stored (a record read
// keeps the flag it had); copies and every assignment take it, equality
// compares it, the rename test does not.
template <bool Held>
class UniformSizeFlag {};

template <>
class UniformSizeFlag<true> {
public:
    bool GetUniformSize() const { return m_uniformSize; }
    void SetUniformSize(bool uniform) { m_uniformSize = uniform; }

protected:
    bool m_uniformSize = false;
};

}  // namespace item_record_detail

template <class Record, ItemRecordRules Rules = ItemRecordRules{}>
class TItemPropertiesOf : public CItemProperties,
                          public item_record_detail::UniformSizeFlag<Rules.uniformSize>,
                          protected FieldRows<Record> {
public:
    // A default record assigned from this one.
    CItemProperties* Clone() const override { return CloneByAssignment(Self()); }
    // operator= from a record of the class; any other record changes
    // nothing.
    void Assign(const CItemProperties& source) override { AssignSameClass(Self(), source); }
    // A record of the class merged by the class's MergeWith.
    void MergeRecord(const CItemProperties& other) override { MergeSameClass(Self(), other); }
    // The rename test: the incoming record is of the class, its name is not
    // empty and differs from this one's (text or mask), it draws like this
    // one, and the base masks are equal where the rules say so.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override
    {
        const auto* other = dynamic_cast<const Record*>(&incoming);
        return other && HasOtherName(*other) && Self().DrawsLike(*other) &&
               (!Rules.renameComparesMask || Self().MasksEqual(*other));
    }
    // Every embedded record (an outline's texture included), then the base.
    void SetAllValid() override
    {
        Record& self = Self();
        field_table::ForEachRow<Record>([&](const auto& f) {
            if constexpr (field_table::kEmbedded<decltype(f)>)
                (self.*f.member).SetAllValid();
        });
        CItemProperties::SetAllValid();
    }
    // The record's element (kItemType): the base part (name, LightBlocking),
    // then, in a file that holds them, the rows of the table in order.
    void Serialize(CMapArchive& archive) override;
    // The record of a new item: one size for the whole item, where the
    // record has the uniform-size flag.
    void MarkSizeUniform() override
    {
        if constexpr (Rules.uniformSize)
            this->SetUniformSize(true);
    }

    // The record draws like the other, the names are equal (text and mask),
    // the uniform-size flags too where the record has one, and the base
    // masks and LightBlocking where the rules say so.
    friend bool operator==(const Record& a, const Record& b) { return a.EqualTo(b); }
    // For a selection of several items: clears the bit of every value that
    // differs (colours as their rows compare them); the name (where the
    // shared part takes part) and the embedded records merge by their own
    // MergeWith, so names never merge. No value changes.
    Record& MergeWith(const Record& other)
    {
        if constexpr (Rules.sharedPart)
            CItemProperties::MergeWith(other);
        field_table::MergeRows(Self(), other, [&](int32_t bit) { ClearValid(static_cast<uint64_t>(bit)); });
        return Self();
    }

protected:
    TItemPropertiesOf() { SetItemType(Record::kItemType); }
    TItemPropertiesOf(const TItemPropertiesOf&) = default;
    TItemPropertiesOf& operator=(const TItemPropertiesOf&) = delete;

    // Table rows.
    using FieldRows<Record>::Field;
    using FieldRows<Record>::Embedded;

    // The masked assignment: the base part, or the source's mask alone
    // where the shared part takes no part (with the target's own
    // LightBlocking where the rules say so), each own value whose bit the
    // source's mask sets, each embedded record by its masked assignment,
    // and the uniform-size flag always.
    void AssignFields(const Record& other)
    {
        if (this == &other)
            return;
        const bool lightBlocking = m_lightBlocking;
        if constexpr (Rules.sharedPart)
            CItemProperties::operator=(other);
        else
            SetValidMask(other.GetValidMask());
        if constexpr (Rules.keepsOwnLightBlocking)
            m_lightBlocking = lightBlocking;
        field_table::AssignRows(Self(), other, false,
                                [&](int32_t bit) { return IsValid(static_cast<uint64_t>(bit)); });
        if constexpr (Rules.uniformSize)
            this->m_uniformSize = other.m_uniformSize;
    }
    // Every own value with a bit equal by its row's rule and every embedded
    // record equal; the name, the masks, LightBlocking and the uniform-size
    // flag take no part. A class may hide it with a DrawsLike of its own.
    bool DrawsLike(const Record& other) const { return field_table::RowsEqual(Self(), other); }
    // The masks the rules compare: the base masks. A class whose own values
    // lie in a value record's mask may hide it to compare that mask too.
    bool MasksEqual(const Record& other) const { return GetValidMask() == other.GetValidMask(); }

private:
    bool EqualTo(const Record& other) const
    {
        if constexpr (Rules.uniformSize) {
            if (this->m_uniformSize != other.m_uniformSize)
                return false;
        }
        if constexpr (Rules.equalityComparesLightBlocking) {
            if (m_lightBlocking != other.m_lightBlocking)
                return false;
        }
        return Self().DrawsLike(other) && (!Rules.equalityComparesMask || Self().MasksEqual(other)) &&
               (!Rules.sharedPart || m_name == other.m_name);
    }

    const Record& Self() const { return static_cast<const Record&>(*this); }
    Record& Self() { return static_cast<Record&>(*this); }
};
