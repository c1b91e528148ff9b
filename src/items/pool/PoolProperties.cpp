#include "items/pool/PoolItem.h"

#include "records/StyleRecord.h"

CPoolProperties::CPoolProperties()
{
    // The style record's value records are all valid: each is taken whole.
    const std::shared_ptr<const CStyleRecord> style = CStyleRecord::Factory();
    const CStyleRecord::PoolBlock& block = style->Pool;
    m_edge.LoadDefaultsWithSize(block.Walls.Size, *style);
    m_solidFill = block.SolidFill;
    m_texture = block.FillTexture;
    m_shoreEdge = block.Shore;
    m_softEdge = block.Edge;
}

CPoolProperties& CPoolProperties::operator=(const CPoolProperties& other)
{
    if (this == &other)
        return *this;
    TChildProperties::operator=(other);
    m_edge = other.m_edge;
    m_solidFill = other.m_solidFill;
    m_texture = other.m_texture;
    m_shoreEdge = other.m_shoreEdge;
    m_softEdge = other.m_softEdge;
    return *this;
}
