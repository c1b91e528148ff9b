/*
 * Holds the drawing values of a label in one record and moves them between labels, style defaults
 * and the archive. Four integer fields of its own have bits in the base mask, while font, outline,
 * stroke and background parts are sub-records that are assigned, merged and stored by their own
 * methods. MergeWith narrows the mask and assignment honours it, so a record merged from several
 * labels can be assigned to one without overwriting the fields in which they differed. Loading and
 * storing share Serialize, and loading ends with a check of what was read.
 */
#include "items/label/LabelProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

#include <algorithm>
#include <cmath>

namespace {

// An enumerated value read from a file: one outside first..last is the
// field's default.
void KeepInList(int32_t& value, int32_t first, int32_t last, int32_t fallback)
{
    if (value < first || value > last)
        value = fallback;
}

// Passes five values of the source through the setter; the two string arguments are not taken from
// the source.
void LoadOutline(COutlineProp& target, const COutlineProp& source)
{
    target.Set(source.GetShow(), source.GetSize(), source.GetStyle(), source.GetColor(), source.GetOpacity(),
               wxString(), wxString());
}

}  // namespace

CLabelProperties::CLabelProperties()
{
    SetItemType(ItemType::Label);
    LoadDefaults(*CStyleRecord::Factory());
}

CLabelProperties& CLabelProperties::operator=(const CLabelProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    // The source's mask decides, not this record's: with kOpacity and kAlignH set but the other
    // two bits clear, opacity and horizontal alignment are overwritten while vertical alignment
    // and shape keep what they held.
    if (other.IsValid(kOpacity))
        m_opacity = other.m_opacity;
    if (other.IsValid(kAlignH))
        m_alignH = other.m_alignH;
    if (other.IsValid(kAlignV))
        m_alignV = other.m_alignV;
    if (other.IsValid(kBackgroundShape))
        m_backgroundShape = other.m_backgroundShape;
    Font = other.Font;
    Outline = other.Outline;
    Stroke = other.Stroke;
    m_backgroundFill = other.m_backgroundFill;
    m_backgroundOutline = other.m_backgroundOutline;
    return *this;
}

CItemProperties* CLabelProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CLabelProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CLabelProperties::SetAllValid()
{
    Stroke.SetAllValid();
    Outline.SetAllValid();
    Font.SetAllValid();
    m_backgroundFill.SetAllValid();
    m_backgroundOutline.SetAllValid();
    CItemProperties::SetAllValid();
}

bool CLabelProperties::operator==(const CLabelProperties& other) const
{
    // The mask takes part, so two records with the same values are unequal once a merge has
    // cleared a bit in one of them.
    return m_opacity == other.m_opacity && Font == other.Font && m_alignH == other.m_alignH &&
           m_alignV == other.m_alignV && m_backgroundShape == other.m_backgroundShape && Outline == other.Outline &&
           Stroke == other.Stroke && m_backgroundFill == other.m_backgroundFill &&
           m_backgroundOutline == other.m_backgroundOutline && GetValidMask() == other.GetValidMask() &&
           GetLightBlocking() == other.GetLightBlocking();
}

CLabelProperties& CLabelProperties::MergeWith(const CLabelProperties& other)
{
    // Merging opacity 80 with 50 clears kOpacity and leaves m_opacity at 80, so the bit has to be
    // looked at before the value is used.
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    KeepValidIf(kAlignH, m_alignH == other.m_alignH);
    KeepValidIf(kAlignV, m_alignV == other.m_alignV);
    KeepValidIf(kBackgroundShape, m_backgroundShape == other.m_backgroundShape);
    CItemProperties::MergeWith(other);
    Font.MergeWith(other.Font);
    Outline.MergeWith(other.Outline);
    Stroke.MergeWith(other.Stroke);
    m_backgroundFill.MergeWith(other.m_backgroundFill);
    m_backgroundOutline.MergeWith(other.m_backgroundOutline);
    return *this;
}

