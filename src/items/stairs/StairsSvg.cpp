// The SVG form of a staircase: one group of the band in the step colour,
// the tread lines (and a segment staircase's corner lines), and the outline.
// Textures, shadows, shading, railings and the arrow are not written.
#include "items/stairs/StairsItem.h"

#include "render/Utilities.h"
#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::PointF;

namespace {

constexpr double kFlatness = 0.25;

// Both callers pass coordinates already multiplied by scale, so the pen's width must be multiplied
// too. Flat caps end a tread line exactly at its end points.
std::unique_ptr<Gdiplus::Pen> EdgePen(const COutlineProp& outline, double scale)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(outline.GetColor()),
                                              Gdiplus::REAL(outline.GetSize() * scale));
    pen->SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    return pen;
}

}  // namespace

void CStairsItem::WriteSegmentSvg(CSVGWriter& svg, double scale)
{
    const CStairsProperties& record = m_properties;
    svg.BeginGroup();
    const double size = record.GetSize() * scale;
    // Only this copy is scaled; m_path keeps the item's own units. Everything below works in
    // scaled coordinates, so each size taken from the record needs its own factor of scale.
    std::unique_ptr<GraphicsPath> centre = CItem::CopyPath(m_path.get());
    Matrix m;
    m.Scale(float(scale), float(scale));
    centre->Transform(&m);

    Gdiplus::Pen band(Gdiplus::Color(record.GetStepFill().GetColorWithOpacity()), float(size));
    band.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    band.SetLineJoin(Gdiplus::LineJoinMiter);
    band.SetDashStyle(Gdiplus::DashStyle(record.GetStepFill().GetStyle()));
    svg.WriteStrokedPath(&band, centre.get());

    // Works on a second copy, since centre's points are read again below for the treads. The
    // non-zero merge unites areas where the widened band overlaps itself. With fewer than two
    // points there is nothing to widen.
    std::unique_ptr<GraphicsPath> outline = CItem::CopyPath(centre.get());
    if (outline->GetPointCount() >= 2) {
        Gdiplus::Pen solid(Gdiplus::Color(0xFF000000), float(size));
        solid.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
        solid.SetLineJoin(Gdiplus::LineJoinMiter);
        CUtilities::BuildStrokeOutline(outline.get(), &solid, false, kFlatness);
        CUtilities::MergePathFigures(outline.get(), ClipperLib::pftNonZero, false, kFlatness);
    }

    // The treads every step along each pair of points, short of the corner
    // cuts, and the corner lines between winders.
    struct Line {
        PointF from;
        PointF to;
    };
    std::vector<Line> lines;
    const std::vector<PointF> q = centre->GetPoints();
    const double t = record.GetTreadWidth() * scale;
    // Half the band plus half the outline's pen, so the corner geometry is measured to the outer
    // edge of the drawn outline.
    const double hw = (record.GetSize() / 2.0 + record.GetStepOutline().GetSize() / 2.0) * scale;
    double startCut = 0;
    // The test on t keeps a zero tread width from being divided by. Writing i + 1 < size also
    // covers an empty path, where size - 1 would wrap round.
    for (size_t i = 0; t > 0 && i + 1 < q.size(); ++i) {
        const double len = CUtilities::GetDistance(q[i], q[i + 1]);
        const int steps = int(len / t);
        std::vector<PointF> points;
        CUtilities::SubdivideSegment(q[i], q[i + 1], points, 2 * steps);
        // The strict run < usable drops the last whole step. With len 100 and t 30 there are 3
        // steps and usable is 90: lines come at runs 30 and 60, but not at 90.
        double usable = steps * t;
        // The cut left by the previous corner belongs to this segment only, so it is taken and
        // cleared before this segment's own corner may set the next one.
        const double cut = startCut;
        startCut = 0;
        bool corner = false;
        Line cornerLine;
        if (i + 2 < q.size()) {
            const double a = CUtilities::GetAngleBetween(q[i + 1], q[i], q[i + 2]);
            // For angles within half a turn this is a / 2. With a at 90 degrees and hw 20, half is
            // 45 degrees, so the corner takes 20 from the end of this segment and 20 from the
            // start of the next.
            const double half = std::atan2(std::sin(a) * hw, std::cos(a) * hw + hw);
            const double tanHalf = std::tan(half);
            const double tanRest = std::tan(a - half);
            const double sinHalf = std::sin(half);
            if (std::fabs(tanHalf) > 1e-9 && std::fabs(sinHalf) > 1e-9) {
                usable -= std::fabs(hw / tanHalf);
                startCut = std::fabs(tanRest) > 1e-9 ? std::fabs(hw / tanRest) : 0;
                const double pi = 3.14159265358979323846;
                // The sign of d follows sinHalf, and the choice of minus or plus makes d shorter
                // by 2 * scale in either case. With hw 20, half 45 degrees and scale 1, d is 28.28
                // - 2 = 26.28.
                const double d = (a < -pi || (a > 0 && a <= pi)) ? hw / sinHalf - 2 * scale : hw / sinHalf + 2 * scale;
                const double psi = (a - half) - std::atan2(float(q[i + 1].Y - q[i].Y), float(q[i + 1].X - q[i].X));
                const PointF& v = q[i + 1];
                cornerLine = {PointF(float(v.X + d * std::cos(psi)), float(v.Y - d * std::sin(psi))),
                              PointF(float(v.X - d * std::cos(psi)), float(v.Y + d * std::sin(psi)))};
                corner = true;
            }
        }
        double run = 0;
        for (size_t k = 1; k < points.size(); k += 2) {
            run += t;
            if (run > cut && run < usable) {
                PointF a;
                PointF b;
                CUtilities::GetPerpendicularPoints(q[i], q[i + 1], points[k], a, b, record.GetSize() * scale);
                lines.push_back({a, b});
            }
        }
        // A landing keeps the cuts, so the corner stays free of treads, but gets no line across
        // it.
        if (corner && !record.GetLanding())
            lines.push_back(cornerLine);
    }

    const auto edge = EdgePen(record.GetStepOutline(), scale);
    for (const Line& line : lines)
        svg.WriteLine(edge.get(), line.from, line.to);
    // Written after the lines, so the outline covers the ends of the treads.
    svg.WriteStrokedPath(edge.get(), outline.get());
    svg.EndGroup();
}

