#include "map/MeasureToolItem.h"

#include "records/ItemTypes.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// Points this close in both coordinates are one point.
constexpr double kSamePoint = 0.5;

std::unique_ptr<GraphicsPath> NewPath()
{
    return std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
}

}  // namespace

CMeasureToolItem::CMeasureToolItem() : m_path(NewPath()), m_measured(NewPath())
{
    m_type = static_cast<int32_t>(ItemType::MeasureTool);
    m_geometryKind = GEOMETRY_OPEN;
    m_position = PointF(-1, -1);
}

CMeasureToolItem::CMeasureToolItem(const CMeasureToolItem& other) : CItem(other)
{
    CopyOwnFields(other);
}

CMeasureToolItem& CMeasureToolItem::operator=(const CMeasureToolItem& other)
{
    if (this != &other) {
        CItem::operator=(other);
        CopyOwnFields(other);
    }
    return *this;
}

void CMeasureToolItem::CopyOwnFields(const CMeasureToolItem& other)
{
    m_path = CItem::CopyPath(other.m_path.get());
    m_measured = CItem::CopyPath(other.m_measured.get());
    m_settings = other.m_settings;
    m_mapSettings = other.m_mapSettings;
    m_measuredKind = other.m_measuredKind;
    m_measuredType = other.m_measuredType;
    m_measuredPoint = other.m_measuredPoint;
    m_position = other.m_position;
}

void CMeasureToolItem::ApplyToolSettings(const CToolSettings& settings)
{
    CItem::ApplyToolSettings(settings);
    if (const auto* measure = dynamic_cast<const CMeasureToolSettings*>(&settings))
        m_settings = *measure;
}

void CMeasureToolItem::AddDrawingPoint(const PointF& p)
{
    if (!HasPosition()) {
        m_position = p;
        return;
    }
    const PointF last = GetLastPoint();
    if (std::fabs(double(p.X) - last.X) < kSamePoint && std::fabs(double(p.Y) - last.Y) < kSamePoint)
        return;
    m_path->AddLine(last, p);
    m_basePath->AddLine(last, p);
    m_measured->AddLine(last, p);
    InvalidateGeometry();
}

void CMeasureToolItem::SetMeasuredItem(const GraphicsPath* path, int geometryKind, int itemType, const PointF& point)
{
    m_measured->Reset();
    m_measuredPoint = point;
    if (!path) {
        m_measuredKind = 0;
        m_measuredType = 0;
        return;
    }
    m_measured->AddPath(path, false);
    m_measuredKind = geometryKind;
    m_measuredType = itemType;
}

void CMeasureToolItem::AppendSection(GraphicsPath* section)
{
    if (!HasPosition() || !section || section->GetPointCount() == 0)
        return;
    AppendStrokePath(section, nullptr, false, false);
    m_measured->Reset();
    m_measured->AddPath(m_path.get(), false);
    InvalidateGeometry();
}

void CMeasureToolItem::Reset()
{
    m_position = PointF(-1, -1);
    m_path->Reset();
    m_basePath->Reset();
    m_measured->Reset();
    SetStrokePath(nullptr);
    m_measuredKind = 0;
    m_measuredType = 0;
    m_measuredPoint = PointF(-1, -1);
    InvalidateGeometry();
}
