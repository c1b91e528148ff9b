// The road item: construction and copying, its widths and bounds, and
// applying records.
#include "items/road/RoadItem.h"

#include "items/line/LineItem.h"
#include "items/road/SearouteProperties.h"

#include <algorithm>


// --- Construction and copying -------------------------------------------------------

CRoadItem::CRoadItem()
{
    m_hasShapeControlPoints = true;
}

CRoadItem::CRoadItem(const CRoadItem& other) : Base(other)
{
    m_hasShapeControlPoints = true;
}

CRoadItem& CRoadItem::operator=(const CRoadItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        m_hasShapeControlPoints = true;
    }
    return *this;
}

// --- Widths and bounds ------------------------------------------------------------------

double CRoadItem::GetStrokeWidth()
{
    return double(WidestWidth()) + std::max(0, m_properties.GetOutline().GetSize());
}

double CRoadItem::BoundsGrowth() const
{
    return WidestWidth() + 0.5 * std::max(0, m_properties.GetOutline().GetSize());
}

std::pair<int, int> CRoadItem::BoundsKey() const
{
    return {m_properties.GetOutline().GetSize(), m_properties.GetSize()};
}

// --- Applying a record -----------------------------------------------------------------------

bool CRoadItem::ApplyProperties(const CItemProperties* properties)
{
    // The size and the body's look of a line or a travel route; neither the
    // lock nor equality stops them.
    const std::optional<CRecordLook> look = properties ? properties->LookGivenTo(ItemType::Road) : std::nullopt;
    if (!look || !look->pen)
        return ApplyOwnRecord(properties);
    const CLinePen& pen = *look->pen;
    CRoadProperties work(m_properties);
    work.SetSize(pen.size);
    CSolidFillProp fill = work.GetSolidFill();
    fill.SetColor(pen.color);
    fill.SetOpacity(pen.opacity);
    fill.SetStyle(pen.style);
    work.SetSolidFill(fill);
    TakeRecord(work, false);
    return true;
}

CRoadItem::~CRoadItem() = default;
