/*
 * Fills shoreline settings from a style record or an archive. Values read from an archive pass
 * through ClampToLimits; those taken from a style are used as they come.
 */
#include "map/ShorelineSettings.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

#include <algorithm>

CShorelineSettings::CShorelineSettings()
{
    SetFromStyle(*CStyleRecord::Factory());
}

void CShorelineSettings::SetFromStyle(const CStyleRecord& style)
{
    // The mask is put back after the assignment, so taking over a style's fields never changes
    // which ones are marked valid.
    const int32_t mask = m_valid;
    AssignAll(style.Shoreline);
    m_valid = mask;
}

void CShorelineSettings::Serialize(CMapArchive& archive, int major, int minor)
{
    CShoreEdgeProp::Serialize(archive, major, minor);
    if (!archive.IsStoring())
        ClampToLimits();
}

void CShorelineSettings::ClampToLimits()
{
    // Only values outside their range are set: the valid mask stays.
    const auto clampInto = [](int value, int lowest, int highest, auto set) {
        if (value < lowest || value > highest)
            set(std::clamp(value, lowest, highest));
    };
    clampInto(GetLevel(), 1, 6, [this](int v) { SetLevel(v); });
    clampInto(GetSize(), 15, 1000, [this](int v) { SetSize(v); });
    clampInto(GetScale(), 10, 300, [this](int v) { SetScale(v); });
    // The outline is clamped as a copy and stored only if it changed: a line size of 12 is written
    // back as 10, while 7 causes no SetOutline.
    COutlineProp line = GetOutline();
    const COutlineProp before = line;
    clampInto(line.GetSize(), 1, 10, [&line](int v) { line.SetSize(v); });
    clampInto(line.GetOpacity(), 1, 100, [&line](int v) { line.SetOpacity(v); });
    if (line.GetSize() != before.GetSize() || line.GetOpacity() != before.GetOpacity())
        SetOutline(line);
}
