/*
 * Builds and draws the cutting line. Each accepted click extends two paths in map units: m_line in
 * the effective pen, and the base path in straight segments. Drawing scales a copy of m_line and
 * joins to it the part still being traced or drawn towards the pointer. The target decides the
 * effective pen, so it should be set before the points are added; Reset forgets both the line and
 * the target.
 */
#include "items/plot/PartitionItem.h"

#include "records/ItemTypes.h"
#include "render/Utilities.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Points this close in both coordinates are one point.
constexpr double kSamePoint = 0.5;

// Both coordinates must differ from -1, so (-1, 40) counts as unset just as (-1, -1) does.
bool IsSet(const PointF& p)
{
    return p.X != -1 && p.Y != -1;
}

}  // namespace

CPartitionItem::CPartitionItem() : m_line(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate))
{
    m_type = static_cast<int32_t>(ItemType::Partition);
    m_geometryKind = GEOMETRY_OPEN;
    m_position = PointF(-1, -1);
}

// The copy gets a path of its own with the same figures, but points at the same target, which
// neither line owns.
CPartitionItem::CPartitionItem(const CPartitionItem& other)
    : CItem(other), Target(other.Target), m_line(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate)),
      m_settings(other.m_settings), m_targetId(other.m_targetId), m_targetType(other.m_targetType)
{
    m_type = static_cast<int32_t>(ItemType::Partition);
    m_geometryKind = GEOMETRY_OPEN;
    m_line->AddPath(other.m_line.get(), false);
}

CPartitionItem& CPartitionItem::operator=(const CPartitionItem& other)
{
    // Without this test, assigning a line to itself would empty m_line in the Reset below before
    // it could be copied.
    if (this == &other)
        return *this;
    CItem::operator=(other);
    Target = other.Target;
    m_targetId = other.m_targetId;
    m_targetType = other.m_targetType;
    m_line->Reset();
    m_line->AddPath(other.m_line.get(), false);
    m_settings = other.m_settings;
    return *this;
}

void CPartitionItem::ApplyToolSettings(const CToolSettings& settings)
{
    // The base runs while m_settings still holds the old record; the new one is copied in
    // afterwards.
    CItem::ApplyToolSettings(settings);
    if (&settings == &m_settings)
        return;
    // A record of another tool gives its base part only, and the Style carried in m_settings stays
    // as it was.
    if (const auto* record = dynamic_cast<const CPartitionToolSettings*>(&settings))
        m_settings = *record;
    else
        static_cast<CToolSettings&>(m_settings) = settings;
}

void CPartitionItem::SetToolSettings(const CPartitionToolSettings& settings)
{
    ApplyToolSettings(settings);
}

void CPartitionItem::SetTarget(CItem* target)
{
    Target = target;
    m_targetId = target ? target->GetId() : 0;
    m_targetType = target ? target->GetType() : 0;
}

bool CPartitionItem::IsTargetClosedShape() const
{
    if (!Target)
        return false;
    // Looks up the type kept by SetTarget, so the target itself is not read.
    return GetItemTypeRow(ItemType(m_targetType)).straightCut;
}

int CPartitionItem::EffectivePen() const
{
    return IsTargetClosedShape() ? CToolSettings::kPenLine : m_settings.PenType;
}

void CPartitionItem::AddDrawingPoint(const PointF& p)
{
    std::mt19937* random = m_viewContext.Random;
    // The first point only sets the start: m_line stays empty until a later point gives it a
    // segment.
    if (!HasPosition()) {
        m_position = p;
        m_recentPoints[0] = p;
        m_recentPointCount = 0;
        StartFreshFractalVariant(m_settings.FractalFactor, random);
        InvalidateGeometry();
        return;
    }
    // With the last point at (100, 100), a click at (100.3, 99.8) is dropped, while (100.3, 104)
    // counts because one coordinate is far enough away.
    const PointF end = GetLastPoint();
    if (CUtilities::IsNear(p.X, end.X, kSamePoint) && CUtilities::IsNear(p.Y, end.Y, kSamePoint))
        return;
    // The forced pen goes into a copy. A Fractal record used across a plot draws Line here, yet is
    // still Fractal for the next target.
    CPartitionToolSettings pen = m_settings;
    pen.PenType = EffectivePen();
    if (pen.PenType == CToolSettings::kPenFreehand) {
        // Every fourth point closes a curve ending half-way between the last
        // two; the base path goes straight to the curve's end.
        if (SmoothFreehandPoint(p, m_line.get(), 3)) {
            m_basePath->AddLine(end, m_recentPoints[0]);
            InvalidateGeometry();
        }
        return;
    }
    m_basePath->AddLine(end, p);
    AddPenSegment(m_line.get(), end, p, pen, random);
    // The pieces of an Auto Segment click are its own: the next click
    // starts from its end.
    if (pen.PenType == CToolSettings::kPenFractal && pen.AutoSegment)
        m_strokePoints.clear();
    InvalidateGeometry();
}

