// What a stream looks like: the tapered outline of its branches, the
// picture in the view and the cache (plain, or with its soft edge through a
// blurred mask), the wireframe while it is edited, the preview while it is
// drawn, and the SVG form.
#include "items/river/StreamItem.h"

#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kFlatness = 0.25;
constexpr uint32_t kWireframeColor = 0xFF000000;
constexpr float kWireframeWidth = 2.0f;

// A colour's alpha from an opacity (percent, kept within 0 to 100).
uint32_t WithOpacity(uint32_t color, int opacity)
{
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(opacity, 0, 100) * 255 / 100);
    return (alpha << 24) | (color & 0x00FFFFFFu);
}

// Scale by the zoom, then (for the cache) the move by minus the bounds'
// corner in map units.
void SetToDevice(Gdiplus::Matrix& m, double zoom, const RectF* origin)
{
    m.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
    if (origin)
        m.Translate(-origin->X, -origin->Y, Gdiplus::MatrixOrderAppend);
}

bool HasArea(const RectF& r)
{
    return r.Width > 0 && r.Height > 0 && std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) &&
           std::isfinite(r.Height);
}

// The side of a soft-edge tile of the cache, in device pixels.
constexpr int kSoftEdgeTile = 256;
// How many threads at most work out the tiles of one repaint.
constexpr size_t kSoftEdgeTileThreads = 4;

// The stamps of the cache bitmaps that streams painted last: a stream's kept
// branches describe the cache only while its stamp is the bitmap's. Copies
// of a stream share its cache cell, and a bitmap freed by one may come back
// at the same address for another.
class CacheStamps {
public:
    static uint64_t Give(const Gdiplus::Bitmap* bitmap)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        auto& stamps = Stamps();
        // Stamps of freed bitmaps are never asked for again: forgetting all
        // of them now and then only costs some whole repaints.
        if (stamps.size() > kKept)
            stamps.clear();
        static uint64_t last = 0;
        return stamps[bitmap] = ++last;
    }
    static uint64_t Of(const Gdiplus::Bitmap* bitmap)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        const auto& stamps = Stamps();
        const auto found = stamps.find(bitmap);
        return found == stamps.end() ? 0 : found->second;
    }

private:
    static constexpr size_t kKept = 4096;
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::unordered_map<const Gdiplus::Bitmap*, uint64_t>& Stamps()
    {
        static std::unordered_map<const Gdiplus::Bitmap*, uint64_t> stamps;
        return stamps;
    }
};

// The tapered outline of one centre line figure, in place.
void TaperFigure(GraphicsPath& figure, double start, double end)
{
    CUtilities::BuildTaperedOutline(&figure, CUtilities::TaperCapRound, CUtilities::TaperCapRound, nullptr, start, end,
                                    1.0);
}

}  // namespace

// --- The outlines -------------------------------------------------------------------------

void CStreamItem::AppendTaperedBranches(const GraphicsPath& lines, const std::vector<int>* starts,
                                        const std::vector<int>* ends, double grow, GraphicsPath& out,
                                        const RectF* shown) const
{
    FigureList figures = SplitFigures(&lines);
    for (size_t i = 0; i < figures.size(); ++i) {
        GraphicsPath& figure = *figures[i];
        if (figure.GetPointCount() == 0)
            continue;
        const int s = std::clamp(branch_sizes::EntryAt(*starts, i, WidthAt(0, i)), kMinWidth, kMaxWidth);
        const int e = std::clamp(branch_sizes::EntryAt(*ends, i, WidthAt(1, i)), kMinWidth, kMaxWidth);
        if (shown) {
            RectF reach;
            figure.GetBounds(&reach);
            const auto r = static_cast<Gdiplus::REAL>(std::max(s, e) / 2.0 + grow + 1);
            reach.Inflate(r, r);
            if (!reach.IntersectsWith(*shown))
                continue;
        }
        TaperFigure(figure, s + grow, e + grow);
        out.AddPath(&figure, false);
    }
}

