// The properties record of the railroad: how a railroad is drawn. Its track
// width (Size), opacity, track style, colour and the spacing of its
// crossties, given (CrossTieSpace) or chosen from the width (AutoSpace).
// Every railroad owns one; the railroad panel edits copies, themes and
// presets keep one for the railroad type, and a selection of several
// railroads is shown as the merge of their records.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h). The bits of the own fields are not in field order: Size 0x4, Opacity 0x8,
// RailroadStyle 0x10, Color 0x20, CrossTieSpace 0x40, AutoSpace 0x80 (0x1
// and 0x2 are not used). Size always travels with the record: ExcludeSize is
// the base's, which clears nothing.
#pragma once

#include "records/ItemPropertiesOf.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CStyleRecord;

// The styles of track, in the order of the style lists.
enum RailroadStyleKind : int32_t {
    RR_SINGLE = 0,       // full crossties and the centre line
    RR_MULTI,            // full crossties and two rails half the width apart
    RR_NARROW_SINGLE,    // half crossties on alternating sides and the centre line
    RR_NARROW_MULTI,     // pairs of half crossties on alternating sides and the centre line
    RR_LIGHT_STREET,     // full crossties and two rails the whole width apart
    RR_DARK_STREET,      // a dashed band between two rails the whole width apart
    RR_SUBWAY,           // a wide line broken by a station ring at every control point
    RR_STYLE_COUNT
};

class CRailroadProperties : public TItemPropertiesOf<CRailroadProperties> {
public:
    static constexpr ItemType kItemType = ItemType::Railroad;
    static constexpr uint64_t kSize = 0x4;
    static constexpr uint64_t kOpacity = 0x8;
    static constexpr uint64_t kRailroadStyle = 0x10;
    static constexpr uint64_t kColor = 0x20;
    static constexpr uint64_t kCrossTieSpace = 0x40;
    static constexpr uint64_t kAutoSpace = 0x80;
    // Widths and spacings a record holds when read from a file.
    static constexpr int32_t kMaxSize = 10000;

    // Item type Railroad with the factory defaults of the style record, all
    // valid.
    CRailroadProperties();
    CRailroadProperties(const CRailroadProperties& other) = default;
    // Masked: the source's mask, the name by its masked assignment, then
    // each own field under its bit.
    CRailroadProperties& operator=(const CRailroadProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // The table's rows; reading brings a style outside the list to the
    // first style.
    void Serialize(CMapArchive& archive) override;
    // The railroad values of the style record; the masks and the name stay.
    void LoadDefaults(const CStyleRecord& style);

    // "RailroadProp": the base (name, LightBlocking), Size, Opacity,
    // CrossTieSpace, AutoSpace, RailroadStyle, Color. Reading brings the
    // opacity into 0 to 100 and the widths into 0 to kMaxSize; a missing
    // AutoSpace keeps the flag the record had. Equality takes every value
    // (the colour on its red, green and blue bytes), the base mask and the
    // name; the rename test every value and the base mask.
    static constexpr auto Fields()
    {
        using R = CRailroadProperties;
        using P = PropertyKey;
        return std::tuple{
            Field(&R::m_size, kSize, P::Size).Range(0, kMaxSize),
            Field(&R::m_opacity, kOpacity, P::Opacity).Percent(),
            Field(&R::m_crossTieSpace, kCrossTieSpace, P::CrossTieSpace).Range(0, kMaxSize),
            Field(&R::m_autoSpace, kAutoSpace, P::AutoSpace),
            Field(&R::m_railroadStyle, kRailroadStyle, P::RailroadStyle),
            Field(&R::m_color, kColor, P::Color).Rgb(),
        };
    }

    void StepSizes(int h, int, int min, int max) override { SetSize(std::clamp(GetSize() + h, min, max)); }
    std::optional<CRecordSizes> Sizes() const override { return CRecordSizes{.size = m_size}; }
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    int32_t GetOpacity() const { return m_opacity; }
    void SetOpacity(int32_t opacity) { StoreValid(m_opacity, opacity, kOpacity); }
    int32_t GetCrossTieSpace() const { return m_crossTieSpace; }
    void SetCrossTieSpace(int32_t space) { StoreValid(m_crossTieSpace, space, kCrossTieSpace); }
    int32_t GetRailroadStyle() const { return m_railroadStyle; }
    void SetRailroadStyle(int32_t style) { StoreValid(m_railroadStyle, style, kRailroadStyle); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { StoreValid(m_color, color, kColor); }
    bool GetAutoSpace() const { return m_autoSpace; }
    void SetAutoSpace(bool autoSpace) { StoreValid(m_autoSpace, autoSpace, kAutoSpace); }

    // The style the track is drawn and listed in: RailroadStyle, or the
    // first style for a value outside the list.
    RailroadStyleKind GetTrackStyle() const;

private:
    int32_t m_size = 8;
    int32_t m_opacity = 100;
    int32_t m_crossTieSpace = 16;
    int32_t m_railroadStyle = RR_SINGLE;
    uint32_t m_color = 0xFF000000;
    bool m_autoSpace = true;
};
