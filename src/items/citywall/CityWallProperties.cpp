/*
 * Takes a city wall's starting values from the style record: a new record runs the same load that
 * can reset an existing one, and the wall and both edges share one way of copying textures.
 */
#include "items/citywall/CityWallProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CCityWallProperties::CCityWallProperties()
{
    // Replaces the members' initial values, such as Size 50, with the style's.
    LoadDefaults(*CStyleRecord::Factory());
}

void CCityWallProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::CityWallBlock& block = style.CityWall;
    m_uniformSize = false;
    // Written straight to the fields, since SetSize and SetColor go through StoreValid with their
    // mask bits.
    m_size = block.Size;
    m_color = block.Color;
    m_name.Set(wxString());
    // The textures turn by the style's common texture angle; they never
    // wrap and blend additively.
    const double angle = style.Canvas.FillTexture.GetAngle();
    const auto setTexture = [angle](CTextureProp& target, const CTextureProp& from) {
        target.Set(from.GetShow(), from.GetScale(), from.GetOpacity(), from.GetName(), from.GetFolder(), angle,
                   from.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    };
    setTexture(m_texture, block.WallTexture);
    const CRoofProp& roof = block.WallRoof;
    m_roof.Set(roof.GetShow(), roof.GetColor(), roof.GetSize(), roof.GetAddShowShade(), roof.GetShadeAngle(), 2);
    // Pointers, so that the loop fills the members themselves and not copies.
    for (auto [target, source] :
         {std::pair{&m_innerEdge, &block.FirstEdge}, std::pair{&m_outerEdge, &block.SecondEdge}}) {
        // Built anew so that the edge's texture takes the common angle, not its own.
        CTextureProp texture;
        setTexture(texture, source->GetTexture());
        target->Set(source->GetShow(), source->GetSize(), source->GetStyle(), source->GetColor(), texture,
                    source->GetShowOutline(), source->GetOutlineColor());
    }
}

// Instantiates the inherited Serialize for this record here.
template void CCityWallProperties::TItemPropertiesOf::Serialize(CMapArchive&);
