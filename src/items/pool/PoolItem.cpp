/*
 * Ties a pool's geometry to its edge band and turns the records of other item types into pool
 * records. GetBounds gives the bounds cache GetStrokeBounds as the way to measure the pool's own
 * path. ApplyProperties hands a pool record on whole, or lays the parts of another item's look
 * over a copy of the current record. CompleteCreation commits the drawn outline first and
 * refreshes the render cache after it.
 */
#include "items/pool/PoolItem.h"


using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

CPoolItem::CPoolItem()
{
    m_hasShapeControlPoints = false;
    CPoolToolSettings tool;
    // The tool settings start as a dragged shape, so the line pen must be set before they are
    // applied.
    tool.PenType = CToolSettings::kPenLine;
    ApplyToolSettings(tool);
}

// --- Geometry ------------------------------------------------------------------

RectF CPoolItem::GetBounds(bool unrotated)
{
    return CachedBounds(unrotated, [this](bool u) { return GetStrokeBounds(m_path.get(), u); });
}

RectF CPoolItem::GetStrokeBounds(const GraphicsPath* path, bool unrotated)
{
    // The centre comes from the pool's own path even when another path is measured.
    return wall_band::BandBounds(path, m_properties.GetEdge(), 0.0, unrotated, m_angle, GetCenter(m_path.get()));
}

void CPoolItem::MoveCenterTo(const PointF& p, bool)
{
    const PointF c = GetCenter(nullptr);
    Gdiplus::Matrix m;
    // Only the difference is applied: a centre at (10, 20) sent to (15, 18) moves the path by (5,
    // -2).
    m.Translate(p.X - c.X, p.Y - c.Y);
    Transform(m, false);
}

void CPoolItem::ResetDrawing()
{
    Reset();
    ClearWallPaths();
}

// --- Records -------------------------------------------------------------------

bool CPoolItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    if (dynamic_cast<const CPoolProperties*>(properties))
        return ApplyOwnRecord(properties);
    const std::optional<CRecordLook> look = properties->LookGivenTo(ItemType::Pool);
    if (!look)
        return false;
    // Working on a copy lets parts the look leaves empty keep the pool's present values, and
    // TakeRecord receives one finished record.
    CPoolProperties n(m_properties);
    // GetEdge returns a copy, so changes to the band count only once SetEdge puts it back below.
    CWallBandProp edge = n.GetEdge();
    if (look->fill)
        n.SetSolidFill(*look->fill);
    if (look->texture)
        n.SetTexture(*look->texture);
    if (look->softEdge)
        n.SetSoftEdge(*look->softEdge);
    // A line along the water's edge becomes the edge band: its colour and
    // opacity the band's fill, its size and texture the band's.
    if (const std::optional<COutlineProp>& line = look->edgeLine) {
        CSolidFillProp edgeFill = edge.GetSolidFill();
        edgeFill.SetColor(line->GetColor());
        edgeFill.SetOpacity(line->GetOpacity());
        edge.SetSolidFill(edgeFill);
        edge.SetSize(line->GetSize());
        edge.SetTexture(line->GetTexture());
    }
    if (look->outline)
        edge.SetOutline(*look->outline);
    n.SetEdge(edge);
    TakeRecord(n);
    return true;
}

// --- Committing the drawing --------------------------------------------------------

void CPoolItem::CompleteCreation(const CCreationContext& context)
{
    CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, context.reduce, context.reduceRange,
                      false);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

CPoolItem::CPoolItem(const CPoolItem& other) = default;
CPoolItem& CPoolItem::operator=(const CPoolItem& other) = default;
CPoolItem::~CPoolItem() = default;
