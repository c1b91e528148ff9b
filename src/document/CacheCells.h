// The cells that hold the cached bitmaps of a document's items. An item keeps
// the address of its cell (one for a plain item, two for parents and
// top-level landmasses), so a cell never moves while the document lives;
// freed cells are handed out again. The document owns the bitmaps in its
// cells: freeing a cell and destroying the set delete them. Making, freeing
// and asking after one cell cost the same however many cells there are.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <cstddef>
#include <deque>
#include <unordered_set>
#include <vector>

class CCacheCells {
public:
    CCacheCells() = default;
    // Deletes every bitmap still held.
    ~CCacheCells();
    CCacheCells(const CCacheCells&) = delete;
    CCacheCells& operator=(const CCacheCells&) = delete;

    // An empty cell: a freed one when there is one, else a new one.
    Gdiplus::Bitmap** NewCell();
    // Frees every cell in use that is not in kept: its bitmap is deleted and
    // the cell is handed out again. The caller names every cell an item still
    // points to. Its cost follows the cells in use.
    void FreeAllExcept(const std::unordered_set<Gdiplus::Bitmap**>& kept);
    // Gives one cell back: its bitmap is deleted and the cell is handed out
    // again. A cell that is not one of the set's, or is free already, is
    // left alone (false).
    bool FreeCell(Gdiplus::Bitmap** cell);
    // The cell is one of the set's and is not free.
    bool IsInUse(Gdiplus::Bitmap** cell) const;

    // Cells made so far, and those in use.
    size_t GetCellCount() const { return m_cells.size(); }
    size_t GetCellsInUse() const { return m_inUse.size(); }

private:
    // A deque keeps its elements in place when it grows at the end.
    std::deque<Gdiplus::Bitmap*> m_cells;
    std::vector<Gdiplus::Bitmap**> m_free;
    std::unordered_set<Gdiplus::Bitmap**> m_inUse;
};
