/*
 * Fills, copies, compares, merges and archives the values that describe how a feature looks. Each
 * field but the stroke has a bit in the base's valid mask, and that mask steers the data:
 * assignment takes just the fields whose bit is set in the source, and merging clears the bits of
 * values that differ. A record merged over several features and then assigned to one therefore
 * leaves alone the values in which they differed, unless a setter has marked them valid again.
 */
#include "items/feature/FeatureProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

#include <algorithm>

namespace {

// Masks off the top byte before colours are compared, so 0xFF102030 and 0x00102030 count as equal.
constexpr uint32_t kRgb = 0x00FFFFFF;

// The archive's versions of the record's later fields.
constexpr int kColorizeSince = 21;
constexpr int kCycleListSince = 22;
constexpr int kListNameSince = 25;
constexpr int kStrokeSince = 22;

}  // namespace

CFeatureImageRef CFeatureProperties::DefaultPicture()
{
    return CFeatureImageRef(wxS("Basic Fantasy Items"), wxS("Other Symbols"), wxS("Fire.png"));
}

CFeatureProperties::CFeatureProperties()
{
    SetItemType(ItemType::Feature);
    ApplyStyleDefaults(*CStyleRecord::Factory());
}

// Writes the fields directly instead of through the setters, because a setter would also mark the
// field valid. The cycle list is not touched, so a record that had one keeps it.
void CFeatureProperties::ApplyStyleDefaults(const CStyleRecord& style)
{
    const CStyleRecord::FeatureBlock& block = style.Feature;
    m_opacity = block.Opacity;
    m_scale = block.Scale;
    m_angle = block.Angle;
    m_color = block.Color;
    m_colorizeOpacity = block.SecondOpacity;
    m_colorBlendMode = block.ColorBlendMode;
    m_colorize = block.Colorize;
    m_flipH = block.FlipH;
    m_flipV = block.FlipV;
    m_fillSpacing = block.FillSpacing;
    m_fillPattern = block.Type;
    m_multiImage = block.MultiImage;
    m_multiImageMode = block.MultiImageMode;
    m_featureListName = block.FeatureList;
    const CShadowProp& stroke = block.FeatureShadow;
    m_stroke.Set(stroke.GetShow(), stroke.GetSize(), stroke.GetOpacity(), stroke.GetColor());
    // No picture is taken from the style, so applying one puts the default picture back over
    // whatever the record showed.
    m_image = DefaultPicture();
}

CFeatureProperties& CFeatureProperties::operator=(const CFeatureProperties& other)
{
    if (this == &other)
        return *this;
    // The base goes first and brings the source's mask along. A field whose bit is clear keeps its
    // old value here, while this record's mask now calls it invalid.
    CItemProperties::operator=(other);
    if (other.IsValid(kPicture))
        m_image = other.m_image;
    // Tests the source's bit, not this record's. With a source mask of 0x8, only m_scale passes of
    // the fields handed to it.
    const auto copy = [&](auto& field, const auto& source, uint64_t bit) {
        if (other.IsValid(bit))
            field = source;
    };
    copy(m_opacity, other.m_opacity, kOpacity);
    copy(m_scale, other.m_scale, kScale);
    copy(m_angle, other.m_angle, kAngle);
    copy(m_color, other.m_color, kColor);
    copy(m_colorizeOpacity, other.m_colorizeOpacity, kColorizeOpacity);
    copy(m_colorBlendMode, other.m_colorBlendMode, kColorBlendMode);
    copy(m_colorize, other.m_colorize, kColorize);
    copy(m_flipH, other.m_flipH, kFlipH);
    copy(m_flipV, other.m_flipV, kFlipV);
    copy(m_fillSpacing, other.m_fillSpacing, kFillSpacing);
    copy(m_fillPattern, other.m_fillPattern, kFillPattern);
    copy(m_multiImage, other.m_multiImage, kMultiImage);
    copy(m_multiImageMode, other.m_multiImageMode, kMultiImageMode);
    copy(m_cycleList, other.m_cycleList, kCycleList);
    copy(m_featureListName, other.m_featureListName, kFeatureListName);
    m_stroke = other.m_stroke;
    return *this;
}

