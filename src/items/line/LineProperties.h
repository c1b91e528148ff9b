// The properties record of the plain line: its width, the size of its end
// shapes in multiples of the width, its opacity, dash style, colour and the
// shapes at its two ends. Every line owns one (always fully valid there);
// the line panel edits copies, themes and presets keep one for the type, and
// a selection of several lines is shown as the merge of their records.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h). The own fields have
// bits 0x4 to 0x100 of the base mask (0x1 and 0x2 are
// unused). The alpha byte of Color is kept as stored but takes no part in
// comparisons: the line is drawn with Opacity, not with that alpha.
#pragma once

#include "records/ItemPropertiesOf.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CStyleRecord;

// The shapes at a line's ends (the travel route's cap shapes); any value
// above the last shape draws none, and 255 at both ends also leaves the
// shapes' margin out of the bounds.
enum LineCap : int32_t {
    LINE_CAP_ARROW = 0,
    LINE_CAP_CLASSIC_ARROW = 1,
    LINE_CAP_OPEN_ARROW = 2,
    LINE_CAP_CIRCLE = 3,
    LINE_CAP_SQUARE = 4,
    LINE_CAP_NONE = 5,
    LINE_CAP_NO_MARGIN = 255,
};

// Files before format 0.27 hold the base part alone.
inline constexpr ItemRecordRules kLineRecordRules{.fullRecordSince = 27};

class CLineProperties : public TItemPropertiesOf<CLineProperties, kLineRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::Line;
    static constexpr uint64_t kSize = 0x4;
    static constexpr uint64_t kOpacity = 0x8;
    static constexpr uint64_t kStyle = 0x10;
    static constexpr uint64_t kColor = 0x20;
    static constexpr uint64_t kEndCap = 0x40;
    static constexpr uint64_t kStartCap = 0x80;
    static constexpr uint64_t kCapSize = 0x100;
    // The format from which the record holds its values (and the line its
    // own layout); older files hold the base only.
    static constexpr int kFullRecordSince = kLineRecordRules.fullRecordSince;

    // Item type Line with the factory defaults of the style record, all
    // valid.
    CLineProperties();
    CLineProperties(const CLineProperties& other) = default;
    // Masked: the name by its masked assignment, the source's mask, then
    // each own field under its bit.
    CLineProperties& operator=(const CLineProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // Its pen, both caps included.
    CRecordLook Look() const override
    {
        return {.pen = CLinePen{m_size, m_color, m_opacity, m_style, m_capSize, m_startCap, m_endCap}};
    }
    // The line values of the style record; mask and name untouched.
    void LoadDefaults(const CStyleRecord& style);

    // "LineProp": the base, then from format 0.27 on Size, Opacity,
    // OutlineStyle, Color, CapSize, StartCap and EndCap (an older file's
    // record keeps the values it had). Equality takes the name, every value
    // (colour on red, green and blue) and the masks; a change of name alone
    // is a new, non-empty name over equal values and masks.
    static constexpr auto Fields()
    {
        using R = CLineProperties;
        return std::tuple{
            Field(&R::m_size, kSize, PropertyKey::Size),
            Field(&R::m_opacity, kOpacity, PropertyKey::Opacity),
            Field(&R::m_style, kStyle, PropertyKey::OutlineStyle),
            Field(&R::m_color, kColor, PropertyKey::Color).Rgb(),
            Field(&R::m_capSize, kCapSize, PropertyKey::CapSize),
            Field(&R::m_startCap, kStartCap, PropertyKey::StartCap),
            Field(&R::m_endCap, kEndCap, PropertyKey::EndCap),
        };
    }

    void StepSizes(int h, int, int min, int max) override { SetSize(std::clamp(GetSize() + h, min, max)); }
    std::optional<CRecordSizes> Sizes() const override { return CRecordSizes{.size = m_size}; }
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    int32_t GetCapSize() const { return m_capSize; }
    void SetCapSize(int32_t size) { StoreValid(m_capSize, size, kCapSize); }
    int32_t GetOpacity() const { return m_opacity; }
    void SetOpacity(int32_t opacity) { StoreValid(m_opacity, opacity, kOpacity); }
    int32_t GetOutlineStyle() const { return m_style; }
    void SetOutlineStyle(int32_t style) { StoreValid(m_style, style, kStyle); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { StoreValid(m_color, color, kColor); }
    int32_t GetEndCap() const { return m_endCap; }
    void SetEndCap(int32_t cap) { StoreValid(m_endCap, cap, kEndCap); }
    int32_t GetStartCap() const { return m_startCap; }
    void SetStartCap(int32_t cap) { StoreValid(m_startCap, cap, kStartCap); }

private:
    int32_t m_size = 4;
    int32_t m_capSize = 1;
    int32_t m_opacity = 100;
    int32_t m_style = 0;
    uint32_t m_color = 0xFF002864;
    int32_t m_endCap = LINE_CAP_ARROW;
    int32_t m_startCap = LINE_CAP_ARROW;
};
