#include "items/stairs/StairsProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

CStairsProperties::CStairsProperties()
{
    SetItemType(ItemType::Stairs);
    LoadDefaults(*CStyleRecord::Factory());
}

CStairsProperties& CStairsProperties::operator=(const CStairsProperties& other)
{
    if (this == &other)
        return *this;
    const bool lightBlocking = m_lightBlocking;
    const int major = m_formatMajor;
    const int minor = m_formatMinor;
    CItemProperties::operator=(other);
    m_lightBlocking = lightBlocking;
    m_formatMajor = major;
    m_formatMinor = minor;
    const uint64_t mask = other.m_valid;
    auto take = [mask](auto& field, const auto& value, uint64_t bit) {
        if (mask & bit)
            field = value;
    };
    take(m_size, other.m_size, kSize);
    take(m_treadWidth, other.m_treadWidth, kTreadWidth);
    take(m_landing, other.m_landing, kLanding);
    take(m_staggerTexture, other.m_staggerTexture, kStaggerTexture);
    take(m_invertDirection, other.m_invertDirection, kInvertDirection);
    take(m_shadowing, other.m_shadowing, kShadowing);
    take(m_depthShading, other.m_depthShading, kDepthShading);
    take(m_railingWidth, other.m_railingWidth, kRailingWidth);
    take(m_railingShow, other.m_railingShow, kRailingShow);
    m_stepFill = other.m_stepFill;
    m_stepOutline = other.m_stepOutline;
    m_stepTexture = other.m_stepTexture;
    m_railingFill = other.m_railingFill;
    m_railingTexture = other.m_railingTexture;
    m_railingOutline = other.m_railingOutline;
    m_directionArrow = other.m_directionArrow;
    return *this;
}

CItemProperties* CStairsProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CStairsProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CStairsProperties::SetAllValid()
{
    m_stepFill.SetAllValid();
    m_stepOutline.SetAllValid();
    m_stepTexture.SetAllValid();
    m_railingFill.SetAllValid();
    m_railingTexture.SetAllValid();
    m_railingOutline.SetAllValid();
    m_directionArrow.SetAllValid();
    CItemProperties::SetAllValid();
}

bool CStairsProperties::DrawsLike(const CStairsProperties& other) const
{
    return m_size == other.m_size && m_treadWidth == other.m_treadWidth && m_landing == other.m_landing &&
           m_staggerTexture == other.m_staggerTexture && m_invertDirection == other.m_invertDirection &&
           m_shadowing == other.m_shadowing && m_depthShading == other.m_depthShading &&
           m_railingWidth == other.m_railingWidth && m_railingShow == other.m_railingShow &&
           m_stepFill == other.m_stepFill && m_stepOutline == other.m_stepOutline &&
           m_stepTexture == other.m_stepTexture && m_railingFill == other.m_railingFill &&
           m_railingTexture == other.m_railingTexture && m_railingOutline == other.m_railingOutline &&
           m_directionArrow == other.m_directionArrow;
}

bool CStairsProperties::operator==(const CStairsProperties& other) const
{
    return m_name == other.m_name && DrawsLike(other);
}

bool CStairsProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* stairs = dynamic_cast<const CStairsProperties*>(&incoming);
    return stairs && HasOtherName(*stairs) && DrawsLike(*stairs);
}

CStairsProperties& CStairsProperties::MergeWith(const CStairsProperties& other)
{
    CItemProperties::MergeWith(other);
    KeepValidIf(kSize, m_size == other.m_size);
    KeepValidIf(kTreadWidth, m_treadWidth == other.m_treadWidth);
    KeepValidIf(kLanding, m_landing == other.m_landing);
    KeepValidIf(kRailingWidth, m_railingWidth == other.m_railingWidth);
    KeepValidIf(kRailingShow, m_railingShow == other.m_railingShow);
    KeepValidIf(kStaggerTexture, m_staggerTexture == other.m_staggerTexture);
    KeepValidIf(kInvertDirection, m_invertDirection == other.m_invertDirection);
    KeepValidIf(kShadowing, m_shadowing == other.m_shadowing);
    KeepValidIf(kDepthShading, m_depthShading == other.m_depthShading);
    m_stepFill.MergeWith(other.m_stepFill);
    m_stepOutline.MergeWith(other.m_stepOutline);
    m_stepTexture.MergeWith(other.m_stepTexture);
    m_railingFill.MergeWith(other.m_railingFill);
    m_railingTexture.MergeWith(other.m_railingTexture);
    m_railingOutline.MergeWith(other.m_railingOutline);
    m_directionArrow.MergeWith(other.m_directionArrow);
    return *this;
}