CItemProperties* CFeatureProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CFeatureProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CFeatureProperties::SetAllValid()
{
    // The stroke keeps its bits outside the base's mask, so it has to be marked separately.
    m_stroke.SetAllValid();
    CItemProperties::SetAllValid();
}

bool CFeatureProperties::CycleListsEqual(const std::vector<CFeatureImageRef>& a, const std::vector<CFeatureImageRef>& b)
{
    return a == b;
}

// Compares the stored values even where their bits are clear, and the mask as well. Two records
// that differ only in a value neither marks valid are therefore unequal.
bool CFeatureProperties::EqualButName(const CFeatureProperties& other) const
{
    return m_lightBlocking == other.m_lightBlocking && m_image == other.m_image && m_opacity == other.m_opacity &&
           m_scale == other.m_scale && m_angle == other.m_angle && m_colorizeOpacity == other.m_colorizeOpacity &&
           m_colorBlendMode == other.m_colorBlendMode && m_colorize == other.m_colorize &&
           m_flipH == other.m_flipH && m_flipV == other.m_flipV && GetValidMask() == other.GetValidMask() &&
           m_fillSpacing == other.m_fillSpacing && m_fillPattern == other.m_fillPattern &&
           m_multiImage == other.m_multiImage && m_multiImageMode == other.m_multiImageMode &&
           CycleListsEqual(m_cycleList, other.m_cycleList) && m_featureListName == other.m_featureListName &&
           m_stroke == other.m_stroke && (m_color & kRgb) == (other.m_color & kRgb);
}

bool CFeatureProperties::operator==(const CFeatureProperties& other) const
{
    return m_name == other.m_name && EqualButName(other);
}

bool CFeatureProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* feature = dynamic_cast<const CFeatureProperties*>(&incoming);
    return feature && HasOtherName(*feature) && EqualButName(*feature);
}

// Only bits change for the fields compared here; the values stay those of this record. Merging
// scales 1.0, 1.0 and 2.0 in turn keeps kScale after the second record and clears it at the third.
CFeatureProperties& CFeatureProperties::MergeWith(const CFeatureProperties& other)
{
    CItemProperties::MergeWith(other);
    KeepValidIf(kLightBlocking, m_lightBlocking == other.m_lightBlocking);
    KeepValidIf(kPicture, m_image == other.m_image);
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    KeepValidIf(kScale, m_scale == other.m_scale);
    KeepValidIf(kAngle, m_angle == other.m_angle);
    KeepValidIf(kColor, (m_color & kRgb) == (other.m_color & kRgb));
    KeepValidIf(kColorizeOpacity, m_colorizeOpacity == other.m_colorizeOpacity);
    KeepValidIf(kColorBlendMode, m_colorBlendMode == other.m_colorBlendMode);
    KeepValidIf(kColorize, m_colorize == other.m_colorize);
    KeepValidIf(kFlipH, m_flipH == other.m_flipH);
    KeepValidIf(kFlipV, m_flipV == other.m_flipV);
    KeepValidIf(kFillSpacing, m_fillSpacing == other.m_fillSpacing);
    KeepValidIf(kFillPattern, m_fillPattern == other.m_fillPattern);
    KeepValidIf(kMultiImage, m_multiImage == other.m_multiImage);
    KeepValidIf(kMultiImageMode, m_multiImageMode == other.m_multiImageMode);
    KeepValidIf(kCycleList, CycleListsEqual(m_cycleList, other.m_cycleList));
    KeepValidIf(kFeatureListName, m_featureListName == other.m_featureListName);
    m_stroke.MergeWith(other.m_stroke);
    return *this;
}

