#include "items/citywall/CityWallProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CCityWallProperties::CCityWallProperties()
{
    SetItemType(ItemType::CityWall);
    LoadDefaults(*CStyleRecord::Factory());
}

CCityWallProperties& CCityWallProperties::operator=(const CCityWallProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    if (other.IsValid(kSize))
        m_size = other.m_size;
    if (other.IsValid(kColor))
        m_color = other.m_color;
    m_texture = other.m_texture;
    m_roof = other.m_roof;
    m_innerEdge = other.m_innerEdge;
    m_outerEdge = other.m_outerEdge;
    m_uniformSize = other.m_uniformSize;
    return *this;
}

void CCityWallProperties::SetAllValid()
{
    m_texture.SetAllValid();
    m_roof.SetAllValid();
    m_innerEdge.SetAllValid();
    m_outerEdge.SetAllValid();
    CItemProperties::SetAllValid();
}

void CCityWallProperties::ExcludeSize()
{
    ClearValid(kSize);
}

bool CCityWallProperties::DrawsLike(const CCityWallProperties& other) const
{
    return m_lightBlocking == other.m_lightBlocking && m_size == other.m_size &&
           ColorsMatchRgb(m_color, other.m_color) && m_texture == other.m_texture && m_roof == other.m_roof &&
           m_innerEdge == other.m_innerEdge && m_outerEdge == other.m_outerEdge &&
           m_uniformSize == other.m_uniformSize;
}

bool CCityWallProperties::operator==(const CCityWallProperties& other) const
{
    return m_name == other.m_name && DrawsLike(other) && GetValidMask() == other.GetValidMask();
}

CCityWallProperties& CCityWallProperties::MergeWith(const CCityWallProperties& other)
{
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    KeepValidIf(kLightBlocking, m_lightBlocking == other.m_lightBlocking);
    CItemProperties::MergeWith(other);
    m_texture.MergeWith(other.m_texture);
    m_roof.MergeWith(other.m_roof);
    m_innerEdge.MergeWith(other.m_innerEdge);
    m_outerEdge.MergeWith(other.m_outerEdge);
    return *this;
}

void CCityWallProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::CityWallBlock& block = style.CityWall;
    m_uniformSize = false;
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
    for (auto [target, source] :
         {std::pair{&m_innerEdge, &block.FirstEdge}, std::pair{&m_outerEdge, &block.SecondEdge}}) {
        CTextureProp texture;
        setTexture(texture, source->GetTexture());
        target->Set(source->GetShow(), source->GetSize(), source->GetStyle(), source->GetColor(), texture,
                    source->GetShowOutline(), source->GetOutlineColor());
    }
}

void CCityWallProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::CityWall);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    if (archive.IsStoring() || IsFormatAtLeast(major, minor, kFullRecordSince)) {
        archive.ExchangeInt(PropertyKey::Size, m_size, 1, 10000);
        archive.ExchangeUInt(PropertyKey::Color, m_color);
        m_texture.Serialize(archive, major, minor);
        m_roof.Serialize(archive, major, minor);
        m_innerEdge.Serialize(archive, major, minor);
        m_outerEdge.Serialize(archive, major, minor);
    }
    archive.EndElement();
}
