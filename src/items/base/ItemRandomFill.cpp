// The landmass tool's random fill: islands scattered over a drawn shape.
//
// The shape is covered with a grid of square cells of MinSize; each cell is
// tried with the chance Density per cent and is on when its centre lies in
// the shape. Touching cells (diagonal neighbours of a group's first cell
// included) form a group; each group's cells, grown slightly so that
// neighbours overlap, are united, and each figure of the union is traced by
// jittered points, smoothed into a spline and resampled into control points.
// With the fractal pen the outline is made of fractal edges between those
// control points. Islands that overlap another are dropped.
//
// All random values come from the engine the caller passes, in a fixed order
// (one per cell, then two per jittered point and the fractal values), so a
// fixed seed repeats a fill exactly.
#include "items/base/Item.h"

#include "records/ToolSettings.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The cell size the tool offers.
constexpr int kMinCellSize = 10;
constexpr int kMaxCellSize = 500;
// Cells are grown by this much on every side before they are united.
constexpr float kCellOverlap = 2;
// Tension of the smoothed island outline.
constexpr float kIslandTension = 0.6f;
// Control points of an island lie an eighth of its outline apart, at most
// this far.
constexpr double kMaxControlSpacing = 200;

// Points along the closed figure at the given spacing.
std::vector<PointF> PointsAlong(const GraphicsPath& figure, double spacing)
{
    std::vector<PointF> points;
    CUtilities::PlacePointsAlongPath(&figure, points, true, nullptr, false, spacing, 0, true);
    return points;
}

}  // namespace

