// Walls as the items draw them: the wall band that closed areas, pools and
// corridors draw along their outline (two blurred strokes with the notches,
// the texture or solid fill and the wall outline, always in that order); the
// body of wall items (every branch widened by its own size, capped where
// branches meet so that corners close, cut open where openings lie, with its
// stroke, texture or fill and outline); and the notches (columns) drawn at
// the points of walls, corridors and closed areas.
#include "items/base/Item.h"

#include "records/ItemTypes.h"
#include "records/PropertyValues.h"
#include "render/PathClipper.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kStrokeFlatness = 0.25;
// Below this drawn width or height nothing is drawn.
constexpr double kMinExtent = 0.0001;
// The wall outline of other items than walls: this fraction of the wall Size.
constexpr double kOutlineFraction = 0.15;
constexpr double kDegreesPerRadian = 57.29577951308232;
// A position of the painting order takes at most this many moves.
constexpr int kMaxMovesPerPosition = 4;

// a minus b when both have points.
void Subtract(GraphicsPath& a, const GraphicsPath* b)
{
    if (!b || b->GetPointCount() == 0 || a.GetPointCount() == 0)
        return;
    CPathClipper clipper(&a, b, CPathClipper::OperationDifference);
    GraphicsPath result(Gdiplus::FillModeAlternate);
    clipper.GetResultPath(&result);
    a.Reset();
    a.AddPath(&result, false);
}

// The direction of the segment a-b (the sense plays no part in the caps).
double Direction(const PointF& a, const PointF& b)
{
    return CUtilities::GetAngle(b, a);
}

// The outline pen of walls, openings and notches: round joins and dash caps,
// flat ends.
std::unique_ptr<Gdiplus::Pen> NewWallOutlinePen(uint32_t colour, double width)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(colour), static_cast<Gdiplus::REAL>(width),
                                              Gdiplus::UnitWorld);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    pen->SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    return pen;
}

}  // namespace

// --- The wall band of dungeon areas -----------------------------------------

void CItem::DrawWallBand(Gdiplus::Graphics* graphics, const GraphicsPath* itemPath, GraphicsPath* bandPath,
                         const GraphicsPath* vertexPath, const AngleLists* angles, double scale, const PointF& origin,
                         const Gdiplus::SizeF& size, const GraphicsPath* fillClip, const GraphicsPath* firstStrokeClip,
                         const GraphicsPath* secondStrokeClip, const CWallBandProp& wall,
                         const CShadowProp& firstStroke, const CShadowProp& secondStroke, bool mirrored,
                         bool outlineOnly, bool local)
{
    if (!graphics || !(size.Width >= kMinExtent) || !(size.Height >= kMinExtent))
        return;
    const bool closed = IsClosedShape();
    if (!closed && !bandPath)
        return;
    if (closed && !itemPath)
        return;

    // The band: a closed shape's outline widened to Size x scale, centred on
    // it; other items hand their band in.
    std::unique_ptr<GraphicsPath> ownBand;
    if (closed) {
        ownBand.reset(itemPath->Clone());
        Gdiplus::Pen pen(Gdiplus::Color(255, 255, 0, 0), static_cast<Gdiplus::REAL>(wall.GetSize() * scale),
                         Gdiplus::UnitWorld);
        pen.SetLineJoin(Gdiplus::LineJoinMiter);
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
        BuildStrokeOutline(ownBand.get(), &pen, true, kStrokeFlatness);
        MergePathFigures(ownBand.get(), ClipperLib::pftPositive, false, kStrokeFlatness);
    }
    GraphicsPath& band = closed ? *ownBand : *bandPath;

    const bool showNotches = wall.GetShowNotches();
    GraphicsPath notches(Gdiplus::FillModeAlternate);
    if (showNotches && (firstStroke.GetShow() || secondStroke.GetShow()))
        AddWallNotches(&notches, vertexPath, angles, wall, 0, scale);

    const BandStrokes reach = GetItemTypeRow(ItemType(m_type)).bandStrokes;
    const bool doubleSpread = reach == BandStrokes::DoubleSpread;
    // One stroke pass: the band with the notches, less the pass's clip.
    auto strokeArea = [&](const GraphicsPath* clip, RectF& bounds) {
        std::unique_ptr<GraphicsPath> area(band.Clone());
        if (showNotches) {
            area->AddPath(&notches, false);
            if (closed)
                MergePathFigures(area.get(), ClipperLib::pftPositive, false, kStrokeFlatness);
        }
        Subtract(*area, clip);
        area->GetBounds(&bounds);
        return area;
    };
    if (firstStroke.GetShow() && !outlineOnly) {
        RectF r;
        const std::unique_ptr<GraphicsPath> area = strokeArea(firstStrokeClip, r);
        DrawShadow(graphics, area.get(), itemPath, firstStroke, 0, PointF(r.X / scale, r.Y / scale),
                   Gdiplus::SizeF(r.Width / scale, r.Height / scale), scale, local, PointF(r.X, r.Y), doubleSpread,
                   true);
    }
    if (secondStroke.GetShow() && !outlineOnly) {
        RectF r;
        const std::unique_ptr<GraphicsPath> area = strokeArea(secondStrokeClip, r);
        const float spread = static_cast<float>(secondStroke.GetSize());
        const PointF offset = reach == BandStrokes::OuterOffset ? PointF(r.X - spread, r.Y - spread) : PointF(0, 0);
        // The outer stroke covers up to the band's far corner.
        DrawShadow(graphics, area.get(), itemPath, secondStroke, ShadowOuter, PointF(r.X / scale, r.Y / scale),
                   Gdiplus::SizeF((r.X + r.Width) / scale, (r.Y + r.Height) / scale), scale, local, offset,
                   doubleSpread, true);
    }

    if (!outlineOnly)
        Subtract(band, fillClip);

    const CTextureProp texture = wall.GetTexture();
    if (!outlineOnly) {
        if (texture.GetShow() && m_textureLibrary) {
            DrawTexturedFill(graphics, m_textureLibrary, itemPath, fillClip, texture, wall.GetSize() * scale,
                             texture.GetScale() / 100.0 * scale, origin, size, wall.GetSolidFill(),
                             m_viewContext.PreviewQuality, false, 0, local, mirrored);
        } else {
            Gdiplus::SolidBrush brush(Gdiplus::Color(wall.GetSolidFill().GetColorWithOpacity()));
            graphics->FillPath(&brush, &band);
        }
    }

    const COutlineProp outline = wall.GetOutline();
    if (outlineOnly || outline.GetShow()) {
        graphics->DrawPath(
            NewWallOutlinePen(outline.GetColorWithOpacity(), kOutlineFraction * wall.GetSize() * scale).get(), &band);
    }
}

