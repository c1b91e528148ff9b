/*
 * Copies a style record's door and window block into an opening's record; the constructor applies
 * the factory style this way, and the map archive's Serialize is instantiated here.
 */
#include "items/opening/DoorWinProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CDoorWinProperties::CDoorWinProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
    m_lightBlocking = true;
}

void CDoorWinProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::DoorWindowBlock& block = style.DoorWindow;
    m_lightBlocking = true;
    m_name.Set(block.Name);
    m_size = block.Size;
    m_doorFollow = block.DoorFollow;
    // One style value feeds three fields: DoorFlags 1 sets open and both flips, 0 clears all
    // three.
    m_doorOpen = block.DoorFlags;
    m_doorFlipHinge = block.DoorFlags;
    m_doorFlipOpen = block.DoorFlags;
    m_doorStyle = block.DoorStyle;
    m_doorDepth = block.DoorDepth;
    m_fill.Set(block.SolidFill.GetShow(), 100, block.SolidFill.GetColor(), 0);
    const COutlineProp& outline = block.DoorOutline;
    // Only size and colour are read from the style's outline, not its show flag.
    m_outline.Set(true, outline.GetSize(), 0, outline.GetColor(), 100, wxString(), wxString());
    const CTextureProp& texture = block.FillTexture;
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  texture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
}

template void CDoorWinProperties::TItemPropertiesOf::Serialize(CMapArchive&);
