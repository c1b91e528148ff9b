// How a lake paints itself: fill, texture, the shoreline effect inside the
// water, and the outline opened at the mouths of the rivers flowing in; and
// its SVG element.
#include "items/water/LakeItem.h"

#include "items/landmass/LandmassClip.h"
#include "map/Shoreline.h"
#include "render/DrawStyles.h"
#include "render/PathClipper.h"
#include "render/Utilities.h"
#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::Graphics;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::REAL;

namespace {

// The band along the outline that the outline is drawn through is this much
// wider than the outline.
constexpr double kBandExtraWidth = 2.0;
constexpr double kBandFlatness = 0.25;
// Flattening of the shore bands, then of their union.
constexpr double kShoreBandFlatness = 2.0;
constexpr double kShoreMergeFlatness = 0.25;
// The blur of the Sketch mask, as a share of 40 pixels at zoom 1.
constexpr double kSketchBlur = 40 * 0.5;

// The colour with its alpha replaced. The clamp comes before the cast to a byte, where 300 would
// otherwise wrap to 44.
Gdiplus::Color WithAlpha(uint32_t color, int alpha)
{
    const Gdiplus::Color c(color);
    return Gdiplus::Color(static_cast<Gdiplus::BYTE>(std::clamp(alpha, 0, 255)), c.GetR(), c.GetG(), c.GetB());
}

// Round joins keep a stroked band at an even distance around sharp corners, where mitred ones
// would shoot out in spikes.
std::unique_ptr<Gdiplus::Pen> RoundPen(Gdiplus::Color color, double width)
{
    auto pen = std::make_unique<Gdiplus::Pen>(color, static_cast<REAL>(width));
    pen->SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    return pen;
}

// The drawn path's device matrix: scaled by zoom, then moved by -shift.
std::unique_ptr<Gdiplus::Matrix> DeviceMatrix(double zoom, const PointF& shift)
{
    // The prepended scale acts before the translation, so shift counts in device units: at zoom 2
    // and shift (10, 5) the point (20, 20) goes to (40, 40), then to (30, 35).
    auto m = std::make_unique<Gdiplus::Matrix>();
    m->Translate(-shift.X, -shift.Y, Gdiplus::MatrixOrderAppend);
    m->Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom), Gdiplus::MatrixOrderPrepend);
    return m;
}

// Whole pixels around a rectangle.
Gdiplus::Rect PixelBounds(const RectF& r)
{
    // The right edge is rounded, not the width: X 1.8 and width 3.5 end at 5.3, giving pixels 1 to
    // 6, while a rounded width of 4 would stop at 5.
    const int x = static_cast<int>(std::floor(r.X));
    const int y = static_cast<int>(std::floor(r.Y));
    return Gdiplus::Rect(x, y, static_cast<int>(std::ceil(r.GetRight())) - x,
                         static_cast<int>(std::ceil(r.GetBottom())) - y);
}

}  // namespace

// --- Shoreline values ----------------------------------------------------------------------------

CShoreEdgeProp CLakeItem::DrawableShore(const CShoreEdgeProp& shore)
{
    // Works on a copy, so the lake's record keeps its own values. The outline is a copy too and
    // has to be set back after its opacity is limited.
    CShoreEdgeProp safe(shore);
    safe.SetLevel(std::clamp(shore.GetLevel(), kMinShoreLevel, kMaxShoreLevel));
    safe.SetSize(std::max(1, shore.GetSize()));
    COutlineProp line = shore.GetOutline();
    line.SetOpacity(std::clamp(line.GetOpacity(), 0, 100));
    safe.SetOutline(line);
    return safe;
}

// Levels count from 1 here but from 0 in LineAlpha. Empty dashes stand for a solid line, which
// level 1 gets even with progressive dashes.
CLakeItem::ShoreLine CLakeItem::ShoreLineOf(int level, int levels, int opacity, bool lineFade, bool progDash)
{
    ShoreLine line;
    line.alpha = CShoreline::LineAlpha(opacity, level - 1, lineFade);
    if (progDash && level > 1)
        line.dashes = CShoreline::ProgressiveDash(level, levels);
    return line;
}

int CLakeItem::ShoreFillAlpha(int opacity)
{
    return CShoreline::FillAlpha(opacity);
}

// --- Drawing ---------------------------------------------------------------------------------------

