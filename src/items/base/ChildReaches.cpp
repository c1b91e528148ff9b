/*
 * Keeps two parallel structures per child list, the pointers last seen and their entry numbers, so
 * that an entry number stays valid while its child stays in the list. Splice brings both up to a
 * changed list, Place puts a rectangle in the grid and notes the child's stamps, and FindMoved
 * later compares those stamps to find what must be placed again. Query reads only what is kept, so
 * its answer is current only after a Sync. Freed entry numbers are reused, and thus say nothing
 * about drawing order.
 */
#include "items/base/ChildReaches.h"

#include "items/base/Item.h"
#include "render/ChangeStamp.h"
#include "render/SharedEnds.h"

#include <algorithm>

using Gdiplus::RectF;

void CChildReaches::Reset(int width, int height)
{
    m_lists.clear();
    m_ids.clear();
    m_entries.clear();
    m_free.clear();
    m_bySlot.clear();
    m_grid = CRectGrid(float(width), float(height));
    m_width = width;
    m_height = height;
    m_made = true;
    m_begun = false;
    // Zero means no look has been made yet, so FindMoved reads every entry instead of asking for
    // the slots moved since.
    m_epoch = 0;
}

void CChildReaches::Forget()
{
    Reset(0, 0);
    // Reset leaves the index made, and it would otherwise pass as made for 0 x 0.
    m_made = false;
}

void CChildReaches::Begin(int width, int height)
{
    Reset(width, height);
    m_made = false;
    m_begun = true;
    // A child placed later reads its stamps then: only those that moved
    // since the beginning may have moved after their placing.
    m_epoch = CChangeStamp::Epoch();
}

bool CChildReaches::TakeBegun(int width, int height)
{
    if (!IsBegunFor(width, height))
        return false;
    // m_epoch still holds the value from Begin, so the next FindMoved covers every move made while
    // the index was being filled.
    m_begun = false;
    m_made = true;
    return true;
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

void CChildReaches::Place(uint32_t entry, const RectF& rect)
{
    m_grid.Place(entry, rect);
    NoteStamps(entry);
}

void CChildReaches::NoteStamps(uint32_t entry)
{
    Entry& at = m_entries[entry];
    if (!at.child)
        return;
    const uint32_t slot = at.child->GetSelectionBox().GetStampSlot();
    const uint32_t angleSlot = at.child->GetAngleStampSlot();
    if (slot != at.slot || angleSlot != at.angleSlot) {
        // The old slots must be given up before they are overwritten, as ForgetSlots looks them up
        // through the entry.
        ForgetSlots(at);
        at.slot = slot;
        at.angleSlot = angleSlot;
        for (uint32_t s : {slot, angleSlot})
            if (s != CChangeStamp::kNoSlot)
                m_bySlot[s] = entry;
    }
    at.stamp = CChangeStamp::Read(slot);
    at.angleStamp = CChangeStamp::Read(angleSlot);
}

// The entry must be a reference into m_entries, not a copy, because ownership is told by address.
// A slot that another entry has since taken over in m_bySlot is left alone.
void CChildReaches::ForgetSlots(const Entry& entry)
{
    for (uint32_t s : {entry.slot, entry.angleSlot}) {
        const auto found = m_bySlot.find(s);
        if (found != m_bySlot.end() && &m_entries[found->second] == &entry)
            m_bySlot.erase(found);
    }
}

void CChildReaches::FindMoved(std::vector<uint32_t>& out)
{
    out.clear();
    const uint64_t epoch = CChangeStamp::Epoch();
    if (epoch == m_epoch)
        return;
    // Freed entries and null children have no child and never count as moved.
    const auto moved = [this](uint32_t entry) {
        const Entry& at = m_entries[entry];
        return at.child &&
               (CChangeStamp::Read(at.slot) != at.stamp || CChangeStamp::Read(at.angleSlot) != at.angleStamp);
    };
    if (m_epoch != 0 && CChangeStamp::MovedSince(m_epoch, epoch, m_movedSlots)) {
        for (uint32_t slot : m_movedSlots) {
            const auto found = m_bySlot.find(slot);
            if (found != m_bySlot.end() && moved(found->second))
                out.push_back(found->second);
        }
        // A child whose box and angle both moved is named by two slots, and would otherwise be
        // measured twice.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    } else {
        for (uint32_t entry = 0; entry < m_entries.size(); ++entry)
            if (moved(entry))
                out.push_back(entry);
    }
    m_epoch = epoch;
}

// For example, was A B C D and now A X D share head 1 and tail 1: B and C (goneEnd 3) are freed, X
// is added at index 1 with C's old entry number, and D's index drops from 3 to 2.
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
        ForgetSlots(m_entries[ids[i]]);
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
    // Entries found by several areas have equal list and index, so they end up adjacent for unique
    // to drop.
    std::sort(out.begin(), out.end(), [this](uint32_t a, uint32_t b) {
        const Entry& x = m_entries[a];
        const Entry& y = m_entries[b];
        return x.list != y.list ? x.list < y.list : x.index < y.index;
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
