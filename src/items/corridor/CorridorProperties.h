// The properties record of corridors: the walled area's record
// (items/closedarea/FloorProperties.h) with the width of a new branch (Size,
// bit 0x1 of the record mask) and the uniform-size flag, which tells whether
// Size is the width of every branch (or of the branch being edited); the
// flag is set by the corridor when it hands out its record, lies outside
// every mask and is never stored.
#pragma once

#include "items/closedarea/FloorProperties.h"

#include <algorithm>

class CCorridorProperties : public TUniformSizeRecord<TFloorProperties<CCorridorProperties, ItemType::Corridor>> {
    using Base = TUniformSizeRecord<TFloorProperties<CCorridorProperties, ItemType::Corridor>>;

public:
    static constexpr uint64_t kSize = 0x1;

    // The corridor values of the factory style record, all valid, the flag
    // clear.
    CCorridorProperties() { m_size = CStyleRecord::Factory()->Corridor.Size; }
    CCorridorProperties(const CCorridorProperties& other) = default;
    // Masked: the walled area's assignment, Size under its bit, the flag
    // always.
    CCorridorProperties& operator=(const CCorridorProperties& other)
    {
        if (this == &other)
            return *this;
        Base::operator=(other);
        if (other.IsValid(kSize))
            m_size = other.m_size;
        return *this;
    }
    // Clears the bit of Size, so that an apply of the record keeps the
    // target's widths.
    void ExcludeSize() override { ClearValid(kSize); }
    void StepSizes(int h, int, int min, int max) override { SetSize(std::clamp(GetSize() + h, min, max)); }
    std::optional<CRecordSizes> Sizes() const override { return CRecordSizes{.size = m_size}; }
    // A rename alone: a new name that is not empty, every value (Size
    // among them), every sub-record and the record mask equal; the flag
    // plays no part.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override
    {
        const auto* other = dynamic_cast<const CCorridorProperties*>(&incoming);
        return other && Base::DiffersOnlyInName(incoming) && m_size == other->m_size;
    }
    // Names, values, sub-records, Size and the flag equal; the record mask
    // is not compared.
    bool operator==(const CCorridorProperties& other) const
    {
        return Base::operator==(other) && m_size == other.m_size && GetUniformSize() == other.GetUniformSize();
    }
    bool operator!=(const CCorridorProperties& other) const { return !(*this == other); }
    // For a selection of several corridors: the walled area's merge, and
    // Size's bit kept only where the widths agree. No value changes.
    CCorridorProperties& MergeWith(const CCorridorProperties& other)
    {
        KeepValidIf(kSize, m_size == other.m_size);
        Base::MergeWith(other);
        return *this;
    }
    // The corridor entries of the style record, Size among them; the flag
    // clear, no mask changes.
    void LoadDefaults(const CStyleRecord& style)
    {
        Base::LoadDefaults(style);
        m_size = style.Corridor.Size;
        SetUniformSize(false);
    }
    // "CorridorProp": the base (name, LightBlocking from format 0.22), Size
    // (read from the next value whatever its name), then MergeWalls, the
    // floor's "SolidFillProp" and "TextureProp", the inner and outer
    // "ShadowProp" and the "WallProp". Files before format 0.27 hold the
    // base alone (the record keeps the values it had).
    void Serialize(CMapArchive& archive) override
    {
        archive.BeginPropertiesElement(ItemType::Corridor);
        CItemProperties::Serialize(archive);
        if (archive.IsStoring() || IsFormatAtLeast(GetFormatMajor(), GetFormatMinor(), kFullRecordSince)) {
            archive.ExchangeInt(PropertyKey::Size, m_size);
            ExchangeValues(archive);
        }
        archive.EndElement();
    }

    // The format from which files hold the record's values (and the
    // corridor its widths and its child lists in the stored order).
    static constexpr int kFullRecordSince = 27;

    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }

private:
    int32_t m_size = 80;
};