// --- The wall item's body ---------------------------------------------------

void CItem::BuildBranchBands(const GraphicsPath* path, const std::vector<int>& sizes, int fallbackSize,
                             double scale, bool extendedBands, GraphicsPath* outlines,
                             std::vector<WallFigure>& figures)
{
    figures.clear();
    std::vector<std::vector<PointF>> points;
    std::vector<std::vector<BYTE>> types;
    SplitPathFigures(path, points, &types);
    const size_t count = points.size();
    // Sizes come from files and edits: a figure without an entry takes the
    // fallback size, a negative size counts as 0.
    std::vector<int> width(count);
    for (size_t i = 0; i < count; ++i)
        width[i] = std::max(0, i < sizes.size() ? sizes[i] : fallbackSize);

    for (size_t i = 0; i < count; ++i) {
        std::vector<PointF>& p = points[i];
        if (p.empty())
            continue;
        const size_t n = p.size();
        // The figures meeting figure i at its start and at its end, each with
        // its direction at the shared point; the last one at least as wide
        // as figure i counts.
        int startJoin = -1, endJoin = -1;
        double startAngle = 0, endAngle = 0;
        for (size_t j = 0; j < count; ++j) {
            const std::vector<PointF>& q = points[j];
            if (j == i || q.empty())
                continue;
            const bool atFirst = q.front() == p.front() || q.front() == p.back();
            const bool atLast = !atFirst && (q.back() == p.front() || q.back() == p.back());
            if (!atFirst && !atLast)
                continue;
            const double angle = q.size() < 2 ? 0
                                 : atFirst    ? Direction(q[0], q[1])
                                              : Direction(q[q.size() - 2], q.back());
            const PointF shared = atFirst ? q.front() : q.back();
            if (width[j] < width[i])
                continue;
            if (shared == p.front()) {
                startJoin = static_cast<int>(j);
                startAngle = angle;
            } else {
                endJoin = static_cast<int>(j);
                endAngle = angle;
            }
        }
        // The cap at a counted join: the centre line runs on past the shared
        // point by h pen widths. A branch of no width gets none.
        auto capLength = [&](int join, double own, double other) {
            if (join < 0 || width[i] <= 0 || n < 2)
                return 0.0;
            return std::fabs(std::sin(own - other) * (width[static_cast<size_t>(join)] * 0.5 / width[i]));
        };
        const double hStart = capLength(startJoin, Direction(p[0], p[1 < n ? 1 : 0]), startAngle);
        const double hEnd = capLength(endJoin, Direction(p[n >= 2 ? n - 2 : 0], p[n - 1]), endAngle);

        WallFigure figure;
        figure.size = width[i];
        figure.first = p.front();
        figure.last = p.back();
        const double penWidth = width[i] * scale;
        std::vector<PointF> extended = p;
        if (hStart > 0)
            extended.front() = GetPointTowards(p[0], p[0] + (p[0] - p[1]), hStart * penWidth);
        if (hEnd > 0)
            extended.back() = GetPointTowards(p[n - 1], p[n - 1] + (p[n - 1] - p[n - 2]), hEnd * penWidth);
        figure.extendedFirst = extended.front();
        figure.extendedLast = extended.back();
        figure.centre = std::make_unique<GraphicsPath>(extended.data(), types[i].data(),
                                                      static_cast<Gdiplus::INT>(n), Gdiplus::FillModeAlternate);

        // Stroking the extended line with flat ends covers what the line with
        // its caps covers; without extendedBands the band ends flat at the
        // branch's own ends. A branch that comes back to its start with no
        // branch capping it there is a ring: stroked closed, its start corner
        // is mitred like the others instead of meeting in two flat ends.
        const bool ring = n >= 4 && p.front() == p.back() && hStart <= 0 && hEnd <= 0;
        if (ring) {
            std::vector<BYTE> ringTypes(types[i].begin(), types[i].end() - 1);
            ringTypes.back() = BYTE(ringTypes.back() | Gdiplus::PathPointTypeCloseSubpath);
            figure.outline = std::make_unique<GraphicsPath>(p.data(), ringTypes.data(),
                                                            static_cast<Gdiplus::INT>(n - 1), Gdiplus::FillModeAlternate);
        } else if (extendedBands) {
            figure.outline.reset(figure.centre->Clone());
        } else {
            figure.outline = std::make_unique<GraphicsPath>(p.data(), types[i].data(), static_cast<Gdiplus::INT>(n),
                                                            Gdiplus::FillModeAlternate);
        }
        if (penWidth > 0) {
            Gdiplus::Pen pen(Gdiplus::Color(255, 255, 0, 0), static_cast<Gdiplus::REAL>(penWidth), Gdiplus::UnitWorld);
            pen.SetLineJoin(Gdiplus::LineJoinMiter);
            pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
            BuildStrokeOutline(figure.outline.get(), &pen, false, kStrokeFlatness);
        } else {
            figure.outline->Reset();
        }
        if (outlines)
            outlines->AddPath(figure.outline.get(), false);
        figures.push_back(std::move(figure));
    }
    if (outlines)
        MergePathFigures(outlines, ClipperLib::pftPositive, false, kStrokeFlatness);
}

