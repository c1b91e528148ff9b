// The travel route item: construction, drawing points, bounds, hit tests,
// branch operations, applying records and the archive.
#include "items/road/SearouteItem.h"

#include "items/line/LineItem.h"
#include "items/road/RoadProperties.h"
#include "items/road/DrawnPoints.h"
#include "records/MapArchive.h"
#include "records/ToolId.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

// --- Construction -------------------------------------------------------------------------

CSearouteItem::CSearouteItem()
{
    Base::ApplyToolSettings(CSearouteToolSettings());
}

CSearouteItem::CSearouteItem(const CSearouteItem& other) : Base(other)
{
    m_currentSubpath = other.m_currentSubpath;
}

CSearouteItem& CSearouteItem::operator=(const CSearouteItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        m_currentSubpath = other.m_currentSubpath;
    }
    return *this;
}

CSearouteItem::~CSearouteItem() = default;

// --- The values drawn ------------------------------------------------------------------------

int CSearouteItem::DrawnSize() const
{
    return std::clamp(m_properties.GetSize(), 1, 10000);
}

int CSearouteItem::DrawnOpacity() const
{
    return std::clamp(m_properties.GetOpacity(), 0, 100);
}

int CSearouteItem::DrawnCapSize() const
{
    return std::clamp(m_properties.GetCapSize(), 1, 3);
}

int CSearouteItem::DrawnDashStyle() const
{
    const int style = m_properties.GetDashStyle();
    return style >= Gdiplus::DashStyleSolid && style <= Gdiplus::DashStyleDashDotDot ? style : 0;
}

int CSearouteItem::DrawnEndCap() const
{
    const int cap = m_properties.GetEndCap();
    return cap >= ROUTE_CAP_ARROW && cap < ROUTE_CAP_NONE ? cap : ROUTE_CAP_NONE;
}

double CSearouteItem::GetStrokeWidth()
{
    return m_properties.GetSize();
}

// --- Drawing points ---------------------------------------------------------------------

void CSearouteItem::AddDrawingPoint(const PointF& p)
{
    if (!HasPosition()) {
        m_position = p;
        m_recentPoints[0] = p;
        m_recentPointCount = 0;
        return;
    }
    PointF last = m_position;
    if (GetPointCount() != 1)
        m_path->GetLastPoint(&last);
    if (DrawnPoints::NearBoth(p, last))
        return;
    const CToolSettings* settings = GetToolSettings();
    const int pen = settings ? settings->PenType : CToolSettings::kPenLine;
    if (pen == CToolSettings::kPenFreehand) {
        DrawnPoints::AddFreehandPoint(m_recentPoints, m_recentPointCount, m_path.get(), m_basePath.get(), p, last);
        InvalidateGeometry();
        return;
    }
    m_basePath->AddLine(last, p);
    if (pen == CToolSettings::kPenBezier || pen == CToolSettings::kPenBezierFractal) {
        m_pendingBezier.Set(last, p, p, p);
    } else if (pen == CToolSettings::kPenLine) {
        if (m_strokePoints.empty())
            m_path->AddLine(last, p);
        else
            AddScaledLines(m_path.get(), m_strokePoints, 1.0);
    }
    InvalidateGeometry();
}

// --- Bounds --------------------------------------------------------------------------------

RectF CSearouteItem::GetRouteBounds(const GraphicsPath* path, bool unrotated)
{
    if (!path || path->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    std::unique_ptr<GraphicsPath> flat = CItem::CopyPath(path);
    flat->Flatten(nullptr, 0.25f);
    if (unrotated && m_angle != 0) {
        const std::unique_ptr<Gdiplus::Matrix> turn = MakeRotation(-m_angle, GetCenter(nullptr));
        flat->Transform(turn.get());
    }
    RectF r;
    flat->GetBounds(&r);
    // The stroke reaches half the pen beyond the line (round joins); a cap
    // shape CapSize x Size more.
    const double size = DrawnSize();
    const double m = size / 2 + (HasCapShape() ? double(DrawnCapSize()) * size : 0.0);
    const double x = std::trunc(double(r.X) - m);
    const double y = std::trunc(double(r.Y) - m);
    return RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(std::ceil(double(r.Width) + 2 * m)),
                 static_cast<float>(std::ceil(double(r.Height) + 2 * m)));
}

RectF CSearouteItem::GetBounds(bool unrotated)
{
    if (!unrotated && m_cachedBounds.X != -1 && m_cachedBounds.Y != -1)
        return m_cachedBounds;
    const RectF bounds = GetRouteBounds(m_path.get(), unrotated);
    if (!unrotated && m_path->GetPointCount() > 0)
        m_cachedBounds = bounds;
    return bounds;
}

void CSearouteItem::RefitBox()
{
    InvalidateGeometry();
    RebuildSelectionBox();
}

// --- Hits ---------------------------------------------------------------------------------

void CSearouteItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    CItem::SetSelectedBranched(select, p, CViewContext(context));
}

bool CSearouteItem::HitTestAtCursor(const CViewContext& context)
{
    if (m_selected && (context.ToolId == TOOL_TRANSFORM || context.ToolId == TOOL_EDIT_SHAPE))
        return CItem::HitTestAtCursor(context);
    double zoom = context.GetZoom();
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    return HitTestPathOutline(m_path.get(), context.CursorPoint, 5.0 / zoom + DrawnSize());
}

int CSearouteItem::HitSubpath(const PointF& p)
{
    FigureList figures = SplitFigures(m_path.get());
    if (figures.size() < 2)
        return -1;
    for (size_t i = 0; i < figures.size(); ++i)
        if (IsPointOnPathOutline(figures[i].get(), p, false, DrawnSize() + 5.0))
            return static_cast<int>(i);
    return -1;
}

// --- Branches -------------------------------------------------------------------------------

void CSearouteItem::RemoveCurrentBranch()
{
    const int current = m_currentSubpath;
    if (current < 0)
        return;
    FigureList figures = SplitFigures(m_path.get());
    FigureList baseFigures = SplitFigures(m_basePath.get());
    const size_t pairs = std::min(figures.size(), baseFigures.size());
    if (static_cast<size_t>(current) >= pairs)
        return;
    FigureList keptFigures;
    FigureList keptBase;
    for (size_t i = 0; i < pairs; ++i) {
        if (i == static_cast<size_t>(current))
            continue;
        keptFigures.push_back(std::move(figures[i]));
        keptBase.push_back(std::move(baseFigures[i]));
    }
    JoinFigures(m_path.get(), keptFigures);
    JoinFigures(m_basePath.get(), keptBase);
    RefitBox();
    m_currentSubpath = -1;
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CSearouteItem::JoinRoute(CItem* other)
{
    if (!other)
        return;
    JoinLinearItem(other, true);
    RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

// --- Drawing state --------------------------------------------------------------------------

void CSearouteItem::CompleteCreation(const CCreationContext& context)
{
    CompleteDrawnItem(nullptr, nullptr, context.cacheSlot, nullptr, false, CItem::kFinishReduceRange, false);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CSearouteItem::Reset()
{
    Base::Reset();
    m_currentSubpath = -1;
    m_parent = nullptr;
    m_hasParent = false;
}

// --- Applying a record -----------------------------------------------------------------------

void CSearouteItem::AssignRecord(const CSearouteProperties& record)
{
    const bool reshaped = record.GetSize() != m_properties.GetSize() ||
                          record.GetCapSize() != m_properties.GetCapSize() ||
                          record.GetEndCap() != m_properties.GetEndCap();
    m_properties = record;
    m_properties.SetAllValid();
    if (reshaped)
        RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

bool CSearouteItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    if (const auto* line = dynamic_cast<const CLineProperties*>(properties)) {
        CSearouteProperties work(m_properties);
        work.SetSize(line->GetSize());
        work.SetOpacity(line->GetOpacity());
        work.SetCapSize(line->GetCapSize());
        work.SetDashStyle(line->GetOutlineStyle());
        work.SetColor(line->GetColor());
        work.SetEndCap(line->GetEndCap());
        AssignRecord(work);
        return true;
    }
    if (const auto* road = dynamic_cast<const CRoadProperties*>(properties)) {
        const CSolidFillProp fill = road->GetSolidFill();
        CSearouteProperties work(m_properties);
        work.SetSize(road->GetSize());
        work.SetOpacity(fill.GetOpacity());
        work.SetColor(fill.GetColor());
        work.SetDashStyle(fill.GetStyle());
        AssignRecord(work);
        return true;
    }
    const auto* incoming = dynamic_cast<const CSearouteProperties*>(properties);
    if (!incoming || properties->GetItemType() != ItemType::TravelRoute)
        return false;
    const CSearouteProperties work(*incoming);
    // LightBlocking takes no part in the equality of records, but a record
    // that changes only it is still taken.
    const bool same = work == m_properties && work.GetLightBlocking() == m_properties.GetLightBlocking();
    if (same || IsLockedProperties())
        return false;
    if (m_properties.DiffersOnlyInName(work)) {
        m_properties = work;
        m_properties.SetAllValid();
        return true;
    }
    AssignRecord(work);
    return true;
}

// --- The archive ----------------------------------------------------------------------------------

void CSearouteItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    archive.BeginItemElement(ItemType::TravelRoute);
    CItem::Serialize(archive, major, minor, snapshot);
    ExchangePaths(archive);
    m_properties.Serialize(archive);
    if (!archive.IsStoring() && archive.IsOk()) {
        if (m_path->GetPointCount() > 0)
            m_position = m_path->GetPoints().front();
        RefitBox();
    }
    archive.EndSection();
}
