// What a river looks like: the tapered band of each branch, the outline
// path kept as its shore region, the picture in the view and the cache, the
// preview while it is drawn, the hit area and the SVG form.
#include "items/river/RiverItem.h"

#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Pens of this colour only turn a centre line into outline geometry. They are not passed to a
// drawing call here, so the colour itself does not show.
constexpr uint32_t kWorkPenColor = 0xFFFF0000;
// Inner shorelines lie this far inside half the band's width.
constexpr int kInnerShoreInset = 3;
// A branch wider than this at its start shows its centre line with the
// inner shorelines.
constexpr int kCentreLineFrom = 14;

// A branch end lying on the coast is cut square, a free end is rounded. BuildBranchOutline and
// Draw both choose through this function, so the kept outline and the picture get the same ends.
int CapFor(bool onCoast)
{
    return onCoast ? CUtilities::TaperCapSquare : CUtilities::TaperCapRound;
}

// The width lists may be shorter than the list of figures, since a delta preview takes entries out
// and adds arms. With the list {12, 8}, index 1 gives 8 and index 2 gives the fallback, which the
// callers set to the current property width.
int Entry(const std::vector<int>& list, size_t i, int fallback)
{
    return i < list.size() ? list[i] : fallback;
}

// Null counts as empty, so optional shapes can be tested without a separate check.
bool HasPoints(const GraphicsPath* path)
{
    return path && path->GetPointCount() > 0;
}

// The union of the figures of a band path.
void MergeBands(GraphicsPath* path, double flatness)
{
    // Nonzero filling keeps the places where branches overlap inside the union; an alternating
    // rule would turn them into holes. An empty path is left alone.
    if (path->GetPointCount() > 0)
        CUtilities::MergePathFigures(path, ClipperLib::pftNonZero, false, flatness);
}

}  // namespace

// --- The coast --------------------------------------------------------------------------

CItem* CRiverItem::GetCoastParent() const
{
    // The pointer counts only while the flag is set. A null result means no coast, which TestCoast
    // answers with two free ends.
    return m_hasParent ? m_parent : nullptr;
}

// Tells which ends of a branch touch the parent's outline. The results are reset first, so each
// early return leaves valid values: free ends, and a tolerance of 1 without a parent.
void CRiverItem::TestCoast(CItem* parent, const GraphicsPath* baseFigure, bool& startOnCoast, bool& endOnCoast,
                           double& tolerance)
{
    startOnCoast = false;
    endOnCoast = false;
    tolerance = 1.0;
    if (!parent)
        return;
    // The reach grows with the coast's own line: a stroke of 4 gives a tolerance of 6. It is set
    // before the paths are looked at, so a parent with an empty path still passes it on to the
    // band building.
    tolerance = parent->GetStrokeWidth() + 2.0;
    const GraphicsPath* coast = parent->GetPath();
    if (!coast || coast->GetPointCount() == 0 || !baseFigure || baseFigure->GetPointCount() == 0)
        return;
    const std::vector<PointF> points = baseFigure->GetPoints();
    // Only the first and last points count; a branch that merely crosses the coast midway keeps
    // free ends.
    startOnCoast = HitTestPathOutline(coast, points.front(), tolerance);
    endOnCoast = HitTestPathOutline(coast, points.back(), tolerance);
}

// --- The kept outlines ---------------------------------------------------------------

bool CRiverItem::BuildBranchOutline(size_t i, GraphicsPath& band, const GraphicsPath* baseFigure)
{
    // Without a base figure the ends cannot be tested against the coast, so the branch is reported
    // as not built.
    if (!baseFigure)
        return false;
    const COutlineProp outline = m_properties.GetOutline();
    const double h = outline.GetShow() ? outline.GetSize() * 0.5 : 0.0;
    const int fillStyle = m_properties.GetSolidFill().GetStyle();
    // The water inside the banks: narrower than drawn by half the outline
    // and one unit more.
    const double w0 = std::max(1.0, WidthAt(0, i) - h - 1.0);
    // For a width of 20 and a shown outline of 4, h is 2 and the kept width is 20 - 2 - 1 = 17.
    // The lower limit of 1 keeps a thin branch from getting a zero or negative width.
    const double w1 = std::max(1.0, WidthAt(1, i) - h - 1.0);
    if (fillStyle != 0) {
        const std::unique_ptr<Gdiplus::Pen> pen = line_pen::MakeRoundPen(kWorkPenColor, 1.0, fillStyle);
        // Dashes have one width along the whole branch, so the start width is used and the end
        // width plays no part.
        pen->SetWidth(static_cast<Gdiplus::REAL>(w0));
        BuildStrokeOutline(&band, pen.get(), false, 0.25);
        return true;
    }
    bool startOnCoast = false;
    bool endOnCoast = false;
    double tolerance = 1.0;
    TestCoast(GetCoastParent(), baseFigure, startOnCoast, endOnCoast, tolerance);
    BuildTaperedOutline(&band, CapFor(startOnCoast), CapFor(endOnCoast), &m_mouthLines, w0, w1, tolerance);
    return true;
}

void CRiverItem::OutlinesBuilt(GraphicsPath& whole)
{
    // Branches meeting at a fork become one region here, without inner edges where they overlap.
    MergeBands(&whole, 0.5);
    // The ends depend on the coast they were tested against. PlaceIn compares this record with the
    // new land to see whether the outlines are out of date.
    m_outlineCoast = GetCoastParent();
}

