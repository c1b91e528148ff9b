/*
 * Fills a stream's record from a style record or an archive; construction loads the factory style,
 * so values are set before any file is read.
 */
#include "items/river/StreamProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CStreamProperties::CStreamProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CStreamProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::StreamBlock& block = style.Stream;
    m_uniformSize = false;
    // The block has one size for both ends, so a default stream does not taper.
    m_startSize = block.Size;
    m_endSize = block.Size;
    m_name.Set(wxString());
    const COutlineProp& outline = block.StreamOutline;
    const CTextureProp edgeTexture = outline.GetTexture();
    m_outline.Set(outline.GetShow(), outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                  edgeTexture.GetName(), edgeTexture.GetFolder());
    const CTextureProp& texture = block.FillTexture;
    // The angle comes from the canvas texture, not from the stream block's own.
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  style.Canvas.FillTexture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = block.SolidFill;
    m_solidFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
    m_softEdge.Set(block.Edge.GetShow(), block.Edge.GetSize());
}

void CStreamProperties::Serialize(CMapArchive& archive)
{
    TItemPropertiesOf::Serialize(archive);
    // Must follow the base's walk, which reads the start width: an older file with width 30 gives
    // 30 at both ends.
    if (!archive.IsStoring() && !IsFormatAtLeast(GetFormatMajor(), GetFormatMinor(), kEndSizeMinor))
        m_endSize = m_startSize;
}

template void CStreamProperties::TItemPropertiesOf::Serialize(CMapArchive&);
