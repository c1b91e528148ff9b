// The properties record of a shape: how a closed shape is painted. A solid
// fill, a texture drawn over it and an outline pen (whose own texture shapes
// do not use), each a value record with its own valid mask; the record has
// no scalar fields of its own. The factory values are the shape block of the
// style record.
//
// Masked assignment copies the name and the three value records by their
// own masks; the base mask and the LightBlocking flag stay the target's
// (shapes do not block light).
#pragma once

#include "records/ItemProperties.h"

class CMapArchive;
class CStyleRecord;

class CShapeProperties : public CItemProperties {
public:
    // The format from which the record holds its values; older files hold
    // the name and LightBlocking only.
    static constexpr int kFullRecordSince = 27;

    // Item type Shape with the style record's shape values, all valid.
    CShapeProperties();
    CShapeProperties(const CShapeProperties& other) = default;
    CShapeProperties& operator=(const CShapeProperties& other);

    CItemProperties* Clone() const override;
    void Assign(const CItemProperties& source) override;
    void SetAllValid() override;
    // True when the incoming record carries a new, non-empty name and in
    // all else the same paint.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;
    // "ShapeProp": the base, then from format 0.27 on "SolidFillProp",
    // "OutlineProp" and "TextureProp" in that order (an older file's record
    // keeps the values it had).
    void Serialize(CMapArchive& archive) override;

    // The name and the three value records, each with its mask.
    bool operator==(const CShapeProperties& other) const;
    bool operator!=(const CShapeProperties& other) const { return !(*this == other); }
    // For a selection of several shapes: names never merge; each value
    // record keeps the bits of the values both hold.
    CShapeProperties& MergeWith(const CShapeProperties& other);
    // The shape values of the style record; no mask changes.
    void LoadDefaults(const CStyleRecord& style);

    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }

private:
    bool PaintsLike(const CShapeProperties& other) const;

    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
    COutlineProp m_outline;
};
