// The fractal edits of the points-edit tool: "New Random Fractal" gives a
// segment a newly generated fractal edge, "Nested Fractal" gives each piece
// of it a fractal edge of its own (one more level of detail) and "Remove
// Fractal" makes it straight. A segment is the run of item-path points
// between two control points; the control points (the base path) never
// move, so a new edge always runs between the same ends.
//
// With a grabbed segment only that segment is edited, and it stays grabbed
// spanning the new edge, so the command can be repeated at once. Without one
// every segment of every figure is edited.
//
// New values come from the engine of the item's view context; without one
// the edges are laid straight.
#include "items/base/Item.h"

#include "items/base/ItemPointEditDetail.h"

#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using ItemPointEditDetail::IsBezierAt;
using ItemPointEditDetail::IsLineAt;
using ItemPointEditDetail::KindOf;

namespace {

// Pieces this short or shorter keep their plain shape in a nested edit.
constexpr double kNestedMinLength = 5.0;

// Replaces the points strictly between s and e with the inner points of
// edge, which runs from point s to point e; returns edge's point count.
// With retypeEnd the end point becomes a curve point after a curved edge and
// a line point after a straight one (its flags, a figure's close flag among
// them, stay).
int SpliceEdge(std::vector<PointF>& points, std::vector<BYTE>& types, int s, int e, const GraphicsPath& edge,
               bool retypeEnd)
{
    points.erase(points.begin() + s + 1, points.begin() + e);
    types.erase(types.begin() + s + 1, types.begin() + e);
    const std::vector<PointF> edgePoints = edge.GetPoints();
    const std::vector<BYTE> edgeTypes = edge.GetTypes();
    const int m = static_cast<int>(std::min(edgePoints.size(), edgeTypes.size()));
    if (retypeEnd && m >= 2) {
        BYTE& end = types[static_cast<size_t>(s + 1)];
        const BYTE flags = BYTE(end & ~Gdiplus::PathPointTypePathTypeMask);
        if (KindOf(end) == Gdiplus::PathPointTypeLine && edgeTypes[1] == Gdiplus::PathPointTypeBezier)
            end = BYTE(flags | Gdiplus::PathPointTypeBezier);
        else if (KindOf(end) != Gdiplus::PathPointTypeLine && edgeTypes[1] == Gdiplus::PathPointTypeLine)
            end = BYTE(flags | Gdiplus::PathPointTypeLine);
    }
    if (m > 2) {
        points.insert(points.begin() + s + 1, edgePoints.begin() + 1, edgePoints.begin() + (m - 1));
        types.insert(types.begin() + s + 1, edgeTypes.begin() + 1, edgeTypes.begin() + (m - 1));
    }
    return m;
}

// A path of the lists (one figure or several); null when they do not make
// one of two or more points.
std::unique_ptr<GraphicsPath> MakePathOf(const std::vector<PointF>& points, const std::vector<BYTE>& types)
{
    auto path = std::make_unique<GraphicsPath>(points.data(), types.data(), static_cast<int>(points.size()),
                                               Gdiplus::FillModeAlternate);
    if (path->GetPointCount() < 2)
        return nullptr;
    return path;
}

}  // namespace

// --- The workers ------------------------------------------------------------------------

bool CItem::IsSegmentRun(const std::vector<BYTE>& types, int s, int e)
{
    if (s < 0 || s >= e || e >= static_cast<int>(types.size()))
        return false;
    int i = s;
    while (i < e) {
        if (IsBezierAt(types, i + 1)) {
            if (i + 3 > e || !IsBezierAt(types, i + 2) || !IsBezierAt(types, i + 3))
                return false;
            i += 3;
        } else if (IsLineAt(types, i + 1)) {
            ++i;
        } else {
            return false;  // the next figure starts
        }
    }
    return i == e;
}