bool CRiverItem::HitsBranch(size_t i, GraphicsPath&, const PointF& p)
{
    // Outlines are rebuilt on demand, so after a change the first hit test pays for the rebuild
    // and the following ones reuse it.
    if (m_outlineDirty)
        RebuildOutline();
    double zoom = m_viewContext.GetZoom();
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const GraphicsPath* outline = KeptOutlines().Branch(i);
    // Near misses count up to 5 pixels on the screen, whatever the zoom: at zoom 2 that is 2.5 map
    // units, at zoom 0.5 it is 10. A branch without a kept outline is not hit.
    return outline && (outline->IsVisible(p) || HitTestPathOutline(outline, p, 5.0 / zoom));
}

void CRiverItem::PlaceIn(CItem* land)
{
    // The parent is set before anything is refreshed, because drawing and outline building ask
    // GetCoastParent for the coast.
    SetParent(land);
    // Marking is enough here: HitsBranch and GetShoreRegion rebuild a dirty outline before they
    // use it.
    if (m_outlineCoast != land)
        m_outlineDirty = true;
    // The outline and the cached picture remember their coasts separately, as they are refreshed
    // at different times. A river with no cached picture yet has nothing to redo.
    if (m_renderCacheSlot && *m_renderCacheSlot && m_pictureCoast != land)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

// Adds the region to what the caller already has in the path; nothing is cleared, and an empty
// river adds nothing.
void CRiverItem::GetShoreRegion(GraphicsPath* out)
{
    if (!out || m_path->GetPointCount() == 0)
        return;
    if (m_outlineDirty)
        RebuildOutline();
    out->AddPath(GetOutlinePath(), false);
}

void CRiverItem::AppendPathTo(GraphicsPath* out, bool)
{
    if (!out)
        return;
    const std::unique_ptr<Gdiplus::Pen> pen =
        line_pen::MakeRoundPen(kWorkPenColor, 1.0, m_properties.GetSolidFill().GetStyle());
    // The hit area is a band of the start width along each branch.
    std::vector<float> widths;
    const size_t figures = SplitFigures(m_path.get()).size();
    // One width is pushed for each figure, in figure order, so that the two lists match by index
    // when the branches are widened.
    for (size_t i = 0; i < figures; ++i)
        widths.push_back(static_cast<float>(WidthAt(0, i)));
    WidenBranchesMerged(out, widths, pen.get());
}

// --- Drawing --------------------------------------------------------------------------------

void CRiverItem::Draw(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    // A zero, negative or non-finite zoom would collapse or spoil the scaled paths, so it is drawn
    // as 1.
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    // The solid bands of one draw all get this same list, so it is emptied once here and not for
    // each branch.
    m_mouthLines.clear();
    const CViewContext& context = m_viewContext;
    const bool editedShape = context.ShowsShapePoints() && m_selected;
    // A cache slot marks a river of the map. Without one this is the river still being drawn,
    // which has no coast to meet and gets the pointer's preview.
    const bool docItem = m_renderCacheSlot != nullptr;

    // Both cases change the shape on every mouse move, so the building and merging of bands is
    // skipped.
    if (context.Moving || editedShape) {
        // While dragged: the centre lines only.
        std::unique_ptr<GraphicsPath> lines = CItem::CopyPath(m_path.get());
        Gdiplus::Matrix toDevice;
        toDevice.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
        if (intoCache) {
            const RectF b = GetBounds(false);
            toDevice.Translate(-b.X, -b.Y, Gdiplus::MatrixOrderAppend);
        }
        lines->Transform(&toDevice);
        const std::unique_ptr<Gdiplus::Pen> pen = line_pen::MakeRoundPen(0xFF000000, 2.0, 0);
        graphics->DrawPath(pen.get(), lines.get());
    } else if (docItem || !inProgress || intoCache || !DrawPreviewOverLayer(graphics, zoom)) {
        // Also reached by a preview whose kept layer could not be used. DrawPreviewOverLayer gives
        // up only before it paints its picture or bands, so nothing is painted twice.
        CItem* parent = docItem ? GetCoastParent() : nullptr;
        // Working copies: BuildPreviewPath changes the lists and the path for the pointer's
        // position, and the river itself must keep its own.
        std::vector<int> sizes = StartWidths();
        std::vector<int> endSizes = EndWidths();
        std::unique_ptr<GraphicsPath> drawing = CItem::CopyPath(m_path.get());

        if (!docItem) {
            // The river being drawn: the segment towards the mouse (or the
            // delta it would make there) is shown with it.
            BuildPreviewPath(graphics, drawing.get(), sizes, endSizes, zoom);
            RectF extent(0, 0, 0, 0);
            if (ExtentShown())
                drawing->GetBounds(&extent);
            // Stays a zero rectangle while there is no extent to show, so that an earlier one does
            // not linger.
            m_drawnExtent = extent;
        }

        const std::unique_ptr<Gdiplus::Pen> dashed = line_pen::MakeRoundPen(kWorkPenColor, 1.0, m_properties.GetSolidFill().GetStyle());
        // The shapes of the branches are collected before painting, so that PaintBranches can
        // merge them and no outline crosses the water where two branches join.
        GraphicsPath bands(Gdiplus::FillModeAlternate);
        GraphicsPath innerShores(Gdiplus::FillModeAlternate);
        GraphicsPath centreLines(Gdiplus::FillModeAlternate);
        FigureList figures = SplitFigures(drawing.get());
        const FigureList baseFigures = docItem ? SplitFigures(m_basePath.get()) : FigureList();
        // Drawn and base figures are paired by index. With 3 drawn and 2 base figures only the
        // first 2 are drawn, which keeps the access to baseFigures in range.
        const size_t count = docItem ? std::min(figures.size(), baseFigures.size()) : figures.size();
        for (size_t i = 0; i < count; ++i) {
            bool startOnCoast = false;
            bool endOnCoast = false;
            double tolerance = 1.0;
            // The ends of the base figure decide about the coast, as they do for the kept outline,
            // while the shape itself follows the drawn figure.
            TestCoast(parent, docItem ? baseFigures[i].get() : nullptr, startOnCoast, endOnCoast, tolerance);
            const BranchShapes shapes = BuildBranchShapes(*figures[i], Entry(sizes, i, m_properties.GetSize()),
                                                          Entry(endSizes, i, m_properties.GetEndSize()),
                                                          startOnCoast, endOnCoast, tolerance, dashed.get());
            AppendShapes(shapes, bands, innerShores, centreLines);
        }

        const RectF b = GetBounds(false);
        Gdiplus::Matrix toDevice;
        toDevice.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
        if (intoCache)
            toDevice.Translate(-b.X, -b.Y, Gdiplus::MatrixOrderAppend);
        // Bands are built in map units and scaled afterwards, so widths grow with the zoom. The
        // drawing path is scaled along with them because its bounds give the texture its origin.
        for (GraphicsPath* path : {&innerShores, &bands, &centreLines, drawing.get()})
            path->Transform(&toDevice);
        RectF r(0, 0, 0, 0);
        drawing->GetBounds(&r);
        PaintBranches(graphics, bands, innerShores, centreLines, inProgress, zoom, r, b);
        // Only a picture that goes into the cache is recorded, since this value is what PlaceIn
        // checks to see whether the cached picture still fits its land.
        if (intoCache && docItem)
            m_pictureCoast = parent;
    }

    // A full draw of a map river refreshes its outline path; a point being
    // dragged with Edit Shape leaves it until the drag ends.
    const bool pointDrag = context.ShowsShapePoints() && HasGrabbedPoint() && m_selected;
    if (docItem && !inProgress && !context.Moving && !pointDrag)
        RebuildOutline();
}

// --- The shapes of a branch and their painting --------------------------------------------

CRiverItem::BranchShapes CRiverItem::BuildBranchShapes(const GraphicsPath& figure, int w0, int w1, bool startOnCoast,
                                                       bool endOnCoast, double tolerance, Gdiplus::Pen* dashed)
{
    // Works in map units and leaves the given figure as it is. The optional shapes stay null when
    // they do not apply, which MoveToDevice and AppendShapes allow for.
    BranchShapes shapes;
    const bool solid = m_properties.GetSolidFill().GetStyle() == 0;
    // Starts as the bare centre line; for a solid style BuildTaperedOutline then replaces it in
    // place with the band.
    shapes.band = CItem::CopyPath(&figure);
    if (!solid) {
        // Dashed styles draw dashes of the start width.
        dashed->SetWidth(static_cast<Gdiplus::REAL>(w0));
        GraphicsPath dashes(Gdiplus::FillModeAlternate);
        BuildFigureDashOutlines(&figure, dashed, &dashes);
        shapes.band = CItem::CopyPath(&dashes);
    } else {
        BuildTaperedOutline(shapes.band.get(), CapFor(startOnCoast), CapFor(endOnCoast), &m_mouthLines, w0, w1,
                            tolerance);
    }
    if (m_properties.GetShowShorelines() && solid) {
        // Multiplying first keeps the integer division useful: 6 / 12 alone would be 0. A width of
        // 13 gives 78 / 12 = 6, less 3 is 3. A width of 7 gives 0 and so no shoreline; 8 is the
        // narrowest that has one.
        const int inner0 = w0 * 6 / 12 - kInnerShoreInset;
        const int inner1 = w1 * 6 / 12 - kInnerShoreInset;
        // A band too narrow for shorelines inside it gets none.
        if (inner0 > 0 && inner1 > 0) {
            shapes.innerShores = CItem::CopyPath(&figure);
            // The inner lines end round even at the coast, and they pass no list for mouth lines,
            // so they add nothing to those of the band.
            BuildTaperedOutline(shapes.innerShores.get(), CUtilities::TaperCapRound, CUtilities::TaperCapRound,
                                nullptr, inner0, inner1, 1.0);
        }
        // Looks at the start width alone. A branch going from 20 to 6 has no inner shorelines,
        // since its end gives 0 above, but still shows its centre line.
        if (w0 > kCentreLineFrom)
            shapes.centreLine = CItem::CopyPath(&figure);
    }
    return shapes;
}

// Scales the shapes in place, so it must run once for a set of shapes; a second call would apply
// the zoom twice.
void CRiverItem::MoveToDevice(BranchShapes& shapes, const Gdiplus::Matrix& toDevice)
{
    RectF& total = shapes.bounds;
    total = RectF(0, 0, 0, 0);
    bool& any = shapes.shown;
    any = false;
    for (std::unique_ptr<GraphicsPath>* path : {&shapes.band, &shapes.innerShores, &shapes.centreLine}) {
        if (!HasPoints(path->get()))
            continue;
        (*path)->Transform(&toDevice);
        // These bounds hold the bare geometry. Pens reach past it, which is why the preview code
        // grows them by PaintReach before using them as a repaint area.
        RectF r;
        (*path)->GetBounds(&r);
        if (!any)
            total = r;
        else
            RectF::Union(total, total, r);
        // Stays false when no shape had points. The bounds are then a meaningless zero rectangle,
        // and the preview code checks this flag before using them.
        any = true;
    }
}

void CRiverItem::AppendShapes(const BranchShapes& shapes, GraphicsPath& bands, GraphicsPath& innerShores,
                              GraphicsPath& centreLines)
{
    // The band is present for each built branch and is used without a check; the other two shapes
    // may be null. Adding without connecting keeps each branch a figure of its own.
    bands.AddPath(shapes.band.get(), false);
    if (shapes.innerShores)
        innerShores.AddPath(shapes.innerShores.get(), false);
    if (shapes.centreLine)
        centreLines.AddPath(shapes.centreLine.get(), false);
}

void CRiverItem::PaintBranches(Gdiplus::Graphics* graphics, GraphicsPath& bands, GraphicsPath& innerShores,
                               GraphicsPath& centreLines, bool inProgress, double zoom, const RectF& drawnBounds,
                               const RectF& itemBounds, bool alreadyMerged)
{
    // Paints from the bottom up: fill, texture, outline, then the bank lines. The paths are in
    // device units, and they may be merged or get another fill mode here, so callers pass paths
    // they no longer need.
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const COutlineProp outline = m_properties.GetOutline();
    const CTextureProp texture = m_properties.GetTexture();
    const bool solid = fill.GetStyle() == 0;
    const bool shorelines = m_properties.GetShowShorelines() && solid;
    // Merging is costly and is needed only where an outline would otherwise run across a fork.
    // Without an outline the winding fill below gives the same water surface.
    if (outline.GetShow() && !alreadyMerged)
        MergeBands(&bands, 0.5);
    if (shorelines && !alreadyMerged)
        MergeBands(&innerShores, 0.5);

    if (fill.GetShow()) {
        // Unmerged bands overlap at forks. Alternate filling would leave those overlaps empty,
        // winding filling covers them.
        if (!outline.GetShow())
            bands.SetFillMode(Gdiplus::FillModeWinding);
        Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
        graphics->FillPath(&brush, &bands);
    }
    if (texture.GetShow() && !inProgress && m_textureLibrary) {
        // Set again because the step above is skipped when the fill is hidden and only the texture
        // shows.
        if (!outline.GetShow())
            bands.SetFillMode(Gdiplus::FillModeWinding);
        FillWithTexture(true, m_textureLibrary, PointF(drawnBounds.X, drawnBounds.Y), texture, graphics, zoom,
                        Gdiplus::SizeF(static_cast<Gdiplus::REAL>(itemBounds.Width * zoom),
                                       static_cast<Gdiplus::REAL>(itemBounds.Height * zoom)),
                        &bands, false);
    }
    // A river drawn with its texture alone shows its outline while drawn.
    const bool textureOnly = inProgress && texture.GetShow() && !fill.GetShow();
    if ((outline.GetShow() && solid) || textureOnly) {
        // The path is already scaled but the pen is not, so its width has to be multiplied by the
        // zoom.
        const std::unique_ptr<Gdiplus::Pen> pen =
            line_pen::MakeRoundPen(outline.GetColorWithOpacity(), outline.GetSize() * zoom, outline.GetStyle());
        graphics->DrawPath(pen.get(), &bands);
    }
    if (shorelines) {
        const double opacity = std::clamp(m_properties.GetShorelineOpacity(), 0, 100) / 100.0;
        // The bank lines scale with the band they lie in, as its outline
        // does. Thinner than a pixel (the mini map, a preview), a line is
        // drawn a pixel wide and as faint as the part of the pixel it
        // covers: a drawing never makes a line thinner than one pixel, and
        // the banks would hide the water.
        const auto bankPen = [&](double width) {
            const double cover = std::clamp(width, 0.0, 1.0);
            const uint32_t alpha = static_cast<uint32_t>(std::lround(opacity * (width < 1 ? cover : 1.0) * 255));
            // The alpha worked out above replaces whatever the colour holds in its top byte.
            return line_pen::MakeRoundPen((alpha << 24) | (m_properties.GetShorelineColor() & 0x00FFFFFFu),
                                          std::max(width, 1.0), 0);
        };
        if (innerShores.GetPointCount() > 0) {
            const std::unique_ptr<Gdiplus::Pen> pen = bankPen(m_properties.GetShorelizeSize() * zoom);
            graphics->DrawPath(pen.get(), &innerShores);
        }
        if (centreLines.GetPointCount() > 0) {
            // The centre line is one map unit wide, so its width in pixels is the zoom itself; the
            // shoreline size does not affect it.
            const std::unique_ptr<Gdiplus::Pen> pen = bankPen(zoom);
            graphics->DrawPath(pen.get(), &centreLines);
        }
    }
}

// --- The preview while a river is drawn ---------------------------------------------------

bool CRiverItem::ExtentShown()
{
    // Before the first point is set there is normally nothing to measure; the exception is
    // dragging out a shape of fixed size.
    const CRiverToolSettings& tool = GetRiverToolSettings();
    return HasPosition() || (tool.PenType == CToolSettings::kPenDragShape && tool.FixedSize);
}

void CRiverItem::BuildPreviewPath(Gdiplus::Graphics* graphics, GraphicsPath* drawing, std::vector<int>& sizes,
                                  std::vector<int>& endSizes, double zoom)
{
    // Adds to the path what the pointer would make: the running stroke if there is one, else a
    // delta, else the plain segment. The width lists are changed to match, so callers hand in
    // copies.
    const CRiverToolSettings& tool = GetRiverToolSettings();
    // The last branch is still being drawn, so its end follows the current setting and not the
    // width kept in the list.
    if (!endSizes.empty())
        endSizes.back() = m_properties.GetEndSize();
    const GraphicsPath* stroke = GetStrokePath();
    // A draw point with -1 in either coordinate stands for no pointer position.
    const bool strokeGoing = (m_drawPoint.X != -1 && m_drawPoint.Y != -1) || !m_strokePoints.empty();
    if (stroke && stroke->GetPointCount() > 0) {
        // Connected to the last figure, so the stroke continues the current branch and needs no
        // width entry of its own.
        drawing->AddPath(stroke, true);
        return;
    }
    if (!strokeGoing || !HasPosition())
        return;
    const int count = GetPointCount();
    PointF p = m_position;
    // With a single point the branch has no segment yet, so its start width still follows the
    // setting and the line starts at the item's position. Later the last point of the path is the
    // start.
    if (count == 1) {
        if (!sizes.empty())
            sizes.back() = m_properties.GetSize();
    } else {
        drawing->GetLastPoint(&p);
    }
    const PointF s = m_drawPoint;
    const GraphicsPath* host = m_hostOutline.get();
    auto onHost = [&](const PointF& q) { return host && HitTestPathOutline(host, q, CoastReach()); };
    bool delta = false;
    if (tool.HasDelta() && host && s.X != -1 && s.Y != -1) {
        // Used only while the branch is a single point: the delta takes its place, so its widths
        // must not be matched to the first arm. A branch that already has segments keeps its
        // entries.
        auto dropLast = [&] {
            if (!sizes.empty())
                sizes.pop_back();
            if (!endSizes.empty())
                endSizes.pop_back();
        };
        // A river started on the coast fans out there, with its mouth at the first point. This is
        // tested before the pointer, so it wins when both points lie on the coast.
        if (count == 1 && onHost(p)) {
            dropLast();
            delta = BuildDelta(host, drawing, nullptr, sizes, endSizes, s, p, true);
        } else if (count == 1 && onHost(s)) {
            dropLast();
            delta = BuildDelta(host, drawing, nullptr, sizes, endSizes, p, s, false);
        } else if (count > 1 && onHost(s)) {
            delta = BuildDelta(host, drawing, nullptr, sizes, endSizes, p, s, false);
        }
    }
    // Also the way out when the delta could not be built. Widths dropped for it are then made up
    // by the fallback of Entry.
    if (!delta)
        BuildDrawingPath(graphics, drawing, tool, false, p, zoom);
}

namespace {

// How far past its shapes a river's drawing can reach on the device: half
// the widest pen, and the edge pixels of the antialiasing.
// How far outside a repainted area the bands must reach so that a piece
// cut off there is no speck inside it (specks are under 80 around).
constexpr double kSpeckReach = 48;

double PaintReach(const CRiverProperties& properties, double zoom)
{
    const COutlineProp outline = properties.GetOutline();
    const double pen = std::max({outline.GetSize() * zoom, double(properties.GetShorelizeSize()), 1.0});
    return pen / 2 + 2;
}

RectF Grown(const RectF& r, double by)
{
    // Grows on each side: by 5 makes the rectangle 10 wider and 10 higher.
    RectF g = r;
    g.Inflate(static_cast<Gdiplus::REAL>(by), static_cast<Gdiplus::REAL>(by));
    return g;
}

// The rectangle grown outwards to whole units.
RectF WholeUnits(const RectF& r)
{
    const double x0 = std::floor(double(r.X));
    const double y0 = std::floor(double(r.Y));
    // The right edge is rounded and not the width: X 1.2 with width 3.1 ends at 4.3, so the result
    // runs from 1 to 5 and is 4 wide. Rounding the width alone would depend on where the rectangle
    // starts.
    const double x1 = std::ceil(double(r.X) + r.Width);
    const double y1 = std::ceil(double(r.Y) + r.Height);
    return RectF(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                 static_cast<float>(y1 - y0));
}

bool HasArea(const RectF& r)
{
    return r.Width > 0 && r.Height > 0;
}

// Whether the two figures have the same points and point types.
bool SameFigure(const GraphicsPath& a, const GraphicsPath& b)
{
    const int n = a.GetPointCount();
    // A figure of fewer than two points has no segment and does not count as unchanged, even
    // against itself.
    if (n < 2 || n != b.GetPointCount())
        return false;
    return a.GetPoints() == b.GetPoints() && a.GetTypes() == b.GetTypes();
}

void Unite(RectF& total, bool& any, const RectF& r)
{
    // The first rectangle is taken as it is. Uniting it with the zero rectangle at the start would
    // stretch the total to the origin.
    if (!any)
        total = r;
    else
        RectF::Union(total, total, r);
    any = true;
}

}  // namespace

bool CRiverItem::RefreshPreviewLayer(Gdiplus::Graphics* graphics, double zoom)
{
    // Works in two stages: first the shapes of the finished branches, then their picture for the
    // visible part. False tells the caller to draw the whole river the plain way; true without a
    // picture means that no finished branch is in view.
    const int smoothing = static_cast<int>(graphics->GetSmoothingMode());
    const double reach = PaintReach(m_properties, zoom);
    RectF visible;
    if (graphics->GetVisibleClipBounds(&visible) != Gdiplus::Ok || !HasArea(visible))
        return false;
    visible = WholeUnits(visible);

    PreviewLayer* layer = m_previewLayer.get();
    auto prefixMatches = [](const std::vector<int>& kept, const std::vector<int>& list) {
        // The kept list must be strictly shorter, because at least one further entry has to belong
        // to the branch still being drawn.
        return kept.size() < list.size() && std::equal(kept.begin(), kept.end(), list.begin());
    };
    // Whatever shapes the finished branches is compared here. A new setting that affects their
    // look must be covered too, or the preview would keep showing the old bands.
    const bool current = layer && layer->pathStamp == m_path->GetChangeStamp() && layer->zoom == zoom &&
                         layer->smoothing == smoothing && !(layer->properties != m_properties) &&
                         prefixMatches(layer->sizes, StartWidths()) && prefixMatches(layer->endSizes, EndWidths());
    if (!current) {
        // The old layer goes first, so that the early return below leaves none behind and the next
        // call starts afresh.
        m_previewLayer.reset();
        auto fresh = std::make_unique<PreviewLayer>();
        fresh->pathStamp = m_path->GetChangeStamp();
        fresh->zoom = zoom;
        fresh->smoothing = smoothing;
        fresh->properties = m_properties;

        // The figures before the last are the finished branches.
        const std::vector<PointF> points = m_path->GetPoints();
        const std::vector<Gdiplus::BYTE> types = m_path->GetTypes();
        const size_t n = std::min(points.size(), types.size());
        // Ends up as the index of the last figure's first point. With figures of 3, 4 and 2 points
        // it is 7 and three starts are counted, so two branches are finished and the points before
        // index 7 are theirs.
        size_t last = 0;
        size_t starts = 0;
        for (size_t i = 0; i < n; ++i)
            if ((types[i] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart) {
                last = i;
                ++starts;
            }
        const size_t fixed = starts > 0 ? starts - 1 : 0;
        // The preview changes the last entries of the width lists only: the
        // finished branches must lie before them.
        if (fixed + 1 > StartWidths().size() || fixed + 1 > EndWidths().size())
            return false;
        // These lists hold the finished branches only. A steady branch added later by
        // DrawPreviewOverLayer is not entered, so their length still tells where the last figure's
        // widths begin.
        fresh->sizes.assign(StartWidths().begin(), StartWidths().begin() + static_cast<ptrdiff_t>(fixed));
        fresh->endSizes.assign(EndWidths().begin(), EndWidths().begin() + static_cast<ptrdiff_t>(fixed));
        fresh->lastFigure = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
        if (n > 0) {
            const GraphicsPath tail(points.data() + last, types.data() + last, static_cast<Gdiplus::INT>(n - last));
            fresh->lastFigure->AddPath(&tail, false);
        }
        fresh->fixedExtent = RectF(0, 0, 0, 0);
        if (fixed > 0) {
            const GraphicsPath head(points.data(), types.data(), static_cast<Gdiplus::INT>(last));
            // Taken before any scaling: the extent is in map units, unlike the shapes, which go to
            // device units below.
            head.GetBounds(&fresh->fixedExtent);
            const std::unique_ptr<Gdiplus::Pen> dashed =
                line_pen::MakeRoundPen(kWorkPenColor, 1.0, m_properties.GetSolidFill().GetStyle());
            Gdiplus::Matrix toDevice;
            toDevice.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
            FigureList figures = SplitFigures(&head);
            for (size_t i = 0; i < figures.size(); ++i) {
                // Relies on SplitFigures giving one figure for each start counted above, so that
                // the index fits both width lists. A preview meets no coast, hence the free ends.
                BranchShapes shapes = BuildBranchShapes(*figures[i], fresh->sizes[i], fresh->endSizes[i], false,
                                                        false, 1.0, dashed.get());
                MoveToDevice(shapes, toDevice);
                fresh->branches.push_back(std::move(shapes));
            }
        }
        m_previewLayer = std::move(fresh);
        layer = m_previewLayer.get();
    }

    // The picture covers the finished branches where the surface shows
    // them.
    RectF area(0, 0, 0, 0);
    bool any = false;
    for (const BranchShapes& shapes : layer->branches)
        if (shapes.shown)
            Unite(area, any, Grown(shapes.bounds, reach));
    RectF shown(0, 0, 0, 0);
    // Limited to the visible part, so the picture's size is bounded by the surface and not by the
    // length of the river.
    if (any)
        RectF::Intersect(shown, WholeUnits(area), visible);
    if (!HasArea(shown)) {
        layer->picture.reset();
        return true;
    }
    // Place and size are enough to know the picture again, because whoever changes the branches
    // drops it.
    if (layer->picture && layer->origin.X == shown.X && layer->origin.Y == shown.Y &&
        layer->picture->GetWidth() == static_cast<Gdiplus::UINT>(shown.Width) &&
        layer->picture->GetHeight() == static_cast<Gdiplus::UINT>(shown.Height))
        return true;
    layer->picture.reset();
    const int w = static_cast<int>(shown.Width);
    const int h = static_cast<int>(shown.Height);
    // Too large a picture is no error for the user: the caller falls back to painting the whole
    // river.
    if (!Gdiplus::Bitmap::IsAllocatable(w, h))
        return false;
    auto picture = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
    if (picture->GetLastStatus() != Gdiplus::Ok)
        return false;
    {
        Gdiplus::Graphics canvas(picture.get());
        canvas.SetSmoothingMode(static_cast<Gdiplus::SmoothingMode>(smoothing));
        // Moves the corner of the shown area to the bitmap's origin; DrawPreviewOverLayer puts the
        // bitmap back at that corner.
        canvas.TranslateTransform(-shown.X, -shown.Y);
        GraphicsPath bands(Gdiplus::FillModeAlternate);
        GraphicsPath innerShores(Gdiplus::FillModeAlternate);
        GraphicsPath centreLines(Gdiplus::FillModeAlternate);
        for (const BranchShapes& shapes : layer->branches)
            AppendShapes(shapes, bands, innerShores, centreLines);
        // Painted as in progress, which leaves out the texture. The two empty rectangles serve
        // only the texture and are not read.
        PaintBranches(&canvas, bands, innerShores, centreLines, true, zoom, RectF(), RectF());
    }
    layer->picture = std::move(picture);
    // The corner is kept in device units and is whole, so the picture's pixels fall on those of
    // the surface.
    layer->origin = PointF(shown.X, shown.Y);
    return true;
}

bool CRiverItem::DrawPreviewOverLayer(Gdiplus::Graphics* graphics, double zoom)
{
    // The kept picture lands on whole pixels only when the surface moves
    // the drawing by whole pixels and no more.
    if (!MovesByWholePixels(graphics))
        return false;
    if (!RefreshPreviewLayer(graphics, zoom))
        return false;
    // The call above has succeeded, so the layer exists and both width lists are longer than its
    // finished part.
    PreviewLayer& layer = *m_previewLayer;
    const size_t fixed = layer.sizes.size();

    // The branch the pointer continues, built as for the whole river on
    // the last figure and the ends of the width lists.
    std::vector<int> sizes(StartWidths().begin() + static_cast<ptrdiff_t>(fixed), StartWidths().end());
    std::vector<int> endSizes(EndWidths().begin() + static_cast<ptrdiff_t>(fixed), EndWidths().end());
    std::unique_ptr<GraphicsPath> drawing = CItem::CopyPath(layer.lastFigure.get());
    BuildPreviewPath(graphics, drawing.get(), sizes, endSizes, zoom);
    FigureList figures = SplitFigures(drawing.get());

    // A delta leaves the branch it fans from as it was: that branch then
    // stays from move to move and joins the kept picture, so that a move
    // draws afresh only the arms.
    const bool steady = figures.size() > 1 && SameFigure(*figures[0], *layer.lastFigure);
    // Widths are compared as well as points, since the same centre line with another width needs
    // another band.
    const int steadySize = Entry(sizes, 0, m_properties.GetSize());
    const int steadyEndSize = Entry(endSizes, 0, m_properties.GetEndSize());
    if (steady != layer.steadyLast ||
        (steady && (steadySize != layer.steadySize || steadyEndSize != layer.steadyEndSize))) {
        // The steady branch is the last one in the list, so taking off the end removes it and
        // leaves the finished branches in order.
        if (layer.steadyLast)
            layer.branches.pop_back();
        layer.steadyLast = steady;
        layer.steadySize = steadySize;
        layer.steadyEndSize = steadyEndSize;
        if (steady) {
            const std::unique_ptr<Gdiplus::Pen> dashed =
                line_pen::MakeRoundPen(kWorkPenColor, 1.0, m_properties.GetSolidFill().GetStyle());
            Gdiplus::Matrix toDevice;
            toDevice.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
            BranchShapes shapes =
                BuildBranchShapes(*figures[0], steadySize, steadyEndSize, false, false, 1.0, dashed.get());
            MoveToDevice(shapes, toDevice);
            layer.branches.push_back(std::move(shapes));
        }
        // The picture and the merged pieces both contain the steady branch, so both are out of
        // date once it comes, goes or changes.
        layer.picture.reset();
        layer.keptBuilt = false;
        // The layer must still count as current here, so that only its picture is made again.
        // Replacing the layer would leave the reference held above pointing at freed memory.
        if (!RefreshPreviewLayer(graphics, zoom))
            return false;
    }
    RectF extent(0, 0, 0, 0);
    if (ExtentShown()) {
        drawing->GetBounds(&extent);
        // The drawing holds only the last figure and the pointer's addition, so the extent of the
        // finished branches is added to it.
        if (fixed > 0) {
            if (HasPoints(drawing.get()))
                RectF::Union(extent, extent, layer.fixedExtent);
            else
                extent = layer.fixedExtent;
        }
    }
    m_drawnExtent = extent;

    const std::unique_ptr<Gdiplus::Pen> dashed = line_pen::MakeRoundPen(kWorkPenColor, 1.0, m_properties.GetSolidFill().GetStyle());
    Gdiplus::Matrix toDevice;
    toDevice.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
    std::vector<BranchShapes> moving;
    RectF changed(0, 0, 0, 0);
    bool anyChanged = false;
    // A steady first figure is already in the kept picture; drawing it again would lay translucent
    // water over itself.
    for (size_t i = steady ? 1 : 0; i < figures.size(); ++i) {
        BranchShapes shapes = BuildBranchShapes(*figures[i], Entry(sizes, i, m_properties.GetSize()),
                                                Entry(endSizes, i, m_properties.GetEndSize()), false, false, 1.0,
                                                dashed.get());
        MoveToDevice(shapes, toDevice);
        if (shapes.shown)
            Unite(changed, anyChanged, shapes.bounds);
        moving.push_back(std::move(shapes));
    }

    // Where the moving branch can change pixels, the picture is left out
    // and the river is painted afresh: the moving shapes with the finished
    // branches that reach them, merged as a whole river's are.
    const double reach = PaintReach(m_properties, zoom);
    RectF redrawn(0, 0, 0, 0);
    // Rounded to whole pixels so that the strips of the picture and the repainted area meet
    // without a gap or a shared pixel.
    if (anyChanged)
        redrawn = WholeUnits(Grown(changed, reach));
    if (Gdiplus::Bitmap* picture = layer.picture.get()) {
        const RectF whole(layer.origin.X, layer.origin.Y, static_cast<float>(picture->GetWidth()),
                          static_cast<float>(picture->GetHeight()));
        // Copies one part without scaling. Empty strips, which occur when the repainted area
        // reaches past an edge of the picture, are skipped.
        auto drawPart = [&](float x0, float y0, float x1, float y1) {
            if (x1 <= x0 || y1 <= y0)
                return;
            graphics->DrawImage(picture, RectF(x0, y0, x1 - x0, y1 - y0), x0 - whole.X, y0 - whole.Y, x1 - x0,
                                y1 - y0, Gdiplus::UnitPixel);
        };
        const float wx1 = whole.X + whole.Width;
        const float wy1 = whole.Y + whole.Height;
        if (!HasArea(redrawn) || !redrawn.IntersectsWith(whole)) {
            drawPart(whole.X, whole.Y, wx1, wy1);
        } else {
            // The picture is drawn as four strips round the hole. For a picture of 100 by 80 at
            // the origin and a hole from (30, 20) to (80, 60), these are rows 0 to 20 and 60 to 80
            // in full width, and between them columns 0 to 30 and 80 to 100.
            const float rx0 = std::max(whole.X, redrawn.X);
            const float ry0 = std::max(whole.Y, redrawn.Y);
            const float rx1 = std::min(wx1, redrawn.X + redrawn.Width);
            const float ry1 = std::min(wy1, redrawn.Y + redrawn.Height);
            drawPart(whole.X, whole.Y, wx1, ry0);
            drawPart(whole.X, ry1, wx1, wy1);
            drawPart(whole.X, ry0, rx0, ry1);
            drawPart(rx1, ry0, wx1, ry1);
        }
    }
    // No moving shape has points, so the picture alone shows the river.
    if (!HasArea(redrawn))
        return true;
    GraphicsPath bands(Gdiplus::FillModeAlternate);
    GraphicsPath innerShores(Gdiplus::FillModeAlternate);
    GraphicsPath centreLines(Gdiplus::FillModeAlternate);
    // The finished branches take part cut to a window round that area:
    // merging whole bands of long branches on every move cost more than
    // all else. The cuts lie far enough outside for the outline pen along
    // them not to reach in, and for no piece that reaches in to be taken
    // for a speck.
    const RectF near = Grown(redrawn, reach);
    // With a reach of 4, a branch matters within 4 pixels of the repainted area, and its band is
    // cut off 52 pixels outside it.
    const RectF window = Grown(redrawn, reach + kSpeckReach);
    const bool solid = m_properties.GetSolidFill().GetStyle() == 0;
    const bool shorelines = m_properties.GetShowShorelines() && solid;
    if (m_properties.GetOutline().GetShow()) {
        // The finished branches are merged once; a move merges the moving
        // shapes with the few merged pieces they can touch.
        if (!layer.keptBuilt) {
            // Bands and inner shorelines are merged apart, as they are painted with different
            // pens. Centre lines are not merged at all, so they go to a path that is thrown away.
            GraphicsPath fixedBands(Gdiplus::FillModeAlternate);
            GraphicsPath fixedShores(Gdiplus::FillModeAlternate);
            GraphicsPath unused(Gdiplus::FillModeAlternate);
            for (const BranchShapes& shapes : layer.branches)
                if (shapes.shown)
                    AppendShapes(shapes, fixedBands, fixedShores, unused);
            layer.keptBands = CKeptUnion::Build(&fixedBands, ClipperLib::pftNonZero, 0.5);
            if (shorelines)
                layer.keptShores = CKeptUnion::Build(&fixedShores, ClipperLib::pftNonZero, 0.5);
            layer.keptBuilt = true;
        }
        // Centre lines come straight from the branches, uncut: they are only stroked, and the clip
        // below keeps them inside the area.
        for (const BranchShapes& shapes : layer.branches)
            if (shapes.shown && shapes.centreLine && shapes.bounds.IntersectsWith(near))
                centreLines.AddPath(shapes.centreLine.get(), false);
        for (const BranchShapes& shapes : moving)
            AppendShapes(shapes, bands, innerShores, centreLines);
        // The moving bands are already in the path, so the kept pieces are merged with them and
        // the join gets no inner edge.
        layer.keptBands.MergeInto(&bands, near, window, ClipperLib::pftNonZero, 0.5);
        if (shorelines)
            layer.keptShores.MergeInto(&innerShores, near, window, ClipperLib::pftNonZero, 0.5);
        const Gdiplus::GraphicsState state = graphics->Save();
        // The strips outside this area are already painted. Without the clip the bands, which
        // reach further out, would cover them a second time.
        graphics->SetClip(redrawn, Gdiplus::CombineModeIntersect);
        // The last argument stops PaintBranches from merging again what has just been merged.
        PaintBranches(graphics, bands, innerShores, centreLines, true, zoom, RectF(), RectF(), true);
        graphics->Restore(state);
        return true;
    }
    // Without an outline the bands need no merging, as the winding fill covers overlaps. Cutting
    // them to the window is enough; inner shorelines are still merged while painting.
    for (const BranchShapes& shapes : layer.branches) {
        if (!shapes.shown || !shapes.bounds.IntersectsWith(near))
            continue;
        CUtilities::AppendFiguresClippedToRect(shapes.band.get(), window, 0.5, &bands);
        if (shapes.innerShores)
            CUtilities::AppendFiguresClippedToRect(shapes.innerShores.get(), window, 0.5, &innerShores);
        if (shapes.centreLine)
            centreLines.AddPath(shapes.centreLine.get(), false);
    }
    for (const BranchShapes& shapes : moving)
        AppendShapes(shapes, bands, innerShores, centreLines);
    // Saving the state lets the caller's own clip come back after the narrower one used here.
    const Gdiplus::GraphicsState state = graphics->Save();
    graphics->SetClip(redrawn, Gdiplus::CombineModeIntersect);
    PaintBranches(graphics, bands, innerShores, centreLines, true, zoom, RectF(), RectF());
    graphics->Restore(state);
    return true;
}

// --- SVG ------------------------------------------------------------------------------------

void CRiverItem::WriteSvg(CSVGWriter& svg, double scale)
{
    // Each branch is written as a stroked centre line. A stroke has one width, so the start width
    // is used and the taper is not carried over.
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const std::unique_ptr<Gdiplus::Pen> pen = line_pen::MakeRoundPen(fill.GetColorWithOpacity(), 1.0, fill.GetStyle());
    Gdiplus::Matrix toScale;
    toScale.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
    FigureList figures = SplitFigures(m_path.get());
    for (size_t i = 0; i < figures.size(); ++i) {
        pen->SetWidth(static_cast<Gdiplus::REAL>(WidthAt(0, i) * scale));
        // Scaling the path does not touch the pen, which is why the width above is multiplied by
        // the scale separately.
        figures[i]->Transform(&toScale);
        svg.WriteStrokedPath(pen.get(), figures[i].get());
    }
}
