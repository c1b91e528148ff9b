#include "map/ShorelineSettings.h"

#include "records/StyleRecord.h"

CShorelineSettings::CShorelineSettings()
{
    SetFromStyle(*CStyleRecord::Factory());
}

void CShorelineSettings::SetFromStyle(const CStyleRecord& style)
{
    const int32_t mask = m_valid;
    AssignAll(style.Shoreline);
    m_valid = mask;
}
