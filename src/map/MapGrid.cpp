#include "map/MapGrid.h"

#include "document/MapArchive.h"

void CMapGrid::Serialize(CMapArchive& archive, int major, int minor)
{
    archive.BeginGridElement();
    archive.ExchangeBool(PropertyKey::Show, m_shown);
    CGridSettings::Serialize(archive, major, minor);
    archive.EndSection();
}
