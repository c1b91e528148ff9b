/*
 * Fills a river record from a style record. Construction loads the factory style, and LoadDefaults
 * can later load another over the same record, replacing its values and emptying its name.
 */
#include "items/river/RiverProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CRiverProperties::CRiverProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CRiverProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::RiverBlock& block = style.River;
    m_uniformSize = false;
    m_size = block.Size;
    // Both ends take the one stored width, so a block Size of 8 gives an untapered river, 8 wide
    // throughout.
    m_endSize = block.Size;
    m_showShorelines = block.ShowShorelines;
    m_shorelizeSize = block.ShorelizeSize;
    m_shorelineOpacity = block.ShorelineOpacity;
    m_shorelineColor = block.ShorelineColor;
    m_name.Set(wxString());
    const COutlineProp& outline = block.RiverOutline;
    m_outline.Set(outline.GetShow(), outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                  wxString(), wxString());
    const CTextureProp& texture = block.FillTexture;
    // The angle comes from the canvas texture, while the other style values come from the river
    // block.
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  style.Canvas.FillTexture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
}

template void CRiverProperties::TItemPropertiesOf::Serialize(CMapArchive&);
