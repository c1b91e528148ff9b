/*
 * Copies default looks out of a style record into the value records of a boundary, a region or a
 * zone. The boundary and the shared area loader both go through the same three helpers for
 * outline, texture and fill, so a change to one helper reaches every type. The boundary adds a
 * shadow, the areas a soft edge.
 */
#include "items/region/BoundaryProperties.h"
#include "items/region/RegionProperties.h"

#include "records/StyleRecord.h"

namespace area_look {

void LoadOutline(COutlineProp& outline, const COutlineProp& from)
{
    outline.Set(from.GetShow(), from.GetSize(), from.GetStyle(), from.GetColor(), from.GetOpacity(), wxString(),
                wxString());
}

void LoadTexture(CTextureProp& texture, const CTextureProp& from, double angle)
{
    // The angle stored in from is ignored: a source at 30 loaded with angle 90 ends at 90.
    texture.Set(from.GetShow(), from.GetScale(), from.GetOpacity(), from.GetName(), from.GetFolder(), angle,
                from.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
}

void LoadFill(CSolidFillProp& fill, const CSolidFillProp& from)
{
    fill.Set(from.GetShow(), from.GetOpacity(), from.GetColor(), 0);
}

}  // namespace area_look

using area_look::LoadFill;
using area_look::LoadOutline;
using area_look::LoadTexture;

CBoundaryProperties::CBoundaryProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CBoundaryProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::BoundaryBlock& block = style.Boundary;
    // Loading defaults into a record already in use also drops its name.
    m_name.Set(wxString());
    LoadOutline(m_outline, block.BoundaryOutline);
    const CShadowProp& shadow = block.BoundaryShadow;
    m_shadow.Set(shadow.GetShow(), shadow.GetSize(), shadow.GetOpacity(), shadow.GetColor());
    LoadTexture(m_texture, block.FillTexture, style.Canvas.FillTexture.GetAngle());
    LoadFill(m_solidFill, block.SolidFill);
}

namespace area_look {

// Writes straight into the caller's members; the caller picks the block and angle for its type.
void LoadDefaults(const CStyleRecord::AreaBlock& block, double textureAngle, CNameProp& name, CSoftEdgeProp& edge,
                  COutlineProp& outline, CSolidFillProp& fill, CTextureProp& texture)
{
    name.Set(wxString());
    LoadOutline(outline, block.AreaOutline);
    edge.Set(block.Edge.GetShow(), block.Edge.GetSize());
    LoadTexture(texture, block.FillTexture, textureAngle);
    LoadFill(fill, block.SolidFill);
}

}  // namespace area_look