void CLakeItem::Draw(Graphics* graphics, bool inProgress, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    // A zero, negative or non-finite zoom would spoil every path and pen width below, so it counts
    // as 1.
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const COutlineProp outline = m_properties.GetOutline();
    const std::unique_ptr<Gdiplus::Pen> pen = drawn_area::OutlinePen(outline, outline.GetSize() * zoom);
    const RectF b = GetBounds(false);
    // The same shift goes on to the shore levels and the river shores, which must line up with d.
    const PointF shift = intoCache ? PointF(b.X, b.Y) : PointF(0, 0);
    const std::unique_ptr<GraphicsPath> d = drawn_area::DevicePath(m_path.get(), zoom, shift);
    RectF r(0, 0, 0, 0);
    d->GetBounds(&r);

    // A lake still being drawn, with no cache slot yet, shows its outline and a marker only. The
    // pending stretch is added to the local d, so m_path stays as it is.
    if (inProgress && !m_renderCacheSlot) {
        AddPendingStretch(graphics, *d, zoom);
        graphics->DrawPath(pen.get(), d.get());
        DrawPointMarker(graphics, m_position, zoom);
        return;
    }

    // While the lake is moved or its shape edited, fill and shoreline are skipped, and the outline
    // is drawn even if the record hides it.
    const bool dragging = m_viewContext.Moving;
    const bool edited = ShapeEdited();
    if (!dragging && !edited) {
        FillShape(graphics, d.get(), r, zoom);
        if (m_properties.GetShoreEdge().GetShow()) {
            // Has to run before PaintShoreline, which indexes the levels built here.
            BuildShoreLevels(*d, intoCache, zoom, shift);
            PaintShoreline(graphics, *d, zoom);
        }
    }
    if (outline.GetShow() || dragging || edited || inProgress) {
        if (!outline.GetShow() || dragging || edited)
            SetupOutlinePen(pen.get(), outline, zoom);
        DrawOutlineOpenAtMouths(graphics, *d, pen.get(), zoom, shift);
    }

    // The cut-out path waits until the drag ends and no point of an edited shape is grabbed.
    // BuildShoreLevels above reads the same m_outlineDirty flag.
    if (m_renderCacheSlot && !inProgress && !dragging && !(edited && HasGrabbedPoint()) && m_outlineDirty)
        RebuildCutoutPath();
}

void CLakeItem::DrawOutlineOpenAtMouths(Graphics* graphics, const GraphicsPath& d, Gdiplus::Pen* pen, double zoom,
                                        const PointF& shift)
{
    // The path itself is never cut: a band around it loses the river shores and becomes the clip
    // for one stroke of the whole outline. The dash pattern therefore runs on across a mouth as if
    // it were closed.
    landmass_clip::PathPtr band = landmass_clip::Copy(&d);
    {
        // An outline of size 4 at zoom 2 is 8 wide and its band (4 + 2) * 2 = 12, so the clip does
        // not shave the line's own edges.
        Gdiplus::Pen bandPen(Gdiplus::Color(0xFF000000),
                             static_cast<REAL>((m_properties.GetOutline().GetSize() + kBandExtraWidth) * zoom));
        BuildStrokeOutline(band.get(), &bandPen, true, kBandFlatness);
    }
    const std::vector<CItem*>* rivers = m_skipRiverShores ? nullptr : Rivers();
    if (rivers && !rivers->empty()) {
        // Only rivers that reach the lake's bounds (which hold the band)
        // can open it.
        const RectF bounds = GetBounds(false);
        const landmass_clip::PathPtr shores = landmass_clip::RiverShores(
            *rivers, *DeviceMatrix(zoom, shift), m_viewContext.ShowsShapePoints(), nullptr, &bounds);
        if (!landmass_clip::IsEmpty(shores.get()))
            band = landmass_clip::Combine(band.get(), shores.get(), CPathClipper::OperationDifference);
    }
    const Gdiplus::GraphicsState state = graphics->Save();
    // Intersecting with the visible clip keeps the stroke within what the caller allowed. An empty
    // result means there is nothing to draw.
    const landmass_clip::PathPtr clip = landmass_clip::Combine(landmass_clip::VisibleClip(graphics).get(), band.get(),
                                                               CPathClipper::OperationIntersection);
    if (!landmass_clip::IsEmpty(clip.get())) {
        landmass_clip::SetClip(graphics, clip.get());
        graphics->DrawPath(pen, &d);
    }
    graphics->Restore(state);
}

// --- The shoreline ---------------------------------------------------------------------------------

