#include "map/MeasureToolItem.h"

#include "document/ItemTypes.h"

CMeasureToolItem::CMeasureToolItem()
{
    m_type = static_cast<int32_t>(ItemType::MeasureTool);
    m_geometryKind = GEOMETRY_OPEN;
    m_position = Gdiplus::PointF(-1, -1);
}
