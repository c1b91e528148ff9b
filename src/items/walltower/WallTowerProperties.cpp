/*
 * Fills a wall tower's record from the city wall block of the style record, with the constructor
 * going through the same LoadDefaults as a later reset. Colour and size are written straight to
 * their fields, not through the setters, so their mask bits stay as they were.
 */
#include "items/walltower/WallTowerProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CWallTowerProperties::CWallTowerProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CWallTowerProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::CityWallBlock& block = style.CityWall;
    m_size = block.Size;
    m_color = block.Color;
    const CRoofProp& roof = block.WallRoof;
    m_roof.Set(roof.GetShow(), roof.GetColor(), roof.GetSize(), roof.GetAddShowShade(), roof.GetShadeAngle(), 2);
    // The textures turn by the style's common texture angle; they never
    // wrap and blend additively.
    const double angle = style.Canvas.FillTexture.GetAngle();
    const auto setTexture = [angle](CTextureProp& target, const CTextureProp& from) {
        target.Set(from.GetShow(), from.GetScale(), from.GetOpacity(), from.GetName(), from.GetFolder(), angle,
                   from.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    };
    const CWallEdgeProp& edge = block.SecondEdge;
    // A fresh local, so nothing of the texture the edge held before carries over.
    CTextureProp edgeTexture;
    setTexture(edgeTexture, edge.GetTexture());
    m_wallEdge.Set(edge.GetShow(), edge.GetSize(), edge.GetStyle(), edge.GetColor(), edgeTexture,
                   edge.GetShowOutline(), edge.GetOutlineColor());
    setTexture(m_texture, block.WallTexture);
}

// Emits the template's Serialize for this record in this translation unit.
template void CWallTowerProperties::TItemPropertiesOf::Serialize(CMapArchive&);
