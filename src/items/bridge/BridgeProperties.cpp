/*
 * Fills a bridge record from the bridge block of a style record, with the factory style as the
 * source for a new one. Values are assigned to the members directly, past the setters and their
 * mask bits, and the block's two textures go in through one helper that fixes their wrap and
 * blend.
 */
#include "items/bridge/BridgeProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

namespace {

// The texture of a style block as the record takes it: its values with the
// wrap off and the multiply-additive blend, the target's mask unchanged.
void LoadTexture(CTextureProp& target, const CTextureProp& from)
{
    target.Set(from.GetShow(), from.GetScale(), from.GetOpacity(), from.GetName(), from.GetFolder(), from.GetAngle(),
               from.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
}

}  // namespace

CBridgeProperties::CBridgeProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CBridgeProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::BridgeBlock& b = style.Bridge;
    m_name.Set(b.Name);
    m_size = b.Size;
    m_shadowing = b.Shadowing;
    m_color = b.Color;
    m_planksShow = b.PlanksShow;
    m_planksColor = b.PlanksColor;
    m_planksWidth = b.PlanksWidth;
    m_planksAutoWidth = b.PlanksAutoWidth;
    m_railingShow = b.RailingShow;
    m_railingColor = b.RailingColor;
    m_railingWidth = b.RailingWidth;
    m_postsShow = b.PostsShow;
    m_postsShape = b.PostsShape;
    m_postsColor = b.PostsColor;
    m_postsWidth = b.PostsWidth;
    m_postsShowOutline = b.PostsShowOutline;
    m_postsOutlineColor = b.PostsOutlineColor;
    LoadTexture(m_texture, b.FirstTexture);
    LoadTexture(m_railingTexture, b.SecondTexture);
}

// Explicit instantiation: the base template's Serialize for map archives is generated in this
// translation unit.
template void CBridgeProperties::TItemPropertiesOf::Serialize(CMapArchive&);
