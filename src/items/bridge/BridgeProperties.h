// The properties record of a bridge: the deck's width (Size, the width of a
// new branch), colour, texture and shade, the plank lines across it, the
// railings along its edges (with a texture of their own) and the posts on
// them. Every bridge owns one; themes and presets keep one for the type, and
// a selection of several bridges is shown as the merge of their records.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h). The sixteen own values
// have the low sixteen bits of the record mask (bit 31 is the base's
// LightBlocking); the name and the two textures keep their own masks;
// colours are compared and merged on red, green and blue. The uniform-size
// flag says whether Size is the width of every branch or of the branch
// being edited; it is set by the bridge when it hands out its record, lies
// outside every mask and is never stored.
//
// Files before format 0.27 hold the record's base alone (the name and
// LightBlocking); from 0.27 on its values follow. The railing's shown flag
// is stored under the key "RailingWidth" and its width under "RailingShow":
// the stored maps hold them that way round.
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/PropertyValues.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CStyleRecord;

// Neither equality nor the rename test compares the record masks; files
// before format 0.27 hold the base part alone.
inline constexpr ItemRecordRules kBridgeRecordRules{.equalityComparesMask = false,
                                                    .renameComparesMask = false,
                                                    .uniformSize = true,
                                                    .fullRecordSince = 27};

