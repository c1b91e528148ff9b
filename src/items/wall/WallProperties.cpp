#include "items/wall/WallProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

#include <limits>

namespace {

constexpr int32_t kMaxSize = std::numeric_limits<int32_t>::max();

}  // namespace

CWallProperties::CWallProperties()
{
    SetItemType(ItemType::Wall);
    LoadDefaults(*CStyleRecord::Factory());
}

CWallProperties& CWallProperties::operator=(const CWallProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    if (other.IsValid(kShow))
        m_show = other.m_show;
    if (other.IsValid(kSize))
        m_size = other.m_size;
    if (other.IsValid(kShowNotches))
        m_showNotches = other.m_showNotches;
    if (other.IsValid(kNotchSize))
        m_notchSize = other.m_notchSize;
    if (other.IsValid(kNotchPosition))
        m_notchPosition = other.m_notchPosition;
    if (other.IsValid(kNotchShape))
        m_notchShape = other.m_notchShape;
    m_fill = other.m_fill;
    m_outline = other.m_outline;
    m_texture = other.m_texture;
    m_stroke = other.m_stroke;
    m_sizeIsUniform = other.m_sizeIsUniform;
    return *this;
}

CItemProperties* CWallProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CWallProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CWallProperties::SetAllValid()
{
    m_fill.SetAllValid();
    m_outline.SetAllValid();
    m_texture.SetAllValid();
    m_stroke.SetAllValid();
    CItemProperties::SetAllValid();
}

void CWallProperties::ExcludeSize()
{
    ClearValid(kSize);
}

bool CWallProperties::DrawsLike(const CWallProperties& other) const
{
    return m_fill == other.m_fill && m_outline == other.m_outline && m_texture == other.m_texture &&
           m_stroke == other.m_stroke && m_show == other.m_show && m_size == other.m_size &&
           m_showNotches == other.m_showNotches && m_notchSize == other.m_notchSize &&
           m_notchPosition == other.m_notchPosition && m_notchShape == other.m_notchShape;
}

bool CWallProperties::operator==(const CWallProperties& other) const
{
    return m_name == other.m_name && DrawsLike(other) && m_sizeIsUniform == other.m_sizeIsUniform &&
           m_lightBlocking == other.m_lightBlocking && m_valid == other.m_valid;
}

bool CWallProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* wall = dynamic_cast<const CWallProperties*>(&incoming);
    return wall && HasOtherName(*wall) && DrawsLike(*wall);
}

CWallProperties& CWallProperties::MergeWith(const CWallProperties& other)
{
    KeepValidIf(kShow, m_show == other.m_show);
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kShowNotches, m_showNotches == other.m_showNotches);
    KeepValidIf(kNotchSize, m_notchSize == other.m_notchSize);
    KeepValidIf(kNotchPosition, m_notchPosition == other.m_notchPosition);
    KeepValidIf(kNotchShape, m_notchShape == other.m_notchShape);
    KeepValidIf(kLightBlocking, m_lightBlocking == other.m_lightBlocking);
    CItemProperties::MergeWith(other);
    m_fill.MergeWith(other.m_fill);
    m_outline.MergeWith(other.m_outline);
    m_texture.MergeWith(other.m_texture);
    m_stroke.MergeWith(other.m_stroke);
    return *this;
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
    m_sizeIsUniform = false;
    LoadValues(style.WallItem.Size, style);
    m_name.Set(wxString());
}

void CWallProperties::LoadDefaultsWithSize(int32_t size, const CStyleRecord& style)
{
    LoadValues(size, style);
}

void CWallProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Wall);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    if (archive.IsStoring() || major > 0 || minor >= kShowSince)
        archive.ExchangeBool(PropertyKey::Show, m_show);
    archive.ExchangeInt(PropertyKey::Size, m_size, 0, kMaxSize);
    archive.ExchangeBool(PropertyKey::ShowNotches, m_showNotches);
    archive.ExchangeInt(PropertyKey::NotchSize, m_notchSize, 0, kMaxSize);
    archive.ExchangeInt(PropertyKey::NotchPosition, m_notchPosition);
    archive.ExchangeInt(PropertyKey::NotchShape, m_notchShape, kNotchSquare, kNotchCircle);
    m_fill.Serialize(archive, major, minor);
    m_outline.Serialize(archive, major, minor);
    m_texture.Serialize(archive, major, minor);
    if (archive.IsStoring() || major > 0 || minor >= kStrokeSince)
        m_stroke.Serialize(archive, major, minor);
    archive.EndElement();
}
