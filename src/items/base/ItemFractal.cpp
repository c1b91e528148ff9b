// Fractal edges of the item base: the value lists of midpoint displacements,
// the ring of up to five variants of them that the user steps through while
// drawing, and the edges built from them along straight segments and Bezier
// curves.
//
// A value list holds the displacements of equally spaced points along one
// segment, as fractions of the displacement scale, from the segment's start
// (0) to its end (0). Variant i of the ring holds one list per segment of the
// stroke being drawn; list 0 also serves a segment built on its own.
//
// New lists are drawn from the engine the caller passes (the document's). An
// operation given no engine draws nothing: a segment whose list does not
// exist yet is laid straight, and a Bezier keeps its plain curve.
#include "items/base/Item.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// The tool offers 1 to 8 passes; more would double the list beyond use.
constexpr int kMaxFractalPasses = 8;
// A tension at or below this lays the displaced points out as lines.
constexpr double kSplineTensionThreshold = 0.09;
// tan 15 degrees: half the displacement scale of a fixed-amplitude edge, per
// unit of its length.
constexpr double kTan15Degrees = 0.2679491924311227;
// AutoSegment cuts long Bezier curves into pieces of about this length.
constexpr double kAutoSegmentLength = 100;

// Appends the displaced points: a cardinal spline or connected lines.
void AppendDisplacedPoints(GraphicsPath* path, const std::vector<PointF>& points, double tension, bool spline)
{
    if (points.size() < 2)
        return;
    const int count = static_cast<int>(points.size());
    if (spline)
        path->AddCurve(points.data(), count, static_cast<Gdiplus::REAL>(tension));
    else
        path->AddLines(points.data(), count);
}

}  // namespace

// --- Value lists and the ring --------------------------------------------------

void CItem::GenerateFractalSegment(std::vector<double>& list, int passes, std::mt19937& random)
{
    list.assign({0.0, 0.0});
    passes = std::clamp(passes, 0, kMaxFractalPasses);
    double amplitude = 1.0;
    for (int pass = 0; pass < passes; ++pass) {
        amplitude *= 0.5;
        FractalMidpointPass(random, list, true, amplitude);
    }
}

void CItem::ClearFractalVariants()
{
    m_fractalVariants.clear();
    m_fractalVariantPos = 0;
    m_fractalVariantStop = 0;
}

void CItem::StartFreshFractalVariant(int passes, std::mt19937* random)
{
    if (random)
        StepFractalVariant(passes, FRACTAL_STEP_RESET, *random);
    else
        ClearFractalVariants();
}

void CItem::StepFractalVariant(int passes, int mode, std::mt19937& random)
{
    const int size = static_cast<int>(m_fractalVariants.size());
    // A ring whose current entry is not one of its variants starts afresh.
    const bool usable = size > 0 && m_fractalVariantPos >= 0 && m_fractalVariantPos < size;
    if (!usable || mode == FRACTAL_STEP_RESET) {
        ClearFractalVariants();
        m_fractalVariants.emplace_back(1);
        GenerateFractalSegment(m_fractalVariants.back().front(), passes, random);
        return;
    }
    if (mode == FRACTAL_STEP_BACK) {
        const int target = m_fractalVariantPos == 0 ? kFractalRingSize - 1 : m_fractalVariantPos - 1;
        // Stepping back stops before the newest variant.
        if (target != m_fractalVariantStop && target < size)
            m_fractalVariantPos = target;
        return;
    }
    if (mode != FRACTAL_STEP_FORWARD)
        return;
    const int target = m_fractalVariantPos + 1 >= kFractalRingSize ? 0 : m_fractalVariantPos + 1;
    const bool leavingNewest = m_fractalVariantPos == m_fractalVariantStop;
    if (target >= size) {
        // The ring grows by one; slots fill in order, so the new one is at
        // target.
        m_fractalVariants.emplace_back(1);
        GenerateFractalSegment(m_fractalVariants.back().front(), passes, random);
        m_fractalVariantPos = static_cast<int>(m_fractalVariants.size()) - 1;
        m_fractalVariantStop = m_fractalVariantPos;
    } else if (leavingNewest) {
        // A full ring: the oldest variant is generated anew.
        FractalVariant& variant = m_fractalVariants[static_cast<size_t>(target)];
        variant.assign(1, {});
        GenerateFractalSegment(variant.front(), passes, random);
        m_fractalVariantPos = target;
        m_fractalVariantStop = target;
    } else {
        m_fractalVariantPos = target;
    }
}

