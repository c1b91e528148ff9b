// What a travel route looks like: its line with the cap shapes at the free
// ends of its branches, composed in one bitmap and made transparent once;
// the route being drawn with its rubber band; its SVG form and the area its
// stroke covers.
#include "items/road/SearouteItem.h"

#include "render/svg/SVGWriter.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The base inset of each cap shape, in cap units.
constexpr float kCapInsets[] = {2, 1, 0, 2, 2};

// The rectangle grown outwards to whole units.
RectF WholeUnits(const RectF& r)
{
    const double x0 = std::floor(double(r.X));
    const double y0 = std::floor(double(r.Y));
    const double x1 = std::ceil(double(r.X) + r.Width);
    const double y1 = std::ceil(double(r.Y) + r.Height);
    return RectF(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                 static_cast<float>(y1 - y0));
}

bool HasArea(const RectF& r)
{
    return r.Width > 0 && r.Height > 0;
}

bool ContainsRect(const RectF& outer, const RectF& inner)
{
    return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Width <= outer.X + outer.Width &&
           inner.Y + inner.Height <= outer.Y + outer.Height;
}

// How many times p occurs in points, counting up to 2.
int CountUpToTwo(const std::vector<PointF>& points, const PointF& p)
{
    int n = 0;
    for (const PointF& q : points)
        if (q.X == p.X && q.Y == p.Y && ++n == 2)
            break;
    return n;
}

// A stretch of a figure that can show in an area: its points, the length
// of the figure before it, and whether it holds the figure's first and last
// point.
struct FigureRun {
    std::vector<PointF> points;
    double before = 0;
    bool first = false;
    bool last = false;
};

// The stretches of the figure (flattened) whose segments, grown by margin,
// meet area; what lies between them is left out.
std::vector<FigureRun> RunsMeeting(const GraphicsPath& figure, const RectF& area, double margin)
{
    std::unique_ptr<GraphicsPath> flat(figure.Clone());
    flat->Flatten(nullptr, 0.25f);
    const std::vector<PointF> points = flat->GetPoints();
    std::vector<FigureRun> runs;
    FigureRun run;
    bool open = false;
    double along = 0;
    const auto m = static_cast<Gdiplus::REAL>(margin);
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const PointF& a = points[k];
        const PointF& b = points[k + 1];
        RectF box(std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y));
        box.Inflate(m, m);
        if (box.IntersectsWith(area)) {
            if (!open) {
                run = FigureRun();
                run.before = along;
                run.first = k == 0;
                run.points.push_back(a);
                open = true;
            }
            run.points.push_back(b);
        } else if (open) {
            runs.push_back(std::move(run));
            open = false;
        }
        along += CUtilities::GetDistance(a, b);
    }
    if (open) {
        run.last = true;
        runs.push_back(std::move(run));
    }
    return runs;
}

}  // namespace

// --- Cap shapes ------------------------------------------------------------------------------

void CSearouteItem::BuildCapShape(int cap, GraphicsPath& shape)
{
    shape.Reset();
    switch (cap) {
    case ROUTE_CAP_ARROW: {
        const PointF corners[] = {PointF(1, -2), PointF(0, 0), PointF(-1, -2)};
        shape.AddPolygon(corners, 3);
        break;
    }
    case ROUTE_CAP_CLASSIC_ARROW: {
        const PointF corners[] = {PointF(1, -2), PointF(0, 0), PointF(-1, -2), PointF(0, -4.0f / 3)};
        shape.AddPolygon(corners, 4);
        break;
    }
    case ROUTE_CAP_OPEN_ARROW: {
        const PointF corners[] = {PointF(1.5f, -3), PointF(0, 0), PointF(-1.5f, -3)};
        shape.AddLines(corners, 3);
        break;
    }
    case ROUTE_CAP_CIRCLE:
        shape.AddEllipse(-1.0f, -2.0f, 2.0f, 2.0f);
        break;
    case ROUTE_CAP_SQUARE:
        shape.AddRectangle(RectF(-1, -2, 2, 2));
        break;
    default:
        break;
    }
}

// --- Drawing --------------------------------------------------------------------------------

