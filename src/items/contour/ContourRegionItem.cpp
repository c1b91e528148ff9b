/*
 * Draws a region filled with nested levels, each set in further from the region's outline, and
 * writes the same levels as SVG. The level paths are kept unzoomed, relative to the corner of the
 * bounds, with the outline itself as level 0. Draw and WriteSvg first call EnsureLevelPaths, which
 * rebuilds them only if the path, level count or spacing has changed, and LevelInFrame then scales
 * and shifts a level for the target. Draw paints either straight onto the target or, for a soft
 * edge, through a bitmap and a mask, and puts the outline on last.
 */
#include "items/contour/ContourRegionItem.h"

#include "items/region/ShadedArea.h"
#include "render/BitmapTasks.h"
#include "render/DrawStyles.h"
#include "render/svg/SVGWriter.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

// Clipper's round join, the end of open figures as open lines, the positive
// fill rule of the union.
constexpr int kJoinRound = 1;
constexpr int kEndOpenRound = 2;
constexpr int kFillPositive = 2;
constexpr double kLevelFlatness = 0.25;
constexpr double kLevelMiterLimit = 0.25;
// ln 1.4, the base of the inner and outer spacings.
constexpr double kLnSpacingBase = 0.3364722366212129;
// Must stay in step with kLnSpacingBase, which is its logarithm.
constexpr double kSpacingBase = 1.4;

// The Types that shade the levels (the others draw lines only).
bool HasShading(int type)
{
    return type == SHORE_EDGE_SHADE || type == SHORE_EDGE_SHADELINE;
}

// The fraction of k by which level i of count is set in: the divisor by
// the spacing, then the level's share of it.
double LevelFraction(int32_t spacing, int i, int count)
{
    // The caller passes 1 <= i < count, so no divisor is zero and the result lies between 0 and 1.
    // For level 2 of 4 the three cases give 0.5, about 0.34 and about 0.68.
    switch (spacing) {
    case CContourRegionProperties::SPACING_EQUAL:
        return double(i) / count;
    case CContourRegionProperties::SPACING_INNER:
        // The gaps grow by the base from one level to the next, so the levels crowd near the
        // outline: (1.96 - 1) / (3.8416 - 1) is 0.34 for level 2 of 4.
        return (std::pow(kSpacingBase, i) - 1) / (std::pow(kSpacingBase, count) - 1);
    default:
        // The gaps shrink inwards, so the levels crowd towards the middle: ln 3 / ln 5 is 0.68 for
        // level 2 of 4. The base's logarithm cancels out of the quotient.
        return (std::log(i + 1.0) / kLnSpacingBase) / (std::log(count + 1.0) / kLnSpacingBase);
    }
}

// The outline with its curves flattened and each figure closed as it was
// (the library's flattening drops the close mark of a figure ending in a
// curve, and an open figure has no inside to set levels into).
std::unique_ptr<Gdiplus::GraphicsPath> FlatClosedCopy(const Gdiplus::GraphicsPath& outline)
{
    auto flat = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
    Gdiplus::GraphicsPathIterator figures(&outline);
    Gdiplus::GraphicsPath figure(Gdiplus::FillModeAlternate);
    Gdiplus::BOOL closed = 0;
    // NextSubpath replaces the contents of figure with the next subpath and returns its point
    // count, so zero ends the loop.
    while (figures.NextSubpath(&figure, &closed) > 0) {
        figure.Flatten(nullptr, static_cast<Gdiplus::REAL>(kLevelFlatness));
        // The mark was read before flattening, so it can be put back here; figures that were open
        // stay open.
        if (closed)
            figure.CloseFigure();
        // False keeps the figures apart; true would join each one to the end of the figure before
        // it.
        flat->AddPath(&figure, false);
    }
    return flat;
}

// The alpha (0 ... 255) of an opacity in percent.
int OpacityByte(int opacity)
{
    // Whole-number arithmetic, multiplied first so that the fraction is not lost early: 50 gives
    // 12750 / 100 = 127, and 100 gives 255.
    return std::clamp(opacity, 0, 100) * 255 / 100;
}

}  // namespace

