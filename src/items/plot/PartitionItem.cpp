#include "items/plot/PartitionItem.h"

#include "records/ItemTypes.h"
#include "render/Utilities.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Points this close in both coordinates are one point.
constexpr double kSamePoint = 0.5;
constexpr Gdiplus::ARGB kLineColour = 0xFF808080;
constexpr float kLineWidth = 2.0f;
constexpr float kStartMarker = 8.0f;
constexpr float kPointMarker = 5.0f;

PointF Scaled(const PointF& p, double zoom)
{
    return PointF(Gdiplus::REAL(p.X * zoom), Gdiplus::REAL(p.Y * zoom));
}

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

CPartitionItem::CPartitionItem(const CPartitionItem& other)
    : CItem(other), Target(other.Target), m_line(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate)),
      m_settings(other.m_settings)
{
    m_type = static_cast<int32_t>(ItemType::Partition);
    m_geometryKind = GEOMETRY_OPEN;
    m_line->AddPath(other.m_line.get(), false);
}

CPartitionItem& CPartitionItem::operator=(const CPartitionItem& other)
{
    if (this == &other)
        return *this;
    CItem::operator=(other);
    Target = other.Target;
    m_line->Reset();
    m_line->AddPath(other.m_line.get(), false);
    m_settings = other.m_settings;
    return *this;
}

void CPartitionItem::ApplyToolSettings(const CToolSettings& settings)
{
    CItem::ApplyToolSettings(settings);
    if (const auto* record = dynamic_cast<const CPartitionToolSettings*>(&settings))
        m_settings = *record;
    else
        static_cast<CToolSettings&>(m_settings) = settings;
}

void CPartitionItem::SetToolSettings(const CPartitionToolSettings& settings)
{
    ApplyToolSettings(settings);
}

bool CPartitionItem::IsStraightOnlyTarget() const
{
    if (!Target)
        return false;
    const int type = Target->GetType();
    return type == int(ItemType::ClosedArea) || type == int(ItemType::Pool) || type == int(ItemType::Structure) ||
           type == int(ItemType::Plot);
}

void CPartitionItem::AddDrawingPoint(const PointF& p)
{
    if (!HasPosition()) {
        m_position = p;
        m_recentPoints[0] = p;
        m_recentPointCount = 0;
        InvalidateGeometry();
        return;
    }
    const PointF last = GetLastPoint();
    if (CUtilities::IsNear(p.X, last.X, kSamePoint) && CUtilities::IsNear(p.Y, last.Y, kSamePoint))
        return;
    if (m_basePath->GetPointCount() == 0)
        m_basePath->AddLine(m_position, p);
    else
        m_basePath->AddLine(last, p);
    const int pen = m_settings.PenType;
    if (!IsStraightOnlyTarget() && CToolSettings::IsBezierPen(pen)) {
        // The segment waits for its handle; the release settles it.
        m_pendingBezier.Set(last, p, p, p);
    } else {
        // Fractal edges would leave the piece's outline jagged where no
        // point was placed: every other pen cuts along straight segments.
        m_line->AddLine(last, p);
    }
    InvalidateGeometry();
}

RectF CPartitionItem::GetBounds(bool)
{
    RectF bounds(0, 0, 0, 0);
    if (m_line->GetPointCount() > 0)
        m_line->GetBounds(&bounds);
    else if (HasPosition())
        bounds = RectF(m_position.X, m_position.Y, 0, 0);
    return bounds;
}

void CPartitionItem::Draw(Gdiplus::Graphics* graphics, bool, bool, double zoom)
{
    if (!graphics || !HasPosition())
        return;
    Gdiplus::Pen pen{Gdiplus::Color(kLineColour), kLineWidth};
    GraphicsPath preview(Gdiplus::FillModeAlternate);
    if (m_line->GetPointCount() > 0) {
        Gdiplus::Matrix scale(float(zoom), 0, 0, float(zoom), 0, 0);
        preview.AddPath(m_line.get(), false);
        preview.Transform(&scale);
    }
    const PointF last = Scaled(GetLastPoint(), zoom);
    if (IsSet(m_pendingBezier.GetPoint(0)) || IsSet(m_drawPoint))
        AddPendingBezier(&preview, last, zoom);
    if (preview.GetPointCount() > 0)
        graphics->DrawPath(&pen, &preview);
    RectF drawn(0, 0, 0, 0);
    preview.GetBounds(&drawn);
    Gdiplus::SolidBrush fill{Gdiplus::Color(kLineColour)};
    const PointF start = Scaled(m_position, zoom);
    graphics->FillEllipse(&fill, start.X - kStartMarker / 2, start.Y - kStartMarker / 2, kStartMarker, kStartMarker);
    if (m_basePath->GetPointCount() > 0)
        for (const PointF& q : m_basePath->GetPoints()) {
            const PointF s = Scaled(q, zoom);
            graphics->FillRectangle(&fill, s.X - kPointMarker / 2, s.Y - kPointMarker / 2, kPointMarker, kPointMarker);
        }
    RectF marker(start.X - kStartMarker, start.Y - kStartMarker, 2 * kStartMarker, 2 * kStartMarker);
    if (drawn.Width > 0 || drawn.Height > 0)
        RectF::Union(drawn, drawn, marker);
    else
        drawn = marker;
    // The extent in map units.
    const double z = zoom > 0 ? zoom : 1.0;
    m_drawnExtent = RectF(float(drawn.X / z), float(drawn.Y / z), float(drawn.Width / z), float(drawn.Height / z));
}

void CPartitionItem::Reset()
{
    m_position = PointF(-1, -1);
    Target = nullptr;
    m_line->Reset();
    m_basePath->Reset();
    m_pendingBezier.Reset();
    m_secondaryBezier.Reset();
    m_recentPointCount = 0;
    m_drawPoint = PointF(-1, -1);
    SetStrokePath(nullptr);
    InvalidateGeometry();
}
