// The properties record of walls: the name, LightBlocking and the wall's band
// (CWallBandProp: its width, whether it is shown, its fill, outline, texture
// and stroke, and the columns that can stand at the wall's points), which
// the record holds as the walled areas and pools hold theirs. The wall item
// owns one; themes and presets one for the wall type.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h): the band is an embedded
// value record under its own mask; the name keeps its own. UniformSize is
// transient: never archived, never masked.
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/PropertyValues.h"

#include <cstdint>
#include <tuple>

class CStyleRecord;

// A wall's rename test leaves out the base mask and LightBlocking, its
// equality compares both.
inline constexpr ItemRecordRules kWallRecordRules{
    .renameComparesMask = false, .equalityComparesLightBlocking = true, .uniformSize = true};

class CWallProperties : public TItemPropertiesOf<CWallProperties, kWallRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::Wall;

    // Item type Wall with the factory defaults of the style record, all
    // valid.
    CWallProperties();
    // Every field and every mask, UniformSize included.
    CWallProperties(const CWallProperties& other) = default;
    // Masked: the source's mask, the name, the band by its masked
    // assignment; UniformSize always.
    CWallProperties& operator=(const CWallProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // Clears the band's Size bit.
    void ExcludeSize() override { m_band.ExcludeSize(); }
    // The band as the walls of the area it is given to, without its stroke
    // (the area takes that as the stroke inside its edge), and that stroke.
    CRecordLook Look() const override;
    // For a selection of several walls: clears the bits of every value that
    // differs (LightBlocking's too); names never merge; UniformSize stays.
    // No value changes.
    CWallProperties& MergeWith(const CWallProperties& other)
    {
        KeepValidIf(kLightBlocking, m_lightBlocking == other.m_lightBlocking);
        return TItemPropertiesOf::MergeWith(other);
    }
    // The wall values of the style record; the masks stay, the name becomes
    // empty and UniformSize false.
    void LoadDefaults(const CStyleRecord& style);
    // The same values with the given Size; the name and UniformSize stay.
    void LoadDefaultsWithSize(int32_t size, const CStyleRecord& style);

    // "WallProp": the base (name, LightBlocking), then the band's values
    // (CWallBandProp::ExchangeValues). Equality takes the name, the band
    // (values and masks), UniformSize, LightBlocking and the base masks; a
    // rename is a new, non-empty name over an equal band.
    void Serialize(CMapArchive& archive) override;
    static constexpr auto Fields()
    {
        using R = CWallProperties;
        return std::tuple{Embedded(&R::m_band)};
    }

    // The band whole, as the walls of another item take it: with the
    // wall's name and LightBlocking, which the band carries where it is
    // stored as such walls.
    CWallBandProp AsWalls() const;
    // The walls of another item taken as the wall's: the band's values by
    // its masks, and its name and LightBlocking as the wall's own (the band
    // keeps its copies of them, which the record neither stores nor
    // compares).
    void TakeWalls(const CWallBandProp& walls);

    const CWallBandProp& GetBand() const { return m_band; }
    // The band to change in place (its setters set their bits).
    CWallBandProp& Band() { return m_band; }
    // The band's Size (the width a wall's branches take), and whether a
    // record carries it (its bit in the band's mask).
    std::optional<CRecordSizes> Sizes() const override { return CRecordSizes{.size = m_band.GetSize()}; }
    int32_t GetSize() const { return m_band.GetSize(); }
    void SetSize(int32_t size) { m_band.SetSize(size); }
    bool CarriesBandValue(uint64_t bit) const { return m_band.IsValid(static_cast<int32_t>(bit)); }

private:
    friend class TItemPropertiesOf<CWallProperties, kWallRecordRules>;
    // The band's values alike, its mask left out as the base mask is (the
    // rename test); equality compares both masks (MasksEqual). The band's
    // own name and LightBlocking take no part: the record's are the wall's.
    bool DrawsLike(const CWallProperties& other) const { return m_band.DrawsLike(other.m_band); }
    bool MasksEqual(const CWallProperties& other) const
    {
        return GetValidMask() == other.GetValidMask() && m_band.GetValuesMask() == other.m_band.GetValuesMask();
    }

    CWallBandProp m_band;
};
