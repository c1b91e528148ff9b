// A body of water (lake, sea): a closed outline.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

// The lake's record: the shared part and the outline, solid fill and
// texture of the water (defaults from the style record's water block),
// under their own masks. The archive element holds the shared part only.
class CLakeProperties : public TChildProperties<CLakeProperties, ItemType::Water> {
public:
    CLakeProperties();
    CLakeProperties(const CLakeProperties& other) = default;
    // Masked: the shared part, then each sub-record by its masked assignment.
    CLakeProperties& operator=(const CLakeProperties& other);

    // operator= from a lake record; any other record changes nothing.
    void Assign(const CItemProperties& source) override;
    void SetAllValid() override;
    // A lake record with another (non-empty) name and the same sub-records.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;

    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }

private:
    COutlineProp m_outline;
    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
};

class CLakeItem : public TChildItem<CItem, CLakeItem, CLakeProperties, ItemType::Water, GEOMETRY_CLOSED> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path; with reduce the path thinned keeping points reduceRange apart;
    // cellCentre telling that the stroke was snapped to cell centres.
    void CompleteCreation(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot, bool reduce, bool cellCentre, double reduceRange)
    {
        CompleteDrawnItem(nullptr, textures, cacheSlot, nullptr, reduce, reduceRange, cellCentre);
    }
    // The area the landmass's composite takes out of the clip of its
    // rivers, so that no river is drawn over the water: the water's
    // outline.
    const Gdiplus::GraphicsPath* GetCutoutPath() const { return m_path.get(); }
};
