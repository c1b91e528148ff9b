/*
 * Fills a windrose record from the style record and finds the pen of a direction level, with one
 * clamp shared by the pen lookup and the drawn level.
 */
#include "items/shape/WindroseProperties.h"

#include "records/FieldArchive.h"
#include "records/StyleRecord.h"

#include <algorithm>

CWindroseProperties::CWindroseProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

int CWindroseProperties::ClampLevel(int level)
{
    return std::clamp(level, 0, kLevelCount - 1);
}

COutlineProp CWindroseProperties::*CWindroseProperties::LevelLine(int level)
{
    // Indexed by level, so the order must stay cardinal to tertiary, with one entry per level.
    static constexpr COutlineProp CWindroseProperties::*kLines[kLevelCount] = {
        &CWindroseProperties::m_levelLine0, &CWindroseProperties::m_levelLine1, &CWindroseProperties::m_levelLine2,
        &CWindroseProperties::m_levelLine3};
    return kLines[ClampLevel(level)];
}

int CWindroseProperties::GetDrawnLevel() const
{
    // The stored level stays as it is: a 7 is drawn as 3, a -1 as 0.
    return ClampLevel(m_level);
}

void CWindroseProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::WindroseBlock& block = style.Windrose;
    m_name.Set(block.Name);
    m_innerCircle = block.InnerCircle;
    m_outerCircle = block.OuterCircle;
    m_lineReach = block.LineReach;
    m_customLineLength = block.CustomLineLength;
    m_level = block.Level;
    m_sweepAngle = block.SweepAngle;
    const COutlineProp& pen = block.LineOutline;
    COutlineProp line;
    // Shown whatever the style's pen says, so a default rose has both circles drawn.
    line.Set(true, pen.GetSize(), pen.GetStyle(), pen.GetColor(), pen.GetOpacity(), wxString(), wxString());
    for (int level = 0; level < kLevelCount; ++level)
        (this->*LevelLine(level)).AssignAll(line);
    m_innerCircleOutline.AssignAll(line);
    m_outerCircleOutline.AssignAll(line);
}

// Instantiated here, so users of the header can link to it.
template void CWindroseProperties::TItemPropertiesOf::Serialize(CMapArchive&);
