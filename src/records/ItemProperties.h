// The base of every properties record: the style values of one kind of map
// item, which the properties panel edits, a drawing tool stamps on new items,
// presets store and each item holds.
//
// The base carries what every kind shares: the item's name, the item type the
// record belongs to, the LightBlocking flag and a valid mask of 32 flags
// (bit 31 LightBlocking; bits 0 to 30 belong to the derived class's own
// fields, numbered by each class from bit 0). The name has its own mask and
// is never covered by these bits.
//
// Conventions of every derived record:
// - masked assignment (operator=, reached through Assign and Clone): the
//   target takes the source's whole mask, then copies every own field whose
//   bit is set, the name by the name's masked assignment and every embedded
//   value record by its own masked assignment; a field without a bit is
//   copied every time; the base part is CItemProperties::operator=;
// - MergeWith (a record of the same class): an own bit stays set only when
//   both records hold equal values; the name and the embedded value records
//   merge by their own MergeWith (so names never merge); bit 31 is not
//   touched; the base part is CItemProperties::MergeWith;
// - setters set their bit; the all-fields Set changes no bit; SetAllValid
//   restores every bit;
// - Serialize opens the record's element (BeginPropertiesElement with its
//   item type), runs CItemProperties::Serialize, exchanges its own fields and
//   then its embedded value records (with GetFormatMajor/Minor) and closes
//   the element.
//
// Records are created with new (Clone) and deleted through base pointers.
#pragma once

#include "records/ItemTypes.h"
#include "records/PropertyValues.h"

#include <cstdint>
#include <optional>
#include <vector>

class CItemProperties;
class CMapArchive;

// The pen of a line drawn as one stroke: its width, colour, opacity and
// dash style, and its caps where it has them.
struct CLinePen {
    int32_t size = 0;
    uint32_t color = 0;
    int32_t opacity = 100;
    int32_t style = 0;
    std::optional<int32_t> capSize{};
    std::optional<int32_t> startCap{};
    std::optional<int32_t> endCap{};
};

// The look a record shows an item of another type: the value records it
// draws with, each in the role it plays there. Empty parts are none the
// record has.
struct CRecordLook {
    std::optional<CSolidFillProp> fill{};
    std::optional<CTextureProp> texture{};
    std::optional<COutlineProp> outline{};
    // The stroke inside the edge (a landmass's shadow, a wall's stroke) and
    // the one outside it.
    std::optional<CShadowProp> innerStroke{};
    std::optional<CShadowProp> outerStroke{};
    std::optional<CSoftEdgeProp> softEdge{};
    // The line along the water's edge: a stream's outline, or a pool's edge
    // band seen as one (its fill's colour and opacity, its size, its
    // texture).
    std::optional<COutlineProp> edgeLine{};
    // The wall band a walled area or a pool holds, or a wall's own (without
    // its stroke, which the area takes inside its edge), to be taken whole
    // as another item's walls.
    std::optional<CWallBandProp> walls{};
    // The pen of a line-like item.
    std::optional<CLinePen> pen{};
    // A background picture.
    std::optional<CImageProp> image{};
    // A city wall's colour, roof and outer battlement edge, which its towers
    // share.
    std::optional<uint32_t> color{};
    std::optional<CRoofProp> roof{};
    std::optional<CWallEdgeProp> wallEdge{};
};

// The widths a record gives its item: its Size (a stream's start size)
// and, for a line that widens or narrows along its length, the size at its
// end.
struct CRecordSizes {
    int32_t size = 0;
    std::optional<int32_t> endSize{};
};

// The fill, texture and outline of a look taken into a record that names
// them SetSolidFill, SetTexture and SetOutline, each where the look has it.
template <class Record>
void TakePaint(Record& into, const CRecordLook& look)
{
    if (look.fill)
        into.SetSolidFill(*look.fill);
    if (look.texture)
        into.SetTexture(*look.texture);
    if (look.outline)
        into.SetOutline(*look.outline);
}

class CItemProperties {
public:
    static constexpr uint64_t kLightBlocking = uint64_t(1) << 31;
    static constexpr uint64_t kAllValid = 0xFFFFFFFFu;
    // LightBlocking is stored from format 0.22 on.
    static constexpr int kLightBlockingSince = 22;

    CItemProperties() = default;
    virtual ~CItemProperties() = default;