namespace {

void SetOutline(COutlineProp& target, const COutlineProp& from)
{
    target.Set(from.GetShow(), from.GetSize(), from.GetStyle(), from.GetColor(), from.GetOpacity(), wxString(),
               wxString());
}

void SetTexture(CTextureProp& target, const CTextureProp& from)
{
    target.Set(from.GetShow(), from.GetScale(), from.GetOpacity(), from.GetName(), from.GetFolder(), from.GetAngle(),
               from.GetColor(), false, TEXTURE_BLEND_ADDITIVE);
}

void SetFill(CSolidFillProp& target, const CSolidFillProp& from)
{
    target.Set(from.GetShow(), from.GetOpacity(), from.GetColor(), 0);
}

}  // namespace

void CStairsProperties::LoadDefaults(const CStyleRecord& style)
{
    LoadDefaultsWithSize(style.Stairs.Size, style);
}

void CStairsProperties::LoadDefaultsWithSize(int size, const CStyleRecord& style)
{
    const CStyleRecord::StairsBlock& block = style.Stairs;
    m_name.Set(wxString());
    m_size = size;
    m_landing = block.Landing;
    m_treadWidth = block.TreadWidth;
    m_railingWidth = block.RailingWidth;
    m_railingShow = block.RailingShow;
    m_staggerTexture = block.StaggerTexture;
    m_invertDirection = block.InvertDirection;
    m_shadowing = block.Shadowing;
    m_depthShading = block.DepthShading;
    SetOutline(m_stepOutline, block.FirstOutline);
    SetTexture(m_stepTexture, block.FirstTexture);
    SetFill(m_stepFill, block.FirstFill);
    SetFill(m_railingFill, block.SecondFill);
    SetTexture(m_railingTexture, block.SecondTexture);
    SetOutline(m_railingOutline, block.SecondOutline);
    m_directionArrow.Set(block.ThirdOutline.GetShow(), 2, 0, block.ThirdOutline.GetColor(), 100, wxString(),
                         wxString());
}

void CStairsProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Stairs);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, kFullRecordSince)) {
        archive.EndElement();
        return;
    }
    // Widths read from a file are kept to what the drawing can take.
    archive.ExchangeInt(PropertyKey::Size, m_size, kMinSize, kMaxSize);
    archive.ExchangeBool(PropertyKey::Landing, m_landing);
    archive.ExchangeInt(PropertyKey::TreadWidth, m_treadWidth, kMinTreadWidth, kMaxTreadWidth);
    archive.ExchangeInt(PropertyKey::RailingWidth, m_railingWidth, kMinRailingWidth, kMaxRailingWidth);
    archive.ExchangeBool(PropertyKey::RailingShow, m_railingShow);
    archive.ExchangeBool(PropertyKey::StaggerTexture, m_staggerTexture);
    archive.ExchangeBool(PropertyKey::InvertDirection, m_invertDirection);
    archive.ExchangeBool(PropertyKey::Shadowing, m_shadowing);
    archive.ExchangeBool(PropertyKey::DepthShading, m_depthShading);
    m_stepFill.Serialize(archive, major, minor);
    m_stepOutline.Serialize(archive, major, minor);
    m_stepTexture.Serialize(archive, major, minor);
    m_directionArrow.Serialize(archive, major, minor);
    m_railingFill.Serialize(archive, major, minor);
    m_railingTexture.Serialize(archive, major, minor);
    m_railingOutline.Serialize(archive, major, minor);
    m_railingFill.SetOpacity(100);
    archive.EndElement();
}
