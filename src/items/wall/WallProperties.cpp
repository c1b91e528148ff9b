#include "items/wall/WallProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CWallProperties::CWallProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CWallProperties::LoadValues(int32_t size, const CStyleRecord& style)
{
    const CStyleRecord::Wall& wall = style.WallItem;
    m_show = wall.Show;
    m_size = size;
    m_showNotches = wall.ShowNotches;
    m_notchSize = wall.NotchSize;
    m_notchPosition = wall.NotchPosition;
    m_notchShape = wall.NotchShape;
    const COutlineProp& outline = wall.WallOutline;
    m_outline.Set(outline.GetShow(), outline.GetSize(), outline.GetStyle(), outline.GetColor(), outline.GetOpacity(),
                  wxString(), wxString());
    const CTextureProp& texture = wall.WallTexture;
    m_texture.Set(texture.GetShow(), texture.GetScale(), texture.GetOpacity(), texture.GetName(), texture.GetFolder(),
                  texture.GetAngle(), texture.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    const CSolidFillProp& fill = wall.SolidFill;
    m_fill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
    const CShadowProp& stroke = wall.WallShadow;
    m_stroke.Set(stroke.GetShow(), stroke.GetSize(), stroke.GetOpacity(), stroke.GetColor());
}

void CWallProperties::LoadDefaults(const CStyleRecord& style)
{
    m_uniformSize = false;
    LoadValues(style.WallItem.Size, style);
    m_name.Set(wxString());
}

void CWallProperties::LoadDefaultsWithSize(int32_t size, const CStyleRecord& style)
{
    LoadValues(size, style);
}

template void CWallProperties::TItemPropertiesOf::Serialize(CMapArchive&);