    // A new record of the same class (the caller owns it) with this record's
    // mask, its valid values and the class defaults in the invalid fields.
    // The base has no class to copy into and gives null.
    virtual CItemProperties* Clone() const;
    // Masked assignment from a record of the same class; the base does
    // nothing.
    virtual void Assign(const CItemProperties& source);
    // All 32 bits and the name's bits.
    virtual void SetAllValid();
    // Clears the bits of the size fields, so that a masked assignment from
    // the record leaves the target's sizes alone; the base has none.
    virtual void ExcludeSize();
    // Clears the bits of what a copy pasted onto other items leaves them as
    // they are: their names (here), a feature's symbol, a link's files.
    virtual void ExcludeKeptOnPaste();
    // The arrow keys' step of a tool's sizes: h steps the size (or start
    // size) and, where there is one, v the end size, each kept within min
    // and max; the base has no size to step.
    virtual void StepSizes(int /*h*/, int /*v*/, int /*min*/, int /*max*/) {}
    // The mouse wheel's steps of a tool's record: its size by a share of
    // the current value, up or down, and its direction by degrees; each
    // answers whether the record changed. The base has neither to step.
    virtual bool StepSizeByWheel(bool /*up*/) { return false; }
    virtual bool TurnByWheel(double /*degrees*/) { return false; }
    // The record of a new item of a type with a size per branch: one size
    // for the whole item. The base has no such size.
    virtual void MarkSizeUniform() {}
    // Whether the incoming record differs from this one only in its name
    // (a rename); the base answers false.
    virtual bool DiffersOnlyInName(const CItemProperties& incoming) const;
    // For a selection of several items: merges a record of the same class
    // into this one by the class's own MergeWith (a value on which they
    // differ is no longer valid here; no value changes). A record of another
    // class changes nothing, and so does the base, which has no class to
    // merge as.
    virtual void MergeRecord(const CItemProperties& /*other*/) {}
    // The record's widths; the base has none.
    virtual std::optional<CRecordSizes> Sizes() const { return std::nullopt; }
    // The opacity (0 to 100) an item of the record is drawn with as a
    // whole, through a layer of its own; 100 where the record has none.
    virtual int GetLayerOpacity() const { return 100; }
    // The look the record shows items of other types; the base shows none.
    virtual CRecordLook Look() const { return {}; }
    // The parts of this record's look that an item of the receiver's type
    // takes (GetLookSources); nothing when it takes no look from this
    // record's type.
    std::optional<CRecordLook> LookGivenTo(ItemType receiver) const;
    // The base part of every record's exchange: stores the archive's format
    // version in the record, exchanges the name ("NameProp") and the
    // LightBlocking flag (key 127; read only from format 0.22 on, within
    // major version 0: older files keep the flag the record had).
    virtual void Serialize(CMapArchive& archive);

    ItemType GetItemType() const { return m_itemType; }
    void SetItemType(ItemType type) { m_itemType = type; }
    bool GetLightBlocking() const { return m_lightBlocking; }
    void SetLightBlocking(bool blocking);

    uint64_t GetValidMask() const { return m_valid; }
    // True when any of the given bits is set.
    bool IsValid(uint64_t bits) const { return (m_valid & bits) != 0; }
    const CNameProp& GetName() const { return m_name; }
    // Masked assignment into the record's name.
    void SetName(const CNameProp& name) { m_name = name; }

    // Format version of the archive the record was last exchanged with.
    int GetFormatMajor() const { return m_formatMajor; }
    int GetFormatMinor() const { return m_formatMinor; }

    // Two lists of ARGB colours of the same length that agree in red, green
    // and blue pair by pair (two empty lists match).
    static bool ColorListsMatch(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

protected:
    CItemProperties(const CItemProperties&) = default;
    // The base part of the masked assignment: the whole mask, LightBlocking
    // under bit 31, the name by its masked assignment, the item type and the
    // format version always.
    CItemProperties& operator=(const CItemProperties& other);
    // The base part of a merge: the name (which clears the name's bit).
    void MergeWith(const CItemProperties& other);
    // The first steps of every DiffersOnlyInName override, asked of the
    // local copy of the incoming record: true when that copy's name is not
    // empty and differs from this record's name (text or mask).
    bool HasOtherName(const CItemProperties& incoming) const;

    void MarkValid(uint64_t bits) { m_valid |= bits; }
    void ClearValid(uint64_t bits) { m_valid &= ~bits; }
    // A setter of one own field: the value, then its bit.
    template <class T>
    void StoreValid(T& field, T value, uint64_t bit)
    {
        field = value;
        MarkValid(bit);
    }
    void SetValidMask(uint64_t mask) { m_valid = mask & kAllValid; }
    // A merge of one own field: the bits stay only when the values agree.
    void KeepValidIf(uint64_t bits, bool equal)
    {
        if (!equal)
            ClearValid(bits);
    }

    uint64_t m_valid = kAllValid;
    CNameProp m_name;
    ItemType m_itemType = ItemType::None;
    bool m_lightBlocking = false;
    int m_formatMajor = 0;
    int m_formatMinor = 0;
};

// Clone and Assign of a record class whose operator= is its masked
// assignment: a default-constructed record that takes the source through
// operator=, and operator= from a source of the same class (any other
// source leaves the target as it is).
template <typename Record>
CItemProperties* CloneByAssignment(const Record& source)
{
    auto* copy = new Record();
    *copy = source;
    return copy;
}

template <typename Record>
void AssignSameClass(Record& target, const CItemProperties& source)
{
    if (const auto* record = dynamic_cast<const Record*>(&source))
        target = *record;
}

// MergeRecord of a record class with a MergeWith of its own: a source of the
// same class merged by it (any other source leaves the target as it is).
template <typename Record>
void MergeSameClass(Record& target, const CItemProperties& source)
{
    if (const auto* record = dynamic_cast<const Record*>(&source))
        target.MergeWith(*record);
}
