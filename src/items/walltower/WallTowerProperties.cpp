#include "items/walltower/WallTowerProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

namespace {

// The sizes a file may bring: values outside are taken to the nearer end.
constexpr int32_t kMinSize = 1;
constexpr int32_t kMaxSize = 10000;

}  // namespace

CWallTowerProperties::CWallTowerProperties()
{
    SetItemType(ItemType::WallTower);
    LoadDefaults(*CStyleRecord::Factory());
}

CWallTowerProperties& CWallTowerProperties::operator=(const CWallTowerProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    if (other.IsValid(kColor))
        m_color = other.m_color;
    if (other.IsValid(kSize))
        m_size = other.m_size;
    m_texture = other.m_texture;
    m_roof = other.m_roof;
    m_wallEdge = other.m_wallEdge;
    return *this;
}

CItemProperties* CWallTowerProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CWallTowerProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CWallTowerProperties::SetAllValid()
{
    m_texture.SetAllValid();
    m_roof.SetAllValid();
    m_wallEdge.SetAllValid();
    CItemProperties::SetAllValid();
}

bool CWallTowerProperties::DrawsLike(const CWallTowerProperties& other) const
{
    return ColorsMatchRgb(m_color, other.m_color) && m_size == other.m_size && m_texture == other.m_texture &&
           m_roof == other.m_roof && m_wallEdge == other.m_wallEdge && GetValidMask() == other.GetValidMask();
}

bool CWallTowerProperties::operator==(const CWallTowerProperties& other) const
{
    return m_name == other.m_name && DrawsLike(other);
}

bool CWallTowerProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* tower = dynamic_cast<const CWallTowerProperties*>(&incoming);
    return tower && HasOtherName(*tower) && DrawsLike(*tower);
}

CWallTowerProperties& CWallTowerProperties::MergeWith(const CWallTowerProperties& other)
{
    KeepValidIf(kColor, ColorsMatchRgb(m_color, other.m_color));
    KeepValidIf(kSize, m_size == other.m_size);
    CItemProperties::MergeWith(other);
    m_texture.MergeWith(other.m_texture);
    m_roof.MergeWith(other.m_roof);
    m_wallEdge.MergeWith(other.m_wallEdge);
    return *this;
}

void CWallTowerProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::CityWallBlock& block = style.CityWall;
    m_size = block.Size;
    m_color = block.Color;
    const CRoofProp& roof = block.WallRoof;
    m_roof.Set(roof.GetShow(), roof.GetColor(), roof.GetSize(), roof.GetAddShowShade(), roof.GetShadeAngle(), 2);
    // The textures turn by the style's common texture angle; they never
    // wrap and blend additively.
    const double angle = style.Canvas.FillTexture.GetAngle();
    const auto setTexture = [angle](CTextureProp& target, const CTextureProp& from) {
        target.Set(from.GetShow(), from.GetScale(), from.GetOpacity(), from.GetName(), from.GetFolder(), angle,
                   from.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
    };
    const CWallEdgeProp& edge = block.SecondEdge;
    CTextureProp edgeTexture;
    setTexture(edgeTexture, edge.GetTexture());
    m_wallEdge.Set(edge.GetShow(), edge.GetSize(), edge.GetStyle(), edge.GetColor(), edgeTexture,
                   edge.GetShowOutline(), edge.GetOutlineColor());
    setTexture(m_texture, block.WallTexture);
}

void CWallTowerProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::WallTower);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    if (archive.IsStoring() || IsFormatAtLeast(major, minor, kFullRecordSince)) {
        archive.ExchangeUInt(PropertyKey::Color, m_color);
        archive.ExchangeInt(PropertyKey::Size, m_size, kMinSize, kMaxSize);
        m_texture.Serialize(archive, major, minor);
        m_roof.Serialize(archive, major, minor);
        m_wallEdge.Serialize(archive, major, minor);
    }
    archive.EndElement();
}