const std::vector<double>* CItem::GetFractalList(int index) const
{
    if (m_fractalVariantPos < 0 || static_cast<size_t>(m_fractalVariantPos) >= m_fractalVariants.size())
        return nullptr;
    const FractalVariant& variant = m_fractalVariants[static_cast<size_t>(m_fractalVariantPos)];
    if (index < 0 || static_cast<size_t>(index) >= variant.size())
        return nullptr;
    const std::vector<double>& list = variant[static_cast<size_t>(index)];
    return list.size() >= 2 ? &list : nullptr;
}

void CItem::EnsureFractalLists(size_t count, int passes, std::mt19937* random)
{
    if (!random)
        return;
    const bool hasList = m_fractalVariantPos >= 0 &&
                         static_cast<size_t>(m_fractalVariantPos) < m_fractalVariants.size() &&
                         !m_fractalVariants[static_cast<size_t>(m_fractalVariantPos)].empty();
    if (!hasList)
        StepFractalVariant(passes, FRACTAL_STEP_RESET, *random);
    FractalVariant& variant = m_fractalVariants[static_cast<size_t>(m_fractalVariantPos)];
    while (variant.size() < count) {
        variant.emplace_back();
        GenerateFractalSegment(variant.back(), passes, *random);
    }
}

// --- Straight segments ----------------------------------------------------------

void CItem::AddFractalEdge(GraphicsPath* path, const PointF& p, const PointF& q, const CToolSettings& settings,
                           int index, double scale, bool fixedAmplitude)
{
    if (!path)
        return;
    const std::vector<double>* list = GetFractalList(index);
    if (!list) {
        path->AddLine(p, q);
        return;
    }
    const float dx = q.X - p.X;
    const float dy = q.Y - p.Y;
    const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
    // The normal (dy, -dx) / length: for a segment along +x a positive value
    // moves the point towards -y.
    const double theta = std::atan2(double(dx), double(dy));
    const double cosTheta = std::cos(theta);
    const double sinTheta = std::sin(theta);
    double amplitude = settings.AutoAmplitude ? length : settings.FractalAmplitude * scale;
    if (fixedAmplitude)
        amplitude = length * 2 * kTan15Degrees;
    const size_t n = list->size();
    const double intervals = double(n - 1);
    std::vector<PointF> points;
    points.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const double u = amplitude * (*list)[i];
        const double f = double(i) / intervals;
        points.emplace_back(static_cast<float>(p.X + dx * f + u * cosTheta),
                            static_cast<float>(p.Y + dy * f - u * sinTheta));
    }
    AppendDisplacedPoints(path, points, settings.Tension, settings.Tension > kSplineTensionThreshold);
}

void CItem::AddFractalSegment(GraphicsPath* path, const PointF& p, const PointF& q, const CToolSettings& settings,
                              double scale, std::mt19937* random)
{
    EnsureFractalLists(1, settings.FractalFactor, random);
    AddFractalEdge(path, p, q, settings, 0, scale);
}

void CItem::AddPenSegment(GraphicsPath* path, const PointF& last, const PointF& p, const CToolSettings& settings,
                          std::mt19937* random)
{
    switch (settings.PenType) {
    case CToolSettings::kPenFractal:
        if (!m_strokePoints.empty()) {
            SyncFractalSegments(path, settings, 1.0, random);
        } else if (settings.AutoSegment) {
            SubdivideIntoStrokePoints(last, p);
            SyncFractalSegments(path, settings, 1.0, random);
        } else {
            AddFractalSegment(path, last, p, settings, 1.0, random);
        }
        StartFreshFractalVariant(settings.FractalFactor, random);
        break;
    case CToolSettings::kPenBezier:
    case CToolSettings::kPenBezierFractal:
        m_pendingBezier.Set(last, p, p, p);
        break;
    case CToolSettings::kPenLine:
        if (!m_strokePoints.empty())
            AddScaledLines(path, m_strokePoints, 1.0);
        else
            path->AddLine(last, p);
        break;
    default:
        break;
    }
}

