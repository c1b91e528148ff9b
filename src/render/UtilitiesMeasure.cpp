// Path length, points at even arc-length steps and the gradient stroke.
#include "render/Utilities.h"

#include <algorithm>
#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// Samples per segment of the arc-length table of a path.
constexpr int kPathSamplesPerSegment = 100;
// More points than this are never placed by one call: a path longer than
// about a million spacings (absurd coordinates, or a spacing near 0) gets
// this many, further apart.
constexpr double kMaxPlacedPoints = 1'000'000;

bool IsLineKind(BYTE type)
{
    return (type & Gdiplus::PathPointTypePathTypeMask) <= Gdiplus::PathPointTypeLine;
}

// The path read as one figure of cubic segments: a line becomes the cubic
// (a, a, b, b). A start point inside the list is read as a line point.
std::vector<CBezierSegment> BuildSegments(const GraphicsPath& path, bool closing)
{
    const std::vector<PointF> p = path.GetPoints();
    const std::vector<BYTE> types = path.GetTypes();
    const int count = static_cast<int>(std::min(p.size(), types.size()));
    std::vector<CBezierSegment> segments;
    CBezierSegment segment;
    for (int i = 0; i < count - 1;) {
        if (IsLineKind(types[i + 1])) {
            // A line of zero length between two anchors adds nothing.
            if (!(IsLineKind(types[i]) && p[i] == p[i + 1])) {
                segment.Set(p[i], p[i], p[i + 1], p[i + 1]);
                segments.push_back(segment);
            }
            i += 1;
            continue;
        }
        if (i + 3 >= count)
            break;  // a Bezier run cut short
        segment.Set(p[i], p[i + 1], p[i + 2], p[i + 3]);
        segments.push_back(segment);
        i += 3;
    }
    if (closing && count > 0) {
        segment.Set(p[count - 1], p[count - 1], p[0], p[0]);
        segments.push_back(segment);
    }
    return segments;
}

// Appends to entries the running sum of the chords between samples samples
// of the segment at t = j / (samples - 1), from its start; returns the sum.
double AppendSampledChords(const CBezierSegment& segment, int samples, std::vector<double>& entries)
{
    const double step = 1.0 / (samples - 1);
    double length = 0;
    PointF previous = segment.GetStart();
    for (int j = 0; j < samples; ++j) {
        const PointF sample = segment.GetPointAt(j * step);
        length += CUtilities::GetDistance(previous, sample);
        previous = sample;
        entries.push_back(length);
    }
    return length;
}

// How far along its chord each of the kPathSamplesPerSegment samples of a
// straight segment (a, a, b, b) lies, as a fraction of the chord: its
// parameter t = j / (samples - 1) puts it at 3t^2 - 2t^3. The same for every
// straight segment.
const std::vector<double>& StraightSampleFractions()
{
    static const std::vector<double> fractions = [] {
        std::vector<double> f(kPathSamplesPerSegment);
        const double step = 1.0 / (kPathSamplesPerSegment - 1);
        for (int j = 0; j < kPathSamplesPerSegment; ++j) {
            const double t = j * step;
            f[static_cast<size_t>(j)] = t * t * (3 - 2 * t);
        }
        f.back() = 1;
        return f;
    }();
    return fractions;
}

// The arc-length table of a run of joined segments: where each segment
// starts along the run and how long it is, as the chords between its
// kPathSamplesPerSegment samples measure it, and for a curve the fraction
// of its length reached at each sample. A straight segment measures its
// chord, and its samples lie at StraightSampleFractions: the table costs
// one step per straight segment, however many there are.
struct ArcLengthTable {
    std::vector<double> starts;
    std::vector<double> lengths;
    // Per segment: the first of its entries in curveFractions, or -1 for a
    // straight one.
    std::vector<ptrdiff_t> curveOffsets;
    std::vector<double> curveFractions;
    double total = 0;

    explicit ArcLengthTable(const std::vector<CBezierSegment>& segments)
    {
        const size_t n = segments.size();
        starts.reserve(n);
        lengths.reserve(n);
        curveOffsets.reserve(n);
        for (const CBezierSegment& segment : segments) {
            starts.push_back(total);
            if (segment.IsStraight()) {
                const double length = segment.GetLength();
                lengths.push_back(length);
                curveOffsets.push_back(-1);
                total += length;
                continue;
            }
            const ptrdiff_t offset = static_cast<ptrdiff_t>(curveFractions.size());
            const double length = AppendSampledChords(segment, kPathSamplesPerSegment, curveFractions);
            for (auto f = curveFractions.begin() + offset; f != curveFractions.end(); ++f)
                *f /= length;
            lengths.push_back(length);
            curveOffsets.push_back(offset);
            total += length;
        }
    }
};

