#include "items/stairs/StairsItem.h"

#include "items/stairs/StairsToolSettings.h"

#include <cmath>
#include <numbers>

using Gdiplus::PointF;

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

void CStairsItem::ApplyToolSettings(const CToolSettings& settings)
{
    TChildItem::ApplyToolSettings(settings);
    if (const auto* stairs = dynamic_cast<const CStairsToolSettings*>(&settings))
        m_kind = stairs->StairsKind;
}

double CStairsItem::DirectionTo(const PointF& q) const
{
    return -(std::atan2(double(m_centre.X) - q.X, double(m_centre.Y) - q.Y) + kPi / 2);
}

void CStairsItem::AddDrawingPoint(const PointF& p)
{
    const auto* settings = dynamic_cast<const CStairsToolSettings*>(GetToolSettings());
    const int kind = settings ? settings->StairsKind : CStairsToolSettings::kSegment;
    if (kind == CStairsToolSettings::kSegment) {
        CItem::AddDrawingPoint(p);
        return;
    }
    switch (m_placementState) {
    case kNothingPlaced:
        m_position = p;
        m_centre = p;
        break;
    case kCentreSet: {
        const double dx = std::fabs(double(p.X) - m_centre.X);
        const double dy = std::fabs(double(p.Y) - m_centre.Y);
        // The radius point lies below the centre, at least the stair width
        // away.
        if (m_width > dy || m_width > dx)
            m_radiusPoint = PointF(Gdiplus::REAL(m_centre.X + dx), Gdiplus::REAL(m_centre.Y + m_width + 1));
        else
            m_radiusPoint = PointF(p.X, Gdiplus::REAL(m_centre.Y + dy));
        break;
    }
    case kSizeSet:
        m_startAngle = DirectionTo(p);
        break;
    case kStartAngleSet:
        m_sweepAngle = DirectionTo(p) - m_startAngle;
        if (m_sweepAngle < 0)
            m_sweepAngle += 2 * kPi;
        break;
    default:
        return;
    }
    ++m_placementState;
    InvalidateGeometry();
}

void CStairsItem::Reset()
{
    TChildItem::Reset();
    m_placementState = kNothingPlaced;
    m_centre = PointF(-1, -1);
    m_radiusPoint = PointF(-1, -1);
    m_startAngle = 0;
    m_sweepAngle = 2 * kPi;
}

void CStairsItem::CompleteCreation(const CCreationContext& context)
{
    if (m_kind != CStairsToolSettings::kSegment && m_placementState >= kSizeSet) {
        // The outer ellipse: its half height is the radius point's drop
        // below the centre, its half width that over the tool's ratio, held
        // within the radius point's reach sideways.
        const CToolSettings* tool = GetToolSettings();
        const double ratio = tool && tool->RatioWidth != 0 ? double(tool->RatioHeight) / tool->RatioWidth : 1.0;
        const double across = std::fabs(double(m_radiusPoint.X) - m_centre.X);
        double h = std::fabs(double(m_radiusPoint.Y) - m_centre.Y);
        double w = ratio > 0 ? h / ratio : across;
        if (w > across) {
            w = across;
            h = ratio * w;
        }
        m_path->Reset();
        m_path->AddEllipse(Gdiplus::RectF(Gdiplus::REAL(m_centre.X - w), Gdiplus::REAL(m_centre.Y - h),
                                          Gdiplus::REAL(2 * w), Gdiplus::REAL(2 * h)));
    }
    CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, false, CItem::kFinishReduceRange, false);
}