RectF CStreamItem::BuildOutlines(const GraphicsPath& lines, bool intoCache, double zoom, const RectF& bounds,
                                 const RectF* shown)
{
    m_outlinePath->Reset();
    m_edgeOutlinePath->Reset();
    const bool edge = m_properties.GetOutline().GetShow();
    const bool soft = m_properties.GetSoftEdge().GetShow();
    AppendTaperedBranches(lines, &StartWidths(), &EndWidths(), 0.0, *m_outlinePath, shown);
    if (edge && soft)
        AppendTaperedBranches(lines, &StartWidths(), &EndWidths(), EdgeSize() / 2.0, *m_edgeOutlinePath, shown);
    Gdiplus::Matrix toDevice;
    SetToDevice(toDevice, zoom, intoCache ? &bounds : nullptr);
    m_outlinePath->Transform(&toDevice);
    m_edgeOutlinePath->Transform(&toDevice);
    CUtilities::MergePathFigures(m_outlinePath.get(), ClipperLib::pftPositive, false, kFlatness);
    if (edge && m_edgeOutlinePath->GetPointCount() > 0)
        CUtilities::MergePathFigures(m_edgeOutlinePath.get(), ClipperLib::pftPositive, false, kFlatness);
    return bounds;
}

// --- Drawing --------------------------------------------------------------------------------

void CStreamItem::Draw(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    std::vector<int> starts = StartWidths();
    std::vector<int> ends = EndWidths();
    std::unique_ptr<GraphicsPath> lines = CItem::CopyPath(m_path.get());
    if (!m_renderCacheSlot) {
        // The stream under way ends at its end width; its first segment
        // starts at the start width.
        if (!ends.empty())
            ends.back() = m_properties.GetEndSize();
        AddDrawingPreview(graphics, *lines, zoom, [&] {
            if (GetPointCount() == 1 && !starts.empty())
                starts.back() = m_properties.GetStartSize();
        });
    }
    if (lines->GetPointCount() == 0)
        return;

    const RectF bounds = GetBounds(false);
    Gdiplus::Matrix toDevice;
    SetToDevice(toDevice, zoom, intoCache ? &bounds : nullptr);
    if (DrawsWireframe()) {
        if (intoCache)
            m_softEdgePieces.reset();
        DrawWireframe(graphics, *lines, starts, ends, toDevice);
        return;
    }
    // (A stream with a cache cell shows no preview: lines and the lists are
    // its own.)
    if (intoCache && PaintsSoftEdgeInTiles()) {
        UpdateSoftEdgePieces(*lines, zoom, bounds);
        m_outlinePath->Reset();
        m_edgeOutlinePath->Reset();
        PaintSoftEdgeTiles(graphics, zoom, bounds,
                           RectF(0, 0, static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                                 static_cast<Gdiplus::REAL>(bounds.Height * zoom)),
                           false);
        return;
    }
    if (intoCache)
        m_softEdgePieces.reset();

    // The lists with the preview's widths build the outlines.
    std::swap(starts, StartWidths());
    std::swap(ends, EndWidths());
    // Drawn straight onto a target, only the branches that reach into what
    // it shows (with their edge and soft edge) are built.
    RectF visible;
    RectF shownArea;
    const bool limited = !intoCache && graphics->GetVisibleClipBounds(&visible) == Gdiplus::Ok && HasArea(visible);
    if (limited) {
        const auto reach = static_cast<Gdiplus::REAL>(EdgeSize() + SoftEdgeSize() + 2);
        shownArea = RectF(static_cast<Gdiplus::REAL>(visible.X / zoom), static_cast<Gdiplus::REAL>(visible.Y / zoom),
                          static_cast<Gdiplus::REAL>(visible.Width / zoom),
                          static_cast<Gdiplus::REAL>(visible.Height / zoom));
        shownArea.Inflate(reach, reach);
    }
    BuildOutlines(*lines, intoCache, zoom, bounds, limited ? &shownArea : nullptr);
    std::swap(starts, StartWidths());
    std::swap(ends, EndWidths());
    lines->Transform(&toDevice);
    RectF drawn(0, 0, 0, 0);
    lines->GetBounds(&drawn);
    const PointF origin(drawn.X, drawn.Y);
    if (m_properties.GetSoftEdge().GetShow() && (m_renderCacheSlot || !inProgress))
        PaintSoftEdge(graphics, inProgress, intoCache, zoom, bounds, origin);
    else
        PaintPlain(graphics, inProgress, intoCache, zoom, bounds, origin);
}

