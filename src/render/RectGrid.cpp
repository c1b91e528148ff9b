/*
 * Keeps numbered rectangles in grid cells so that a query tests only candidates near it. Place
 * turns a rectangle into a span of cells through SpanOf and CellRange and lists its number in
 * each, or in m_apart. Take undoes this from the stored span, so spans and lists must always
 * agree. Query maps its own rectangle through the same CellRange and lets Meet decide on each
 * candidate. It writes m_seen and m_query although it is const, so queries on one grid must not
 * run at the same time.
 */
#include "render/RectGrid.h"

#include <algorithm>
#include <cmath>

using Gdiplus::RectF;

namespace {

// At most this many cells: a larger area takes larger cells.
constexpr double kMaxCells = 65536;
// A rectangle covering more cells than this is kept apart.
constexpr long kMaxCellsPerEntry = 1024;

}  // namespace

CRectGrid::CRectGrid(float width, float height, float cellSize)
{
    const double w = std::isfinite(width) && width > 0 ? width : 1;
    const double h = std::isfinite(height) && height > 0 ? height : 1;
    double cell = std::isfinite(cellSize) && cellSize >= 1 ? cellSize : 1;
    // Enlarges the cells until the area fits the limit: 51200 x 51200 with cells of 100 gets cells
    // of 200, 256 x 256 of them. The loop below handles shapes where rounding up to one row still
    // leaves too many columns.
    cell = std::max(cell, std::sqrt(w * h / kMaxCells));
    m_cellSize = static_cast<float>(cell);
    m_columns = std::max(1, static_cast<int>(std::ceil(w / cell)));
    m_rows = std::max(1, static_cast<int>(std::ceil(h / cell)));
    while (double(m_columns) * m_rows > kMaxCells) {
        // Long thin areas: the cell count is held whatever the shape.
        m_cellSize *= 2;
        m_columns = std::max(1, static_cast<int>(std::ceil(w / m_cellSize)));
        m_rows = std::max(1, static_cast<int>(std::ceil(h / m_cellSize)));
    }
    m_cells.resize(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows));
}

void CRectGrid::Clear()
{
    for (auto& cell : m_cells)
        cell.clear();
    m_apart.clear();
    m_entries.clear();
    m_seen.clear();
}

bool CRectGrid::CellRange(const RectF& rect, int& x0, int& y0, int& x1, int& y1) const
{
    const double left = rect.X, top = rect.Y;
    const double right = left + rect.Width, bottom = top + rect.Height;
    if (!(rect.Width > 0 && rect.Height > 0) || !std::isfinite(left) || !std::isfinite(top) ||
        !std::isfinite(right) || !std::isfinite(bottom))
        return false;
    // Clamped before the cast, so far-off values cannot overflow an int. Placed and queried
    // rectangles clamp alike, so two that meet outside the area still share a border cell. The
    // right edge counts as covered: with cells of 256, 0 to 256 takes columns 0 and 1, and Meet
    // sorts out the surplus.
    auto column = [&](double v) {
        return static_cast<int>(std::clamp(std::floor(v / m_cellSize), 0.0, double(m_columns - 1)));
    };
    auto row = [&](double v) {
        return static_cast<int>(std::clamp(std::floor(v / m_cellSize), 0.0, double(m_rows - 1)));
    };
    x0 = column(left);
    x1 = column(right);
    y0 = row(top);
    y1 = row(bottom);
    return true;
}

CRectGrid::Span CRectGrid::SpanOf(const RectF& rect) const
{
    Span span;
    if (!CellRange(rect, span.x0, span.y0, span.x1, span.y1) ||
        long(span.x1 - span.x0 + 1) * long(span.y1 - span.y0 + 1) > kMaxCellsPerEntry) {
        // Resetting the span leaves x1 below x0, so the cell loops in Place and Take do nothing
        // for an entry kept apart. A span of 32 x 32 cells still fits the grid; 33 x 32 does not.
        span = Span();
        span.apart = true;
    }
    return span;
}

