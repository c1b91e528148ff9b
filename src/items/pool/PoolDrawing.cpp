// How a pool draws itself (the water with its depth layers, the edge band,
// the soft edge) and writes its SVG element.
#include "items/pool/PoolItem.h"

#include "items/region/DrawnArea.h"
#include "render/PathCombine.h"
#include "render/svg/SVGWriter.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Each depth layer of a shown shore edge: black at alpha 30.
constexpr Gdiplus::ARGB kDepthLayerColor = 0x1E000000;
// How much deeper each layer reaches than the one before it.
constexpr double kDepthStep = 1.4;
// The largest gap, in device units, between a curve and the straight pieces that replace it; the
// paths are scaled before it is applied.
constexpr float kFlatness = 0.25f;

// path moved by -shift (map units), then scaled by zoom.
void ToDevice(GraphicsPath& path, const PointF& shift, double zoom)
{
    // Appending keeps the order shift, then scale: with a shift of 100 and zoom 2, x = 110 lands
    // on 20. The other order would give 120.
    Gdiplus::Matrix m;
    m.Translate(-shift.X, -shift.Y, Gdiplus::MatrixOrderAppend);
    m.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom), Gdiplus::MatrixOrderAppend);
    path.Transform(&m);
}

// The pen of the bands that the depth layers and the edit outline use:
// round caps and joins.
std::unique_ptr<Gdiplus::Pen> RoundPen(Gdiplus::ARGB color, double width)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(color), static_cast<Gdiplus::REAL>(width),
                                              Gdiplus::UnitWorld);
    pen->SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    return pen;
}

// The pool's interior shrunk by inset (device units): the area less the band
// of twice that width along its outline.
std::unique_ptr<GraphicsPath> Shrunk(const GraphicsPath& area, double inset)
{
    // The pen is centred on the outline, so only half its width falls inside: an inset of 3 takes
    // a pen of 6 and leaves 94 by 94 of a 100 by 100 square. Winding fill keeps places where the
    // band overlaps itself part of the band. An inset that covers the whole interior leaves
    // nothing to fill.
    std::unique_ptr<GraphicsPath> band(area.Clone());
    const std::unique_ptr<Gdiplus::Pen> pen = RoundPen(0xFF000000, 2 * inset);
    CUtilities::BuildStrokeOutline(band.get(), pen.get(), true, kFlatness);
    band->SetFillMode(Gdiplus::FillModeWinding);
    return CombinePaths(area, *band, kCombineDifference);
}

}  // namespace