bool CLabelProperties::DiffersInNumericValues(const CLabelProperties& other) const
{
    // Sizes that are not numbers count as differing.
    const double size = Font.GetSize();
    const double otherSize = other.Font.GetSize();
    return m_opacity != other.m_opacity || !(size == otherSize) || Outline.GetSize() != other.Outline.GetSize() ||
           Outline.GetOpacity() != other.Outline.GetOpacity() || Stroke.GetSize() != other.Stroke.GetSize() ||
           Stroke.GetOpacity() != other.Stroke.GetOpacity() ||
           m_backgroundFill.GetOpacity() != other.m_backgroundFill.GetOpacity() ||
           m_backgroundOutline.GetSize() != other.m_backgroundOutline.GetSize();
}

void CLabelProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::LabelBlock& block = style.Label;
    // Written straight to the fields, as the setters go through StoreValid and the masks are to
    // stay as they are.
    m_opacity = block.Opacity;
    m_alignH = block.AlignH;
    m_alignV = block.AlignV;
    m_backgroundShape = block.BackgroundShape;
    const CFontProp& font = block.LabelFont;
    // The cast drops any fraction of the style's font size, so 12.7 becomes 12.
    Font.Set(font.GetFace(), static_cast<int>(font.GetSize()), font.GetBold(), font.GetItalic(), font.GetUnderlined(),
             font.GetColor());
    LoadOutline(Outline, block.TextOutline);
    const CShadowProp& stroke = block.TextShadow;
    Stroke.Set(stroke.GetShow(), stroke.GetSize(), stroke.GetOpacity(), stroke.GetColor());
    const CSolidFillProp& fill = block.BackgroundFill;
    m_backgroundFill.Set(fill.GetShow(), fill.GetOpacity(), fill.GetColor(), 0);
    LoadOutline(m_backgroundOutline, block.BackgroundOutline);
}

void CLabelProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Label);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    const bool storing = archive.IsStoring();
    // Loading format 0.25 skips the background values, and the record keeps those it already had.
    // The major number counts first: 1.3 has them although 3 is below 26.
    const bool withBackground = storing || major > 0 || minor >= kBackgroundSince;
    archive.ExchangeInt(PropertyKey::Opacity, m_opacity, 0, 100);
    archive.ExchangeInt(PropertyKey::AlignH, m_alignH);
    archive.ExchangeInt(PropertyKey::AlignV, m_alignV);
    if (withBackground)
        archive.ExchangeInt(PropertyKey::BackgroundShape, m_backgroundShape);
    Font.Serialize(archive, major, minor);
    Outline.Serialize(archive, major, minor);
    Stroke.Serialize(archive, major, minor);
    if (withBackground) {
        m_backgroundFill.Serialize(archive, major, minor);
        m_backgroundOutline.Serialize(archive, major, minor);
    }
    if (!storing) {
        // Values from files: lists outside their entries read as the
        // default, a font size is brought into what a label can draw (one
        // that is not a number is damaged data: the archive refuses it).
        KeepInList(m_alignH, ALIGN_LEFT, ALIGN_RIGHT, ALIGN_LEFT);
        // An AlignV of 7 becomes CENTERED_ON_PATH and a shape of -1 becomes SHAPE_ROUNDED, the
        // values these members start with.
        KeepInList(m_alignV, ABOVE_PATH, BELOW_PATH, CENTERED_ON_PATH);
        KeepInList(m_backgroundShape, SHAPE_CIRCLE, SHAPE_OCTAGON, SHAPE_ROUNDED);
        const double size = Font.GetSize();
        // The setter runs only for a size out of range, since its cast to a whole number would
        // cost 10.5 its fraction. Sizes 0 and -3 become 1 and 5000 becomes 1000, but 0.5 is above
        // 0 and stays.
        if (std::isfinite(size) && (size <= 0 || size > kMaxFontSize))
            Font.Set(Font.GetFace(), static_cast<int>(std::clamp(size, kMinFontSize, kMaxFontSize)), Font.GetBold(),
                     Font.GetItalic(), Font.GetUnderlined(), Font.GetColor());
    }
    archive.EndElement();
}
