// The properties record of the road: how a road is drawn. Its width (Size),
// its body (SolidFill: shown, dash style, opacity, colour), an outline along
// both edges, a line along its middle and a texture in the body. Every road
// owns one; the road panel edits copies, themes and presets keep one for the
// road type, and a selection of several roads is shown as the merge of their
// records.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h): Size has bit 0x1 of the
// base mask, the sub-records and the name keep their own
// masks. UniformSize is not masked and not stored: the road sets it when it
// hands out its record, to tell whether Size is common to the whole road (or
// is the width of the branch being edited).
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/PropertyValues.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CStyleRecord;

// A road's equality leaves out the base mask and LightBlocking.
inline constexpr ItemRecordRules kRoadRecordRules{.equalityComparesMask = false, .uniformSize = true};

class CRoadProperties : public TItemPropertiesOf<CRoadProperties, kRoadRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::Road;
    static constexpr uint64_t kSize = 0x1;

    // Item type Road with the factory defaults of the style record, all
    // valid.
    CRoadProperties();
    // Every field and every mask, UniformSize included.
    CRoadProperties(const CRoadProperties& other) = default;
    // Masked: the source's mask, Size under its bit, the sub-records and the
    // name by their masked assignments, UniformSize always.
    CRoadProperties& operator=(const CRoadProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // Clears the bit of Size, so that an apply of the record keeps the
    // target's widths.
    void ExcludeSize() override { ClearValid(kSize); }
    // The road values of the style record; the masks stay, the name becomes
    // empty, UniformSize false.
    void LoadDefaults(const CStyleRecord& style);

    // "RoadProp": the base (name, LightBlocking), Size, then the fill, the
    // two outlines and the texture. Equality takes the values, UniformSize
    // and the name; the rename test the values and the base mask.
    static constexpr auto Fields()
    {
        using R = CRoadProperties;
        return std::tuple{
            Field(&R::m_size, kSize, PropertyKey::Size),
            Embedded(&R::m_solidFill),
            Embedded(&R::m_outline),
            Embedded(&R::m_centerLine),
            Embedded(&R::m_texture),
        };
    }

    // Its size and its body's fill as a pen, without caps.
    CRecordLook Look() const override
    {
        return {.pen = CLinePen{m_size, m_solidFill.GetColor(), m_solidFill.GetOpacity(), m_solidFill.GetStyle()}};
    }
    void StepSizes(int h, int, int min, int max) override { SetSize(std::clamp(GetSize() + h, min, max)); }
    std::optional<CRecordSizes> Sizes() const override { return CRecordSizes{.size = m_size}; }
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    COutlineProp GetCenterLine() const { return m_centerLine; }
    void SetCenterLine(const COutlineProp& line) { m_centerLine = line; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }

private:
    int32_t m_size = 4;
    CSolidFillProp m_solidFill;
    COutlineProp m_outline;
    COutlineProp m_centerLine;
    CTextureProp m_texture;
};
