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
