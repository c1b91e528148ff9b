// How spiral and platform staircases are drawn. Both lie on an elliptical
// arc about their centre: a spiral is a band along the arc cut by wedge
// shaped treads one stair width apart on the outer curve, each tread shading
// the one before it, with rails along both curves and an arrow up the
// flight; a platform is a stack of concentric rings stepping down from a
// raised landing to the outer rim, each step edge shading the step below.
//
// While the stairs tool places one (the view's pass for the item being
// drawn, outside the cache), the drawing follows the pointer: the size, then
// the start angle, then the swept angle, with a red guide line from the
// centre while an angle is chosen; the area of that preview is kept as the
// item's extra extent so that a move repaints only it.
//
// A staircase being dragged, edited, or drawn draws only its lines: the
// outline of its band, the tread or ring lines, the depth shading, plain
// railings and the arrow.
#include "items/stairs/StairsItem.h"

#include "items/base/ItemArcs.h"
#include "items/stairs/StairsPen.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlusPathGradient.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kArcTurn = 2 * std::numbers::pi;
// The flatness of rings and rails.
constexpr float kRingFlatness = 0.25f;
// The guide line of the angle being chosen.
constexpr Gdiplus::ARGB kGuideColour = 0xFFFF0000;
// The depth shading: black at alpha 100, fading to nothing.
constexpr Gdiplus::ARGB kDepthDark = 0x64000000;
constexpr Gdiplus::ARGB kDepthClear = 0x00000000;

bool IsWholeTurn(double sweep)
{
    return std::fabs(sweep * 180 / std::numbers::pi) >= 359.0;
}

bool HasFigure(const GraphicsPath& path)
{
    return path.GetPointCount() >= 2;
}

std::unique_ptr<GraphicsPath> NewPath()
{
    return std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
}

std::unique_ptr<GraphicsPath> Reversed(const GraphicsPath& path)
{
    std::unique_ptr<GraphicsPath> out(path.Clone());
    out->Reverse();
    return out;
}

PointF Scaled(const PointF& p, double s)
{
    return PointF(float(p.X * s), float(p.Y * s));
}

}  // namespace

// --- What both kinds share -------------------------------------------------------

bool CStairsItem::DrawsArcLinesOnly(bool beingDrawn) const
{
    return DrawnAsOutline() ||
           (!m_renderCacheSlot && beingDrawn);
}

struct CStairsItem::ArcPass {
    bool preview = false;    // the view's pass for the item being drawn
    bool linesOnly = false;  // dragged, edited or drawn
    bool marker = false;     // the point marker of the item being drawn
    Gdiplus::PointF centre;  // on the device
    Gdiplus::RectF bounds;   // the item's, in map units
    Gdiplus::PointF origin;  // the bounds' corner times zoom
    Gdiplus::SizeF size;     // the bounds' size times zoom
    CPictureLibrary* textures = nullptr;
    int quality = 0;
    // The flight's start and sweep, and its outer arc (in map units) of
    // full width W and height H.
    double start = 0;
    double sweep = 0;
    std::unique_ptr<GraphicsPath> outer;
    double W = 0;
    double H = 0;
};

bool CStairsItem::BeginArcPass(Gdiplus::Graphics* g, bool beingDrawn, bool intoCache, double zoom, bool flip,
                               ArcPass& pass)
{
    pass.preview = beingDrawn && !m_renderCacheSlot && !intoCache;
    pass.linesOnly = DrawsArcLinesOnly(beingDrawn);
    pass.marker = !m_renderCacheSlot && beingDrawn;
    pass.textures = m_textureLibrary;
    pass.quality = m_viewContext.PreviewQuality;
    // The placement step under way takes the pointer (the draw point).
    if (pass.preview && (m_drawPoint.X != -1 || m_drawPoint.Y != -1))
        TakePlacementValue(m_drawPoint);
    if (m_radiusPoint.X == -1 && m_radiusPoint.Y == -1) {
        if (pass.marker && HasPosition())
            DrawPointMarker(g, m_position, zoom);
        return false;
    }
    pass.start = m_startAngle;
    pass.sweep = m_sweepAngle;
    if (flip) {
        pass.start += pass.sweep;
        pass.sweep = -pass.sweep;
    }
    pass.outer = NewPath();
    AddArcPiece(pass.outer.get(), m_radiusPoint, pass.start, pass.sweep, pass.W, pass.H);
    if (pass.preview)
        ShowPreview(g, *pass.outer, pass.W, pass.H, zoom);
    return true;
}

