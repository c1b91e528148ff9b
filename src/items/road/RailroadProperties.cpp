/*
 * Fills a railroad's record from a style record, the factory one on construction, and keeps its
 * style number usable. Reading an archive and asking for the track style share one range check.
 */
#include "items/road/RailroadProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CRailroadProperties::CRailroadProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CRailroadProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::RailroadBlock& block = style.Railroad;
    m_size = block.Size;
    m_opacity = block.Opacity;
    m_crossTieSpace = block.CrossTieSpace;
    m_railroadStyle = block.RailroadStyle;
    m_color = block.Color;
    m_autoSpace = block.AutoSpace;
}

RailroadStyleKind CRailroadProperties::GetTrackStyle() const
{
    // RR_STYLE_COUNT is 7, so 6 passes while 7 or -1 gives RR_SINGLE.
    return m_railroadStyle >= RR_SINGLE && m_railroadStyle < RR_STYLE_COUNT
               ? static_cast<RailroadStyleKind>(m_railroadStyle)
               : RR_SINGLE;
}

void CRailroadProperties::Serialize(CMapArchive& archive)
{
    TItemPropertiesOf::Serialize(archive);
    // Runs after the base has read the field, or the read would overwrite the corrected style.
    if (!archive.IsStoring())
        m_railroadStyle = GetTrackStyle();
}

template void CRailroadProperties::TItemPropertiesOf::Serialize(CMapArchive&);
