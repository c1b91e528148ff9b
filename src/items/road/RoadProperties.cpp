/*
 * Fills a road's record from a style record, the factory one on construction. The style's two
 * outline entries become the line along the edges and the line along the middle.
 */
#include "items/road/RoadProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CRoadProperties::CRoadProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CRoadProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::RoadBlock& block = style.Road;
    m_uniformSize = false;
    m_size = block.Size;
    m_name.Set(wxString());
    // Pointers are paired so that one call fills both targets in place; the two trailing strings
    // are left empty.
    for (auto [target, source] : {std::pair{&m_outline, &block.FirstOutline},
                                  std::pair{&m_centerLine, &block.SecondOutline}})
        target->Set(source->GetShow(), source->GetSize(), source->GetStyle(), source->GetColor(),
                    source->GetOpacity(), wxString(), wxString());
    // The angle comes from the canvas texture, not from the road's block, and the blend is always
    // additive.
    const CTextureProp& texture = block.FillTexture;
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  style.Canvas.FillTexture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), fill.GetStyle());
}

template void CRoadProperties::TItemPropertiesOf::Serialize(CMapArchive&);
