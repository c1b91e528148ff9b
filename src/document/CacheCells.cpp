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

void CCacheCells::FreeAllExcept(const std::unordered_set<Gdiplus::Bitmap**>& kept)
{
    for (auto it = m_inUse.begin(); it != m_inUse.end();) {
        Gdiplus::Bitmap** cell = *it;
        if (kept.count(cell)) {
            ++it;
            continue;
        }
        delete *cell;
        *cell = nullptr;
        m_free.push_back(cell);
        it = m_inUse.erase(it);
    }
}

bool CCacheCells::IsInUse(Gdiplus::Bitmap** cell) const
{
    return cell && m_inUse.count(cell);
}

bool CCacheCells::FreeCell(Gdiplus::Bitmap** cell)
{
    if (!cell || !m_inUse.erase(cell))
        return false;
    delete *cell;
    *cell = nullptr;
    m_free.push_back(cell);
    return true;
}