void CStairsItem::PlaceArcPass(const Matrix& toDevice, double zoom, ArcPass& pass)
{
    pass.centre = m_centre;
    toDevice.TransformPoints(&pass.centre, 1);
    pass.bounds = GetBounds(false);
    pass.origin = PointF(float(pass.bounds.X * zoom), float(pass.bounds.Y * zoom));
    pass.size = Gdiplus::SizeF(float(pass.bounds.Width * zoom), float(pass.bounds.Height * zoom));
}

void CStairsItem::AddArcPiece(GraphicsPath* path, const PointF& dragPoint, double start, double sweep, double& width,
                              double& height) const
{
    ItemArcs::AddPieFromDrag(path, dragPoint, m_centre, true, start, sweep, m_ratio, width, height);
}

std::unique_ptr<GraphicsPath> CStairsItem::ArcPiece(const PointF& dragPoint, double start, double sweep,
                                                    const Matrix& toDevice) const
{
    auto path = NewPath();
    double w = 0;
    double h = 0;
    AddArcPiece(path.get(), dragPoint, start, sweep, w, h);
    path->Transform(&toDevice);
    return path;
}

Matrix* CStairsItem::NewDeviceMatrix(bool intoCache, double zoom)
{
    auto* m = new Matrix();
    if (intoCache) {
        const RectF b = GetBounds(false);
        m->Translate(-b.X, -b.Y);
    }
    m->Scale(float(zoom), float(zoom), Gdiplus::MatrixOrderAppend);
    return m;
}

void CStairsItem::ShowPreview(Gdiplus::Graphics* g, const GraphicsPath& outer, double width, double height,
                              double zoom)
{
    // The extent of the preview: the outer arc, and the guide line while an
    // angle is chosen.
    std::vector<RectF> parts;
    if (outer.GetPointCount() > 0) {
        RectF r;
        outer.GetBounds(&r);
        parts.push_back(r);
    }
    const PointF p = m_drawPoint;
    const bool choosingAngle = m_placementState == kSizeSet || m_placementState == kStartAngleSet;
    const double dx = double(p.X) - m_centre.X;
    const double dy = double(p.Y) - m_centre.Y;
    const double length = std::hypot(dx, dy);
    // No guide from the centre towards a pointer on it.
    if (choosingAngle && (p.X != -1 || p.Y != -1) && length > 0 && std::isfinite(length)) {
        const PointF end(float(m_centre.X + dx / length * width / 2), float(m_centre.Y + dy / length * height / 2));
        Gdiplus::Pen guide(Gdiplus::Color(kGuideColour), 2.0f);
        g->DrawLine(&guide, Scaled(m_centre, zoom), Scaled(end, zoom));
        parts.emplace_back(std::min(m_centre.X, end.X), std::min(m_centre.Y, end.Y), std::fabs(end.X - m_centre.X),
                           std::fabs(end.Y - m_centre.Y));
    }
    RectF extent(0, 0, 0, 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i == 0)
            extent = parts[i];
        else
            RectF::Union(extent, extent, parts[i]);
    }
    m_previewExtent = extent;
    m_drawnExtent = extent;
}

Gdiplus::RectF CStairsItem::GetExtraExtent()
{
    return m_previewExtent;
}

// --- Spiral ----------------------------------------------------------------------

