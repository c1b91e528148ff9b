/*
 * Keeps nine label styles in one array, filled from a style record at construction and afterwards
 * read or changed by index. The accessors check that index before touching the array, while the
 * loops rely on the fixed count. Serialize runs the same exchange calls for loading and saving, so
 * both directions share one order of values.
 */
#include "records/LabelStyleSet.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

// SetFromStyleRecord uses one index for both arrays, so a differing count must stop the build.
static_assert(CLabelStyleSet::kStyleCount == CStyleRecord::kLabelStyleCount);

namespace {

// The order of the show flags in the archive.
constexpr int kShowOrder[CLabelStyleSet::kStyleCount] = {
    LABEL_STYLE_BOUNDARY, LABEL_STYLE_FEATURE, LABEL_STYLE_WATER,    LABEL_STYLE_LANDMASS,     LABEL_STYLE_REGION,
    LABEL_STYLE_RIVER,    LABEL_STYLE_ROAD,    LABEL_STYLE_RAILROAD, LABEL_STYLE_TRAVEL_ROUTE,
};

}  // namespace

CLabelStyleSet::CLabelStyleSet()
{
    SetFromStyleRecord(*CStyleRecord::Factory());
}

void CLabelStyleSet::SetFromStyleRecord(const CStyleRecord& record)
{
    for (int i = 0; i < kStyleCount; ++i) {
        const CStyleRecord::LabelStyle& source = record.LabelStyles[i];
        const CFontProp& font = source.LabelFont;
        Style& style = m_styles[i];
        style.show = source.Show;
        style.opacity = source.Opacity;
        // The record's sizes are whole points.
        style.font.Set(font.GetFace(), static_cast<int>(font.GetSize()), false, false, false, font.GetColor());
    }
}

CLabelStyleSet& CLabelStyleSet::AssignValid(const CLabelStyleSet& other)
{
    for (int i = 0; i < kStyleCount; ++i) {
        m_styles[i].show = other.m_styles[i].show;
        m_styles[i].opacity = other.m_styles[i].opacity;
        m_styles[i].font = other.m_styles[i].font;
    }
    return *this;
}

bool CLabelStyleSet::operator==(const CLabelStyleSet& other) const
{
    for (int i = 0; i < kStyleCount; ++i) {
        const Style& a = m_styles[i];
        const Style& b = other.m_styles[i];
        if (a.show != b.show || a.opacity != b.opacity || !(a.font == b.font))
            return false;
    }
    return true;
}

bool CLabelStyleSet::IsShown(int style) const
{
    // The range check comes first, so an index such as -1 or 9 never reaches the array.
    return IsStyle(style) && m_styles[style].show;
}

void CLabelStyleSet::SetShown(int style, bool show)
{
    if (IsStyle(style))
        m_styles[style].show = show;
}

CFontProp CLabelStyleSet::GetFont(int style) const
{
    return IsStyle(style) ? m_styles[style].font : CFontProp();
}

void CLabelStyleSet::SetFont(int style, const CFontProp& font)
{
    if (IsStyle(style))
        m_styles[style].font = font;
}

int CLabelStyleSet::GetOpacity(int style) const
{
    return IsStyle(style) ? m_styles[style].opacity : 100;
}

void CLabelStyleSet::SetOpacity(int style, int opacity)
{
    if (IsStyle(style))
        m_styles[style].opacity = opacity;
}

ItemType CLabelStyleSet::GetStyleItemType(int style)
{
    return IsStyle(style) ? GetTypeOfLabelStyle(style) : ItemType::None;
}

int CLabelStyleSet::GetStyleIndex(ItemType type)
{
    // Any row value outside 0 to 8 becomes -1, so callers have a single value to test.
    const int style = GetItemTypeRow(type).labelStyle;
    return IsStyle(style) ? style : -1;
}

wxString CLabelStyleSet::GetStyleName(int style)
{
    return IsStyle(style) ? GetItemTypeName(GetTypeOfLabelStyle(style)) : wxString();
}

void CLabelStyleSet::Serialize(CMapArchive& archive, int major, int minor)
{
    archive.BeginSubRecord(SUBRECORD_AUTO_LABEL);
    // Position decides which style a flag belongs to, as all nine share one key: the first goes to
    // m_styles[2], the second to m_styles[4]. A flag that cannot be read keeps its earlier value.
    for (int style : kShowOrder)
        archive.ExchangeBool(PropertyKey::Show, m_styles[style].show);
    // The limits act on reading only: a stored 130 arrives as 100.
    for (Style& style : m_styles)
        archive.ExchangeInt(PropertyKey::Opacity, style.opacity, 0, 100);
    for (Style& style : m_styles)
        style.font.Serialize(archive, major, minor);
    // When reading XML, this also moves the cursor to the next sibling element.
    archive.EndElement();
}
