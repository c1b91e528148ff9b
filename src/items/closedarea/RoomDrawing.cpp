/*
 * Paints a room in layers and writes it to SVG as a single path. Draw scales and shifts copies of
 * the outline and base path, so the stored geometry stays in map units. The floor goes down first,
 * then the wall band over its edge, then the notches, the edit outline and the point marker. The
 * cache slot, the preview flag, moving, shape editing and MergeWalls together decide which layers
 * appear.
 */
#include "items/closedarea/RoomItem.h"

#include "items/region/DrawnArea.h"
#include "render/svg/SVGWriter.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using wall_band::ScalePath;

void CRoomItem::Draw(Gdiplus::Graphics* graphics, bool preview, bool toCache, double zoom)
{
    if (!graphics)
        return;
    // NaN would slip through the comparison with zero, hence the finiteness test; such a zoom
    // draws at 1.
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    // Both later exits must restore this state, the early one for merged rooms included.
    const Gdiplus::GraphicsState saved = graphics->Save();

    std::unique_ptr<GraphicsPath> path = CopyPath(m_path.get());
    std::unique_ptr<GraphicsPath> base = CopyPath(m_basePath.get());
    RectF bounds = GetBounds(false);
    const CToolSettings* tool = GetToolSettings();
    const bool fixedShape = tool && tool->PenType == CToolSettings::kPenDragShape && tool->FixedSize;
    // Without a cache slot, a preview is the room still being drawn. Its pending shape is added
    // before the scaling, and the bounds are measured again to take it in.
    const bool inProgress = !m_renderCacheSlot && preview;
    if (inProgress) {
        AddShapeInProgress(graphics, *path, zoom);
        bounds = GetPathBounds(path.get(), false);
    }
    ScalePath(*path, zoom);
    if (!m_renderCacheSlot) {
        RectF extent(0, 0, 0, 0);
        if (HasPosition() || fixedShape)
            path->GetBounds(&extent);
        m_drawnExtent = extent;
    }
    ScalePath(*base, zoom);

    const bool shapeEdited = ShapeEdited();
    const bool merged = m_properties.GetMergeWalls();
    if (m_renderCacheSlot || !preview) {
        // The opening cuts further down are given this same corner, so that their gaps stay with
        // the shifted wall.
        if (toCache) {
            Gdiplus::Matrix shift;
            shift.Translate(-bounds.X, -bounds.Y);
            path->Transform(&shift);
            base->Transform(&shift);
        }
        RectF shape(0, 0, 0, 0);
        path->GetBounds(&shape);
        if (!m_viewContext.Moving && !shapeEdited && !merged) {
            const CSolidFillProp fill = m_properties.GetFloorFill();
            if (fill.GetShow()) {
                Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
                graphics->FillPath(&brush, path.get());
            }
            const CTextureProp texture = m_properties.GetFloorTexture();
            if (texture.GetShow() && m_textureLibrary)
                FillWithTexture(true, m_textureLibrary, PointF(shape.X, shape.Y), drawn_area::UsableTexture(texture),
                                graphics, zoom, Gdiplus::SizeF(shape.Width, shape.Height), path.get(), false);
        }
    }

    // A second copy, because this one is flattened below while path keeps its curves for the edit
    // outline.
    std::unique_ptr<GraphicsPath> outline = CopyPath(path.get());
    // A merged room with a cache slot draws neither floor nor wall here; without a slot it still
    // gets its wall band, but no floor.
    if (merged && m_renderCacheSlot) {
        graphics->Restore(saved);
        return;
    }
    const bool outlineOnly = inProgress || m_viewContext.Moving || shapeEdited;
    const CWallBandProp wall = m_properties.GetWalls();
    AngleLists angles;
    std::vector<std::vector<PointF>> baseFigures;
    // The pairing has to see the outline before it is flattened, since flattening replaces curves
    // with runs of new points. With notches hidden both lists stay empty.
    if (wall.GetShowNotches()) {
        PairOutlineFigures(angles, outline.get(), base.get());
        SplitPathFigures(base.get(), baseFigures, nullptr);
    }
    outline->Flatten(nullptr, 0.25f);

    // The bounds are still unscaled, unlike the paths: X 40 and Width 100 at zoom 1.5 give an
    // origin of 60 and a size of 150.
    const PointF origin(static_cast<Gdiplus::REAL>(bounds.X * zoom), static_cast<Gdiplus::REAL>(bounds.Y * zoom));
    const Gdiplus::SizeF size(static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                              static_cast<Gdiplus::REAL>(bounds.Height * zoom));
    // The openings that cut the wall leave their gaps in the band and its
    // strokes; the room being drawn has none.
    const wall_band::OpeningCuts cuts(*this, zoom, toCache ? PointF(bounds.X, bounds.Y) : PointF(0, 0));
    const bool cut = !preview;
    DrawWallBand(graphics, outline.get(), nullptr, base.get(), &angles, zoom, origin, size,
                 cut ? cuts.OrNone(cuts.wall) : nullptr, cut ? cuts.OrNone(cuts.inner) : nullptr,
                 cut ? cuts.OrNone(cuts.outer) : nullptr, wall, m_properties.GetInnerStroke(),
                 m_properties.GetOuterStroke(), true, outlineOnly, toCache);
    DrawOutlineNotches(graphics, baseFigures, angles, wall, outlineOnly, zoom);

    if (shapeEdited) {
        Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), static_cast<Gdiplus::REAL>(2 * zoom), Gdiplus::UnitWorld);
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        graphics->DrawPath(&pen, path.get());
    }
    // m_position has not been scaled, so zoom goes along with it.
    if (inProgress && !fixedShape)
        DrawPointMarker(graphics, m_position, zoom);
    graphics->Restore(saved);
}

void CRoomItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetFloorFill();
    const CWallBandProp wall = m_properties.GetWalls();
    Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
    Gdiplus::Pen pen(Gdiplus::Color(wall.GetSolidFill().GetColorWithOpacity()),
                     static_cast<Gdiplus::REAL>(wall.GetVisualWidth()), Gdiplus::UnitWorld);
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    // One pen combines two parts of the wall record: the colour of its solid fill and the dash
    // style of its outline.
    pen.SetDashStyle(drawn_area::DashStyleOf(wall.GetOutline().GetStyle()));
    std::unique_ptr<GraphicsPath> path = CopyPath(m_path.get());
    ScalePath(*path, scale);
    svg.WriteFilledStrokedPath(&brush, &pen, path.get());
}
