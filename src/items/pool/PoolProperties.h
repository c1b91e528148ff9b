// The properties record of the pool: the edge (a wall band laid along the
// outline), the solid fill and texture of the water, the soft
// edge that feathers its rim and the shore edge whose Level and Size darken
// it in layers towards the middle, with the name every record carries.
// Every pool owns one; the pool panel edits copies, themes and presets keep
// one, a selection of several pools is shown as the merge of their records,
// and a lake or stream takes over parts of it when it is applied to them.
#pragma once

#include "records/LayeredProperties.h"
#include "records/PropertyValues.h"

class CStyleRecord;

class CPoolProperties : public TLayeredProperties<CPoolProperties, ItemType::Pool> {
public:
    // The format from which the record holds its values; older files hold
    // the base part only.
    static constexpr int kFullRecordSince = 27;
    // The soft edge is stored from format 0.19 on.
    static constexpr int kSoftEdgeSince = 19;
    // The most depth layers a pool draws.
    static constexpr int kMaxShoreLevel = 10;

    // Item type Pool with the factory defaults of the style record, all
    // valid.
    CPoolProperties();
    CPoolProperties(const CPoolProperties& other) = default;
    // Masked: the name, then the shore edge, fill, texture, edge and soft
    // edge by their own masked assignments. The pool keeps its own base
    // mask, LightBlocking and format version.
    CPoolProperties& operator=(const CPoolProperties& other)
    {
        if (this != &other) {
            const uint64_t mask = m_valid;
            const bool lightBlocking = m_lightBlocking;
            const int major = m_formatMajor;
            const int minor = m_formatMinor;
            AssignLayers(other);
            m_valid = mask;
            m_lightBlocking = lightBlocking;
            m_formatMajor = major;
            m_formatMinor = minor;
        }
        return *this;
    }

    // The pool values of the style record: the edge at the pool's edge
    // width with the wall defaults otherwise; the masks stay.
    void LoadDefaults(const CStyleRecord& style);

    // Its fill, texture and soft edge, the edge band's outline, the band
    // seen as a line along the water's edge, and the band whole.
    CRecordLook Look() const override;
    CWallBandProp GetEdge() const { return m_edge; }
    void SetEdge(const CWallBandProp& edge) { m_edge = edge; }
    // The edge, as the walled areas name their band's record.
    const CWallBandProp& GetWalls() const { return m_edge; }
    CSolidFillProp GetSolidFill() const { return m_solidFill; }
    void SetSolidFill(const CSolidFillProp& fill) { m_solidFill = fill; }
    CTextureProp GetTexture() const { return m_texture; }
    void SetTexture(const CTextureProp& texture) { m_texture = texture; }
    CShoreEdgeProp GetShoreEdge() const { return m_shoreEdge; }
    void SetShoreEdge(const CShoreEdgeProp& shore) { m_shoreEdge = shore; }
    CSoftEdgeProp GetSoftEdge() const { return m_softEdge; }
    void SetSoftEdge(const CSoftEdgeProp& edge) { m_softEdge = edge; }

    auto Layers() { return std::tie(m_shoreEdge, m_solidFill, m_texture, m_edge, m_softEdge); }
    auto Layers() const { return std::tie(m_shoreEdge, m_solidFill, m_texture, m_edge, m_softEdge); }

    // After the base part: "ShoreEdgeProp", "SolidFillProp", "TextureProp",
    // the edge's own "WallProp" element and "SoftEdgeProp" (read from
    // format 0.19 on). A shore Level read is kept within 0 to
    // kMaxShoreLevel.
    void ExchangeLayers(CMapArchive& archive);

private:
    CWallBandProp m_edge;
    CSolidFillProp m_solidFill;
    CTextureProp m_texture;
    CShoreEdgeProp m_shoreEdge;
    CSoftEdgeProp m_softEdge;
};
