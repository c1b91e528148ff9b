// The properties record of a staircase: its width (Size), the depth of one
// step (TreadWidth), landings at corners, the shading switches, the fill,
// outline and texture of the steps and the railings, and the direction
// arrow. Every stairs item owns one; the panel edits copies, presets and the
// theme keep one, and a selection of several staircases shows the merge of
// their records.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h). The valid bits of the
// nine scalars: 0x1 Size, 0x2 Landing, 0x4
// TreadWidth, 0x8 RailingWidth, 0x10 RailingShow, 0x20 StaggerTexture, 0x40
// InvertDirection, 0x80 Shadowing, 0x100 DepthShading. The sub-records carry
// their own masks. The masked assignment never carries LightBlocking.
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/PropertyValues.h"

#include <cstdint>
#include <tuple>

class CStyleRecord;

// Neither equality nor the rename test compares the record masks, and the
// masked assignment keeps the target's LightBlocking; files before format
// 0.27 hold the base part alone.
inline constexpr ItemRecordRules kStairsRecordRules{.equalityComparesMask = false,
                                                    .renameComparesMask = false,
                                                    .keepsOwnLightBlocking = true,
                                                    .fullRecordSince = 27};

class CStairsProperties : public TItemPropertiesOf<CStairsProperties, kStairsRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::Stairs;
    static constexpr uint64_t kSize = 0x1;
    static constexpr uint64_t kLanding = 0x2;
    static constexpr uint64_t kTreadWidth = 0x4;
    static constexpr uint64_t kRailingWidth = 0x8;
    static constexpr uint64_t kRailingShow = 0x10;
    static constexpr uint64_t kStaggerTexture = 0x20;
    static constexpr uint64_t kInvertDirection = 0x40;
    static constexpr uint64_t kShadowing = 0x80;
    static constexpr uint64_t kDepthShading = 0x100;
    // The format from which the record holds its values (and the item its
    // kind, centre, radius point and angles); older files hold the base only.
    static constexpr int kFullRecordSince = kStairsRecordRules.fullRecordSince;
    // What files may bring: values outside are taken to the nearer end.
    static constexpr int32_t kMinSize = 10;
    static constexpr int32_t kMaxSize = 600;
    static constexpr int32_t kMinTreadWidth = 10;
    static constexpr int32_t kMaxTreadWidth = 120;
    static constexpr int32_t kMinRailingWidth = 2;
    static constexpr int32_t kMaxRailingWidth = 30;

    // Item type Stairs with the factory values of the style record, all
    // valid, an empty name.
    CStairsProperties();
    // Every field, the base's (LightBlocking, format version) included.
    CStairsProperties(const CStairsProperties& other) = default;
    // Masked: the source's mask, the scalars whose bits it has, the name and
    // every sub-record by their masked assignments. LightBlocking stays the
    // target's.
    CStairsProperties& operator=(const CStairsProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // "StairsProp": the base, then the rows of the table. The railing fill
    // is always opaque once written or read.
    void Serialize(CMapArchive& archive) override;

    // The nine scalars (Size, Landing, TreadWidth, RailingWidth,
    // RailingShow, StaggerTexture, InvertDirection, Shadowing,
    // DepthShading; the widths read kept to what the drawing can take),
    // then StepFill, StepOutline, StepTexture, DirectionArrow, RailingFill,
    // RailingTexture and RailingOutline. A file older than format 0.27
    // holds the base only: the record keeps its other values. Equality
    // takes the name (text and mask), the scalars and the sub-records (with
    // their masks); a rename is a new, non-empty name over equal values.
    static constexpr auto Fields()
    {
        using R = CStairsProperties;
        using P = PropertyKey;
        return std::tuple{
            Field(&R::m_size, kSize, P::Size).Range(kMinSize, kMaxSize),
            Field(&R::m_landing, kLanding, P::Landing),
            Field(&R::m_treadWidth, kTreadWidth, P::TreadWidth).Range(kMinTreadWidth, kMaxTreadWidth),
            Field(&R::m_railingWidth, kRailingWidth, P::RailingWidth).Range(kMinRailingWidth, kMaxRailingWidth),
            Field(&R::m_railingShow, kRailingShow, P::RailingShow),
            Field(&R::m_staggerTexture, kStaggerTexture, P::StaggerTexture),
            Field(&R::m_invertDirection, kInvertDirection, P::InvertDirection),
            Field(&R::m_shadowing, kShadowing, P::Shadowing),
            Field(&R::m_depthShading, kDepthShading, P::DepthShading),
            Embedded(&R::m_stepFill),
            Embedded(&R::m_stepOutline),
            Embedded(&R::m_stepTexture),
            Embedded(&R::m_directionArrow),
            Embedded(&R::m_railingFill),
            Embedded(&R::m_railingTexture),
            Embedded(&R::m_railingOutline),
        };
    }

    // The stairs values of the style record; the masks stay, the name
    // becomes empty. The arrow keeps size 2, style 0 and full opacity.
    void LoadDefaults(const CStyleRecord& style);
    void LoadDefaultsWithSize(int size, const CStyleRecord& style);
    // The width with the margin the selection keeps around it.
    double GetSizeWithMargin() const { return m_size + double(kMarginFactor) * m_size; }
    static constexpr float kMarginFactor = 0.15f;

    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t v) { StoreValid(m_size, v, kSize); }
    int32_t GetTreadWidth() const { return m_treadWidth; }
    void SetTreadWidth(int32_t v) { StoreValid(m_treadWidth, v, kTreadWidth); }
    bool GetLanding() const { return m_landing; }
    void SetLanding(bool v) { StoreValid(m_landing, v, kLanding); }
    bool GetStaggerTexture() const { return m_staggerTexture; }
    void SetStaggerTexture(bool v) { StoreValid(m_staggerTexture, v, kStaggerTexture); }
    bool GetInvertDirection() const { return m_invertDirection; }
    void SetInvertDirection(bool v) { StoreValid(m_invertDirection, v, kInvertDirection); }
    bool GetShadowing() const { return m_shadowing; }
    void SetShadowing(bool v) { StoreValid(m_shadowing, v, kShadowing); }
    bool GetDepthShading() const { return m_depthShading; }
    void SetDepthShading(bool v) { StoreValid(m_depthShading, v, kDepthShading); }
    int32_t GetRailingWidth() const { return m_railingWidth; }
    void SetRailingWidth(int32_t v) { StoreValid(m_railingWidth, v, kRailingWidth); }
    bool GetRailingShow() const { return m_railingShow; }
    void SetRailingShow(bool v) { StoreValid(m_railingShow, v, kRailingShow); }

    const CSolidFillProp& GetStepFill() const { return m_stepFill; }
    void SetStepFill(const CSolidFillProp& v) { m_stepFill = v; }
    const COutlineProp& GetStepOutline() const { return m_stepOutline; }
    void SetStepOutline(const COutlineProp& v) { m_stepOutline = v; }
    const CTextureProp& GetStepTexture() const { return m_stepTexture; }
    void SetStepTexture(const CTextureProp& v) { m_stepTexture = v; }
    const CSolidFillProp& GetRailingFill() const { return m_railingFill; }
    void SetRailingFill(const CSolidFillProp& v) { m_railingFill = v; }
    const CTextureProp& GetRailingTexture() const { return m_railingTexture; }
    void SetRailingTexture(const CTextureProp& v) { m_railingTexture = v; }
    const COutlineProp& GetRailingOutline() const { return m_railingOutline; }
    void SetRailingOutline(const COutlineProp& v) { m_railingOutline = v; }
    const COutlineProp& GetDirectionArrow() const { return m_directionArrow; }
    void SetDirectionArrow(const COutlineProp& v) { m_directionArrow = v; }

private:
    int32_t m_size = 40;
    int32_t m_treadWidth = 10;
    bool m_landing = false;
    bool m_staggerTexture = true;
    bool m_invertDirection = false;
    bool m_shadowing = true;
    bool m_depthShading = false;
    CSolidFillProp m_stepFill;
    COutlineProp m_stepOutline;
    CTextureProp m_stepTexture;
    int32_t m_railingWidth = 5;
    bool m_railingShow = false;
    CSolidFillProp m_railingFill;
    CTextureProp m_railingTexture;
    COutlineProp m_railingOutline;
    COutlineProp m_directionArrow;
};
