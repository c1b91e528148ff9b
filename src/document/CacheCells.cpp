/*
 * Hands out bitmap slots from a deque and recycles returned ones, last freed first. The in-use set
 * decides whether a return is accepted. After closing, the call that finds that set empty deletes
 * the pool.
 */
#include "document/CacheCells.h"

CCacheCells::~CCacheCells()
{
    for (Gdiplus::Bitmap*& bitmap : m_cells) {
        delete bitmap;
        bitmap = nullptr;
    }
}

Gdiplus::Bitmap** CCacheCells::NewCell()
{
    Gdiplus::Bitmap** cell = nullptr;
    const std::lock_guard lock(m_mutex);
    if (!m_free.empty()) {
        cell = m_free.back();
        m_free.pop_back();
    } else {
        m_cells.push_back(nullptr);
        cell = &m_cells.back();
    }
    m_inUse.insert(cell);
    return cell;
}

bool CCacheCells::IsInUse(Gdiplus::Bitmap** cell) const
{
    const std::lock_guard lock(m_mutex);
    return cell && m_inUse.count(cell);
}

size_t CCacheCells::GetCellCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_cells.size();
}

size_t CCacheCells::GetCellsInUse() const
{
    const std::lock_guard lock(m_mutex);
    return m_inUse.size();
}

bool CCacheCells::FreeCell(Gdiplus::Bitmap** cell)
{
    if (!cell)
        return false;
    Gdiplus::Bitmap* bitmap = nullptr;
    bool last = false;
    {
        const std::lock_guard lock(m_mutex);
        // Erasing nothing means a foreign or already freed cell; listing it again would later give
        // one cell to two owners.
        if (!m_inUse.erase(cell))
            return false;
        bitmap = *cell;
        *cell = nullptr;
        m_free.push_back(cell);
        // Closed with two cells out, the first return gets false here and the second true.
        last = m_closed && m_inUse.empty();
    }
    delete bitmap;
    // The lock's scope has ended, since the mutex dies with the object.
    if (last)
        delete this;
    return true;
}

void CCacheCells::Close()
{
    bool empty = false;
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        empty = m_inUse.empty();
    }
    if (empty)
        delete this;
}