class CBridgeProperties : public TItemPropertiesOf<CBridgeProperties, kBridgeRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::Bridge;
    static constexpr uint64_t kSize = 0x1;
    static constexpr uint64_t kColor = 0x2;
    static constexpr uint64_t kPlanksShow = 0x4;
    static constexpr uint64_t kPlanksWidth = 0x8;
    static constexpr uint64_t kRailingShow = 0x10;
    static constexpr uint64_t kRailingColor = 0x20;
    static constexpr uint64_t kRailingWidth = 0x40;
    static constexpr uint64_t kPostsShow = 0x80;
    static constexpr uint64_t kPostsShape = 0x100;
    static constexpr uint64_t kPlanksAutoWidth = 0x200;
    static constexpr uint64_t kShadowing = 0x400;
    static constexpr uint64_t kPostsColor = 0x800;
    static constexpr uint64_t kPlanksColor = 0x1000;
    static constexpr uint64_t kPostsWidth = 0x2000;
    static constexpr uint64_t kPostsShowOutline = 0x4000;
    static constexpr uint64_t kPostsOutlineColor = 0x8000;
    // Post shapes: a square turned with the deck, or (any other value) a
    // circle.
    static constexpr int32_t kPostSquare = 0;
    static constexpr int32_t kPostCircle = 1;
    // The format from which files hold the record's values.
    static constexpr int kFullRecordSince = kBridgeRecordRules.fullRecordSince;

    // Item type Bridge with the bridge values of the factory style record,
    // all valid, the uniform-size flag clear.
    CBridgeProperties();
    CBridgeProperties(const CBridgeProperties& other) = default;
    // Masked: the source's whole mask, each value under its bit, the name
    // and the two textures by their own masks, the uniform-size flag
    // always.
    CBridgeProperties& operator=(const CBridgeProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // Clears the bit of Size, so that an apply of the record keeps the
    // target's widths.
    void ExcludeSize() override { ClearValid(kSize); }
    void StepSizes(int h, int, int min, int max) override { SetSize(std::clamp(GetSize() + h, min, max)); }
    std::optional<CRecordSizes> Sizes() const override { return CRecordSizes{.size = m_size}; }

    // The bridge values of the style record; the name becomes empty, no
    // mask changes.
    void LoadDefaults(const CStyleRecord& style);

    // "BridgeProp": the base (name, LightBlocking from format 0.22), then
    // from format 0.27 on the sixteen values and the deck's and the
    // railing's "TextureProp". A width, post size or plank spacing below 0
    // after a read (kept unread too) is taken as 0. Equality takes the name, every value and
    // texture and the uniform-size flag; a rename is a new, non-empty name
    // over equal values and textures.
    static constexpr auto Fields()
    {
        using R = CBridgeProperties;
        using P = PropertyKey;
        return std::tuple{
            Field(&R::m_size, kSize, P::Size).Amount().Always(),
            Field(&R::m_shadowing, kShadowing, P::Shadowing),
            Field(&R::m_color, kColor, P::Color).Rgb(),
            Field(&R::m_planksShow, kPlanksShow, P::PlanksShow),
            Field(&R::m_planksWidth, kPlanksWidth, P::PlanksWidth).Amount().Always(),
            Field(&R::m_planksAutoWidth, kPlanksAutoWidth, P::PlanksAutoWidth),
            Field(&R::m_planksColor, kPlanksColor, P::PlanksColor).Rgb(),
            // The shown flag under the width's key and the width under the
            // flag's, as stored maps hold them.
            Field(&R::m_railingShow, kRailingShow, P::RailingWidth),
            Field(&R::m_railingWidth, kRailingWidth, P::RailingShow).Amount().Always(),
            Field(&R::m_railingColor, kRailingColor, P::RailingColor).Rgb(),
            Field(&R::m_postsShow, kPostsShow, P::PostsShow),
            Field(&R::m_postsShape, kPostsShape, P::PostsShape),
            Field(&R::m_postsColor, kPostsColor, P::PostsColor).Rgb(),
            Field(&R::m_postsWidth, kPostsWidth, P::PostsWidth).Amount().Always(),
            Field(&R::m_postsShowOutline, kPostsShowOutline, P::PostsShowOutline),
            Field(&R::m_postsOutlineColor, kPostsOutlineColor, P::PostsOutlineColor).Rgb(),
            Embedded(&R::m_texture),
            Embedded(&R::m_railingTexture),
        };
    }

    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    bool GetShadowing() const { return m_shadowing; }
    void SetShadowing(bool on) { StoreValid(m_shadowing, on, kShadowing); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { StoreValid(m_color, color, kColor); }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    bool GetPlanksShow() const { return m_planksShow; }
    void SetPlanksShow(bool on) { StoreValid(m_planksShow, on, kPlanksShow); }
    uint32_t GetPlanksColor() const { return m_planksColor; }
    void SetPlanksColor(uint32_t color) { StoreValid(m_planksColor, color, kPlanksColor); }
    int32_t GetPlanksWidth() const { return m_planksWidth; }
    void SetPlanksWidth(int32_t width) { StoreValid(m_planksWidth, width, kPlanksWidth); }
    bool GetPlanksAutoWidth() const { return m_planksAutoWidth; }
    void SetPlanksAutoWidth(bool on) { StoreValid(m_planksAutoWidth, on, kPlanksAutoWidth); }
    bool GetRailingShow() const { return m_railingShow; }
    void SetRailingShow(bool on) { StoreValid(m_railingShow, on, kRailingShow); }
    uint32_t GetRailingColor() const { return m_railingColor; }
    void SetRailingColor(uint32_t color) { StoreValid(m_railingColor, color, kRailingColor); }
    int32_t GetRailingWidth() const { return m_railingWidth; }
    void SetRailingWidth(int32_t width) { StoreValid(m_railingWidth, width, kRailingWidth); }
    CTextureProp GetRailingTexture() const { return m_railingTexture; }
    void SetRailingTexture(const CTextureProp& texture) { m_railingTexture = texture; }
    bool GetPostsShow() const { return m_postsShow; }
    void SetPostsShow(bool on) { StoreValid(m_postsShow, on, kPostsShow); }
    int32_t GetPostsShape() const { return m_postsShape; }
    void SetPostsShape(int32_t shape) { StoreValid(m_postsShape, shape, kPostsShape); }
    uint32_t GetPostsColor() const { return m_postsColor; }
    void SetPostsColor(uint32_t color) { StoreValid(m_postsColor, color, kPostsColor); }
    int32_t GetPostsWidth() const { return m_postsWidth; }
    void SetPostsWidth(int32_t width) { StoreValid(m_postsWidth, width, kPostsWidth); }
    bool GetPostsShowOutline() const { return m_postsShowOutline; }
    void SetPostsShowOutline(bool on) { StoreValid(m_postsShowOutline, on, kPostsShowOutline); }
    uint32_t GetPostsOutlineColor() const { return m_postsOutlineColor; }
    void SetPostsOutlineColor(uint32_t color) { StoreValid(m_postsOutlineColor, color, kPostsOutlineColor); }

private:
    int32_t m_size = 50;
    bool m_shadowing = true;
    uint32_t m_color = 0xFF513619;
    CTextureProp m_texture;
    bool m_planksShow = true;
    uint32_t m_planksColor = 0xFF000000;
    int32_t m_planksWidth = 10;
    bool m_planksAutoWidth = true;
    bool m_railingShow = true;
    uint32_t m_railingColor = 0xFF000000;
    int32_t m_railingWidth = 4;
    CTextureProp m_railingTexture;
    bool m_postsShow = true;
    int32_t m_postsShape = kPostSquare;
    uint32_t m_postsColor = 0xFF855829;
    int32_t m_postsWidth = 8;
    bool m_postsShowOutline = true;
    uint32_t m_postsOutlineColor = 0xFF000000;
};