void CStreamItem::DrawWireframe(Gdiplus::Graphics* graphics, GraphicsPath& lines, const std::vector<int>& starts,
                                const std::vector<int>& ends, const Gdiplus::Matrix& toDevice)
{
    GraphicsPath outline(Gdiplus::FillModeAlternate);
    AppendTaperedBranches(lines, &starts, &ends, 0.0, outline);
    outline.Transform(&toDevice);
    lines.Transform(&toDevice);
    Gdiplus::Pen pen(Gdiplus::Color(kWireframeColor), kWireframeWidth);
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    graphics->DrawPath(&pen, &lines);
    CUtilities::MergePathFigures(&outline, ClipperLib::pftPositive, false, kFlatness);
    graphics->DrawPath(&pen, &outline);
}

void CStreamItem::PaintEdge(Gdiplus::Graphics* graphics, GraphicsPath& shape, bool inProgress, double zoom,
                            const PointF& offset, const Gdiplus::SizeF& size, bool local)
{
    const COutlineProp edge = m_properties.GetOutline();
    const CTextureProp texture = edge.GetTexture();
    const double width = EdgeSize() * zoom;
    if (texture.GetShow() && !inProgress && m_textureLibrary) {
        CSolidFillProp background;
        background.Set(true, edge.GetOpacity(), edge.GetColor(), 0);
        CTextureProp band = texture;
        band.SetOpacity(edge.GetOpacity());
        shape.Reverse();
        DrawTexturedFill(graphics, m_textureLibrary, &shape, nullptr, band, width,
                         std::max(1, texture.GetScale()) / 100.0 * zoom, offset, size, background,
                         m_viewContext.PreviewQuality, false, 0, local, false);
        shape.Reverse();
        return;
    }
    const std::unique_ptr<Gdiplus::Pen> pen =
        line_pen::MakeRoundPen(WithOpacity(edge.GetColor(), edge.GetOpacity()), width, edge.GetStyle());
    graphics->DrawPath(pen.get(), &shape);
}

void CStreamItem::PaintPlain(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom,
                             const RectF& bounds, const PointF& origin)
{
    GraphicsPath& outline = *m_outlinePath;
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const CTextureProp texture = m_properties.GetTexture();
    const Gdiplus::SizeF size(static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                              static_cast<Gdiplus::REAL>(bounds.Height * zoom));
    if (fill.GetShow()) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(WithOpacity(fill.GetColor(), fill.GetOpacity()))};
        graphics->FillPath(&brush, &outline);
    }
    if (texture.GetShow() && !inProgress && m_textureLibrary) {
        CTextureProp safe = texture;
        safe.SetScale(std::max(1, texture.GetScale()));
        FillWithTexture(true, m_textureLibrary, origin, safe, graphics, zoom, size, &outline, false);
    }
    // A style outside the known ones draws solid, and shows the edge.
    const bool solid = line_pen::KnownDashStyle(fill.GetStyle()) == Gdiplus::DashStyleSolid;
    const bool edge = (m_properties.GetOutline().GetShow() && solid) || (!m_renderCacheSlot && inProgress);
    if (edge) {
        const PointF corner = intoCache ? PointF(0, 0)
                                        : PointF(static_cast<Gdiplus::REAL>(bounds.X * zoom),
                                                 static_cast<Gdiplus::REAL>(bounds.Y * zoom));
        PaintEdge(graphics, outline, inProgress, zoom, corner, size, intoCache);
    }
}

void CStreamItem::PaintSoftEdge(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom,
                                const RectF& bounds, const PointF& origin)
{
    const double spread = SoftEdgeSize() * zoom;
    // The layer: the stream's bounds on the target, within what the target
    // shows and the reach of the blur.
    RectF layer = intoCache ? RectF(0, 0, static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                                    static_cast<Gdiplus::REAL>(bounds.Height * zoom))
                            : RectF(static_cast<Gdiplus::REAL>(bounds.X * zoom),
                                    static_cast<Gdiplus::REAL>(bounds.Y * zoom),
                                    static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                                    static_cast<Gdiplus::REAL>(bounds.Height * zoom));
    RectF visible;
    if (graphics->GetVisibleClipBounds(&visible) == Gdiplus::Ok && HasArea(visible)) {
        const auto reach = static_cast<Gdiplus::REAL>(spread + 2);
        visible.Inflate(reach, reach);
        if (!RectF::Intersect(layer, layer, visible))
            return;
    }
    const double left = std::floor(layer.X);
    const double top = std::floor(layer.Y);
    const double w = std::ceil(double(layer.X) + layer.Width) - left;
    const double h = std::ceil(double(layer.Y) + layer.Height) - top;
    const RectF whole(static_cast<Gdiplus::REAL>(left), static_cast<Gdiplus::REAL>(top), static_cast<Gdiplus::REAL>(w),
                      static_cast<Gdiplus::REAL>(h));
    const GraphicsPath* maskSource = m_properties.GetOutline().GetShow() && m_edgeOutlinePath->GetPointCount() > 0
                                         ? m_edgeOutlinePath.get()
                                         : m_outlinePath.get();
    PaintSoftEdgeLayer(graphics, whole, whole, *m_outlinePath, *maskSource, true, inProgress, zoom, origin);
}

