#include "items/bridge/BridgeProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

#include <type_traits>

namespace {

// Two values of a field agree: colours on red, green and blue.
template <class T>
bool SameValue(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, uint32_t>)
        return ColorsMatchRgb(a, b);
    else
        return a == b;
}

// The texture of a style block as the record takes it: its values with the
// wrap off and the multiply-additive blend, the target's mask unchanged.
void LoadTexture(CTextureProp& target, const CTextureProp& from)
{
    target.Set(from.GetShow(), from.GetScale(), from.GetOpacity(), from.GetName(), from.GetFolder(), from.GetAngle(),
               from.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
}

}  // namespace

CBridgeValues::CBridgeValues()
{
    SetItemType(ItemType::Bridge);
    LoadDefaults(*CStyleRecord::Factory());
}

CBridgeValues& CBridgeValues::operator=(const CBridgeValues& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    ForEachField([&](const auto& f) {
        if (other.IsValid(f.bit))
            this->*f.member = other.*f.member;
    });
    m_texture = other.m_texture;
    m_railingTexture = other.m_railingTexture;
    return *this;
}

void CBridgeValues::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CBridgeValues::SetAllValid()
{
    m_texture.SetAllValid();
    m_railingTexture.SetAllValid();
    CItemProperties::SetAllValid();
}

bool CBridgeValues::DrawsLike(const CBridgeValues& other) const
{
    bool same = m_texture == other.m_texture && m_railingTexture == other.m_railingTexture;
    ForEachField([&](const auto& f) { same = same && SameValue(this->*f.member, other.*f.member); });
    return same;
}

void CBridgeValues::MergeValues(const CBridgeValues& other)
{
    ForEachField([&](const auto& f) { KeepValidIf(f.bit, SameValue(this->*f.member, other.*f.member)); });
    CItemProperties::MergeWith(other);
    m_texture.MergeWith(other.m_texture);
    m_railingTexture.MergeWith(other.m_railingTexture);
}

void CBridgeValues::LoadDefaults(const CStyleRecord& style)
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

void CBridgeValues::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Bridge);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    if (archive.IsStoring() || IsFormatAtLeast(major, minor, kFullRecordSince)) {
        ForEachField([&](const auto& f) {
            using T = std::remove_cvref_t<decltype(this->*f.member)>;
            T& value = this->*f.member;
            if constexpr (std::is_same_v<T, bool>) {
                archive.ExchangeBool(f.key, value);
            } else if constexpr (std::is_same_v<T, uint32_t>) {
                archive.ExchangeUInt(f.key, value);
            } else {
                archive.ExchangeInt(f.key, value);
                // A width or post size below 0 draws as none.
                if (!archive.IsStoring() && f.bit != kPostsShape)
                    value = std::max(0, value);
            }
        });
        m_texture.Serialize(archive, major, minor);
        m_railingTexture.Serialize(archive, major, minor);
    }
    archive.EndElement();
}

CItemProperties* CBridgeProperties::Clone() const
{
    return CloneByAssignment(*this);
}

bool CBridgeProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* other = dynamic_cast<const CBridgeValues*>(&incoming);
    if (!other)
        return false;
    const CBridgeValues copy(*other);
    return HasOtherName(copy) && DrawsLike(copy);
}

bool CBridgeProperties::operator==(const CBridgeProperties& other) const
{
    return m_name == other.m_name && DrawsLike(other) && GetUniformSize() == other.GetUniformSize();
}