void CLakeItem::BuildShoreLevels(const GraphicsPath& d, bool intoCache, double zoom, const PointF& shift)
{
    // Levels are reused only between cache drawings of equal zoom and shift. A direct drawing
    // rebuilds them and clears m_shoreLevelsForCache, so the next cache drawing rebuilds them as
    // well.
    if (!m_outlineDirty && !m_shoreLevelsStale && intoCache && m_shoreLevelsForCache && m_shoreLevelsZoom == zoom &&
        m_shoreLevelsShift.Equals(shift) && !m_shoreLevels.empty())
        return;
    m_shoreLevelsStale = false;
    m_shoreLevels.clear();
    m_shoreLevelsForCache = intoCache;
    m_shoreLevelsZoom = zoom;
    m_shoreLevelsShift = shift;
    const CShoreEdgeProp shore = DrawableShore(m_properties.GetShoreEdge());
    if (!shore.GetShow())
        return;
    // Entry 0 is the water's outline itself; the bands start at index 1, matching the level
    // numbers.
    m_shoreLevels.push_back(CItem::CopyPath(&d));
    const int type = shore.GetType();
    const int levels = shore.GetLevel();
    auto addBand = [&](double ratio) {
        // The stroke is centred on the outline and only half of it lies in the water, hence the
        // factor 2: size 10, ratio 0.5 and zoom 2 give a pen 20 wide that reaches 10 device units
        // inwards.
        const std::unique_ptr<Gdiplus::Pen> pen = RoundPen(Gdiplus::Color(0xFF000000), 2 * shore.GetSize() * ratio * zoom);
        std::unique_ptr<GraphicsPath> band = CItem::CopyPath(&d);
        BuildStrokeOutline(band.get(), pen.get(), true, kShoreBandFlatness);
        // Joins the overlapping pieces of the stroke, which would otherwise show as separate lines
        // when the band's path is drawn.
        MergePathFigures(band.get(), ClipperLib::pftPositive, false, kShoreMergeFlatness);
        m_shoreLevels.push_back(std::move(band));
    };
    if (type == SHORE_EDGE_OUTLINE || type == SHORE_EDGE_SHADE || type == SHORE_EDGE_SHADELINE) {
        for (int i = 1; i <= levels; ++i)
            addBand(levels == 1 ? 1.0 : CShoreline::RingRatio(i, levels));
    } else if (type == SHORE_EDGE_SKETCH) {
        // The sketch needs one band at full size, from which PaintSketch makes its mask.
        addBand(1.0);
    }
}

void CLakeItem::PaintShoreline(Graphics* graphics, const GraphicsPath& d, double zoom)
{
    const CShoreEdgeProp shore = DrawableShore(m_properties.GetShoreEdge());
    const COutlineProp line = shore.GetOutline();
    const int type = shore.GetType();
    // Never more than the bands built, so the loop below stays within the vector; with no entries
    // this is -1 and the loop does not run.
    const int levels = std::min(shore.GetLevel(), static_cast<int>(m_shoreLevels.size()) - 1);
    const int opacity = line.GetOpacity();
    if (type == SHORE_EDGE_SKETCH) {
        PaintSketch(graphics, d, shore, zoom);
        return;
    }
    if (type == SHORE_EDGE_STROKE) {
        RectF r;
        d.GetBounds(&r);
        const double s = shore.GetSize() * zoom;
        const CShadowStyle halo{shore.GetSize(), opacity, shore.GetColor()};
        // Turns the device bounds, grown by the shore's size, back into unscaled units: X 100 with
        // size 10 at zoom 2 becomes (100 - 20) / 2 = 40.
        const PointF position(static_cast<REAL>((r.X - s) / zoom), static_cast<REAL>((r.Y - s) / zoom));
        const Gdiplus::SizeF size(static_cast<REAL>((r.Width + 2 * s) / zoom), static_cast<REAL>((r.Height + 2 * s) / zoom));
        DrawShadow(graphics, &d, &d, halo, 0, position, size, zoom, false, PointF(0, 0), false, true);
        return;
    }
    if (type != SHORE_EDGE_OUTLINE && type != SHORE_EDGE_SHADE && type != SHORE_EDGE_SHADELINE)
        return;

    const Gdiplus::GraphicsState state = graphics->Save();
    // Cuts off the outer half of each band, which lies on the land side of the outline.
    landmass_clip::SetClip(graphics, &d);
    const std::unique_ptr<Gdiplus::Pen> pen =
        RoundPen(WithAlpha(shore.GetColor(), ShoreLineOf(1, levels, opacity, false, false).alpha),
                 line.GetSize() * zoom);
    pen->SetDashStyle(drawn_area::DashStyleOf(line.GetStyle()));
    // One alpha serves all levels. Every band covers the shore, so the fills add up there and thin
    // out towards the middle of the water.
    const Gdiplus::SolidBrush brush(WithAlpha(shore.GetColor(), ShoreFillAlpha(opacity)));
    for (int i = 1; i <= levels; ++i) {
        const GraphicsPath* level = m_shoreLevels[size_t(i)].get();
        if (type == SHORE_EDGE_SHADE) {
            graphics->FillPath(&brush, level);
            continue;
        }
        const ShoreLine how = ShoreLineOf(i, levels, opacity, shore.GetLineFade(), shore.GetProgDash());
        pen->SetColor(WithAlpha(shore.GetColor(), how.alpha));
        // The pen is shared by all rings, so each one sets its own dashes, replacing the record's
        // line style. Without the solid case a ring could keep the pattern of the one before.
        if (shore.GetProgDash()) {
            if (how.dashes.empty())
                pen->SetDashStyle(Gdiplus::DashStyleSolid);
            else
                pen->SetDashPattern(how.dashes.data(), static_cast<Gdiplus::INT>(how.dashes.size()));
        }
        graphics->DrawPath(pen.get(), level);
        if (type == SHORE_EDGE_SHADELINE)
            graphics->FillPath(&brush, level);
    }
    graphics->Restore(state);
}

