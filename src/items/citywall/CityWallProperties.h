// The properties record of the city wall: how a city wall is drawn. Its
// width (Size), its fill colour and texture, its roof (a rim and a ridge
// line of their own colour and size) and the two battlement edges along
// its inner and its outer side. Every city wall owns one, each of its
// towers keeps a copy of its host's, the panel edits copies, themes and
// presets keep one for the type, and a selection of several walls is shown
// as the merge of their records.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h): Size has bit 0x1 and Color bit 0x2 of the base mask, the name and the
// four sub-records keep their own masks; Color is compared and merged on
// red, green and blue only. UniformSize is not masked and not stored: the
// wall sets it when it hands out its record, to tell whether Size is the
// width of every branch (or of the branch being edited).
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/PropertyValues.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CStyleRecord;

// A city wall's rename test leaves out the base mask: the panel sends a
// wall of mixed widths without Size, still a rename. Files before format
// 0.27 hold the base part alone.
inline constexpr ItemRecordRules kCityWallRecordRules{
    .renameComparesMask = false, .uniformSize = true, .fullRecordSince = 27};

class CCityWallProperties : public TItemPropertiesOf<CCityWallProperties, kCityWallRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::CityWall;
    static constexpr uint64_t kSize = 0x1;
    static constexpr uint64_t kColor = 0x2;
    // The format from which the record holds its values; older files hold
    // the base (name, LightBlocking) only.
    static constexpr int kFullRecordSince = kCityWallRecordRules.fullRecordSince;
    // The edge shapes, in the order the panel offers them.
    enum EdgeStyle : int { kEdgeFlat = 0, kEdgeSimple = 1, kEdgeWide = 2, kEdgeNarrow = 3, kEdgeMix = 4 };

    // Item type CityWall with the factory defaults of the style record, all
    // valid, UniformSize false.
    CCityWallProperties();
    // Every field and every mask, UniformSize included.
    CCityWallProperties(const CCityWallProperties& other) = default;
    // Masked: the source's mask, Size, Color and LightBlocking under their
    // bits, the name and the sub-records by their masked assignments,
    // UniformSize always.
    CCityWallProperties& operator=(const CCityWallProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // Clears the bit of Size, so that an apply of the record keeps the
    // target's widths.
    void ExcludeSize() override { ClearValid(kSize); }
    // For a selection of several walls: clears the bits of every value that
    // differs (LightBlocking's too); names never merge. No value changes.
    CCityWallProperties& MergeWith(const CCityWallProperties& other)
    {
        KeepValidIf(kLightBlocking, m_lightBlocking == other.m_lightBlocking);
        return TItemPropertiesOf::MergeWith(other);
    }
    // The city wall values of the style record; the masks stay, the name
    // becomes empty, UniformSize false.
    void LoadDefaults(const CStyleRecord& style);

    // "CityWallProp": the base (name, LightBlocking from format 0.22), then
    // from format 0.27 on Size (read within 1 to 10000), Color,
    // "TextureProp", "RoofProp" and the inner and the outer "WallEdgeProp"
    // (an older file's record keeps the values it had). Equality takes the
    // name, everything DrawsLike compares and the valid masks.
    static constexpr auto Fields()
    {
        using R = CCityWallProperties;
        return std::tuple{
            Field(&R::m_size, kSize, PropertyKey::Size).Range(1, 10000),
            Field(&R::m_color, kColor, PropertyKey::Color).Rgb(),
            Embedded(&R::m_texture),
            Embedded(&R::m_roof),
            Embedded(&R::m_innerEdge),
            Embedded(&R::m_outerEdge),
        };
    }

    // Its texture, colour, roof and outer edge, which its towers share.
    CRecordLook Look() const override
    {
        return {.texture = m_texture, .color = m_color, .roof = m_roof, .wallEdge = m_outerEdge};
    }
    void StepSizes(int h, int, int min, int max) override { SetSize(std::clamp(GetSize() + h, min, max)); }
    std::optional<CRecordSizes> Sizes() const override { return CRecordSizes{.size = m_size}; }
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { StoreValid(m_color, color, kColor); }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    CRoofProp GetRoof() const { return m_roof; }
    void SetRoof(const CRoofProp& roof) { m_roof = roof; }
    const CWallEdgeProp& GetInnerEdge() const { return m_innerEdge; }
    void SetInnerEdge(const CWallEdgeProp& edge) { m_innerEdge = edge; }
    const CWallEdgeProp& GetOuterEdge() const { return m_outerEdge; }
    void SetOuterEdge(const CWallEdgeProp& edge) { m_outerEdge = edge; }

private:
    friend class TItemPropertiesOf<CCityWallProperties, kCityWallRecordRules>;

    // LightBlocking, Size, Color (red, green, blue), the sub-records and
    // UniformSize.
    bool DrawsLike(const CCityWallProperties& other) const
    {
        return m_lightBlocking == other.m_lightBlocking && m_uniformSize == other.m_uniformSize &&
               TItemPropertiesOf::DrawsLike(other);
    }

    int32_t m_size = 50;
    uint32_t m_color = 0xFF5A5A5A;
    CTextureProp m_texture;
    CRoofProp m_roof;
    CWallEdgeProp m_innerEdge;
    CWallEdgeProp m_outerEdge;
};
