/*
 * Gives a zone record its factory look and copies one record to another, layer by layer.
 */
#include "items/pool/ZoneItem.h"

#include "records/StyleRecord.h"

CZoneProperties::CZoneProperties()
{
    // The style record's value records are all valid: each is taken whole.
    const CStyleRecord::AreaBlock& block = CStyleRecord::Factory()->Zone;
    m_softEdge = block.Edge;
    m_outline = block.AreaOutline;
    m_solidFill = block.SolidFill;
    m_texture = block.FillTexture;
}

CZoneProperties& CZoneProperties::operator=(const CZoneProperties& other)
{
    if (this == &other)
        return *this;
    // The base assignment does not cover the four layers; one left out below would keep its old
    // value.
    TChildProperties::operator=(other);
    m_softEdge = other.m_softEdge;
    m_outline = other.m_outline;
    m_solidFill = other.m_solidFill;
    m_texture = other.m_texture;
    return *this;
}
