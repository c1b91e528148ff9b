// The record of a walled dungeon area (a closed area, a corridor): the
// name and LightBlocking, the MergeWalls flag (bit 0x2 of the record mask),
// the inner and outer strokes along the wall, the wall band and the floor
// fill and texture. A region takes the fill, the
// texture and the walls' outline when such a record is applied to it.
// Each sub-record keeps its own mask; bit 0x1 of the record mask means
// nothing here.
#pragma once

#include "items/base/ChildItem.h"
#include "records/PropertyValues.h"
#include "records/StyleRecord.h"

template <class Self, ItemType Type>
class TFloorProperties : public TChildProperties<Self, Type> {
    using Base = TChildProperties<Self, Type>;

public:
    static constexpr uint64_t kMergeWalls = 0x2;

    // The area's values of the factory style record, all valid.
    TFloorProperties() { LoadDefaults(*CStyleRecord::Factory()); }
    TFloorProperties(const TFloorProperties& other) = default;
    // Masked: the record mask, MergeWalls and LightBlocking under their
    // bits, the name, then each sub-record by its own masked assignment.
    TFloorProperties& operator=(const TFloorProperties& other)
    {
        if (this == &other)
            return *this;
        Base::operator=(other);
        if (other.IsValid(kMergeWalls))
            m_mergeWalls = other.m_mergeWalls;
        m_floorFill = other.m_floorFill;
        m_floorTexture = other.m_floorTexture;
        m_innerStroke = other.m_innerStroke;
        m_outerStroke = other.m_outerStroke;
        m_walls = other.m_walls;
        return *this;
    }
    void Assign(const CItemProperties& source) override { AssignSameClass(static_cast<Self&>(*this), source); }
    // The floor's fill and texture, both strokes, the walls' outline and
    // the walls whole.
    CRecordLook Look() const override
    {
        return {.fill = m_floorFill,
                .texture = m_floorTexture,
                .outline = m_walls.GetOutline(),
                .innerStroke = m_innerStroke,
                .outerStroke = m_outerStroke,
                .walls = m_walls};
    }
    CItemProperties* Clone() const override { return CloneByAssignment(static_cast<const Self&>(*this)); }
    void SetAllValid() override
    {
        m_floorFill.SetAllValid();
        m_floorTexture.SetAllValid();
        m_innerStroke.SetAllValid();
        m_outerStroke.SetAllValid();
        m_walls.SetAllValid();
        CItemProperties::SetAllValid();
    }
    // A rename alone: the incoming record brings a name that is not empty
    // and differs from this one (text or mask), while every value, every
    // sub-record and the record mask are equal.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override
    {
        const auto* other = dynamic_cast<const Self*>(&incoming);
        return other && this->HasOtherName(*other) && DrawsLike(*other) &&
               this->GetValidMask() == other->GetValidMask();
    }

    // Names (text and mask), LightBlocking and every value and sub-record
    // equal; the record mask is not compared.
    bool operator==(const TFloorProperties& other) const
    {
        return this->m_name == other.m_name && DrawsLike(other);
    }
    bool operator!=(const TFloorProperties& other) const { return !(*this == other); }
    // For a selection of several areas: clears the bit of every value that
    // differs, and always the name's. No value changes.
    Self& MergeWith(const Self& other)
    {
        this->KeepValidIf(kMergeWalls, m_mergeWalls == other.m_mergeWalls);
        this->KeepValidIf(CItemProperties::kLightBlocking, this->m_lightBlocking == other.m_lightBlocking);
        CItemProperties::MergeWith(other);
        m_floorFill.MergeWith(other.m_floorFill);
        m_floorTexture.MergeWith(other.m_floorTexture);
        m_innerStroke.MergeWith(other.m_innerStroke);
        m_outerStroke.MergeWith(other.m_outerStroke);
        m_walls.MergeWith(other.m_walls);
        return static_cast<Self&>(*this);
    }
    // A record of the class merged by the class's MergeWith.
    void MergeRecord(const CItemProperties& other) override { MergeSameClass(static_cast<Self&>(*this), other); }
    // The area's entries of the style record (the name, MergeWalls, the
    // wall at the area's wall size, the texture, fill and strokes taken
    // whole); no mask changes.
    void LoadDefaults(const CStyleRecord& style)
    {
        const CStyleRecord::DungeonAreaBlock& block = Type == ItemType::Corridor ? style.Corridor : style.ClosedArea;
        this->m_name.Set(block.Name);
        m_mergeWalls = block.MergeWalls;
        m_walls.LoadDefaultsWithSize(block.Walls.Size, style);
        m_floorTexture = block.FillTexture;
        m_floorFill = block.SolidFill;
        m_innerStroke = block.FirstShadow;
        m_outerStroke = block.SecondShadow;
    }

    bool GetMergeWalls() const { return m_mergeWalls; }
    void SetMergeWalls(bool merge) { this->StoreValid(m_mergeWalls, merge, kMergeWalls); }
    CShadowProp GetInnerStroke() const { return m_innerStroke; }
    void SetInnerStroke(const CShadowProp& stroke) { m_innerStroke = stroke; }
    CShadowProp GetOuterStroke() const { return m_outerStroke; }
    void SetOuterStroke(const CShadowProp& stroke) { m_outerStroke = stroke; }
    CSolidFillProp GetFloorFill() const { return m_floorFill; }
    void SetFloorFill(const CSolidFillProp& fill) { m_floorFill = fill; }
    CTextureProp GetFloorTexture() const { return m_floorTexture; }
    void SetFloorTexture(const CTextureProp& texture) { m_floorTexture = texture; }
    const CWallBandProp& GetWalls() const { return m_walls; }
    void SetWalls(const CWallBandProp& walls) { m_walls = walls; }

protected:
    // The values, sub-records and LightBlocking equal (not the name, not
    // the record mask).
    bool DrawsLike(const TFloorProperties& other) const
    {
        return m_floorTexture == other.m_floorTexture && m_mergeWalls == other.m_mergeWalls &&
               m_floorFill == other.m_floorFill && m_innerStroke == other.m_innerStroke &&
               m_outerStroke == other.m_outerStroke && m_walls == other.m_walls &&
               this->m_lightBlocking == other.m_lightBlocking;
    }
    // The values after the base exchange in the stored order: MergeWalls
    // (in the XML form read only when the element is named so), the floor
    // fill and texture, the inner and outer strokes and the wall record,
    // each sub-record under the record's format version.
    void ExchangeValues(CMapArchive& archive)
    {
        const int major = this->GetFormatMajor();
        const int minor = this->GetFormatMinor();
        archive.ExchangeBool(PropertyKey::MergeWalls, m_mergeWalls);
        m_floorFill.Serialize(archive, major, minor);
        m_floorTexture.Serialize(archive, major, minor);
        m_innerStroke.Serialize(archive, major, minor);
        m_outerStroke.Serialize(archive, major, minor);
        m_walls.Serialize(archive, major, minor);
    }

private:
    bool m_mergeWalls = false;
    CShadowProp m_innerStroke;
    CShadowProp m_outerStroke;
    CWallBandProp m_walls;
    CSolidFillProp m_floorFill;
    CTextureProp m_floorTexture;
};
