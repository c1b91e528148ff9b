/*
 * Copies, compares, stores and repairs the projection record. Assignment, comparison and Serialize
 * each list the fields by hand, so a new field has to be added to all three; the copy constructor
 * gets it through assignment. Reading ends in Repair, which brings the type, window, intervals and
 * width into range.
 */
#include "map/ProjectionSettings.h"

#include "records/MapArchive.h"

#include <algorithm>

CProjectionSettings::CProjectionSettings()
{
    LabelFont.Set(wxS("DejaVu Serif"), 14, false, false, false, 0);
}

CProjectionSettings::CProjectionSettings(const CProjectionSettings& other)
{
    *this = other;
    // The assignment above takes the font only by its mask, which could leave parts of this new
    // object's font at their defaults; AssignAll makes the copy whole.
    LabelFont.AssignAll(other.LabelFont);
}

CProjectionSettings& CProjectionSettings::operator=(const CProjectionSettings& other)
{
    // Returning early keeps the masked font assignment from running on the object itself.
    if (this == &other)
        return *this;
    LineWidth = other.LineWidth;
    LineOpacity = other.LineOpacity;
    LineColor = other.LineColor;
    LineStyle = other.LineStyle;
    ProjectionType = other.ProjectionType;
    LatTop = other.LatTop;
    LatBottom = other.LatBottom;
    LatInterval = other.LatInterval;
    LongLeft = other.LongLeft;
    LongRight = other.LongRight;
    LongInterval = other.LongInterval;
    Width = other.Width;
    // Masked, so after an assignment the two records can still differ in their fonts and compare
    // unequal.
    LabelFont = other.LabelFont;
    LabelOpacity = other.LabelOpacity;
    ShowLabels = other.ShowLabels;
    return *this;
}

bool CProjectionSettings::operator==(const CProjectionSettings& other) const
{
    return LineWidth == other.LineWidth && LineOpacity == other.LineOpacity && LineColor == other.LineColor &&
           LineStyle == other.LineStyle && ProjectionType == other.ProjectionType && LatTop == other.LatTop &&
           LatBottom == other.LatBottom && LatInterval == other.LatInterval && LongLeft == other.LongLeft &&
           LongRight == other.LongRight && LongInterval == other.LongInterval && Width == other.Width &&
           LabelOpacity == other.LabelOpacity && ShowLabels == other.ShowLabels && LabelFont == other.LabelFont;
}

void CProjectionSettings::Serialize(CMapArchive& archive, int major, int minor)
{
    archive.ExchangeUInt(PropertyKey::Color, LineColor);
    archive.ExchangeInt(PropertyKey::Size, LineWidth, 0, INT32_MAX);
    archive.ExchangeInt(PropertyKey::Opacity, LineOpacity, 0, 100);
    archive.ExchangeInt(PropertyKey::OutlineStyle, LineStyle, 0, 4);
    // From here to Width the values are exchanged without a range; Repair checks every one of them
    // after a read.
    archive.ExchangeInt(PropertyKey::Type, ProjectionType);
    archive.ExchangeInt(PropertyKey::LatTop, LatTop);
    archive.ExchangeInt(PropertyKey::LatBottom, LatBottom);
    archive.ExchangeInt(PropertyKey::LatInterval, LatInterval);
    archive.ExchangeInt(PropertyKey::LongLeft, LongLeft);
    archive.ExchangeInt(PropertyKey::LongRight, LongRight);
    archive.ExchangeInt(PropertyKey::LongInterval, LongInterval);
    archive.ExchangeInt(PropertyKey::Width, Width);
    // The opacity goes under LabelShow and the flag under LabelOpacity, as
    // every file has them.
    archive.ExchangeInt(PropertyKey::LabelShow, LabelOpacity, 0, 100);
    archive.ExchangeBool(PropertyKey::LabelOpacity, ShowLabels);
    // The font comes last and must be read before Repair. Storing skips Repair, so saving never
    // changes the record.
    LabelFont.Serialize(archive, major, minor);
    if (!archive.IsStoring())
        Repair();
}

namespace {

// Both ends within -limit..limit, the first below the second; a window that
// is empty or reversed there becomes the whole range.
void RepairWindow(int32_t& low, int32_t& high, int32_t limit)
{
    // Clamping comes before the comparison because it can empty a window: 100..120 with limit 90
    // becomes 90..90 and then -90..90, while 80..120 just becomes 80..90.
    low = std::clamp(low, -limit, limit);
    high = std::clamp(high, -limit, limit);
    if (!(low < high)) {
        low = -limit;
        high = limit;
    }
}

}  // namespace

void CProjectionSettings::Repair()
{
    // MakeProjection returns null for types outside this range.
    if (ProjectionType < 0 || ProjectionType > 6)
        ProjectionType = 0;
    // The lower end goes first: swapping the arguments would turn every valid window into a
    // reversed one and reset it to the whole range.
    RepairWindow(LatBottom, LatTop, 90);
    RepairWindow(LongLeft, LongRight, 180);
    LatInterval = std::max(LatInterval, 1);
    LongInterval = std::max(LongInterval, 1);
    Width = std::max(Width, 1);
}
