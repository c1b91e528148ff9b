// Battlements along the inner edge of a wall band: the strip along the edge
// is cut into consecutive segments, which the callers fill alternately as
// blocks and gaps.
#include "render/Utilities.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// Edges are sampled every half unit; every length below is counted in
// samples, two per unit.
constexpr double kSampleSpacing = 0.5;
constexpr double kSamplesPerUnit = 2;

// Wall styles with battlements of one length; every other style mixes a
// short and a long one.
constexpr int kStyleWide = 2;
constexpr int kStyleNarrow = 3;

// Turns between the normals of neighbouring samples lie in [0, 2 pi); pi
// runs straight on. Between 30 and 150 degrees the strip's outer side opens
// up (a convex corner of the edge, seen from the strip), between 210 and 330
// degrees it closes in (a concave one).
constexpr double kTurn30 = M_PI / 6;
constexpr double kTurn150 = 5 * M_PI / 6;
constexpr double kTurn210 = 7 * M_PI / 6;
constexpr double kTurn330 = 11 * M_PI / 6;

// Outlines are flattened at this flatness and thinned within this range.
constexpr double kFlatness = 0.25;
constexpr double kThinRange = 1.0;
// The wall band is stroked with miter joins limited to this.
constexpr float kBandMiterLimit = 2.0f;
// Depths beyond this count as this.
constexpr double kMaxDepth = 1e6;

// Smoothing after corners: where the angle jumps by more than kCornerJump
// from sample i to i + 1 and is steady from i + 10 to i + 12, the samples
// i + 1 ... i + 9 take the angle of i + 10. The pass runs while sample
// i + 13 exists, so not at all on edges of fewer than 14 samples.
constexpr size_t kSmoothSettled = 10;
constexpr size_t kSmoothSpan = 13;
constexpr double kCornerJump = 0.1;
constexpr double kSteadyAngle = 1e-5;

struct SegmentLengths {
    double first;   // the first segment and every second one after it
    double second;  // the others
};

SegmentLengths LengthsOfStyle(int style, double depth)
{
    switch (style) {
    case kStyleWide:
        return {2.5 * depth, 2.5 * depth};
    case kStyleNarrow:
        return {1.5 * depth, 1.5 * depth};
    default:
        return {depth, 2.5 * depth};
    }
}

bool IsConvex(double turn)
{
    return turn > kTurn30 && turn < kTurn150;
}

bool IsConcave(double turn)
{
    return turn > kTurn210 && turn < kTurn330;
}

// The closed edge sampled, its first sample repeated at the end, with the
// unit normal and the turn at each sample.
struct EdgeSamples {
    std::vector<PointF> points;
    std::vector<PointF> normals;
    std::vector<double> turns;
};

EdgeSamples SampleEdge(const GraphicsPath& edge)
{
    EdgeSamples samples;
    CUtilities::PlacePointsAlongPath(&edge, samples.points, true, &samples.normals, false, kSampleSpacing, 0, true);
    if (samples.points.empty())
        return samples;
    samples.points.push_back(samples.points.front());
    samples.normals.push_back(samples.normals.front());
    const size_t n = samples.points.size();

    // Normal angles, taken in single precision.
    std::vector<double> angles(n);
    for (size_t i = 0; i < n; ++i)
        angles[i] = std::atan2(samples.normals[i].Y, samples.normals[i].X);
    for (size_t i = 0; i + kSmoothSpan < n; ++i) {
        if (std::fabs(std::fabs(angles[i]) - std::fabs(angles[i + 1])) > kCornerJump &&
            std::fabs(angles[i + kSmoothSettled] - angles[i + kSmoothSettled + 1]) < kSteadyAngle &&
            std::fabs(angles[i + kSmoothSettled + 1] - angles[i + kSmoothSettled + 2]) < kSteadyAngle)
            std::fill(angles.begin() + i + 1, angles.begin() + i + kSmoothSettled, angles[i + kSmoothSettled]);
    }

    // The turn at sample 0 comes from the last sample.
    samples.turns.resize(n);
    for (size_t i = 0; i < n; ++i) {
        double turn = angles[i] - angles[i == 0 ? n - 1 : i - 1];
        if (turn < 0)
            turn += 2 * M_PI;
        turn -= M_PI;
        if (turn < 0)
            turn += 2 * M_PI;
        samples.turns[i] = turn;
    }
    return samples;
}

// One segment of the strip: its points along the edge and its points on
// the far side of the strip.
struct Segment {
    std::vector<PointF> inner;
    std::vector<PointF> outer;
};

