// The properties record of the contour region: an outline, a solid fill and a
// texture as a region has them, the contour levels (the shore-edge record's
// Type and Level, its outline's Size and Style for the level lines), their
// spacing, opacity and per-level colours, and two soft edges: one of the
// whole region and one of every shaded level. Every contour region owns one;
// its panel edits copies, themes and presets keep one, and a selection of
// several shows the merge of their records.
#pragma once

#include "records/ItemPropertiesOf.h"
#include "records/PropertyValues.h"
#include "records/StyleRecord.h"

#include <tuple>
#include <vector>

// The mask word is compared neither by equality nor by the rename test;
// files hold the values from format 0.27 on.
inline constexpr ItemRecordRules kContourRegionRecordRules{
    .equalityComparesMask = false, .renameComparesMask = false, .fullRecordSince = 27};

class CContourRegionProperties
    : public TItemPropertiesOf<CContourRegionProperties, kContourRegionRecordRules> {
    using Base = TItemPropertiesOf<CContourRegionProperties, kContourRegionRecordRules>;

public:
    static constexpr ItemType kItemType = ItemType::ContourRegion;
    static constexpr uint64_t kContourSpacing = 0x1;
    static constexpr uint64_t kOpacity = 0x2;
    static constexpr uint64_t kLineIsShadeColor = 0x4;
    static constexpr uint64_t kShadeColors = 0x8;
    static constexpr uint64_t kLineColors = 0x10;

    // How the levels are spaced from the outline inward.
    enum Spacing : int32_t { SPACING_OUTER = 0, SPACING_INNER = 1, SPACING_EQUAL = 2 };
    // The most levels a region has; a file asking for more is read as this.
    static constexpr int kMaxLevels = 10;
    // What a colour index beyond a list answers.
    static constexpr uint32_t kMissingColor = 0x00808080u;
    // The format from which the record holds its values; older files hold
    // the base part only.
    static constexpr int kFullRecordSince = kContourRegionRecordRules.fullRecordSince;

    // Item type ContourRegion with the factory defaults, all valid.
    CContourRegionProperties() { LoadDefaults(*CStyleRecord::Factory()); }
    CContourRegionProperties(const CContourRegionProperties& other) = default;
    // Masked: the whole mask word, the own values under their bits, then
    // every value record by its own masked assignment.
    CContourRegionProperties& operator=(const CContourRegionProperties& other)
    {
        AssignFields(other);
        return *this;
    }

    // The contour block of the style record (the texture angle is the
    // canvas's): ten shade and ten line colours of the style's, the first
    // three of each a fixed green; the masks stay, the name becomes empty.
    void LoadDefaults(const CStyleRecord& style);

    // Every value record valid, the level lines' outline inside the shore
    // edge among them, then the base.
    void SetAllValid() override;

    // "ContourRegionProp": the base part; from format 0.27 on the spacing,
    // opacity (0 to 100) and shade-colour flag, the counted shade and line
    // colours, the outline, fill, texture and shore edge, then the level
    // soft edge and the region's. A count larger than the data left refuses
    // the file; Level is kept within 0 .. kMaxLevels. Equality and the
    // merge take the colour lists on their length and RGB; the rename test
    // is another, non-empty name with every value equal; names never merge.
    static constexpr auto Fields()
    {
        using R = CContourRegionProperties;
        using P = PropertyKey;
        return std::tuple{
            Field(&R::m_contourSpacing, kContourSpacing, P::ContourSpacing),
            Field(&R::m_opacity, kOpacity, P::Opacity).Percent(),
            Field(&R::m_lineIsShadeColor, kLineIsShadeColor, P::LineIsShadeColor),
            Field(&R::m_shadeColors, kShadeColors, P::Color).Rgb(),
            Field(&R::m_lineColors, kLineColors, P::Color).Rgb(),
            Embedded(&R::m_outline),
            Embedded(&R::m_solidFill),
            Embedded(&R::m_texture),
            Embedded(&R::m_shoreEdge),
            Embedded(&R::m_contourSoftEdge),
            Embedded(&R::m_softEdge),
        };
    }
    void Serialize(CMapArchive& archive) override;

    int32_t GetContourSpacing() const { return m_contourSpacing; }
    void SetContourSpacing(int32_t spacing) { StoreValid(m_contourSpacing, spacing, kContourSpacing); }
    int32_t GetOpacity() const { return m_opacity; }
    void SetOpacity(int32_t opacity) { StoreValid(m_opacity, opacity, kOpacity); }
    bool GetLineIsShadeColor() const { return m_lineIsShadeColor; }
    void SetLineIsShadeColor(bool shade) { StoreValid(m_lineIsShadeColor, shade, kLineIsShadeColor); }
    std::vector<uint32_t> GetShadeColors() const { return m_shadeColors; }
    void SetShadeColors(const std::vector<uint32_t>& colors) { StoreValid(m_shadeColors, colors, kShadeColors); }
    std::vector<uint32_t> GetLineColors() const { return m_lineColors; }
    void SetLineColors(const std::vector<uint32_t>& colors) { StoreValid(m_lineColors, colors, kLineColors); }
    // The entry, or kMissingColor beyond the list.
    uint32_t GetShadeColor(int index) const { return ColorAt(m_shadeColors, index); }
    uint32_t GetLineColor(int index) const { return ColorAt(m_lineColors, index); }
    // Changes an entry inside the list (with its bit); beyond it nothing.
    void SetShadeColor(int index, uint32_t color) { SetColorAt(m_shadeColors, index, color, kShadeColors); }
    void SetLineColor(int index, uint32_t color) { SetColorAt(m_lineColors, index, color, kLineColors); }
    // The colour of level i's line: its shade colour with LineIsShadeColor,
    // else its line colour.
    uint32_t GetLevelLineColor(int index) const
    {
        return m_lineIsShadeColor ? GetShadeColor(index) : GetLineColor(index);
    }

    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    // The levels: Type (0 lines, 1 shading, 2 both), Level (the count,
    // level 0 being the outline) and the level lines' outline.
    CShoreEdgeProp GetShoreEdge() const { return m_shoreEdge; }
    void SetShoreEdge(const CShoreEdgeProp& shore) { m_shoreEdge = shore; }
    CSoftEdgeProp GetSoftEdge() const { return m_softEdge; }
    void SetSoftEdge(const CSoftEdgeProp& edge) { m_softEdge = edge; }
    // Only its Show counts: the spread of a level comes from the spacing.
    CSoftEdgeProp GetContourSoftEdge() const { return m_contourSoftEdge; }
    void SetContourSoftEdge(const CSoftEdgeProp& edge) { m_contourSoftEdge = edge; }

private:
    static uint32_t ColorAt(const std::vector<uint32_t>& list, int index)
    {
        return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                       : kMissingColor;
    }
    void SetColorAt(std::vector<uint32_t>& list, int index, uint32_t color, uint64_t bit)
    {
        if (index < 0 || static_cast<size_t>(index) >= list.size())
            return;
        list[static_cast<size_t>(index)] = color;
        MarkValid(bit);
    }

    COutlineProp m_outline;
    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
    CShoreEdgeProp m_shoreEdge;
    CSoftEdgeProp m_softEdge;
    CSoftEdgeProp m_contourSoftEdge;
    int32_t m_contourSpacing = SPACING_EQUAL;
    int32_t m_opacity = 100;
    bool m_lineIsShadeColor = false;
    std::vector<uint32_t> m_shadeColors;
    std::vector<uint32_t> m_lineColors;
};