RectF CPartitionItem::GetBounds(bool)
{
    // The bare line in map units, without the pen's width; a line with only its start point gives
    // an empty rectangle at that point.
    RectF bounds(0, 0, 0, 0);
    if (m_line->GetPointCount() > 0)
        m_line->GetBounds(&bounds);
    else if (HasPosition())
        bounds = RectF(m_position.X, m_position.Y, 0, 0);
    return bounds;
}

void CPartitionItem::Draw(Gdiplus::Graphics* graphics, bool, bool, double zoom)
{
    DrawLine(graphics, zoom);
}

void CPartitionItem::DrawLine(Gdiplus::Graphics* graphics, double zoom)
{
    if (!graphics)
        return;
    // The path is scaled, the pen is not: the same width at every zoom.
    Gdiplus::Pen pen{Gdiplus::Color(kLineColor), Gdiplus::REAL(kLineWidth)};
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    pen.SetDashCap(Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    GraphicsPath line(Gdiplus::FillModeAlternate);
    line.AddPath(m_line.get(), false);
    const Gdiplus::Matrix scale(float(zoom), 0, 0, float(zoom), 0, 0);
    line.Transform(&scale);
    // A traced stroke takes precedence over the segment towards the pointer, and is joined to the
    // end of the line instead of starting a new figure.
    if (m_strokePath->GetPointCount() > 0) {
        GraphicsPath traced(Gdiplus::FillModeAlternate);
        traced.AddPath(m_strokePath.get(), false);
        traced.Transform(&scale);
        line.AddPath(&traced, true);
    } else if (IsSet(m_drawPoint)) {
        CPartitionToolSettings towards = m_settings;
        towards.PenType = EffectivePen();
        BuildDrawingPath(graphics, &line, towards, true, PointF(-1, -1), zoom);
    }
    if (!HasPosition()) {
        m_drawnExtent = RectF(0, 0, 0, 0);
        return;
    }
    if (line.GetPointCount() > 0)
        graphics->DrawPath(&pen, &line);
    RectF drawn(0, 0, 0, 0);
    line.GetBounds(&drawn);
    if (line.GetPointCount() == 0)
        drawn = RectF(float(m_position.X * zoom), float(m_position.Y * zoom), 0, 0);
    // The extent in map units, with the pen's width around the line.
    drawn.Inflate(Gdiplus::REAL(kLineWidth), Gdiplus::REAL(kLineWidth));
    // At zoom 2 a lone start point (100, 50) is (200, 100) on screen; grown by 5 it spans 195 to
    // 205 across, and dividing by 2 gives an extent at (97.5, 47.5), 5 by 5. A zoom of 0 or less
    // divides by 1 instead.
    const double z = zoom > 0 ? zoom : 1.0;
    m_drawnExtent = RectF(float(drawn.X / z), float(drawn.Y / z), float(drawn.Width / z), float(drawn.Height / z));
}

void CPartitionItem::Reset()
{
    // With the position unset, the next point starts a new line instead of extending this one.
    m_position = PointF(-1, -1);
    SetTarget(nullptr);
    m_line->Reset();
    m_basePath->Reset();
    m_pendingBezier.Reset();
    m_secondaryBezier.Reset();
    m_recentPointCount = 0;
    m_drawPoint = PointF(-1, -1);
    // No traced point of this line is left for the next one.
    m_strokePoints.clear();
    SetStrokePath(nullptr);
    InvalidateGeometry();
}

CPartitionItem::~CPartitionItem() = default;