CContourRegionItem::CContourRegionItem(const CContourRegionItem& other) : Base(other)
{
    // Base must have copied the path by now, because CopyLevels reads the change stamp of this
    // item's own m_path.
    CopyLevels(other);
}

CContourRegionItem& CContourRegionItem::operator=(const CContourRegionItem& other)
{
    // CopyLevels clears this item's levels before it reads the other's, so assigning an item to
    // itself would lose them.
    if (this != &other) {
        Base::operator=(other);
        CopyLevels(other);
    }
    return *this;
}

void CContourRegionItem::CopyLevels(const CContourRegionItem& other)
{
    m_levelPaths.clear();
    for (const auto& level : other.m_levelPaths)
        m_levelPaths.push_back(CItem::CopyPath(level.get()));
    m_levelOffsets = other.m_levelOffsets;
    m_levelOrigin = other.m_levelOrigin;
    m_levelCount = other.m_levelCount;
    m_levelSpacing = other.m_levelSpacing;
    // Asks the other item for its real state, not just its flag: its levels may be out of date
    // through a changed stamp, count or spacing without the flag being set.
    m_levelsDirty = other.AreLevelsStale();
    // The stamp must come from this item's own path, since that is what AreLevelsStale compares it
    // with later. Stale levels get 0 and rely on the dirty flag.
    m_levelStamp = m_levelsDirty ? 0 : m_path->GetChangeStamp();
}

void CContourRegionItem::Reset()
{
    Base::Reset();
    // Only marks the levels; the old paths stay in place until EnsureLevelPaths next runs.
    m_levelsDirty = true;
}

// Compares what the levels were built from with the present state. Colours, opacity and line sizes
// are left out because they are applied while drawing and don't alter the level paths. A new
// setting that shapes the levels must be added here, in EnsureLevelPaths and in CopyLevels.
bool CContourRegionItem::AreLevelsStale() const
{
    const CShoreEdgeProp shore = m_properties.GetShoreEdge();
    return m_levelsDirty || m_levelStamp != m_path->GetChangeStamp() || m_levelCount != shore.GetLevel() ||
           m_levelSpacing != m_properties.GetContourSpacing();
}

