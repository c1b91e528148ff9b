// The travel route item: the values it draws with, its bounds, hit tests,
// committing a drawing and applying records.
#include "items/road/SearouteItem.h"

#include "items/line/LineItem.h"
#include "items/road/RoadProperties.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

// --- The values drawn ------------------------------------------------------------------------

int CSearouteItem::DrawnSize() const
{
    // Only the drawn value is limited, the record keeps its own: a stored Size of 0 draws as 1.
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
    // A negative cap counts as none too, so any cap other than none lies within 0 to 4 and can
    // index the five cap insets in DrawComposed.
    return cap >= ROUTE_CAP_ARROW && cap < ROUTE_CAP_NONE ? cap : ROUTE_CAP_NONE;
}

double CSearouteItem::GetStrokeWidth()
{
    return m_properties.GetSize();
}

// --- Bounds --------------------------------------------------------------------------------

double CSearouteItem::BoundsGrowth() const
{
    // The stroke reaches half the pen beyond the line (round joins); a cap
    // shape CapSize x Size more.
    const double size = DrawnSize();
    // With Size 4 and CapSize 3 this gives 2 + 12 = 14 on every side, or 2 without a cap shape.
    return size / 2 + (HasCapShape() ? double(DrawnCapSize()) * size : 0.0);
}

std::tuple<int, int, int> CSearouteItem::BoundsKey() const
{
    // The record values BoundsGrowth depends on; a further value used there has to join this key.
    return {m_properties.GetSize(), m_properties.GetCapSize(), m_properties.GetEndCap()};
}

RectF CSearouteItem::GetRouteBounds(const GraphicsPath* path, bool unrotated)
{
    return LineBounds(path, unrotated, BoundsGrowth());
}

// --- Hits ---------------------------------------------------------------------------------

bool CSearouteItem::HitTestAtCursor(const CViewContext& context)
{
    // HitReach passes the same width to NearLineTolerance; the two must stay in step, or the reach
    // no longer matches this test.
    return HitsNearLine(context, DrawnSize());
}

// --- Drawing state --------------------------------------------------------------------------

void CSearouteItem::CompleteCreation(const CCreationContext& context)
{
    CompleteLine(nullptr, context.cacheSlot, false, CItem::kFinishReduceRange);
}

// --- Applying a record -----------------------------------------------------------------------

bool CSearouteItem::ApplyProperties(const CItemProperties* properties)
{
    const std::optional<CRecordLook> look = properties ? properties->LookGivenTo(ItemType::TravelRoute) : std::nullopt;
    // Null properties, no look and a look without a pen all end up here.
    if (!look || !look->pen)
        return ApplyOwnRecord(properties);
    const CLinePen& pen = *look->pen;
    // Starting from the route's own record keeps its name, and its cap size and end cap when the
    // pen brings none.
    CSearouteProperties work(m_properties);
    work.SetSize(pen.size);
    work.SetOpacity(pen.opacity);
    if (pen.capSize)
        work.SetCapSize(*pen.capSize);
    work.SetDashStyle(pen.style);
    work.SetColor(pen.color);
    if (pen.endCap)
        work.SetEndCap(*pen.endCap);
    TakeRecord(work, false);
    // True even if the pen's values equal the present ones, as nothing is compared on this path.
    return true;
}

CSearouteItem::CSearouteItem() = default;
CSearouteItem::CSearouteItem(const CSearouteItem& other) = default;
CSearouteItem& CSearouteItem::operator=(const CSearouteItem& other) = default;
CSearouteItem::~CSearouteItem() = default;