int CItem::RefractalizeSegment(const CToolSettings& settings, std::vector<PointF>& points, std::vector<BYTE>& types)
{
    const int s = m_grabbedSegmentStart;
    const int e = m_grabbedSegmentEnd;
    if (points.size() != types.size() || !IsSegmentRun(types, s, e))
        return 0;
    std::mt19937* random = m_viewContext.Random;
    StartFreshFractalVariant(settings.FractalFactor, random);
    const PointF a = points[static_cast<size_t>(s)];
    const PointF b = points[static_cast<size_t>(e)];
    GraphicsPath edge(Gdiplus::FillModeAlternate);
    AddStraightFractalSegment(&edge, a, b, settings, random);
    if (edge.GetPointCount() < 2) {
        // Ends on one spot give no pieces: the segment closes on itself.
        edge.Reset();
        edge.AddLine(a, b);
    }
    return SpliceEdge(points, types, s, e, edge, true);
}

int CItem::ApplyNestedFractalToRange(const CToolSettings& settings, std::vector<PointF>& points,
                                     std::vector<BYTE>& types)
{
    const int s = m_grabbedSegmentStart;
    const int e = m_grabbedSegmentEnd;
    if (points.size() != types.size() || !IsSegmentRun(types, s, e))
        return 0;
    std::mt19937* random = m_viewContext.Random;
    // Curves are cut into pieces only by the nesting itself.
    CToolSettings single = settings;
    single.AutoSegment = false;
    GraphicsPath edge(Gdiplus::FillModeAlternate);
    for (int i = s; i < e;) {
        // Every piece gets a fresh variant of its own.
        StartFreshFractalVariant(settings.FractalFactor, random);
        const PointF& p0 = points[static_cast<size_t>(i)];
        if (IsBezierAt(types, i + 1)) {
            const PointF& p3 = points[static_cast<size_t>(i + 3)];
            if (GetDistance(p0, p3) <= kNestedMinLength) {
                const PointF ends[2] = {p0, p3};
                edge.AddCurve(ends, 2, static_cast<Gdiplus::REAL>(settings.Tension));
            } else {
                CBezierSegment curve;
                curve.Set(p0, points[static_cast<size_t>(i + 1)], points[static_cast<size_t>(i + 2)], p3);
                AddFractalBezier(&edge, curve, single, 0, random);
            }
            i += 3;
            continue;
        }
        // A straight piece: its points at equal steps after its start, each
        // moved across the piece by the value before its own.
        const PointF& p1 = points[static_cast<size_t>(i + 1)];
        const std::vector<double>* list = GetFractalList(0);
        const float dx = p1.X - p0.X;
        const float dy = p1.Y - p0.Y;
        const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
        if (length <= kNestedMinLength || !list) {
            edge.AddLine(p0, p1);
        } else {
            std::vector<PointF> along;
            SubdivideSegment(p0, p1, along, static_cast<int>(list->size()));
            const double angle = std::atan2(double(dx), double(dy));
            const double amplitude = settings.AutoAmplitude ? length : double(settings.FractalAmplitude);
            for (size_t k = 0; k < along.size(); ++k) {
                const double u = amplitude * (*list)[k];
                along[k] = PointF(static_cast<float>(along[k].X + u * std::cos(angle)),
                                  static_cast<float>(along[k].Y - u * std::sin(angle)));
            }
            edge.AddLines(along.data(), static_cast<int>(along.size()));
        }
        ++i;
    }
    // Each piece was rebuilt as the kind it was: the end keeps its type.
    return SpliceEdge(points, types, s, e, edge, false);
}

int CItem::RunFractalWorker(FractalEdit edit, const CToolSettings& settings, std::vector<PointF>& points,
                            std::vector<BYTE>& types, int s, int e)
{
    m_grabbedSegmentStart = s;
    m_grabbedSegmentEnd = e;
    switch (edit) {
    case FractalEdit::Random:
        return RefractalizeSegment(settings, points, types);
    case FractalEdit::Nested:
        return ApplyNestedFractalToRange(settings, points, types);
    case FractalEdit::Remove:
        if (points.size() != types.size() || !IsSegmentRun(types, s, e))
            return 0;
        RemoveSegmentInterior(points, types, s, e);
        return 2;
    }
    return 0;
}

// --- The commands -------------------------------------------------------------------------

bool CItem::ApplyRandomFractal(CPointsEditToolSettings settings, RectF& dirty)
{
    return ApplyFractalEdit(settings, dirty, FractalEdit::Random);
}

bool CItem::ApplyNestedFractal(CPointsEditToolSettings settings, RectF& dirty)
{
    return ApplyFractalEdit(settings, dirty, FractalEdit::Nested);
}

