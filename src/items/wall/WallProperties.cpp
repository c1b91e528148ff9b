/*
 * Fills a wall's record from a style, converts it to and from the walls that other items carry,
 * and archives it. The band holds the drawn values, while the name and LightBlocking belong to the
 * record itself, so AsWalls and TakeWalls copy those two across separately, LightBlocking together
 * with its mask bit.
 */
#include "items/wall/WallProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

CWallProperties::CWallProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

void CWallProperties::LoadDefaults(const CStyleRecord& style)
{
    m_uniformSize = false;
    m_band.LoadDefaults(style);
    m_name.Set(wxString());
}

void CWallProperties::LoadDefaultsWithSize(int32_t size, const CStyleRecord& style)
{
    m_band.LoadDefaultsWithSize(size, style);
}

CRecordLook CWallProperties::Look() const
{
    CWallBandProp walls = AsWalls();
    CShadowProp stroke = walls.GetStroke();
    stroke.SetShow(false);
    walls.SetStroke(stroke);
    return {.innerStroke = m_band.GetStroke(), .walls = walls};
}

CWallBandProp CWallProperties::AsWalls() const
{
    CWallBandProp walls(m_band);
    walls.SetName(m_name);
    if (IsValid(kLightBlocking))
        walls.SetLightBlocking(m_lightBlocking);
    else
        walls.ExcludeLightBlocking();
    return walls;
}

void CWallProperties::TakeWalls(const CWallBandProp& walls)
{
    m_band = walls;
    m_name = walls.GetName();
    if (walls.IsValid(CWallBandProp::kLightBlocking)) {
        m_lightBlocking = walls.GetLightBlocking();
        MarkValid(kLightBlocking);
    } else {
        // m_lightBlocking keeps its old value here; the cleared bit alone says that it does not
        // count, and AsWalls then leaves it out.
        ClearValid(kLightBlocking);
    }
}

void CWallProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(kItemType);
    CItemProperties::Serialize(archive);
    m_band.ExchangeValues(archive, GetFormatMajor(), GetFormatMinor());
    archive.EndElement();
}

template void CWallProperties::TItemPropertiesOf::Serialize(CMapArchive&);
