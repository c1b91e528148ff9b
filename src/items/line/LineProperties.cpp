/*
 * Fills a line's record from the style's Line block. The constructor does this with the factory
 * style, so those values replace the initial ones given in the class.
 */
#include "items/line/LineProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CLineProperties::CLineProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CLineProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::LineBlock& block = style.Line;
    m_size = block.Size;
    m_capSize = block.CapSize;
    m_opacity = block.Opacity;
    m_style = block.OutlineStyle;
    m_color = block.Color;
    m_endCap = block.EndCap;
    m_startCap = block.StartCap;
}

template void CLineProperties::TItemPropertiesOf::Serialize(CMapArchive&);
