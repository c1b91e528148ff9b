// A spatial index of numbered rectangles: a uniform grid of square cells
// over an area (the map), each cell listing the entries whose rectangles
// reach it. A query answers the entries whose rectangles meet a rectangle,
// in ascending order, as a test of every entry would; it looks at the cells
// the rectangle covers only. Placing or removing an entry costs the cells its
// rectangle covers, not the number of entries.
//
// Rectangles reaching past the area count in its border cells. Those that
// would cover too many cells, are empty or are not finite are kept in a list
// apart that every query tests.
#pragma once

#include "render/gdiplus/GdiPlusTypes.h"

#include <cstdint>
#include <vector>

class CRectGrid {
public:
    // Whether two rectangles share an area (touching edges do not).
    static bool Meet(const Gdiplus::RectF& a, const Gdiplus::RectF& b)
    {
        return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
    }

    // An empty index over width x height units in cells of cellSize units
    // (at least 1).
    CRectGrid(float width = 0, float height = 0, float cellSize = 256);

    // Drops every entry; the area and cells stay.
    void Clear();
    // The number of entries (one above the highest placed).
    size_t GetCount() const { return m_entries.size(); }
    // Puts entry at rect, taking it from where it was.
    void Place(uint32_t entry, const Gdiplus::RectF& rect);
    // Takes entry out: no query finds it until it is placed again.
    void Remove(uint32_t entry)
    {
        if (entry < m_entries.size())
            Take(entry);
    }
    // The rectangle an entry was placed at (empty for one never placed).
    Gdiplus::RectF GetRect(uint32_t entry) const;
    // The entries whose rectangles meet rect, ascending, into out (which is
    // cleared first).
    void Query(const Gdiplus::RectF& rect, std::vector<uint32_t>& out) const;

private:
    struct Span {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // cells covered, inclusive; none when x1 < x0
        bool apart = false;
    };
    struct Entry {
        Gdiplus::RectF rect{0, 0, 0, 0};
        Span span;
        bool placed = false;
    };

    Span SpanOf(const Gdiplus::RectF& rect) const;
    // The cells an area covers (clamped to the grid); false when it covers
    // none (empty, not finite).
    bool CellRange(const Gdiplus::RectF& rect, int& x0, int& y0, int& x1, int& y1) const;
    void Take(uint32_t entry);
    std::vector<uint32_t>& Cell(int x, int y) { return m_cells[static_cast<size_t>(y) * m_columns + x]; }

    float m_cellSize = 256;
    int m_columns = 1;
    int m_rows = 1;
    std::vector<std::vector<uint32_t>> m_cells;
    std::vector<uint32_t> m_apart;
    std::vector<Entry> m_entries;
    // Per entry, the query that last found it, so one found in several
    // cells is answered once.
    mutable std::vector<uint32_t> m_seen;
    mutable uint32_t m_query = 0;
};
