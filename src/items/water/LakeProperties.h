// The properties record of the water item: how a lake is drawn. The
// shoreline effect around the water (ShoreEdge), the outline, the solid fill
// and the texture, each a value record under its own mask; the record has no
// fields of its own beyond the shared part (name, LightBlocking). Every lake
// owns one; the lake panel edits copies, themes and presets keep one for the
// water type, and a selection of several lakes is shown as the merge of their
// records.
#pragma once

#include "records/ItemProperties.h"
#include "records/PropertyValues.h"

class CStyleRecord;

class CLakeProperties : public CItemProperties {
public:
    // Item type Water with the factory defaults of the style record, all
    // valid.
    CLakeProperties();
    // Every field and every mask.
    CLakeProperties(const CLakeProperties& other) = default;
    // Masked: the shared part, then each sub-record by its masked assignment.
    CLakeProperties& operator=(const CLakeProperties& other);

    // A default record assigned from this one.
    CItemProperties* Clone() const override;
    // operator= from a lake record; any other record changes nothing.
    void Assign(const CItemProperties& source) override;
    // The fill, the outline (its texture included), the shore edge (not the
    // outline it embeds) and the texture, then the base.
    void SetAllValid() override;
    // The incoming record is a lake record whose name is not empty and
    // differs from this one's (text or mask), and whose four sub-records are
    // equal to these.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;
    // Its fill, texture and outline.
    CRecordLook Look() const override { return {.fill = m_solidFill, .texture = m_texture, .outline = m_outline}; }
    // "WaterProp": the base (name, LightBlocking), then the shore edge, the
    // outline, the fill and the texture.
    void Serialize(CMapArchive& archive) override;

    // The four sub-records and the name (text and mask); colours on their
    // red, green and blue bytes. The base mask and LightBlocking are not
    // compared.
    bool operator==(const CLakeProperties& other) const;
    bool operator!=(const CLakeProperties& other) const { return !(*this == other); }
    // For a selection of several lakes: clears the bits of every value that
    // differs; names never merge. No value changes.
    CLakeProperties& MergeWith(const CLakeProperties& other);
    void MergeRecord(const CItemProperties& other) override { MergeSameClass(*this, other); }
    // The water values of the style record (the texture's opacity, colour
    // and angle those of the canvas texture); the masks stay, the name
    // becomes empty.
    void LoadDefaults(const CStyleRecord& style);

    CShoreEdgeProp GetShoreEdge() const { return m_shoreEdge; }
    void SetShoreEdge(const CShoreEdgeProp& shore) { m_shoreEdge = shore; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }

private:
    // The four sub-records equal.
    bool DrawsLike(const CLakeProperties& other) const;

    CShoreEdgeProp m_shoreEdge;
    COutlineProp m_outline;
    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
};
