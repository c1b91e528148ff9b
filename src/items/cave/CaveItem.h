// A cave: a closed outline with a floor, holding the dungeon items that lie in it (door-windows through its walls).
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path and committing a drawing (see
// items/base/ChildItem.h). It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

// The cave's record: the name and LightBlocking (all its archive element
// holds so far), and the fill, outline and texture it draws with, which a
// region takes over when a cave record is applied to it.
class CCaveProperties : public TChildProperties<CCaveProperties, ItemType::Cave> {
public:
    // The cave values of the style record, all valid.
    CCaveProperties();
    CCaveProperties(const CCaveProperties& other) = default;
    // Masked: the base part, then each value record by its own masked
    // assignment.
    CCaveProperties& operator=(const CCaveProperties& other);
    void Assign(const CItemProperties& source) override { AssignSameClass(*this, source); }

    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }

private:
    CSolidFillProp m_solidFill;
    COutlineProp m_outline;
    CTextureProp m_texture;
};

class CCaveItem
    : public TChildParent<CCaveItem, CCaveProperties, ItemType::Cave, GEOMETRY_CLOSED, ItemType::Pool, ItemType::Wall,
                          ItemType::Structure, ItemType::Stairs, ItemType::Path, ItemType::Stream, ItemType::Zone,
                          ItemType::LightSource, ItemType::Label, ItemType::Feature, ItemType::Link> {
public:
    // Committing the drawing: the libraries, the two cache cells (the one reserved later first, as
    // the render cache), a new id, the shape-pen outline and the finished path; with reduce the
    // path thinned keeping points reduceRange apart; cellCentre telling that the stroke was snapped
    // to cell centres.
    void CompleteCreation(const CCreationContext& context) override
    {
        CompleteDrawnItem(context.symbols, context.textures, context.cacheSlot, context.secondSlot, context.reduce,
                          context.reduceRange, context.cellCentre);
    }
};
