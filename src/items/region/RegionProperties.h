// The properties record of the region and of the zone: a soft edge along the
// border, an outline, a solid fill and a texture, with the name every record
// carries. Every region or zone owns one; its panel edits copies, themes and
// presets keep one, and a selection of several is shown as the merge of
// their records. Archive element "RegionProp" or "ZoneProp": the base part,
// then the soft edge, outline, fill and texture.
#pragma once

#include "records/LayeredProperties.h"
#include "records/PropertyValues.h"
#include "records/StyleRecord.h"

namespace area_look {

// The record-wide defaults of the value records of a boundary, a region and
// the areas drawn like them: the outline without its texture, the texture
// at the given angle, never wrapped and added, the fill of style 0. Value
// setters that leave the masks alone.
void LoadOutline(COutlineProp& outline, const COutlineProp& from);
void LoadTexture(CTextureProp& texture, const CTextureProp& from, double angle);
void LoadFill(CSolidFillProp& fill, const CSolidFillProp& from);

// The values of a region's or zone's block of the style record (the texture
// angle is the canvas's): the name empty, the outline without its texture,
// the texture never wrapped and added, the fill of style 0. The masks stay.
void LoadDefaults(const CStyleRecord::AreaBlock& block, double textureAngle, CNameProp& name, CSoftEdgeProp& edge,
                  COutlineProp& outline, CSolidFillProp& fill, CTextureProp& texture);

}  // namespace area_look

template <class Self, ItemType Type>
class TAreaLookProperties : public TLayeredProperties<Self, Type> {
public:
    TAreaLookProperties() { LoadDefaults(*CStyleRecord::Factory()); }
    TAreaLookProperties(const TAreaLookProperties& other) = default;
    TAreaLookProperties& operator=(const TAreaLookProperties& other)
    {
        if (this != &other)
            this->AssignLayers(static_cast<const Self&>(other));
        return *this;
    }

    // Its fill, texture, outline and soft edge.
    CRecordLook Look() const override
    {
        return {.fill = m_solidFill, .texture = m_texture, .outline = m_outline, .softEdge = m_softEdge};
    }

    // The type's values of the style record; the masks stay, the name
    // becomes empty.
    void LoadDefaults(const CStyleRecord& style)
    {
        area_look::LoadDefaults(Type == ItemType::Zone ? style.Zone : style.Region,
                                style.Canvas.FillTexture.GetAngle(), this->m_name, m_softEdge, m_outline, m_solidFill,
                                m_texture);
    }

    CSoftEdgeProp GetSoftEdge() const { return m_softEdge; }
    void SetSoftEdge(const CSoftEdgeProp& edge) { m_softEdge = edge; }
    COutlineProp GetOutline() const { return m_outline; }
    void SetOutline(const COutlineProp& outline) { m_outline = outline; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }

    auto Layers() { return std::tie(m_solidFill, m_outline, m_softEdge, m_texture); }
    auto Layers() const { return std::tie(m_solidFill, m_outline, m_softEdge, m_texture); }
    auto ArchiveLayers() { return std::tie(m_softEdge, m_outline, m_solidFill, m_texture); }

private:
    CSoftEdgeProp m_softEdge;
    COutlineProp m_outline;
    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
};

class CRegionProperties : public TAreaLookProperties<CRegionProperties, ItemType::Region> {
public:
    // Item type Region with the factory defaults of the style record, all
    // valid.
    CRegionProperties() = default;
    CRegionProperties(const CRegionProperties& other) = default;
    CRegionProperties& operator=(const CRegionProperties& other) = default;
};
