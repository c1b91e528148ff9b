#include "map/MapGrid.h"

#include "document/MapArchive.h"

void CMapGrid::Serialize(CMapArchive& archive, int major, int minor)
{
    archive.BeginGridElement();
    archive.ExchangeBool(PropertyKey::Show, m_shown);
    CGridSettings::Serialize(archive, major, minor);
    archive.EndSection();
}

Gdiplus::PointF CMapGrid::SnapToGrid(const Gdiplus::PointF& point, const wxSize& /*mapSize*/, bool /*bypass*/)
{
    // The grid geometry comes with the grid drawing.
    return point;
}

Gdiplus::PointF CMapGrid::SnapToCellCenter(const Gdiplus::PointF& point, const wxSize& /*mapSize*/, bool /*bypass*/)
{
    return point;
}
