#include "items/cave/CaveItem.h"

#include "records/StyleRecord.h"

CCaveProperties::CCaveProperties()
{
    // The style record's value records are all valid: each is taken whole.
    const CStyleRecord::CaveBlock& block = CStyleRecord::Factory()->Cave;
    m_solidFill = block.SolidFill;
    m_outline = block.CaveOutline;
    m_texture = block.FillTexture;
}

CCaveProperties& CCaveProperties::operator=(const CCaveProperties& other)
{
    if (this == &other)
        return *this;
    TChildProperties::operator=(other);
    m_solidFill = other.m_solidFill;
    m_outline = other.m_outline;
    m_texture = other.m_texture;
    return *this;
}
