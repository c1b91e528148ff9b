// The properties record of the path: how a path is drawn. The width of its
// branches (Size), its band (SolidFill: shown, dash style, opacity, colour),
// an edge along both borders of the band (with a texture of its own), a
// texture in the band and a soft edge that fades the band into the ground.
// Every path owns one; the path panel edits copies, themes and presets keep
// one for the path type, and a selection of several paths is shown as the
// merge of their records.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h): Size has bit 0x1 of the
// base mask, the sub-records and the name keep their own
// masks. UniformSize is not masked and not stored: the path sets it when it
// hands out its record, to tell whether Size is common to the whole path (or
// is the width of the branch being edited).
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/PropertyValues.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CStyleRecord;

// A path's equality leaves out the base mask and LightBlocking, and its
// masked assignment leaves the target its own LightBlocking. Files before
// format 0.27 hold the base part alone.
inline constexpr ItemRecordRules kPathRecordRules{
    .equalityComparesMask = false, .uniformSize = true, .keepsOwnLightBlocking = true, .fullRecordSince = 27};

class CPathProperties : public TItemPropertiesOf<CPathProperties, kPathRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::Path;
    static constexpr uint64_t kSize = 0x1;
    // The format from which the record holds its values; older files hold
    // the base only (name and LightBlocking).
    static constexpr int kFullRecordSince = kPathRecordRules.fullRecordSince;

    // Item type Path with the factory defaults of the style record, all
    // valid.
    CPathProperties();
    // Every field and every mask, UniformSize included.
    CPathProperties(const CPathProperties& other) = default;
    // Masked: the source's mask, Size under its bit, the sub-records and the
    // name by their masked assignments, UniformSize always. LightBlocking,
    // the item type and the format read stay the target's.
    CPathProperties& operator=(const CPathProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // Clears the bit of Size, so that an apply of the record keeps the
    // target's widths.
    void ExcludeSize() override { ClearValid(kSize); }
    // The path values of the style record; the masks stay, the name becomes
    // empty, UniformSize false.
    void LoadDefaults(const CStyleRecord& style);

    // "PathProp": the base (name, LightBlocking), then from format 0.27 on
    // Size, the fill, the edge, the texture and the soft edge (an older
    // file's record keeps the values it had). Equality takes the values,
    // UniformSize and the name; the rename test the values and the base
    // mask.
    static constexpr auto Fields()
    {
        using R = CPathProperties;
        return std::tuple{
            Field(&R::m_size, kSize, PropertyKey::Size),
            Embedded(&R::m_solidFill),
            Embedded(&R::m_outline),
            Embedded(&R::m_texture),
            Embedded(&R::m_softEdge),
        };
    }

    void StepSizes(int h, int, int min, int max) override { SetSize(std::clamp(GetSize() + h, min, max)); }
    std::optional<CRecordSizes> Sizes() const override { return CRecordSizes{.size = m_size}; }
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    CSoftEdgeProp GetSoftEdge() const { return m_softEdge; }
    void SetSoftEdge(const CSoftEdgeProp& edge) { m_softEdge = edge; }

private:
    int32_t m_size = 60;
    CSolidFillProp m_solidFill;
    COutlineProp m_outline;
    CTextureProp m_texture;
    CSoftEdgeProp m_softEdge;
};
