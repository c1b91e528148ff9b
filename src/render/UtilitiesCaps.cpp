// Lines with shaped end caps. The drawing library ignores a pen's end cap
// (it draws the start cap at both ends) and cannot place distinct cap shapes,
// so the caps are drawn here: the line is shortened by each cap's length, drawn
// with flat library caps, and the cap shapes (and any round, square or
// triangular end the line itself needs) are drawn at its ends.
#include "render/Utilities.h"

#include "render/BezierSegment.h"
#include "render/UtilitiesDetail.h"

#include <algorithm>
#include <cmath>
#include <memory>

using Gdiplus::BYTE;
using Gdiplus::PointF;

namespace {

constexpr int kNoCap = 255;
constexpr int kOutlinedCap = 2;

BYTE KindOf(BYTE type)
{
    return type & Gdiplus::PathPointTypePathTypeMask;
}

double Degrees(double radians)
{
    return radians * 180 / M_PI;
}

// A segment of an open figure: a line as the cubic (p, p, q, q) or a Bezier,
// with the indices of its first and last point in the figure. A line's
// length is its exact length; a curve's is measured by the curve class.
struct CapSegment {
    bool curve = false;
    int first = 0;
    int last = 0;
    CBezierSegment bezier;
    double length = 0;
};

std::vector<CapSegment> ReadSegments(const PointF* points, const BYTE* types, int count)
{
    std::vector<CapSegment> segments;
    int i = 0;
    while (i + 1 < count) {
        CapSegment s;
        s.first = i;
        if (KindOf(types[i + 1]) == Gdiplus::PathPointTypeBezier && i + 3 < count) {
            s.curve = true;
            s.last = i + 3;
            s.bezier.Set(points[i], points[i + 1], points[i + 2], points[i + 3]);
            i += 3;
        } else {
            s.last = i + 1;
            i += 1;
            // A line of no length after a start or line point is passed over.
            if (points[s.first] == points[s.last] && KindOf(types[s.first]) != Gdiplus::PathPointTypeBezier)
                continue;
            s.bezier.Set(points[s.first], points[s.first], points[s.last], points[s.last]);
        }
        s.length = s.curve ? s.bezier.GetLength() : CUtilities::GetDistance(points[s.first], points[s.last]);
        if (!std::isfinite(s.length))
            s.length = 0;
        segments.push_back(s);
    }
    return segments;
}

// The point at the given length fraction of a curve, split there.
void SplitAtLengthFraction(const CBezierSegment& curve, double fraction, CBezierSegment& first, CBezierSegment& second)
{
    if (!std::isfinite(fraction))
        fraction = 0;
    curve.SplitAtPoint(curve.GetPointAtLengthFraction(fraction), first, second);
}

void AddBezier(std::vector<PointF>& points, std::vector<BYTE>& types, const CBezierSegment& s)
{
    for (int k = 1; k <= 3; ++k) {
        points.push_back(s.GetPoint(k));
        types.push_back(Gdiplus::PathPointTypeBezier);
    }
}

// The direction in which a figure leaves its first point (atStart) or
// arrives at its last point, taken from the nearest point that differs;
// false when every point is the same.
bool EndDirection(const std::vector<PointF>& points, bool atStart, PointF& end, PointF& from)
{
    const int n = int(points.size());
    if (n < 2)
        return false;
    end = atStart ? points.front() : points.back();
    for (int k = 1; k < n; ++k) {
        from = points[atStart ? k : n - 1 - k];
        if (!(from == end))
            return true;
    }
    return false;
}

// Draws the part of a library line cap that sticks out beyond a line end:
// a half disc for a round cap, a half square for a square one, a triangle
// for a triangular one. Other caps draw nothing. from -> end gives the
// direction of the line at the end.
void DrawLineEnd(Gdiplus::Graphics* graphics, const Gdiplus::Brush* brush, Gdiplus::LineCap cap, const PointF& end,
                 const PointF& from, double width)
{
    const PointF d = CUtilities::GetUnitVector(from, end);
    if (d.X == 0 && d.Y == 0)
        return;
    const double r = width / 2;
    Gdiplus::GraphicsPath shape;
    const PointF side(static_cast<float>(-d.Y * r), static_cast<float>(d.X * r));
    const PointF ahead(static_cast<float>(d.X * r), static_cast<float>(d.Y * r));
    switch (cap) {
    case Gdiplus::LineCapRound: {
        const float angle = static_cast<float>(Degrees(std::atan2(double(d.Y), double(d.X))));
        shape.AddPie(static_cast<float>(end.X - r), static_cast<float>(end.Y - r), static_cast<float>(2 * r),
                     static_cast<float>(2 * r), angle - 90, 180);
        break;
    }
    case Gdiplus::LineCapSquare: {
        const PointF corners[] = {end + side, end + side + ahead, end - side + ahead, end - side};
        shape.AddPolygon(corners, 4);
        break;
    }
    case Gdiplus::LineCapTriangle: {
        const PointF corners[] = {end + side, end + ahead, end - side};
        shape.AddPolygon(corners, 3);
        break;
    }
    default:
        return;
    }
    graphics->FillPath(brush, &shape);
}

// Inset and width scale of the pen's custom cap at one end; false (and the
// neutral values 0 and 1) when that end has no custom cap.
bool ReadCustomCap(const Gdiplus::Pen* pen, bool atStart, double& inset, double& widthScale)
{
    inset = 0;
    widthScale = 1;
    if ((atStart ? pen->GetStartCap() : pen->GetEndCap()) != Gdiplus::LineCapCustom)
        return false;
    // The pen copies its cap into an existing cap object.
    Gdiplus::GraphicsPath placeholder;
    placeholder.AddLine(0.0f, 0.0f, 0.0f, 1.0f);
    Gdiplus::CustomLineCap cap(nullptr, &placeholder);
    if ((atStart ? pen->GetCustomStartCap(&cap) : pen->GetCustomEndCap(&cap)) != Gdiplus::Ok)
        return false;
    const double readInset = cap.GetBaseInset();
    const double readScale = cap.GetWidthScale();
    inset = std::isfinite(readInset) ? readInset : 0;
    widthScale = std::isfinite(readScale) ? readScale : 1;
    return true;
}

double PenWidth(const Gdiplus::Pen* pen)
{
    const double width = pen->GetWidth();
    return std::isfinite(width) && width > 0 ? width : 0;
}

// The angle (degrees) by which a cap shape is turned at the start (point
// 0) or the end (point n - 1) of a figure.
double CapAngle(const PointF* points, const BYTE* types, int count, bool atStart)
{
    if (atStart) {
        if (KindOf(types[1]) == Gdiplus::PathPointTypeBezier && count >= 4) {
            CBezierSegment s;
            s.Set(points[0], points[1], points[2], points[3]);
            const double t = s.GetClosestParameter(s.GetPointAtLengthFraction(0.05));
            return Degrees(s.GetTangentAngle(t)) + 90;
        }
        // The first point along the line that differs from the start.
        int k = 1;
        while (k + 1 < count && points[k] == points[0] && KindOf(types[k + 1]) != Gdiplus::PathPointTypeBezier)
            ++k;
        return -Degrees(std::atan2(double(points[0].X) - points[k].X, double(points[0].Y) - points[k].Y));
    }
    const int last = count - 1;
    if (KindOf(types[last]) == Gdiplus::PathPointTypeBezier && count >= 4) {
        CBezierSegment s;
        s.Set(points[last - 3], points[last - 2], points[last - 1], points[last]);
        const double t = s.GetClosestParameter(s.GetPointAtLengthFraction(0.95));
        return Degrees(s.GetTangentAngle(t)) - 90;
    }
    int k = last - 1;
    while (k > 0 && points[k] == points[last] && KindOf(types[k]) != Gdiplus::PathPointTypeBezier)
        --k;
    return 180 - Degrees(std::atan2(double(points[k].X) - points[last].X, double(points[k].Y) - points[last].Y));
}

void DrawCapShape(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath* scaledShape, const PointF& at,
                  double angle, int code, const Gdiplus::Pen* outlinePen, const Gdiplus::Brush* brush)
{
    if (!scaledShape || !std::isfinite(angle))
        return;
    std::unique_ptr<Gdiplus::GraphicsPath> shape(scaledShape->Clone());
    Gdiplus::Matrix placement;
    placement.Translate(at.X, at.Y);
    placement.Rotate(static_cast<float>(angle));
    shape->Transform(&placement);
    if (code == kOutlinedCap)
        graphics->DrawPath(outlinePen, shape.get());
    else
        graphics->FillPath(brush, shape.get());
}

}  // namespace