// The largest index whose entry is below u, 0 when none is. The entries
// rise monotonically, so a binary search finds it.
int FindEntryBelow(const double* begin, const double* end, double u)
{
    const double* above = std::lower_bound(begin, end, u);
    return above == begin ? 0 : static_cast<int>(above - begin) - 1;
}

// Where u lies between entry j and entry j + 1, as a fraction; not finite
// when there is no entry after j or the two entries do not differ.
double LocalFraction(const double* entries, size_t count, int j, double u)
{
    if (static_cast<size_t>(j) + 1 >= count)
        return std::nan("");
    return (u - entries[j]) / (entries[j + 1] - entries[j]);
}

Gdiplus::ARGB BlendColors(Gdiplus::ARGB a, Gdiplus::ARGB b, double r)
{
    Gdiplus::ARGB result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double channel = ((a >> shift) & 0xFF) * (1 - r) + ((b >> shift) & 0xFF) * r;
        result |= static_cast<Gdiplus::ARGB>(std::clamp(channel, 0.0, 255.0)) << shift;
    }
    return result;
}

// A side of the gradient stroke's bitmap: the size given, held within the
// layer's edge limit.
int BitmapSide(double size)
{
    return std::isfinite(size) ? static_cast<int>(std::clamp(size, 0.0, double(Gdiplus::Bitmap::kMaxEdge))) : 0;
}

}  // namespace

double CUtilities::GetPathLength(const GraphicsPath* path)
{
    if (!path)
        return 0;
    double length = 0;
    for (const CBezierSegment& segment : BuildSegments(*path, false))
        length += segment.GetLength();
    // A path with a coordinate that is not a number has no usable length.
    return std::isfinite(length) ? length : 0;
}

void CUtilities::PlacePointsAlongPath(const GraphicsPath* path, std::vector<PointF>& points, bool startAtZero,
                                      std::vector<PointF>* normals, bool includeEnds, double spacing, double offset,
                                      bool closing)
{
    if (!path)
        return;
    PlacePointsAlongSegments(BuildSegments(*path, closing), points, startAtZero, normals, includeEnds, spacing,
                             offset);
}

void CUtilities::PlacePointsAlongSegments(const std::vector<CBezierSegment>& segments, std::vector<PointF>& points,
                                          bool startAtZero, std::vector<PointF>* normals, bool includeEnds,
                                          double spacing, double offset)
{
    if (segments.empty())
        return;
    double total = 0;
    for (const CBezierSegment& segment : segments)
        total += segment.GetLength();
    // A path with a coordinate that is not a number has no usable points.
    if (!std::isfinite(total))
        return;
    const double steps = total / spacing;
    int count = std::isfinite(steps) && steps >= 1 ? static_cast<int>(std::min(steps, kMaxPlacedPoints)) : 0;
    count -= count % 2;

    if (includeEnds) {
        points.push_back(segments.front().GetStart());
        if (normals)
            normals->push_back(segments.front().GetNormal(0));
    }
    if (count > 0) {
        const ArcLengthTable table(segments);
        const std::vector<double>& straight = StraightSampleFractions();
        const double* starts = table.starts.data();
        const size_t n = segments.size();
        for (int i = startAtZero ? 0 : 1; i < count; ++i) {
            const double along = (i + offset) / count * table.total;
            // The last segment starting before the point, and where on it
            // the point lies.
            const int k = FindEntryBelow(starts, starts + n, along);
            const double local = (along - starts[k]) / table.lengths[static_cast<size_t>(k)];
            const ptrdiff_t curve = table.curveOffsets[static_cast<size_t>(k)];
            const double* entries = curve < 0 ? straight.data() : table.curveFractions.data() + curve;
            const int j = FindEntryBelow(entries, entries + kPathSamplesPerSegment, local);
            const double f = LocalFraction(entries, kPathSamplesPerSegment, j, local);
            if (!std::isfinite(f))
                continue;
            const CBezierSegment& segment = segments[static_cast<size_t>(k)];
            const double t = (j + f) * (1.0 / (kPathSamplesPerSegment - 1));
            PointF point, before, after;
            segment.GetPointAndHandlesAt(t, point, before, after);
            points.push_back(point);
            if (normals)
                normals->push_back(segment.GetNormal(t));
        }
    }
    if (includeEnds) {
        points.push_back(segments.back().GetEnd());
        if (normals)
            normals->push_back(segments.back().GetNormal(1));
    }
}

