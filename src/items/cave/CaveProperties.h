// The properties record of caves: the name and LightBlocking, the MergeWalls
// flag (bit 0x2 of the record mask), the inner and outer strokes along the
// cave's edge, its outline, and the floor's fill and texture. Each
// sub-record keeps its own mask. A region takes the fill, the outline and
// the texture when a cave record is applied to it.
#pragma once

#include "items/base/ChildItem.h"

class CStyleRecord;

class CCaveProperties : public TChildProperties<CCaveProperties, ItemType::Cave> {
public:
    static constexpr uint64_t kMergeWalls = 0x2;
    // The format from which the record holds its values; older files hold
    // the base alone (a record read from one keeps the values it had).
    static constexpr int kFullRecordSince = 27;

    // The cave values of the factory style record, all valid.
    CCaveProperties();
    CCaveProperties(const CCaveProperties& other) = default;
    // Masked: the record mask (bit 31 included) and LightBlocking under it,
    // MergeWalls under its bit, the name, then each sub-record by its own
    // masked assignment. The item type stays.
    CCaveProperties& operator=(const CCaveProperties& other);
    void Assign(const CItemProperties& source) override { AssignSameClass(*this, source); }
    CItemProperties* Clone() const override { return CloneByAssignment(*this); }
    void SetAllValid() override;
    // A rename alone: the incoming record brings a name that is not empty and
    // differs from this one (text or mask), while every value, every
    // sub-record and the record mask are equal.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;
    // Its fill, texture, outline and both strokes.
    CRecordLook Look() const override
    {
        return {.fill = m_solidFill,
                .texture = m_texture,
                .outline = m_outline,
                .innerStroke = m_innerStroke,
                .outerStroke = m_outerStroke};
    }
    // "CaveProp": the base (name, LightBlocking from format 0.22), then from
    // format 0.27 on MergeWalls, "SolidFillProp", "TextureProp", the inner
    // and the outer "ShadowProp" (told apart by their place) and
    // "OutlineProp", each sub-record under the record's format version.
    void Serialize(CMapArchive& archive) override;

    // Names (text and mask), LightBlocking and every value and sub-record
    // equal; the record mask is not compared.
    bool operator==(const CCaveProperties& other) const { return m_name == other.m_name && DrawsLike(other); }
    bool operator!=(const CCaveProperties& other) const { return !(*this == other); }
    // For a selection of several caves: clears the bit of every value that
    // differs, and always the name's. No value changes.
    CCaveProperties& MergeWith(const CCaveProperties& other);
    void MergeRecord(const CItemProperties& other) override { MergeSameClass(*this, other); }
    // The cave's entries of the style record: the name, MergeWalls, the
    // outline (its texture without a picture), the texture, the fill and the
    // two strokes; no mask and not LightBlocking changes.
    void LoadDefaults(const CStyleRecord& style);

    bool GetMergeWalls() const { return m_mergeWalls; }
    void SetMergeWalls(bool merge) { StoreValid(m_mergeWalls, merge, kMergeWalls); }
    CShadowProp GetInnerStroke() const { return m_innerStroke; }
    void SetInnerStroke(const CShadowProp& stroke) { m_innerStroke = stroke; }
    CShadowProp GetOuterStroke() const { return m_outerStroke; }
    void SetOuterStroke(const CShadowProp& stroke) { m_outerStroke = stroke; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }

private:
    // The values, sub-records and LightBlocking equal (not the name, not the
    // record mask).
    bool DrawsLike(const CCaveProperties& other) const;

    bool m_mergeWalls = false;
    CShadowProp m_innerStroke;
    CShadowProp m_outerStroke;
    COutlineProp m_outline;
    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
};
