/*
 * Fills a contour region's record from a style, marks it valid and reads or writes it. The field
 * list in the header drives the base's serialization; the code here adds what that list does not
 * cover: the level lines' outline nested in the shore edge, and the range of Level after reading.
 */
#include "items/contour/ContourRegionProperties.h"

#include "items/region/RegionProperties.h"
#include "records/FieldArchive.h"

#include <algorithm>

namespace {

// The first levels' fixed greens, lightest outside.
constexpr uint32_t kFirstShadeColors[] = {0xFFE6F496u, 0xFFE0F180u, 0xFFCFE93Bu};
constexpr uint32_t kFirstLineColors[] = {0xFFDAEE65u, 0xFFCCE830u, 0xFFB6D217u};
constexpr uint32_t kNeutralGrey = 0xFF808080u;

std::vector<uint32_t> LevelColors(const std::vector<uint32_t>& style, const uint32_t (&first)[3])
{
    // All ten entries start as the style's first colour; its further colours are not used. The
    // copy below then replaces entries 0 to 2, so kMaxLevels must not fall below 3.
    std::vector<uint32_t> colors(CContourRegionProperties::kMaxLevels, style.empty() ? kNeutralGrey : style.front());
    std::copy(std::begin(first), std::end(first), colors.begin());
    return colors;
}

}  // namespace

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
    // Both soft edges start hidden whatever the style shows; only their sizes are taken over.
    m_contourSoftEdge.Set(false, block.FirstEdge.GetSize());
    m_softEdge.Set(false, block.SecondEdge.GetSize());
}

void CContourRegionProperties::SetAllValid()
{
    Base::SetAllValid();
    // The outline is marked in a local copy, so it has to be set back into the shore edge.
    COutlineProp lines = m_shoreEdge.GetOutline();
    lines.SetAllValid();
    m_shoreEdge.SetOutline(lines);
}

template void CContourRegionProperties::TItemPropertiesOf::Serialize(CMapArchive&);

void CContourRegionProperties::Serialize(CMapArchive& archive)
{
    Base::Serialize(archive);
    // Level is checked only after the base has read it: 14 becomes 10, -2 becomes 0. Files older
    // than the full record carry no Level, so the present one stays.
    const int level = m_shoreEdge.GetLevel();
    if (!archive.IsStoring() && IsFormatAtLeast(GetFormatMajor(), GetFormatMinor(), kFullRecordSince) &&
        (level < 0 || level > kMaxLevels))
        m_shoreEdge.SetLevel(std::clamp(level, 0, kMaxLevels));
}