void CItem::SyncFractalSegments(GraphicsPath* path, const CToolSettings& settings, double zoom, std::mt19937* random)
{
    const size_t m = m_strokePoints.size();
    if (m < 2)
        return;
    EnsureFractalLists(m - 1, settings.FractalFactor, random);
    const float z = static_cast<float>(zoom);
    for (size_t i = 0; i + 1 < m; ++i) {
        const PointF a(m_strokePoints[i].X * z, m_strokePoints[i].Y * z);
        const PointF b(m_strokePoints[i + 1].X * z, m_strokePoints[i + 1].Y * z);
        AddFractalEdge(path, a, b, settings, static_cast<int>(i), 1.0);
    }
}

void CItem::SubdivideIntoStrokePoints(const PointF& a, const PointF& b)
{
    m_strokePoints.clear();
    m_strokePoints.push_back(a);
    const double pieces = std::ceil(GetDistance(a, b) / kAutoSegmentLength);
    if (std::isfinite(pieces) && pieces >= 1)
        SubdivideSegment(a, b, m_strokePoints, static_cast<int>(std::min(pieces, 1e6)));
}

// --- Bezier segments ------------------------------------------------------------

void CItem::AddFractalBezier(GraphicsPath* path, const CBezierSegment& curve, const CToolSettings& settings, int index,
                             std::mt19937* random)
{
    if (!path)
        return;
    if (settings.AutoSegment && m_strokePoints.empty()) {
        const double pieces = std::ceil(curve.GetLength() / kAutoSegmentLength);
        const int count = std::isfinite(pieces) && pieces >= 1 ? static_cast<int>(std::min(pieces, 1e6)) : 0;
        std::vector<PointF> cuts;
        DivideBezierEvenly(curve, cuts, nullptr, count);
        EnsureFractalLists(cuts.size(), settings.FractalFactor, random);
        // Piece i runs up to cut i; the first cut is the curve's start, so
        // list 0 goes to an empty piece.
        CToolSettings single = settings;
        single.AutoSegment = false;
        CBezierSegment rest = curve;
        for (size_t i = 0; i < cuts.size(); ++i) {
            CBezierSegment before, after;
            rest.SplitAtPoint(cuts[i], before, after);
            AddFractalBezier(path, before, single, static_cast<int>(i), random);
            rest = after;
        }
        return;
    }

    EnsureFractalLists(1, settings.FractalFactor, random);
    const std::vector<double>* list = GetFractalList(index);
    if (!list) {
        const PointF* p = curve.GetPoints();
        path->AddBezier(p[0], p[1], p[2], p[3]);
        return;
    }
    // The list itself gives the number of points (lists of one variant may
    // come from different factors).
    std::vector<PointF> along;
    std::vector<double> angles;
    DivideBezierEvenly(curve, along, &angles, static_cast<int>(list->size()));
    const PointF start = curve.GetStart();
    const PointF end = curve.GetEnd();
    const double amplitude = settings.AutoAmplitude ? GetDistance(start, end) : double(settings.FractalAmplitude);
    const size_t n = std::min({along.size(), angles.size(), list->size()});
    std::vector<PointF> points;
    points.reserve(n);
    for (size_t j = 0; j < n; ++j) {
        const double u = amplitude * (*list)[j];
        points.emplace_back(static_cast<float>(along[j].X + u * std::cos(angles[j])),
                            static_cast<float>(along[j].Y - u * std::sin(angles[j])));
    }
    AppendDisplacedPoints(path, points, settings.Tension, true);
}

void CItem::AddFractalBezierEdge(GraphicsPath* path, const CBezierSegment& curve, const CToolSettings& settings,
                                 std::mt19937* random)
{
    EnsureFractalLists(1, settings.FractalFactor, random);
    AddFractalBezier(path, curve, settings, 0, random);
}
