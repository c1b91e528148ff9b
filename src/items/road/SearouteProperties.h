// The properties record of the travel route: the width, opacity, dash style
// and colour of the route's line, and the shape and size of the cap drawn at
// its free ends. Every travel route owns one (always fully valid there); the
// travel route panel edits copies, themes and presets keep one for the type,
// and a selection of several routes is shown as the merge of their records.
//
// The own fields have bits 0x4 to 0x80 of the base mask (0x1 and 0x2 are
// unused). The alpha byte of Color is kept as stored but takes no part in
// comparisons: the route is drawn with Opacity, not with that alpha.
#pragma once

#include "records/ItemPropertiesOf.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CStyleRecord;

// The cap shapes at the free ends of a route; any value above the last
// shape draws as None.
enum RouteCap : int32_t {
    ROUTE_CAP_ARROW = 0,
    ROUTE_CAP_CLASSIC_ARROW = 1,
    ROUTE_CAP_OPEN_ARROW = 2,
    ROUTE_CAP_CIRCLE = 3,
    ROUTE_CAP_SQUARE = 4,
    ROUTE_CAP_NONE = 5,
};

class CSearouteProperties : public TItemPropertiesOf<CSearouteProperties> {
public:
    static constexpr ItemType kItemType = ItemType::TravelRoute;
    static constexpr uint64_t kSize = 0x4;
    static constexpr uint64_t kOpacity = 0x8;
    static constexpr uint64_t kDashStyle = 0x10;
    static constexpr uint64_t kColor = 0x20;
    static constexpr uint64_t kEndCap = 0x40;
    static constexpr uint64_t kCapSize = 0x80;

    // Item type TravelRoute with the factory defaults of the style record,
    // all valid.
    CSearouteProperties();
    CSearouteProperties(const CSearouteProperties& other) = default;
    // Masked: the name by its masked assignment, the source's mask, then
    // each own field under its bit.
    CSearouteProperties& operator=(const CSearouteProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // The travel route values of the style record; mask and name untouched.
    void LoadDefaults(const CStyleRecord& style);

    // "TravelRouteProp": the base, then Size, Opacity, DashStyle, Color,
    // EndCap and CapSize. Equality takes the name, every value (the colour
    // on red, green and blue) and the masks; the rename test every value
    // and the base mask.
    static constexpr auto Fields()
    {
        using R = CSearouteProperties;
        using P = PropertyKey;
        return std::tuple{
            Field(&R::m_size, kSize, P::Size),
            Field(&R::m_opacity, kOpacity, P::Opacity),
            Field(&R::m_dashStyle, kDashStyle, P::OutlineStyle),
            Field(&R::m_color, kColor, P::Color).Rgb(),
            Field(&R::m_endCap, kEndCap, P::EndCap),
            Field(&R::m_capSize, kCapSize, P::CapSize),
        };
    }

    // Its pen, its end cap at both ends.
    CRecordLook Look() const override
    {
        return {.pen = CLinePen{m_size, m_color, m_opacity, m_dashStyle, m_capSize, m_endCap, m_endCap}};
    }
    void StepSizes(int h, int, int min, int max) override { SetSize(std::clamp(GetSize() + h, min, max)); }
    std::optional<CRecordSizes> Sizes() const override { return CRecordSizes{.size = m_size}; }
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    int32_t GetOpacity() const { return m_opacity; }
    void SetOpacity(int32_t opacity) { StoreValid(m_opacity, opacity, kOpacity); }
    int32_t GetCapSize() const { return m_capSize; }
    void SetCapSize(int32_t size) { StoreValid(m_capSize, size, kCapSize); }
    int32_t GetDashStyle() const { return m_dashStyle; }
    void SetDashStyle(int32_t style) { StoreValid(m_dashStyle, style, kDashStyle); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { StoreValid(m_color, color, kColor); }
    int32_t GetEndCap() const { return m_endCap; }
    void SetEndCap(int32_t cap) { StoreValid(m_endCap, cap, kEndCap); }

private:
    int32_t m_size = 4;
    int32_t m_opacity = 100;
    int32_t m_capSize = 1;
    int32_t m_dashStyle = 1;
    uint32_t m_color = 0xFF002864;
    int32_t m_endCap = ROUTE_CAP_ARROW;
};