void CStairsItem::DrawSpiral(Gdiplus::Graphics* g, bool beingDrawn, bool intoCache, double zoom)
{
    const CStairsProperties& record = m_properties;
    ArcPass pass;
    if (!BeginArcPass(g, beingDrawn, intoCache, zoom, record.GetInvertDirection(), pass))
        return;
    // The outer, inner and middle arcs.
    const double start = pass.start;
    const double sweep = pass.sweep;
    const double W = pass.W;
    const double H = pass.H;
    GraphicsPath* outer = pass.outer.get();
    double sW = 0;
    double sH = 0;
    ClampedInsets(W, H, sW, sH);
    const PointF innerDrag(float(m_centre.X + W / 2 - sW), float(m_radiusPoint.Y + H / 2 - sH));
    const PointF middleDrag(float(m_centre.X + W / 2 - sW / 2), float(m_radiusPoint.Y + H / 2 - sH / 2));
    const std::unique_ptr<Matrix> toDevice(NewDeviceMatrix(intoCache, zoom));
    outer->Transform(toDevice.get());
    const auto inner = ArcPiece(innerDrag, start, sweep, *toDevice);
    // An ellipse without width (a damaged file) has no arcs to draw.
    if (!HasFigure(*outer) || !HasFigure(*inner)) {
        if (pass.marker)
            DrawPointMarker(g, m_position, zoom);
        return;
    }
    PlaceArcPass(*toDevice, zoom, pass);

    // The tread points, a half tread apart along the outer arc.
    std::vector<PointF> points;
    const double spacing = record.GetTreadWidth() * zoom / 2;
    if (spacing > 0)
        CUtilities::PlacePointsAlongPath(outer, points, true, nullptr, false, spacing, 0, false);
    const size_t n = points.size() - points.size() % 2;
    std::vector<PointF> inward(n);
    for (size_t i = 0; i < n; ++i)
        inward[i] = CUtilities::GetUnitVector(pass.centre, points[i]);

    // The band between the two arcs.
    auto band = std::unique_ptr<GraphicsPath>(outer->Clone());
    band->AddPath(Reversed(*inner).get(), true);
    band->CloseFigure();

    if (!pass.linesOnly && record.GetStepFill().GetShow()) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(record.GetStepFill().GetColorWithOpacity())};
        g->FillPath(&brush, band.get());
    }

    // Every other tread point starts a textured tread within its sector.
    if (!pass.linesOnly && record.GetStepTexture().GetShow() && pass.textures && n >= 2) {
        const double step = sweep / double(n / 2);
        for (size_t j = 1, k = 0; j < n; j += 2, ++k) {
            const double from = start + double(k) * step;
            auto sector = ArcPiece(m_radiusPoint, from, step, *toDevice);
            sector->AddPath(Reversed(*ArcPiece(innerDrag, from, step, *toDevice)).get(), true);
            sector->CloseFigure();
            const Gdiplus::GraphicsState saved = g->Save();
            g->SetClip(sector.get(), Gdiplus::CombineModeIntersect);
            GraphicsPath line(Gdiplus::FillModeAlternate);
            const double reach = 1.5 * record.GetSize() * zoom;
            line.AddLine(points[j], PointF(float(points[j].X - inward[j].X * reach),
                                           float(points[j].Y - inward[j].Y * reach)));
            CUtilities::DrawTexturedFill(g, pass.textures, &line, nullptr, record.GetStepTexture(),
                                         1.05 * record.GetTreadWidth() * zoom,
                                         record.GetStepTexture().GetScale() / 100.0 * zoom, pass.origin, pass.size,
                                         record.GetStepFill(), pass.quality, record.GetStaggerTexture(), int(k), intoCache,
                                         false);
            g->Restore(saved);
        }
    }

    // The tread edges: from every even point inwards across the band.
    struct Edge {
        PointF out;
        PointF in;
    };
    std::vector<Edge> edges;
    for (size_t i = 0; i < n; i += 2)
        edges.push_back({points[i], PointF(float(points[i].X - inward[i].X * sW * zoom),
                                           float(points[i].Y - inward[i].Y * sH * zoom))});

    // Each edge shades the step before it.
    if (!pass.linesOnly && record.GetShadowing() && edges.size() >= 2) {
        const CShadowProp shadow = stairs_pens::StepShadow(record.GetTreadWidth());
        for (size_t j = 1; j < edges.size(); ++j) {
            GraphicsPath line(Gdiplus::FillModeAlternate);
            line.AddLine(edges[j].out, edges[j].in);
            const PointF quad[4] = {edges[j].out, edges[j].in, edges[j - 1].in, edges[j - 1].out};
            GraphicsPath step(Gdiplus::FillModeAlternate);
            step.AddPolygon(quad, 4);
            stairs_pens::CastStepShadow(g, line, step, shadow, record.GetSize(), zoom, intoCache);
        }
    }

    // The tread lines; the start edge is never drawn.
    {
        const auto pen = stairs_pens::LinePen(record.GetStepOutline().GetColor(),
                                              record.GetStepOutline().GetSize() * zoom, Gdiplus::LineCapFlat);
        for (size_t j = 1; j < edges.size(); ++j)
            g->DrawLine(pen.get(), edges[j].out, edges[j].in);
    }

    // Darkest at the start of the flight, fading along it.
    if (record.GetDepthShading()) {
        const auto middle = ArcPiece(middleDrag, start, sweep, *toDevice);
        if (HasFigure(*middle))
            CUtilities::DrawGradientStroke(g, middle.get(), kDepthDark, kDepthClear, intoCache,
                                           intoCache ? PointF(0, 0) : pass.origin, pass.size, sW, zoom);
    }

    if (pass.linesOnly)
        DrawOutline(g, band.get(), record.GetStepOutline(), pass.marker, zoom);

    // The rails along both curves.
    if (record.GetRailingShow()) {
        std::unique_ptr<GraphicsPath> rails[2] = {std::unique_ptr<GraphicsPath>(outer->Clone()),
                                                  std::unique_ptr<GraphicsPath>(inner->Clone())};
        const bool textured = !pass.linesOnly && record.GetRailingTexture().GetShow() && pass.textures;
        const auto pen = stairs_pens::LinePen(record.GetRailingFill().GetColor(), record.GetRailingWidth() * zoom,
                                              Gdiplus::LineCapFlat);
        for (auto& rail : rails) {
            rail->Flatten(nullptr, kRingFlatness);
            if (textured)
                CUtilities::DrawTexturedFill(g, pass.textures, rail.get(), nullptr, record.GetRailingTexture(),
                                             record.GetRailingWidth() * zoom,
                                             record.GetRailingTexture().GetScale() / 100.0 * zoom, pass.origin,
                                             pass.size, record.GetRailingFill(), pass.quality, false, 0, intoCache, false);
            else
                g->DrawPath(pen.get(), rail.get());
        }
    }

    // The arrow over 10 to 40 % of the flight, pointing up it.
    if (record.GetDirectionArrow().GetShow()) {
        const auto shaft = ArcPiece(middleDrag, start + 0.1 * sweep, 0.3 * sweep, *toDevice);
        if (HasFigure(*shaft))
            stairs_pens::DrawArrow(g, *shaft, record.GetDirectionArrow().GetColor(), zoom, -3.0f);
    }

    if (pass.marker)
        DrawPointMarker(g, m_position, zoom);
}