// Fills m_levelPaths and m_levelOffsets in parallel, one entry per level. Entry 0 is the unchanged
// outline with offset 0 and is there even for a level count of 0 or an outline without area, so
// the drawing methods limit their loops by both the path count and the level setting.
void CContourRegionItem::RebuildLevelPaths(const Gdiplus::GraphicsPath& outline, double factor)
{
    m_levelsDirty = false;
    m_levelPaths.clear();
    m_levelOffsets.clear();
    m_levelOrigin = Gdiplus::PointF(0, 0);
    m_levelPaths.push_back(CItem::CopyPath(&outline));
    m_levelOffsets.push_back(0);

    const int count = std::clamp(m_properties.GetShoreEdge().GetLevel(), 0, CContourRegionProperties::kMaxLevels);
    const double length = CUtilities::GetPathLength(&outline);
    const double area = CUtilities::GetPathArea(&outline);
    // An outline of no length or area has no inside to set levels into.
    if (!(length > 0) || !(area > 0) || !std::isfinite(length) || !std::isfinite(area) || !std::isfinite(factor))
        return;
    // Scales the insets to the size of the region. A square of side 100 has area 10000 and length
    // 400, so k is 100; with equal spacing and 4 levels at factor 1 the offsets become 25, 50 and
    // 75.
    const double k = 4 * area / length;
    // Needed only when the loop below runs, that is from two levels up.
    const std::unique_ptr<Gdiplus::GraphicsPath> flat = count > 1 ? FlatClosedCopy(outline) : nullptr;
    for (int i = 1; i < count; ++i) {
        const double d = std::trunc(LevelFraction(m_properties.GetContourSpacing(), i, count) * k * factor);
        // Each level starts as its own full copy of the flattened outline, so the tasks below
        // share no path.
        m_levelPaths.push_back(CItem::CopyPath(flat.get()));
        // The clamp comes before the cast because converting a double beyond the range of int is
        // undefined.
        m_levelOffsets.push_back(static_cast<int>(std::clamp(d, 0.0, 1e8)));
    }
    // Every level is set in from the outline itself, not from the level
    // outside it: the levels are built side by side, and the offset of a
    // long outline (its self-crossings grow with the distance) is nearly all
    // the work. The deepest levels, the dearest, are taken first.
    const int inner = count - 1;
    if (inner <= 0)
        return;
    // hardware_concurrency may return 0 when the number is unknown; the clamp then gives one
    // thread, and it never asks for more threads than there are levels.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, inner);
    // Each task changes only its own level and just reads the offsets. Both vectors have their
    // final size by now and must not grow while tasks run. The callers use the levels straight
    // afterwards, so all tasks have to be finished when this call returns.
    RunBitmapTasks(inner, threads, [this, inner](int task, int /*slot*/) {
        // Turns the task order round: with 5 levels, inner is 4, task 0 takes level 4 and task 3
        // takes level 1.
        const size_t i = size_t(inner - task);
        Gdiplus::GraphicsPath* level = m_levelPaths[i].get();
        // The offsets are stored as positive distances; the minus sign makes the path shrink
        // instead of grow.
        CUtilities::OffsetPath(level, -m_levelOffsets[i], kJoinRound, kEndOpenRound, kLevelMiterLimit, kLevelFlatness);
        // Has to follow the offset, as it unites the overlapping figures that the offset can leave
        // behind.
        CUtilities::MergePathFigures(level, kFillPositive, true, kLevelFlatness);
    });
}

// Must run before anything reads m_levelPaths. It does nothing while the levels are current, so it
// can be called on each draw.
void CContourRegionItem::EnsureLevelPaths()
{
    if (!AreLevelsStale())
        return;
    // In the frame of the bounds' corner, unzoomed: the same levels at
    // every zoom.
    const Gdiplus::RectF bounds = GetBounds(false);
    const std::unique_ptr<Gdiplus::GraphicsPath> outline =
        drawn_area::DevicePath(m_path.get(), 1.0, Gdiplus::PointF(bounds.X, bounds.Y));
    RebuildLevelPaths(*outline, 1.0);
    // Set after the rebuild, which resets the origin to 0, 0.
    m_levelOrigin = Gdiplus::PointF(bounds.X, bounds.Y);
    m_levelStamp = m_path->GetChangeStamp();
    // Stores the setting as it is, not the clamped count. AreLevelsStale compares with the raw
    // setting too, so a value beyond kMaxLevels does not cause a rebuild at each draw.
    m_levelCount = m_properties.GetShoreEdge().GetLevel();
    m_levelSpacing = m_properties.GetContourSpacing();
}

std::unique_ptr<Gdiplus::GraphicsPath> CContourRegionItem::LevelInFrame(size_t i, const Gdiplus::PointF& corner,
                                                                        double zoom) const
{
    // Moves a level from the frame it was built in to one that starts at corner. With the level
    // origin at 100, corner at 0 and zoom 2, the shift is -200, so a level point at 10 lands at 20
    // + 200 = 220, which is map position 110 at zoom 2.
    const auto shift = Gdiplus::PointF(static_cast<Gdiplus::REAL>((corner.X - m_levelOrigin.X) * zoom),
                                       static_cast<Gdiplus::REAL>((corner.Y - m_levelOrigin.Y) * zoom));
    return drawn_area::DevicePath(m_levelPaths[i].get(), zoom, shift);
}

