/*
 * Fills a travel route's record from a style record, the factory one on construction, and
 * instantiates its serialization.
 */
#include "items/road/SearouteProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CSearouteProperties::CSearouteProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CSearouteProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::TravelRouteBlock& block = style.TravelRoute;
    // Stored directly, since the setters would go through StoreValid with a mask bit.
    m_size = block.Size;
    m_opacity = block.Opacity;
    m_dashStyle = block.OutlineStyle;
    m_color = block.Color;
    m_endCap = block.EndCap;
    m_capSize = block.CapSize;
}

template void CSearouteProperties::TItemPropertiesOf::Serialize(CMapArchive&);
