// The properties record of openings (doors and windows): how wide an opening
// is along its wall, which of six styles it is drawn in, how thick it is
// against the wall, whether it is drawn open and to which side it swings,
// whether it follows the wall's curve, and its fill, outline and texture.
// Every opening owns one; the hosts that take openings keep one for the
// openings placed in them, themes and presets one for the type, and a
// selection of several openings shows the merge of their records.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h). The valid bits of the
// seven scalars: 0x1 Size, 0x2 DoorFollow, 0x4 DoorOpen, 0x8 DoorStyle,
// 0x10 DoorDepth, 0x20 DoorFlipHinge, 0x40 DoorFlipOpen; bit 31
// LightBlocking, which an opening merges and compares as one of its values.
// The sub-records carry their own masks.
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/PropertyValues.h"

#include <cstdint>
#include <tuple>

class CStyleRecord;

// The drawing styles of an opening (the index of the panel's "Style" entry).
enum class DoorStyle : int32_t { Plain = 0, HorizontalSplit = 1, VerticalSplit = 2, Line = 3, Bar = 4, Gap = 5 };
// The thickness of an opening against its wall (the panel's "Thickness").
enum class DoorDepth : int32_t { SameAsWall = 0, Wide = 1, Narrow = 2, NarrowWithGap = 3 };

// Equality leaves out the record masks (the rename test compares them);
// files before format 0.27 hold the base part alone.
inline constexpr ItemRecordRules kDoorWinRecordRules{.equalityComparesMask = false, .fullRecordSince = 27};

class CDoorWinProperties : public TItemPropertiesOf<CDoorWinProperties, kDoorWinRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::DoorWindow;
    static constexpr uint64_t kSize = 0x1;
    static constexpr uint64_t kDoorFollow = 0x2;
    static constexpr uint64_t kDoorOpen = 0x4;
    static constexpr uint64_t kDoorStyle = 0x8;
    static constexpr uint64_t kDoorDepth = 0x10;
    static constexpr uint64_t kDoorFlipHinge = 0x20;
    static constexpr uint64_t kDoorFlipOpen = 0x40;
    // The format from which files hold the record's own values; older files
    // hold its base alone (the name and LightBlocking), and so no flip
    // flags either.
    static constexpr int kFullRecordSince = kDoorWinRecordRules.fullRecordSince;
    // The widths a file may bring: values outside are taken to the nearer
    // end.
    static constexpr int32_t kMinSize = 1;
    static constexpr int32_t kMaxSize = 1000;

    // Item type DoorWindow with the factory values of the style record, all
    // valid, LightBlocking set, an empty name.
    CDoorWinProperties();
    CDoorWinProperties(const CDoorWinProperties& other) = default;
    // Masked: the source's mask, the scalars and LightBlocking whose bits it
    // has, the name and the three sub-records by their masked assignments.
    CDoorWinProperties& operator=(const CDoorWinProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // For a selection of several openings: clears the bits of every value
    // that differs (LightBlocking's too); names never merge. No value
    // changes.
    CDoorWinProperties& MergeWith(const CDoorWinProperties& other)
    {
        KeepValidIf(kLightBlocking, m_lightBlocking == other.m_lightBlocking);
        return TItemPropertiesOf::MergeWith(other);
    }
    // The opening values of the style record; the masks stay. Both flips
    // take the style's open flag.
    void LoadDefaults(const CStyleRecord& style);

    // "Door-WindowProp": the base, Size, DoorFollow, DoorOpen, DoorStyle,
    // DoorDepth, DoorFlipHinge, DoorFlipOpen, then the fill, outline and
    // texture sub-records. A style or depth out of range reads as the
    // default, a Size is kept within kMinSize to kMaxSize. Equality takes
    // the names, the scalars, the sub-records (with their masks) and
    // LightBlocking; a rename is a new, non-empty name over all of these
    // and equal record masks.
    static constexpr auto Fields()
    {
        using R = CDoorWinProperties;
        using P = PropertyKey;
        return std::tuple{
            Field(&R::m_size, kSize, P::Size).Range(kMinSize, kMaxSize),
            Field(&R::m_doorFollow, kDoorFollow, P::DoorFollow),
            Field(&R::m_doorOpen, kDoorOpen, P::DoorOpen),
            // A style or depth no drawing knows is drawn as the default one.
            Field(&R::m_doorStyle, kDoorStyle, P::DoorStyle)
                .RangeOrElse(int32_t(DoorStyle::Plain), int32_t(DoorStyle::Gap), int32_t(DoorStyle::Plain)),
            Field(&R::m_doorDepth, kDoorDepth, P::DoorDepth)
                .RangeOrElse(int32_t(DoorDepth::SameAsWall), int32_t(DoorDepth::NarrowWithGap),
                             int32_t(DoorDepth::Wide)),
            Field(&R::m_doorFlipHinge, kDoorFlipHinge, P::DoorFlipHinge),
            Field(&R::m_doorFlipOpen, kDoorFlipOpen, P::DoorFlipOpen),
            Embedded(&R::m_fill),
            Embedded(&R::m_outline),
            Embedded(&R::m_texture),
        };
    }

    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    bool GetDoorFollow() const { return m_doorFollow; }
    void SetDoorFollow(bool follow) { StoreValid(m_doorFollow, follow, kDoorFollow); }
    bool GetDoorOpen() const { return m_doorOpen; }
    void SetDoorOpen(bool open) { StoreValid(m_doorOpen, open, kDoorOpen); }
    bool GetDoorFlipHinge() const { return m_doorFlipHinge; }
    void SetDoorFlipHinge(bool flip) { StoreValid(m_doorFlipHinge, flip, kDoorFlipHinge); }
    bool GetDoorFlipOpen() const { return m_doorFlipOpen; }
    void SetDoorFlipOpen(bool flip) { StoreValid(m_doorFlipOpen, flip, kDoorFlipOpen); }
    DoorStyle GetDoorStyle() const { return static_cast<DoorStyle>(m_doorStyle); }
    void SetDoorStyle(DoorStyle style) { StoreValid(m_doorStyle, static_cast<int32_t>(style), kDoorStyle); }
    DoorDepth GetDoorDepth() const { return static_cast<DoorDepth>(m_doorDepth); }
    void SetDoorDepth(DoorDepth depth) { StoreValid(m_doorDepth, static_cast<int32_t>(depth), kDoorDepth); }
    CSolidFillProp GetSolidFill() const { return m_fill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_fill = fill; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }

private:
    friend class TItemPropertiesOf<CDoorWinProperties, kDoorWinRecordRules>;

    // The scalars, the sub-records and LightBlocking (not the name or the
    // masks).
    bool DrawsLike(const CDoorWinProperties& other) const
    {
        return m_lightBlocking == other.m_lightBlocking && TItemPropertiesOf::DrawsLike(other);
    }

    int32_t m_size = 60;
    bool m_doorFollow = false;
    bool m_doorOpen = false;
    bool m_doorFlipHinge = false;
    bool m_doorFlipOpen = false;
    int32_t m_doorStyle = static_cast<int32_t>(DoorStyle::Plain);
    int32_t m_doorDepth = static_cast<int32_t>(DoorDepth::Wide);
    CSolidFillProp m_fill;
    COutlineProp m_outline;
    CTextureProp m_texture;
};