// Works on a copy of the outline, moved and scaled to device units, and paints from the bottom up:
// water, edge band, then the black edit outline. With a soft edge all of this goes into a layer
// bitmap, which is masked and then drawn onto the given graphics. Every exit after the Save must
// pass a Restore.
void CPoolItem::Draw(Gdiplus::Graphics* graphics, bool preview, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const Gdiplus::GraphicsState saved = graphics->Save();

    std::unique_ptr<GraphicsPath> path = CopyPath(m_path.get());
    const RectF bounds = GetBounds(false);
    RectF drawn = bounds;
    const CToolSettings* tool = GetToolSettings();
    const bool fixedShape = tool && tool->PenType == CToolSettings::kPenDragShape && tool->FixedSize;
    const bool inProgress = !m_renderCacheSlot && preview && !intoCache;
    // The figure being drawn is added to the copy alone, and the bounds are taken again because it
    // can reach outside the stored ones.
    if (inProgress) {
        AddShapeInProgress(graphics, *path, zoom);
        drawn = GetStrokeBounds(path.get(), false);
    }
    const bool shapeEdited = ShapeEdited();
    const bool outlineMode = (preview && !m_renderCacheSlot) || m_viewContext.Moving || shapeEdited;
    // A soft edge needs a cache slot or no preview, which rules out inProgress. So whenever the
    // layer exists, drawn still equals bounds, and the layer's size agrees with the shift used
    // below.
    const bool soft = m_properties.GetSoftEdge().GetShow() && (m_renderCacheSlot || !preview) && !m_viewContext.Moving;

    // The soft edge draws everything into a layer of the bounds first.
    std::unique_ptr<Gdiplus::Bitmap> layer;
    std::unique_ptr<Gdiplus::Graphics> layerGraphics;
    Gdiplus::Graphics* target = graphics;
    const double layerWidth = bounds.Width * zoom;
    const double layerHeight = bounds.Height * zoom;
    if (soft) {
        // If the layer cannot be created, the pool is left out of this drawing altogether.
        if (!Gdiplus::Bitmap::IsAllocatable(layerWidth, layerHeight)) {
            graphics->Restore(saved);
            return;
        }
        layer = std::make_unique<Gdiplus::Bitmap>(static_cast<int>(layerWidth), static_cast<int>(layerHeight),
                                                  Gdiplus::PixelFormat32bppPARGB);
        if (layer->GetLastStatus() != Gdiplus::Ok) {
            graphics->Restore(saved);
            return;
        }
        layerGraphics = std::make_unique<Gdiplus::Graphics>(layer.get());
        SetGraphicsQuality(layerGraphics.get(), m_viewContext.PreviewQuality);
        target = layerGraphics.get();
    }
    // The layer and a cache have their origin at the pool's corner, so the path is shifted there;
    // drawing straight to the map keeps map coordinates.
    const bool local = soft || intoCache;
    const PointF shift = local ? PointF(drawn.X, drawn.Y) : PointF(0, 0);
    ToDevice(*path, shift, zoom);
    if (!m_renderCacheSlot) {
        RectF extent(0, 0, 0, 0);
        if (HasPosition() || fixedShape)
            path->GetBounds(&extent);
        m_drawnExtent = extent;
    }

    if (!outlineMode)
        DrawWater(target, *path, shift, zoom);

    const CWallBandProp edge = m_properties.GetEdge();
    if (edge.GetShow()) {
        std::unique_ptr<GraphicsPath> band = CopyPath(path.get());
        band->Flatten(nullptr, kFlatness);
        // The band's texture and outline fade with its fill.
        CWallBandProp look(edge);
        const int opacity = edge.GetSolidFill().GetOpacity();
        CTextureProp texture = look.GetTexture();
        texture.SetOpacity(opacity);
        look.SetTexture(texture);
        COutlineProp outline = look.GetOutline();
        outline.SetOpacity(opacity);
        look.SetOutline(outline);
        CShadowProp none;
        none.SetShow(false);
        const PointF origin(static_cast<Gdiplus::REAL>(drawn.X * zoom), static_cast<Gdiplus::REAL>(drawn.Y * zoom));
        const Gdiplus::SizeF size(static_cast<Gdiplus::REAL>(drawn.Width * zoom),
                                  static_cast<Gdiplus::REAL>(drawn.Height * zoom));
        DrawWallBand(target, band.get(), nullptr, nullptr, nullptr, zoom, origin, size, nullptr, nullptr, nullptr,
                     look, none, none, false, outlineMode, local);
    }

    if (shapeEdited || m_viewContext.Moving || preview) {
        // The path is already scaled, so the width must be too: the outline is 2 map units wide, 6
        // pixels at zoom 3.
        const std::unique_ptr<Gdiplus::Pen> pen = RoundPen(0xFF000000, 2 * zoom);
        target->DrawPath(pen.get(), path.get());
        if (inProgress && !fixedShape)
            DrawPointMarker(target, m_position, zoom);
    }

    if (soft) {
        // The layer's graphics is released before its bitmap is masked and drawn, and the inner
        // block below does the same for the mask. GDI+ refuses work on a bitmap that another
        // object is still using.
        layerGraphics.reset();
        Gdiplus::Bitmap mask(layer->GetWidth(), layer->GetHeight(), Gdiplus::PixelFormat32bppPARGB);
        if (mask.GetLastStatus() == Gdiplus::Ok) {
            {
                Gdiplus::Graphics g(&mask);
                // The path already lies in the layer's coordinates, so the mask needs no further
                // offset.
                ApplySoftEdge(&g, &mask, path.get(), true, PointF(0, 0), m_properties.GetSoftEdge().GetSize() * zoom);
            }
            ApplyAlphaMask(layer.get(), &mask);
            // A cache starts at the pool's corner, so the layer goes to its origin; on the map it
            // goes to the scaled position of the bounds.
            const PointF at = intoCache ? PointF(0, 0)
                                        : PointF(static_cast<Gdiplus::REAL>(bounds.X * zoom),
                                                 static_cast<Gdiplus::REAL>(bounds.Y * zoom));
            const auto w = static_cast<Gdiplus::REAL>(layer->GetWidth());
            const auto h = static_cast<Gdiplus::REAL>(layer->GetHeight());
            graphics->DrawImage(layer.get(), RectF(at.X, at.Y, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
        }
    }
    graphics->Restore(saved);
}

// Fill and texture come first and the depth layers go over both, so the layers darken the texture
// as well. The water area clips the texture, while the bounds of the pool's outline place and size
// it.
void CPoolItem::DrawWater(Gdiplus::Graphics* graphics, const GraphicsPath& path, const PointF& shift, double zoom)
{
    // Inside a shown edge, or out to the outer boundary of a hidden one.
    GraphicsPath water(Gdiplus::FillModeAlternate);
    AppendWallPath(&water, m_properties.GetEdge().GetShow() ? WALL_PATH_FLOOR_SIDE : WALL_PATH_FAR_SIDE);
    ToDevice(water, shift, zoom);
    RectF shape(0, 0, 0, 0);
    path.GetBounds(&shape);

    const CSolidFillProp fill = m_properties.GetSolidFill();
    if (fill.GetShow()) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
        graphics->FillPath(&brush, &water);
    }
    const CTextureProp texture = m_properties.GetTexture();
    if (texture.GetShow() && m_textureLibrary)
        FillWithTexture(true, m_textureLibrary, PointF(shape.X, shape.Y), drawn_area::UsableTexture(texture),
                        graphics, zoom, Gdiplus::SizeF(shape.Width, shape.Height), &water, false);

    const CShoreEdgeProp shore = m_properties.GetShoreEdge();
    if (!shore.GetShow())
        return;
    const int levels = std::clamp(shore.GetLevel(), 0, CPoolProperties::kMaxShoreLevel);
    // The steps between layers grow by 1.4 each. With 3 levels the divisor is 1.96 and the reaches
    // are 0.20, 0.49 and 0.89, so a size of 20 at zoom 1 gives insets of about 4, 10 and 18. The
    // last reach rises with the level count but stays below 1.4. At level 0 the loop does not run.
    const double deepest = std::pow(kDepthStep, levels - 1);
    Gdiplus::SolidBrush dark{Gdiplus::Color(kDepthLayerColor)};
    for (int i = 1; i <= levels; ++i) {
        const double reach = (std::pow(kDepthStep, i) - 1) / deepest;
        // Each layer lies within the one before it, so the alpha adds up towards the middle: under
        // three layers opaque water keeps about 69% of its brightness. In a narrow pool the deeper
        // layers come out empty and are skipped.
        const std::unique_ptr<GraphicsPath> inside = Shrunk(path, shore.GetSize() * reach * zoom);
        if (inside->GetPointCount() > 0)
            graphics->FillPath(&dark, inside.get());
    }
}

// Writes a single path: the fill colour inside and the edge as a stroke centred on the outline.
// Texture, depth layers and soft edge have no part in it.
void CPoolItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CWallBandProp edge = m_properties.GetEdge();
    Gdiplus::SolidBrush brush{Gdiplus::Color(m_properties.GetSolidFill().GetColorWithOpacity())};
    // The stroke's width takes the same scale as the path. Its colour comes from the edge's fill,
    // but its dash style from the edge's outline.
    Gdiplus::Pen pen(Gdiplus::Color(edge.GetSolidFill().GetColorWithOpacity()),
                     static_cast<Gdiplus::REAL>(edge.GetVisualWidth() * scale), Gdiplus::UnitWorld);
    pen.SetLineCap(Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, Gdiplus::DashCapFlat);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetDashStyle(drawn_area::DashStyleOf(edge.GetOutline().GetStyle()));
    const std::unique_ptr<GraphicsPath> path = drawn_area::DevicePath(m_path.get(), scale, PointF(0, 0));
    svg.WriteFilledStrokedPath(&brush, &pen, path.get());
}