void CStreamItem::PaintSoftEdgeLayer(Gdiplus::Graphics* graphics, const RectF& layer, const RectF& keep,
                                     const GraphicsPath& fill, const GraphicsPath& maskSource, bool moveShapes,
                                     bool inProgress, double zoom, const PointF& origin, std::mutex* drawing)
{
    const bool edgeShown = m_properties.GetOutline().GetShow();
    const double spread = SoftEdgeSize() * zoom;
    const double w = layer.Width;
    const double h = layer.Height;
    if (!(w >= 1 && h >= 1) || !Gdiplus::Bitmap::IsAllocatable(w, h))
        return;
    const int width = static_cast<int>(w);
    const int height = static_cast<int>(h);
    // The colours are painted over keep and a few pixels round it (what
    // lies further serves the mask's blur alone; the pixels at keep's sides
    // come out as when painted with all their neighbours), on whole pixels
    // from the layer's corner.
    constexpr Gdiplus::REAL kPaintRoom = 4;
    RectF painted = keep;
    painted.Inflate(kPaintRoom, kPaintRoom);
    RectF::Intersect(painted, painted, layer);
    const int paintX = static_cast<int>(painted.X - layer.X);
    const int paintY = static_cast<int>(painted.Y - layer.Y);
    const int paintWidth = static_cast<int>(painted.Width);
    const int paintHeight = static_cast<int>(painted.Height);
    if (paintX < 0 || paintY < 0 || paintWidth < 1 || paintHeight < 1 || paintX + paintWidth > width ||
        paintY + paintHeight > height)
        return;
    Gdiplus::Bitmap mask(width, height, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Bitmap colour(paintWidth, paintHeight, Gdiplus::PixelFormat32bppPARGB);
    if (mask.GetLastStatus() != Gdiplus::Ok || colour.GetLastStatus() != Gdiplus::Ok)
        return;

    // The shapes on the layer: moved there, or (a tile) left where they are
    // and painted through a move, so that their outlines are worked out on
    // the same coordinates whatever the tile.
    const Gdiplus::Matrix toLayer(1, 0, 0, 1, -layer.X, -layer.Y);
    std::unique_ptr<GraphicsPath> fillShape = CItem::CopyPath(&fill);
    std::unique_ptr<GraphicsPath> maskShape = CItem::CopyPath(&maskSource);
    if (moveShapes) {
        fillShape->Transform(&toLayer);
        maskShape->Transform(&toLayer);
    }
    const Gdiplus::Matrix toPainted(1, 0, 0, 1, static_cast<Gdiplus::REAL>(-paintX + (moveShapes ? 0 : -layer.X)),
                                    static_cast<Gdiplus::REAL>(-paintY + (moveShapes ? 0 : -layer.Y)));
    const PointF paintOrigin(static_cast<Gdiplus::REAL>(origin.X - double(painted.X)),
                             static_cast<Gdiplus::REAL>(origin.Y - double(painted.Y)));
    const Gdiplus::SizeF paintSize(static_cast<Gdiplus::REAL>(paintWidth), static_cast<Gdiplus::REAL>(paintHeight));

    // The mask: the shape pulled in by a quarter of the spread, blurred by
    // half of it.
    {
        Gdiplus::Graphics g(&mask);
        if (!moveShapes)
            g.SetTransform(&toLayer);
        ApplySoftEdge(&g, &mask, maskShape.get(), true, PointF(0, 0), spread);
    }
    // The colours, then the edge along the fill shape.
    {
        Gdiplus::Graphics g(&colour);
        SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
        if (!toPainted.IsIdentity())
            g.SetTransform(&toPainted);
        const CSolidFillProp solid = m_properties.GetSolidFill();
        if (solid.GetShow())
            g.Clear(Gdiplus::Color(WithOpacity(solid.GetColor(), solid.GetOpacity())));
        const CTextureProp texture = m_properties.GetTexture();
        if (texture.GetShow() && !inProgress && m_textureLibrary) {
            GraphicsPath whole(Gdiplus::FillModeAlternate);
            whole.AddRectangle(RectF(0, 0, paintSize.Width, paintSize.Height));
            CTextureProp safe = texture;
            safe.SetScale(std::max(1, texture.GetScale()));
            FillWithTexture(true, m_textureLibrary, paintOrigin, safe, &g, zoom, paintSize, &whole, false);
        }
        if (edgeShown)
            PaintEdge(&g, *fillShape, inProgress, zoom, PointF(0, 0), paintSize, true);
    }
    ApplyAlphaMask(&colour, &mask, paintX, paintY);
    std::unique_lock<std::mutex> turn;
    if (drawing)
        turn = std::unique_lock<std::mutex>(*drawing);
    graphics->DrawImage(&colour, keep, keep.X - painted.X, keep.Y - painted.Y, keep.Width, keep.Height,
                        Gdiplus::UnitPixel);
}

// --- The soft edge in tiles -------------------------------------------------------------

namespace {

// How far a branch's shape reaches in the soft-edged picture: half the
// edge's stroke, and the mask's band (a quarter of the spread) with its blur
// (half the spread), with room for the smoothing. The band's merge drops
// specks (small polygons beside a large one): more room keeps the small
// pieces that a tile's sides cut off away from the tile.
Gdiplus::REAL SoftEdgeMargin(double edge, double spread)
{
    constexpr double kRoom = 20;
    return static_cast<Gdiplus::REAL>(std::ceil(edge / 2 + std::floor(spread / 2) + spread / 4) + kRoom);
}

}  // namespace

bool CStreamItem::DrawsWireframe() const
{
    return DrawnAsOutline();
}

bool CStreamItem::PaintsSoftEdgeInTiles() const
{
    // A textured fill or edge and a dashed edge follow the whole outline:
    // those are painted on one layer.
    const COutlineProp edge = m_properties.GetOutline();
    return m_renderCacheSlot && m_properties.GetSoftEdge().GetShow() && !m_properties.GetTexture().GetShow() &&
           !(edge.GetShow() &&
             (edge.GetTexture().GetShow() || line_pen::KnownDashStyle(edge.GetStyle()) != Gdiplus::DashStyleSolid));
}

RectF CStreamItem::UpdateSoftEdgePieces(const GraphicsPath& lines, double zoom, const RectF& bounds)
{
    auto fresh = std::make_unique<SoftEdgePieces>();
    fresh->zoom = zoom;
    fresh->bounds = bounds;
    fresh->fill = m_properties.GetSolidFill();
    fresh->outline = m_properties.GetOutline();
    fresh->softEdge = m_properties.GetSoftEdge();
    fresh->quality = m_viewContext.PreviewQuality;
    std::vector<SoftEdgeBranch> kept;
    if (const SoftEdgePieces* old = m_softEdgePieces.get();
        old && old->zoom == zoom && old->bounds.Equals(bounds) && old->fill == fresh->fill &&
        old->outline == fresh->outline && old->softEdge == fresh->softEdge && old->quality == fresh->quality)
        kept = std::move(m_softEdgePieces->branches);
    else if (old)
        // Another look: everything the old branches painted changes.
        for (const SoftEdgeBranch& b : old->branches)
            kept.push_back(SoftEdgeBranch{{}, {}, -1, -1, {}, {}, b.reach});
    std::vector<bool> taken(kept.size(), false);

    const bool edgeShown = fresh->outline.GetShow();
    const Gdiplus::REAL margin =
        SoftEdgeMargin(edgeShown ? EdgeSize() * zoom : 0.0, SoftEdgeSize() * zoom);
    Gdiplus::Matrix toDevice;
    SetToDevice(toDevice, zoom, &bounds);
    RectF changed(0, 0, 0, 0);
    const auto touch = [&changed](const RectF& r) {
        if (!HasArea(changed))
            changed = r;
        else
            RectF::Union(changed, changed, r);
    };

    FigureList figures = SplitFigures(&lines);
    size_t next = 0;
    for (size_t i = 0; i < figures.size(); ++i) {
        GraphicsPath& figure = *figures[i];
        if (figure.GetPointCount() == 0)
            continue;
        SoftEdgeBranch branch;
        branch.points = figure.GetPoints();
        branch.types = figure.GetTypes();
        branch.start = WidthAt(0, i);
        branch.end = WidthAt(1, i);
        const auto same = [&](size_t j) {
            return j < kept.size() && !taken[j] && kept[j].start == branch.start && kept[j].end == branch.end &&
                   kept[j].points == branch.points && kept[j].types == branch.types;
        };
        // The branches mostly come in the order they were kept.
        size_t found = next;
        if (!same(found)) {
            found = kept.size();
            for (size_t j = 0; j < kept.size(); ++j)
                if (same(j)) {
                    found = j;
                    break;
                }
        }
        if (found < kept.size()) {
            taken[found] = true;
            fresh->branches.push_back(std::move(kept[found]));
            next = found + 1;
            continue;
        }
        const std::unique_ptr<GraphicsPath> fill = CItem::CopyPath(&figure);
        TaperFigure(*fill, branch.start, branch.end);
        fill->Transform(&toDevice);
        fill->GetBounds(&branch.reach);
        branch.fill = CFlatFigures::Build(*fill, kFlatness);
        if (edgeShown) {
            const double grow = EdgeSize() / 2.0;
            const std::unique_ptr<GraphicsPath> edge = CItem::CopyPath(&figure);
            TaperFigure(*edge, branch.start + grow, branch.end + grow);
            edge->Transform(&toDevice);
            edge->GetBounds(&branch.reach);
            branch.edge = CFlatFigures::Build(*edge, kFlatness);
        }
        branch.reach.Inflate(margin, margin);
        touch(branch.reach);
        fresh->branches.push_back(std::move(branch));
    }
    for (size_t j = 0; j < kept.size(); ++j)
        if (!taken[j])
            touch(kept[j].reach);
    m_softEdgePieces = std::move(fresh);
    return changed;
}

void CStreamItem::PaintSoftEdgeTiles(Gdiplus::Graphics* graphics, double zoom, const RectF& bounds,
                                     const RectF& area, bool clear)
{
    if (!m_softEdgePieces)
        return;
    // The layer: the cache, whole (what the target shows only chooses the
    // tiles, so that a tile is the same whatever is redrawn).
    const RectF layer(0, 0, static_cast<Gdiplus::REAL>(std::ceil(double(bounds.Width * zoom))),
                      static_cast<Gdiplus::REAL>(std::ceil(double(bounds.Height * zoom))));
    RectF todo = area;
    if (!RectF::Intersect(todo, todo, layer))
        return;
    RectF visible;
    if (graphics->GetVisibleClipBounds(&visible) == Gdiplus::Ok && HasArea(visible) &&
        !RectF::Intersect(todo, todo, visible))
        return;
    const bool edgeShown = m_properties.GetOutline().GetShow();
    const Gdiplus::REAL margin = SoftEdgeMargin(edgeShown ? EdgeSize() * zoom : 0.0, SoftEdgeSize() * zoom);
    const auto tile = static_cast<Gdiplus::REAL>(kSoftEdgeTile);
    const int firstColumn = static_cast<int>(std::floor(todo.X / tile));
    const int lastColumn = static_cast<int>(std::ceil((double(todo.X) + todo.Width) / tile));
    const int firstRow = static_cast<int>(std::floor(todo.Y / tile));
    const int lastRow = static_cast<int>(std::ceil((double(todo.Y) + todo.Height) / tile));
    std::vector<RectF> tiles;
    for (int row = firstRow; row < lastRow; ++row) {
        for (int column = firstColumn; column < lastColumn; ++column) {
            RectF keep(float(column) * tile, float(row) * tile, tile, tile);
            if (!RectF::Intersect(keep, keep, layer))
                continue;
            if (clear) {
                graphics->SetClip(keep, Gdiplus::CombineModeReplace);
                graphics->Clear(Gdiplus::Color(0, 0, 0, 0));
                graphics->ResetClip();
            }
            tiles.push_back(keep);
        }
    }
    // The tiles cover apart from each other: they are worked out on a few
    // threads at once, and only their drawing onto the target takes turns.
    std::mutex drawing;
    std::atomic<size_t> next{0};
    const auto paintTiles = [&]() {
        for (size_t t = next++; t < tiles.size(); t = next++) {
            const RectF& keep = tiles[t];
            RectF work = keep;
            work.Inflate(margin, margin);
            RectF::Intersect(work, work, layer);
            std::vector<const CFlatFigures*> fillSets;
            std::vector<const CFlatFigures*> edgeSets;
            for (const SoftEdgeBranch& branch : m_softEdgePieces->branches) {
                if (!branch.reach.IntersectsWith(keep))
                    continue;
                if (!branch.fill.Empty())
                    fillSets.push_back(&branch.fill);
                if (!branch.edge.Empty())
                    edgeSets.push_back(&branch.edge);
            }
            if (fillSets.empty())
                continue;
            GraphicsPath fills(Gdiplus::FillModeAlternate);
            GraphicsPath edges(Gdiplus::FillModeAlternate);
            CFlatFigures::UniteWithin(fillSets, ClipperLib::pftPositive, work, &fills);
            if (edgeShown && !edgeSets.empty())
                CFlatFigures::UniteWithin(edgeSets, ClipperLib::pftPositive, work, &edges);
            const GraphicsPath* maskShape = edges.GetPointCount() > 0 ? &edges : &fills;
            PaintSoftEdgeLayer(graphics, work, keep, fills, *maskShape, false, false, zoom, PointF(0, 0), &drawing);
        }
    };
    const size_t threads = std::min<size_t>({kSoftEdgeTileThreads, std::max(1u, std::thread::hardware_concurrency()),
                                             tiles.size()});
    // What a helper throws reaches the caller once all have finished.
    std::exception_ptr failed;
    std::mutex failing;
    const auto helping = [&]() {
        try {
            paintTiles();
        } catch (...) {
            next = tiles.size();
            const std::lock_guard<std::mutex> lock(failing);
            failed = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(helping);
        } catch (const std::system_error&) {
            break;  // the calling thread takes the rest
        }
    }
    helping();
    for (std::thread& helper : helpers)
        helper.join();
    if (failed)
        std::rethrow_exception(failed);
}

void CStreamItem::UpdateRenderCache(bool quick, const RectF& clip)
{
    Gdiplus::Bitmap* cached = m_renderCacheSlot ? *m_renderCacheSlot : nullptr;
    const bool whole = clip.Width == 0 || clip.Height == 0;
    if (cached && whole && m_softEdgePieces && m_softEdgePieces->stamp != 0 &&
        m_softEdgePieces->stamp == CacheStamps::Of(cached) && PaintsSoftEdgeInTiles() && !DrawsWireframe() &&
        m_path->GetPointCount() > 0) {
        const RectF b = GetBounds(false);
        const double width = std::ceil(double(b.Width));
        const double height = std::ceil(double(b.Height));
        if (double(cached->GetWidth()) == width && double(cached->GetHeight()) == height) {
            // The cache as this stream left it: only what the changed
            // branches reach is painted again.
            const std::unique_ptr<GraphicsPath> lines = CItem::CopyPath(m_path.get());
            const RectF changed = UpdateSoftEdgePieces(*lines, 1.0, b);
            if (HasArea(changed)) {
                Gdiplus::Graphics graphics(cached);
                SetGraphicsQuality(&graphics, m_viewContext.PreviewQuality);
                PaintSoftEdgeTiles(&graphics, 1.0, b, changed, true);
            }
            m_softEdgePieces->stamp = CacheStamps::Give(cached);
            return;
        }
    }
    CItem::UpdateRenderCache(quick, clip);
    Gdiplus::Bitmap* drawn = m_renderCacheSlot ? *m_renderCacheSlot : nullptr;
    if (!drawn) {
        m_softEdgePieces.reset();
        return;
    }
    const uint64_t stamp = CacheStamps::Give(drawn);
    // Kept branches describe the cache when this draw painted it whole from
    // them.
    if (m_softEdgePieces && m_softEdgePieces->stamp == 0 && whole)
        m_softEdgePieces->stamp = stamp;
    else
        m_softEdgePieces.reset();
}

// --- SVG ------------------------------------------------------------------------------------------

void CStreamItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const std::unique_ptr<Gdiplus::Pen> pen =
        line_pen::MakeRoundPen(WithOpacity(fill.GetColor(), fill.GetOpacity()), 1.0, fill.GetStyle());
    Gdiplus::Matrix toScale;
    SetToDevice(toScale, scale, nullptr);
    FigureList figures = SplitFigures(m_path.get());
    for (size_t i = 0; i < figures.size(); ++i) {
        pen->SetWidth(static_cast<Gdiplus::REAL>(WidthAt(0, i) * scale));
        figures[i]->Transform(&toScale);
        svg.WriteStrokedPath(pen.get(), figures[i].get());
    }
}
