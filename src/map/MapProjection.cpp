#include "map/MapProjection.h"

#include "records/MapArchive.h"

void CMapProjection::Serialize(CMapArchive& archive, int major, int minor)
{
    archive.BeginProjectionElement();
    archive.ExchangeBool(PropertyKey::Show, m_shown);
    CProjectionSettings::Serialize(archive, major, minor);
    archive.EndSection();
}
