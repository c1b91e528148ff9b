// The look of guidelines: one outline (shown, pen width in screen pixels,
// dash style, colour, opacity). Every guideline holds one, and the document
// holds the map's guideline style.
#pragma once

#include "records/ItemProperties.h"

class CGuidelineProperties : public CItemProperties {
public:
    // Item type Guideline; the guideline pen of the default style record
    // (width 2, solid, black, opacity 100), shown, with an empty texture.
    CGuidelineProperties();
    CGuidelineProperties(const CGuidelineProperties& other) : CItemProperties(other), m_outline(other.m_outline) {}
    // The base mask, then the outline by masked assignment.
    CGuidelineProperties& operator=(const CGuidelineProperties& other);

    CItemProperties* Clone() const override;
    void Assign(const CItemProperties& source) override;
    void SetAllValid() override;
    // The name is never set on guidelines: a rename is a record whose outline
    // equals this one's and whose name differs.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;
    // The properties element of the guideline type with the base record and
    // the outline.
    void Serialize(CMapArchive& archive) override;

    // The outlines equal.
    bool operator==(const CGuidelineProperties& other) const { return m_outline == other.m_outline; }
    bool operator!=(const CGuidelineProperties& other) const { return !(*this == other); }
    void MergeWith(const CGuidelineProperties& other) { m_outline.MergeWith(other.m_outline); }
    void MergeRecord(const CItemProperties& other) override { MergeSameClass(*this, other); }

    COutlineProp GetOutline() const { return m_outline; }
    // Masked assignment into the outline.
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }

private:
    COutlineProp m_outline;
};
