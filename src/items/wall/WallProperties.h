// The properties record of walls: how a wall band is drawn. Its width, whether
// it is shown, its fill, outline, texture and stroke (a blurred band of
// colour around the wall), and the columns (notches) that can stand at the
// wall's points. The wall item owns one; closed areas, corridors and pools
// hold one for their own wall band, openings a copy of their host's, themes
// and presets one for the wall type.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h): the own fields have the
// bits below in the base mask, the name and the four sub-records keep their
// own masks. UniformSize is transient: never archived, never masked.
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
    static constexpr uint64_t kSize = 0x1;
    static constexpr uint64_t kShowNotches = 0x2;
    static constexpr uint64_t kNotchSize = 0x4;
    static constexpr uint64_t kNotchPosition = 0x8;
    static constexpr uint64_t kNotchShape = 0x10;
    static constexpr uint64_t kShow = 0x20;
    // Notch shapes; any value but square draws a circle.
    static constexpr int kNotchSquare = 0;
    static constexpr int kNotchCircle = 1;
    // Show is stored from format 0.20 on, the stroke from 0.21 on.
    static constexpr int kShowSince = 20;
    static constexpr int kStrokeSince = 21;

    // Item type Wall with the factory defaults of the style record, all
    // valid.
    CWallProperties();
    // Every field and every mask, UniformSize included.
    CWallProperties(const CWallProperties& other) = default;
    // Masked: the source's mask, the own fields under their bits, the name
    // and the sub-records by their masked assignments; UniformSize always.
    CWallProperties& operator=(const CWallProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // Clears the Size bit.
    void ExcludeSize() override { ClearValid(kSize); }
    // The wall whole, and its stroke as the one an area it walls has inside
    // its edge.
    CRecordLook Look() const override { return {.innerStroke = m_stroke, .walls = this}; }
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

    // "WallProp": the base (name, LightBlocking), Show (from format 0.20),
    // Size, ShowNotches, NotchSize, NotchPosition, NotchShape (each read
    // within its range), then the fill, outline and texture sub-records and
    // the stroke (from format 0.21). Equality takes the name, every drawn
    // value (what DrawsLike compares), UniformSize, LightBlocking and the
    // base masks; a rename is a new, non-empty name over equal drawn values.
    static constexpr auto Fields()
    {
        using R = CWallProperties;
        using P = PropertyKey;
        return std::tuple{
            Field(&R::m_show, kShow, P::Show).Since(kShowSince),
            Field(&R::m_size, kSize, P::Size).Amount(),
            Field(&R::m_showNotches, kShowNotches, P::ShowNotches),
            Field(&R::m_notchSize, kNotchSize, P::NotchSize).Amount(),
            Field(&R::m_notchPosition, kNotchPosition, P::NotchPosition),
            Field(&R::m_notchShape, kNotchShape, P::NotchShape).Range(kNotchSquare, kNotchCircle),
            Embedded(&R::m_fill),
            Embedded(&R::m_outline),
            Embedded(&R::m_texture),
            Embedded(&R::m_stroke).Since(kStrokeSince),
        };
    }

    // Size plus the outline's size (shown or not).
    double GetWidthWithOutline() const { return static_cast<double>(m_size + m_outline.GetSize()); }
    // The width the wall band covers: Size, and 0.15 x Size more when the
    // outline is shown (the outline drawn over the band's edges). The
    // product is taken in single precision, as hosts and openings measure
    // it.
    double GetVisualWidth() const
    {
        const float grown = m_outline.GetShow() ? static_cast<float>(m_size) * 0.15f : 0.0f;
        return static_cast<double>(m_size) + static_cast<double>(grown);
    }

    bool GetShow() const { return m_show; }
    // Leaves the mask alone.
    void SetShow(bool show) { m_show = show; }
    // Sets Show and its bit: an edit of it that the masked assignment
    // carries to the items.
    void SetShowValid(bool show) { StoreValid(m_show, show, kShow); }
    std::optional<CRecordSizes> Sizes() const override { return CRecordSizes{.size = m_size}; }
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    bool GetShowNotches() const { return m_showNotches; }
    void SetShowNotches(bool show) { StoreValid(m_showNotches, show, kShowNotches); }
    int32_t GetNotchSize() const { return m_notchSize; }
    void SetNotchSize(int32_t size) { StoreValid(m_notchSize, size, kNotchSize); }
    int32_t GetNotchPosition() const { return m_notchPosition; }
    void SetNotchPosition(int32_t position) { StoreValid(m_notchPosition, position, kNotchPosition); }
    int32_t GetNotchShape() const { return m_notchShape; }
    void SetNotchShape(int32_t shape) { StoreValid(m_notchShape, shape, kNotchShape); }
    CSolidFillProp GetSolidFill() const { return m_fill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_fill = fill; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    CShadowProp GetStroke() const { return m_stroke; }
    void SetStroke(const CShadowProp& stroke) { m_stroke = stroke; }

private:
    // Every value but the name, from the style record's wall group.
    void LoadValues(int32_t size, const CStyleRecord& style);

    int32_t m_size = 12;
    bool m_show = true;
    CSolidFillProp m_fill;
    COutlineProp m_outline;
    CTextureProp m_texture;
    CShadowProp m_stroke;
    bool m_showNotches = false;
    int32_t m_notchPosition = 0;
    int32_t m_notchShape = kNotchSquare;
    int32_t m_notchSize = 8;
};