// Takes the largest margin that a visible part asks for, not their sum, and at least 1. An outline
// of size 3, level lines of size 4 and a soft edge of size 40 ask for 3, 5 and 10, which gives 10.
double CContourRegionItem::GetGrowth() const
{
    const COutlineProp outline = m_properties.GetOutline();
    const CShoreEdgeProp shore = m_properties.GetShoreEdge();
    const COutlineProp lines = shore.GetOutline();
    const CSoftEdgeProp edge = m_properties.GetSoftEdge();
    double margin = 1;
    if (outline.GetShow())
        margin = std::max(margin, double(outline.GetSize()));
    if (lines.GetShow() && shore.HasLineOptions())
        margin = std::max(margin, lines.GetSize() + 1.0);
    if (edge.GetShow())
        margin = std::max(margin, edge.GetSize() / 4.0);
    return margin;
}

// Holds the settings that GetGrowth depends on; a new input there needs an entry here as well.
std::tuple<bool, int, bool, int, int, bool, int> CContourRegionItem::BoundsKey() const
{
    const COutlineProp outline = m_properties.GetOutline();
    const CShoreEdgeProp shore = m_properties.GetShoreEdge();
    const CSoftEdgeProp edge = m_properties.GetSoftEdge();
    return {outline.GetShow(), outline.GetSize(), shore.GetOutline().GetShow(), shore.GetOutline().GetSize(),
            shore.GetType(), edge.GetShow(), edge.GetSize()};
}

bool CContourRegionItem::ApplyProperties(const CItemProperties* properties)
{
    // Null or properties of another kind are refused before anything is changed.
    if (!properties || !dynamic_cast<const CContourRegionProperties*>(properties))
        return false;
    return ApplyOwnRecord(properties);
}

void CContourRegionItem::Draw(Gdiplus::Graphics* graphics, bool preview, bool cacheMode, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    // The result decides the course: a shape in progress has its own drawing, an edited one gets
    // just its outline with no level rebuild, and otherwise the full region is painted.
    DrawStart start = BeginDraw(preview, cacheMode, zoom);
    if (start.inProgress) {
        DrawInProgress(graphics, *start.path, zoom);
    } else if (!start.edited) {
        EnsureLevelPaths();
        const Gdiplus::RectF& bounds = start.bounds;
        const double w = bounds.Width * zoom;
        const double h = bounds.Height * zoom;
        const Gdiplus::PointF corner(bounds.X, bounds.Y);
        // The device position of the bounds' corner.
        const Gdiplus::PointF origin = cacheMode ? Gdiplus::PointF(0, 0)
                                                 : Gdiplus::PointF(static_cast<Gdiplus::REAL>(bounds.X * zoom),
                                                                   static_cast<Gdiplus::REAL>(bounds.Y * zoom));
        // A size that can't be allocated gives 0 for both sides. DrawSoftEdged then paints
        // nothing, while DrawDirect leaves out only the parts that need a layer.
        const int width = Gdiplus::Bitmap::IsAllocatable(w, h) ? static_cast<int>(w) : 0;
        const int height = width > 0 ? static_cast<int>(h) : 0;
        if (m_properties.GetSoftEdge().GetShow())
            DrawSoftEdged(graphics, start.path.get(), start.shape, corner, origin, width, height, cacheMode, zoom);
        else
            DrawDirect(graphics, start.path.get(), start.shape, corner, origin, width, height, zoom);
    }
    // Comes last in each state, so that the outline lies on top of the fill, levels and texture.
    DrawOutline(graphics, start.path.get(), m_properties.GetOutline(), start.inProgress, zoom);
}