// --- Platform --------------------------------------------------------------------

void CStairsItem::DrawPlatform(Gdiplus::Graphics* g, bool beingDrawn, bool intoCache, double zoom)
{
    const CStairsProperties& record = m_properties;
    ArcPass pass;
    if (!BeginArcPass(g, beingDrawn, intoCache, zoom, false, pass))
        return;
    const bool inverted = record.GetInvertDirection();
    const double start = pass.start;
    const double sweep = pass.sweep;
    const double W = pass.W;
    const double H = pass.H;
    const bool whole = IsWholeTurn(sweep);
    const double size = record.GetSize();
    const double sCap = size > W / 2 ? W / 2 - 1 : size;
    const double tread = record.GetTreadWidth();
    const int steps = tread > 0 ? int(std::min(size * zoom / (tread * zoom), 100000.0)) : 0;
    const int N = 2 * std::max(steps, 0) + 1;
    const double d = sCap / N;
    const std::unique_ptr<Matrix> toDevice(NewDeviceMatrix(intoCache, zoom));

    // The rings, outer (0) to innermost (N - 1), and the same a little
    // longer at both ends for the texture. A spacing of nothing (a damaged
    // record) gives no rings.
    std::vector<std::unique_ptr<GraphicsPath>> rings;
    std::vector<std::unique_ptr<GraphicsPath>> extended;
    if (d > 0 && std::isfinite(d)) {
        for (int i = 0; i < N; ++i) {
            const PointF drag(float(m_centre.X + W / 2 - i * d), float(m_radiusPoint.Y + H / 2 - i * d));
            rings.push_back(ArcPiece(drag, start, sweep, *toDevice));
            rings.back()->Flatten(nullptr, kRingFlatness);
            extended.push_back(ArcPiece(drag, start - 0.01, sweep + 0.02, *toDevice));
            extended.back()->Flatten(nullptr, kRingFlatness);
        }
    }
    if (rings.empty() || !HasFigure(*rings.front()) || !HasFigure(*rings.back())) {
        if (pass.marker)
            DrawPointMarker(g, m_position, zoom);
        return;
    }
    const auto outerEllipse =
        ArcPiece(PointF(float(m_centre.X + W), float(m_radiusPoint.Y + H)), start, kArcTurn, *toDevice);
    const auto centreEllipse =
        ArcPiece(PointF(float(m_centre.X - d), float(m_radiusPoint.Y - d)), start, kArcTurn, *toDevice);
    std::unique_ptr<GraphicsPath> rim;
    if (!whole && W > 0) {
        const double delta = (tread / 2) / (W / 2);
        rim = ArcPiece(m_radiusPoint, start + delta / 2, sweep - delta, *toDevice);
    } else {
        rim.reset(rings.front()->Clone());
    }
    PlaceArcPass(*toDevice, zoom, pass);

    // The end edges, the band and the platform.
    const GraphicsPath& outer = *rings.front();
    const GraphicsPath& innermost = *rings.back();
    const std::vector<PointF> outerPoints = outer.GetPoints();
    const std::vector<PointF> innerPoints = innermost.GetPoints();
    const PointF startEdge[2] = {innerPoints.front(), outerPoints.front()};
    const PointF endEdge[2] = {innerPoints.back(), outerPoints.back()};
    auto band = Reversed(innermost);
    band->AddPath(&outer, true);
    if (!whole)
        band->CloseFigure();
    std::unique_ptr<GraphicsPath> platform(innermost.Clone());
    platform->CloseFigure();

    if (!pass.linesOnly && record.GetStepFill().GetShow()) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(record.GetStepFill().GetColorWithOpacity())};
        g->FillPath(&brush, band.get());
        if (record.GetLanding())
            g->FillPath(&brush, platform.get());
    }

    // The texture along the middle of every step, within the band.
    if (!pass.linesOnly && record.GetStepTexture().GetShow() && pass.textures) {
        GraphicsPath middles(Gdiplus::FillModeAlternate);
        for (int i = 1; i < N; i += 2) {
            middles.AddPath(extended[size_t(i)].get(), false);
            middles.StartFigure();
        }
        if (middles.GetPointCount() > 0) {
            const Gdiplus::GraphicsState saved = g->Save();
            g->SetClip(band.get(), Gdiplus::CombineModeIntersect);
            CUtilities::DrawTexturedFill(g, pass.textures, &middles, nullptr, record.GetStepTexture(), 2 * (d + 1) * zoom,
                                         record.GetStepTexture().GetScale() / 100.0 * zoom, pass.origin, pass.size,
                                         record.GetStepFill(), pass.quality, record.GetStaggerTexture(), 0, intoCache,
                                         false);
            g->Restore(saved);
        }
        if (record.GetLanding())
            FillWithTexture(true, pass.textures, PointF(pass.bounds.X, pass.bounds.Y), record.GetStepTexture(), g, zoom, pass.size,
                            platform.get(), false);
    }

    // Every step edge shades the step below it: outwards, the rim onto the
    // floor, or inwards when the flight is inverted.
    if (!pass.linesOnly && record.GetShadowing()) {
        const CShadowProp shadow = stairs_pens::StepShadow(record.GetTreadWidth());
        for (int j = 0; j < N; j += 2) {
            const GraphicsPath& edge = j == 0 ? *rim : *rings[size_t(j)];
            std::unique_ptr<GraphicsPath> clip;
            if (!inverted && j > 0) {
                clip = Reversed(*rings[size_t(j)]);
                clip->AddPath(rings[size_t(j - 2)].get(), true);
                clip->CloseFigure();
            } else if (!inverted) {
                clip = Reversed(N > 1 ? *rings[2] : *centreEllipse);
                clip->AddPath(rings[0].get(), true);
                clip->CloseFigure();
                clip->StartFigure();
                clip->AddPath(outerEllipse.get(), false);
            } else {
                clip = Reversed(j < N - 1 ? *rings[size_t(j + 2)] : *centreEllipse);
                clip->AddPath(rings[size_t(j)].get(), true);
                clip->CloseFigure();
            }
            stairs_pens::CastStepShadow(g, edge, *clip, shadow, size, zoom, intoCache);
        }
    }

    // Dark at the rim, clear at the landing (the other way round inverted).
    if (record.GetDepthShading()) {
        std::unique_ptr<GraphicsPath> shaded(band->Clone());
        const Gdiplus::ARGB rimColour = inverted ? kDepthClear : kDepthDark;
        const Gdiplus::ARGB centreColour = inverted ? kDepthDark : kDepthClear;
        Gdiplus::PathGradientBrush brush(shaded.get());
        brush.SetCenterPoint(pass.centre);
        brush.SetCenterColor(Gdiplus::Color(centreColour));
        if (brush.GetSurroundColorCount() >= 1) {
            Gdiplus::Color surround(rimColour);
            Gdiplus::INT one = 1;
            brush.SetSurroundColors(&surround, &one);
        }
        const Gdiplus::Color blend[4] = {Gdiplus::Color(rimColour), Gdiplus::Color(rimColour),
                                         Gdiplus::Color(centreColour), Gdiplus::Color(centreColour)};
        const Gdiplus::REAL positions[4] = {0.0f, 0.01f, float(W > 0 ? size / (W / 2) : 1.0), 1.0f};
        brush.SetInterpolationColors(blend, positions, 4);
        g->FillPath(&brush, shaded.get());
        if (record.GetLanding() && inverted) {
            Gdiplus::SolidBrush dark{Gdiplus::Color(centreColour)};
            g->FillPath(&dark, platform.get());
        }
    }

    // The step edges, and the landing's.
    {
        const auto pen = stairs_pens::LinePen(record.GetStepOutline().GetColor(),
                                              record.GetStepOutline().GetSize() * zoom, Gdiplus::LineCapFlat);
        for (int j = 0; j < N; j += 2)
            g->DrawPath(pen.get(), rings[size_t(j)].get());
        if (record.GetLanding())
            g->DrawPath(pen.get(), platform.get());
    }

    // The two ends of a flight short of a whole turn: railings, or lines.
    if (!whole) {
        if (record.GetRailingShow()) {
            const bool textured = !pass.linesOnly && record.GetRailingTexture().GetShow() && pass.textures;
            const auto pen = stairs_pens::LinePen(record.GetRailingFill().GetColor(), record.GetRailingWidth() * zoom,
                                                  Gdiplus::LineCapFlat);
            for (const PointF* e : {startEdge, endEdge}) {
                GraphicsPath line(Gdiplus::FillModeAlternate);
                line.AddLine(e[0], e[1]);
                if (textured)
                    CUtilities::DrawTexturedFill(g, pass.textures, &line, nullptr, record.GetRailingTexture(),
                                                 record.GetRailingWidth() * zoom,
                                                 record.GetRailingTexture().GetScale() / 100.0 * zoom, pass.origin,
                                                 pass.size, record.GetRailingFill(), pass.quality, false, 0, intoCache,
                                                 false);
                else
                    g->DrawPath(pen.get(), &line);
            }
        } else {
            const COutlineProp& outline = record.GetStepOutline();
            auto pen = stairs_pens::LinePen(outline.GetColorWithOpacity(), outline.GetSize() * zoom,
                                            Gdiplus::LineCapRound);
            pen->SetDashStyle(static_cast<Gdiplus::DashStyle>(outline.GetStyle()));
            for (const PointF* e : {startEdge, endEdge})
                g->DrawLine(pen.get(), e[0], e[1]);
        }
    }

    if (pass.linesOnly)
        DrawOutline(g, band.get(), record.GetStepOutline(), pass.marker, zoom);
    if (pass.marker)
        DrawPointMarker(g, m_position, zoom);
}