void CLakeItem::PaintSketch(Graphics* graphics, const GraphicsPath& d, const CShoreEdgeProp& shore, double zoom)
{
    // Entry 1 is the band the mask is made from, so both the library and a built band are
    // required.
    if (!m_textureLibrary || m_shoreLevels.size() < 2)
        return;
    RectF bounds;
    d.GetBounds(&bounds);
    const Gdiplus::Rect I = PixelBounds(bounds);
    // Checked before the bitmaps are made: an empty lake, or one too large at this zoom, gets no
    // sketch effect.
    if (I.Width <= 0 || I.Height <= 0 || !Gdiplus::Bitmap::IsAllocatable(I.Width, I.Height))
        return;
    Gdiplus::Bitmap texture(I.Width, I.Height, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Bitmap mask(I.Width, I.Height, Gdiplus::PixelFormat32bppARGB);
    if (texture.GetLastStatus() != Gdiplus::Ok || mask.GetLastStatus() != Gdiplus::Ok)
        return;
    // Moves the paths to the bitmap's origin by whole pixels, so the image goes back at I.X, I.Y
    // without resampling.
    const Gdiplus::Matrix toLocal(1, 0, 0, 1, static_cast<REAL>(-I.X), static_cast<REAL>(-I.Y));
    std::unique_ptr<GraphicsPath> water = CItem::CopyPath(&d);
    water->Transform(&toLocal);
    std::unique_ptr<GraphicsPath> reach = CItem::CopyPath(m_shoreLevels[1].get());
    reach->Transform(&toLocal);
    {
        Graphics g(&texture);
        SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
        CTextureProp fill;
        fill.SetShow(true);
        // Percent to the 0 to 255 range, fraction dropped: 50 becomes 127, 100 becomes 255.
        fill.SetOpacity(static_cast<int>(shore.GetOutline().GetOpacity() * 255.0 / 100.0));
        fill.SetScale(std::max(1, shore.GetScale()));
        fill.SetColor(shore.GetColor());
        fill.SetFolder(shore.GetTextureFolder());
        fill.SetName(shore.GetTextureName());
        // The tiling is anchored where the drawing's origin lies.
        FillWithTexture(true, m_textureLibrary, PointF(static_cast<REAL>(-I.X), static_cast<REAL>(-I.Y)), fill, &g,
                        zoom, Gdiplus::SizeF(static_cast<REAL>(I.Width), static_cast<REAL>(I.Height)), water.get(),
                        false);
    }
    {
        // The mask is opaque where the band lies and transparent elsewhere. The block ends the
        // Graphics before the bitmap's pixels are worked on.
        Graphics g(&mask);
        SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
        const Gdiplus::SolidBrush black(Gdiplus::Color(0xFF000000));
        g.FillPath(&black, reach.get());
    }
    // The radius follows the zoom, 20 at zoom 1 and 30 at 1.5, so the soft edge keeps its
    // proportion to the lake. The blur must precede ApplyAlphaMask, which passes the fading on to
    // the texture.
    BlurAlpha(&mask, static_cast<int>(zoom * kSketchBlur), 255, 255, 255, false);
    ApplyAlphaMask(&texture, &mask);
    const auto w = static_cast<REAL>(I.Width);
    const auto h = static_cast<REAL>(I.Height);
    graphics->DrawImage(&texture, RectF(static_cast<REAL>(I.X), static_cast<REAL>(I.Y), w, h), 0, 0, w, h,
                        Gdiplus::UnitPixel);
}

// --- SVG ---------------------------------------------------------------------------------------------

void CLakeItem::WriteSvg(CSVGWriter& svg, double scale)
{
    // Hands over the path, solid fill and outline alone; texture, shoreline and river mouths play
    // no part here. The outline's size is scaled to match the path.
    const COutlineProp outline = m_properties.GetOutline();
    drawn_area::WriteAreaSvg(svg, m_path.get(), m_properties.GetSolidFill(), outline, outline.GetSize() * scale,
                             scale);
}
