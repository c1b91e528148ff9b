#include "items/base/ChildReaches.h"

#include "render/SharedEnds.h"

#include <algorithm>

using Gdiplus::RectF;

void CChildReaches::Reset(int width, int height)
{
    m_lists.clear();
    m_ids.clear();
    m_entries.clear();
    m_free.clear();
    m_grid = CRectGrid(float(width), float(height));
    m_width = width;
    m_height = height;
    m_made = true;
}

void CChildReaches::Forget()
{
    Reset(0, 0);
    m_made = false;
}

uint32_t CChildReaches::NewEntry(CItem* child, uint32_t list, uint32_t index)
{
    uint32_t entry;
    if (!m_free.empty()) {
        entry = m_free.back();
        m_free.pop_back();
    } else {
        entry = static_cast<uint32_t>(m_entries.size());
        m_entries.emplace_back();
    }
    m_entries[entry] = Entry{child, list, index};
    return entry;
}

size_t CChildReaches::Splice(size_t list, const std::vector<CItem*>& now, size_t& first)
{
    std::vector<CItem*>& was = m_lists[list];
    std::vector<uint32_t>& ids = m_ids[list];
    size_t head = 0, tail = 0;
    FindSharedEnds(was, now, head, tail);
    // The run of the kept list that differs goes, with its entries.
    const size_t goneEnd = was.size() - tail;
    for (size_t i = head; i < goneEnd; ++i) {
        m_grid.Remove(ids[i]);
        m_entries[ids[i]] = Entry();
        m_free.push_back(ids[i]);
    }
    const size_t added = now.size() - tail - head;
    std::vector<uint32_t> made(added);
    for (size_t i = 0; i < added; ++i)
        made[i] = NewEntry(now[head + i], static_cast<uint32_t>(list), static_cast<uint32_t>(head + i));
    ids.erase(ids.begin() + std::ptrdiff_t(head), ids.begin() + std::ptrdiff_t(goneEnd));
    ids.insert(ids.begin() + std::ptrdiff_t(head), made.begin(), made.end());
    was.erase(was.begin() + std::ptrdiff_t(head), was.begin() + std::ptrdiff_t(goneEnd));
    was.insert(was.begin() + std::ptrdiff_t(head), now.begin() + std::ptrdiff_t(head),
               now.begin() + std::ptrdiff_t(head + added));
    // Those after the run moved along when it changed length.
    if (added != goneEnd - head)
        for (size_t i = head + added; i < ids.size(); ++i)
            m_entries[ids[i]].index = static_cast<uint32_t>(i);
    first = head;
    return added;
}

void CChildReaches::Query(std::span<const RectF> areas, std::vector<uint32_t>& out) const
{
    out.clear();
    for (const RectF& area : areas) {
        m_grid.Query(area, m_found);
        out.insert(out.end(), m_found.begin(), m_found.end());
    }
    std::sort(out.begin(), out.end(), [this](uint32_t a, uint32_t b) {
        const Entry& x = m_entries[a];
        const Entry& y = m_entries[b];
        return x.list != y.list ? x.list < y.list : x.index < y.index;
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