void CFeatureProperties::Serialize(CMapArchive& archive)
{
    // The record exchanges its fields in every case: without a main frame
    // too (undo snapshots and files are read and written headless).
    archive.BeginPropertiesElement(ItemType::Feature);
    CItemProperties::Serialize(archive);
    int major = 0;
    int minor = 0;
    archive.GetFileVersion(&major, &minor);
    const bool storing = archive.IsStoring();
    m_image.Serialize(archive, CFeatureImageRef::TextOrder::ImageFirst);
    archive.ExchangeDouble(PropertyKey::Scale, m_scale);
    archive.ExchangeDouble(PropertyKey::Angle, m_angle);
    archive.ExchangeUInt(PropertyKey::Color, m_color);
    archive.ExchangeInt(PropertyKey::Opacity, m_opacity, 0, 100);
    archive.ExchangeBool(PropertyKey::Colorize, m_colorize);
    archive.ExchangeBool(PropertyKey::FlipH, m_flipH);
    archive.ExchangeBool(PropertyKey::FlipV, m_flipV);
    archive.ExchangeInt(PropertyKey::FillSpacing, m_fillSpacing);
    archive.ExchangeInt(PropertyKey::Type, m_fillPattern, FILL_TILE, FILL_SCATTER);
    // Writing stores every part; reading takes what the file's version has. A 0.20 file skips this
    // block, a 0.21 file gives strength and blend mode, a 0.24 file adds the cycle list but no
    // list name. Skipped fields keep the value they had, except the blend mode in the last branch,
    // which relies on m_colorize having been read above.
    if (storing || IsFormatAtLeast(major, minor, kColorizeSince)) {
        // The key is the one used for the picture's opacity above, so the two exchanges must keep
        // their order.
        archive.ExchangeInt(PropertyKey::Opacity, m_colorizeOpacity, 0, 100);
        archive.ExchangeInt(PropertyKey::ColorBlendMode, m_colorBlendMode, 0, 2);
        if (storing || IsFormatAtLeast(major, minor, kCycleListSince)) {
            archive.ExchangeBool(PropertyKey::MultiImage, m_multiImage);
            archive.ExchangeInt(PropertyKey::MultiImageMode, m_multiImageMode);
            if (storing) {
                archive.WriteCount(static_cast<int32_t>(m_cycleList.size()));
                for (CFeatureImageRef& entry : m_cycleList)
                    entry.Serialize(archive, CFeatureImageRef::TextOrder::ImageFirst);
            } else {
                // Emptied before the count is read, so the entries replace the old list, and a
                // refused count leaves it empty.
                m_cycleList.clear();
                int32_t count = 0;
                // ReadCount refuses a count larger than the data that follows.
                if (archive.ReadCount(count)) {
                    for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
                        CFeatureImageRef entry;
                        entry.Serialize(archive, CFeatureImageRef::TextOrder::ImageFirst);
                        if (archive.IsOk())
                            m_cycleList.push_back(entry);
                    }
                }
            }
            if (storing || IsFormatAtLeast(major, minor, kListNameSince))
                archive.ExchangeString(PropertyKey::Text, m_featureListName, 0);
        }
    } else if (m_colorize) {
        // Files before the blend modes tinted additively.
        m_colorBlendMode = 1;
    }
    if (storing || IsFormatAtLeast(GetFormatMajor(), GetFormatMinor(), kStrokeSince))
        m_stroke.Serialize(archive, GetFormatMajor(), GetFormatMinor());
    archive.EndElement();
}

bool CFeatureProperties::StepSizeByWheel(bool up)
{
    const double old = m_scale;
    // A step is 5 percent of the current scale: 2.0 goes to 2.1 or 1.9. Steps up and down don't
    // cancel, since 1.0 goes to 1.05 and then to 0.9975. A scale beyond the limits lands on the
    // limit, 10 becoming 8 in either direction.
    const double scale = std::clamp(old + (up ? 1.0 : -1.0) * 0.05 * old, 0.05, 8.0);
    // At a limit the clamp gives the old value back, as with 8.0 stepped up, and the caller learns
    // that nothing changed.
    if (scale == old)
        return false;
    SetScale(scale);
    return true;
}
