#include "items/shape/WindroseProperties.h"

#include "records/MapArchive.h"
#include "records/StyleRecord.h"

#include <algorithm>
#include <cmath>

namespace {

// Doubles compare exactly; a NaN equals nothing.
bool SameDouble(double a, double b)
{
    return a == b;
}

// A radius or length read from a file: a value of 0 or more, else the one
// the record had (the archive refuses numbers that are not finite).
void ReadLength(CMapArchive& archive, PropertyKey key, double& value)
{
    double read = value;
    archive.ExchangeDouble(key, read);
    if (std::isfinite(read) && read >= 0)
        value = read;
}

}  // namespace

CWindroseProperties::CWindroseProperties()
{
    SetItemType(ItemType::Windrose);
    LoadDefaults(*CStyleRecord::Factory());
}

int CWindroseProperties::ClampLevel(int level)
{
    return std::clamp(level, 0, kLevelCount - 1);
}

int CWindroseProperties::GetDrawnLevel() const
{
    return ClampLevel(m_level);
}

CWindroseProperties& CWindroseProperties::operator=(const CWindroseProperties& other)
{
    if (this == &other)
        return *this;
    CItemProperties::operator=(other);
    if (other.IsValid(kInnerCircle))
        m_innerCircle = other.m_innerCircle;
    if (other.IsValid(kOuterCircle))
        m_outerCircle = other.m_outerCircle;
    if (other.IsValid(kLineReach))
        m_lineReach = other.m_lineReach;
    if (other.IsValid(kCustomLineLength))
        m_customLineLength = other.m_customLineLength;
    if (other.IsValid(kLevel))
        m_level = other.m_level;
    if (other.IsValid(kSweepAngle))
        m_sweepAngle = other.m_sweepAngle;
    for (int i = 0; i < kLevelCount; ++i)
        m_levelLines[i] = other.m_levelLines[i];
    m_innerCircleOutline = other.m_innerCircleOutline;
    m_outerCircleOutline = other.m_outerCircleOutline;
    return *this;
}

CItemProperties* CWindroseProperties::Clone() const
{
    return CloneByAssignment(*this);
}

void CWindroseProperties::Assign(const CItemProperties& source)
{
    AssignSameClass(*this, source);
}

void CWindroseProperties::SetAllValid()
{
    for (COutlineProp& line : m_levelLines)
        line.SetAllValid();
    m_innerCircleOutline.SetAllValid();
    m_outerCircleOutline.SetAllValid();
    CItemProperties::SetAllValid();
}

bool CWindroseProperties::DrawsLike(const CWindroseProperties& other) const
{
    if (!SameDouble(m_innerCircle, other.m_innerCircle) || !SameDouble(m_outerCircle, other.m_outerCircle) ||
        m_lineReach != other.m_lineReach || !SameDouble(m_customLineLength, other.m_customLineLength) ||
        m_level != other.m_level || m_sweepAngle != other.m_sweepAngle)
        return false;
    for (int i = 0; i < kLevelCount; ++i)
        if (!(m_levelLines[i] == other.m_levelLines[i]))
            return false;
    return m_innerCircleOutline == other.m_innerCircleOutline && m_outerCircleOutline == other.m_outerCircleOutline;
}

bool CWindroseProperties::operator==(const CWindroseProperties& other) const
{
    return m_name == other.m_name && DrawsLike(other);
}

bool CWindroseProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* windrose = dynamic_cast<const CWindroseProperties*>(&incoming);
    if (!windrose)
        return false;
    const CWindroseProperties copy(*windrose);
    return HasOtherName(copy) && DrawsLike(copy);
}

CWindroseProperties& CWindroseProperties::MergeWith(const CWindroseProperties& other)
{
    KeepValidIf(kInnerCircle, SameDouble(m_innerCircle, other.m_innerCircle));
    KeepValidIf(kOuterCircle, SameDouble(m_outerCircle, other.m_outerCircle));
    KeepValidIf(kLineReach, m_lineReach == other.m_lineReach);
    KeepValidIf(kCustomLineLength, SameDouble(m_customLineLength, other.m_customLineLength));
    KeepValidIf(kLevel, m_level == other.m_level);
    KeepValidIf(kSweepAngle, m_sweepAngle == other.m_sweepAngle);
    CItemProperties::MergeWith(other);
    for (int i = 0; i < kLevelCount; ++i)
        m_levelLines[i].MergeWith(other.m_levelLines[i]);
    m_innerCircleOutline.MergeWith(other.m_innerCircleOutline);
    m_outerCircleOutline.MergeWith(other.m_outerCircleOutline);
    return *this;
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
    line.Set(true, pen.GetSize(), pen.GetStyle(), pen.GetColor(), pen.GetOpacity(), wxString(), wxString());
    for (COutlineProp& level : m_levelLines)
        level.AssignAll(line);
    m_innerCircleOutline.AssignAll(line);
    m_outerCircleOutline.AssignAll(line);
}

void CWindroseProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Windrose);
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    if (archive.IsStoring() || IsFormatAtLeast(major, minor, kFullRecordSince)) {
        if (archive.IsStoring()) {
            archive.ExchangeDouble(PropertyKey::WindroseInnerCircle, m_innerCircle);
            archive.ExchangeDouble(PropertyKey::WindroseOuterCircle, m_outerCircle);
        } else {
            ReadLength(archive, PropertyKey::WindroseInnerCircle, m_innerCircle);
            ReadLength(archive, PropertyKey::WindroseOuterCircle, m_outerCircle);
        }
        archive.ExchangeInt(PropertyKey::WindroseLineReach, m_lineReach);
        if (archive.IsStoring())
            archive.ExchangeDouble(PropertyKey::WindroseCustomLineLength, m_customLineLength);
        else
            ReadLength(archive, PropertyKey::WindroseCustomLineLength, m_customLineLength);
        archive.ExchangeInt(PropertyKey::Level, m_level);
        archive.ExchangeInt(PropertyKey::SweepAngle, m_sweepAngle);
        for (COutlineProp& line : m_levelLines)
            line.Serialize(archive, major, minor);
        m_innerCircleOutline.Serialize(archive, major, minor);
        m_outerCircleOutline.Serialize(archive, major, minor);
    }
    archive.EndElement();
}