void CSearouteItem::Draw(Gdiplus::Graphics* graphics, bool, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const RectF bounds = GetBounds(false);
    const RectF* origin = intoCache ? &bounds : nullptr;

    if (DrawEditOutline(graphics, zoom, origin))
        return;

    const uint32_t rgb = m_properties.GetColor() & 0x00FFFFFFu;
    const uint32_t alpha = static_cast<uint32_t>(int(DrawnOpacity() * 255.0 / 100));
    Gdiplus::Pen pen(Gdiplus::Color((alpha << 24) | rgb), static_cast<Gdiplus::REAL>(DrawnSize() * zoom));
    pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(DrawnDashStyle()));
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    pen.SetDashCap(Gdiplus::DashCapFlat);

    std::unique_ptr<GraphicsPath> route = ScaledCopy(m_path.get(), zoom, origin);
    std::unique_ptr<GraphicsPath> skeleton = ScaledCopy(m_basePath.get(), zoom, origin);

    if (!m_renderCacheSlot) {
        // The route being drawn: the stroke, or the rubber band to the
        // pointer.
        const GraphicsPath* stroke = GetStrokePath();
        if (stroke && stroke->GetPointCount() > 0) {
            std::unique_ptr<GraphicsPath> scaled = ScaledCopy(stroke, zoom, nullptr);
            route->AddPath(scaled.get(), true);
        } else if (m_drawPoint.X != -1 && m_drawPoint.Y != -1 && HasPosition()) {
            const CToolSettings* settings = GetToolSettings();
            const CSearouteToolSettings fallback;
            BuildDrawingPath(graphics, route.get(), settings ? *settings : fallback, true, PointF(-1, -1), zoom);
        }
        RectF extent(0, 0, 0, 0);
        if (HasPosition())
            route->GetBounds(&extent);
        m_drawnExtent = extent;
    }
    if (route->GetPointCount() == 0)
        return;

    const int cap = DrawnEndCap();
    if (cap == ROUTE_CAP_NONE) {
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
        DrawDirect(graphics, &pen, *route);
        return;
    }
    GraphicsPath capShape(Gdiplus::FillModeAlternate);
    BuildCapShape(cap, capShape);

    // The area the composition covers: the line, half the pen and the cap
    // shapes (an open arrow reaches 1.5 cap units sideways, and its stroke
    // half a unit more), within what the target shows.
    RectF lineBounds;
    route->GetBounds(&lineBounds);
    const double width = DrawnSize() * zoom;
    const double capUnit = std::max(2.0, width * DrawnCapSize());
    const double reach = width / 2 + 2 * capUnit + 2;
    RectF area = lineBounds;
    area.Inflate(static_cast<Gdiplus::REAL>(reach), static_cast<Gdiplus::REAL>(reach));
    area = WholeUnits(area);
    RectF visible;
    if (graphics->GetVisibleClipBounds(&visible) == Gdiplus::Ok && HasArea(visible)) {
        RectF shown;
        if (!RectF::Intersect(shown, area, WholeUnits(visible)))
            return;
        area = shown;
    }
    if (!DrawComposed(graphics, &pen, *route, *skeleton, capShape, area, reach)) {
        // No bitmap for it: the route stroked straight onto the target.
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
        DrawDirect(graphics, &pen, *route);
    }
}

void CSearouteItem::DrawDirect(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen, const GraphicsPath& route)
{
    graphics->DrawPath(pen, &route);
}

