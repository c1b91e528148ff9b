// The line item: the values it draws with, its bounds, hit tests,
// committing a drawing, joining and applying records.
#include "items/line/LineItem.h"

#include "items/road/RoadProperties.h"
#include "items/road/SearouteProperties.h"

#include "records/ToolId.h"

#include <algorithm>
#include <cmath>

// --- The values drawn ------------------------------------------------------------------------

int CLineItem::DrawnSize() const
{
    return std::clamp(m_properties.GetSize(), 1, kMaxWidth);
}

int CLineItem::DrawnCapSize() const
{
    return std::clamp(m_properties.GetCapSize(), 1, kMaxWidth);
}

int CLineItem::DrawnOpacity() const
{
    return std::clamp(m_properties.GetOpacity(), 0, 100);
}

int CLineItem::DrawnStyle() const
{
    const int style = m_properties.GetOutlineStyle();
    return style >= Gdiplus::DashStyleSolid && style <= Gdiplus::DashStyleDashDotDot ? style : 0;
}

int CLineItem::DrawnCap(int cap)
{
    return cap >= LINE_CAP_ARROW && cap < LINE_CAP_NONE ? cap : LINE_CAP_NONE;
}

double CLineItem::GetStrokeWidth()
{
    return m_properties.GetSize();
}

// --- Bounds --------------------------------------------------------------------------------

double CLineItem::CapMargin() const
{
    const int start = m_properties.GetStartCap();
    const int end = m_properties.GetEndCap();
    if (start == LINE_CAP_NO_MARGIN && end == LINE_CAP_NO_MARGIN)
        return 0;
    const double size = DrawnSize();
    double margin = DrawnCapSize() * size / 2;
    // An end shape reaches a cap unit to the sides of the line's end, the
    // open arrow (drawn as an outline a unit wide) half as far again and
    // half its outline.
    const double unit = std::max(2.0, size * DrawnCapSize());
    for (const int cap : {DrawnCap(start), DrawnCap(end)})
        if (cap != LINE_CAP_NONE)
            margin = std::max(margin, cap == LINE_CAP_OPEN_ARROW ? 2 * unit : unit);
    return margin;
}

std::tuple<int, int, int, int> CLineItem::BoundsKey() const
{
    return {m_properties.GetSize(), m_properties.GetCapSize(), m_properties.GetStartCap(), m_properties.GetEndCap()};
}

// --- Hits ---------------------------------------------------------------------------------

bool CLineItem::HitTestAtCursor(const CViewContext& context)
{
    if (m_selected && (context.ToolId == TOOL_TRANSFORM || context.ToolId == TOOL_EDIT_SHAPE))
        return CItem::HitTestAtCursor(context);
    return HitTestPathOutline(m_path.get(), context.CursorPoint, HitTolerance(context));
}

double CLineItem::HitTolerance(const CViewContext& context) const
{
    // The outline test takes the width of a band about the line: the cursor
    // may lie 5 pixels plus the whole Size away.
    return 2 * NearLineTolerance(context, DrawnSize());
}

// --- Committing and joining ------------------------------------------------------------------

void CLineItem::CompleteCreation(const CCreationContext& context)
{
    CompleteLine(nullptr, context.cacheSlot, false, CItem::kFinishReduceRange);
}

void CLineItem::JoinLine(const CLineItem& other)
{
    CLineItem scratch(other);
    JoinLinearItem(&scratch, true);
    RefitBox();
    UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
}

// --- Applying a record -----------------------------------------------------------------------

bool CLineItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    CLineProperties work(m_properties);
    if (const auto* route = dynamic_cast<const CSearouteProperties*>(properties)) {
        work.SetSize(route->GetSize());
        work.SetOpacity(route->GetOpacity());
        work.SetCapSize(route->GetCapSize());
        work.SetOutlineStyle(route->GetDashStyle());
        work.SetColor(route->GetColor());
        work.SetStartCap(route->GetEndCap());
        work.SetEndCap(route->GetEndCap());
    } else if (const auto* road = dynamic_cast<const CRoadProperties*>(properties)) {
        const CSolidFillProp fill = road->GetSolidFill();
        work.SetSize(road->GetSize());
        work.SetColor(fill.GetColor());
        work.SetOpacity(fill.GetOpacity());
        work.SetOutlineStyle(fill.GetStyle());
    } else {
        const auto* own = dynamic_cast<const CLineProperties*>(properties);
        if (!own || properties->GetItemType() != ItemType::Line || *own == m_properties || IsLockedProperties())
            return false;
        if (m_properties.DiffersOnlyInName(*own)) {
            m_properties = *own;
            m_properties.SetAllValid();
            return true;
        }
        work = *own;
    }
    // What the line takes of the record, as the masked assignment gives it.
    CLineProperties taken(m_properties);
    taken = work;
    const bool reshaped = taken.GetSize() != m_properties.GetSize() ||
                          taken.GetCapSize() != m_properties.GetCapSize() ||
                          taken.GetStartCap() != m_properties.GetStartCap() ||
                          taken.GetEndCap() != m_properties.GetEndCap();
    m_properties = work;
    m_properties.SetAllValid();
    if (reshaped) {
        ClearGrabbed();
        m_angle = 0;
        RefitBox();
    }
    UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    return true;
}

void CLineItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, CLineProperties::kFullRecordSince))
        SerializeChildLayout(archive, major, minor, snapshot);
    else
        Base::Serialize(archive, major, minor, snapshot);
}