void CUtilities::DivideBezierEvenly(const CBezierSegment& segment, std::vector<PointF>& points,
                                    std::vector<double>* angles, int count)
{
    if (count < 1)
        return;
    count = static_cast<int>(std::min<double>(count, kMaxPlacedPoints));
    std::vector<double> table;
    table.reserve(CBezierSegment::SampleCount);
    const double length = AppendSampledChords(segment, CBezierSegment::SampleCount, table);
    if (!(length > 0) || !std::isfinite(length))
        return;  // a curve that has shrunk to a point, or is unusable
    for (double& entry : table)
        entry /= length;
    const double step = count > 1 ? 1.0 / (count - 1) : 0.0;
    for (int i = 0; i < count; ++i) {
        const double u = std::min(i * step, 1.0);
        const int j = FindEntryBelow(table.data(), table.data() + table.size(), u);
        const double f = LocalFraction(table.data(), table.size(), j, u);
        if (!std::isfinite(f))
            continue;
        PointF point, before, after;
        segment.GetPointAndHandlesAt((j + f) / (CBezierSegment::SampleCount - 1), point, before, after);
        points.push_back(point);
        if (angles)
            angles->push_back(j == 0 ? 0.0 : std::atan2(double(after.X) - before.X, double(after.Y) - before.Y));
    }
}

void CUtilities::SubdivideSegment(const PointF& a, const PointF& b, std::vector<PointF>& points, int count)
{
    if (count < 1)
        return;
    count = static_cast<int>(std::min<double>(count, kMaxPlacedPoints));
    const PointF d = b - a;
    const double stepX = double(d.X) / count;
    const double stepY = double(d.Y) / count;
    double x = a.X + stepX;
    double y = a.Y + stepY;
    for (int k = 0; k < count; ++k) {
        points.emplace_back(static_cast<float>(x), static_cast<float>(y));
        x += stepX;
        y += stepY;
    }
}

void CUtilities::DrawGradientStroke(Gdiplus::Graphics* graphics, const GraphicsPath* path, Gdiplus::ARGB colorA,
                                    Gdiplus::ARGB colorB, bool noOffset, const PointF& origin,
                                    const Gdiplus::SizeF& size, double width, double scale)
{
    const double half = width * scale * 0.5;
    if (!graphics || !path || !std::isfinite(half))
        return;
    const int w = BitmapSide(size.Width);
    const int h = BitmapSide(size.Height);
    if (!Gdiplus::Bitmap::IsAllocatable(w, h))
        return;
    Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppPARGB);
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return;
    {
        Gdiplus::Graphics canvas(&bitmap);
        if (canvas.GetLastStatus() != Gdiplus::Ok)
            return;
        canvas.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        canvas.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        canvas.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        if (!noOffset)
            canvas.TranslateTransform(-origin.X, -origin.Y);

        std::vector<PointF> points, normals;
        PlacePointsAlongPath(path, points, true, &normals, false, 1, 0, false);
        Gdiplus::Pen pen(Gdiplus::Color(colorA), 2, Gdiplus::UnitWorld);
        const double step = 1.0 / static_cast<double>(points.size());
        double r = 0;
        for (size_t k = 0; k < points.size(); ++k) {
            pen.SetColor(Gdiplus::Color(BlendColors(colorA, colorB, r)));
            const PointF& p = points[k];
            const PointF& n = normals[k];
            canvas.DrawLine(&pen, static_cast<float>(p.X - n.X * half), static_cast<float>(p.Y - n.Y * half),
                            static_cast<float>(p.X + n.X * half), static_cast<float>(p.Y + n.Y * half));
            r += step;
        }
    }
    const Gdiplus::RectF destination(noOffset ? 0 : origin.X, noOffset ? 0 : origin.Y, static_cast<float>(w),
                                     static_cast<float>(h));
    graphics->DrawImage(&bitmap, destination, 0, 0, static_cast<float>(w), static_cast<float>(h),
                        Gdiplus::UnitPixel);
}
