// The properties record of the river: how a river is drawn. Its start and
// end widths (Size, EndSize), the inner shorelines along its banks, its
// outline, its solid fill and its texture. Every river owns one; the river
// panel edits copies, themes and presets keep one for the river type, and a
// selection of several rivers is shown as the merge of their records.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h): the own fields have bits
// 0x1 to 0x20 of the base mask, the sub-records and the name keep their own
// masks. UniformSize is not masked and not stored: the river sets it when it
// hands out its record, to tell whether Size and EndSize are common to the
// whole river.
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/PropertyValues.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CStyleRecord;

inline constexpr ItemRecordRules kRiverRecordRules{.uniformSize = true};

class CRiverProperties : public TItemPropertiesOf<CRiverProperties, kRiverRecordRules> {
public:
    // The record as a river record (the view's current record of the river
    // tool); null for none or a record of another class.
    static CRiverProperties* Of(CItemProperties* record) { return dynamic_cast<CRiverProperties*>(record); }

    static constexpr ItemType kItemType = ItemType::River;
    static constexpr uint64_t kSize = 0x1;
    static constexpr uint64_t kEndSize = 0x2;
    static constexpr uint64_t kShowShorelines = 0x4;
    static constexpr uint64_t kShorelizeSize = 0x8;
    static constexpr uint64_t kShorelineOpacity = 0x10;
    static constexpr uint64_t kShorelineColor = 0x20;
    // Widths a river record holds when read from a file.
    static constexpr int32_t kMaxSize = 10000;

    // Item type River with the factory defaults of the style record, all
    // valid.
    CRiverProperties();
    // Every field and every mask, UniformSize included.
    CRiverProperties(const CRiverProperties& other) = default;
    // Masked: the source's mask and UniformSize, each own field under its
    // bit, the sub-records and the name by their masked assignments.
    CRiverProperties& operator=(const CRiverProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // Clears the bits of Size and EndSize, so that an apply of the record
    // keeps the target's widths.
    void ExcludeSize() override { ClearValid(kSize | kEndSize); }
    // The river values of the style record; the masks stay, the name becomes
    // empty, UniformSize false.
    void LoadDefaults(const CStyleRecord& style);

    // "RiverProp": the base (name, LightBlocking), the widths, the shoreline
    // fields, then the outline, fill and texture sub-records. Reading keeps
    // the widths within 0 to kMaxSize and the opacity within 0 to 100.
    // Equality takes every value (colours on their red, green and blue
    // bytes), the base mask, UniformSize and the name; the rename test every
    // value and the base mask.
    static constexpr auto Fields()
    {
        using R = CRiverProperties;
        using P = PropertyKey;
        return std::tuple{
            Field(&R::m_size, kSize, P::Size).Range(0, kMaxSize),
            Field(&R::m_endSize, kEndSize, P::EndSize).Range(0, kMaxSize),
            Field(&R::m_showShorelines, kShowShorelines, P::RiverShowShorelines),
            Field(&R::m_shorelizeSize, kShorelizeSize, P::RiverShorelizeSize).Range(0, kMaxSize),
            Field(&R::m_shorelineOpacity, kShorelineOpacity, P::RiverShorelineOpacity).Percent(),
            Field(&R::m_shorelineColor, kShorelineColor, P::RiverShorelineColor).Rgb(),
            Embedded(&R::m_outline),
            Embedded(&R::m_solidFill),
            Embedded(&R::m_texture),
        };
    }

    // Its fill, texture and outline.
    CRecordLook Look() const override { return {.fill = m_solidFill, .texture = m_texture, .outline = m_outline}; }
    std::optional<CRecordSizes> Sizes() const override
    {
        return CRecordSizes{.size = m_size, .endSize = m_endSize};
    }
    void StepSizes(int h, int v, int min, int max) override
    {
        if (h != 0)
            SetSize(std::clamp(GetSize() + h, min, max));
        else
            SetEndSize(std::clamp(GetEndSize() + v, min, max));
    }
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    int32_t GetEndSize() const { return m_endSize; }
    void SetEndSize(int32_t size) { StoreValid(m_endSize, size, kEndSize); }
    bool GetShowShorelines() const { return m_showShorelines; }
    void SetShowShorelines(bool show) { StoreValid(m_showShorelines, show, kShowShorelines); }
    int32_t GetShorelizeSize() const { return m_shorelizeSize; }
    void SetShorelizeSize(int32_t size) { StoreValid(m_shorelizeSize, size, kShorelizeSize); }
    int32_t GetShorelineOpacity() const { return m_shorelineOpacity; }
    void SetShorelineOpacity(int32_t opacity) { StoreValid(m_shorelineOpacity, opacity, kShorelineOpacity); }
    uint32_t GetShorelineColor() const { return m_shorelineColor; }
    void SetShorelineColor(uint32_t color) { StoreValid(m_shorelineColor, color, kShorelineColor); }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }

private:
    int32_t m_size = 6;
    int32_t m_endSize = 6;
    bool m_showShorelines = false;
    int32_t m_shorelizeSize = 1;
    int32_t m_shorelineOpacity = 100;
    uint32_t m_shorelineColor = 0xFF000000;
    COutlineProp m_outline;
    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
};