void CUtilities::TrimFigureEnds(const PointF* points, const BYTE* types, int count, double startTrim, double endTrim,
                                std::vector<PointF>& outPoints, std::vector<BYTE>& outTypes)
{
    outPoints.clear();
    outTypes.clear();
    if (!points || !types || count < 2)
        return;
    const std::vector<CapSegment> segments = ReadSegments(points, types, count);
    const int n = int(segments.size());

    // Start cut: the first segment that reaches past startTrim.
    int startSegment = -1;
    double before = 0;
    for (int k = 0; k < n; ++k) {
        if (before + segments[k].length > startTrim) {
            startSegment = k;
            break;
        }
        before += segments[k].length;
    }
    if (startSegment < 0)
        return;  // the figure is no longer than the start trim
    const CapSegment& cut = segments[startSegment];
    const double startDistance = startTrim - before;
    const bool cutIsLast = startSegment == n - 1;
    CBezierSegment remaining;  // the start-cut curve after the cut
    if (cut.curve) {
        CBezierSegment first;
        SplitAtLengthFraction(cut.bezier, startDistance / cut.length, first, remaining);
        outPoints.push_back(remaining.GetStart());
        outTypes.push_back(Gdiplus::PathPointTypeStart);
        AddBezier(outPoints, outTypes, remaining);
    } else {
        outPoints.push_back(GetPointTowards(points[cut.first], points[cut.last], startDistance));
        outTypes.push_back(Gdiplus::PathPointTypeStart);
        if (!cutIsLast) {
            outPoints.push_back(points[cut.last]);
            outTypes.push_back(Gdiplus::PathPointTypeLine);
        }
    }

    // End cut: walking back from the last segment, not past the start cut,
    // the first segment that reaches past endTrim.
    int endSegment = -1;
    double after = 0;
    for (int k = n - 1; k >= startSegment; --k) {
        if (after + segments[k].length > endTrim) {
            endSegment = k;
            break;
        }
        after += segments[k].length;
    }
    if (endSegment < 0)
        return;  // nothing is added at the end
    const CapSegment& end = segments[endSegment];
    if (endSegment == startSegment) {
        // Both cuts fall on one segment.
        if (cut.curve) {
            const double length = remaining.GetLength();
            const double fraction = length > 0 ? (length - (endTrim - after)) / length : 0;
            CBezierSegment first, second;
            SplitAtLengthFraction(remaining, fraction, first, second);
            outPoints.resize(1);
            outTypes.resize(1);
            AddBezier(outPoints, outTypes, first);
        } else {
            // Measured from the segment's own start, so short lines give
            // crossing cuts.
            outPoints.resize(1);
            outTypes.resize(1);
            outPoints.push_back(
                GetPointTowards(points[cut.first], points[cut.last], end.length - (endTrim - after)));
            outTypes.push_back(Gdiplus::PathPointTypeLine);
        }
        return;
    }
    // The points between the two cut segments, unchanged.
    for (int i = cut.last + 1; i <= end.first; ++i) {
        outPoints.push_back(points[i]);
        outTypes.push_back(KindOf(types[i]));
    }
    const double distance = end.length - (endTrim - after);
    if (end.curve) {
        CBezierSegment first, second;
        SplitAtLengthFraction(end.bezier, end.length > 0 ? distance / end.length : 0, first, second);
        AddBezier(outPoints, outTypes, first);
    } else {
        outPoints.push_back(GetPointTowards(points[end.first], points[end.last], distance));
        outTypes.push_back(Gdiplus::PathPointTypeLine);
    }
}