void CRectGrid::Take(uint32_t entry)
{
    Entry& e = m_entries[entry];
    if (!e.placed)
        return;
    // Fills the gap with the last number instead of shifting the list. Cell order is therefore
    // arbitrary, and Query has to order its answer.
    auto drop = [entry](std::vector<uint32_t>& list) {
        const auto at = std::find(list.begin(), list.end(), entry);
        if (at != list.end()) {
            *at = list.back();
            list.pop_back();
        }
    };
    if (e.span.apart)
        drop(m_apart);
    for (int y = e.span.y0; y <= e.span.y1; ++y)
        for (int x = e.span.x0; x <= e.span.x1; ++x)
            drop(Cell(x, y));
    // The rectangle and span stay behind, so GetRect still answers the old rectangle after a
    // removal.
    e.placed = false;
}

void CRectGrid::Place(uint32_t entry, const RectF& rect)
{
    // Numbers skipped over become unplaced entries. Both vectors grow together because Query
    // indexes m_seen by entry; stamp 0 means never seen.
    if (entry >= m_entries.size()) {
        m_entries.resize(size_t(entry) + 1);
        m_seen.resize(m_entries.size(), 0);
    }
    const Span span = SpanOf(rect);
    Entry& e = m_entries[entry];
    // A removed entry keeps its old span but is in no list, so placed must be tested too.
    if (e.placed && span.apart == e.span.apart && span.x0 == e.span.x0 && span.y0 == e.span.y0 &&
        span.x1 == e.span.x1 && span.y1 == e.span.y1) {
        // The same cells: only the rectangle changes.
        e.rect = rect;
        return;
    }
    // Must run before e.span is overwritten, or the old cells would keep the number.
    Take(entry);
    e.rect = rect;
    e.span = span;
    e.placed = true;
    if (span.apart)
        m_apart.push_back(entry);
    for (int y = span.y0; y <= span.y1; ++y)
        for (int x = span.x0; x <= span.x1; ++x)
            Cell(x, y).push_back(entry);
}

RectF CRectGrid::GetRect(uint32_t entry) const
{
    return entry < m_entries.size() ? m_entries[entry].rect : RectF(0, 0, 0, 0);
}

void CRectGrid::Query(const RectF& rect, std::vector<uint32_t>& out) const
{
    out.clear();
    if (++m_query == 0) {
        // The stamps went round: none may look found already.
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_query = 1;
    }
    auto test = [&](uint32_t entry) {
        if (m_seen[entry] == m_query)
            return;
        // Stamped before the test, so a candidate that misses is not tested again in its other
        // cells either.
        m_seen[entry] = m_query;
        if (Meet(m_entries[entry].rect, rect))
            out.push_back(entry);
    };
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    // A zero-width rectangle strictly inside an entry passes Meet. This loop runs in ascending
    // order, so no sort is needed.
    if (!CellRange(rect, x0, y0, x1, y1)) {
        // A rectangle of no area may still meet some: every entry is tested.
        for (uint32_t entry = 0; entry < m_entries.size(); ++entry)
            if (m_entries[entry].placed)
                test(entry);
        return;
    }
    for (uint32_t entry : m_apart)
        test(entry);
    for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (uint32_t entry : m_cells[static_cast<size_t>(y) * m_columns + x])
                    test(entry);
    // With 1000 entries, 124 finds are sorted and 125 take the pass below.
    if (out.size() * 8 < m_entries.size()) {
        std::sort(out.begin(), out.end());
        return;
    }
    // Found a good part of all: put in order by a pass over the entries,
    // which costs less than a sort of so many.
    std::vector<bool> found(m_entries.size());
    for (uint32_t entry : out)
        found[entry] = true;
    out.clear();
    for (uint32_t entry = 0; entry < found.size(); ++entry)
        if (found[entry])
            out.push_back(entry);
}
