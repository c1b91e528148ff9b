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
    if (!m_free.empty()) {
        Gdiplus::Bitmap** cell = m_free.back();
        m_free.pop_back();
        m_freeSet.erase(cell);
        return cell;
    }
    m_cells.push_back(nullptr);
    return &m_cells.back();
}

void CCacheCells::FreeAllExcept(const std::unordered_set<Gdiplus::Bitmap**>& kept)
{
    for (Gdiplus::Bitmap*& bitmap : m_cells) {
        Gdiplus::Bitmap** cell = &bitmap;
        if (kept.count(cell) || m_freeSet.count(cell))
            continue;
        delete bitmap;
        bitmap = nullptr;
        m_free.push_back(cell);
        m_freeSet.insert(cell);
    }
}

bool CCacheCells::IsInUse(Gdiplus::Bitmap** cell) const
{
    if (!cell || m_freeSet.count(cell))
        return false;
    for (const Gdiplus::Bitmap* const& bitmap : m_cells)
        if (&bitmap == cell)
            return true;
    return false;
}

bool CCacheCells::FreeCell(Gdiplus::Bitmap** cell)
{
    // The cells are searched from the newest: a cell given back is almost
    // always the one made last.
    if (!cell || m_freeSet.count(cell))
        return false;
    bool found = false;
    for (auto it = m_cells.rbegin(); it != m_cells.rend() && !found; ++it)
        found = &*it == cell;
    if (!found)
        return false;
    delete *cell;
    *cell = nullptr;
    m_free.push_back(cell);
    m_freeSet.insert(cell);
    return true;
}