void CItem::OrderBranchesForPainting(std::vector<WallFigure>& figures)
{
    // A branch that runs into the body of a wider one (or of one it does
    // not share an end with) is painted first, under it.
    auto runsInto = [&](const WallFigure& j, const WallFigure& i, const PointF& end, const PointF& plainEnd) {
        return i.outline->GetPointCount() > 0 && i.outline->IsVisible(end) &&
               (j.size < i.size || (plainEnd != i.first && plainEnd != i.last));
    };
    for (size_t i = 0; i < figures.size(); ++i) {
        int moves = 0;
        std::pair<size_t, size_t> lastMove{SIZE_MAX, SIZE_MAX};
        for (size_t j = i + 1; j < figures.size() && moves < kMaxMovesPerPosition; ++j) {
            const WallFigure& a = figures[i];
            const WallFigure& b = figures[j];
            const bool under = runsInto(b, a, b.extendedFirst, b.first) || runsInto(b, a, b.extendedLast, b.last);
            if (!under)
                continue;
            // The same pair is never moved twice in a row.
            const std::pair<size_t, size_t> move{std::min(i, j), std::max(i, j)};
            if (move == lastMove)
                continue;
            lastMove = move;
            WallFigure taken = std::move(figures[j]);
            figures.erase(figures.begin() + static_cast<std::ptrdiff_t>(j));
            figures.insert(figures.begin() + static_cast<std::ptrdiff_t>(i), std::move(taken));
            ++moves;
            j = i;  // the scan for this position starts again after it
        }
    }
}

