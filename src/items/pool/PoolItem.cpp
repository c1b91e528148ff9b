#include "items/pool/PoolItem.h"

#include "items/river/StreamProperties.h"
#include "items/water/LakeProperties.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

CPoolItem::CPoolItem()
{
    m_hasShapeControlPoints = false;
    CPoolToolSettings tool;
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
    return wall_band::BandBounds(path, m_properties.GetEdge(), 0.0, unrotated, m_angle, GetCenter(m_path.get()));
}

void CPoolItem::MoveCenterTo(const PointF& p, bool)
{
    const PointF c = GetCenter(nullptr);
    Gdiplus::Matrix m;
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
    CPoolProperties n(m_properties);
    CWallProperties edge = n.GetEdge();
    if (const auto* stream = dynamic_cast<const CStreamProperties*>(properties)) {
        n.SetSolidFill(stream->GetSolidFill());
        n.SetTexture(stream->GetTexture());
        n.SetSoftEdge(stream->GetSoftEdge());
        const COutlineProp outline = stream->GetOutline();
        CSolidFillProp edgeFill = edge.GetSolidFill();
        edgeFill.SetColor(outline.GetColor());
        edgeFill.SetOpacity(outline.GetOpacity());
        edge.SetSolidFill(edgeFill);
        edge.SetSize(outline.GetSize());
        edge.SetTexture(outline.GetTexture());
    } else if (const auto* lake = dynamic_cast<const CLakeProperties*>(properties)) {
        n.SetSolidFill(lake->GetSolidFill());
        n.SetTexture(lake->GetTexture());
        edge.SetOutline(lake->GetOutline());
    } else {
        return false;
    }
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
