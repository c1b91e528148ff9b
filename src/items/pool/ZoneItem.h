// A zone: a closed, shaded area.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

// The zone's record: the name and LightBlocking (all its archive element
// holds so far), and the soft edge, outline, fill and texture it draws with,
// which a region takes over when a zone record is applied to it.
class CZoneProperties : public TChildProperties<CZoneProperties, ItemType::Zone> {
public:
    // The zone values of the style record, all valid.
    CZoneProperties();
    CZoneProperties(const CZoneProperties& other) = default;
    // Masked: the base part, then each value record by its own masked
    // assignment.
    CZoneProperties& operator=(const CZoneProperties& other);
    void Assign(const CItemProperties& source) override { AssignSameClass(*this, source); }

    CSoftEdgeProp GetSoftEdge() const { return m_softEdge; }
    void SetSoftEdge(const CSoftEdgeProp& edge) { m_softEdge = edge; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }

private:
    CSoftEdgeProp m_softEdge;
    COutlineProp m_outline;
    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
};

class CZoneItem : public TChildItem<CItem, CZoneItem, CZoneProperties, ItemType::Zone, GEOMETRY_CLOSED> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path; with reduce the path thinned keeping points reduceRange apart;
    // cellCentre telling that the stroke was snapped to cell centres.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, context.reduce, context.reduceRange,
                          context.cellCentre);
    }
};