// Paints the levels into a layer whose top left corner is the corner of the bounds, from the
// outline inwards, so each level covers the middle of the one before. The item's opacity is left
// to the caller, who applies it once to the finished layer.
void CContourRegionItem::ShadeLevels(Gdiplus::Bitmap& layer, const Gdiplus::PointF& corner, double zoom,
                                     bool softEdged)
{
    Gdiplus::Graphics g(&layer);
    SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
    const bool levelEdges = m_properties.GetContourSoftEdge().GetShow();
    const size_t count = std::min(m_levelPaths.size(), size_t(std::max(0, m_properties.GetShoreEdge().GetLevel())));
    const int width = static_cast<int>(layer.GetWidth());
    const int height = static_cast<int>(layer.GetHeight());
    for (size_t i = 0; i < count; ++i) {
        const Gdiplus::Color color(m_properties.GetShadeColor(static_cast<int>(i)));
        // With a soft edge the caller's mask cuts out the region afterwards, so level 0 covers the
        // whole layer; filling just its path would leave a hard edge inside the fade.
        if (i == 0 && softEdged) {
            g.Clear(color);
            continue;
        }
        const std::unique_ptr<Gdiplus::GraphicsPath> path = LevelInFrame(i, corner, zoom);
        // Level 0 is filled plainly even when the level edges are soft; its rim is the region's
        // own edge, governed by the separate soft edge setting.
        if (i == 0 || !levelEdges) {
            Gdiplus::SolidBrush brush(color);
            g.FillPath(&brush, path.get());
            continue;
        }
        // The level fades out over its rim (see GetLevelSpread).
        Gdiplus::Bitmap level(width, height, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Bitmap mask(width, height, Gdiplus::PixelFormat32bppPARGB);
        if (level.GetLastStatus() != Gdiplus::Ok || mask.GetLastStatus() != Gdiplus::Ok)
            return;
        // The temporary Graphics ends with this statement, so it no longer holds the bitmap when
        // the mask is applied.
        Gdiplus::Graphics(&level).Clear(color);
        {
            Gdiplus::Graphics mg(&mask);
            // The path is already in the layer's frame, hence the zero origin.
            ApplySoftEdge(&mg, &mask, path.get(), true, Gdiplus::PointF(0, 0), GetLevelSpread(i, zoom));
        }
        ApplyAlphaMask(&level, &mask);
        g.DrawImage(&level, Gdiplus::RectF(0, 0, Gdiplus::REAL(width), Gdiplus::REAL(height)), 0, 0,
                    Gdiplus::REAL(width), Gdiplus::REAL(height), Gdiplus::UnitPixel);
    }
}

// The parameter first lets the caller leave out level 0, whose line would run along the region's
// edge.
void CContourRegionItem::DrawLevelLines(Gdiplus::Graphics* graphics, const Gdiplus::PointF& corner, double zoom,
                                        size_t first)
{
    COutlineProp lines = m_properties.GetShoreEdge().GetOutline();
    // The lines follow the item's opacity in place of the one in their own settings.
    lines.SetOpacity(m_properties.GetOpacity());
    const size_t count = std::min(m_levelPaths.size(), size_t(std::max(0, m_properties.GetShoreEdge().GetLevel())));
    for (size_t i = first; i < count; ++i) {
        lines.SetColor(m_properties.GetLevelLineColor(static_cast<int>(i)));
        const std::unique_ptr<Gdiplus::Pen> pen = drawn_area::OutlinePen(lines, lines.GetSize() * zoom);
        graphics->DrawPath(pen.get(), LevelInFrame(i, corner, zoom).get());
    }
}

// Paints from the bottom up: solid fill, shaded levels, level lines, texture. The order matters
// because each part covers the ones before.
void CContourRegionItem::DrawDirect(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path,
                                    const Gdiplus::RectF& shape, const Gdiplus::PointF& corner,
                                    const Gdiplus::PointF& origin, int width, int height, double zoom)
{
    // The corner of graphics' own frame in map units.
    const Gdiplus::PointF frame(static_cast<Gdiplus::REAL>(corner.X - origin.X / zoom),
                                static_cast<Gdiplus::REAL>(corner.Y - origin.Y / zoom));
    // In cache mode origin is 0, so frame equals the bounds' corner. Otherwise origin is the
    // corner times zoom and frame comes out as 0: a corner at 50 with zoom 2 gives 50 - 100 / 2.
    const CSolidFillProp fill = m_properties.GetSolidFill();
    if (fill.GetShow()) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
        graphics->FillPath(&brush, path);
    }
    const CShoreEdgeProp shore = m_properties.GetShoreEdge();
    const int opacity = m_properties.GetOpacity();
    if (HasShading(shore.GetType())) {
        if (opacity >= 100 && !m_properties.GetContourSoftEdge().GetShow()) {
            // Opaque plain levels need no layer: each is filled over the
            // ones before.
            const size_t count =
                std::min(m_levelPaths.size(), size_t(std::max(0, m_properties.GetShoreEdge().GetLevel())));
            for (size_t i = 0; i < count; ++i) {
                Gdiplus::SolidBrush brush{Gdiplus::Color(m_properties.GetShadeColor(static_cast<int>(i)))};
                graphics->FillPath(&brush, LevelInFrame(i, frame, zoom).get());
            }
        } else if (width > 0 && height > 0) {
            // Translucent levels can't be filled one by one, since they overlap: two at 50 percent
            // would cover 75 percent where both lie. They are painted opaque here and the layer is
            // faded as a whole.
            Gdiplus::Bitmap layer(width, height, Gdiplus::PixelFormat32bppPARGB);
            if (layer.GetLastStatus() == Gdiplus::Ok) {
                ShadeLevels(layer, corner, zoom, false);
                if (opacity < 100)
                    ApplyBitmapOpacity(&layer, OpacityByte(opacity), 0, 0, 0, 0);
                graphics->DrawImage(&layer,
                                    Gdiplus::RectF(std::trunc(origin.X), std::trunc(origin.Y), Gdiplus::REAL(width),
                                                   Gdiplus::REAL(height)),
                                    0, 0, Gdiplus::REAL(width), Gdiplus::REAL(height), Gdiplus::UnitPixel);
            }
        }
    }
    if (shore.HasLineOptions())
        DrawLevelLines(graphics, frame, zoom, 0);
    const CTextureProp texture = m_properties.GetTexture();
    if (texture.GetShow() && m_textureLibrary)
        FillTexture(graphics, Gdiplus::PointF(shape.X, shape.Y), texture, zoom, Gdiplus::SizeF(shape.Width, shape.Height),
                    path);
}