// Cuts the strip along a sampled edge into segments.
class SegmentCutter {
public:
    SegmentCutter(const EdgeSamples& edge, double depth, SegmentLengths lengths)
        : m_edge(edge), m_count(edge.points.size()), m_depth(depth), m_lengths(lengths)
    {
        m_window = static_cast<size_t>(std::min(std::floor(4 * m_lengths.first), static_cast<double>(m_count)));
        for (size_t i = 0; i < m_count; ++i) {
            const double turn = m_edge.turns[i];
            if (IsConvex(turn) || IsConcave(turn))
                m_corners.push_back(i);
            if (IsConcave(turn))
                m_concave.push_back(i);
        }
    }

    std::vector<Segment> Cut() const
    {
        std::vector<Segment> segments;
        const auto& points = m_edge.points;
        const auto& normals = m_edge.normals;
        double length = m_lengths.first;
        size_t start = 0;
        size_t c = 0;
        while (c < m_count) {
            const double span = kSamplesPerUnit * length;
            Segment segment;
            size_t extra = 0;
            c = start;
            while (c < m_count) {
                segment.inner.push_back(points[c]);
                bool stop = false;
                if (c > 0 && c < m_count - 1)
                    stop = ScanAhead(c, start, span, extra);
                if (c > 0 && IsConvex(m_edge.turns[c])) {
                    const PointF miter = MiterPoint(c);
                    segment.outer.push_back(miter);
                    segment.outer.push_back(miter);
                }
                if (!stop)
                    stop = IsNearConcaveCornerBehind(c);
                if (!stop)
                    segment.outer.emplace_back(static_cast<float>(points[c].X + m_depth * normals[c].X),
                                               static_cast<float>(points[c].Y + m_depth * normals[c].Y));
                // span is positive, so every segment takes at least one step.
                if (static_cast<double>(c - start) < span || extra > 0) {
                    ++c;
                    if (extra > 0)
                        --extra;
                } else {
                    break;
                }
            }
            if (!segment.inner.empty() && !segment.outer.empty())
                segments.push_back(std::move(segment));
            length = length == m_lengths.first ? m_lengths.second : m_lengths.first;
            // Neighbouring segments share the sample where one ends.
            start = c;
        }
        return segments;
    }

private:
    // Samples of the strip's outer side that a concave corner at a turn
    // cuts away, before and after it.
    double Reach(double turn) const { return 2 * std::fabs(m_depth / std::tan(turn / 2)); }

    // How many samples past sample `ahead` a segment runs on to take in the
    // corner at a turn; never more than the edge has.
    size_t Extension(double turn, size_t ahead) const
    {
        const double samples = std::floor(
            kSamplesPerUnit * (std::fabs(m_depth / std::tan(turn)) + std::fabs(m_depth / std::sin(turn))) + ahead);
        return samples < static_cast<double>(m_count) ? static_cast<size_t>(samples) : m_count;
    }

    // Looks at the corners within the window ahead of sample c: a corner
    // inside the segment's length makes it run on past the corner (extra),
    // and a concave corner just ahead stops the outer side (true). Samples
    // that turn less sharply change nothing, so only the corners are
    // visited.
    bool ScanAhead(size_t c, size_t start, double span, size_t& extra) const
    {
        const size_t end = std::min(m_count, c + m_window);
        const double limit = static_cast<double>(start) + span;
        for (auto it = std::lower_bound(m_corners.begin(), m_corners.end(), c); it != m_corners.end() && *it < end;
             ++it) {
            const size_t k = *it;
            const double turn = m_edge.turns[k];
            if (IsConcave(turn)) {
                const double reach = Reach(turn);
                if (extra == 0 && static_cast<double>(k) - reach < limit)
                    extra = Extension(turn, k - c);
                if (static_cast<double>(k - c) < reach)
                    return true;
            } else if (extra == 0 && static_cast<double>(k) - 1 < limit) {
                extra = Extension(turn, k - c);
            }
        }
        return false;
    }

    // True when a concave corner within the window behind sample c (running
    // back past sample 0 to the end) lies within its reach.
    bool IsNearConcaveCornerBehind(size_t c) const
    {
        if (m_window == 0)
            return false;
        auto anyWithinReach = [&](size_t first, size_t last) {
            for (auto it = std::lower_bound(m_concave.begin(), m_concave.end(), first);
                 it != m_concave.end() && *it <= last; ++it) {
                const size_t back = (c + m_count - *it) % m_count;
                if (static_cast<double>(back) < Reach(m_edge.turns[*it]))
                    return true;
            }
            return false;
        };
        if (c + 1 >= m_window)
            return anyWithinReach(c + 1 - m_window, c);
        return anyWithinReach(0, c) || anyWithinReach(m_count - (m_window - 1 - c), m_count - 1);
    }

