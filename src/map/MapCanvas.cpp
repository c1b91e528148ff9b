#include "map/MapCanvas.h"

bool CMapCanvas::ApplyProperties(const CItemProperties& properties)
{
    if (properties.GetItemType() != ItemType::Canvas)
        return false;
    const auto* canvas = dynamic_cast<const CCanvasProperties*>(&properties);
    if (!canvas || *canvas == m_properties)
        return false;
    m_properties = *canvas;
    return true;
}

void CMapCanvas::Serialize(CMapArchive& archive, int major, int minor)
{
    m_properties.SerializeSubRecords(archive, major, minor);
}