bool CSearouteItem::DrawComposed(Gdiplus::Graphics* graphics, Gdiplus::Pen* pen, GraphicsPath& route,
                                 GraphicsPath& skeleton, const GraphicsPath& capShape, const RectF& area,
                                 double reach)
{
    const int w = static_cast<int>(area.Width);
    const int h = static_cast<int>(area.Height);
    if (!HasArea(area) || !Gdiplus::Bitmap::IsAllocatable(w, h))
        return false;
    Gdiplus::Bitmap picture(w, h, Gdiplus::PixelFormat32bppPARGB);
    if (picture.GetLastStatus() != Gdiplus::Ok)
        return false;

    const int cap = DrawnEndCap();
    const bool outlined = cap == ROUTE_CAP_OPEN_ARROW;
    Gdiplus::CustomLineCap custom(outlined ? nullptr : &capShape, outlined ? &capShape : nullptr,
                                  Gdiplus::LineCapFlat, kCapInsets[cap]);
    custom.SetWidthScale(static_cast<Gdiplus::REAL>(DrawnCapSize()));
    std::unique_ptr<Gdiplus::Pen> opaque(pen->Clone());
    opaque->SetColor(Gdiplus::Color(0xFF000000 | (m_properties.GetColor() & 0x00FFFFFFu)));

    {
        Gdiplus::Graphics canvas(&picture);
        SetGraphicsQuality(&canvas, m_viewContext.PreviewQuality);
        canvas.TranslateTransform(-area.X, -area.Y);
        const std::vector<PointF> joints = skeleton.GetPoints();
        FigureList figures = SplitFigures(&route);
        FigureList baseFigures = SplitFigures(&skeleton);
        for (size_t i = 0; i < figures.size(); ++i) {
            bool startCap = true;
            bool endCap = true;
            if (i < baseFigures.size() && baseFigures[i]->GetPointCount() >= 2) {
                const std::vector<PointF> points = baseFigures[i]->GetPoints();
                startCap = CountUpToTwo(joints, points.front()) < 2;
                endCap = CountUpToTwo(joints, points.back()) < 2;
            }
            const auto setCaps = [&](bool atStart, bool atEnd) {
                if (atStart)
                    opaque->SetCustomStartCap(&custom);
                else
                    opaque->SetStartCap(Gdiplus::LineCapFlat);
                if (atEnd)
                    opaque->SetCustomEndCap(&custom);
                else
                    opaque->SetEndCap(Gdiplus::LineCapFlat);
            };
            setCaps(startCap, endCap);
            RectF extent;
            figures[i]->GetBounds(&extent);
            extent.Inflate(static_cast<Gdiplus::REAL>(reach), static_cast<Gdiplus::REAL>(reach));
            if (figures[i]->GetPointCount() < 2 || ContainsRect(area, extent)) {
                DrawLineWithCaps(&canvas, opaque.get(), figures[i].get(), &capShape, &capShape, cap, cap);
                continue;
            }
            // A figure reaching far past the area (a route zoomed in): only
            // its stretches that can show are drawn, each with its dashes
            // where they fall on the whole figure (whose dashes begin after
            // the line is shortened under its start cap).
            const double startTrim = startCap ? GetLineCapLayout(opaque.get(), cap, cap).startTrim : 0.0;
            for (const FigureRun& run : RunsMeeting(*figures[i], area, reach)) {
                if (run.points.size() < 2)
                    continue;
                setCaps(startCap && run.first, endCap && run.last);
                // The drawing layer takes the offset in units, not pen widths.
                const double phase = run.first ? 0.0 : run.before - startTrim;
                opaque->SetDashOffset(static_cast<Gdiplus::REAL>(phase));
                GraphicsPath stretch(Gdiplus::FillModeAlternate);
                stretch.AddLines(run.points.data(), static_cast<Gdiplus::INT>(run.points.size()));
                DrawLineWithCaps(&canvas, opaque.get(), &stretch, &capShape, &capShape, cap, cap);
            }
            opaque->SetDashOffset(0);
        }
    }
    // One opacity over everything composed: overlaps do not darken.
    ApplyBitmapOpacity(&picture, int(DrawnOpacity() * 255.0 / 100), 0, 0, 0, 0);
    graphics->DrawImage(&picture, area, 0, 0, static_cast<Gdiplus::REAL>(w), static_cast<Gdiplus::REAL>(h),
                        Gdiplus::UnitPixel);
    return true;
}

// --- SVG and the covered area ---------------------------------------------------------------

void CSearouteItem::WriteSvg(CSVGWriter& svg, double scale)
{
    line_pen::WriteStrokedLine(svg, m_path.get(), scale, m_properties.GetColor(), DrawnOpacity(), DrawnSize(),
                               DrawnDashStyle());
}

void CSearouteItem::AppendPathTo(GraphicsPath* out, bool)
{
    line_pen::AppendStrokeArea(out, m_path.get(), DrawnSize(), DrawnDashStyle());
}
