// The record of a walled dungeon area (a closed area, a corridor) so far:
// the name and LightBlocking (all its archive element holds yet), and the
// floor fill, floor texture and walls it draws with, of which a region takes
// the fill, the texture and the walls' outline when such a record is applied
// to it.
#pragma once

#include "items/base/ChildItem.h"
#include "items/wall/WallProperties.h"
#include "records/StyleRecord.h"

template <class Self, ItemType Type>
class TFloorProperties : public TChildProperties<Self, Type> {
public:
    // The area's values of the style record (their value records are all
    // valid, so each is taken whole), all valid.
    TFloorProperties()
    {
        const CStyleRecord& style = *CStyleRecord::Factory();
        const CStyleRecord::DungeonAreaBlock& block = Type == ItemType::Corridor ? style.Corridor : style.ClosedArea;
        m_floorFill = block.SolidFill;
        m_floorTexture = block.FillTexture;
    }
    TFloorProperties(const TFloorProperties& other) = default;
    // Masked: the base part, then each value record by its own masked
    // assignment.
    TFloorProperties& operator=(const TFloorProperties& other)
    {
        if (this == &other)
            return *this;
        TChildProperties<Self, Type>::operator=(other);
        m_floorFill = other.m_floorFill;
        m_floorTexture = other.m_floorTexture;
        m_walls = other.m_walls;
        return *this;
    }
    void Assign(const CItemProperties& source) override { AssignSameClass(static_cast<Self&>(*this), source); }

    CSolidFillProp GetFloorFill() const { return m_floorFill; }
    void SetFloorFill(const CSolidFillProp& fill) { m_floorFill = fill; }
    CTextureProp GetFloorTexture() const { return m_floorTexture; }
    void SetFloorTexture(const CTextureProp& texture) { m_floorTexture = texture; }
    const CWallProperties& GetWalls() const { return m_walls; }
    void SetWalls(const CWallProperties& walls) { m_walls = walls; }

private:
    CSolidFillProp m_floorFill;
    CTextureProp m_floorTexture;
    CWallProperties m_walls;
};
