/*
 * Works on paths held as parallel point and type arrays, either looking up figures and segments by
 * index or making room for new points in place. On the way to Clipper, a path is flattened, split
 * into figures and rounded to integer coordinates; result polygons come back as points and are
 * appended to a path as closed figures. No state is kept between calls. The insertions check no
 * bounds, so the caller supplies valid indices and spare room.
 */
#include "render/UtilitiesDetail.h"

#include "render/Utilities.h"

#include <algorithm>
#include <cmath>

using Gdiplus::BYTE;
using Gdiplus::PointF;

namespace UtilitiesDetail {

std::vector<FigureRange> FindFigures(const BYTE* types, int count)
{
    std::vector<FigureRange> figures;
    if (!types)
        return figures;
    for (int i = 0; i < count; ++i) {
        // Opening a figure at index 0 keeps back() valid below. Types start, line, start, line,
        // line give the ranges 0-1 and 2-4.
        if (i == 0 || (types[i] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart)
            figures.push_back(FigureRange{i, i, false});
        figures.back().last = i;
    }
    for (auto& figure : figures)
        figure.closed = (types[figure.last] & Gdiplus::PathPointTypeCloseSubpath) != 0;
    return figures;
}

std::vector<Role> ClassifyPoints(const BYTE* types, int count)
{
    std::vector<Role> roles(static_cast<size_t>(std::max(count, 0)), Role::Anchor);
    int position = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsBezier(types, i)) {
            position = 0;
            continue;
        }
        // Cycles 1, 2, 3, 1, so a run of six Bezier points holds two segments; any other point
        // resets the cycle.
        position = position % 3 + 1;
        roles[i] = position == 1 ? Role::FirstControl : position == 2 ? Role::SecondControl : Role::Anchor;
    }
    return roles;
}

int FigureLast(const BYTE* types, int count, int index)
{
    int last = index;
    while (last + 1 < count && !IsStart(types, last + 1))
        ++last;
    return last;
}

int SegmentStartBefore(const BYTE* types, int index)
{
    if (index >= 3 && IsBezier(types, index))
        return index - 3;
    return std::max(index - 1, 0);
}

void ReplacePath(Gdiplus::GraphicsPath& target, const Gdiplus::GraphicsPath& source)
{
    // Reset also resets the fill mode, so it is saved first. The source must be another path, or
    // it would be emptied before the copy.
    const Gdiplus::FillMode fillMode = target.GetFillMode();
    target.Reset();
    target.SetFillMode(fillMode);
    target.AddPath(&source, false);
}

int InsertLinePointAt(PointF* points, BYTE* types, int count, int index, const PointF& c)
{
    // Copying backward keeps the overlapping ranges intact. c must not refer to an element after
    // index, which this move overwrites.
    std::copy_backward(points + index, points + count, points + count + 1);
    std::copy_backward(types + index, types + count, types + count + 1);
    points[index] = c;
    types[index] = Gdiplus::PathPointTypeLine;
    return count + 1;
}

int SplitBezierAt(PointF* points, BYTE* types, int count, int start, double t)
{
    // The end anchor moves too: with start 0 and count 4 it goes from 3 to 6, opening the gap
    // before the split.
    std::copy_backward(points + start + 3, points + count, points + count + 3);
    std::copy_backward(types + start + 3, types + count, types + count + 3);
    CUtilities::SplitBezierPoints(points, types, start, t);
    return count + 3;
}

ClipperLib::Paths ReadClipperFigures(const std::vector<PointF>& points, const std::vector<BYTE>& types, double scale,
                                     std::vector<bool>* closed)
{
    ClipperLib::Paths paths;
    if (closed)
        closed->clear();
    const int count = static_cast<int>(std::min(points.size(), types.size()));
    for (const FigureRange& figure : FindFigures(types.data(), count)) {
        ClipperLib::Path path;
        for (int i = figure.first; i <= figure.last; ++i) {
            const double x = std::floor(points[i].X * scale + 0.5);
            const double y = std::floor(points[i].Y * scale + 0.5);
            // Written as a negated test so that NaN fails it too, and done before the integer
            // casts, which are undefined out of range.
            if (!(std::fabs(x) <= kClipperCoordinateLimit && std::fabs(y) <= kClipperCoordinateLimit)) {
                path.clear();
                break;
            }
            path.emplace_back(static_cast<ClipperLib::cInt>(x), static_cast<ClipperLib::cInt>(y));
        }
        // Rejected figures still add an empty path, keeping paths and closed flags matched by
        // index.
        paths.push_back(std::move(path));
        if (closed)
            closed->push_back(figure.closed);
    }
    return paths;
}

ClipperLib::Paths FlattenIntoClipper(Gdiplus::GraphicsPath& path, float scale, double flatness,
                                     std::vector<bool>* closed)
{
    // Flattening drops the closing mark of a figure that ends on a curve (an
    // ellipse, a closed curve), so which figures are closed is read first.
    std::vector<FigureRange> before;
    if (closed) {
        const std::vector<BYTE> types = path.GetTypes();
        before = FindFigures(types.data(), static_cast<int>(types.size()));
    }
    Gdiplus::Matrix matrix;
    matrix.Scale(scale, scale);
    // The matrix applies before flattening, so a flatness of 0.25 at scale 100 becomes 25.
    path.Flatten(&matrix, static_cast<Gdiplus::REAL>(flatness * scale));
    ClipperLib::Paths figures = ReadClipperFigures(path.GetPoints(), path.GetTypes(), 1.0, closed);
    // Flags are paired by index, so they are combined only when flattening kept the figure count.
    if (closed && closed->size() == before.size())
        for (size_t k = 0; k < before.size(); ++k)
            (*closed)[k] = (*closed)[k] || before[k].closed;
    return figures;
}

void AppendClosedFigure(Gdiplus::GraphicsPath& target, const std::vector<PointF>& points)
{
    if (points.empty())
        return;
    // Building the figure apart keeps CloseFigure from touching the target's own last figure.
    Gdiplus::GraphicsPath figure;
    figure.AddLines(points.data(), static_cast<Gdiplus::INT>(points.size()));
    figure.AddLine(points.back(), points.front());
    figure.CloseFigure();
    target.AddPath(&figure, false);
}

std::vector<PointF> FromClipper(const ClipperLib::Path& polygon, float scale)
{
    std::vector<PointF> points;
    points.reserve(polygon.size());
    for (const auto& p : polygon)
        points.emplace_back(static_cast<float>(p.X) * scale, static_cast<float>(p.Y) * scale);
    return points;
}

}  // namespace UtilitiesDetail
