// The cells that hold the cached bitmaps of a document's items. An item keeps
// the address of its cell (one for a plain item, two for parents and
// top-level landmasses), so a cell never moves while the document lives;
// freed cells are handed out again. Each cell in use has one owner, the item
// that holds it (CItem::OwnCacheCells), which gives it back when destroyed or
// when it lets it go; a copy of the item takes cells of its own. Freeing a
// cell and destroying the set delete the bitmaps. Making, freeing and asking
// after one cell cost the same however many cells there are, and may be done
// on any thread (an item copied or destroyed on a worker).
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <unordered_set>
#include <vector>

class CCacheCells {
public:
    CCacheCells() = default;
    // Deletes every bitmap still held.
    ~CCacheCells();
    // For a pool made with new: no cell is handed out any more, and the
    // pool deletes itself once its last cell in use is given back (at once
    // when none is), so that an item that outlives the pool's document
    // still gives its cells back safely.
    void Close();
    CCacheCells(const CCacheCells&) = delete;
    CCacheCells& operator=(const CCacheCells&) = delete;

    // An empty cell: a freed one when there is one, else a new one.
    Gdiplus::Bitmap** NewCell();
    // Gives one cell back: its bitmap is deleted and the cell is handed out
    // again. A cell that is not one of the set's, or is free already, is
    // left alone (false).
    bool FreeCell(Gdiplus::Bitmap** cell);
    // The cell is one of the set's and is not free.
    bool IsInUse(Gdiplus::Bitmap** cell) const;

    // Cells made so far, and those in use.
    size_t GetCellCount() const;
    size_t GetCellsInUse() const;

private:
    mutable std::mutex m_mutex;
    bool m_closed = false;
    // A deque keeps its elements in place when it grows at the end.
    std::deque<Gdiplus::Bitmap*> m_cells;
    std::vector<Gdiplus::Bitmap**> m_free;
    std::unordered_set<Gdiplus::Bitmap**> m_inUse;
};

// The document's pool: made with new and closed when the holder goes (see
// CCacheCells::Close).
class CCellPool {
public:
    CCellPool() : m_cells(new CCacheCells) {}
    ~CCellPool() { m_cells->Close(); }
    CCellPool(const CCellPool&) = delete;
    CCellPool& operator=(const CCellPool&) = delete;
    CCacheCells* operator->() const { return m_cells; }
    CCacheCells& operator*() const { return *m_cells; }
    CCacheCells* get() const { return m_cells; }

private:
    CCacheCells* m_cells;
};