void CItem::GenerateRandomFill(std::vector<std::unique_ptr<GraphicsPath>>& outlines,
                               std::vector<std::unique_ptr<GraphicsPath>>& basePaths, const CToolSettings& settings,
                               std::mt19937& random)
{
    GraphicsPath* path = GetPath();
    if (!path)
        return;

    // 1. The shape.
    if (settings.DrawShape == 1) {
        path->Reset();
        BuildDragShapePath(path, m_drawPoint, m_position, false, settings, GetDragShapeRatio(settings));
    }
    path->CloseFigure();

    // 2. The grid.
    RectF bounds;
    path->GetBounds(&bounds);
    const int n = std::clamp(settings.MinSize, kMinCellSize, kMaxCellSize);
    const double columnsD = std::floor(double(bounds.Width) / n);
    const double rowsD = std::floor(double(bounds.Height) / n);
    if (!(columnsD >= 1) || !(rowsD >= 1))
        return;
    // A grid larger than the layer would ever draw is refused.
    if (!Gdiplus::Bitmap::IsAllocatable(columnsD, rowsD))
        return;
    const int columns = static_cast<int>(columnsD);
    const int rows = static_cast<int>(rowsD);
    const float x0 = bounds.X;
    const float y0 = bounds.Y;

    // 3. Seeding; the grid is a list of columns.
    std::vector<std::vector<GridCell>> grid(static_cast<size_t>(columns), std::vector<GridCell>(static_cast<size_t>(rows)));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int draw = static_cast<int>(RandomInRange(random, 0, 100));
            if (draw < settings.Density)
                grid[size_t(c)][size_t(r)].inside = path->IsVisible(x0 + c * n + n / 2, y0 + r * n + n / 2);
        }
    }

    // 4. Grouping: each new group is filled from the 3 x 3 block round its
    // first cell, so diagonal neighbours of that cell join it.
    int groups = 0;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const GridCell& cell = grid[size_t(c)][size_t(r)];
            if (!cell.inside || cell.label != -1)
                continue;
            for (int cc = c - 1; cc <= c + 1; ++cc)
                for (int rr = r - 1; rr <= r + 1; ++rr)
                    FloodFillCells(grid, cc, rr, groups);
            ++groups;
        }
    }
    if (groups == 0)
        return;

    // Cells by group, in column and row order.
    std::vector<std::vector<std::pair<int, int>>> members(static_cast<size_t>(groups));
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (const int label = grid[size_t(c)][size_t(r)].label; label >= 0 && label < groups)
                members[size_t(label)].emplace_back(c, r);
    grid.clear();

    // 5. One candidate island per group.
    std::vector<std::unique_ptr<GraphicsPath>> candidateOutlines;
    std::vector<std::unique_ptr<GraphicsPath>> candidateBases;
    const int jitter = n / 4;
    for (const auto& cells : members) {
        auto outline = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
        auto base = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
        // One rectangle per cell, grown so that neighbours overlap; a run of
        // cells down a column is the same area as one tall rectangle, which
        // keeps the union quick for large islands.
        for (size_t i = 0; i < cells.size();) {
            const auto [c, r] = cells[i];
            size_t j = i + 1;
            while (j < cells.size() && cells[j].first == c && cells[j].second == cells[j - 1].second + 1)
                ++j;
            const int run = static_cast<int>(j - i);
            outline->AddRectangle(RectF(x0 + c * n - kCellOverlap, y0 + r * n - kCellOverlap, n + 2 * kCellOverlap,
                                        run * n + 2 * kCellOverlap));
            i = j;
        }
        MergePathFigures(outline.get(), ClipperLib::pftPositive, false, 0.25);

        const std::unique_ptr<GraphicsPath> united(outline->Clone());
        outline->Reset();
        Gdiplus::GraphicsPathIterator iterator(united.get());
        GraphicsPath figure;
        Gdiplus::BOOL closed = 0;
        while (iterator.NextSubpath(&figure, &closed) > 0) {
            // Every second point along the figure, jittered, traces it.
            const std::vector<PointF> along = PointsAlong(figure, n / 2);
            m_strokePoints.clear();
            for (size_t i = 1; i < along.size(); i += 2) {
                const int dx = static_cast<int>(RandomInRange(random, -jitter, jitter));
                const int dy = static_cast<int>(RandomInRange(random, -jitter, jitter));
                m_strokePoints.emplace_back(along[i].X + dx, along[i].Y + dy);
            }
            if (m_strokePoints.size() < 2)
                continue;
            m_strokePoints.push_back(m_strokePoints.front());
            figure.Reset();
            figure.AddCurve(m_strokePoints.data(), static_cast<int>(m_strokePoints.size()), kIslandTension);

            // Control points an eighth of the outline apart.
            const double spacing = std::clamp(std::floor(GetPathLength(&figure) * 0.125), 1.0, kMaxControlSpacing);
            m_strokePoints = PointsAlong(figure, spacing);
            if (m_strokePoints.size() < 2)
                continue;
            GraphicsPath controls(Gdiplus::FillModeAlternate);
            controls.AddLines(m_strokePoints.data(), static_cast<int>(m_strokePoints.size()));
            controls.CloseFigure();

            if (settings.PenType != CToolSettings::kPenFractal) {
                // The spline returns to its start: the island is closed.
                figure.CloseFigure();
                outline->AddPath(&figure, false);
                // The spline's anchors are the base polygon.
                const std::vector<PointF> spline = figure.GetPoints();
                std::vector<PointF> anchors;
                for (size_t i = 0; i < spline.size(); i += 3)
                    anchors.push_back(spline[i]);
                base->StartFigure();
                base->AddLines(anchors.data(), static_cast<int>(anchors.size()));
                base->CloseFigure();
                continue;
            }

            // Fractal edges between the control points, each with its own
            // list of the current variant.
            figure.Reset();
            if (m_fractalVariantPos < 0 || static_cast<size_t>(m_fractalVariantPos) >= m_fractalVariants.size()) {
                ClearFractalVariants();
                m_fractalVariants.emplace_back();
            }
            FractalVariant& variant = m_fractalVariants[static_cast<size_t>(m_fractalVariantPos)];
            variant.clear();
            m_strokePoints.push_back(m_strokePoints.front());
            while (variant.size() + 1 < m_strokePoints.size()) {
                variant.emplace_back();
                GenerateFractalSegment(variant.back(), settings.FractalFactor, random);
            }
            for (size_t i = 0; i + 1 < m_strokePoints.size(); ++i)
                AddFractalEdge(&figure, m_strokePoints[i], m_strokePoints[i + 1], settings, static_cast<int>(i), 1.0);
            figure.CloseAllFigures();
            outline->AddPath(&figure, false);
            base->AddPath(&controls, false);
        }
        candidateOutlines.push_back(std::move(outline));
        candidateBases.push_back(std::move(base));
    }

    // 6. Islands that overlap another are dropped, both of a pair.
    std::vector<const GraphicsPath*> shapes;
    for (const auto& outline : candidateOutlines)
        shapes.push_back(outline.get());
    const std::vector<bool> overlapping = FindOverlappingFills(shapes);
    for (size_t i = 0; i < candidateOutlines.size(); ++i) {
        if (overlapping[i] || candidateOutlines[i]->GetPointCount() == 0)
            continue;
        outlines.push_back(std::move(candidateOutlines[i]));
        basePaths.push_back(std::move(candidateBases[i]));
    }
}