    // The corner point of the strip's outer side at a convex corner: along
    // the mean of the two normals, as far as the two offset sides meet.
    PointF MiterPoint(size_t c) const
    {
        const PointF& n = m_edge.normals[c];
        const PointF& previous = m_edge.normals[c - 1];
        const PointF direction = CUtilities::GetUnitVector(PointF(0, 0), PointF(n.X + previous.X, n.Y + previous.Y));
        const double distance = std::fabs(m_depth / std::sin(m_edge.turns[c] / 2));
        const PointF& p = m_edge.points[c];
        return PointF(static_cast<float>(p.X + direction.X * distance),
                      static_cast<float>(p.Y + direction.Y * distance));
    }

    const EdgeSamples& m_edge;
    size_t m_count;
    double m_depth;
    SegmentLengths m_lengths;
    size_t m_window = 0;
    std::vector<size_t> m_corners;  // convex and concave, ascending
    std::vector<size_t> m_concave;  // ascending
};

// The segment as one closed figure: along the edge, back along the far side.
void AppendSegmentFigure(const Segment& segment, GraphicsPath& out)
{
    std::vector<PointF> ring = segment.inner;
    ring.insert(ring.end(), segment.outer.rbegin(), segment.outer.rend());
    ring.push_back(segment.inner.front());
    GraphicsPath figure;
    figure.AddLines(ring.data(), static_cast<Gdiplus::INT>(ring.size()));
    figure.CloseFigure();
    CUtilities::MergePathFigures(&figure, ClipperLib::pftPositive, false, kFlatness);
    int before = 0, after = 0;
    CUtilities::ReducePathPoints(&figure, nullptr, before, after, kThinRange);
    out.AddPath(&figure, false);
}

}  // namespace

void CUtilities::StrokePathToFigures(const GraphicsPath* path, int style, GraphicsPath* out, double depth)
{
    if (!path || !out || !(depth > 0))
        return;
    depth = std::min(depth, kMaxDepth);

    GraphicsPath band;
    band.AddPath(path, false);
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFF0000), static_cast<Gdiplus::REAL>(depth), Gdiplus::UnitWorld);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetMiterLimit(kBandMiterLimit);
    BuildStrokeOutline(&band, &pen, false, kFlatness);
    MergePathFigures(&band, ClipperLib::pftPositive, false, kFlatness);

    std::vector<std::unique_ptr<GraphicsPath>> figures;
    Gdiplus::GraphicsPathIterator iterator(&band);
    auto figure = std::make_unique<GraphicsPath>();
    Gdiplus::BOOL closed = 0;
    while (iterator.NextSubpath(figure.get(), &closed) > 0) {
        figure->CloseFigure();
        figures.push_back(std::move(figure));
        figure = std::make_unique<GraphicsPath>();
    }

    // A figure whose last point lies inside another figure of the band is
    // an inner edge of the wall.
    for (size_t j = 0; j < figures.size(); ++j) {
        PointF last;
        if (figures[j]->GetLastPoint(&last) != Gdiplus::Ok)
            continue;
        bool inner = false;
        for (size_t k = 0; k < figures.size() && !inner; ++k)
            inner = k != j && figures[k]->IsVisible(last);
        if (inner)
            BuildBattlementSegments(figures[j].get(), style, out, depth);
    }
}

void CUtilities::BuildBattlementSegments(GraphicsPath* edge, int style, GraphicsPath* out, double depth)
{
    if (!edge || !out || !(depth > 0))
        return;
    depth = std::min(depth, kMaxDepth);
    const SegmentLengths lengths = LengthsOfStyle(style, depth);

    int before = 0, after = 0;
    ReducePathPoints(edge, nullptr, before, after, kThinRange);
    const EdgeSamples samples = SampleEdge(*edge);
    if (samples.points.empty())
        return;

    std::vector<Segment> segments = SegmentCutter(samples, depth, lengths).Cut();

    // An odd count would put two blocks or two gaps side by side across the
    // start of the closed edge: a short last segment joins the first. A
    // single segment has nothing to join.
    if (segments.size() % 2 == 1 && segments.size() > 1 &&
        static_cast<double>(segments.back().inner.size()) < lengths.first) {
        Segment last = std::move(segments.back());
        segments.pop_back();
        Segment& first = segments.front();
        first.inner.insert(first.inner.begin(), last.inner.begin(), last.inner.end());
        first.outer.insert(first.outer.begin(), last.outer.begin(), last.outer.end());
    }

    for (const Segment& segment : segments)
        AppendSegmentFigure(segment, *out);
}