CUtilities::LineCapLayout CUtilities::GetLineCapLayout(const Gdiplus::Pen* pen, int startCapCode, int endCapCode)
{
    LineCapLayout layout;
    if (!pen)
        return layout;
    const double width = PenWidth(pen);
    double startInset, startScale, endInset, endScale;
    const bool startCustom = ReadCustomCap(pen, true, startInset, startScale);
    const bool endCustom = ReadCustomCap(pen, false, endInset, endScale);
    layout.startApplies = startCapCode != kNoCap && startCustom;
    layout.endApplies = endCapCode != kNoCap && endCustom;
    if (layout.startApplies)
        layout.startTrim = startInset * startScale + (width >= 3 ? width + 2 : width * 0.5);
    if (layout.endApplies)
        layout.endTrim = endInset * endScale + (width >= 3 ? width * 1.3 : width * 0.5);
    layout.startScale = std::max(2.0, width * startScale);
    layout.endScale = std::max(2.0, width * endScale);
    return layout;
}

void CUtilities::DrawLineWithCaps(Gdiplus::Graphics* graphics, const Gdiplus::Pen* pen,
                                  const Gdiplus::GraphicsPath* path, const Gdiplus::GraphicsPath* startCapShape,
                                  const Gdiplus::GraphicsPath* endCapShape, int startCapCode, int endCapCode)
{
    if (!graphics || !pen || !path)
        return;
    std::unique_ptr<Gdiplus::Pen> linePen(pen->Clone());
    const LineCapLayout layout = GetLineCapLayout(pen, startCapCode, endCapCode);
    const bool startApplies = layout.startApplies;
    const bool endApplies = layout.endApplies;
    if (!startApplies && !endApplies) {
        graphics->DrawPath(linePen.get(), path);
        return;
    }
    const double width = PenWidth(pen);

    // The ends of the line itself. The library would draw the pen's start cap
    // at both ends: it draws flat ends and the wanted ones are added here.
    const Gdiplus::LineCap startEnd = startApplies ? Gdiplus::LineCapFlat : pen->GetStartCap();
    const Gdiplus::LineCap endEnd =
        endApplies ? (endCapCode == 1 || endCapCode == kOutlinedCap ? Gdiplus::LineCapRound : Gdiplus::LineCapFlat)
                   : pen->GetEndCap();
    linePen->SetStartCap(Gdiplus::LineCapFlat);
    linePen->SetEndCap(Gdiplus::LineCapFlat);

    // Cap shapes in world units.
    std::unique_ptr<Gdiplus::GraphicsPath> startShape(startCapShape ? startCapShape->Clone() : nullptr);
    std::unique_ptr<Gdiplus::GraphicsPath> endShape(endCapShape ? endCapShape->Clone() : nullptr);
    if (startShape) {
        Gdiplus::Matrix scale;
        scale.Scale(static_cast<float>(layout.startScale), static_cast<float>(layout.startScale));
        startShape->Transform(&scale);
    }
    if (endShape) {
        Gdiplus::Matrix scale;
        scale.Scale(static_cast<float>(layout.endScale), static_cast<float>(layout.endScale));
        endShape->Transform(&scale);
    }
    Gdiplus::Color color(0xFF000000);
    if (pen->GetPenType() != Gdiplus::PenTypeSolidColor || pen->GetColor(&color) != Gdiplus::Ok)
        color = Gdiplus::Color(0xFF000000);
    Gdiplus::SolidBrush brush(color);
    Gdiplus::Pen startPen(color, static_cast<float>(layout.startScale), Gdiplus::UnitWorld);
    Gdiplus::Pen endPen(color, static_cast<float>(layout.endScale), Gdiplus::UnitWorld);

    const std::vector<PointF> points = path->GetPoints();
    const std::vector<BYTE> types = path->GetTypes();
    const int total = int(std::min(points.size(), types.size()));
    for (const auto& [first, last, closed] : UtilitiesDetail::FindFigures(types.data(), total)) {
        const int count = last - first + 1;
        const PointF* p = points.data() + first;
        const BYTE* t = types.data() + first;
        if (!std::all_of(p, p + count, [](const PointF& q) { return std::isfinite(q.X) && std::isfinite(q.Y); }))
            continue;

        std::vector<PointF> trimmedPoints;
        std::vector<BYTE> trimmedTypes;
        TrimFigureEnds(p, t, count, layout.startTrim, layout.endTrim, trimmedPoints, trimmedTypes);
        if (trimmedPoints.size() >= 2) {
            Gdiplus::GraphicsPath trimmed(trimmedPoints.data(), trimmedTypes.data(), int(trimmedPoints.size()));
            graphics->DrawPath(linePen.get(), &trimmed);
            PointF end, from;
            if (EndDirection(trimmedPoints, true, end, from))
                DrawLineEnd(graphics, &brush, startEnd, end, from, width);
            if (EndDirection(trimmedPoints, false, end, from))
                DrawLineEnd(graphics, &brush, endEnd, end, from, width);
        }
        if (count < 2)
            continue;
        // The cap shapes at the figure's true ends.
        if (startApplies)
            DrawCapShape(graphics, startShape.get(), p[0], CapAngle(p, t, count, true), startCapCode, &startPen,
                         &brush);
        if (endApplies)
            DrawCapShape(graphics, endShape.get(), p[count - 1], CapAngle(p, t, count, false), endCapCode, &endPen,
                         &brush);
    }
}
