// The properties record of the stream: how a stream is drawn. Its start and
// end widths (StartSize, EndSize), its edge line (with a texture of its own),
// its solid fill, its texture and its soft edge. Every stream owns one; the
// stream panel edits copies, themes and presets keep one for the stream
// type, and a selection of several streams is shown as the merge of their
// records.
//
// It follows the conventions of the properties base (ItemProperties.h),
// walked from its field table (ItemPropertiesOf.h): the two widths have bits
// 0x1 and 0x2 of the base mask, the sub-records and the
// name keep their own masks. UniformSize is not masked and not stored: the
// stream sets it when it hands out its record, to tell whether StartSize and
// EndSize are common to the whole stream (or are the current branch's).
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/PropertyValues.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CStyleRecord;

inline constexpr ItemRecordRules kStreamRecordRules{.uniformSize = true};

class CStreamProperties : public TItemPropertiesOf<CStreamProperties, kStreamRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::Stream;
    static constexpr uint64_t kStartSize = 0x1;
    static constexpr uint64_t kEndSize = 0x2;
    // Files older than this format hold one width: the end width is then the
    // start width.
    static constexpr int kEndSizeMinor = 19;

    // Item type Stream with the factory defaults of the style record, all
    // valid.
    CStreamProperties();
    // Every field and every mask, UniformSize included.
    CStreamProperties(const CStreamProperties& other) = default;
    // Masked: the source's mask and UniformSize, each width under its bit,
    // the sub-records and the name by their masked assignments.
    CStreamProperties& operator=(const CStreamProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // Clears the bits of both widths, so that an apply of the record keeps
    // the target's widths.
    void ExcludeSize() override { ClearValid(kStartSize | kEndSize); }
    // The table's rows; a file older than kEndSizeMinor gives the end the
    // start width.
    void Serialize(CMapArchive& archive) override;
    // The stream values of the style record; the masks stay, the name
    // becomes empty, UniformSize false.
    void LoadDefaults(const CStyleRecord& style);

    // "StreamProp": the base (name, LightBlocking), both widths under "Size"
    // (the first the start, the second the end), then the edge, fill,
    // texture and soft edge sub-records. Equality takes every value, the
    // base mask, UniformSize and the name; the rename test every value and
    // the base mask.
    static constexpr auto Fields()
    {
        using R = CStreamProperties;
        return std::tuple{
            Field(&R::m_startSize, kStartSize, PropertyKey::Size),
            Field(&R::m_endSize, kEndSize, PropertyKey::Size).Since(kEndSizeMinor),
            Embedded(&R::m_outline),
            Embedded(&R::m_solidFill),
            Embedded(&R::m_texture),
            Embedded(&R::m_softEdge),
        };
    }

    // Its fill, texture and soft edge, and its outline as the line along
    // the water's edge.
    CRecordLook Look() const override
    {
        return {.fill = m_solidFill, .texture = m_texture, .softEdge = m_softEdge, .edgeLine = m_outline};
    }
    std::optional<CRecordSizes> Sizes() const override
    {
        return CRecordSizes{.size = m_startSize, .endSize = m_endSize};
    }
    void StepSizes(int h, int v, int min, int max) override
    {
        if (h != 0)
            SetStartSize(std::clamp(GetStartSize() + h, min, max));
        else
            SetEndSize(std::clamp(GetEndSize() + v, min, max));
    }
    int32_t GetStartSize() const { return m_startSize; }
    void SetStartSize(int32_t size) { StoreValid(m_startSize, size, kStartSize); }
    int32_t GetEndSize() const { return m_endSize; }
    void SetEndSize(int32_t size) { StoreValid(m_endSize, size, kEndSize); }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    CSoftEdgeProp GetSoftEdge() const { return m_softEdge; }
    void SetSoftEdge(const CSoftEdgeProp& edge) { m_softEdge = edge; }

private:
    int32_t m_startSize = 50;
    int32_t m_endSize = 50;
    COutlineProp m_outline;
    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
    CSoftEdgeProp m_softEdge;
};
