// The properties record of the region: a soft edge along its border, an
// outline, a solid fill and a texture, with the name every record carries.
// Every region owns one; the region panel edits copies, themes and presets
// keep one, and a selection of several regions is shown as the merge of
// their records. Archive element "RegionProp": the base part, then the soft
// edge, outline, fill and texture.
#pragma once

#include "records/LayeredProperties.h"
#include "records/PropertyValues.h"

class CStyleRecord;

class CRegionProperties : public TLayeredProperties<CRegionProperties, ItemType::Region> {
public:
    // Item type Region with the factory defaults of the style record, all
    // valid.
    CRegionProperties();
    CRegionProperties(const CRegionProperties& other) = default;
    CRegionProperties& operator=(const CRegionProperties& other)
    {
        if (this != &other)
            AssignLayers(other);
        return *this;
    }

    // The region values of the style record (the texture angle is the
    // canvas's); the masks stay, the name becomes empty.
    void LoadDefaults(const CStyleRecord& style);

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