void CItem::BuildWallOutlines(const GraphicsPath* path, const std::vector<int>& sizes, const GraphicsPath* edgePath,
                              const AngleLists* edgeAngles, const GraphicsPath* cutOuts, double scale,
                              GraphicsPath* outlines, GraphicsPath* body, std::vector<WallFigure>& figures,
                              const CWallBandProp& wall, bool outlineOnly)
{
    figures.clear();
    if (!outlines || !body)
        return;
    BuildBranchBands(path, sizes, wall.GetSize(), scale, true, outlines, figures);
    if (!outlineOnly)
        OrderBranchesForPainting(figures);

    body->AddPath(outlines, false);
    if (wall.GetShowNotches()) {
        GraphicsPath notches(Gdiplus::FillModeAlternate);
        AddWallNotches(&notches, edgePath, edgeAngles, wall, 0, scale);
        body->AddPath(&notches, false);
    }
    Subtract(*body, cutOuts);
}

void CItem::DrawWallBody(Gdiplus::Graphics* graphics, const GraphicsPath* path, const GraphicsPath* edgePath,
                         const AngleLists* edgeAngles, const GraphicsPath* cutOuts, double scale, const PointF& origin,
                         const PointF& extent, const CWallBandProp& wall, const std::vector<int>& sizes,
                         const CShadowProp& shadow, bool mirrored, bool outlineOnly, bool local)
{
    if (!graphics || !path || !(extent.X >= kMinExtent) || !(extent.Y >= kMinExtent))
        return;
    GraphicsPath outlines(Gdiplus::FillModeAlternate);
    GraphicsPath body(Gdiplus::FillModeAlternate);
    std::vector<WallFigure> figures;
    BuildWallOutlines(path, sizes, edgePath, edgeAngles, cutOuts, scale, &outlines, &body, figures, wall,
                      outlineOnly);

    if (!outlineOnly) {
        if (shadow.GetShow() && body.GetPointCount() > 0) {
            // The stroke covers the body grown by the wall's outline.
            const double w = wall.GetWidthWithOutline() * scale;
            std::unique_ptr<GraphicsPath> shape(outlines.Clone());
            Gdiplus::Pen pen(Gdiplus::Color(255, 255, 0, 0), static_cast<Gdiplus::REAL>(w), Gdiplus::UnitWorld);
            pen.SetLineJoin(Gdiplus::LineJoinMiter);
            BuildStrokeOutline(shape.get(), &pen, false, kStrokeFlatness);
            shape->AddPath(&outlines, false);
            RectF r;
            shape->GetBounds(&r);
            const double spread = shadow.GetSize() * scale;
            DrawShadow(graphics, &body, nullptr, shadow, ShadowOuter, PointF(r.X / scale, r.Y / scale),
                       Gdiplus::SizeF(r.Width / scale, r.Height / scale), scale, local,
                       PointF(static_cast<float>(r.X - spread), static_cast<float>(r.Y - spread)),
                       GetItemTypeRow(ItemType(m_type)).bandStrokes == BandStrokes::DoubleSpread, true);
        }
        Subtract(outlines, cutOuts);
        const CTextureProp texture = wall.GetTexture();
        if (texture.GetShow() && m_textureLibrary) {
            const Gdiplus::SizeF size(extent.X, extent.Y);
            for (const WallFigure& figure : figures)
                DrawTexturedFill(graphics, m_textureLibrary, figure.centre.get(), cutOuts, texture, figure.size * scale,
                                 texture.GetScale() / 100.0 * scale, origin, size, wall.GetSolidFill(),
                                 m_viewContext.PreviewQuality, false, 0, local, mirrored);
        } else {
            Gdiplus::SolidBrush brush(Gdiplus::Color(wall.GetSolidFill().GetColorWithOpacity()));
            graphics->FillPath(&brush, &outlines);
        }
    }

    const COutlineProp outline = wall.GetOutline();
    if (outlineOnly || outline.GetShow()) {
        const double width = GetItemTypeRow(ItemType(m_type)).ownWallOutline ? outline.GetSize() * scale
                                                                          : kOutlineFraction * wall.GetSize() * scale;
        graphics->DrawPath(NewWallOutlinePen(outline.GetColorWithOpacity(), width).get(), &outlines);
    }
}

// --- Notches ---------------------------------------------------------------------

