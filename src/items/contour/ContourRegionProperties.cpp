#include "items/contour/ContourRegionProperties.h"

#include "items/region/RegionProperties.h"

#include <algorithm>

namespace {

// The first levels' fixed greens, lightest outside.
constexpr uint32_t kFirstShadeColors[] = {0xFFE6F496u, 0xFFE0F180u, 0xFFCFE93Bu};
constexpr uint32_t kFirstLineColors[] = {0xFFDAEE65u, 0xFFCCE830u, 0xFFB6D217u};
constexpr uint32_t kNeutralGrey = 0xFF808080u;

std::vector<uint32_t> LevelColors(const std::vector<uint32_t>& style, const uint32_t (&first)[3])
{
    std::vector<uint32_t> colors(CContourRegionProperties::kMaxLevels, style.empty() ? kNeutralGrey : style.front());
    std::copy(std::begin(first), std::end(first), colors.begin());
    return colors;
}

}  // namespace

CContourRegionProperties& CContourRegionProperties::operator=(const CContourRegionProperties& other)
{
    if (this == &other)
        return *this;
    if (other.IsValid(kContourSpacing))
        m_contourSpacing = other.m_contourSpacing;
    if (other.IsValid(kOpacity))
        m_opacity = other.m_opacity;
    if (other.IsValid(kLineIsShadeColor))
        m_lineIsShadeColor = other.m_lineIsShadeColor;
    if (other.IsValid(kShadeColors))
        m_shadeColors = other.m_shadeColors;
    if (other.IsValid(kLineColors))
        m_lineColors = other.m_lineColors;
    // The base part (the mask word among it), then the value records.
    AssignLayers(other);
    return *this;
}

void CContourRegionProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::ContourRegionBlock& block = style.ContourRegion;
    m_name.Set(wxString());
    m_contourSpacing = block.ContourSpacing;
    m_opacity = block.Opacity;
    m_lineIsShadeColor = block.LineIsShadeColor;
    m_shadeColors = LevelColors(block.FillColors, kFirstShadeColors);
    m_lineColors = LevelColors(block.LineColors, kFirstLineColors);
    const CShoreEdgeProp& shore = block.Shore;
    const COutlineProp lines = shore.GetOutline();
    m_shoreEdge.Set(shore.GetShow(), shore.GetType(), shore.GetLevel(), shore.GetSize(), shore.GetScale(),
                    shore.GetColor(), shore.GetLineFade(), shore.GetProgDash(), shore.GetTextureName(),
                    shore.GetTextureFolder(), lines.GetSize(), lines.GetStyle(), lines.GetOpacity());
    area_look::LoadOutline(m_outline, block.RegionOutline);
    area_look::LoadTexture(m_texture, block.FillTexture, style.Canvas.FillTexture.GetAngle());
    area_look::LoadFill(m_solidFill, block.SolidFill);
    m_contourSoftEdge.Set(false, block.FirstEdge.GetSize());
    m_softEdge.Set(false, block.SecondEdge.GetSize());
}

void CContourRegionProperties::SetAllValid()
{
    Base::SetAllValid();
    COutlineProp lines = m_shoreEdge.GetOutline();
    lines.SetAllValid();
    m_shoreEdge.SetOutline(lines);
}

bool CContourRegionProperties::OwnValuesEqual(const CContourRegionProperties& other) const
{
    return m_contourSpacing == other.m_contourSpacing && m_opacity == other.m_opacity &&
           m_lineIsShadeColor == other.m_lineIsShadeColor && ColorListsMatch(m_shadeColors, other.m_shadeColors) &&
           ColorListsMatch(m_lineColors, other.m_lineColors);
}

bool CContourRegionProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* other = dynamic_cast<const CContourRegionProperties*>(&incoming);
    return other && Base::DiffersOnlyInName(incoming) && OwnValuesEqual(*other);
}

bool CContourRegionProperties::operator==(const CContourRegionProperties& other) const
{
    return Base::operator==(other) && OwnValuesEqual(other);
}

CContourRegionProperties& CContourRegionProperties::MergeWith(const CContourRegionProperties& other)
{
    KeepValidIf(kContourSpacing, m_contourSpacing == other.m_contourSpacing);
    KeepValidIf(kOpacity, m_opacity == other.m_opacity);
    KeepValidIf(kLineIsShadeColor, m_lineIsShadeColor == other.m_lineIsShadeColor);
    KeepValidIf(kShadeColors, ColorListsMatch(m_shadeColors, other.m_shadeColors));
    KeepValidIf(kLineColors, ColorListsMatch(m_lineColors, other.m_lineColors));
    Base::MergeWith(other);
    return *this;
}

void CContourRegionProperties::ExchangeColors(CMapArchive& archive, std::vector<uint32_t>& colors)
{
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<int32_t>(colors.size()));
        for (uint32_t color : colors)
            archive.WriteUInt(PropertyKey::Color, color);
        return;
    }
    std::vector<uint32_t> read;
    int32_t count = 0;
    if (!archive.ReadCount(count))
        return;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
        uint32_t color = 0xFF000000u;
        (void)archive.ReadUInt(PropertyKey::Color, color);
        read.push_back(color);
    }
    if (archive.IsOk())
        colors = std::move(read);
}

void CContourRegionProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::ContourRegion);
    CItemProperties::Serialize(archive);
    if (archive.IsStoring() || IsFormatAtLeast(GetFormatMajor(), GetFormatMinor(), kFullRecordSince)) {
        // (A spacing no drawing knows is drawn as Outer.)
        archive.ExchangeInt(PropertyKey::ContourSpacing, m_contourSpacing);
        archive.ExchangeInt(PropertyKey::Opacity, m_opacity, 0, 100);
        archive.ExchangeBool(PropertyKey::LineIsShadeColor, m_lineIsShadeColor);
        ExchangeColors(archive, m_shadeColors);
        ExchangeColors(archive, m_lineColors);
        ExchangeLayers(archive);
        const int level = m_shoreEdge.GetLevel();
        if (!archive.IsStoring() && (level < 0 || level > kMaxLevels))
            m_shoreEdge.SetLevel(std::clamp(level, 0, kMaxLevels));
    }
    archive.EndElement();
}
