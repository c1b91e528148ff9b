// Where each child of a parent draws, kept between repaints: a grid index of
// one rectangle a child, over the parent's lists of children, that answers
// the children reaching an area in their drawing order (by list, and within
// one in its order) without a look at the others.
//
// The index follows the lists by comparing them with those it last saw:
// children taken away are dropped, new ones are placed where the caller's
// measure says, and the others keep their rectangles. Each placing notes the
// change stamps of the child's selection box and angle; a child whose stamps
// moved since (an edit in place, with no rebuild over where it went) is
// measured and placed again by the next Sync, so that a query after it finds
// the child where it lies now.
#pragma once

#include "render/RectGrid.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

class CItem;

class CChildReaches {
public:
    struct Entry {
        CItem* child = nullptr;
        uint32_t list = 0;
        uint32_t index = 0;  // in its list
        // The stamps of the child's box and angle when it was last placed.
        uint32_t slot = UINT32_MAX, angleSlot = UINT32_MAX;
        uint64_t stamp = 0, angleStamp = 0;
    };

    // Whether the index was made over an area of width x height.
    bool IsMadeFor(int width, int height) const { return m_made && m_width == width && m_height == height; }
    // Drops every child; the index is then made for width x height.
    void Reset(int width, int height);
    // Drops every child and the area: the next use starts afresh.
    void Forget();
    // Drops every child and begins an index over width x height made a
    // part at a time (Extend): it is not made until it holds every child.
    void Begin(int width, int height);
    // Whether an index begun over width x height is under way.
    bool IsBegunFor(int width, int height) const { return m_begun && m_width == width && m_height == height; }
    bool IsBegun() const { return m_begun; }
    // The index under way over width x height is made as it stands: the
    // next Sync places the children it has not placed yet (and those moved
    // since it placed them). False, changing nothing, when none is under
    // way over that area.
    bool TakeBegun(int width, int height);

    // Brings the index up to the lists; measure(entry, child) gives a new
    // child's rectangle, the new children asked in their drawing order (a
    // null child is kept, never placed), and those whose stamps moved since
    // they were placed are measured and placed again. Costs a comparison of
    // the lists and what differs, and while any stamp of the program moved
    // since the last Sync, a read of the children's stamps.
    template <class Measure>
    void Sync(std::span<const std::vector<CItem*>> lists, Measure&& measure)
    {
        if (m_lists.size() != lists.size()) {
            m_lists.resize(lists.size());
            m_ids.resize(lists.size());
        }
        for (size_t list = 0; list < lists.size(); ++list) {
            if (m_lists[list] == lists[list])
                continue;
            size_t first = 0;
            const size_t added = Splice(list, lists[list], first);
            for (size_t i = first; i < first + added; ++i)
                if (CItem* child = lists[list][i])
                    Place(m_ids[list][i], measure(m_ids[list][i], child));
        }
        FindMoved(m_moved);
        for (uint32_t entry : m_moved)
            Place(entry, measure(entry, m_entries[entry].child));
    }

    // Places the next children of the lists that the index begun has not
    // placed yet, in their order, as Sync places new children, a few dozen
    // at a time until more() says no (asked before each few but the first);
    // true once it holds every child, and it is then made. Lists changed
    // since the last call (a child taken away or put in among those placed)
    // start it again. False without one begun.
    template <class Measure, class More>
    bool Extend(std::span<const std::vector<CItem*>> lists, Measure&& measure, More&& more)
    {
        if (!m_begun)
            return false;
        if (m_lists.size() != lists.size()) {
            m_lists.resize(lists.size());
            m_ids.resize(lists.size());
        }
        for (size_t list = 0; list < lists.size(); ++list) {
            const std::vector<CItem*>& kept = m_lists[list];
            if (kept.size() > lists[list].size() || !std::equal(kept.begin(), kept.end(), lists[list].begin())) {
                Begin(m_width, m_height);
                m_lists.resize(lists.size());
                m_ids.resize(lists.size());
                break;
            }
        }
        bool first = true;
        for (size_t list = 0; list < lists.size(); ++list)
            while (m_lists[list].size() < lists[list].size()) {
                if (!first && !more())
                    return false;
                first = false;
                const size_t from = m_lists[list].size();
                const size_t to = std::min(lists[list].size(), from + kExtendRun);
                for (size_t i = from; i < to; ++i) {
                    CItem* child = lists[list][i];
                    const uint32_t entry = NewEntry(child, uint32_t(list), uint32_t(i));
                    m_lists[list].push_back(child);
                    m_ids[list].push_back(entry);
                    if (child)
                        Place(entry, measure(entry, child));
                }
            }
        // Those moved since they were placed are placed again by the next
        // Sync, which every search makes first.
        m_begun = false;
        m_made = true;
        return true;
    }

    // The child of an entry, its list and its place there.
    const Entry& At(uint32_t entry) const { return m_entries[entry]; }
    // Where the entry's child reaches now, as its stamps stand.
    void Place(uint32_t entry, const Gdiplus::RectF& rect);
    // The rectangle kept for the entry.
    Gdiplus::RectF GetRect(uint32_t entry) const { return m_grid.GetRect(entry); }
    // The entries whose rectangles meet any of the areas, each once, in the
    // children's drawing order, into out.
    void Query(std::span<const Gdiplus::RectF> areas, std::vector<uint32_t>& out) const;
    // The number of children known.
    size_t GetCount() const { return m_entries.size() - m_free.size(); }

private:
    // Replaces what differs between the kept list and now (one run of
    // children between a shared beginning and end) by now's children, given
    // new entries, and renumbers those after them; first is where the new
    // run starts in now, the return its length.
    size_t Splice(size_t list, const std::vector<CItem*>& now, size_t& first);
    uint32_t NewEntry(CItem* child, uint32_t list, uint32_t index);
    // The placed entries whose child's stamps moved since it was placed,
    // into out; none while no stamp moved since the last look. The table's
    // journal names the slots that moved, looked up in m_bySlot; when it
    // cannot tell, every entry's stamps are read.
    void FindMoved(std::vector<uint32_t>& out);
    // Notes the entry's stamps as they stand (its slots in m_bySlot).
    void NoteStamps(uint32_t entry);
    void ForgetSlots(const Entry& entry);

    std::vector<std::vector<CItem*>> m_lists;
    std::vector<std::vector<uint32_t>> m_ids;
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_free;
    CRectGrid m_grid;
    mutable std::vector<uint32_t> m_found;
    std::vector<uint32_t> m_moved, m_movedSlots;
    // By slot, the entry whose child's box or angle holds it.
    std::unordered_map<uint32_t, uint32_t> m_bySlot;
    // The stamps' epoch at the last look for moved children.
    uint64_t m_epoch = 0;
    int m_width = 0, m_height = 0;
    bool m_made = false;
    // An index under way (Begin): not made, its lists the first part of the
    // parent's.
    bool m_begun = false;
    // The children Extend places between two asks whether to go on.
    static constexpr size_t kExtendRun = 32;
};