void CItem::DrawNotches(Gdiplus::Graphics* graphics, const std::vector<PointF>& points,
                        const std::vector<double>& angles, std::vector<PointF>& drawn, CWallBandProp& wall,
                        double zoom, int bandWidth, bool outlineOnly)
{
    if (!graphics || points.empty())
        return;
    const double side = (2.0 * wall.GetNotchSize() + bandWidth) * zoom;
    const COutlineProp outline = wall.GetOutline();
    const double outlineWidth = GetItemTypeRow(ItemType(m_type)).ownWallOutline
                                    ? outline.GetSize() * zoom
                                    : wall.GetSize() * zoom * kOutlineFraction;
    for (size_t i = 0; i < points.size(); ++i) {
        const PointF& p = points[i];
        if (!NotchDrawnBefore(points, i, drawn)) {
            const double angle = i < angles.size() ? angles[i] : 0.0;
            GraphicsPath notch(Gdiplus::FillModeAlternate);
            AddNotchShape(&notch, p, angle, side, wall.GetNotchShape());
            if (!outlineOnly) {
                Gdiplus::SolidBrush brush(Gdiplus::Color(wall.GetSolidFill().GetColorWithOpacity()));
                graphics->FillPath(&brush, &notch);
                CTextureProp texture = wall.GetTexture();
                if (texture.GetShow() && m_textureLibrary) {
                    texture.SetAngle(angle * kDegreesPerRadian);
                    wall.SetTexture(texture);
                    RectF r;
                    notch.GetBounds(&r);
                    // Turned about the notch's own centre.
                    FillWithTexture(true, m_textureLibrary, PointF(0, 0), wall.GetTexture(), graphics, zoom,
                                    Gdiplus::SizeF(static_cast<float>(r.Width * zoom), static_cast<float>(r.Height * zoom)),
                                    &notch, true);
                }
            }
            if (outlineOnly || outline.GetShow())
                graphics->DrawPath(NewWallOutlinePen(outline.GetColor(), outlineWidth).get(), &notch);
        }
        drawn.push_back(p);
    }
}

bool CItem::NotchDrawnBefore(const std::vector<PointF>& points, size_t i, const std::vector<PointF>& drawn)
{
    const PointF& p = points[i];
    return IsPointInList(drawn.data(), static_cast<int>(drawn.size()), p) || (i > 0 && p == points[i - 1]);
}

void CItem::AppendOutlineNotchShapes(GraphicsPath* out, const std::vector<std::vector<PointF>>& points,
                                     const AngleLists& angles, const CWallBandProp& wall, double zoom)
{
    if (!out || !wall.GetShowNotches())
        return;
    std::vector<PointF> drawn;
    const double side = (2.0 * wall.GetNotchSize() + static_cast<int>(wall.GetWidthWithOutline())) * zoom;
    for (size_t k = 0; k < points.size(); ++k) {
        const std::vector<PointF>& figure = points[k];
        for (size_t i = 0; i < figure.size(); ++i) {
            if (!NotchDrawnBefore(figure, i, drawn)) {
                const double angle = k < angles.size() && i < angles[k].size() ? angles[k][i] : 0.0;
                GraphicsPath notch(Gdiplus::FillModeAlternate);
                AddNotchShape(&notch, figure[i], angle, side, wall.GetNotchShape());
                out->AddPath(&notch, false);
            }
            drawn.push_back(figure[i]);
        }
    }
}

void CItem::DrawOutlineNotches(Gdiplus::Graphics* graphics, const std::vector<std::vector<PointF>>& points,
                               const AngleLists& angles, const CWallBandProp& wall, bool outlineOnly, double zoom)
{
    if (!wall.GetShowNotches())
        return;
    std::vector<PointF> drawn;
    const int band = static_cast<int>(wall.GetWidthWithOutline());
    for (size_t i = 0; i < points.size(); ++i) {
        CWallBandProp copy(wall);
        DrawNotches(graphics, points[i], i < angles.size() ? angles[i] : std::vector<double>(), drawn, copy, zoom,
                    band, outlineOnly);
    }
}

void CItem::DrawWallNotches(Gdiplus::Graphics* graphics, const std::vector<std::vector<PointF>>& points,
                            const AngleLists& angles, const CWallBandProp& wall, const std::vector<int>& widths,
                            double zoom, bool outlineOnly)
{
    if (!wall.GetShowNotches())
        return;
    std::vector<PointF> drawn;
    const int outlineSize = wall.GetOutline().GetSize();
    for (size_t i = 0; i < points.size(); ++i) {
        CWallBandProp copy(wall);
        // A branch without a width entry takes the wall Size.
        const int band = (i < widths.size() ? widths[i] : wall.GetSize()) + outlineSize;
        DrawNotches(graphics, points[i], i < angles.size() ? angles[i] : std::vector<double>(), drawn, copy, zoom,
                    band, outlineOnly);
    }
}
