// The properties record of the wall tower: how a tower is drawn. The colour
// and size of its body, the texture over it, its roof (lines from the
// corners through the centre, textured and shaded faces) and its edge (the
// battlement ring along its outline). Every tower owns one, each city wall
// keeps the record its new towers start from, the panel edits copies,
// themes and presets keep one for the type.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h): Color has bit 0x1 and Size bit 0x2 of the base mask, the name and the
// three sub-records keep their own masks; Color is compared and merged on
// red, green and blue only. The defaults are the city wall's of the style
// record: a new tower looks like a new wall, with the wall's outer edge as
// its edge.
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/PropertyValues.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CStyleRecord;

// Files before format 0.27 hold the base part alone.
inline constexpr ItemRecordRules kWallTowerRecordRules{.fullRecordSince = 27};

class CWallTowerProperties : public TItemPropertiesOf<CWallTowerProperties, kWallTowerRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::WallTower;
    static constexpr uint64_t kColor = 0x1;
    static constexpr uint64_t kSize = 0x2;
    // The format from which the record holds its values; older files hold
    // the base (name, LightBlocking) only.
    static constexpr int kFullRecordSince = kWallTowerRecordRules.fullRecordSince;

    // Item type WallTower with the city wall values of the style record,
    // all valid.
    CWallTowerProperties();
    CWallTowerProperties(const CWallTowerProperties& other) = default;
    // Masked: the source's mask, Color and Size under their bits, the name
    // and the sub-records by their masked assignments.
    CWallTowerProperties& operator=(const CWallTowerProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // The city wall values of the style record (its outer edge as the
    // edge); the masks stay, but for the edge's texture, which becomes all
    // valid.
    void LoadDefaults(const CStyleRecord& style);

    // "WallTowerProp": the base (name, LightBlocking from format 0.22), then
    // from format 0.27 on Color, Size (read within 1 to 10,000),
    // "TextureProp", "RoofProp" and "WallEdgeProp" (an older file's record
    // keeps the values it had). Equality and the rename test take Color
    // (red, green, blue), Size, the sub-records and the masks, equality the
    // name too.
    static constexpr auto Fields()
    {
        using R = CWallTowerProperties;
        return std::tuple{
            Field(&R::m_color, kColor, PropertyKey::Color).Rgb(),
            Field(&R::m_size, kSize, PropertyKey::Size).Range(1, 10000),
            Embedded(&R::m_texture),
            Embedded(&R::m_roof),
            Embedded(&R::m_wallEdge),
        };
    }

    void StepSizes(int h, int, int min, int max) override { SetSize(std::clamp(GetSize() + h, min, max)); }
    std::optional<CRecordSizes> Sizes() const override { return CRecordSizes{.size = m_size}; }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { StoreValid(m_color, color, kColor); }
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    CRoofProp GetRoof() const { return m_roof; }
    void SetRoof(const CRoofProp& roof) { m_roof = roof; }
    CWallEdgeProp GetWallEdge() const { return m_wallEdge; }
    void SetWallEdge(const CWallEdgeProp& edge) { m_wallEdge = edge; }

private:
    uint32_t m_color = 0xFF5A5A5A;
    int32_t m_size = 50;
    CRoofProp m_roof;
    CTextureProp m_texture;
    CWallEdgeProp m_wallEdge;
};