void CStairsItem::WriteArcSvg(CSVGWriter& svg, double scale)
{
    const CStairsProperties& record = m_properties;
    svg.BeginGroup();
    GraphicsPath outer(Gdiplus::FillModeAlternate);
    GraphicsPath inner(Gdiplus::FillModeAlternate);
    double sW = 0;
    double sH = 0;
    AddBandArcs(outer, inner, sW, sH);
    // sW and sH are not touched by this matrix and stay in item units, which is why they are
    // multiplied by scale where the tread ends are worked out.
    Matrix m;
    m.Scale(float(scale), float(scale));
    outer.Transform(&m);
    inner.Transform(&m);
    const PointF centre(float(m_centre.X * scale), float(m_centre.Y * scale));

    // The spacing passed is half a tread width, and the loop below takes every second point, so
    // the lines stand about one tread width apart.
    std::vector<PointF> points;
    CUtilities::PlacePointsAlongPath(&outer, points, true, nullptr, true, record.GetTreadWidth() * scale * 0.5, 0,
                                     false);

    GraphicsPath ring(Gdiplus::FillModeAlternate);
    ring.AddPath(&outer, false);
    if (inner.GetPointCount() >= 2) {
        // Reversed so that the connecting line runs from the end of the outer arc to the near end
        // of the inner one; CloseFigure then adds the other end of the band. Without an inner arc
        // the outer one is closed on itself.
        inner.Reverse();
        ring.AddPath(&inner, true);
    }
    ring.CloseFigure();
    Gdiplus::SolidBrush fill(Gdiplus::Color(record.GetStepFill().GetColorWithOpacity()));
    svg.WriteFilledPath(&fill, &ring);

    const auto edge = EdgePen(record.GetStepOutline(), scale);
    for (size_t k = 0; k < points.size(); k += 2) {
        const PointF dir = CUtilities::GetUnitVector(centre, points[k]);
        // The band's thickness differs by axis on an ellipse, so x and y are moved separately. A
        // direction of (0.6, 0.8) with sW 40, sH 20 and scale 2 moves the point by 48 and 32.
        const PointF to(float(points[k].X - dir.X * sW * scale), float(points[k].Y - dir.Y * sH * scale));
        svg.WriteLine(edge.get(), points[k], to);
    }
    svg.WriteStrokedPath(edge.get(), &ring);
    svg.EndGroup();
}
