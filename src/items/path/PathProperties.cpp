/*
 * Copies the path block of a style record, value by value, into a path's properties record. The
 * constructor runs the same copy on the factory style.
 */
#include "items/path/PathProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CPathProperties::CPathProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CPathProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::PathBlock& block = style.Path;
    m_uniformSize = false;
    m_size = block.Size;
    m_name.Set(wxString());
    const COutlineProp& edge = block.PathOutline;
    // Only the name and folder of the edge's own texture are handed on, none of its other values.
    m_outline.Set(edge.GetShow(), edge.GetSize(), edge.GetStyle(), edge.GetColor(), edge.GetOpacity(),
                  edge.GetTexture().GetName(), edge.GetTexture().GetFolder());
    // The angle is the one value here read from the canvas texture; the rest of the style's values
    // come from the path block.
    const CTextureProp& texture = block.FillTexture;
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  style.Canvas.FillTexture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), fill.GetStyle());
    const CSoftEdgeProp& soft = block.Edge;
    m_softEdge.Set(soft.GetShow(), soft.GetSize());
}

template void CPathProperties::TItemPropertiesOf::Serialize(CMapArchive&);