bool CItem::RemoveFractal(CPointsEditToolSettings settings, RectF& dirty)
{
    return ApplyFractalEdit(settings, dirty, FractalEdit::Remove);
}

bool CItem::ApplyFractalEdit(const CToolSettings& settings, RectF& dirty, FractalEdit edit)
{
    GraphicsPath* path = GetPath();
    const RectF before = GetBounds(false);
    auto refit = [&]() {
        RefitAfterGeometryChange(REFIT_INVALIDATE, REFIT_BOX_LAST);
        const RectF after = GetBounds(false);
        RefitAfterGeometryChange(REFIT_CACHE, REFIT_COMPOSITE);
        dirty = UnionRects(before, after);
    };

    if (HasGrabbedSegment()) {
        const int s = m_grabbedSegmentStart;
        const int e = m_grabbedSegmentEnd;
        int m = 0;
        if (path) {
            std::vector<PointF> points = path->GetPoints();
            std::vector<BYTE> types = path->GetTypes();
            m = RunFractalWorker(edit, settings, points, types, s, e);
            std::unique_ptr<GraphicsPath> rebuilt = m >= 2 ? MakePathOf(points, types) : nullptr;
            if (rebuilt) {
                path->Reset();
                path->AddPath(rebuilt.get(), false);
            } else {
                m = 0;
            }
        }
        refit();
        // The segment grows or shrinks to the new edge; a segment that
        // named no run of points stays as it was.
        m_grabbedSegmentStart = s;
        m_grabbedSegmentEnd = m >= 2 ? s + m - 1 : e;
        if (m >= 2)
            m_grabbedSegmentLocalEnd = m_grabbedSegmentLocalStart + m - 1;
        return true;
    }

    if (path) {
        const FigureList figures = SplitFigures(path);
        const FigureList baseFigures = SplitFigures(GetBasePath());
        GraphicsPath rebuilt(Gdiplus::FillModeAlternate);
        for (size_t k = 0; k < figures.size(); ++k) {
            std::vector<PointF> points = figures[k]->GetPoints();
            std::vector<BYTE> types = figures[k]->GetTypes();
            // A figure without control points (a damaged file) stays as it is.
            if (k >= baseFigures.size() || points.size() != types.size()) {
                rebuilt.AddPath(figures[k].get(), false);
                continue;
            }
            m_grabbedSubpath = static_cast<int>(k);
            const std::vector<PointF> controls = baseFigures[k]->GetPoints();
            const int c = static_cast<int>(controls.size());
            // The control points are met in order along the figure: each is
            // looked for from the one before on, so one that repeats an
            // earlier point (the closing copy of the start) is found at the
            // end. A control point not on the figure edits nothing.
            int from = 0;
            auto anchorOf = [&](const PointF& control) {
                return FindAnchorIndex(points.data(), types.data(), static_cast<int>(points.size()), control, from);
            };
            auto editRun = [&](int s, int e) {
                m_grabbedSegmentLocalStart = s;
                m_grabbedSegmentLocalEnd = e;
                if (s >= 0 && e >= 0 && s != e)
                    RunFractalWorker(edit, settings, points, types, s, e);
            };
            int s = c > 0 ? anchorOf(controls[0]) : -1;
            for (int j = 0; j + 1 < c; ++j) {
                if (s >= 0)
                    from = s;
                const PointF& next = controls[static_cast<size_t>(j + 1)];
                const int e = anchorOf(next);
                editRun(s, e);
                // The next control point, in the lists as the worker left them.
                s = e >= 0 ? anchorOf(next) : -1;
            }
            // A closed figure also runs from its last control point to its end.
            if (IsClosedShape() && s >= 0)
                editRun(s, static_cast<int>(points.size()) - 1);
            std::unique_ptr<GraphicsPath> figure = MakePathOf(points, types);
            rebuilt.AddPath(figure ? figure.get() : figures[k].get(), false);
        }
        path->Reset();
        path->AddPath(&rebuilt, false);
    }
    refit();
    m_grabbedSegmentStart = m_grabbedSegmentEnd = -1;
    m_grabbedSegmentLocalStart = m_grabbedSegmentLocalEnd = -1;
    m_grabbedSubpath = -1;
    return true;
}