// Paints the content over the full rectangle, without regard to the region's shape, and lets the
// mask give it both shape and fading rim. If a main bitmap can't be had, nothing is drawn.
void CContourRegionItem::DrawSoftEdged(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path,
                                       const Gdiplus::RectF& shape, const Gdiplus::PointF& corner,
                                       const Gdiplus::PointF& origin, int width, int height, bool cacheMode,
                                       double zoom)
{
    if (width <= 0 || height <= 0)
        return;
    Gdiplus::Bitmap composite(width, height, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Bitmap mask(width, height, Gdiplus::PixelFormat32bppPARGB);
    if (composite.GetLastStatus() != Gdiplus::Ok || mask.GetLastStatus() != Gdiplus::Ok)
        return;
    const auto w = Gdiplus::REAL(width);
    const auto h = Gdiplus::REAL(height);
    {
        // The block ends the Graphics before ApplyAlphaMask works on the pixels of composite.
        Gdiplus::Graphics g(&composite);
        SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
        const CSolidFillProp fill = m_properties.GetSolidFill();
        if (fill.GetShow())
            g.Clear(Gdiplus::Color(fill.GetColorWithOpacity()));
        const CShoreEdgeProp shore = m_properties.GetShoreEdge();
        const int opacity = m_properties.GetOpacity();
        if (HasShading(shore.GetType())) {
            Gdiplus::Bitmap layer(width, height, Gdiplus::PixelFormat32bppPARGB);
            if (layer.GetLastStatus() == Gdiplus::Ok) {
                ShadeLevels(layer, corner, zoom, true);
                if (opacity < 100)
                    ApplyBitmapOpacity(&layer, OpacityByte(opacity), 0, 0, 0, 0);
                g.DrawImage(&layer, Gdiplus::RectF(0, 0, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
            }
        }
        // The region's own edge fades: it has no line here.
        if (shore.HasLineOptions())
            DrawLevelLines(&g, corner, zoom, 1);
        const CTextureProp texture = m_properties.GetTexture();
        if (texture.GetShow() && m_textureLibrary) {
            Gdiplus::GraphicsPath whole(Gdiplus::FillModeAlternate);
            whole.AddRectangle(Gdiplus::RectF(0, 0, w, h));
            // Takes the shape's position out of the target's frame into that of the composite,
            // which starts at origin.
            const Gdiplus::PointF at(shape.X - origin.X, shape.Y - origin.Y);
            FillTexture(&g, at, texture, zoom, Gdiplus::SizeF(w, h), &whole);
        }
    }
    {
        Gdiplus::Graphics g(&mask);
        ApplySoftEdge(&g, &mask, path, cacheMode, origin, m_properties.GetSoftEdge().GetSize() * zoom);
    }
    ApplyAlphaMask(&composite, &mask);
    // Whole pixels keep the bitmap from being resampled at a fractional position.
    graphics->DrawImage(&composite, Gdiplus::RectF(std::trunc(origin.X), std::trunc(origin.Y), w, h), 0, 0, w, h,
                        Gdiplus::UnitPixel);
}

void CContourRegionItem::DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom)
{
    // Drawn first, so that the selection from CItem lies over the guide.
    area_look::DrawSelectionGuide(graphics, m_viewContext, m_selected, m_properties.GetOutline().GetShow(),
                                  m_path.get(), zoom);
    CItem::DrawSelection(graphics, which, zoom);
}

void CContourRegionItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const COutlineProp outline = m_properties.GetOutline();
    Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
    const std::unique_ptr<Gdiplus::Pen> pen = drawn_area::OutlinePen(outline, outline.GetSize() * scale);
    const std::unique_ptr<Gdiplus::GraphicsPath> path =
        drawn_area::DevicePath(m_path.get(), scale, Gdiplus::PointF(0, 0));
    // BeginGroup and EndGroup must stay paired; there is no return between them.
    svg.BeginGroup();
    if (fill.GetShow() && outline.GetShow())
        svg.WriteFilledStrokedPath(&brush, pen.get(), path.get());
    else if (fill.GetShow())
        svg.WriteFilledPath(&brush, path.get());
    else if (outline.GetShow())
        svg.WriteStrokedPath(pen.get(), path.get());

    // Writing may come before the first draw or after a change, so the levels can't be taken as
    // current.
    EnsureLevelPaths();
    const CShoreEdgeProp shore = m_properties.GetShoreEdge();
    COutlineProp lines = shore.GetOutline();
    lines.SetOpacity(m_properties.GetOpacity());
    const size_t count = std::min(m_levelPaths.size(), size_t(std::max(0, shore.GetLevel())));
    for (size_t i = 0; i < count; ++i) {
        // The written levels take the shade colours for their lines too.
        const uint32_t color = m_properties.GetShadeColor(static_cast<int>(i));
        lines.SetColor(color);
        const std::unique_ptr<Gdiplus::Pen> levelPen = drawn_area::OutlinePen(lines, lines.GetSize() * scale);
        // There is no layer to fade as a whole here, so the opacity goes into each level's own
        // colour and adds up where levels overlap.
        Gdiplus::SolidBrush levelBrush{Gdiplus::Color(ColorWithOpacity(color, m_properties.GetOpacity()))};
        // A corner of 0, 0 gives plain map positions times scale, the same frame as the region's
        // path above.
        const std::unique_ptr<Gdiplus::GraphicsPath> level = LevelInFrame(i, Gdiplus::PointF(0, 0), scale);
        if (shore.GetType() == SHORE_EDGE_OUTLINE)
            svg.WriteStrokedPath(levelPen.get(), level.get());
        else if (shore.GetType() == SHORE_EDGE_SHADELINE)
            svg.WriteFilledStrokedPath(&levelBrush, levelPen.get(), level.get());
        else
            svg.WriteFilledPath(&levelBrush, level.get());
    }
    svg.EndGroup();
}

CContourRegionItem::CContourRegionItem() = default;
CContourRegionItem::~CContourRegionItem() = default;
