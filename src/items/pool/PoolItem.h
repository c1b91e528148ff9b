// A pool of a dungeon map: a closed outline (one figure or more, a figure
// inside another being a hole) drawn with the line or Bezier pen of the pool
// tool or dragged out as a rectangle, ellipse or polygon. It is filled and
// optionally textured inside its edge, darkens in layers towards its middle
// when its shore edge shows, and has its edge (a wall band) laid along the
// outline; a soft edge feathers its rim. The edge's two boundaries are kept
// as the walled areas keep theirs (items/closedarea/WallBand.h).
#pragma once

#include "items/base/ChildItem.h"
#include "items/closedarea/WallBand.h"
#include "items/pool/PoolProperties.h"
#include "items/pool/PoolToolSettings.h"

class CPoolItem : public TWalledArea<TChildItem<CItem, CPoolItem, CPoolProperties, ItemType::Pool, GEOMETRY_CLOSED>> {
    using Base = TWalledArea<TChildItem<CItem, CPoolItem, CPoolProperties, ItemType::Pool, GEOMETRY_CLOSED>>;

public:
    // Taken by the parent's AddPoolChild.
    CItem* AddAsChildOf(CParentItem& parent, const CViewContext& context, Gdiplus::RectF* dirty, int /*rootIndex*/,
                        int /*parentIndex*/) const override
    {
        return parent.AddPoolChild(*this, context, dirty);
    }
    // The default record, the pool tool's settings with the line pen.
    CPoolItem();
    CPoolItem(const CPoolItem& other);
    CPoolItem& operator=(const CPoolItem& other);
    ~CPoolItem() override;

    // --- Geometry.
    // The bounds of the outline drawn with the pool's edge (GetStrokeBounds).
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The bounds of path stroked with the edge's visual width (turned back
    // by the pool's angle when unrotated), grown by 1 on the top and left
    // and 2 on the bottom and right; whole units outward.
    Gdiplus::RectF GetStrokeBounds(const Gdiplus::GraphicsPath* path, bool unrotated);
    Gdiplus::RectF GetPathBounds(const Gdiplus::GraphicsPath* path, bool unrotated) override
    {
        return GetStrokeBounds(path, unrotated);
    }
    // The edge's visual width.
    double GetStrokeWidth() override { return m_properties.GetEdge().GetVisualWidth(); }
    void MoveCenterTo(const Gdiplus::PointF& p, bool) override;
    // A click of the tool while the pool is drawn, by the tool's pen.
    void AddDrawingPoint(const Gdiplus::PointF& p) override { AddPenPoint(p); }
    // Empty again for the next drawing, the edge's boundaries with it.
    void ResetDrawing() override;

    // --- Drawing (PoolDrawing.cpp). Device units (map units x zoom; moved
    // to the cache bitmap's origin when drawn into the cache). Inside the
    // edge (to the outer boundary when the edge is hidden): the fill, the
    // texture and, with the shore edge shown, Level layers of translucent
    // black, each the interior shrunk further, so the water darkens towards
    // its middle. Then the edge band (filled with the edge's colour or
    // texture, both boundaries outlined at 0.15 x Size when its outline
    // shows); in progress, dragged or shape-edited only its outlines and the
    // pool's outline. A shown soft edge feathers the whole picture over the
    // rim.
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool intoCache, double zoom) override;
    // One path element, filled with the pool's fill and stroked with the
    // edge's colour at its visual width x scale, whatever the Show flags.
    void WriteSvg(CSVGWriter& svg, double scale) override;

    // A pool record (nothing when it equals the pool's or the pool is
    // locked; a rename alone without a redraw), or, whatever the lock, the
    // look of a stream (fill, texture, soft edge; its outline's colour,
    // opacity, size and texture for the edge) or of a lake (fill, texture;
    // its outline as the edge's). Any other type returns false.
    bool ApplyProperties(const CItemProperties* properties) override;
    // What decides the bounds: the edge's visual width.
    double BoundsKey() const { return m_properties.GetEdge().GetVisualWidth(); }

    // --- Committing the drawing: the texture library, the cache cell (with
    // it a new id), the outline of a dragged shape or the pen's outline
    // closed back to its first point, with reduce the path thinned keeping
    // its base points; the selection box and the render cache.
    void CompleteCreation(const CCreationContext& context) override;

private:
    // The fill, texture and depth layers inside the edge (device units,
    // shift being the map point at the device origin).
    void DrawWater(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& path, const Gdiplus::PointF& shift,
                   double zoom);
};
