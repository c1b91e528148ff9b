// A pool of a dungeon map: a closed outline.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"
#include "items/wall/WallProperties.h"

// The pool's record: the name and LightBlocking (all its archive element
// holds so far), and the edge (a wall record), solid fill, texture, shore
// edge and soft edge it draws with, which a lake takes over in part when a
// pool record is applied to it.
class CPoolProperties : public TChildProperties<CPoolProperties, ItemType::Pool> {
public:
    // The pool values of the style record, all valid.
    CPoolProperties();
    CPoolProperties(const CPoolProperties& other) = default;
    // Masked: the base part, then each value record by its own masked
    // assignment.
    CPoolProperties& operator=(const CPoolProperties& other);
    void Assign(const CItemProperties& source) override { AssignSameClass(*this, source); }

    CWallProperties GetEdge() const { return m_edge; }
    void SetEdge(const CWallProperties& edge) { m_edge = edge; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    CShoreEdgeProp GetShoreEdge() const { return m_shoreEdge; }
    void SetShoreEdge(const CShoreEdgeProp& shore) { m_shoreEdge = shore; }
    CSoftEdgeProp GetSoftEdge() const { return m_softEdge; }
    void SetSoftEdge(const CSoftEdgeProp& edge) { m_softEdge = edge; }

private:
    CWallProperties m_edge;
    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
    CShoreEdgeProp m_shoreEdge;
    CSoftEdgeProp m_softEdge;
};

class CPoolItem : public TChildItem<CItem, CPoolItem, CPoolProperties, ItemType::Pool, GEOMETRY_CLOSED> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path; with reduce the path thinned keeping points reduceRange apart.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, context.reduce, context.reduceRange,
                          false);
    }
};
